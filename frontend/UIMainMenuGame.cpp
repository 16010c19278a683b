// The main menu's side of a game: the services every game borrows, starting a
// game, resuming it.
#include <cstdlib>

#include "core/DebugLog.h"
#include "core/OptionsFile.h"
#include "core/RandGen.h"
#include "core/RandUnit.h"
#include "core/TimerM.h"
#include "core/XMLSheets.h"
#include "frontend/UIMainMenu.h"
#include "platform/engine/Director.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIFactory.h"
#include "ui/hud/UITopDash.h"
#include "world/AudioM.h"
#include "world/CityIds.h"
#include "world/Counter.h"
#include "world/KeyMap.h"
#include "world/ShaderM.h"
#include "world/TextureM.h"
#include "world/TileEngine.h"

namespace {

// QUILLMARSH_AUTORUN=N: the first game runs at once at N ticks a second and
// does not pause at month ends, so a run can be watched or tested unattended.
int AutorunSpeed() {
  const char* text = std::getenv("QUILLMARSH_AUTORUN");
  if (!text) return 0;
  const int speed = std::atoi(text);
  return speed > 0 ? speed : 0;
}

// QUILLMARSH_LOAD=NAME: the first game is the save "saves/NAME", loaded with
// the checks of the load screen.
std::string SaveToLoadAtStart() {
  const char* text = std::getenv("QUILLMARSH_LOAD");
  return text ? std::string(text) : std::string();
}

}  // namespace

void UIMainMenu::CreateGameServices() {
  if (!m_textureM) {
    m_textureM = new TextureM();
    m_textureM->ScanArtFolders("");
  }
  if (!m_audioM) {
    m_audioM = new AudioM();
    if (m_optionsFile) m_audioM->LoadVolumes(*m_optionsFile);
  }
  if (!m_shaderM) {
    m_shaderM = new ShaderM();
    m_shaderM->InitShaderM();
  }
  if (!m_timerM) m_timerM = new TimerM();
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

void UIMainMenu::StartFirstGame() {
  const std::string saveName = SaveToLoadAtStart();
  if (!saveName.empty()) {
    OnClickStartNewGame(saveName);
    StartAutorun();
    return;
  }
  m_newGameSettings.a_cityObjInfoID = kCityFenholt;
  // TODO(frontend): UINewGame::AddRandomCharacter makes the characters of the
  // new-game screen; until then two adults and a child of the city, drawn
  // from QUILLMARSH_SEED when it is set.
  const std::optional<std::uint32_t> seed = RandGen::SeedFromEnvironment();
  RandUnit stream = seed ? RandUnit(RandGen::StreamSeed(*seed, kRandPeople)) : RandUnit();
  m_newGameSettings.a_customCharacters.clear();
  const int ages[] = {25 * 12, 27 * 12, 4 * 12};
  int key = 1;
  for (const int age : ages) {
    m_newGameSettings.a_customCharacters[key++] =
        m_xmlSheets ? CreateRandomCityCharacter(*m_xmlSheets, stream, kCityFenholt, age, 2) : CharStack();
  }
  OnClickStartNewGame("");
  StartAutorun();
}

void UIMainMenu::StartAutorun() {
  const int speed = AutorunSpeed();
  Counter* clock = m_tileEngineScene ? m_tileEngineScene->infoGen.a_counter : nullptr;
  if (speed > 0 && clock) {
    DebugLogInt("Autorun at ticks a second", speed);
    if (m_optionsData) m_optionsData->a_noPause = true;
    clock->m_gameSpeed = static_cast<float>(speed);
    clock->m_isPaused = false;
  }
}

void UIMainMenu::OnClickStartNewGame(const std::string& saveName) {
  // TODO(frontend): stop the music and clear the menu's sub-layouts.
  ClearFile(kDebugLogPath);
  DebugLogText("New / Loading game", saveName);
  if (m_timerM) m_timerM->RealLap(TimerM::kMilliseconds, false, "MMStartNewGame");

  DebugLog("Calling TileEngine Constructor");
  auto* scene = new TileEngine();
  if (!scene->init()) {
    DebugLog("ERROR: The game scene could not be made");
    delete scene;
    return;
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
    return;
  }

  if (m_tileEngineScene) {
    DebugLog("TileEngineScene exists, cleaning up first");
    m_tileEngineScene->DestroyManagers();
    m_tileEngineScene.reset();
  }
  m_tileEngineScene = newScene;

  if (!scene->InitTileEngine(m_uiFactory, m_textureM, m_audioM, m_optionsData, m_shaderM, m_optionsFile, m_keyMap,
                             m_newGameSettings)) {
    DebugLog("Returning to the main menu");
    if (!saveName.empty()) ShowLoadFailure(scene->GetLoadOutcome(), saveName);
    scene->DestroyManagers();
    m_tileEngineScene.reset();
    return;
  }
  scene->SetupStartingState();
  if (m_audioM) m_audioM->ResumeAll();
  DebugLog("End OnClickStartNewGame");
  if (m_timerM) m_timerM->RealLap(TimerM::kMilliseconds, true, "MMStartNewGame");
  DebugLogInt("Setting isInGame", 1);
  m_isInGame = true;
  engine::Director::getInstance()->pushScene(scene);
}

void UIMainMenu::ResumeGame() {
  if (!m_tileEngineScene) {
    DebugLog("ERROR: Cannot resume, no m_tileEngineScene yet");
    return;
  }
  engine::Director::getInstance()->replaceScene(m_tileEngineScene.get());
  if (m_audioM) m_audioM->ResumeAll();
  // Developer mode may have changed in the menu.
  UI* ui = m_tileEngineScene->infoGen.a_ui;
  if (ui && ui->m_topDash) ui->m_topDash->ShowDevButtons();
  // TODO(frontend): the tutorial checklist and changed appearances on the way back.
  DebugLogInt("Setting isInGame", 1);
  m_isInGame = true;
}
