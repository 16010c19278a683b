// The map editor's "TabMapChange": painting the city's four layers by hand,
// the orphan check of the roads and transit networks, saving a layer as a
// city file, and building layers from the city picture.
#include <cstddef>
#include <set>
#include <utility>
#include <vector>

#include "core/DebugLog.h"
#include "world/GameData.h"
#include "core/ObjInfo.h"
#include "core/RandGen.h"
#include "core/TextConv.h"
#include "core/XMLSheets.h"
#include "platform/engine/ui/Layout.h"
#include "tools/MapFromPicture.h"
#include "tools/UIMapEditor.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/popups/UIPopup.h"
#include "world/MapM.h"
#include "world/PathM.h"
#include "scene/TextureM.h"
#include "scene/TileFull.h"

namespace {

// The space between the groups of the tab's column, times the UI scale.
constexpr float kToolGroupGap = 32.5f;
// The value buttons start this far right of their set button, times the UI scale.
constexpr float kValueButtonsX = 195.0f;
// The orphan check: the search's cost limit and how often it tries a start.
constexpr int kOrphanSearchCost = 3000;
// Each search counts as a try, and the loop gives up after this many even when less than half of
// the network was reached, so the last search's result is the one used.
constexpr int kOrphanSearchTries = 5;

// One row per editable layer; the two log names differ only for density ("density" on entry,
// "Density" on exit).
struct EditModeInfo {
  int a_mode;
  const char* a_logName;      // "Entering <name> edit mode"
  const char* a_exitLogName;  // "Exiting <name> edit mode"
};
// Only the modes listed here can be toggled: FindEditMode returns null for any other, and
// ToggleEditMode then does nothing.
constexpr EditModeInfo kEditModes[] = {{kEditRoads, "road", "road"},
                                       {kEditTransit, "rail", "rail"},
                                       {kEditDensity, "density", "Density"},
                                       {kEditWater, "water", "water"}};

// A linear search of the four rows; the pointer points into the static table, so it stays valid
// for the program's life.
const EditModeInfo* FindEditMode(int mode) {
  for (const EditModeInfo& info : kEditModes) {
    if (info.a_mode == mode) return &info;
  }
  return nullptr;
}

// a_value is what a click stores in m_paintValue, the value the brush then writes.
struct ValueButtonInfo {
  const char* a_textKey;  // "" for the value itself in digits
  int a_value;
};

// The value buttons of a mode, in their order on screen.
std::vector<ValueButtonInfo> ValueButtonsOfMode(int mode) {
  // Roads and transit share one set of values. Density offers 0 to 3 in plain digits. -1 is the
  // blocked value in every mode. An unknown mode gets no buttons.
  switch (mode) {
    case kEditRoads:
    case kEditTransit:
      return {{"devValueBlocked", -1}, {"", 0}, {"devValueRoad", 1}, {"devValueHighway", 2}};
    case kEditDensity:
      return {{"devValueBlocked", -1}, {"", 0}, {"", 1}, {"", 2}, {"", 3}};
    case kEditWater:
      return {{"devValueBlocked", -1}, {"", 0}, {"devValueWater", 1}};
    default:
      return {};
  }
}

}  // namespace

// ---- Building the tab ----

