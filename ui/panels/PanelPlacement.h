#pragma once
// Where the money panels stand: their root at a share of the window, and the
// layouts their rows hang from.
#include "platform/engine/Director.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/Layout.h"

namespace panelplacement {

// The root at (fx, fy) of the window; at its middle while the window has no size.
inline void PlaceInWindow(engine::Node* root, float fx, float fy) {
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  const bool sized = window.width > 0.0f && window.height > 0.0f;
  root->setPosition(window.width * (sized ? fx : 0.5f), window.height * (sized ? fy : 0.5f));
}

// A new layout on the parent at the position.
inline engine::ui::Layout* AddLayout(engine::Node* parent, const engine::Vec2& position) {
  engine::ui::Layout* layout = engine::ui::Layout::create();
  layout->setPosition(position);
  parent->addChild(layout);
  return layout;
}

}  // namespace panelplacement
