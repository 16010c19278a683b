#pragma once
// The options screen of the main menu and its key-binding list. Every change
// lands at once where the game reads it (the options record, the audio
// manager's volumes, the live key map) and in "data/options.xml", written
// only when a value changed (the options file writes atomically).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Types.h"

namespace engine {
class EventListenerKeyboard;
class Node;
namespace ui {
class CheckBox;
class Layout;
class TextField;
}  // namespace ui
}  // namespace engine
class UIMainMenu;
struct UIButton;
struct UISlider;

class UIOptions {
 public:
  static constexpr float kMinUIScale = 0.5f;
  static constexpr float kMaxUIScale = 2.0f;
  static constexpr int kFullScreen = 9999;
  static constexpr int kKeyRowsPerColumn = 10;

  UIOptions() = default;
  ~UIOptions();
  UIOptions(const UIOptions&) = delete;
  UIOptions& operator=(const UIOptions&) = delete;

  void InitUIOptions(UIMainMenu* menu);
  // Every frame: a rebuild asked for is served at the next 150 ms mark.
  void UpdateUIOptions();
  void CreateOptionsScreen();
  // Empties both layouts and forgets an awaited key (the menu hides its screens).
  void HideOptions();

  // ---- Resolution and scale ----
  void SetResolution(int width, int height);
  // The custom fields' text; false (and "invalidResolution") when either is not a size.
  bool SetCustomResolution(const std::string& width, const std::string& height);
  void SetAutoUIScale(int width, int height);
  // The UI scale that suits a window (or monitor) height, within [0.5, 2.0].
  static float UIScaleForHeight(float height);
  // A key's stored name ("PG_UP", "LEFT ARROW", "PLUS") as its button shows
  // it ("Page Up", "Left Arrow", "+"); the bindings keep the stored name.
  static std::string KeyDisplayName(const std::string& keyName);
  // A typed size within what a window can be; 0 when it is no size at all.
  static int ClampResolution(int value, bool width);

  // ---- Key bindings ----
  void CreateKeyBindingsScreen();
  void SelectKeyRow(const std::string& action);
  void OnKeyReleased(int keyCode);
  // Escape while a key is awaited: the wait ends and nothing is bound. True when one was awaited.
  bool CancelPendingKey();
  // Where the key row of that index stands: columns of ten from (-455, 130).
  static engine::Vec2 KeyRowPosition(int index, float s);

  bool IsShown() const;
  bool IsKeyListShown() const;
  const std::string& GetPendingKeyAction() const { return m_pendingKeyAction; }
  const std::vector<std::shared_ptr<UISlider>>& GetSliders() const { return m_sliders; }
  const std::vector<engine::ui::CheckBox*>& GetSwitches() const { return m_switches; }
  const std::vector<std::pair<std::string, std::shared_ptr<UIButton>>>& GetKeyRows() const { return m_keyRows; }
  // Moves a slider as a drag would: its own change commits it.
  void MoveSlider(std::size_t index, int position);
  void ToggleSwitch(std::size_t index);

 private:
  float Scale() const;
  std::shared_ptr<UIButton> CreateButton(engine::Node* parent, const std::string& back, const std::string& label,
                                         const engine::Vec2& position, std::function<void()> action);
  void CreateResolutionButton(engine::Vec2& cursor, int width, int height);
  void CreateFloatOptionSlider(engine::Vec2& cursor, float* target, float minimum, float maximum, float step,
                               bool needsRestart, const std::string& titleKey, const std::string& group,
                               const std::string& key, bool isMusic);
  void CreateIntOptionSlider(engine::Vec2& cursor, int* target, int minimum, int maximum,
                             const std::string& titleKey, const std::string& group, const std::string& key);
  void CreateOptionCheckBox(engine::Vec2& cursor, bool* target, const std::string& labelKey, const std::string& tipKey,
                            const std::string& group, const std::string& key, bool isStreamer);
  void ApplyMusicVolume();

  UIMainMenu* m_mainMenu = nullptr;
  engine::ui::Layout* m_rootLayout = nullptr;
  engine::ui::Layout* m_optionsLayout = nullptr;
  engine::ui::Layout* m_keyBindingsLayout = nullptr;
  engine::EventListenerKeyboard* m_keyListener = nullptr;  // retained; removed with the screen
  bool m_rebuildRequested = false;
  std::string m_pendingKeyAction;
  engine::ui::TextField* m_widthField = nullptr;
  engine::ui::TextField* m_heightField = nullptr;
  std::vector<std::shared_ptr<UISlider>> m_sliders;
  std::vector<std::function<void(int)>> m_sliderCommits;
  std::vector<engine::ui::CheckBox*> m_switches;
  std::vector<std::function<void(bool)>> m_switchCommits;
  std::vector<std::pair<std::string, std::shared_ptr<UIButton>>> m_keyRows;
};
