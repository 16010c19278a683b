/*
 * Keeps registered listeners in one flat list and delivers events to them in priority order.
 * Registration retains the listener and stamps it with a global order number and its slot. Removal
 * nulls the slot instead of shifting the list, releases the listener, and compacts the list once
 * many slots stand vacant. listenersInOrder rebuilds the order for each dispatch: negative fixed
 * priorities first, then scene-graph listeners front-most first, then positive priorities.
 * dispatchEvent holds a reference to each listener and checks it again before calling its handler.
 * Key names are built from the same list macro as the key-code enum.
 */
#include "platform/engine/EventDispatcher.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "platform/engine/Console.h"
#include "platform/engine/Director.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"

namespace engine {
namespace {
// Shared by every dispatcher and increased on each registration; among equal priorities, the
// listener registered earlier goes first.
unsigned long long g_listenerOrder = 0;
}  // namespace

// ---- key names ----

namespace {
// Both lookups below treat an entry's position in this table as its key code.
const char* const kKeyNames[] = {
#define ENGINE_KEY_NAME(name, code, text) text,
    ENGINE_KEY_CODE_LIST(ENGINE_KEY_NAME)
#undef ENGINE_KEY_NAME
};
}  // namespace

const char* KeyCodeName(EventKeyboard::KeyCode code) {
  const int c = static_cast<int>(code);
  // Codes outside the table, negative ones included, give "".
  if (c < 0 || c >= static_cast<int>(std::size(kKeyNames))) return "";
  return kKeyNames[c];
}

EventKeyboard::KeyCode KeyCodeFromName(const std::string& name) {
  // Linear search, so a duplicated name resolves to its lowest position.
  for (std::size_t i = 0; i < std::size(kKeyNames); ++i) {
    if (name == kKeyNames[i]) return static_cast<EventKeyboard::KeyCode>(i);
  }
  return EventKeyboard::KeyCode::KEY_NONE;
}

// ---- listeners ----

EventListenerKeyboard* EventListenerKeyboard::create() { return Autoreleased(new EventListenerKeyboard()); }

EventListenerMouse* EventListenerMouse::create() { return Autoreleased(new EventListenerMouse()); }

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 std::function<void(EventCustom*)> callback) {
  auto* listener = new EventListenerCustom();
  listener->m_eventName = eventName;
  listener->m_callback = std::move(callback);
  return Autoreleased(listener);
}

// ---- registration ----

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
  // A null listener or node is ignored; a listener can be registered only once until it is
  // removed.
  if (!listener || !node) return;
  if (listener->m_registered) {
    log("%s", "engine: listener registered twice, ignored");
    return;
  }
  // The dispatcher's own reference, released again in removeEventListener or
  // removeAllEventListeners.
  listener->retain();
  listener->m_registered = true;
  listener->m_sceneGraphNode = node;
  // The node keeps its own list so removeEventListenersForTarget can find its listeners without
  // scanning every slot.
  node->m_sceneGraphListeners.push_back(listener);
  listener->m_fixedPriority = 0;
  listener->m_order = ++g_listenerOrder;
  listener->m_slot = m_listeners.size();
  m_listeners.push_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
  if (!listener) return;
  // A fixed listener needs a nonzero priority; a priority of 0 is refused and logged.
  if (fixedPriority == 0) {
    log("%s", "engine: fixed priority 0 is reserved for scene-graph listeners, ignored");
    return;
  }
  if (listener->m_registered) {
    log("%s", "engine: listener registered twice, ignored");
    return;
  }
  listener->retain();
  listener->m_registered = true;
  listener->m_sceneGraphNode = nullptr;
  listener->m_fixedPriority = fixedPriority;
  listener->m_order = ++g_listenerOrder;
  listener->m_slot = m_listeners.size();
  m_listeners.push_back(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                            std::function<void(EventCustom*)> callback) {
  EventListenerCustom* listener = EventListenerCustom::create(eventName, std::move(callback));
  // Priority 1 places it after every scene-graph listener. The returned pointer is autoreleased,
  // and the dispatcher keeps the listener alive.
  addEventListenerWithFixedPriority(listener, 1);
  return listener;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
  if (!listener || !listener->m_registered) return;
  const std::size_t slot = listener->m_slot;
  // In that case the listener stays registered and nothing changes.
  if (slot >= m_listeners.size() || m_listeners[slot] != listener) return;  // not one of ours
  // Nulling instead of erasing keeps every other listener's slot valid; all the loops here skip
  // null slots.
  m_listeners[slot] = nullptr;
  ++m_vacant;
  listener->m_registered = false;
  if (Node* node = listener->m_sceneGraphNode) std::erase(node->m_sceneGraphListeners, listener);
  // This may free the listener; a dispatch in progress keeps its own reference until the handler
  // returns.
  listener->release();
  CompactIfSparse();
}

