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
#include <algorithm>
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/ArchivePatch.h"
#include "core/ArchiveRange.h"

class PackedWriter;

// Amounts by type, kept sorted by type in one array. A period holds a few
// types and a book of decades thousands of periods: one small array a period
// is far lighter to keep and to walk (when saving) than a tree of nodes.
class TypeAmounts {
 public:
  using value_type = std::pair<int, long long>;
  using const_iterator = std::vector<value_type>::const_iterator;

  const_iterator begin() const { return m_amounts.begin(); }
  const_iterator end() const { return m_amounts.end(); }
  std::size_t size() const { return m_amounts.size(); }
  bool empty() const { return m_amounts.empty(); }
  std::size_t count(int type) const { return Find(type) != m_amounts.end() ? 1 : 0; }
  // The type's amount, 0 when it has none.
  long long Get(int type) const {
    const auto it = Find(type);
    return it == m_amounts.end() ? 0 : it->second;
  }
  // The type's amount, made 0 in its place when it has none.
  long long& operator[](int type) {
    auto it = std::lower_bound(m_amounts.begin(), m_amounts.end(), type, TypeBelow);
    if (it == m_amounts.end() || it->first != type) it = m_amounts.insert(it, value_type{type, 0});
    return it->second;
  }
  void erase(int type) {
    const auto it = Find(type);
    if (it != m_amounts.end()) m_amounts.erase(it);
  }
  void clear() { m_amounts.clear(); }
  void reserve(std::size_t count) { m_amounts.reserve(count); }
  // Adds a type above every type held (reading a saved period).
  void AppendAbove(int type, long long amount) { m_amounts.push_back(value_type{type, amount}); }

  std::map<int, long long> ToMap() const { return std::map<int, long long>(m_amounts.begin(), m_amounts.end()); }
  bool operator==(const TypeAmounts& other) const = default;
  bool operator==(const std::map<int, long long>& other) const {
    return std::equal(m_amounts.begin(), m_amounts.end(), other.begin(), other.end(),
                      [](const value_type& a, const auto& b) { return a.first == b.first && a.second == b.second; });
  }

 private:
  static bool TypeBelow(const value_type& entry, int type) { return entry.first < type; }
  std::vector<value_type>::const_iterator Find(int type) const {
    const auto it = std::lower_bound(m_amounts.begin(), m_amounts.end(), type, TypeBelow);
    return it != m_amounts.end() && it->first == type ? it : m_amounts.end();
  }

  std::vector<value_type> m_amounts;
};

// The totals of one period.
struct IncomePeriod {
  TypeAmounts m_expenses;  // type -> amount (positive)
  long long totalExp = 0;  // everything ever added to m_expenses
  TypeAmounts m_incomes;   // type -> amount
  long long totalInc = 0;  // everything ever added to m_incomes

  // Erases the type from both maps; the totals stay as they are.
  void RemoveType(int type);
  long long GetIncome(int type) const;
  long long GetExpense(int type) const;

  // Written as the maps of type to amount that the periods always were (the
  // books' older layout; a packed book writes its periods itself).
  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    BindPatch(archive, kPatch);
    std::map<int, long long> expenses;
    std::map<int, long long> incomes;
    if constexpr (Archive::is_saving::value) {
      expenses = m_expenses.ToMap();
      incomes = m_incomes.ToMap();
    }
    archive& make_nvp("m_expenses", expenses);
    archive& make_nvp("m_income", incomes);
    BindInRange(archive, "totalExp", totalExp, -kMostBookEntry, kMostBookEntry);
    BindInRange(archive, "totalInc", totalInc, -kMostBookEntry, kMostBookEntry);
    if constexpr (Archive::is_loading::value) {
      for (const auto& entry : expenses) CheckLoadedRange("book entry", entry.second, -kMostBookEntry, kMostBookEntry);
      for (const auto& entry : incomes) CheckLoadedRange("book entry", entry.second, -kMostBookEntry, kMostBookEntry);
      m_expenses = FromMap(expenses);
      m_incomes = FromMap(incomes);
    }
  }

  static constexpr int kPatch = 0;

  bool operator==(const IncomePeriod& other) const = default;

 private:
  static TypeAmounts FromMap(const std::map<int, long long>& amounts) {
    TypeAmounts sorted;
    sorted.reserve(amounts.size());
    for (const auto& [type, amount] : amounts) sorted.AppendAbove(type, amount);
    return sorted;
  }
};

