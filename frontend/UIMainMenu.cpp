/*
 * Builds and runs the main menu scene: the title column of buttons, the column of link buttons, an
 * alert line, a tooltip, falling cash sprites, and a plate that sits behind the other screens.
 * InitMainMenu must run once, after construction. It starts the game services, reads the options,
 * builds the data sheets and fonts, and only then lays out the screens that use them. Each frame,
 * UpdateMainMenu moves the cursor, handles Escape, updates every sub-screen and counts down the
 * tooltip. It also refits the plate to whatever the visible screen shows. Every screen change
 * starts with HideAllMenus. ShowMainChoice then switches between the main column and the plate.
 * m_optionsData, m_xmlSheets and m_uiFactory are shared by every part, so they must exist before
 * any layout is built.
 */
#include "frontend/UIMainMenu.h"

#include <algorithm>
#include <ctime>
#include <utility>

#include "core/DebugLog.h"
#include "core/MoneyText.h"
#include "core/OptionsFile.h"
#include "core/SmallFunctions.h"
#include "core/TextConv.h"
#include "core/TimerM.h"
#include "core/VersionFiles.h"
#include "core/XMLSheets.h"
#include "core/XmlValue.h"
#include "platform/engine/Action.h"
#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RichText.h"
#include "platform/engine/ui/TextField.h"
#include "platform/steam/SteamAPI.h"
#include "ui/framework/FrameFit.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/framework/UITooltip.h"
#include "ui/framework/UISlider.h"
#include "scene/AudioM.h"
#include "scene/KeyMap.h"
#include "scene/TextureM.h"
#include "scene/TileEngine.h"

namespace {

// The UI scale the options screen offers; a file beyond it is held to it.
constexpr double kMenuMaxOptionScale = UIOptions::kMaxUIScale;
// The lower bound that FillOptionsData applies to the UI and text scales. It is above zero, so
// later divisions by the scale stay defined.
constexpr double kMenuMinOptionScale = UIOptions::kMinUIScale;
// The largest tooltip delay the options file may hold. SetTooltip multiplies the value by 5 to get
// a count of frames.
constexpr double kMenuMaxTooltipTimer = 100000.0;
// Edge scroll speed may be negative as well as positive, within this bound either way.
constexpr double kMenuMaxEdgeScrollSpeed = 100.0;

// The action tag for the back bars' fade. FadeBackBars stops any action with this tag before it
// starts a new one.
constexpr int kMenuBackBarsTag = 556;
// Tags that let UpdateFallingCash see whether a cash sprite is already fading, so it never starts
// a second fade of the same kind.
constexpr int kMenuCashFadeOutTag = 555;
constexpr int kMenuCashFadeInTag = 556;
// Above every other child of the scene, so the drawn cursor covers all menu content.
constexpr int kMenuCursorZ = 999;
// A global z order, so the tooltip draws over nodes in other layouts. Its text is placed one above
// the back.
constexpr float kMenuTooltipZ = 20.0f;
constexpr int kMenuTooltipWrap = 30;
const engine::Color3B kMenuAlertColour(214, 91, 91);
const engine::Color3B kMenuDoneColour(239, 230, 210);  // the paper of the palette
// The screens' plate: its share of the window, and how far its middle sits below the window's.
constexpr float kScreenPlateWidth = 0.96f;
constexpr float kScreenPlateHeight = 0.9f;
constexpr float kScreenPlateDrop = 0.02f;
// The plate stands this far beyond what its screen shows, at UI scale 1.
constexpr float kScreenPlateMargin = 32.5f;

struct MenuButtonSpec {
  const char* key;
  float y;
};

}  // namespace

// Seeded from the clock, so the falling cash differs from one run to the next.
UIMainMenu::UIMainMenu() : m_menuRand(static_cast<std::uint32_t>(std::time(nullptr))) {}

// Listeners are removed from the dispatcher before they are released. They were retained in
// CreateMenuListeners, so the release here balances that.
UIMainMenu::~UIMainMenu() {
  engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  for (engine::EventListener* listener : m_ownListeners) {
    dispatcher->removeEventListener(listener);
    listener->release();
  }
  m_ownListeners.clear();
  DestroyGameServices();
  delete m_xmlSheets;
  // The indicator stops pointing at the options data before that data is deleted on the next line.
  if (m_optionsData) SetIndicatorOptions(nullptr);
  delete m_optionsData;
}

bool UIMainMenu::init() { return engine::Scene::init(); }

void UIMainMenu::update(float /*dt*/) { UpdateMainMenu(); }

// ---- Start-up ----

