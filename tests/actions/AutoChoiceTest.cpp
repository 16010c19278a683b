// Automatic choice: the desire terms (needs, statuses, money, wares, items,
// distance, job and study hours), the choice among jobs, enrolments and
// candidates with what each scoring leaves on its candidate, and the upkeep
// of candidates when homes and firms change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/ActivityIds.h"
#include "actions/AutoPlay.h"
#include "business/FirmM.h"
#include "core/XMLSheets.h"
#include "finance/HouseStack.h"
#include "finance/RestateM.h"
#include "people/EduStack.h"
#include "tests/actions/ActionFixture.h"
#include "tests/business/JobsFixture.h"
#include "world/Counter.h"
#include "world/MapM.h"

namespace {

// Activities of these tests: need changes of known sizes, a status, a
// spawned ware, one with nothing at all.
const char* const kDesireActivities = R"(<?xml version="1.0" encoding="UTF-8"?>
<activities>
  <activity><id>70931</id><stats active="1"/><desc name="Ten an hour"/>
    <action hours="2"><need id="1105" amt="10"/></action></activity>
  <activity><id>70932</id><stats active="1"/><desc name="A hundred"/>
    <action hours="1"><need id="1105" amt="100"/></action></activity>
  <activity><id>70933</id><stats active="1"/><desc name="A hundred of food"/>
    <action hours="1"><need id="1101" amt="100"/></action></activity>
  <activity><id>70934</id><stats active="1"/><desc name="Less fifty"/>
    <action hours="1"><need id="1105" amt="-50"/></action></activity>
  <activity><id>70935</id><stats active="1"/><desc name="Less four hundred"/>
    <action hours="1"><need id="1105" amt="-400"/></action></activity>
  <activity><id>70936</id><stats active="1"/><desc name="Nothing much"/>
    <action hours="1"/></activity>
  <activity><id>70937</id><stats active="1"/><desc name="Heading for trouble"/>
    <action hours="2"><potential id="12011" amt="1" prob="0.5"/></action></activity>
  <activity><id>70938</id><stats active="1"/><desc name="Away from trouble"/>
    <action hours="2"><potential id="12011" amt="-1"/></action></activity>
  <activity><id>70939</id><stats active="1"/><desc name="Catch two"/>
    <action hours="1"><wareSpawn id="20101" amt="2"/></action></activity>
  <activity><id>70940</id><stats active="1"/><desc name="Catch for all"/>
    <action hours="1" autoHouseholdSizeSpawnMod="1"><wareSpawn id="20101" amt="2"/></action></activity>
  <activity><id>70941</id><stats active="1"/><desc name="Catch, never mind"/>
    <action hours="1" autoIgnoreSpawn="1"><wareSpawn id="20101" amt="2"/></action></activity>
  <activity><id>70942</id><stats active="1"/><desc name="A costly hour"/>
    <action hours="1" money="-100000" finType="2151"/></activity>
  <activity><id>70943</id><stats active="1"/><desc name="Test interview"/>
    <action hours="2"/></activity>
</activities>
)";

// A job whose interview is the test's own activity.
const char* const kInterviewJob = R"(<?xml version="1.0" encoding="UTF-8"?>
<jobs>
  <job><id>30921</id><stats active="1"/><desc name="Test porter"/><employment money="1800" fullTime="1"/>
    <special><actionInterview id="70943"/></special></job>
</jobs>
)";

