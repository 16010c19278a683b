/*
 * Keeps one retained node per quest id. Put drops the quest's old node before retaining and
 * storing a new one, Remove detaches and releases a node, and the destructor releases the rest.
 */
#include "ui/hud/HighlightSprites.h"

#include "platform/engine/Node.h"

HighlightSprites::~HighlightSprites() {
  // Releases only; nodes still in a parent are not detached here.
  for (auto& [questID, node] : m_nodes) node->release();
}

void HighlightSprites::Put(int questID, engine::Node* node) {
  Remove(questID);
  // A null node still clears the quest's old one.
  if (!node) return;
  node->retain();
  m_nodes[questID] = node;
}

bool HighlightSprites::Remove(int questID) {
  const auto found = m_nodes.find(questID);
  if (found == m_nodes.end()) return false;
  engine::Node* node = found->second;
  m_nodes.erase(found);
  if (node->getParent()) node->removeFromParentAndCleanup(true);
  node->release();
  return true;
}

engine::Node* HighlightSprites::Get(int questID) const {
  const auto found = m_nodes.find(questID);
  return found == m_nodes.end() ? nullptr : found->second;
}
