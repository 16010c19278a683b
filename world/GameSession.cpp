/*
 * Runs one game from set-up to tear-down: GameSession owns the InfoGen bundle of manager pointers,
 * creates or loads those managers, and hands each manager a copy of the bundle. It then builds the
 * map and the starting household, and advances play tick by tick with month-end and month-start
 * passes. Calls must come in this order: SetUp (which calls HandOutBundle and BuildGame), then
 * SetupStartingState, then RunTick repeatedly, and finally FinishGame. DeleteManagers frees every
 * pointer, the data store last. All screen work goes through Scene(), which falls back to a
 * NoScene when the session has none. For loaded games, a copy of the random streams taken during
 * set-up is restored at its end.
 */
#include "world/GameSession.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>
#include <utility>
#include <vector>

#include "actions/EventM.h"
#include "actions/QuestM.h"
#include "business/CityCatalogue.h"
#include "business/FirmM.h"
#include "business/JobM.h"
#include "business/StackM.h"
#include "core/CheckedMath.h"
#include "core/DebugLog.h"
#include "core/HexGeometry.h"
#include "core/ModFiles.h"
#include "core/OptionsData.h"
#include "core/PictureNames.h"
#include "core/RandGen.h"
#include "core/SavedRecordLog.h"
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
#include "people/NotesM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "people/RelationM.h"
#include "save/BackgroundSave.h"
#include "save/SaveFolders.h"
#include "world/AchieveM.h"
#include "world/CityIds.h"
#include "world/Counter.h"
#include "world/GOM.h"
#include "world/GameReport.h"
#include "world/MapGen.h"
#include "world/MapM.h"
#include "world/MoodM.h"
#include "world/PathM.h"
#include "world/VGO.h"

namespace game_session {

// The local time in the C library's ctime form, without its newline.
std::string LocalTimeText() {
  // Formats the current local time as weekday, month, day, time and year, matching ctime's layout
  // but without the newline. The 64-byte buffer holds that text with room to spare.
  const std::time_t now = std::time(nullptr);
  char buffer[64] = {};
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(buffer, sizeof buffer, "%a %b %e %H:%M:%S %Y", &local);
  return buffer;
}

// Deletes the pointee and nulls the slot, so a second DeleteManagers pass, such as the one in the
// destructor, deletes nothing twice.
template <class T>
void DeleteSlot(T*& slot) {
  delete slot;
  slot = nullptr;
}

// The scene of a game without a screen.
class NoScene final : public SessionScene {};

}  // namespace game_session

// Influence grows with the square root of the gain above the baseline. The difference comes from
// SubMoney, a tenth of it is divided by the unit price and truncated, and a negative result counts
// as 0. For example, net worth 1,000,000 with baseline 0 and price 100 gives 1000 units, and
// sqrt(1049) - 7 ≈ 25.4 truncates to 25. A gain of 0 gives sqrt(49) - 7 = 0. A unit price below 1
// returns 0 before any division.
long long InfluenceFromNetWorth(long long netWorth, long long baseline, long long unitPrice) {
  if (unitPrice < 1) return 0;
  const double units = 0.1 * static_cast<double>(SubMoney(netWorth, baseline)) / static_cast<double>(unitPrice);
  const long long gain = std::max(0LL, static_cast<long long>(std::trunc(units)));
  return static_cast<long long>(std::trunc(std::sqrt(static_cast<double>(gain) + 49.0) - 7.0));
}

GameSession::GameSession() = default;

GameSession::~GameSession() { DeleteManagers(); }

// Without a scene, calls go to one static NoScene, so callers never test m_scene themselves.
SessionScene& GameSession::Scene() {
  static game_session::NoScene none;
  return m_scene ? *m_scene : none;
}

// ---- Set-up ----

void GameSession::CreateServices() {
  // A shared data store is used as is and is not owned; otherwise a new one is created, which
  // DeleteManagers later frees.
  m_bundle.a_xmlSheets = m_sharedSheets ? m_sharedSheets : new XMLSheets();
  m_bundle.a_cityCatalogue = new CityCatalogue();
  m_bundle.a_mapGen = new MapGen();
  m_bundle.a_timerM = new TimerM();
}

