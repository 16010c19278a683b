// A person's action queue hour by hour: ids and places in the queue, the
// start, the hours in progress and the end of an action with their money,
// removal, forced activities, babies waiting for care, the month's last
// hours, travel first, and the saved queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/ActionFact.h"
#include "actions/ActionM.h"
#include "actions/ActivityIds.h"
#include "business/FirmM.h"
#include "finance/MoneyType.h"
#include "finance/PFM.h"
#include "tests/actions/ActionFixture.h"
#include "tests/core/ArchiveRoundTrip.h"
#include "ui/framework/UI.h"
#include "ui/hud/UIDash.h"
#include "ui/hud/UITopDash.h"
#include "world/MapM.h"

namespace {

using ActionQueueTest = ActionFixture;

// A default action has position -1, an amount of one and is valid. Every id, tick count and
// requirement flag is zero and each text is empty. The tests below start from this default and set
// only the fields they need.
TEST(PlayerActionTest, ADefaultActionIsEmptyAndValid) {
  const PlayerAction action;
  EXPECT_EQ(action.a_actionPos, -1);
  EXPECT_EQ(action.a_actionAmt, 1);
  EXPECT_TRUE(action.a_isActionStillValid);
  EXPECT_FALSE(action.a_isSoundTriggered);
  EXPECT_FALSE(action.a_isActionAtHome);
  for (int value : {action.a_actionID, action.a_actionTicks, action.a_actionPassTicks, action.a_actionObjInfoID,
                    action.a_actionSiteID, action.a_actionPropertyID, action.a_actionTagID, action.a_actionFirmID,
                    action.a_actionFinTypeOverride, action.a_actionTimeTypeID, action.a_requireAdult,
                    action.a_requireBaby}) {
    EXPECT_EQ(value, 0);
  }
  for (const std::string& text :
       {action.a_actionType, action.a_actionXMLSubType, action.a_firstImage, action.a_secondImage}) {
    EXPECT_TRUE(text.empty());
  }
}

// The phase depends only on the ticks done against the total and the valid flag. With 3 ticks, 0
// done is the start, 1 done is in progress and 2 done is the ending. With 1 or 0 ticks the start
// and the ending are the same tick. An invalid action is in no phase at all.
TEST(PlayerActionTest, PhasesByTicksDone) {
  const struct {
    int ticks, passed;
    bool valid, starting, inProgress, ending;
  } cases[] = {
      {3, 0, true, true, false, false}, {3, 1, true, false, true, false}, {3, 2, true, false, false, true},
      {2, 0, true, true, false, false}, {2, 1, true, false, false, true},  // no hour in progress
      {1, 0, true, true, false, true},                                     // start and end at once
      {0, 0, true, true, false, true},  {3, 0, false, false, false, false}, {3, 2, false, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.ticks) + " ticks, " + std::to_string(c.passed) + " done");
    PlayerAction action;
    action.a_actionTicks = c.ticks;
    action.a_actionPassTicks = c.passed;
    action.a_isActionStillValid = c.valid;
    EXPECT_EQ(ActionM::IsActionStarting(action), c.starting);
    EXPECT_EQ(ActionM::IsActionInProgress(action), c.inProgress);
    EXPECT_EQ(ActionM::IsActionEnding(action, 0), c.ending);
  }
}

// Action ids come from the household's counter. Worked: with the counter at n, the two back-queued
// actions get n+1 and n+2. The front-queued one gets n+3 yet stands first in the queue.
TEST_F(ActionQueueTest, ActionsTakeTheHouseholdsNextIdAtTheBackOrTheFront) {
  const int before = People().m_nextValidActionID;
  EXPECT_EQ(Queue(70905), before + 1);
  EXPECT_EQ(Queue(70906), before + 2);
  PlayerAction first;
  first.a_actionType = kActionGen;
  first.a_actionObjInfoID = 70903;
  EXPECT_EQ(Queue().AddAction(first, false), before + 3);
  EXPECT_EQ(QueuedActivities(), (std::vector<int>{70903, 70905, 70906}));
  // Queued ticks match on both the kind and the activity. The walk gives its 10 hours, while an
  // unqueued id or another kind gives 0.
  EXPECT_EQ(Queue().GetQueuedTicks(kActionGen, 0, 70905), 10);
  EXPECT_EQ(Queue().GetQueuedTicks(kActionGen, 0, 70999), 0);
  EXPECT_EQ(Queue().GetQueuedTicks(kActionWork, 0, 70905), 0);
}

