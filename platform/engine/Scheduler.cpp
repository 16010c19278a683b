/*
 * Runs two kinds of per-frame work for nodes: plain update calls from a list of targets, and
 * interval callbacks held as Selector records, each either a std::function under a string key or a
 * member selector. Removal never erases in place while update may be walking the vectors by index;
 * it nulls the target entry or flags the record removed. compact then erases those entries, at
 * once when no update is running, otherwise when update finishes. m_updating counts the updates in
 * progress, and each removal checks it to choose between the two.
 */
#include "platform/engine/Scheduler.h"

#include <algorithm>

#include "platform/engine/Ref.h"

namespace engine {

// Linear search keeps each target in the list at most once.
void Scheduler::scheduleUpdate(Node* target) {
  if (std::find(m_updateTargets.begin(), m_updateTargets.end(), target) == m_updateTargets.end()) {
    m_updateTargets.push_back(target);
  }
}

// Nulls the entry rather than erasing it, so a running update loop keeps valid indexes.
void Scheduler::unscheduleUpdate(Node* target) {
  std::replace(m_updateTargets.begin(), m_updateTargets.end(), target, static_cast<Node*>(nullptr));
  if (m_updating == 0) compact();
}

bool Scheduler::isUpdateScheduled(const Node* target) const {
  return std::find(m_updateTargets.begin(), m_updateTargets.end(), target) != m_updateTargets.end();
}

// Records flagged removed are skipped, so a key can be scheduled again before compact runs.
Scheduler::Selector* Scheduler::find(const std::string& key, SEL_SCHEDULE selector, const Node* target) {
  for (Selector& s : m_selectors) {
    if (!s.removed && s.target == target && s.selector == selector && s.key == key) return &s;
  }
  return nullptr;
}

void Scheduler::schedule(std::function<void(float)> callback, Node* target, float interval,
                         const std::string& key) {
  // Rescheduling an existing key swaps the callback and interval but keeps its elapsed time and
  // fresh flag.
  if (Selector* s = find(key, nullptr, target)) {
    s->callback = std::move(callback);
    s->interval = interval;
    return;
  }
  m_selectors.push_back(Selector{target, key, nullptr, std::move(callback), interval});
}

void Scheduler::schedule(SEL_SCHEDULE selector, Node* target, float interval) {
  // A null selector is ignored, since null marks keyed std::function records.
  if (!selector) return;
  if (Selector* s = find(std::string(), selector, target)) {
    s->interval = interval;
    return;
  }
  m_selectors.push_back(Selector{target, std::string(), selector, nullptr, interval});
}

void Scheduler::unschedule(const std::string& key, Node* target) {
  if (Selector* s = find(key, nullptr, target)) s->removed = true;
  if (m_updating == 0) compact();
}

void Scheduler::unschedule(SEL_SCHEDULE selector, Node* target) {
  if (Selector* s = find(std::string(), selector, target)) s->removed = true;
  if (m_updating == 0) compact();
}

// Flags every record of the target, keyed or selector, with the same deferred removal as the
// single unschedule calls.
void Scheduler::removeAllForTarget(Node* target) {
  std::replace(m_updateTargets.begin(), m_updateTargets.end(), target, static_cast<Node*>(nullptr));
  for (Selector& s : m_selectors) {
    if (s.target == target) s.removed = true;
  }
  if (m_updating == 0) compact();
}

bool Scheduler::isScheduled(const std::string& key, const Node* target) const {
  return std::any_of(m_selectors.begin(), m_selectors.end(), [&](const Selector& s) {
    return !s.removed && s.target == target && s.selector == nullptr && s.key == key;
  });
}

bool Scheduler::isScheduled(SEL_SCHEDULE selector, const Node* target) const {
  return std::any_of(m_selectors.begin(), m_selectors.end(), [&](const Selector& s) {
    return !s.removed && s.target == target && s.selector == selector;
  });
}

// The guard is held for the whole pass, including both loops and the final compact.
void Scheduler::update(float dt) {
  DeferredDeleteGuard guard;
  ++m_updating;
  // Indexes, not iterators: callbacks may schedule more.
  for (std::size_t i = 0; i < m_updateTargets.size(); ++i) {
    // Null entries are targets removed earlier in this pass or still awaiting compact.
    Node* target = m_updateTargets[i];
    if (target && target->isRunning()) target->update(dt);
  }
  // Records appended by callbacks during this pass lie beyond count and are first considered next
  // frame.
  const std::size_t count = m_selectors.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (m_selectors[i].removed || !m_selectors[i].target->isRunning()) continue;
    // A new record skips its first frame. With interval 0.5 and frames of 0.2 it fires on its
    // fourth frame with elapsed 0.6, and the leftover 0.1 is dropped.
    if (m_selectors[i].fresh) {
      m_selectors[i].fresh = false;
      continue;
    }
    m_selectors[i].elapsed += dt;
    // The small tolerance lets a float sum that lands just short of the interval still fire.
    if (m_selectors[i].elapsed + 1e-6f >= m_selectors[i].interval) {
      const float elapsed = m_selectors[i].elapsed;
      m_selectors[i].elapsed = 0.0f;
      Node* target = m_selectors[i].target;
      if (SEL_SCHEDULE selector = m_selectors[i].selector) {
        // Holds a reference on the target for the length of its member call.
        RefPtr<Node> keep(target);
        (target->*selector)(elapsed);
      } else {
        auto callback = m_selectors[i].callback;  // the selector list may grow during the call
        callback(elapsed);
      }
    }
  }
  --m_updating;
  // Erases the entries nulled or flagged during this pass.
  compact();
}

void Scheduler::compact() {
  std::erase(m_updateTargets, nullptr);
  std::erase_if(m_selectors, [](const Selector& s) { return s.removed; });
}

void Scheduler::clear() {
  m_updateTargets.clear();
  m_selectors.clear();
}

}  // namespace engine
