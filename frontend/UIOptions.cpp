/*
 * Builds and runs the main menu's options screens: resolution buttons and a custom size entry,
 * sliders and switches bound to option fields and audio volumes, and a key bindings list.
 * InitUIOptions must run first, since it creates the root layout, both screen layouts and the
 * keyboard listener that feeds OnKeyReleased. Each slider and switch writes its target in memory
 * and in the options file as soon as its value changes. Its commit closure is kept at the same
 * index as its widget, so MoveSlider and ToggleSwitch can drive either by position. Choosing a
 * resolution stores the size, sets an automatic UI scale and asks UpdateUIOptions to rebuild the
 * screen on a later timer interval. A binding takes two steps: SelectKeyRow sets a pending action
 * and the capture flag, and the next released key stores the new key.
 */
#include "frontend/UIOptions.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include "core/DebugLog.h"
#include "core/OptionsData.h"
#include "core/OptionsFile.h"
#include "core/TextConv.h"
#include "core/TimerM.h"
#include "frontend/UIMainMenu.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
#include "platform/engine/GLView.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/CheckBox.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/TextField.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/framework/UISlider.h"
#include "scene/AudioM.h"
#include "scene/KeyMap.h"

namespace {

// A pending rebuild is acted on only when the menu timer reports that this many milliseconds have
// passed.
constexpr int kOptionsRebuildMs = 150;
// Unscaled vertical step between resolution buttons, text fields and sliders. Each use multiplies
// it by the UI scale.
constexpr float kOptionsRow = 48.75f;
// The switches' column: right of the sliders, its first box level with the first slider's title.
constexpr float kOptionsSwitchColumn = 390.0f;
// Unscaled height of the first switch. Each later switch sits kOptionsSwitchRow lower.
constexpr float kOptionsFirstSwitch = 101.0f;
constexpr float kOptionsSwitchRow = 32.5f;
// Between a switch's box and its label.
constexpr float kOptionsSwitchGap = 10.0f;
// Options file group that holds each action's key name. Reading the list and writing a new binding
// both use it.
constexpr const char* kOptionsBindings = "keyBindings";
// Window sizes the program can open; larger or smaller typed sizes are held to these.
constexpr int kOptionsMinWidth = 640;
constexpr int kOptionsMaxWidth = 7680;
constexpr int kOptionsMinHeight = 360;
constexpr int kOptionsMaxHeight = 4320;

// Skips leading spaces and tabs, then reads digits up to the first non-digit, so "1920px" gives
// 1920 and "-5" or "abc" gives 0. A digit is taken only while the value is below 1000000, so long
// input cannot overflow: "12345678" stops at 1234567. When no digit is found, an alert is logged
// and 0 is returned, which ClampResolution passes on as a rejected size.
int OptionsLeadingInt(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  long value = 0;
  bool digits = false;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && value < 1000000; ++i) {
    value = value * 10 + (text[i] - '0');
    digits = true;
  }
  if (!digits) DebugLogText("ALERT MYLEXICAL FAILED STRINGTOINT", text);
  return static_cast<int>(value);
}

}  // namespace

// InitUIOptions retained the listener, so here it is removed from the dispatcher and released. Its
// callback captures this object and must not run after destruction.
UIOptions::~UIOptions() {
  if (m_keyListener) {
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(m_keyListener);
    m_keyListener->release();
  }
}

// Must run before the screens are built, because the other members use m_mainMenu and the layouts.
// The root layout is centred in the window above the menu's other children. The bindings layout
// starts hidden, so IsKeyListShown stays false until the bindings screen opens.
void UIOptions::InitUIOptions(UIMainMenu* menu) {
  m_mainMenu = menu;
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  m_rootLayout = engine::ui::Layout::create();
  m_rootLayout->setPosition(engine::Vec2(window.width * 0.5f, window.height * 0.5f));
  menu->addChild(m_rootLayout, 1);
  m_optionsLayout = engine::ui::Layout::create();
  m_rootLayout->addChild(m_optionsLayout);
  m_keyBindingsLayout = engine::ui::Layout::create();
  m_keyBindingsLayout->setVisible(false);
  m_rootLayout->addChild(m_keyBindingsLayout);
  m_keyListener = engine::EventListenerKeyboard::create();
  m_keyListener->onKeyReleased = [this](engine::EventKeyboard::KeyCode code, engine::Event*) {
    OnKeyReleased(static_cast<int>(code));
  };
  // The extra retain keeps the listener alive until the destructor removes it, whatever the
  // dispatcher does with its own reference.
  m_keyListener->retain();
  // A fixed priority ties the listener to no node, so it hears key releases whichever layout is on
  // screen.
  engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(m_keyListener, -1);
}

