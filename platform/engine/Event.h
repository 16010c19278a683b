#pragma once
// Input events and their listeners.
#include <functional>
#include <string>

#include "platform/engine/KeyCodeList.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Types.h"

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
  // The node of the scene-graph listener being called, if any.
  Node* getCurrentTarget() const { return m_currentTarget; }

 private:
  friend class EventDispatcher;
  Type m_type;
  bool m_stopped = false;
  Node* m_currentTarget = nullptr;
};

class EventKeyboard : public Event {
 public:
  // Codes as the game stores them (0..165); code 0 is never delivered.
  enum class KeyCode : int {
#define ENGINE_KEY_ENUM(name, code, text) name = code,
    ENGINE_KEY_CODE_LIST(ENGINE_KEY_ENUM)
#undef ENGINE_KEY_ENUM
    KEY_ESCAPE = 6,
  };
  EventKeyboard(KeyCode code, bool pressed) : Event(Type::KEYBOARD), m_keyCode(code), m_pressed(pressed) {}
  KeyCode getKeyCode() const { return m_keyCode; }
  bool isPressed() const { return m_pressed; }

 private:
  KeyCode m_keyCode;
  bool m_pressed;
};

// The table name of a key code ("NONE" .. "PLAY"); "" outside 0..165.
const char* KeyCodeName(EventKeyboard::KeyCode code);
// The code of a table name, first position wins; KEY_NONE when unknown.
EventKeyboard::KeyCode KeyCodeFromName(const std::string& name);

class EventMouse : public Event {
 public:
  enum class MouseEventType { MOUSE_NONE, MOUSE_DOWN, MOUSE_UP, MOUSE_MOVE, MOUSE_SCROLL };
  enum class MouseButton { BUTTON_UNSET = -1, BUTTON_LEFT = 0, BUTTON_RIGHT = 1, BUTTON_MIDDLE = 2 };
  explicit EventMouse(MouseEventType type) : Event(Type::MOUSE), m_mouseEventType(type) {}

  MouseEventType getMouseEventType() const { return m_mouseEventType; }
  // On down/up the button that changed; on a move the button held (left before
  // right before middle) or UNSET; on scroll UNSET.
  MouseButton getMouseButton() const { return m_button; }
  void setMouseButton(MouseButton button) { m_button = button; }
  // Design pixels, origin at the bottom-left, y up (every getter alike).
  Vec2 getLocation() const { return m_location; }
  Vec2 getLocationInView() const { return m_location; }
  Vec2 getPreviousLocation() const { return m_previous; }
  Vec2 getDelta() const { return m_location - m_previous; }
  float getCursorX() const { return m_location.x; }
  float getCursorY() const { return m_location.y; }
  void setCursorPosition(float x, float y) { m_location = Vec2(x, y); }
  void setPreviousLocation(const Vec2& p) { m_previous = p; }
  // getScrollY() < 0: the wheel turned away from the user. One step a notch.
  float getScrollX() const { return m_scrollX; }
  float getScrollY() const { return m_scrollY; }
  void setScrollData(float x, float y) {
    m_scrollX = x;
    m_scrollY = y;
  }

 private:
  MouseEventType m_mouseEventType;
  MouseButton m_button = MouseButton::BUTTON_UNSET;
  Vec2 m_location, m_previous;
  float m_scrollX = 0.0f, m_scrollY = 0.0f;
};

class EventCustom : public Event {
 public:
  explicit EventCustom(const std::string& name) : Event(Type::CUSTOM), m_name(name) {}
  const std::string& getEventName() const { return m_name; }
  void* getUserData() const { return m_userData; }
  void setUserData(void* data) { m_userData = data; }

 private:
  std::string m_name;
  void* m_userData = nullptr;
};

class EventListener : public Ref {
 public:
  Event::Type getType() const { return m_type; }
  void setEnabled(bool enabled) { m_enabled = enabled; }
  bool isEnabled() const { return m_enabled; }
  bool isRegistered() const { return m_registered; }
  Node* getSceneGraphNode() const { return m_sceneGraphNode; }
  int getFixedPriority() const { return m_fixedPriority; }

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
  std::size_t m_slot = 0;  // its place in the dispatcher's list while registered
};

class EventListenerKeyboard : public EventListener {
 public:
  static EventListenerKeyboard* create();
  std::function<void(EventKeyboard::KeyCode, Event*)> onKeyPressed;
  std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;

 private:
  EventListenerKeyboard() : EventListener(Event::Type::KEYBOARD) {}
};

class EventListenerMouse : public EventListener {
 public:
  static EventListenerMouse* create();
  std::function<void(EventMouse*)> onMouseDown;
  std::function<void(EventMouse*)> onMouseUp;
  std::function<void(EventMouse*)> onMouseMove;
  std::function<void(EventMouse*)> onMouseScroll;

 private:
  EventListenerMouse() : EventListener(Event::Type::MOUSE) {}
};

class EventListenerCustom : public EventListener {
 public:
  static EventListenerCustom* create(const std::string& eventName, std::function<void(EventCustom*)> callback);
  const std::string& getEventName() const { return m_eventName; }

 private:
  friend class EventDispatcher;
  EventListenerCustom() : EventListener(Event::Type::CUSTOM) {}
  std::string m_eventName;
  std::function<void(EventCustom*)> m_callback;
};

}  // namespace engine
