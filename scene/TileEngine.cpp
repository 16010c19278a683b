#include "scene/TileEngine.h"

#include <algorithm>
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
constexpr int kAutosaveSlots = 5;

// The local time in the C library's ctime form, without its newline.
std::string LocalTimeText() {
  const std::time_t now = std::time(nullptr);
  char buffer[64] = {};
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(buffer, sizeof buffer, "%a %b %e %H:%M:%S %Y", &local);
  return buffer;
}

template <class T>
void DeleteSlot(T*& slot) {
  delete slot;
  slot = nullptr;
}

}  // namespace

long long InfluenceFromNetWorth(long long netWorth, long long baseline, long long unitPrice) {
  if (unitPrice < 1) return 0;
  const double units = 0.1 * static_cast<double>(netWorth - baseline) / static_cast<double>(unitPrice);
  const long long gain = std::max(0LL, static_cast<long long>(std::trunc(units)));
  return static_cast<long long>(std::trunc(std::sqrt(static_cast<double>(gain) + 49.0) - 7.0));
}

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
  infoGen.a_xmlSheets = new XMLSheets();
  infoGen.a_cityCatalogue = new CityCatalogue();
  infoGen.a_myCam = new MyCam();
  infoGen.a_ui = new UI();
  infoGen.a_gameView = infoGen.a_ui->GetGameView();
  infoGen.a_inputM = new InputM();
  infoGen.a_animM = new AnimM();
  infoGen.a_mapGen = new MapGen();
  infoGen.a_tileFull = new TileFull();
  infoGen.a_tipM = new TipM();
  infoGen.a_uiInfoBuilder = new UIInfoBuilder();
  infoGen.a_timerM = new TimerM();
}

void TileEngine::CreateNewGameManagers() {
  infoGen.a_gameData = new GameData();
  infoGen.a_notesM = new NotesM();
  infoGen.a_gom = new GOM();
  infoGen.a_randGen = new RandGen();
  infoGen.a_counter = new Counter();
  infoGen.a_peopleM = new PeopleM();
  infoGen.a_pathM = new PathM();
  infoGen.a_mapM = new MapM();
  infoGen.a_eventM = new EventM();
  infoGen.a_questM = new QuestM();
  infoGen.a_stackM = new StackM();
  infoGen.a_jobM = new JobM();
  infoGen.a_pfm = new PFM();
  infoGen.a_economyM = new EconomyM();
  infoGen.a_restateM = new RestateM();
  infoGen.a_firmM = new FirmM();
  infoGen.a_marketM = new MarketM();
  infoGen.a_moodM = new MoodM();
  infoGen.a_relationM = new RelationM();
  infoGen.a_richM = new RichM();
  infoGen.a_achieveM = new AchieveM();
}

void TileEngine::DistributeInfoGen() {
  const InfoGen bundle = infoGen;
  infoGen.a_cityCatalogue->SetInfoGen(bundle);
  infoGen.a_gom->SetInfoGen(bundle);
  for (const auto& [id, object] : infoGen.a_gom->GetObjects()) {
    if (object) object->Init(bundle, object);
  }
  infoGen.a_peopleM->SetInfoGen(bundle);
  infoGen.a_ui->SetInfoGen(bundle);
  infoGen.a_myCam->SetInfoGen(bundle);
  infoGen.a_inputM->SetInfoGen(bundle);
  infoGen.a_pathM->SetInfoGen(bundle);
  infoGen.a_animM->SetInfoGen(bundle);
  infoGen.a_mapGen->SetInfoGen(bundle);
  infoGen.a_tileFull->SetInfoGen(bundle);
  infoGen.a_mapM->SetInfoGen(bundle);
  infoGen.a_eventM->SetInfoGen(bundle);
  infoGen.a_questM->SetInfoGen(bundle);
  infoGen.a_stackM->Init(bundle);
  infoGen.a_jobM->SetInfoGen(bundle);
  infoGen.a_pfm->SetInfoGen(bundle);
  infoGen.a_economyM->SetInfoGen(bundle);
  infoGen.a_tipM->Init(bundle);
  infoGen.a_uiInfoBuilder->SetInfoGen(bundle);
  infoGen.a_restateM->SetInfoGen(bundle);
  infoGen.a_firmM->SetInfoGen(bundle);
  infoGen.a_marketM->SetInfoGen(bundle);
  infoGen.a_moodM->SetInfoGen(bundle);
  m_moodMusic->SetInfoGen(bundle);
  infoGen.a_relationM->SetInfoGen(bundle);
  infoGen.a_richM->SetInfoGen(bundle);
  infoGen.a_achieveM->SetInfoGen(bundle);
  m_dataStats.SetInfoGen(bundle);
}

