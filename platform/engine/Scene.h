#pragma once
#include "platform/engine/Node.h"

namespace engine {

// The root of a tree the director runs. Sits at the origin; its content size is
// the window's design size.
class Scene : public Node {
 public:
  static Scene* create();
  bool init() override;

 protected:
  Scene() = default;
};

}  // namespace engine
