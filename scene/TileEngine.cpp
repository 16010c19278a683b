#include "scene/TileEngine.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <cmath>
#include <ctime>
#include <list>
#include <memory>
#include <utility>
#include <vector>

#include "actions/EventM.h"
#include "actions/QuestM.h"
#include "business/CityCatalogue.h"
#include "business/FirmM.h"
#include "business/JobM.h"
#include "business/StackM.h"
#include "core/DebugLog.h"
#include "core/HexGeometry.h"
#include "core/ModFiles.h"
#include "core/OptionsData.h"
#include "core/OptionsFile.h"
#include "core/RandGen.h"
#include "core/SmallFunctions.h"
#include "core/TextConv.h"
#include "core/TimerM.h"
#include "core/XMLSheets.h"
#include "finance/EconomyM.h"
#include "finance/EconomyTypes.h"
#include "finance/MarketM.h"
#include "finance/MoneyType.h"
#include "finance/PFM.h"
#include "finance/RestateM.h"
#include "finance/RichM.h"
#include "frontend/UIMainMenu.h"
#include "people/NotesM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "people/RelationM.h"
#include "platform/engine/Director.h"
#include "platform/engine/FrameLog.h"
#include "platform/engine/Sprite.h"
#include "platform/steam/SteamAPI.h"
#include "save/BackgroundSave.h"
#include "save/SaveFolders.h"
#include "ui/framework/AnimM.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIFactory.h"
#include "ui/framework/UIParent.h"
#include "ui/hud/UIDash.h"
#include "ui/hud/UIStatement.h"
#include "ui/hud/UISummary.h"
#include "ui/hud/UITopDash.h"
#include "ui/hud/UITutorial.h"
#include "ui/hud/WaitingDecisions.h"
#include "ui/info/UIInfoBuilder.h"
#include "ui/popups/UIPopup.h"
#include "ui/tips/TipM.h"
#include "world/AchieveM.h"
#include "scene/AudioM.h"
#include "world/CityIds.h"
#include "world/Counter.h"
#include "world/GOM.h"
#include "world/GameReport.h"
#include "scene/InputM.h"
#include "scene/KeyMap.h"
#include "world/MapGen.h"
#include "world/MapM.h"
#include "scene/MoodMusic.h"
#include "world/MoodM.h"
#include "scene/MyCam.h"
#include "world/PathM.h"
#include "scene/ShaderM.h"
#include "scene/TextureM.h"
#include "world/TickTiming.h"
#include "scene/TileFull.h"
#include "tools/UIDebug.h"
#include "world/VGO.h"

namespace {

constexpr const char* kUpdateKey = "UpdateTileEngine";
// The time into a frame held for the first view after which it begins no
// more of the pictures it gets ready.
constexpr std::chrono::milliseconds kHeldFrameBudget{50};
// A held frame that has made pictures draws the first view itself only when
// it is younger than this; otherwise the next frame does. A frame older than
// this when first asked (the click's, which set the game up) begins no pictures.
constexpr std::chrono::milliseconds kHeldFrameShowLimit{20};
constexpr int kAutosaveSlots = 5;

template <class T>
void DeleteSlot(T*& slot) {
  delete slot;
  slot = nullptr;
}

}  // namespace

TileEngine::TileEngine() : m_moodMusic(std::make_unique<MoodMusic>()) {}

TileEngine::~TileEngine() { DestroyManagers(); }

bool TileEngine::init() {
  DebugLog("Start Init TileEngine");
  if (!engine::Scene::init()) return false;
  scheduleUpdate();
  if (m_updateRate != 120.0f) {
    schedule([this](float dt) { UpdateTileEngine(dt); }, 1.0f / 120.0f, kUpdateKey);
    m_updateRate = 120.0f;
  }
  return true;
}

void TileEngine::update(float /*dt*/) {}

bool TileEngine::isViewWhole() const { return !infoGen.a_tileFull || infoGen.a_tileFull->IsViewWhole(); }

