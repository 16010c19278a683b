#pragma once
// Weight maps (data record id -> weight) and weighted random choice. Every
// function walks the map in ascending key order.
#include <map>

using WeightMap = std::map<int, float>;

// Every weight divided by the sum of all weights (the caller avoids a zero sum).
WeightMap NormaliseWeights(const WeightMap& weights);
// The first key whose running total of weights reaches r * the sum, r in
// [0, 1] (callers pass RandUnit::RandFloat); 0 for an empty map. Logs
// "Chosen random weighted map key".
int ChooseRandomWeightedKey(const WeightMap& weights, float r);
// The normalised weights at or above `threshold`, each raised to `power`
// (not normalised again).
WeightMap SharpenWeights(const WeightMap& weights, int power, float threshold);
