// The save sweep's judgement of a case's money beside the unchanged save's,
// on the figures of real runs and on a real damaged save its own game
// plays, and its search for the edges of what the loader takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <boost/filesystem.hpp>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "business/FirmM.h"
#include "business/JobM.h"
#include "core/ArchiveRange.h"
#include "finance/DebtInvM.h"
#include "finance/IncomeSt.h"
#include "finance/MarketM.h"
#include "finance/MoneyType.h"
#include "finance/PFM.h"
#include "finance/RestateM.h"
#include "fuzz/FuzzGame.h"
#include "fuzz/FuzzSaveFolder.h"
#include "fuzz/SweepJudgement.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "people/RelationM.h"
#include "save/SaveGame.h"
#include "tests/support/SimFixture.h"
#include "tests/support/TempDir.h"
#include "world/GOM.h"
#include "world/GameData.h"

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

// ---- A real damaged save, judged as the sweep judges it ----

// A seed of the fuzz targets, made by the game as the sweep makes its save
// with --save offers, in month 2 of its first year: a household with a
// running smokery whose handbills and sales wait for the settlement, staff
// and two offered orders, who has just taken a mortgage offer, with a
// starting loan, a loan, savings, an investment, shares, jobs and a rented
// home.
constexpr const char* kFirmSeed = QM_SOURCE_DIR "/fuzz/corpus/save_folder/firm-branding-and-mortgage-offer";
// Each game plays the save under this name, as the sweep's cases do: the
// lines of their loads name it alike.
constexpr const char* kCaseSave = "Case";
// The seed's month turns past the next tax time, where the tax books pay
// out (MonthsPastTaxTime of its month 2).
constexpr int kPastTaxTime = 5;

// The seed's records the cases damage.
constexpr int kSeedFirm = 50;
constexpr int kSeedLoan = 62;
constexpr int kSeedMember = 1;
constexpr int kSeedRentedHome = 36;
constexpr int kSeedSavings = 64;
constexpr int kSeedInvestment = 63;
constexpr int kSeedOffer = 88;   // an order offered to the firm
constexpr int kSeedCompany = 1;  // one the household holds shares of
constexpr int kSeedProperty = 49;  // an empty property the household owns
constexpr const char* kSeedPropertyRecord = "RestateM m_ownedRestates 49";

FirmStack& SeedFirm(SavedObjects& o) { return o.a_firmM->m_firms.at(kSeedFirm); }
DebtInvM& SeedDebts(SavedObjects& o) { return o.a_pfm->m_debtInvM; }

// One hold of the loader's money chain (HoldMoneyToSavedPrices): the figure
// it sets right (the record and key its line names), the damage, the month
// turns to play, and whether the hold brings back the very figure the seed
// saved (its own books say what it was), so that the case plays as the
// unchanged save to the cent.
struct HoldCase {
  const char* name;
  const char* record;
  const char* key;
  void (*damage)(SavedObjects&);
  int months;
  bool asSaved;
};

void PrintTo(const HoldCase& c, std::ostream* out) { *out << c.name; }

class SweepJudgesARealSaveTest : public SimFixture, public ::testing::WithParamInterface<HoldCase> {
 protected:
  // What a case's game did in the sweep's months, as the sweep sees it.
  struct Played {
    bool setUp = false;
    int monthTurns = 0;
    std::vector<std::string> loadErrors;  // the "ERROR: " lines of its load
    SweepMoney money;
  };

  // The seed as "saves/<name>", its objects changed.
  void WriteSeed(const std::string& name, const std::function<void(SavedObjects&)>& change) {
    boost::filesystem::remove_all("saves/" + name);
    const std::string seed = ReadWholeFile(kFirmSeed);
    ASSERT_FALSE(seed.empty()) << kFirmSeed;
    WriteFuzzSaveFolder(name, reinterpret_cast<const std::uint8_t*>(seed.data()), seed.size());
    if (!change) return;
    const std::string misc = "saves/" + name + "/misc.txt";
    SavedObjects objects;
    const ArchiveResult read = LoadSavedObjects(ReadWholeFile(misc), objects);
    ASSERT_TRUE(read) << read.error;
    change(objects);
    std::string changed;
    const ArchiveResult written = SaveInfoGen(SavedObjectsBundle(objects), changed);
    ASSERT_TRUE(written) << written.error;
    WriteTextFile(misc, changed);
  }

