// The main menu's side of a game: the services every game borrows, starting a
// game, resuming it, leaving it and ending the program.
#include <cstdlib>

#include "core/DebugLog.h"
#include "core/OptionsFile.h"
#include "core/RandGen.h"
#include "core/RandUnit.h"
#include "core/TimerM.h"
#include "core/XMLSheets.h"
#include "frontend/UIMainMenu.h"
#include "platform/engine/Director.h"
#include "platform/engine/ui/Layout.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIFactory.h"
#include "ui/hud/UIDash.h"
#include "ui/hud/UITopDash.h"
#include "ui/panels/UICharacter.h"
#include "ui/hud/UITutorial.h"
#include "ui/popups/UIPopup.h"
#include "scene/AudioM.h"
#include "world/Counter.h"
#include "scene/KeyMap.h"
#include "scene/ShaderM.h"
#include "scene/TextureM.h"
#include "scene/TileEngine.h"
#include "scene/app/AppDelegate.h"
#include "people/CharStack.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "world/InfoGen.h"

namespace {

// QUILLMARSH_AUTORUN=N: the first game runs at once at N ticks a second and
// does not pause at month ends, so a run can be watched or tested unattended.
int MenuAutorunSpeed() {
  const char* text = std::getenv("QUILLMARSH_AUTORUN");
  if (!text) return 0;
  const int speed = std::atoi(text);
  return speed > 0 ? speed : 0;
}

std::string MenuEnvironment(const char* name) {
  const char* text = std::getenv(name);
  return text ? std::string(text) : std::string();
}

}  // namespace

void UIMainMenu::CreateGameServices() {
  if (!m_textureM) m_textureM = new TextureM();
  if (!m_audioM) {
    m_audioM = new AudioM();
    if (m_optionsFile) m_audioM->LoadVolumes(*m_optionsFile);
  }
  if (!m_shaderM) {
    m_shaderM = new ShaderM();
    m_shaderM->InitShaderM();
  }
  if (!m_timerM) m_timerM = new TimerM();
  m_textureM->ScanArtFolders("");
  if (!m_uiFactory) m_uiFactory = new UIFactory();
  m_uiFactory->SetTextureM(m_textureM);
  if (!m_keyMap) {
    m_keyMap = new KeyMap();
    if (m_optionsFile) m_keyMap->LoadKeyBindings(*m_optionsFile);
  }
}

void UIMainMenu::DestroyGameServices() {
  // The game borrows the services: it goes first.
  if (m_tileEngineScene) {
    m_tileEngineScene->DestroyManagers();
    m_tileEngineScene.reset();
  }
  delete m_keyMap;
  m_keyMap = nullptr;
  delete m_uiFactory;
  m_uiFactory = nullptr;
  delete m_timerM;
  m_timerM = nullptr;
  delete m_shaderM;
  m_shaderM = nullptr;
  delete m_audioM;
  m_audioM = nullptr;
  delete m_textureM;
  m_textureM = nullptr;
}

// ---- Unattended starts ----

void UIMainMenu::StartFromEnvironment() {
  const std::string saveName = MenuEnvironment("QUILLMARSH_LOAD");
  if (!saveName.empty()) {
    HideAllMenus();
    if (!OnClickStartNewGame(saveName)) ShowMainChoice(true);
    StartAutorun();
    return;
  }
  // A script plays a game unless it asks for the menu; a plain start shows it.
  const bool scripted = !MenuEnvironment("QUILLMARSH_SCRIPT").empty() && MenuEnvironment("QUILLMARSH_MENU") != "1";
  if (MenuAutorunSpeed() == 0 && !scripted) return;
  // Unattended games are repeatable: two adults and a child of the first
  // game's city, drawn from QUILLMARSH_SEED when it is set.
  m_newGameSettings.a_cityObjInfoID = kFirstGameCityID;
  const std::optional<std::uint32_t> seed = RandGen::SeedFromEnvironment();
  RandUnit stream = seed ? RandUnit(RandGen::StreamSeed(*seed, kRandPeople)) : RandUnit();
  m_newGameSettings.a_customCharacters.clear();
  if (m_xmlSheets) {
    m_newGameSettings.a_customCharacters = CreateCityHousehold(*m_xmlSheets, stream, kFirstGameCityID);
  } else {
    for (const int key : {1, 2, 3}) m_newGameSettings.a_customCharacters[key] = CharStack();
  }
  HideAllMenus();
  if (!OnClickStartNewGame("")) ShowMainChoice(true);
  StartAutorun();
}