bool TileEngine::InitTileEngine(UIFactory* uiFactory, TextureM* textureM, AudioM* audioM, OptionsData* optionsData,
                                ShaderM* shaderM, OptionsFile* optionsFile, KeyMap* keyMap, CustomData settings) {
  StoreMenuServices(uiFactory, textureM, audioM, optionsData, shaderM, optionsFile, keyMap);
  CreateSceneManagers();
  XMLSheets* sheets = infoGen.a_xmlSheets;
  const OptionsData options = optionsData ? *optionsData : OptionsData{};

  sheets->InitAllAvailableData(options);
  if (textureM) textureM->ScanArtFolders("");
  const std::vector<std::string> activeMods = ReadActiveModNames();
  sheets->AddModFolders(activeMods, {"modTypeCities"}, textureM, options);

  int cityID = settings.a_cityObjInfoID;
  if (IsLoadedGame()) {
    // The menu loads before it lets the running game go; a scene set up
    // without it loads here.
    if (!m_loadedSave && !LoadGameFromDirectory(m_loadFileName)) return false;
    InstallLoadedSave();
    cityID = infoGen.a_gameData->a_customData.a_cityObjInfoID;
  } else {
    CreateNewGameManagers();
  }
  const XMLInfo city = sheets->GetCityInfo(true, ObjInfo(cityID));

  infoGen.a_counter->m_gameSpeed = static_cast<float>(infoGen.a_gameData->a_lastGameSpeed);

  if (infoGen.a_gameData->a_uniqueID.empty()) {
    infoGen.a_gameData->a_uniqueID =
        LocalTimeText() + IntToString(infoGen.a_randGen->GetStream(kRandPresentation).RandInt());
    DebugLogText("UniqueTimeID", infoGen.a_gameData->a_uniqueID);
  }

  sheets->AddCityModFolders(cityID, textureM, options);
  sheets->AddModFolders(activeMods, {"", "modTypeGeneral", "modTypeCountry", "modTypeGameplay"}, textureM, options);

  const char* imageKeys[5] = {"default", "outerLeft", "outerRight", "outerTop", "outerBottom"};
  for (int i = 0; i < 5; ++i) m_cityImages[i] = city.GetText("image", imageKeys[i]);
  const bool edgesOff = options.a_turnOffMapEdge;
  if (textureM) textureM->PrefetchPictures(edgesOff ? std::vector<std::string>{m_cityImages[0]}
                                                    : std::vector<std::string>(m_cityImages, m_cityImages + 5));
  const engine::Size picture = textureM ? textureM->GetTextureRect(m_cityImages[0]) : engine::Size();
  const int columns = static_cast<int>(picture.width / kHexWidth);
  const int rows = static_cast<int>(picture.height / kHexRowStep);
  m_mapTiles = v2i(columns, rows);
  DebugLogInt2("Mapdim Expected", columns, rows);
  if (columns < kMinMapTiles || rows < kMinMapTiles) {
    DebugLogInt2("ERROR: City map too small to play, the game is not started; columns and rows", columns, rows);
    return false;
  }
  if (IsLoadedGame() && !(infoGen.a_gameData->a_mapSize == m_mapTiles)) {
    // Every tile index of the save would point elsewhere on this map.
    DebugLogText("ERROR: The save's map is not the city's map, the game is not started",
                 IntToString(infoGen.a_gameData->a_mapSize.x) + " x " + IntToString(infoGen.a_gameData->a_mapSize.y) +
                     " against " + IntToString(columns) + " x " + IntToString(rows));
    m_loadOutcome = SaveOutcome{false, kSaveOtherMapKey, "the save's map does not fit the city", "", ""};
    return false;
  }

  if (!IsLoadedGame()) {
    infoGen.a_gameData->a_mapSize = v2i(columns, rows);
    infoGen.a_gameData->a_customData = settings;
  }
  infoGen.a_gameData->a_customData.a_disableStockMarket =
      sheets->GetGameplayConstant("stockMarket", "disableStockMarket") != 0.0f;

  DistributeInfoGen();

  DebugLog("InitTileEngine Start");
  TimerM* timers = infoGen.a_timerM;
  timers->RealLap(TimerM::kMilliseconds, false, "InitTileEngine");

  infoGen.a_cityCatalogue->BuildCityCatalogue();
  infoGen.a_ui->CreatePanels();
  for (const auto& [id, object] : infoGen.a_gom->GetObjects()) {
    if (object) object->SetupVGO();
  }
  infoGen.a_peopleM->InitNeeds();
  infoGen.a_myCam->InitCamera();
  infoGen.a_inputM->InitInput();

  infoGen.a_pathM->m_mapSize = v2i(columns, rows);
  infoGen.a_tileFull->InitTileFull(columns, rows, columns / 4, rows / 4);

  MapM* map = infoGen.a_mapM;
  for (auto& [key, layer] : map->GetLayers()) ResizeTileGrid(*layer, columns, rows);
  map->m_birdSounds.clear();
  for (int i = 1; i <= 4; ++i) map->m_birdSounds.push_back("sfxBirdB" + IntToString(i));
  map->m_mapFeatures.InitRoadNames(cityID);
  infoGen.a_questM->InitQuestTypes();

  // The market's earnings book from its per-company books, ten years back.
  const Counter* clock = infoGen.a_counter;
  const int currentMonth = clock->year * Counter::kMonthsPerYear + clock->months;
  for (const auto& [company, book] : infoGen.a_marketM->m_companyHistory) {
    for (int month = currentMonth; month > currentMonth - 120; --month) {
      const long long earnings = book.GetMonthPeriod(month).GetIncome(kHistoryShareEarnings);
      if (earnings != 0) infoGen.a_marketM->m_massetEarnings.AddIncome(company, month, static_cast<double>(earnings));
    }
  }

  infoGen.a_relationM->ClampRelationWeights();
  // New and loaded games alike: the data may have dropped outcomes, or name sounds it must not.
  infoGen.a_peopleM->m_passionM.ValidatePassionOutcomes();
  if (audioM) {
    audioM->LoadMoodSongs(sheets);
    audioM->StopAllSounds();
  }

  map->LoadCityLayers(city, columns, rows);

  sheets->BuildPolicyEffects(*infoGen.a_gameData, infoGen.a_richM->GetPolicies());
  sheets->BuildIndustryWeights(*infoGen.a_gameData, city);

  if (IsLoadedGame()) {
    infoGen.a_randGen->RestoreStreams();
    infoGen.a_gom->InitAllObjects();
    infoGen.a_peopleM->PostLoadInit();
    infoGen.a_economyM->InitIndustries();
    infoGen.a_firmM->InitFirmsOnLoadFromVersion(m_loadedSaveVersion);
    infoGen.a_relationM->RemoveObsoletePreference();
    // The map is dressed again below, and the set-up shows the game again:
    // their draws must not move the loaded game's streams on from where the
    // save left them, or the game would go on another way than it would have.
    m_streamsAfterLoad = std::make_unique<RandGen>(*infoGen.a_randGen);
  } else {
    infoGen.a_economyM->InitEconomy();
    timers->RealLap(TimerM::kMilliseconds, true, "CreateMap");
    timers->RealLap(TimerM::kMilliseconds, false, "SetupMapM");
    map->InitTerrainFeatures(columns, rows);
    timers->RealLap(TimerM::kMilliseconds, true, "SetupMapM");
  }

  map->m_mapSites.AddFixedSites();
  if (!IsLoadedGame()) map->m_mapSites.AddStartSites();

  DebugLog("UpdateTileSprite Start");
  timers->RealLap(TimerM::kMilliseconds, false, "UpdateTileSprite");
  infoGen.a_tileFull->SetTileFullBaseMapSprite(m_cityImages[0], m_cityImages[1], m_cityImages[2], m_cityImages[3],
                                               m_cityImages[4]);
  infoGen.a_myCam->SetMapRect(infoGen.a_tileFull->GetCameraBounds());
  infoGen.a_tileFull->AddAllSiteButtons();
  infoGen.a_tileFull->m_mapSprites.InitMapSpriteStartingStuff();

  const std::string currency = options.a_usdOnly ? "US" : city.GetStatText("currencyCountry");
  infoGen.a_gameData->LoadCurrency(currency);
  timers->RealLap(TimerM::kMilliseconds, true, "UpdateTileSprite");

  timers->RealLap(TimerM::kMilliseconds, false, "WriteDataReports");
  m_dataStats.WriteDataReports();
  timers->RealLap(TimerM::kMilliseconds, true, "WriteDataReports");

  DebugLog("InitTileEngine End");
  timers->RealLap(TimerM::kMilliseconds, true, "InitTileEngine");
  timers->Lap(TimerM::kSeconds, "SavedPlayTime");
  return true;
}