// The fixture writes three data sheets (the desire activities, the shared test jobs and the
// interview job) and gives short paths into the household's automatic play for the fixture's
// adult, whose candidates and weights are keyed by that adult's object id.
class AutoChoiceTest : public ActionFixture {
 protected:
  void WriteTestData() override {
    WriteTextFile("data/activities/desireTest.xml", kDesireActivities);
    WriteTextFile("data/jobs/jobsTest.xml", kTestJobs);
    WriteTextFile("data/jobs/interviewTest.xml", kInterviewJob);
  }
  AutoPlay& Auto() { return *People().m_autoPlay; }
  int Id() const { return m_adult->m_objectID; }
  XMLInfo Activity(int id) { return Sheets().GetActionInfo(false, ObjInfo(id)); }
  // Indexing the map adds an empty list for a person who has none, so a test can size or read it
  // without checking first.
  std::vector<AutoStack>& Candidates() { return Auto().m_personToAutoStacks[Id()]; }
  // Only the terms a test looks at count: every weight is 0 but the named ones.
  void OnlyWeights(AutoWeightStack weights) { Auto().m_personToAutoWeights[Id()] = weights; }
  // Only the four named multipliers are zeroed; the job and study hours weights and the priority
  // level weights keep their defaults, so a test sets just the priority levels it scores.
  static AutoWeightStack NoTerms() {
    AutoWeightStack weights;
    weights.a_currentNeedsWeighting = 0.0f;
    weights.a_afterActionNeedsWeighting = 0.0f;
    weights.a_distanceWeighting = 0.0f;
    weights.a_statusWeighting = 0.0f;
    return weights;
  }
  // A held full-time job of the test clerk at no site, early in the month.
  JobStack HoldJob(int hoursAllowed = 160) {
    // At hour 0 the job hours term is at its least, 40, which the choice tests add to their
    // priority weights.
    Clock().hours = 0;
    JobStack job = Bundle().a_jobM->AddOpenJob(0, 30901);
    job.a_jobType = kJobTypeFullTime;
    job.a_jobHoursAllowed = hoursAllowed;
    Bundle().a_jobM->StartJob(Id(), job);
    // StartJob appends the job, so the held entry is the last of the person's jobs.
    JobStack& held = Bundle().a_jobM->m_personJobs[Id()].back();
    // Hours worked are reset so that the hours term always starts from nothing worked this month.
    held.a_jobHoursWorked = 0;
    return held;
  }
  // A site activity candidate of the person.
  void AddActivity(int actionID, int priority, int siteID = 0, int restateID = 0) {
    bool existed = false;
    // If a candidate with the same kind, site, action and firm already exists, CreateAutoStack
    // returns it and sets existed; either way AddAutoStack then stores it at the given priority.
    const AutoStack candidate = Auto().CreateAutoStack(kAutoActivity, Id(), siteID, actionID, 0, restateID, 0, existed);
    Auto().AddAutoStack(Id(), priority, candidate);
  }
  // Each item gets a fresh id from the finance counter, so the items land under distinct keys of
  // the stock map instead of overwriting each other.
  void AddHouseholdItems(int wareID, int count) {
    for (int i = 0; i < count; ++i) {
      AssetStack item;
      item.a_objInfo = ObjInfo(wareID);
      item.a_propertyID = m_pfm->GetNextValidFinID();
      People().m_householdStock.m_assets[item.a_propertyID] = item;
    }
  }
};

// ---- Terms ----

struct NeedCase {
  int activity;
  int need;
  // Level is the need's value set just before scoring, and expected is the needs term with both
  // need weights at their default of 1.
  float level;
  float expected;
};

TEST_F(AutoChoiceTest, NeedsCountMostWhenEmptyAndAgainstPastFullOrBelowAHundred) {
  const NeedCase cases[] = {
      {70931, 1105, 200.0f, 34.0f},    // 30 + 1 + 1 + 2
      {70932, 1105, 950.0f, 6.0f},     // 5 + 50 past the top at 0.02
      {70933, 1101, 950.0f, 4.0f},     // eating past full counts against: 5 - 1
      {70934, 1105, 120.0f, -13.5f},   // down to 70: (70 - 100) x 1.5 x 0.3
      {70934, 1105, 400.0f, 0.0f},     // still above 100
      {70935, 1105, 150.0f, -157.5f},  // down to -250: (-250 - 100) x 1.5 x 0.3
      {70935, 1105, 100.0f, -160.0f},  // -180, held at -160
      {70936, 1105, 0.0f, 0.0f},
  };
  m_adult->m_needs.m_needs[1105] = 0.0f;  // a need that comes with a liking: this person has it
  for (const NeedCase& c : cases) {
    // Statuses are cleared for every case, so each case differs from the others only in its one
    // need level.
    m_adult->m_experience.m_statuses.clear();
    m_adult->m_needs.m_needs[c.need] = c.level;
    const XMLInfo record = Activity(c.activity);
    // The hours passed are the activity's own, which is 2 for 70931 and 1 for the others.
    EXPECT_NEAR(Auto().GetNeedsDesire(m_adult, record, record.GetFloat("action", "hours")), c.expected, 1e-4)
        << c.activity << " at " << c.level;
  }
  // Without the need, filling it is worth nothing.
  m_adult->m_needs.m_needs.erase(1105);
  EXPECT_EQ(Auto().GetNeedsDesire(m_adult, Activity(70931), 2.0f), 0.0f);
}

