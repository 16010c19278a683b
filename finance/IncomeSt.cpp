/*
 * Keeps a book of amounts by type code, each booking added to its month's period, its year's
 * period and a lifetime period, while incomes also move a running balance per type. Every sum
 * saturates at kMostBookEntry, so what is booked always fits the range that loading checks. Saving
 * packs lifetime, months, years and balances, in that order, into one block, which UnpackPeriods
 * reads back in the same order. The packed bodies of closed months are kept in m_packedMonths and
 * reused on later saves, so any change to a month below its `through` mark must Forget that cache
 * first.
 */
#include "finance/IncomeSt.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>
#include <string>

#include "core/ArchiveRange.h"
#include "core/CheckedMath.h"
#include "core/DebugLog.h"
#include "core/GameTime.h"
#include "core/PackedNumbers.h"
#include "core/SavedRecordLog.h"

namespace {

// A sum of a booking, stopped at the ends of what a book holds, so that a
// book the game writes always reads back.
long long Booked(long long entry, long long amount) {
  // The saturating add keeps a long run of bookings from wrapping; the result is then held within
  // the book's range.
  return HeldWithin(SaturatingAdd(entry, amount), kMostBookEntry);
}

// A type never booked reads as 0.
long long FindOrZero(const std::map<int, long long>& amounts, int type) {
  const auto it = amounts.find(type);
  return it == amounts.end() ? 0 : it->second;
}

// The period under the key, made when missing. Nearly every booking goes to
// the newest period or opens the next one, so those are had without a search
// through a book of many years.
IncomePeriod& PeriodAt(std::map<int, IncomePeriod>& periods, int key) {
  // Bookings almost always hit the newest period or a later key. The newest is returned directly,
  // and a later key is inserted with an end hint. Only an earlier key falls back to operator[],
  // which searches the map and makes the period if it is missing.
  if (!periods.empty()) {
    const auto newest = std::prev(periods.end());
    if (newest->first == key) return newest->second;
    if (newest->first < key) return periods.emplace_hint(periods.end(), key, IncomePeriod{})->second;
  }
  return periods[key];
}

}  // namespace

// The packed block of a saved book. Amounts by type are the count, then each
// type's step from the one before and its amount; periods by key likewise.
namespace book_pack {

// An amount by type takes at least two bytes; a period at least five, its
// key's included.
constexpr std::size_t kAmountMinBytes = 2;
// The least bytes an entry of each kind takes, handed to KeyedEntries when reading.
constexpr std::size_t kPeriodMinBytes = 5;

// A book's entry as the save gives it, within what bookings can add to.
long long Entry(PackedReader& in) {
  const long long amount = in.Signed();
  // Each loaded amount is checked against the same bound that Booked holds sums to.
  CheckLoadedRange("book entry", amount, -kMostBookEntry, kMostBookEntry);
  return amount;
}

// One writer serves both the plain maps and TypeAmounts, writing each amount as a signed number
// after its key.
template <class Amounts>
void Write(PackedWriter& out, const Amounts& amounts) {
  out.KeyedEntries(amounts, [&out](long long amount) { out.Signed(amount); });
}

void Read(PackedReader& in, std::map<int, long long>& amounts) {
  amounts.clear();
  // Keys arrive in the order they were written, which is the maps' rising order, so an end hint
  // places each one.
  in.KeyedEntries(kAmountMinBytes, [&](int type) { amounts.emplace_hint(amounts.end(), type, Entry(in)); });
}

void Read(PackedReader& in, TypeAmounts& amounts) {
  amounts.clear();
  in.KeyedEntries(kAmountMinBytes, [&](int type) { amounts.AppendAbove(type, Entry(in)); });
}

// The field order here is expenses, expense total, incomes, income total; the Read below must keep
// it.
void Write(PackedWriter& out, const IncomePeriod& period) {
  Write(out, period.m_expenses);
  out.Signed(period.totalExp);
  Write(out, period.m_incomes);
  out.Signed(period.totalInc);
}

void Read(PackedReader& in, IncomePeriod& period) {
  Read(in, period.m_expenses);
  // Totals are read back as saved, not recomputed from the amounts by type.
  period.totalExp = Entry(in);
  Read(in, period.m_incomes);
  period.totalInc = Entry(in);
}

void Write(PackedWriter& out, const std::map<int, IncomePeriod>& periods) {
  out.KeyedEntries(periods, [&out](const IncomePeriod& period) { Write(out, period); });
}

void Read(PackedReader& in, std::map<int, IncomePeriod>& periods) {
  periods.clear();
  in.KeyedEntries(kPeriodMinBytes,
                  [&](int key) { Read(in, periods.emplace_hint(periods.end(), key, IncomePeriod{})->second); });
}

}  // namespace book_pack

