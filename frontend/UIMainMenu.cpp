#include "frontend/UIMainMenu.h"

#include <utility>

#include "core/DebugLog.h"
#include "core/MoneyText.h"
#include "core/OptionsFile.h"
#include "core/TextConv.h"
#include "core/VersionFiles.h"
#include "core/XMLSheets.h"
#include "core/XmlValue.h"
#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
#include "platform/steam/SteamAPI.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIFactory.h"
#include "ui/hud/UITopDash.h"
#include "world/TextureM.h"
#include "world/TileEngine.h"

namespace {

// The bounds of the numbers of the options file, far beyond any screen's need.
constexpr double kMaxOptionScale = 8.0;
constexpr double kMaxTooltipTimer = 100000.0;
constexpr double kMaxEdgeScrollSpeed = 100.0;

}  // namespace

UIMainMenu::UIMainMenu() = default;

UIMainMenu::~UIMainMenu() {
  DestroyGameServices();
  delete m_xmlSheets;
  if (m_optionsData) SetIndicatorOptions(nullptr);
  delete m_optionsData;
}

bool UIMainMenu::init() {
  if (!engine::Scene::init()) return false;
  CreateBackdrop();
  // Escape leaves the program from the menu; the front end's screens take over
  // Escape for themselves once they exist.
  // Only a press made while the menu shows counts, not the one that opened it.
  auto* keys = engine::EventListenerKeyboard::create();
  keys->onKeyPressed = [this](engine::EventKeyboard::KeyCode code, engine::Event*) {
    if (code == engine::EventKeyboard::KeyCode::KEY_ESCAPE) m_escapePressedHere = true;
  };
  keys->onKeyReleased = [this](engine::EventKeyboard::KeyCode code, engine::Event*) {
    if (code == engine::EventKeyboard::KeyCode::KEY_ESCAPE && std::exchange(m_escapePressedHere, false)) {
      DebugLog("Escape in main menu, ending director");
      engine::Director::getInstance()->end();
    }
  };
  engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
  return true;
}

void UIMainMenu::CreateBackdrop() {
  // The menu's backdrop art arrives with the front end; until then the scene is
  // drawn on the window's clear colour.
}

void UIMainMenu::InitMainMenu() {
  CreateGameServices();
  if (!m_optionsData) m_optionsData = new OptionsData();
  if (m_optionsFile) FillOptionsData(*m_optionsData, *m_optionsFile, steam::SteamAPI_Init());
  // The indicator texts follow the debug switch, also when it is toggled in a game.
  SetIndicatorOptions(m_optionsData);
  CreateMainMenuXMLSheets(this, 0);
  // Languages whose characters take two columns in fixed-width texts.
  if (m_optionsData->a_languageFolder == "jp") {
    g_languageScript = 3;
  } else if (m_optionsData->a_languageFolder == "zh_CN") {
    g_languageScript = 4;
  }
  // The fonts follow the language's layout, so they come after it.
  if (m_uiFactory) m_uiFactory->InitFonts(m_textureM, m_optionsData, m_shaderM, m_audioM);
  m_modMenu.InitModMenu(this);
  schedule([this](float) { UpdateMainMenu(); }, 0.0f, "UpdateMainMenu");
  schedule([this](float) {
    unschedule("StartFirstGame");
    StartFirstGame();
  }, 0.0f, "StartFirstGame");
}

void UIMainMenu::UpdateMainMenu() {
  if (m_uiFactory) m_uiFactory->ClearLatches();
  m_modMenu.UpdateUIModMenu();
}

void UIMainMenu::CreateMainMenuXMLSheets(UIMainMenu* menu, int cityID) {
  DebugLog("CreateMainMenuXMLSheets");
  delete menu->m_xmlSheets;
  menu->m_xmlSheets = nullptr;
  if (!menu->m_optionsData) menu->m_optionsData = new OptionsData();
  menu->m_xmlSheets = new XMLSheets();
  menu->m_xmlSheets->BuildWithMods(*menu->m_optionsData, cityID, menu->m_textureM);
  // The menu's own derived table; the game's store gets the rest from the city catalogue.
  menu->m_xmlSheets->CacheAgeGroupMonths();
}

