// The game scene: set-up with every manager in its slot, teardown, the frame
// schedule, the tick and the month turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <string>
#include <vector>

#include "actions/QuestM.h"
#include "core/CheckedMath.h"
#include "core/RandGen.h"
#include "finance/EconomyM.h"
#include "finance/MoneyType.h"
#include "finance/PFM.h"
#include "finance/RestateM.h"
#include "finance/RichM.h"
#include "frontend/UIMainMenu.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "platform/engine/Director.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextureCache.h"
#include "save/BackgroundSave.h"
#include "tests/world/GameFixture.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/hud/UIDash.h"
#include "ui/hud/UISummary.h"
#include "ui/panels/UIPaction.h"
#include "ui/panels/UIStocks.h"
#include "ui/hud/UITopDash.h"
#include "ui/popups/UIPopup.h"
#include "world/CityIds.h"
#include "world/Counter.h"
#include "world/GOM.h"
#include "world/MapM.h"

namespace {

// The bundle's slots as an array, in their order: the simulation's, then the view's.
static_assert(sizeof(SimContext) == kSimContextSlotCount * sizeof(void*));
static_assert(sizeof(ViewContext) == kViewContextSlotCount * sizeof(void*));
static_assert(sizeof(InfoGen) == kInfoGenSlotCount * sizeof(void*));
static_assert(offsetof(SimContext, a_stackM) == 0 * sizeof(void*));
static_assert(offsetof(SimContext, a_gom) == 9 * sizeof(void*));
static_assert(offsetof(SimContext, a_counter) == 13 * sizeof(void*));
static_assert(offsetof(SimContext, a_xmlSheets) == 14 * sizeof(void*));
static_assert(offsetof(SimContext, a_optionsData) == 21 * sizeof(void*));
static_assert(offsetof(SimContext, a_notesM) == 25 * sizeof(void*));
static_assert(offsetof(SimContext, a_gameView) == 26 * sizeof(void*));
static_assert(offsetof(ViewContext, a_tileEngine) == 0 * sizeof(void*));
static_assert(offsetof(ViewContext, a_ui) == 3 * sizeof(void*));
static_assert(offsetof(ViewContext, a_uiInfoBuilder) == 13 * sizeof(void*));

std::vector<const void*> Slots(const InfoGen& bundle) {
  const auto* sim = reinterpret_cast<const void* const*>(&static_cast<const SimContext&>(bundle));
  const auto* view = reinterpret_cast<const void* const*>(&static_cast<const ViewContext&>(bundle));
  std::vector<const void*> slots(sim, sim + kSimContextSlotCount);
  slots.insert(slots.end(), view, view + kViewContextSlotCount);
  return slots;
}

// Slots that belong to the menu or the application delegate: the options
// record of the simulation's; the scene, keys, textures, sound, options file,
// widget factory and shaders of the view's.
const std::vector<int> kMenuSlots = {21, 27, 29, 32, 33, 34, 37, 38};

class GameSceneTest : public GameFixture {
 protected:
  // The step names of one call, recorded through the scene's observer.
  template <class Call>
  std::vector<std::string> Record(Call call) {
    std::vector<std::string> steps;
    m_scene->SetStepObserver([&steps](const std::string& step) { steps.push_back(step); });
    call();
    m_scene->SetStepObserver(nullptr);
    return steps;
  }
  Counter& Clock() { return *Bundle().a_counter; }
  long long Ticks() { return Bundle().a_counter->uniCount; }
  void Unpause(float speed) {
    m_scene->infoGen.a_counter->m_isPaused = false;
    m_scene->infoGen.a_counter->m_gameSpeed = speed;
  }
};

TEST_F(GameSceneTest, SetUpFillsEverySlotAndLendsTheMenusServices) {
  ASSERT_TRUE(StartGame());
  const std::vector<const void*> slots = Slots(Bundle());
  for (int i = 0; i < kInfoGenSlotCount; ++i) EXPECT_NE(slots[i], nullptr) << "slot " << i;
  EXPECT_EQ(Bundle().a_tileEngine, m_scene);
  EXPECT_EQ(Bundle().a_keyMap, &m_keys);
  EXPECT_EQ(Bundle().a_textureM, &m_textures);
  EXPECT_EQ(Bundle().a_audioM, &m_audio);
  EXPECT_EQ(Bundle().a_optionsFile, m_optionsFile.get());
  EXPECT_EQ(Bundle().a_uiFactory, &m_factory);
  EXPECT_EQ(Bundle().a_optionsData, &m_options);
  EXPECT_EQ(Bundle().a_shaderM, &m_shaders);
}

TEST_F(GameSceneTest, NewGameStartsPausedAtNormalSpeedWithItsHousehold) {
  ASSERT_TRUE(StartGame());
  EXPECT_TRUE(m_scene->infoGen.a_counter->m_isPaused);
  EXPECT_EQ(m_scene->infoGen.a_counter->m_gameSpeed, 6.0f);
  EXPECT_EQ(m_scene->m_updateRate, 120.0f);
  EXPECT_FALSE(m_scene->IsLoadedGame());

  const GameData& game = *Bundle().a_gameData;
  EXPECT_EQ(game.a_mapSize, v2i(64, 64));
  EXPECT_EQ(game.a_customData.a_cityObjInfoID, kCityFenholt);
  EXPECT_EQ(game.a_customData.a_customCharacters.size(), 1u);
  EXPECT_FALSE(game.a_customData.a_disableStockMarket);
  // "Www Mmm dd hh:mm:ss yyyy" then a draw of 1..120000.
  ASSERT_GT(game.a_uniqueID.size(), 25u);
  EXPECT_EQ(game.a_uniqueID[3], ' ');
  EXPECT_NE(game.a_uniqueID.find(':'), std::string::npos);
  EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(game.a_uniqueID.back())));

  const PeopleM& people = *Bundle().a_peopleM;
  ASSERT_EQ(people.m_personIDs.size(), 1u);
  const auto person = people.GetPerson(people.m_personIDs.front());
  ASSERT_TRUE(person);
  EXPECT_EQ(person->m_pos, v2i(34, 35));  // the city's start position
  EXPECT_EQ(person->m_needs.m_needs.at(1101), 750.0f);
  EXPECT_FALSE(people.m_needDecayRates.empty());

  EXPECT_EQ(Bundle().a_pfm->m_cashAmtCents, 250000 + 400000);  // the starting money and the starter loan
  EXPECT_EQ(Clock().uniCount, 0);
  EXPECT_EQ(Clock().months, 1);
  // The first quest (after those the starting statuses began).
  const std::vector<int>& quests = Bundle().a_questM->GetRequestedQuests();
  const auto first = std::find_if(quests.begin(), quests.end(), [](int quest) { return quest != 97901; });
  ASSERT_NE(first, quests.end());
  EXPECT_EQ(*first, 97001);

  // The four layers are read from the city's files at the map's size.
  MapM& map = *Bundle().a_mapM;
  EXPECT_EQ(map.m_mapSize, v2i(64, 64));
  for (auto& [key, layer] : map.GetLayers()) {
    EXPECT_EQ(layer->m_size, v2i(64, 64)) << key;
    EXPECT_EQ(layer->m_values.size(), 4096u) << key;
  }
  const auto& roads = map.m_mapSpawn.m_roadLayer.m_values;
  EXPECT_TRUE(std::any_of(roads.begin(), roads.end(), [](int v) { return v > 0; }));

  const std::vector<std::string> lines = TakeLines();
  EXPECT_TRUE(HasLine(lines, "Mapdim Expected: 64 64"));
  EXPECT_EQ(LinesStartingWith(lines, "ERROR: "), std::vector<std::string>{});
}