// The timer check comes before the request check, so a request made between intervals waits for
// the next interval. If the options screen is not shown at that point, the request is dropped
// rather than kept.
void UIOptions::UpdateUIOptions() {
  if (!m_mainMenu || !m_mainMenu->m_timerM) return;
  if (!m_mainMenu->m_timerM->IntervalPassed(kOptionsRebuildMs, "UpdateUIOptions")) return;
  if (!m_rebuildRequested) return;
  m_rebuildRequested = false;
  if (IsShown()) CreateOptionsScreen();
}

float UIOptions::Scale() const { return m_mainMenu ? m_mainMenu->UIScale() : 1.0f; }

// Counts as shown while the options layout holds any child. CreateKeyBindingsScreen empties it, so
// this is false on the bindings screen.
bool UIOptions::IsShown() const { return m_optionsLayout && m_optionsLayout->getChildrenCount() > 0; }

bool UIOptions::IsKeyListShown() const { return m_keyBindingsLayout && m_keyBindingsLayout->isVisible(); }

// Empties both screens and every widget list, so no field pointer or commit closure outlives its
// widget. It also drops any pending key and any rebuild request.
void UIOptions::HideOptions() {
  if (m_optionsLayout) m_optionsLayout->removeAllChildren();
  if (m_keyBindingsLayout) {
    m_keyBindingsLayout->removeAllChildren();
    m_keyBindingsLayout->setVisible(false);
  }
  // A key awaited on a screen that is gone must not be bound by a later key.
  m_pendingKeyAction.clear();
  if (m_mainMenu && m_mainMenu->m_keyMap) m_mainMenu->m_keyMap->m_isCapturing = false;
  m_widthField = m_heightField = nullptr;
  // MoveSlider and ToggleSwitch index widgets and commits together, so each pair of lists is
  // cleared as a pair to keep the indices matched.
  m_sliders.clear();
  m_sliderCommits.clear();
  m_switches.clear();
  m_switchCommits.clear();
  m_keyRows.clear();
  m_rebuildRequested = false;
}

std::shared_ptr<UIButton> UIOptions::CreateButton(engine::Node* parent, const std::string& back,
                                                  const std::string& label, const engine::Vec2& position,
                                                  std::function<void()> action) {
  return m_mainMenu->CreateMenuButton(parent, back, label, position, std::move(action));
}