// Only a new game creates these; a loaded game takes the same slots from its save in
// InstallLoadedSave instead.
void GameSession::CreateNewGameManagers() {
  m_bundle.a_gameData = new GameData();
  m_bundle.a_notesM = new NotesM();
  m_bundle.a_gom = new GOM();
  m_bundle.a_randGen = new RandGen();
  m_bundle.a_counter = new Counter();
  m_bundle.a_peopleM = new PeopleM();
  m_bundle.a_pathM = new PathM();
  m_bundle.a_mapM = new MapM();
  m_bundle.a_eventM = new EventM();
  m_bundle.a_questM = new QuestM();
  m_bundle.a_stackM = new StackM();
  m_bundle.a_jobM = new JobM();
  m_bundle.a_pfm = new PFM();
  m_bundle.a_economyM = new EconomyM();
  m_bundle.a_restateM = new RestateM();
  m_bundle.a_firmM = new FirmM();
  m_bundle.a_marketM = new MarketM();
  m_bundle.a_moodM = new MoodM();
  m_bundle.a_relationM = new RelationM();
  m_bundle.a_richM = new RichM();
  m_bundle.a_achieveM = new AchieveM();
}

void GameSession::HandOutBundle() {
  // Every manager gets the same copy of the bundle taken here, after all pointers are set. The GOM
  // receives it before its objects are initialised, and the scene is told last.
  const InfoGen bundle = m_bundle;
  m_bundle.a_cityCatalogue->SetInfoGen(bundle);
  m_bundle.a_gom->SetInfoGen(bundle);
  for (const auto& [id, object] : m_bundle.a_gom->GetObjects()) {
    if (object) object->Init(bundle, object);
  }
  m_bundle.a_peopleM->SetInfoGen(bundle);
  m_bundle.a_pathM->SetInfoGen(bundle);
  m_bundle.a_mapGen->SetInfoGen(bundle);
  m_bundle.a_mapM->SetInfoGen(bundle);
  m_bundle.a_eventM->SetInfoGen(bundle);
  m_bundle.a_questM->SetInfoGen(bundle);
  m_bundle.a_stackM->Init(bundle);
  m_bundle.a_jobM->SetInfoGen(bundle);
  m_bundle.a_pfm->SetInfoGen(bundle);
  m_bundle.a_economyM->SetInfoGen(bundle);
  m_bundle.a_restateM->SetInfoGen(bundle);
  m_bundle.a_firmM->SetInfoGen(bundle);
  m_bundle.a_marketM->SetInfoGen(bundle);
  m_bundle.a_moodM->SetInfoGen(bundle);
  m_bundle.a_relationM->SetInfoGen(bundle);
  m_bundle.a_richM->SetInfoGen(bundle);
  m_bundle.a_achieveM->SetInfoGen(bundle);
  Scene().BundleHandedOut(bundle);
}

void GameSession::ReadDataStore(const OptionsData& options, ArtFolderScanner* art) {
  XMLSheets* sheets = m_bundle.a_xmlSheets;
  // A shared store is already read, so reading and adding the city mods happen only for a store
  // this session owns. m_activeMods is kept for ReadModsOfCity.
  if (!m_sharedSheets) sheets->InitAllAvailableData(options);
  Scene().DataStoreRead();
  if (m_sharedSheets) return;
  m_activeMods = ReadActiveModNames();
  sheets->AddModFolders(m_activeMods, {"modTypeCities"}, art, options);
}

void GameSession::ReadModsOfCity(int cityID, const OptionsData& options, ArtFolderScanner* art) {
  if (m_sharedSheets) return;
  XMLSheets* sheets = m_bundle.a_xmlSheets;
  sheets->AddCityModFolders(cityID, art, options);
  sheets->AddModFolders(m_activeMods, {"", "modTypeGeneral", "modTypeCountry", "modTypeGameplay"}, art, options);
}

// Reads a store in the same order as ReadDataStore followed by ReadModsOfCity, but with no art
// scanner and no session state: base data, city mods, the city's own folders, then the general,
// country and gameplay mods.
void GameSession::ReadWholeDataStore(XMLSheets& sheets, int cityID, const OptionsData& options) {
  sheets.InitAllAvailableData(options);
  const std::vector<std::string> activeMods = ReadActiveModNames();
  sheets.AddModFolders(activeMods, {"modTypeCities"}, nullptr, options);
  sheets.AddCityModFolders(cityID, nullptr, options);
  sheets.AddModFolders(activeMods, {"", "modTypeGeneral", "modTypeCountry", "modTypeGameplay"}, nullptr, options);
}

