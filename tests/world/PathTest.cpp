// Path finding: the hex graph, step costs by layer and cost type, routes,
// giving up beyond the maximum cost, and the saved graph.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "core/HexGeometry.h"
#include "tests/core/DataStoreFixture.h"
#include "world/GameData.h"
#include "world/MapM.h"
#include "world/PathM.h"

namespace {

using Lines = std::vector<std::string>;

// A map of width x height tiles with its four layers at zero and the graph built.
class PathTest : public LogCaptureTest {
 protected:
  void Build(int width, int height) {
    m_bundle.a_mapM = &m_map;
    m_bundle.a_gameData = &m_data;
    m_map.SetInfoGen(m_bundle);
    m_paths.SetInfoGen(m_bundle);
    m_map.m_mapSize = v2i(width, height);
    for (auto& [key, layer] : m_map.GetLayers()) ResizeTileGrid(*layer, width, height);
    m_paths.SetMapSize(v2i(width, height));
    for (int i = 0; i < width * height; ++i) {
      m_paths.BuildPathConnections(i % width, i / width, TileBounds{0, 0, width, height});
    }
  }
  int Tile(int column, int row) const { return row * m_map.m_mapSize.x + column; }
  void SetRoad(int column, int row, int value) {
    m_map.m_mapSpawn.m_roadLayer.m_values[static_cast<std::size_t>(Tile(column, row))] = value;
  }
  // The route from start to goal by road with a generous budget.
  std::list<int> Route(int start, int goal, int maxCost = 100000, bool acceptNeighbour = false) {
    return m_paths.FindPath(start, goal, maxCost, "costRoad", acceptNeighbour);
  }

  InfoGen m_bundle;
  MapM m_map;
  GameData m_data;
  PathM m_paths;
};

TEST_F(PathTest, StepCostsByLayerValueAndCostType) {
  Build(4, 1);
  m_map.m_mapSpawn.m_roadLayer.m_values = {2, 1, 0, -1};
  m_map.m_mapSpawn.m_transitLayer.m_values = {-3, 2, 1, 7};
  m_map.m_mapSpawn.m_waterLayer.m_values = {0, -1, 2, 1};
  const struct {
    const char* type;
    int tile;
    int cost;
  } cases[] = {
      {"costRoad", 0, 2},          {"costRoad", 1, 10},  {"costRoad", 2, 20},   {"costRoad", 3, 420},
      {"costRoadOrphan", 3, 4020}, {"costWalk", 0, 2},   {"costWalk", 3, 420},  {"costRail", 0, 420},
      {"costRailOrphan", 0, 4020}, {"costRail", 3, 20},  {"costWater", 1, 420}, {"costWater", 2, 2},
      {"costRoad", 4, 20},         {"costRoad", -1, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.tile));
    EXPECT_EQ(m_paths.GetStepCost(c.tile, c.type), c.cost);
  }
  TakeLines();
  EXPECT_EQ(m_paths.GetStepCost(0, "costFlying"), 20);
  EXPECT_EQ(TakeLines(), Lines{"WARNING: costype not covered costFlying"});
}

TEST_F(PathTest, TheGraphJoinsEveryTileToEachHexNeighbourOnce) {
  Build(3, 3);
  // Odd rows sit half a tile to the right: their diagonal neighbours are in
  // the same and the next column, those of even rows in the same and the previous.
  const std::vector<std::vector<int>> expected = {
      {1, 3},              // (0,0)
      {0, 2, 3, 4},        // (1,0)
      {1, 4, 5},           // (2,0)
      {0, 1, 4, 6, 7},     // (0,1)
      {1, 2, 3, 5, 7, 8},  // (1,1): the centre
      {2, 4, 8},           // (2,1)
      {3, 7},              // (0,2)
      {3, 4, 6, 8},        // (1,2)
      {4, 5, 7},           // (2,2)
  };
  int links = 0;
  for (int tile = 0; tile < 9; ++tile) {
    std::vector<int> joined = m_paths.GetConnections(tile);
    std::sort(joined.begin(), joined.end());
    EXPECT_EQ(joined, expected[static_cast<std::size_t>(tile)]) << "tile " << tile;
    links += static_cast<int>(joined.size());
  }
  // Every neighbour visit counts, so each joined pair twice.
  EXPECT_EQ(m_data.a_numPathEdits, links);
  EXPECT_EQ(links, 2 * 16);

  // Building again adds no duplicate but counts the visits again.
  m_paths.BuildPathConnections(1, 1, TileBounds{0, 0, 3, 3});
  EXPECT_EQ(m_paths.GetConnections(4).size(), 6u);
  EXPECT_EQ(m_data.a_numPathEdits, links + 6);

  // A count a save left at its end stops there.
  m_data.a_numPathEdits = std::numeric_limits<int>::max() - 2;
  m_paths.BuildPathConnections(1, 1, TileBounds{0, 0, 3, 3});
  EXPECT_EQ(m_data.a_numPathEdits, std::numeric_limits<int>::max());
}