TEST_F(GameSceneTest, MapsSmallerThanFourByFourTilesAreRefused) {
  const struct {
    const char* name;
    int width, height;  // 0: no picture at all
    bool starts;
  } cases[] = {
      {"no city picture", 0, 0, false},
      {"three columns", 199, 500, false},
      {"three rows", 500, 155, false},
      {"four by four", 200, 156, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    boost::filesystem::remove("art/map/CityFenholt.png");
    if (c.width > 0) {
      auto* picture = new engine::Image();
      const std::vector<unsigned char> pixels(static_cast<std::size_t>(c.width) * c.height * 3, 90);
      ASSERT_TRUE(picture->initWithRawData(pixels.data(), pixels.size(), c.width, c.height, false));
      ASSERT_TRUE(picture->saveToFile("art/map/CityFenholt.png"));
      picture->release();
    }
    engine::Director::getInstance()->getTextureCache()->removeAllTextures();
    m_textures = TextureM();
    m_textures.ScanArtFolders("");
    TakeLines();
    EXPECT_EQ(StartGame(), c.starts);
    EXPECT_EQ(HasLineStartingWith(TakeLines(), "ERROR: City map too small to play"), !c.starts);
    DropGame();
  }
}

TEST_F(GameSceneTest, TeardownDeletesTheGamesObjectsAndKeepsTheMenusServices) {
  ASSERT_TRUE(StartGame());
  ASSERT_FALSE(m_factory.GetTrackedListeners().empty());
  ASSERT_GT(m_scene->getChildrenCount(), 0u);
  m_scene->DestroyManagers();

  const std::vector<const void*> slots = Slots(Bundle());
  for (int i = 0; i < kInfoGenSlotCount; ++i) {
    const bool menuSlot = std::find(kMenuSlots.begin(), kMenuSlots.end(), i) != kMenuSlots.end();
    EXPECT_EQ(slots[i] != nullptr, menuSlot) << "slot " << i;
  }
  EXPECT_EQ(m_scene->getChildrenCount(), 0u);
  EXPECT_TRUE(m_factory.GetTrackedListeners().empty());
  EXPECT_FALSE(engine::Director::getInstance()->getScheduler()->isScheduled("UpdateTileEngine", m_scene));
  EXPECT_TRUE(HasLine(TakeLines(), "GOM: Finished destroying"));

  // A frame reaching the torn-down scene does nothing; a second teardown neither.
  m_scene->UpdateTileEngine(0.016f);
  m_scene->DestroyManagers();

  // The menu's services go on to serve the next game.
  DropGame();
  ASSERT_TRUE(StartGame());
  EXPECT_EQ(Bundle().a_peopleM->m_personIDs.size(), 1u);
}

TEST_F(GameSceneTest, TheLastHourRunsTheMonthEndThenTheClockThenTheNewMonth) {
  ASSERT_TRUE(StartGame());
  Clock().hours = 727;
  Clock().months = 2;
  Clock().uniCount = 727;
  int hoursAtMonthEnd = -1;
  int hoursAtNewMonth = -1;
  std::vector<std::string> steps;
  m_scene->SetStepObserver([&](const std::string& step) {
    steps.push_back(step);
    if (step == "MonthEndStart") hoursAtMonthEnd = Clock().hours;
    if (step == "MembersNewMonth") hoursAtNewMonth = Clock().hours;
  });
  EXPECT_TRUE(m_scene->RunTick());
  EXPECT_EQ(hoursAtMonthEnd, 727);
  EXPECT_EQ(hoursAtNewMonth, 0);
  EXPECT_EQ(Clock().hours, 0);
  EXPECT_EQ(Clock().months, 3);
  EXPECT_EQ(Clock().uniCount, 728);

  auto at = [&steps](const std::string& step) { return std::find(steps.begin(), steps.end(), step) - steps.begin(); };
  EXPECT_LT(at("FirmsWorked"), at("MonthEndStart"));
  EXPECT_LT(at("Pause"), at("AdvanceClock"));
  EXPECT_LT(at("AdvanceClock"), at("NewMonthSound"));
  EXPECT_LT(at("NewMonthSound"), at("MembersNewMonth"));
  EXPECT_LT(at("CheckAchievements"), at("OpenSummary"));
  EXPECT_EQ(Bundle().a_questM->GetRequestedQuests().back(), 97431);
}

// The month's view work follows its turn one piece a frame, so that no frame
// builds and draws it all: the autosave's snapshot, then the summary built
// hidden, then shown, then the selected member's panel built anew. Other
// windows close a frame before the turn, the clock held for that frame; an
// open summary stays, showing the old month, until the new month's is shown
// in its place, so the map under it does not flash.
TEST_F(GameSceneTest, TheSummaryAndTheMembersPanelFollowTheMonthsTurnOneFrameEach) {
  for (const bool summaryOpen : {false, true}) {
    ASSERT_TRUE(StartGame());
    UI& ui = *Bundle().a_ui;
    const int member = Bundle().a_peopleM->m_selectedPerson;
    UIPaction* panel = ui.m_dash->FindPaction(member);
    ASSERT_NE(panel, nullptr);
    panel->SetVisible(false);
    ui.m_stocks->OpenStocks("", 0);
    if (summaryOpen) ui.m_summary->OpenSummary();
    const int opened = ui.m_summary->m_timesOpened;
    Clock().hours = Counter::kLastHourOfMonth;
    Unpause(72.0f);
    Frame(0);
    Frame(16);
    EXPECT_FALSE(ui.m_stocks->IsUIParentVisible());
    EXPECT_EQ(ui.m_summary->IsUIParentVisible(), summaryOpen);
    EXPECT_EQ(Clock().hours, Counter::kLastHourOfMonth);
    EXPECT_EQ(Clock().months, 1);
    // The month's turn pauses the clock: the frames after it run no tick.
    for (int i = 0; i < 10 && !Clock().m_isPaused; ++i) Frame(16);
    ASSERT_EQ(Clock().hours, 0);
    EXPECT_TRUE(m_scene->IsAutosaveDue());
    EXPECT_FALSE(ui.m_stocks->IsUIParentVisible());
    EXPECT_EQ(ui.m_summary->IsUIParentVisible(), summaryOpen);
    EXPECT_EQ(ui.m_summary->m_timesOpened, opened);

    Frame(16);
    EXPECT_FALSE(m_scene->IsAutosaveDue());
    EXPECT_EQ(ui.m_summary->m_timesOpened, opened);
    Frame(16);
    EXPECT_EQ(ui.m_summary->m_timesOpened, opened + 1);
    EXPECT_TRUE(ui.m_summary->IsSummaryPrepared());
    EXPECT_EQ(ui.m_summary->IsUIParentVisible(), summaryOpen);
    Frame(16);
    EXPECT_FALSE(ui.m_summary->IsSummaryPrepared());
    EXPECT_TRUE(ui.m_summary->IsUIParentVisible());
    EXPECT_FALSE(panel->IsUIParentVisible());
    Frame(16);
    EXPECT_TRUE(panel->IsUIParentVisible());
    Frame(16);
    EXPECT_EQ(ui.m_summary->m_timesOpened, opened + 1);
    DropGame();
    WaitForBackgroundSave();
  }
}

TEST_F(GameSceneTest, OtherHoursRunNoMonthStep) {
  ASSERT_TRUE(StartGame());
  Clock().hours = 726;
  const std::vector<std::string> steps = Record([&] { EXPECT_FALSE(m_scene->RunTick()); });
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "MonthEndStart"), 0);
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "MembersNewMonth"), 0);
  EXPECT_EQ(Clock().hours, 727);
}