// This uses the same activity and level as the first need case, which gave 34 with both weights at
// 1. Of that 34, 32 comes from the current level and 2 from after the action; here those parts
// become 64 and 1.
TEST_F(AutoChoiceTest, NeedWeightsScaleTheirOwnParts) {
  AutoWeightStack weights;
  weights.a_currentNeedsWeighting = 2.0f;
  weights.a_afterActionNeedsWeighting = 0.5f;
  OnlyWeights(weights);
  m_adult->m_needs.m_needs[1105] = 200.0f;
  // (30 + 1 + 1) x 2 + 2 x 0.5
  EXPECT_NEAR(Auto().GetNeedsDesire(m_adult, Activity(70931), 2.0f), 65.0f, 1e-4);
}

// Activity 70937 moves toward status 12011 with prob 0.5, and 70938 moves away from it.
TEST_F(AutoChoiceTest, ABadStatusOneIsHeadingForIsAvoidedAndItsCureWanted) {
  m_adult->m_experience.m_potentialStatuses.erase(12011);
  EXPECT_EQ(Auto().GetStatusDesire(m_adult, Activity(70937), 2.0f), 0.0f);  // not heading for it
  m_adult->m_experience.m_potentialStatuses[12011] = 0.05f;
  // -300 x 0.05 - 4 x (1 x 2 x 0.5) = -19
  EXPECT_NEAR(Auto().GetStatusDesire(m_adult, Activity(70937), 2.0f), -19.0f, 1e-4);
  // The cure has the same two parts with the signs turned: 15 is 300 x 0.05, and 8 is 4 x 1 x 2,
  // the step over two hours without the 0.5 of the other activity.
  EXPECT_NEAR(Auto().GetStatusDesire(m_adult, Activity(70938), 2.0f), 23.0f, 1e-4);  // 15 + 8
  m_adult->m_experience.m_potentialStatuses[12011] = 1.0f;
  // Unheld, this would be -300 x 1 - 4 = -304; the term is held at -40.
  EXPECT_NEAR(Auto().GetStatusDesire(m_adult, Activity(70937), 2.0f), -40.0f, 1e-4);  // clamped
  // Activity 70936 changes no status, so it scores 0 even while the person is heading for one.
  EXPECT_EQ(Auto().GetStatusDesire(m_adult, Activity(70936), 2.0f), 0.0f);
}

TEST_F(AutoChoiceTest, ACostIsWeighedAgainstTheCash) {
  struct Case {
    long long cash;
    long long amount;
    float expected;
  };
  // A cost above the cash, or any cost while the cash is negative, gives -1000. A cost equal to
  // the cash gives -100, one fifth of the cash gives -20, and one tenth gives 0. Earnings and a
  // zero amount give 0.
  const Case cases[] = {
      {50, -100, -1000.0f}, {500, -100, -20.0f}, {1000, -100, 0.0f}, {-500, -100, -1000.0f},
      {100, -100, -100.0f}, {0, 300, 0.0f},      {0, 0, 0.0f},
  };
  for (const Case& c : cases) {
    m_pfm->m_cashAmtCents = c.cash;
    EXPECT_NEAR(Auto().GetMoneyDesire(m_adult, c.amount), c.expected, 1e-4) << c.cash << " " << c.amount;
  }
}

