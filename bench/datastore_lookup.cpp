// Lookups in a built store: the typed lookup by id, a value read from the
// record found, and a translation with placeholders. The lookups by id run in
// the shipped store and in one ten times larger (every sheet ten times as
// long), going in turn through as many ids as the shipped store has, spread
// over the whole store: their times must not grow with the store.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/datastore_support.h"
#include "core/OptionsData.h"
#include "core/XMLSheets.h"

namespace {

std::vector<ObjInfo> WareKeys() {
  std::vector<ObjInfo> keys;
  for (const auto& entry : ShippedStore().GetAllWares()) keys.emplace_back(entry.first);
  return keys;
}

XMLSheets& StoreTimesLarger(int times) {
  if (times <= 1) return ShippedStore();
  static std::unique_ptr<XMLSheets> store = BuildStoreTimesLarger(10);
  return *store;
}

// Every times-th id of the kind: the same count in either store.
std::vector<ObjInfo> Keys(const XMLSheets& store, int kindIndex, int times) {
  std::vector<ObjInfo> keys;
  int n = 0;
  for (const auto& entry : store.GetKindIndex(kindIndex)) {
    if (n++ % times == 0) keys.emplace_back(entry.first);
  }
  return keys;
}

// A tag by id and one of its numbers, as the simulation reads them.
void BM_TagLookupAndReadStat(benchmark::State& state) {
  const int times = static_cast<int>(state.range(0));
  const XMLSheets& store = StoreTimesLarger(times);
  const std::vector<ObjInfo> keys = Keys(store, kKindTag, times);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store.GetTagInfo(false, keys[i]).GetStat("preference"));
    i = (i + 1) % keys.size();
  }
  state.counters["records"] = static_cast<double>(store.GetKindIndex(kKindTag).size());
}
BENCHMARK(BM_TagLookupAndReadStat)->Arg(1)->Arg(10);

// A status by id and its list of hourly effects.
void BM_StatusLookupAndReadList(benchmark::State& state) {
  const int times = static_cast<int>(state.range(0));
  const XMLSheets& store = StoreTimesLarger(times);
  const std::vector<ObjInfo> keys = Keys(store, kKindStatus, times);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ReadObjInfoList(store.GetStatusInfo(false, keys[i]), "effects", "base"));
    i = (i + 1) % keys.size();
  }
  state.counters["records"] = static_cast<double>(store.GetKindIndex(kKindStatus).size());
}
BENCHMARK(BM_StatusLookupAndReadList)->Arg(1)->Arg(10);

void BM_TypedLookup(benchmark::State& state) {
  XMLSheets& store = ShippedStore();
  const std::vector<ObjInfo> keys = WareKeys();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store.GetWareInfo(false, keys[i]));
    i = (i + 1) % keys.size();
  }
}
BENCHMARK(BM_TypedLookup);

void BM_AvailableDataLookup(benchmark::State& state) {
  XMLSheets& store = ShippedStore();
  const std::vector<ObjInfo> keys = WareKeys();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store.GetAvailableData(keys[i]));
    i = (i + 1) % keys.size();
  }
}
BENCHMARK(BM_AvailableDataLookup);

void BM_LookupAndReadStat(benchmark::State& state) {
  XMLSheets& store = ShippedStore();
  const std::vector<ObjInfo> keys = WareKeys();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store.GetWareInfo(false, keys[i]).GetStat("usageHours"));
    i = (i + 1) % keys.size();
  }
}
BENCHMARK(BM_LookupAndReadStat);

void BM_TranslateWithPlaceholders(benchmark::State& state) {
  XMLSheets& store = ShippedStore();
  for (auto _ : state) {
    benchmark::DoNotOptimize(store.Translate("ageDisplay", "YEARS", "17", "MONTHS", "11"));
  }
}
BENCHMARK(BM_TranslateWithPlaceholders);

}  // namespace