bool TileEngine::isReadyToShow() {
  // The map's pictures in the first view go to the GPU as their decoding
  // (started by the set-up) ends; the first frame waits for them, so it shows
  // the map whole.
  TileFull* tiles = infoGen.a_tileFull;
  if (!tiles || !infoGen.a_myCam) return true;
  // A held frame does a bounded share, so that none runs long. The frame
  // of the click has set the game up already: the pictures begin in the
  // next, which follows at once, so the set-up is a frame of its own.
  const auto frameStart = engine::Director::getInstance()->getFrameStart();
  // The windows' pictures the first frame shows are decoded on the cache's
  // threads beside the map's, while this thread uploads what is ready.
  engine::AskForShownPictures(this);
  if (std::chrono::steady_clock::now() >= frameStart + kHeldFrameShowLimit && !tiles->IsViewWhole()) return false;
  const int made = tiles->LoadPicturesInView(0.0f, frameStart + kHeldFrameBudget);
  if (tiles->IsViewWhole()) {
    // Drawn in a frame of its own when this one has done much already.
    return made == 0 || std::chrono::steady_clock::now() < frameStart + kHeldFrameShowLimit;
  }
  // Meanwhile the windows' pictures the first frame shows are made, which
  // that frame would otherwise make itself.
  engine::LoadShownPictures(this, frameStart + kHeldFrameBudget);
  return false;
}

// ---- Set-up ----

void TileEngine::StoreMenuServices(UIFactory* uiFactory, TextureM* textureM, AudioM* audioM, OptionsData* optionsData,
                                   ShaderM* shaderM, OptionsFile* optionsFile, KeyMap* keyMap) {
  infoGen.a_uiFactory = uiFactory;
  infoGen.a_textureM = textureM;
  infoGen.a_audioM = audioM;
  infoGen.a_optionsData = optionsData;
  infoGen.a_shaderM = shaderM;
  infoGen.a_optionsFile = optionsFile;
  infoGen.a_keyMap = keyMap;
  infoGen.a_tileEngine = this;
}

void TileEngine::CreateSceneManagers() {
  m_session.CreateServices();
  infoGen.a_myCam = new MyCam();
  infoGen.a_ui = new UI();
  infoGen.a_gameView = infoGen.a_ui->GetGameView();
  infoGen.a_inputM = new InputM();
  infoGen.a_animM = new AnimM();
  infoGen.a_tileFull = new TileFull();
  infoGen.a_tipM = new TipM();
  infoGen.a_uiInfoBuilder = new UIInfoBuilder();
}

bool TileEngine::InitTileEngine(UIFactory* uiFactory, TextureM* textureM, AudioM* audioM, OptionsData* optionsData,
                                ShaderM* shaderM, OptionsFile* optionsFile, KeyMap* keyMap, CustomData settings) {
  StoreMenuServices(uiFactory, textureM, audioM, optionsData, shaderM, optionsFile, keyMap);
  CreateSceneManagers();
  m_session.SetScene(this);
  const OptionsData options = optionsData ? *optionsData : OptionsData{};
  const std::string loadName = IsLoadedGame() ? m_loadFileName : std::string();
  const bool made = m_session.SetUp(settings, loadName, options, textureM);
  if (IsLoadedGame() && infoGen.a_counter) m_savedAtTick = infoGen.a_counter->uniCount;
  return made;
}

void TileEngine::SetupStartingState() { m_session.SetupStartingState(); }

// ---- The scene's part of the set-up ----

engine::Size TileEngine::CityPictureSize(const std::string& image) {
  return infoGen.a_textureM ? infoGen.a_textureM->GetTextureRect(image) : engine::Size();
}

void TileEngine::DataStoreRead() {
  if (infoGen.a_textureM) infoGen.a_textureM->ScanArtFolders("");
}

void TileEngine::BundleHandedOut(const InfoGen& bundle) {
  infoGen.a_ui->SetInfoGen(bundle);
  infoGen.a_myCam->SetInfoGen(bundle);
  infoGen.a_inputM->SetInfoGen(bundle);
  infoGen.a_animM->SetInfoGen(bundle);
  infoGen.a_tileFull->SetInfoGen(bundle);
  infoGen.a_tipM->Init(bundle);
  infoGen.a_uiInfoBuilder->SetInfoGen(bundle);
  m_moodMusic->SetInfoGen(bundle);
  m_dataStats.SetInfoGen(bundle);
}