// With m_isDead set, AddAction returns the action's own id (41) instead of a new one, queues
// nothing and raises an error note.
TEST_F(ActionQueueTest, TheDeadTakeNoNewAction) {
  m_adult->m_isDead = 12011;
  PlayerAction action;
  action.a_actionType = kActionGen;
  action.a_actionID = 41;
  EXPECT_EQ(Queue().AddAction(action, true), 41);
  EXPECT_TRUE(Queue().m_actions.empty());
  const NoteStack note = NewestNote();
  EXPECT_EQ(note.a_noteString, "Ada Reed is dead");
  EXPECT_EQ(note.a_notePriority, 2);
  EXPECT_EQ(note.a_noteSound, "sfxError8");
}

// Each tick advances the front action by one hour and books that hour in both the experience and
// the activity-hour ledger. A positive amount is paid only on the last hour. At that point the
// action leaves the queue and its month is recorded; until then the last month reads
// kNeverDoneMonth.
TEST_F(ActionQueueTest, AThreeHourActionStartsRunsEndsAndLeaves) {
  const long long cash = m_pfm->m_cashAmtCents;
  Queue(70901);
  const struct {
    std::size_t queued;
    int passed, hoursSpent;
    long long paid;
  } afterTick[] = {
      {1, 1, 1, 0},    // its start
      {1, 2, 2, 0},    // in progress
      {0, 3, 3, 700},  // its end pays, and it leaves the queue
  };
  int tick = 0;
  for (const auto& expected : afterTick) {
    SCOPED_TRACE(++tick);
    Tick();
    EXPECT_EQ(Queue().m_actions.size(), expected.queued);
    if (!Queue().m_actions.empty()) {
      EXPECT_EQ(Queue().m_actions.front().a_actionPassTicks, expected.passed);
    }
    EXPECT_EQ(HoursSpent(70901), expected.hoursSpent);
    EXPECT_EQ(HoursBooked(m_adult, 70901), expected.hoursSpent);
    EXPECT_EQ(m_pfm->m_cashAmtCents, cash + expected.paid);
    EXPECT_EQ(Queue().GetActionLastMonth(70901), expected.paid ? Clock().GetTotalMonth() : kNeverDoneMonth);
  }
  // The panels learn that the person's action changed: the dashboard
  // refreshes the person's icon.
  EXPECT_TRUE(Bundle().a_ui->m_dash->m_iconRefreshRequests.at(m_adult->m_objectID));
}

// A negative amount is a cost. It is charged on the start tick and booked as an expense under the
// record's finance type. The remaining two hours charge nothing.
TEST_F(ActionQueueTest, ACostIsChargedAtTheStartOnly) {
  const long long cash = m_pfm->m_cashAmtCents;
  Queue(70902);
  Tick();
  EXPECT_EQ(m_pfm->m_cashAmtCents, cash - 300);
  EXPECT_EQ(m_pfm->m_statementBook.GetMonthPeriod(Clock().GetTotalMonth()).GetExpense(2151), 300);
  Tick();
  Tick();
  EXPECT_TRUE(Queue().m_actions.empty());
  EXPECT_EQ(m_pfm->m_cashAmtCents, cash - 300);
}

// With a single tick, the start and the end run in the same update. The 500 is paid once and the
// hour is counted once, not twice.
TEST_F(ActionQueueTest, AOneHourActionStartsAndEndsInItsOneTick) {
  const long long cash = m_pfm->m_cashAmtCents;
  Queue(70903);
  Tick();
  EXPECT_TRUE(Queue().m_actions.empty());
  EXPECT_EQ(m_pfm->m_cashAmtCents, cash + 500);  // its end ran
  EXPECT_EQ(HoursSpent(70903), 1);                // one hour, counted once
  EXPECT_EQ(HoursBooked(m_adult, 70903), 1);

  // One that cannot pay its cost ends at its start, without its end.
  m_pfm->m_cashAmtCents = 100;
  const std::size_t debts = m_pfm->m_debtInvM.m_debts.size();
  Queue(70902);
  Tick();
  EXPECT_TRUE(Queue().m_actions.empty());
  EXPECT_EQ(m_pfm->m_cashAmtCents, 100);
  EXPECT_EQ(m_pfm->m_debtInvM.m_debts.size(), debts);  // not even a debt
  EXPECT_EQ(HoursSpent(70902), 1);
}

