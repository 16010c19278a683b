// The hourly tick and the month turn of a new game with the shipped content.
// Every subsystem adds its share of the tick: these numbers are watched.
#include <benchmark/benchmark.h>

#include "bench/world_support.h"
#include "platform/engine/Clock.h"
#include "save/BackgroundSave.h"
#include "world/Counter.h"

namespace {

// One game hour of the household of four (not the month's last) at a tick
// count that picks which of the household's periodic work runs with it.
void RunHourAtTick(benchmark::State& state, long long tick) {
  TileEngine& scene = *TheBenchGame().scene;
  Counter& clock = *scene.infoGen.a_counter;
  HouseholdSnapshot household(*scene.infoGen.a_peopleM);
  for (auto _ : state) {
    clock.uniCount = tick;
    clock.hours = 1;
    benchmark::DoNotOptimize(scene.RunTick());
    state.PauseTiming();
    household.Restore();
    state.ResumeTiming();
  }
}

// An hour with none of the household's periodic work.
void BM_WorldTick(benchmark::State& state) { RunHourAtTick(state, 1); }
BENCHMARK(BM_WorldTick);

// Every 26th hour: passive consumption of the items and the home services.
void BM_WorldTick26thHour(benchmark::State& state) { RunHourAtTick(state, 26); }
BENCHMARK(BM_WorldTick26thHour);

// Every 28th hour: the wear of the household's and the members' items.
void BM_WorldTick28thHour(benchmark::State& state) { RunHourAtTick(state, 28); }
BENCHMARK(BM_WorldTick28thHour);

// The month's last hour: the month end, the clock, the new month, the
// summary, and the autosave taken at the start of the next frame (its
// snapshot: the files are written beside the game, done before the next
// month). Both frames together; the month turn benchmarks of the ageing game
// time them apart.
void BM_WorldMonthTurn(benchmark::State& state) {
  TileEngine& scene = *TheBenchGame().scene;
  Counter& clock = *scene.infoGen.a_counter;
  PeopleM& people = *scene.infoGen.a_peopleM;
  for (auto _ : state) {
    clock.hours = Counter::kLastHourOfMonth;
    benchmark::DoNotOptimize(scene.RunTick());
    scene.AutoSave();
    state.PauseTiming();
    WaitForBackgroundSave();
    KeepMembersGrownUp(people);
    state.ResumeTiming();
  }
  if (people.m_personIDs.empty()) state.SkipWithError("the household died out: the month turn ran without it");
}
BENCHMARK(BM_WorldMonthTurn);

// One 60 fps frame at the fastest speed: the timed work and one tick.
void BM_WorldFrameAtFastestSpeed(benchmark::State& state) {
  TileEngine& scene = *TheBenchGame().scene;
  Counter& clock = *scene.infoGen.a_counter;
  if (!scene.HasHousehold()) {
    state.SkipWithError("no household: no tick would run");
    return;
  }
  engine::Clock::setManual(true);
  scene.infoGen.a_counter->m_isPaused = false;
  scene.infoGen.a_counter->m_gameSpeed = 72.0f;
  // The frame stopwatch last read the clock of the previous run, which may lie
  // on either side of this one: a frame outside the measurement restarts it,
  // and no time is carried over.
  scene.UpdateTileEngine(0.0f);
  scene.m_tickAccumMs = 0;
  const long long ticksBefore = clock.uniCount;
  for (auto _ : state) {
    if (clock.hours >= Counter::kLastHourOfMonth - 1) clock.hours = 0;
    engine::Clock::advanceMicros(16667);
    scene.UpdateTileEngine(1.0f / 60.0f);
  }
  // 1 when every frame ran its tick.
  state.counters["ticks"] =
      benchmark::Counter(static_cast<double>(clock.uniCount - ticksBefore), benchmark::Counter::kAvgIterations);
  scene.infoGen.a_counter->m_isPaused = true;
  engine::Clock::setManual(false);
}
BENCHMARK(BM_WorldFrameAtFastestSpeed);

}  // namespace