void TileEngine::BuildInterface() { infoGen.a_ui->CreatePanels(); }

void TileEngine::StartCameraAndInput() {
  infoGen.a_myCam->InitCamera();
  infoGen.a_inputM->InitInput();
}

void TileEngine::LayOutTiles(int columns, int rows) {
  infoGen.a_tileFull->InitTileFull(columns, rows, columns / 4, rows / 4);
}

void TileEngine::LoadMusic() {
  if (AudioM* audioM = infoGen.a_audioM) {
    audioM->LoadMoodSongs(infoGen.a_xmlSheets);
    audioM->StopAllSounds();
  }
}

void TileEngine::DrawMap(const std::string (&cityImages)[5]) {
  infoGen.a_tileFull->SetTileFullBaseMapSprite(cityImages[0], cityImages[1], cityImages[2], cityImages[3],
                                               cityImages[4]);
  infoGen.a_myCam->SetMapRect(infoGen.a_tileFull->GetCameraBounds());
  infoGen.a_tileFull->AddAllSiteButtons();
  infoGen.a_tileFull->m_mapSprites.InitMapSpriteStartingStuff();
}

void TileEngine::SetUpDone() {
  TimerM* timers = infoGen.a_timerM;
  timers->RealLap(TimerM::kMilliseconds, false, "WriteDataReports");
  m_dataStats.WriteDataReports();
  timers->RealLap(TimerM::kMilliseconds, true, "WriteDataReports");
}

void TileEngine::ShowLoadedSummary() {
  infoGen.a_ui->m_summary->OpenSummary();
  // The questions that waited for an answer when the game was saved wait again.
  ReopenWaitingDecisions(*infoGen.a_ui);
}

void TileEngine::ShowStartingState() {
  UITopDash* topDash = infoGen.a_ui->m_topDash;
  topDash->UpdateDateLabels();
  infoGen.a_ui->m_dash->RefreshCharSelect();
  topDash->UpdateCashLabel(infoGen.a_pfm->m_cashAmtCents, true);
  topDash->UpdateEconomyIndicators();
  topDash->UpdateInfluenceLauncher();
  if (infoGen.a_optionsData && infoGen.a_optionsData->a_enableTutorial) infoGen.a_ui->m_tutorial->OpenTutorial();
}

void TileEngine::CentreCamera(int columns, int rows) {
  infoGen.a_myCam->SetPosition(HexToPixel(columns / 2, rows / 2));
  infoGen.a_myCam->JumpToZoom(3.0f);
  infoGen.a_inputM->RescaleMarkers();
  // The first view's pictures decode on other threads while the set-up
  // ends; the frames after it upload them. Those just beyond it follow.
  infoGen.a_tileFull->AskForPicturesInView(0.0f);
}

// ---- The scene's part of the tick and the month turn ----

void TileEngine::ClockAdvanced() {
  infoGen.a_ui->m_topDash->UpdateDateLabels();
  UIPopup::PassTheLessonsTurn(*infoGen.a_ui);
}

void TileEngine::MonthBegins() {
  if (infoGen.a_audioM) {
    const std::list<std::string> sounds = {"sfxEndMonth1", "sfxEndMonth2"};
    infoGen.a_audioM->PlayUISound(
        PickFromList(sounds, static_cast<unsigned>(infoGen.a_randGen->GetStream(kRandPresentation).RandInt())));
  }
}

void TileEngine::NewMonthStarted() {
  engine::FrameLog::getInstance().mark("month");
  infoGen.a_ui->MonthSummaryDue();
  m_monthViewDue.push_back(MonthView::kBuildSummary);
  m_monthViewDue.push_back(MonthView::kShowSummary);
}

void TileEngine::MonthEndSteps() { infoGen.a_ui->MonthTurnBegins(); }

