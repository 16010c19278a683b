#pragma once
// The ranges that the rules can hold the saved numbers in. A save gives its
// numbers as text, so any of them can be anything its type holds. Every
// saved number binds its range beside it, with one of these:
//
//   BindHeld(archive, "a_staffWage", a_staffWage, kPriceRange);
//
// A loaded value outside is set right (to the nearest end) where it is read,
// with an "ERROR: " line naming the save's file, the record and the key
// (save/SaveArchive.h keeps the way to the record), and the game goes on.
// The rules' own arithmetic on such values stops at the same ends
// (core/CheckedMath.h), so play never makes what a load would set right.
//
// A few figures the game cannot do without (the cash, the books, the
// transfers) refuse the load instead (BindInRange), naming the field and the
// value.
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "core/CheckedMath.h"
#include "core/GameTime.h"

// An entry of a book (money, hours, an economy's history), and where a
// booking stops: half the 64-bit range, for the same reason.
inline constexpr long long kMostBookEntry = 1LL << 62;

// A yearly figure of the economy that the rules keep near zero (growth,
// interest rates, the withholding rate), either way: a thousand percent a
// year, far beyond any economy a game reaches; the rules stop there too.
inline constexpr double kMostEconomyFigure = 10.0;

// A price level (the general level and each industry's): prices climb with
// inflation, and the currency is redenominated a hundredfold each time the
// general level passes a hundred times the last denomination. A billion
// times a new game's prices is five centuries of the four percent a year the
// central bank steers toward, and keeps the dearest price a data sheet states
// far inside the money a save holds; a millionth is a deflation no economy of
// the game comes near. The rules stop there too.
inline constexpr float kLeastPriceLevel = 1e-6f;
inline constexpr float kMostPriceLevel = 1e9f;

// The most of each kind of money a game of the shipped data (or any mod
// within the same orders of size) makes, at a new game's prices: a hundred
// times and more the dearest the data sheets state. At the prices of a
// game, each is that many times the game's price scale (the highest of its
// price levels, at least 1: EconomyM::GetPriceScale), so a save's wage, rent
// or price beyond what its own economy could pay is set right, and the rules
// stop at the same ends.
// Before the data is read, an hour's pay is held to this; once it is, to what
// its job sheets make (EconomyM::GetMoneyBounds, MostHourPayOfSheets).
inline constexpr long long kMostHourPayAtBase = 10'000'000;          // an hour's pay: 100,000 mk
inline constexpr long long kMostMonthRentAtBase = 100'000'000;       // a month's rent: 1,000,000 mk
inline constexpr long long kMostPropertyPriceAtBase = 1'000'000'000;  // a property's price or offer: 10,000,000 mk
// What the bank lends at most on one debt: a mortgage on ten of the dearest
// properties. The debts that a payment or an instalment the household
// cannot pay turns into stop there too.
inline constexpr long long kMostDebtAtBase = 10 * kMostPropertyPriceAtBase;

// A saved value outside the range the rules hold it in.
class ValueOutOfRange : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A number as the lines about it write it: whole numbers as they are,
// floating-point numbers in the shortest text that reads back the same.
template <class T>
std::string RangeValueText(T value) {
  if constexpr (std::is_floating_point_v<T>) {
    char text[64];
    const std::to_chars_result made = std::to_chars(text, text + sizeof text, value);
    return std::string(text, made.ptr);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return '"' + value + '"';
  } else {
    return std::to_string(value);
  }
}

// Throws ValueOutOfRange unless lowest <= value <= highest (and, for a
// floating-point value, finite).
template <class T>
void CheckLoadedRange(const char* name, T value, T lowest, T highest) {
  bool inside = lowest <= value && value <= highest;
  if constexpr (std::is_floating_point_v<T>) inside = inside && std::isfinite(value);
  if (!inside) {
    throw ValueOutOfRange(std::string(name) + " " + RangeValueText(value) + " is outside " + RangeValueText(lowest) +
                          " to " + RangeValueText(highest));
  }
}

// Binds a saved number that the rules hold within lowest..highest: a load of
// a value outside throws ValueOutOfRange naming the field.
template <class Archive, class T>
void BindInRange(Archive& archive, const char* name, T& value, T lowest, T highest) {
  archive& boost::serialization::make_nvp(name, value);
  if constexpr (Archive::is_loading::value) CheckLoadedRange(name, value, lowest, highest);
}

// Binds an amount of money in cents.
template <class Archive>
void BindMoney(Archive& archive, const char* name, long long& cents) {
  BindInRange(archive, name, cents, -kMostMoneyCents, kMostMoneyCents);
}

// ---- Values set right ----

// The range of a saved number: lowest..highest, both included (and, for a
// floating-point number, finite).
template <class T>
struct SavedRange {
  T lowest;
  T highest;

