// Income tax: the threshold, the withholding from wages, and the yearly
// settlement at the end of month 6 with a tax debt or a refund.
#include <cmath>
#include <map>
#include <string>

#include "core/CheckedMath.h"
#include "core/DebugLog.h"
#include "core/GameTime.h"
#include "core/XMLSheets.h"
#include "core/XmlValue.h"
#include "finance/EconomyM.h"
#include "finance/Instrument.h"
#include "finance/MoneyType.h"
#include "finance/PFM.h"
#include "people/IssueStack.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "world/Counter.h"
#include "world/GameData.h"

namespace {

// The base threshold is in cents. It is inflated through the economy and used as is when the
// economy or the sheets are missing.
constexpr long long kTaxFreeThresholdBase = 2000000;
constexpr int kIncomeTaxPolicy = 5011;
constexpr int kTaxDebtMonths = 3;
constexpr int kFirstMonthOfFinancialYear = 7;

// The first and last month index of financial year Y.
int FirstMonthOfYear(int year) { return (year - 1) * kMonthsPerYear + kFirstMonthOfFinancialYear; }
// Financial year Y runs from month 7 of calendar year Y-1 to month 6 of year Y. If kMonthsPerYear
// is 12, year 5 spans month indices 55 to 66.
int LastMonthOfYear(int year) { return year * kMonthsPerYear + kFirstMonthOfFinancialYear - 1; }

// Amounts of the same type are summed with saturation, so a huge total caps instead of wrapping.
void AddTypeMaps(const TypeAmounts& from, std::map<int, long long>& into) {
  for (const auto& [type, amount] : from) into[type] = SaturatingAdd(into[type], amount);
}

}  // namespace

// ---- Threshold and rate ----

void PFM::UpdateTaxFreeThreshold() {
  if (!m_infoGen.a_economyM || !m_infoGen.a_xmlSheets) {
    m_currentTaxFreeThreshold = kTaxFreeThresholdBase;
    return;
  }
  const XMLInfo record = m_infoGen.a_xmlSheets->GetTagInfo(false, ObjInfo(kTaxPriceRecord));
  m_currentTaxFreeThreshold = m_infoGen.a_economyM->GetInflatedPrice(record, kTaxFreeThresholdBase);
}

long long PFM::GetTaxFreeThreshold() {
  // A zero threshold means it has not been computed yet, so it is computed on first use.
  // Afterwards only UpdateTaxFreeThreshold changes it, and PayTaxes calls that.
  if (m_currentTaxFreeThreshold == 0) UpdateTaxFreeThreshold();
  return m_currentTaxFreeThreshold;
}

float PFM::GetIncomeTaxRate() const {
  const float rate = m_infoGen.a_gameData ? m_infoGen.a_gameData->GetPolicyEffect(kIncomeTaxPolicy) : 0.0f;
  // A non-finite policy effect is treated as no tax at all.
  return std::isfinite(rate) ? rate : 0.0f;
}

// ---- Withholding ----

void PFM::UpdateWithholdingRate() {
  // The accrued wages of everyone are annualised, taxed above the threshold and expressed as a
  // flat share of the annual total. For example, 300,000 a month over 12 months is 3,600,000;
  // 1,600,000 over a 2,000,000 threshold at a rate of 0.2 gives 320,000, a rate of about 0.089.
  // Below the threshold the tax is negative, and the rate becomes zero.
  long long wages = 0;
  if (const PeopleM* people = m_infoGen.a_peopleM) {
    for (int id : people->GetPersonIDs()) {
      if (const auto person = people->GetPerson(id, false)) wages = AddMoney(wages, person->m_accruedWages);
    }
  }
  const long long annual = MoneyTimes(wages, kMonthsPerYear);
  double rate = 0.0;
  if (annual > 0) {
    const long long tax = TruncateToInt64(static_cast<float>(annual - GetTaxFreeThreshold()) * GetIncomeTaxRate());
    rate = static_cast<double>(tax) / static_cast<double>(annual);
  }
  m_monthlyWithholdingRate = rate > 0.0 ? static_cast<float>(rate) : 0.0f;
}

// ---- The year's tax ----

IncomePeriod PFM::TaxableYear(int year) const {
  std::map<int, long long> incomes;
  std::map<int, long long> expenses;
  // A year still running counts its months so far.
  const int last = m_infoGen.a_counter ? std::min(LastMonthOfYear(year), CurrentMonthIndex()) : LastMonthOfYear(year);
  // The max with 1 keeps a year of zero or less from reading months before the first.
  for (int month = std::max(FirstMonthOfYear(year), 1); month <= last; ++month) {
    const IncomePeriod period = m_taxableBook.GetMonthPeriod(month);
    AddTypeMaps(period.m_incomes, incomes);
    AddTypeMaps(period.m_expenses, expenses);
  }
  // The totals are rebuilt from the per-type sums.
  IncomePeriod sum;
  for (const auto& [type, amount] : incomes) {
    sum.m_incomes[type] = amount;
    sum.totalInc = SaturatingAdd(sum.totalInc, amount);
  }
  for (const auto& [type, amount] : expenses) {
    sum.m_expenses[type] = amount;
    sum.totalExp = SaturatingAdd(sum.totalExp, amount);
  }
  return sum;
}

bool PFM::IsTaxYearSettled(int year) const {
  const int month = CurrentMonthIndex();
  // The year is settled after its tax time. At tax time itself, it is settled only once PayTaxes
  // has written the year into m_taxBook.
  const int taxTime = LastMonthOfYear(year);
  // At tax time itself the year is settled once its month end has booked it.
  return month > taxTime || (month == taxTime && m_taxBook.GetMonthPeriods().count(year) != 0);
}

