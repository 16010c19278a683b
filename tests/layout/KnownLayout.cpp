#include "tests/layout/KnownLayout.h"

#include <cmath>
#include <cstdlib>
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

bool IsPlannerRoomUnderAFewLinks(const Fault& fault, float uiScale);
bool IsMemberQueueUnderItsItemsRow(const Fault& fault, float uiScale);
bool IsRoomUnderAShortPage(const Fault& fault, float uiScale);

// A later page of a paged list ("UIShopping/TabBuy/page 2").
bool IsLaterPage(const std::string& view) {
  const std::size_t at = view.rfind("/page ");
  return at != std::string::npos && std::atoi(view.c_str() + at + 6) > 1;
}

bool InView(const std::string& view, const std::string& window) { return view.rfind(window, 0) == 0; }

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

namespace {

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

}  // namespace

FirstPage PageOf(const UIParent&) { return {}; }

const std::vector<Known>& KnownLayouts() {
  static const std::vector<Known> known = {
      {"crossing", "UIPlanner",
       "the planner's entry pages set a record's picture at -146.25 units from its row's middle, at 0.7: 4.2 units "
       "into the row's button",
       [](const Fault& fault, const Where& where) {
         return IsPlannerRecordPictureSetIntoItsRow(fault, where.uiScale);
       }},
      {"touches picture", "UIPlanner",
       "the planner's record picture stands as tall as its row, its foot on the next row's button",
       [](const Fault& fault, const Where& where) {
         return IsPlannerRecordPictureOverTheNextRow(fault, where.uiScale);
       }},
      {"touches picture", "UIPlanner", "the planner's back arrow stands over the left end of the first row's button",
       [](const Fault& fault, const Where&) { return IsPlannerFirstRowAgainstTheBackArrow(fault); }},
      {"empty room", "UIPlanner",
       "the planner's frame keeps its size: a page of few links leaves its lower right empty",
       [](const Fault& fault, const Where& where) {
         return InView(where.view, "UIPlanner") && IsPlannerRoomUnderAFewLinks(fault, where.uiScale);
       }},
      {"touches picture", "UIPaction",
       "a member's panel lays its items row and its queue 65 units apart, of buttons 64 units tall",
       [](const Fault& fault, const Where& where) { return IsMemberQueueUnderItsItemsRow(fault, where.uiScale); }},
      // The prompt confirming that a goal or a passion is dropped stands
      // over whatever the header shows there.
      {"control over text", "UIPassion",
       "the prompt \"Click again to confirm\" stands 65 units above the click that asked for it, in front (z 100)",
       [](const Fault& fault, const Where&) {
         return fault.detail.find("confirmLabel") != std::string::npos ||
                fault.detail.find("Click again to confirm") != std::string::npos;
       }},
      {"control on control", "UIPassion",
       "the prompt \"Click again to confirm\" stands 65 units above the click that asked for it, in front (z 100)",
       [](const Fault& fault, const Where&) { return fault.detail.find("confirmLabel") != std::string::npos; }},
      {"line through text", "UIPassion",
       "the prompt \"Click again to confirm\" stands 65 units above the click that asked for it, in front (z 100)",
       [](const Fault& fault, const Where&) {
         return fault.detail.find("Click again to confirm") != std::string::npos;
       }},
      {"empty room", "",
       "a paged list keeps the frame of its fullest page while the player pages, its arrows under the pointer",
       [](const Fault& fault, const Where& where) {
         return IsLaterPage(where.view) && IsRoomUnderAShortPage(fault, where.uiScale);
       }},
      {"empty room", "UIShopping",
       "the shop's list holds the wares its filter lets through, under a header as wide as its rows",
       [](const Fault& fault, const Where& where) { return IsRoomUnderAShortPage(fault, where.uiScale); }},
  };
  return known;
}

std::string KnownReason(const Fault& fault, const Where& where) {
  for (const std::vector<Known>* list : {&KnownLayouts(), &KnownLayering()}) {
    for (const Known& known : *list) {
      if (known.kind != fault.kind) continue;
      if (!known.window.empty() && !InView(where.view, known.window)) continue;
      if (known.stands && !known.stands(fault, where)) continue;
      return known.reason;
    }
  }
  return "";
}

}  // namespace layout