TEST_F(AutoChoiceTest, WaresAnActivityMakesAreWantedWhileMissing) {
  // The stock is emptied so that the owned count is exactly what the test adds.
  People().m_householdStock.m_assets.clear();
  const int members = static_cast<int>(People().m_personIDs.size());
  AddHouseholdItems(20101, 1);
  // Two made, one more wanted than that: 3; one owned.
  EXPECT_NEAR(Auto().GetWareSpawnDesire(m_adult, Activity(70939)), 100.0f * 2.0f / 3.0f, 1e-3);
  // Activity 70941 spawns the same two wares but is flagged to ignore its spawn, so the term is 0.
  EXPECT_EQ(Auto().GetWareSpawnDesire(m_adult, Activity(70941)), 0.0f);
  // Scaled by the household: 2 + (members - 1) x 0.5, truncated.
  const int wanted = static_cast<int>(2.0f + static_cast<float>(members - 1) * 0.5f);
  EXPECT_NEAR(Auto().GetWareSpawnDesire(m_adult, Activity(70940)),
              100.0f * static_cast<float>(wanted - 1) / static_cast<float>(wanted), 1e-3);
  AddHouseholdItems(20101, 4);  // more than wanted
  // Five owned against three wanted gives the same size as one owned against three, with the sign
  // turned.
  EXPECT_NEAR(Auto().GetWareSpawnDesire(m_adult, Activity(70939)), -100.0f * 2.0f / 3.0f, 1e-3);
  // Activity 70936 spawns no ware, so the term is 0 whatever the stock holds.
  EXPECT_EQ(Auto().GetWareSpawnDesire(m_adult, Activity(70936)), 0.0f);
}

TEST_F(AutoChoiceTest, APurchaseIsWantedWhileShortOfItsAmount) {
  People().m_householdStock.m_assets.clear();
  AutoStack purchase;
  purchase.a_autoItemActionType = kActionPersonBuy;
  purchase.a_autoItemObjInfoID = 20101;  // a household ware
  purchase.a_autoItemAmt = 2;
  AddHouseholdItems(20101, 1);
  EXPECT_EQ(Auto().GetItemShortfall(m_adult, purchase), 1);
  // With one of two missing the desire is 50, half of 100.
  EXPECT_EQ(Auto().GetBuyItemDesire(m_adult, purchase), 50.0f);
  EXPECT_EQ(Auto().GetBuyItemDesire(nullptr, purchase), 50.0f);  // a home service buys for the household
  AddHouseholdItems(20101, 1);
  // With both owned nothing is missing, and the purchase is pushed down to -1000.
  EXPECT_EQ(Auto().GetBuyItemDesire(m_adult, purchase), -1000.0f);

  purchase.a_autoItemObjInfoID = 20201;  // a person's own ware
  purchase.a_autoItemAmt = 1;
  EXPECT_EQ(Auto().GetItemShortfall(m_adult, purchase), 1);
  // Without a person, a person's own ware counts no shortfall, while the household ware above was
  // still counted.
  EXPECT_EQ(Auto().GetItemShortfall(nullptr, purchase), 0);

  purchase.a_autoItemActionType = "ActionGen";
  // Earlier log lines are flushed so that only the warning of the next call is counted.
  TakeLines();
  EXPECT_EQ(Auto().GetBuyItemDesire(m_adult, purchase), -1000.0f);
  EXPECT_EQ(LinesStartingWith(TakeLines(), "WARNING: ActionType for buy item desire invalid").size(), 1u);
}

TEST_F(AutoChoiceTest, EachTileOfTheWayTakesOffAThirdAndABit) {
  // A tile number is row x width + column, so the cases are built from the adult's own position
  // and moved five columns right or two rows down.
  const int width = Bundle().a_mapM->m_mapSize.x;
  const int column = m_adult->m_pos.x;
  const int row = m_adult->m_pos.y;
  struct Case {
    int tile;
    float expected;
  };
  const Case cases[] = {
      {row * width + column, 0.0f},            // on the site's tile
      {row * width + column + 5, -1.4f},       // 250 pixels: 4 tiles of 60
      {(row + 2) * width + column, -0.35f},    // 78 pixels
      {0, 0.0f},                               // no site
  };
  // The moved cases come to 0.35 a tile: -1.4 is 4 x -0.35, and the 78-pixel case scores as a
  // single tile.
  for (const Case& c : cases) EXPECT_NEAR(Auto().GetDistanceDesire(m_adult, c.tile), c.expected, 1e-5) << c.tile;
}