void UIMapEditor::OpenMapChangeTab() {
  // With the parent hidden nothing is rebuilt, and the old column stays as it was.
  if (!IsUIParentVisible()) return;
  // The old content goes first, so switching back to this tab does not stack a second column on
  // top of the first.
  ClearToolContent();
  m_currentTab = "TabMapChange";
  const float gap = kToolGroupGap * Scale();
  engine::Vec2 cursor;
  // The cursor is stored before the button is added. ToggleEditMode later starts the value buttons
  // from this stored point, on the set button's row.
  const auto setButton = [this, &cursor](const std::string& key, int mode) {
    m_setButtonPositions[mode] = cursor;
    AddToolButton(cursor, key, [this, mode] { ToggleEditMode(mode); });
  };
  AddToolButton(cursor, "devAutoRoads", [this] { AutoRoadsFromImage(); });
  setButton("devSetRoads", kEditRoads);
  AddToolButton(cursor, "devCheckOrphans", [this] { CheckOrphans(kEditRoads, "costRoadOrphan"); });
  AddToolButton(cursor, "devFillOrphans", [this] { FillOrphans(kEditRoads); });
  AddToolButton(cursor, "devSaveRoads", [this] { OpenSaveLayerPopup(kEditRoads); });
  setButton("devSetWater", kEditWater);
  AddToolButton(cursor, "devSaveWater", [this] { OpenSaveLayerPopup(kEditWater); });
  // Opens a gap between the road and water group and the transit group; at a scale of 2 the gap is
  // 65 units.
  cursor.y -= gap;
  AddToolButton(cursor, "devAutoTransit", [this] { AutoTransitFromImage(); });
  setButton("devSetTransit", kEditTransit);
  AddToolButton(cursor, "devCheckOrphans", [this] { CheckOrphans(kEditTransit, "costRailOrphan"); });
  AddToolButton(cursor, "devFillOrphans", [this] { FillOrphans(kEditTransit); });
  AddToolButton(cursor, "devSaveTransit", [this] { OpenSaveLayerPopup(kEditTransit); });
  cursor.y -= gap;
  AddToolButton(cursor, "devAutoDensity", [this] { AutoDensity(); });
  setButton("devSetDensity", kEditDensity);
  AddToolButton(cursor, "devSaveDensity", [this] { OpenSaveLayerPopup(kEditDensity); });
}

// ---- Edit modes ----

void UIMapEditor::ToggleEditMode(int mode) {
  // An unknown mode returns before the value buttons are touched, so the current mode and its
  // buttons stay.
  const EditModeInfo* info = FindEditMode(mode);
  if (!info) return;
  // The buttons of whatever mode was active are removed on entry and on exit alike.
  if (m_valueLayout) m_valueLayout->removeAllChildren();
  // A second press on the active mode's set button leaves that mode and clears the overlay.
  if (m_editMode == mode) {
    DebugLog(std::string("Exiting ") + info->a_exitLogName + " edit mode");
    m_editMode = kEditNone;
    ClearEditorOverlay();
    return;
  }
  // Only the active mode's value buttons stand beside the tools: those of a
  // mode left for this one went above.
  DebugLog(std::string("Entering ") + info->a_logName + " edit mode");
  m_editMode = mode;
  // At scale 1, with the set button at (0, -65), the first value button goes at (195, -65);
  // CreateValueButton moves the cursor on for each following button.
  engine::Vec2 cursor = m_setButtonPositions[mode] + engine::Vec2(kValueButtonsX * Scale(), 0.0f);
  for (const ValueButtonInfo& button : ValueButtonsOfMode(mode)) {
    // An empty key gives the digits of the value, so density's {"", 3} is labelled "3".
    const std::string label = *button.a_textKey ? Text(button.a_textKey) : IntToString(button.a_value);
    CreateValueButton(label, button.a_value, cursor);
  }
  // The stored values are drawn at once, so painting starts from what the layer already holds.
  if (const MapClass* layer = EditLayer(mode)) ShowEditLayer(*layer, mode);
}

// Returns null without a factory or a value layout; in that case no button is made and the cursor
// does not move.
std::shared_ptr<UIButton> UIMapEditor::CreateValueButton(const std::string& label, int value, engine::Vec2& cursor) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory || !m_valueLayout) return nullptr;
  std::shared_ptr<UIButton> button =
      factory->CreateLeftButton(m_valueLayout, 0, false, "UICheckEmpty", "", label, cursor);
  // The value is captured by copy, so each button keeps its own value after the loop has moved on.
  OnClick(button, [this, value] { m_paintValue = value; });
  factory->AdvanceLayoutCursor(cursor, button, true, true);
  return button;
}

// Returns null without a MapM. Otherwise it returns the spawn layer for the mode, brought to the
// current map size on every call, so callers may index any tile below width times height.
MapClass* UIMapEditor::EditLayer(int mode) const {
  MapM* map = m_infoGen.a_mapM;
  if (!map) return nullptr;
  MapClass& layer = map->m_mapSpawn.GetEditLayer(mode);
  ResizeTileGrid(layer, MapWidth(), MapHeight());
  return &layer;
}

// Tile indices run row by row: with width 40, tile 85 is drawn at x 85 % 40 = 5, y 85 / 40 = 2.
void UIMapEditor::ShowEditLayer(const MapClass& layer, int mode) {
  TileFull* tiles = m_infoGen.a_tileFull;
  if (!tiles) return;
  const int width = MapWidth();
  const int count = width * MapHeight();
  for (int tile = 0; tile < count; ++tile) {
    tiles->SetTileImage(tile % width, tile / width, GetEditorImage(mode, GetTileValue(layer, tile)));
  }
  // Every sheet is queued, since any tile in the layer may have changed.
  for (const auto& [index, sheet] : tiles->m_sheets) tiles->QueueTileRedraw(index);
}