// Starts with HideOptions, so repeated calls never stack widgets. It builds three columns:
// resolution buttons with the custom size entry, then the bindings button and sliders, then the
// switches. Each Create call moves the shared cursor down one row.
void UIOptions::CreateOptionsScreen() {
  HideOptions();
  DebugLog("Create options screen");
  m_mainMenu->ShowMainChoice(false);
  m_optionsLayout->setVisible(true);
  const float s = Scale();
  engine::Vec2 cursor(-300.0f * s, 150.0f * s);
  // The first entry is the full screen choice, which CreateResolutionButton labels with a
  // translated word instead of a size.
  const int sizes[][2] = {{kFullScreen, kFullScreen}, {3840, 2160}, {1920, 1080},
                          {1440, 900},                {1366, 768},  {1280, 720}};
  for (const auto& size : sizes) CreateResolutionButton(cursor, size[0], size[1]);
  engine::Label* custom =
      m_mainMenu->m_uiFactory->CreateLabel(m_optionsLayout, false, 0, m_mainMenu->Translate("customResolution"), cursor);
  custom->setColor(engine::Color3B::WHITE);
  cursor.y -= kOptionsSwitchRow * s;
  // Loops over the addresses of the two field members, so the factory stores each new field
  // straight into its member.
  for (engine::ui::TextField** field : {&m_widthField, &m_heightField}) {
    m_mainMenu->m_uiFactory->CreateTextFieldWithListener(*field, m_optionsLayout, cursor, m_mainMenu->m_keyMap,
                                                         "UIChoiceTextBoxMedium",
                                                         m_mainMenu->Translate(field == &m_widthField ? "widthRes" : "heightRes"),
                                                         engine::Vec2(0.5f, 0.5f));
    (*field)->setMaxLengthEnabled(true);
    (*field)->setMaxLength(6);
    // Each field takes a full row, so the set button lands below the height field.
    cursor.y -= kOptionsRow * s;
  }
  // The button reads both fields at click time. The null check covers a click after HideOptions
  // has cleared them.
  CreateButton(m_optionsLayout, "UIButtonTitle72x36", m_mainMenu->Translate("setNewValue"), cursor, [this] {
    if (m_widthField && m_heightField) SetCustomResolution(m_widthField->getString(), m_heightField->getString());
  });

  cursor = engine::Vec2(150.0f * s, 150.0f * s);
  CreateButton(m_optionsLayout, "UIButtonTitle128x36", m_mainMenu->Translate("keyBinds"), cursor, [this] {
    // The options layout is only hidden here; CreateKeyBindingsScreen then empties it.
    m_optionsLayout->setVisible(false);
    CreateKeyBindingsScreen();
  });
  // The first slider's title stands clear of the button above it.
  cursor.y -= 81.25f * s;
  m_mainMenu->CreateBackButton(m_optionsLayout, 0.0f, 200.0f);

  // Sliders and switches keep raw pointers into these options and into the audio volumes, so those
  // objects must outlive the widgets.
  OptionsData& options = *m_mainMenu->m_optionsData;
  CreateIntOptionSlider(cursor, &options.a_tooltipTimer, 0, 50, "tooltipTime", "display", "tooltipTimer");
  CreateFloatOptionSlider(cursor, &options.a_edgeScrollSpeed, 0.0f, 1.0f, 0.01f, false, "edgeScroll", "display",
                          "edgeScrollSpeed", false);
  // Among these sliders, only the UI scale slider asks for a restart after a change.
  CreateFloatOptionSlider(cursor, &options.a_uiScale, kMinUIScale, kMaxUIScale, 0.01f, true, "uiScale", "display",
                          "uiScale", false);
  // Without an audio manager the four volume sliders are not built, so later slider indices do not
  // exist.
  if (AudioM* audio = m_mainMenu->m_audioM) {
    CreateFloatOptionSlider(cursor, audio->GetMasterVolumeRef(), 0.0f, 1.0f, 0.01f, false, "masterSound", "sound",
                            "masterXer", false);
    CreateFloatOptionSlider(cursor, audio->GetAmbientVolumeRef(), 0.0f, 1.0f, 0.01f, false, "ambientSound", "sound",
                            "ambientXer", false);
    CreateFloatOptionSlider(cursor, audio->GetUIVolumeRef(), 0.0f, 1.0f, 0.01f, false, "uiSound", "sound", "uiXer",
                            false);
    // Only the music slider reapplies volume at once, through ApplyMusicVolume, to tracks already
    // playing.
    CreateFloatOptionSlider(cursor, audio->GetMusicVolumeRef(), 0.0f, 1.0f, 0.01f, false, "music", "sound",
                            "musicXer", true);
  }
  // The switches stand in a column of their own beside the sliders.
  cursor = engine::Vec2(kOptionsSwitchColumn * s, kOptionsFirstSwitch * s);
  // Only the streamer switch passes true, which makes its commit stop music.
  CreateOptionCheckBox(cursor, &options.a_isStreamerMode, "streamerMode", "streamerModeTip", "gameplay",
                       "isStreamerMode", true);
  CreateOptionCheckBox(cursor, &options.a_isDarkMode, "enableDarkMode", "darkModeTip", "display", "isDarkMode", false);
  CreateOptionCheckBox(cursor, &options.a_enableTutorial, "enableTutorial", "", "gameplay", "enableTutorial", false);
  CreateOptionCheckBox(cursor, &options.a_autosaveEndOfMonth, "autosaveMonth", "", "gameplay", "autosaveEndOfMonth",
                       false);
  CreateOptionCheckBox(cursor, &options.a_usdOnly, "usdOnly", "usdOnlyTip", "gameplay", "usdOnly", false);
  CreateOptionCheckBox(cursor, &options.a_isDevMode, "enableDevMode", "devModeTip", "gameplay", "isDevMode", false);
}