TEST_F(GameSceneTest, DecemberRollsIntoJanuaryOfTheNextYear) {
  ASSERT_TRUE(StartGame());
  Clock().hours = 727;
  Clock().months = 12;
  Clock().year = 3;
  EXPECT_TRUE(m_scene->RunTick());
  EXPECT_EQ(Clock().months, 1);
  EXPECT_EQ(Clock().year, 4);
  EXPECT_EQ(Clock().hours, 0);
}

TEST_F(GameSceneTest, HouseholdWorkFollowsTheTickCount) {
  ASSERT_TRUE(StartGame());
  const struct {
    long long tick;
    std::vector<std::string> steps;
  } cases[] = {
      {0, {"QuestTimer", "UpdateObjects", "ConsumeHouseholdPassive", "DecayAssets", "ConsumePersonPassive",
           "HomePassiveConsumption", "CheckMoneyQuests", "FirmsWorked", "AdvanceClock"}},
      {26, {"QuestTimer", "UpdateObjects", "ConsumeHouseholdPassive", "ConsumePersonPassive", "CheckMoneyQuests",
            "FirmsWorked", "AdvanceClock"}},
      {28, {"QuestTimer", "UpdateObjects", "DecayAssets", "ConsumePersonPassive", "CheckMoneyQuests", "FirmsWorked",
            "AdvanceClock"}},
      {91, {"QuestTimer", "UpdateObjects", "ConsumePersonPassive", "HomePassiveConsumption", "CheckMoneyQuests",
            "FirmsWorked", "AdvanceClock"}},
      {5, {"QuestTimer", "UpdateObjects", "ConsumePersonPassive", "CheckMoneyQuests", "FirmsWorked", "AdvanceClock"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tick);
    Clock().uniCount = c.tick;
    Clock().hours = 5;
    EXPECT_EQ(Record([&] { m_scene->RunTick(); }), c.steps);
  }
}

std::vector<std::string> MonthEndSteps(bool taxes, bool cityQuest) {
  std::vector<std::string> steps = {"MonthEndStart",       "CloseWindows",         "ClearIssues",
                                    "AgeNotes",            "MonthlyPersonEvents",  "SitesMonthlyUpdate",
                                    "UpdateWithholdingRate", "MonthlyHouseholdUpdate", "FirmsEndOfMonth",
                                    "MonthlyStaffEvents",  "PFMMonthlyUpdate",     "JobsEndOfMonth",
                                    "Economy",             "MonthlyRent",          "PolicyVotes"};
  if (cityQuest) steps.push_back("CityQuest");
  steps.push_back("GenerateCityJobs");
  if (taxes) steps.push_back("PayTaxes");
  steps.insert(steps.end(), {"RecordNetWorth", "DeathCheck", "Pause"});
  return steps;
}

TEST_F(GameSceneTest, MonthEndRunsItsStepsInOrder) {
  ASSERT_TRUE(StartGame());
  const struct {
    const char* name;
    int month, year;
    bool taxes, cityQuest;
  } cases[] = {
      {"month 5", 5, 0, false, false},
      {"month 6 pays taxes", 6, 0, true, false},
      {"month 7", 7, 0, false, false},
      {"Fenholt's month 15", 3, 1, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Clock().months = c.month;
    Clock().year = c.year;
    EXPECT_EQ(Record([&] { m_scene->EndOfMonth(); }), MonthEndSteps(c.taxes, c.cityQuest));
  }
  EXPECT_EQ(Bundle().a_questM->GetRequestedQuests().back(), 97498);
}

// Month ends left before the text may be queued again; 0 when it may.
int CoolDownOf(const UI& ui, const std::string& text) {
  for (const NoteStack& note : ui.m_topDash->GetCoolDownNotes()) {
    if (note.a_noteString == text) return note.a_coolDown;
  }
  return 0;
}

TEST_F(GameSceneTest, MonthEndSettlesTheSmallThingsAndPauses) {
  m_options.a_enableTutorial = false;  // the tutorial's popups would stay in front of the windows
  ASSERT_TRUE(StartGame());
  UI& ui = *Bundle().a_ui;
  PeopleM& people = *Bundle().a_peopleM;
  IssueStack old;
  old.a_issueDescription = "last month";
  people.AddIssue(old, true);
  ui.m_topDash->PushNote(3, "old @RED@news@@\nsecond line", "", "");
  ui.m_topDash->QueueNote("The harbour is quiet", 2);
  ui.m_stocks->Open();  // a window in front
  UIPopup* closing = ui.GetFreePopup();
  closing->SetVisible(true);
  closing->m_closeAtMonthEnd = true;
  UIPopup* staying = ui.GetFreePopup();
  staying->SetVisible(true);
  m_options.a_godMode = true;  // no status notes of the members' month among the notes
  // Nor coin notes of rent and instalments.
  Bundle().a_restateM->m_rentedRestates.clear();
  Bundle().a_pfm->m_debtInvM.m_debts.clear();
  RandUnit& economy = Bundle().a_randGen->GetStream(kRandEconomy);
  const long long callsBefore = economy.calls;
  const float growthBefore = Bundle().a_economyM->m_economicGrowth;
  m_scene->infoGen.a_counter->m_isPaused = false;

  m_scene->EndOfMonth();
  // Emptied before the monthly steps, which file this month's notices.
  for (const IssueStack& issue : people.m_issues) EXPECT_NE(issue.a_issueDescription, "last month");
  // The window closed: only the selected member's action panel, which never closes, stands in front.
  EXPECT_EQ(ui.GetPanelOrder(), 1);
  EXPECT_FALSE(closing->IsUIParentVisible());
  EXPECT_TRUE(staying->IsUIParentVisible());
  // The notes pushed here, newest first, before the coin notes of the set-up's money.
  ASSERT_GE(ui.m_topDash->GetNotes().size(), 2u);
  EXPECT_EQ(ui.m_topDash->GetNotes().front().a_noteString, "old news");
  EXPECT_EQ(std::next(ui.m_topDash->GetNotes().begin())->a_noteString, "second line");
  EXPECT_EQ(CoolDownOf(ui, "The harbour is quiet"), 1);
  EXPECT_GT(economy.calls, callsBefore);  // the growth moved by a normal draw
  EXPECT_NE(Bundle().a_economyM->m_economicGrowth, growthBefore);
  EXPECT_TRUE(m_scene->infoGen.a_counter->m_isPaused);
  EXPECT_TRUE(HasLine(TakeLines(), "Month ending, processing stuff"));

  // A queued text may come again once its cool-down has run out; the notes stay.
  m_scene->EndOfMonth();
  EXPECT_EQ(CoolDownOf(ui, "The harbour is quiet"), 0);
  EXPECT_GE(ui.m_topDash->GetNotes().size(), 2u);
}

TEST_F(GameSceneTest, NoPauseKeepsTheGameRunningAfterTheMonthEnd) {
  ASSERT_TRUE(StartGame());
  m_options.a_noPause = true;
  m_scene->infoGen.a_counter->m_isPaused = false;
  const std::vector<std::string> steps = Record([&] { m_scene->EndOfMonth(); });
  EXPECT_FALSE(m_scene->infoGen.a_counter->m_isPaused);
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "Pause"), 0);
}

