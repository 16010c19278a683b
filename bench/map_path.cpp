// Path finding runs for every trip of every person: a long route across the
// starter city, and one across a city four times its size, with the budget
// persons travel on. The larger city lays the starter city out twice each
// way, the left copies mirrored so that the two towns meet marsh to marsh
// with the sea on the outer sides.
#include <benchmark/benchmark.h>

#include <boost/archive/text_iarchive.hpp>
#include <fstream>
#include <list>
#include <memory>
#include <string>

#include "core/HexGeometry.h"
#include "world/GameData.h"
#include "world/MapM.h"
#include "world/PathM.h"

namespace {

constexpr int kPersonBudget = 5000;

MapClass ReadLayer(const std::string& name) {
  MapClass layer;
  std::ifstream in(std::string(QM_SOURCE_DIR) + "/data/cities/" + name);
  boost::archive::text_iarchive archive(in);
  archive >> layer;
  return layer;
}

// A map with the starter city's layers repeated `copies` times each way (the
// even copies across mirrored) and its path graph built.
struct PathWorld {
  MapM map;
  GameData data;
  PathM paths;

  explicit PathWorld(int copies) {
    InfoGen bundle;
    bundle.a_mapM = &map;
    bundle.a_gameData = &data;
    map.SetInfoGen(bundle);
    paths.SetInfoGen(bundle);
    const char* files[] = {"fenholtRoads.txt", "fenholtFerries.txt", "fenholtDensity.txt", "fenholtWater.txt"};
    int i = 0;
    for (auto& [key, layer] : map.GetLayers()) {
      const MapClass city = ReadLayer(files[i++]);
      const int w = city.m_size.x;
      const int h = city.m_size.y;
      ResizeTileGrid(*layer, w * copies, h * copies);
      for (int r = 0; r < h * copies; ++r) {
        for (int c = 0; c < w * copies; ++c) {
          const int copy = c / w;
          const int column = (copies > 1 && copy % 2 == 0) ? w - 1 - c % w : c % w;
          layer->m_values[static_cast<std::size_t>(r * w * copies + c)] =
              city.m_values[static_cast<std::size_t>((r % h) * w + column)];
        }
      }
      map.m_mapSize = layer->m_size;
    }
    paths.SetMapSize(map.m_mapSize);
    const TileBounds bounds{0, 0, map.m_mapSize.x, map.m_mapSize.y};
    for (int t = 0; t < map.m_mapSize.x * map.m_mapSize.y; ++t) {
      paths.BuildPathConnections(t % map.m_mapSize.x, t / map.m_mapSize.x, bounds);
    }
  }
  int Tile(int column, int row) const { return row * map.m_mapSize.x + column; }
};

PathWorld& World(int copies) {
  static std::unique_ptr<PathWorld> worlds[3];
  if (!worlds[copies]) worlds[copies] = std::make_unique<PathWorld>(copies);
  return *worlds[copies];
}

void RunRoute(benchmark::State& state, PathWorld& world, int start, int goal) {
  const std::list<int> first = world.paths.FindPath(start, goal, kPersonBudget, "costRoad", false);
  if (first.empty()) {
    state.SkipWithError("no route within the budget");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(world.paths.FindPath(start, goal, kPersonBudget, "costRoad", false));
  }
  state.counters["tiles"] = static_cast<double>(first.size());
}

// From the end of the marsh causeway in the west to the far end of the quay.
void BM_PathAcrossTheStarterCity(benchmark::State& state) {
  PathWorld& world = World(1);
  RunRoute(state, world, world.Tile(3, 27), world.Tile(53, 50));
}
BENCHMARK(BM_PathAcrossTheStarterCity)->Unit(benchmark::kMicrosecond);

// From the quay of the lower-left town, over the marsh, to the quay of the
// upper-right town of a city four times as large (128 x 128 tiles).
void BM_PathAcrossACityFourTimesLarger(benchmark::State& state) {
  PathWorld& world = World(2);
  RunRoute(state, world, world.Tile(10, 40), world.Tile(117, 114));
}
BENCHMARK(BM_PathAcrossACityFourTimesLarger)->Unit(benchmark::kMicrosecond);

// A short errand: a few streets across the town centre.
void BM_PathAShortErrand(benchmark::State& state) {
  PathWorld& world = World(1);
  RunRoute(state, world, world.Tile(34, 35), world.Tile(45, 42));
}
BENCHMARK(BM_PathAShortErrand)->Unit(benchmark::kMicrosecond);

}  // namespace
