// Achievements at their thresholds, and statistics that wait, as 64-bit
// increments, until the Steam client has really taken them.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "actions/ActivityIds.h"
#include "business/JobM.h"
#include "core/CheckedMath.h"
#include "core/XMLSheets.h"
#include "finance/EconomyM.h"
#include "finance/PFM.h"
#include "finance/RestateM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "tests/core/ArchiveRoundTrip.h"
#include "tests/support/FakeUserStats.h"
#include "tests/support/SimFixture.h"
#include "world/AchieveM.h"
#include "world/Counter.h"

namespace {

// Fixture that starts a game with the Steam option on and points the achievement manager at a
// FakeUserStats it owns, so each test can read the unlocks, requests, sets and stores from
// m_steam.
class AchieveTest : public SimFixture {
 protected:
  void Start() {
    m_options.a_steamActive = 1;
    ASSERT_TRUE(StartGame());
    // This must come after StartGame, because the bundle and its achievement manager exist only
    // once a game is running.
    Achievements().SetUserStats(&m_steam);
  }
  void TearDown() override {
    // m_steam is destroyed with the fixture, so the manager's pointer to it is cleared before the
    // game is torn down; HasGame covers tests whose game never started.
    if (HasGame()) Achievements().SetUserStats(nullptr);
    SimFixture::TearDown();
  }
  AchieveM& Achievements() { return *Bundle().a_achieveM; }
  // Both helpers use the first entry of m_personIDs, so the started game must hold at least one
  // person.
  Person& Member() { return *Bundle().a_peopleM->GetPerson(Bundle().a_peopleM->m_personIDs.front()); }
  int MemberID() { return Bundle().a_peopleM->m_personIDs.front(); }
  // The month index of the clock set to the given one.
  void SetMonthIndex(int month) {
    // For example, 100 becomes year 8 and month 4.
    Bundle().a_counter->year = month / 12;
    Bundle().a_counter->months = month % 12;
  }
  FakeUserStats m_steam;
};

TEST_F(AchieveTest, EachAchievementUnlocksAtItsThresholdAndNotBelow) {
  Start();
  SetMonthIndex(100);
  Achievements().CheckAchievements();
  ASSERT_TRUE(m_steam.unlocked.empty()) << "a new game has earned nothing yet";

  PFM& pfm = *Bundle().a_pfm;
  // The cases overwrite m_cashAmtCents, so the starting cash is kept here and restored after the
  // loop.
  const long long cash = pfm.m_cashAmtCents;
  // The net-worth thresholds follow the prices of the game's economy.
  const auto inflated = [&](long long cents) {
    return Bundle().a_economyM->GetInflatedPrice(Bundle().a_xmlSheets->GetGameplayConstantsInfo(), cents);
  };
  // Net worth is cash and the other assets less the debts: the cash that
  // makes it so much.
  const long long others = pfm.GetNetWorth() - pfm.m_cashAmtCents;
  // For example, with 50 in other assets and debts and a threshold of 500, cash of 450 puts net
  // worth exactly at the mark.
  const long long middleClass = inflated(20000000) - others;
  const long long multimillion = inflated(500000000) - others;
  // A positive inflated threshold guards against the net-worth cases passing trivially.
  ASSERT_GT(inflated(20000000), 0);
  struct Case {
    const char* achievement;
    std::function<void(bool)> set;  // just below (false) or at (true) the threshold
  };
  // Each case is set below and then at its mark, and later cases leave earlier state in place;
  // only the case's own name is counted, so leftover cash or jobs do not disturb it.
  const std::vector<Case> cases = {
      {"ach_million_cash", [&](bool at) { pfm.m_cashAmtCents = at ? 100000000 : 99999999; }},
      {"ach_middleClass_networth", [&](bool at) { pfm.m_cashAmtCents = at ? middleClass : middleClass - 1; }},
      {"ach_multimillionaire_networth", [&](bool at) { pfm.m_cashAmtCents = at ? multimillion : multimillion - 1; }},
      {"ach_bankrupt", [&](bool at) {
         // With bankruptcy at month 30, month 41 is 11 months on and month 42 is 12, so the unlock
         // comes twelve months after the bankruptcy.
         pfm.m_lastBankruptMonth = 30;
         SetMonthIndex(at ? 42 : 41);
       }},
      {"ach_3_jobs", [&](bool at) { Bundle().a_jobM->m_personJobs[MemberID()].resize(at ? 3 : 2); }},
      {"ach_health_25k", [&](bool at) { Member().m_experience.m_healthPoints = at ? 25000.0f : 24999.0f; }},
      {"ach_happy_25k", [&](bool at) { Member().m_experience.m_happinessPoints = at ? 25000.0f : 24999.0f; }},
      {"ach_status_3", [&](bool at) {
         Member().m_experience.m_statuses.clear();
         // Only the number of entries in m_statuses matters here: two keys below the mark, three
         // at it.
         for (int i = 0; i < (at ? 3 : 2); ++i) Member().m_experience.m_statuses[12001 + i] = {1};
       }},
      {"ach_walk_500", [&](bool at) {
         Member().m_activityHours = IncomeSt();
         SetMonthIndex(200);
         // The clock stands at month 200, so the month-199 entry alone decides; the 500 hours put
         // into month 200 would pass any mark if they were counted.
         Member().m_activityHours.AddIncome(kActivityTravelWalk, 199, at ? 160.0 : 159.0);
         Member().m_activityHours.AddIncome(kActivityTravelWalk, 200, 500.0);  // this month's do not count
       }},
      {"ach_restate_own_3", [&](bool at) {
         Bundle().a_restateM->m_ownedRestates.clear();
         for (int i = 0; i < (at ? 3 : 2); ++i) Bundle().a_restateM->m_ownedRestates[i + 1] = HouseStack();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.achievement);
    for (const bool at : {false, true}) {
      // Clearing before each check makes the count reflect this one CheckAchievements call alone.
      m_steam.unlocked.clear();
      c.set(at);
      Achievements().CheckAchievements();
      EXPECT_EQ(m_steam.unlocked.count(c.achievement), at ? 1u : 0u) << (at ? "at" : "below");
    }
    // Every month again while it holds.
    m_steam.unlocked.clear();
    Achievements().CheckAchievements();
    EXPECT_EQ(m_steam.unlocked.count(c.achievement), 1u);
  }
  pfm.m_cashAmtCents = cash;
}

TEST_F(AchieveTest, WithoutSteamNothingIsUnlockedOrSentAndTheStatisticsWait) {
  // StartGame is called directly rather than through Start, so a_steamActive keeps its default
  // while the fake is still attached; any hold-back comes from the manager itself.
  ASSERT_TRUE(StartGame());
  Achievements().SetUserStats(&m_steam);
  // 200000000 cents is past the 100000000 mark of ach_million_cash, which would unlock if Steam
  // were active.
  Bundle().a_pfm->m_cashAmtCents = 200000000;
  Achievements().CheckAchievements();
  Achievements().UnlockAchievement("ach_vote_policy");
  Achievements().AddStat("stat_housing_hobo", 1);
  // Repeated flushes still send no request for the stored values.
  for (int i = 0; i < 3; ++i) Achievements().FlushPendingStats();
  EXPECT_TRUE(m_steam.unlocked.empty());
  EXPECT_EQ(m_steam.requests, 0);
  EXPECT_EQ(m_steam.storeCalls, 0);
  EXPECT_EQ(Achievements().m_pendingStats.at("stat_housing_hobo"), 1);
  // Increments that wait pile up no further than a save holds them.
  Achievements().AddStat("stat_business_earnings", kMostMoneyCents);
  Achievements().AddStat("stat_business_earnings", kMostMoneyCents);
  // Two increments of kMostMoneyCents add up to kMostMoneyCents, so the pending sum stops at that
  // cap instead of overflowing.
  EXPECT_EQ(Achievements().m_pendingStats.at("stat_business_earnings"), kMostMoneyCents);
}

TEST_F(AchieveTest, TwoIncrementsRaiseTheStoredValueByTwoWithOneLogLine) {
  Start();
  // Two increments of 1 are merged into one pending 2, so the stored 5 becomes 7 with a single
  // set.
  m_steam.stored["stat_housing_hobo"] = 5;
  Achievements().AddStat("stat_housing_hobo", 1);
  Achievements().AddStat("stat_housing_hobo", 1);
  // Draining the log here leaves only this flush's lines for the count below.
  TakeLines();
  Achievements().FlushPendingStats();  // asks for the stored values first
  EXPECT_EQ(m_steam.requests, 1);
  EXPECT_TRUE(m_steam.sets.empty());
  // The fake delivered the values on the first request, so this flush reads, sets and stores.
  Achievements().FlushPendingStats();
  EXPECT_EQ(m_steam.stored["stat_housing_hobo"], 7);
  EXPECT_EQ(m_steam.stores, 1);
  EXPECT_TRUE(Achievements().m_pendingStats.empty());
  const auto lines = TakeLines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Setting new stat: stat_housing_hobo"), 1);
  EXPECT_TRUE(HasLine(lines, "Value: 7"));
  // Nothing pending: nothing more is sent.
  Achievements().FlushPendingStats();
  // With m_pendingStats empty, the flush makes no store call.
  EXPECT_EQ(m_steam.storeCalls, 1);
}

TEST_F(AchieveTest, IncrementsWaitForTheStoredValuesAndForCallsThatFailed) {
  Start();
  // The fake now withholds the stored values, so every flush stays waiting for them.
  m_steam.deliverOnRequest = false;
  Achievements().AddStat("stat_edu_complete", 2);
  Achievements().AddStat("stat_stocks_gains", 3);
  Achievements().AddStat("stat_restate_rent", 4);
  for (int i = 0; i < 5; ++i) Achievements().FlushPendingStats();
  // Never read before the values arrived, and asked for once.
  EXPECT_EQ(m_steam.requests, 1);
  EXPECT_TRUE(m_steam.sets.empty());
  EXPECT_EQ(Achievements().m_pendingStats.size(), 3u);

  m_steam.haveStats = true;
  m_steam.stored = {{"stat_edu_complete", 10}, {"stat_stocks_gains", 20}, {"stat_restate_rent", 30}};
  m_steam.failGet = {"stat_edu_complete"};
  m_steam.failSet = {"stat_restate_rent"};
  m_steam.failStore = true;
  Achievements().FlushPendingStats();
  // Only stat_stocks_gains is read and set (20 + 3 = 23) and leaves the pending map; the failed
  // get and the failed set keep their increments even though the store call fails.
  EXPECT_EQ(m_steam.stored["stat_stocks_gains"], 23);
  EXPECT_EQ(Achievements().m_pendingStats, (std::map<std::string, long long>{{"stat_edu_complete", 2},
                                                                              {"stat_restate_rent", 4}}));
  // The failed store is tried again without adding the increment twice.
  m_steam.failGet.clear();
  m_steam.failSet.clear();
  m_steam.failStore = false;
  Achievements().FlushPendingStats();
  // Once the failures are cleared, edu 10 + 2 = 12 and rent 30 + 4 = 34, while stocks stays at 23
  // rather than 26.
  EXPECT_EQ(m_steam.stored, (std::map<std::string, std::int32_t>{
                                {"stat_edu_complete", 12}, {"stat_stocks_gains", 23}, {"stat_restate_rent", 34}}));
  // The failed store is not counted in stores, so the retry is the only one.
  EXPECT_EQ(m_steam.stores, 1);
  EXPECT_TRUE(Achievements().m_pendingStats.empty());
}

TEST_F(AchieveTest, WhatA32BitStatisticCannotHoldStaysPending) {
  Start();
  m_steam.haveStats = true;
  const long long big = 5000000000LL;  // more than 32 bits hold
  Achievements().AddStat("stat_business_earnings", big);
  Achievements().FlushPendingStats();
  const long long max = std::numeric_limits<std::int32_t>::max();
  // Starting from nothing stored, the set stops at 2147483647, and the rest, 5000000000 -
  // 2147483647 = 2852516353, stays pending.
  EXPECT_EQ(m_steam.stored["stat_business_earnings"], max);
  EXPECT_EQ(Achievements().m_pendingStats.at("stat_business_earnings"), big - max);
}

TEST(AchieveSave, PendingStatisticsSurviveASaveAs64BitValues) {
  // A bare AchieveM with no game or Steam; the 5000000000 entry checks that values beyond 32 bits
  // survive the text round trip.
  AchieveM achievements;
  achievements.AddStat("stat_earn_allergic_work", 5000000000LL);
  achievements.AddStat("stat_housing_hobo", 3);
  AchieveM loaded;
  LoadFromText(SaveToText(achievements), loaded);
  EXPECT_EQ(loaded.m_pendingStats, achievements.m_pendingStats);
}

}  // namespace
