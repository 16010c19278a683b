// What the end of an action does: money, repeat bookkeeping and meetings
// common to every action, and the special endings that found, sell and move
// firms, interview, rent, buy and move, and pay for wares.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "actions/QuestM.h"
#include "business/FirmM.h"
#include "business/JobM.h"
#include "business/StockRules.h"
#include "core/OptionsData.h"
#include "core/TextConv.h"
#include "finance/MoneyType.h"
#include "finance/RestateM.h"
#include "platform/engine/Label.h"
#include "platform/engine/ui/Layout.h"
#include "tests/actions/ActionFixture.h"
#include "tests/support/FakeUserStats.h"
#include "ui/panels/UILoan.h"
#include "ui/popups/UIPopup.h"
#include "world/AchieveM.h"
#include "world/Counter.h"
#include "world/MapM.h"
#include "world/MoodM.h"
#include "world/mood_type.h"

namespace {

// Five activities for these tests: one with a preference, one with a global repeat interval, and
// three whose endings register a firm, close a firm and open the loan window.
const char* const kEndingActivities = R"(<?xml version="1.0" encoding="UTF-8"?>
<activities>
  <activity><id>70961</id><stats active="1"/><desc name="Dance at the Lantern"/>
    <action hours="2"><pref id="10065" amt="1"/></action></activity>
  <activity><id>70962</id><stats active="1"/><desc name="Harbour meeting"/>
    <action hours="2" interval="2" intervalGlobal="1"/></activity>
  <activity><id>70963</id><stats active="1"/><desc name="Register a business"/>
    <action hours="1" ending="NewFirm"/></activity>
  <activity><id>70964</id><stats active="1"/><desc name="Close the business"/>
    <action hours="1" ending="CloseFirm"/></activity>
  <activity><id>70965</id><stats active="1"/><desc name="See the bank"/>
    <action hours="1" ending="Borrow"/></activity>
</activities>
)";

// Each chest records the shop money of -1000 as its buy price, and buying one takes 1000 from the
// cash.
const char* const kEndingWares = R"(<?xml version="1.0" encoding="UTF-8"?>
<wares>
  <ware><id>20991</id><stats active="1" usageHours="1000" decayHours="10000"/><desc name="Tool chest"/>
    <shop money="-1000" finType="2117" type="household"/></ware>
</wares>
)";

// While this quest is open it waits for a job, and the interview test relies on that to make a
// hire certain.
const char* const kJobQuest = R"(<?xml version="1.0" encoding="UTF-8"?>
<quests>
  <quest><id>97990</id><stats active="1"/><desc name="Find work"/><nextStage1 questType="QUESTCHARHASJOB"/></quest>
</quests>
)";

// The id matches the ware in kEndingWares.
constexpr int kToolChest = 20991;
constexpr int kPeatStove = 20204;  // a fixed item

// Supplies the three data files and small helpers that read the bundle's firms, property, jobs,
// notes and popups. Tests change state directly and then call EndAction on the queue.
class ActionEndingsTest : public ActionFixture {
 protected:
  void WriteTestData() override {
    WriteTextFile("data/activities/endingsTest.xml", kEndingActivities);
    WriteTextFile("data/wares/endingsTest.xml", kEndingWares);
    WriteTextFile("data/quests/endingsTest.xml", kJobQuest);
  }

