/*
 * Keeps the map's size in tiles and its sheet layout, and derives the map's pixel rectangle.
 */
#include "world/TileFull.h"

#include "core/HexGeometry.h"

void TileFull::InitTileFull(int columns, int rows, int sheetColumns, int sheetRows) {
  m_columns = columns;
  m_rows = rows;
  m_sheetColumns = sheetColumns;
  m_sheetRows = sheetRows;
}

engine::Rect TileFull::GetMapRect() const {
  // Ten columns give 10 * kHexWidth pixels of width.
  return engine::Rect(0.0f, 0.0f, static_cast<float>(m_columns * kHexWidth), static_cast<float>(m_rows * kHexRowStep));
}
