// Every number a save gives is held to the range the rules can hold it in:
// a save with one value outside is refused with its file and field named
// (the sanitized run shows that reading it does nothing undefined; a value
// that is no number, "nan" or "inf", the archive itself cannot read), and the
// money arithmetic that such values once overflowed stops at the ends of
// 64 bits instead of wrapping.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "business/FirmM.h"
#include "core/ArchiveRange.h"
#include "core/DebugLog.h"
#include "finance/EconomyM.h"
#include "finance/EconomyTypes.h"
#include "finance/IncomeSt.h"
#include "finance/Instrument.h"
#include "finance/PFM.h"
#include "people/PeopleM.h"
#include "save/SaveGame.h"
#include "tests/core/DataStoreFixture.h"
#include "tests/save/ChangedSave.h"
#include "world/Counter.h"
#include "world/GOM.h"
#include "world/GameData.h"
#include "world/MapM.h"
#include "world/MoodM.h"

namespace {

constexpr long long kLongestSum = std::numeric_limits<long long>::max();

// A book's lifetime sums as a damaged save gives them: bookings themselves
// stop at the end of what a book holds.
IncomePeriod& Lifetime(IncomeSt& book) { return const_cast<IncomePeriod&>(book.GetLifetime()); }

struct OutOfRange {
  const char* name;
  const char* reason;  // what the refusal must say, after "misc.txt: "
  std::function<void(SavedObjects&)> spoil;
};

class SavedRangesTest : public LogCaptureTest, public ::testing::WithParamInterface<OutOfRange> {
 protected:
  void SetUp() override {
    LogCaptureTest::SetUp();
    CopySourceTree("data");
  }

