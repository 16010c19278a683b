#pragma once
// Where a tooltip's frame stands: beside the pointer as the tooltip hangs it,
// unless there it would cover a control of the window that asked for it (a
// button, a check box, a slider's knob anywhere on its travel, a text field);
// then in the nearest place of a fixed list that leaves them all clear and
// keeps the frame whole on the screen. Pure geometry, but for the walk that
// finds a window's controls.
#include <vector>

#include "platform/engine/Types.h"

namespace engine {
class Node;
}

namespace tipplace {

struct Room {
  engine::Rect screen;
  engine::Vec2 pointer;
  // The frame's top centre where the tooltip hangs it when nothing is in its
  // way, already inside the screen.
  engine::Vec2 preferred;
  // The frame's size on the screen.
  engine::Size frame;
  // What the frame stays clear of: the asking window's controls. One that
  // holds the pointer is the one hovered and is not in the way.
  std::vector<engine::Rect> controls;
  // The asking window's frame (zero: none); with its controls, what a frame
  // set beside the window keeps clear of.
  engine::Rect window;
  // The gap between the pointer and a frame hung above or below it, and
  // between the window and a frame set beside it.
  float pointerGap = 32.0f;
  float windowGap = 4.0f;
};

// The frame's top centre: the preferred place when it is clear; otherwise,
// in this order, the first clear one of: above the pointer, below the
// window, above it, right of it, left of it, right of the pointer, left of
// it. With none clear, the place that covers the least of the controls.
// Every place is pulled inside the screen, as the preferred one already is.
engine::Vec2 PlaceClear(const Room& room);

// The top centre of a frame of that size moved inside the screen: its top
// no higher than the screen's, its bottom no lower, its sides inside.
engine::Vec2 PullInside(const engine::Vec2& topCentre, const engine::Size& frame, const engine::Rect& screen);
// The frame of that size hung from that top centre.
engine::Rect FrameAt(const engine::Vec2& topCentre, const engine::Size& frame);

// The screen boxes of the shown controls under the node: pictures that take a
// release of the mouse, check boxes, text fields, and sliders as far as their
// knob can travel.
std::vector<engine::Rect> ControlBoxes(const engine::Node* root);

}  // namespace tipplace
