#pragma once
// Small shared pieces of the character panels (sheet, experience, relations,
// birthday, passions, relation filter): the hover tooltip they all request,
// the plain window frame they are placed in and the numbers they show.
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "platform/engine/Types.h"
#include "platform/engine/ui/Layout.h"
#include "ui/framework/UI.h"
#include "ui/framework/UITooltip.h"

namespace charpanels {

// The hover tooltip of every character panel: at the mouse, the options'
// delay, 37 characters a line.
inline void AttachTip(UI* ui, const std::string& text) {
  if (ui && ui->m_tooltip) ui->m_tooltip->AttachTooltip(text, 0.0f, 0.0f, -1, 37);
}

// The root's place at (fx, fy) of the window; the middle when the window
// has no size yet (a headless game).
inline engine::Vec2 WindowPoint(float fx, float fy) {
  const engine::Size size = engine::Director::getInstance()->getWinSize();
  if (size.width <= 0.0f || size.height <= 0.0f) return engine::Vec2(size.width * 0.5f, size.height * 0.5f);
  return engine::Vec2(size.width * fx, size.height * fy);
}

// The frame every character panel starts from: its root at (fx, fy) of the
// window and its background, hanging from the root, that drags the panel.
inline void PlaceFrame(UIParent& panel, float fx, float fy, const std::string& background) {
  engine::Node* root = panel.GetRoot();
  if (!root) return;
  root->setPosition(WindowPoint(fx, fy));
  if (engine::Node* back = panel.CreateBackground(background, root, engine::Vec2(0.5f, 1.0f))) {
    panel.AddDragListeners(back);
  }
}

// How far a header title reaches past the room it was given (units at UI
// scale 1), 0 when it fits: the header's buttons move right by that much,
// so a long name is read at its own size rather than shrunk or cut.
inline float OverTitleRoom(const engine::Label& title, float room, float uiScale) {
  if (uiScale <= 0.0f) return 0.0f;
  const float width = title.getContentSize().width * title.getScale() / uiScale;
  return std::max(0.0f, width - room);
}

// A content layout of the panel at the position (already scaled).
inline engine::Node* AddContentLayout(engine::Node* root, const engine::Vec2& at) {
  engine::ui::Layout* layout = engine::ui::Layout::create();
  layout->setPosition(at);
  if (root) root->addChild(layout);
  return layout;
}

// The chance of developing a status within a year from its monthly
// potential. A potential outside 0..1 (a mod's or a stacked value) is
// clamped: above 1 the power would swing negative and give nonsense.
inline double YearlyChance(double monthly) {
  const double v = std::clamp(monthly, 0.0, 1.0);
  return 1.0 - std::pow(1.0 - v, 12.0);
}

// Each weight over their sum; all zeros when the sum is not positive, so a
// list of outcomes without weight shows 0% rather than "nan%".
template <class Map>
Map ShareOfSum(const Map& weights) {
  double sum = 0.0;
  for (const auto& [key, weight] : weights) sum += weight;
  Map shares;
  for (const auto& [key, weight] : weights) {
    shares[key] = sum > 0.0 ? static_cast<typename Map::mapped_type>(weight / sum) : 0;
  }
  return shares;
}

}  // namespace charpanels
