// Searching the shipped city's catalogue as the search panels do on every
// typed letter, and the month end's policy vote over the shipped policies.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/datastore_support.h"
#include "business/CityCatalogue.h"
#include "business/StackM.h"
#include "core/RandGen.h"
#include "core/XMLSheets.h"
#include "finance/RichM.h"
#include "world/Counter.h"
#include "world/GameData.h"

namespace {

struct SearchGame {
  std::unique_ptr<XMLSheets> sheets = BuildShippedStore();
  GameData gameData;
  RandGen randGen;
  Counter clock;
  CityCatalogue catalogue;
  StackM stacks;
  RichM rich;
  InfoGen bundle;

  SearchGame() {
    gameData.a_customData.a_cityObjInfoID = kFenholt;
    bundle.a_xmlSheets = sheets.get();
    bundle.a_gameData = &gameData;
    bundle.a_randGen = &randGen;
    bundle.a_counter = &clock;
    bundle.a_cityCatalogue = &catalogue;
    bundle.a_stackM = &stacks;
    catalogue.SetInfoGen(bundle);
    stacks.Init(bundle);
    catalogue.BuildCityCatalogue();
    rich.SetInfoGen(bundle);
  }
};

SearchGame& Game() {
  static SearchGame game;
  return game;
}

// A text that matches nothing makes every record show all of its links.
void BM_SearchCatalogueNoMatch(benchmark::State& state) {
  SearchGame& game = Game();
  for (auto _ : state) {
    benchmark::DoNotOptimize(game.catalogue.GetFilteredSites("qqzz"));
    benchmark::DoNotOptimize(game.catalogue.GetFilteredJobs("qqzz"));
    benchmark::DoNotOptimize(game.catalogue.GetFilteredBusinesses("qqzz"));
  }
}
BENCHMARK(BM_SearchCatalogueNoMatch)->Unit(benchmark::kMicrosecond);

void BM_SearchCatalogueCommonLetters(benchmark::State& state) {
  SearchGame& game = Game();
  for (auto _ : state) {
    benchmark::DoNotOptimize(game.catalogue.GetFilteredSites("e"));
    benchmark::DoNotOptimize(game.catalogue.GetFilteredJobs("e"));
  }
}
BENCHMARK(BM_SearchCatalogueCommonLetters)->Unit(benchmark::kMicrosecond);

// A vote month with every shipped policy in force: votes, repeals and new votables.
void BM_PolicyVoteMonth(benchmark::State& state) {
  SearchGame& game = Game();
  for (auto _ : state) {
    state.PauseTiming();
    game.rich = RichM();
    game.rich.SetInfoGen(game.bundle);
    game.rich.a_richMLevel = 1;
    for (const auto& [id, tag] : game.sheets->GetTagsWithStatText("votable")) {
      game.rich.m_policyLevels[id] = 1;
      game.rich.m_votables[id] = VotableStack{0.0f, kVoteEnact};
    }
    state.ResumeTiming();
    game.rich.ProcessPolicyVotes();
    benchmark::DoNotOptimize(game.rich.m_votables.size());
  }
}
BENCHMARK(BM_PolicyVoteMonth)->Unit(benchmark::kMicrosecond);

}  // namespace
