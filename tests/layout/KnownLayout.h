#pragma once
// What the windows' own positions or layering make, each told by where it
// stands: the layout check and the layout walk tell of these, with their
// reason, and fail on anything else.
#include "tests/layout/LayoutCheck.h"

namespace layout {

// The career planner's entry pages set a record's picture at -146.25 units
// from its row's middle at 0.7 of its size: its right edge 4.2 units into
// the row's button, level with it.
bool IsPlannerRecordPictureSetIntoItsRow(const Fault& fault, float uiScale);
// The same picture stands as tall as its row: its foot meets the top of the
// next row's button, its side set into that button's left end as into its own.
bool IsPlannerRecordPictureOverTheNextRow(const Fault& fault, float uiScale);
// The first row's button right under the back arrow, which stands over its left end.
bool IsPlannerFirstRowAgainstTheBackArrow(const Fault& fault);
// The planner's frame keeps its size: under a few links its lower right
// stands empty, down to its pager and foot.
bool IsPlannerRoomUnderAFewLinks(const Fault& fault, float uiScale);

// A member's action panel lays its items row and its queue of actions 65
// units apart, each of buttons 64 units tall: a queued action's picture
// stands a unit under the item above it, and under the bar of the item's
// wear along its foot.
bool IsMemberQueueUnderItsItemsRow(const Fault& fault, float uiScale);
// A paged list keeps its frame the size of its fullest page while the player
// pages, so the arrows stay under the pointer: a shorter page leaves the
// room under its last row empty, down to its pager and the frame's foot.
bool IsRoomUnderAShortPage(const Fault& fault, float uiScale);

}  // namespace layout
