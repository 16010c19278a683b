#include "finance/IncomeSt.h"

#include <cmath>

#include "core/DebugLog.h"

void IncomeSt::AddIncome(int type, int monthIndex, double amount) {
  if (type == 0) {
    DebugLog("ERROR: Adding type zero to income");
    return;
  }
  m_monthPeriods[monthIndex][type] += amount;
}

IncomeSt::Period IncomeSt::GetMonthPeriod(int monthIndex) const {
  const auto it = m_monthPeriods.find(monthIndex);
  return it == m_monthPeriods.end() ? Period{} : it->second;
}

void IncomeSt::TrimHistory(int monthIndex, int yearIndex) {
  m_monthPeriods.erase(m_monthPeriods.begin(), m_monthPeriods.lower_bound(monthIndex));
  m_yearPeriods.erase(m_yearPeriods.begin(), m_yearPeriods.lower_bound(yearIndex));
}

IncomeSt::Period IncomeSt::GetRunningTotals() const {
  Period totals;
  for (const auto& [month, period] : m_monthPeriods) {
    for (const auto& [type, amount] : period) totals[type] += amount;
  }
  return totals;
}

void IncomeSt::ScaleAmounts(double factor) {
  for (auto& [month, period] : m_monthPeriods) {
    for (auto& [type, amount] : period) amount = std::ceil(amount * factor);
  }
}