long long PFM::GetTaxWithheld(int year) const { return TaxableYear(year).GetExpense(kMoneyTypeTaxWithheld); }

long long PFM::CalculateIncomeTax(int year) {
  const IncomePeriod book = TaxableYear(year);
  // Withholding is an expense of the book but no deduction from income.
  const long long taxable =
      SaturatingAdd(SaturatingSub(book.totalInc, book.totalExp), book.GetExpense(kMoneyTypeTaxWithheld));
  const long long threshold = GetTaxFreeThreshold();
  if (taxable <= threshold) return 0;
  return TruncateToInt64(static_cast<float>(taxable - threshold) * GetIncomeTaxRate());
}

// A positive result is tax still owed; a negative one is a refund.
long long PFM::GetTaxOwed(int year) { return SaturatingSub(CalculateIncomeTax(year), GetTaxWithheld(year)); }

long long PFM::GetTaxDebtLeft() const {
  long long left = 0;
  for (const auto& [id, debt] : m_debtInvM.m_debts) {
    if (debt.a_instrumentObjInfoID == kMoneyTypeTaxDebt) left = SaturatingAdd(left, debt.a_instrumentPrinciple);
  }
  return left;
}

// Before settlement, the amount still to pay is simply the tax minus the withholding. After
// settlement, a refund is read back from the statement book's last month of the year, so
// stillToPay is zero once the whole refund was booked.
PFM::TaxYear PFM::GetTaxYear(int year) {
  TaxYear figures;
  figures.a_book = TaxableYear(year);
  figures.a_withheld = figures.a_book.GetExpense(kMoneyTypeTaxWithheld);
  figures.a_taxableIncome = SaturatingAdd(SaturatingSub(figures.a_book.totalInc, figures.a_book.totalExp),
                                          figures.a_withheld);
  figures.a_tax = CalculateIncomeTax(year);
  figures.a_settled = IsTaxYearSettled(year);
  const long long owed = SaturatingSub(figures.a_tax, figures.a_withheld);
  figures.a_stillToPay = owed;
  if (!figures.a_settled) return figures;
  if (owed > 0) {
    // Tax time made the tax owed a debt: what is left of it is still to pay.
    figures.a_stillToPay = GetTaxDebtLeft();
    figures.a_debtPaidOff = std::max(0LL, SaturatingSub(owed, figures.a_stillToPay));
  } else {
    figures.a_refunded = m_statementBook.GetMonthPeriod(LastMonthOfYear(year)).GetIncome(kMoneyTypeTaxSettlement);
    figures.a_stillToPay = SaturatingAdd(owed, figures.a_refunded);
  }
  return figures;
}

int PFM::GetRunningTaxYear() const {
  const Counter* clock = m_infoGen.a_counter;
  if (!clock) return 0;
  // Months from 7 onward belong to the next financial year: month 8 of year 3 is in financial year
  // 4.
  return clock->months >= kFirstMonthOfFinancialYear ? clock->year + 1 : clock->year;
}

std::pair<long long, long long> PFM::GetFinancialYearTotals() const {
  if (!m_infoGen.a_counter) return {0, 0};
  const IncomePeriod book = TaxableYear(GetRunningTaxYear());
  // The expense total leaves out withholding, which is no deduction.
  return {book.totalInc, SaturatingSub(book.totalExp, book.GetExpense(kMoneyTypeTaxWithheld))};
}

// ---- Tax time ----

void PFM::PayTaxes() {
  const int year = m_infoGen.a_counter ? m_infoGen.a_counter->year : 0;
  // The threshold is refreshed first, so this year's tax uses the current inflated threshold.
  UpdateTaxFreeThreshold();
  const IncomePeriod book = TaxableYear(year);
  DebugLogInt("financialYear", year);
  // Writing the year into m_taxBook is what IsTaxYearSettled looks for.
  for (const auto& [type, amount] : book.m_incomes) m_taxBook.AddIncome(type, year, static_cast<double>(amount));
  for (const auto& [type, amount] : book.m_expenses) m_taxBook.AddExpense(type, year, static_cast<double>(amount));

  const long long owed = GetTaxOwed(year);
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  auto text = [&](const std::string& key, long long money) {
    // Without sheets, the notice shows the raw key.
    return sheets ? sheets->Translate(key, "MONEY", FormatMoney(money)) : key;
  };
  // Tax owed becomes a three-month debt repaid at maturity, itself not taxable. A refund is booked
  // as a tax settlement, which GetTaxYear reads back.
  if (owed > 0) {
    Instrument debt;
    debt.a_instalmentType = kRepaidAtMaturity;
    debt.a_instrumentTotalMonths = kTaxDebtMonths;
    debt.a_instrumentObjInfoID = kMoneyTypeTaxDebt;
    debt.a_instrumentPrinciple = owed;
    debt.a_instrumentTaxable = false;
    m_debtInvM.AddInstrument(debt);
    PostTaxNotice(text("taxTimeDebtAdded", owed));
  } else if (owed < 0) {
    AddTransaction(-owed, kMoneyTypeTaxSettlement, false, 0, 0);
    PostTaxNotice(text("taxTimeRefundAdded", -owed));
  } else {
    PostTaxNotice(sheets ? sheets->Translate("taxTimeNothing") : "");
  }
}

void PFM::PostTaxNotice(const std::string& description) const {
  const std::string tip = m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->Translate("clickView") : "";
  IssueStack notice = IssueStack::Create(description, "UIIconTax", tip, "", 0);
  notice.a_issueType = kIssueTaxTime;
  if (m_infoGen.a_peopleM) m_infoGen.a_peopleM->AddIssue(notice, true);
  // Every tax notice also opens the tax statement window.
  m_infoGen.View().OpenWindow(WindowKind::TaxStatement);
}