bool GameSession::SetUp(const CustomData& settings, const std::string& loadName, const OptionsData& options,
                        ArtFolderScanner* art) {
  // Services are created only once, so a session set up again keeps its data store.
  if (!m_bundle.a_xmlSheets) CreateServices();
  XMLSheets* sheets = m_bundle.a_xmlSheets;
  m_isLoadedGame = !loadName.empty();
  ReadDataStore(options, art);

  int cityID = settings.a_cityObjInfoID;
  if (m_isLoadedGame) {
    // The menu loads before it lets the running game go; a game set up
    // without it loads here.
    if (!m_loadedSave && !LoadGame(loadName)) return false;
    InstallLoadedSave();
    // A loaded game takes its city from the save, not from the settings passed in.
    cityID = m_bundle.a_gameData->a_customData.a_cityObjInfoID;
  } else {
    CreateNewGameManagers();
  }
  const XMLInfo city = sheets->GetCityInfo(true, ObjInfo(cityID));

  m_bundle.a_counter->m_gameSpeed = static_cast<float>(m_bundle.a_gameData->a_lastGameSpeed);

  // A game gets its id only once: local time plus a random integer from the presentation stream. A
  // loaded game keeps the id its save holds.
  if (m_bundle.a_gameData->a_uniqueID.empty()) {
    m_bundle.a_gameData->a_uniqueID = game_session::LocalTimeText() +
                                      IntToString(m_bundle.a_randGen->GetStream(kRandPresentation).RandInt());
    DebugLogText("UniqueTimeID", m_bundle.a_gameData->a_uniqueID);
  }

  ReadModsOfCity(cityID, options, art);
  // Said once here, with the sheet and record, rather than as blanks met in play.
  if (art) ReportMissingPictures(*sheets, *art);

  const char* imageKeys[5] = {"default", "outerLeft", "outerRight", "outerTop", "outerBottom"};
  for (int i = 0; i < 5; ++i) m_cityImages[i] = city.GetText("image", imageKeys[i]);
  Scene().CityPicturesNamed(m_cityImages, options.a_turnOffMapEdge);
  const engine::Size picture = Scene().CityPictureSize(m_cityImages[0]);
  // The map size in tiles comes from the default city picture, divided by the hex width and row
  // step and truncated, so a partial hex at the edge is dropped.
  const int columns = static_cast<int>(picture.width / kHexWidth);
  const int rows = static_cast<int>(picture.height / kHexRowStep);
  m_mapTiles = v2i(columns, rows);
  DebugLogInt2("Mapdim Expected", columns, rows);
  if (columns < kMinMapTiles || rows < kMinMapTiles) {
    DebugLogInt2("ERROR: City map too small to play, the game is not started; columns and rows", columns, rows);
    return false;
  }
  GameData* data = m_bundle.a_gameData;
  if (m_isLoadedGame && !(data->a_mapSize == m_mapTiles)) {
    // Every tile index of the save would point elsewhere on this map.
    DebugLogText("ERROR: The save's map is not the city's map, the game is not started",
                 IntToString(data->a_mapSize.x) + " x " + IntToString(data->a_mapSize.y) + " against " +
                     IntToString(columns) + " x " + IntToString(rows));
    // Sets m_loadOutcome so the caller can show why the loaded game was refused.
    m_loadOutcome = SaveOutcome{false, kSaveOtherMapKey, "the save's map does not fit the city", "", ""};
    return false;
  }

  // Only a new game records the map size and settings; a loaded game already carries them and they
  // must stay.
  if (!m_isLoadedGame) {
    data->a_mapSize = v2i(columns, rows);
    data->a_customData = settings;
  }
  // The stock-market switch is read from the gameplay sheet on every set-up, so it overrides
  // whatever the settings or the save held.
  data->a_customData.a_disableStockMarket = sheets->GetGameplayConstant("stockMarket", "disableStockMarket") != 0.0f;

  HandOutBundle();
  BuildGame(city, cityID, options);
  return true;
}

