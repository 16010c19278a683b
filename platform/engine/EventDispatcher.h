#pragma once
// Delivers events to listeners: fixed priorities below 0 first (ascending), then
// scene-graph listeners front-most first, then fixed priorities above 0.
// Scene-graph listeners fire only while their node runs in the scene.
#include <vector>

#include "platform/engine/Event.h"

namespace engine {

class Node;

class EventDispatcher {
 public:
  void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
  void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
  void removeEventListener(EventListener* listener);
  void removeEventListenersForTarget(Node* node);
  void removeAllEventListeners();
  void dispatchEvent(Event* event);
  // Listeners that would receive an event of this type, in call order.
  std::vector<EventListener*> listenersInOrder(Event::Type type) const;

 private:
  std::vector<EventListener*> m_listeners;  // retained
};

}  // namespace engine