// Width and height are captured by value, so each button keeps its own size after the loop moves
// on.
void UIOptions::CreateResolutionButton(engine::Vec2& cursor, int width, int height) {
  const std::string label = width == kFullScreen ? m_mainMenu->Translate("fullScreen")
                                                 : IntToString(width) + " x " + IntToString(height);
  CreateButton(m_optionsLayout, "UIButtonTitle128x36", label, cursor,
               [this, width, height] { SetResolution(width, height); });
  cursor.y -= kOptionsRow * Scale();
}

// A zero or negative value stays 0 to mark it invalid. A positive value equal to kFullScreen comes
// back as is. Any other value is held to the supported range: a width of 500 becomes 640, and a
// height of 5000 becomes 4320.
int UIOptions::ClampResolution(int value, bool width) {
  if (value <= 0) return 0;
  if (value == kFullScreen) return kFullScreen;
  return width ? std::clamp(value, kOptionsMinWidth, kOptionsMaxWidth)
               : std::clamp(value, kOptionsMinHeight, kOptionsMaxHeight);
}

// The sizes are written only when an options file exists. The UI scale is still recomputed and a
// rebuild is requested either way.
void UIOptions::SetResolution(int width, int height) {
  OptionsFile* file = m_mainMenu->m_optionsFile;
  if (file) {
    file->SetOptionInt("display", "resolutionX", width);
    file->SetOptionInt("display", "resolutionY", height);
  }
  SetAutoUIScale(width, height);
}

// Returns false with an alert when either text yields no positive number: "1920" and "abc" give
// 1920 and 0, which is rejected. Small values are raised rather than rejected, so "100" and "100"
// become 640 x 360.
bool UIOptions::SetCustomResolution(const std::string& widthText, const std::string& heightText) {
  const int width = ClampResolution(OptionsLeadingInt(widthText), true);
  const int height = ClampResolution(OptionsLeadingInt(heightText), false);
  if (width == 0 || height == 0) {
    m_mainMenu->SetAlertText(m_mainMenu->Translate("invalidResolution"));
    return false;
  }
  // Full screen is one choice for both sizes.
  if (width == kFullScreen || height == kFullScreen) {
    SetResolution(kFullScreen, kFullScreen);
  } else {
    SetResolution(width, height);
  }
  return true;
}

// Scale is the height relative to 1080 rows, held within kMinUIScale and kMaxUIScale: 2160 gives
// 2.0 and 720 gives about 0.667 before that clamp. The negated test also sends NaN, as well as
// zero and negative heights, to 1.
float UIOptions::UIScaleForHeight(float height) {
  if (!(height > 0.0f)) return 1.0f;
  return std::clamp(height / 1080.0f, kMinUIScale, kMaxUIScale);
}

// For full screen the monitor height is the basis. With no view the basis is 0, so the scale falls
// back to 1. The scale is stored in the options and in the file with two decimals.
void UIOptions::SetAutoUIScale(int width, int height) {
  float basis = static_cast<float>(height);
  if (width == kFullScreen) {
    const engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    basis = view ? view->getMonitorSize().height : 0.0f;
  }
  const float scale = UIScaleForHeight(basis);
  m_mainMenu->m_optionsData->a_uiScale = scale;
  if (m_mainMenu->m_optionsFile) m_mainMenu->m_optionsFile->SetOptionFloat("display", "uiScale", scale, 2);
  DebugLogFloat("Auto UIScale", scale);
  // UpdateUIOptions acts on this, so the UI scale slider gets rebuilt showing the new value.
  m_rebuildRequested = true;
  m_mainMenu->SetAlertText(m_mainMenu->Translate("restartForChanges"));
}

// ---- Sliders and switches: each commits on its own change, only when the value changed ----

