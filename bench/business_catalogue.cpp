// Building the city catalogue at set-up, for the shipped Fenholt and for a
// city with ten times its records, and taking wares by tag from a big stock.
#include <benchmark/benchmark.h>
#include <tinyxml2.h>

#include <boost/filesystem.hpp>
#include <memory>
#include <string>

#include "bench/datastore_support.h"
#include "bench/tenfold_support.h"
#include "business/CityCatalogue.h"
#include "business/StackM.h"
#include "core/RandGen.h"
#include "core/XMLSheets.h"
#include "world/GameData.h"

namespace {

namespace fs = boost::filesystem;

// A store, its game data and a catalogue over it.
struct CatalogueGame {
  std::unique_ptr<XMLSheets> sheets;
  GameData gameData;
  RandGen randGen;
  CityCatalogue catalogue;
  StackM stacks;
  InfoGen bundle;

  explicit CatalogueGame(std::unique_ptr<XMLSheets> store) : sheets(std::move(store)) {
    gameData.a_customData.a_cityObjInfoID = kFenholt;
    bundle.a_xmlSheets = sheets.get();
    bundle.a_gameData = &gameData;
    bundle.a_randGen = &randGen;
    bundle.a_cityCatalogue = &catalogue;
    bundle.a_stackM = &stacks;
    catalogue.SetInfoGen(bundle);
    stacks.Init(bundle);
  }
};

std::unique_ptr<XMLSheets> BuildStoreHere() {
  OptionsData options;
  options.a_languageFolder = "en";
  auto built = std::make_unique<XMLSheets>();
  built->BuildWithMods(options, 0, nullptr);
  return built;
}

// The shipped content with ten times the wares, sites, jobs, contracts,
// businesses, activities and courses.
std::unique_ptr<XMLSheets> BuildTenfoldStore() {
  EnterContentWorkFolder();
  const fs::path shipped = fs::current_path();
  fs::current_path(TenfoldContentFolder());
  auto store = BuildStoreHere();
  fs::current_path(shipped);
  return store;
}

void RunCatalogueBuild(benchmark::State& state, std::unique_ptr<XMLSheets> (*makeStore)()) {
  for (auto _ : state) {
    state.PauseTiming();
    auto game = std::make_unique<CatalogueGame>(makeStore());
    state.ResumeTiming();
    game->catalogue.BuildCityCatalogue();
    benchmark::DoNotOptimize(game->catalogue.m_cityJobs.data());
    state.PauseTiming();
    game.reset();
    state.ResumeTiming();
  }
}

void BM_BuildCatalogueFenholt(benchmark::State& state) { RunCatalogueBuild(state, &BuildShippedStore); }
BENCHMARK(BM_BuildCatalogueFenholt)->Unit(benchmark::kMillisecond);

void BM_BuildCatalogueTenfoldCity(benchmark::State& state) { RunCatalogueBuild(state, &BuildTenfoldStore); }
BENCHMARK(BM_BuildCatalogueTenfoldCity)->Unit(benchmark::kMillisecond);

// A firm's or a big household's stock: every shipped ware many times over;
// a requirement of each ware tag the shipped wares provide.
void BM_TakeWaresByTagFromLargeStock(benchmark::State& state) {
  static CatalogueGame game(BuildShippedStore());
  static const bool built = (game.catalogue.BuildCityCatalogue(), true);
  benchmark::DoNotOptimize(built);
  std::map<int, AssetStack> stock;
  int key = 0;
  const std::map<int, XMLInfo> wares = game.sheets->GetAllWares();
  while (static_cast<int>(stock.size()) < state.range(0)) {
    for (const auto& [id, ware] : wares) {
      AssetStack item;
      item.a_propertyID = ++key;
      item.a_objInfo = ObjInfo(id);
      stock[key] = item;
    }
  }
  std::vector<ObjInfo> needs;
  for (int tag = 4501; tag <= 4519; ++tag) {
    ObjInfo need(tag);
    need.a_amount = 3;
    needs.push_back(need);
  }
  for (auto _ : state) {
    std::list<ActionProblem> problems;
    benchmark::DoNotOptimize(game.stacks.TakeWaresByTag(needs, stock, problems, false));
  }
}
BENCHMARK(BM_TakeWaresByTagFromLargeStock)->Arg(100)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
