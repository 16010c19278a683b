#pragma once
// Timed animation nodes: nodes taken off the scene after a number of frames.
#include <list>

#include "world/InfoGen.h"

namespace engine {
class Node;
}

class AnimM {
 public:
  void SetInfoGen(const InfoGen& infoGen) { m_infoGen = infoGen; }

  // An "OutlineCircle" at a map position that fades out after a delay.
  // TODO(ui/framework): the circle's exact timing; shown for two seconds so far.
  void ShowHighlightCircle(float x, float y);
  // Removes the node from its parent (with clean-up) after `frames` frames.
  void AddTimedNode(engine::Node* node, int frames);
  // One frame: every entry loses a frame; entries at 0 or below go.
  void UpdateTimedNodes();

  struct TimedNode {
    engine::Node* node;
    int framesLeft;
  };
  const std::list<TimedNode>& GetTimedNodes() const { return m_timedNodes; }

 private:
  InfoGen m_infoGen;
  std::list<TimedNode> m_timedNodes;
};
