/*
 * Tests the weight-map helpers: picking a key with a value r from 0 to 1 against the running
 * total, normalising weights to sum to one, and sharpening them. The picking tests capture the log
 * line each pick writes.
 */
#include "core/Weights.h"

#include <gtest/gtest.h>

#include "tests/core/LogCapture.h"

namespace {

class WeightsTest : public LogCaptureTest {};

// r is scaled by the total of 4. So r = 0.25 gives a target of 1, which key 1's running total of 1
// reaches, while 0.26 gives 1.04 and falls to key 2.
TEST_F(WeightsTest, ChooseRandomWeightedKeyTakesFirstKeyReachingTheTarget) {
  const WeightMap weights = {{1, 1.0f}, {2, 3.0f}};
  const struct {
    float r;
    int key;
  } cases[] = {{0.25f, 1}, {0.26f, 2}, {0.0f, 1}, {1.0f, 2}, {1.0f / 120000.0f, 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(ChooseRandomWeightedKey(weights, c.r), c.key) << c.r;
    EXPECT_EQ(TakeLines(), (std::vector<std::string>{"Chosen random weighted map key: " + std::to_string(c.key)}));
  }
}

TEST_F(WeightsTest, ChooseRandomWeightedKeySkipsZeroWeightsAndAnswersZeroWhenEmpty) {
  // Zero weights add nothing to the running total, so the key with weight reaches the target
  // first. An empty map answers 0.
  EXPECT_EQ(ChooseRandomWeightedKey({{3, 0.0f}, {5, 2.0f}, {9, 0.0f}}, 0.5f), 5);
  EXPECT_EQ(ChooseRandomWeightedKey({{3, 0.0f}, {5, 2.0f}, {9, 0.0f}}, 1.0f), 5);
  EXPECT_EQ(ChooseRandomWeightedKey({}, 0.5f), 0);
  EXPECT_EQ(TakeLines().back(), "Chosen random weighted map key: 0");
}

// Over many weights the last key is still reached with r = 1, whatever the
// rounding of the running total.
TEST_F(WeightsTest, ChooseRandomWeightedKeyAlwaysAnswersForROne) {
  WeightMap weights;
  for (int key = 1; key <= 1000; ++key) weights[key] = 0.1f + static_cast<float>(key % 7) * 0.013f;
  EXPECT_EQ(ChooseRandomWeightedKey(weights, 1.0f), 1000);
}

TEST(Weights, NormaliseWeights) {
  const WeightMap normalised = NormaliseWeights({{1, 1.0f}, {2, 3.0f}});
  EXPECT_EQ(normalised, (WeightMap{{1, 0.25f}, {2, 0.75f}}));
  EXPECT_TRUE(NormaliseWeights({}).empty());
}

// Weights are normalised, raised to the power and not normalised again. The threshold is tested
// against the normalised weight, so key 1 at 0.25 is dropped under a threshold of 0.5 and kept
// under 0.25, even though its cube is 0.015625.
TEST(Weights, SharpenWeights) {
  EXPECT_EQ(SharpenWeights({{1, 1.0f}, {2, 3.0f}}, 2, 0.5f), (WeightMap{{2, 0.5625f}}));
  const WeightMap cubed = SharpenWeights({{1, 1.0f}, {2, 1.0f}, {3, 2.0f}}, 3, 0.25f);
  ASSERT_EQ(cubed.size(), 3u);  // the threshold is inclusive
  EXPECT_FLOAT_EQ(cubed.at(1), 0.015625f);
  EXPECT_FLOAT_EQ(cubed.at(3), 0.125f);
}

}  // namespace
