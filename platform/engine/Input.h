#pragma once
// The input queue: events from the window (or injected by tests and the input
// script) wait here and are dispatched, each completely and in arrival order,
// in the next frame's input phase. Locations are design pixels, origin at the
// bottom-left, y up.
#include <deque>
#include <functional>
#include <variant>

#include "platform/engine/Event.h"

namespace engine {

class Input {
 public:
  using MouseButton = EventMouse::MouseButton;
  static Input& getInstance();

  // From the window back end (GLFW key codes and GLFW_PRESS/RELEASE/REPEAT).
  void queueGlfwKey(int glfwKey, int mods, int glfwAction);
  void queueFocus(bool focused);
  void queueIconify(bool iconified);

  // Injection: the same path as real input.
  void injectMouseDown(MouseButton button, float x, float y);
  void injectMouseUp(MouseButton button, float x, float y);
  void injectMouseMove(float x, float y);
  // dy is what EventMouse::getScrollY() reports (< 0: away from the user).
  void injectScroll(float dy, float dx = 0.0f);
  void injectKey(EventKeyboard::KeyCode code, bool pressed);
  void injectGlfwKey(int glfwKey, int mods, int glfwAction) { queueGlfwKey(glfwKey, mods, glfwAction); }
  void injectChar(char32_t codepoint);
  void injectText(const std::string& utf8);
  void injectFocus(bool focused) { queueFocus(focused); }
  void injectIconify(bool iconified) { queueIconify(iconified); }

  // The engine's code for a GLFW key (Num Lock from mods), KEY_NONE when it has none.
  static EventKeyboard::KeyCode keyCodeFromGlfw(int glfwKey, int mods);

  // Dispatches everything queued so far.
  void dispatchQueued();
  // Drops queued events, held buttons and the hooks (director reset).
  void clear();
  bool hasQueued() const { return !m_queue.empty(); }

  // Widget touch handling runs before the mouse listeners of the same event;
  // typed characters go to the focused text field. Installed by the UI layer.
  void setTouchHandler(std::function<void(EventMouse&)> handler) { m_touchHandler = std::move(handler); }
  void setTextHandler(std::function<void(char32_t)> handler) { m_textHandler = std::move(handler); }
  // OS key repeats never reach keyboard listeners; a focused text field hears
  // them here (Backspace held deletes on).
  void setKeyRepeatHandler(std::function<void(EventKeyboard::KeyCode)> handler) {
    m_repeatHandler = std::move(handler);
  }
  // Hears every fresh key press after the keyboard listeners have (Backspace
  // in a focused text field).
  void setKeyPressHandler(std::function<void(EventKeyboard::KeyCode)> handler) {
    m_pressHandler = std::move(handler);
  }
  bool hasTouchHandler() const { return static_cast<bool>(m_touchHandler); }

  Vec2 getMousePosition() const { return m_mouse; }
  bool isButtonHeld(MouseButton button) const;

 private:
  struct Key { EventKeyboard::KeyCode code; bool pressed; };
  struct Char { char32_t codepoint; };
  struct KeyRepeat { EventKeyboard::KeyCode code; };
  struct MouseButtonEvent { MouseButton button; bool pressed; float x, y; };
  struct MouseMove { float x, y; };
  struct Scroll { float dx, dy; };
  struct Focus { bool focused; };
  struct Iconify { bool iconified; };
  using Item = std::variant<Key, KeyRepeat, Char, MouseButtonEvent, MouseMove, Scroll, Focus, Iconify>;
  void dispatchMouse(EventMouse& event);
  MouseButton heldButton() const;

  std::deque<Item> m_queue;
  std::function<void(EventMouse&)> m_touchHandler;
  std::function<void(char32_t)> m_textHandler;
  std::function<void(EventKeyboard::KeyCode)> m_repeatHandler;
  std::function<void(EventKeyboard::KeyCode)> m_pressHandler;
  Vec2 m_mouse;
  bool m_held[3] = {false, false, false};
};

}  // namespace engine