void UIMainMenu::InitMainMenu() {
  // The Steam state is read once here and then stored in the options data by FillOptionsData.
  const bool steamActive = steam::SteamAPI_Init();
  DebugLog(steamActive ? "Steam active!" : "Steam inactive!");
  CreateGameServices();
  DebugLog("Getting options data");
  // Made only if missing, so an options object set up earlier is kept and filled in place.
  if (!m_optionsData) m_optionsData = new OptionsData();
  if (m_optionsFile) FillOptionsData(*m_optionsData, *m_optionsFile, steamActive);
  // The indicator texts follow the debug switch, also when it is toggled in a game.
  SetIndicatorOptions(m_optionsData);
  // Needs m_optionsData, and must come before anything that calls Translate. Until the sheets
  // exist, Translate returns the bare key.
  CreateMainMenuXMLSheets(this, 0);
  // Languages whose characters take two columns in fixed-width texts.
  if (m_optionsData->a_languageFolder == "jp") {
    g_languageScript = 3;
  } else if (m_optionsData->a_languageFolder == "zh_CN") {
    g_languageScript = 4;
  }
  // The fonts follow the language's layout, so they come after it.
  m_uiFactory->InitFonts(m_textureM, m_optionsData, m_shaderM, m_audioM);
  m_uiNewGame.InitNewGame(this);
  // The list of main-menu screens that HideAllMenus clears and UpdateMainMenu updates. SetMainMenu
  // is called before CreateLayout, so each screen knows its menu while it builds.
  m_mainParents = {&m_charEdit};
  for (UIMainParent* screen : m_mainParents) {
    screen->SetMainMenu(this);
    screen->CreateLayout();
  }
  m_modMenu.InitModMenu(this);
  m_options.InitUIOptions(this);
  UIModMenu::SetModTextLanguage(m_optionsData->a_languageFolder);
  CreateMenuListeners();
  if (m_audioM) {
    m_audioM->SetTrackVolumeFactor(0.5f);
    m_audioM->PlayMusicSound("Mirelight", true, true);
  }
  engine::Director::getInstance()->setDisplayStats(m_optionsData->a_isDebug);
  m_cursorSprite = m_uiFactory->CreateSpriteFromFrame(false, "UICursor", engine::Vec2());
  // The drawn cursor follows the UI scale like every other sprite.
  m_cursorSprite->setScale(UIScale());
  // The system's own pointer shows when the options ask for it.
  m_cursorSprite->setVisible(!m_optionsFile || m_optionsFile->GetOptionFloat("display", "hardwareCursor") == 0.0f);
  addChild(m_cursorSprite, kMenuCursorZ);
  DebugLog("Scheduling Updates");
  scheduleUpdate();

  DebugLog("Creating main layout");
  // The main layout's origin is the window's middle. Every position below is an offset from that
  // middle.
  m_mainLayout = engine::ui::Layout::create();
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  m_mainLayout->setPosition(engine::Vec2(window.width * 0.5f, window.height * 0.5f));
  addChild(m_mainLayout);
  CreateBackgrounds();

  m_choiceLayout = engine::ui::Layout::create();
  m_choiceLayout->setVisible(false);
  m_mainLayout->addChild(m_choiceLayout);
  m_choicePanel =
      m_uiFactory->CreateSprite(m_choiceLayout, false, -1, "UIMainChoiceBack", engine::Vec2(0.0f, -60.0f * UIScale()));
  // The panel's top edge as first placed. FitChoicePanel keeps the top fixed at this value and
  // stretches the panel downward.
  m_choicePanelTop = m_choicePanel->getBoundingBox().getMaxY();
  // Stretched in its middle only, so its rounded edge keeps its look.
  m_choicePanel->setCenterRectNormalized(engine::Rect(0.1f, 0.1f, 0.8f, 0.8f));

  // For a 1920×1080 window, this is the point (0, -54) from the middle. The save list and save
  // screen layouts share this origin.
  const engine::Vec2 origin = ScreenPoint(0.0f, -0.05f);
  m_saveListLayout = engine::ui::Layout::create();
  m_saveListLayout->setPosition(origin);
  m_mainLayout->addChild(m_saveListLayout);
  m_saveScreenLayout = engine::ui::Layout::create();
  m_saveScreenLayout->setPosition(origin);
  m_mainLayout->addChild(m_saveScreenLayout);
  m_linksLayout = engine::ui::Layout::create();
  m_linksLayout->setVisible(false);
  m_mainLayout->addChild(m_linksLayout);
  // Credits and updates start hidden. Their own button handlers show them.
  for (engine::ui::Layout** layout : {&m_creditsLayout, &m_updatesLayout}) {
    *layout = engine::ui::Layout::create();
    (*layout)->setVisible(false);
    m_mainLayout->addChild(*layout);
  }
  LoadUpdatesDocument();
  CreateAlertLine(origin);

  m_uiFactory->CreateSprite(m_choiceLayout, false, 0, "UILogoOneLine", origin + engine::Vec2(0.0f, 420.0f * UIScale()));
  CreateMainButtons();
  CreateLinkButtons();
  // The leading space keeps the text off the window edge, because the label's right edge is
  // anchored near the corner.
  m_versionText = " " + VersionToText(ReadGameVersion());
  // (0.47, -0.47) of the window, measured from the middle, is close to the bottom-right corner.
  // With anchor (1, 0), the text ends at that point.
  m_versionLabel = m_uiFactory->CreateLabel(m_mainLayout, false, 0, m_versionText, ScreenPoint(0.47f, -0.47f));
  m_versionLabel->setAnchorPoint(engine::Vec2(1.0f, 0.0f));
  m_versionLabel->setColor(engine::Color3B::WHITE);

  m_tooltipLayout = engine::ui::Layout::create();
  m_tooltipLayout->setVisible(false);
  addChild(m_tooltipLayout);
  DebugLog("Setting viable buttons");
  // Places the main buttons, with Resume and Save shown only when a game is running, and fits the
  // panel behind them.
  SetViableButtons();
  ShowMainChoice(true);
  // A one-shot callback. It unschedules itself before running, so StartFromEnvironment runs once,
  // on the first tick after initialisation has finished.
  schedule([this](float) {
    unschedule("StartFromEnvironment");
    StartFromEnvironment();
  }, 0.0f, "StartFromEnvironment");
}

void UIMainMenu::CreateMenuListeners() {
  engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  // After every node's listener: the pointer as the frame's last move left it.
  auto* tracker = engine::EventListenerMouse::create();
  tracker->onMouseMove = [this](engine::EventMouse* event) { m_mousePos = event->getLocationInView(); };
  dispatcher->addEventListenerWithFixedPriority(tracker, 100);
  // Before every node's listener: a move cancels the tooltip, a hover re-arms it.
  auto* hider = engine::EventListenerMouse::create();
  hider->onMouseMove = [this](engine::EventMouse*) {
    // The listener has a fixed priority and is not tied to a node, so it also fires while a game
    // scene runs. This check limits it to the frame in which the menu is the running scene.
    if (engine::Director::getInstance()->getRunningScene() == this) HideTooltipOnMouseMove();
  };
  dispatcher->addEventListenerWithFixedPriority(hider, -1);
  auto* keys = engine::EventListenerKeyboard::create();
  // The lambdas capture the pointer value at this call, not the member. A later change to m_keyMap
  // does not reach them.
  KeyMap* keyMap = m_keyMap;
  keys->onKeyPressed = [keyMap](engine::EventKeyboard::KeyCode code, engine::Event*) {
    keyMap->OnKeyPressed(static_cast<int>(code));
  };
  keys->onKeyReleased = [keyMap](engine::EventKeyboard::KeyCode code, engine::Event*) {
    keyMap->OnKeyReleased(static_cast<int>(code));
  };
  dispatcher->addEventListenerWithFixedPriority(keys, -1);
  // Each listener is retained and recorded, so the destructor can remove and release it.
  for (engine::EventListener* listener : {static_cast<engine::EventListener*>(tracker),
                                          static_cast<engine::EventListener*>(hider),
                                          static_cast<engine::EventListener*>(keys)}) {
    listener->retain();
    m_ownListeners.push_back(listener);
  }
}

