// Saving and loading the shipped city after one and after ten years of play:
// a save runs inside one frame (the month's autosave, the quick-save key), a
// load inside the set-up of the game. Goals: a save under 100 ms, a load
// under 300 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "bench/world_support.h"
#include "core/RandGen.h"
#include "save/SaveGame.h"
#include "world/GOM.h"

namespace {

// A game played for the years and saved as "Years<N>", made once a length.
struct PlayedGame {
  std::unique_ptr<BenchGame> game;
  std::string saveName;
};

PlayedGame& GameOfYears(int years) {
  // Made by the first benchmark of a length that asks, torn down after it.
  static auto* games = new std::map<int, PlayedGame>();
  static const bool registered = (TearDownAfterEachBenchmark([] { games->clear(); }), true);
  static_cast<void>(registered);
  PlayedGame& played = (*games)[years];
  if (played.game) return played;
  setenv("QUILLMARSH_SEED", "1000", 0);
  played.game = std::make_unique<BenchGame>();
  TileEngine& scene = *played.game->scene;
  for (int months = 0; months < years * 12;) {
    if (scene.RunTick()) ++months;
    scene.infoGen.a_gom->ProcessRemovals();
  }
  played.saveName = "Years" + std::to_string(years);
  if (!scene.SaveGameToDirectory(played.saveName)) played.saveName.clear();
  return played;
}

// The running game written to its save folder, all five files.
void BM_SaveGame(benchmark::State& state) {
  PlayedGame& played = GameOfYears(static_cast<int>(state.range(0)));
  if (played.saveName.empty()) {
    state.SkipWithError("the game could not be saved");
    return;
  }
  TileEngine& scene = *played.game->scene;
  for (auto _ : state) benchmark::DoNotOptimize(scene.SaveGameToDirectory(played.saveName));
}
BENCHMARK(BM_SaveGame)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// The save folder read into fresh objects: the archives, checked.
void BM_LoadSaveFolder(benchmark::State& state) {
  PlayedGame& played = GameOfYears(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::unique_ptr<LoadedSave> loaded;
    benchmark::DoNotOptimize(LoadGameFolder(played.saveName, loaded).ok);
    state.PauseTiming();
    loaded.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadSaveFolder)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// What the player waits for: the save read and the loaded game set up, its
// random streams restored and its objects re-initialised.
void BM_LoadGame(benchmark::State& state) {
  PlayedGame& played = GameOfYears(static_cast<int>(state.range(0)));
  BenchGame& services = *played.game;
  for (auto _ : state) {
    auto* scene = new TileEngine();
    scene->init();
    scene->m_loadFileName = played.saveName;
    const bool started = scene->InitTileEngine(&services.factory, &services.textures, &services.audio,
                                               &services.options, &services.shaders, services.optionsFile.get(),
                                               &services.keys, CustomData{});
    if (started) scene->SetupStartingState();
    state.PauseTiming();
    scene->DestroyManagers();
    scene->release();
    if (!started) state.SkipWithError("the save did not load");
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadGame)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// The six random streams put back where they stood, after the draws of the
// years (reported as draws).
void BM_RestoreStreams(benchmark::State& state) {
  PlayedGame& played = GameOfYears(static_cast<int>(state.range(0)));
  RandGen streams = *played.game->scene->infoGen.a_randGen;
  long long draws = 0;
  for (int i = 0; i < RandGen::kStreamCount; ++i) draws += streams.GetStream(i).calls;
  for (auto _ : state) streams.RestoreStreams();
  state.counters["draws"] = static_cast<double>(draws);
}
BENCHMARK(BM_RestoreStreams)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// A stream of a game far longer than any played so far: billions of draws
// are skipped by jumping ahead, not one by one.
void BM_RestoreStreamAfterBillionsOfDraws(benchmark::State& state) {
  RandUnit stream(20240611);
  stream.calls = 5000000000LL;
  for (auto _ : state) stream.Restore();
}
BENCHMARK(BM_RestoreStreamAfterBillionsOfDraws)->Unit(benchmark::kMillisecond);

}  // namespace
