#pragma once
// The input queue: events from the window (or injected by tests) wait here and
// are dispatched, in arrival order, at the start of the next frame.
#include <deque>
#include <variant>

#include "platform/engine/Event.h"

namespace engine {

class Input {
 public:
  static Input& getInstance();

  // From the window back end.
  void queueGlfwKey(int glfwKey, int mods, bool pressed);
  void queueFocus(bool focused);
  void queueIconify(bool iconified);

  // From tests: the same path as real input.
  void injectKey(EventKeyboard::KeyCode code, bool pressed);
  void injectGlfwKey(int glfwKey, int mods, bool pressed) { queueGlfwKey(glfwKey, mods, pressed); }
  void injectFocus(bool focused) { queueFocus(focused); }
  void injectIconify(bool iconified) { queueIconify(iconified); }

  // The engine's code for a GLFW key, KEY_NONE when it has none.
  static EventKeyboard::KeyCode keyCodeFromGlfw(int glfwKey, int mods);

  // Dispatches everything queued so far.
  void dispatchQueued();
  void clear() { m_queue.clear(); }

 private:
  struct Key { EventKeyboard::KeyCode code; bool pressed; };
  struct Focus { bool focused; };
  struct Iconify { bool iconified; };
  std::deque<std::variant<Key, Focus, Iconify>> m_queue;
};

}  // namespace engine
