/*
 * Normalises, sharpens and samples weight maps; each function sums the weights itself and keeps no
 * state.
 */
#include "core/Weights.h"

#include <cmath>

#include "core/DebugLog.h"

WeightMap NormaliseWeights(const WeightMap& weights) {
  float sum = 0.0f;
  for (const auto& [key, weight] : weights) sum += weight;
  WeightMap normalised;
  for (const auto& [key, weight] : weights) normalised.emplace_hint(normalised.end(), key, weight / sum);
  return normalised;
}

int ChooseRandomWeightedKey(const WeightMap& weights, float r) {
  float sum = 0.0f;
  for (const auto& [key, weight] : weights) sum += weight;
  const float target = r * sum;
  int chosen = 0;
  float total = 0.0f;
  for (const auto& [key, weight] : weights) {
    total += weight;
    // Weights {3: 1, 7: 3} with r = 0.5 give a target of 2: the running total is 1 at key 3 and 4
    // at key 7, so 7 is chosen.
    if (target <= total) {
      chosen = key;
      break;
    }
  }
  DebugLogInt("Chosen random weighted map key", chosen);
  return chosen;
}

WeightMap SharpenWeights(const WeightMap& weights, int power, float threshold) {
  WeightMap sharpened;
  for (const auto& [key, w] : NormaliseWeights(weights)) {
    if (threshold <= w) {
      // A power of 2 is done by multiplication; other powers go through std::pow.
      sharpened.emplace_hint(sharpened.end(), key, power == 2 ? w * w : std::pow(w, static_cast<float>(power)));
    }
  }
  return sharpened;
}