void TileEngine::SetupStartingState() {
  XMLSheets* sheets = infoGen.a_xmlSheets;
  const XMLInfo city = sheets->GetCityInfo(true, ObjInfo(infoGen.a_gameData->a_customData.a_cityObjInfoID));
  DebugLogInt("IsLoadedGame()", IsLoadedGame() ? 1 : 0);
  const int columns = m_mapTiles.x;
  const int rows = m_mapTiles.y;
  PeopleM* people = infoGen.a_peopleM;

  if (IsLoadedGame() && m_rebuildPaths) BuildAllPathConnections();
  if (!IsLoadedGame()) {
    const v2i start = people->GetStartPosition();

    BuildAllPathConnections();

    infoGen.a_jobM->GenerateCityJobs();

    for (const auto& [key, character] : infoGen.a_gameData->a_customData.a_customCharacters) {
      // Members of working age come with the past of a job they qualify for.
      CharStack starting = character;
      starting.GenerateStartingQualifications(*sheets, infoGen.a_randGen->GetStream(kRandPresentation), *infoGen.a_jobM);
      people->CreatePerson(starting, start.x, start.y);
    }
    const std::vector<int> members = people->GetPersonIDs();
    for (std::size_t a = 0; a < members.size(); ++a) {
      for (std::size_t b = 0; b < members.size(); ++b) {
        if (members[a] < members[b]) {
          infoGen.a_relationM->ChangeRelation(members[a], members[b], kCauseHousehold, 0, 0.25f);
        }
      }
    }

    const auto money = static_cast<long long>(sheets->GetGameplayConstant("startConditions", "money"));
    infoGen.a_pfm->AddTransaction(money, kMoneyTypeGifts, false, 0, 0);

    // The market opens with the game, so the first home can be one on offer.
    infoGen.a_restateM->SpawnRentOffers();
    infoGen.a_restateM->SpawnSaleOffers();
    ChooseStartingHome();
  } else {
    infoGen.a_ui->m_summary->OpenSummary();
  }

  UITopDash* topDash = infoGen.a_ui->m_topDash;
  topDash->UpdateDateLabels();
  infoGen.a_ui->m_dash->RefreshCharSelect();
  topDash->UpdateCashLabel(infoGen.a_pfm->m_cashAmtCents, true);
  topDash->UpdateEconomyIndicators();
  topDash->UpdateInfluenceLauncher();
  if (infoGen.a_optionsData && infoGen.a_optionsData->a_enableTutorial) infoGen.a_ui->m_tutorial->OpenTutorial();

  if (!IsLoadedGame()) {
    people->ApplyStartConditions();
  } else {
    infoGen.a_questM->ShowActiveQuestPopups();
  }

  infoGen.a_myCam->SetPosition(HexToPixel(columns / 2, rows / 2));
  infoGen.a_myCam->JumpToZoom(3.0f);
  infoGen.a_inputM->RescaleMarkers();

  infoGen.a_questM->CreateQuest(kQuestFirst, 0);
  for (const ObjInfo& quest : sheets->GetGameplayConstantList("quests", "activate")) {
    infoGen.a_questM->CreateQuest(quest.a_objInfoID, 0);
  }
  if (m_streamsAfterLoad) {
    *infoGen.a_randGen = *m_streamsAfterLoad;
    m_streamsAfterLoad.reset();
  }
}