  // One tick per action. The activity id stays 0 for kinds that need no activity.
  PlayerAction Action(const std::string& kind, int activityID = 0) const {
    PlayerAction action;
    action.a_actionType = kind;
    action.a_actionObjInfoID = activityID;
    action.a_actionTicks = 1;
    return action;
  }
  FirmM& Firms() { return *Bundle().a_firmM; }
  RestateM& Restate() { return *Bundle().a_restateM; }
  JobM& Jobs() { return *Bundle().a_jobM; }
  // The statement book's period for the counter's current month. Tests copy it before an action
  // and subtract it afterwards, so only that action's money is compared.
  IncomePeriod Month() const { return m_pfm->m_statementBook.GetMonthPeriod(Bundle().a_counter->GetTotalMonth()); }
  // Kept in the order GetNotes returns, which one test expects to be newest first.
  std::vector<std::string> NoteTexts() const {
    std::vector<std::string> texts;
    for (const NoteStack& note : Bundle().a_ui->m_topDash->GetNotes()) texts.push_back(note.a_noteString);
    return texts;
  }
  // The ids of the open popups.
  std::vector<std::string> PopupRequests() const {
    std::vector<std::string> asked;
    // Hidden popups and popups with an empty id are skipped.
    for (const auto& [index, popup] : Bundle().a_ui->GetPopups()) {
      if (popup->IsUIParentVisible() && !popup->m_popupID.empty()) asked.push_back(popup->m_popupID);
    }
    return asked;
  }
  // The open popup of the id; null when none is open.
  const UIPopup* OpenPopupOf(const std::string& popupID) const {
    for (const auto& [index, popup] : Bundle().a_ui->GetPopups()) {
      if (popup->IsUIParentVisible() && popup->m_popupID == popupID) return popup.get();
    }
    return nullptr;
  }
  // How many finds the open search popup of the title shows; -1 when none is open.
  int FindsShown(const std::string& title) const {
    // A search popup has an empty id. It matches when exactly one label equals the title wrapped
    // at 36; its other children are counted as icons, one per find. The first matching popup
    // decides the result.
    for (const auto& [index, popup] : Bundle().a_ui->GetPopups()) {
      if (!popup->IsUIParentVisible() || !popup->m_popupID.empty()) continue;
      int labels = 0;
      int icons = 0;
      for (engine::Node* child : popup->GetContentLayout()->getChildren()) {
        const auto* label = dynamic_cast<const engine::Label*>(child);
        if (label && label->getString() == WrapText(title, 36)) ++labels;
        if (!label) ++icons;
      }
      if (labels == 1) return icons;
    }
    return -1;
  }
  bool AskedFor(const std::string& prefix) const {
    for (const std::string& asked : PopupRequests()) {
      // This is a prefix test, so "CreateMeetPersonPopup" matches an id that has more text after
      // it.
      if (asked.rfind(prefix, 0) == 0) return true;
    }
    return false;
  }
  // The map must hold at least one site, since begin() is dereferenced without a check.
  Site AnySite() const { return Bundle().a_mapM->m_mapSites.m_sites.begin()->second; }
  // A property the household owns at a site of the map.
  HouseStack Own(const std::string& address) {
    // Registers the property at a value of 100000 under a fresh fin id and returns the stored
    // copy, not the local one.
    HouseStack house;
    house.a_propertyID = m_pfm->GetNextValidFinID();
    house.a_objInfo = ObjInfo(57101);
    house.a_siteID = AnySite().a_siteID;
    house.a_siteIntPos = AnySite().a_siteIntPos;
    house.houseAddress = address;
    Restate().AddOwnedRestate(house, 100000);
    return Restate().GetOwnedRestate(house.a_propertyID);
  }
  // The single job, 777 at site -5, lets the move test check that the job's site follows the firm.
  // A property id of 0 means no premises, so no occupant state is set.
  int AddFirmAt(int propertyID) {
    FirmStack firm;
    firm.a_houseStackID = propertyID;
    JobStack job;
    job.a_jobID = 777;
    job.a_jobInfoID = 30001;
    job.a_jobSiteID = -5;
    firm.m_jobs[job.a_jobID] = job;
    const int id = Firms().CreateFirm(firm).a_firmID;
    if (propertyID > 0) Restate().SetOccupantState(propertyID, kOccupantBusiness);
    return id;
  }
};

// ---- Common effects ----

TEST_F(ActionEndingsTest, AnActivitysIncomeIsPaidOnceAtItsEndAndACostNotAgain) {
  // Money type 2041 is checked for income and 2151 for expense. Cash is reset on each pass so a
  // cost never fails for lack of money.
  const struct {
    int activity, amount;
    long long income2041, expense2151;
  } cases[] = {
      {70901, 1, 700, 0},   // "money" 700
      {70901, 3, 2100, 0},  // times the amount
      {70902, 2, 0, 0},     // a cost: charged at the start, nothing at the end
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.activity);
    m_pfm->m_cashAmtCents = 1000000;
    const IncomePeriod before = Month();
    PlayerAction action = Action(kActionGen, c.activity);
    action.a_actionAmt = c.amount;
    Queue().EndAction(action);
    EXPECT_EQ(Month().GetIncome(2041) - before.GetIncome(2041), c.income2041);
    EXPECT_EQ(Month().GetExpense(2151) - before.GetExpense(2151), c.expense2151);
  }
}

