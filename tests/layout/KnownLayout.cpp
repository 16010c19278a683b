#include "tests/layout/KnownLayout.h"

#include <cmath>
#include <string>

namespace layout {

namespace {

constexpr const char* kPlannerRow = "UIButtonTitle256x36";
constexpr float kRecordPictureInto = 4.2f;  // a 64 unit picture at 0.7, its middle 146.25 left of the row's
constexpr float kPadding = 32.5f;           // a frame's padding
constexpr float kFootRow = 36.0f;           // the foot row's buttons
// Under a paged list: the padding, the pager's arrows and the foot row's buttons.
constexpr float kPagedFoot = kPadding + 2.5f * kFootRow;

// The picture at the row's left end, set into its button as far as its place makes.
bool SetIntoTheRowsLeftEnd(const engine::Rect& picture, const engine::Rect& row, float uiScale) {
  const float into = picture.getMaxX() - row.getMinX();
  return picture.getMinX() < row.getMinX() && into > 0.0f && into <= kRecordPictureInto * uiScale + 1.0f;
}

}  // namespace

bool IsPlannerRecordPictureSetIntoItsRow(const Fault& fault, float uiScale) {
  if (fault.kind != "crossing") return false;
  const bool buttonFirst = fault.node.find(kPlannerRow) != std::string::npos;
  if (!buttonFirst && fault.detail.find(kPlannerRow) == std::string::npos) return false;
  const engine::Rect& row = buttonFirst ? fault.at : fault.other;
  const engine::Rect& picture = buttonFirst ? fault.other : fault.at;
  return SetIntoTheRowsLeftEnd(picture, row, uiScale) && picture.getMidY() >= row.getMinY() &&
         picture.getMidY() <= row.getMaxY();
}

bool IsPlannerRecordPictureOverTheNextRow(const Fault& fault, float uiScale) {
  if (fault.kind != "touches picture" || fault.node.find(kPlannerRow) == std::string::npos) return false;
  const engine::Rect& row = fault.at;
  const engine::Rect& picture = fault.other;
  return SetIntoTheRowsLeftEnd(picture, row, uiScale) && picture.getMinY() >= row.getMaxY() - 1.0f;
}

bool IsPlannerFirstRowAgainstTheBackArrow(const Fault& fault) {
  if (fault.kind != "touches picture" || fault.node.find(kPlannerRow) == std::string::npos) return false;
  if (fault.detail.rfind("under UIItemTitle ", 0) != 0) return false;
  const engine::Rect& row = fault.at;
  const engine::Rect& arrow = fault.other;
  return arrow.getMinY() >= row.getMaxY() - 1.0f && arrow.getMaxX() > row.getMinX() && arrow.getMinX() < row.getMinX();
}

bool IsPlannerRoomUnderAFewLinks(const Fault& fault, float uiScale) {
  if (fault.kind != "empty room" || fault.node != "backdrop UIBackPlanner") return false;
  const engine::Rect& room = fault.at;
  const engine::Rect& frame = fault.other;
  const float foot = kPagedFoot * uiScale;
  return room.getMinY() - frame.getMinY() <= foot && frame.getMaxX() - room.getMaxX() <= foot;
}

bool IsMemberQueueUnderItsItemsRow(const Fault& fault, float uiScale) {
  constexpr float kRowStep = 65.0f;  // the items row at -165.75, the queue at -230.75
  constexpr float kGap = 3.0f;       // a unit between the rows, and a pixel of rounding
  if (fault.kind != "touches picture") return false;
  const engine::Rect& queued = fault.at;
  const engine::Rect& above = fault.other;
  const float gap = above.getMinY() - queued.getMaxY();
  if (gap < -0.5f || gap > kGap) return false;
  // The item's back, one row step above; or the bar of its wear along its foot.
  if (fault.detail.rfind("under UIItemActivate ", 0) == 0) {
    return std::fabs(above.getMidY() - queued.getMidY() - kRowStep * uiScale) <= 1.5f;
  }
  return fault.detail.rfind("under UIItemBar", 0) == 0;
}

bool IsRoomUnderAShortPage(const Fault& fault, float uiScale) {
  if (fault.kind != "empty room") return false;
  const engine::Rect& room = fault.at;
  const engine::Rect& frame = fault.other;
  return room.getMinY() - frame.getMinY() <= kPagedFoot * uiScale;
}

}  // namespace layout
