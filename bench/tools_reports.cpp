// The designer reports every new game and every load writes, against the
// set-up they are part of: for the shipped Fenholt and for a city with ten
// times its records (wares, sites, jobs, contracts, businesses, activities
// and courses). The reports should stay well under a tenth of the set-up.
#include <benchmark/benchmark.h>

#include <boost/filesystem.hpp>

#include "bench/tenfold_support.h"
#include "bench/world_support.h"
#include "tools/DataStatsM.h"

namespace {

namespace fs = boost::filesystem;

// Runs the body with the tenfold content as the working folder, its art the
// shipped art.
template <class Body>
void InTenfoldFolder(Body body) {
  TheBenchGame();
  const fs::path shipped = fs::current_path();
  const fs::path tenfold = TenfoldContentFolder();
  if (!fs::exists(tenfold / "art")) fs::create_directory_symlink(fs::path(QM_SOURCE_DIR) / "art", tenfold / "art");
  fs::current_path(tenfold);
  body();
  fs::current_path(shipped);
}

void DropScene(TileEngine* scene) {
  scene->DestroyManagers();
  scene->release();
}

void BM_DataReportsFenholt(benchmark::State& state) {
  DataStatsM& reports = TheBenchGame().scene->m_dataStats;
  for (auto _ : state) reports.WriteDataReports();
}
BENCHMARK(BM_DataReportsFenholt)->Unit(benchmark::kMillisecond);

void BM_GameSetUpFenholt(benchmark::State& state) {
  BenchGame& game = TheBenchGame();
  for (auto _ : state) {
    TileEngine* scene = game.NewScene(kFenholt);
    state.PauseTiming();
    DropScene(scene);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_GameSetUpFenholt)->Unit(benchmark::kMillisecond);

void BM_DataReportsTenfoldCity(benchmark::State& state) {
  InTenfoldFolder([&state] {
    TileEngine* scene = TheBenchGame().NewScene(kFenholt);
    for (auto _ : state) scene->m_dataStats.WriteDataReports();
    DropScene(scene);
  });
}
BENCHMARK(BM_DataReportsTenfoldCity)->Unit(benchmark::kMillisecond);

void BM_GameSetUpTenfoldCity(benchmark::State& state) {
  InTenfoldFolder([&state] {
    for (auto _ : state) {
      TileEngine* scene = TheBenchGame().NewScene(kFenholt);
      state.PauseTiming();
      DropScene(scene);
      state.ResumeTiming();
    }
  });
}
BENCHMARK(BM_GameSetUpTenfoldCity)->Unit(benchmark::kMillisecond);

}  // namespace
