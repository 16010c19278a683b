// Sums, products and conversions of the rules stop at the ends of their
// range instead of wrapping or running into undefined behaviour.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/CheckedMath.h"

namespace {

// Short names for the limits of long long and int, used in the case tables and the single checks
// below.
constexpr long long kLongMost = std::numeric_limits<long long>::max();
constexpr long long kLongLeast = std::numeric_limits<long long>::min();
constexpr int kIntMost = std::numeric_limits<int>::max();
constexpr int kIntLeast = std::numeric_limits<int>::min();

// One pair of operands with the expected saturated results of a + b, a - b and a * b; each row is
// checked against all three functions.
struct WholeCase {
  long long a;
  long long b;
  long long sum;
  long long difference;
  long long product;
};

TEST(CheckedMathTest, WholeNumbersStopAtTheEndsOfTheirType) {
  // Worked row: kLongLeast + -1 would wrap, so it stops at kLongLeast; kLongLeast - -1 fits as
  // kLongLeast + 1; kLongLeast * -1 is one past kLongMost, so it stops there. In the row after
  // next, -5 - kLongLeast is 2^63 - 5, which is one past kLongMost - 5, so it stops at kLongMost -
  // 4 only because that value still fits.
  const WholeCase cases[] = {
      {2, 3, 5, -1, 6},
      {kLongMost, 1, kLongMost, kLongMost - 1, kLongMost},
      {kLongLeast, -1, kLongLeast, kLongLeast + 1, kLongMost},
      {kLongMost, kLongMost, kLongMost, 0, kLongMost},
      {kLongLeast, kLongMost, -1, kLongLeast, kLongLeast},
      {-5, kLongLeast, kLongLeast, kLongMost - 4, kLongMost},
      {1LL << 32, 1LL << 32, 1LL << 33, 0, kLongMost},
  };
  for (const WholeCase& c : cases) {
    // Names the pair in any failure message, since one loop checks every row.
    SCOPED_TRACE(std::to_string(c.a) + " and " + std::to_string(c.b));
    EXPECT_EQ(SaturatingAdd(c.a, c.b), c.sum);
    EXPECT_EQ(SaturatingSub(c.a, c.b), c.difference);
    EXPECT_EQ(SaturatingMul(c.a, c.b), c.product);
  }
  EXPECT_EQ(SaturatingIntAdd(kIntMost, 1), kIntMost);
  EXPECT_EQ(SaturatingIntAdd(kIntLeast, -1), kIntLeast);
  // Subtracting the least int from 0 would be its negation, one past kIntMost, so the result stops
  // at kIntMost.
  EXPECT_EQ(SaturatingIntSub(0, kIntLeast), kIntMost);
  EXPECT_EQ(SaturatingIntSub(-7, 3), -10);
  EXPECT_EQ(ClampToInt(kLongLeast), kIntLeast);
}

// Money saturates at plus or minus kMostMoneyCents, not at the long long limits: the inputs
// kLongMost and kLongLeast are clamped to the money range too.
TEST(CheckedMathTest, MoneyStopsAtTheMostASaveHoldsEitherWay) {
  EXPECT_EQ(AddMoney(kMostMoneyCents, 1), kMostMoneyCents);
  EXPECT_EQ(AddMoney(kLongMost, kLongMost), kMostMoneyCents);
  EXPECT_EQ(SubMoney(-kMostMoneyCents, kMostMoneyCents), -kMostMoneyCents);
  EXPECT_EQ(SubMoney(kMostMoneyCents, 5), kMostMoneyCents - 5);
  // A price times a count, or a wage times months, beyond 64 bits.
  EXPECT_EQ(MoneyTimes(-9200000000000000000LL, 2147483647), -kMostMoneyCents);
  EXPECT_EQ(MoneyTimes(kLongMost, 3), kMostMoneyCents);
  EXPECT_EQ(MoneyTimes(-250, 4), -1000);
  EXPECT_EQ(HeldMoney(kLongLeast), -kMostMoneyCents);
}

TEST(CheckedMathTest, FloatsBecomeWholeNumbersWithinTheTypeAndNoNumberIsNothing) {
  struct Conversion {
    double value;
    int toInt;
    long long toInt64;
    long long toMoney;
  };
  const double inf = std::numeric_limits<double>::infinity();
  // Each value goes through three conversions. Fractions are cut toward zero, NaN becomes 0, and
  // infinities or huge values stop at each type's own end. The 9.2e18 row fits a long long but not
  // the money range. The last row shows a double equal to kMostMoneyCents converts to exactly that
  // amount.
  const Conversion cases[] = {
      {12.9, 12, 12, 12},
      {-12.9, -12, -12, -12},
      {3e38, kIntMost, kLongMost, kMostMoneyCents},
      {-3e38, kIntLeast, kLongLeast, -kMostMoneyCents},
      {inf, kIntMost, kLongMost, kMostMoneyCents},
      {-inf, kIntLeast, kLongLeast, -kMostMoneyCents},
      {std::nan(""), 0, 0, 0},
      {9.2e18, kIntMost, 9200000000000000000LL, kMostMoneyCents},
      {4611686018427387904.0, kIntMost, kMostMoneyCents, kMostMoneyCents},
  };
  for (const Conversion& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(TruncateToInt(c.value), c.toInt);
    EXPECT_EQ(TruncateToInt64(c.value), c.toInt64);
    EXPECT_EQ(MoneyFromDouble(c.value), c.toMoney);
  }
}

}  // namespace
