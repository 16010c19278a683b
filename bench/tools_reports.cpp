// The designer reports every new game and every load writes, against the
// set-up they are part of: for the shipped Fenholt and for a city with ten
// times its records (wares, sites, jobs, contracts, businesses, activities
// and courses). The reports should stay well under a tenth of the set-up.
// Timed on their own they run again over a data store that has already
// answered the same questions, so they read quicker than inside a set-up,
// where every new game has a new store: sample a set-up (perf) to see their
// true share.
#include <benchmark/benchmark.h>

#include <boost/filesystem.hpp>
#include <fstream>
#include <string>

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

void WriteTextFile(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

void DropScene(TileEngine* scene) {
  scene->DestroyManagers();
  scene->release();
}

// The reports of data that changed since the last set-up: every file is
// replaced.
void WriteFreshReports(benchmark::State& state, DataStatsM& reports) {
  for (auto _ : state) {
    state.PauseTiming();
    for (const char* name :
         {kIdMapReport, kFirmReport, kJobReport, kXPReport, kWareReport, kStatusReport, kFloorWealthReport}) {
      WriteTextFile(std::string(kReportsFolder) + name, "the reports of other data\n");
    }
    state.ResumeTiming();
    reports.WriteDataReports();
  }
}

// The reports of the data the last set-up read: every file stays.
void WriteSameReports(benchmark::State& state, DataStatsM& reports) {
  reports.WriteDataReports();
  for (auto _ : state) reports.WriteDataReports();
}

void BM_DataReportsFenholt(benchmark::State& state) { WriteFreshReports(state, TheBenchGame().scene->m_dataStats); }
BENCHMARK(BM_DataReportsFenholt)->Unit(benchmark::kMillisecond);

void BM_DataReportsFenholtUnchanged(benchmark::State& state) {
  WriteSameReports(state, TheBenchGame().scene->m_dataStats);
}
BENCHMARK(BM_DataReportsFenholtUnchanged)->Unit(benchmark::kMillisecond);

// A new game as the player waits for it: the scene's set-up, reports
// included, then the household's start (home, paths, the city's jobs).
TileEngine* StartNewGame() {
  TileEngine* scene = TheBenchGame().NewScene(kFenholt);
  scene->SetupStartingState();
  return scene;
}

void BM_GameSetUpFenholt(benchmark::State& state) {
  for (auto _ : state) {
    TileEngine* scene = StartNewGame();
    state.PauseTiming();
    DropScene(scene);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_GameSetUpFenholt)->Unit(benchmark::kMillisecond);

void BM_DataReportsTenfoldCity(benchmark::State& state) {
  InTenfoldFolder([&state] {
    TileEngine* scene = TheBenchGame().NewScene(kFenholt);
    WriteFreshReports(state, scene->m_dataStats);
    DropScene(scene);
  });
}
BENCHMARK(BM_DataReportsTenfoldCity)->Unit(benchmark::kMillisecond);

void BM_DataReportsTenfoldCityUnchanged(benchmark::State& state) {
  InTenfoldFolder([&state] {
    TileEngine* scene = TheBenchGame().NewScene(kFenholt);
    WriteSameReports(state, scene->m_dataStats);
    DropScene(scene);
  });
}
BENCHMARK(BM_DataReportsTenfoldCityUnchanged)->Unit(benchmark::kMillisecond);

void BM_GameSetUpTenfoldCity(benchmark::State& state) {
  InTenfoldFolder([&state] {
    for (auto _ : state) {
      TileEngine* scene = StartNewGame();
      state.PauseTiming();
      DropScene(scene);
      state.ResumeTiming();
    }
  });
}
BENCHMARK(BM_GameSetUpTenfoldCity)->Unit(benchmark::kMillisecond);

}  // namespace
