// Building the city's layers from a picture: colour matching, the pixel
// classes counted per tile, the order in which the classes decide a tile's
// roads and water, transit from the roads and the rail colour, density from
// the roads and transit around a tile, and reading pictures of any format at
// their own size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/HexGeometry.h"
#include "platform/engine/Image.h"
#include "tests/support/TempDir.h"
#include "tools/MapFromPicture.h"
#include "world/MapClass.h"
#include "world/MapM.h"

namespace {

constexpr int kW = 3;  // map of 3 x 2 tiles
constexpr int kH = 2;

// A picture covering a map of the given size, every pixel black.
RgbPicture BlankPicture(int columns, int rows) {
  RgbPicture picture;
  picture.m_width = columns * kHexWidth + kHexWidth;
  picture.m_height = rows * kHexRowStep + kHexRowStep;
  picture.m_pixels.assign(static_cast<std::size_t>(picture.m_width * picture.m_height * 3), 0);
  return picture;
}

// Paints n pixels of the colour on the tile, walking a small square around
// its centre (x from the left, y from the bottom, as the map counts them)
// and leaving the first `skip` pixels of the walk as they are.
void PaintOnTile(RgbPicture& picture, int column, int row, int n, const RgbColour& colour, int skip = 0) {
  const engine::Vec2 centre = HexToPixel(column, row);
  const int cx = static_cast<int>(centre.x) + 12;
  const int cy = static_cast<int>(centre.y) + 18;
  int walked = 0;
  for (int dy = -8; dy <= 8 && walked < skip + n; ++dy) {
    for (int dx = -8; dx <= 8 && walked < skip + n; ++dx, ++walked) {
      if (walked < skip) continue;
      const int x = cx + dx;
      const int y = cy + dy;
      ASSERT_EQ(PixelToHex(static_cast<float>(x - 12), static_cast<float>(y - 18)), v2i(column, row));
      unsigned char* pixel =
          &picture.m_pixels[static_cast<std::size_t>(((picture.m_height - 1 - y) * picture.m_width + x) * 3)];
      pixel[0] = static_cast<unsigned char>(colour.r);
      pixel[1] = static_cast<unsigned char>(colour.g);
      pixel[2] = static_cast<unsigned char>(colour.b);
    }
  }
  ASSERT_EQ(walked, skip + n);
}

AutoMapSettings Settings() {
  AutoMapSettings s;
  s.a_hway = {200, 0, 0};
  s.a_road = {0, 200, 0};
  s.a_street = {0, 0, 200};
  s.a_water = {0, 100, 200};
  s.a_keepOff = {{200, 0, 200}, {200, 200, 0}, {100, 100, 100}};
  s.a_rail = {250, 250, 250};
  s.a_waterPixels = 20;
  s.a_waterPixels2 = 40;
  s.a_keepOffPixels = 10;
  s.a_streetPixels = 10;
  s.a_roadPixels = 10;
  s.a_hwayPixels = 10;
  s.a_railPixels = 5;
  s.a_densityXer = 1.0f;
  return s;
}

std::vector<PixelClass> RoadClasses(const AutoMapSettings& s) {
  std::vector<PixelClass> classes(kRoadPixelClasses);
  classes[kPixelHighway] = {s.a_hway};
  classes[kPixelRoad] = {s.a_road};
  classes[kPixelStreet] = {s.a_street};
  classes[kPixelWater] = {s.a_water};
  classes[kPixelKeepOff] = s.a_keepOff;
  return classes;
}

MapClass Layer(std::vector<int> values) {
  MapClass layer;
  layer.m_size = v2i(kW, kH);
  layer.m_values = std::move(values);
  return layer;
}

}  // namespace

