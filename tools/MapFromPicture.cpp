/*
 * Reads a city's "autoMap" settings, loads the city picture as packed RGB bytes, counts each
 * colour class's pixels per hex tile, and turns those counts into map layers. CountPixelClasses
 * feeds BuildRoadsFromCounts, which fills the roads and water layers. BuildTransitFromCounts reads
 * the finished roads layer, and BuildDensity reads both roads and transit, so the builders must
 * run in that order. Each builder first resizes and refills its output layers, so no values from
 * an earlier run survive.
 */
#include "tools/MapFromPicture.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

#include "core/DebugLog.h"
#include "core/HexGeometry.h"
#include "core/TextConv.h"
#include "core/XMLInfo.h"
#include "platform/engine/Image.h"
#include "world/MapClass.h"
#include "scene/MapEditBrush.h"
#include "world/MapM.h"

namespace {

constexpr const char* kAutoMapSection = "autoMap";
// How far a tile's neighbours count for its density.
constexpr int kDensityRadius = 3;
// The highest density value a tile can get from the picture.
constexpr int kMaxAutoDensity = 3;
// A pixel's tile: the map position of the pixel moved by the picture's margin.
constexpr float kPictureMarginX = 12.0f;
constexpr float kPictureMarginY = 18.0f;

// The three-number check only writes the error line. The colour returned comes from
// ReadColourFromData either way.
RgbColour ReadAutoMapColour(const XMLInfo& city, const std::string& key) {
  const std::vector<std::string> parts = SplitString(city.GetText(kAutoMapSection, key + "RGB"), ",");
  if (parts.size() != 3) {
    DebugLogText("ERROR: City autoMap colour is not three numbers, black is used",
                 "city " + IntToString(city.GetObjInfoID()) + ", key " + key + "RGB");
  }
  const engine::Color3B colour = ReadColourFromData(city, kAutoMapSection, key);
  return RgbColour{colour.r, colour.g, colour.b};
}

int ReadAutoMapCount(const XMLInfo& city, const std::string& key) {
  const float value = city.GetFloat(kAutoMapSection, key);
  // A count beyond any picture's pixels on one tile means "never".
  constexpr float kMaxCount = 1.0e9f;
  // The value is clamped before the cast because converting a float outside int's range is
  // undefined. 1e9 fits in an int.
  return static_cast<int>(std::clamp(value, -kMaxCount, kMaxCount));
}

// Brings the layer to the map's size and sets every value.
void FillLayer(MapClass& layer, int width, int height, int value) {
  ResizeTileGrid(layer, width, height);
  std::fill(layer.m_values.begin(), layer.m_values.end(), value);
}

// Every tile whose count passes the threshold, in ascending tile order.
template <class Apply>
void ForTilesPast(const TileCounts& counts, int threshold, Apply apply) {
  for (const auto& [tile, count] : counts) {
    // The test is strictly greater, so with threshold 5 a count of 5 is skipped and 6 applies. A
    // negative threshold applies to every tile that has a count.
    if (count > threshold) apply(tile);
  }
}

}  // namespace

AutoMapSettings ReadAutoMapSettings(const XMLInfo& city) {
  AutoMapSettings settings;
  settings.a_street = ReadAutoMapColour(city, "street");
  settings.a_road = ReadAutoMapColour(city, "road");
  settings.a_hway = ReadAutoMapColour(city, "hway");
  settings.a_water = ReadAutoMapColour(city, "water");
  settings.a_rail = ReadAutoMapColour(city, "rail");
  // The keep-off colours go in key order 1, 2, 3.
  for (const char* key : {"keepOff1", "keepOff2", "keepOff3"})
    settings.a_keepOff.push_back(ReadAutoMapColour(city, key));
  settings.a_waterPixels = ReadAutoMapCount(city, "waterPixels");
  settings.a_waterPixels2 = ReadAutoMapCount(city, "waterPixels2");
  settings.a_keepOffPixels = ReadAutoMapCount(city, "keepOffPixels");
  settings.a_streetPixels = ReadAutoMapCount(city, "streetPixels");
  settings.a_roadPixels = ReadAutoMapCount(city, "roadPixels");
  settings.a_hwayPixels = ReadAutoMapCount(city, "hwayPixels");
  settings.a_railPixels = ReadAutoMapCount(city, "railPixels");
  settings.a_densityXer = ReadAutoMapDensityFactor(city);
  return settings;
}