void EventDispatcher::CompactIfSparse() {
  constexpr std::size_t kFewVacant = 64;
  // Compacts only when more than 64 slots are vacant and they make up more than half the list:
  // e.g. 100 vacant out of 150 compacts, 100 out of 250 does not. The slots are then renumbered.
  if (m_vacant <= kFewVacant || m_vacant * 2 <= m_listeners.size()) return;
  std::erase(m_listeners, nullptr);
  for (std::size_t i = 0; i < m_listeners.size(); ++i) m_listeners[i]->m_slot = i;
  m_vacant = 0;
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
  if (!node) return;
  // Works on a copy, because removeEventListener erases from the node's list.
  const std::vector<EventListener*> doomed = node->m_sceneGraphListeners;
  for (EventListener* l : doomed) removeEventListener(l);
  if (recursive) {
    for (Node* child : node->getChildren()) removeEventListenersForTarget(child, true);
  }
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
  // Collected first, because each removal can compact m_listeners.
  std::vector<EventListener*> doomed;
  for (EventListener* l : m_listeners) {
    if (!l) continue;
    if (l->getType() == Event::Type::CUSTOM && static_cast<EventListenerCustom*>(l)->m_eventName == eventName) {
      doomed.push_back(l);
    }
  }
  for (EventListener* l : doomed) removeEventListener(l);
}

void EventDispatcher::removeAllEventListeners() {
  std::vector<EventListener*> all;
  // m_listeners is already empty while the listeners below are released.
  all.swap(m_listeners);
  m_vacant = 0;
  for (EventListener* l : all) {
    if (!l) continue;
    l->m_registered = false;
    // Clears the node's whole list, since all of that node's listeners are among those being
    // dropped.
    if (l->m_sceneGraphNode) l->m_sceneGraphNode->m_sceneGraphListeners.clear();
    l->release();
  }
}

// ---- order ----

std::vector<EventListener*> EventDispatcher::listenersInOrder(Event::Type type, const std::string& eventName) const {
  std::vector<EventListener*> before, sceneGraph, after;
  for (EventListener* l : m_listeners) {
    // Skips disabled listeners and those of other types; custom listeners must also match the
    // event name.
    if (!l || l->getType() != type || !l->isEnabled()) continue;
    if (type == Event::Type::CUSTOM && static_cast<EventListenerCustom*>(l)->getEventName() != eventName) continue;
    if (l->m_sceneGraphNode) {
      // A scene-graph listener whose node is not running is left out entirely.
      if (l->m_sceneGraphNode->isRunning()) sceneGraph.push_back(l);
    } else if (l->m_fixedPriority < 0) {
      before.push_back(l);
    } else {
      after.push_back(l);
    }
  }
  // Lower priority first, then registration order; e.g. -5 and -1 go before the scene-graph
  // listeners, and 1 and 3 after them.
  auto byPriority = [](const EventListener* a, const EventListener* b) {
    if (a->m_fixedPriority != b->m_fixedPriority) return a->m_fixedPriority < b->m_fixedPriority;
    return a->m_order < b->m_order;
  };
  std::stable_sort(before.begin(), before.end(), byPriority);
  std::stable_sort(after.begin(), after.end(), byPriority);
  if (!sceneGraph.empty()) {
    // Front-most first: the reverse of the draw order of the running scene,
    // taken as if every node were visible. Ties on one node: registration order.
    std::unordered_map<const Node*, std::size_t> drawOrder;
    std::unordered_set<const Node*> wanted;
    for (const EventListener* l : sceneGraph) wanted.insert(l->m_sceneGraphNode);
    // Only nodes reached from the running scene get a draw index; listeners whose node has none
    // are dropped, so with no running scene every scene-graph listener is dropped.
    if (Scene* scene = Director::getInstance()->getRunningScene()) scene->computeEventOrder(drawOrder, &wanted);
    std::erase_if(sceneGraph, [&](const EventListener* l) { return drawOrder.count(l->m_sceneGraphNode) == 0; });
    std::stable_sort(sceneGraph.begin(), sceneGraph.end(), [&](const EventListener* a, const EventListener* b) {
      const std::size_t oa = drawOrder.at(a->m_sceneGraphNode), ob = drawOrder.at(b->m_sceneGraphNode);
      // A higher draw index means the node is drawn later, so it sits in front and is called
      // first.
      if (oa != ob) return oa > ob;
      return a->m_order < b->m_order;
    });
  }
  std::vector<EventListener*> result = std::move(before);
  result.insert(result.end(), sceneGraph.begin(), sceneGraph.end());
  result.insert(result.end(), after.begin(), after.end());
  return result;
}

