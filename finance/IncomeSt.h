#pragma once
// A book of amounts by money type and month: income and expenses, hours,
// experience. Month periods are keyed by month index (month + year * 12).
//
// With remainder handling on (experience books), fractions of a unit collect
// per type and only whole units are booked.
//
// TODO(finance): year periods and the running totals kept apart from the
// trimmed months complete the book; it holds month periods only so far.
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <map>

class IncomeSt {
 public:
  using Period = std::map<int, double>;  // money type -> amount

  // Books an amount under a type and month; type 0 is a caller's bug.
  void AddIncome(int type, int monthIndex, double amount);
  // Fractions of a unit wait per type until they make a whole one.
  void SetRemainderHandling(bool on) { m_useRemainders = on; }
  bool UsesRemainders() const { return m_useRemainders; }
  // A copy of the month's period; empty when nothing was booked.
  Period GetMonthPeriod(int monthIndex) const;
  // Erases the month periods before monthIndex and the year periods before yearIndex.
  void TrimHistory(int monthIndex, int yearIndex);
  // Type -> the sum of the type over every month kept.
  // TODO(finance): the book's own running totals, kept apart from the trimmed months.
  Period GetRunningTotals() const;
  // The running total of one type, 0 when never booked.
  double GetRunningTotal(int type) const;
  // Multiplies every amount by the factor, taking the ceiling of each product.
  // TODO(finance): scaling of the running totals and the year periods.
  void ScaleAmounts(double factor);

  const std::map<int, Period>& GetMonthPeriods() const { return m_monthPeriods; }
  const std::map<int, Period>& GetYearPeriods() const { return m_yearPeriods; }

  // TODO(finance): the book's saved fields belong to the finance records;
  // the periods and the waiting fractions so far.
  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    int patch = 0;
    archive& make_nvp("patch", patch);
    archive& make_nvp("m_monthPeriods", m_monthPeriods);
    archive& make_nvp("m_yearPeriods", m_yearPeriods);
    archive& make_nvp("m_remainders", m_remainders);
  }

 private:
  std::map<int, Period> m_monthPeriods;
  std::map<int, Period> m_yearPeriods;
  std::map<int, double> m_remainders;  // type -> fraction waiting for a whole unit
  bool m_useRemainders = false;        // not saved; switched on by the book's owner
};
