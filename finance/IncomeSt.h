#pragma once
// A book of amounts by money type and month: income and expenses, hours,
// experience. Month periods are keyed by month index (month + year * 12).
//
// TODO(finance): year periods, remainder handling and scaling complete the
// book; it holds month periods only so far.
#include <map>

class IncomeSt {
 public:
  using Period = std::map<int, double>;  // money type -> amount

  // Books an amount under a type and month; type 0 is a caller's bug.
  void AddIncome(int type, int monthIndex, double amount);
  // A copy of the month's period; empty when nothing was booked.
  Period GetMonthPeriod(int monthIndex) const;
  // Erases the month periods before monthIndex and the year periods before yearIndex.
  void TrimHistory(int monthIndex, int yearIndex);
  // Type -> the sum of the type over every month kept.
  // TODO(finance): the book's own running totals, kept apart from the trimmed months.
  Period GetRunningTotals() const;
  // Multiplies every amount by the factor, taking the ceiling of each product.
  // TODO(finance): scaling of the running totals and the year periods.
  void ScaleAmounts(double factor);

  const std::map<int, Period>& GetMonthPeriods() const { return m_monthPeriods; }
  const std::map<int, Period>& GetYearPeriods() const { return m_yearPeriods; }

 private:
  std::map<int, Period> m_monthPeriods;
  std::map<int, Period> m_yearPeriods;
};