TEST_F(GameSceneTest, NewMonthRunsItsStepsInOrder) {
  ASSERT_TRUE(StartGame());
  EXPECT_EQ(Record([&] { m_scene->StartNewMonth(); }),
            (std::vector<std::string>{"MembersNewMonth", "ReviewPlayerRestates", "FirmsNewMonth", "TrimBooks",
                                      "MonthlyHistory", "CheckAchievements"}));
  // Influence once unlocked; bankruptcy after the market and economy history.
  Bundle().a_richM->m_influenceUnlocked = 1;
  Bundle().a_pfm->m_isBankrupt = true;
  EXPECT_EQ(Record([&] { m_scene->StartNewMonth(); }),
            (std::vector<std::string>{"MembersNewMonth", "ReviewPlayerRestates", "FirmsNewMonth", "TrimBooks",
                                      "InfluenceFromNetWorth", "MonthlyHistory", "DeclareBankruptcy",
                                      "CheckAchievements"}));
}

TEST_F(GameSceneTest, NewMonthKeepsTenYearsOfTheBooks) {
  ASSERT_TRUE(StartGame());
  PFM& pfm = *Bundle().a_pfm;
  Clock().months = 1;
  Clock().year = 12;  // month index 145
  for (int month : {10, 24, 25, 26, 144}) pfm.m_statementBook.AddIncome(kMoneyTypeGifts, month, 1.0);
  for (int month : {-460, -455, -454, 100}) pfm.m_netWorthBook.AddIncome(kMoneyTypeGifts, month, 1.0);
  m_scene->StartNewMonth();
  std::vector<int> kept;
  for (const auto& [month, period] : pfm.m_statementBook.GetMonthPeriods()) kept.push_back(month);
  EXPECT_EQ(kept, (std::vector<int>{25, 26, 144}));
  kept.clear();
  for (const auto& [month, period] : pfm.m_netWorthBook.GetMonthPeriods()) kept.push_back(month);
  EXPECT_EQ(kept, (std::vector<int>{-455, -454, 100}));
}

