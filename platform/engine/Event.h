#pragma once
// Input events and their listeners.
#include <functional>

#include "platform/engine/Ref.h"

namespace engine {

class Node;

class Event {
 public:
  enum class Type { KEYBOARD, MOUSE, CUSTOM, FOCUS };
  explicit Event(Type type) : m_type(type) {}
  virtual ~Event() = default;
  Type getType() const { return m_type; }
  void stopPropagation() { m_stopped = true; }
  bool isStopped() const { return m_stopped; }

 private:
  Type m_type;
  bool m_stopped = false;
};

class EventKeyboard : public Event {
 public:
  // Codes as the game stores them (0..165); code 0 is never delivered.
  enum class KeyCode : int {
    KEY_NONE = 0,
    KEY_ESCAPE = 6,
    KEY_BACK = 6,
  };
  EventKeyboard(KeyCode code, bool pressed) : Event(Type::KEYBOARD), m_keyCode(code), m_pressed(pressed) {}
  KeyCode getKeyCode() const { return m_keyCode; }
  bool isPressed() const { return m_pressed; }

 private:
  KeyCode m_keyCode;
  bool m_pressed;
};

class EventListener : public Ref {
 public:
  Event::Type getType() const { return m_type; }
  void setEnabled(bool enabled) { m_enabled = enabled; }
  bool isEnabled() const { return m_enabled; }

 protected:
  explicit EventListener(Event::Type type) : m_type(type) {}

 private:
  friend class EventDispatcher;
  Event::Type m_type;
  bool m_enabled = true;
  bool m_registered = false;
  Node* m_sceneGraphNode = nullptr;  // null for fixed-priority listeners
  int m_fixedPriority = 0;
  unsigned long long m_order = 0;
};

class EventListenerKeyboard : public EventListener {
 public:
  static EventListenerKeyboard* create();
  std::function<void(EventKeyboard::KeyCode, Event*)> onKeyPressed;
  std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;

 private:
  EventListenerKeyboard() : EventListener(Event::Type::KEYBOARD) {}
};

}  // namespace engine