  // The first year's save with one value changed, as "saves/<name>".
  static void WriteSpoiledSave(const std::string& name, const std::function<void(SavedObjects&)>& spoil) {
    WriteChangedYearOldSave(name, spoil);
  }
};

TEST_F(SavedRangesTest, TheSaveWithEveryValueInRangeLoads) {
  WriteSpoiledSave("Whole", nullptr);
  std::unique_ptr<LoadedSave> loaded;
  const SaveOutcome outcome = LoadGameFolder("Whole", loaded);
  EXPECT_TRUE(outcome) << outcome.reason;
}

// The most that play itself can reach: the cash and a transfer stopped at
// the most money, a book at its end, and, in a game of decades, the price
// levels where a long inflation stops (the currency is redenominated, the
// amounts stay in cents), as its clock and price history have them.
TEST_F(SavedRangesTest, TheMostAGameCanHoldLoads) {
  WriteSpoiledSave("Richest", [](SavedObjects& o) {
    Counter& clock = *o.a_counter;
    clock.year = 40;
    clock.uniCount = clock.TicksOfDate();
    PFM& finance = *o.a_pfm;
    finance.m_cashAmtCents = kMostMoneyCents - 1;
    finance.m_transactions.push_back(Transaction{-kMostMoneyCents, 1, 40});
    finance.m_statementBook.AddIncome(1, 0, 9.3e18);
    finance.m_statementBook.AddExpense(2, 0, 9.3e18);
    for (auto& [industry, level] : o.a_economyM->m_industryPriceLevels) {
      level = kMostPriceLevel;
      // The history books the general level in hundredths, the others in ten-thousandths.
      const double unit = industry == kBaseIndustry ? 100.0 : 10000.0;
      o.a_economyM->m_priceHistory.AddIncome(industry, clock.GetTotalMonth(), double{kMostPriceLevel} * unit);
    }
    o.a_economyM->m_priceHistory.AddIncome(1, 0, 3e24);
  });
  std::unique_ptr<LoadedSave> loaded;
  const SaveOutcome outcome = LoadGameFolder("Richest", loaded);
  ASSERT_TRUE(outcome) << outcome.reason;
  EXPECT_EQ(loaded->objects.a_pfm->m_cashAmtCents, kMostMoneyCents - 1);
  EXPECT_EQ(loaded->objects.a_pfm->m_transactions.back().amt, -kMostMoneyCents);
  EXPECT_EQ(loaded->objects.a_pfm->m_statementBook.GetLifetime().totalInc, kMostBookEntry);
  EXPECT_EQ(loaded->objects.a_economyM->GetBasePriceLevel(), kMostPriceLevel);
  for (const std::string& line : TakeLines()) EXPECT_NE(line.rfind("ERROR: ", 0), 0u) << line;
}

TEST_P(SavedRangesTest, AValueOutsideItsRangeIsRefusedWithItsField) {
  WriteSpoiledSave("Spoiled", GetParam().spoil);
  std::unique_ptr<LoadedSave> loaded;
  const SaveOutcome outcome = LoadGameFolder("Spoiled", loaded);
  EXPECT_FALSE(outcome);
  EXPECT_EQ(outcome.messageKey, kSaveIncompleteKey);
  EXPECT_EQ(outcome.reason.rfind("misc.txt: ", 0), 0u) << outcome.reason;
  EXPECT_NE(outcome.reason.find(GetParam().reason), std::string::npos) << outcome.reason;
  EXPECT_EQ(loaded, nullptr);
}

// A number the stream reads only the start of ("-1" of "-1e10") refuses the
// save naming its own key, not the key whose value the rest would be read as.
TEST_F(SavedRangesTest, ANumberReadOnlyInPartIsRefusedWithItsOwnKey) {
  constexpr long long kMarkedCash = 918273645;
  constexpr int kMarkedID = 7364519;
  const struct {
    const char* name;
    std::string written;  // the marked value as the save writes it
    const char* damaged;
    const char* reason;
  } cases[] = {
      {"ExponentInAnInt", " " + std::to_string(kMarkedID) + " ", " -1e10 ",
       "\"-1e10\" is not a whole number (reading PFM m_nextValidFinID)"},
      {"PointInAMoneyField", " " + std::to_string(kMarkedCash) + " ", " 12.5 ",
       "\"12.5\" is not a whole number (reading PFM m_cashAmtCents)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteSpoiledSave(c.name, [](SavedObjects& o) {
      o.a_pfm->m_cashAmtCents = kMarkedCash;
      o.a_pfm->m_nextValidFinID = kMarkedID;
    });
    const std::string misc = std::string("saves/") + c.name + "/misc.txt";
    std::string text = ReadWholeFile(misc);
    const std::size_t at = text.find(c.written);
    ASSERT_NE(at, std::string::npos);
    ASSERT_EQ(text.find(c.written, at + 1), std::string::npos) << "the marked value stands once";
    WriteTextFile(misc, text.replace(at, c.written.size(), c.damaged));
    std::unique_ptr<LoadedSave> loaded;
    const SaveOutcome outcome = LoadGameFolder(c.name, loaded);
    EXPECT_FALSE(outcome);
    EXPECT_NE(outcome.reason.find(c.reason), std::string::npos) << outcome.reason;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Values, SavedRangesTest,
    ::testing::Values(
        OutOfRange{"CashNearTheTop", "reading PFM: m_cashAmtCents 9223372036854775800 is outside",
                   [](SavedObjects& o) { o.a_pfm->m_cashAmtCents = 9223372036854775800LL; }},
        OutOfRange{"CashNearTheBottom", "reading PFM: m_cashAmtCents -9223372036854775800 is outside",
                   [](SavedObjects& o) { o.a_pfm->m_cashAmtCents = -9223372036854775800LL; }},
        OutOfRange{"CashJustAboveTheBound", "m_cashAmtCents 4611686018427387905 is outside",
                   [](SavedObjects& o) { o.a_pfm->m_cashAmtCents = kMostMoneyCents + 1; }},
        OutOfRange{"LoggedTransfer", "reading PFM: transfer amount -9223372036854775807 is outside",
                   [](SavedObjects& o) {
                     o.a_pfm->m_transactions.push_back(Transaction{-kLongestSum, 1, 40});
                   }},
        OutOfRange{"TaxFreeThreshold", "reading PFM: m_currentTaxFreeThreshold",
                   [](SavedObjects& o) { o.a_pfm->m_currentTaxFreeThreshold = kLongestSum; }},
        OutOfRange{"NegativeTaxFreeThreshold", "reading PFM: m_currentTaxFreeThreshold -2147483648 is outside 0 to",
                   [](SavedObjects& o) { o.a_pfm->m_currentTaxFreeThreshold = -2147483648LL; }},
        OutOfRange{"WithholdingRate", "reading PFM: m_monthlyWithholdingRate -0.5 is outside 0 to",
                   [](SavedObjects& o) { o.a_pfm->m_monthlyWithholdingRate = -0.5f; }},
        OutOfRange{"BookEntry", "reading PFM: book entry 9223372036854775807 is outside",
                   [](SavedObjects& o) { Lifetime(o.a_pfm->m_statementBook).totalInc = kLongestSum; }},
        OutOfRange{"MapWiderThanTheGame", "MapM m_mapSize 16777216 x",
                   [](SavedObjects& o) { o.a_mapM->m_mapSize.x = 2147483647; }},
        OutOfRange{"EconomicGrowth", "reading EconomyM: m_economicGrowth 9.2e+18 is outside -10 to 10",
                   [](SavedObjects& o) { o.a_economyM->m_economicGrowth = 9.2e18f; }},
        OutOfRange{"ReserveRate", "reading EconomyM: m_reserveInterestRate 5e+09 is outside",
                   [](SavedObjects& o) { o.a_economyM->m_reserveInterestRate = 5e9f; }},
        OutOfRange{"FirmBookEntry", "reading FirmM: firm 900001 a_firmBook: book entry 9223372036854775807 is outside",
                   [](SavedObjects& o) {
                     FirmStack& firm = o.a_firmM->m_removedFirms[900001];
                     firm.a_firmID = 900001;
                     Lifetime(firm.m_incomeBook).totalInc = kLongestSum;
                   }},
        OutOfRange{"IndustryGrowth", "reading EconomyM: m_industryGrowth 1e+09 is outside -10 to 10",
                   [](SavedObjects& o) { o.a_economyM->m_industryGrowth.begin()->second = 1e9f; }},
        // Counters of ids at the end of ids: every new id would repeat the last.
        OutOfRange{"LastFinanceIdAtTheEndOfInts", "reading PFM: m_nextValidFinID 2147483647 is outside",
                   [](SavedObjects& o) { o.a_pfm->m_nextValidFinID = std::numeric_limits<int>::max(); }},
        OutOfRange{"LastObjectIdBeyondTheEndOfIds", "reading GOM: m_nextValidID 2130706432 is outside",
                   [](SavedObjects& o) { o.a_gom->m_nextValidID = kMostNextID + 1; }},
        OutOfRange{"LastActionIdAtTheEndOfInts", "reading PeopleM: m_nextValidActionID 2147483647 is outside",
                   [](SavedObjects& o) { o.a_peopleM->m_nextValidActionID = std::numeric_limits<int>::max(); }},
        OutOfRange{"LastSiteIdAtTheEndOfInts", "reading MapM: m_nextValidSiteID 2147483647 is outside",
                   [](SavedObjects& o) { o.a_mapM->m_mapSites.m_nextValidSiteID = std::numeric_limits<int>::max(); }},
        OutOfRange{"EconomyHistory", "reading EconomyM: book entry",
                   [](SavedObjects& o) { Lifetime(o.a_economyM->m_growthHistory).totalExp = -kLongestSum; }}),
    [](const ::testing::TestParamInfo<OutOfRange>& info) { return std::string(info.param.name); });

// The arithmetic that out-of-range saves overflowed stops at the most a
// save may hold, so that the game never writes what it would refuse.
TEST(SavedRangesArithmetic, MoneyStopsAtTheMostASaveHolds) {
  PFM finance;
  finance.m_cashAmtCents = kMostMoneyCents - 10;
  finance.AddTransaction(1000, 1, false, 0, 0);
  EXPECT_EQ(finance.m_cashAmtCents, kMostMoneyCents);
  finance.AddTransaction(kLongestSum, 1, false, 0, 0);
  EXPECT_EQ(finance.m_cashAmtCents, kMostMoneyCents);
  EXPECT_EQ(finance.m_transactions.back().amt, kMostMoneyCents);
  EXPECT_EQ(finance.m_statementBook.GetLifetime().totalInc, kMostBookEntry);

  IncomeSt book;
  book.AddIncome(1, 0, 9.3e18);
  book.AddIncome(1, 0, 9.3e18);
  EXPECT_EQ(book.GetBalance(1), kMostBookEntry);
  EXPECT_EQ(book.GetMonthPeriod(0).GetIncome(1), kMostBookEntry);
  EXPECT_EQ(book.GetLifetime().totalInc, kMostBookEntry);
  book.AddIncome(2, 0, -9.3e18);
  book.AddIncome(2, 0, -1e6);
  EXPECT_EQ(book.GetBalance(2), -kMostBookEntry);
  book.AddExpense(3, 0, std::numeric_limits<double>::infinity());
  book.AddExpense(3, 0, 5.0);
  EXPECT_EQ(book.GetMonthPeriod(0).GetExpense(3), kMostBookEntry);
  book.AddIncome(4, 0, std::nan(""));
  EXPECT_EQ(book.GetBalance(4), 0);
}

// Totals over parts that each hold the most a save allows stop at the end of
// the range instead of wrapping into a debt (or a fortune).
TEST(SavedRangesArithmetic, TotalsOfFullPartsStopAtTheEndOfTheRange) {
  IncomeSt book;
  for (int month = 0; month < 12; ++month) {
    book.AddIncome(1, month, 9.3e18);
    book.AddExpense(2, month, 9.3e18);
  }
  const auto sums = book.SumByTypeOverMonths(11, 12, true);
  EXPECT_EQ(sums.at(1), std::numeric_limits<long long>::max());
  EXPECT_EQ(sums.at(2), std::numeric_limits<long long>::min());

  PFM finance;
  finance.m_cashAmtCents = kMostMoneyCents;
  for (int id = 1; id <= 3; ++id) {
    finance.m_debtInvM.m_savingsAccounts[id].a_instrumentPrinciple = kMostMoneyCents;
    finance.m_debtInvM.m_debts[id].a_instrumentPrinciple = kMostMoneyCents;
  }
  EXPECT_EQ(finance.GetTotalAssets(false), kMostMoneyCents);
  finance.m_cashAmtCents = 0;
  finance.m_debtInvM.m_savingsAccounts.clear();
  EXPECT_EQ(finance.GetNetWorth(), -kMostMoneyCents);
}

// A debt at the most a save holds, at a rate far beyond any economy's, pays
// its month: the principal stays within the money a save holds, and a debt
// never turns into an asset.
TEST(SavedRangesArithmetic, ADebtAtTheEndsOfItsRangesStaysADebt) {
  PFM finance;
  finance.m_cashAmtCents = kMostMoneyCents;
  for (const int months : {1, 12, 1200}) {
    Instrument& debt = finance.m_debtInvM.m_debts[months];
    debt.a_instrumentID = months;
    debt.a_instalmentType = kAnnuity;
    debt.a_instrumentPrinciple = kMostMoneyCents;
    debt.a_instrumentMonthsToMaturity = months;
    debt.a_instalmentInterestRate = 10.0f;
  }
  for (int month = 0; month < 3; ++month) {
    finance.m_debtInvM.MonthlyInstalments();
    for (const auto& [id, debt] : finance.m_debtInvM.m_debts) {
      EXPECT_GE(debt.a_instrumentPrinciple, 0) << "debt " << id;
      EXPECT_LE(debt.a_instrumentPrinciple, kMostMoneyCents) << "debt " << id;
    }
    EXPECT_LE(std::abs(finance.m_cashAmtCents), kMostMoneyCents);
  }
  EXPECT_GE(finance.m_debtInvM.GetTotalDebt(), 0);
}

// A mood stays within 0..100 whatever the change (a net worth that grew by
// a factor a float cannot hold, or fell to nothing).
TEST(SavedRangesArithmetic, AMoodStaysWithinItsRange) {
  MoodM moods;
  moods.m_moods[1] = MoodM::kMostMood;
  moods.AddMood(1, 3e38f);
  EXPECT_EQ(moods.GetMood(1), MoodM::kMostMood);
  moods.AddMood(1, -std::numeric_limits<float>::infinity());
  EXPECT_EQ(moods.GetMood(1), MoodM::kLeastMood);
  moods.AddMood(1, std::nanf(""));
  EXPECT_EQ(moods.GetMood(1), MoodM::kLeastMood);
  moods.AddMood(2, 42.9f);
  EXPECT_EQ(moods.GetMood(2), 42);
}

}  // namespace