void UIOptions::CreateFloatOptionSlider(engine::Vec2& cursor, float* target, float minimum, float maximum, float step,
                                        bool needsRestart, const std::string& titleKey, const std::string& group,
                                        const std::string& key, bool isMusic) {
  // Number of steps across the range: 0 to 1 with step 0.01 gives 100. The slider's percent is
  // then read as a step index.
  const int positions = static_cast<int>(std::lround((maximum - minimum) / step));
  // The value is clamped only for display. The target keeps any out-of-range value until a commit
  // writes a new one.
  const float shown = std::clamp(*target, minimum, maximum);
  std::shared_ptr<UISlider> slider = m_mainMenu->m_uiFactory->CreateSlider(
      m_optionsLayout, positions, shown, minimum, step, 4, 0, m_mainMenu->Translate(titleKey), cursor, "",
      "UISliderBarLong", "UISliderBall");
  UIMainMenu::LightenSliderTexts(slider);
  // Turns a step index into a value rounded to two decimals in double, so position 37 from 0 with
  // step 0.01 gives 0.37 rather than a float sum with stray digits. The result is clamped to the
  // range.
  auto commit = [this, target, minimum, maximum, step, needsRestart, group, key, isMusic](int position) {
    const float value = std::clamp(
        static_cast<float>(std::round((minimum + position * static_cast<double>(step)) * 100.0) / 100.0), minimum,
        maximum);
    // Compares the step the current target falls on with the new step. If they match, nothing is
    // written, so a target of 0.372 with position 37 stays as it is.
    if (std::lround((*target - minimum) / step) == position) return;
    *target = value;
    if (m_mainMenu->m_optionsFile) m_mainMenu->m_optionsFile->SetOptionFloat(group, key, value, 2);
    if (needsRestart) m_mainMenu->SetAlertText(m_mainMenu->Translate("restartForChanges"));
    if (isMusic) ApplyMusicVolume();
  };
  // The listener holds only a weak pointer, so it does not keep the slider wrapper alive and does
  // nothing once the wrapper is gone.
  std::weak_ptr<UISlider> weak = slider;
  UIFactory* factory = m_mainMenu->m_uiFactory;
  slider->a_slider->addEventListener([weak, factory, commit](engine::Ref*, engine::ui::Slider::EventType) {
    std::shared_ptr<UISlider> own = weak.lock();
    if (!own) return;
    // Refreshes the slider's text with the same digit arguments that were passed to CreateSlider.
    FormatSliderValue(own, 4, 0, "");
    factory->m_hitNode = own->a_slider;
    // The percent goes to commit as its step index.
    commit(own->a_slider->getPercent());
  });
  m_sliders.push_back(slider);
  m_sliderCommits.push_back(commit);
  // The cursor moves by the row step the factory computes for this slider, based on kOptionsRow.
  cursor.y -= m_mainMenu->m_uiFactory->SliderRowStep(*slider, kOptionsRow);
}

// Gives one slider position per integer, so 0 to 50 has 50 steps, and position 12 commits 12. The
// value is stored through the float setter with eight decimals.
void UIOptions::CreateIntOptionSlider(engine::Vec2& cursor, int* target, int minimum, int maximum,
                                      const std::string& titleKey, const std::string& group, const std::string& key) {
  std::shared_ptr<UISlider> slider = m_mainMenu->m_uiFactory->CreateSlider(
      m_optionsLayout, maximum - minimum, static_cast<float>(std::clamp(*target, minimum, maximum)),
      static_cast<float>(minimum), 1.0f, 3, 0, m_mainMenu->Translate(titleKey), cursor, "", "UISliderBarLong",
      "UISliderBall");
  UIMainMenu::LightenSliderTexts(slider);
  auto commit = [this, target, minimum, maximum, group, key](int position) {
    const int value = std::clamp(minimum + position, minimum, maximum);
    if (value == *target) return;
    *target = value;
    if (m_mainMenu->m_optionsFile) m_mainMenu->m_optionsFile->SetOptionFloat(group, key, static_cast<float>(value), 8);
  };
  std::weak_ptr<UISlider> weak = slider;
  UIFactory* factory = m_mainMenu->m_uiFactory;
  slider->a_slider->addEventListener([weak, factory, commit](engine::Ref*, engine::ui::Slider::EventType) {
    std::shared_ptr<UISlider> own = weak.lock();
    if (!own) return;
    FormatSliderValue(own, 3, 0, "");
    factory->m_hitNode = own->a_slider;
    commit(own->a_slider->getPercent());
  });
  m_sliders.push_back(slider);
  m_sliderCommits.push_back(commit);
  cursor.y -= m_mainMenu->m_uiFactory->SliderRowStep(*slider, kOptionsRow);
}