TEST_F(PathTest, ARouteFollowsTheRoadAndGoesAroundABlockedTile) {
  Build(8, 3);
  for (int column = 0; column < 8; ++column) SetRoad(column, 1, 2);
  std::list<int> expected;
  for (int column = 1; column < 8; ++column) expected.push_back(Tile(column, 1));
  EXPECT_EQ(Route(Tile(0, 1), Tile(7, 1)), expected);

  // A negative tile costs 420: the route steps off the road around it.
  SetRoad(4, 1, -1);
  const std::list<int> around = Route(Tile(0, 1), Tile(7, 1));
  EXPECT_EQ(std::count(around.begin(), around.end(), Tile(4, 1)), 0);
  EXPECT_EQ(around.back(), Tile(7, 1));
  for (auto it = around.begin(); std::next(it) != around.end(); ++it) {
    const int a = *it;
    const int b = *std::next(it);
    EXPECT_EQ(HexDistance(a % 8, a / 8, b % 8, b / 8), 1) << a << " to " << b;
  }
}

TEST_F(PathTest, NoRouteBeyondTheBudgetOrWithoutLinks) {
  Build(3, 1);
  // Two off-road steps: the goal's priority is 40, the middle tile's 20 + 50 / 3.
  EXPECT_EQ(Route(0, 2, 40), (std::list<int>{1, 2}));
  EXPECT_EQ(Route(0, 2, 39), std::list<int>{});
  EXPECT_EQ(Route(0, 2, 35), std::list<int>{});  // the middle tile closes at once

  m_paths.EditConnectionMap().clear();
  EXPECT_EQ(Route(0, 2), std::list<int>{});
  EXPECT_EQ(Route(-5, 2), std::list<int>{});
}

TEST_F(PathTest, TheStartIsNeverTheGoalAndNeighboursOfTheGoalCanEndTheSearch) {
  Build(5, 1);
  // Start = goal: the start is never accepted, so nothing is found.
  EXPECT_EQ(Route(2, 2), std::list<int>{});
  // With neighbours accepted, the first tile taken after the start ends it.
  const std::list<int> step = Route(2, 2, 100000, true);
  ASSERT_EQ(step.size(), 1u);
  EXPECT_TRUE(step.front() == 1 || step.front() == 3);

  // The goal next to the start: the start itself does not end the search; the
  // first other tile joined to the goal does (here the goal, the cheapest).
  EXPECT_EQ(Route(0, 1, 100000, true), std::list<int>{1});
  // A far goal ends one short of it.
  EXPECT_EQ(Route(0, 4, 100000, true), (std::list<int>{1, 2, 3}));
}

TEST_F(PathTest, LongRoutesKeepTheirLast501Tiles) {
  Build(600, 1);
  const std::list<int> path = Route(0, 599, 1000000);
  ASSERT_EQ(path.size(), 501u);
  EXPECT_EQ(path.front(), 99);
  EXPECT_EQ(path.back(), 599);
}

TEST_F(PathTest, TheSavedGraphRoundTripsAndBadFilesChangeNothing) {
  Build(4, 3);
  ASSERT_TRUE(m_paths.SavePathFile(kPathFileName));
  PathM loaded;
  ASSERT_TRUE(loaded.LoadPathFile(kPathFileName, v2i(4, 3)));
  EXPECT_EQ(loaded.GetMapSize(), v2i(4, 3));
  EXPECT_EQ(loaded.GetConnectionMap(), m_paths.GetConnectionMap());

  PathM outside;
  outside.SetMapSize(v2i(4, 3));
  outside.EditConnectionMap()[2] = {3, 12};
  ASSERT_TRUE(outside.SavePathFile("outside.txt"));
  WriteTextFile("broken.txt", "22 serialization::archive 18 0 0 0 0 4 3 9 x");
  // The twelve tiles' links counted in billions: refused before anything is allocated.
  std::string huge = m_paths.SaveToText();
  huge.replace(huge.find(" 12 "), 4, " 3000000000 ");
  WriteTextFile("huge.txt", huge);
  // A graph of twelve tiles padded far past what such a map can hold.
  WriteTextFile("padded.txt", m_paths.SaveToText() + std::string(1024 * 1024, ' '));
  TakeLines();

  const struct {
    const char* file;
    v2i mapSize;
    std::string line;
  } cases[] = {
      {kPathFileName,
       {3, 4},
       "ERROR: Path file could not be taken, ignoring: pathM.txt (saved for another map size, 4 x 3, map 3 x 4)"},
      {kPathFileName,
       {5, 3},
       "ERROR: Path file could not be taken, ignoring: pathM.txt (saved for another map size, 4 x 3, map 5 x 3)"},
      {"outside.txt", {4, 3},
       "ERROR: Path file could not be taken, ignoring: outside.txt (it joins tiles outside the map)"},
      {"missing.txt", {4, 3}, "ERROR: Path file could not be taken, ignoring: missing.txt (missing)"},
      {"broken.txt", {4, 3}, "ERROR: Path file could not be taken, ignoring: broken.txt ("},
      {"huge.txt", {4, 3}, "ERROR: Path file could not be taken, ignoring: huge.txt (element count 3000000000"},
      {"padded.txt", {4, 3}, "ERROR: Path file could not be taken, ignoring: padded.txt (larger than "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    PathM target;
    target.SetMapSize(c.mapSize);
    target.EditConnectionMap()[0] = {1};
    EXPECT_FALSE(target.LoadPathFile(c.file, c.mapSize));
    EXPECT_EQ(target.GetConnectionMap(), (std::map<int, std::vector<int>>{{0, {1}}}));
    const Lines lines = TakeLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind(c.line, 0), 0u) << lines[0];
  }
}

}  // namespace