void GameSession::BuildGame(const XMLInfo& city, int cityID, const OptionsData& options) {
  XMLSheets* sheets = m_bundle.a_xmlSheets;
  const int columns = m_mapTiles.x;
  const int rows = m_mapTiles.y;
  DebugLog("InitTileEngine Start");
  TimerM* timers = m_bundle.a_timerM;
  // Each timer label is lapped with false before its step and with true after it.
  timers->RealLap(TimerM::kMilliseconds, false, "InitTileEngine");

  m_bundle.a_cityCatalogue->BuildCityCatalogue();
  Scene().BuildInterface();
  // Every GOM object sets up its VGO after the interface is built and before the tiles are laid
  // out.
  for (const auto& [id, object] : m_bundle.a_gom->GetObjects()) {
    if (object) object->SetupVGO();
  }
  m_bundle.a_peopleM->InitNeeds();
  Scene().StartCameraAndInput();

  m_bundle.a_pathM->SetMapSize(v2i(columns, rows));
  Scene().LayOutTiles(columns, rows);

  MapM* map = m_bundle.a_mapM;
  for (auto& [key, layer] : map->GetLayers()) ResizeTileGrid(*layer, columns, rows);
  map->m_birdSounds.clear();
  // The bird sounds are named sfxBirdB1 through sfxBirdB4.
  for (int i = 1; i <= 4; ++i) map->m_birdSounds.push_back("sfxBirdB" + IntToString(i));
  map->m_mapFeatures.InitRoadNames(cityID);
  m_bundle.a_questM->InitQuestTypes();

  // The market's earnings book from its per-company books, ten years back.
  const Counter* clock = m_bundle.a_counter;
  const int currentMonth = clock->year * Counter::kMonthsPerYear + clock->months;
  for (const auto& [company, book] : m_bundle.a_marketM->m_companyHistory) {
    // Walks 120 months, the current one and the 119 before it, and adds only non-zero earnings to
    // the market's earnings book.
    for (int month = currentMonth; month > currentMonth - 120; --month) {
      const long long earnings = book.GetMonthPeriod(month).GetIncome(kHistoryShareEarnings);
      if (earnings != 0) m_bundle.a_marketM->m_massetEarnings.AddIncome(company, month, static_cast<double>(earnings));
    }
  }

  m_bundle.a_relationM->ClampRelationWeights();
  // New and loaded games alike: the data may have dropped outcomes, or name sounds it must not.
  m_bundle.a_peopleM->m_passionM.ValidatePassionOutcomes();
  Scene().LoadMusic();

  map->LoadCityLayers(city, columns, rows);

  sheets->BuildPolicyEffects(*m_bundle.a_gameData, m_bundle.a_richM->GetPolicies());
  sheets->BuildIndustryWeights(*m_bundle.a_gameData, city);

  // A loaded game restores its random streams and re-initialises its objects, people, industries,
  // money and firms from the save. A new game builds its economy and terrain instead.
  if (m_isLoadedGame) {
    m_bundle.a_randGen->RestoreStreams();
    m_bundle.a_gom->InitAllObjects();
    m_bundle.a_peopleM->PostLoadInit();
    m_bundle.a_economyM->InitIndustries();
    {
      // Now that the data and its mods are read: what an hour pays is what
      // the job sheets make of it.
      SavedRecordLog log(m_loadedMiscFile);
      // The log is scoped to this block so it ends before the firms are set up.
      HoldMoneyToSavedPrices(m_bundle, log);
    }
    m_bundle.a_firmM->InitFirmsOnLoadFromVersion(m_loadedSaveVersion);
    m_bundle.a_relationM->RemoveObsoletePreference();
    // The map is dressed again below, and the set-up shows the game again:
    // their draws must not move the loaded game's streams on from where the
    // save left them, or the game would go on another way than it would have.
    m_streamsAfterLoad = std::make_unique<RandGen>(*m_bundle.a_randGen);
  } else {
    m_bundle.a_economyM->InitEconomy();
    timers->RealLap(TimerM::kMilliseconds, true, "CreateMap");
    timers->RealLap(TimerM::kMilliseconds, false, "SetupMapM");
    map->InitTerrainFeatures(columns, rows);
    timers->RealLap(TimerM::kMilliseconds, true, "SetupMapM");
  }

  // Fixed sites are added for both new and loaded games; start sites are added only to a new game.
  map->m_mapSites.AddFixedSites();
  if (!m_isLoadedGame) map->m_mapSites.AddStartSites();

  DebugLog("UpdateTileSprite Start");
  timers->RealLap(TimerM::kMilliseconds, false, "UpdateTileSprite");
  Scene().DrawMap(m_cityImages);

  // With the US-only option the currency is always "US"; otherwise it is the city's
  // currencyCountry.
  const std::string currency = options.a_usdOnly ? "US" : city.GetStatText("currencyCountry");
  m_bundle.a_gameData->LoadCurrency(currency);
  timers->RealLap(TimerM::kMilliseconds, true, "UpdateTileSprite");

  Scene().SetUpDone();

  DebugLog("InitTileEngine End");
  timers->RealLap(TimerM::kMilliseconds, true, "InitTileEngine");
  timers->Lap(TimerM::kSeconds, "SavedPlayTime");
}

