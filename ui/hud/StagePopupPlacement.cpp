/*
 * Moves a quest stage popup that overlaps another visible stage popup to the first free spot
 * beside, below or above one of them. A box is the backdrop's size times the interface scale,
 * hanging from the root at its top middle, with extra room above for the end button. Only visible
 * popups with a nonzero m_questID count as stages. The root's current position is read, so the
 * popup must already be placed before the call.
 */
#include "ui/hud/StagePopupPlacement.h"

#include "platform/engine/Director.h"
#include "platform/engine/ui/Layout.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIFactory.h"
#include "ui/popups/UIPopup.h"

namespace {

// The end button stands on a stage popup's top edge.
constexpr float kStageButtonAbove = 36.0f;
// Pixels kept between a moved popup and the stage it is placed against; unlike the other two
// lengths it is not multiplied by the interface scale.
constexpr float kStageGap = 8.0f;
constexpr float kStageTopBar = 100.0f;

struct StageBox {
  float left = 0.0f, right = 0.0f, bottom = 0.0f, top = 0.0f;
  bool Overlaps(const StageBox& other) const {
    // The comparisons are strict: boxes that only share an edge do not overlap, so a popup placed
    // flush against another still counts as free.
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

bool CoversAnother(UI& ui, const UIPopup& popup, const StageBox& mine, float scale) {
  for (const auto& [key, other] : ui.GetPopups()) {
    if (other.get() == &popup || !other->IsUIParentVisible() || other->m_questID == 0) continue;
    if (BoxOf(*other, scale).Overlaps(mine)) return true;
  }
  return false;
}

StageBox Moved(const StageBox& box, const engine::Vec2& by) {
  return StageBox{box.left + by.x, box.right + by.x, box.bottom + by.y, box.top + by.y};
}

}  // namespace

void KeepStagePopupApart(UI& ui, UIPopup& popup) {
  engine::Node* root = popup.GetRoot();
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  if (!root || !popup.GetBackground() || window.width <= 0.0f || window.height <= 0.0f) return;
  const float scale = ui.GetInfoGen().a_uiFactory ? ui.GetInfoGen().a_uiFactory->GetUIScale() : 1.0f;
  const StageBox mine = BoxOf(popup, scale);
  if (!CoversAnother(ui, popup, mine, scale)) return;
  const float width = mine.right - mine.left;
  const float height = mine.top - mine.bottom;
  const float ceiling = window.height - kStageTopBar * scale;  // the top bar stays clear
  // Beside, below or above one of the open stages: the first such place
  // that is inside the window and free; none free, the popup stays.
  for (const auto& [key, other] : ui.GetPopups()) {
    if (other.get() == &popup || !other->IsUIParentVisible() || other->m_questID == 0) continue;
    const StageBox them = BoxOf(*other, scale);
    // Each offset lines one edge of this box up with the other stage's box: for example,
    // them.right 400 and mine.left 100 give x = 400 + 8 - 100 = 308, so the moved box starts at
    // 408, 8 past the other, with both tops level.
    const engine::Vec2 places[] = {
        {them.right + kStageGap - mine.left, them.top - mine.top},
        {them.left - kStageGap - mine.right, them.top - mine.top},
        {them.left - mine.left, them.bottom - kStageGap - mine.top},
        {them.left - mine.left, them.top + kStageGap - mine.bottom},
    };
    for (const engine::Vec2& by : places) {
      const StageBox moved = Moved(mine, by);
      const bool inside = moved.left >= 0.0f && moved.right <= window.width && moved.bottom >= 0.0f &&
                          moved.top <= ceiling && width > 0.0f && height > 0.0f;
      if (inside && !CoversAnother(ui, popup, moved, scale)) {
        root->setPosition(root->getPosition() + by);
        return;
      }
    }
  }
}
