#pragma once
// Key bindings by action name and the keys currently held.
//
// TODO(world): the key-name table and loading, writing and asking the bindings
// complete this class; it tracks held keys and fresh presses so far.
#include <map>
#include <string>

class OptionsFile;

// Engine key codes the game loop reacts to.
inline constexpr int kKeyEscape = 6;
inline constexpr int kKeyF10 = 56;
inline constexpr int kKeySpace = 59;
inline constexpr int kKey9 = 85;
inline constexpr int kKeyGrave = 123;

class KeyMap {
 public:
  // TODO(world): the bindings of the "keyBindings" group with their defaults.
  void LoadKeyBindings(OptionsFile& /*options*/) {}

  // A key went down: held, and fresh until consumed.
  void OnKeyPressed(int keyCode);
  // A key went up: no longer held.
  void OnKeyReleased(int keyCode) { m_keysHeld.erase(keyCode); }
  bool IsKeyHeld(int keyCode) const { return m_keysHeld.count(keyCode) != 0; }
  // True once for each press: the key is held and not consumed yet; the press
  // is consumed.
  bool ConsumeFreshPress(int keyCode);
  // Forgets every held key.
  void ClearHeldKeys() { m_keysHeld.clear(); }

  std::map<std::string, int> m_bindings;  // action name -> key code
  bool m_isCapturing = false;             // the options screen waits for a key

 private:
  std::map<int, int> m_keysHeld;  // key code -> 0 fresh, 1 consumed
};