void GameSession::SetupStartingState() {
  XMLSheets* sheets = m_bundle.a_xmlSheets;
  const XMLInfo city = sheets->GetCityInfo(true, ObjInfo(m_bundle.a_gameData->a_customData.a_cityObjInfoID));
  DebugLogInt("IsLoadedGame()", IsLoadedGame() ? 1 : 0);
  const int columns = m_mapTiles.x;
  const int rows = m_mapTiles.y;
  PeopleM* people = m_bundle.a_peopleM;

  // A loaded game rebuilds its path connections only when the save asks for it; a new game always
  // builds them below.
  if (IsLoadedGame() && m_rebuildPaths) BuildAllPathConnections();
  if (!IsLoadedGame()) {
    // The start position is taken before anything is built, and every member is created on it.
    const v2i start = people->GetStartPosition();

    BuildAllPathConnections();

    m_bundle.a_jobM->GenerateCityJobs();

    for (const auto& [key, character] : m_bundle.a_gameData->a_customData.a_customCharacters) {
      // Members of working age come with the past of a job they qualify for.
      CharStack starting = character;
      starting.GenerateStartingQualifications(*sheets, m_bundle.a_randGen->GetStream(kRandPresentation), *m_bundle.a_jobM);
      people->CreatePerson(starting, start.x, start.y);
    }
    const std::vector<int> members = people->GetPersonIDs();
    // Each unordered pair of members gets one household relation, from the lower id to the higher.
    // For example, ids 1, 2 and 5 give (1,2), (1,5) and (2,5).
    for (std::size_t a = 0; a < members.size(); ++a) {
      for (std::size_t b = 0; b < members.size(); ++b) {
        if (members[a] < members[b]) {
          m_bundle.a_relationM->ChangeRelation(members[a], members[b], kCauseHousehold, 0, 0.25f);
        }
      }
    }

    // The starting money is booked as a gift transaction, so it shows in the household's books.
    const auto money = static_cast<long long>(sheets->GetGameplayConstant("startConditions", "money"));
    m_bundle.a_pfm->AddTransaction(money, kMoneyTypeGifts, false, 0, 0);

    // The market opens with the game, so the first home can be one on offer.
    m_bundle.a_restateM->SpawnRentOffers();
    m_bundle.a_restateM->SpawnSaleOffers();
    ChooseStartingHome();
    // The members hold their first items and statuses before their panels are first drawn.
    people->ApplyStartConditions();
  } else {
    // A loaded game shows its summary instead of being given members, money and a home.
    Scene().ShowLoadedSummary();
  }
  Scene().ShowStartingState();

  if (IsLoadedGame()) m_bundle.a_questM->ShowActiveQuestPopups();

  Scene().CentreCamera(columns, rows);

  // The first quest and the quests listed in the sheet are created for new and loaded games alike.
  m_bundle.a_questM->CreateQuest(kQuestFirst, 0);
  for (const ObjInfo& quest : sheets->GetGameplayConstantList("quests", "activate")) {
    m_bundle.a_questM->CreateQuest(quest.a_objInfoID, 0);
  }
  // Puts back the streams copied in BuildGame, so the draws made during set-up leave the loaded
  // game's randomness where the save had it.
  if (m_streamsAfterLoad) {
    *m_bundle.a_randGen = *m_streamsAfterLoad;
    m_streamsAfterLoad.reset();
  }
}

void GameSession::BuildAllPathConnections() {
  const int columns = m_mapTiles.x;
  const int rows = m_mapTiles.y;
  DebugLog("PathConnections Start");
  m_bundle.a_timerM->RealLap(TimerM::kMilliseconds, false, "PathConnections");
  const TileBounds bounds{0, 0, columns, rows};
  // Walks every tile in row order. For example, with 40 columns, i = 85 is tile (5, 2).
  for (int i = 0; i < columns * rows; ++i) m_bundle.a_pathM->BuildPathConnections(i % columns, i / columns, bounds);
  DebugLog("PathConnections End");
  m_bundle.a_timerM->RealLap(TimerM::kMilliseconds, true, "PathConnections");
}

