// The save sweep's judgement of a case's money beside the unchanged save's,
// on the figures of real runs, and its search for the edges of what the
// loader takes.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "fuzz/SweepJudgement.h"

namespace {

// The sweep's own save after two months, unchanged: a loan and a tax debt.
SweepMoney UnchangedSweepSave() {
  SweepMoney money;
  money.cash = 2306456;
  money.netWorth = 256020557;
  money.debts[1] = SweepDebt{70401, 1768996};
  money.debts[87] = SweepDebt{2520, 48210};
  return money;
}

std::string Joined(const std::vector<std::string>& faults) {
  std::string text;
  for (const std::string& fault : faults) text += fault + "\n";
  return text;
}

struct MoneyCase {
  const char* name;
  long long cash;
  long long netWorth;
  long long newDebt;  // a debt of a new id, 0 for none
  const char* fault;  // what the faults must hold; nullptr: none
};

void PrintTo(const MoneyCase& c, std::ostream* out) { *out << c.name; }

class SweepMoneyJudgementTest : public ::testing::TestWithParam<MoneyCase> {};

// The firm's pending income of the sweep's save changed, each loaded with no
// line and played two months, as the loader of the day left them.
TEST_P(SweepMoneyJudgementTest, JudgesTheCaseBesideTheUnchangedSave) {
  const MoneyCase& c = GetParam();
  SweepMoney played = UnchangedSweepSave();
  played.cash = c.cash;
  played.netWorth = c.netWorth;
  if (c.newDebt != 0) played.debts[88] = SweepDebt{2517, c.newDebt};
  const std::vector<std::string> faults = JudgeMoney(UnchangedSweepSave(), played);
  if (!c.fault) {
    EXPECT_TRUE(faults.empty()) << Joined(faults);
  } else {
    EXPECT_NE(Joined(faults).find(c.fault), std::string::npos) << Joined(faults);
  }
}

INSTANTIATE_TEST_SUITE_P(
    PendingIncome, SweepMoneyJudgementTest,
    ::testing::Values(MoneyCase{"AtTwoToThe62", 4611686018426940338LL, 4611686018425235803LL, 0,
                                "cash 4,611,686,018,426,940,338 beside 2,306,456"},
                      MoneyCase{"AtIntMax", 2149779686LL, 3283472017LL, 0, "cash 2,149,779,686 beside 2,306,456"},
                      MoneyCase{"AtIntMin", 2247687LL, -1954751512LL, 2147436339LL,
                                "1 debt the unchanged save does not make: debt 88 (record 2517) of 2,147,436,339"},
                      // Less money than the unchanged save, as dropping the income leaves it.
                      MoneyCase{"AtZero", 2304777LL, 256018140LL, 0, nullptr},
                      // Cash that ends at the household's net worth is no fault; a hundred
                      // times that, either sign, is.
                      MoneyCase{"CashAtTheNetWorth", 256020557LL, 256020557LL, 0, nullptr},
                      MoneyCase{"NetWorthOwedAHundredfold", 2306456LL, -25602055701LL, 0, "net worth -25,602,055,701"}),
    [](const ::testing::TestParamInfo<MoneyCase>& info) { return std::string(info.param.name); });

// A figure near zero in the unchanged save is judged against a hundredth of
// the household's largest figure, so a case may end anywhere up to that
// figure but not a hundred times beyond it; a debt grows at most a
// hundredfold, and one repaid is no fault.
TEST(SweepMoneyJudgement, NearZeroFiguresAndDebtsGrown) {
  SweepMoney unchanged;
  unchanged.cash = 3;
  unchanged.netWorth = 10'000'000;
  unchanged.debts[1] = SweepDebt{70401, 50'000};
  unchanged.debts[2] = SweepDebt{2520, 400};

  SweepMoney played = unchanged;
  played.cash = -9'000'000;
  played.debts.erase(2);
  EXPECT_TRUE(JudgeMoney(unchanged, played).empty()) << Joined(JudgeMoney(unchanged, played));

  played.cash = -10'000'001;
  played.debts[1].principal = 10'000'001;
  const std::string faults = Joined(JudgeMoney(unchanged, played));
  EXPECT_NE(faults.find("cash -10,000,001 beside 3 in the unchanged save (100 times 100,000"), std::string::npos)
      << faults;
  EXPECT_NE(faults.find("debt 1 (record 70401) 10,000,001 beside 50,000"), std::string::npos) << faults;
}

// A debt moved to another id by a damaged key is the same debt; another
// debt of the same record is a new one.
TEST(SweepMoneyJudgement, ADebtUnderAnotherIdIsTheSameDebt) {
  const SweepMoney unchanged = UnchangedSweepSave();
  SweepMoney played = unchanged;
  played.debts.erase(1);
  played.debts[2147483647] = SweepDebt{70401, 1768996};
  EXPECT_TRUE(JudgeMoney(unchanged, played).empty()) << Joined(JudgeMoney(unchanged, played));

  played.debts[127] = SweepDebt{70401, 1603026};
  // Either of the two stands for the loan; the other is new.
  const std::string faults = Joined(JudgeMoney(unchanged, played));
  EXPECT_NE(faults.find("1 debt the unchanged save does not make: debt "), std::string::npos) << faults;
  EXPECT_NE(faults.find(" (record 70401) of "), std::string::npos) << faults;
}

// The figures pass between the case's process and the sweep as a line.
TEST(SweepMoneyJudgement, MoneyReadsBackFromItsLine) {
  SweepMoney read;
  ASSERT_TRUE(SweepMoney::FromLine(UnchangedSweepSave().Line(), read));
  EXPECT_EQ(read.Line(), UnchangedSweepSave().Line());
  EXPECT_EQ(read.LargestDebt(), 1768996);
  EXPECT_FALSE(SweepMoney::FromLine("12 7 2 1 70401", read));
}

// A loader that takes whole numbers from -5 to a million, and floats up to
// a billion as a float field reads them.
bool TakesWhole(const std::string& text) {
  long long value = 0;
  const std::from_chars_result read = std::from_chars(text.data(), text.data() + text.size(), value);
  return read.ec == std::errc() && read.ptr == text.data() + text.size() && value >= -5 && value <= 1'000'000;
}

bool TakesFloat(const std::string& text) {
  char* end = nullptr;
  const float value = std::strtof(text.c_str(), &end);
  return end == text.c_str() + text.size() && value <= 1e9f && value >= -2.5f;
}

TEST(SweepLoaderEdge, FindsTheEdgesOfWholeNumbers) {
  int loads = 0;
  const auto counted = [&loads](const std::string& text) {
    ++loads;
    return TakesWhole(text);
  };
  EXPECT_EQ(LoaderEdge("12", true, counted), "1000000");
  EXPECT_LE(loads, 66) << "halving, not stepping";
  EXPECT_EQ(LoaderEdge("12", false, TakesWhole), "-5");
  // A loader that takes the type's limit has no edge of its own.
  EXPECT_EQ(LoaderEdge("12", true, [](const std::string&) { return true; }), std::nullopt);
}

TEST(SweepLoaderEdge, FindsTheEdgesOfFloatsAsAFloatFieldReadsThem) {
  EXPECT_EQ(LoaderEdge("0.5", true, TakesFloat), "1e+09");
  EXPECT_EQ(LoaderEdge("0.5", false, TakesFloat), "-2.5");
  EXPECT_EQ(LoaderEdge("nan", true, TakesFloat), std::nullopt);
}

}  // namespace
