/*
 * Creates a bare container node whose children inherit its opacity and colour.
 */
#include "platform/engine/ui/Layout.h"

namespace engine::ui {

Layout* Layout::create() {
  auto* layout = new Layout();
  layout->init();
  layout->autorelease();
  return layout;
}

bool Layout::init() {
  setCascadeOpacityEnabled(true);
  setCascadeColorEnabled(true);
  return true;
}

}  // namespace engine::ui
