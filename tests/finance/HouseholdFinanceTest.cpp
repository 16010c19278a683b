// The household's taxes, its month with net worth, the tutorial's money
// quests, the borrowing limit and bankruptcy, in a new game of the shipped
// content.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "actions/QuestM.h"
#include "core/CentsMath.h"
#include "core/DebugLog.h"
#include "finance/EconomyM.h"
#include "finance/MarketM.h"
#include "finance/MoneyType.h"
#include "finance/PFM.h"
#include "finance/RestateM.h"
#include "people/IssueStack.h"
#include "tests/people/HouseholdFixture.h"
#include "ui/framework/UI.h"
#include "ui/hud/UITopDash.h"
#include "world/GameData.h"
#include "world/MoodM.h"
#include "world/mood_type.h"

namespace {

// The policy effect that GetIncomeTaxRate reads, shown by the name Income tax rate.
constexpr int kRatePolicy = 5011;

// Each test runs on a started new game whose debts and pending issues are cleared, so counts of
// debts and notices see only what the test adds.
class HouseholdFinanceTest : public HouseholdTest {
 protected:
  void SetUp() override {
    HouseholdTest::SetUp();
    Start();
    m_pfm = Bundle().a_pfm;
    m_pfm->m_debtInvM.m_debts.clear();
    People().m_issues.clear();
  }
  // The first member in the order GetPersonIDs gives; the withholding rows put their wages on this
  // one person.
  std::shared_ptr<Person> FirstMember() { return People().GetPerson(People().GetPersonIDs().front(), false); }
  // HasNote and NotesWith match the top dash's notes by substring, so a test can look for part of
  // a notice, such as an amount.
  bool HasNote(const std::string& text) {
    for (const NoteStack& note : Bundle().a_ui->m_topDash->GetNotes()) {
      if (note.a_noteString.find(text) != std::string::npos) return true;
    }
    return false;
  }
  std::size_t NotesWith(const std::string& text) {
    std::size_t count = 0;
    for (const NoteStack& note : Bundle().a_ui->m_topDash->GetNotes()) {
      count += note.a_noteString.find(text) != std::string::npos ? 1 : 0;
    }
    return count;
  }
  // A debt of the household that its default makes it bankrupt.
  int AddDebt(long long principal, std::vector<int> securedOn = {}) {
    // A three-month instalment debt whose id from AddInstrument is returned for the caller.
    Instrument debt;
    debt.a_instalmentType = 2;
    debt.a_instrumentTotalMonths = 3;
    debt.a_instrumentObjInfoID = 2161;
    debt.a_instrumentPrinciple = principal;
    // Bankruptable, so DeclareBankruptcy may write it off; the tax debts PayTaxes books are not.
    debt.a_instrumentBankruptable = true;
    // The ids of properties the debt is secured on; a debt on the home counts differently in the
    // borrowing limit and can cost the home in bankruptcy.
    debt.m_securedOnIDs = securedOn;
    return m_pfm->m_debtInvM.AddInstrument(debt);
  }
  // Formats as the game's notices do, so the expected texts compare exactly.
  std::string Money(long long cents) { return Bundle().a_gameData->FormatMoney(cents, true, false); }

