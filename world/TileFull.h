#pragma once
// The tile layer: the city map drawn as sheets of tiles with site buttons.
//
// TODO(world): the tile sheets, edges and site buttons complete this class; it
// keeps the map's size and bounds so far.
#include <string>

#include "platform/engine/Types.h"
#include "world/InfoGen.h"

class TileFull {
 public:
  void SetInfoGen(const InfoGen& infoGen) { m_infoGen = infoGen; }

  void InitTileFull(int columns, int rows, int sheetColumns, int sheetRows);
  // TODO(world): the base picture and the four outer edges; nothing is drawn yet.
  void SetTileFullBaseMapSprite(const std::string& /*image*/, const std::string& /*left*/, const std::string& /*right*/,
                                const std::string& /*top*/, const std::string& /*bottom*/) {}
  // TODO(world): redraws the sheets that became visible; nothing yet.
  void UpdateVisibleTiles() {}
  // TODO(world): releases the retained tile sprites and the layer nodes.
  void ReleaseSprites() {}
  // The map in map pixels.
  engine::Rect GetMapRect() const;

  int m_columns = 0;
  int m_rows = 0;
  int m_sheetColumns = 0;
  int m_sheetRows = 0;

 private:
  InfoGen m_infoGen;
};