void UIMainMenu::CreateBackgrounds() {
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  const float scale = UIScale();
  // The bars draw over the blank back (z -1 over z -2). Both are stretched to the whole window,
  // divided by the scale, because the sprites are drawn at the UI scale.
  m_backBars = m_uiFactory->CreateSprite(m_mainLayout, false, -1, "UIMainMenuBackBars", engine::Vec2());
  m_backBlank = m_uiFactory->CreateSprite(m_mainLayout, false, -2, "UIMainMenuBackBlank", engine::Vec2());
  for (engine::Sprite* back : {m_backBars, m_backBlank}) {
    back->setCenterRectNormalized(kNineSliceCentre);
    back->setContentSize(engine::Size(window.width / scale, window.height / scale));
  }
  // The screens' texts are white and grey: they read on this plain dark ground, never straight on the
  // town picture behind. It covers the window but a margin, above the bars and below every screen.
  m_screenPlate = m_uiFactory->CreateSprite(m_mainLayout, false, -1, "UIBackMainMenuScreen",
                                            engine::Vec2(0.0f, -window.height * kScreenPlateDrop));
  m_screenPlate->setCenterRectNormalized(kNineSliceCentre);
  m_screenPlate->setContentSize(
      engine::Size(window.width * kScreenPlateWidth / scale, window.height * kScreenPlateHeight / scale));
  m_screenPlate->setVisible(false);
}

void UIMainMenu::CreateMainButtons() {
  const float scale = UIScale();
  // Every label is translated, and y is multiplied by the UI scale. The y of 0 given here is
  // replaced by SetViableButtons.
  auto button = [&](const char* key, float y, std::function<void()> action) {
    return CreateMenuButton(m_choiceLayout, "UIMainMenuButton", Translate(key), engine::Vec2(0.0f, y * scale),
                            std::move(action));
  };
  // Placed by SetViableButtons, which closes the column over the buttons a first run lacks.
  m_newGameButton = button("newGame", 0.0f, [this] { OnClickNewGame(); });
  m_resumeButton = button("resume", 0.0f, [this] { ResumeGame(); });
  m_saveButton = button("save", 0.0f, [this] { OpenSaveGameMenu(true); });
  m_loadButton = button("load", 0.0f, [this] { OpenLoadGameMenu(); });
  m_optionsButton = button("options", 0.0f, [this] {
    HideAllMenus();
    m_options.CreateOptionsScreen();
  });
  m_modsButton = button("mods", 0.0f, [this] {
    HideAllMenus();
    m_modMenu.OpenModMenu();
  });
  m_exitButton = button("exit", 0.0f, [this] { OnExitButtonUp(); });
}

void UIMainMenu::CreateLinkButtons() {
  // Each link key is paired with a member handler. The lambda below captures a copy of the
  // handler, so every button calls its own handler on this menu.
  const std::pair<const char*, void (UIMainMenu::*)()> links[] = {
      {"credits", &UIMainMenu::OnCreditsButtonUp},     {"community", &UIMainMenu::OnCommunityButtonUp},
      {"survey", &UIMainMenu::OnSurveyButtonUp},       {"bugReport", &UIMainMenu::OnBugReportButtonUp},
      {"updates", &UIMainMenu::OnUpdatesButtonUp}};
  m_linkButtons.clear();
  for (const auto& [key, handler] : links) {
    m_linkButtons.push_back(CreateMenuButton(m_linksLayout, "UIButtonTitle128x36", Translate(key), engine::Vec2(),
                                             [this, handler = handler] { (this->*handler)(); }));
  }
  // Stacks the links once here. ShowMainChoice stacks them again each time the main choice is
  // shown.
  StackLinkColumn();
}

void UIMainMenu::StackButtonColumn(const std::vector<std::shared_ptr<UIButton>>& buttons, const engine::Vec2& top,
                                   float gap) {
  // One size for all, the widest label's and the tallest's: a tidy column whose buttons never lie on each other.
  engine::Size size;
  // First pass: find the widest width and the tallest height among all the buttons.
  for (const std::shared_ptr<UIButton>& button : buttons) {
    const engine::Size own = button->a_back->getContentSize();
    size = engine::Size(std::max(size.width, own.width), std::max(size.height, own.height));
  }
  engine::Vec2 position = top;
  // Second pass: give every back that size, then step down by its scaled height plus the gap.
  // Refitting to the label afterwards lets a label wider than the shared size still widen its own
  // back.
  for (const std::shared_ptr<UIButton>& button : buttons) {
    button->a_back->setContentSize(size);
    button->a_back->setPosition(position);
    m_uiFactory->FitBackToLabel(button->a_back, button->a_label, engine::Vec2());
    position.y -= button->a_back->getBoundingBox().size.height + gap;
  }
}

void UIMainMenu::CreateAlertLine(const engine::Vec2& origin) {
  // 480 units above the given origin, times the UI scale. With the origin from InitMainMenu, this
  // is near the top of the window.
  const engine::Vec2 at = origin + engine::Vec2(0.0f, 480.0f * UIScale());
  m_alertBack = m_uiFactory->CreateSprite(m_mainLayout, false, 5, "UIBackMainMenuAlert", at);
  // Only a small centre region stretches, so the back's edges keep their shape at any text length.
  m_alertBack->setCenterRectNormalized(engine::Rect(0.4f, 0.4f, 0.1f, 0.1f));
  // A global z of 1 lifts the alert above the layouts, and the plate, whatever their order as
  // children.
  m_alertBack->setGlobalZOrder(1.0f);
  m_alertLabel = m_uiFactory->CreateLabel(m_mainLayout, false, 6, "", at);
  m_alertLabel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  m_alertLabel->setHorizontalAlignment(engine::TextHAlignment::CENTER);
  m_alertLabel->setColor(kMenuAlertColour);
  m_alertLabel->setGlobalZOrder(1.0f);
  ShowAlert(false);
}