// Each hour with an empty queue is booked under the idle activity, so two ticks give two idle
// hours.
TEST_F(ActionQueueTest, AnEmptyQueueIdlesForTheHour) {
  Tick();
  Tick();
  EXPECT_EQ(HoursBooked(m_adult, kActivityIdle), 2);
  EXPECT_TRUE(Queue().m_actions.empty());
}

// On each tick where the forced activity is not at the front, it is put there and runs, and the
// action behind it waits. Worked with the walk queued: tick 1 puts bed rest first and starts it.
// Tick 2 ends it, leaving only the walk. Tick 3 puts bed rest first again, so the walk never
// advances.
TEST_F(ActionQueueTest, AForcedActivityGoesInFrontUntilItIsDone) {
  Queue().m_forcedActivity = 70906;
  Tick();  // an empty queue: the forced activity is queued and starts at once
  ASSERT_EQ(QueuedActivities(), std::vector<int>{70906});
  EXPECT_EQ(Queue().m_actions.front().a_actionPassTicks, 1);
  Tick();
  EXPECT_TRUE(Queue().m_actions.empty());

  Queue(70905);
  const std::vector<std::vector<int>> afterTick = {{70906, 70905}, {70905}, {70906, 70905}};
  for (const std::vector<int>& expected : afterTick) {
    Tick();
    EXPECT_EQ(QueuedActivities(), expected);
  }
  EXPECT_EQ(Queue().m_actions.back().a_actionPassTicks, 0);  // pushed back, never advanced
  EXPECT_FALSE(Queue().ApplyForcedActivity());                 // it has no site
}

// Activity 70909 lists site type 21004 and then 21001, so 21001 is tried first here. Applying the
// forced activity queues it at that site's position and moves the person onto that tile at once.
// With no forced activity set, ApplyForcedActivity returns false.
TEST_F(ActionQueueTest, AForcedActivityTakesThePersonToItsSite) {
  const MapSites& sites = Bundle().a_mapM->m_mapSites;
  std::vector<int> candidates = sites.GetSiteIDsOfType(21001);  // the last listed type with sites wins
  if (candidates.empty()) candidates = sites.GetSiteIDsOfType(21004);
  ASSERT_FALSE(candidates.empty());
  const Site site = sites.GetSite(candidates.front());
  Queue().m_forcedActivity = 70909;
  EXPECT_TRUE(Queue().ApplyForcedActivity());
  ASSERT_FALSE(Queue().m_actions.empty());
  EXPECT_EQ(Queue().m_actions.front().a_actionSiteID, site.a_siteID);
  EXPECT_EQ(Queue().m_actions.front().a_actionPos, site.a_siteIntPos);
  EXPECT_EQ(m_adult->GetTileIndex(), site.a_siteIntPos);
  Queue().m_forcedActivity = 0;
  EXPECT_FALSE(Queue().ApplyForcedActivity());
}

// The bath needs an adult, so a wait-for-care action goes in front of it and takes the hour, and
// the bath keeps 0 ticks done. Once the adult has the minding activity queued, even before it
// runs, the baby's next tick drops the wait and the bath starts.
TEST_F(ActionQueueTest, ABabyWaitsForCareUntilAnAdultLooksAfterIt) {
  const auto baby = AddMember(2, 6, "Pip", "Reed");
  Queue(70907, baby);
  Tick(baby);
  ASSERT_EQ(QueuedActivities(baby), (std::vector<int>{kActivityWaitForCare, 70907}));
  EXPECT_EQ(Queue(baby).m_actions.back().a_actionPassTicks, 0);
  EXPECT_EQ(HoursBooked(baby, kActivityWaitForCare), 1);

  Queue(70908);  // the adult starts minding the baby
  Tick(baby);
  EXPECT_EQ(QueuedActivities(baby), std::vector<int>{70907});
  EXPECT_EQ(Queue(baby).m_actions.front().a_actionPassTicks, 1);
  EXPECT_EQ(HoursBooked(baby, 70907), 1);

  // What a baby may do alone needs no care.
  Queue(baby).m_actions.clear();
  Queue(70906, baby);
  Tick(baby);
  EXPECT_EQ(QueuedActivities(baby), std::vector<int>{70906});
}