void TileEngine::NewMonthShown() {
  infoGen.a_ui->MonthTurnEnds();
  if (HasHousehold()) {
    m_monthViewDue.push_back(MonthView::kMemberPanel);
    return;
  }
  // The household is gone: no summary comes, and no member's panel stays
  // with the last one who died in it. The dashboard, with its "gameOver"
  // label, and the top bar, with the way to the menu, stay.
  m_monthViewDue.clear();
  infoGen.a_ui->MonthSummaryShown();
  infoGen.a_ui->CloseAllWindows();
  infoGen.a_ui->m_dash->HideMemberPanels();
}

void TileEngine::RunDueMonthView() {
  if (m_monthViewDue.empty()) return;
  const MonthView due = m_monthViewDue.front();
  m_monthViewDue.pop_front();
  PeopleM* people = infoGen.a_peopleM;
  switch (due) {
    case MonthView::kBuildSummary:
      infoGen.a_ui->m_summary->PrepareSummary();
      break;
    case MonthView::kShowSummary:
      infoGen.a_ui->m_summary->ShowPreparedSummary();
      break;
    case MonthView::kMemberPanel:
      if (people->GetPerson(people->m_selectedPerson, false)) infoGen.a_ui->m_dash->ShowPaction(people->m_selectedPerson);
      break;
  }
}

void TileEngine::CloseWindowsAtMonthEnd() {
  UI* ui = infoGen.a_ui;
  // An open summary stays until the new month's is shown in its place a few
  // frames on: closed now, the map under it would flash and be drawn twice.
  ui->CloseAllWindows(ui->m_summary);
  for (const auto& [id, popup] : ui->GetPopups()) {
    if (popup->IsUIParentVisible() && popup->m_closeAtMonthEnd) popup->ClosePopup();
  }
  // The panel order restarts behind the windows that stay open, which keep their order.
  ui->CompactPanelOrders();
}

void TileEngine::EconomyRecorded() { infoGen.a_ui->m_topDash->UpdateEconomyIndicators(); }

void TileEngine::DestroyManagers() {
  if (m_managersDestroyed) return;
  TakeDueAutosave();
  m_managersDestroyed = true;
  m_session.FinishGame();
  // Nothing may reach a manager once deletion starts: the update goes first.
  unschedule(kUpdateKey);
  unscheduleUpdate();
  if (infoGen.a_uiFactory) infoGen.a_uiFactory->RemoveTrackedListeners();
  if (infoGen.a_ui) {
    for (UIParent* panel : infoGen.a_ui->GetPanels()) panel->DeleteUIParent();
  }
  if (infoGen.a_tileFull) infoGen.a_tileFull->ClearTileImages();
  removeAllChildrenWithCleanup(true);

  DeleteSlot(infoGen.a_myCam);
  infoGen.a_gameView = nullptr;  // the layer's own
  DeleteSlot(infoGen.a_ui);
  DeleteSlot(infoGen.a_inputM);
  DeleteSlot(infoGen.a_animM);
  DeleteSlot(infoGen.a_tileFull);
  DeleteSlot(infoGen.a_tipM);
  DeleteSlot(infoGen.a_uiInfoBuilder);
  m_session.DeleteManagers();
}

void TileEngine::OpenMainMenu() {
  if (!m_mainMenuScene) {
    DebugLog("ERROR: Cannot resume, no m_mainMenuScene yet");
    return;
  }
  if (infoGen.a_keyMap) infoGen.a_keyMap->OnKeyReleased(kKeyEscape);
  DebugLogInt("Setting isInGame", 0);
  m_mainMenuScene->m_isInGame = false;
  DebugLog("Opening main menu");
  m_mainMenuScene->ShowOverGame();
}