TEST(InfluenceFromNetWorth, GainInUnitsOfTheInflatedPrice) {
  const struct {
    long long netWorth, baseline, unit;
    long long influence;
  } cases[] = {
      {1000, 1000, 100, 0},          // no gain
      {1000 + 1200 * 100, 1000, 100, 6},  // 120 units: sqrt(169) - 7
      {1000 + 510 * 100, 1000, 100, 3},   // 51 units
      {1000 + 3510 * 100, 1000, 100, 13}, // 351 units
      {0, 100000, 100, 0},           // a loss gives nothing
      {5000000, 0, 0, 0},            // no usable price: no influence
      {-kMostMoneyCents, kMostMoneyCents, 1, 0},  // the ends of the money range: a loss, no overflow
  };
  for (const auto& c : cases) {
    EXPECT_EQ(InfluenceFromNetWorth(c.netWorth, c.baseline, c.unit), c.influence) << c.netWorth;
  }
}

TEST_F(GameSceneTest, AutosaveRotatesOverFiveSlots) {
  ASSERT_TRUE(StartGame());
  TakeLines();
  std::vector<std::string> saving;
  for (int i = 0; i < 5; ++i) m_scene->AutoSave();
  // The sixth autosave writes over the first slot.
  Bundle().a_pfm->m_cashAmtCents = 987654321;
  m_scene->AutoSave();
  WaitForBackgroundSave();  // the files are written beside the game
  for (const std::string& line : TakeLines()) {
    if (line.rfind("Saving: ", 0) == 0) saving.push_back(line);
  }
  EXPECT_EQ(saving, (std::vector<std::string>{"Saving: 0", "Saving: 1", "Saving: 2", "Saving: 3", "Saving: 4",
                                              "Saving: 0"}));
  EXPECT_EQ(m_options.a_autosaveSlot, 1.0f);
  for (int slot = 0; slot < 5; ++slot) {
    EXPECT_TRUE(boost::filesystem::exists("saves/Autosave" + std::to_string(slot) + "/misc.txt")) << slot;
  }
  EXPECT_FALSE(boost::filesystem::exists("saves/Autosave5"));
  EXPECT_NE(ReadWholeFile("saves/Autosave0/misc.txt").find(" 987654321 "), std::string::npos);
  EXPECT_EQ(ReadWholeFile("saves/Autosave1/misc.txt").find(" 987654321 "), std::string::npos);
  EXPECT_EQ(Bundle().a_ui->m_topDash->GetNotes().front().a_noteString, "The game was saved.");
}

