// The hourly simulation's reads of derived data: cached floats and lists by
// (record, section, key) as the city catalogue files them, the four-key
// lists of businesses, and the grouped list read straight from a record
// (group expansion), which the cache exists to spare.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/datastore_support.h"
#include "core/OptionsData.h"
#include "core/RecordHelpers.h"
#include "core/XMLSheets.h"

namespace {

const char* const kListKeys[][2] = {{"action", "xpGain"}, {"requires", "xpReq"}, {"action", "pref"},
                                    {"action", "need"},   {"action", "wareReq"}, {"action", "wareRemove"}};

// The shipped content with every record's common floats and lists cached, as
// the city catalogue does at set-up.
XMLSheets& CachedStore() {
  static std::unique_ptr<XMLSheets> store = [] {
    auto built = BuildShippedStore();
    for (const auto& entry : built->GetAllAvailableData()) {
      for (const char* key : {"usageHours", "decayHours", "effective"}) built->CacheFloat(entry.first, "stats", key);
      for (const auto& [section, key] : kListKeys) built->CacheObjInfoList(entry.first, section, key);
      built->AddCachedSubList(32001, entry.first, "SPECIAL", "INPUT", {ObjInfo(entry.first)});
    }
    return built;
  }();
  return *store;
}

std::vector<int> Ids() {
  std::vector<int> ids;
  for (const auto& entry : CachedStore().GetAllAvailableData()) ids.push_back(entry.first);
  return ids;
}

void BM_CachedFloat(benchmark::State& state) {
  XMLSheets& store = CachedStore();
  const std::vector<int> ids = Ids();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store.GetCachedFloat(ids[i], "stats", "usageHours"));
    i = (i + 1) % ids.size();
  }
}
BENCHMARK(BM_CachedFloat);

void BM_CachedObjInfoList(benchmark::State& state) {
  XMLSheets& store = CachedStore();
  const std::vector<int> ids = Ids();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store.GetCachedObjInfoList(ids[i], "action", "need"));
    i = (i + 1) % ids.size();
  }
}
BENCHMARK(BM_CachedObjInfoList);

void BM_CachedSubList(benchmark::State& state) {
  XMLSheets& store = CachedStore();
  const std::vector<int> ids = Ids();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store.GetCachedSubList(32001, ids[i], "SPECIAL", "INPUT"));
    i = (i + 1) % ids.size();
  }
}
BENCHMARK(BM_CachedSubList);

// "Cook a meal" asks for wares through a group: the direct list, the group
// list, the group's tag and its members.
void BM_GroupExpansion(benchmark::State& state) {
  XMLSheets& store = CachedStore();
  const XMLInfo cook = store.GetActionInfo(true, ObjInfo(70101));
  for (auto _ : state) benchmark::DoNotOptimize(store.GetObjInfoListWithGroups(cook, 0, "action", "wareReq"));
}
BENCHMARK(BM_GroupExpansion);

void BM_PickWeightedObjInfo(benchmark::State& state) {
  std::vector<ObjInfo> list;
  for (int id = 1; id <= state.range(0); ++id) {
    ObjInfo entry(id);
    entry.a_probability = 0.5f + static_cast<float>(id % 7);
    list.push_back(entry);
  }
  float r = 0.0f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(PickWeightedObjInfo(list, r));
    r = r >= 1.0f ? 0.0f : r + 0.013f;
  }
}
BENCHMARK(BM_PickWeightedObjInfo)->Arg(4)->Arg(64);

}  // namespace