// Moves the box so that its left edge sits at cursor.x, whatever anchor the factory used. For
// example, a 30-wide box centred on cursor.x has minX at cursor.x - 15, so it moves right by 15.
// The label starts one box width plus a scaled gap to the right and is anchored at its left.
void UIOptions::CreateOptionCheckBox(engine::Vec2& cursor, bool* target, const std::string& labelKey,
                                     const std::string& tipKey, const std::string& group, const std::string& key,
                                     bool isStreamer) {
  UIFactory* factory = m_mainMenu->m_uiFactory;
  const float s = Scale();
  // The box comes first and its label after it: a long label can never run under its box.
  engine::ui::CheckBox* box = factory->CreateImageCheckBox(m_optionsLayout, cursor, "UICheckEmpty", "UICheckFull");
  const engine::Rect boxArea = box->getBoundingBox();
  box->setPositionX(box->getPositionX() + cursor.x - boxArea.getMinX());
  engine::Label* label = factory->CreateLabel(m_optionsLayout, false, 0, m_mainMenu->Translate(labelKey),
                                              cursor + engine::Vec2(boxArea.size.width + kOptionsSwitchGap * s, 0.0f));
  label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  label->setColor(engine::Color3B::WHITE);
  // The initial state is set before the listener is attached, so it does not go through commit.
  box->setSelected(*target);
  // Does nothing when the state is unchanged. For the streamer switch it also calls
  // StopAllMusicExcept with the named track, on both on and off.
  auto commit = [this, target, group, key, isStreamer](bool on) {
    if (on == *target) return;
    *target = on;
    if (m_mainMenu->m_optionsFile) m_mainMenu->m_optionsFile->SetOptionFloat(group, key, on ? 1.0f : 0.0f, 8);
    if (isStreamer && m_mainMenu->m_audioM) m_mainMenu->m_audioM->StopAllMusicExcept("Mirelight");
  };
  box->addEventListener([commit](engine::Ref*, engine::ui::CheckBox::EventType type) {
    // Every event type other than SELECTED commits as off.
    commit(type == engine::ui::CheckBox::EventType::SELECTED);
  });
  // An empty tip key means the switch gets no hover tooltip.
  if (!tipKey.empty()) {
    engine::EventListenerMouse* hover = m_mainMenu->AddButtonListener(box);
    factory->SetMenuTooltipHover(hover, box, m_mainMenu, m_mainMenu->Translate(tipKey));
  }
  m_switches.push_back(box);
  m_switchCommits.push_back(commit);
  cursor.y -= kOptionsSwitchRow * s;
}

// Indices follow creation order: 0 tooltip timer, 1 edge scroll, 2 UI scale, then 3 to 6 the
// volumes, which exist only when audio exists. Out-of-range indices are ignored. The commit takes
// the percent read back from the slider, not the argument passed in.
void UIOptions::MoveSlider(std::size_t index, int position) {
  if (index >= m_sliders.size()) return;
  m_sliders[index]->a_slider->setPercent(position);
  m_sliderCommits[index](m_sliders[index]->a_slider->getPercent());
}

// Indices follow creation order: 0 streamer mode, 1 dark mode, 2 tutorial, 3 monthly autosave, 4
// usdOnly, 5 dev mode.
void UIOptions::ToggleSwitch(std::size_t index) {
  if (index >= m_switches.size()) return;
  m_switches[index]->setSelected(!m_switches[index]->isSelected());
  m_switchCommits[index](m_switches[index]->isSelected());
}

void UIOptions::ApplyMusicVolume() {
  AudioM* audio = m_mainMenu->m_audioM;
  if (!audio) return;
  const float volume = *audio->GetMasterVolumeRef() * audio->GetTrackVolume() * *audio->GetMusicVolumeRef();
  for (const auto& [track, audioID] : audio->GetMusicTracks()) engine::experimental::AudioEngine::setVolume(audioID, volume);
}

// ---- Key bindings ----

engine::Vec2 UIOptions::KeyRowPosition(int index, float s) {
  const float row = std::floor(45.5f * s);
  return engine::Vec2(-455.0f * s + static_cast<float>(index / kKeyRowsPerColumn) * 455.0f * s,
                      130.0f * s - static_cast<float>(index % kKeyRowsPerColumn) * row);
}

