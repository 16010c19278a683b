/*
 * Keeps each held key fresh (0) until ConsumeFreshPress marks it consumed (1).
 */
#include "world/KeyMap.h"

void KeyMap::OnKeyPressed(int keyCode) { m_keysHeld[keyCode] = 0; }

bool KeyMap::ConsumeFreshPress(int keyCode) {
  const auto it = m_keysHeld.find(keyCode);
  if (it == m_keysHeld.end() || it->second != 0) return false;
  it->second = 1;
  return true;
}