// An action with an interval must finish within the month. The 10-hour market does not fit the 8
// hours left, so it is dropped with a note and no hour is spent. An action with an ending fits in
// its 2 hours. The walk has neither, so it stays and starts.
TEST_F(ActionQueueTest, AnActionThatMustEndThisMonthIsDroppedWhenTooFewHoursAreLeft) {
  Clock().hours = 720;  // 8 hours left
  Queue(70904);
  Tick();
  EXPECT_TRUE(Queue().m_actions.empty());
  EXPECT_EQ(NewestNote().a_noteString, "Monthly market was dropped: it cannot be finished before the month ends.");
  EXPECT_EQ(NewestNote().a_noteSound, "sfxError8");
  EXPECT_EQ(HoursSpent(70904), 0);

  Queue(70910);  // an ending: 2 hours fit
  Tick();
  EXPECT_EQ(QueuedActivities(), std::vector<int>{70910});

  Queue().m_actions.clear();
  Queue(70905);  // no ending and no interval: it runs into the next month
  Tick();
  ASSERT_EQ(QueuedActivities(), std::vector<int>{70905});
  EXPECT_EQ(Queue().m_actions.front().a_actionPassTicks, 1);
}

// Each call removes at most one finished action, the first whose ticks done reach its total, and
// leaves running ones alone. Three calls remove 70901, then 70902, then nothing.
TEST_F(ActionQueueTest, FinishedActionsLeaveOneATick) {
  PlayerAction running;
  running.a_actionTicks = 5;
  running.a_actionObjInfoID = 70905;
  PlayerAction done = running;
  done.a_actionPassTicks = 5;
  done.a_actionObjInfoID = 70901;
  PlayerAction alsoDone = done;
  alsoDone.a_actionObjInfoID = 70902;
  Queue().m_actions = {running, done, alsoDone};
  Queue().RemoveFinishedAction();
  EXPECT_EQ(QueuedActivities(), (std::vector<int>{70905, 70902}));
  Queue().RemoveFinishedAction();
  EXPECT_EQ(QueuedActivities(), std::vector<int>{70905});
  Queue().RemoveFinishedAction();
  EXPECT_EQ(QueuedActivities(), std::vector<int>{70905});
}

// The front action is dropped only when its kind matches the one asked for, and an empty kind
// matches any.
TEST_F(ActionQueueTest, PoppingTheFrontAskedForAKind) {
  Queue().PopFrontAction("");  // an empty queue: nothing
  Queue(70905);
  Queue(70906);
  Queue().PopFrontAction(kActionMove);
  EXPECT_EQ(QueuedActivities(), (std::vector<int>{70905, 70906}));
  Queue().PopFrontAction(kActionGen);
  EXPECT_EQ(QueuedActivities(), std::vector<int>{70906});
  Queue().PopFrontAction("");
  EXPECT_TRUE(Queue().m_actions.empty());
}

// Here the action's position differs from the person's tile. The tick moves the person there
// instead of advancing the action, and the action keeps its id with 0 ticks done. The next tick
// then starts it. The target is three tile indexes on, checked to lie inside the map.
TEST_F(ActionQueueTest, APersonAwayFromTheActionsTileTravelsThereFirst) {
  const MapM& map = *Bundle().a_mapM;
  const int start = m_adult->GetTileIndex();
  const int there = start + 3;
  ASSERT_TRUE(map.IsInsideMap(there));
  const int id = Queue(70905);
  Queue().m_actions.back().a_actionPos = there;
  Tick();
  EXPECT_EQ(m_adult->GetTileIndex(), there);
  // The hour of the journey counts under the travel record of the person's way of travelling.
  const int travel = m_adult->m_common.GetMovementObjInfo(m_adult->GetMovementCostType()).a_objInfoID;
  EXPECT_TRUE(travel == kActivityTravelRoad || travel == kActivityTravelRail || travel == kActivityTravelWalk);
  EXPECT_EQ(HoursBooked(m_adult, travel), 1);
  ASSERT_EQ(Queue().m_actions.size(), 1u);
  EXPECT_EQ(Queue().m_actions.front().a_actionID, id);
  EXPECT_EQ(Queue().m_actions.front().a_actionPassTicks, 0);
  Tick();
  EXPECT_EQ(Queue().m_actions.front().a_actionPassTicks, 1);
}