// The autosave of a month waits for the next frame; a save by hand or the
// game's end before that frame takes it first, so it is never lost nor
// taken after something else.
TEST_F(GameSceneTest, ADueAutosaveIsTakenBeforeASaveByHandAndBeforeTheGameGoes) {
  for (const bool byHand : {true, false}) {
    ASSERT_TRUE(StartGame());
    m_options.a_autosaveSlot = 0.0f;
    boost::filesystem::remove_all("saves");
    Bundle().a_counter->hours = Counter::kLastHourOfMonth;
    Unpause(72.0f);
    Frame(0);
    for (int i = 0; i < 10 && !Bundle().a_counter->m_isPaused; ++i) Frame(16);
    ASSERT_TRUE(m_scene->IsAutosaveDue()) << byHand;
    TakeLines();
    if (byHand) {
      ASSERT_TRUE(m_scene->SaveGameToDirectory("ByHand"));
      EXPECT_FALSE(m_scene->IsAutosaveDue());
      const std::vector<std::string> lines = TakeLines();
      const auto autosave = std::find(lines.begin(), lines.end(), "Saving: 0");
      ASSERT_NE(autosave, lines.end());
      // The autosave's snapshot, then the save by hand's.
      EXPECT_EQ(std::count_if(autosave, lines.end(),
                              [](const std::string& line) { return line.rfind("SaveGameToDirectory PlayTime", 0) == 0; }),
                2);
      EXPECT_TRUE(boost::filesystem::exists("saves/ByHand/misc.txt"));
      EXPECT_TRUE(boost::filesystem::exists("saves/Autosave0/misc.txt"));
    }
    DropGame();
    WaitForBackgroundSave();
    EXPECT_TRUE(boost::filesystem::exists("saves/Autosave0/misc.txt")) << byHand;
    EXPECT_FALSE(boost::filesystem::exists("saves/Autosave1")) << byHand;
  }
}

TEST_F(GameSceneTest, AutosaveHonoursTheOption) {
  ASSERT_TRUE(StartGame());
  m_options.a_autosaveEndOfMonth = false;
  m_options.a_autosaveSlot = 3.0f;
  TakeLines();
  m_scene->AutoSave();
  const std::vector<std::string> lines = TakeLines();
  EXPECT_FALSE(HasLineStartingWith(lines, "Saving"));
  EXPECT_TRUE(HasLine(lines, "Autosave at the end of the month is off"));
  EXPECT_EQ(m_options.a_autosaveSlot, 3.0f);
}

TEST_F(GameSceneTest, NoTickWhilePausedAndTheFirstTickOnTheEleventhFrame) {
  ASSERT_TRUE(StartGame());
  Frame(0);  // the frame stopwatch starts
  for (int i = 0; i < 30; ++i) Frame(16);
  EXPECT_EQ(Ticks(), 0);  // a new game starts paused

  // The paused frames went on filling the accumulator (and dropping the ticks
  // that fell due); start from an empty one.
  EXPECT_LT(m_scene->m_tickAccumMs, 167);
  Unpause(6.0f);
  m_scene->m_tickAccumMs = 0;
  for (int i = 1; i <= 10; ++i) Frame(16);
  EXPECT_EQ(Ticks(), 0);
  Frame(16);
  EXPECT_EQ(Ticks(), 1);
  EXPECT_EQ(m_scene->m_tickAccumMs, 9);
}

