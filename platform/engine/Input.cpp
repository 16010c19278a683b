#include "platform/engine/Input.h"

#include <GLFW/glfw3.h>

#include "platform/engine/Application.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"

namespace engine {

Input& Input::getInstance() {
  static Input input;
  return input;
}

EventKeyboard::KeyCode Input::keyCodeFromGlfw(int glfwKey, int /*mods*/) {
  switch (glfwKey) {
    case GLFW_KEY_ESCAPE: return EventKeyboard::KeyCode::KEY_ESCAPE;
    default: return EventKeyboard::KeyCode::KEY_NONE;
  }
}

void Input::queueGlfwKey(int glfwKey, int mods, bool pressed) {
  const EventKeyboard::KeyCode code = keyCodeFromGlfw(glfwKey, mods);
  if (code == EventKeyboard::KeyCode::KEY_NONE) return;  // keys without a code are not dispatched
  m_queue.push_back(Key{code, pressed});
}

void Input::injectKey(EventKeyboard::KeyCode code, bool pressed) {
  if (code == EventKeyboard::KeyCode::KEY_NONE) return;
  m_queue.push_back(Key{code, pressed});
}

void Input::queueFocus(bool focused) { m_queue.push_back(Focus{focused}); }

void Input::queueIconify(bool iconified) { m_queue.push_back(Iconify{iconified}); }

void Input::dispatchQueued() {
  while (!m_queue.empty()) {
    auto item = m_queue.front();
    m_queue.pop_front();
    if (auto* key = std::get_if<Key>(&item)) {
      EventKeyboard event(key->code, key->pressed);
      Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
    } else if (auto* iconify = std::get_if<Iconify>(&item)) {
      if (Application* app = Application::getInstance()) {
        if (iconify->iconified) {
          app->applicationDidEnterBackground();
        } else {
          app->applicationWillEnterForeground();
        }
      }
    }
    // Focus events become custom events with the rest of the event types.
  }
}

}  // namespace engine