  PFM* m_pfm = nullptr;
};

// ---- Taxes ----

TEST_F(HouseholdFinanceTest, WagesAreWithheldAtTheShareThatPaysTheirYearsTax) {
  // Monthly wages are taken as a year of twelve: 200000 x 12 = 2400000 against a threshold of
  // 1200000 leaves half taxable, and 0.2 x one half gives 0.1; 50000 x 12 = 600000 stays under the
  // threshold and withholds nothing.
  const struct {
    long long monthlyWages;
    float rate;
    float withheld;
  } cases[] = {
      {0, 0.2f, 0.0f},
      {50000, 0.2f, 0.0f},   // a year of them is below the threshold
      {200000, 0.2f, 0.1f},  // twice the threshold
      {200000, 0.0f, 0.0f},
  };
  m_pfm->m_currentTaxFreeThreshold = 1200000;
  for (const auto& test : cases) {
    Bundle().a_gameData->m_policyEffects[kRatePolicy] = test.rate;
    // Every member's wages are zeroed first, so only the first member's amount counts.
    for (int id : People().GetPersonIDs()) People().GetPerson(id, false)->m_accruedWages = 0;
    FirstMember()->m_accruedWages = test.monthlyWages;
    m_pfm->UpdateWithholdingRate();
    EXPECT_FLOAT_EQ(m_pfm->m_monthlyWithholdingRate, test.withheld) << test.monthlyWages << " " << test.rate;
  }
}

TEST_F(HouseholdFinanceTest, TheIncomeTaxRateIsThePolicyEffectNamedForIt) {
  Bundle().a_gameData->m_policyEffects[kRatePolicy] = 0.15f;
  EXPECT_FLOAT_EQ(m_pfm->GetIncomeTaxRate(), 0.15f);
  // The city sheet and the policy windows show the effect by this name.
  EXPECT_EQ(Sheets().GetTagInfo(false, ObjInfo(kRatePolicy)).GetName(), "Income tax rate");
}

// The threshold is 2000000 and the rate 0.2: 3000000 owes 0.2 x 1000000 = 200000, less 100000
// withheld leaves 100000 owed; 2500000 owes 100000 against 300000 withheld, a refund of 200000;
// without the policy nothing is due and all 100000 withheld is refunded.
TEST_F(HouseholdFinanceTest, TaxTimeSettlesTheFinancialYearWithADebtARefundOrNothing) {
  const int year = 3;
  // (3 - 1) x 12 + 7 = 31, month 7 of year 2, the first month of the financial year settled in
  // year 3.
  const int firstMonth = (year - 1) * 12 + 7;
  const struct {
    long long income, withheld;
    bool ratePolicy;
    long long owed;  // negative: refunded
    std::string notice;
  } cases[] = {
      {3000000, 100000, true, 100000, "comes to"},
      {2500000, 300000, true, -200000, "was refunded"},
      {2000000, 0, true, 0, "nothing more to pay"},  // exactly the threshold
      {3000000, 100000, false, -100000, "was refunded"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.income);
    if (test.ratePolicy) {
      Bundle().a_gameData->m_policyEffects[kRatePolicy] = 0.2f;
    } else {
      Bundle().a_gameData->m_policyEffects.erase(kRatePolicy);
    }
    // The books, debts, issues and cash are reset for each row, so each settlement starts from
    // nothing.
    m_pfm->m_taxBook = IncomeSt();
    m_pfm->m_taxableBook = IncomeSt();
    m_pfm->m_debtInvM.m_debts.clear();
    People().m_issues.clear();
    m_pfm->m_cashAmtCents = 0;
    m_pfm->m_taxableBook.AddIncome(kMoneyTypeWages, firstMonth, static_cast<double>(test.income));
    m_pfm->m_taxableBook.AddExpense(kMoneyTypeTaxWithheld, firstMonth + 11, static_cast<double>(test.withheld));
    // Before and after the year: not part of it.
    m_pfm->m_taxableBook.AddIncome(kMoneyTypeWages, firstMonth - 1, 777);
    m_pfm->m_taxableBook.AddIncome(kMoneyTypeWages, firstMonth + 12, 888);
    // Total month 3 x 12 + 6 = 42 = firstMonth + 11, the last month of the year being settled.
    Clock().year = year;
    Clock().months = 6;

    m_pfm->PayTaxes();

    EXPECT_EQ(m_pfm->GetTaxFreeThreshold(), 2000000);
    EXPECT_EQ(m_pfm->m_taxBook.GetMonthPeriod(year).GetIncome(kMoneyTypeWages), test.income);
    EXPECT_EQ(m_pfm->GetTaxWithheld(year), test.withheld);
    EXPECT_EQ(m_pfm->GetTaxOwed(year), test.owed);
    // An amount owed becomes a three-month tax debt that is neither taxable nor bankruptable and
    // leaves cash alone; a refund, or nothing, goes to cash, which started at 0.
    if (test.owed > 0) {
      ASSERT_EQ(m_pfm->m_debtInvM.m_debts.size(), 1u);
      const Instrument& debt = m_pfm->m_debtInvM.m_debts.begin()->second;
      EXPECT_EQ(debt.a_instrumentPrinciple, test.owed);
      EXPECT_EQ(debt.a_instrumentObjInfoID, kMoneyTypeTaxDebt);
      EXPECT_EQ(debt.a_instrumentMonthsToMaturity, 3);
      EXPECT_FALSE(debt.a_instrumentTaxable);
      EXPECT_FALSE(debt.a_instrumentBankruptable);
      EXPECT_EQ(m_pfm->m_cashAmtCents, 0);
    } else {
      EXPECT_TRUE(m_pfm->m_debtInvM.m_debts.empty());
      EXPECT_EQ(m_pfm->m_cashAmtCents, -test.owed);
    }
    ASSERT_EQ(People().m_issues.size(), 1u);
    const IssueStack& notice = People().m_issues.front();
    EXPECT_EQ(notice.a_issueType, kIssueTaxTime);
    EXPECT_EQ(notice.a_issueImage, "UIIconTax");
    EXPECT_NE(notice.a_issueDescription.find(test.notice), std::string::npos) << notice.a_issueDescription;
    // The notice shows the amount unsigned, for a debt and for a refund alike.
    if (test.owed != 0) {
      EXPECT_NE(notice.a_issueDescription.find(Money(std::abs(test.owed))), std::string::npos);
    }
  }
}

// The tax withheld is paid tax, not a deduction: the estimate leaves it out
// of the expenses as the tax sheet does.
TEST_F(HouseholdFinanceTest, TheFinancialYearSoFarRunsFromJuly) {
  // 10 of wages in each of months 1 to 40; the usage of 4 at month 20 counts as an expense, and
  // the 3 withheld at month 21 does not.
  for (int month = 1; month <= 40; ++month) m_pfm->m_taxableBook.AddIncome(kMoneyTypeWages, month, 10);
  m_pfm->m_taxableBook.AddExpense(kMoneyTypeUsage, 20, 4);
  m_pfm->m_taxableBook.AddExpense(kMoneyTypeTaxWithheld, 21, 3);
  Clock().year = 2;
  // Months 19 to 27 are nine months: 9 x 10 = 90 of income and 4 of expenses.
  Clock().months = 3;  // month 7 of year 1 (19) to month 3 of year 2 (27)
  EXPECT_EQ(m_pfm->GetFinancialYearTotals(), std::make_pair(90LL, 4LL));
  // 2 x 12 + 7 = 31 opens a new financial year: one month of 10, with month 20's usage outside it.
  Clock().months = 7;  // month 7 alone
  EXPECT_EQ(m_pfm->GetFinancialYearTotals(), std::make_pair(10LL, 0LL));
}

TEST_F(HouseholdFinanceTest, TheTaxableBookKeepsEveryFinancialYearTheTaxBookShows) {
  const int year = 20;
  // Wages of 1 in months 90 to 241; trimming at year 20, month 1 drops months 90 to 114 and keeps
  // 115 to 241.
  for (int month = 90; month <= year * 12 + 1; ++month) m_pfm->m_taxableBook.AddIncome(kMoneyTypeWages, month, 1);
  Clock().year = year;
  Clock().months = 1;
  m_pfm->TrimBooks();
  // The oldest financial year kept is year 10: from month 7 of year 9.
  const auto& months = m_pfm->m_taxableBook.GetMonthPeriods();
  ASSERT_FALSE(months.empty());
  EXPECT_EQ(months.begin()->first, 9 * 12 + 7);
  EXPECT_EQ(months.rbegin()->first, year * 12 + 1);
}

// ---- The month and net worth ----

TEST_F(HouseholdFinanceTest, NetWorthIsBookedWithItsPartsItsMoodAndItsNotice) {
  // Cash of 3000000 cents makes the net worth positive, so a ratio to last month can be taken.
  const int month = Clock().GetTotalMonth();
  m_pfm->m_cashAmtCents = 3000000;
  const long long expected = m_pfm->GetNetWorth();
  ASSERT_GT(expected, 0);
  // Last month is booked at two thirds of this one and read back as stored, so the expected change
  // and percent use the stored value.
  m_pfm->m_netWorthBook.AddIncome(kNetWorthTotal, month - 1, static_cast<double>(expected * 2 / 3));
  const long long previous = m_pfm->m_netWorthBook.GetMonthPeriod(month - 1).GetIncome(kNetWorthTotal);
  const int moodBefore = Bundle().a_moodM->m_moods[kMoodSuccessful];

  m_pfm->RecordNetWorth();

  const IncomePeriod booked = m_pfm->m_netWorthBook.GetMonthPeriod(month);
  EXPECT_EQ(booked.GetIncome(kNetWorthTotal), expected);
  EXPECT_EQ(booked.GetIncome(kNetWorthShares), Bundle().a_marketM->GetSharesValue());
  EXPECT_EQ(booked.GetIncome(kNetWorthPossessions), m_pfm->GetPossessionsValue());
  EXPECT_EQ(booked.GetIncome(kNetWorthDebts), m_pfm->m_debtInvM.GetTotalDebt());
  // Eight parts are booked for the month, the total among them.
  EXPECT_EQ(booked.m_incomes.size(), 8u);
  // The mood moves by the growth in whole percent, truncated toward zero: a net worth 1.5 times
  // last month's adds 50.
  const int percent =
      static_cast<int>(std::trunc((static_cast<float>(expected) / static_cast<float>(previous) - 1.0f) * 100.0f));
  EXPECT_EQ(Bundle().a_moodM->m_moods[kMoodSuccessful] - moodBefore, percent);
  ASSERT_EQ(People().m_issues.size(), 1u);
  EXPECT_EQ(People().m_issues.front().a_issueType, kIssueNetWorth);
  EXPECT_EQ(People().m_issues.front().a_issueDescription,
            "Net worth: " + Money(expected) + " (+" + Money(expected - previous) + ")");

  // A fall shows the change as it is, and no mood when last month is 0.
  People().m_issues.clear();
  m_pfm->m_netWorthBook = IncomeSt();
  // Last month at twice this one makes the change -expected, shown with its own sign and no plus.
  m_pfm->m_netWorthBook.AddIncome(kNetWorthTotal, month - 1, static_cast<double>(expected * 2));
  m_pfm->RecordNetWorth();
  EXPECT_EQ(People().m_issues.front().a_issueDescription,
            "Net worth: " + Money(expected) + " (" + Money(-expected) + ")");

  // A first month has no month before it: its net worth is not its change.
  People().m_issues.clear();
  m_pfm->m_netWorthBook = IncomeSt();
  m_pfm->RecordNetWorth();
  EXPECT_EQ(People().m_issues.front().a_issueDescription, "Net worth: " + Money(expected));
}

// A note is queued only below 100000 cents: exactly 100000 queues nothing, 99999 queues one, and
// the next month queues no second one.
TEST_F(HouseholdFinanceTest, LowFundsAreNotedOnceInThreeMonths) {
  auto queued = [this] {
    const auto& notes = Bundle().a_ui->m_topDash->GetQueuedNotes();
    return std::count_if(notes.begin(), notes.end(),
                         [](const NoteStack& note) { return note.a_noteString.find("running low") != std::string::npos; });
  };
  m_pfm->m_cashAmtCents = 100000;  // exactly enough: no note
  m_pfm->MonthlyUpdate();
  EXPECT_EQ(queued(), 0);
  m_pfm->m_cashAmtCents = 99999;
  m_pfm->MonthlyUpdate();
  EXPECT_EQ(queued(), 1);
  m_pfm->MonthlyUpdate();
  EXPECT_EQ(queued(), 1);
}

// In these rows a quest starts only with the tutorial on: 97443 below 50000 cents at tick 91 and
// 97445 above 1000000 at tick 182; each bound itself starts nothing, and neither does tick 90 or a
// game without the tutorial.
TEST_F(HouseholdFinanceTest, TheTutorialsMoneyQuestsStartEvery91Ticks) {
  const struct {
    long long cash;
    long long tick;
    bool tutorial;
    int quest;  // 0: none
  } cases[] = {
      {49999, 91, true, 97443},   {50000, 91, true, 0},  {1000000, 182, true, 0},
      {1000001, 182, true, 97445}, {49999, 90, true, 0}, {49999, 91, false, 0},
  };
  for (const auto& test : cases) {
    m_options.a_enableTutorial = test.tutorial;
    m_pfm->m_cashAmtCents = test.cash;
    Clock().uniCount = test.tick;
    // Compared by the length of the requested list, since quests requested before the call stay in
    // it.
    const std::vector<int> before = Bundle().a_questM->GetRequestedQuests();
    m_pfm->CheckMoneyQuests();
    const std::vector<int> after = Bundle().a_questM->GetRequestedQuests();
    if (test.quest == 0) {
      EXPECT_EQ(after.size(), before.size()) << test.cash;
    } else {
      ASSERT_EQ(after.size(), before.size() + 1) << test.cash;
      EXPECT_EQ(after.back(), test.quest);
    }
  }
}

TEST_F(HouseholdFinanceTest, TheBorrowingLimitFollowsTheEconomy) {
  EconomyM& economy = *Bundle().a_economyM;
  economy.m_neutralRate = 0.06f;
  const long long assets = m_pfm->GetTotalAssets(true);
  const struct {
    float growth, mod;
  } cases[] = {{0.2f, 1.3f}, {-0.1f, 0.7f}, {0.06f, 1.0f}, {0.08f, 1.1f}};
  for (const auto& test : cases) {
    economy.m_economicGrowth = test.growth;
    const float mod = 1.0f + std::clamp((test.growth - 0.06f) * 5.0f, -0.3f, 0.3f);
    EXPECT_NEAR(mod, test.mod, 1e-5);
    // Twice the assets, then times the economy's factor, cut to the cent.
    EXPECT_EQ(m_pfm->GetMaxBorrowing(2.0f), CentsTimes(assets * 2, static_cast<double>(mod))) << test.growth;
  }
  // An unsecured debt counts twice against the limit; one secured on a
  // property does not count there.
  economy.m_economicGrowth = 0.06f;
  // With growth at the neutral rate the factor is 1, so only the debts move the limit; 2 cents of
  // slack cover rounding.
  const long long without = m_pfm->GetMaxBorrowing(1.0f);
  AddDebt(10000);
  EXPECT_NEAR(static_cast<double>(m_pfm->GetMaxBorrowing(1.0f)), static_cast<double>(without - 20000), 2.0);
  m_pfm->m_debtInvM.m_debts.clear();
  AddDebt(10000, {People().m_currentHomeStackID});
  EXPECT_NEAR(static_cast<double>(m_pfm->GetMaxBorrowing(1.0f)), static_cast<double>(without), 2.0);
}

// ---- Bankruptcy ----

class BankruptcyTest : public HouseholdFinanceTest {
 protected:
  // Each bankruptcy test starts with no cash and the first listed company at 1000 cents a share.
  void SetUp() override {
    HouseholdFinanceTest::SetUp();
    m_market = Bundle().a_marketM;
    m_company = m_market->m_listedMassets.begin()->first;
    m_market->m_listedMassets[m_company].massetCents = 1000;
    m_pfm->m_cashAmtCents = 0;
  }
  // One holding of each kind: 100 shares bought at 900, a house bought for 5000000, a fixed
  // investment with 40000 of principal, and an asset in the household stock.
  void GiveHoldings() {
    ASSERT_TRUE(m_market->AddShares(m_company, 100, 900));
    HouseStack house;
    house.a_propertyID = m_pfm->GetNextValidFinID();
    house.a_objInfo = ObjInfo(57101);
    house.houseAddress = "1 Eel Lane";
    house.a_houseFloorspace = 45.0f;
    Bundle().a_restateM->AddOwnedRestate(house, 5000000);
    m_propertyID = house.a_propertyID;
    m_pfm->m_debtInvM.AddFixedInvestment(2171, 0, 12);
    m_pfm->m_debtInvM.m_investments.begin()->second.a_instrumentPrinciple = 40000;
    AssetStack boots;
    boots.a_objInfo = ObjInfo(20201);
    boots.a_propertyID = m_pfm->GetNextValidFinID();
    People().m_householdStock.m_assets[boots.a_propertyID] = boots;
  }
  std::vector<std::string> SaleLines(const std::vector<std::string>& lines) {
    std::vector<std::string> sales;
    for (const std::string& line : lines) {
      // Keeps the text before the colon of each forced sale; std::unique then folds consecutive
      // repeats, so the list gives the order of the kinds sold, not each sale.
      if (line.rfind("Force selling", 0) == 0) sales.push_back(line.substr(0, line.find(':')));
    }
    sales.erase(std::unique(sales.begin(), sales.end()), sales.end());
    return sales;
  }