TEST(MapFromPictureTest, APixelMatchesAColourWhenEveryChannelIsLessThanFourAway) {
  struct Case {
    int dr, dg, db;
    bool matches;
  };
  const RgbColour colour{100, 100, 100};
  for (const Case& c : std::vector<Case>{{0, 0, 0, true},
                                         {3, 3, 3, true},
                                         {-3, 3, -3, true},
                                         {4, 0, 0, false},
                                         {0, -4, 0, false},
                                         {0, 0, 4, false},
                                         {3, 3, 4, false}}) {
    const unsigned char pixel[3] = {static_cast<unsigned char>(100 + c.dr), static_cast<unsigned char>(100 + c.dg),
                                    static_cast<unsigned char>(100 + c.db)};
    EXPECT_EQ(ColourMatches(pixel, colour), c.matches) << c.dr << " " << c.dg << " " << c.db;
  }
}

TEST(MapFromPictureTest, EachPixelCountsForTheFirstClassItMatchesOnItsOwnTile) {
  AutoMapSettings s = Settings();
  s.a_road = {202, 1, 2};  // within 3 of the highway colour in every channel
  RgbPicture picture = BlankPicture(kW, kH);
  PaintOnTile(picture, 1, 0, 7, s.a_hway);
  PaintOnTile(picture, 2, 1, 5, s.a_keepOff[2]);
  const std::vector<TileCounts> counts = CountPixelClasses(picture, RoadClasses(s), kW, kH);
  ASSERT_EQ(counts.size(), static_cast<std::size_t>(kRoadPixelClasses));
  EXPECT_EQ(counts[kPixelHighway], (TileCounts{{1, 7}}));
  EXPECT_TRUE(counts[kPixelRoad].empty());
  EXPECT_EQ(counts[kPixelKeepOff], (TileCounts{{1 * kW + 2, 5}}));
}

TEST(MapFromPictureTest, PixelsOffTheMapAndOfNoClassCountNowhere) {
  const AutoMapSettings s = Settings();
  // The picture is larger than the map: its extra tiles are no tiles of the map.
  RgbPicture picture = BlankPicture(kW + 2, kH + 2);
  PaintOnTile(picture, kW, 0, 9, s.a_road);
  PaintOnTile(picture, 0, kH, 9, s.a_road);
  PaintOnTile(picture, 0, 0, 9, RgbColour{17, 17, 17});
  for (const TileCounts& counts : CountPixelClasses(picture, RoadClasses(s), kW, kH)) EXPECT_TRUE(counts.empty());
}

TEST(MapFromPictureTest, AutoRoadsLetsTheStrongestClassPastItsThresholdDecideEachTile) {
  const AutoMapSettings s = Settings();
  struct Case {
    const char* what;
    std::vector<std::pair<RgbColour, int>> pixels;
    int roads, water;
  };
  const std::vector<Case> cases = {
      {"nothing", {}, 0, -1},
      {"road pixels at the threshold", {{s.a_road, 10}}, 0, -1},
      {"road pixels past it", {{s.a_road, 11}}, 1, -1},
      {"highway past road", {{s.a_road, 11}, {s.a_hway, 11}}, 2, -1},
      {"street", {{s.a_street, 11}}, 0, -1},
      {"some water", {{s.a_water, 21}}, -1, -1},
      {"much water", {{s.a_water, 41}}, -1, 1},
      {"much water and a road", {{s.a_water, 41}, {s.a_road, 11}}, 1, 1},
      {"keep-off alone", {{s.a_keepOff[1], 11}}, -1, -1},
      {"keep-off over water", {{s.a_water, 41}, {s.a_keepOff[0], 11}}, -1, -1},
      {"street over keep-off", {{s.a_keepOff[0], 11}, {s.a_street, 11}}, 0, -1},
  };
  for (const Case& c : cases) {
    RgbPicture picture = BlankPicture(kW, kH);
    int used = 0;
    for (const auto& [colour, n] : c.pixels) {
      PaintOnTile(picture, 1, 1, n, colour, used);
      used += n;
    }
    MapClass roads = Layer({5, 5, 5, 5, 5, 5});
    MapClass water = Layer({5, 5, 5, 5, 5, 5});
    BuildRoadsFromCounts(CountPixelClasses(picture, RoadClasses(s), kW, kH), s, roads, water, kW, kH);
    EXPECT_EQ(roads.m_values[kW + 1], c.roads) << c.what;
    EXPECT_EQ(water.m_values[kW + 1], c.water) << c.what;
    // Every other tile starts again: roads 0, water -1.
    EXPECT_EQ(roads.m_values[0], 0) << c.what;
    EXPECT_EQ(water.m_values[0], -1) << c.what;
  }
}