void TileEngine::OpenCharEditMenu(CharStack& character, int actionID) {
  if (!m_mainMenuScene) {
    DebugLog("ERROR: Cannot resume, no m_mainMenuScene yet");
    return;
  }
  if (infoGen.a_keyMap) infoGen.a_keyMap->OnKeyReleased(kKeyEscape);
  DebugLog("Opening char edit menu");
  engine::Director::getInstance()->pushScene(m_mainMenuScene);
  m_mainMenuScene->scheduleUpdate();
  m_mainMenuScene->m_charEdit.OpenCharEdit(&character, infoGen.a_xmlSheets, actionID, true);
}

// ---- The frame ----

void TileEngine::UpdateTileEngine(float /*dt*/) {
  if (!infoGen.a_counter || !infoGen.a_ui || !infoGen.a_timerM) return;  // torn down
  // The autosave's snapshot has its frame to itself; the month's view work follows.
  if (IsAutosaveDue()) {
    TakeDueAutosave();
  } else {
    RunDueMonthView();
  }
  UI* ui = infoGen.a_ui;
  UIDebug* profiler = ui->m_debug;
  TimerM* timers = infoGen.a_timerM;
  KeyMap* keys = infoGen.a_keyMap;
  OptionsData* options = infoGen.a_optionsData;
  const bool keysFree = keys && !keys->m_isCapturing;

  profiler->StartProfile("TotalTE");
  if (infoGen.a_uiFactory) infoGen.a_uiFactory->ClearLatches();

  // The play time waits in memory for the next write of the options (or the
  // program's end): a file write with its syncs every 5 s would stall frames.
  if (timers->IntervalPassed(5000, "AppRunTime") && infoGen.a_optionsFile) {
    OptionsFile* file = infoGen.a_optionsFile;
    file->SetOptionFloatUnsaved("gameplay", "appRunTime",
                                file->GetOptionFloat("gameplay", "appRunTime") + 0.00138889f, 8);
  }

  if (keysFree && options && options->a_isDevMode && keys->ConsumeFreshPress(kKeyGrave)) {
    options->a_isDebug = !options->a_isDebug;
    engine::Director::getInstance()->setDisplayStats(options->a_isDebug);
    DebugLogInt("Changing isDebug", options->a_isDebug ? 1 : 0);
  }
  if (keys && keys->ConsumeFreshPress(kKeyF10)) profiler->PrintAndClearProfile();
  if (keys && keys->ConsumeFreshPress(kKeyEscape)) {
    if (ui->IsAnyWindowOpen()) {
      ui->CloseAllWindows();
    } else {
      if (infoGen.a_audioM) infoGen.a_audioM->PauseAll();
      OpenMainMenu();
    }
  }
  if (keys && keys->ConsumeFreshPress(kKey9)) {
    DebugLogLongLong("Custom Calls Count", infoGen.a_randGen->GetStream(kRandEconomy).calls);
  }

  infoGen.a_myCam->UpdateCamera();
  if (infoGen.a_tileFull->LoadPicturesInView() == 0) infoGen.a_tileFull->MakeNextPartWhole();
  infoGen.a_inputM->UpdateAlerts();
  if (timers->IntervalPassed(64, "TEInput")) infoGen.a_inputM->UpdateMouse();
  ui->UpdateTimers();
  infoGen.a_animM->UpdateNamedTimers();
  RunTimedWork();

  const int elapsedMs = timers->Lap(TimerM::kMilliseconds, "GameplayTest");
  Counter* clock = infoGen.a_counter;
  const bool tickDue = AdvanceTickAccumulator(clock->m_gameSpeed, elapsedMs, m_tickAccumMs);

  const bool modal = ui->IsModalWindowOpen();
  if (keysFree && keys->ConsumeFreshPress(kKeySpace)) {
    ui->m_topDash->UpdateCashLabel(infoGen.a_pfm->m_cashAmtCents, true);
    clock->m_isPaused = !clock->m_isPaused;
    if (!clock->m_isPaused) {
      infoGen.a_inputM->AdvanceAutoModeAlert(2, 3);
      infoGen.a_inputM->AdvanceAutoModeAlert(1, 2);
      if (modal) {
        ui->m_dash->BounceForcePaused();
        ui->ShakeModalPopups();
      }
    }
  }
  ui->m_topDash->HighlightSpeedButton(clock->m_isPaused ? 0 : static_cast<int>(clock->m_gameSpeed));

  profiler->StartProfile("TE Update");
  bool newMonth = false;
  if (!clock->m_isPaused && (tickDue || m_monthTurnHeld) && !modal && HasHousehold()) newMonth = RunDueTick();
  infoGen.a_gom->ProcessRemovals();
  m_autosaveDue = m_autosaveDue || newMonth;
  if (m_autosave.serial != 0) CollectBackgroundSave();

  if (timers->IntervalPassed(1000, "GOMEveryLoop")) {
    std::vector<std::shared_ptr<VGO>> objects;
    for (const auto& [id, object] : infoGen.a_gom->GetObjects()) objects.push_back(object);
    for (const auto& object : objects) {
      if (object) object->EveryLoop();
    }
    if (!HasHousehold()) ui->m_dash->ShowGameOver();
  }
  profiler->AddProfileTime(false, "TE Update");

  if (timers->IntervalPassed(64, "TimeQuestM")) infoGen.a_questM->UpdateQuests();
  if (timers->IntervalPassed(150, "TimeUpdateMapEffects")) infoGen.a_tileFull->m_mapSprites.AddSprites();
  if (timers->IntervalPassed(96, "UpdateUI")) {
    ui->UpdatePanels();
    const bool godMode = options && options->a_godMode;
    ui->m_dash->SetForcePausedShown(ui->IsModalWindowOpen() && !godMode);
  }
  infoGen.a_inputM->UpdateKeyActions();
  profiler->AddProfileTime(false, "TotalTE");
}

