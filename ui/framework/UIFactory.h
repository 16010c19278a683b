#pragma once
// The widget factory: labels, sprites, buttons and the listeners it registers.
//
// TODO(ui/framework): the widgets, fonts and hit tests complete the factory;
// it tracks its listeners and the frame's click latches so far.
#include <string>
#include <vector>

#include "platform/engine/Types.h"

namespace engine {
class EventListener;
class Node;
class Sprite;
}  // namespace engine
class TextureM;

class UIFactory {
 public:
  UIFactory() = default;
  ~UIFactory();
  UIFactory(const UIFactory&) = delete;
  UIFactory& operator=(const UIFactory&) = delete;

  // Registers a listener with the engine's dispatcher at a fixed priority and
  // keeps it, so the game's teardown can remove it.
  void AddFixedPriorityListener(engine::EventListener* listener, int priority);
  // Removes every listener registered here from the dispatcher.
  void RemoveAllListeners();
  // A sprite of the named picture (the placeholder when it has none), added to
  // the parent (when there is one) at the drawing order and position and
  // drawn by the parent's cameras; the flag asks for the picture's whole rect.
  // TODO(ui/framework): sprite frames and the interface scale.
  engine::Sprite* CreateSprite(engine::Node* parent, bool flag, int drawOrder, const std::string& name,
                               engine::Vec2 position);
  // The texture registry the sprites take their pictures from (not owned).
  void SetTextureM(TextureM* textureM) { m_textureM = textureM; }

  // TODO(ui/framework): opacity 255 or 63 with the grey shader.
  void SetNodeEnabled(engine::Node* /*node*/, bool /*enabled*/) {}

  const std::vector<engine::EventListener*>& GetListeners() const { return m_listeners; }

  engine::Node* m_clickedNode = nullptr;  // the node that took this frame's click
  engine::Node* m_pressedNode = nullptr;

 private:
  std::vector<engine::EventListener*> m_listeners;  // retained
  TextureM* m_textureM = nullptr;
};
