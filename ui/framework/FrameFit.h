#pragma once
// How a window's frame comes to hold what it shows: the box of its shown
// labels and pictures, whether the frame it has still holds that box, and
// the shift that keeps a frame on the screen. Pure geometry over the scene
// graph, so the panel base and its tests share one reading of "content".
#include <vector>

#include "platform/engine/Types.h"

namespace engine {
class Node;
namespace ui {
class Slider;
}
}  // namespace engine

namespace framefit {

// A picture drawn this faint or fainter is a watermark behind a window's
// rows: no content of its own, so no frame is sized for it.
constexpr unsigned char kWatermarkOpacity = 32;
bool IsWatermark(const engine::Node& node);
// The shown watermarks under the node, in the order they hang.
std::vector<engine::Node*> Watermarks(engine::Node* node);

// The box, in the space of `space`, of every shown label, rich text and
// picture under the node (the node's own visibility counts, not its
// ancestors'), leaving out the skipped nodes and what hangs under them, and
// the watermarks.
// A zero box when nothing shows.
engine::Rect ContentBox(const engine::Node* node, const engine::Node* space,
                        const std::vector<const engine::Node*>& skipped);

// The node's drawn box in the space of `space`.
engine::Rect BoxIn(const engine::Node* node, const engine::Node* space);
// A rect of the node's own space, in the space of `space` (the screen for none).
engine::Rect RectIn(const engine::Node* node, const engine::Rect& own, const engine::Node* space);
// Where a slider's bar and knob may stand, in the slider's own space: the
// bar, widened by the knob at either end and heightened to the knob.
engine::Rect SliderTravel(const engine::ui::Slider& slider);

// True when the current frame holds the needed box and stands out of it by no
// more than the slack on any side: a hovered button that zooms a little, or
// a row whose text changes by a letter, does not make the frame breathe.
bool Holds(const engine::Rect& current, const engine::Rect& needed, float slack);

// The shift that brings the box inside the area; a box taller or wider than
// the area keeps its top and left edges inside (where its title and first
// rows are).
engine::Vec2 ShiftInside(const engine::Rect& box, const engine::Rect& area);

// How many rows a page of a list may hold for its frame to stand in the
// room: the frame needs `needed` with `shownRows` rows of `rowHeight` each,
// and every row more or less changes that by one row's height. At least
// `fewest` (a smaller screen pages more, but never down to a row or two) and
// at most `most`; `most` when the rows have no height to go by.
int RowsThatFit(int shownRows, float rowHeight, float needed, float room, int fewest, int most);

}  // namespace framefit