float ReadAutoMapDensityFactor(const XMLInfo& city) { return city.GetFloat(kAutoMapSection, "densityXer"); }

bool LoadRgbPicture(const std::string& path, RgbPicture& picture, int maxSize) {
  // Emptied first, so every failure leaves an empty picture.
  picture = RgbPicture();
  if (path.empty()) {
    DebugLog("ERROR: No city picture to build the map from");
    return false;
  }
  engine::Image image;
  if (!image.initWithImageFile(path, maxSize)) {
    DebugLogText("ERROR: City picture could not be read", path);
    return false;
  }
  // Whatever the file's own format, the scan reads three bytes a pixel.
  std::vector<unsigned char> pixels = image.getDataRGB8();
  // Multiplied in size_t so that a large picture cannot overflow int.
  const std::size_t expected =
      static_cast<std::size_t>(image.getWidth()) * static_cast<std::size_t>(image.getHeight()) * 3u;
  if (image.getWidth() <= 0 || image.getHeight() <= 0 || pixels.size() != expected) {
    DebugLogText("ERROR: City picture has no pixels of its stated size", path);
    return false;
  }
  picture.m_width = image.getWidth();
  picture.m_height = image.getHeight();
  picture.m_pixels = std::move(pixels);
  return true;
}

bool ColourMatches(const unsigned char* pixel, const RgbColour& colour) {
  // The bytes are promoted to int, so the difference can be negative before std::abs. Each channel
  // may differ by up to 3: 200 against 203 matches, but 204 does not.
  return std::abs(pixel[0] - colour.r) < 4 && std::abs(pixel[1] - colour.g) < 4 && std::abs(pixel[2] - colour.b) < 4;
}

std::vector<TileCounts> CountPixelClasses(const RgbPicture& picture, const std::vector<PixelClass>& classes, int width,
                                          int height) {
  std::vector<TileCounts> counts(classes.size());
  const std::size_t w = static_cast<std::size_t>(std::max(picture.m_width, 0));
  const std::size_t h = static_cast<std::size_t>(std::max(picture.m_height, 0));
  // A map with no tiles, or a pixel buffer shorter than width x height x 3, returns one empty
  // count map per class.
  if (width <= 0 || height <= 0 || picture.m_pixels.size() < w * h * 3u) return counts;
  for (std::size_t y = 0; y < h; ++y) {
    // y counts rows from the bottom, as map positions do; the picture's rows start at the top.
    const unsigned char* row = picture.m_pixels.data() + (h - 1 - y) * w * 3u;
    for (std::size_t x = 0; x < w; ++x) {
      const unsigned char* pixel = row + x * 3u;
      std::size_t found = classes.size();
      // The first class with any matching colour takes the pixel; the loop condition stops the
      // search once one is found.
      for (std::size_t c = 0; c < classes.size() && found == classes.size(); ++c) {
        for (const RgbColour& colour : classes[c]) {
          if (ColourMatches(pixel, colour)) {
            found = c;
            break;
          }
        }
      }
      if (found == classes.size()) continue;
      // Pixel (12, 18) lands on map position (0, 0). Pixels to the left of or below the margin
      // give positions that are likely off the map.
      const v2i tile = PixelToHex(static_cast<float>(x) - kPictureMarginX, static_cast<float>(y) - kPictureMarginY);
      if (tile.x < 0 || tile.x >= width || tile.y < 0 || tile.y >= height) continue;
      // Tiles are indexed row by row, y * width + x, which gives the ascending tile order of the
      // maps.
      ++counts[found][tile.y * width + tile.x];
    }
  }
  return counts;
}