void UIMainMenu::StartAutorun() {
  const int speed = MenuAutorunSpeed();
  Counter* clock = m_tileEngineScene ? m_tileEngineScene->infoGen.a_counter : nullptr;
  if (speed > 0 && clock) {
    DebugLogInt("Autorun at ticks a second", speed);
    if (m_optionsData) m_optionsData->a_noPause = true;
    clock->m_gameSpeed = static_cast<float>(speed);
    clock->m_isPaused = false;
    // The questions a loaded game asks again wait for nobody in such a run.
    if (UI* ui = m_tileEngineScene->infoGen.a_ui) {
      for (const auto& [key, popup] : ui->GetPopups()) {
        if (popup->IsUIParentVisible() && popup->m_questID == 0 && popup->m_isModal != 0) popup->AwaitAnswer();
      }
    }
  }
}

// ---- Starting ----

void UIMainMenu::OnClickNewGame() {
  if (!ConfirmLeavingGame("newGame")) return;
  const bool firstTimeEver = m_optionsFile && m_optionsFile->GetOptionFloat("gameplay", "firstTimeEver") != 0.0f;
  if (!firstTimeEver) {
    HideAllMenus();
    m_uiNewGame.CreateDifficultyScreen(&m_newGameSettings, false);
    return;
  }
  m_optionsFile->SetOptionInt("gameplay", "firstTimeEver", 0);
  m_newGameSettings.a_cityObjInfoID = kFirstGameCityID;
  // The menu's stream is seeded by the clock and drawn from by the menu's
  // animations as frames pass: under QUILLMARSH_SEED the first game's
  // character comes from the seed, so a first game can be played again.
  if (const std::optional<std::uint32_t> seed = RandGen::SeedFromEnvironment()) {
    m_menuRand = RandUnit(RandGen::StreamSeed(*seed, kRandPeople));
  }
  m_uiNewGame.AddRandomCharacter();
  HideAllMenus();
  if (m_linksLayout) m_linksLayout->setVisible(false);
  if (!OnClickStartNewGame("")) ShowMainChoice(true);
}

bool UIMainMenu::HasUnsavedGame() const {
  if (!m_tileEngineScene || !m_tileEngineScene->HasHousehold()) return false;
  const Counter* clock = m_tileEngineScene->infoGen.a_counter;
  // A game that has not played an hour since it began or was saved or loaded has nothing to lose.
  return clock && clock->uniCount > 0 && clock->uniCount != m_tileEngineScene->m_savedAtTick;
}

bool UIMainMenu::ConfirmLeavingGame(const std::string& action) {
  if (!HasUnsavedGame() || m_pendingLeaveAction == action) {
    m_pendingLeaveAction.clear();
    return true;
  }
  m_pendingLeaveAction = action;
  SetAlertText(Translate("clickAgainToLeaveGame"));
  return false;
}