TEST_F(ActionEndingsTest, ARepeatedActivityStoresTheMonthItEnded) {
  const int month = Clock().GetTotalMonth();
  // An activity never done reports kNeverDoneMonth before its first end.
  EXPECT_EQ(Queue().GetActionLastMonth(70962), kNeverDoneMonth);
  Queue().EndAction(Action(kActionGen, 70962));
  EXPECT_EQ(Queue().GetActionLastMonth(70962), month);
  EXPECT_EQ(People().GetGlobalActionLastMonth(70962), month);  // "intervalGlobal" 1
  // Without an interval nothing is stored.
  Queue().EndAction(Action(kActionGen, 70903));
  EXPECT_EQ(Queue().GetActionLastMonth(70903), kNeverDoneMonth);
}

// Weights with a minimum compatibility of -10 and an age range of 200 accept anyone; noSex allows
// neither sex 1 nor 2, so a drawn stranger is refused and counted. Each pass closes the popups and
// clears the rejection counts so cases do not leak into each other.
TEST_F(ActionEndingsTest, OnlyASocialRecordMeetsStrangersEvenInGodMode) {
  Bundle().a_optionsData->a_godMode = true;  // every meeting chance passes
  m_adult->a_openToMeetPeople = 1;
  RelationWeightStack open;
  open.a_minCompatibility = -10.0f;
  open.a_meetAgeRange = {200, 200};
  RelationWeightStack noSex = open;
  noSex.a_meetSexes = {{1, false}, {2, false}};
  const struct {
    int activity;
    RelationWeightStack weights;
    int openToMeet;
    bool social, popup;
    int rejected;
  } cases[] = {
      {70903, open, 1, false, false, 0},  // not social: no draw at all
      {70961, open, 0, true, false, 0},   // closed to meeting people
      {70961, open, 1, true, true, 0},    // met and accepted: the popup asks
      {70961, noSex, 1, true, false, 1},  // met and refused by the preferences
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.activity) + " " + std::to_string(c.openToMeet));
    for (const auto& [index, popup] : Bundle().a_ui->GetPopups()) popup->ClosePopup();
    Relations().a_rejectedMeetings.clear();
    Relations().SetRelationWeights(m_adult->m_objectID, c.weights);
    m_adult->a_openToMeetPeople = c.openToMeet;
    EXPECT_EQ(Queue().TryMeetPerson(Action(kActionGen, c.activity)), c.social);
    EXPECT_EQ(AskedFor("CreateMeetPersonPopup"), c.popup);
    EXPECT_EQ(Relations().a_rejectedMeetings[m_adult->m_objectID], c.rejected);
  }
  // God mode is switched back off so later tests draw normally.
  Bundle().a_optionsData->a_godMode = false;
}

// For a grown-up, a draw below the child age is reflected above it: 10 with 24 gives 24 + 14 = 38.
// Draws are truncated toward zero (30.9 gives 30, -3.5 gives -3). A 12-year-old's draw is not
// reflected. The deviation is 60 at age 30 and 6 at age 12.
TEST(StrangerAgeTest, GrownUpsMeetNoOneYoungerThanAChild) {
  const struct {
    int personAge, childMonths;
    double draw;
    int age;
    double deviation;
  } cases[] = {
      {30, 24, 10.0, 38, 60.0},  // reflected at the child age
      {30, 24, 30.9, 30, 60.0},  // truncated
      {30, 24, 24.0, 24, 60.0},
      {12, 24, 10.0, 10, 6.0},   // a child's acquaintances: no reflection
      {12, 24, -3.5, -3, 6.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.personAge) + " " + std::to_string(c.draw));
    EXPECT_EQ(ActionM::StrangerAgeFromDraw(c.draw, c.personAge, c.childMonths), c.age);
    EXPECT_EQ(ActionM::StrangerAgeDeviation(c.personAge, c.childMonths), c.deviation);
  }
}