  MarketM* m_market = nullptr;
  int m_company = 0;
  int m_propertyID = 0;
};

// A debt of 900000000000 cents is beyond all holdings, so every kind is sold, in the order stock,
// real estate, investment, asset, and what remains is written off in one note.
TEST_F(BankruptcyTest, EverythingIsSoldInOrderAndWhatRemainsIsWrittenOff) {
  GiveHoldings();
  AddDebt(900000000000LL);
  m_pfm->m_isBankrupt = true;
  TakeLines();
  m_pfm->DeclareBankruptcy();
  const std::vector<std::string> lines = TakeLines();
  EXPECT_EQ(SaleLines(lines), (std::vector<std::string>{"Force selling stock", "Force selling real estate",
                                                        "Force selling investment", "Force selling asset"}));
  EXPECT_EQ(m_market->GetSharesHeld(m_company), 0);
  EXPECT_TRUE(Bundle().a_restateM->m_ownedRestates.empty());
  EXPECT_TRUE(m_pfm->m_debtInvM.m_investments.empty());
  EXPECT_TRUE(People().m_householdStock.m_assets.empty());
  EXPECT_TRUE(m_pfm->m_debtInvM.m_debts.empty());
  // On failure the message lists every note.
  EXPECT_EQ(NotesWith("written off:"), 1u) << [this] {
    std::string all;
    for (const NoteStack& note : Bundle().a_ui->m_topDash->GetNotes()) all += note.a_noteString + "\n";
    return all;
  }();
  EXPECT_TRUE(HasNote("The household is bankrupt"));
  EXPECT_TRUE(HasNote("The bankruptcy is over"));
  // The bankruptcy ends within the call: the flag set above is cleared and this month is stored as
  // the last bankrupt one.
  EXPECT_FALSE(m_pfm->m_isBankrupt);
  EXPECT_EQ(m_pfm->m_lastBankruptMonth, Clock().GetTotalMonth());
  EXPECT_GE(m_pfm->m_cashAmtCents, 0);
  EXPECT_EQ(HasLine(lines, "Finished declaring bankruptcy"), true);
}

// 100 shares at 70 % of 1000 cents raise 70000, enough for the 50000 debt, so the house and the
// investment stay and nothing is written off.
TEST_F(BankruptcyTest, ADebtTheSharesCoverEndsTheSalesThere) {
  GiveHoldings();
  AddDebt(50000);
  m_pfm->m_debtInvM.m_debts.begin()->second.m_securedOnIDs = {};
  TakeLines();
  m_pfm->DeclareBankruptcy();
  EXPECT_EQ(SaleLines(TakeLines()), std::vector<std::string>{"Force selling stock"});
  // 100 shares at 70 % of 10.00, less the debt.
  EXPECT_EQ(m_pfm->m_cashAmtCents, 70000 - 50000);
  EXPECT_EQ(Bundle().a_restateM->m_ownedRestates.size(), 1u);
  EXPECT_EQ(m_pfm->m_debtInvM.m_investments.size(), 1u);
  EXPECT_EQ(NotesWith("written off:"), 0u);
  // Sold below the price paid: a taxable loss.
  EXPECT_EQ(m_pfm->m_taxableBook.GetMonthPeriod(Clock().GetTotalMonth()).GetExpense(kMoneyTypeShareTrade),
            (900 - 700) * 100);
}

// The household stock and every member's stockpile are emptied; each of the two debts gets its own
// written-off note showing its amount.
TEST_F(BankruptcyTest, WithNothingToSellEveryDebtIsWrittenOff) {
  People().m_householdStock.m_assets.clear();
  for (int id : People().GetPersonIDs()) People().GetPerson(id, false)->m_stockpile.m_assets.clear();
  AddDebt(12345);
  AddDebt(67890);
  m_pfm->DeclareBankruptcy();
  EXPECT_TRUE(m_pfm->m_debtInvM.m_debts.empty());
  EXPECT_EQ(NotesWith("written off:"), 2u);
  EXPECT_TRUE(HasNote(Money(12345)));
  EXPECT_TRUE(HasNote(Money(67890)));
}

// A debt of 500000000 cents secured on the home and left unpaid ends with an eviction note naming
// the address, and no property is left under the home's stack id.
TEST_F(BankruptcyTest, ADebtSecuredOnTheHomeLeftUnpaidCostsTheHome) {
  People().m_householdStock.m_assets.clear();
  for (int id : People().GetPersonIDs()) People().GetPerson(id, false)->m_stockpile.m_assets.clear();
  const int home = People().m_currentHomeStackID;
  const HouseStack house = Bundle().a_restateM->GetPlayerRestate(home);
  ASSERT_GT(house.a_propertyID, 0);
  AddDebt(500000000, {home});
  m_pfm->DeclareBankruptcy();
  EXPECT_TRUE(HasNote("Evicted: " + house.houseAddress));
  EXPECT_EQ(Bundle().a_restateM->GetPlayerRestate(home).a_propertyID, 0);
}

}  // namespace