// ---- dispatch ----

void EventDispatcher::dispatchEvent(Event* event) {
  DeferredDeleteGuard guard;
  const std::string emptyName;
  const std::string& name =
      event->getType() == Event::Type::CUSTOM ? static_cast<EventCustom*>(event)->getEventName() : emptyName;
  // Listeners (and their closures) stay alive until their handler returns.
  std::vector<RefPtr<EventListener>> listeners;
  // The order is fixed once per event; a listener added during dispatch waits for the next event.
  for (EventListener* l : listenersInOrder(event->getType(), name)) listeners.emplace_back(l);
  for (const auto& listener : listeners) {
    if (event->isStopped()) break;
    if (!listener->m_registered || !listener->isEnabled()) continue;  // removed by an earlier handler
    Node* node = listener->m_sceneGraphNode;
    if (node && !node->isRunning()) continue;  // its node left the scene meanwhile
    // Set only for the duration of this listener's handler; null for fixed-priority listeners.
    event->m_currentTarget = node;
    switch (event->getType()) {
      case Event::Type::KEYBOARD: {
        auto* keyboard = static_cast<EventListenerKeyboard*>(listener.get());
        auto* keyEvent = static_cast<EventKeyboard*>(event);
        // Chooses onKeyPressed or onKeyReleased by the event's state; a missing handler is
        // skipped.
        auto& handler = keyEvent->isPressed() ? keyboard->onKeyPressed : keyboard->onKeyReleased;
        if (handler) handler(keyEvent->getKeyCode(), event);
        break;
      }
      case Event::Type::MOUSE: {
        auto* mouse = static_cast<EventListenerMouse*>(listener.get());
        auto* mouseEvent = static_cast<EventMouse*>(event);
        switch (mouseEvent->getMouseEventType()) {
          case EventMouse::MouseEventType::MOUSE_DOWN:
            if (mouse->onMouseDown) mouse->onMouseDown(mouseEvent);
            break;
          case EventMouse::MouseEventType::MOUSE_UP:
            if (mouse->onMouseUp) mouse->onMouseUp(mouseEvent);
            break;
          case EventMouse::MouseEventType::MOUSE_MOVE:
            if (mouse->onMouseMove) mouse->onMouseMove(mouseEvent);
            break;
          case EventMouse::MouseEventType::MOUSE_SCROLL:
            if (mouse->onMouseScroll) mouse->onMouseScroll(mouseEvent);
            break;
          case EventMouse::MouseEventType::MOUSE_NONE:
            break;
        }
        break;
      }
      case Event::Type::CUSTOM: {
        auto* custom = static_cast<EventListenerCustom*>(listener.get());
        if (custom->m_callback) custom->m_callback(static_cast<EventCustom*>(event));
        break;
      }
      // Focus listeners receive no call here.
      case Event::Type::FOCUS:
        break;
    }
    event->m_currentTarget = nullptr;
  }
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
  // The event lives only for this dispatch; userData is passed through untouched.
  EventCustom event(eventName);
  event.setUserData(userData);
  dispatchEvent(&event);
}

}  // namespace engine