// Age differences are in months: a range of 2 years younger and 5 years older keeps -24 to 60 and
// refuses -25 and 61. A score equal to the minimum is refused, and a sex or personality missing
// from the map counts as not allowed.
TEST(StrangerAgeTest, MeetingPreferencesDecideWhoIsKept) {
  RelationWeightStack weights;
  weights.a_minCompatibility = 0.5f;
  weights.a_meetAgeRange = {2, 5};  // years younger, older
  weights.a_meetSexes = {{1, true}, {2, false}};
  weights.a_meetPersonalities = {{1, true}, {2, false}};
  const struct {
    float score;
    int ageDifference, sex, preset;
    bool kept;
  } cases[] = {
      {0.6f, 0, 1, 1, true},   {0.5f, 0, 1, 1, false},  // the score must be above the minimum
      {0.6f, -24, 1, 1, true}, {0.6f, -25, 1, 1, false}, {0.6f, 60, 1, 1, true}, {0.6f, 61, 1, 1, false},
      {0.6f, 0, 2, 1, false},  {0.6f, 0, 0, 1, false},  // a sex not allowed, or not listed
      {0.6f, 0, 1, 2, false},  {0.6f, 0, 1, 3, false},  // a personality not allowed, or not listed
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.score) + " " + std::to_string(c.ageDifference) + " " + std::to_string(c.sex) +
                 " " + std::to_string(c.preset));
    EXPECT_EQ(ActionM::AcceptsStranger(weights, c.score, c.ageDifference, c.sex, c.preset), c.kept);
  }
}

// Activity 70901 unlocks nothing, while 71311 unlocks its own id-named achievement.
TEST_F(ActionEndingsTest, OneActivityUnlocksItsAchievementAtEveryEnd) {
  FakeUserStats steam;
  Bundle().a_optionsData->a_steamActive = 1;
  Bundle().a_achieveM->SetUserStats(&steam);
  Queue().EndAction(Action(kActionGen, 70901));
  EXPECT_TRUE(steam.unlocked.empty());
  Queue().EndAction(Action(kActionGen, 71311));
  EXPECT_EQ(steam.unlocked, std::set<std::string>{"ach_activity_71311"});
  // The stats pointer is reset before the local fake goes out of scope.
  Bundle().a_achieveM->SetUserStats(nullptr);
  Bundle().a_optionsData->a_steamActive = 0;
}

// ---- Endings of the record ----

TEST_F(ActionEndingsTest, SellingAFirmAndASubTypeRunBothTheEndingFirst) {
  // The firm has no premises, and the subtype rents out the separate house. Since notes come
  // newest first, the firm's note in second place shows that the ending ran before the subtype.
  const HouseStack house = Own("4 Reed Row");
  const int firm = AddFirmAt(0);
  PlayerAction action = Action(kActionGen, 70910);  // "SellFirm"
  action.a_actionFirmID = firm;
  action.a_actionXMLSubType = "actionRentOnMarket";
  action.a_actionTagID = house.a_propertyID;
  Queue().EndAction(action);
  EXPECT_EQ(Firms().GetFirm(firm).a_firmSaleState, 1);
  EXPECT_EQ(Restate().GetOwnedRestate(house.a_propertyID).a_houseRentState, 1);
  const std::vector<std::string> notes = NoteTexts();
  ASSERT_GE(notes.size(), 2u);
  EXPECT_EQ(notes[0], "4 Reed Row: " + Sheets().Translate("forRent"));  // newest first
  EXPECT_EQ(notes[1], Firms().GetFirm(firm).a_firmName + ": " + Sheets().Translate("onMarket"));
}

TEST_F(ActionEndingsTest, RegisteringAFirmStartsItsQuestAndAskingToCloseOneKeepsIt) {
  const std::size_t firms = Firms().m_firms.size();
  const int mood = Bundle().a_moodM->GetMood(kMoodNewBeginnings);
  Queue().EndAction(Action(kActionGen, 70963));
  EXPECT_EQ(Firms().m_firms.size(), firms + 1);
  const std::vector<int>& quests = Bundle().a_questM->GetRequestedQuests();
  EXPECT_NE(std::find(quests.begin(), quests.end(), 97501), quests.end());
  // The new-beginnings mood rises by 20 but is capped at 100, so 90 becomes 100.
  EXPECT_EQ(Bundle().a_moodM->GetMood(kMoodNewBeginnings), std::min(mood + 20, 100));
  EXPECT_EQ(NewestNote().a_noteString, Sheets().Translate("newBusinessRegistered"));

  // Until the player confirms, the firm stays open.
  const int firm = Firms().m_firms.rbegin()->first;
  PlayerAction close = Action(kActionGen, 70964);
  close.a_actionFirmID = firm;
  Queue().EndAction(close);
  // The popup id joins the confirm prefix and the firm id.
  const UIPopup* asking = OpenPopupOf("CreateFirmCloseConfirmPopup" + std::to_string(firm));
  ASSERT_NE(asking, nullptr);
  EXPECT_EQ(asking->m_isModal, 1);
  EXPECT_EQ(Firms().m_firms.count(firm), 1u);

  Queue().EndAction(Action(kActionGen, 70965));  // "Borrow"
  // A record without an "instrument" opens the window empty.
  EXPECT_TRUE(Bundle().a_ui->m_loan->IsUIParentVisible());
  EXPECT_EQ(Bundle().a_ui->m_loan->GetShownInstrument(), 0);
}