void TileEngine::BuildAllPathConnections() {
  const int columns = m_mapTiles.x;
  const int rows = m_mapTiles.y;
  DebugLog("PathConnections Start");
  infoGen.a_timerM->RealLap(TimerM::kMilliseconds, false, "PathConnections");
  const TileBounds bounds{0, 0, columns, rows};
  for (int i = 0; i < columns * rows; ++i) infoGen.a_pathM->BuildPathConnections(i % columns, i / columns, bounds);
  DebugLog("PathConnections End");
  infoGen.a_timerM->RealLap(TimerM::kMilliseconds, true, "PathConnections");
}

void TileEngine::ChooseStartingHome() {
  XMLSheets* sheets = infoGen.a_xmlSheets;
  RestateM* restate = infoGen.a_restateM;
  RandUnit& economy = infoGen.a_randGen->GetStream(kRandEconomy);
  const std::vector<ObjInfo> allowed = sheets->GetGameplayConstantList("startConditions", "restate");

  std::vector<HouseStack> candidates;
  for (const auto& [id, house] : restate->m_restatesForRent) {
    const bool listed = std::any_of(allowed.begin(), allowed.end(), [&house](const ObjInfo& entry) {
      return entry.a_objInfoID == house.a_objInfo.a_objInfoID;
    });
    if (listed) candidates.push_back(house);
  }
  if (candidates.empty()) {
    const int r = economy.RandInt();
    if (!allowed.empty()) {
      const ObjInfo entry = allowed[static_cast<std::size_t>(r) % allowed.size()];
      if (entry.a_objInfoID > 0) {
        DebugLog("No appropriate starting property found, creating site and restate");
        MapSites& sites = infoGen.a_mapM->m_mapSites;
        const int siteID = sites.SpawnRandomSiteFromGroup(entry, "spawn", "restate", "restateGroup");
        if (siteID < 1) {
          DebugLog("WARNING: Could not create starting restate, maybe not allowed in siteSpawn?");
        } else {
          HouseStack made;
          restate->RollLeaseMonths(made, sites.GetSite(siteID), entry);
          candidates.push_back(made);
        }
      }
    }
  }
  const int r = economy.RandInt();
  if (candidates.empty()) return;
  const HouseStack home = candidates[static_cast<std::size_t>(r) % candidates.size()];
  if (home.a_propertyID < 1) return;
  restate->AddRentedRestate(home, home.m_currentRentPrice);
  restate->RemoveRentOffer(home.a_propertyID);
  infoGen.a_peopleM->SetCurrentHome(home.a_propertyID);
  infoGen.a_ui->m_topDash->PushNote(2, sheets->Translate("movedIn", "HOUSEADDRESS", home.houseAddress), "", "");
}