// ---- Orphans ----

int UIMapEditor::CheckOrphans(int mode, const std::string& costType) {
  MapClass* layer = EditLayer(mode);
  PathM* paths = m_infoGen.a_pathM;
  // Without a layer or a PathM nothing is searched or marked, no note is shown, and 0 is returned.
  if (!layer || !paths) return 0;
  const int width = MapWidth();
  const int height = MapHeight();
  DebugLog("Start nonzerohex check");
  std::vector<int> network;
  // Only tiles with a value above 0 belong to the network; blocked (-1) and open (0) tiles are
  // left out.
  for (int tile = 0; tile < width * height; ++tile) {
    if (GetTileValue(*layer, tile) > 0) network.push_back(tile);
  }
  DebugLog("End nonzerohex check");

  // The network reached from a random network tile; another start is tried
  // while a search reaches less than half of it.
  std::set<int> reached;
  int tries = 0;
  // Half rounds up: 7 network tiles give 3 + 1 = 4, and 8 give 4.
  const std::size_t half = network.size() / 2 + network.size() % 2;
  // An empty network gives a half of 0, so the loop never runs. This keeps the modulo by
  // network.size() below from dividing by zero.
  while (reached.size() < half && tries < kOrphanSearchTries) {
    ++tries;
    // Without a random generator every try draws 0 and starts from network[0], so each retry
    // repeats the same search.
    const int draw = m_infoGen.a_randGen ? m_infoGen.a_randGen->GetStream(kRandPeople).RandInt() : 0;
    const int start = network[static_cast<std::size_t>(draw) % network.size()];
    // Target -1 with a cost limit of 3000: the search spreads from the start until it reaches that
    // limit, and the tiles it closed are then read back below.
    paths->FindPath(start, -1, kOrphanSearchCost, costType, false);
    // The set is emptied on each try, so it holds the latest search only, not the union of all
    // tries.
    reached.clear();
    for (int tile : network) {
      if (paths->WasClosedInLastSearch(tile)) reached.insert(tile);
    }
  }
  DebugLogInt("End startNode find", tries);

  // Only network tiles the search did not reach are orphans: open ground is
  // no part of the network, and tiles marked before are not counted again.
  int marked = 0;
  for (int tile : network) {
    // marked counts only the tiles for which SetLayerValue reports a change.
    if (reached.count(tile) == 0 && SetLayerValue(*layer, tile, kOrphanMark, width, height)) ++marked;
  }
  DebugLogInt("End orphans find", marked);
  PushNote(Text("devOrphansFound", "COUNT", IntToString(marked)));
  ShowEditLayer(*layer, mode);
  return marked;
}

// Turns every tile holding the orphan mark into -1, the blocked value, and reports how many were
// changed. It is meant for use after CheckOrphans.
int UIMapEditor::FillOrphans(int mode) {
  MapClass* layer = EditLayer(mode);
  if (!layer) return 0;
  int filled = 0;
  // The loop takes each value by reference, so the writes land in the layer itself.
  for (int& value : layer->m_values) {
    if (value != kOrphanMark) continue;
    value = -1;
    ++filled;
  }
  PushNote(Text("devOrphansFilled", "COUNT", IntToString(filled)));
  ShowEditLayer(*layer, mode);
  return filled;
}

// ---- Saving a layer ----

void UIMapEditor::OpenSaveLayerPopup(int mode) {
  // Nothing happens without a layer or a UI; the popup makes its own copy of the layer.
  const MapClass* layer = EditLayer(mode);
  if (layer && m_infoGen.a_ui) m_infoGen.a_ui->GetFreePopup()->CreateSerialiseMapClassPopup(*layer);
}

// ---- Map from a picture ----