bool TileEngine::RunDueTick() {
  // The windows the month's end closes go a frame before its turn: the map
  // drawn again under them and the month's rules would not fit one frame.
  if (infoGen.a_counter->IsLastHourOfMonth() && !m_monthTurnHeld) {
    CloseWindowsAtMonthEnd();
    m_monthTurnHeld = true;
    return false;
  }
  m_monthTurnHeld = false;
  return RunTick();
}

void TileEngine::RunTimedWork() {
  TimerM* timers = infoGen.a_timerM;
  AudioM* audio = infoGen.a_audioM;
  if (timers->IntervalPassed(64, "SoundUpdate") && audio) {
    audio->UpdateDelayedSounds(timers->Lap(TimerM::kMilliseconds, "UpdateUISounds"));
  }
  if (timers->IntervalPassed(1000, "MoodUpdate")) m_moodMusic->UpdateMusic();
  if (timers->IntervalPassed(5000, "UISoundCleanup") && audio) audio->CleanUpStoppedSounds();
  if (timers->IntervalPassed(128, "MusicUpdate") && audio) audio->UpdateMusicFadeOut();
  if (timers->IntervalPassed(256, "SoundAmbientUpdate")) {
    if (audio) audio->FadeAmbientSounds();
    m_moodMusic->UpdateAmbientSound();
  }
  if (timers->IntervalPassed(500, "SteamUpdate")) {
    if (infoGen.a_optionsData && infoGen.a_optionsData->a_steamActive) steam::SteamAPI_RunCallbacks();
    infoGen.a_achieveM->FlushPendingStats();
  }
  if (timers->IntervalPassed(64, "TileVisible")) {
    UIDebug* profiler = infoGen.a_ui->m_debug;
    profiler->StartProfile("TE TileVisible");
    infoGen.a_tileFull->UpdateVisibleTiles();
    profiler->AddProfileTime(false, "TE TileVisible");
  }
}

// ---- Saving ----