// ---- IncomePeriod ----

void IncomePeriod::RemoveType(int type) {
  m_incomes.erase(type);
  m_expenses.erase(type);
}

long long IncomePeriod::GetIncome(int type) const { return m_incomes.Get(type); }

long long IncomePeriod::GetExpense(int type) const { return m_expenses.Get(type); }

// ---- Saving ----

std::string IncomeSt::PackPeriods() const {
  PackedWriter out;
  // Room for a few types a period, so the block is seldom moved as it grows.
  out.Reserve(64 + (m_months.size() + m_years.size()) * 24);
  // m_remainders is not part of the block, so carried fractions start afresh after a load.
  book_pack::Write(out, m_lifetime);
  PackMonths(out);
  book_pack::Write(out, m_years);
  book_pack::Write(out, m_balances);
  return out.Take();
}

void IncomeSt::PackMonths(PackedWriter& out) const {
  // The cached entries from kept.first on stand for the months below kept.through, in key order.
  // This lets their bodies be copied instead of packed again.
  PackedMonths& kept = m_packedMonths;
  out.Count(m_months.size());
  bool first = true;
  int previous = 0;
  // The byte offset where entry `first` begins is the end offset of the entry before it.
  std::uint32_t start = kept.first == 0 ? 0 : kept.ends[kept.first - 1].second;
  for (std::size_t i = kept.first; i < kept.ends.size(); ++i) {
    const auto [key, end] = kept.ends[i];
    // Each key is written as its step from the one before, for cached and fresh months alike.
    out.KeyStep(previous, key, first);
    out.Bytes(kept.bodies.data() + start, end - start);
    start = end;
    first = false;
    previous = key;
  }
  PackedWriter body;
  const auto newest = m_months.empty() ? m_months.end() : std::prev(m_months.end());
  // Months from kept.through on have not been packed yet.
  for (auto it = m_months.lower_bound(kept.through); it != m_months.end(); ++it) {
    out.KeyStep(previous, it->first, first);
    first = false;
    previous = it->first;
    // The newest month can still take bookings, so it is written straight to the output and never
    // cached.
    if (it == newest) {
      book_pack::Write(out, it->second);
      break;
    }
    // An older month is packed once into the scratch writer, copied to the output and appended to
    // the cache. Moving `through` past it means the next save copies it.
    book_pack::Write(body, it->second);
    out.Bytes(body.Data(), body.Size());
    kept.bodies.append(body.Data(), body.Size());
    kept.ends.emplace_back(it->first, static_cast<std::uint32_t>(kept.bodies.size()));
    kept.through = it->first + 1;
    body.Clear();
  }
}

void IncomeSt::PackedMonths::DropBelow(int cut) {
  while (first < ends.size() && ends[first].first < cut) ++first;
  // The trimmed bytes go once they are most of what is kept.
  if (first == 0 || first * 2 < ends.size()) return;
  // The end offset of the last skipped entry is the number of bytes to drop; the remaining end
  // offsets are shifted down by it.
  const std::uint32_t dropped = ends[first - 1].second;
  bodies.erase(0, dropped);
  ends.erase(ends.begin(), ends.begin() + static_cast<std::ptrdiff_t>(first));
  for (auto& entry : ends) entry.second -= dropped;
  first = 0;
}

void IncomeSt::UnpackPeriods(const std::string& packed) {
  // The loaded months replace what the cache stood for, so it is dropped before reading.
  m_packedMonths.Forget();
  PackedReader in(packed, "book");
  book_pack::Read(in, m_lifetime);
  book_pack::Read(in, m_months);
  book_pack::Read(in, m_years);
  book_pack::Read(in, m_balances);
  // The block must end right after the balances.
  in.ExpectEnd();
}

// ---- Booking ----

