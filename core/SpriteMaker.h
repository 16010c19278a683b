#pragma once
// Whatever makes the sprites of pictures by name: a character's body parts
// are laid out by the rules of its record and drawn with one. The widget
// factory is the one the game has.
#include <string>

#include "platform/engine/Types.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class SpriteMaker {
 public:
  // A sprite of the named picture added to the parent at z (drawn by the
  // map's camera when userCamera is set), at the position and the UI scale.
  virtual engine::Sprite* CreateSprite(engine::Node* parent, bool userCamera, int z, const std::string& name,
                                       const engine::Vec2& position) = 0;

 protected:
  ~SpriteMaker() = default;
};
