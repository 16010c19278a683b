#pragma once
#include "platform/engine/Node.h"

namespace engine {

// A container at the origin whatever its anchor; create() sizes it to the
// window, a Layer made with plain new starts at (0,0).
class Layer : public Node {
 public:
  static Layer* create();
  bool init() override;

 protected:
  Layer();
};

}  // namespace engine
