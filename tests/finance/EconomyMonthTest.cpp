// The economy's month: industry cycles, the central bank, redenomination,
// the histories, the set-up of a new and of a loaded game, and its saved form.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "people/IssueStack.h"
#include "tests/core/ArchiveRoundTrip.h"
#include "tests/core/DataStoreFixture.h"
#include "tests/finance/BookedValue.h"
#include "tests/finance/EconomyFixture.h"

namespace {

using namespace economy_test;

// ---- Industry cycles (without random streams every step is exact) ----

struct CycleCase {
  const char* what;
  float fishingLevel;   // the base level is 1
  float fishingGrowth;  // the base industry's growth equals the economy's: no deviation
  // Written to a_industryStabilityModifier; zero removes the pull entirely.
  float stability;
  // Written as fishing's entry in m_industryModifiers and added to its growth before the pull.
  float push;
  float expectedGrowth;
};

TEST_F(EconomyTest, AnIndustrysGrowthIsPulledTowardTheGeneralLevel) {
  // Traced: the third case expects 0.08 − 0.024 = 0.056 and the fifth −0.04 − 0.008 = −0.048, so a
  // growing industry above the general level is pulled three times as hard as a shrinking one.
  const CycleCase cases[] = {
      {"at the general level the growth stays", 1.0f, 0.05f, 1.0f, 0.0f, 0.05f},
      {"above it and growing: pulled down three times as hard", 1.5f, 0.08f, 1.0f, 0.0f, -0.2f * 0.04f * 3.0f + 0.08f},
      {"below it and growing: pulled up at the plain rate", 0.5f, 0.08f, 1.0f, 0.0f, (0.5f / 1.5f) * 0.04f + 0.08f},
      {"above it and shrinking: pulled down at the plain rate", 1.5f, -0.04f, 1.0f, 0.0f, -0.2f * 0.04f - 0.04f},
      {"no stability: no pull", 1.5f, 0.08f, 0.0f, 0.0f, 0.08f},
      {"a push is added before the pull", 1.0f, 0.05f, 1.0f, 0.01f, 0.06f},
  };
  for (const CycleCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case overwrites all the state the update reads, so cases do not leak into each other.
    m_data.a_customData.a_industryStabilityModifier = c.stability;
    m_data.m_industryModifiers = {{kFishing, c.push}};
    m_economy.m_industryPriceLevels = {{1531, 1.0f}, {kFishing, c.fishingLevel}, {kReed, 1.0f}};
    m_economy.m_industryGrowth = {{1531, 0.0f}, {kFishing, c.fishingGrowth}, {kReed, 0.0f}};
    m_economy.m_economicGrowth = 0.0f;
    m_economy.UpdateIndustryCycles(12.0f);
    EXPECT_NEAR(m_economy.GetIndustryGrowth(kFishing), c.expectedGrowth, 1e-6f);
  }
  // A push is logged with its industry.
  const std::vector<std::string> lines = TakeLines();
  // The sixth case's push is the one logged, with fishing's id and the value 0.01.
  EXPECT_TRUE(HasLine(lines, "For industry: 1532"));
  EXPECT_TRUE(HasLineStartingWith(lines, "Industry push: 0.01"));
}

TEST_F(EconomyTest, LevelsGrowByATwelfthOfTheYearlyGrowthAndTheBaseFollowsTheWeightedMean) {
  // With weights 3 and 1, the general growth is (3·0.12 + 1·0)/4 = 0.09 = 0.75·0.12; fishing's
  // level becomes 1 + 0.12/12 = 1.01 and the general level 1 + 0.09/12 = 1.0075.
  m_data.m_industryWeights = {{kFishing, 3.0f}, {kReed, 1.0f}};
  m_economy.m_industryPriceLevels = {{1531, 1.0f}, {kFishing, 1.0f}, {kReed, 1.0f}};
  m_economy.m_industryGrowth = {{1531, 0.0f}, {kFishing, 0.12f}, {kReed, 0.0f}};
  m_economy.UpdateIndustryCycles(12.0f);
  EXPECT_FLOAT_EQ(m_economy.GetIndustryGrowth(1531), 0.75f * 0.12f);
  EXPECT_FLOAT_EQ(m_economy.GetIndustryPriceLevel(kFishing), 1.01f);
  EXPECT_FLOAT_EQ(m_economy.GetIndustryPriceLevel(kReed), 1.0f);
  EXPECT_FLOAT_EQ(m_economy.GetBasePriceLevel(), 1.0f + 0.09f / 12.0f);
}

TEST_F(EconomyTest, AnIndustryWithoutALevelStartsAtTheGeneralLevelNotAtNothing) {
  // Fishing has a growth but no level, so it starts at the general 2.0 and a warning is logged.
  m_economy.m_industryPriceLevels = {{1531, 2.0f}};
  m_economy.m_industryGrowth = {{1531, 0.0f}, {kFishing, 0.0f}};
  m_economy.UpdateIndustryCycles(12.0f);
  EXPECT_FLOAT_EQ(m_economy.GetIndustryPriceLevel(kFishing), 2.0f);
  EXPECT_TRUE(HasLineStartingWith(TakeLines(), "WARNING: Industry had no price level"));
}

struct AnnouncementCase {
  float growth;
  const char* note;  // empty: none
};

TEST_F(EconomyTest, BoomsAndBustsAreQueuedForTheTickerOncePerMonth) {
  const AnnouncementCase cases[] = {
      {-0.16f, "Bust in Fishing"}, {-0.15f, "Fall in Fishing"}, {-0.076f, "Fall in Fishing"}, {-0.075f, ""},
      {0.0f, ""},   {0.075f, ""},  {0.076f, "Rise in Fishing"}, {0.15f, "Rise in Fishing"},
      {0.151f, "Boom in Fishing"},
  };
  for (const AnnouncementCase& c : cases) {
    SCOPED_TRACE(c.growth);
    // A fresh world for each case empties the queue and forgets any news already told this month.
    MakeWorld();
    m_economy.m_industryGrowth = {{1531, 0.0f}, {kFishing, c.growth}};
    m_economy.UpdateIndustryCycles(12.0f);
    const std::vector<std::string> expected = *c.note ? std::vector<std::string>{c.note} : std::vector<std::string>{};
    EXPECT_EQ(QueuedNotes(), expected);
  }
  // The same news twice in one month is told once; after the month end again.
  MakeWorld();
  // The first update queues a boom and the second in the same month adds nothing; after AgeNotes
  // ends the month, the third queues the boom again.
  m_economy.m_industryGrowth = {{1531, 0.0f}, {kFishing, 0.3f}};
  m_economy.UpdateIndustryCycles(12.0f);
  m_economy.UpdateIndustryCycles(12.0f);
  EXPECT_EQ(QueuedNotes().size(), 1u);
  m_ui->m_topDash->AgeNotes();
  m_economy.UpdateIndustryCycles(12.0f);
  EXPECT_EQ(QueuedNotes().size(), 2u);
  // A queued note reaches the ticker when it has been idle for a while.
  m_ui->m_topDash->ShowQueuedNote();
  EXPECT_EQ(Notes(), std::vector<std::string>{"Boom in Fishing"});
  EXPECT_TRUE(QueuedNotes().empty());
}

TEST_F(EconomyTest, TheSameSeedsGiveTheSameEconomyTwoDrawsAnIndustry) {
  // Each run builds a fresh world seeded with 5; the month end must draw from the economy stream
  // and never from the people stream.
  auto run = [this]() {
    MakeWorld();
    UseRandomStreams(5);
    const int before = m_rand.GetStream(kRandEconomy).calls;
    m_economy.EndOfMonth();
    EXPECT_GT(m_rand.GetStream(kRandEconomy).calls, before);
    EXPECT_EQ(m_rand.GetStream(kRandPeople).calls, 0);
    return std::make_pair(m_economy.m_industryGrowth, m_economy.m_industryPriceLevels);
  };
  EXPECT_EQ(run(), run());
}

// ---- The central bank ----

struct BankCase {
  const char* what;
  float threshold;
  float rate, growth, industryGrowth;
  float expectedRate;
  const char* note;  // empty: none
};

TEST_F(EconomyTest, TheBankMovesItsRateTowardTheTargetInQuarterPoints) {
  const float strength = 0.1f;
  // Traced: case two moves 0.1 down by 0.0125, five steps of 0.0025, to 0.0875; case three takes
  // one step from 0.058 to 0.0555; case six lifts 0.001 to the floor with no note.
  const BankCase cases[] = {
      {"within the threshold: no change", 0.02f, 0.05f, 0.04f, 0.04f, 0.05f, ""},
      {"a gap of 0.05: five steps down", 0.01f, 0.1f, 0.03f, 0.03f, 0.0875f, "Rate down"},
      {"a gap just above the threshold: one step", 0.005f, 0.058f, 0.03f, 0.03f, 0.0555f, "Rate down"},
      {"below the target: up", 0.01f, 0.02f, 0.05f, 0.05f, 0.0325f, "Rate up"},
      {"never below a quarter point", 0.01f, 0.003f, -0.2f, -0.2f, 0.0025f, "Rate down"},
      {"a rate already below the floor is raised to it", 0.5f, 0.001f, 0.03f, 0.03f, 0.0025f, ""},
  };
  for (const BankCase& c : cases) {
    SCOPED_TRACE(c.what);
    // SetConstants rebuilds the world with the case's threshold, so notes from earlier cases are
    // gone.
    SetConstants(c.threshold, strength);
    m_economy.m_reserveInterestRate = c.rate;
    m_economy.m_economicGrowth = c.growth;
    m_economy.m_industryGrowth[1531] = c.industryGrowth;
    m_economy.UpdateCentralBankRate();
    EXPECT_NEAR(m_economy.m_reserveInterestRate, c.expectedRate, 1e-6f);
    // The rate then acts on growth: below the neutral 0.06 it lifts it.
    EXPECT_NEAR(m_economy.m_economicGrowth, c.growth + (0.06f - c.expectedRate) * strength, 1e-6f);
    const std::vector<std::string> expected = *c.note ? std::vector<std::string>{c.note} : std::vector<std::string>{};
    EXPECT_EQ(QueuedNotes(), expected);
  }
}

// ---- Redenomination ----

TEST_F(EconomyTest, AHundredfoldPriceLevelRedenominatesTheCurrency) {
  // Exactly 100 does not switch; 100.5 does.
  SetLevel(1531, 100.0f);
  m_economy.Redenominate();
  EXPECT_EQ(m_data.a_denomination, 1);
  EXPECT_TRUE(Notes().empty());

  SetLevel(1531, 100.5f);
  m_economy.Redenominate();
  EXPECT_EQ(m_data.a_denomination, 100);
  EXPECT_EQ(Notes(), std::vector<std::string>{"New coins"});
  EXPECT_EQ(m_ui->m_topDash->GetNotes().front().a_notePriority, 1);
  ASSERT_EQ(m_people->m_issues.size(), 1u);
  const IssueStack& notice = m_people->m_issues.front();
  EXPECT_EQ(notice.a_issueDescription, "New coins, a hundred old ones each");
  EXPECT_EQ(notice.a_issueImage, "UIIconTax");
  EXPECT_EQ(notice.a_issueType, kIssueRedenomination);

  // Amounts stay in cents; only what is shown is divided.
  EXPECT_EQ(m_data.FormatMoney(1234500, true, false), "$123.45");

  // The next change only above a level of 10000.
  SetLevel(1531, 9999.0f);
  m_economy.Redenominate();
  EXPECT_EQ(m_data.a_denomination, 100);
  SetLevel(1531, 10000.5f);
  m_economy.Redenominate();
  // The denomination steps from 100 to 10000.
  EXPECT_EQ(m_data.a_denomination, 10000);
}

// ---- Histories ----

TEST_F(EconomyTest, TheMonthsHistoryBooksRatesGrowthsAndLevelsOnce) {
  // GetTotalMonth combines month 3 and year 2 into the key the bookings use.
  m_clock.months = 3;
  m_clock.year = 2;
  const int month = m_clock.GetTotalMonth();
  m_economy.m_economicGrowth = 0.031f;
  m_economy.m_industryGrowth = {{1531, 0.02f}, {kFishing, -0.0125f}, {kReed, 0.04f}};
  m_economy.m_industryPriceLevels = {{1531, 1.25f}, {kFishing, 1.5f}, {kReed, 0.75f}};
  m_economy.RecordMonthlyHistory();
  const IncomeSt& growth = m_economy.GetGrowthHistory();
  // Growths are booked times 10000 (0.031 as 310, −0.0125 as −125) and industry levels likewise
  // (1.5 as 15000), while the general level 1.25 goes in as 125, in hundredths.
  EXPECT_EQ(Booked(growth, month, 1511), 310.0);
  EXPECT_EQ(Booked(growth, month, 1521), 500.0);
  EXPECT_EQ(Booked(growth, month, 1531), 200.0);
  EXPECT_EQ(Booked(growth, month, kFishing), -125.0);
  EXPECT_EQ(Booked(growth, month, kReed), 400.0);
  const IncomeSt& prices = m_economy.GetPriceHistory();
  EXPECT_EQ(Booked(prices, month, 1531), 125.0);  // the general level in hundredths, booked once
  EXPECT_EQ(Booked(prices, month, kFishing), 15000.0);
  EXPECT_EQ(Booked(prices, month, kReed), 7500.0);
}

// ---- Set-up ----

TEST_F(EconomyTest, ANewGameWarmsUpForAYearAndBooksItsFirstMonth) {
  m_data.m_industryWeights = {{kFishing, 1.0f}, {kReed, 1.0f}};
  UseRandomStreams(11);
  // Warms up with seeded streams over equal fishing and reed weights.
  m_economy.InitEconomy();
  // Every industry of the data has a level and a growth; 1531 stays the general one.
  EXPECT_EQ(m_economy.m_industryPriceLevels.size(), 3u);
  EXPECT_EQ(m_economy.m_industryGrowth.size(), 3u);
  EXPECT_NE(m_economy.GetBasePriceLevel(), 1.0f);
  EXPECT_NE(m_economy.m_economicGrowth, 0.03f);
  // Twelve growth draws, two draws an industry a month.
  EXPECT_GE(m_rand.GetStream(kRandEconomy).calls, 12 + 12 * 2 * 2);
  const int month = m_clock.GetTotalMonth();
  EXPECT_EQ(Booked(m_economy.GetGrowthHistory(), month, 1521), 500.0);
  EXPECT_EQ(Booked(m_economy.GetPriceHistory(), month, 1531),
            std::trunc(m_economy.GetBasePriceLevel() * 100.0f));
}

TEST_F(EconomyTest, ALoadedGameGivesNewIndustriesTheGeneralValuesAndMendsBrokenOnes) {
  // The reed level is NaN, 9999 has a negative level, fishing is missing and the reed growth is
  // infinite; the three broken values each log an error, while the missing one does not.
  m_economy.m_industryPriceLevels = {{1531, 1.4f}, {kReed, NAN}, {9999, -1.0f}};
  m_economy.m_industryGrowth = {{1531, 0.05f}, {kReed, INFINITY}};
  m_economy.InitIndustries();
  EXPECT_FLOAT_EQ(m_economy.GetIndustryPriceLevel(kFishing), 1.4f);  // new in the data
  EXPECT_FLOAT_EQ(m_economy.GetIndustryGrowth(kFishing), 0.05f);
  EXPECT_FLOAT_EQ(m_economy.GetIndustryPriceLevel(kReed), 1.4f);  // mended
  EXPECT_FLOAT_EQ(m_economy.GetIndustryGrowth(kReed), 0.05f);
  EXPECT_FLOAT_EQ(m_economy.GetIndustryPriceLevel(9999), 1.4f);
  EXPECT_EQ(LinesStartingWith(TakeLines(), "ERROR: ").size(), 3u);

  // A general level of 0 is reset to 1, and new industries take that.
  m_economy.m_industryPriceLevels = {{1531, 0.0f}};
  m_economy.InitIndustries();
  EXPECT_FLOAT_EQ(m_economy.GetBasePriceLevel(), 1.0f);
  EXPECT_FLOAT_EQ(m_economy.GetIndustryPriceLevel(kFishing), 1.0f);
}

// ---- Saved form ----

// The fields of the economy as its first saved form wrote them.
struct EconomyPatch0 {
  // Patch 0 writes the patch number first, then these fields in this order, with no neutral rate.
  float growth = 0.041f, rate = 0.0325f;
  std::map<int, float> levels = {{1531, 1.7f}, {1532, 2.1f}};
  std::map<int, float> growths = {{1531, 0.02f}, {1532, -0.01f}};
  IncomeSt growthHistory, priceHistory;