void UIMainMenu::CreateMainMenuXMLSheets(UIMainMenu* menu, int cityID) {
  DebugLog("CreateMainMenuXMLSheets");
  // Any earlier sheets are deleted and the pointer is nulled before the new sheets are built. Both
  // callers pass city 0.
  delete menu->m_xmlSheets;
  menu->m_xmlSheets = nullptr;
  // This is a static helper that takes the menu, so it makes the options data itself if that data
  // does not exist yet.
  if (!menu->m_optionsData) menu->m_optionsData = new OptionsData();
  menu->m_xmlSheets = new XMLSheets();
  menu->m_xmlSheets->BuildWithMods(*menu->m_optionsData, cityID, menu->m_textureM);
  // The menu's own derived table; the game's store gets the rest from the city catalogue.
  menu->m_xmlSheets->CacheAgeGroupMonths();
}

void UIMainMenu::FillOptionsData(OptionsData& options, OptionsFile& file, bool steamActive) {
  // Stored as 1 or 0.
  options.a_steamActive = steamActive ? 1 : 0;
  options.a_languageFolder = file.GetOptionText("display", "languageFolder");
  // A key missing from the file reads 0: such keys take their defaults, and
  // a scale beyond the bounds would ask for fonts and sprites of gigabytes
  // (or, at 0, divide by it).
  auto read = [&file](const char* group, const char* key, double low, double high, double fallback) {
    if (!HasDocPath2(group, key, file.GetDocument())) return fallback;
    return CheckedInRange(file.GetOptionFloat(group, key), low, high, fallback, std::string(group) + "/" + key);
  };
  DebugLog("Getting options uiScale");
  options.a_uiScale = static_cast<float>(read("display", "uiScale", kMenuMinOptionScale, kMenuMaxOptionScale, 1.0));
  DebugLog("Getting options a_uiTextScale");
  options.a_uiTextScale =
      static_cast<float>(read("display", "textScale", kMenuMinOptionScale, kMenuMaxOptionScale, 1.0));
  // The delay is read as a double, then converted to an int with a fallback of 10.
  options.a_tooltipTimer =
      CheckedToInt(read("display", "tooltipTimer", 0.0, kMenuMaxTooltipTimer, 10.0), "display/tooltipTimer", 10);
  options.a_edgeScrollSpeed = static_cast<float>(
      read("display", "edgeScrollSpeed", -kMenuMaxEdgeScrollSpeed, kMenuMaxEdgeScrollSpeed, 1.0));
  // A flag is true when its stored number is non-zero. An absent key takes the given default; for
  // example, a file with no enableTutorial key leaves the tutorial on.
  auto flag = [&file](const char* group, const char* key, bool fallback) {
    return HasDocPath2(group, key, file.GetDocument()) ? file.GetOptionFloat(group, key) != 0.0f : fallback;
  };
  options.a_enableTutorial = flag("gameplay", "enableTutorial", true);
  options.a_autosaveEndOfMonth = flag("gameplay", "autosaveEndOfMonth", true);
  options.a_isDevMode = flag("gameplay", "isDevMode", false);
  options.a_isStreamerMode = flag("gameplay", "isStreamerMode", false);
  options.a_isDarkMode = flag("display", "isDarkMode", false);
  options.a_turnOffMapEdge = flag("display", "turnOffMapEdge", false);
  options.a_usdOnly = flag("gameplay", "usdOnly", false);
  DebugLog("Getting debug");
  // The debug switch comes from ReadDebugFlag, not from the options file.
  options.a_isDebug = ReadDebugFlag();
  DebugLogInt("IsDebug", options.a_isDebug ? 1 : 0);
}

// ---- The frame ----

void UIMainMenu::UpdateMainMenu() {
  // The drawn cursor goes to the position the tracker listener recorded.
  if (m_cursorSprite) m_cursorSprite->setPosition(m_mousePos);
  // Cleared at the start of every frame, before any screen's update runs.
  if (m_uiFactory) m_uiFactory->ClearLatches();
  // The play time is counted once a minute and written with the next change of the options (or at the
  // program's end): each write saves the whole options file.
  if (m_timerM && m_optionsFile && m_timerM->IntervalPassed(60000, "AppRunTime")) {
    m_optionsFile->SetOptionFloatUnsaved("gameplay", "appRunTime",
                                         m_optionsFile->GetOptionFloat("gameplay", "appRunTime") + 12.0f / 720.0f, 8);
  }
  // Escape is handled before the screens update, so a screen can be swapped out within the same
  // frame.
  HandleEscape();
  m_uiNewGame.UpdateUINewGame();
  for (UIMainParent* screen : m_mainParents) screen->Update();
  m_options.UpdateUIOptions();
  m_modMenu.UpdateUIModMenu();
  // Counts frames down. For example, a tooltip delay of 10 gives 50 frames; the tip shows on the
  // frame where the count reaches 0. A count of 0 means nothing is pending.
  if (m_tooltipCountdown > 0 && --m_tooltipCountdown == 0) ShowTooltip();
  // The typing state is dropped once no text field has focus, so keys are read as commands again.
  if (m_keyMap && m_keyMap->m_isTyping && !engine::ui::TextField::getFocused()) m_keyMap->m_isTyping = false;
  // The cash sprites are updated at most once per 300 ms interval, not on every frame.
  if (m_timerM && m_timerM->IntervalPassed(300, "CashFall")) UpdateFallingCash();
  FitScreenPlate();
  // The data store is rebuilt last in the frame, after every screen has finished its update with
  // the old sheets, which CreateMainMenuXMLSheets deletes.
  if (m_rebuildDataStore) {
    m_rebuildDataStore = false;
    CreateMainMenuXMLSheets(this, 0);
  }
}

