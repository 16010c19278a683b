// One line of the debug log: the console copy (dropped here) and the line
// written to "debugLog.txt". Set-up logs hundreds, a month turn dozens.
#include <benchmark/benchmark.h>

#include "bench/core_bench_support.h"
#include "core/DebugLog.h"

namespace {

void BM_DebugLogLine(benchmark::State& state) {
  EnterCoreBenchFolder();
  ClearFile(kDebugLogPath);
  int n = 0;
  for (auto _ : state) {
    DebugLogInt("Loading doc", ++n);
    if (n % 100000 == 0) {
      state.PauseTiming();
      ClearFile(kDebugLogPath);  // keeps the file from growing without end
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_DebugLogLine);

}  // namespace
