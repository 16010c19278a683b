#include "platform/engine/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "platform/engine/Director.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"

namespace engine {
namespace {
unsigned long long g_listenerOrder = 0;

// Draw order of the running scene: children with negative z, the node, the rest.
void CollectDrawOrder(Node* node, std::unordered_map<const Node*, std::size_t>& order) {
  const auto& children = node->getChildren();
  std::size_t i = 0;
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) CollectDrawOrder(children[i], order);
  order.emplace(node, order.size());
  for (; i < children.size(); ++i) CollectDrawOrder(children[i], order);
}
}  // namespace

EventListenerKeyboard* EventListenerKeyboard::create() {
  auto* listener = new EventListenerKeyboard();
  listener->autorelease();
  return listener;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
  if (!listener || !node || listener->m_registered) return;
  listener->retain();
  listener->m_registered = true;
  listener->m_sceneGraphNode = node;
  listener->m_fixedPriority = 0;
  listener->m_order = ++g_listenerOrder;
  m_listeners.push_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
  if (!listener || fixedPriority == 0 || listener->m_registered) return;
  listener->retain();
  listener->m_registered = true;
  listener->m_sceneGraphNode = nullptr;
  listener->m_fixedPriority = fixedPriority;
  listener->m_order = ++g_listenerOrder;
  m_listeners.push_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
  auto it = std::find(m_listeners.begin(), m_listeners.end(), listener);
  if (it == m_listeners.end()) return;
  m_listeners.erase(it);
  listener->m_registered = false;
  listener->release();
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
  std::vector<EventListener*> doomed;
  for (EventListener* l : m_listeners) {
    if (l->m_sceneGraphNode == node) doomed.push_back(l);
  }
  for (EventListener* l : doomed) removeEventListener(l);
}

void EventDispatcher::removeAllEventListeners() {
  std::vector<EventListener*> all;
  all.swap(m_listeners);
  for (EventListener* l : all) {
    l->m_registered = false;
    l->release();
  }
}

std::vector<EventListener*> EventDispatcher::listenersInOrder(Event::Type type) const {
  std::vector<EventListener*> before, sceneGraph, after;
  std::unordered_map<const Node*, std::size_t> drawOrder;
  if (Scene* scene = Director::getInstance()->getRunningScene()) CollectDrawOrder(scene, drawOrder);
  for (EventListener* l : m_listeners) {
    if (l->getType() != type || !l->isEnabled()) continue;
    if (l->m_sceneGraphNode) {
      if (l->m_sceneGraphNode->isRunning() && drawOrder.count(l->m_sceneGraphNode)) sceneGraph.push_back(l);
    } else if (l->m_fixedPriority < 0) {
      before.push_back(l);
    } else {
      after.push_back(l);
    }
  }
  auto byPriority = [](const EventListener* a, const EventListener* b) {
    if (a->m_fixedPriority != b->m_fixedPriority) return a->m_fixedPriority < b->m_fixedPriority;
    return a->m_order < b->m_order;
  };
  std::stable_sort(before.begin(), before.end(), byPriority);
  std::stable_sort(after.begin(), after.end(), byPriority);
  // Front-most first: later in draw order wins; on one node, the newer listener first.
  std::stable_sort(sceneGraph.begin(), sceneGraph.end(), [&](const EventListener* a, const EventListener* b) {
    const std::size_t oa = drawOrder.at(a->m_sceneGraphNode), ob = drawOrder.at(b->m_sceneGraphNode);
    if (oa != ob) return oa > ob;
    return a->m_order > b->m_order;
  });
  std::vector<EventListener*> result = std::move(before);
  result.insert(result.end(), sceneGraph.begin(), sceneGraph.end());
  result.insert(result.end(), after.begin(), after.end());
  return result;
}

void EventDispatcher::dispatchEvent(Event* event) {
  DeferredDeleteGuard guard;
  std::vector<RefPtr<EventListener>> listeners;
  for (EventListener* l : listenersInOrder(event->getType())) listeners.emplace_back(l);
  for (const auto& listener : listeners) {
    if (event->isStopped()) break;
    if (!listener->m_registered || !listener->isEnabled()) continue;  // removed by an earlier handler
    if (listener->m_sceneGraphNode && !listener->m_sceneGraphNode->isRunning()) continue;
    if (event->getType() == Event::Type::KEYBOARD) {
      auto* keyboard = static_cast<EventListenerKeyboard*>(listener.get());
      auto* keyEvent = static_cast<EventKeyboard*>(event);
      auto& handler = keyEvent->isPressed() ? keyboard->onKeyPressed : keyboard->onKeyReleased;
      if (handler) handler(keyEvent->getKeyCode(), event);
    }
  }
}

}  // namespace engine
