// Lookups in a built store: the typed lookup by id, a value read from the
// record found (a scan of its sheet), and a translation with placeholders.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/datastore_support.h"
#include "core/XMLSheets.h"
#include "frontend/OptionsData.h"

namespace {

XMLSheets& Store() {
  static std::unique_ptr<XMLSheets> store = BuildShippedStore();
  return *store;
}

std::vector<ObjInfo> WareKeys() {
  std::vector<ObjInfo> keys;
  for (const auto& entry : Store().GetAllWares()) keys.emplace_back(entry.first);
  return keys;
}

void BM_TypedLookup(benchmark::State& state) {
  XMLSheets& store = Store();
  const std::vector<ObjInfo> keys = WareKeys();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store.GetWareInfo(false, keys[i]));
    i = (i + 1) % keys.size();
  }
}
BENCHMARK(BM_TypedLookup);

void BM_AvailableDataLookup(benchmark::State& state) {
  XMLSheets& store = Store();
  const std::vector<ObjInfo> keys = WareKeys();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store.GetAvailableData(keys[i]));
    i = (i + 1) % keys.size();
  }
}
BENCHMARK(BM_AvailableDataLookup);

void BM_LookupAndReadStat(benchmark::State& state) {
  XMLSheets& store = Store();
  const std::vector<ObjInfo> keys = WareKeys();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store.GetWareInfo(false, keys[i]).GetStat("usageHours"));
    i = (i + 1) % keys.size();
  }
}
BENCHMARK(BM_LookupAndReadStat);

void BM_TranslateWithPlaceholders(benchmark::State& state) {
  XMLSheets& store = Store();
  for (auto _ : state) {
    benchmark::DoNotOptimize(store.Translate("ageDisplay", "YEARS", "17", "MONTHS", "11"));
  }
}
BENCHMARK(BM_TranslateWithPlaceholders);

}  // namespace