// ---- Interviews ----

TEST_F(ActionEndingsTest, ACityInterviewHiresByChanceAndAFailureHelpsTheNext) {
  // A failed interview adds 0.15 to the next chance, so -10 becomes -9.85. A hire spends the whole
  // offset. Each pass clears the offset and adds a new opening at the first site.
  const struct {
    float offset;
    bool questAwaitsJob, hired;
    float offsetAfter;
  } cases[] = {
      {-10.0f, false, false, -9.85f},  // certain to fail: the next chance is 0.15 better
      {10.0f, false, true, 0.0f},      // certain to pass: the bonus is spent
      {-10.0f, true, true, 0.0f},      // a quest waits for a job: certain
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.offset) + " " + std::to_string(c.questAwaitsJob));
    // The quest stays open after its pass, which is why this case comes last.
    if (c.questAwaitsJob) Bundle().a_questM->CreateQuest(97990, 0);
    m_adult->m_experience.ClearJobInterviewSuccessOffset();
    m_adult->m_experience.AddJobInterviewSuccessOffset(c.offset);
    const JobStack open = Jobs().AddOpenJob(AnySite().a_siteID, 30001);
    PlayerAction action = Action(kActionGen, 70202);
    action.a_actionXMLSubType = "actionInterview";
    action.a_actionTagID = open.a_jobID;
    Queue().EndAction(action);
    // A hire moves the job from the open list to the person, so exactly one of these two holds.
    EXPECT_EQ(Jobs().GetPersonJob(m_adult->m_objectID, open.a_jobID).a_jobID > 0, c.hired);
    EXPECT_EQ(Jobs().GetOpenJob(open.a_jobID).a_jobID > 0, !c.hired);
    EXPECT_NEAR(m_adult->m_experience.GetJobInterviewSuccessOffset(), c.offsetAfter, 1e-5);
    EXPECT_EQ(NewestNote().a_noteString, Sheets().Translate(c.hired ? "personGotJob" : "personNoGotJob", "PERSONNAME",
                                                      m_adult->m_charStack.GetFullName()));
  }
}

TEST_F(ActionEndingsTest, AnInterviewForAJobNoLongerOpenStartsNothing) {
  m_adult->m_experience.AddJobInterviewSuccessOffset(10.0f);
  PlayerAction action = Action(kActionGen, 70202);
  action.a_actionXMLSubType = "actionInterview";
  // The offset of 10 would make a hire certain, so an empty result shows the ending stopped at the
  // missing job. The unspent offset shows the same.
  action.a_actionTagID = 987654;  // filled while the person was on the way
  Queue().EndAction(action);
  EXPECT_EQ(Jobs().GetPersonJob(m_adult->m_objectID, 987654).a_jobID, 0);
  EXPECT_EQ(Jobs().m_personJobs[m_adult->m_objectID].size(), 0u);
  EXPECT_FLOAT_EQ(m_adult->m_experience.GetJobInterviewSuccessOffset(), 10.0f);
}

// The event carries the searched job type, and its amount is no more than the openings of that
// type and equals the icons shown under the translated foundJobs title. The job type is then
// recorded among the searched entries.
TEST_F(ActionEndingsTest, AJobSearchFindsOpeningsAndTellsTheQuests) {
  PlayerAction action = Action(kActionGen, 70201);
  action.a_actionXMLSubType = "actionSearchJob";
  action.a_actionTagID = 30001;
  Queue().EndAction(action);
  const std::deque<QuestEventStack>& events = Bundle().a_questM->GetRaisedEvents();
  const auto found = std::find_if(events.begin(), events.end(),
                                  [](const QuestEventStack& event) { return event.m_eventName == "QUESTFOUNDJOBS"; });
  ASSERT_NE(found, events.end());
  EXPECT_EQ(found->m_eventTypeID, 30001);
  int open = 0;
  for (const auto& [id, job] : Jobs().m_openJobs) open += job.a_jobInfoID == 30001 ? 1 : 0;
  EXPECT_GE(open, found->m_eventAmt);
  EXPECT_EQ(FindsShown(Sheets().Translate("foundJobs") + ":"), found->m_eventAmt);
  const std::vector<int>& searched = People().m_searchedSites;
  EXPECT_NE(std::find(searched.begin(), searched.end(), 30001), searched.end());
}

