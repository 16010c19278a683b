#pragma once
// Building the city's map layers from its picture (the map editor's "Auto
// Roads", "Auto Transit" and "Auto Density"): the picture's pixels are sorted
// into classes by colour and counted per hex tile; a tile whose count of a
// class passes the city's threshold gets that class's value. The colours,
// thresholds and the density factor come from the city record's "autoMap"
// section.
#include <map>
#include <string>
#include <vector>

struct XMLInfo;
class MapClass;

// A picture as three bytes a pixel (red, green, blue), rows top first, with
// no padding between rows.
struct RgbPicture {
  int m_width = 0;
  int m_height = 0;
  std::vector<unsigned char> m_pixels;  // m_width x m_height x 3 bytes
};

struct RgbColour {
  int r = 0;
  int g = 0;
  int b = 0;
};

// One pixel class: the colours that count for it.
using PixelClass = std::vector<RgbColour>;
// Tile index -> number of the class's pixels on that tile.
using TileCounts = std::map<int, int>;

// What the "autoMap" section of a city record says.
struct AutoMapSettings {
  RgbColour a_street, a_road, a_hway, a_water, a_rail;
  std::vector<RgbColour> a_keepOff;  // "keepOff1", "keepOff2", "keepOff3"
  int a_waterPixels = 0;
  int a_waterPixels2 = 0;
  int a_keepOffPixels = 0;
  int a_streetPixels = 0;
  int a_roadPixels = 0;
  int a_hwayPixels = 0;
  int a_railPixels = 0;
  float a_densityXer = 0.0f;
};

// The pixel classes of "Auto Roads", in the order they are tested.
enum RoadPixelClass { kPixelHighway = 0, kPixelRoad, kPixelStreet, kPixelWater, kPixelKeepOff, kRoadPixelClasses };

// Reads the city record's "autoMap" section. A colour that is not three
// numbers is black, with an "ERROR: " line naming the city and the key.
AutoMapSettings ReadAutoMapSettings(const XMLInfo& city);
// The city record's "autoMap"/"densityXer" alone (0 when missing).
float ReadAutoMapDensityFactor(const XMLInfo& city);

// Loads a picture file as three bytes a pixel whatever its own format
// (palette, grey, alpha); false, with an "ERROR: " line, when it cannot be
// read. Pictures larger than maxSize pixels either way are refused.
bool LoadRgbPicture(const std::string& path, RgbPicture& picture, int maxSize = 16384);

// True when each of the pixel's channels differs from the colour's by less than 4.
bool ColourMatches(const unsigned char* pixel, const RgbColour& colour);

// Counts, for each class, the pixels of the picture on each tile of a map of
// width x height tiles. Pixel (x, y), y counted from the picture's bottom
// row, lies on the tile under map position (x - 12, y - 18); the first class
// with a matching colour takes the pixel. Pixels off the map and pixels of no
// class count nowhere.
std::vector<TileCounts> CountPixelClasses(const RgbPicture& picture, const std::vector<PixelClass>& classes, int width,
                                          int height);

// "Auto Roads" from the counts of the five road classes: the roads layer
// starts at 0 and the water layer at -1 everywhere; then, each in ascending
// tile order and a later step overwriting an earlier one, water (roads -1,
// and water 1 past "waterPixels2"), keep-off (both -1), street (roads 0),
// road (roads 1) and highway (roads 2), each only past its threshold.
void BuildRoadsFromCounts(const std::vector<TileCounts>& counts, const AutoMapSettings& settings, MapClass& roads,
                          MapClass& water, int width, int height);
// "Auto Transit": the sign of the roads value (1, -1 or 0), and 2 where the
// rail count passes "railPixels".
void BuildTransitFromCounts(const TileCounts& rail, const AutoMapSettings& settings, const MapClass& roads,
                            MapClass& transit, int width, int height);
// "Auto Density": -1 where roads or transit is negative; otherwise the mean,
// over the tiles within 3 steps (inside the map), of the positive roads and
// transit values, times the factor, cut to a whole number and at most 3.
void BuildDensity(const MapClass& roads, const MapClass& transit, float densityXer, MapClass& density, int width,
                  int height);
