// Where a tooltip's frame stands: where the tooltip hangs it while that is
// clear of the asking window's controls, else the first clear place of its
// list, always whole on a 1280 x 720 screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ui/framework/TipPlacement.h"

namespace {

const engine::Rect kScreen(0.0f, 0.0f, 1280.0f, 720.0f);
const engine::Size kFrame(300.0f, 80.0f);
constexpr float kNear = 21.0f;  // 32 at the interface scale of 1280 x 720
constexpr float kGap = 3.0f;

tipplace::Room RoomAt(const engine::Vec2& pointer, std::vector<engine::Rect> controls, const engine::Rect& window) {
  tipplace::Room room;
  room.screen = kScreen;
  room.pointer = pointer;
  room.frame = kFrame;
  room.preferred = tipplace::PullInside(pointer - engine::Vec2(0.0f, kNear), kFrame, kScreen);
  room.controls = std::move(controls);
  room.window = window;
  room.pointerGap = kNear;
  room.windowGap = kGap;
  return room;
}

bool Overlaps(const engine::Rect& a, const engine::Rect& b) {
  return std::min(a.getMaxX(), b.getMaxX()) > std::max(a.getMinX(), b.getMinX()) &&
         std::min(a.getMaxY(), b.getMaxY()) > std::max(a.getMinY(), b.getMinY());
}

// A bar across the top of the screen: the hovered figure and one under it.
const engine::Rect kBar(360.0f, 645.0f, 865.0f, 62.0f);
const engine::Rect kHovered(380.0f, 676.0f, 24.0f, 24.0f);
const engine::Rect kBelowIt(380.0f, 654.0f, 24.0f, 24.0f);

// A tall list: rows of buttons across the window from top to bottom.
const engine::Rect kList(400.0f, 0.0f, 300.0f, 720.0f);
std::vector<engine::Rect> Rows() {
  std::vector<engine::Rect> rows;
  for (float y = 10.0f; y < 700.0f; y += 60.0f) rows.emplace_back(410.0f, y, 280.0f, 40.0f);
  return rows;
}

TEST(TipPlacement, TheFrameStandsInTheFirstPlaceClearOfTheWindowsControls) {
  const struct {
    std::string name;
    tipplace::Room room;
    engine::Vec2 expected;  // the frame's top centre
  } cases[] = {
      // Nothing in the way: where the tooltip hangs it, 21 below the pointer.
      {"clear", RoomAt({640.0f, 400.0f}, {{100.0f, 100.0f, 50.0f, 50.0f}}, {}), {640.0f, 379.0f}},
      // The hovered control is what the frame tells about: not in its way.
      {"hovered", RoomAt({640.0f, 400.0f}, {{600.0f, 300.0f, 80.0f, 110.0f}}, {}), {640.0f, 379.0f}},
      // Over the figure under the pointer: no room above the bar, so below it.
      {"bar", RoomAt({392.0f, 688.0f}, {kHovered, kBelowIt, kBar}, kBar), {392.0f, kBar.getMinY() - kGap}},
      // A row of a list from top to bottom of the screen: beside the list.
      {"list", RoomAt({450.0f, 400.0f}, Rows(), kList),
       {kList.getMaxX() + kGap + kFrame.width * 0.5f, 400.0f + kFrame.height * 0.5f}},
      // At the bottom edge the frame pulled up would lie over the pointer: above it.
      {"bottom", RoomAt({640.0f, 10.0f}, {}, {}), {640.0f, 10.0f + kNear + kFrame.height}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const engine::Vec2 place = tipplace::PlaceClear(c.room);
    EXPECT_FLOAT_EQ(place.x, c.expected.x);
    EXPECT_FLOAT_EQ(place.y, c.expected.y);
    const engine::Rect frame = tipplace::FrameAt(place, kFrame);
    EXPECT_FALSE(frame.containsPoint(c.room.pointer));
    for (const engine::Rect& control : c.room.controls) {
      if (!control.containsPoint(c.room.pointer)) {
        EXPECT_FALSE(Overlaps(frame, control));
      }
    }
  }
}

TEST(TipPlacement, EveryPlaceIsWholeOnTheScreen) {
  // Pointers at the corners and edges, over a window of controls that fills
  // the screen but for a strip at its left: wherever the frame goes, it is whole.
  std::vector<engine::Rect> controls;
  for (float y = 0.0f; y < 720.0f; y += 40.0f) controls.emplace_back(400.0f, y, 880.0f, 30.0f);
  for (const engine::Vec2 pointer : {engine::Vec2(2.0f, 2.0f), engine::Vec2(1278.0f, 718.0f),
                                     engine::Vec2(640.0f, 715.0f), engine::Vec2(1279.0f, 360.0f)}) {
    SCOPED_TRACE(std::to_string(pointer.x) + "," + std::to_string(pointer.y));
    const engine::Rect frame =
        tipplace::FrameAt(tipplace::PlaceClear(RoomAt(pointer, controls, {400.0f, 0.0f, 880.0f, 720.0f})), kFrame);
    EXPECT_GE(frame.getMinX(), 0.0f);
    EXPECT_LE(frame.getMaxX(), 1280.0f);
    EXPECT_GE(frame.getMinY(), 0.0f);
    EXPECT_LE(frame.getMaxY(), 720.0f);
  }
}

TEST(TipPlacement, WithNoClearPlaceTheFrameCoversTheLeastItCan) {
  // Buttons close together all over the screen, but for a stretch above the
  // pointer that holds one small button: no place is clear, and above the
  // pointer the frame covers least.
  const engine::Vec2 pointer(640.0f, 300.0f);
  const engine::Rect sparse(400.0f, 321.0f, 480.0f, 100.0f);
  std::vector<engine::Rect> buttons = {{630.0f, 340.0f, 20.0f, 10.0f}};
  for (float y = 0.0f; y < 720.0f; y += 30.0f) {
    for (float x = 0.0f; x < 1280.0f; x += 30.0f) {
      const engine::Rect button(x, y, 20.0f, 20.0f);
      if (!Overlaps(button, sparse) && !button.containsPoint(pointer)) buttons.push_back(button);
    }
  }
  const tipplace::Room room = RoomAt(pointer, buttons, kScreen);
  EXPECT_EQ(tipplace::PlaceClear(room), engine::Vec2(640.0f, 300.0f + kNear + kFrame.height));
}

}  // namespace