// ---- Purchases ----

TEST_F(ActionEndingsTest, ThreeItemsBoughtTogetherEachRecordTheirShareOfThePrice) {
  // One case buys into a firm's stock and the other into the household's. Each of the three chests
  // must record -1000, and the cash falls by 3000 in total.
  const int firm = AddFirmAt(0);
  const struct {
    const char* kind;
    int firmID;
  } cases[] = {{kActionFirmBuyAsset, firm}, {kActionPersonBuy, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    m_pfm->m_cashAmtCents = 1000000;
    PlayerAction action = Action(c.kind);
    action.a_actionTagID = kToolChest;
    action.a_actionAmt = 3;
    action.a_actionFirmID = c.firmID;
    Queue().EndAction(action);
    const Stockpile& stock = c.firmID > 0 ? Firms().m_firms[firm].m_stock : People().m_householdStock;
    const std::vector<AssetStack> items = stock.GetAssetsOfType(kToolChest);
    ASSERT_EQ(items.size(), 3u);
    for (const AssetStack& item : items) EXPECT_EQ(item.a_buyPriceCents, -1000);
    EXPECT_EQ(m_pfm->m_cashAmtCents, 1000000 - 3000);
  }
}

TEST_F(ActionEndingsTest, BuyingAFixedItemAgainMendsTheOneHeld) {
  m_pfm->m_cashAmtCents = 1000000;
  PlayerAction action = Action(kActionPersonBuy);
  action.a_actionTagID = kPeatStove;
  Queue().EndAction(action);
  std::vector<AssetStack> stoves = People().m_householdStock.GetAssetsOfType(kPeatStove);
  ASSERT_EQ(stoves.size(), 1u);
  // The price is measured from the first purchase, since the stove's cost is not set in this file.
  const long long price = 1000000 - m_pfm->m_cashAmtCents;
  EXPECT_GT(price, 0);
  People().m_householdStock.ChangeCondition(stoves.front().a_propertyID, -0.7f);

  Queue().EndAction(action);
  stoves = People().m_householdStock.GetAssetsOfType(kPeatStove);
  ASSERT_EQ(stoves.size(), 1u);
  EXPECT_NEAR(stoves.front().a_condition, 1.0f, 1e-5);
  // The second purchase costs the same again but adds no second stove.
  EXPECT_EQ(m_pfm->m_cashAmtCents, 1000000 - 2 * price);
}

TEST_F(ActionEndingsTest, AWareNotAffordableAddsNothing) {
  // Ten cents cannot pay for a 1000 chest, so the stock and the cash stay unchanged and the note
  // names the ware.
  m_pfm->m_cashAmtCents = 10;
  PlayerAction action = Action(kActionPersonBuy);
  action.a_actionTagID = kToolChest;
  Queue().EndAction(action);
  EXPECT_TRUE(People().m_householdStock.GetAssetsOfType(kToolChest).empty());
  EXPECT_EQ(m_pfm->m_cashAmtCents, 10);
  EXPECT_EQ(NewestNote().a_noteString, Sheets().Translate("cannotAffordProduct", "PRODUCT", "Tool chest"));
}

// ---- Property ----

TEST_F(ActionEndingsTest, BuyingAPropertyWithOrWithoutAMortgage) {
  // The offer costs 100000. With a deposit of 30000 the other 70000 becomes one debt secured on
  // the property. A deposit of 150000 leaves 50000 booked as income under the instrument id 70402.
  // Fees are 3000 plus 100 on any purchase, and the 100000 property expense appears only when no
  // mortgage pays.
  const struct {
    long long cash, deposit;  // deposit 0: no mortgage arranged
    bool bought;
    long long debt, surplus;
  } cases[] = {
      {200000, 0, true, 0, 0},         // paid in cash
      {10, 0, false, 0, 0},            // not enough cash
      {10000, 30000, true, 70000, 0},  // the rest borrowed, secured on it
      {10000, 150000, true, 0, 50000}, // the deposit was more than the price
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.cash) + " " + std::to_string(c.deposit));
    DebtInvM& debts = m_pfm->m_debtInvM;
    // Debts and any pending mortgage are cleared so each case starts without a loan.
    debts.m_debts.clear();
    debts.ClearPendingMortgage();
    if (c.deposit > 0) {
      Instrument mortgage;
      mortgage.a_instrumentObjInfoID = 70402;
      mortgage.a_instrumentDepositCents = c.deposit;
      mortgage.a_instrumentTotalMonths = 120;
      debts.m_pendingMortgage = mortgage;  // its deposit already paid
    }
    HouseStack offer;
    offer.a_propertyID = m_pfm->GetNextValidFinID();
    offer.a_objInfo = ObjInfo(57101);
    offer.a_buyPriceCents = 100000;
    offer.houseAddress = "9 Eel Lane";
    Restate().m_restatesForSale[offer.a_propertyID] = offer;
    m_pfm->m_cashAmtCents = c.cash;
    const IncomePeriod before = Month();

    PlayerAction action = Action(kActionGen, 70411);
    action.a_actionXMLSubType = "actionBuy";
    action.a_actionTagID = offer.a_propertyID;
    Queue().EndAction(action);

    EXPECT_EQ(Restate().GetOwnedRestate(offer.a_propertyID).a_propertyID > 0, c.bought);
    EXPECT_EQ(Restate().GetSaleOffer(offer.a_propertyID).a_propertyID > 0, !c.bought);
    EXPECT_EQ(debts.GetTotalDebt(), c.debt);
    if (c.debt > 0) {
      ASSERT_EQ(debts.m_debts.size(), 1u);
      EXPECT_EQ(debts.m_debts.begin()->second.m_securedOnIDs, std::vector<int>{offer.a_propertyID});
    }
    EXPECT_EQ(Month().GetIncome(70402) - before.GetIncome(70402), c.surplus);
    // The pending mortgage is cleared after every case.
    EXPECT_EQ(debts.GetPendingMortgage().a_instrumentObjInfoID, 0);
    // 3 % in fees and a tenth of a percent in tax on a purchase.
    EXPECT_EQ(Month().GetExpense(kMoneyTypePropertyFees) - before.GetExpense(kMoneyTypePropertyFees),
              c.bought ? 3000 + 100 : 0);
    EXPECT_EQ(Month().GetExpense(kMoneyTypeProperty) - before.GetExpense(kMoneyTypeProperty),
              c.bought && c.deposit == 0 ? 100000 : 0);
  }
}

