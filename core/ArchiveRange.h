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

// Money in cents, every amount, balance and book entry of a save: ten
// thousand billion in whole units, which leaves room for nearly a thousand
// times as much again before 64 bits overflow (a lifetime of transfers of
// the largest amount).
inline constexpr long long kMostMoneyCents = 1'000'000'000'000'000LL;

// An entry of a book (money, hours, an economy's history): half the 64-bit
// range, so that a booking never has to stop at its end.
inline constexpr long long kMostBookEntry = 1LL << 62;

// A figure of the economy (growth, rates, price levels): far beyond any
// economy a game reaches, small enough that its ten-thousandths (the
// charts' history) fit in 64 bits.
inline constexpr double kMostEconomyFigure = 1e9;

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
