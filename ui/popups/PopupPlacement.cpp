#include "ui/popups/PopupPlacement.h"

#include <algorithm>

#include "platform/engine/Director.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/Layout.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIFactory.h"
#include "ui/hud/UIDash.h"
#include "ui/panels/UIPaction.h"
#include "ui/popups/UIPopup.h"

namespace {

// The answer buttons stand on the backdrop's bottom edge and a stage's end
// button on its top edge, half outside it.
constexpr float kButtonOutside = 24.0f;
constexpr float kPopupGap = 6.0f;
constexpr float kTopBarHeight = 100.0f;

struct PopupBox {
  float left = 0.0f, right = 0.0f, bottom = 0.0f, top = 0.0f;
  bool Overlaps(const PopupBox& other) const {
    return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
  }
  PopupBox Moved(const engine::Vec2& by) const { return PopupBox{left + by.x, right + by.x, bottom + by.y, top + by.y}; }
};

// The popup's root is the top middle of its backdrop.
PopupBox BoxOfPopup(const UIPopup& popup, float scale) {
  PopupBox box;
  const engine::Node* root = popup.GetRoot();
  const engine::Node* back = popup.GetBackground();
  if (!root || !back) return box;
  const float halfWidth = back->getContentSize().width * scale * 0.5f;
  const float height = back->getContentSize().height * scale;
  const engine::Vec2 at = root->getPosition();
  box.left = at.x - halfWidth;
  box.right = at.x + halfWidth;
  box.top = at.y + kButtonOutside * scale;
  box.bottom = at.y - height - kButtonOutside * scale;
  return box;
}

// A node's box on the screen.
PopupBox BoxOfNode(const engine::Node* node) {
  const engine::Vec2 low = node->convertToWorldSpace(engine::Vec2());
  const engine::Vec2 high =
      node->convertToWorldSpace(engine::Vec2(node->getContentSize().width, node->getContentSize().height));
  return PopupBox{std::min(low.x, high.x), std::max(low.x, high.x), std::min(low.y, high.y), std::max(low.y, high.y)};
}

bool CoversAShownPopup(UI& ui, const UIPopup& popup, const PopupBox& box, float scale) {
  for (const auto& [key, other] : ui.GetPopups()) {
    if (other.get() == &popup || !other->IsShowing()) continue;
    if (BoxOfPopup(*other, scale).Overlaps(box)) return true;
  }
  // The members' action panels stand at the screen's edge and are rebuilt
  // in front of everything: a popup under one could not be answered.
  if (ui.m_dash) {
    for (const UIPaction* paction : ui.m_dash->GetPactions()) {
      if (!paction || !paction->IsUIParentVisible() || !paction->GetBackground()) continue;
      if (BoxOfNode(paction->GetBackground()).Overlaps(box)) return true;
    }
  }
  return false;
}

}  // namespace

bool PlacePopupApart(UI& ui, UIPopup& popup) {
  engine::Node* root = popup.GetRoot();
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  if (!root || !popup.GetBackground() || window.width <= 0.0f || window.height <= 0.0f) return true;
  const float scale = ui.GetInfoGen().a_uiFactory ? ui.GetInfoGen().a_uiFactory->GetUIScale() : 1.0f;
  const PopupBox mine = BoxOfPopup(popup, scale);
  const float ceiling = window.height - kTopBarHeight * scale;
  const auto fits = [&](const PopupBox& box) {
    return box.left >= 0.0f && box.right <= window.width && box.bottom >= 0.0f && box.top <= ceiling &&
           !CoversAShownPopup(ui, popup, box, scale);
  };
  if (fits(mine)) return true;
  // Its own place, pulled inside the window and below the top bar.
  engine::Vec2 inside;
  if (mine.top > ceiling) inside.y = ceiling - mine.top;
  if (mine.bottom + inside.y < 0.0f) inside.y = -mine.bottom;
  if (mine.left < 0.0f) inside.x = -mine.left;
  if (mine.right > window.width) inside.x = window.width - mine.right;
  if (fits(mine.Moved(inside))) {
    root->setPosition(root->getPosition() + inside);
    return true;
  }
  const float gap = kPopupGap * scale;
  for (const auto& [key, other] : ui.GetPopups()) {
    if (other.get() == &popup || !other->IsShowing()) continue;
    const PopupBox them = BoxOfPopup(*other, scale);
    // Beside first, so the answers stay on one line; then below, then above.
    const engine::Vec2 places[] = {
        {them.right + gap - mine.left, them.top - mine.top},
        {them.left - gap - mine.right, them.top - mine.top},
        {them.left - mine.left, them.bottom - gap - mine.top},
        {them.left - mine.left, them.top + gap - mine.bottom},
    };
    for (const engine::Vec2& by : places) {
      if (!fits(mine.Moved(by))) continue;
      root->setPosition(root->getPosition() + by);
      return true;
    }
  }
  // Beside a member's action panel, at the popup's own height.
  if (ui.m_dash) {
    for (const UIPaction* paction : ui.m_dash->GetPactions()) {
      if (!paction || !paction->IsUIParentVisible() || !paction->GetBackground()) continue;
      const PopupBox them = BoxOfNode(paction->GetBackground());
      const engine::Vec2 beside(them.right + gap - mine.left, inside.y);
      if (!fits(mine.Moved(beside))) continue;
      root->setPosition(root->getPosition() + beside);
      return true;
    }
  }
  // The window's corners, for a popup taller or wider than a neighbour's place.
  const engine::Vec2 corners[] = {
      {-mine.left, ceiling - mine.top},
      {window.width - mine.right, ceiling - mine.top},
      {-mine.left, -mine.bottom},
      {window.width - mine.right, -mine.bottom},
  };
  for (const engine::Vec2& by : corners) {
    if (!fits(mine.Moved(by))) continue;
    root->setPosition(root->getPosition() + by);
    return true;
  }
  return false;
}
