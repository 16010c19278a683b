/*
 * Turns the engine's keyboard events into key-map calls: each press and release reaches the KeyMap
 * as its key code cast to int.
 */
#include "world/InputM.h"

#include "platform/engine/Event.h"
#include "ui/framework/UIFactory.h"
#include "world/KeyMap.h"

void InputM::InitInput() {
  // Without a widget factory no listener is registered, so the key map gets no keys.
  if (!m_infoGen.a_uiFactory) return;
  auto* keys = engine::EventListenerKeyboard::create();
  KeyMap* keyMap = m_infoGen.a_keyMap;
  keys->onKeyPressed = [keyMap](engine::EventKeyboard::KeyCode code, engine::Event*) {
    if (keyMap) keyMap->OnKeyPressed(static_cast<int>(code));
  };
  keys->onKeyReleased = [keyMap](engine::EventKeyboard::KeyCode code, engine::Event*) {
    if (keyMap) keyMap->OnKeyReleased(static_cast<int>(code));
  };
  m_infoGen.a_uiFactory->AddFixedPriorityListener(keys, 100);
}