class SavedRecordLog;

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
  // The keys of the periods a loaded save holds outside the months
  // first..last (and the years they fall in): such periods are erased and
  // their keys returned. The lifetime totals and the balances stay.
  struct PeriodKeys {
    std::vector<int> months;
    std::vector<int> years;
  };
  PeriodKeys DropPeriodsOutside(int firstMonthIndex, int lastMonthIndex);
  // The same for the months a game has played, 0..monthIndex, with an
  // "ERROR: " line for each period dropped, under `record`. Whether any was.
  bool DropPeriodsNotPlayed(int monthIndex, const std::string& record, SavedRecordLog& log);
  // Lowers a loaded save's income (or expense) of the type in the month
  // period under the key to `to`, taking the same off the period's total,
  // the year's and the lifetime's (and off the running balance of an
  // income), as if the booking had been that much smaller. Nothing when the
  // entry is `to` or less. Returns what it was.
  long long LowerMonthAmount(int key, int type, bool income, long long to);
  // The same, the entry set to `to` either way (a loaded entry below
  // nothing raised, its totals with it). Returns what it was.
  long long SetMonthAmount(int key, int type, bool income, long long to);
  // Erases a loaded save's month period under the key with what it added to
  // the year's and the lifetime's totals and the running balances.
  void DropMonthPeriod(int key);

  void SetRemainderHandling(bool on) { m_useRemainder = on; }
  bool UsesRemainders() const { return m_useRemainder; }

  const IncomePeriod& GetLifetime() const { return m_lifetime; }
  // A loaded book's lifetime set right (HoldMoneyToSavedPrices).
  void SetLifetime(const IncomePeriod& lifetime) { m_lifetime = lifetime; }
  const std::map<int, IncomePeriod>& GetMonthPeriods() const { return m_months; }
  const std::map<int, IncomePeriod>& GetYearPeriods() const { return m_years; }

  // The carried fractions are not saved. The periods and balances are
  // written as one packed block: a book of decades holds thousands of
  // numbers, one archive item each before.
  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    const int patch = BindPatch(archive, kPatch);
    if constexpr (Archive::is_loading::value) m_packedMonths.Forget();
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
    if constexpr (Archive::is_loading::value) {
      for (const auto& [type, amount] : m_balances) {
        CheckLoadedRange("book entry", amount, -kMostBookEntry, kMostBookEntry);
      }
    }
  }

  static constexpr int kPatchPacked = 1;  // the lifetime, months, years and balances as one packed block
  static constexpr int kPatch = kPatchPacked;

 private:
  // The periods that one booking touches: its month, its year, the lifetime.
  template <class Book>
  void BookIntoPeriods(int monthIndex, long long amount, Book book);
  // Books `by` into the type's income (or expense) of the month period under
  // the key, its year and the lifetime, and into the balance of an income.
  void MoveMonthAmount(int key, int type, bool income, long long by);
  // The whole units of the amount, with the type's carried fraction.
  long long TakeWholeUnits(int type, double amount);
  // The saved periods and balances as one block, and back; reading throws
  // on bytes that cannot be such a block.
  std::string PackPeriods() const;
  void UnpackPeriods(const std::string& packed);

  // The packed bytes of the month periods a save wrote, kept for the next:
  // every month but the newest stays as it was from one save to the next, and
  // walking thousands of periods scattered over the heap was most of a save's
  // time. The kept months are exactly the book's months keyed below
  // `through`; a booking into one of them, or any other change to months
  // already kept, forgets them all (the next save packs them again).
  struct PackedMonths {
    std::string bodies;  // each kept month's period, packed, one after another
    std::vector<std::pair<int, std::uint32_t>> ends;  // a kept month's key and the end of its bytes
    std::size_t first = 0;                            // kept months before this one are trimmed away
    int through = std::numeric_limits<int>::min();

    void Forget() { *this = PackedMonths{}; }
    // Lets go of the kept months keyed below the cut (the book trimmed them).
    void DropBelow(int cut);
  };
  // Writes the month periods, the kept ones from their bytes, and keeps
  // every month but the newest for the next save.
  void PackMonths(PackedWriter& out) const;

  mutable PackedMonths m_packedMonths;
  IncomePeriod m_lifetime;
  std::map<int, IncomePeriod> m_months;
  std::map<int, IncomePeriod> m_years;
  std::map<int, long long> m_balances;
  std::map<int, double> m_remainders;  // never saved
  bool m_useRemainder = false;
};
