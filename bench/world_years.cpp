// The game as it ages: the month turn with its autosave after 1, 10 and 20
// game years (the main thread's share: the month end and the new month in
// one frame, the save's snapshot at the start of the next; the files are
// written beside the game), a headless game year, and the memory over twenty
// headless years. Goals: neither frame of a month turn over 10 % of a
// 16.7 ms frame at any age, 100 game years a minute (0.6 s a year), memory
// flat after the first years.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "bench/world_support.h"
#include "platform/engine/Ref.h"
#include "save/BackgroundSave.h"
#include "save/SaveGame.h"
#include "world/Counter.h"
#include "world/GOM.h"

namespace {

// The end of a frame: the engine's objects that the tick made and let go
// (the summary's rows, notes, tooltips) are freed, as the frame loop does.
// Without it every widget ever made would stay in memory.
void EndFrame() { engine::AutoreleasePool::getInstance().clear(); }

// A game of the bench household played for the years by the frame's rules:
// tick after tick, objects leaving the map after each, the autosave at each
// new month.
void PlayYears(TileEngine& scene, int years) {
  for (int months = 0; months < years * 12;) {
    const bool newMonth = scene.RunTick();
    scene.infoGen.a_gom->ProcessRemovals();
    EndFrame();
    if (newMonth) {
      scene.AutoSave();
      ++months;
    }
  }
  WaitForBackgroundSave();
}

// Games played for the years on the bench game's services, made by the first
// benchmark of an age that asks and torn down after it (before the services).
TileEngine& GameOfAge(int years) {
  BenchGame& services = TheBenchGame();
  static auto* games = new std::map<int, TileEngine*>();
  static const bool registered = (TearDownAfterEachBenchmark([] {
                                    for (auto& [age, played] : *games) {
                                      played->DestroyManagers();
                                      played->release();
                                    }
                                    games->clear();
                                  }),
                                  true);
  static_cast<void>(registered);
  TileEngine*& scene = (*games)[years];
  if (scene) return *scene;
  setenv("QUILLMARSH_SEED", "1000", 0);
  scene = services.NewScene(kFenholt);
  scene->SetupStartingState();
  EquipHousehold(scene->infoGen);
  PlayYears(*scene, years);
  return *scene;
}

// The resident memory of the process in megabytes; 0 where it cannot be read.
double ResidentMegabytes() {
  std::FILE* status = std::fopen("/proc/self/statm", "r");
  if (!status) return 0.0;
  long pages = 0;
  long resident = 0;
  const int read = std::fscanf(status, "%ld %ld", &pages, &resident);
  std::fclose(status);
  return read == 2 ? static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0) : 0.0;
}

// The bytes the allocator has handed out and not had back, in megabytes: the
// game's live data, apart from what the process keeps of freed memory.
double HeapInUseMegabytes() { return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0); }

// The page faults this thread has taken: memory new to the process costs a
// fault a page on first touch, which the month turn's frame pays.
long ThreadPageFaults() {
  rusage usage{};
  return getrusage(RUSAGE_THREAD, &usage) == 0 ? usage.ru_minflt : 0;
}