void UIMainMenu::HandleEscape() {
  // Acts only on a new press, which is then consumed, so a key held down does not repeat the
  // action.
  if (!m_keyMap || !m_keyMap->ConsumeFreshPress(kKeyEscape)) return;
  // Escape while a new key is awaited ends the wait and stays on the list.
  if (m_options.CancelPendingKey()) return;
  // In a running game, Escape leaves the menu for the game instead of going back to the main
  // choice.
  if (m_isInGame) {
    ResumeGame();
    return;
  }
  ReturnToMainChoice();
}

void UIMainMenu::ReturnToMainChoice() {
  // Every way back from the mod screen (its button or Escape) must see a mod switched on or off.
  m_modMenu.CheckActiveModsChanged();
  HideAllMenus();
  ShowMainChoice(true);
  // CheckRestart runs after the main choice is shown again.
  CheckRestart();
}

// Returns fractions of the window's size as an offset from the main layout's middle. For example,
// (0.45, 0.475) in a 1920×1080 window gives (864, 513).
engine::Vec2 UIMainMenu::ScreenPoint(float fx, float fy) {
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  if (window.width <= 0.0f || window.height <= 0.0f) return engine::Vec2(window.width * 0.5f, window.height * 0.5f);
  return engine::Vec2(window.width * fx, window.height * fy);
}

// Returns 1 when there are no options or when the scale is not positive, so callers may divide by
// the result.
float UIMainMenu::UIScale() const { return m_optionsData && m_optionsData->a_uiScale > 0.0f ? m_optionsData->a_uiScale : 1.0f; }

std::string UIMainMenu::Translate(const std::string& key, const std::string& placeholder,
                                  const std::string& value) const {
  // Without sheets, the key itself is shown as the text.
  return m_xmlSheets ? m_xmlSheets->Translate(key, placeholder, value) : key;
}

// ---- Showing and hiding ----

void UIMainMenu::FadeBackBars(bool fadeIn) {
  if (!m_backBars) return;
  m_backBars->stopActionByTag(kMenuBackBarsTag);
  // Fading in waits 1 second and then takes 2 seconds. Fading out takes half a second.
  engine::Action* action = fadeIn ? static_cast<engine::Action*>(engine::Sequence::create(
                                        {engine::DelayTime::create(1.0f), engine::FadeIn::create(2.0f)}))
                                  : static_cast<engine::Action*>(engine::FadeOut::create(0.5f));
  action->setTag(kMenuBackBarsTag);
  m_backBars->runAction(action);
}

void UIMainMenu::ShowMainChoice(bool show) {
  if (m_choiceLayout) m_choiceLayout->setVisible(show);
  // The main choice has its own back; every other screen stands on the plate.
  if (m_screenPlate) m_screenPlate->setVisible(!show);
  if (m_linksLayout) m_linksLayout->setVisible(show);
  // Restacks the links into their corner column, since ShowLinksBesidePlate may have moved them
  // into a row.
  if (show) StackLinkColumn();
  FadeBackBars(show);
}

void UIMainMenu::ShowLinksBesidePlate() {
  if (!m_linksLayout) return;
  m_linksLayout->setVisible(true);
  // Over the plate's top edge, a row ending at the plate's right edge: the plate keeps its corner.
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  const float gap = kLinkButtonGap * UIScale();
  const engine::Rect plate = m_screenPlate ? m_screenPlate->getBoundingBox() : engine::Rect();
  // Without a plate, the right end is the plate's default half-width from the middle.
  float right = m_screenPlate ? plate.getMaxX() : window.width * kScreenPlateWidth * 0.5f;
  const float height = m_linkButtons.empty() ? 0.0f : m_linkButtons.front()->a_back->getBoundingBox().size.height;
  // One gap plus half a button above the plate's top, but no higher than one gap plus half a
  // button below the window's top edge.
  const float y = m_screenPlate ? std::min(plate.getMaxY() + gap + height * 0.5f, window.height * 0.5f - gap - height * 0.5f)
                                : window.height * (0.5f - (0.5f * (1.0f - kScreenPlateHeight) + kScreenPlateDrop) * 0.5f);
  // Placed from the last button to the first, each ending at the running right edge, so the row
  // reads in order and ends flush with the plate.
  for (auto it = m_linkButtons.rbegin(); it != m_linkButtons.rend(); ++it) {
    engine::Sprite* back = (*it)->a_back;
    const float width = back->getBoundingBox().size.width;
    back->setPosition(right - width * 0.5f, y);
    right -= width + gap;
  }
}

void UIMainMenu::FitScreenPlate() {
  if (!m_screenPlate || !m_screenPlate->isVisible() || !m_mainLayout) return;
  // The plate, the backs, the main column, the links, the tooltip, the cursor and the cash sprites
  // are left out, so the box measures only the shown screen's content.
  std::vector<const engine::Node*> skipped{m_screenPlate, m_backBars, m_backBlank, m_versionLabel,
                                           m_choiceLayout, m_linksLayout, m_tooltipLayout, m_cursorSprite};
  skipped.insert(skipped.end(), m_cashSprites.begin(), m_cashSprites.end());
  const engine::Rect content = framefit::ContentBox(this, m_mainLayout, skipped);
  // An empty screen leaves the plate as it is.
  if (content.size.width <= 0.0f || content.size.height <= 0.0f) return;
  const float scale = UIScale() > 0.0f ? UIScale() : 1.0f;
  const float margin = kScreenPlateMargin * scale;
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  // The window's room for the plate, in the main layout's space (its origin is the window's middle).
  const float roomX = window.width * kScreenPlateWidth * 0.5f;
  const float roomY = window.height * kScreenPlateHeight * 0.5f;
  // Each side is the content plus the margin, clipped to the room. For example, in a 1920×1080
  // window at scale 1, content x from -400 to 400 and y from -300 to 200 gives a plate of 865×565
  // centred at (0, -50).
  const float left = std::max(content.getMinX() - margin, -roomX);
  const float right = std::min(content.getMaxX() + margin, roomX);
  const float bottom = std::max(content.getMinY() - margin, -roomY - window.height * kScreenPlateDrop);
  const float top = std::min(content.getMaxY() + margin, roomY - window.height * kScreenPlateDrop);
  if (right <= left || top <= bottom) return;
  // Divided by the scale, because the plate's content size is in unscaled sprite units.
  const engine::Size size((right - left) / scale, (top - bottom) / scale);
  const engine::Vec2 middle((left + right) * 0.5f, (bottom + top) * 0.5f);
  // Size and position are set only when they change, because this runs every frame.
  if (m_screenPlate->getContentSize().width != size.width || m_screenPlate->getContentSize().height != size.height) {
    m_screenPlate->setContentSize(size);
  }
  if (m_screenPlate->getPosition() != middle) m_screenPlate->setPosition(middle);
  // The row of links follows the plate's new edges.
  if (m_linksLayout && m_linksLayout->isVisible()) ShowLinksBesidePlate();
}