long long IncomeSt::TakeWholeUnits(int type, double amount) {
  // Toward zero; an amount beyond what a book holds stops at its end, and
  // one that is no number books nothing.
  if (std::isnan(amount)) return 0;
  // Amounts at or beyond plus or minus 2^62 saturate there; smaller ones are truncated toward
  // zero.
  constexpr auto kMost = static_cast<double>(kMostBookEntry);  // 2^62, exact
  if (amount >= kMost) return kMostBookEntry;
  if (amount <= -kMost) return -kMostBookEntry;
  auto whole = static_cast<long long>(amount);
  if (!m_useRemainder) return whole;
  // With remainders on, each type carries its lost fractions. Example: booking 2.4 three times
  // returns 2, 2, then 3, leaving 0.2 carried. A negative fraction lowers the carry, and only a
  // carry of 1 or more adds a unit.
  double& carried = m_remainders[type];
  carried += amount - static_cast<double>(whole);
  // The extra unit is not added to an amount already at the book's end.
  if (carried >= 1.0 && whole < kMostBookEntry) {
    ++whole;
    carried -= 1.0;
  }
  return whole;
}

template <class Book>
void IncomeSt::BookIntoPeriods(int monthIndex, long long amount, Book book) {
  // Booking into a month that is already cached as packed drops the cache, so the next save packs
  // that month again.
  if (monthIndex < m_packedMonths.through) m_packedMonths.Forget();
  book(PeriodAt(m_months, monthIndex), amount);
  // The year period's key is the month index divided by kMonthsPerYear.
  book(PeriodAt(m_years, monthIndex / kMonthsPerYear), amount);
  book(m_lifetime, amount);
}

void IncomeSt::AddIncome(int type, int monthIndex, double amount) {
  // Type zero is logged but still booked.
  if (type == 0) DebugLog("ERROR: Adding type zero to income");
  const long long whole = TakeWholeUnits(type, amount);
  BookIntoPeriods(monthIndex, whole, [type](IncomePeriod& period, long long value) {
    period.m_incomes[type] = Booked(period.m_incomes[type], value);
    period.totalInc = Booked(period.totalInc, value);
  });
  long long& balance = m_balances[type];
  // Only incomes move a balance; AddExpense leaves balances alone.
  balance = Booked(balance, whole);
}

void IncomeSt::AddExpense(int type, int monthIndex, double amount) {
  const long long whole = TakeWholeUnits(type, amount);
  BookIntoPeriods(monthIndex, whole, [type](IncomePeriod& period, long long value) {
    period.m_expenses[type] = Booked(period.m_expenses[type], value);
    period.totalExp = Booked(period.totalExp, value);
  });
}

// ---- Reading ----

IncomePeriod IncomeSt::GetMonthPeriod(int key) const {
  const auto it = m_months.find(key);
  // A month with no period reads as an empty period, a copy either way.
  return it == m_months.end() ? IncomePeriod{} : it->second;
}

std::map<int, long long> IncomeSt::SumByTypeOverMonths(int lastMonthIndex, int count, bool net) const {
  std::map<int, long long> sums;
  // Covers lastMonthIndex and the count - 1 months before it; a count of 0 or less gives an empty
  // map. Months that are missing are skipped.
  for (int month = lastMonthIndex; month > lastMonthIndex - count; --month) {
    const auto it = m_months.find(month);
    if (it == m_months.end()) continue;
    for (const auto& [type, amount] : it->second.m_incomes) sums[type] = SaturatingAdd(sums[type], amount);
    if (!net) continue;
    // With `net`, expenses are subtracted, so a type with only expenses appears as a negative sum.
    for (const auto& [type, amount] : it->second.m_expenses) sums[type] = SaturatingSub(sums[type], amount);
  }
  return sums;
}

std::vector<int> IncomeSt::GetTypesInMonths(int fromMonthIndex, int toMonthIndex) const {
  std::vector<int> types;
  std::set<int> seen;
  // Both ends are inclusive, and only income types are listed, in the order they first appear by
  // month.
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
  // A factor from the data that grows a balance stops it at the book's end.
  constexpr auto kMost = static_cast<float>(kMostBookEntry);  // 2^62, exact
  // Only balances are scaled; the period amounts keep their booked values.
  for (auto& [type, balance] : m_balances) {
    // Rounded up, so a balance of 101 at factor 0.5 becomes 51. A non-number result leaves the
    // balance as it was.
    const float scaled = std::ceil(static_cast<float>(balance) * factor);
    if (std::isnan(scaled)) continue;
    balance = scaled >= kMost ? kMostBookEntry : (scaled <= -kMost ? -kMostBookEntry : static_cast<long long>(scaled));
  }
}

void IncomeSt::RemoveType(int type) {
  // Packed months may hold the type, so the cache is dropped before it is erased everywhere.
  m_packedMonths.Forget();
  for (auto& [key, period] : m_months) period.RemoveType(type);
  for (auto& [key, period] : m_years) period.RemoveType(type);
  m_lifetime.RemoveType(type);
  m_balances.erase(type);
  m_remainders.erase(type);
}

