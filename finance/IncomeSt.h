#pragma once
// A book of amounts by type over time: what came in and what went out in
// every month, every year and over the book's whole life. Money books sum by
// money type; other books count hours or experience by activity or stat.
//
// Months are keyed by month index (month 1..12 + year * 12), years by year
// index = month index / 12, so month 12 of a year falls into the next year
// index. Owners trim old periods at each new month; the lifetime totals and
// the running balances are never trimmed.
//
// With remainder handling on (experience books), fractions of a unit are
// carried per type and a whole unit is booked once they make one.
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <map>
#include <string>
#include <vector>

#include "core/ArchivePatch.h"

// The totals of one period.
struct IncomePeriod {
  std::map<int, long long> m_expenses;  // type -> amount (positive)
  long long totalExp = 0;               // everything ever added to m_expenses
  std::map<int, long long> m_incomes;   // type -> amount
  long long totalInc = 0;               // everything ever added to m_incomes

  // Erases the type from both maps; the totals stay as they are.
  void RemoveType(int type);
  long long GetIncome(int type) const;
  long long GetExpense(int type) const;

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    BindPatch(archive, kPatch);
    archive& make_nvp("m_expenses", m_expenses);
    archive& make_nvp("m_income", m_incomes);
    archive& make_nvp("totalExp", totalExp);
    archive& make_nvp("totalInc", totalInc);
  }

  static constexpr int kPatch = 0;

  bool operator==(const IncomePeriod& other) const = default;
};

class IncomeSt {
 public:
  // Books an income (a negative amount is booked as it is). Type 0 is a
  // caller's bug: logged and booked anyway.
  void AddIncome(int type, int monthIndex, double amount);
  // Books an expense, given as a positive amount.
  void AddExpense(int type, int monthIndex, double amount);

  // A copy of the month period under the key; an empty period (not stored)
  // when there is none. The tax book keys its periods by year instead.
  IncomePeriod GetMonthPeriod(int key) const;
  // Per type, the incomes of the count months ending with lastMonthIndex;
  // with net, less each type's expenses of those months (a type with only
  // expenses comes out negative).
  std::map<int, long long> SumByTypeOverMonths(int lastMonthIndex, int count, bool net) const;
  // The types with an income in the months from..to (inclusive), in order of
  // first appearance: months ascending, types ascending within a month.
  std::vector<int> GetTypesInMonths(int fromMonthIndex, int toMonthIndex) const;
  // Running total of incomes by type (expenses do not reduce it).
  std::map<int, long long> GetBalances() const { return m_balances; }
  // The running total of one type, 0 when never booked.
  long long GetBalance(int type) const;
  // Every balance becomes the ceiling of balance x factor (single precision):
  // the monthly decay of the experience books.
  void ScaleAmounts(float factor);
  // Erases the type from every period, the lifetime, the balances and the
  // carried fractions; period totals stay as they are.
  void RemoveType(int type);
  // Erases the month periods keyed below monthCut and the year periods keyed
  // below yearCut.
  void TrimHistory(int monthCut, int yearCut);

  void SetRemainderHandling(bool on) { m_useRemainder = on; }
  bool UsesRemainders() const { return m_useRemainder; }

  const IncomePeriod& GetLifetime() const { return m_lifetime; }
  const std::map<int, IncomePeriod>& GetMonthPeriods() const { return m_months; }
  const std::map<int, IncomePeriod>& GetYearPeriods() const { return m_years; }

  // The carried fractions are not saved. The periods and balances are
  // written as one packed block: a book of decades holds thousands of
  // numbers, one archive item each before.
  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    const int patch = BindPatch(archive, kPatch);
    if (patch >= kPatchPacked) {
      archive& make_nvp("m_useRemainder", m_useRemainder);
      std::string packed;
      if constexpr (Archive::is_saving::value) packed = PackPeriods();
      archive& make_nvp("m_packedBook", packed);
      if constexpr (Archive::is_loading::value) UnpackPeriods(packed);
      return;
    }
    archive& make_nvp("m_lifetimePeriod", m_lifetime);
    archive& make_nvp("m_months", m_months);
    archive& make_nvp("m_years", m_years);
    archive& make_nvp("m_useRemainder", m_useRemainder);
    archive& make_nvp("m_balances", m_balances);
  }

  static constexpr int kPatchPacked = 1;  // the lifetime, months, years and balances as one packed block
  static constexpr int kPatch = kPatchPacked;

 private:
  // The periods that one booking touches: its month, its year, the lifetime.
  template <class Book>
  void BookIntoPeriods(int monthIndex, long long amount, Book book);
  // The whole units of the amount, with the type's carried fraction.
  long long TakeWholeUnits(int type, double amount);
  // The saved periods and balances as one block, and back; reading throws
  // on bytes that cannot be such a block.
  std::string PackPeriods() const;
  void UnpackPeriods(const std::string& packed);

  IncomePeriod m_lifetime;
  std::map<int, IncomePeriod> m_months;
  std::map<int, IncomePeriod> m_years;
  std::map<int, long long> m_balances;
  std::map<int, double> m_remainders;  // never saved
  bool m_useRemainder = false;
};