void UIMainMenu::StackLinkColumn() {
  // The link column's top sits near the window's top-right corner, with one gap, times the UI
  // scale, between the buttons.
  StackButtonColumn(m_linkButtons, ScreenPoint(0.45f, 0.475f), kLinkButtonGap * UIScale());
}

void UIMainMenu::HideAllMenus() {
  DebugLog("Hiding all menus");
  // A tip of a screen that goes must go with it, not wait for the mouse to move.
  HideTooltip();
  if (m_choiceLayout) m_choiceLayout->setVisible(false);
  // The plate is shown here. FitScreenPlate then resizes it to whichever screen opens next.
  if (m_screenPlate) m_screenPlate->setVisible(true);
  // The links belong to the main choice; a screen that shows them lays them out again.
  if (m_linksLayout) m_linksLayout->setVisible(false);
  FadeBackBars(false);
  // Each sub-screen is hidden or cleared, and then ClearSubLayouts removes the children that were
  // built.
  if (m_saveListLayout) m_saveListLayout->setVisible(false);
  if (m_creditsLayout) m_creditsLayout->setVisible(false);
  if (m_updatesLayout) m_updatesLayout->setVisible(false);
  ShowAlert(false);
  m_uiNewGame.ClearNewGame();
  for (UIMainParent* screen : m_mainParents) screen->ClearContent();
  m_options.HideOptions();
  m_modMenu.HideModMenu();
  ClearSubLayouts();
  // Names waiting for a confirmation are cleared, so a confirmation started on a screen that was
  // left cannot act later.
  m_pendingDeleteName.clear();
  m_pendingLoadName.clear();
  m_pendingOverwriteName.clear();
  m_pendingLeaveAction.clear();
}

void UIMainMenu::ClearSubLayouts() {
  // Removes the built children, then resets every member that pointed into them or held their
  // state, so none of them refers to a removed node.
  if (m_saveListLayout) m_saveListLayout->removeAllChildren();
  if (m_saveScreenLayout) m_saveScreenLayout->removeAllChildren();
  if (m_creditsLayout) m_creditsLayout->removeAllChildren();
  if (m_updatesLayout) m_updatesLayout->removeAllChildren();
  m_updatesLines = nullptr;
  m_updatesScroll.reset();
  m_shownUpdates.clear();
  m_saveNameBox = nullptr;
  m_saveListScroll.reset();
  m_saveRows.clear();
}

void UIMainMenu::SetViableButtons() {
  // A game is treated as running when a tile engine scene exists.
  const bool running = static_cast<bool>(m_tileEngineScene);
  if (m_resumeButton) m_resumeButton->SetVisible(running);
  if (m_saveButton) m_saveButton->SetVisible(running);
  // The shown buttons stand one step apart from the top down: no gap where Resume and Save would be.
  const std::shared_ptr<UIButton> column[] = {m_newGameButton, m_resumeButton, m_saveButton, m_loadButton,
                                              m_optionsButton, m_modsButton, m_exitButton};
  std::vector<engine::Node*> shown;
  for (const std::shared_ptr<UIButton>& button : column) {
    // Only visible backs are stacked, so the hidden Resume and Save leave no gaps.
    if (button && button->a_back && button->a_back->isVisible()) shown.push_back(button->a_back);
  }
  const float scale = UIScale();
  // From kMainButtonTop, each shown button steps down by kMainButtonStep, multiplied by the UI
  // scale.
  float y = kMainButtonTop;
  for (engine::Node* back : shown) {
    back->setPosition(0.0f, y * scale);
    y -= kMainButtonStep;
  }
  FitChoicePanel(shown);
}

void UIMainMenu::FitChoicePanel(const std::vector<engine::Node*>& shown) {
  // With no shown buttons, the panel keeps its size.
  if (!m_choicePanel || shown.empty()) return;
  float first = shown.front()->getBoundingBox().getMaxY();
  float lowest = first;
  for (const engine::Node* back : shown) {
    first = std::max(first, back->getBoundingBox().getMaxY());
    lowest = std::min(lowest, back->getBoundingBox().getMinY());
  }
  // The space between the panel's fixed top and the highest button. The same space is added again
  // below the lowest button. For example, a top of 300, a highest button top of 250 and a lowest
  // bottom of -200 give a room of 50 and a height of 550.
  const float room = m_choicePanelTop - first;
  const float height = m_choicePanelTop - lowest + room;
  const float scaleY = m_choicePanel->getScaleY();
  if (height <= 0.0f || scaleY <= 0.0f) return;
  // With a top anchor, the new height grows the panel downward only.
  m_choicePanel->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
  m_choicePanel->setPosition(0.0f, m_choicePanelTop);
  m_choicePanel->setContentSize(engine::Size(m_choicePanel->getContentSize().width, height / scaleY));
}

void UIMainMenu::ShowAlert(bool show) {
  if (m_alertLabel) m_alertLabel->setVisible(show);
  if (m_alertBack) m_alertBack->setVisible(show);
}

void UIMainMenu::SetAlertText(const std::string& text) { ShowAlertLine(text, kMenuAlertColour); }

void UIMainMenu::SetDoneText(const std::string& text) { ShowAlertLine(text, kMenuDoneColour); }

void UIMainMenu::ShowAlertLine(const std::string& text, const engine::Color3B& colour) {
  DebugLogText("Menu alert", text);
  if (!m_alertLabel || !m_alertBack) return;
  m_alertLabel->setString(text);
  m_alertLabel->setColor(colour);
  const engine::Size size = m_alertLabel->getContentSize();
  // The back is sized from the label: a 400×40 label gives a back of 220×22.
  m_alertBack->setContentSize(engine::Size(size.width * 0.5f * 1.1f, size.height * 0.5f * 1.1f));
  ShowAlert(true);
}

