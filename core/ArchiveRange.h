#pragma once
// The ranges that the rules can hold the saved numbers in. A save gives its
// numbers as text, so any of them can be anything its type holds; one that
// the rules cannot hold (money that a month's transfers would carry past the
// end of 64 bits, a figure that is not finite) refuses the load at once,
// naming the field and the value, instead of wrapping or misbehaving later.
#include <boost/serialization/nvp.hpp>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>

// Money in cents, the cash, every amount and every logged transfer of a
// save, and where the household's money stops in play, so that whatever the
// game writes reads back: half the 64-bit range. Amounts stay in cents when
// the currency is redenominated, so a game of long inflation holds sums far
// beyond today's prices; half the range still leaves as much again before
// 64 bits overflow, so two amounts in range add without wrapping.
inline constexpr long long kMostMoneyCents = 1LL << 62;

// An entry of a book (money, hours, an economy's history), and where a
// booking stops: half the 64-bit range, for the same reason.
inline constexpr long long kMostBookEntry = 1LL << 62;

// A figure of the economy that the rules keep near zero (growth, rates):
// far beyond any economy a game reaches. Price levels climb with inflation
// (the currency is redenominated, not the levels) and are only finite.
inline constexpr double kMostEconomyFigure = 1e9;

// The value, stopped at -most or most.
inline long long HeldWithin(long long value, long long most) {
  return value < -most ? -most : (value > most ? most : value);
}

// A saved value outside the range the rules hold it in.
class ValueOutOfRange : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

template <class T>
std::string RangeValueText(T value) {
  std::ostringstream text;
  text.precision(17);
  text << value;
  return text.str();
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
