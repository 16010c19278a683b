#pragma once
// Rows of a list laid one under the other however tall each turns out. A
// list is built by builders that place their nodes at a cursor and move it
// by a row's usual height; a row that stands taller than that (a text of
// more lines, a detail strip of two) would reach into the row above. The
// stack takes each row's nodes as they come (everything the builders added
// to the list between Begin and End) and moves the row down clear of the
// rows above it and of the list's top line, the cursor with it, so every
// later row follows. Names in a row keep the one line their fitting gave
// them (UIFactory::FitLabel): the stack never wraps them.
#include <unordered_set>

#include "platform/engine/Types.h"

namespace engine {
class Node;
}  // namespace engine

class RowStack {
 public:
  // Rows in `list`, each at least `gap` (in the list's own units) below the
  // one above; the first reaches no higher than `top` (the list's top line).
  RowStack(engine::Node* list, float gap, float top);

  // A row begins: what the list holds now belongs to the rows before it.
  void Begin();
  // The row ends: its names are made whole, then it and the cursor move down
  // until the row stands clear of the rows above. Returns how far it moved.
  float End(engine::Vec2& cursor);
  // The bottom of the rows laid so far, in the list's units (0 before the first).
  float Bottom() const { return m_any ? m_bottom : 0.0f; }

 private:
  engine::Node* m_list = nullptr;
  float m_gap = 0.0f;
  float m_top = 0.0f;
  std::unordered_set<const engine::Node*> m_before;
  float m_bottom = 0.0f;
  bool m_any = false;
};