// An alert counts as an error when its label has the alert colour. This relies on the alert and
// done colours being different.
bool UIMainMenu::IsAlertAnError() const { return m_alertLabel && m_alertLabel->getColor() == kMenuAlertColour; }

std::string UIMainMenu::GetAlertText() const { return m_alertLabel ? m_alertLabel->getString() : std::string(); }

bool UIMainMenu::IsAlertShown() const { return m_alertLabel && m_alertLabel->isVisible(); }

std::shared_ptr<UIButton> UIMainMenu::CreateBackButton(engine::Node* parent, float x, float y) {
  // x and y are multiplied by the UI scale. The button leads back to the main choice through
  // ReturnToMainChoice, so active mods are checked on the way.
  return CreateMenuButton(parent, "UIButtonTitle128x36", Translate("back"),
                          engine::Vec2(x * UIScale(), y * UIScale()), [this] { ReturnToMainChoice(); });
}

// Used from a running game: it resets the menu to the main choice, with Resume and Save visible,
// then pushes the menu over the game scene and restarts its updates.
void UIMainMenu::ShowOverGame() {
  m_uiNewGame.ClearNewGame();
  HideAllMenus();
  SetViableButtons();
  ShowMainChoice(true);
  engine::Director::getInstance()->pushScene(this);
  scheduleUpdate();
}

// ---- Buttons and the tooltip ----

engine::EventListenerMouse* UIMainMenu::AddButtonListener(engine::Node* node) {
  engine::EventListenerMouse* listener = engine::EventListenerMouse::create();
  // Scene graph priority ties the listener to the node, so it stops when the node leaves the
  // scene.
  engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
  return listener;
}

bool UIMainMenu::IsMenuClick(engine::EventMouse* event, engine::Node* node) {
  return m_uiFactory && m_uiFactory->IsLeftClick(event, node, true);
}

std::shared_ptr<UIButton> UIMainMenu::CreateMenuButton(engine::Node* parent, const std::string& back,
                                                       const std::string& label, const engine::Vec2& position,
                                                       std::function<void()> action) {
  // Built by the factory with the hover look. The button's back is the node that receives clicks.
  std::shared_ptr<UIButton> button = m_uiFactory->CreateButton(parent, 0, true, false, true, false,
                                                               UIFactory::kButtonHover, back, "", label, position);
  // A label longer than the picture widens the button around it rather than running over its edges.
  m_uiFactory->FitBackToLabel(button->a_back, button->a_label, engine::Vec2());
  engine::Sprite* node = button->a_back;
  engine::EventListenerMouse* listener = AddButtonListener(node);
  // Fires on mouse release, and only when the factory counts the event as a left click on this
  // back. The action is moved into the lambda.
  listener->onMouseUp = [this, node, action = std::move(action)](engine::EventMouse* event) {
    if (IsMenuClick(event, node)) action();
  };
  return button;
}

void UIMainMenu::LightenSliderTexts(const std::shared_ptr<UISlider>& slider) {
  if (!slider) return;
  // Both the title and the value texts are made white.
  for (engine::Label* label : {slider->a_titleLabel, slider->a_valueLabel}) {
    if (label) label->setColor(engine::Color3B::WHITE);
  }
}

void UIMainMenu::CentreButtonRow(const std::vector<std::shared_ptr<UIButton>>& buttons, float y, float gap) {
  float total = 0.0f;
  // The total is the sum of all widths plus one gap between each pair.
  for (const std::shared_ptr<UIButton>& button : buttons) total += button->a_back->getBoundingBox().size.width;
  if (!buttons.empty()) total += gap * static_cast<float>(buttons.size() - 1);
  float left = -total * 0.5f;
  for (const std::shared_ptr<UIButton>& button : buttons) {
    const float width = button->a_back->getBoundingBox().size.width;
    const engine::Vec2 anchor = button->a_back->getAnchorPoint();
    // The position is offset by the anchor, so the row works whatever the anchor. For example,
    // widths 100 and 60 with a gap of 20 give a total of 180: the first button is centred at -40
    // and the second at 60 (with anchors at 0.5).
    button->a_back->setPosition(left + width * anchor.x, y);
    left += width + gap;
  }
}

void UIMainMenu::SetTooltip(const std::string& text, const engine::Vec2& offset) {
  m_tooltipText = text;
  m_tooltipOffset = offset;
  // Arms the countdown for ShowTooltip. The delay is multiplied by 5 to get frames, with a delay
  // of 10 when there are no options.
  m_tooltipCountdown = (m_optionsData ? m_optionsData->a_tooltipTimer : 10) * 5;
}

// Hiding on any mouse move means a tip appears only after the pointer rests for the whole
// countdown.
void UIMainMenu::HideTooltipOnMouseMove() { HideTooltip(); }

void UIMainMenu::HideTooltip() {
  if (m_tooltipLayout) m_tooltipLayout->setVisible(false);
  // Clearing the countdown stops a pending tip from appearing after it has been hidden.
  m_tooltipText.clear();
  m_tooltipCountdown = 0;
}