void TileEngine::DestroyManagers() {
  if (m_managersDestroyed) return;
  m_managersDestroyed = true;
  // A save of this game still being written ends first (its lines logged).
  WaitForBackgroundSave();
  if (infoGen.a_counter && infoGen.a_peopleM) WriteGameReportIfAsked(infoGen);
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
  DeleteSlot(infoGen.a_mapGen);
  DeleteSlot(infoGen.a_gameData);
  DeleteSlot(infoGen.a_notesM);
  DeleteSlot(infoGen.a_gom);
  DeleteSlot(infoGen.a_randGen);
  DeleteSlot(infoGen.a_counter);
  DeleteSlot(infoGen.a_peopleM);
  DeleteSlot(infoGen.a_pathM);
  DeleteSlot(infoGen.a_mapM);
  DeleteSlot(infoGen.a_tileFull);
  DeleteSlot(infoGen.a_eventM);
  DeleteSlot(infoGen.a_questM);
  DeleteSlot(infoGen.a_stackM);
  DeleteSlot(infoGen.a_jobM);
  DeleteSlot(infoGen.a_timerM);
  DeleteSlot(infoGen.a_pfm);
  DeleteSlot(infoGen.a_economyM);
  DeleteSlot(infoGen.a_restateM);
  DeleteSlot(infoGen.a_firmM);
  DeleteSlot(infoGen.a_marketM);
  DeleteSlot(infoGen.a_relationM);
  DeleteSlot(infoGen.a_richM);
  DeleteSlot(infoGen.a_moodM);
  DeleteSlot(infoGen.a_achieveM);
  DeleteSlot(infoGen.a_cityCatalogue);
  DeleteSlot(infoGen.a_tipM);
  DeleteSlot(infoGen.a_uiInfoBuilder);
  // Records taken from the data store point into it: it goes last.
  DeleteSlot(infoGen.a_xmlSheets);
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

bool TileEngine::HasHousehold() const { return infoGen.a_peopleM && !infoGen.a_peopleM->m_personIDs.empty(); }

// ---- The frame ----

void TileEngine::UpdateTileEngine(float /*dt*/) {
  if (!infoGen.a_counter || !infoGen.a_ui || !infoGen.a_timerM) return;  // torn down
  UI* ui = infoGen.a_ui;
  UIDebug* profiler = ui->m_debug;
  TimerM* timers = infoGen.a_timerM;
  KeyMap* keys = infoGen.a_keyMap;
  OptionsData* options = infoGen.a_optionsData;
  const bool keysFree = keys && !keys->m_isCapturing;

  profiler->StartProfile("TotalTE");
  if (infoGen.a_uiFactory) infoGen.a_uiFactory->ClearLatches();

  if (timers->IntervalPassed(5000, "AppRunTime") && infoGen.a_optionsFile) {
    OptionsFile* file = infoGen.a_optionsFile;
    file->SetOptionFloat("gameplay", "appRunTime", file->GetOptionFloat("gameplay", "appRunTime") + 0.00138889f, 8);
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
  if (!clock->m_isPaused && tickDue && !modal && HasHousehold()) newMonth = RunTick();
  infoGen.a_gom->ProcessRemovals();
  if (newMonth) AutoSave();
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

// ---- The tick ----

bool TileEngine::RunTick() {
  Counter* clock = infoGen.a_counter;
  PeopleM* people = infoGen.a_peopleM;

  Step("QuestTimer");
  infoGen.a_questM->QuestEvent("QUESTTIMER", 0, 1);  // one game hour towards the quests' timer
  infoGen.a_questM->CountDownPassTime();

  Step("UpdateObjects");
  std::vector<std::shared_ptr<VGO>> objects;
  for (const auto& [id, object] : infoGen.a_gom->GetObjects()) objects.push_back(object);
  for (const auto& object : objects) {
    if (object) object->UpdateVGO();
  }

  const long long tick = clock->uniCount;
  if (tick % 26 == 0) {
    Step("ConsumeHouseholdPassive");
    people->ConsumeHouseholdPassive();
    people->m_homeService.UpdateServices();
  }
  if (tick % 28 == 0) {
    Step("DecayAssets");
    people->DecayHouseholdAssets();
    people->DecayPersonAssets();
  }
  Step("ConsumePersonPassive");
  people->ConsumePersonPassive();
  if (tick % 91 == 0) {
    Step("HomePassiveConsumption");
    infoGen.a_restateM->AddPassiveConsumption(people->m_currentHomeStackID, people->m_householdStock);
  }
  Step("CheckMoneyQuests");
  infoGen.a_pfm->CheckMoneyQuests();
  Step("FirmsWorked");
  infoGen.a_ui->m_debug->StartProfile("GS UpdFirmM");
  infoGen.a_firmM->Worked();
  infoGen.a_ui->m_debug->AddProfileTime(false, "GS UpdFirmM");

  if (clock->IsLastHourOfMonth()) EndOfMonth();
  Step("AdvanceClock");
  clock->AdvanceTick();
  infoGen.a_ui->m_topDash->UpdateDateLabels();

  if (clock->hours != 0) return false;
  Step("NewMonthSound");
  if (infoGen.a_audioM) {
    const std::list<std::string> sounds = {"sfxEndMonth1", "sfxEndMonth2"};
    infoGen.a_audioM->PlayUISound(
        PickFromList(sounds, static_cast<unsigned>(infoGen.a_randGen->GetStream(kRandPresentation).RandInt())));
  }
  StartNewMonth();
  Step("OpenSummary");
  infoGen.a_ui->m_summary->OpenSummary();
  infoGen.a_questM->CreateQuest(kQuestNewMonth, 0);
  if (!HasHousehold()) {
    for (UIParent* panel : infoGen.a_ui->GetPanels()) {
      panel->SetVisible(false);
      panel->ClearContent();
    }
  } else if (people->GetPerson(people->m_selectedPerson, false)) {
    infoGen.a_ui->m_dash->ShowPaction(people->m_selectedPerson);
  }
  return true;
}

void TileEngine::EndOfMonth() {
  UI* ui = infoGen.a_ui;
  Step("MonthEndStart");
  DebugLog("Month ending, processing stuff");

  Step("CloseWindows");
  ui->CloseAllWindows();
  for (const auto& [id, popup] : ui->GetPopups()) {
    if (popup->IsUIParentVisible() && popup->m_closeAtMonthEnd) popup->ClosePopup();
  }
  // The panel order restarts behind the windows that stay open, which keep their order.
  ui->CompactPanelOrders();

  Step("ClearIssues");
  infoGen.a_peopleM->m_issues.clear();
  Step("AgeNotes");
  ui->m_topDash->AgeNotes();
  Step("MonthlyPersonEvents");
  infoGen.a_relationM->MonthlyPersonEvents();
  Step("SitesMonthlyUpdate");
  infoGen.a_mapM->m_mapSites.MonthlyUpdate();
  Step("UpdateWithholdingRate");
  infoGen.a_pfm->UpdateWithholdingRate();
  Step("MonthlyHouseholdUpdate");
  infoGen.a_peopleM->MonthlyHouseholdUpdate();
  Step("FirmsEndOfMonth");
  for (auto& [id, firm] : infoGen.a_firmM->m_firms) firm.EndOfMonth();
  Step("MonthlyStaffEvents");
  infoGen.a_relationM->MonthlyStaffEvents();
  Step("PFMMonthlyUpdate");
  infoGen.a_pfm->MonthlyUpdate();
  Step("JobsEndOfMonth");
  infoGen.a_jobM->EndOfMonth();
  Step("Economy");
  infoGen.a_economyM->EndOfMonth();
  infoGen.a_marketM->EndOfMonth();
  Step("MonthlyRent");
  infoGen.a_restateM->ProcessMonthlyRent();
  Step("PolicyVotes");
  infoGen.a_richM->ProcessPolicyVotes();
  if (infoGen.a_gameData->a_customData.a_cityObjInfoID == kCityFenholt && infoGen.a_counter->GetTotalMonth() == 15) {
    Step("CityQuest");
    infoGen.a_questM->CreateQuest(kQuestFenholtMonth15, 0);
  }
  Step("GenerateCityJobs");
  infoGen.a_jobM->GenerateCityJobs();
  if (infoGen.a_counter->months == 6) {
    Step("PayTaxes");
    infoGen.a_pfm->PayTaxes();
  }
  Step("RecordNetWorth");
  infoGen.a_pfm->RecordNetWorth();
  Step("DeathCheck");
  for (int id : infoGen.a_peopleM->GetPersonIDs()) {
    if (const auto person = infoGen.a_peopleM->GetPerson(id, false)) person->Die();
  }
  if (!(infoGen.a_optionsData && infoGen.a_optionsData->a_noPause)) {
    Step("Pause");
    infoGen.a_counter->m_isPaused = true;
  }
}

void TileEngine::StartNewMonth() {
  Counter* clock = infoGen.a_counter;
  PeopleM* people = infoGen.a_peopleM;
  const int monthIndex = clock->GetTotalMonth();

  Step("MembersNewMonth");
  for (int id : people->GetPersonIDs()) {
    const auto person = people->GetPerson(id, false);
    if (!person) continue;
    person->m_experience.CheckDeathChance();
    person->m_experience.ApplyForcedActivity();
    if (!person->m_actionM.ApplyForcedActivity()) person->MoveToHomeTile();
    person->m_activityHours.TrimHistory(monthIndex - 120, clock->year - 10);
    person->m_experience.m_experienceBook.TrimHistory(monthIndex - 120, clock->year - 10);
  }
  Step("ReviewPlayerRestates");
  infoGen.a_restateM->ReviewPlayerRestates();
  Step("FirmsNewMonth");
  infoGen.a_firmM->NewMonthUpdate();
  Step("TrimBooks");
  PFM* pfm = infoGen.a_pfm;
  pfm->TrimBooks();

  RichM* rich = infoGen.a_richM;
  if (rich->m_influenceUnlocked) {
    Step("InfluenceFromNetWorth");
    const XMLInfo constants = infoGen.a_xmlSheets->GetGameplayConstantsInfo();
    const long long unitPrice = infoGen.a_economyM->GetInflatedPrice(constants, 100);
    if (unitPrice < 1) DebugLog("WARNING: Inflated price of 100 cents is not positive, no influence from net worth");
    const long long influence = InfluenceFromNetWorth(pfm->GetNetWorth(), pfm->GetNetWorthBaseline(), unitPrice);
    DebugLogLongLong("Influence from networth", influence);
    rich->m_influence[kInfluenceNetWorth] = static_cast<float>(influence);
    rich->m_influence[kInfluenceBase] = static_cast<float>(influence);
  }

  Step("MonthlyHistory");
  if (!infoGen.a_gameData->a_customData.a_disableStockMarket) infoGen.a_marketM->RecordMonthlyHistory();
  infoGen.a_economyM->RecordMonthlyHistory();
  infoGen.a_ui->m_topDash->UpdateEconomyIndicators();
  if (pfm->m_isBankrupt) {
    Step("DeclareBankruptcy");
    pfm->DeclareBankruptcy();
  }
  Step("CheckAchievements");
  infoGen.a_achieveM->CheckAchievements();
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
  std::list<NoteStack> notesBefore;
  if (notes) {
    notesBefore = notes->GetNotes();
    notes->PushNote(2, infoGen.a_xmlSheets->Translate("autoSaved"), "", "");
  }
  // The game is taken whole in this frame; the files are written beside it.
  SaveSnapshot snapshot;
  const SaveOutcome made = SnapshotGame(infoGen, name, snapshot);
  if (!made) {
    ReportFailedSave(name, made);
    if (notes) notes->GetNotes() = std::move(notesBefore);
    return;
  }
  m_autosave.serial = TheBackgroundSave().Start(std::move(snapshot));
  m_autosave.savedBefore = m_savedAtTick;
  m_autosave.note = notes && !notes->GetNotes().empty() ? notes->GetNotes().front().a_noteString : "";
  if (infoGen.a_counter) m_savedAtTick = infoGen.a_counter->uniCount;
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

bool TileEngine::SaveGameToDirectory(const std::string& saveName) {
  WaitForBackgroundSave();
  CollectBackgroundSave();
  const SaveOutcome outcome = SaveGameFolder(infoGen, saveName);
  if (outcome) {
    if (infoGen.a_counter) m_savedAtTick = infoGen.a_counter->uniCount;
    return true;
  }
  ReportFailedSave(saveName, outcome);
  return false;
}

bool TileEngine::LoadGameFromDirectory(const std::string& saveName) {
  DebugLogText("Loading game", GetSaveFolderPath(ShownSaveName(saveName)));
  m_loadOutcome = LoadGameFolder(saveName, m_loadedSave);
  if (m_loadOutcome) return true;
  DebugLogText("ERROR: The save could not be loaded",
               GetSaveFolderPath(ShownSaveName(saveName)) + ": " + m_loadOutcome.reason);
  return false;
}

void TileEngine::InstallLoadedSave() {
  SavedObjects& loaded = m_loadedSave->objects;
  infoGen.a_notesM = loaded.a_notesM.release();
  infoGen.a_gameData = loaded.a_gameData.release();
  infoGen.a_counter = loaded.a_counter.release();
  m_savedAtTick = infoGen.a_counter ? infoGen.a_counter->uniCount : -1;
  infoGen.a_randGen = loaded.a_randGen.release();
  infoGen.a_gom = loaded.a_gom.release();
  infoGen.a_peopleM = loaded.a_peopleM.release();
  infoGen.a_mapM = loaded.a_mapM.release();
  infoGen.a_eventM = loaded.a_eventM.release();
  infoGen.a_questM = loaded.a_questM.release();
  infoGen.a_stackM = loaded.a_stackM.release();
  infoGen.a_jobM = loaded.a_jobM.release();
  infoGen.a_pfm = loaded.a_pfm.release();
  infoGen.a_economyM = loaded.a_economyM.release();
  infoGen.a_restateM = loaded.a_restateM.release();
  infoGen.a_firmM = loaded.a_firmM.release();
  infoGen.a_marketM = loaded.a_marketM.release();
  infoGen.a_moodM = loaded.a_moodM.release();
  infoGen.a_relationM = loaded.a_relationM.release();
  infoGen.a_richM = loaded.a_richM.release();
  infoGen.a_achieveM = loaded.a_achieveM.release();
  infoGen.a_pathM = loaded.a_pathM.release();
  m_rebuildPaths = m_loadedSave->pathsRebuilt;
  m_loadedSaveVersion = m_loadedSave->version;
  m_loadedSave.reset();
}
