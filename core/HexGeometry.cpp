/*
 * Converts between hex tiles and map pixels, measures tile steps and angles, and lays out grids of
 * positions. PixelToHex finds the rectangular cell of a point and then hands its slanted corners
 * to the neighbouring tiles; SurroundingHexes scans a box clamped to the bounds and keeps the
 * tiles HexDistance puts within the radius.
 */
#include "core/HexGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/DebugLog.h"

namespace {
constexpr float kPi = 3.1415925f;
constexpr float kSlope = 0.44f;  // the pointed top and bottom of a tile
}  // namespace

engine::Vec2 HexToPixel(int column, int row) {
  const int odd = row & 1;
  return {static_cast<float>(column * kHexWidth + odd * (kHexWidth / 2)), static_cast<float>(row * kHexRowStep)};
}

v2i PixelToHex(float x, float y) {
  // Shifting by half a tile width and 14 puts a tile's centre inside one 50 by 39 cell: pixel (0,
  // 0) becomes (25, 14), cell (0, 0), and with u at 25 no corner test moves it.
  const float X = x + 25.0f;
  const float Y = y + 14.0f;
  int column = static_cast<int>(std::floor(X / 50.0f));
  int row = static_cast<int>(std::floor(Y / 39.0f));
  // Position inside the rectangular cell.
  const float u = static_cast<float>(static_cast<int>(X) % 50);
  const float v = static_cast<float>(static_cast<int>(Y) % 39);
  const bool evenRow = static_cast<int>(Y / 39.0f) % 2 == 0;
  if (evenRow) {
    // The lower corners belong to the next row's tiles.
    if (u < 25.0f && v > kSlope * u + 28.0f) {
      ++row;
      --column;
    } else if (u > 25.0f && v > 28.0f - kSlope * (u - 50.0f)) {
      ++row;
    }
  } else {
    if (u < 25.0f && v < 28.0f) {
      --column;
    } else if (v > 28.0f && u < 25.0f) {
      if (v < 39.0f - kSlope * u) {
        --column;
      } else {
        ++row;
      }
    } else if (v > 28.0f && u > 25.0f) {
      if (v > kSlope * u + 17.0f) ++row;
    }
  }
  return {column, row};
}

int HexDistance(int column1, int row1, int column2, int row2) {
  int steps = 0;
  while (column1 != column2) {
    ++steps;
    // On the same row only column steps remain, minus one because this step was counted before
    // moving. From (0, 0) to (2, 2): two diagonal steps reach (1, 2), then 2 - 1 + 1 gives 3.
    if (row1 == row2) return steps - 1 + std::abs(column1 - column2);
    // Odd rows are shifted half a tile to larger x: from an even row the
    // diagonal neighbours are in columns c - 1 and c, from an odd row c and c + 1.
    const bool evenRow = (row1 & 1) == 0;
    row1 += row2 > row1 ? 1 : -1;
    if (evenRow) {
      if (column2 < column1) --column1;
    } else {
      if (column2 > column1) ++column1;
    }
  }
  return steps + std::abs(row1 - row2);
}

std::vector<v2i> SurroundingHexes(const v2i& centre, const TileBounds& bounds, int radius) {
  if (radius == 0) return {centre};
  const int lowColumn = std::max(centre.x - radius, bounds.x);
  const int lowRow = std::max(centre.y - radius, bounds.y);
  const int highColumn = std::min(centre.x + radius, bounds.x + bounds.width - 1);
  const int highRow = std::min(centre.y + radius, bounds.y + bounds.height - 1);
  if (static_cast<long long>(highColumn - lowColumn) * (highRow - lowRow) <= 0) {
    DebugLogInt2("ERROR: Bad maxElems for surrounding point", centre.x, centre.y);
  }
  std::vector<v2i> tiles;
  // Reserving the whole box before the scan and shrinking after filtering keeps the scan to one
  // allocation.
  if (highColumn >= lowColumn && highRow >= lowRow) {
    tiles.reserve(static_cast<std::size_t>(highColumn - lowColumn + 1) * static_cast<std::size_t>(highRow - lowRow + 1));
  }
  for (int column = lowColumn; column <= highColumn; ++column) {
    for (int row = lowRow; row <= highRow; ++row) {
      if (HexDistance(centre.x, centre.y, column, row) <= radius) tiles.emplace_back(column, row);
    }
  }
  tiles.shrink_to_fit();
  return tiles;
}

float AngleBetweenPoints(const engine::Vec2& p1, const engine::Vec2& p2) {
  if (p1 == p2) return 0.0f;
  if (p1.x == p2.x) return p1.y < p2.y ? 180.0f : 0.0f;
  // Vertical pairs return above, so the slope never divides by zero. A point straight to the right
  // gives a = 0 and 90; straight to the left gives 90 - 180 = -90.
  const float a = std::atan((p2.y - p1.y) / (p2.x - p1.x));
  if (p1.x < p2.x) return 90.0f + a * 180.0f / kPi;
  return 90.0f - (kPi - a) * 180.0f / kPi;
}

int AngleToDirection(float angle) {
  // Neighbour centres lie 25 across and 39 up or down, at about 147.3 or 32.7 degrees, so narrow
  // windows catch them; the side neighbours give exactly 90 or -90.
  if (angle > 145.0f && angle < 150.0f) return 1;
  if (angle == 90.0f) return 2;
  if (angle > 30.0f && angle < 35.0f) return 3;
  if (angle > -35.0f && angle < -30.0f) return 4;
  if (angle == -90.0f) return 5;
  if (angle > -150.0f && angle < -145.0f) return 6;
  return 0;
}

std::vector<engine::Vec2> GetGridPositions(int columns, int rowStep, const engine::Size& cellSize, int count) {
  if (columns < 1) columns = 1;
  const int rows = count > 0 ? (count + columns - 1) / columns : 0;
  DebugLogInt("numRowsRequired", rows);
  const float width = cellSize.width;
  // The first row is centred: 3 columns of width 40 start at -40, giving -40, 0 and 40; a shorter
  // last row still starts at firstX.
  const float firstX = std::trunc(static_cast<float>(1 - (count <= columns ? count : columns)) * width * 0.5f);
  std::vector<engine::Vec2> positions;
  positions.reserve(count > 0 ? static_cast<std::size_t>(count) : 0);
  float x = firstX;
  float y = 0.0f;
  for (int i = 0; i < count; ++i) {
    positions.emplace_back(x, y);
    x = std::trunc(x + width);
    if ((i + 1) % columns == 0) {
      x = firstX;
      y = std::trunc(y - static_cast<float>(rowStep) * cellSize.height);
    }
  }
  return positions;
}