void UIMainMenu::FillOptionsData(OptionsData& options, OptionsFile& file, bool steamActive) {
  options.a_steamActive = steamActive ? 1 : 0;
  options.a_languageFolder = file.GetOptionText("display", "languageFolder");
  DebugLog("Getting options uiScale");
  // A scale beyond kMaxOptionScale would ask for fonts and sprites of
  // gigabytes; the timer and speed are bounded the same way.
  options.a_uiScale = static_cast<float>(
      CheckedInRange(file.GetOptionFloat("display", "uiScale"), 0.0, kMaxOptionScale, 1.0, "display/uiScale"));
  DebugLog("Getting options a_uiTextScale");
  options.a_uiTextScale = static_cast<float>(
      CheckedInRange(file.GetOptionFloat("display", "textScale"), 0.0, kMaxOptionScale, 1.0, "display/textScale"));
  options.a_tooltipTimer = CheckedToInt(
      CheckedInRange(file.GetOptionFloat("display", "tooltipTimer"), 0.0, kMaxTooltipTimer, 10.0, "display/tooltipTimer"),
      "display/tooltipTimer", 10);
  options.a_edgeScrollSpeed = static_cast<float>(CheckedInRange(file.GetOptionFloat("display", "edgeScrollSpeed"),
                                                                -kMaxEdgeScrollSpeed, kMaxEdgeScrollSpeed, 0.5,
                                                                "display/edgeScrollSpeed"));
  options.a_enableTutorial = file.GetOptionFloat("gameplay", "enableTutorial") != 0.0f;
  options.a_autosaveEndOfMonth = file.GetOptionFloat("gameplay", "autosaveEndOfMonth") != 0.0f;
  options.a_isDevMode = file.GetOptionFloat("gameplay", "isDevMode") != 0.0f;
  options.a_isStreamerMode = file.GetOptionFloat("gameplay", "isStreamerMode") != 0.0f;
  options.a_isDarkMode = file.GetOptionFloat("display", "isDarkMode") != 0.0f;
  options.a_turnOffMapEdge = file.GetOptionFloat("display", "turnOffMapEdge") != 0.0f;
  options.a_usdOnly = file.GetOptionFloat("gameplay", "usdOnly") != 0.0f;
  options.a_isDebug = ReadDebugFlag();
}

void UIMainMenu::ShowLoadFailure(const SaveOutcome& outcome, const std::string& saveName) {
  const std::string text = m_xmlSheets ? TranslateOutcome(*m_xmlSheets, outcome, saveName) : saveName;
  DebugLogText("Load failed, the menu says", text);
  if (!m_uiFactory) return;
  if (!m_messageLabel) {
    m_messageLabel = m_uiFactory->CreateTTFLabel(false, text);
    m_messageLabel->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    m_messageLabel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The menu is drawn on the window's dark clear colour.
    m_messageLabel->setColor(engine::Color3B::WHITE);
    addChild(m_messageLabel, 10);
  }
  m_messageLabel->setString(text);
  const engine::Size window = engine::Director::getInstance()->getVisibleSize();
  m_messageLabel->setMaxLineWidth(window.width * 1.6f);
  m_messageLabel->setPosition(engine::Vec2(window.width / 2.0f, window.height / 2.0f));
}

std::string UIMainMenu::GetShownMessage() const { return m_messageLabel ? m_messageLabel->getString() : ""; }

void UIMainMenu::OnClickSaveGame(const std::string& saveName) {
  if (saveName.empty()) {
    DebugLog("ERROR: No save name in text box");
    return;
  }
  if (!m_tileEngineScene) {
    DebugLog("ERROR: m_tileEngineScene does not exist");
    return;
  }
  if (!m_tileEngineScene->HasHousehold()) {
    DebugLog("ERROR: No game running");
    return;
  }
  TileEngine& game = *m_tileEngineScene;
  if (!game.SaveGameToDirectory(saveName)) return;
  if (game.infoGen.a_ui && game.infoGen.a_ui->m_topDash && game.infoGen.a_xmlSheets) {
    game.infoGen.a_ui->m_topDash->PushNote(2, game.infoGen.a_xmlSheets->Translate("gameSaved"), "", "");
  }
}