  bool Holds(T value) const {
    if constexpr (std::is_floating_point_v<T>) {
      if (!std::isfinite(value)) return false;
    }
    return lowest <= value && value <= highest;
  }
  // The value set right: the nearest end; what is no number, the end
  // nearest 0 (0 itself when the range holds it).
  T Held(T value) const {
    if constexpr (std::is_floating_point_v<T>) {
      if (std::isnan(value)) return lowest > T{} ? lowest : (highest < T{} ? highest : T{});
    }
    return value < lowest ? lowest : (value > highest ? highest : value);
  }
  std::string Text() const { return RangeValueText(lowest) + ".." + RangeValueText(highest); }
  // A count the rules move on by one (a tick, an age, a draw), one on:
  // it stops at the range's end, so that play never makes what a load
  // would set right.
  T OneOn(T value) const { return value < highest ? value + 1 : highest; }
};

// The families of saved numbers.
// An amount of money either way (a balance, a payout, an earning).
inline constexpr SavedRange<long long> kMoneyRange{-kMostMoneyCents, kMostMoneyCents};
// A price, a rent, a wage, an offer, a principal: money never below 0.
inline constexpr SavedRange<long long> kPriceRange{0, kMostMoneyCents};
// A month index (month + 12 x year) of the clock, with the marks below 0
// that say "never" (-1, -99, -1000).
inline constexpr SavedRange<int> kMonthIndexRange{-kMostMonthIndex, kMostMonthIndex};
// A count of months (an age, a term, months worked): at most the clock's.
inline constexpr SavedRange<int> kMonthCountRange{0, kMostMonthIndex};
// A count of hours within a month.
inline constexpr SavedRange<int> kMonthHoursRange{0, kHoursPerMonth};
// A count of hours over a game's whole life (hours studied, worked, spent
// at an activity; an action's ticks): at most the clock's.
inline constexpr int kMostHourCount = (kMostYear + 1) * kHoursPerYear;
inline constexpr SavedRange<int> kHourCountRange{0, kMostHourCount};
// A count of things (units of a ware, items bought at once, uses, runs):
// far beyond what a household or firm holds, so sums of many stay far
// inside an int; the rules stop there too.
inline constexpr int kMostAmount = 1 << 24;
inline constexpr SavedRange<int> kAmountRange{0, kMostAmount};
// A tile index of the map, -1 for none.
inline constexpr SavedRange<int> kTileRange{-1, 1 << 24};
// A figure the rules work out in floating point (a need's decay, a desire,
// a weight, a reputation, a performance): far inside a float's range, so
// products of a few and their casts to whole numbers stay defined.
inline constexpr float kMostFigure = 1e9f;
inline constexpr SavedRange<float> kFigureRange{-kMostFigure, kMostFigure};
// A share of one (a chance, a furnishing efficiency).
inline constexpr SavedRange<float> kShareRange{0.0f, 1.0f};
// A yearly rate of the economy (an interest rate, a growth).
inline constexpr SavedRange<float> kRateRange{-static_cast<float>(kMostEconomyFigure),
                                              static_cast<float>(kMostEconomyFigure)};
// A signed count (a tally that goes either way, a relation's points).
inline constexpr SavedRange<int> kSignedAmountRange{-kMostAmount, kMostAmount};
// The last id given by a counter of ids (objects, actions, sites, quests,
// and the ids of instruments, items, firms, jobs and the like). Ids are ints;
// the last 2^24 of them are never given, so a counter always has room for
// far more ids than a game gives in its life (a year of play gives some ten
// thousand), and one saved beyond that end cannot be the rules': a save whose
// counter stands there is refused, as its new ids would repeat the last.
inline constexpr int kMostNextID = std::numeric_limits<int>::max() - (1 << 24);
inline constexpr SavedRange<int> kNextIDRange{0, kMostNextID};
// The next id after `last`, stopped at the counter's end.
inline int NextID(int last) { return last < kMostNextID ? last + 1 : kMostNextID; }
// The most of each kind of money at a game's prices.
struct MoneyBounds {
  long long hourPay = kMostHourPayAtBase;
  long long monthPay = kMostHourPayAtBase * kHoursPerMonth;  // a month's wage of a staff member
  long long monthRent = kMostMonthRentAtBase;
  long long propertyPrice = kMostPropertyPriceAtBase;
  long long debt = kMostDebtAtBase;

