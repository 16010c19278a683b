// Weighted choice picks industries, wares, sites and actions; it runs
// thousands of times at a month end.
#include <benchmark/benchmark.h>

#include "bench/core_bench_support.h"
#include "core/RandUnit.h"
#include "core/Weights.h"

namespace {

WeightMap MakeWeights(int count) {
  WeightMap weights;
  for (int key = 0; key < count; ++key) weights[1000 + key * 7] = 0.5f + static_cast<float>(key % 13) * 0.25f;
  return weights;
}

// One choice as callers make it: a draw of the stream, then the walk (which
// logs the chosen key).
void BM_ChooseRandomWeightedKey(benchmark::State& state) {
  EnterCoreBenchFolder();
  const WeightMap weights = MakeWeights(static_cast<int>(state.range(0)));
  RandUnit stream(12345);
  for (auto _ : state) {
    benchmark::DoNotOptimize(ChooseRandomWeightedKey(weights, stream.RandFloat()));
  }
}
BENCHMARK(BM_ChooseRandomWeightedKey)->Arg(8)->Arg(64)->Arg(512);

void BM_SharpenWeights(benchmark::State& state) {
  const WeightMap weights = MakeWeights(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(SharpenWeights(weights, 2, 0.01f));
  }
}
BENCHMARK(BM_SharpenWeights)->Arg(8)->Arg(64);

void BM_RandInt(benchmark::State& state) {
  RandUnit stream(12345);
  for (auto _ : state) benchmark::DoNotOptimize(stream.RandInt());
}
BENCHMARK(BM_RandInt);

}  // namespace
