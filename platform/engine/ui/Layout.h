#pragma once
// A plain container: absolute positions, no clipping, no background, no
// touches. Anchor (0,0), size (0,0); opacity and colour cascade to children.
#include "platform/engine/Node.h"

namespace engine::ui {

class Layout : public Node {
 public:
  static Layout* create();
  bool init() override;

 protected:
  Layout() = default;
};

}  // namespace engine::ui