  template <class Archive>
  void serialize(Archive& archive, const unsigned int) {
    int patch = 0;
    archive& patch& growth& rate& levels& growths& growthHistory& priceHistory;
  }
};

TEST_F(EconomyTest, TheEconomyIsSavedWithoutItsNeutralRate) {
  EconomyPatch0 saved;
  // One price booking, 170 for 1531 in month 14, must survive the load.
  saved.priceHistory.AddIncome(1531, 14, 170.0);
  EconomyM loaded;
  loaded.m_neutralRate = 0.5f;
  LoadFromText(SaveToText(saved), loaded);
  EXPECT_EQ(loaded.m_economicGrowth, 0.041f);
  EXPECT_EQ(loaded.m_reserveInterestRate, 0.0325f);
  EXPECT_EQ(loaded.m_industryPriceLevels, saved.levels);
  EXPECT_EQ(loaded.m_industryGrowth, saved.growths);
  EXPECT_EQ(Booked(loaded.GetPriceHistory(), 14, 1531), 170.0);

  m_economy.m_neutralRate = 0.09f;
  m_economy.m_industryPriceLevels[kFishing] = 3.5f;
  EconomyM again;
  LoadFromText(SaveToText(m_economy), again);
  EXPECT_EQ(again.m_industryPriceLevels, m_economy.m_industryPriceLevels);
  // The neutral rate is not saved, so the loaded economy keeps 0.06 instead of the saved 0.09.
  EXPECT_EQ(again.m_neutralRate, 0.06f);  // never saved
}

}  // namespace