void IncomeSt::TrimHistory(int monthCut, int yearCut) {
  // Lifetime sums and balances keep what the trimmed periods added. DropBelow keeps the packed
  // cache in step with the months that remain.
  m_months.erase(m_months.begin(), m_months.lower_bound(monthCut));
  m_packedMonths.DropBelow(monthCut);
  m_years.erase(m_years.begin(), m_years.lower_bound(yearCut));
}

void IncomeSt::MoveMonthAmount(int key, int type, bool income, long long by) {
  // Unlike AddIncome, the change is an exact whole amount and skips the remainder carry. It still
  // reaches the year and lifetime periods and the month cache.
  BookIntoPeriods(key, by, [type, income](IncomePeriod& period, long long value) {
    TypeAmounts& amounts = income ? period.m_incomes : period.m_expenses;
    long long& total = income ? period.totalInc : period.totalExp;
    amounts[type] = Booked(amounts[type], value);
    total = Booked(total, value);
  });
  if (income) m_balances[type] = Booked(m_balances[type], by);
}

long long IncomeSt::LowerMonthAmount(int key, int type, bool income, long long to) {
  const auto month = m_months.find(key);
  if (month == m_months.end()) return 0;
  const long long was = income ? month->second.m_incomes.Get(type) : month->second.m_expenses.Get(type);
  // Only lowers: an amount already at or under `to` is left alone. Example: 500 lowered to 300
  // moves -200. The old amount is returned, or 0 for a missing month.
  if (was > to) MoveMonthAmount(key, type, income, SaturatingSub(to, was));
  return was;
}

long long IncomeSt::SetMonthAmount(int key, int type, bool income, long long to) {
  const auto month = m_months.find(key);
  if (month == m_months.end()) return 0;
  const long long was = income ? month->second.m_incomes.Get(type) : month->second.m_expenses.Get(type);
  // Moves the amount either way by the difference to `to`.
  if (was != to) MoveMonthAmount(key, type, income, SaturatingSub(to, was));
  return was;
}

void IncomeSt::DropMonthPeriod(int key) {
  const auto month = m_months.find(key);
  if (month == m_months.end()) return;
  // The period is copied so the loops can take each amount back out of the month, its year, the
  // lifetime and income balances. Only then is the month erased.
  const IncomePeriod period = month->second;
  for (const auto& [type, amount] : period.m_incomes) MoveMonthAmount(key, type, true, SaturatingSub(0, amount));
  for (const auto& [type, amount] : period.m_expenses) MoveMonthAmount(key, type, false, SaturatingSub(0, amount));
  m_packedMonths.Forget();
  m_months.erase(key);
}

IncomeSt::PeriodKeys IncomeSt::DropPeriodsOutside(int firstMonthIndex, int lastMonthIndex) {
  PeriodKeys dropped;
  // Keys from first to last inclusive are kept; the rest are collected and erased.
  const auto dropOutside = [](std::map<int, IncomePeriod>& periods, int first, int last, std::vector<int>& keys) {
    for (auto it = periods.begin(); it != periods.end();) {
      if (it->first >= first && it->first <= last) {
        ++it;
        continue;
      }
      keys.push_back(it->first);
      it = periods.erase(it);
    }
  };
  dropOutside(m_months, firstMonthIndex, lastMonthIndex, dropped.months);
  // Year keys come from dividing the month bounds, so a year is kept if any of its months can be.
  // Lifetime sums and balances are not changed.
  dropOutside(m_years, firstMonthIndex / kMonthsPerYear, lastMonthIndex / kMonthsPerYear, dropped.years);
  if (!dropped.months.empty()) m_packedMonths.Forget();
  return dropped;
}

bool IncomeSt::DropPeriodsNotPlayed(int monthIndex, const std::string& record, SavedRecordLog& log) {
  // Everything after the current month, or below month 0, is dropped, and each dropped month and
  // year gets its own error line. The return tells whether anything was dropped.
  const PeriodKeys dropped = DropPeriodsOutside(0, monthIndex);
  for (const int month : dropped.months) {
    log.Error(record, "m_months",
              "month " + std::to_string(month) + " is not 0.." + std::to_string(monthIndex) +
                  " (the months played), its figures are dropped");
  }
  for (const int year : dropped.years) {
    log.Error(record, "m_years",
              "year " + std::to_string(year) + " is not 0.." + std::to_string(monthIndex / kMonthsPerYear) +
                  " (the years played), its figures are dropped");
  }
  return !dropped.months.empty() || !dropped.years.empty();
}
