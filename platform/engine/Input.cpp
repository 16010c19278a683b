/*
 * Turns window-system key, focus and iconify callbacks, plus injected mouse, key and text input,
 * into queued items, then replays them as engine events when dispatchQueued runs. Every producer
 * only appends to one deque, so events keep their arrival order and nothing is dispatched from
 * inside a callback. During dispatch the code also updates the shared pointer position and the
 * three held-button flags, which later mouse events and isButtonHeld read. The hooks installed by
 * the UI sit beside the event dispatcher: the touch hook sees each mouse event before the
 * listeners and the press hook sees each fresh press after them, while the repeat and text hooks
 * are the only receivers of repeats and characters.
 */
#include "platform/engine/Input.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "platform/engine/Application.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/Font.h"
#include "platform/engine/GLView.h"

namespace engine {

using KC = EventKeyboard::KeyCode;

// A function-local static, built on the first call and then shared by the window back end, tests
// and the input script.
Input& Input::getInstance() {
  static Input input;
  return input;
}

// Letters, digits and F1..F12 map by their offset from the first key of each range, which relies
// on both GLFW and KeyCode numbering those ranges without gaps: GLFW's C is two past A, so it
// becomes KEY_A plus two.
KC Input::keyCodeFromGlfw(int key, int mods) {
  if (key >= GLFW_KEY_A && key <= GLFW_KEY_Z) return static_cast<KC>(static_cast<int>(KC::KEY_A) + (key - GLFW_KEY_A));
  if (key >= GLFW_KEY_0 && key <= GLFW_KEY_9) return static_cast<KC>(static_cast<int>(KC::KEY_0) + (key - GLFW_KEY_0));
  if (key >= GLFW_KEY_F1 && key <= GLFW_KEY_F12) {
    return static_cast<KC>(static_cast<int>(KC::KEY_F1) + (key - GLFW_KEY_F1));
  }
  // Num Lock only changes the keypad digits and the keypad decimal point; every other key maps the
  // same either way.
  const bool numLock = (mods & GLFW_MOD_NUM_LOCK) != 0;
  if (key >= GLFW_KEY_KP_0 && key <= GLFW_KEY_KP_9) {
    if (numLock) return static_cast<KC>(static_cast<int>(KC::KEY_0) + (key - GLFW_KEY_KP_0));
    // 0..9 without Num Lock: Insert, End, Down, Page Down, Left, Five, Right, Home, Up, Page Up.
    static const KC kNavigation[10] = {KC::KEY_KP_INSERT, KC::KEY_KP_END,   KC::KEY_KP_DOWN, KC::KEY_KP_PG_DOWN,
                                       KC::KEY_KP_LEFT,   KC::KEY_KP_FIVE,  KC::KEY_KP_RIGHT, KC::KEY_KP_HOME,
                                       KC::KEY_KP_UP,     KC::KEY_KP_PG_UP};
    // With Num Lock off, keypad 4 indexes entry 4, KEY_KP_LEFT; with it on, keypad 4 has already
    // become the ordinary digit 4 above.
    return kNavigation[key - GLFW_KEY_KP_0];
  }
  switch (key) {
    case GLFW_KEY_PAUSE: return KC::KEY_PAUSE;
    case GLFW_KEY_SCROLL_LOCK: return KC::KEY_SCROLL_LOCK;
    case GLFW_KEY_PRINT_SCREEN: return KC::KEY_PRINT;
    case GLFW_KEY_ESCAPE: return KC::KEY_ESCAPE;
    case GLFW_KEY_BACKSPACE: return KC::KEY_BACKSPACE;
    case GLFW_KEY_TAB: return KC::KEY_TAB;
    case GLFW_KEY_ENTER: return KC::KEY_RETURN;
    case GLFW_KEY_CAPS_LOCK: return KC::KEY_CAPS_LOCK;
    case GLFW_KEY_LEFT_SHIFT: return KC::KEY_LEFT_SHIFT;
    case GLFW_KEY_RIGHT_SHIFT: return KC::KEY_RIGHT_SHIFT;
    case GLFW_KEY_LEFT_CONTROL: return KC::KEY_LEFT_CTRL;
    case GLFW_KEY_RIGHT_CONTROL: return KC::KEY_RIGHT_CTRL;
    case GLFW_KEY_LEFT_ALT: return KC::KEY_LEFT_ALT;
    case GLFW_KEY_RIGHT_ALT: return KC::KEY_RIGHT_ALT;
    case GLFW_KEY_MENU: return KC::KEY_MENU;
    case GLFW_KEY_LEFT_SUPER:
    // Both super keys fold into one code, so listeners cannot tell left from right.
    case GLFW_KEY_RIGHT_SUPER: return KC::KEY_HYPER;
    case GLFW_KEY_INSERT: return KC::KEY_INSERT;
    case GLFW_KEY_HOME: return KC::KEY_HOME;
    case GLFW_KEY_PAGE_UP: return KC::KEY_PG_UP;
    case GLFW_KEY_DELETE: return KC::KEY_DELETE;
    case GLFW_KEY_END: return KC::KEY_END;
    case GLFW_KEY_PAGE_DOWN: return KC::KEY_PG_DOWN;
    case GLFW_KEY_LEFT: return KC::KEY_LEFT_ARROW;
    case GLFW_KEY_RIGHT: return KC::KEY_RIGHT_ARROW;
    case GLFW_KEY_UP: return KC::KEY_UP_ARROW;
    case GLFW_KEY_DOWN: return KC::KEY_DOWN_ARROW;
    case GLFW_KEY_NUM_LOCK: return KC::KEY_NUM_LOCK;
    case GLFW_KEY_KP_ADD: return KC::KEY_KP_PLUS;
    case GLFW_KEY_KP_SUBTRACT: return KC::KEY_KP_MINUS;
    case GLFW_KEY_KP_MULTIPLY: return KC::KEY_KP_MULTIPLY;
    case GLFW_KEY_KP_DIVIDE: return KC::KEY_KP_DIVIDE;
    case GLFW_KEY_KP_ENTER: return KC::KEY_KP_ENTER;
    // Keypad equals shares KEY_EQUAL with the main-row key.
    case GLFW_KEY_KP_EQUAL: return KC::KEY_EQUAL;
    case GLFW_KEY_KP_DECIMAL: return numLock ? KC::KEY_PERIOD : KC::KEY_KP_DELETE;
    case GLFW_KEY_SPACE: return KC::KEY_SPACE;
    case GLFW_KEY_APOSTROPHE: return KC::KEY_APOSTROPHE;
    case GLFW_KEY_COMMA: return KC::KEY_COMMA;
    case GLFW_KEY_MINUS: return KC::KEY_MINUS;
    case GLFW_KEY_PERIOD: return KC::KEY_PERIOD;
    case GLFW_KEY_SLASH: return KC::KEY_SLASH;
    case GLFW_KEY_SEMICOLON: return KC::KEY_SEMICOLON;
    case GLFW_KEY_EQUAL: return KC::KEY_EQUAL;
    case GLFW_KEY_LEFT_BRACKET: return KC::KEY_LEFT_BRACKET;
    case GLFW_KEY_BACKSLASH: return KC::KEY_BACK_SLASH;
    case GLFW_KEY_RIGHT_BRACKET: return KC::KEY_RIGHT_BRACKET;
    case GLFW_KEY_GRAVE_ACCENT: return KC::KEY_GRAVE;
    default: return KC::KEY_NONE;  // F13+, WORLD_1/2, unknown: not dispatched
  }
}

// A release becomes a Key item with pressed set to false; a repeat becomes a separate KeyRepeat
// item, so dispatchQueued can keep it away from the keyboard listeners.
void Input::queueGlfwKey(int glfwKey, int mods, int glfwAction) {
  const KC code = keyCodeFromGlfw(glfwKey, mods);
  if (code == KC::KEY_NONE) return;  // keys without a code are not dispatched
  if (glfwAction == GLFW_REPEAT) {
    m_queue.push_back(KeyRepeat{code});  // a held key counts as one press for listeners
    return;
  }
  m_queue.push_back(Key{code, glfwAction == GLFW_PRESS});
}

void Input::injectKey(KC code, bool pressed) {
  if (code == KC::KEY_NONE) return;
  const int c = static_cast<int>(code);
  // Codes outside 0..165 are dropped without being queued; the input script's numeric key names
  // use the same upper bound.
  if (c < 0 || c > 165) return;
  m_queue.push_back(Key{code, pressed});
}

void Input::injectMouseDown(MouseButton button, float x, float y) {
  m_queue.push_back(MouseButtonEvent{button, true, x, y});
}

void Input::injectMouseUp(MouseButton button, float x, float y) {
  m_queue.push_back(MouseButtonEvent{button, false, x, y});
}

void Input::injectMouseMove(float x, float y) { m_queue.push_back(MouseMove{x, y}); }

// The parameters come dy first so that a caller can omit dx; the item stores them as dx, dy.
void Input::injectScroll(float dy, float dx) { m_queue.push_back(Scroll{dx, dy}); }

void Input::injectChar(char32_t codepoint) { m_queue.push_back(Char{codepoint}); }

void Input::injectText(const std::string& utf8) {
  // Each decoded code point becomes its own Char item, so a string reaches the text hook one
  // character at a time, in order.
  for (char32_t c : DecodeUtf8(utf8)) injectChar(c);
}

void Input::queueFocus(bool focused) { m_queue.push_back(Focus{focused}); }

void Input::queueIconify(bool iconified) { m_queue.push_back(Iconify{iconified}); }

// The pointer position is kept; only the queue, the hooks and the held flags are reset.
void Input::clear() {
  m_queue.clear();
  m_touchHandler = nullptr;
  m_textHandler = nullptr;
  m_repeatHandler = nullptr;
  m_pressHandler = nullptr;
  m_held[0] = m_held[1] = m_held[2] = false;
}

bool Input::isButtonHeld(MouseButton button) const {
  const int b = static_cast<int>(button);
  return b >= 0 && b < 3 && m_held[b];
}

// When several buttons are down, the first in left, right, middle order wins; move events report
// that one.
Input::MouseButton Input::heldButton() const {
  if (m_held[0]) return MouseButton::BUTTON_LEFT;
  if (m_held[1]) return MouseButton::BUTTON_RIGHT;
  if (m_held[2]) return MouseButton::BUTTON_MIDDLE;
  return MouseButton::BUTTON_UNSET;
}

// The touch hook runs first and receives the same event object that the listeners get afterwards.
void Input::dispatchMouse(EventMouse& event) {
  if (m_touchHandler) m_touchHandler(event);
  Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

void Input::dispatchQueued() {
  EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
  while (!m_queue.empty()) {
    // The item is copied before pop_front destroys it. Because the loop checks the queue again
    // each time, items that handlers push during dispatch are handled in this same call.
    const Item item = m_queue.front();
    m_queue.pop_front();
    if (const auto* key = std::get_if<Key>(&item)) {
      EventKeyboard event(key->code, key->pressed);
      dispatcher->dispatchEvent(&event);
      // The press hook fires only for presses, and only after the keyboard listeners have seen the
      // event.
      if (key->pressed && m_pressHandler) m_pressHandler(key->code);
    } else if (const auto* repeat = std::get_if<KeyRepeat>(&item)) {
      if (m_repeatHandler) m_repeatHandler(repeat->code);
    } else if (const auto* ch = std::get_if<Char>(&item)) {
      // Characters below space, and DEL, are dropped, so control codes never reach a text field.
      if (m_textHandler && ch->codepoint >= 0x20 && ch->codepoint != 0x7F) m_textHandler(ch->codepoint);
    } else if (const auto* button = std::get_if<MouseButtonEvent>(&item)) {
      const Vec2 previous = m_mouse;
      m_mouse = Vec2(button->x, button->y);
      const int b = static_cast<int>(button->button);
      // The held flag changes before dispatch, so the listeners of this event already see the new
      // button state. Buttons outside 0..2 are still dispatched but are not tracked.
      if (b >= 0 && b < 3) m_held[b] = button->pressed;
      EventMouse event(button->pressed ? EventMouse::MouseEventType::MOUSE_DOWN : EventMouse::MouseEventType::MOUSE_UP);
      event.setMouseButton(button->button);
      event.setCursorPosition(button->x, button->y);
      event.setPreviousLocation(previous);
      dispatchMouse(event);
    } else if (const auto* move = std::get_if<MouseMove>(&item)) {
      const Vec2 previous = m_mouse;
      m_mouse = Vec2(move->x, move->y);
      EventMouse event(EventMouse::MouseEventType::MOUSE_MOVE);
      // A move carries the held button, or BUTTON_UNSET when none is down, which lets listeners
      // tell a drag from a hover.
      event.setMouseButton(heldButton());
      event.setCursorPosition(move->x, move->y);
      event.setPreviousLocation(previous);
      dispatchMouse(event);
    } else if (const auto* scroll = std::get_if<Scroll>(&item)) {
      EventMouse event(EventMouse::MouseEventType::MOUSE_SCROLL);
      // Scrolls carry no position of their own, so they use the last button or move location,
      // which is also given as the previous location.
      event.setCursorPosition(m_mouse.x, m_mouse.y);
      event.setPreviousLocation(m_mouse);
      event.setScrollData(scroll->dx, scroll->dy);
      dispatchMouse(event);
    } else if (const auto* focus = std::get_if<Focus>(&item)) {
      // The view learns its focus state before the focus custom event goes out.
      if (GLView* view = Director::getInstance()->getOpenGLView()) view->setWindowFocused(focus->focused);
      dispatcher->dispatchCustomEvent(focus->focused ? GLViewImpl::EVENT_WINDOW_FOCUSED
                                                     : GLViewImpl::EVENT_WINDOW_UNFOCUSED);
    } else if (const auto* iconify = std::get_if<Iconify>(&item)) {
      // Iconifying maps to the application's background and foreground callbacks; nothing happens
      // when there is no application instance.
      if (Application* app = Application::getInstance()) {
        if (iconify->iconified) {
          app->applicationDidEnterBackground();
        } else {
          app->applicationWillEnterForeground();
        }
      }
    }
  }
}

}  // namespace engine
