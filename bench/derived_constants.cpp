// Reads of the gameplay constants, done many times a tick by persons,
// households and firms: each looks the constants record up and reads a value
// (or a grouped list) out of its sheet.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/datastore_support.h"
#include "core/OptionsData.h"
#include "core/XMLSheets.h"

namespace {

void BM_GameplayConstant(benchmark::State& state) {
  XMLSheets& store = ShippedStore();
  for (auto _ : state) benchmark::DoNotOptimize(store.GetGameplayConstant("gameplay", "workingAge"));
}
BENCHMARK(BM_GameplayConstant);

// A key near the end of the record: the section is found by a walk over its siblings.
void BM_GameplayConstantLastSection(benchmark::State& state) {
  XMLSheets& store = ShippedStore();
  for (auto _ : state) benchmark::DoNotOptimize(store.GetGameplayConstant("startConditions", "money"));
}
BENCHMARK(BM_GameplayConstantLastSection);

void BM_GameplayConstantList(benchmark::State& state) {
  XMLSheets& store = ShippedStore();
  for (auto _ : state) benchmark::DoNotOptimize(store.GetGameplayConstantList("gameplay", "overcrowding"));
}
BENCHMARK(BM_GameplayConstantList);

void BM_AgeGroupMonths(benchmark::State& state) {
  XMLSheets& store = ShippedStore();
  for (auto _ : state) benchmark::DoNotOptimize(store.GetAgeGroupMonths("adultOld"));
}
BENCHMARK(BM_AgeGroupMonths);

}  // namespace