bool UIMainMenu::OnClickStartNewGame(const std::string& saveName) {
  if (m_audioM) m_audioM->StopAllMusicExcept("");
  ClearFile(kDebugLogPath);
  ClearSubLayouts();
  DebugLogText("New / Loading game", saveName);
  if (m_timerM) m_timerM->RealLap(TimerM::kMilliseconds, false, "MMStartNewGame");

  DebugLog("Calling TileEngine Constructor");
  auto* scene = new TileEngine();
  if (!scene->init()) {
    DebugLog("ERROR: The game scene could not be made");
    delete scene;
    SetAlertText(Translate("gameNotStarted"));
    return false;
  }
  scene->autorelease();
  engine::RefPtr<TileEngine> newScene(scene);
  scene->m_mainMenuScene = this;
  DebugLogText("SetLoadFileName", saveName);
  scene->m_loadFileName = saveName;
  // A save is read whole before the running game goes: one that cannot be
  // loaded leaves the running game as it was, and the menu says why.
  if (!saveName.empty() && !scene->LoadGameFromDirectory(saveName)) {
    ShowLoadFailure(scene->GetLoadOutcome(), saveName);
    scene->DestroyManagers();
    return false;
  }

  if (m_tileEngineScene) {
    DebugLog("TileEngineScene exists, cleaning up first");
    m_tileEngineScene->DestroyManagers();
  }
  m_tileEngineScene = newScene;

  if (!scene->InitTileEngine(m_uiFactory, m_textureM, m_audioM, m_optionsData, m_shaderM, m_optionsFile, m_keyMap,
                             m_newGameSettings)) {
    DebugLog("Returning to the main menu");
    if (!saveName.empty()) {
      ShowLoadFailure(scene->GetLoadOutcome(), saveName);
    } else {
      SetAlertText(Translate("gameNotStarted"));
    }
    scene->DestroyManagers();
    m_tileEngineScene.reset();
    // The old game's entry leaves the stack with it: only the menu is left.
    engine::Director* director = engine::Director::getInstance();
    while (director->getSceneStackSize() > 1) director->popScene();
    SetViableButtons();
    return false;
  }
  scene->SetupStartingState();
  if (m_audioM) m_audioM->ResumeAll();
  DebugLog("End OnClickStartNewGame");
  if (m_timerM) m_timerM->RealLap(TimerM::kMilliseconds, true, "MMStartNewGame");
  ShowGameScene(scene);
  return true;
}

void UIMainMenu::ShowGameScene(TileEngine* scene) {
  engine::Director* director = engine::Director::getInstance();
  std::size_t size = director->getSceneStackSize();
  // The menu over a game: it leaves, and the game's entry below it is the one to replace.
  if (size >= 2 && director->getSceneAt(size - 1) == this) {
    director->popScene();
    --size;
  }
  if (size >= 2) {
    director->replaceScene(scene);
  } else {
    director->pushScene(scene);
  }
}

void UIMainMenu::ResumeGame() {
  if (!m_tileEngineScene) {
    DebugLog("ERROR: Cannot resume, no m_tileEngineScene yet");
    return;
  }
  for (engine::Sprite* cash : m_cashSprites) cash->removeFromParentAndCleanup(true);
  m_cashSprites.clear();
  HideAllMenus();
  ShowGameScene(m_tileEngineScene.get());
  if (m_audioM) m_audioM->ResumeAll();
  InfoGen& bundle = m_tileEngineScene->infoGen;
  // Developer mode may have changed in the menu.
  if (bundle.a_ui && bundle.a_ui->m_topDash) bundle.a_ui->m_topDash->ShowDevButtons();
  if (bundle.a_ui && bundle.a_ui->m_tutorial && m_optionsData && m_optionsData->a_enableTutorial) {
    bundle.a_ui->m_tutorial->OpenTutorial();
  }
  // The menu's character editor changed a member's looks: the household is drawn anew.
  if (m_charEdit.TakeAppearanceChanged() && bundle.a_peopleM) {
    for (const int personID : bundle.a_peopleM->GetPersonIDs()) {
      const std::shared_ptr<Person> person = bundle.a_peopleM->GetPerson(personID, false);
      if (!person) continue;
      if (person->m_sprite) bundle.View().DrawCharacter(person->m_charStack, person->m_sprite);
      // The selector's faces and an open character sheet show the old looks otherwise.
      if (bundle.a_ui && bundle.a_ui->m_character) bundle.a_ui->m_character->RefreshCharacter(personID);
    }
    if (bundle.a_ui && bundle.a_ui->m_dash) bundle.a_ui->m_dash->m_charSelectDirty = true;
  }
}

void UIMainMenu::CheckRestart() {
  if (!m_appDelegate || !m_appDelegate->m_restart) return;
  if (m_audioM) m_audioM->StopAllMusicExcept("");
  engine::Director::getInstance()->end();
}

void UIMainMenu::OnExitButtonUp() {
  if (!ConfirmLeavingGame("exit")) return;
  DebugLog("Start exit");
  if (m_appDelegate) m_appDelegate->m_restart = false;
  engine::Director::getInstance()->end();
  DebugLog("Finish exit");
}
