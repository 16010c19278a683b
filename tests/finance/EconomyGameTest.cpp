// The economy in a new game of the shipped content: its warm-up, its month in
// the game's month end and new month, a long seeded run, and its notes
// reaching the player.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "core/XMLSheets.h"
#include "finance/EconomyM.h"
#include "people/IssueStack.h"
#include "people/PeopleM.h"
#include "tests/finance/BookedValue.h"
#include "tests/world/GameFixture.h"
#include "ui/framework/UI.h"
#include "ui/hud/UITopDash.h"
#include "world/Counter.h"
#include "world/GameData.h"

namespace {

// Id of the ware whose inflated shop price the tests read.
constexpr int kSmokedEel = 20101;

class EconomyGameTest : public GameFixture {
 protected:
  EconomyM& Economy() { return *Bundle().a_economyM; }
  long long EelPrice() {
    const XMLInfo eel = Bundle().a_xmlSheets->GetWareInfo(true, ObjInfo(kSmokedEel));
    // The price comes from the record's shop money through the economy's inflation, not from the
    // raw value.
    return Economy().GetInflatedValue(eel, "shop", "money");
  }
  bool NotesHold(const std::string& text) {
    const auto& notes = Bundle().a_ui->m_topDash->GetNotes();
    // Only notes already shown count; queued ones are not searched.
    return std::any_of(notes.begin(), notes.end(), [&](const NoteStack& note) { return note.a_noteString == text; });
  }
};

TEST_F(EconomyGameTest, ANewGameStartsAfterAYearOfEconomyWithEveryIndustryPriced) {
  ASSERT_TRUE(StartGame());
  EconomyM& economy = Economy();
  // Every tag with the industry stat text must have a positive level and exactly one growth entry
  // after the warm-up.
  for (const auto& [id, tag] : Bundle().a_xmlSheets->GetTagsWithStatText("industry")) {
    EXPECT_GT(economy.GetIndustryPriceLevel(id), 0.0f) << id;
    EXPECT_EQ(economy.m_industryGrowth.count(id), 1u) << id;
  }
  EXPECT_NE(economy.GetBasePriceLevel(), 1.0f);
  const int month = Bundle().a_counter->GetTotalMonth();
  EXPECT_EQ(Booked(economy.GetGrowthHistory(), month, 1521), 500.0);
  // The general level is booked in hundredths and truncated: a level of 1.2345 would be booked as
  // 123.
  EXPECT_EQ(Booked(economy.GetPriceHistory(), month, 1531), std::trunc(economy.GetBasePriceLevel() * 100.0f));
  // The eel follows the fishing industry and the shop-price policy, not a bare 650.
  EXPECT_NE(EelPrice(), -650);
  EXPECT_FALSE(HasLineStartingWith(TakeLines(), "WARNING: Prices that follow"));
}

TEST_F(EconomyGameTest, PricesMoveMonthByMonthAndEachNewMonthIsRecorded) {
  ASSERT_TRUE(StartGame());
  const long long before = EelPrice();
  const float level = Economy().GetIndustryPriceLevel(1532);
  // Runs the month the way the scene does: the month end, the counter step, then the new month,
  // which books under the new month.
  m_scene->EndOfMonth();
  Bundle().a_counter->months += 1;
  m_scene->StartNewMonth();
  EXPECT_NE(Economy().GetIndustryPriceLevel(1532), level);
  EXPECT_NE(EelPrice(), before);
  const int month = Bundle().a_counter->GetTotalMonth();
  EXPECT_NE(Booked(Economy().GetPriceHistory(), month, 1532), 0.0);
  // 1511 holds the economy's own growth in the growth history.
  EXPECT_NE(Booked(Economy().GetGrowthHistory(), month, 1511), 0.0);
}

TEST_F(EconomyGameTest, TheRedenominationAndTheBanksNewsReachTheHousehold) {
  ASSERT_TRUE(StartGame());
  XMLSheets& sheets = *Bundle().a_xmlSheets;
  // A general level of 150 is above the hundredfold level at which Redenominate switches, so this
  // month end sets the denomination to 100.
  Economy().m_industryPriceLevels[1531] = 150.0f;
  Economy().m_reserveInterestRate = 0.3f;  // far above any target: the bank lowers it
  m_scene->EndOfMonth();
  EXPECT_EQ(Bundle().a_gameData->a_denomination, 100);
  EXPECT_TRUE(NotesHold(sheets.Translate("redenominationShort")));
  const auto& issues = Bundle().a_peopleM->m_issues;
  EXPECT_TRUE(std::any_of(issues.begin(), issues.end(), [](const IssueStack& issue) {
    return issue.a_issueType == kIssueRedenomination && issue.a_issueImage == "UIIconTax";
  }));

  // The bank's news waits for a quiet ticker.
  const std::string lowered = sheets.Translate("bankLowerInterestRate");
  // A non-empty text keeps the checks below meaningful; right after the month end the bank's note
  // is only queued, not shown.
  EXPECT_FALSE(lowered.empty());
  EXPECT_FALSE(NotesHold(lowered));
  // The loop is capped at 2000 frames so a ticker that never empties cannot hang the test.
  Frame(100);
  // Every step of the ticker types a little of the notes before it; each is
  // 31 s apart, so the ticker is idle as soon as the notes are out.
  for (int n = 0; n < 2000 && !Bundle().a_ui->m_topDash->GetQueuedNotes().empty(); ++n) Frame(31000);
  EXPECT_TRUE(NotesHold(lowered));
}

TEST_F(EconomyGameTest, TwentySeededYearsKeepEveryPriceLevelFiniteAndPositive) {
  ASSERT_TRUE(StartGame());
  EconomyM& economy = Economy();
  Counter& clock = *Bundle().a_counter;
  // Trackers start at the extremes; the highest growth starts at minus the float maximum because
  // growth can be negative.
  float lowest = std::numeric_limits<float>::max();
  float highest = 0.0f;
  float lowestRelative = lowest;
  float highestRelative = 0.0f;
  float lowestRate = lowest;
  float highestRate = 0.0f;
  float lowestGrowth = lowest;
  float highestGrowth = -lowest;
  for (int month = 0; month < 240; ++month) {
    // Repeats the month by hand: the month end, the counter step wrapping after kMonthsPerYear to
    // month 1 of the next year, the history, then ageing the notes so news limited to once a month
    // can be told again.
    economy.EndOfMonth();
    clock.months += 1;
    if (clock.months > Counter::kMonthsPerYear) {
      clock.months = 1;
      clock.year += 1;
    }
    economy.RecordMonthlyHistory();
    Bundle().a_ui->m_topDash->AgeNotes();
    const float base = economy.GetBasePriceLevel();
    for (const auto& [id, level] : economy.m_industryPriceLevels) {
      ASSERT_TRUE(std::isfinite(level) && level > 0.0f) << "industry " << id << " month " << month;
      lowest = std::min(lowest, level);
      highest = std::max(highest, level);
      // The general level is the divisor, so it is left out of the relative range.
      if (id == 1531) continue;
      lowestRelative = std::min(lowestRelative, level / base);
      highestRelative = std::max(highestRelative, level / base);
    }
    for (const auto& [id, growth] : economy.m_industryGrowth) ASSERT_TRUE(std::isfinite(growth)) << id;
    // The bank's quarter-point floor, 0.0025, must hold in every month.
    ASSERT_GE(economy.m_reserveInterestRate, 0.0025f);
    lowestRate = std::min(lowestRate, economy.m_reserveInterestRate);
    highestRate = std::max(highestRate, economy.m_reserveInterestRate);
    lowestGrowth = std::min(lowestGrowth, economy.m_economicGrowth);
    highestGrowth = std::max(highestGrowth, economy.m_economicGrowth);
  }
  // Prints the observed ranges for reading; nothing here is asserted.
  std::printf(
      "Twenty years: industry levels %.3f .. %.3f (against the general level %.3f .. %.3f), general level at the "
      "end %.3f, growth %.3f .. %.3f, bank rate %.4f .. %.4f\n",
      lowest, highest, lowestRelative, highestRelative, economy.GetBasePriceLevel(), lowestGrowth, highestGrowth,
      lowestRate, highestRate);
  EXPECT_FALSE(HasLineStartingWith(TakeLines(), "ERROR: "));
  int months = 0;
  // The inclusive range covers 241 months: the month booked at the start plus the 240 run here.
  for (int month = clock.GetTotalMonth() - 240; month <= clock.GetTotalMonth(); ++month) {
    if (Booked(economy.GetPriceHistory(), month, 1531) > 0.0) ++months;
  }
  EXPECT_EQ(months, 241);
}

}  // namespace