// Clears the options screen and its lists itself. Unlike HideOptions, this leaves
// m_pendingKeyAction and the capture flag untouched, and the bindings layout ends up visible.
void UIOptions::CreateKeyBindingsScreen() {
  m_optionsLayout->removeAllChildren();
  m_sliders.clear();
  m_sliderCommits.clear();
  m_switches.clear();
  m_switchCommits.clear();
  m_widthField = m_heightField = nullptr;
  m_keyBindingsLayout->removeAllChildren();
  m_keyRows.clear();
  m_keyBindingsLayout->setVisible(true);
  const float s = Scale();
  CreateButton(m_keyBindingsLayout, "UIButtonTitle128x36", m_mainMenu->Translate("back"),
               engine::Vec2(0.0f, 195.0f * s), [this] {
                 m_pendingKeyAction.clear();
                 if (m_mainMenu->m_keyMap) m_mainMenu->m_keyMap->m_isCapturing = false;
                 m_keyBindingsLayout->setVisible(false);
                 m_keyBindingsLayout->removeAllChildren();
                 m_keyRows.clear();
                 CreateOptionsScreen();
                 m_mainMenu->ShowAlert(false);
               });
  // Without an options file, the screen holds only the back button.
  if (!m_mainMenu->m_optionsFile) return;
  int index = 0;
  // Builds one row per action stored under the bindings group, in the order ReadCValuesToText
  // returns them.
  for (const auto& [action, keyName] : ReadCValuesToText(kOptionsBindings, m_mainMenu->m_optionsFile->GetDocument())) {
    const engine::Vec2 at = KeyRowPosition(index++, s);
    engine::Label* label = m_mainMenu->m_uiFactory->CreateLabel(m_keyBindingsLayout, false, 0,
                                                                m_mainMenu->Translate(action), at - engine::Vec2(32.5f * s, 0.0f));
    label->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
    label->setColor(engine::Color3B::WHITE);
    // The click closure gets its own copy of the action name.
    const std::string bound = action;
    std::shared_ptr<UIButton> button = m_mainMenu->m_uiFactory->CreateLeftButton(
        m_keyBindingsLayout, 0, false, "UIChoiceButtonScroll", "", KeyDisplayName(keyName), at);
    engine::Sprite* back = button->a_back;
    engine::EventListenerMouse* listener = m_mainMenu->AddButtonListener(back);
    listener->onMouseUp = [this, back, bound](engine::EventMouse* event) {
      // A row is selected only when IsMenuClick confirms that the release hit this row's button
      // sprite.
      if (m_mainMenu->IsMenuClick(event, back)) SelectKeyRow(bound);
    };
    m_keyRows.emplace_back(action, button);
  }
}

// Examples: "PLUS" gives "Num +", "MAIN_PLUS" gives "+", "CAPITAL_A" gives "A", and "LEFT_ARROW"
// gives "Left Arrow". The keypad lookup uses the raw name before any change, so prefixed names
// never match it.
std::string UIOptions::KeyDisplayName(const std::string& keyName) {
  // The keypad's keys keep their plain names; the main keyboard's twins are stored with a prefix.
  static const std::map<std::string, std::string> kKeypad = {
      {"PLUS", "Num +"}, {"MINUS", "Num -"}, {"MULTIPLY", "Num *"}, {"DIVIDE", "Num /"}};
  const auto keypad = kKeypad.find(keyName);
  if (keypad != kKeypad.end()) return keypad->second;
  static const std::map<std::string, std::string> kSymbols = {
      {"PLUS", "+"},      {"MINUS", "-"},          {"ASTERISK", "*"},
      {"SLASH", "/"},     {"PERIOD", "."},         {"COMMA", ","},         {"COLON", ":"},          {"SEMICOLON", ";"},
      {"EQUAL", "="},     {"LESS THAN", "<"},      {"GREATER THAN", ">"},  {"QUESTION", "?"},       {"EXCLAM", "!"},
      {"QUOTE", "\""},   {"APOSTROPHE", "'"},     {"AT", "@"},            {"DOLLAR", "$"},         {"PERCENT", "%"},
      {"AMPERSAND", "&"}, {"CIRCUMFLEX", "^"},     {"NUMBER", "#"},        {"LEFT PARENTHESIS", "("},
      {"RIGHT PARENTHESIS", ")"}, {"PG UP", "Page Up"}, {"PG DOWN", "Page Down"}};
  std::string name = keyName;
  // Underscores become spaces before the prefix and symbol lookups, so "LESS_THAN" matches the
  // "LESS THAN" entry.
  std::replace(name.begin(), name.end(), '_', ' ');
  // The main keyboard's twin of a keypad key, and a letter typed with shift, read as the key itself.
  for (const std::string prefix : {"MAIN ", "CAPITAL "}) {
    // A starts-with test. Each prefix is removed once, and "MAIN " is checked before "CAPITAL ".
    if (name.rfind(prefix, 0) == 0) name = name.substr(prefix.size());
  }
  const auto symbol = kSymbols.find(name);
  if (symbol != kSymbols.end()) return symbol->second;
  // Words of more than one letter in their own case: "LEFT ARROW" reads "Left Arrow"; "F11" and "A" stay.
  bool wordStart = true;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (c == ' ') {
      wordStart = true;
      continue;
    }
    // A letter is lowered only when it follows another letter within the same word. "ESCAPE"
    // becomes "Escape", while the single letter in "F11" and the digits stay as they are.
    if (!wordStart && std::isalpha(c) && std::isalpha(static_cast<unsigned char>(name[i - 1]))) {
      name[i] = static_cast<char>(std::tolower(c));
    }
    wordStart = false;
  }
  return name;
}