TEST_F(AutoChoiceTest, WorkDueWeighsMoreAsTheMonthRunsOut) {
  struct Case {
    int allowed;
    int worked;
    int hour;
    float expected;
  };
  const Case cases[] = {
      {160, 0, 0, 40.0f},       // plenty of month left: the least, 40
      {160, 0, 700, 133.0f},    // (160 x 0.25 + 160 x 0.75 - 28) x 0.25 + 100, the only job
      {160, 160, 700, -40.0f},  // nothing due
  };
  for (const Case& c : cases) {
    // The person's jobs are erased so that each case holds exactly one job.
    Bundle().a_jobM->m_personJobs.erase(Id());
    JobStack job = HoldJob(c.allowed);
    // Hours worked are set on both the stored job and the returned copy, since HoldJob hands back
    // a copy.
    Bundle().a_jobM->m_personJobs[Id()].back().a_jobHoursWorked = c.worked;
    job.a_jobHoursWorked = c.worked;
    // The hour is set after HoldJob, which resets it to 0.
    Clock().hours = c.hour;
    EXPECT_NEAR(Auto().GetJobHoursDesire(m_adult, job), c.expected, 1e-4) << c.hour << " " << c.worked;
  }
}

TEST_F(AutoChoiceTest, StudyDueWeighsMoreAsTheMonthRunsOut) {
  struct Case {
    int education;
    int done;
    int hour;
    float expected;
  };
  const Case cases[] = {
      {45002, 0, 0, 20.0f},      // 60 a month, the month ahead: the least, 20
      {45002, 0, 698, 107.5f},   // (60 - 30) x 0.25 + 100
      {45002, 60, 698, 34.0f},   // done: (0 - 30) x 0.2 + 40
  };
  for (const Case& c : cases) {
    // The enrolment exists only in this loop and nothing registers it for the person; the term is
    // scored from its fields and the hour set here.
    EduStack enrolment;
    enrolment.a_eduObjInfoID = c.education;
    enrolment.m_eduTicksCompleted = c.done;
    Clock().hours = c.hour;
    EXPECT_NEAR(Auto().GetStudyHoursDesire(m_adult, enrolment), c.expected, 1e-4) << c.hour << " " << c.done;
  }
}

// ---- The choice ----

TEST_F(AutoChoiceTest, WorkStillDueIsPutOffOnlyHalfAsMuch) {
  const JobStack job = HoldJob();
  AutoWeightStack weights = NoTerms();
  weights.a_priorityWeights[2] = -80.0f;  // 40 for the hours, -80 for the priority
  OnlyWeights(weights);
  const PlayerAction chosen = Auto().ChooseNextAction(Id());
  EXPECT_TRUE(chosen.a_actionType.empty());  // -20 is still not chosen
  // The held job appears as the person's only candidate and is tied to it through a_relatedFinID.
  ASSERT_EQ(Candidates().size(), 1u);
  const AutoStack& work = Candidates().front();
  EXPECT_EQ(work.a_relatedFinID, job.a_jobID);
  // The raw sum 40 - 80 = -40 is halved to -20, and the difference of 20 is recorded as the work
  // adjust part.
  EXPECT_NEAR(work.a_lastCalculatedDesire, -20.0f, 1e-4);
  EXPECT_NEAR(work.a_desireComponents.at(kDesireWorkAdjust), 20.0f, 1e-4);
  EXPECT_NEAR(work.a_desireComponents.at(kDesireHours), 40.0f, 1e-4);
  // The stored count matches the clock's, which marks this candidate as scored on the current
  // tick.
  EXPECT_EQ(work.a_lastUniCount, static_cast<int>(Clock().uniCount));

  weights.a_priorityWeights[2] = 0.0f;  // 40: chosen, nothing to adjust
  OnlyWeights(weights);
  EXPECT_EQ(Auto().ChooseNextAction(Id()).a_actionType, kActionWork);
  EXPECT_EQ(Candidates().front().a_desireComponents.at(kDesireWorkAdjust), 0.0f);
}

TEST_F(AutoChoiceTest, TiesGoToTheEarlierItemAndNothingNegativeIsChosen) {
  HoldJob();
  // Activity 70936 changes nothing, so with NoTerms it scores just its level 1 priority weight,
  // while the job scores 40 for its hours plus the level 2 weight.
  AddActivity(70936, 1);
  struct Case {
    float jobPriority;       // the job scores 40 + this
    float activityPriority;  // the activity scores this
    std::string chosen;
  };
  const Case cases[] = {
      {-10.0f, 30.0f, kActionWork},  // both 30: the job comes first
      {-10.0f, 31.0f, kActionGen},
      {-100.0f, 0.0f, kActionGen},   // exactly 0 is chosen
      {-100.0f, -1.0f, ""},          // all negative: nothing
  };
  for (const Case& c : cases) {
    // Weights are built fresh for every case because OnlyWeights replaces the person's whole set.
    AutoWeightStack weights = NoTerms();
    weights.a_priorityWeights[2] = c.jobPriority;
    weights.a_priorityWeights[1] = c.activityPriority;
    OnlyWeights(weights);
    EXPECT_EQ(Auto().ChooseNextAction(Id()).a_actionType, c.chosen) << c.jobPriority << " " << c.activityPriority;
  }
}

