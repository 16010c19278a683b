/*
 * Turns a map-editor brush stroke into layer writes and overlay pictures. PaintEditBrush picks the
 * edit mode's layer from the map and walks the hexes within the brush radius. It writes each hex
 * through SetLayerValue's bounds checks. When a tile layer is given, it also sets each painted
 * tile's overlay from GetEditorImage and queues that tile's sheet for redrawing.
 */
#include "scene/MapEditBrush.h"

#include <cstddef>

#include "core/HexGeometry.h"
#include "world/MapClass.h"
#include "world/MapM.h"
#include "scene/TileFull.h"

std::string GetEditorSpriteName(int editMode) {
  switch (editMode) {
    case kEditRoads:
    case kEditTransit:
      return "EditorRoad";
    case kEditDensity:
      return "EditorDensity";
    case kEditWater:
      return "EditorWater";
    default:
      return "";
  }
}

// For example, kEditDensity with value 3 gives "EditorDensity3"; a mode without a family gives the
// digits alone.
std::string GetEditorImage(int editMode, int value) { return GetEditorSpriteName(editMode) + std::to_string(value); }

bool SetLayerValue(MapClass& layer, int index, int value, int width, int height) {
  if (index < 0 || width <= 0 || height <= 0) return false;
  // With width 10, index 37 is column 7, row 3; with height 3 that row is outside and nothing is
  // written.
  const int column = index % width;
  const int row = index / width;
  if (column >= width || row >= height) return false;
  if (static_cast<std::size_t>(index) >= layer.m_values.size()) return false;
  layer.m_values[static_cast<std::size_t>(index)] = value;
  return true;
}

int PaintEditBrush(MapM& map, TileFull* tiles, const MapEditBrush& brush, const v2i& tile) {
  if (brush.m_editMode == kEditNone) return 0;
  const int width = map.m_mapSize.x;
  const int height = map.m_mapSize.y;
  if (tile.x < 0 || tile.x >= width || tile.y < 0 || tile.y >= height) return 0;
  MapClass& layer = map.m_mapSpawn.GetEditLayer(brush.m_editMode);
  const TileBounds bounds{0, 0, width, height};
  const std::string image = GetEditorImage(brush.m_editMode, brush.m_paintValue);
  int painted = 0;
  // The hexes are clipped to the map by bounds; a tile the layer cannot hold is skipped and not
  // counted.
  for (const v2i& near : SurroundingHexes(tile, bounds, brush.m_brushRadius)) {
    if (!SetLayerValue(layer, near.y * width + near.x, brush.m_paintValue, width, height)) continue;
    ++painted;
    // A null tile layer still paints the data; only the visuals are skipped.
    if (!tiles) continue;
    tiles->SetTileImage(near.x, near.y, image);
    const int sheet = tiles->GetSheetIndexOfTile(near.x, near.y);
    // A negative sheet index means there is no sheet to redraw.
    if (sheet >= 0) tiles->QueueTileRedraw(sheet);
  }
  return painted;
}
