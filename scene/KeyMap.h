#pragma once
// Key bindings by action name ("keySpeedUp", "keyQuickSave", ...) and the keys
// currently held. The bindings live in the "keyBindings" group of the options
// file, one element per action whose text is the key's name in the key-name
// table; four defaults are written on first start. The main menu makes one
// KeyMap at start-up and every game borrows it.
#include <map>
#include <string>
#include <vector>

class OptionsFile;
class TimerM;

// Engine key codes the game loop reacts to directly.
inline constexpr int kKeyEscape = 6;
inline constexpr int kKeyF10 = 56;
inline constexpr int kKeySpace = 59;
inline constexpr int kKey9 = 85;
inline constexpr int kKeyGrave = 123;

class KeyMap {
 public:
  // Writes the four defaults where the options have no binding yet, then reads
  // every binding of the "keyBindings" group; an unknown key name is logged
  // and bound to code 0 (a key that never arrives).
  void LoadKeyBindings(OptionsFile& options);
  // Writes the binding into the options file when the action has none there.
  void AddDefaultBinding(OptionsFile& options, const std::string& action, const std::string& keyName);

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

  // The action's key is held and the action's named timer has passed its
  // repeat interval, so a held key reports again every repeatMs. An action
  // without a binding is recorded with code 0 and never fires.
  bool IsActionKeyDown(const std::string& action, TimerM& timers, int repeatMs);
  // The action's key is held (continuous actions such as scrolling).
  bool IsActionHeld(const std::string& action);
  // The table name of the action's key; "" when the action has no binding.
  std::string GetBoundKeyName(const std::string& action) const;
  // The key code of a table name, its first position; -1 when unknown.
  static int FindKeyCode(const std::string& keyName);
  // The 166 key names, index = key code.
  static const std::vector<std::string>& GetKeyNames();
  // The name a binding is written with: the table's name, or for the later
  // key of a name that stands twice (the main keyboard's "PLUS" beside the
  // keypad's) that name after "MAIN_", so it reads back as the same key.
  static std::string GetUniqueKeyName(int keyCode);

  std::map<std::string, int> m_bindings;  // action name -> key code
  bool m_isCapturing = false;             // the options screen waits for a key
  bool m_isTyping = false;                // a text field has the keys: no shortcut fires

 private:
  std::map<int, int> m_keysHeld;  // key code -> 0 fresh, 1 consumed
};