namespace {

// Gives an empty XMLInfo when the sheets or the game data are missing; otherwise it looks up the
// city by the object id in the custom data.
XMLInfo CurrentCityRecord(const InfoGen& bundle) {
  if (!bundle.a_xmlSheets || !bundle.a_gameData) return XMLInfo();
  return bundle.a_xmlSheets->GetCityInfo(true, ObjInfo(bundle.a_gameData->a_customData.a_cityObjInfoID));
}

// The picture the tile layer draws the map from (that of its first sheet).
std::string BaseMapPicturePath(const InfoGen& bundle) {
  // Returns "" when there is no tile layer, no texture manager or no sheet under key 0.
  const TileFull* tiles = bundle.a_tileFull;
  if (!tiles || !bundle.a_textureM) return "";
  const auto first = tiles->m_sheets.find(0);
  return first == tiles->m_sheets.end() ? "" : bundle.a_textureM->GetTexturePath(first->second.m_pictureName);
}

}  // namespace

// Both layers are needed because BuildRoadsFromCounts writes roads and water alike. A picture that
// fails to load leaves both layers unchanged.
void UIMapEditor::AutoRoadsFromImage() {
  MapClass* roads = EditLayer(kEditRoads);
  MapClass* water = EditLayer(kEditWater);
  if (!roads || !water) return;
  const AutoMapSettings settings = ReadAutoMapSettings(CurrentCityRecord(m_infoGen));
  RgbPicture picture;
  if (!LoadRgbPicture(BaseMapPicturePath(m_infoGen), picture)) {
    PushNote(Text("devNoCityPicture"));
    return;
  }
  // The vector is indexed by the kPixel constants. Each class holds a list of colours, and the
  // keep-off class takes the settings' whole list.
  std::vector<PixelClass> classes(kRoadPixelClasses);
  classes[kPixelHighway] = {settings.a_hway};
  classes[kPixelRoad] = {settings.a_road};
  classes[kPixelStreet] = {settings.a_street};
  classes[kPixelWater] = {settings.a_water};
  classes[kPixelKeepOff] = settings.a_keepOff;
  // Gives one TileCounts per class; the sizes logged below are the number of entries in each.
  const std::vector<TileCounts> counts = CountPixelClasses(picture, classes, MapWidth(), MapHeight());
  DebugLogInt("mapCoordPosToNumStreetMarkers", static_cast<int>(counts[kPixelStreet].size()));
  DebugLogInt("mapCoordPosToNumRoadMarkers", static_cast<int>(counts[kPixelRoad].size()));
  DebugLogInt("mapCoordPosToNumHwayMarkers", static_cast<int>(counts[kPixelHighway].size()));
  DebugLogInt("mapCoordPosToNumWaterMarkers", static_cast<int>(counts[kPixelWater].size()));
  DebugLogInt("mapCoordPosToNumForbidMarkers", static_cast<int>(counts[kPixelKeepOff].size()));
  BuildRoadsFromCounts(counts, settings, *roads, *water, MapWidth(), MapHeight());
  ShowEditLayer(*roads, kEditRoads);
}

// Transit is built from the rail colour alone and reads the roads layer without changing it.
void UIMapEditor::AutoTransitFromImage() {
  const MapClass* roads = EditLayer(kEditRoads);
  MapClass* transit = EditLayer(kEditTransit);
  if (!roads || !transit) return;
  const AutoMapSettings settings = ReadAutoMapSettings(CurrentCityRecord(m_infoGen));
  RgbPicture picture;
  if (!LoadRgbPicture(BaseMapPicturePath(m_infoGen), picture)) {
    PushNote(Text("devNoCityPicture"));
    return;
  }
  // A single class is passed, so the result has one entry, which front() reads.
  const std::vector<TileCounts> counts = CountPixelClasses(picture, {{settings.a_rail}}, MapWidth(), MapHeight());
  DebugLogInt("sectionPosToNumRailMarkers", static_cast<int>(counts.front().size()));
  BuildTransitFromCounts(counts.front(), settings, *roads, *transit, MapWidth(), MapHeight());
  ShowEditLayer(*transit, kEditTransit);
}

// Needs no picture: density comes from the roads and transit layers and the city record's density
// factor.
void UIMapEditor::AutoDensity() {
  const MapClass* roads = EditLayer(kEditRoads);
  const MapClass* transit = EditLayer(kEditTransit);
  MapClass* density = EditLayer(kEditDensity);
  if (!roads || !transit || !density) return;
  BuildDensity(*roads, *transit, ReadAutoMapDensityFactor(CurrentCityRecord(m_infoGen)), *density, MapWidth(),
               MapHeight());
  ShowEditLayer(*density, kEditDensity);
}
