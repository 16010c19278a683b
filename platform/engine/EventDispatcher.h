#pragma once
// Delivers events to listeners: fixed priorities below 0 first (ascending), then
// scene-graph listeners front-most first, then fixed priorities above 0. Ties
// keep registration order. Nothing is swallowed or filtered: every listener of
// the type hears every event, whether or not its node is visible.
// Scene-graph listeners fire only while their node runs in the running scene.
#include <string>
#include <vector>

#include "platform/engine/Event.h"

namespace engine {

class Node;

class EventDispatcher {
 public:
  void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
  void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
  EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                              std::function<void(EventCustom*)> callback);
  void removeEventListener(EventListener* listener);
  void removeEventListenersForTarget(Node* node, bool recursive = false);
  void removeCustomEventListeners(const std::string& eventName);
  void removeAllEventListeners();
  void dispatchEvent(Event* event);
  void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);
  // Listeners that would receive an event of this type now, in call order.
  // For custom events, eventName narrows the list.
  std::vector<EventListener*> listenersInOrder(Event::Type type, const std::string& eventName = "") const;
  std::size_t getListenerCount() const { return m_listeners.size() - m_vacant; }

 private:
  // Drops the vacant places once they are most of the list.
  void CompactIfSparse();

  // Retained, in registration order. A removed listener leaves its place
  // empty (null) until the list is compacted: a panel rebuilt removes its
  // hundreds of listeners one by one, and closing each gap at once cost a
  // walk of the whole list apiece.
  std::vector<EventListener*> m_listeners;
  std::size_t m_vacant = 0;
};

}  // namespace engine
