/*
 * Tests the hex grid helpers of an offset-row map, in which odd rows sit half a tile to the right.
 * Tile centres are 50 pixels apart across and 39 down. Distances are checked against a
 * breadth-first walk over the neighbour rule written here, and SurroundingHexes against a
 * brute-force scan built on HexDistance, which covers both its tiles and their order. Further
 * tests cover the pixel-to-tile mapping both ways, the angles between tile centres and the six
 * directions, and the layout of grid positions with their log lines.
 */
#include "core/HexGeometry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <map>
#include <vector>

#include "tests/core/LogCapture.h"

namespace {

class HexGeometryTest : public LogCaptureTest {};

// The six neighbours, written from the picture: odd rows sit half a tile to
// the right, so an even row touches columns c - 1 and c above and below it,
// an odd row columns c and c + 1.
std::vector<v2i> Neighbours(int c, int r) {
  // r & 1 is 1 for odd negative rows too in two's complement, so the rule also holds above row 0.
  // For example, from (5,4), an even row, the tiles above are (4,3) and (5,3).
  const int left = (r & 1) == 0 ? c - 1 : c;
  return {{c - 1, r}, {c + 1, r}, {left, r - 1}, {left + 1, r - 1}, {left, r + 1}, {left + 1, r + 1}};
}

TEST(HexGeometry, HexDistanceExamples) {
  EXPECT_EQ(HexDistance(0, 0, 3, 0), 3);
  EXPECT_EQ(HexDistance(0, 0, 0, 2), 2);
  // Row 0 is even, so it touches columns -1 and 0 of row 1, and (1,1) takes two steps.
  EXPECT_EQ(HexDistance(0, 0, 1, 1), 2);
  // Row 1 is odd, so it touches columns 0 and 1 of row 0, and (1,0) is one step away.
  EXPECT_EQ(HexDistance(0, 1, 1, 0), 1);
  EXPECT_EQ(HexDistance(4, 4, 4, 4), 0);
}

// Against a breadth-first walk over the neighbour graph of a 14 by 14 map.
TEST(HexGeometry, HexDistanceEqualsTheShortestWalk) {
  constexpr int kSize = 14;
  for (v2i from : {v2i{0, 0}, v2i{7, 7}, v2i{6, 8}, v2i{13, 3}, v2i{2, 13}}) {
    // emplace inserts only tiles not yet reached, so each tile keeps the first distance it gets,
    // which in a breadth-first walk is the shortest, and it is queued once.
    std::map<std::pair<int, int>, int> steps{{{from.x, from.y}, 0}};
    std::deque<v2i> open{from};
    while (!open.empty()) {
      const v2i tile = open.front();
      open.pop_front();
      for (const v2i& next : Neighbours(tile.x, tile.y)) {
        if (next.x < 0 || next.y < 0 || next.x >= kSize || next.y >= kSize) continue;
        if (steps.emplace(std::pair{next.x, next.y}, steps[{tile.x, tile.y}] + 1).second) open.push_back(next);
      }
    }
    // Every tile of the 14 by 14 map is reached from each start, so every pair of start and tile
    // is compared.
    for (const auto& [to, walk] : steps) {
      ASSERT_EQ(HexDistance(from.x, from.y, to.first, to.second), walk)
          << "(" << from.x << "," << from.y << ") to (" << to.first << "," << to.second << ")";
    }
  }
}

TEST_F(HexGeometryTest, SurroundingHexesRadiusOneInColumnMajorOrder) {
  // From (5,5), an odd row, the six neighbours plus the centre, sorted by column and then by row.
  const std::vector<v2i> expected = {{4, 5}, {5, 4}, {5, 5}, {5, 6}, {6, 4}, {6, 5}, {6, 6}};
  EXPECT_EQ(SurroundingHexes({5, 5}, {0, 0, 100, 100}, 1), expected);
  EXPECT_TRUE(TakeLines().empty());
}

// Every tile of the bounds within the radius, and nothing else, in order.
TEST_F(HexGeometryTest, SurroundingHexesMatchesEveryTileWithinReach) {
  const struct {
    v2i centre;
    TileBounds bounds;
    int radius;
  } cases[] = {
      {{0, 0}, {0, 0, 10, 10}, 1},  {{0, 0}, {0, 0, 10, 10}, 2},  {{9, 9}, {0, 0, 10, 10}, 3},
      {{4, 3}, {0, 0, 10, 10}, 2},  {{5, 5}, {3, 4, 4, 3}, 2},    {{3, 0}, {0, 0, 8, 1}, 2},
      {{7, 7}, {0, 0, 30, 30}, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("centre " + std::to_string(c.centre.x) + "," + std::to_string(c.centre.y) + " radius " +
                 std::to_string(c.radius));
    // Built column by column and row by row over the bounds, {x, y, width, height}, so the
    // comparison also checks SurroundingHexes' order.
    std::vector<v2i> expected;
    for (int column = c.bounds.x; column < c.bounds.x + c.bounds.width; ++column) {
      for (int row = c.bounds.y; row < c.bounds.y + c.bounds.height; ++row) {
        if (HexDistance(c.centre.x, c.centre.y, column, row) <= c.radius) expected.emplace_back(column, row);
      }
    }
    EXPECT_EQ(SurroundingHexes(c.centre, c.bounds, c.radius), expected);
  }
}

TEST_F(HexGeometryTest, SurroundingHexesOnAOneTileWideMapLogsAndStillAnswers) {
  const std::vector<v2i> expected = {{0, 4}, {0, 5}, {0, 6}};
  // With a width of 1 it logs the centre's coordinates as an error but still returns the tiles in
  // reach: column 0, rows 4 to 6.
  EXPECT_EQ(SurroundingHexes({0, 5}, {0, 0, 1, 10}, 1), expected);
  EXPECT_EQ(TakeLines(), (std::vector<std::string>{"ERROR: Bad maxElems for surrounding point: 0 5"}));
}

TEST_F(HexGeometryTest, SurroundingHexesRadiusZeroIsTheCentreAlone) {
  // The centre is returned even though (50,50) lies outside the bounds, and nothing is logged.
  EXPECT_EQ(SurroundingHexes({50, 50}, {0, 0, 10, 10}, 0), (std::vector<v2i>{{50, 50}}));
  EXPECT_TRUE(TakeLines().empty());
}

TEST(HexGeometry, PixelToHexTable) {
  const struct {
    float x, y;
    v2i tile;
    const char* why;
  } cases[] = {
      {0, 0, {0, 0}, "origin"},
      {25, 39, {0, 1}, "centre of the first odd tile"},
      {-24, 24, {-1, 1}, "even row, upper left point goes to the next row on the left"},
      {24, 24, {0, 1}, "even row, upper right point goes to the next row"},
      {24, 10, {0, 0}, "even row, right side below the point"},
      {30, 60, {0, 1}, "odd row, left slope below the line"},
      {10, 62, {0, 2}, "odd row, upper right point goes up"},
      {45, 44, {0, 1}, "odd row, inside"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PixelToHex(c.x, c.y), c.tile) << c.why;
  }
}

TEST(HexGeometry, EveryTileCentreMapsBackToItsTile) {
  for (int row = 0; row < 40; ++row) {
    for (int column = 0; column < 40; ++column) {
      const engine::Vec2 centre = HexToPixel(column, row);
      // For example, (3,1) sits at x = 3 * 50 + 25 = 175 and y = 39.
      EXPECT_EQ(centre.x, column * 50.0f + (row % 2) * 25.0f);
      EXPECT_EQ(centre.y, row * 39.0f);
      ASSERT_EQ(PixelToHex(centre), v2i(column, row)) << column << "," << row;
    }
  }
}

TEST(HexGeometry, AnglesBetweenPoints) {
  // Angles are in degrees, clockwise from straight up (negative y): +x is 90, +y is 180, -x is
  // -90, and two equal points give 0.
  EXPECT_EQ(AngleBetweenPoints({0, 0}, {50, 0}), 90.0f);
  EXPECT_EQ(AngleBetweenPoints({0, 0}, {-50, 0}), -90.0f);
  EXPECT_EQ(AngleBetweenPoints({0, 0}, {0, 39}), 180.0f);
  EXPECT_EQ(AngleBetweenPoints({0, 0}, {0, -39}), 0.0f);
  EXPECT_EQ(AngleBetweenPoints({3, 4}, {3, 4}), 0.0f);
  // Pointing down and to the right: 180 minus atan(25/39), which is about 32.66 degrees, leaves
  // 147.34.
  EXPECT_NEAR(AngleBetweenPoints({0, 0}, {25, 39}), 147.34f, 0.01f);
}

// Walking from a tile to each neighbour gives the six directions, from an
// even and from an odd row.
TEST(HexGeometry, NeighbourAnglesGiveTheSixDirections) {
  for (v2i from : {v2i{5, 4}, v2i{5, 5}}) {
    const int left = (from.y & 1) == 0 ? from.x - 1 : from.x;
    // Directions 1 to 6 are lower right, right, upper right, upper left, left and lower left, so
    // the number goes up as the angle goes down from about 147 to about -147.
    const std::map<int, v2i> byDirection = {
        {1, {left + 1, from.y + 1}}, {2, {from.x + 1, from.y}}, {3, {left + 1, from.y - 1}},
        {4, {left, from.y - 1}},     {5, {from.x - 1, from.y}}, {6, {left, from.y + 1}},
    };
    for (const auto& [direction, to] : byDirection) {
      const float angle = AngleBetweenPoints(HexToPixel(from.x, from.y), HexToPixel(to.x, to.y));
      EXPECT_EQ(AngleToDirection(angle), direction) << "row " << from.y << " angle " << angle;
    }
  }
  // Angles that match no neighbour, such as 0 and 89.9, give direction 0, not the nearest of the
  // six.
  EXPECT_EQ(AngleToDirection(0.0f), 0);
  EXPECT_EQ(AngleToDirection(89.9f), 0);
}

TEST_F(HexGeometryTest, GridPositions) {
  using P = engine::Vec2;
  // The arguments are items per row, row step, cell size and count. Three items in a row of six
  // are centred on 0, 65 apart, and the call logs how many rows it needs.
  EXPECT_EQ(GetGridPositions(6, 1, {65, 65}, 3), (std::vector<P>{{-65, 0}, {0, 0}, {65, 0}}));
  EXPECT_EQ(TakeLines(), (std::vector<std::string>{"numRowsRequired: 1"}));
  // A full first row has its half-cell offsets come out as -162 and 33 rather than -162.5 and
  // 32.5. The second row starts below it at y = -65, from the same left position instead of being
  // centred.
  EXPECT_EQ(GetGridPositions(6, 1, {65, 65}, 8),
            (std::vector<P>{{-162, 0}, {-97, 0}, {-32, 0}, {33, 0}, {98, 0}, {163, 0}, {-162, -65}, {-97, -65}}));
  EXPECT_EQ(TakeLines(), (std::vector<std::string>{"numRowsRequired: 2"}));
  // A negative row step puts further rows above the first.
  EXPECT_EQ(GetGridPositions(2, -1, {10.5f, 20}, 3), (std::vector<P>{{-5, 0}, {5, 0}, {-5, 20}}));
  // A count of 0 gives no positions.
  EXPECT_TRUE(GetGridPositions(6, 1, {65, 65}, 0).empty());
}

}  // namespace
