#include "finance/IncomeSt.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "core/DebugLog.h"
#include "core/GameTime.h"

namespace {

long long FindOrZero(const std::map<int, long long>& amounts, int type) {
  const auto it = amounts.find(type);
  return it == amounts.end() ? 0 : it->second;
}

}  // namespace

// ---- IncomePeriod ----

void IncomePeriod::RemoveType(int type) {
  m_incomes.erase(type);
  m_expenses.erase(type);
}

long long IncomePeriod::GetIncome(int type) const { return FindOrZero(m_incomes, type); }

long long IncomePeriod::GetExpense(int type) const { return FindOrZero(m_expenses, type); }

// ---- Booking ----

long long IncomeSt::TakeWholeUnits(int type, double amount) {
  auto whole = static_cast<long long>(amount);  // toward zero
  if (!m_useRemainder) return whole;
  double& carried = m_remainders[type];
  carried += amount - static_cast<double>(whole);
  if (carried >= 1.0) {
    ++whole;
    carried -= 1.0;
  }
  return whole;
}

template <class Book>
void IncomeSt::BookIntoPeriods(int monthIndex, long long amount, Book book) {
  book(m_months[monthIndex], amount);
  book(m_years[monthIndex / kMonthsPerYear], amount);
  book(m_lifetime, amount);
}

void IncomeSt::AddIncome(int type, int monthIndex, double amount) {
  if (type == 0) DebugLog("ERROR: Adding type zero to income");
  const long long whole = TakeWholeUnits(type, amount);
  BookIntoPeriods(monthIndex, whole, [type](IncomePeriod& period, long long value) {
    period.m_incomes[type] += value;
    period.totalInc += value;
  });
  m_balances[type] += whole;
}

void IncomeSt::AddExpense(int type, int monthIndex, double amount) {
  const long long whole = TakeWholeUnits(type, amount);
  BookIntoPeriods(monthIndex, whole, [type](IncomePeriod& period, long long value) {
    period.m_expenses[type] += value;
    period.totalExp += value;
  });
}

// ---- Reading ----

IncomePeriod IncomeSt::GetMonthPeriod(int key) const {
  const auto it = m_months.find(key);
  return it == m_months.end() ? IncomePeriod{} : it->second;
}

std::map<int, long long> IncomeSt::SumByTypeOverMonths(int lastMonthIndex, int count, bool net) const {
  std::map<int, long long> sums;
  for (int month = lastMonthIndex; month > lastMonthIndex - count; --month) {
    const auto it = m_months.find(month);
    if (it == m_months.end()) continue;
    for (const auto& [type, amount] : it->second.m_incomes) sums[type] += amount;
    if (!net) continue;
    for (const auto& [type, amount] : it->second.m_expenses) sums[type] -= amount;
  }
  return sums;
}

std::vector<int> IncomeSt::GetTypesInMonths(int fromMonthIndex, int toMonthIndex) const {
  std::vector<int> types;
  std::set<int> seen;
  for (auto it = m_months.lower_bound(fromMonthIndex); it != m_months.end() && it->first <= toMonthIndex; ++it) {
    for (const auto& [type, amount] : it->second.m_incomes) {
      if (seen.insert(type).second) types.push_back(type);
    }
  }
  return types;
}

long long IncomeSt::GetBalance(int type) const { return FindOrZero(m_balances, type); }

// ---- Changing what is kept ----

void IncomeSt::ScaleAmounts(float factor) {
  for (auto& [type, balance] : m_balances) {
    balance = static_cast<long long>(std::ceil(static_cast<float>(balance) * factor));
  }
}

void IncomeSt::RemoveType(int type) {
  for (auto& [key, period] : m_months) period.RemoveType(type);
  for (auto& [key, period] : m_years) period.RemoveType(type);
  m_lifetime.RemoveType(type);
  m_balances.erase(type);
  m_remainders.erase(type);
}

void IncomeSt::TrimHistory(int monthCut, int yearCut) {
  m_months.erase(m_months.begin(), m_months.lower_bound(monthCut));
  m_years.erase(m_years.begin(), m_years.lower_bound(yearCut));
}