TEST_F(AutoChoiceTest, AnActivityScoresItsTermsOntoItsCandidate) {
  m_adult->m_needs.m_needs[1105] = 200.0f;
  m_pfm->m_cashAmtCents = 10000000;
  // No weights are set in this test, so level 3 keeps its default weight of 20.
  AddActivity(70931, 3);
  const PlayerAction chosen = Auto().ChooseNextAction(Id());
  EXPECT_EQ(chosen.a_actionObjInfoID, 70931);
  // The chosen action runs for the activity's two hours.
  EXPECT_EQ(chosen.a_actionTicks, 2);
  const AutoStack& scored = Candidates().front();
  EXPECT_NEAR(scored.a_desireComponents.at(kDesireNeeds), 34.0f, 1e-4);
  EXPECT_NEAR(scored.a_desireComponents.at(kDesirePriority), 20.0f, 1e-4);
  EXPECT_EQ(scored.a_desireComponents.at(kDesireMoney), 0.0f);
  EXPECT_EQ(scored.a_desireComponents.count(kDesireBabyCare), 0u);  // only for baby care
  // 54 is the needs part of 34 plus the priority part of 20.
  EXPECT_NEAR(scored.a_lastCalculatedDesire, 54.0f, 1e-3);
  EXPECT_TRUE(scored.a_lastDesireProblemString.empty());
}

TEST_F(AutoChoiceTest, ARefusedCandidateKeepsItsLastDesireAndGetsItsReasons) {
  AddActivity(70942, 1);
  // The cost is one thousandth of this cash, so the first scoring finds nothing to refuse.
  m_pfm->m_cashAmtCents = 100000000;
  Auto().ChooseNextAction(Id());
  const float before = Candidates().front().a_lastCalculatedDesire;
  EXPECT_TRUE(Candidates().front().a_lastDesireProblemString.empty());
  m_pfm->m_cashAmtCents = 0;  // cannot pay now
  EXPECT_TRUE(Auto().ChooseNextAction(Id()).a_actionType.empty());
  const AutoStack& refused = Candidates().front();
  EXPECT_EQ(refused.a_lastCalculatedDesire, before);
  EXPECT_FALSE(refused.a_lastDesireProblemString.empty());
  // Of the parts written by the first scoring, only the priority part remains after the refusal,
  // at 100 for level 1.
  ASSERT_EQ(refused.a_desireComponents.size(), 1u);
  EXPECT_EQ(refused.a_desireComponents.at(kDesirePriority), 100.0f);
}

TEST_F(AutoChoiceTest, APersonNotOfTheHouseholdChoosesNothing) {
  // 987654 is not a member of the household, so there are no candidates to score.
  EXPECT_TRUE(Auto().ChooseNextAction(987654).a_actionType.empty());
}

// ---- Upkeep ----

TEST_F(AutoChoiceTest, ARemovalByPropertyReplacesWhatWasPutAsideEvenWithNothing) {
  AddActivity(70936, 2, 0, 501);
  AddActivity(70931, 2, 0, 0);
  // Only the candidate on property 501 moves to the put-aside list; the one with no property stays
  // a candidate.
  Auto().RemoveAutoStacksOfRestate(501);
  ASSERT_EQ(Auto().m_personToRemovedHouseholdStacks[Id()].size(), 1u);
  EXPECT_EQ(Auto().m_personToRemovedHouseholdStacks[Id()].front().a_actionObjInfoID, 70936);
  ASSERT_EQ(Candidates().size(), 1u);
  EXPECT_EQ(Candidates().front().a_actionObjInfoID, 70931);
  // A property without candidates empties the put-aside list.
  Auto().RemoveAutoStacksOfRestate(777);
  // The whole map is empty, so the person's entry is erased, not just emptied.
  EXPECT_TRUE(Auto().m_personToRemovedHouseholdStacks.empty());
  EXPECT_EQ(Candidates().size(), 1u);
}

