// Money cut toward zero to the cent: single-precision products while single
// precision holds every cent, and no cent lost to double's representation.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/CentsMath.h"

namespace {

TEST(CentsMath, SingleProductsAreRoundedAsSinglePrecisionRoundsThemBelowTwoToTheTwentyFour) {
  const struct {
    double cents;
    double single;
  } cases[] = {
      {100000.0 * static_cast<double>(1.05f), 104999.9921875},  // just below 105,000 in single precision
      {80000.0 * static_cast<double>(1.05f), 84000.0},          // while this one comes to 84,000
      {-80000.0 * static_cast<double>(1.05f), -84000.0},
      {0.5, 0.5},
      {16777215.25, 16777215.0},  // the last cents single precision holds
      {16777216.75, 16777216.75}, // from 2^24 cents the double stands
      {1e15 + 0.5, 1e15 + 0.5},
  };
  for (const auto& c : cases) EXPECT_EQ(SingleCents(c.cents), c.single) << c.cents;
  EXPECT_TRUE(std::isnan(SingleCents(std::numeric_limits<double>::quiet_NaN())));
}

TEST(CentsMath, TruncationCutsTowardZeroButNeverLosesACentToRepresentation) {
  const struct {
    double cents;
    long long whole;
  } cases[] = {
      {106.61854626343876, 106},                      // an instalment of 106.62
      {-23.31, -23},                                  // toward zero, below zero too
      {0.7 + 0.1, 0},                                 // 0.7999999999999999 is still under a cent
      {(0.7 + 0.1) * 2000.0, 1600},                   // 1599.9999999999998: exactly 1,600 in decimals
      {2000.0 * (1.0 + static_cast<double>(0.08f)), 2159},  // a single-precision rate's gap is real
      {-(0.7 + 0.1) * 2000.0, -1600},
      {15151.5, 15151},
      {1e300, std::numeric_limits<long long>::max()},
      {-1e300, std::numeric_limits<long long>::min()},
      {std::numeric_limits<double>::quiet_NaN(), 0},
      {std::numeric_limits<double>::infinity(), std::numeric_limits<long long>::max()},
  };
  for (const auto& c : cases) EXPECT_EQ(TruncateCents(c.cents), c.whole) << c.cents;
}

TEST(CentsMath, AnAmountTimesAFactorIsASingleProductCutToTheCent) {
  const struct {
    long long cents;
    double factor;
    long long whole;
  } cases[] = {
      {100000, static_cast<double>(1.05f), 104999},
      {80000, static_cast<double>(1.05f), 84000},
      {20000, static_cast<double>(1.3f), 26000},         // 25,999.999 in double, 26,000 in single precision
      {2331, static_cast<double>(0.01f), 23},
      {2000, static_cast<double>(0.9f), 1800},
      {123456789, 0.0075, 925925},                       // an amount past single precision's seven digits
      {0, 1.5, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(CentsTimes(c.cents, c.factor), c.whole) << c.cents << " x " << c.factor;
}

}  // namespace
