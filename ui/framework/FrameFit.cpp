/*
 * Measures what a node tree shows and fits frames to it, using plain rect arithmetic over the
 * scene graph. ContentBox walks the tree through Collect. Collect picks each shown piece, maps its
 * box into the caller's space with RectIn, and passes it to Grow, which keeps one running union.
 * Watermarks and skipped nodes drop out of that walk, while Watermarks gathers the faint pictures
 * separately. Holds, ShiftInside and RowsThatFit then judge or adjust a frame against that box
 * without touching the scene.
 */
#include "ui/framework/FrameFit.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "platform/engine/Label.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/CheckBox.h"
#include "platform/engine/ui/RichText.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/TextField.h"

namespace framefit {

namespace {

bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// Rects with no width or height add nothing. The first real rect replaces the box outright, so the
// caller's starting value never counts. For box (0,0,10,10) and r (5,-5,10,10) the union is
// (0,-5,15,15).
void Grow(engine::Rect& box, bool& any, const engine::Rect& r) {
  if (r.size.width <= 0.0f || r.size.height <= 0.0f) return;
  if (!any) {
    box = r;
    any = true;
    return;
  }
  const float minX = std::min(box.getMinX(), r.getMinX());
  const float minY = std::min(box.getMinY(), r.getMinY());
  const float maxX = std::max(box.getMaxX(), r.getMaxX());
  const float maxY = std::max(box.getMaxY(), r.getMaxY());
  box = engine::Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace

engine::Rect RectIn(const engine::Node* node, const engine::Rect& own, const engine::Node* space) {
  // Goes through the world: node space to world, then world into `space`. With no space the
  // identity leaves the rect in world coordinates.
  const engine::AffineTransform toSpace = space ? space->getWorldToNodeTransform() : engine::AffineTransform::IDENTITY;
  return (toSpace * node->getNodeToWorldTransform()).applyToRect(own);
}

namespace {

// What shows: labels with text, rich texts as one piece, pictures that have
// one, and the widgets that draw their own parts (a slider with its knob's
// whole travel, check boxes, text fields).
void Collect(const engine::Node* node, const engine::Node* space, const std::vector<const engine::Node*>& skipped,
             engine::Rect& box, bool& any) {
  // Only the node's own visibility and opacity are checked, but returning here also drops every
  // descendant, so a hidden parent hides its whole subtree.
  if (!node->isVisible() || node->getOpacity() == 0 || IsWatermark(*node)) return;
  if (std::find(skipped.begin(), skipped.end(), node) != skipped.end()) return;
  if (const auto* label = dynamic_cast<const engine::Label*>(node)) {
    if (!IsBlank(label->getString())) Grow(box, any, BoxIn(node, space));
  } else if (const auto* rich = dynamic_cast<const engine::ui::RichText*>(node)) {
    std::string text;
    for (const auto& fragment : rich->getFragments()) text += fragment.text;
    if (!IsBlank(text)) Grow(box, any, BoxIn(node, space));
    // Returns before the child walk, so a rich text's parts count only as its single box.
    return;
  } else if (const auto* sprite = dynamic_cast<const engine::Sprite*>(node); sprite && sprite->getTexture()) {
    Grow(box, any, BoxIn(node, space));
  } else if (const auto* slider = dynamic_cast<const engine::ui::Slider*>(node)) {
    // The bar and the knob wherever it may stand.
    Grow(box, any, RectIn(node, SliderTravel(*slider), space));
  } else if (dynamic_cast<const engine::ui::CheckBox*>(node) || dynamic_cast<const engine::ui::TextField*>(node)) {
    Grow(box, any, BoxIn(node, space));
  }
  for (const engine::Node* child : node->getChildren()) Collect(child, space, skipped, box, any);
}

}  // namespace

bool IsWatermark(const engine::Node& node) {
  const auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
  // A textured sprite at opacity 1 through kWatermarkOpacity counts as a watermark; at 0 it is
  // simply not shown.
  return sprite && sprite->getTexture() && node.getOpacity() > 0 && node.getOpacity() <= kWatermarkOpacity;
}

namespace {

void CollectWatermarks(engine::Node* node, std::vector<engine::Node*>& marks) {
  if (!node->isVisible()) return;
  if (IsWatermark(*node)) marks.push_back(node);
  for (engine::Node* child : node->getChildren()) CollectWatermarks(child, marks);
}

}  // namespace

std::vector<engine::Node*> Watermarks(engine::Node* node) {
  std::vector<engine::Node*> marks;
  if (node) CollectWatermarks(node, marks);
  return marks;
}

engine::Rect BoxIn(const engine::Node* node, const engine::Node* space) {
  const engine::Size size = node->getContentSize();
  return RectIn(node, engine::Rect(0.0f, 0.0f, size.width, size.height), space);
}

engine::Rect SliderTravel(const engine::ui::Slider& slider) {
  const engine::Size bar = slider.getContentSize();
  engine::Rect travel(0.0f, 0.0f, bar.width, bar.height);
  if (const engine::Sprite* knob = slider.getShownBall()) {
    const engine::Size size = knob->getContentSize();
    // Scales are taken as positive, so a mirrored knob still widens the box. A 200x10 bar with a
    // 20x20 knob at scale 1 centred at y 5 travels over (-10,-5,220,20).
    const float halfWidth = size.width * std::fabs(knob->getScaleX()) * 0.5f;
    const float halfHeight = size.height * std::fabs(knob->getScaleY()) * 0.5f;
    const float middle = slider.getBallPosition().y;
    const float minY = std::min(0.0f, middle - halfHeight);
    const float maxY = std::max(bar.height, middle + halfHeight);
    travel = engine::Rect(-halfWidth, minY, bar.width + 2.0f * halfWidth, maxY - minY);
  }
  return travel;
}

engine::Rect ContentBox(const engine::Node* node, const engine::Node* space,
                        const std::vector<const engine::Node*>& skipped) {
  engine::Rect box;
  bool any = false;
  if (node) Collect(node, space, skipped, box, any);
  return any ? box : engine::Rect();
}

bool Holds(const engine::Rect& current, const engine::Rect& needed, float slack) {
  // Each value is how far the frame stands out past the needed box on that side, and a negative
  // one means the needed box pokes out. For current (0,0,100,50) and needed (5,5,90,40) every side
  // is 5, so a slack of 6 holds and 4 does not.
  const float left = needed.getMinX() - current.getMinX();
  const float right = current.getMaxX() - needed.getMaxX();
  const float bottom = needed.getMinY() - current.getMinY();
  const float top = current.getMaxY() - needed.getMaxY();
  for (const float side : {left, right, bottom, top}) {
    if (side < 0.0f || side > slack) return false;
  }
  return true;
}

engine::Vec2 ShiftInside(const engine::Rect& box, const engine::Rect& area) {
  engine::Vec2 shift;
  // The left check runs after the right and the top after the bottom, so the later check wins when
  // the box cannot fit. In area (0,0,100,100), a box from x -10 to 120 is first shifted -20, then
  // reset to +10 so that its left edge sits at 0.
  if (box.getMaxX() > area.getMaxX()) shift.x = area.getMaxX() - box.getMaxX();
  if (box.getMinX() + shift.x < area.getMinX()) shift.x = area.getMinX() - box.getMinX();
  if (box.getMinY() < area.getMinY()) shift.y = area.getMinY() - box.getMinY();
  if (box.getMaxY() + shift.y > area.getMaxY()) shift.y = area.getMaxY() - box.getMaxY();
  return shift;
}

int RowsThatFit(int shownRows, float rowHeight, float needed, float room, int fewest, int most) {
  most = std::max(1, most);
  fewest = std::clamp(fewest, 1, most);
  // A row height of zero, negative or NaN, or a non-finite need or room, yields most.
  if (!(rowHeight > 0.0f) || !std::isfinite(needed) || !std::isfinite(room)) return most;
  // Rows the room spares, rounded down. For example, 10 shown rows of height 20 needing 500 in a
  // room of 430 give floor(-3.5) = -4, so 6 rows before the clamp.
  const float spare = std::floor((room - needed) / rowHeight);
  // Clamped as a float first: a huge room or a tiny row never overflows the count.
  const float rows = std::clamp(static_cast<float>(shownRows) + spare, static_cast<float>(fewest),
                                static_cast<float>(most));
  return static_cast<int>(rows);
}

}  // namespace framefit