TEST_F(ActionEndingsTest, RentingAnOfferThatIsGoneChangesNothing) {
  HouseStack offer;
  offer.a_propertyID = m_pfm->GetNextValidFinID();
  offer.a_objInfo = ObjInfo(57101);
  offer.m_currentRentPrice = 4000;
  offer.houseAddress = "2 Dyke Walk";
  Restate().m_restatesForRent[offer.a_propertyID] = offer;
  const std::size_t rented = Restate().m_rentedRestates.size();
  PlayerAction action = Action(kActionGen, 70412);
  action.a_actionXMLSubType = "actionRent";
  // No offer has this id, so nothing may be rented. The check at id 0 catches an empty entry being
  // added.
  action.a_actionTagID = offer.a_propertyID + 1000;  // drawn afresh meanwhile
  Queue().EndAction(action);
  EXPECT_EQ(Restate().m_rentedRestates.size(), rented);
  EXPECT_EQ(Restate().m_rentedRestates.count(0), 0u);

  action.a_actionTagID = offer.a_propertyID;
  Queue().EndAction(action);
  EXPECT_EQ(Restate().GetRentedRestate(offer.a_propertyID).m_currentRentPrice, 4000);
  EXPECT_EQ(Restate().GetRentOffer(offer.a_propertyID).a_propertyID, 0);
}

