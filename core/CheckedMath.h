#pragma once
// Arithmetic that stops at the ends of its range instead of overflowing, and
// conversions from floating point to whole numbers that stay defined for any
// value. Saves, sheets and mods hand the rules numbers of any size: a sum or
// a product of them that wrapped would turn a fortune into a debt, and a cast
// of a float beyond the integer's range is undefined. This is the one home of
// both; the rules call these rather than keep their own.
#include <cstdint>
#include <limits>

// ---- Whole numbers ----

inline long long SaturatingAdd(long long a, long long b) {
  long long sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<long long>::max() : std::numeric_limits<long long>::min();
}

inline long long SaturatingSub(long long a, long long b) {
  long long difference = 0;
  if (!__builtin_sub_overflow(a, b, &difference)) return difference;
  return b < 0 ? std::numeric_limits<long long>::max() : std::numeric_limits<long long>::min();
}

inline long long SaturatingMul(long long a, long long b) {
  long long product = 0;
  if (!__builtin_mul_overflow(a, b, &product)) return product;
  return (a < 0) != (b < 0) ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
}

// A whole number as an int: stopped at the ends of int's range.
inline int ClampToInt(long long value) {
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

inline int SaturatingIntAdd(int a, int b) { return ClampToInt(static_cast<long long>(a) + b); }
inline int SaturatingIntSub(int a, int b) { return ClampToInt(static_cast<long long>(a) - b); }

// The value, stopped at -most or most.
inline long long HeldWithin(long long value, long long most) {
  return value < -most ? -most : (value > most ? most : value);
}

// ---- From floating point ----

// Truncation toward zero: values beyond the type's range are clamped, NaN
// gives 0.
int TruncateToInt(double value);
std::int64_t TruncateToInt64(double value);

// ---- Money ----

// Money in cents, the cash, every amount and every logged transfer of a
// save, and where the household's money stops in play, so that whatever the
// game writes reads back: half the 64-bit range. Amounts stay in cents when
// the currency is redenominated, so a game of long inflation holds sums far
// beyond today's prices; half the range still leaves as much again before
// 64 bits overflow, so two amounts in range add without wrapping.
inline constexpr long long kMostMoneyCents = 1LL << 62;

// An amount of money held within kMostMoneyCents either way.
inline long long HeldMoney(long long cents) { return HeldWithin(cents, kMostMoneyCents); }

// Two amounts, or an amount times a count (a price times a quantity, a wage
// times months), as money: stopped at kMostMoneyCents either way.
inline long long AddMoney(long long a, long long b) { return HeldMoney(SaturatingAdd(a, b)); }
inline long long SubMoney(long long a, long long b) { return HeldMoney(SaturatingSub(a, b)); }
inline long long MoneyTimes(long long cents, long long count) { return HeldMoney(SaturatingMul(cents, count)); }

// A computed amount as money: cut toward zero, stopped at kMostMoneyCents
// either way; what is not a number is worth nothing.
long long MoneyFromDouble(double cents);