void TileEngine::AutoSave() {
  OptionsData* options = infoGen.a_optionsData;
  if (!options) return;
  if (!options->a_autosaveEndOfMonth) {
    DebugLog("Autosave at the end of the month is off");
    return;
  }
  const int slot = static_cast<int>(options->a_autosaveSlot);
  DebugLogInt("Saving", slot);
  const std::string name =
      MakeSaveFolderName(infoGen.a_xmlSheets->Translate("autoSaveFileName"), "autosave") + IntToString(slot);
  options->a_autosaveSlot = static_cast<float>((slot + 1) % kAutosaveSlots);
  // The save before is done first, so that its outcome (a failed one takes
  // its note back) is not taken for this one's.
  if (TheBackgroundSave().IsBusy()) DebugLog("The autosave before is still being written, waiting for it");
  WaitForBackgroundSave();
  CollectBackgroundSave();
  // The note goes in before the snapshot, so the game loaded from this save
  // holds it too and plays on exactly as the game that was never left; a
  // failed save takes it back out.
  NotesM* notes = infoGen.a_notesM;
  NotesM::PushedNote note;
  if (notes) note = notes->PushNoteToTakeBack(2, infoGen.a_xmlSheets->Translate("autoSaved"));
  // The game is taken whole now; the files are written beside it.
  SaveSnapshot snapshot;
  const SaveOutcome made = SnapshotGame(infoGen, name, snapshot);
  if (!made) {
    ReportFailedSave(name, made);
    if (notes) notes->TakeBackNote(std::move(note));
    return;
  }
  m_autosave.serial = TheBackgroundSave().Start(std::move(snapshot));
  m_autosave.savedBefore = m_savedAtTick;
  m_autosave.note = notes && !notes->GetNotes().empty() ? notes->GetNotes().front().a_noteString : "";
  if (infoGen.a_counter) m_savedAtTick = infoGen.a_counter->uniCount;
}

void TileEngine::TakeDueAutosave() {
  if (!m_autosaveDue) return;
  m_autosaveDue = false;
  AutoSave();
}

void TileEngine::CollectBackgroundSave() {
  const std::optional<FinishedSave> finished = TheBackgroundSave().TakeFinished();
  if (!finished || finished->serial != m_autosave.serial || m_autosave.serial == 0) return;
  m_autosave.serial = 0;
  if (finished->outcome) return;
  // The save failed after the game played on: its note goes, and the game
  // counts as saved when it was saved before.
  if (m_savedAtTick == finished->tick) m_savedAtTick = m_autosave.savedBefore;
  if (NotesM* notes = infoGen.a_notesM) {
    std::list<NoteStack>& list = notes->GetNotes();
    const auto note = std::find_if(list.begin(), list.end(),
                                   [this](const NoteStack& n) { return n.a_noteString == m_autosave.note; });
    if (note != list.end()) list.erase(note);
  }
  if (infoGen.a_xmlSheets && infoGen.a_ui && infoGen.a_ui->m_topDash) {
    infoGen.a_ui->m_topDash->PushErrorNote(TranslateOutcome(*infoGen.a_xmlSheets, finished->outcome,
                                                            finished->saveName));
  }
}

void TileEngine::ReportFailedSave(const std::string& saveName, const SaveOutcome& outcome) {
  DebugLogText("ERROR: The game was not saved", GetSaveFolderPath(ShownSaveName(saveName)) + ": " + outcome.reason);
  if (infoGen.a_xmlSheets && infoGen.a_ui && infoGen.a_ui->m_topDash) {
    infoGen.a_ui->m_topDash->PushErrorNote(TranslateOutcome(*infoGen.a_xmlSheets, outcome, saveName));
  }
}

bool TileEngine::SaveGameToDirectory(const std::string& saveName, const std::string& note) {
  TakeDueAutosave();
  WaitForBackgroundSave();
  CollectBackgroundSave();
  NotesM* notes = note.empty() ? nullptr : infoGen.a_notesM;
  NotesM::PushedNote pushed;
  if (notes) pushed = notes->PushNoteToTakeBack(2, note);
  const SaveOutcome outcome = SaveGameFolder(infoGen, saveName);
  if (outcome) {
    if (infoGen.a_counter) m_savedAtTick = infoGen.a_counter->uniCount;
    return true;
  }
  if (notes) notes->TakeBackNote(std::move(pushed));
  ReportFailedSave(saveName, outcome);
  return false;
}

bool TileEngine::LoadGameFromDirectory(const std::string& saveName) { return m_session.LoadGame(saveName); }

