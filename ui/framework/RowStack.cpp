/*
 * Finds each row by diffing the list's children: Begin records what is present, and End takes the
 * newcomers, measures them in the list's space and moves them down. m_bottom and m_any carry the
 * lowest edge laid so far from one End to the next.
 */
#include "ui/framework/RowStack.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Node.h"
#include "ui/framework/FrameFit.h"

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
  // The first row is held under m_top, and later rows a gap under the previous bottom. With
  // m_bottom 100, gap 4 and a row top at 110, the shift is 14.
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
