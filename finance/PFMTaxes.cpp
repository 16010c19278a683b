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

constexpr long long kTaxFreeThresholdBase = 2000000;
constexpr int kIncomeTaxPolicy = 5011;
constexpr int kTaxDebtMonths = 3;
constexpr int kFirstMonthOfFinancialYear = 7;

// The first and last month index of financial year Y.
int FirstMonthOfYear(int year) { return (year - 1) * kMonthsPerYear + kFirstMonthOfFinancialYear; }
int LastMonthOfYear(int year) { return year * kMonthsPerYear + kFirstMonthOfFinancialYear - 1; }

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
  if (m_currentTaxFreeThreshold == 0) UpdateTaxFreeThreshold();
  return m_currentTaxFreeThreshold;
}

float PFM::GetIncomeTaxRate() const {
  const float rate = m_infoGen.a_gameData ? m_infoGen.a_gameData->GetPolicyEffect(kIncomeTaxPolicy) : 0.0f;
  return std::isfinite(rate) ? rate : 0.0f;
}

// ---- Withholding ----

void PFM::UpdateWithholdingRate() {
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

long long PFM::GetTaxWithheld(int year) const {
  const IncomePeriod period = m_taxBook.GetMonthPeriod(year);
  return period.GetExpense(kMoneyTypeTaxWithheld);
}

long long PFM::CalculateIncomeTax(int year) {
  const IncomePeriod period = m_taxBook.GetMonthPeriod(year);
  const long long net = period.totalInc - period.totalExp;
  const auto sums = m_taxableBook.SumByTypeOverMonths(LastMonthOfYear(year), kMonthsPerYear, true);
  const auto withheld = sums.find(kMoneyTypeTaxWithheld);
  // Withholding is an expense of the book but no deduction from income.
  const long long taxable = net - (withheld == sums.end() ? 0 : withheld->second);
  const long long threshold = GetTaxFreeThreshold();
  if (taxable <= threshold) return 0;
  return TruncateToInt64(static_cast<float>(taxable - threshold) * GetIncomeTaxRate());
}

long long PFM::GetTaxOwed(int year) {
  const long long tax = CalculateIncomeTax(year);
  const auto sums = m_taxableBook.SumByTypeOverMonths(LastMonthOfYear(year), kMonthsPerYear, true);
  const auto found = sums.find(kMoneyTypeTaxWithheld);
  const long long withheld = found == sums.end() ? 0 : found->second;  // negative: paid
  return tax > 0 ? tax + withheld : withheld;
}

std::pair<long long, long long> PFM::GetFinancialYearTotals() const {
  const Counter* clock = m_infoGen.a_counter;
  if (!clock) return {0, 0};
  const int startYear = clock->months >= kFirstMonthOfFinancialYear ? clock->year : clock->year - 1;
  const int first = startYear * kMonthsPerYear + kFirstMonthOfFinancialYear;
  long long income = 0;
  long long expense = 0;
  for (int month = std::max(first, 1); month <= clock->GetTotalMonth(); ++month) {
    const IncomePeriod period = m_taxableBook.GetMonthPeriod(month);
    income = SaturatingAdd(income, period.totalInc);
    expense = SaturatingAdd(expense, period.totalExp);
  }
  return {income, expense};
}

// ---- Tax time ----

void PFM::PayTaxes() {
  const int year = m_infoGen.a_counter ? m_infoGen.a_counter->year : 0;
  UpdateTaxFreeThreshold();
  std::map<int, long long> incomes;
  std::map<int, long long> expenses;
  for (int month = std::max(FirstMonthOfYear(year), 1); month <= LastMonthOfYear(year); ++month) {
    const IncomePeriod period = m_taxableBook.GetMonthPeriod(month);
    AddTypeMaps(period.m_incomes, incomes);
    AddTypeMaps(period.m_expenses, expenses);
  }
  DebugLogInt("financialYear", year);
  for (const auto& [type, amount] : incomes) m_taxBook.AddIncome(type, year, static_cast<double>(amount));
  for (const auto& [type, amount] : expenses) m_taxBook.AddExpense(type, year, static_cast<double>(amount));

  const long long owed = GetTaxOwed(year);
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  auto text = [&](const std::string& key, long long money) {
    return sheets ? sheets->Translate(key, "MONEY", FormatMoney(money)) : key;
  };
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
  m_infoGen.View().OpenWindow(WindowKind::TaxStatement);
}