void BuildRoadsFromCounts(const std::vector<TileCounts>& counts, const AutoMapSettings& settings, MapClass& roads,
                          MapClass& water, int width, int height) {
  FillLayer(roads, width, height, 0);
  FillLayer(water, width, height, -1);
  // The counts must be indexed by RoadPixelClass. With fewer than kRoadPixelClasses maps, the
  // layers keep only their starting values.
  if (counts.size() < static_cast<std::size_t>(kRoadPixelClasses)) return;
  for (const auto& [tile, count] : counts[kPixelWater]) {
    // With waterPixels 10 and waterPixels2 30, a count of 20 sets roads to -1 and leaves water at
    // -1, while 40 also sets water to 1. A count past waterPixels2 but not past waterPixels
    // changes nothing.
    if (count <= settings.a_waterPixels) continue;
    SetLayerValue(roads, tile, -1, width, height);
    if (count > settings.a_waterPixels2) SetLayerValue(water, tile, 1, width, height);
  }
  ForTilesPast(counts[kPixelKeepOff], settings.a_keepOffPixels, [&](int tile) {
    SetLayerValue(roads, tile, -1, width, height);
    SetLayerValue(water, tile, -1, width, height);
  });
  // Street, road and highway run after keep-off. A keep-off tile with enough street pixels gets
  // roads 0 again, while its water stays -1.
  ForTilesPast(counts[kPixelStreet], settings.a_streetPixels,
               [&](int tile) { SetLayerValue(roads, tile, 0, width, height); });
  ForTilesPast(counts[kPixelRoad], settings.a_roadPixels,
               [&](int tile) { SetLayerValue(roads, tile, 1, width, height); });
  ForTilesPast(counts[kPixelHighway], settings.a_hwayPixels,
               [&](int tile) { SetLayerValue(roads, tile, 2, width, height); });
}

void BuildTransitFromCounts(const TileCounts& rail, const AutoMapSettings& settings, const MapClass& roads,
                            MapClass& transit, int width, int height) {
  FillLayer(transit, width, height, 0);
  for (int tile = 0; tile < width * height; ++tile) {
    const int road = GetTileValue(roads, tile);
    // Highway (2) and road (1) both become transit 1, and water or keep-off become -1.
    SetLayerValue(transit, tile, road > 0 ? 1 : (road < 0 ? -1 : 0), width, height);
  }
  // Rail overwrites the sign with 2, even where roads is negative.
  ForTilesPast(rail, settings.a_railPixels, [&](int tile) { SetLayerValue(transit, tile, 2, width, height); });
}

void BuildDensity(const MapClass& roads, const MapClass& transit, float densityXer, MapClass& density, int width,
                  int height) {
  FillLayer(density, width, height, 0);
  const TileBounds bounds{0, 0, width, height};
  for (int tile = 0; tile < width * height; ++tile) {
    // A negative roads or transit value blocks the tile outright, and no neighbours are read.
    if (GetTileValue(roads, tile) < 0 || GetTileValue(transit, tile) < 0) {
      SetLayerValue(density, tile, -1, width, height);
      continue;
    }
    const std::vector<v2i> near = SurroundingHexes(v2i(tile % width, tile / width), bounds, kDensityRadius);
    if (near.empty()) continue;
    int sum = 0;
    for (const v2i& other : near) {
      const int index = other.y * width + other.x;
      // Negative neighbours count as 0, so blocked tiles lower the mean without taking from the
      // sum.
      sum += std::max(GetTileValue(transit, index), 0) + std::max(GetTileValue(roads, index), 0);
    }
    // For example, a sum of 12 over 36 tiles with densityXer 6 gives 2.0, which becomes density 2.
    // The cast drops any fraction, and the clamp keeps results between 0 and 3, so a negative
    // factor gives 0.
    const float d = static_cast<float>(sum) * densityXer / static_cast<float>(near.size());
    SetLayerValue(density, tile, std::clamp(static_cast<int>(d), 0, kMaxAutoDensity), width, height);
  }
}