TEST_F(AutoChoiceTest, HomeActivitiesFollowTheHouseholdToAHomeThatOffersThem) {
  // 70102 (sleep) is offered by the shipped homes; 70936 by none.
  AddActivity(70102, 1, 0, 501);
  AddActivity(70936, 2, 0, 501);
  Auto().RemoveAutoStacksOfRestate(501);
  EXPECT_TRUE(Candidates().empty());
  const HouseStack home = People().GetCurrentHome();
  ASSERT_GT(home.a_propertyID, 0);
  // Restoring copies back only those put-aside activities that the home offers, and points them at
  // the home's site and property while keeping their priority.
  Auto().RestoreHouseholdAutoStacks(home);
  ASSERT_EQ(Candidates().size(), 1u);
  EXPECT_EQ(Candidates().front().a_actionObjInfoID, 70102);
  EXPECT_EQ(Candidates().front().a_siteID, home.a_siteID);
  EXPECT_EQ(Candidates().front().a_restateID, home.a_propertyID);
  EXPECT_EQ(Candidates().front().a_priority, 1);
  EXPECT_EQ(Auto().m_personToRemovedHouseholdStacks[Id()].size(), 2u);  // the put-aside list stays as it was
}

TEST_F(AutoChoiceTest, AFirmsCandidatesGoWithItAndFollowItsMoves) {
  bool existed = false;
  for (int kind : {kAutoFirmJob, kAutoFirmActivity, kAutoShopping}) {
    // The three firm kinds share site 3, action 70936 and firm 44; only the activity added below
    // has no firm.
    AutoStack candidate = Auto().CreateAutoStack(kind, Id(), 3, 70936, kind, 0, 44, existed);
    Auto().AddAutoStack(Id(), 2, candidate);
  }
  AddActivity(70931, 2, 3);
  Auto().MoveAutoStacksOfFirm(44, 9);
  // Only the firm's candidates move to site 9; the firmless activity stays at site 3.
  for (const AutoStack& candidate : Candidates()) EXPECT_EQ(candidate.a_siteID, candidate.a_firmID == 44 ? 9 : 3);
  // Log lines are flushed so that only the removal lines are counted.
  TakeLines();
  Auto().RemoveAutoStacksOfFirmAction(44, 70931);  // not the firm's action: nothing
  EXPECT_EQ(Candidates().size(), 4u);
  // Three candidates are removed, one log line each, and the firmless activity remains.
  Auto().RemoveAutoStacksOfFirm(44);
  ASSERT_EQ(Candidates().size(), 1u);
  EXPECT_EQ(Candidates().front().a_firmID, 0);
  EXPECT_EQ(LinesStartingWith(TakeLines(), "Removing autostack with firmID: 44").size(), 3u);
}

TEST_F(AutoChoiceTest, SiteActivitiesNoLongerOfferedAreDropped) {
  const std::vector<int> fishing = Bundle().a_mapM->m_mapSites.GetSiteIDsOfType(21001);
  ASSERT_FALSE(fishing.empty());
  AddActivity(70104, 2, fishing.front());  // offered there
  AddActivity(70106, 2, fishing.front());  // offered at the tea room only
  bool existed = false;
  // A firm activity has a different kind from a site activity, so the offer check passes it by
  // even for 70106.
  Auto().AddAutoStack(Id(), 2, Auto().CreateAutoStack(kAutoFirmActivity, Id(), fishing.front(), 70106, 0, 0, 0,
                                                      existed));  // another kind: stays
  std::vector<AutoStack> removed;
  TakeLines();
  // The dropped candidates are appended to removed as well as taken from the person's list.
  Auto().RemoveInvalidActivities(Id(), removed);
  ASSERT_EQ(removed.size(), 1u);
  EXPECT_EQ(removed.front().a_actionObjInfoID, 70106);
  EXPECT_EQ(Candidates().size(), 2u);
  EXPECT_EQ(LinesStartingWith(TakeLines(), "Invalid activity, deleting: 70106").size(), 1u);
}

}  // namespace
