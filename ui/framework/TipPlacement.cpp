#include "ui/framework/TipPlacement.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/CheckBox.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/TextField.h"
#include "ui/framework/FrameFit.h"

namespace tipplace {

namespace {

// The area two boxes share (0 when they only touch or lie apart).
float SharedArea(const engine::Rect& a, const engine::Rect& b) {
  const float width = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
  const float height = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
  return width > 0.0f && height > 0.0f ? width * height : 0.0f;
}

// How much of the controls not under the pointer the frame covers; the
// frame over the pointer hides what the player points at and counts as
// covering all of its own area.
float Covered(const engine::Rect& frame, const Room& room) {
  if (frame.containsPoint(room.pointer)) return frame.size.width * frame.size.height;
  float covered = 0.0f;
  for (const engine::Rect& control : room.controls) {
    if (!control.containsPoint(room.pointer)) covered += SharedArea(frame, control);
  }
  return covered;
}

bool IsEmpty(const engine::Rect& r) { return r.size.width <= 0.0f && r.size.height <= 0.0f; }

engine::Rect Union(const engine::Rect& a, const engine::Rect& b) {
  if (IsEmpty(a)) return b;
  if (IsEmpty(b)) return a;
  const float minX = std::min(a.getMinX(), b.getMinX());
  const float minY = std::min(a.getMinY(), b.getMinY());
  return engine::Rect(minX, minY, std::max(a.getMaxX(), b.getMaxX()) - minX,
                      std::max(a.getMaxY(), b.getMaxY()) - minY);
}

// The places to try after the preferred one, in order of preference: the
// frame's top centres before they are pulled inside the screen.
std::vector<engine::Vec2> Alternatives(const Room& room) {
  const engine::Vec2 p = room.pointer;
  const float w = room.frame.width;
  const float h = room.frame.height;
  const float near = room.pointerGap;
  const float gap = room.windowGap;
  // The window as drawn: its frame and the controls that hang out of it.
  // Without either, a frame set beside the window is set beside the pointer.
  engine::Rect window = room.window;
  for (const engine::Rect& control : room.controls) window = Union(window, control);
  if (IsEmpty(window)) window = engine::Rect(p.x, p.y, 0.0f, 0.0f);
  return {
      {p.x, p.y + near + h},                                // above the pointer
      {p.x, window.getMinY() - gap},                        // below the window
      {p.x, window.getMaxY() + gap + h},                    // above the window
      {window.getMaxX() + gap + w * 0.5f, p.y + h * 0.5f},  // right of the window
      {window.getMinX() - gap - w * 0.5f, p.y + h * 0.5f},  // left of the window
      {p.x + near + w * 0.5f, p.y + h * 0.5f},              // right of the pointer
      {p.x - near - w * 0.5f, p.y + h * 0.5f},              // left of the pointer
  };
}

// A slider's knob may stand anywhere on its bar: the bar widened by half the
// knob at each end and raised to the knob's height.
engine::Rect KnobTravel(const engine::ui::Slider& slider) {
  const engine::Size bar = slider.getContentSize();
  engine::Size knob;
  if (const engine::Sprite* ball = slider.getShownBall()) {
    knob = ball->getContentSize();
    knob.width *= std::fabs(ball->getScaleX());
    knob.height *= std::fabs(ball->getScaleY());
  }
  const float centre = slider.getBallPosition().y;
  const float height = std::max(knob.height, bar.height);
  const engine::Rect travel(-knob.width * 0.5f, centre - height * 0.5f, bar.width + knob.width, height);
  const engine::AffineTransform toWorld = slider.getNodeToWorldTransform();
  const engine::Vec2 low = toWorld.apply(engine::Vec2(travel.getMinX(), travel.getMinY()));
  const engine::Vec2 high = toWorld.apply(engine::Vec2(travel.getMaxX(), travel.getMaxY()));
  // Sliders are neither turned nor mirrored: two corners span the box.
  return engine::Rect(std::min(low.x, high.x), std::min(low.y, high.y), std::fabs(high.x - low.x),
                      std::fabs(high.y - low.y));
}

// The nodes whose own mouse listener acts on a release: what a click on them does.
std::set<const engine::Node*> ReleaseTakers() {
  std::set<const engine::Node*> nodes;
  const engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  if (!dispatcher) return nodes;
  for (const engine::EventListener* listener : dispatcher->listenersInOrder(engine::Event::Type::MOUSE)) {
    const auto* mouse = dynamic_cast<const engine::EventListenerMouse*>(listener);
    if (mouse && mouse->getSceneGraphNode() && mouse->onMouseUp) nodes.insert(mouse->getSceneGraphNode());
  }
  return nodes;
}

void CollectControls(const engine::Node* node, const std::set<const engine::Node*>& takers,
                     std::vector<engine::Rect>& boxes) {
  if (!node->isVisible() || node->getDisplayedOpacity() == 0) return;
  if (const auto* slider = dynamic_cast<const engine::ui::Slider*>(node)) {
    boxes.push_back(KnobTravel(*slider));
  } else if (dynamic_cast<const engine::ui::CheckBox*>(node) || dynamic_cast<const engine::ui::TextField*>(node) ||
             (dynamic_cast<const engine::Sprite*>(node) && takers.count(node) != 0)) {
    boxes.push_back(framefit::BoxIn(node, nullptr));
  }
  for (const engine::Node* child : node->getChildren()) CollectControls(child, takers, boxes);
}

}  // namespace

engine::Vec2 PullInside(const engine::Vec2& topCentre, const engine::Size& frame, const engine::Rect& screen) {
  // The frame's top stays inside the screen and its bottom above the screen's bottom edge.
  const float top = std::max(std::min(topCentre.y, screen.getMaxY()), screen.getMinY() + frame.height);
  const float centre =
      std::min(std::max(topCentre.x, screen.getMinX() + frame.width * 0.5f), screen.getMaxX() - frame.width * 0.5f);
  return {centre, top};
}

engine::Rect FrameAt(const engine::Vec2& topCentre, const engine::Size& frame) {
  return engine::Rect(topCentre.x - frame.width * 0.5f, topCentre.y - frame.height, frame.width, frame.height);
}

engine::Vec2 PlaceClear(const Room& room) {
  float least = Covered(FrameAt(room.preferred, room.frame), room);
  if (least <= 0.0f) return room.preferred;
  engine::Vec2 best = room.preferred;
  for (const engine::Vec2& wanted : Alternatives(room)) {
    const engine::Vec2 place = PullInside(wanted, room.frame, room.screen);
    const float covered = Covered(FrameAt(place, room.frame), room);
    if (covered <= 0.0f) return place;
    if (covered < least) {
      least = covered;
      best = place;
    }
  }
  return best;
}

std::vector<engine::Rect> ControlBoxes(const engine::Node* root) {
  std::vector<engine::Rect> boxes;
  if (root) CollectControls(root, ReleaseTakers(), boxes);
  return boxes;
}

}  // namespace tipplace
