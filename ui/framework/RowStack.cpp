#include "ui/framework/RowStack.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/Label.h"
#include "platform/engine/Node.h"
#include "ui/framework/FrameFit.h"
#include "ui/framework/UIFactory.h"

namespace {

// A label this much below the scale it was made at has been shrunk on purpose.
constexpr float kShrunkShare = 0.999f;
// A label never wraps in less room than this many of its own units (a few letters).
constexpr float kNarrowestWrap = 120.0f;

float ScreenScaleY(const engine::Node& node) {
  float scale = 1.0f;
  for (const engine::Node* at = &node; at; at = at->getParent()) scale *= std::fabs(at->getScaleY());
  return scale;
}

}  // namespace

RowStack::RowStack(engine::Node* list, float gap, float top) : m_list(list), m_gap(gap), m_top(top) {}

void RowStack::Begin() {
  m_before.clear();
  if (!m_list) return;
  for (const engine::Node* child : m_list->getChildren()) m_before.insert(child);
}

float RowStack::End(engine::Vec2& cursor) {
  if (!m_list) return 0.0f;
  std::vector<engine::Node*> row;
  for (engine::Node* child : m_list->getChildren()) {
    if (m_before.count(child) == 0) row.push_back(child);
  }
  m_before.clear();
  for (engine::Node* node : row) {
    if (auto* label = dynamic_cast<engine::Label*>(node)) WrapIfSmall(*label);
  }
  float top = 0.0f;
  float bottom = 0.0f;
  bool any = false;
  for (const engine::Node* node : row) {
    const engine::Rect box = framefit::ContentBox(node, m_list, {});
    if (box.size.width <= 0.0f || box.size.height <= 0.0f) continue;
    top = any ? std::max(top, box.getMaxY()) : box.getMaxY();
    bottom = any ? std::min(bottom, box.getMinY()) : box.getMinY();
    any = true;
  }
  if (!any) return 0.0f;
  const float limit = m_any ? m_bottom - m_gap : m_top;
  const float shift = std::max(0.0f, top - limit);
  if (shift > 0.0f) {
    for (engine::Node* node : row) node->setPositionY(node->getPositionY() - shift);
    cursor.y -= shift;
  }
  m_bottom = m_any ? std::min(m_bottom, bottom - shift) : bottom - shift;
  m_any = true;
  return shift;
}

bool RowStack::WrapIfSmall(engine::Label& label) {
  const float unshrunk = label.getUnshrunkScale();
  const float own = std::fabs(label.getScaleY());
  if (unshrunk <= 0.0f || own <= 0.0f || own >= unshrunk * kShrunkShare || label.getStringNumLines() != 1) {
    return false;
  }
  // Shrunk to small type the name would read unlike the same name on a
  // screen of another size; drawn below the readable floor the engine would
  // hold it there and cut it short.
  const float readable = UIFactory::ReadableScale(label);
  const float parents = ScreenScaleY(label) / own;
  const bool small = own < unshrunk * UIFactory::kSiblingLeastShrink;
  const bool unreadable = readable > 0.0f && own * parents < readable * kShrunkShare;
  if (!small && !unreadable) return false;
  const float width = label.getContentSize().width * own / unshrunk;
  if (width < kNarrowestWrap) return false;
  const float oneLine = label.getContentSize().height;
  const engine::Vec2 anchor = label.getAnchorPoint();
  label.setMaxLineWidth(width);
  label.setScale(unshrunk);
  const float height = label.getContentSize().height;
  if (height > oneLine && oneLine > 0.0f) label.setAnchorPoint(engine::Vec2(anchor.x, anchor.y * oneLine / height));
  return true;
}
