#pragma once
// Per-frame updates and interval callbacks of nodes. Targets are called only
// while they run in the scene; a callback with interval I fires when at least I
// seconds have gathered since its last call, at most once a frame, with no
// catch-up, and first on the frame after it was scheduled.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Node.h"

namespace engine {

class Scheduler {
 public:
  // Idempotent; takes effect while the target runs.
  void scheduleUpdate(Node* target);
  void unscheduleUpdate(Node* target);
  void schedule(std::function<void(float)> callback, Node* target, float interval, const std::string& key);
  void schedule(SEL_SCHEDULE selector, Node* target, float interval);
  void unschedule(const std::string& key, Node* target);
  void unschedule(SEL_SCHEDULE selector, Node* target);
  // Removes the update and every callback of the target.
  void removeAllForTarget(Node* target);
  bool isScheduled(const std::string& key, const Node* target) const;
  bool isScheduled(SEL_SCHEDULE selector, const Node* target) const;
  bool isUpdateScheduled(const Node* target) const;
  void update(float dt);
  void clear();

 private:
  struct Selector {
    Node* target;
    std::string key;
    SEL_SCHEDULE selector = nullptr;
    std::function<void(float)> callback;
    float interval = 0.0f;
    float elapsed = 0.0f;
    bool fresh = true;
    bool removed = false;
  };
  Selector* find(const std::string& key, SEL_SCHEDULE selector, const Node* target);
  std::vector<Node*> m_updateTargets;  // null entries are removed ones
  std::vector<Selector> m_selectors;
  int m_updating = 0;
  void compact();
};

}  // namespace engine
