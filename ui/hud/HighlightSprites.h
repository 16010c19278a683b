#pragma once
// The tutorial highlights by quest id. Each node is retained while it is
// kept, so a highlight whose panel or scene has gone is still safe to remove.
#include <map>

namespace engine {
class Node;
}

class HighlightSprites {
 public:
  HighlightSprites() = default;
  HighlightSprites(const HighlightSprites&) = delete;
  HighlightSprites& operator=(const HighlightSprites&) = delete;
  ~HighlightSprites();

  // Keeps the node under the quest, taking the place of the quest's old one
  // (which leaves the screen).
  void Put(int questID, engine::Node* node);
  // Takes the quest's node off the screen and forgets it; false when there was none.
  bool Remove(int questID);
  engine::Node* Get(int questID) const;
  std::size_t Size() const { return m_nodes.size(); }
  const std::map<int, engine::Node*>& Nodes() const { return m_nodes; }

 private:
  std::map<int, engine::Node*> m_nodes;
};