// The record's 500 is multiplied by a_actionAmt, giving 500 x 3 = 1500. With the last flag true,
// only costs are booked, so this income is reported as paid and booked nowhere. With false, it
// goes into both the statement and the taxable books under the override type 2524. With a firm id
// and no override, the household books business income and the firm's own book gets the record's
// type 2041.
TEST_F(ActionQueueTest, AnActionsMoneyIsMultipliedRetypedAndBookedForItsFirm) {
  const int month = Clock().GetTotalMonth();
  const XMLInfo errand = Sheets().GetActionInfo(true, ObjInfo(70903));
  PlayerAction action;
  action.a_actionType = kActionGen;
  action.a_actionAmt = 3;
  action.a_actionFinTypeOverride = 2524;
  auto [paid, amount] = Queue().ChargeActionMoney(action, errand, "action", "money", true);
  EXPECT_TRUE(paid);  // an income is no cost: nothing booked with costs only
  EXPECT_EQ(amount, 1500);
  EXPECT_EQ(m_pfm->m_statementBook.GetMonthPeriod(month).GetIncome(2524), 0);
  Queue().ChargeActionMoney(action, errand, "action", "money", false);
  EXPECT_EQ(m_pfm->m_statementBook.GetMonthPeriod(month).GetIncome(2524), 1500);
  EXPECT_EQ(m_pfm->m_taxableBook.GetMonthPeriod(month).GetIncome(2524), 1500);

  Bundle().a_firmM->m_firms[7].a_firmID = 7;
  action.a_actionFinTypeOverride = 0;
  action.a_actionAmt = 1;
  action.a_actionFirmID = 7;
  Queue().ChargeActionMoney(action, errand, "action", "money", false);
  EXPECT_EQ(m_pfm->m_statementBook.GetMonthPeriod(month).GetIncome(kMoneyTypeBusinessIncome), 500);
  EXPECT_EQ(Bundle().a_firmM->m_firms[7].m_incomeBook.GetMonthPeriod(month).GetIncome(2041), 500);
}

// The queue is saved to text and loaded into another member's manager. The test then checks the
// actions with their progress, ids, sound flag, firm, picture and time type, plus the forced
// activity, idle ticks and last-done months. One tick runs first so the front action has started:
// it has 1 tick done and its sound flag set.
TEST_F(ActionQueueTest, TheSavedQueueComesBackWhole) {
  Queue(70901);
  Queue(70905);
  Tick();
  Queue().m_forcedActivity = 70906;
  Queue().m_autoPlayIdleTicks = 2;
  Queue().SetActionLastMonth(70904);
  Queue().m_actions.back().a_actionFirmID = 7;
  Queue().m_actions.back().a_firstImage = "SiteSchool";

  const auto copy = AddMember(1, 300, "Bo", "Marsh");
  LoadFromText(SaveToText(Queue()), copy->m_actionM);
  const ActionM& loaded = copy->m_actionM;
  ASSERT_EQ(loaded.m_actions.size(), 2u);
  EXPECT_EQ(loaded.m_actions.front().a_actionPassTicks, 1);
  EXPECT_EQ(loaded.m_actions.front().a_actionID, Queue().m_actions.front().a_actionID);
  EXPECT_TRUE(loaded.m_actions.front().a_isSoundTriggered);
  EXPECT_EQ(loaded.m_actions.back().a_actionFirmID, 7);
  EXPECT_EQ(loaded.m_actions.back().a_firstImage, "SiteSchool");
  EXPECT_EQ(loaded.m_actions.back().a_actionTimeTypeID, 70905);
  EXPECT_EQ(loaded.m_forcedActivity, 70906);
  EXPECT_EQ(loaded.m_autoPlayIdleTicks, 2);
  EXPECT_EQ(loaded.GetActionLastMonth(70904), Clock().GetTotalMonth());
}

}  // namespace
