#pragma once
// Per-frame updates and interval callbacks of nodes. Targets are called only
// while they run in the scene; a callback with interval I fires when at least I
// seconds have gathered since its last call, at most once a frame, and first on
// the frame after it was scheduled.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Node;

class Scheduler {
 public:
  void scheduleUpdate(Node* target);
  void unscheduleUpdate(Node* target);
  void schedule(std::function<void(float)> callback, Node* target, float interval, const std::string& key);
  void unschedule(const std::string& key, Node* target);
  void removeAllForTarget(Node* target);
  bool isScheduled(const std::string& key, const Node* target) const;
  void update(float dt);
  void clear();

 private:
  struct Selector {
    Node* target;
    std::string key;
    std::function<void(float)> callback;
    float interval;
    float elapsed = 0.0f;
    bool fresh = true;
    bool removed = false;
  };
  std::vector<Node*> m_updateTargets;  // null entries are removed ones
  std::vector<Selector> m_selectors;
  int m_updating = 0;
  void compact();
};

}  // namespace engine