TEST(MapFromPictureTest, AutoTransitTakesTheSignOfTheRoadsAndTwoOnRailLines) {
  const AutoMapSettings s = Settings();
  const MapClass roads = Layer({2, 1, 0, -1, 0, 2});
  RgbPicture picture = BlankPicture(kW, kH);
  PaintOnTile(picture, 2, 0, 6, s.a_rail);  // past "railPixels"
  PaintOnTile(picture, 0, 1, 5, s.a_rail);  // at it
  PaintOnTile(picture, 2, 1, 6, s.a_rail);
  MapClass transit = Layer({9, 9, 9, 9, 9, 9});
  BuildTransitFromCounts(CountPixelClasses(picture, {{s.a_rail}}, kW, kH).front(), s, roads, transit, kW, kH);
  EXPECT_EQ(transit.m_values, (std::vector<int>{1, 1, 2, -1, 0, 2}));
}

TEST(MapFromPictureTest, AutoDensityAveragesTheNetworkAroundATileAndStopsAtThree) {
  struct Case {
    const char* what;
    std::vector<int> roads, transit;
    float factor;
    std::vector<int> density;
  };
  const std::vector<Case> cases = {
      {"all zero", {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, 100.0f, {0, 0, 0, 0, 0, 0}},
      {"a negative tile is -1 whatever its neighbours",
       {2, -1, 2, 2, 2, 2},
       {0, 0, -1, 0, 0, 0},
       1.0f,
       {1, -1, -1, 1, 1, 1}},
      {"large factor stops at 3", {1, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, 1000.0f, {3, 3, 3, 3, 3, 3}},
      {"negative values add nothing", {-1, 0, 0, 0, 0, 6}, {0, 0, 0, 0, 0, 0}, 1.0f, {-1, 1, 1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    MapClass density = Layer({7, 7, 7, 7, 7, 7});
    BuildDensity(Layer(c.roads), Layer(c.transit), c.factor, density, kW, kH);
    EXPECT_EQ(density.m_values, c.density) << c.what;
  }
}

TEST(MapFromPictureTest, PicturesOfAnyFormatAreReadAtTheirOwnSizeAsThreeBytesAPixel) {
  ScopedWorkDir dir;
  // An RGBA picture five pixels wide (rows of 20 bytes, no multiple of 3):
  // each pixel keeps its colour, the alpha is dropped.
  std::vector<unsigned char> rgba;
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) {
      for (int v : {x * 40, y * 80, 7, 128}) rgba.push_back(static_cast<unsigned char>(v));
    }
  }
  engine::Image image;
  ASSERT_TRUE(image.initWithRawData(rgba.data(), rgba.size(), 5, 3, true));
  ASSERT_TRUE(image.saveToFile("odd.png"));
  RgbPicture picture;
  ASSERT_TRUE(LoadRgbPicture("odd.png", picture));
  EXPECT_EQ(picture.m_width, 5);
  EXPECT_EQ(picture.m_height, 3);
  ASSERT_EQ(picture.m_pixels.size(), 45u);
  EXPECT_EQ(picture.m_pixels[(2 * 5 + 4) * 3], 160);
  EXPECT_EQ(picture.m_pixels[(2 * 5 + 4) * 3 + 1], 160);
  EXPECT_EQ(picture.m_pixels[(2 * 5 + 4) * 3 + 2], 7);

  // The city's own picture is a palette picture.
  RgbPicture city;
  ASSERT_TRUE(LoadRgbPicture(std::string(QM_SOURCE_DIR) + "/art/map/CityFenholt.png", city));
  EXPECT_EQ(city.m_width, 3200);
  EXPECT_EQ(city.m_height, 2496);
  EXPECT_EQ(city.m_pixels.size(), 3200u * 2496u * 3u);

  EXPECT_FALSE(LoadRgbPicture("missing.png", picture));
  EXPECT_EQ(picture.m_width, 0);
  EXPECT_FALSE(LoadRgbPicture("", picture));
}