TEST_F(GameSceneTest, AtTheFastestSpeedEveryFrameRunsOneTick) {
  ASSERT_TRUE(StartGame());
  Unpause(72.0f);
  Frame(0);
  for (int i = 0; i < 60; ++i) Frame(16);
  EXPECT_EQ(Ticks(), 60);
  Frame(100);  // a stall: dropped, no burst
  EXPECT_EQ(Ticks(), 60);
}

TEST_F(GameSceneTest, ASpeedAboveTheFrameRateRunsOneTickAFrame) {
  // At 1000 ticks a second five ticks' worth is 5 ms: every frame of a 60 or
  // a 30 fps window would once have counted as a stall and run nothing.
  ASSERT_TRUE(StartGame());
  Unpause(1000.0f);
  Frame(0);
  for (int i = 0; i < 30; ++i) Frame(16);
  EXPECT_EQ(Ticks(), 30);
  for (int i = 0; i < 30; ++i) Frame(33);
  EXPECT_EQ(Ticks(), 60);
  Frame(100);  // a real stall is still dropped
  EXPECT_EQ(Ticks(), 60);
}

TEST_F(GameSceneTest, NoTickUnderAModalWindowOrWithAnEmptyHousehold) {
  ASSERT_TRUE(StartGame());
  Unpause(72.0f);
  Frame(0);
  UIPopup* popup = Bundle().a_ui->GetFreePopup();
  popup->m_isModal = true;
  popup->SetVisible(true);
  for (int i = 0; i < 10; ++i) Frame(16);
  EXPECT_EQ(Ticks(), 0);
  EXPECT_EQ(Bundle().a_ui->m_dash->GetForcePausedLabel()->getOpacity(), 96);

  popup->ClosePopup();
  Frame(100);
  Frame(16);
  EXPECT_EQ(Ticks(), 1);
  EXPECT_EQ(Bundle().a_ui->m_dash->GetForcePausedLabel()->getOpacity(), 0);

  Bundle().a_peopleM->m_personIDs.clear();
  for (int i = 0; i < 70; ++i) Frame(16);
  EXPECT_EQ(Ticks(), 1);
  EXPECT_EQ(Bundle().a_ui->m_dash->GetGameOverLabel()->getOpacity(), 96);
}

// The household gone at a month's turn (its last member died in it): no
// member's panel stays with the one who died in it, the windows close, and the
// dashboard with its label and the top bar with the way to the menu stay.
TEST_F(GameSceneTest, AHouseholdGoneAtTheMonthsTurnLeavesNoMembersPanel) {
  ASSERT_TRUE(StartGame());
  UI& ui = *Bundle().a_ui;
  const int member = Bundle().a_peopleM->m_selectedPerson;
  ui.m_dash->ShowPaction(member);
  UIPaction* panel = ui.m_dash->FindPaction(member);
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->IsUIParentVisible());
  ui.m_stocks->OpenStocks("", 0);
  // The household ends in the month's own steps, as the death check ends it.
  PeopleM& people = *Bundle().a_peopleM;
  m_scene->SetStepObserver([&people](const std::string& step) {
    if (step == "MonthlyHouseholdUpdate") people.m_personIDs.clear();
  });
  Clock().hours = Counter::kLastHourOfMonth;
  Unpause(72.0f);
  Frame(0);
  for (int i = 0; i < 10 && Clock().hours != 0; ++i) Frame(16);
  ASSERT_EQ(Clock().hours, 0);
  for (int i = 0; i < 70; ++i) Frame(16);
  for (const UIPaction* any : ui.m_dash->GetPactions()) EXPECT_FALSE(any->IsUIParentVisible());
  EXPECT_FALSE(ui.m_stocks->IsUIParentVisible());
  EXPECT_TRUE(ui.m_dash->IsUIParentVisible());
  EXPECT_TRUE(ui.m_topDash->IsUIParentVisible());
  EXPECT_EQ(ui.m_dash->GetGameOverLabel()->getOpacity(), 96);
}

// The last member gone off the month's turn: the label's own step, every
// second, leaves no member's panel either.
TEST_F(GameSceneTest, AHouseholdGoneWithinTheMonthLeavesNoMembersPanel) {
  ASSERT_TRUE(StartGame());
  UI& ui = *Bundle().a_ui;
  const int member = Bundle().a_peopleM->m_selectedPerson;
  ui.m_dash->ShowPaction(member);
  ASSERT_TRUE(ui.m_dash->FindPaction(member)->IsUIParentVisible());
  Bundle().a_peopleM->m_personIDs.clear();
  for (int i = 0; i < 70; ++i) Frame(16);
  for (const UIPaction* any : ui.m_dash->GetPactions()) EXPECT_FALSE(any->IsUIParentVisible());
  EXPECT_EQ(ui.m_dash->GetGameOverLabel()->getOpacity(), 96);
}

