// Debts, investments and savings: ids, repaying, the mortgage offer and the
// credit it gives, the instalment formulas, and the monthly step with its
// penalties, bankruptcy and interest.
#include <gtest/gtest.h>

#include <list>

#include "finance/DebtInvM.h"
#include "tests/finance/PropertyFixture.h"

namespace {

using namespace property_test;

// AddDebt, AddHouseholdItem, Debts and the record ids such as kLoan all come from the
// property_test fixture.
class DebtInvMTest : public PropertyTest {};

TEST_F(DebtInvMTest, DebtsAndItemsShareOneCounterOfIds) {
  // AddDebt takes the record, the principal in cents, the instalment type (1 pays in instalments,
  // 2 is due whole), the months to maturity and, optionally, whether the debt is bankruptable.
  const int first = AddDebt(kLoan, 100, 1, 12);
  const int item = AddHouseholdItem(kChair, 50);
  const int second = AddDebt(kLoan, 100, 1, 12);
  // The household item took the id between the two debts, so the counter is shared.
  EXPECT_EQ(item, first + 1);
  EXPECT_EQ(second, first + 2);
  EXPECT_EQ(Debts().m_debts.at(second).a_instrumentMonthsToMaturity, 12);
  // The debt is stored under the id it was given.
  EXPECT_EQ(Debts().m_debts.at(second).a_instrumentID, second);
}

TEST_F(DebtInvMTest, AnnuitiesRepayPrincipalAndInterestInEqualInstalmentsCutToTheCent) {
  const struct {
    int record;
    long long principal;
    int months;
    float fixedRate;
    long long instalment;
  } cases[] = {
      {kFree, 1200, 12, 0.12f, 106},   // a fixed 12 % a year: 1 % a month (106.62 cut)
      {kLoan, 1200, 12, 0.0f, 106},    // the record's own 12 %
      {kLoan, 10000, 2, 0.0f, 5075},   // two months: the square (5,075.12)
      // 100,000.00 over 30 years: 1,028.61 a month (102,861.26 cents cut).
      {kLoan, 10000000, 360, 0.0f, 102861},
      {kFree, 1200, 12, 0.0f, 0},      // no interest: all due at the end
      {kLoan, 1200, 0, 0.0f, 0},       // no months left
  };
  // The monthly rate is a twelfth of the fixed yearly rate, or of the record's rate when the fixed
  // rate is 0. The instalment P x r / (1 - (1 + r)^-n) is then cut to whole cents. For example,
  // 1200 x 0.01 / (1 - 1.01^-12) = 106.62 gives 106.
  for (const auto& c : cases) {
    EXPECT_EQ(Debts().CalculateAnnuityInstalment(c.record, c.principal, c.months, c.fixedRate), c.instalment)
        << c.principal << " over " << c.months;
  }
}

TEST_F(DebtInvMTest, InvestmentsEarnOnlyWholeYearsCutToTheCent) {
  const struct {
    long long amount;
    int months;
    long long value;
  } cases[] = {
      {100, 30, 110},                // two whole years at 5 %: 110.25 cut
      {100, 11, 100},                // under a year: the amount back
      {100, 24, 110},   {100, 36, 115},  // 115.76 cut
      {1000, 0, 1000},  {1000000, 24, 1102500},
      {100000000, 96, 147745545},    // 1,000,000.00 for eight years, past single precision
  };
  for (const auto& c : cases) {
    // Only whole years earn: months / 12 in integer division, so 30 months is two years and 11 is
    // none. Each year adds 5 % compounded, and the result is cut to cents, as in 100 x 1.05^2 =
    // 110.25 giving 110.
    EXPECT_EQ(Debts().GetInvestmentMaturityValue(kDeposit, c.amount, c.months), c.value) << c.months;
  }
}

TEST_F(DebtInvMTest, RepayingFromCashPaysDebtsInIdOrderUntilTheCashRunsOut) {
  m_pfm->m_cashAmtCents = 300;
  const int first = AddDebt(kLoan, 200, 1, 12);
  const int second = AddDebt(kLoan, 500, 1, 12);
  // Debts are paid in ascending id order. 200 clears the first, the remaining 100 lowers the
  // second from 500 to 400, and the cash reaches 0.
  Debts().RepayAllDebtsFromCash();
  EXPECT_EQ(Debts().m_debts.count(first), 0u);
  EXPECT_EQ(Debts().m_debts.at(second).a_instrumentPrinciple, 400);
  EXPECT_EQ(m_pfm->m_cashAmtCents, 0);
  EXPECT_EQ(Debts().m_debts.size(), 1u);  // no new debt for the payments
}

TEST_F(DebtInvMTest, RepayingWhatIsSecuredOnASoldPropertyLeavesTheOtherDebts) {
  m_pfm->m_cashAmtCents = 10000;
  const int secured = AddDebt(kLoan, 600, 1, 12);
  Debts().m_debts.at(secured).m_securedOnIDs = {77, 78};
  const int other = AddDebt(kLoan, 500, 1, 12);
  // Any debt whose secured ids include 78 is repaid whole from cash, 600 of the 10000. The
  // unsecured debt keeps its 500.
  Debts().RepayDebtsSecuredOn(78);
  EXPECT_EQ(Debts().m_debts.count(secured), 0u);
  EXPECT_EQ(Debts().m_debts.at(other).a_instrumentPrinciple, 500);
  EXPECT_EQ(m_pfm->m_cashAmtCents, 9400);
}

TEST_F(DebtInvMTest, RepayingMoreThanThePrincipalEndsTheDebtAndBooksTheWholeAmount) {
  m_pfm->m_cashAmtCents = 1000;
  const int id = AddDebt(kLoan, 300, 1, 12);
  // Paying 400 on a principal of 300 removes the debt and still takes all 400 from the cash, 1000
  // down to 600.
  Debts().RepayDebt(id, 400);
  EXPECT_EQ(Debts().m_debts.count(id), 0u);
  EXPECT_EQ(m_pfm->m_cashAmtCents, 600);
  const int part = AddDebt(kLoan, 300, 1, 12);
  // A part payment lowers the principal and keeps the debt.
  Debts().RepayDebt(part, 100);
  EXPECT_EQ(Debts().m_debts.at(part).a_instrumentPrinciple, 200);

  // Through the repay popup: refused without the cash, with the reason as an error note.
  m_pfm->m_cashAmtCents = 50;
  std::list<ActionProblem> problems;
  // Cash of 50 cannot cover 100, so nothing is paid and the refusal appears as an error note with
  // its sound.
  EXPECT_FALSE(Debts().RepayDebtIfAffordable(part, problems, 100));
  EXPECT_EQ(Debts().m_debts.at(part).a_instrumentPrinciple, 200);
  EXPECT_EQ(m_ui->m_topDash->GetNotes().front().a_noteString, "Not enough money.");
  EXPECT_EQ(m_ui->m_topDash->GetNotes().front().a_noteSound, "sfxError8");
}

TEST_F(DebtInvMTest, ANewMortgageOfferGivesTheEarlierDepositBack) {
  m_pfm->m_cashAmtCents = 10000;
  Instrument offer;
  offer.a_instrumentObjInfoID = kDeductible;
  offer.a_instrumentDepositCents = 2000;
  offer.a_instrumentMaxBorrowCents = 8000;
  // The offer's deposit of 2000 is paid from the cash at once.
  Debts().SetPendingMortgage(offer);
  EXPECT_EQ(m_pfm->m_cashAmtCents, 8000);
  EXPECT_FALSE(HasNote("Deposit back"));
  offer.a_instrumentDepositCents = 3000;
  // A second offer first returns the earlier deposit, then takes the new one: 8000 + 2000 - 3000 =
  // 7000. The note appears only now.
  Debts().SetPendingMortgage(offer);
  EXPECT_EQ(m_pfm->m_cashAmtCents, 7000);  // 2000 back, 3000 paid
  EXPECT_TRUE(HasNote("Deposit back"));
  // The property book nets the three movements: -2000 + 2000 - 3000 = -3000.
  EXPECT_EQ(Booked(m_pfm->m_statementBook, kMoneyTypeProperty), -3000);
  // The pending offer is the latest one.
  EXPECT_EQ(Debts().GetPendingMortgage().a_instrumentDepositCents, 3000);
}

TEST_F(DebtInvMTest, AnActionMaySpendTheCreditOfItsOffer) {
  const XMLInfo mortgageAction = m_store->GetAvailableData(ObjInfo(kMortgageAction));
  const XMLInfo enrolAction = m_store->GetAvailableData(ObjInfo(kEnrolAction));
  const XMLInfo plainAction = m_store->GetAvailableData(ObjInfo(kPlainAction));
  // Without an offer, the mortgage action gives no credit.
  EXPECT_EQ(Debts().GetActionCredit(mortgageAction), 0);  // no offer yet
  m_pfm->m_cashAmtCents = 10000;
  Instrument offer;
  offer.a_instrumentObjInfoID = kDeductible;
  offer.a_instrumentDepositCents = 2000;
  offer.a_instrumentMaxBorrowCents = 8000;
  Debts().SetPendingMortgage(offer);
  Debts().m_pendingEducationLoan.a_instrumentObjInfoID = kFree;
  Debts().m_pendingEducationLoan.a_instrumentMaxBorrowCents = 5000;
  // The credit of 10000 equals the offer's 8000 of borrowing plus its 2000 deposit.
  EXPECT_EQ(Debts().GetActionCredit(mortgageAction), 10000);
  // The enrol action draws on the pending education loan, 5000.
  EXPECT_EQ(Debts().GetActionCredit(enrolAction), 5000);
  // An action tied to neither offer gets 0.
  EXPECT_EQ(Debts().GetActionCredit(plainAction), 0);
  // The cash left (8000) and the offer's credit pay for a property of 18000.
  std::list<ActionProblem> problems;
  EXPECT_TRUE(m_pfm->CanAfford(18000, problems, Debts().GetActionCredit(mortgageAction), ""));
  // One cent more than cash plus credit is refused.
  EXPECT_FALSE(m_pfm->CanAfford(18001, problems, Debts().GetActionCredit(mortgageAction), ""));
}

TEST_F(DebtInvMTest, AnAnnuityRunsDownToNothingOverItsTerm) {
  m_pfm->m_cashAmtCents = 100000;
  const int id = AddDebt(kLoan, 1200, 1, 12);
  long long previous = 1200;
  // Each of the first eleven instalments lowers the principal; the twelfth clears it and the debt
  // is removed.
  for (int month = 0; month < 11; ++month) {
    Debts().MonthlyInstalments();
    const long long left = Debts().m_debts.at(id).a_instrumentPrinciple;
    EXPECT_LT(left, previous) << month;
    previous = left;
  }
  Debts().MonthlyInstalments();
  EXPECT_EQ(Debts().m_debts.count(id), 0u);
  // Twelve instalments of about 106, the last one what was left.
  EXPECT_NEAR(static_cast<double>(100000 - m_pfm->m_cashAmtCents), 1272.0, 12.0);
}

TEST_F(DebtInvMTest, ADebtDueWholeGrowsWithInterestUntilItIsPaid) {
  m_pfm->m_cashAmtCents = 100000;
  // Type 2 pays nothing until maturity. Interest of 1 % a month is added to the principal, taking
  // it from 10000 to 10100 and then 10201.
  const int id = AddDebt(kLoan, 10000, 2, 3);
  Debts().MonthlyInstalments();
  Debts().MonthlyInstalments();
  EXPECT_EQ(m_pfm->m_cashAmtCents, 100000);
  EXPECT_EQ(Debts().m_debts.at(id).a_instrumentPrinciple, 10000 + 100 + 101);
  Debts().MonthlyInstalments();
  EXPECT_EQ(Debts().m_debts.count(id), 0u);
  // At the third month the debt is paid whole: 10201 plus 102 interest (1 % cut) makes 10303.
  EXPECT_EQ(m_pfm->m_cashAmtCents, 100000 - 10303);
}

TEST_F(DebtInvMTest, ADelayedDebtRestsForItsDelay) {
  m_pfm->m_cashAmtCents = 100000;
  const int id = AddDebt(kLoan, 1200, 1, 12);
  // While a delay lasts, the debt neither earns interest nor counts down its months.
  Debts().m_debts.at(id).a_instrumentDelayStartMonths = 2;
  Debts().MonthlyInstalments();
  Debts().MonthlyInstalments();
  EXPECT_EQ(Debts().m_debts.at(id).a_instrumentPrinciple, 1200);
  EXPECT_EQ(Debts().m_debts.at(id).a_instrumentMonthsToMaturity, 12);
  EXPECT_EQ(m_pfm->m_cashAmtCents, 100000);
  Debts().MonthlyInstalments();
  // The first instalment after the delay is the ordinary 106.
  EXPECT_EQ(m_pfm->m_cashAmtCents, 100000 - 106);
}

TEST_F(DebtInvMTest, AnUnpaidInstalmentOfAnOrdinaryDebtStaysOwedAsAPenaltyDebt) {
  m_pfm->m_cashAmtCents = 50;
  const int id = AddDebt(kLoan, 1200, 1, 12);
  // Cash of 50 cannot meet the 106 instalment. The debt still earns 12, and the instalment moves
  // into a penalty debt instead of being paid in part.
  Debts().MonthlyInstalments();
  // 1200 + 12 interest is owed, 106 of it as a penalty debt due whole in three months.
  EXPECT_EQ(Debts().GetTotalDebt(), 1212);
  EXPECT_EQ(Debts().m_debts.at(id).a_instrumentPrinciple, 1212 - 106);
  ASSERT_EQ(Debts().m_debts.size(), 2u);
  // The penalty has the highest id, so it is the last entry in the map.
  const Instrument& penalty = Debts().m_debts.rbegin()->second;
  EXPECT_EQ(penalty.a_instrumentPrinciple, 106);
  EXPECT_EQ(penalty.a_instalmentType, 2);
  EXPECT_EQ(penalty.a_instrumentMonthsToMaturity, 3);
  EXPECT_TRUE(penalty.a_instrumentBankruptable);
  EXPECT_EQ(penalty.a_instrumentObjInfoID, kLoan);
  // The 50 in cash is untouched.
  EXPECT_EQ(m_pfm->m_cashAmtCents, 50);
  EXPECT_FALSE(m_pfm->m_isBankrupt);
  EXPECT_EQ(NoticesWith("Penalty"), 1u);
  EXPECT_TRUE(HasNote("Mind bankruptcy"));
  EXPECT_TRUE(m_pfm->m_transactions.empty());  // never booked as an unpaid payment
}

TEST_F(DebtInvMTest, AnUnpaidInstalmentOfABankruptableDebtStaysOwedAndStopsTheMonth) {
  m_pfm->m_cashAmtCents = 50;
  Instrument offer;
  offer.a_instrumentObjInfoID = kDeductible;
  offer.a_instrumentDepositCents = 30;
  Debts().SetPendingMortgage(offer);  // cash 20
  // A bankruptable debt whose instalment fails makes the household bankrupt in the same month.
  const int due = AddDebt(kLoan, 1200, 1, 12, true);
  // A whole-due debt one month from maturity, used to check what the stopped month leaves alone.
  const int later = AddDebt(kFree, 90, 2, 1);
  Debts().MonthlyInstalments();
  // The instalment was not paid and is still part of the debt.
  EXPECT_EQ(Debts().m_debts.at(due).a_instrumentPrinciple, 1212);
  EXPECT_TRUE(m_pfm->m_isBankrupt);
  // The debts after it wait; the unused offer is dropped and its deposit comes back.
  EXPECT_EQ(Debts().m_debts.at(later).a_instrumentPrinciple, 90);
  EXPECT_EQ(Debts().m_debts.at(later).a_instrumentMonthsToMaturity, 1);
  EXPECT_EQ(Debts().GetPendingMortgage().a_instrumentObjInfoID, 0);
  // The dropped offer's deposit of 30 is back: 20 + 30 = 50.
  EXPECT_EQ(m_pfm->m_cashAmtCents, 50);
  EXPECT_TRUE(HasNote("Offer dropped"));
  EXPECT_TRUE(HasLine(TakeLines(), "Resetting pending mortgage"));
}

TEST_F(DebtInvMTest, APaymentThatCannotBeMadeEndsInBankruptcyWhenItsDebtsGoUnpaid) {
  m_pfm->m_cashAmtCents = 500;
  // A payment of 800 with only 500 in cash is booked as one ordinary debt rather than refused.
  m_pfm->AddTransaction(-800, kMoneyTypeEducationFees, false, 0, 0);
  ASSERT_EQ(Debts().m_debts.size(), 1u);
  EXPECT_FALSE(Debts().m_debts.begin()->second.a_instrumentBankruptable) << "an ordinary debt first";
  // With no cash, nothing can be paid in the months that follow.
  m_pfm->m_cashAmtCents = 0;
  for (int month = 1; month <= 3; ++month) Debts().MonthlyInstalments();
  // Unpaid at its end: a penalty debt that may bankrupt the household.
  ASSERT_EQ(Debts().m_debts.size(), 1u);
  EXPECT_TRUE(Debts().m_debts.begin()->second.a_instrumentBankruptable);
  EXPECT_GE(Debts().m_debts.begin()->second.a_instrumentPrinciple, 800);
  EXPECT_FALSE(m_pfm->m_isBankrupt);
  // Three more months bring the penalty to its end unpaid, and that bankrupts the household.
  for (int month = 1; month <= 3; ++month) Debts().MonthlyInstalments();
  EXPECT_TRUE(m_pfm->m_isBankrupt) << "the bankruptcy runs at the next new month";
}

TEST_F(DebtInvMTest, ABankruptableDebtAMonthBeforeItsEndIsAnnounced) {
  m_pfm->m_cashAmtCents = 100000;
  // A whole-due bankruptable debt of two months. One month in, one month remains and the notice is
  // raised.
  AddDebt(kFree, 500, 2, 2, true);
  Debts().MonthlyInstalments();
  ASSERT_EQ(NoticesWith("Due next month"), 1u);
  // The issue is marked super important and opens the debts tab.
  EXPECT_TRUE(m_people->m_issues.back().a_issueSuperImportant);
  EXPECT_EQ(m_people->m_issues.back().a_issueTabToOpen, "TabPlayerDebts");
}

TEST_F(DebtInvMTest, DeductibleInterestLowersTheTaxableIncome) {
  m_pfm->m_cashAmtCents = 10000000;
  AddDebt(kDeductible, 50000, 1, 120);  // 1 % of 50000 a month
  AddDebt(kLoan, 50000, 1, 120);        // not deductible
  Debts().MonthlyInstalments();
  // Only the deductible debt's interest, 1 % of 50000 = 500, is booked in the taxable book, as a
  // negative amount. The plain loan's 500 is not booked there.
  EXPECT_EQ(Booked(m_pfm->m_taxableBook, kMoneyTypeInterest), -500);
}

TEST_F(DebtInvMTest, SavingsEarnInterestInTheAccountAndTheTaxableBookOnly) {
  m_pfm->m_cashAmtCents = 1000;
  const int account = Debts().OpenSavingsAccount(kLoan);
  Debts().AddToSavings(account, 20000);
  // One month's interest, 1 % of 20000 = 200, is added to the account and booked as taxable
  // income. The cash stays at 1000 throughout.
  Debts().PaySavingsInterest();
  EXPECT_EQ(Debts().GetSavingsAccount().a_instrumentPrinciple, 20200);
  EXPECT_EQ(Booked(m_pfm->m_taxableBook, kMoneyTypeInterest), 200);
  EXPECT_EQ(m_pfm->m_cashAmtCents, 1000);
  EXPECT_EQ(Debts().GetTotalSavings(), 20200);
}

TEST_F(DebtInvMTest, AnInvestmentPaysItsEarningsAndPrincipalAtTheEndOfItsTerm) {
  m_pfm->m_cashAmtCents = 20000;
  // The 12345 leave the cash at once, 20000 - 12345 = 7655. The earnings are fixed now: 12345 x
  // 0.1025 = 1265.36, cut to 1265.
  const int id = Debts().AddFixedInvestment(kDeposit, 12345, 24);
  EXPECT_EQ(m_pfm->m_cashAmtCents, 7655);
  EXPECT_EQ(Debts().m_investments.at(id).a_instrumentEarnings, 1265);  // 12345 x 1.05 x 1.05, cut
  // Shortened so that two calls reach maturity.
  Debts().m_investments.at(id).a_instrumentMonthsToMaturity = 2;
  Debts().MatureInvestments();
  EXPECT_EQ(Debts().m_investments.at(id).a_instrumentMonthsToMaturity, 1);
  // At maturity the investment is removed, and its principal plus earnings go to cash.
  Debts().MatureInvestments();
  EXPECT_TRUE(Debts().m_investments.empty());
  EXPECT_EQ(m_pfm->m_cashAmtCents, 7655 + 12345 + 1265);
  EXPECT_EQ(Booked(m_pfm->m_taxableBook, kDeposit), 1265);  // only the earnings are taxed
}

TEST_F(DebtInvMTest, TheMonthsFinanceRunsTheDebtsInvestmentsAndSavings) {
  m_pfm->m_cashAmtCents = 100000;
  AddDebt(kLoan, 1200, 1, 12);
  const int account = Debts().OpenSavingsAccount(kLoan);
  Debts().AddToSavings(account, 10000);
  // MonthlyUpdate runs the instalment (106 from cash, after 12 of interest on 1200) and the
  // savings interest (1 % of 10000 = 100) in one step.
  m_pfm->MonthlyUpdate();
  EXPECT_EQ(Debts().GetTotalDebt(), 1200 + 12 - 106);
  EXPECT_EQ(Debts().GetTotalSavings(), 10100);
  EXPECT_EQ(m_pfm->m_cashAmtCents, 100000 - 106);
}

}  // namespace
