#pragma once
// Every benchmark starts on fresh state: the shared games and fixtures one
// benchmark made (and aged, filled with notes, left widgets in) are torn
// down when its runs are reported, the engine's released objects are freed
// and the memory handed back, so that a benchmark measures the same in the
// whole program as when it runs alone. bench/main.cpp calls the reset.
// Read-only data (the shipped store, the catalogues) is kept.
#include <malloc.h>

#include <functional>
#include <utility>
#include <vector>

#include "platform/engine/Ref.h"

inline std::vector<std::function<void()>>& BenchmarkEndResets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}

// A fixture's teardown, run after every benchmark; the next benchmark that
// asks for the fixture makes it anew. Register once per fixture.
inline void TearDownAfterEachBenchmark(std::function<void()> reset) {
  BenchmarkEndResets().push_back(std::move(reset));
}

// The fixtures go in the reverse order of their registration (a game played
// on the services of another goes before them).
inline void ResetAfterBenchmark() {
  std::vector<std::function<void()>>& resets = BenchmarkEndResets();
  for (auto reset = resets.rbegin(); reset != resets.rend(); ++reset) (*reset)();
  engine::AutoreleasePool::getInstance().clear();
  malloc_trim(0);
}

// The end of a frame: the engine's objects the frame let go are freed, as
// the frame loop does. Without it every widget ever made would stay in memory.
inline void EndBenchFrame() { engine::AutoreleasePool::getInstance().clear(); }