  // At the price scale (the highest price level, 1 at the least): each kind
  // at a new game's prices times the scale, within the money a save holds;
  // an hour's pay (and a month's) from the most an hour pays at a new game's
  // prices.
  static MoneyBounds AtScale(double scale, long long hourPayAtBase = kMostHourPayAtBase) {
    const double held = std::isfinite(scale) && scale > 1.0 ? std::min(scale, double{kMostPriceLevel}) : 1.0;
    const auto times = [held](long long atBase) {
      const double amount = static_cast<double>(atBase) * held;
      return amount >= static_cast<double>(kMostMoneyCents) ? kMostMoneyCents : static_cast<long long>(amount);
    };
    return {times(hourPayAtBase), times(hourPayAtBase * kHoursPerMonth), times(kMostMonthRentAtBase),
            times(kMostPropertyPriceAtBase), times(kMostDebtAtBase)};
  }
  // An amount of a kind held to its most: nothing below 0.
  static long long Held(long long cents, long long most) { return cents < 0 ? 0 : (cents > most ? most : cents); }
  // Money of a kind: from nothing to its most.
  static SavedRange<long long> UpTo(long long most) { return {0, most}; }
};

// A price level.
inline constexpr SavedRange<float> kPriceLevelRange{kLeastPriceLevel, kMostPriceLevel};

// A tick of the clock (uniCount).
inline constexpr long long kMostTickIndex = static_cast<long long>(kMostYear + 1) * kHoursPerYear;
inline constexpr SavedRange<long long> kTickIndexRange{0, kMostTickIndex};

// Records a value set right with the archive that read it (the save reader
// logs it with the record's name; other archives only set it right).
template <class Archive>
void ReportValueSetRight(Archive& archive, const std::string& key, const std::string& what) {
  if constexpr (requires { archive.ValueSetRight(key, what); }) archive.ValueSetRight(key, what);
}

// Sets right a loaded value outside its range and reports it under `key`;
// `which` says which value of the key it is ("entry 12: "). Out of line of
// the checks below: loads take this way only for a damaged save.
template <class Archive, class T>
void SetRightOutOfRange(Archive& archive, const char* key, const std::string& which, T& value,
                        const SavedRange<T>& range) {
  const T held = range.Held(value);
  ReportValueSetRight(archive, key,
                      which + RangeValueText(value) + " is not " + range.Text() + ", set to " + RangeValueText(held));
  value = held;
}

// A loaded value held to its range (the field `key` of the record being read).
template <class Archive, class T>
void HoldLoadedValue(Archive& archive, const char* key, T& value, const SavedRange<T>& range) {
  if (!range.Holds(value)) SetRightOutOfRange(archive, key, std::string(), value, range);
}

// A loaded entry of a map held to its range, named by its key.
template <class Archive, class K, class T>
void HoldLoadedEntry(Archive& archive, const char* key, const K& entry, T& value, const SavedRange<T>& range) {
  if (!range.Holds(value)) SetRightOutOfRange(archive, key, "entry " + RangeValueText(entry) + ": ", value, range);
}

// Binds a saved number that the rules keep within its range.
template <class Archive, class T>
void BindHeld(Archive& archive, const char* name, T& value, const SavedRange<T>& range) {
  archive& boost::serialization::make_nvp(name, value);
  if constexpr (Archive::is_loading::value) HoldLoadedValue(archive, name, value, range);
}

// Binds the last id given by a counter of ids: a save whose counter stands
// beyond the end of ids is refused (ValueOutOfRange, naming the counter); one
// below 0 is set right.
template <class Archive>
void BindNextID(Archive& archive, const char* name, int& last) {
  archive& boost::serialization::make_nvp(name, last);
  if constexpr (Archive::is_loading::value) {
    CheckLoadedRange(name, last, std::numeric_limits<int>::min(), kNextIDRange.highest);
    HoldLoadedValue(archive, name, last, kNextIDRange);
  }
}

// Binds a map whose values the rules keep within their range; each value
// outside is set right, named by its key.
template <class Archive, class K, class V>
void BindHeldValues(Archive& archive, const char* name, std::map<K, V>& values, const SavedRange<V>& range) {
  archive& boost::serialization::make_nvp(name, values);
  if constexpr (Archive::is_loading::value) {
    for (auto& [key, value] : values) HoldLoadedEntry(archive, name, key, value, range);
  }
}

// Binds a list (a vector, list or map) that the rules keep to at most `most`
// elements of type U (its elements, or for a map of lists, the inner
// lists'): the save reader keeps the first `most` of each (the last with
// keepLast) and reads past the others without keeping them, with one line a
// list; other archives cut the list once it is read.
template <class U, class Archive, class Collection>
void BindShortLists(Archive& archive, const char* name, Collection& lists, std::size_t most, bool keepLast) {
  if constexpr (Archive::is_loading::value && requires { archive.template KeepOf<U>(); }) {
    const typename Archive::template ShortLists<U> bound(archive, most, keepLast);
    archive& boost::serialization::make_nvp(name, lists);
  } else {
    archive& boost::serialization::make_nvp(name, lists);
  }
}
