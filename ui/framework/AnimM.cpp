#include "ui/framework/AnimM.h"

#include "platform/engine/Node.h"

void AnimM::AddTimedNode(engine::Node* node, int frames) {
  if (node) m_timedNodes.push_back({node, frames});
}

void AnimM::UpdateTimedNodes() {
  for (auto it = m_timedNodes.begin(); it != m_timedNodes.end();) {
    if (--it->framesLeft <= 0) {
      it->node->removeFromParentAndCleanup(true);
      it = m_timedNodes.erase(it);
    } else {
      ++it;
    }
  }
}