// The month turn's main-thread time (the benchmark's time), split into its
// two frames: the month's own steps (the tick that ends it) and the save's
// snapshot (the game archived to memory) at the start of the next, with the
// larger of the two (the frame the player could feel) and the size of the
// archive.
void BM_MonthTurnWithAutosave(benchmark::State& state) {
  TileEngine& scene = GameOfAge(static_cast<int>(state.range(0)));
  Counter& clock = *scene.infoGen.a_counter;
  PeopleM& people = *scene.infoGen.a_peopleM;
  double backgroundMs = 0.0;
  double monthEndMs = 0.0;
  double snapshotMs = 0.0;
  double snapshotFaults = 0.0;
  double worstFrameMs = 0.0;
  using Clock = std::chrono::steady_clock;
  const auto since = [](Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  };
  for (auto _ : state) {
    clock.hours = Counter::kLastHourOfMonth;
    const auto started = Clock::now();
    benchmark::DoNotOptimize(scene.RunTick());
    const double monthFrame = since(started);
    state.PauseTiming();
    scene.infoGen.a_gom->ProcessRemovals();  // the rest of the month's frame
    EndFrame();
    state.ResumeTiming();
    const auto saving = Clock::now();
    const long faultsBefore = ThreadPageFaults();
    scene.AutoSave();
    const double saveFrame = since(saving);
    monthEndMs += monthFrame;
    snapshotMs += saveFrame;
    worstFrameMs += std::max(monthFrame, saveFrame);
    snapshotFaults += static_cast<double>(ThreadPageFaults() - faultsBefore);
    state.PauseTiming();
    // Months lie seconds apart in play: the save is written by the next one.
    const auto waited = Clock::now();
    WaitForBackgroundSave();
    backgroundMs += since(waited);
    EndFrame();
    KeepMembersGrownUp(people);
    state.ResumeTiming();
  }
  // What the writing took beyond the frame, at most.
  state.counters["written_beside_ms"] = benchmark::Counter(backgroundMs, benchmark::Counter::kAvgIterations);
  state.counters["month_end_ms"] = benchmark::Counter(monthEndMs, benchmark::Counter::kAvgIterations);
  state.counters["snapshot_ms"] = benchmark::Counter(snapshotMs, benchmark::Counter::kAvgIterations);
  state.counters["worst_frame_ms"] = benchmark::Counter(worstFrameMs, benchmark::Counter::kAvgIterations);
  state.counters["snapshot_page_faults"] = benchmark::Counter(snapshotFaults, benchmark::Counter::kAvgIterations);
  std::string archive;
  if (SaveInfoGen(scene.infoGen, archive)) state.counters["save_kb"] = static_cast<double>(archive.size()) / 1024.0;
  if (people.m_personIDs.empty()) state.SkipWithError("the household died out: the month turn ran without it");
}
// Each run plays a year of month turns on the kept game: unbounded, a run
// of hundreds of iterations aged the game by decades past the age named.
BENCHMARK(BM_MonthTurnWithAutosave)->Arg(1)->Arg(10)->Arg(20)->Iterations(12)->Unit(benchmark::kMillisecond);

// The game archived to memory alone, the largest part of the snapshot, on
// the games of the month turn above.
void BM_SaveArchive(benchmark::State& state) {
  TileEngine& scene = GameOfAge(static_cast<int>(state.range(0)));
  std::string archive;
  for (auto _ : state) {
    archive.clear();
    if (!SaveInfoGen(scene.infoGen, archive)) state.SkipWithError("the game could not be archived");
    benchmark::DoNotOptimize(archive.data());
  }
  state.counters["save_kb"] = static_cast<double>(archive.size()) / 1024.0;
}
BENCHMARK(BM_SaveArchive)->Arg(1)->Arg(20)->Unit(benchmark::kMicrosecond);

// One headless game year of a new game, autosaves included.
void BM_HeadlessGameYear(benchmark::State& state) {
  setenv("QUILLMARSH_SEED", "1000", 0);
  BenchGame& services = TheBenchGame();
  for (auto _ : state) {
    state.PauseTiming();
    TileEngine* scene = services.NewScene(kFenholt);
    scene->SetupStartingState();
    EquipHousehold(scene->infoGen);
    state.ResumeTiming();
    PlayYears(*scene, 1);
    state.PauseTiming();
    scene->DestroyManagers();
    scene->release();
    state.ResumeTiming();
  }
  state.counters["years_a_minute"] = benchmark::Counter(60.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessGameYear)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

// The resident memory after each span of headless years (reported in MB at
// 1, 5, 10 and 20 years: flat after the first years is the goal).
void BM_ResidentMemoryOverYears(benchmark::State& state) {
  const int years = static_cast<int>(state.range(0));
  setenv("QUILLMARSH_SEED", "1000", 0);
  BenchGame& services = TheBenchGame();
  for (auto _ : state) {
    TileEngine* scene = services.NewScene(kFenholt);
    scene->SetupStartingState();
    EquipHousehold(scene->infoGen);
    int played = 0;
    for (const int mark : {1, 5, 10, 20}) {
      if (mark > years) break;
      PlayYears(*scene, mark - played);
      played = mark;
      state.counters["rss_mb_year_" + std::to_string(mark)] = ResidentMegabytes();
      state.counters["heap_mb_year_" + std::to_string(mark)] = HeapInUseMegabytes();
    }
    scene->DestroyManagers();
    scene->release();
  }
}
BENCHMARK(BM_ResidentMemoryOverYears)->Arg(20)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
