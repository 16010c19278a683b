/*
 * Implements the number and list helpers: powers of ten, overflow-aware absolute value, digit
 * truncation, rounding-tolerant ceiling and modular picks.
 */
#include "core/SmallFunctions.h"

#include <climits>
#include <cmath>
#include <iterator>

int Pow10(int n) {
  int result = 1;
  // The cap at 9 keeps the result within int: Pow10(12) gives 10^9.
  for (int i = 0; i < n && i < 9; ++i) result *= 10;
  return result;
}

long long AbsLongLong(long long value) {
  if (value == LLONG_MIN) return LLONG_MAX;
  return value < 0 ? -value : value;
}

double TruncateToSignificantDigits(int digits, double value) {
  const long long whole = static_cast<long long>(value);
  int length = 0;
  // Counts the decimal digits of the integer part; zero has length 0 and comes back unchanged.
  for (long long rest = AbsLongLong(whole); rest > 0; rest /= 10) ++length;
  if (length <= digits) return static_cast<double>(whole);
  // For 12345 with 2 digits: length 5, cut 1000, 12 x 1000 = 12000.
  const long long cut = Pow10(length - digits);
  return static_cast<double>(whole / cut * cut);
}

double CeilRounded(double value) {
  constexpr double kDecimals = 10000.0;
  return std::ceil(std::round(value * kDecimals) / kDecimals);
}

std::string PickFromList(const std::list<std::string>& texts, unsigned n) {
  if (texts.empty()) return {};
  auto it = texts.begin();
  std::advance(it, n % texts.size());
  return *it;
}

std::string PickFromVector(const std::vector<std::string>& texts, unsigned n) {
  if (texts.empty()) return {};
  return texts[n % texts.size()];
}
