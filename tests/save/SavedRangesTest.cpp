// Every number a save gives is held to the range the rules can hold it in:
// a save with one value outside is refused with its file and field named
// (the sanitized run shows that reading it does nothing undefined; a value
// that is no number, "nan" or "inf", the archive itself cannot read), and the
// money arithmetic that such values once overflowed stops at the ends of
// 64 bits instead of wrapping.
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "core/ArchiveRange.h"
#include "core/DebugLog.h"
#include "finance/EconomyM.h"
#include "finance/IncomeSt.h"
#include "finance/PFM.h"
#include "save/SaveGame.h"
#include "tests/core/DataStoreFixture.h"
#include "world/GameData.h"
#include "world/MapM.h"

namespace {

namespace fs = boost::filesystem;

constexpr long long kLongMost = std::numeric_limits<long long>::max();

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
    const std::string source = std::string(QM_SOURCE_DIR) + "/tests/fixtures/saves/YearOld/";
    SavedObjects objects;
    const ArchiveResult read = LoadSavedObjects(ReadWholeFile(source + "misc.txt"), objects);
    ASSERT_TRUE(read) << read.error;
    if (spoil) spoil(objects);
    std::string misc;
    const ArchiveResult written = SaveInfoGen(SavedObjectsBundle(objects), misc);
    ASSERT_TRUE(written) << written.error;
    fs::create_directories("saves/" + name);
    WriteTextFile("saves/" + name + "/misc.txt", misc);
    fs::copy_file(source + "pathM.txt", "saves/" + name + "/pathM.txt");
    fs::copy_file("data/version.txt", "saves/" + name + "/version.txt");
  }
};

TEST_F(SavedRangesTest, TheSaveWithEveryValueInRangeLoads) {
  WriteSpoiledSave("Whole", nullptr);
  std::unique_ptr<LoadedSave> loaded;
  const SaveOutcome outcome = LoadGameFolder("Whole", loaded);
  EXPECT_TRUE(outcome) << outcome.reason;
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

INSTANTIATE_TEST_SUITE_P(
    Values, SavedRangesTest,
    ::testing::Values(
        OutOfRange{"CashNearTheTop", "reading PFM: m_cashAmtCents 9223372036854775800 is outside",
                   [](SavedObjects& o) { o.a_pfm->m_cashAmtCents = 9223372036854775800LL; }},
        OutOfRange{"CashNearTheBottom", "reading PFM: m_cashAmtCents -9223372036854775800 is outside",
                   [](SavedObjects& o) { o.a_pfm->m_cashAmtCents = -9223372036854775800LL; }},
        OutOfRange{"CashJustAboveTheBound", "m_cashAmtCents 1000000000000001 is outside",
                   [](SavedObjects& o) { o.a_pfm->m_cashAmtCents = kMostMoneyCents + 1; }},
        OutOfRange{"TaxFreeThreshold", "reading PFM: m_currentTaxFreeThreshold",
                   [](SavedObjects& o) { o.a_pfm->m_currentTaxFreeThreshold = kLongMost; }},
        OutOfRange{"WithholdingRate", "reading PFM: m_monthlyWithholdingRate -0.5 is outside 0 to",
                   [](SavedObjects& o) { o.a_pfm->m_monthlyWithholdingRate = -0.5f; }},
        OutOfRange{"BookEntry", "reading PFM: book entry 9223372036854775807 is outside",
                   [](SavedObjects& o) { o.a_pfm->m_statementBook.AddIncome(1, 0, 9.3e18); }},
        OutOfRange{"MapWiderThanTheGame", "MapM m_mapSize 2147483647 x",
                   [](SavedObjects& o) { o.a_mapM->m_mapSize.x = 2147483647; }},
        OutOfRange{"EconomicGrowth", "reading EconomyM: m_economicGrowth 9.2000002",
                   [](SavedObjects& o) { o.a_economyM->m_economicGrowth = 9.2e18f; }},
        OutOfRange{"ReserveRate", "reading EconomyM: m_reserveInterestRate 5000000000 is outside",
                   [](SavedObjects& o) { o.a_economyM->m_reserveInterestRate = 5e9f; }},
        OutOfRange{"EconomyHistory", "reading EconomyM: book entry",
                   [](SavedObjects& o) { o.a_economyM->m_growthHistory.AddIncome(1, 0, -9.3e18); }}),
    [](const ::testing::TestParamInfo<OutOfRange>& info) { return std::string(info.param.name); });

// The arithmetic that out-of-range saves overflowed: it stops at the ends.
TEST(SavedRangesArithmetic, MoneyAtTheEndsOfSixtyFourBitsSaturates) {
  PFM finance;
  finance.m_cashAmtCents = kLongMost - 10;
  finance.AddTransaction(1000, 1, false, 0, 0);
  EXPECT_EQ(finance.m_cashAmtCents, kLongMost);

  IncomeSt book;
  book.AddIncome(1, 0, 9.3e18);
  book.AddIncome(1, 0, 9.3e18);
  EXPECT_EQ(book.GetBalance(1), kLongMost);
  EXPECT_EQ(book.GetMonthPeriod(0).GetIncome(1), kLongMost);
  EXPECT_EQ(book.GetLifetime().totalInc, kLongMost);
  book.AddIncome(2, 0, -9.3e18);
  book.AddIncome(2, 0, -1e6);
  EXPECT_EQ(book.GetBalance(2), std::numeric_limits<long long>::min());
  book.AddExpense(3, 0, std::numeric_limits<double>::infinity());
  book.AddExpense(3, 0, 5.0);
  EXPECT_EQ(book.GetMonthPeriod(0).GetExpense(3), kLongMost);
  book.AddIncome(4, 0, std::nan(""));
  EXPECT_EQ(book.GetBalance(4), 0);
}

}  // namespace