void GameSession::ChooseStartingHome() {
  XMLSheets* sheets = m_bundle.a_xmlSheets;
  RestateM* restate = m_bundle.a_restateM;
  RandUnit& economy = m_bundle.a_randGen->GetStream(kRandEconomy);
  const std::vector<ObjInfo> allowed = sheets->GetGameplayConstantList("startConditions", "restate");

  std::vector<HouseStack> candidates;
  // Candidates are the rent offers whose record appears in the start-conditions list, so the
  // offers must have been spawned before this runs.
  for (const auto& [id, house] : restate->m_restatesForRent) {
    const bool listed = std::any_of(allowed.begin(), allowed.end(), [&house](const ObjInfo& entry) {
      return entry.a_objInfoID == house.a_objInfo.a_objInfoID;
    });
    if (listed) candidates.push_back(house);
  }
  if (candidates.empty()) {
    // The draw is made whether or not the list is empty, so the economy stream moves on by the
    // same number of draws in either case.
    const int r = economy.RandInt();
    if (!allowed.empty()) {
      const ObjInfo entry = allowed[static_cast<std::size_t>(r) % allowed.size()];
      if (entry.a_objInfoID > 0) {
        DebugLog("No appropriate starting property found, creating site and restate");
        MapSites& sites = m_bundle.a_mapM->m_mapSites;
        // A fallback home is spawned as a new site from the chosen list entry; a site id below 1
        // means none was made.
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
  // This draw, too, happens before the empty check, so the stream always advances here.
  const int r = economy.RandInt();
  if (candidates.empty()) return;
  const HouseStack home = candidates[static_cast<std::size_t>(r) % candidates.size()];
  // A home without a property id is not moved into. Otherwise it becomes a rented home, leaves the
  // offer list, and is set as the household's home with a moved-in note.
  if (home.a_propertyID < 1) return;
  restate->AddRentedRestate(home, home.m_currentRentPrice);
  restate->RemoveRentOffer(home.a_propertyID);
  m_bundle.a_peopleM->SetCurrentHome(home.a_propertyID);
  m_bundle.a_notesM->PushNote(2, sheets->Translate("movedIn", "HOUSEADDRESS", home.houseAddress), "", "");
}

// Returns true only on a tick that starts a new month, after the month-start work has run.
bool GameSession::RunTick() {
  Counter* clock = m_bundle.a_counter;
  PeopleM* people = m_bundle.a_peopleM;

  Step("QuestTimer");
  m_bundle.a_questM->QuestEvent("QUESTTIMER", 0, 1);  // one game hour towards the quests' timer
  m_bundle.a_questM->CountDownPassTime();

  Step("UpdateObjects");
  // The objects are copied first, so the loop walks a fixed list and holds each object alive even
  // if an update changes the GOM's map.
  std::vector<std::shared_ptr<VGO>> objects;
  for (const auto& [id, object] : m_bundle.a_gom->GetObjects()) objects.push_back(object);
  for (const auto& object : objects) {
    if (object) object->UpdateVGO();
  }

  const long long tick = clock->uniCount;
  // The periodic steps run when the tick count is a multiple of 26, 28 or 91. Tick 0 runs all
  // three, and tick 728, a multiple of both 26 and 28, runs the first two.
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
    m_bundle.a_restateM->AddPassiveConsumption(people->m_currentHomeStackID, people->m_householdStock);
  }
  Step("CheckMoneyQuests");
  m_bundle.a_pfm->CheckMoneyQuests();
  Step("FirmsWorked");
  m_bundle.View().StartProfile("GS UpdFirmM");
  m_bundle.a_firmM->Worked();
  m_bundle.View().StopProfile("GS UpdFirmM");

  // Month-end runs before the clock moves, while it still reads the month's last hour.
  if (clock->IsLastHourOfMonth()) EndOfMonth();
  Step("AdvanceClock");
  clock->AdvanceTick();
  Scene().ClockAdvanced();

  // After the advance, hour 0 means a new month has just begun; any other hour ends the tick here.
  if (clock->hours != 0) return false;
  Step("NewMonthSound");
  Scene().MonthBegins();
  StartNewMonth();
  Step("OpenSummary");
  Scene().NewMonthStarted();
  m_bundle.a_questM->CreateQuest(kQuestNewMonth, 0);
  Scene().NewMonthShown();
  return true;
}

void GameSession::EndOfMonth() {
  Step("MonthEndStart");
  DebugLog("Month ending, processing stuff");

  Step("CloseWindows");
  Scene().CloseWindowsAtMonthEnd();
  Scene().MonthEndSteps();

  Step("ClearIssues");
  m_bundle.a_peopleM->m_issues.clear();
  Step("AgeNotes");
  m_bundle.a_notesM->AgeNotes();
  Step("MonthlyPersonEvents");
  m_bundle.a_relationM->MonthlyPersonEvents();
  Step("SitesMonthlyUpdate");
  m_bundle.a_mapM->m_mapSites.MonthlyUpdate();
  Step("UpdateWithholdingRate");
  m_bundle.a_pfm->UpdateWithholdingRate();
  Step("MonthlyHouseholdUpdate");
  m_bundle.a_peopleM->MonthlyHouseholdUpdate();
  Step("FirmsEndOfMonth");
  for (auto& [id, firm] : m_bundle.a_firmM->m_firms) firm.EndOfMonth();
  Step("MonthlyStaffEvents");
  m_bundle.a_relationM->MonthlyStaffEvents();
  Step("PFMMonthlyUpdate");
  m_bundle.a_pfm->MonthlyUpdate();
  Step("JobsEndOfMonth");
  m_bundle.a_jobM->EndOfMonth();
  Step("Economy");
  m_bundle.a_economyM->EndOfMonth();
  m_bundle.a_marketM->EndOfMonth();
  Step("MonthlyRent");
  m_bundle.a_restateM->ProcessMonthlyRent();
  Step("PolicyVotes");
  m_bundle.a_richM->ProcessPolicyVotes();
  // The Fenholt quest fires only in that city and only at the end of total month 15.
  if (m_bundle.a_gameData->a_customData.a_cityObjInfoID == kCityFenholt && m_bundle.a_counter->GetTotalMonth() == 15) {
    Step("CityQuest");
    m_bundle.a_questM->CreateQuest(kQuestFenholtMonth15, 0);
  }
  Step("GenerateCityJobs");
  m_bundle.a_jobM->GenerateCityJobs();
  // Taxes are paid only at the end of the tax month, and net worth is recorded after them.
  if (m_bundle.a_counter->months == kTaxMonth) {
    Step("PayTaxes");
    m_bundle.a_pfm->PayTaxes();
  }
  Step("RecordNetWorth");
  m_bundle.a_pfm->RecordNetWorth();
  Step("DeathCheck");
  for (int id : m_bundle.a_peopleM->GetPersonIDs()) {
    if (const auto person = m_bundle.a_peopleM->GetPerson(id, false)) person->Die();
  }
  // The game pauses at every month end unless the options say not to pause; with no options at all
  // it pauses.
  if (!(m_bundle.a_optionsData && m_bundle.a_optionsData->a_noPause)) {
    Step("Pause");
    m_bundle.a_counter->m_isPaused = true;
  }
}

void GameSession::StartNewMonth() {
  Counter* clock = m_bundle.a_counter;
  PeopleM* people = m_bundle.a_peopleM;
  const int monthIndex = clock->GetTotalMonth();

  Step("MembersNewMonth");
  for (int id : people->GetPersonIDs()) {
    const auto person = people->GetPerson(id, false);
    if (!person) continue;
    person->m_experience.CheckDeathChance();
    person->m_experience.ApplyForcedActivity();
    // A member with no forced action is sent back to the home tile.
    if (!person->m_actionM.ApplyForcedActivity()) person->MoveToHomeTile();
    // Each member's books keep only the last 120 months and 10 years.
    person->m_activityHours.TrimHistory(monthIndex - 120, clock->year - 10);
    person->m_experience.m_experienceBook.TrimHistory(monthIndex - 120, clock->year - 10);
  }
  Step("ReviewPlayerRestates");
  m_bundle.a_restateM->ReviewPlayerRestates();
  Step("FirmsNewMonth");
  m_bundle.a_firmM->NewMonthUpdate();
  Step("TrimBooks");
  PFM* pfm = m_bundle.a_pfm;
  pfm->TrimBooks();

  RichM* rich = m_bundle.a_richM;
  // Influence from net worth applies only once it is unlocked, and it sets both the net-worth and
  // base influence to the same value.
  if (rich->m_influenceUnlocked) {
    Step("InfluenceFromNetWorth");
    const XMLInfo constants = m_bundle.a_xmlSheets->GetGameplayConstantsInfo();
    // The unit price is what 100 cents are worth after inflation, so influence keeps pace with
    // prices.
    const long long unitPrice = m_bundle.a_economyM->GetInflatedPrice(constants, 100);
    if (unitPrice < 1) DebugLog("WARNING: Inflated price of 100 cents is not positive, no influence from net worth");
    const long long influence = InfluenceFromNetWorth(pfm->GetNetWorth(), pfm->GetNetWorthBaseline(), unitPrice);
    DebugLogLongLong("Influence from networth", influence);
    rich->m_influence[kInfluenceNetWorth] = static_cast<float>(influence);
    rich->m_influence[kInfluenceBase] = static_cast<float>(influence);
  }

  Step("MonthlyHistory");
  // Market history is not recorded while the stock market is disabled, but the economy's history
  // always is.
  if (!m_bundle.a_gameData->a_customData.a_disableStockMarket) m_bundle.a_marketM->RecordMonthlyHistory();
  m_bundle.a_economyM->RecordMonthlyHistory();
  Scene().EconomyRecorded();
  // Bankruptcy is declared only after the month's history is recorded.
  if (pfm->m_isBankrupt) {
    Step("DeclareBankruptcy");
    pfm->DeclareBankruptcy();
  }
  Step("CheckAchievements");
  m_bundle.a_achieveM->CheckAchievements();
}

void GameSession::InstallLoadedSave() {
  // Each manager is moved out of the save's owning pointers into the bundle, which owns it from
  // then on and frees it in DeleteManagers. Services such as the data store and timers stay as
  // CreateServices made them.
  SavedObjects& loaded = m_loadedSave->objects;
  m_bundle.a_notesM = loaded.a_notesM.release();
  m_bundle.a_gameData = loaded.a_gameData.release();
  m_bundle.a_counter = loaded.a_counter.release();
  m_bundle.a_randGen = loaded.a_randGen.release();
  m_bundle.a_gom = loaded.a_gom.release();
  m_bundle.a_peopleM = loaded.a_peopleM.release();
  m_bundle.a_mapM = loaded.a_mapM.release();
  m_bundle.a_eventM = loaded.a_eventM.release();
  m_bundle.a_questM = loaded.a_questM.release();
  m_bundle.a_stackM = loaded.a_stackM.release();
  m_bundle.a_jobM = loaded.a_jobM.release();
  m_bundle.a_pfm = loaded.a_pfm.release();
  m_bundle.a_economyM = loaded.a_economyM.release();
  m_bundle.a_restateM = loaded.a_restateM.release();
  m_bundle.a_firmM = loaded.a_firmM.release();
  m_bundle.a_marketM = loaded.a_marketM.release();
  m_bundle.a_moodM = loaded.a_moodM.release();
  m_bundle.a_relationM = loaded.a_relationM.release();
  m_bundle.a_richM = loaded.a_richM.release();
  m_bundle.a_achieveM = loaded.a_achieveM.release();
  m_bundle.a_pathM = loaded.a_pathM.release();
  m_rebuildPaths = m_loadedSave->pathsRebuilt;
  m_loadedSaveVersion = m_loadedSave->version;
  m_loadedMiscFile = m_loadedSave->miscFile;
  // The emptied save is dropped once its version, file and path flag are copied.
  m_loadedSave.reset();
}


bool GameSession::HasHousehold() const { return m_bundle.a_peopleM && !m_bundle.a_peopleM->m_personIDs.empty(); }

// ---- Loading and the end ----

bool GameSession::LoadGame(const std::string& saveName) {
  DebugLogText("Loading game", GetSaveFolderPath(ShownSaveName(saveName)));
  m_loadOutcome = LoadGameFolder(saveName, m_loadedSave);
  // A loaded outcome converts to true on success; on failure its reason is logged and
  // m_loadOutcome keeps it for the caller.
  if (m_loadOutcome) return true;
  DebugLogText("ERROR: The save could not be loaded",
               GetSaveFolderPath(ShownSaveName(saveName)) + ": " + m_loadOutcome.reason);
  return false;
}

void GameSession::FinishGame() {
  // A save of this game still being written ends first (its lines logged).
  WaitForBackgroundSave();
  // The report is written only when the clock and people managers exist.
  if (m_bundle.a_counter && m_bundle.a_peopleM) WriteGameReportIfAsked(m_bundle);
}

void GameSession::DeleteManagers() {
  using game_session::DeleteSlot;
  DeleteSlot(m_bundle.a_mapGen);
  DeleteSlot(m_bundle.a_gameData);
  DeleteSlot(m_bundle.a_notesM);
  DeleteSlot(m_bundle.a_gom);
  DeleteSlot(m_bundle.a_randGen);
  DeleteSlot(m_bundle.a_counter);
  DeleteSlot(m_bundle.a_peopleM);
  DeleteSlot(m_bundle.a_pathM);
  DeleteSlot(m_bundle.a_mapM);
  DeleteSlot(m_bundle.a_eventM);
  DeleteSlot(m_bundle.a_questM);
  DeleteSlot(m_bundle.a_stackM);
  DeleteSlot(m_bundle.a_jobM);
  DeleteSlot(m_bundle.a_timerM);
  DeleteSlot(m_bundle.a_pfm);
  DeleteSlot(m_bundle.a_economyM);
  DeleteSlot(m_bundle.a_restateM);
  DeleteSlot(m_bundle.a_firmM);
  DeleteSlot(m_bundle.a_marketM);
  DeleteSlot(m_bundle.a_relationM);
  DeleteSlot(m_bundle.a_richM);
  DeleteSlot(m_bundle.a_moodM);
  DeleteSlot(m_bundle.a_achieveM);
  DeleteSlot(m_bundle.a_cityCatalogue);
  // The loaded save and the stream copy are owned here too, so they go with the managers.
  m_loadedSave.reset();
  m_streamsAfterLoad.reset();
  // Records taken from the data store point into it: it goes last. A shared
  // store outlives the game.
  if (m_bundle.a_xmlSheets == m_sharedSheets) {
    m_bundle.a_xmlSheets = nullptr;
  } else {
    DeleteSlot(m_bundle.a_xmlSheets);
  }
}