// Ignored unless the list is on screen. Choosing another row before pressing a key replaces the
// pending action.
void UIOptions::SelectKeyRow(const std::string& action) {
  if (!IsKeyListShown()) return;
  m_pendingKeyAction = action;
  if (m_mainMenu->m_keyMap) m_mainMenu->m_keyMap->m_isCapturing = true;
  DebugLogText("Setting pending key change for ", action);
  m_mainMenu->SetAlertText(m_mainMenu->Translate("setNewKeyShortcut"));
}

// Returns whether a wait was actually cancelled, so callers can tell whether Escape was used up.
bool UIOptions::CancelPendingKey() {
  if (m_pendingKeyAction.empty()) return false;
  m_pendingKeyAction.clear();
  if (m_mainMenu->m_keyMap) m_mainMenu->m_keyMap->m_isCapturing = false;
  m_mainMenu->SetAlertText(m_mainMenu->Translate("keyBindCancelled"));
  return true;
}

// Escape cancels instead of binding. A key with no unique name is ignored and the wait goes on.
// Binding a key already used by other actions keeps their bindings and only reports their names.
void UIOptions::OnKeyReleased(int keyCode) {
  if (m_pendingKeyAction.empty()) return;
  // Only the list on screen binds: a key released anywhere else ends the wait.
  if (!IsKeyListShown() || !m_mainMenu || !m_mainMenu->m_optionsFile || !m_mainMenu->m_keyMap) {
    m_pendingKeyAction.clear();
    return;
  }
  if (keyCode == static_cast<int>(engine::EventKeyboard::KeyCode::KEY_ESCAPE)) {
    CancelPendingKey();
    return;
  }
  const std::string keyName = KeyMap::GetUniqueKeyName(keyCode);
  if (keyName.empty()) return;
  // A copy, because m_pendingKeyAction is cleared below while the action is still needed.
  const std::string action = m_pendingKeyAction;
  DebugLogText("Setitng pendingkeychange", action);
  DebugLogText("To", keyName);
  m_mainMenu->m_optionsFile->SetOptionText(kOptionsBindings, action, keyName);
  KeyMap& keys = *m_mainMenu->m_keyMap;
  // The file and the in-memory map are updated together, so the list and the running key map
  // agree.
  keys.m_bindings[action] = keyCode;
  keys.m_isCapturing = false;
  m_pendingKeyAction.clear();
  std::string others;
  for (const auto& [other, code] : keys.m_bindings) {
    // Collects the translated names of the other actions bound to this key, separated by commas.
    if (other != action && code == keyCode) others += (others.empty() ? "" : ", ") + m_mainMenu->Translate(other);
  }
  // The rebuild comes after the pending action is cleared, so the new list shows the new key name
  // and waits for nothing.
  CreateKeyBindingsScreen();
  if (others.empty()) {
    m_mainMenu->SetDoneText(m_mainMenu->Translate("changesSaved"));
  } else {
    // The collected names go into the translation's ACTIONS placeholder.
    m_mainMenu->SetAlertText(m_mainMenu->Translate("keyBindDuplicate", "ACTIONS", others));
  }
}
