#include "core/CheckedMath.h"

#include <cmath>
#include <limits>

int TruncateToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

std::int64_t TruncateToInt64(double value) {
  if (std::isnan(value)) return 0;
  // 2^63 is exactly representable; anything at or beyond it is clamped.
  if (value >= 9223372036854775808.0) return std::numeric_limits<std::int64_t>::max();
  if (value <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(value);
}

long long MoneyFromDouble(double cents) {
  // 2^62 is exact in double: the comparison holds the ends exactly.
  constexpr auto kMost = static_cast<double>(kMostMoneyCents);
  if (std::isnan(cents)) return 0;
  if (cents >= kMost) return kMostMoneyCents;
  if (cents <= -kMost) return -kMostMoneyCents;
  return static_cast<long long>(cents);
}
