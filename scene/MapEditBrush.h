#pragma once
// The map editor's brush as the map's input paints with it: the layer being
// edited (the edit mode), the value a click writes and the hex radius around
// the clicked tile. The developer window holds it; the input asks the
// in-game layer for it, so the map side never needs the window itself.
#include <string>

#include "core/V2i.h"

class MapClass;
class MapM;
class TileFull;

// Edit modes: the layer a mode paints (MapSpawn::GetEditLayer).
inline constexpr int kEditNone = 0;
inline constexpr int kEditRoads = 1;
inline constexpr int kEditTransit = 2;
inline constexpr int kEditDensity = 3;
inline constexpr int kEditWater = 4;
// The mark the orphan check leaves on network tiles it could not reach.
inline constexpr int kOrphanMark = -2;

struct MapEditBrush {
  int m_editMode = kEditNone;  // 0 none, 1 roads, 2 transit, 3 density, 4 water
  int m_paintValue = 0;        // what a click on the map writes into the mode's layer
  int m_brushRadius = 0;       // hex radius painted around the clicked tile; 0 the tile alone
};

// The overlay picture family of an edit mode: "EditorRoad" (roads and
// transit), "EditorDensity", "EditorWater"; "" for any other mode. A tile's
// overlay is the family followed by its value ("EditorRoad-1").
std::string GetEditorSpriteName(int editMode);
// The overlay picture of a value in a mode: the family and the value in decimal.
std::string GetEditorImage(int editMode, int value);

// Writes the value at the tile index when its column (index mod width) and
// row (index / width) lie inside the map of width x height tiles and the
// layer has that many values; false, leaving the layer alone, otherwise.
bool SetLayerValue(MapClass& layer, int index, int value, int width, int height);

// Paints the brush around the tile: every tile of the map within the radius
// gets the paint value in the mode's layer and its overlay picture, and its
// sheet is queued for redrawing. Nothing for a tile outside the map or
// without an edit mode. Returns the number of tiles painted.
int PaintEditBrush(MapM& map, TileFull* tiles, const MapEditBrush& brush, const v2i& tile);
