#pragma once
// Geometry of the hex map in offset coordinates (column, row). Tile (c, r) has
// its centre at x = c * 50 (+ 25 on odd rows), y = r * 39, y growing upward.
#include <vector>

#include "core/V2i.h"
#include "platform/engine/Types.h"

inline constexpr int kHexWidth = 50;
inline constexpr int kHexRowStep = 39;

// The box of valid tile coordinates: origin and size in tiles.
struct TileBounds {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The centre of a tile in map pixels.
engine::Vec2 HexToPixel(int column, int row);
// The tile under a map pixel.
v2i PixelToHex(float x, float y);
inline v2i PixelToHex(const engine::Vec2& position) { return PixelToHex(position.x, position.y); }
// Steps between two tiles, each step to one of the six neighbours.
int HexDistance(int column1, int row1, int column2, int row2);
// Every tile of the bounds within HexDistance `radius` of the centre, the
// centre included, columns ascending and rows ascending within a column.
// Radius 0 gives the centre alone without looking at the bounds.
std::vector<v2i> SurroundingHexes(const v2i& centre, const TileBounds& bounds, int radius);

// Degrees from p1 to p2: 90 to the right, -90 to the left, 180 for larger y,
// 0 for smaller y (and for equal points).
float AngleBetweenPoints(const engine::Vec2& p1, const engine::Vec2& p2);
// The neighbour direction of an angle between tile centres: 1 up-right,
// 2 right, 3 down-right, 4 down-left, 5 left, 6 up-left; 0 for any other.
int AngleToDirection(float angle);

// Positions of `count` items in rows of `columns`, relative to the centre of
// the first row; further rows lie rowStep * cell height lower. Whole pixels.
std::vector<engine::Vec2> GetGridPositions(int columns, int rowStep, const engine::Size& cellSize, int count);