TEST_F(GameSceneTest, AMonthAtTheFastestSpeedEndsInOrderAndPauses) {
  ASSERT_TRUE(StartGame());
  Unpause(72.0f);
  Frame(0);
  int monthEnds = 0;
  m_scene->SetStepObserver([&monthEnds](const std::string& step) { monthEnds += step == "MonthEndStart"; });
  for (int i = 0; i < 740 && !m_scene->infoGen.a_counter->m_isPaused; ++i) Frame(16);
  EXPECT_EQ(monthEnds, 1);
  EXPECT_EQ(Ticks(), 728);
  EXPECT_EQ(Clock().months, 2);
  EXPECT_TRUE(m_scene->infoGen.a_counter->m_isPaused);
  // The autosave waits for the next frame, which takes it first.
  std::vector<std::string> lines = TakeLines();
  EXPECT_FALSE(HasLine(lines, "Saving: 0"));
  EXPECT_TRUE(m_scene->IsAutosaveDue());
  Frame(16);
  EXPECT_FALSE(m_scene->IsAutosaveDue());
  EXPECT_EQ(Ticks(), 728);
  const std::vector<std::string> next = TakeLines();
  lines.insert(lines.end(), next.begin(), next.end());
  EXPECT_TRUE(HasLine(next, "Saving: 0"));
  EXPECT_EQ(LinesStartingWith(lines, "ERROR: "), std::vector<std::string>{});
  EXPECT_EQ(LinesStartingWith(lines, "BUG: "), std::vector<std::string>{});
}

TEST_F(GameSceneTest, SpaceFlipsThePause) {
  ASSERT_TRUE(StartGame());
  m_keys.OnKeyPressed(kKeySpace);
  Frame(16);
  EXPECT_FALSE(m_scene->infoGen.a_counter->m_isPaused);
  Frame(16);  // still held: no second flip
  EXPECT_FALSE(m_scene->infoGen.a_counter->m_isPaused);
  m_keys.OnKeyReleased(kKeySpace);
  m_keys.OnKeyPressed(kKeySpace);
  Frame(16);
  EXPECT_TRUE(m_scene->infoGen.a_counter->m_isPaused);
  const auto& speeds = Bundle().a_ui->m_topDash->GetSpeedButtons();
  EXPECT_EQ(speeds.at(0)->a_back->getColor(), engine::Color3B(255, 255, 255));  // the pause button is lit
  EXPECT_EQ(speeds.at(2)->a_back->getColor(), engine::Color3B(127, 127, 127));
}

TEST_F(GameSceneTest, EscapeClosesWindowsFirstThenOpensTheMenu) {
  ASSERT_TRUE(StartGame());
  Bundle().a_ui->m_summary->SetVisible(true);
  TakeLines();
  m_keys.OnKeyPressed(kKeyEscape);
  Frame(16);
  EXPECT_FALSE(Bundle().a_ui->m_summary->IsUIParentVisible());
  EXPECT_FALSE(HasLine(TakeLines(), "Opening main menu"));

  // No window open: the menu, which this scene does not know.
  m_keys.OnKeyReleased(kKeyEscape);
  m_keys.OnKeyPressed(kKeyEscape);
  Frame(16);
  EXPECT_TRUE(HasLine(TakeLines(), "ERROR: Cannot resume, no m_mainMenuScene yet"));
}

TEST_F(GameSceneTest, EscapeWithNoWindowOpenShowsTheMenuOverTheGame) {
  ASSERT_TRUE(StartGame());
  auto* menu = new UIMainMenu();
  ASSERT_TRUE(menu->init());
  menu->m_isInGame = true;
  m_scene->m_mainMenuScene = menu;
  TakeLines();
  m_keys.OnKeyPressed(kKeyEscape);
  Frame(16);
  const std::vector<std::string> lines = TakeLines();
  EXPECT_TRUE(HasLine(lines, "Setting isInGame: 0"));
  EXPECT_TRUE(HasLine(lines, "Opening main menu"));
  EXPECT_FALSE(menu->m_isInGame);
  EXPECT_FALSE(m_keys.IsKeyHeld(kKeyEscape));  // the menu does not see it held
  // The game stays alive underneath.
  EXPECT_NE(Bundle().a_counter, nullptr);
  engine::Director::getInstance()->reset();
  menu->release();
}

TEST_F(GameSceneTest, F10PrintsAndClearsTheProfile) {
  ASSERT_TRUE(StartGame());
  Frame(16);
  TakeLines();
  m_keys.OnKeyPressed(kKeyF10);
  Frame(16);
  const std::vector<std::string> lines = TakeLines();
  EXPECT_TRUE(HasLine(lines, "============================="));
  EXPECT_TRUE(HasLineStartingWith(lines, "TotalTE"));
}

}  // namespace