void UIMainMenu::ShowTooltip() {
  if (!m_tooltipLayout || !m_uiFactory) return;
  // Rebuilt from scratch on every showing, with the current text and scale.
  m_tooltipLayout->removeAllChildren();
  const float u = UIScale();
  engine::Sprite* back = m_uiFactory->CreateSpriteFromFrame(false, "UIBackTooltip", engine::Vec2());
  back->setCenterRectNormalized(kNineSliceCentre);
  back->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  back->setScale(u);
  m_tooltipLayout->addChild(back);
  m_tooltipLayout->setGlobalZOrder(kMenuTooltipZ);
  engine::ui::RichText* text =
      m_uiFactory->CreateRichText(m_tooltipLayout, true,
                                  WrapText(UITooltip::TipFace(m_tooltipText), kMenuTooltipWrap, "@#"), "Mono",
                                  engine::Vec2());
  text->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  text->setPosition(engine::Vec2());
  text->setGlobalZOrder(kMenuTooltipZ + 1.0f);
  const engine::Size textSize = text->getContentSize();
  // The back is 0.55 times the text size; the back itself is also scaled by u.
  const float w = textSize.width * 0.5f * 1.1f;
  const float h = textSize.height * 0.5f * 1.1f;
  back->setContentSize(engine::Size(w, h));
  back->setGlobalZOrder(kMenuTooltipZ);
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  const engine::Vec2 offset = m_tooltipOffset;
  // Moves away from the mouse in the offset's direction: 32 units plus half the tip's size, times
  // the scale. The result is then pushed back inside the window on each side.
  const engine::Vec2 p = m_mousePos + engine::Vec2(offset.x * 32.0f * u, offset.y * 32.0f * u) +
                         engine::Vec2(offset.x * w / 2.0f * u, offset.y * h / 2.0f * u);
  engine::Vec2 placed = p;
  if (p.y > window.height - u * h / 2.0f) placed.y = window.height - u * h / 2.0f;
  if (p.y < u * h / 2.0f) placed.y = u * h;
  if (p.x > window.width - u * w / 2.0f) placed.x = window.width - u * w / 2.0f;
  if (p.x < u * w / 2.0f) placed.x = u * w / 2.0f;
  m_tooltipLayout->setPosition(placed);
  m_tooltipLayout->setVisible(true);
}

std::shared_ptr<UIButton> UIMainMenu::CreateTitleWithTooltip(engine::Node* parent, engine::Vec2& cursor,
                                                             const engine::Vec2& offset, const std::string& label,
                                                             const std::string& tip, const std::string& icon) {
  std::shared_ptr<UIButton> title =
      m_uiFactory->CreateLeftButton(parent, 0, false, "UIItemTitle", icon, label, cursor + offset);
  // Moves the caller's cursor past the new title, so the next item is placed after it.
  m_uiFactory->AdvanceLayoutCursor(cursor, title, true, true);
  engine::EventListenerMouse* listener = m_uiFactory->CreateButtonListener(0, title);
  // The factory wires a hover listener that gives this menu the tip to show.
  m_uiFactory->SetMenuTooltipHover(listener, title->a_back, this, tip);
  return title;
}

// ---- Falling cash ----

void UIMainMenu::UpdateFallingCash() {
  const bool visible = m_choiceLayout && m_choiceLayout->isVisible();
  for (std::size_t i = 0; i < m_cashSprites.size();) {
    engine::Sprite* cash = m_cashSprites[i];
    // While the main choice is hidden, each visible sprite fades out over 2 seconds. Once the main
    // choice shows again, a fully faded sprite fades back in.
    if (!visible && !cash->getActionByTag(kMenuCashFadeOutTag) && cash->getOpacity() != 0) {
      engine::Action* fade = engine::FadeOut::create(2.0f);
      fade->setTag(kMenuCashFadeOutTag);
      cash->runAction(fade);
    } else if (visible && !cash->getActionByTag(kMenuCashFadeInTag) && cash->getOpacity() == 0) {
      engine::Action* fade = engine::FadeIn::create(2.0f);
      fade->setTag(kMenuCashFadeInTag);
      cash->runAction(fade);
    }
    // A sprite is removed once all its actions, including the fall and the repeats, have ended.
    // The index does not advance after an erase, so the next sprite is not skipped.
    if (cash->getNumberOfRunningActions() == 0) {
      cash->removeFromParentAndCleanup(true);
      m_cashSprites.erase(m_cashSprites.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    ++i;
  }
  // A new sprite is spawned on a tick, while the main choice shows, when the draw divided by
  // 120000 is below 0.2, meaning a draw below 24000.
  if (visible && m_menuRand.RandInt() / 120000.0 < 0.2) SpawnFallingCash();
}

void UIMainMenu::SpawnFallingCash() {
  if (!m_mainLayout || !m_uiFactory) return;
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  const int width = static_cast<int>(window.width);
  const std::vector<std::string> names = {"UIMainMenuCash1", "UIMainMenuCash2", "UIMainMenuCash4"};
  const std::string name = PickFromVector(names, m_menuRand.RandInt());
  // Both the scale factor and the sway period are drawn from the generator and divided by 120000.
  const float size = 0.9f + 0.2f * static_cast<float>(m_menuRand.RandInt()) / 120000.0f;
  const float period = 3.0f + static_cast<float>(m_menuRand.RandInt()) / 120000.0f;
  // The number of sway cycles that fit in the 28-second fall. For example, a period of 3.5 gives
  // 8.
  const auto repeats = static_cast<unsigned int>(28.0f / period);
  const int draw = m_menuRand.RandInt();
  // The draw modulo the width, shifted by half the width into the layout's middle-based space. For
  // example, a width of 1920 and a draw of 2000 give x = -880.
  const float x = (width > 0 ? static_cast<float>(draw % width) : 0.0f) - 0.5f * window.width;
  engine::Sprite* cash =
      m_uiFactory->CreateSprite(m_mainLayout, false, -1, name, engine::Vec2(x, 0.5f * window.height + 50.0f));
  cash->setScale(UIScale() * size);
  auto sway = [period](float dx) { return engine::EaseInOut::create(engine::MoveBy::create(period / 2.0f, engine::Vec2(dx, 0.0f)), 3.0f); };
  auto turn = [period](float degrees) { return engine::EaseInOut::create(engine::RotateBy::create(period / 2.0f, degrees), 3.0f); };
  // Four actions run side by side: the fall of one window height over 28 seconds, the side-to-side
  // sway, an extra 50-unit drop per period, and a rocking turn of 60 degrees each way.
  cash->runAction(engine::MoveBy::create(28.0f, engine::Vec2(0.0f, -window.height)));
  cash->runAction(engine::Repeat::create(engine::Sequence::create({sway(100.0f), sway(-100.0f)}), repeats));
  cash->runAction(engine::Repeat::create(engine::MoveBy::create(period, engine::Vec2(0.0f, -50.0f)), repeats));
  cash->runAction(engine::Repeat::create(engine::Sequence::create({turn(-60.0f), turn(60.0f)}), repeats));
  m_cashSprites.push_back(cash);
}
