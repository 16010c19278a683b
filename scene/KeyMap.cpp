/*
 * Maps action names to engine key codes and tracks which keys are down. Key names come from one
 * table, built once and indexed by key code. FindKeyCode and GetUniqueKeyName turn names into
 * codes and back, with a "MAIN_" prefix telling apart a name that stands twice. LoadKeyBindings
 * fills m_bindings from the options file after writing any missing defaults. The action queries
 * then read m_bindings against the held-key map that OnKeyPressed, OnKeyReleased and
 * ConsumeFreshPress keep.
 */
#include "scene/KeyMap.h"

#include <algorithm>

#include "core/DebugLog.h"
#include "core/OptionsFile.h"
#include "core/TimerM.h"
#include "platform/engine/Event.h"

namespace {

constexpr const char* kBindingsGroup = "keyBindings";
constexpr int kKeyCodeCount = 166;

struct DefaultBinding {
  const char* action;
  const char* key;
};
constexpr DefaultBinding kDefaultBindings[] = {
    {"keySpeedUp", "PLUS"},
    {"keySpeedDown", "MINUS"},
    {"keySelectCharNext", "PG_UP"},
    {"keySelectCharPrev", "PG_DOWN"},
};

}  // namespace

const std::vector<std::string>& KeyMap::GetKeyNames() {
  // Built on the first call from the engine's own names, so every lookup sees the same order; a
  // function-local static is initialised only once, even when first calls happen at the same time.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> table;
    table.reserve(kKeyCodeCount);
    for (int code = 0; code < kKeyCodeCount; ++code) {
      table.emplace_back(engine::KeyCodeName(static_cast<engine::EventKeyboard::KeyCode>(code)));
    }
    return table;
  }();
  return names;
}

int KeyMap::FindKeyCode(const std::string& keyName) {
  const std::vector<std::string>& names = GetKeyNames();
  // A plain name resolves to its first position in the table.
  const auto found = std::find(names.begin(), names.end(), keyName);
  if (found != names.end()) return static_cast<int>(found - names.begin());
  static const std::string kMainPrefix = "MAIN_";
  // Only a "MAIN_" name gets the second lookup; any other unknown name gives -1.
  if (keyName.rfind(kMainPrefix, 0) != 0) return -1;
  const std::string shared = keyName.substr(kMainPrefix.size());
  const auto first = std::find(names.begin(), names.end(), shared);
  if (first == names.end()) return -1;
  // "MAIN_X" means the second position of X: with X at index i and again at j > i, it returns j;
  // when X stands only once, it gives -1.
  const auto second = std::find(first + 1, names.end(), shared);
  return second == names.end() ? -1 : static_cast<int>(second - names.begin());
}

std::string KeyMap::GetUniqueKeyName(int keyCode) {
  const std::vector<std::string>& names = GetKeyNames();
  if (keyCode < 0 || keyCode >= static_cast<int>(names.size())) return "";
  const std::string& name = names[static_cast<std::size_t>(keyCode)];
  // For the later of two equal names FindKeyCode finds the earlier code, so the prefixed form is
  // written instead, which FindKeyCode maps back to this code.
  return FindKeyCode(name) == keyCode ? name : "MAIN_" + name;
}

void KeyMap::AddDefaultBinding(OptionsFile& options, const std::string& action, const std::string& keyName) {
  // An existing entry, even one the player changed, is kept.
  if (HasDocPath2(kBindingsGroup, action, options.GetDocument())) return;
  options.SetOptionText(kBindingsGroup, action, keyName);
}

void KeyMap::LoadKeyBindings(OptionsFile& options) {
  // Defaults go in first so the read below sees them as ordinary entries.
  for (const DefaultBinding& binding : kDefaultBindings) AddDefaultBinding(options, binding.action, binding.key);
  for (const auto& [action, keyName] : ReadCValuesToText(kBindingsGroup, options.GetDocument())) {
    // Each entry overwrites any binding of the same action already in the map.
    const int code = FindKeyCode(keyName);
    if (code < 0) {
      DebugLogText("ERROR: KeyBoardMap Key not found", keyName);
      m_bindings[action] = 0;
    } else {
      m_bindings[action] = code;
    }
  }
}

// Assigning 0 also re-arms a key already held, so a repeated press event yields one more fresh
// press.
void KeyMap::OnKeyPressed(int keyCode) { m_keysHeld[keyCode] = 0; }

bool KeyMap::ConsumeFreshPress(int keyCode) {
  const auto it = m_keysHeld.find(keyCode);
  // An unheld key and an already consumed press both report false without changing anything.
  if (it == m_keysHeld.end() || it->second != 0) return false;
  it->second = 1;
  return true;
}

// operator[] inserts an unknown action with code 0, which is why this method is not const.
bool KeyMap::IsActionHeld(const std::string& action) { return IsKeyHeld(m_bindings[action]); }

bool KeyMap::IsActionKeyDown(const std::string& action, TimerM& timers, int repeatMs) {
  // The action's named timer is asked only while the key is held.
  if (!IsActionHeld(action)) return false;
  return timers.IntervalPassed(repeatMs, action);
}

std::string KeyMap::GetBoundKeyName(const std::string& action) const {
  // Uses find rather than operator[], so a query never adds an action.
  const auto found = m_bindings.find(action);
  if (found == m_bindings.end()) return "";
  const std::vector<std::string>& names = GetKeyNames();
  if (found->second < 0 || found->second >= static_cast<int>(names.size())) return "";
  return names[static_cast<std::size_t>(found->second)];
}