TEST_F(ActionEndingsTest, MovingInTakesTheFixedItemsAlongOnlyToAPropertyHeld) {
  const int oldHome = People().m_currentHomeStackID;
  // A new game starts in a rented home, so the old home has an id.
  ASSERT_GT(oldHome, 0);  // the rented home of a new game
  AddHouseholdAssets(kPeatStove, Bundle(), -56000, 1);
  const int stove = People().m_householdStock.GetAssetsOfType(kPeatStove).front().a_propertyID;

  PlayerAction action = Action(kActionGen, 70204);
  action.a_actionXMLSubType = "actionMoveIn";
  action.a_actionTagID = 424242;  // not the household's
  // Property 424242 is not the household's, so nothing moves and the stove stays in the household
  // stock.
  Queue().EndAction(action);
  EXPECT_EQ(People().m_currentHomeStackID, oldHome);
  EXPECT_EQ(People().m_householdStock.GetAsset(stove).a_propertyID, stove);
  EXPECT_EQ(NewestNote().a_noteString, Sheets().Translate("moveUnsuccessful"));

  const HouseStack house = Own("7 Heron Quay");
  action.a_actionTagID = house.a_propertyID;
  Queue().EndAction(action);
  EXPECT_EQ(People().m_currentHomeStackID, house.a_propertyID);
  EXPECT_EQ(Restate().GetOwnedRestate(house.a_propertyID).a_occupantState, kOccupantHousehold);
  // The stove stays in the old home.
  EXPECT_EQ(People().m_householdStock.GetAsset(stove).a_propertyID, 0);
  EXPECT_EQ(Restate().GetPlayerRestate(oldHome).m_fixedAssets.count(stove), 1u);
  EXPECT_EQ(NewestNote().a_noteString, Sheets().Translate("movedIn", "HOUSEADDRESS", "7 Heron Quay"));
}

TEST_F(ActionEndingsTest, AFirmMovedToAPropertyNotHeldKeepsItsPremises) {
  const HouseStack premises = Own("1 Net Loft");
  const HouseStack better = Own("3 Net Loft");
  const int firm = AddFirmAt(premises.a_propertyID);
  // Target 555555 is not held, so the firm keeps its premises and they stay a business. Moving to
  // the held house empties the old premises and marks the new one as a business, and the firm's
  // site and its job's site follow.
  const struct {
    int target;
    int houseAfter;
    int oldOccupant;
  } cases[] = {
      {555555, premises.a_propertyID, kOccupantBusiness},  // not the household's: nothing moves
      {better.a_propertyID, better.a_propertyID, kOccupantEmpty},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    PlayerAction action = Action(kActionGen, 70206);
    action.a_actionXMLSubType = "actionMoveIn";
    action.a_actionFirmID = firm;
    action.a_actionPropertyID = c.target;
    Queue().EndAction(action);
    const FirmStack moved = Firms().GetFirm(firm);
    EXPECT_EQ(moved.a_houseStackID, c.houseAfter);
    EXPECT_EQ(Restate().GetOwnedRestate(premises.a_propertyID).a_occupantState, c.oldOccupant);
    // No note may begin with ERROR, whether the firm moved or not.
    EXPECT_EQ(NewestNote().a_noteString.rfind("ERROR", 0), std::string::npos);
  }
  const FirmStack moved = Firms().GetFirm(firm);
  EXPECT_EQ(moved.a_siteID, better.a_siteID);
  EXPECT_EQ(moved.m_jobs.at(777).a_jobSiteID, better.a_siteID);
  EXPECT_EQ(Restate().GetOwnedRestate(better.a_propertyID).a_occupantState, kOccupantBusiness);
}

TEST_F(ActionEndingsTest, BreakingALeasePaysItsCostAndGivesTheHomeUp) {
  HouseStack home;
  home.a_propertyID = m_pfm->GetNextValidFinID();
  home.a_objInfo = ObjInfo(57101);
  home.houseAddress = "5 Sluice Row";
  home.a_leaseMonthsMax = 10;
  Restate().AddRentedRestate(home, 2000);  // 10 months left: 3 months' rent
  m_pfm->m_cashAmtCents = 100000;
  const IncomePeriod before = Month();
  PlayerAction action = Action(kActionBreakLease);
  action.a_actionTagID = home.a_propertyID;
  Queue().EndAction(action);
  EXPECT_EQ(Restate().GetRentedRestate(home.a_propertyID).a_propertyID, 0);
  // Three months at 2000 gives 6000, charged as rent.
  EXPECT_EQ(Month().GetExpense(kMoneyTypeRent) - before.GetExpense(kMoneyTypeRent), 6000);
  EXPECT_EQ(NewestNote().a_noteString, Sheets().Translate("brokeLease", "HOUSEADDRESS", "5 Sluice Row"));
}

// An unknown kind changes nothing and only logs the warning line that names it.
TEST_F(ActionEndingsTest, AKindWithoutAnEndingIsOnlyLogged) {
  Queue().EndAction(Action("ActionUnheardOf"));
  const std::vector<std::string> lines = TakeLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "WARNING end action not covered, does it need something at the end?: ActionUnheardOf"),
            lines.end());
}

}  // namespace
