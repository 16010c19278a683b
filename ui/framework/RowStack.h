#pragma once
// Rows of a list laid one under the other however tall each turns out. A
// list is built by builders that place their nodes at a cursor and move it
// by a row's usual height; a name that needs a second line grows upward
// from its row's base line and would reach into the row above. The stack
// takes each row's nodes as they come (everything the builders added to the
// list between Begin and End), gives a name that its builder shrank to
// small type its whole text on more lines in the room it had, and moves the
// row down clear of the rows above it, the cursor with it, so every later
// row follows.
#include <unordered_set>

#include "platform/engine/Types.h"

namespace engine {
class Label;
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

  // A label shrunk to small type (below UIFactory::kSiblingLeastShrink of its
  // own size) or below the size at which it reads (so that the engine would
  // draw it at a readable floor and cut it short) shows its whole text again
  // at its own size, wrapped in the width it was shrunk to; its last line
  // keeps the base line of the single line, the lines above it grow upward.
  // True when it was wrapped.
  static bool WrapIfSmall(engine::Label& label);

 private:
  engine::Node* m_list = nullptr;
  float m_gap = 0.0f;
  float m_top = 0.0f;
  std::unordered_set<const engine::Node*> m_before;
  float m_bottom = 0.0f;
  bool m_any = false;
};
