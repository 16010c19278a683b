// Building the data store from the shipped content: done at every new game,
// every load and whenever the main menu needs fresh data.
#include <benchmark/benchmark.h>

#include "bench/datastore_support.h"
#include "core/DebugLog.h"
#include "core/OptionsData.h"
#include "core/XMLSheets.h"

namespace {

void BM_BuildStoreFromShippedContent(benchmark::State& state) {
  EnterContentWorkFolder();
  OptionsData options;
  options.a_languageFolder = "en";
  for (auto _ : state) {
    ClearFile(kDebugLogPath);  // as at a new game; keeps the log from growing across runs
    XMLSheets store;
    store.BuildWithMods(options, 0, nullptr);
    benchmark::DoNotOptimize(store.GetAllAvailableData().size());
  }
}
BENCHMARK(BM_BuildStoreFromShippedContent)->Unit(benchmark::kMillisecond);

void BM_BuildStoreWithExampleMod(benchmark::State& state) {
  EnterContentWorkFolder();
  AppendLineToFile("fenholtSeafood", "data/modsActive.txt");
  OptionsData options;
  options.a_languageFolder = "en";
  for (auto _ : state) {
    ClearFile(kDebugLogPath);
    XMLSheets store;
    store.BuildWithMods(options, 0, nullptr);
    benchmark::DoNotOptimize(store.GetAllAvailableData().size());
  }
  ClearFile("data/modsActive.txt");
}
BENCHMARK(BM_BuildStoreWithExampleMod)->Unit(benchmark::kMillisecond);

}  // namespace
