/*
 * Tests a set of small numeric and container helpers through worked cases: cutting a value to its
 * leading significant digits, a ceiling that ignores float error, and capped powers of ten. It
 * also covers an absolute value that does not overflow, filtering ObjInfo-like entries by id, and
 * picks that wrap an index around a container.
 */
#include "core/SmallFunctions.h"

#include <gtest/gtest.h>

#include <climits>
#include <list>
#include <map>
#include <vector>

namespace {

// Digits past the kept ones are cut toward zero, never rounded: 199999.9 to 2 digits is 190000,
// not 200000, and −12345 keeps its sign as −12000.
TEST(SmallFunctions, TruncateToSignificantDigits) {
  const struct {
    int digits;
    double value;
    double expected;
  } cases[] = {
      {2, 12345, 12000},       {2, -12345, -12000}, {3, 987.6, 987},
      {5, 123, 123},           {3, 0, 0},           {1, 99999999999.0, 99000000000.0},  // at most 9 digits cut
      {2, 199999.9, 190000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TruncateToSignificantDigits(c.digits, c.value), c.expected) << c.digits << " " << c.value;
  }
}

// 1.4 goes up to 2 and 2.0002 to 3, but −0.00001 stays at 0, so only a tiny excess over a whole
// number is taken as float error.
TEST(SmallFunctions, CeilRoundedCountsNoStartedUnitForFloatError) {
  EXPECT_EQ(CeilRounded(1.4), 2.0);
  EXPECT_EQ(CeilRounded(2.0), 2.0);
  EXPECT_EQ(CeilRounded(2.0002), 3.0);
  EXPECT_EQ(CeilRounded(-1.5), -1.0);
  EXPECT_EQ(CeilRounded(0.0), 0.0);
  EXPECT_EQ(CeilRounded(-0.00001), 0.0);
  // 2.0000000298 and 50.0000001 in float arithmetic.
  EXPECT_EQ(CeilRounded(static_cast<double>(0.1f * 20.0f)), 2.0);
  EXPECT_EQ(CeilRounded(0.5 / static_cast<double>(1.0f / 100.0f)), 50.0);
}

TEST(SmallFunctions, Pow10AndAbs) {
  EXPECT_EQ(Pow10(0), 1);
  // Negative exponents give 1, and 12 gives the same result as 9.
  EXPECT_EQ(Pow10(-3), 1);
  EXPECT_EQ(Pow10(4), 10000);
  EXPECT_EQ(Pow10(9), 1000000000);
  EXPECT_EQ(Pow10(12), 1000000000);
  EXPECT_EQ(AbsLongLong(-123456789012LL), 123456789012LL);
  EXPECT_EQ(AbsLongLong(5), 5);
  // LLONG_MIN has no positive counterpart, so the expected result is LLONG_MAX.
  EXPECT_EQ(AbsLongLong(LLONG_MIN), LLONG_MAX);
}

// Holds only the a_objInfoID member the filters read, plus a tag that tells equal ids apart so
// order and duplicates can be checked.
struct Ref {
  int a_objInfoID = 0;
  int tag = 0;
  friend bool operator==(const Ref&, const Ref&) = default;
};

TEST(SmallFunctions, ObjInfosWithAndWithoutIdsKeepOrderAndLeaveArgumentsAlone) {
  const std::list<Ref> keys = {{7, 0}, {3, 0}};
  const std::list<Ref> entries = {{1, 1}, {3, 2}, {7, 3}, {1, 4}, {3, 5}};
  // Entries whose id is among the keys are kept in the entries' own order, duplicates included.
  // The rest go to the other list, and the entries are left as they were.
  EXPECT_EQ(ObjInfosWithIDs(keys, entries), (std::list<Ref>{{3, 2}, {7, 3}, {3, 5}}));
  EXPECT_EQ(ObjInfosWithoutIDs(keys, entries), (std::list<Ref>{{1, 1}, {1, 4}}));
  EXPECT_EQ(entries.size(), 5u);
  const std::vector<Ref> none;
  EXPECT_EQ(ObjInfosWithoutIDs(none, std::vector<Ref>{{1, 1}}), (std::vector<Ref>{{1, 1}}));
  EXPECT_TRUE(ObjInfosWithIDs(none, std::vector<Ref>{{1, 1}}).empty());
}

TEST(SmallFunctions, PicksWrapAround) {
  const std::vector<std::string> texts = {"a", "b", "c"};
  const std::list<std::string> listed(texts.begin(), texts.end());
  // The index wraps modulo the size: 4 % 3 = 1 gives "b". The unsigned 4000000000 still wraps, and
  // an empty container gives "".
  EXPECT_EQ(PickFromVector(texts, 4), "b");
  EXPECT_EQ(PickFromList(listed, 4), "b");
  EXPECT_EQ(PickFromVector(texts, 4000000000u), texts[4000000000u % 3]);
  EXPECT_EQ(PickFromVector({}, 3), "");
  EXPECT_EQ(PickFromList({}, 3), "");

  const std::map<int, Ref> infos = {{30, {30, 1}}, {10, {10, 2}}, {20, {20, 3}}};
  // Also 4 % 3 = 1, which picks the second key in ascending order.
  EXPECT_EQ(PickFromInfoMap(infos, 4), (Ref{20, 3}));  // ascending keys: 10, 20, 30
  EXPECT_EQ(PickFromInfoMap(std::map<int, Ref>{}, 4), Ref{});
}

}  // namespace
