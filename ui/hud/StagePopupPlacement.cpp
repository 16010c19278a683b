#include "ui/hud/StagePopupPlacement.h"

#include "platform/engine/Director.h"
#include "platform/engine/ui/Layout.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIFactory.h"
#include "ui/popups/UIPopup.h"

namespace {

// The end button stands on a stage popup's top edge.
constexpr float kStageButtonAbove = 36.0f;
constexpr float kStageGap = 8.0f;
constexpr int kStageMoves = 16;

struct StageBox {
  float left = 0.0f, right = 0.0f, bottom = 0.0f, top = 0.0f;
  bool Overlaps(const StageBox& other) const {
    return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
  }
};

// The popup's root is the top middle of its backdrop.
StageBox BoxOf(const UIPopup& popup, float scale) {
  StageBox box;
  const engine::Node* root = popup.GetRoot();
  const engine::Node* back = popup.GetBackground();
  if (!root || !back) return box;
  const float halfWidth = back->getContentSize().width * scale * 0.5f;
  const float height = back->getContentSize().height * scale;
  const engine::Vec2 at = root->getPosition();
  box.left = at.x - halfWidth;
  box.right = at.x + halfWidth;
  box.top = at.y + kStageButtonAbove * scale;
  box.bottom = at.y - height;
  return box;
}

const UIPopup* FirstCovered(UI& ui, const UIPopup& popup, float scale) {
  const StageBox mine = BoxOf(popup, scale);
  for (const auto& [key, other] : ui.GetPopups()) {
    if (other.get() == &popup || !other->IsUIParentVisible() || other->m_questID == 0) continue;
    if (BoxOf(*other, scale).Overlaps(mine)) return other.get();
  }
  return nullptr;
}

}  // namespace

void KeepStagePopupApart(UI& ui, UIPopup& popup) {
  engine::Node* root = popup.GetRoot();
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  if (!root || !popup.GetBackground() || window.width <= 0.0f || window.height <= 0.0f) return;
  const float scale = ui.GetInfoGen().a_uiFactory ? ui.GetInfoGen().a_uiFactory->GetUIScale() : 1.0f;
  const float startX = root->getPositionX();
  for (int move = 0; move < kStageMoves; ++move) {
    const UIPopup* covered = FirstCovered(ui, popup, scale);
    if (!covered) return;
    const StageBox other = BoxOf(*covered, scale);
    const StageBox mine = BoxOf(popup, scale);
    const float halfWidth = (mine.right - mine.left) * 0.5f;
    engine::Vec2 at = root->getPosition();
    if (other.right + kStageGap + 2.0f * halfWidth <= window.width) {
      at.x = other.right + kStageGap + halfWidth;
    } else {
      // No room to the right: the next line below, from the first place.
      at.x = startX;
      at.y = other.bottom - kStageGap - kStageButtonAbove * scale;
      if (at.y - (mine.top - mine.bottom) < 0.0f) return;  // the window is full: it stays where it is
    }
    root->setPosition(at);
  }
}