  // The save played the month turns by the sweep's own game.
  Played Play(const std::string& name, int months) {
    Played played;
    TakeLines();
    const FuzzGameRun run = PlayFuzzGame(
        name, CustomData(), months,
        [this, &played](GameSession&) {
          for (const std::string& line : TakeLines()) {
            if (line.rfind("ERROR: ", 0) == 0) played.loadErrors.push_back(line);
          }
        },
        [&played](GameSession& session) { played.money = SweepMoneyOf(session.Bundle()); });
    played.setUp = run.setUp;
    played.monthTurns = run.monthTurns;
    return played;
  }

  // The unchanged seed played the month turns: once for all the cases.
  const Played& Unchanged(int months) {
    static std::map<int, Played> played;
    if (!played.contains(months)) {
      WriteSeed(kCaseSave, nullptr);
      played[months] = Play(kCaseSave, months);
    }
    return played.at(months);
  }
};

// Each hold's figure damaged as the sweep damages a number: the load sets
// it right with a line of its own (one the unchanged save's load does not
// log), and the case plays its months with money the sweep's judgement
// finds nothing wrong with beside the unchanged save's. Without the hold the
// line is missing; most figures then make cash, net worth or a debt a
// hundred times the unchanged save's, or a debt it does not make, and some
// of those the save's own books give back play otherwise than it.
TEST_P(SweepJudgesARealSaveTest, SetRightWithItsLineAndPlaysAsTheUnchangedSave) {
  const HoldCase& c = GetParam();
  const Played& unchanged = Unchanged(c.months);
  WriteSeed(kCaseSave, c.damage);
  const Played damaged = Play(kCaseSave, c.months);
  ASSERT_TRUE(unchanged.setUp);
  ASSERT_TRUE(damaged.setUp);
  EXPECT_EQ(unchanged.monthTurns, c.months);
  EXPECT_EQ(damaged.monthTurns, c.months);
  std::vector<std::string> ownLines;
  for (const std::string& line : damaged.loadErrors) {
    if (std::find(unchanged.loadErrors.begin(), unchanged.loadErrors.end(), line) == unchanged.loadErrors.end()) {
      ownLines.push_back(line);
    }
  }
  EXPECT_EQ(ownLines.size(), 1u) << ::testing::PrintToString(ownLines);
  const std::string line = ownLines.empty() ? std::string() : ownLines.front();
  const std::string named = std::string("ERROR: saves/Case/misc.txt, ") + c.record + ", key " + c.key + ": ";
  EXPECT_EQ(line.rfind(named, 0), 0u) << line << "\nnames not: " << named;
  const std::vector<std::string> faults = JudgeMoney(unchanged.money, damaged.money);
  EXPECT_TRUE(faults.empty()) << Joined(faults) << "unchanged: " << unchanged.money.Line()
                              << "\ndamaged: " << damaged.money.Line();
  if (c.asSaved) {
    EXPECT_EQ(damaged.money.Line(), unchanged.money.Line());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Holds, SweepJudgesARealSaveTest,
    ::testing::Values(
        // Every sale a thousand times over: the most the archive takes.
        HoldCase{"RevenueModifier", "GameData a_customData", "a_businessRevenueModifier",
                 [](SavedObjects& o) { o.a_gameData->a_customData.a_businessRevenueModifier = 1000.0f; },
                 kSweepMonthsPlayed, true},
        HoldCase{"AgreedPay", "JobM m_personJobs 1 no. 1", "a_jobAgreedPayCents",
                 [](SavedObjects& o) {
                   o.a_jobM->m_personJobs.at(kSeedMember).front().a_jobAgreedPayCents = kMostMoneyCents;
                 },
                 kSweepMonthsPlayed, false},
        HoldCase{"StaffWage", "RelationM m_staffByFirm 50 no. 1", "a_staffWage",
                 [](SavedObjects& o) { o.a_relationM->m_staff.at(kSeedFirm).front().a_staffWage = kMostMoneyCents; },
                 kSweepMonthsPlayed, false},
        HoldCase{"WagesOwed", "Person 1", "m_accruedWages",
                 [](SavedObjects& o) {
                   dynamic_cast<Person&>(*o.a_gom->GetObject(kSeedMember)).m_accruedWages = kMostMoneyCents;
                 },
                 kSweepMonthsPlayed, true},
        HoldCase{"Savings", "PFM m_debtInvM m_savingsAccounts 64", "a_instrumentPrinciple",
                 [](SavedObjects& o) {
                   SeedDebts(o).m_savingsAccounts.at(kSeedSavings).a_instrumentPrinciple = kMostMoneyCents;
                 },
                 kSweepMonthsPlayed, false},
        HoldCase{"InvestmentEarnings", "PFM m_debtInvM m_investments 63", "a_instrumentEarnings",
                 [](SavedObjects& o) {
                   SeedDebts(o).m_investments.at(kSeedInvestment).a_instrumentEarnings = kMostMoneyCents;
                 },
                 kSweepMonthsPlayed, true},
        HoldCase{"DebtKeptUnderAnotherId", "PFM m_debtInvM m_debts 62", "a_instrumentID",
                 [](SavedObjects& o) { SeedDebts(o).m_debts.at(kSeedLoan).a_instrumentID = kSeedSavings; },
                 kSweepMonthsPlayed, true},
        HoldCase{"Rent", "RestateM m_rentedRestates 36", "m_currentRentPrice",
                 [](SavedObjects& o) {
                   o.a_restateM->m_rentedRestates.at(kSeedRentedHome).m_currentRentPrice = kMostMoneyCents;
                 },
                 kSweepMonthsPlayed, false},
        HoldCase{"Principal", "PFM m_debtInvM m_debts 62", "a_instrumentPrinciple",
                 [](SavedObjects& o) { SeedDebts(o).m_debts.at(kSeedLoan).a_instrumentPrinciple = kMostMoneyCents; },
                 kSweepMonthsPlayed, false},
        // A thousand percent a year, the most the archive takes.
        HoldCase{"FixedRate", "PFM m_debtInvM m_debts 62", "a_instalmentInterestRate",
                 [](SavedObjects& o) { SeedDebts(o).m_debts.at(kSeedLoan).a_instalmentInterestRate = 10.0f; },
                 kSweepMonthsPlayed, true},
        HoldCase{"MortgageDeposit", "PFM m_debtInvM m_pendingMortgage", "a_instrumentDepositCents",
                 [](SavedObjects& o) { SeedDebts(o).m_pendingMortgage.a_instrumentDepositCents = kMostMoneyCents; },
                 kSweepMonthsPlayed, true},
        // Below nothing the deposit stands at what the household paid for it
        // too: the month's turn gives it back.
        HoldCase{"MortgageDepositBelowNothing", "PFM m_debtInvM m_pendingMortgage", "a_instrumentDepositCents",
                 [](SavedObjects& o) { SeedDebts(o).m_pendingMortgage.a_instrumentDepositCents = -1; },
                 kSweepMonthsPlayed, true},
        HoldCase{"PendingSales", "FirmM firm 50", "m_pendingIncome",
                 [](SavedObjects& o) { SeedFirm(o).m_pendingIncome[kMoneyTypeBusinessSales] = kMostMoneyCents; },
                 kSweepMonthsPlayed, false},
        // The handbills' cost, the one expense the seed's firm has waiting.
        HoldCase{"PendingBranding", "FirmM firm 50", "m_pendingExpenses",
                 [](SavedObjects& o) { SeedFirm(o).m_pendingExpense.begin()->second = kMostMoneyCents; },
                 kSweepMonthsPlayed, false},
        // Beyond what every job of the firm costs bought outside between two
        // settlements: of a firm that buys none outside they stand at none.
        HoldCase{"BoughtHoursOfNoJobBoughtOutside", "FirmM firm 50", "m_pendingExpenses",
                 [](SavedObjects& o) { SeedFirm(o).m_pendingExpense[kMoneyTypeOutsourced] = kMostMoneyCents; },
                 kSweepMonthsPlayed, true},
        // Of a firm that buys a job outside, at what the hours the job
        // worked since the last settlement cost.
        HoldCase{"BoughtHoursOfAJobBoughtOutside", "FirmM firm 50", "m_pendingExpenses",
                 [](SavedObjects& o) {
                   FirmStack& firm = SeedFirm(o);
                   firm.m_jobs.begin()->second.a_jobOutsourced = 1;
                   firm.m_pendingExpense[kMoneyTypeOutsourced] = kMostMoneyCents;
                 },
                 kSweepMonthsPlayed, false},
        // A buyer's offer for the firm beyond the most a buyer offers for
        // it: accepted, it paid the household a step from the end of the
        // money it can hold.
        HoldCase{"FirmSaleOffer", "FirmM firm 50", "a_firmOfferBuyPrice",
                 [](SavedObjects& o) { SeedFirm(o).a_firmOfferBuyPrice = kMostMoneyCents; }, kSweepMonthsPlayed, true},
        // For a property it owns, within what the dearest property costs
        // but far beyond what a buyer offers for this one.
        HoldCase{"PropertySaleOffer", kSeedPropertyRecord, "m_offerBuyPrice",
                 [](SavedObjects& o) {
                   o.a_restateM->m_ownedRestates.at(kSeedProperty).m_offerBuyPrice = 1'000'000'000;
                 },
                 kSweepMonthsPlayed, true},
        HoldCase{"ContractPayout", "FirmM firm 50 offered contract 88", "a_contractRemainingPayout",
                 [](SavedObjects& o) {
                   SeedFirm(o).m_offeredContracts.at(kSeedOffer).a_contractRemainingPayout = kMostMoneyCents;
                 },
                 kSweepMonthsPlayed, true},
        // The most the archive takes of a use.
        HoldCase{"StockUsage", "PeopleM m_householdStockpile", "m_usage",
                 [](SavedObjects& o) { o.a_peopleM->m_householdStock.m_usage.begin()->second = 1e9f; },
                 kSweepMonthsPlayed, false},
        HoldCase{"CompanyWeight", "MarketM m_listedMassets 1", "m_earningsIndustries",
                 [](SavedObjects& o) {
                   o.a_marketM->m_listedMassets.at(kSeedCompany).m_earningsIndustries.front().a_amount = 1'000'000;
                 },
                 kSweepMonthsPlayed, false},
        // Below what its months add up to: the savings, the investments and
        // the cash are held to what it shows came in, so it is held first.
        HoldCase{"StatementLifetime", "PFM m_statementBook m_lifetimePeriod", "totalInc",
                 [](SavedObjects& o) {
                   IncomePeriod lifetime = o.a_pfm->m_statementBook.GetLifetime();
                   lifetime.totalInc = 0;
                   o.a_pfm->m_statementBook.SetLifetime(lifetime);
                 },
                 kSweepMonthsPlayed, true},
        HoldCase{"TaxableIncome", "PFM m_taxableBook month 2", "m_income",
                 [](SavedObjects& o) {
                   o.a_pfm->m_taxableBook.SetMonthAmount(2, kMoneyTypeBusinessIncome, true, kMostMoneyCents);
                 },
                 kPastTaxTime, true},
        HoldCase{"TaxableWithholding", "PFM m_taxableBook month 1", "m_expenses",
                 [](SavedObjects& o) { o.a_pfm->m_taxableBook.SetMonthAmount(1, kMoneyTypeTaxWithheld, false, 0); },
                 kPastTaxTime, true},
        // The year under way, settled only at tax time.
        HoldCase{"TaxBook", "PFM m_taxBook year 0", "m_months",
                 [](SavedObjects& o) {
                   o.a_pfm->m_taxBook.AddIncome(kMoneyTypeBusinessIncome, 0, static_cast<double>(kMostMoneyCents));
                 },
                 kPastTaxTime, true},
        HoldCase{"FirmBook", "FirmM firm 50 a_firmBook month 2", "m_income",
                 [](SavedObjects& o) {
                   SeedFirm(o).m_incomeBook.SetMonthAmount(2, kMoneyTypeBusinessSales, true, kMostMoneyCents);
                 },
                 kSweepMonthsPlayed, true},
        HoldCase{"Cash", "PFM", "m_cashAmtCents", [](SavedObjects& o) { o.a_pfm->m_cashAmtCents = kMostMoneyCents; },
                 kSweepMonthsPlayed, true}),
    [](const ::testing::TestParamInfo<HoldCase>& info) { return std::string(info.param.name); });

// A case of the tax books, the debts or the firms' books plays until the
// turn out of month 6 has settled the year: from a save of each month, the
// turns it takes; the sweep's two months at least.
TEST(SweepMonths, FiguresPaidAtTaxTimePlayPastTheNextTaxTime) {
  const int turns[] = {6, 5, 4, 3, 2, 2, 12, 11, 10, 9, 8, 7};
  for (int month = 1; month <= 12; ++month) {
    EXPECT_EQ(MonthsPastTaxTime(month), turns[month - 1]) << "a save of month " << month;
  }
  EXPECT_TRUE(PaidAtTaxTime("PFM m_taxableBook"));
  EXPECT_TRUE(PaidAtTaxTime("PFM m_debtInvM m_pendingMortgage a_instrumentDepositCents"));
  EXPECT_TRUE(PaidAtTaxTime("FirmM m_firms 50 a_firmBook"));
  EXPECT_FALSE(PaidAtTaxTime("Person 7 m_accruedWages"));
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
