// The map editor window of a running game, driven by injected mouse events:
// the top bar's button (developer mode only), the tab strip and its click
// rule, the three tabs, the edit modes with their value buttons and the
// painting of the map, the overlay, the orphan check and fill, and the
// random-name printout.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/HexGeometry.h"
#include "core/OptionsData.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/TextField.h"
#include "tests/ui/framework/LayerFixture.h"
#include "tools/UIMapEditor.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UITooltip.h"
#include "ui/hud/UIDash.h"
#include "ui/hud/UITopDash.h"
#include "ui/popups/UIPopup.h"
#include "scene/InputM.h"
#include "world/MapM.h"
#include "scene/MyCam.h"
#include "scene/TileFull.h"

namespace {

class MapEditorTest : public LayerTest {
 protected:
  // Set before the layer starts, because a later change to this option only reaches the top bar
  // once ShowDevButtons runs again, as the first test does.
  void BeforeStart() override { m_options.a_isDevMode = true; }

  UIMapEditor& Editor() { return *Ui().m_mapEditor; }
  MapM& Map() { return *Bundle().a_mapM; }
  MapClass& Roads() { return Map().m_mapSpawn.m_roadLayer; }
  // The map width in tiles, used throughout to turn a column and row into a layer index as row *
  // Width() + column.
  int Width() { return Map().m_mapSize.x; }

  // The label of a button's back, "" when it has none.
  static std::string LabelOf(engine::Node* back) {
    // Returns the text of the first Label child found, so a back carrying several labels is known
    // by its first one only.
    for (engine::Node* child : back->getChildren()) {
      if (const auto* label = dynamic_cast<const engine::Label*>(child)) return label->getString();
    }
    return "";
  }
  // The backs of the buttons in the layout whose label reads the text, in order.
  static std::vector<engine::Node*> Buttons(engine::Node* layout, const std::string& text) {
    // Only Sprite children count as button backs; the result keeps the layout's child order, which
    // is what the `which` index of ClickButton counts in.
    std::vector<engine::Node*> found;
    for (engine::Node* child : layout->getChildren()) {
      if (dynamic_cast<engine::Sprite*>(child) && LabelOf(child) == text) found.push_back(child);
    }
    return found;
  }
  // The labelled buttons of the layout (a text field's back has no label).
  static int CountButtons(engine::Node* layout) {
    int n = 0;
    for (engine::Node* child : layout->getChildren())
      n += dynamic_cast<engine::Sprite*>(child) && !LabelOf(child).empty();
    return n;
  }
  void ClickButton(engine::Node* layout, const std::string& text, std::size_t which = 0) {
    const std::vector<engine::Node*> found = Buttons(layout, text);
    // An ASSERT inside a void helper returns from the helper only, but the test is still marked
    // failed and the streamed text names the missing button.
    ASSERT_GT(found.size(), which) << text;
    Click(ScreenMiddle(found[which]));
  }
  // at() throws if the name is not one of the strip's tab buttons, so a misspelt tab fails loudly
  // instead of clicking nowhere.
  void ClickTab(const std::string& tab) { Click(ScreenMiddle(Editor().GetTabButtons().at(tab)->a_back)); }
  void OpenEditor() {
    // Goes through the top bar button with a real click, so the opening path is the same one a
    // developer uses.
    Click(ScreenMiddle(Ui().m_topDash->GetEditorButton()->a_back));
    ASSERT_TRUE(Editor().IsUIParentVisible());
  }
  // The tile images of every sheet of the map.
  int OverlayImages() {
    int n = 0;
    // Counts sprites across all sheets and cells, so a full overlay gives one image per tile,
    // Width() * height, as several tests expect.
    for (const auto& [index, sheet] : Bundle().a_tileFull->m_sheets) {
      for (const auto& [cell, sprites] : sheet.m_tiles) n += static_cast<int>(sprites.size());
    }
    return n;
  }
  // Where a map position is on the screen.
  engine::Vec2 ScreenOf(const engine::Vec2& map) {
    MyCam& camera = *Bundle().a_myCam;
    // Subtracts the camera position, divides by the zoom and adds the screen centre; at zoom 2
    // with the camera at (100, 100), the map point (140, 100) lands 20 pixels right of the centre.
    return (map - camera.GetPosition()) / camera.GetZoom() + engine::Vec2(kW / 2, kH / 2);
  }
  // Centres the camera on the tile; returns where the tile is on the screen.
  engine::Vec2 LookAt(int column, int row) {
    Bundle().a_myCam->SetPosition(HexToPixel(column, row));
    // One step lets the camera move take effect before any click is injected; since the camera now
    // sits on the tile, ScreenOf gives the screen centre.
    Step();
    return ScreenOf(HexToPixel(column, row));
  }
};

// ---- The window ----

TEST_F(MapEditorTest, TheTopBarButtonOpensAndClosesTheEditorOnlyInDeveloperMode) {
  const std::shared_ptr<UIButton> button = Ui().m_topDash->GetEditorButton();
  ASSERT_TRUE(button);
  // In developer mode the button is built and visible from the start.
  EXPECT_TRUE(button->a_back->isVisible());
  OpenEditor();
  EXPECT_EQ(Editor().GetTabButtons().size(), 3u);
  EXPECT_TRUE(Editor().GetCurrentTab().empty());  // no tab is built by opening
  ClickTab("TabDebug");
  EXPECT_EQ(Editor().GetCurrentTab(), "TabDebug");
  // The second click closes it and leaves it empty for the next opening.
  Click(ScreenMiddle(button->a_back));
  EXPECT_FALSE(Editor().IsUIParentVisible());
  // Closing drops the tab buttons and empties the tool layout, so the next opening builds them
  // again instead of reusing stale ones.
  EXPECT_TRUE(Editor().GetTabButtons().empty());
  EXPECT_EQ(Editor().GetToolLayout()->getChildrenCount(), 0u);

  m_options.a_isDevMode = false;
  Ui().m_topDash->ShowDevButtons();
  EXPECT_FALSE(button->a_back->isVisible());
  // The click lands where the hidden button was and must not reach it.
  Click(ScreenMiddle(button->a_back));
  EXPECT_FALSE(Editor().IsUIParentVisible());
}

TEST_F(MapEditorTest, OpeningTwiceGivesOneStripOfThreeTabs) {
  Editor().OpenTools();
  Editor().OpenTools();
  // A second OpenTools must not append a second strip: three children, not six.
  EXPECT_EQ(Editor().GetTabLayout()->getChildrenCount(), 3u);
  EXPECT_EQ(Editor().GetTabButtons().size(), 3u);
}

TEST_F(MapEditorTest, OnlyAFreeLeftReleaseOverATabActs) {
  OpenEditor();
  engine::Node* tab = Editor().GetTabButtons().at("TabFileEdit")->a_back;
  const engine::Vec2 at = ScreenMiddle(tab);
  // The right button.
  Events().injectMouseMove(at.x, at.y);
  // A right press and release over the tab must not select it.
  Events().injectMouseDown(Button::BUTTON_RIGHT, at.x, at.y);
  Events().injectMouseUp(Button::BUTTON_RIGHT, at.x, at.y);
  Step();
  EXPECT_TRUE(Editor().GetCurrentTab().empty());
  // A release whose click another widget has already taken this frame.
  Bundle().a_uiFactory->m_pressedNode = Editor().GetTabButtons().at("TabDebug")->a_back;
  Events().injectMouseUp(Button::BUTTON_LEFT, at.x, at.y);
  Step();
  EXPECT_TRUE(Editor().GetCurrentTab().empty());
  // Only the full left click with nothing else pressed selects the tab.
  Click(at);
  EXPECT_EQ(Editor().GetCurrentTab(), "TabFileEdit");
}

TEST_F(MapEditorTest, EachTabBuildsItsOwnTools) {
  OpenEditor();
  struct Case {
    const char* tab;
    int buttons;
  };
  for (const Case& c :
       std::vector<Case>{{"TabMapChange", 15}, {"TabFileEdit", 4}, {"TabDebug", 23}, {"TabMapChange", 15}}) {
    ClickTab(c.tab);
    EXPECT_EQ(Editor().GetCurrentTab(), c.tab);
    EXPECT_EQ(CountButtons(Editor().GetToolLayout()), c.buttons) << c.tab;
  }
  ClickTab("TabDebug");
  // Only the debug tab owns the id and amount text fields.
  EXPECT_TRUE(Editor().GetIdField());
  EXPECT_TRUE(Editor().GetAmountField());
  EXPECT_EQ(Editor().GetIdField()->getPlaceHolder(), " id here");
}

TEST_F(MapEditorTest, TheFileTabOpensItsFourPopups) {
  OpenEditor();
  ClickTab("TabFileEdit");
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Clean People Names", "CreateCleanPeopleNamesPopup"},
      {"Clean All People Names", "CreateCleanAllPeopleNamesPopup"},
      {"Clean Road Names", "CreateCleanRoadNamesPopup"},
      {"Print Random Names", "CreateRandomNameCheckPopup"}};
  for (const auto& [label, popupID] : cases) {
    ClickButton(Editor().GetToolLayout(), label);
    UIPopup* open = nullptr;
    // Searches every popup for a visible one with the expected ID, since the popup used for each
    // button comes from the shared pool.
    for (const auto& [index, popup] : Ui().GetPopups()) {
      if (popup->IsUIParentVisible() && popup->m_popupID == popupID) open = popup.get();
    }
    ASSERT_TRUE(open) << label;
    // Closed before the next label so each button is checked against a fresh popup.
    open->ClosePopup();
  }
}

// The tutorial's stage popups stand when the developer opens the editor and
// one of its popups: both come in front of them, and the popup shows at once.
TEST_F(MapEditorTest, TheEditorAndItsPopupsStandInFrontOfTheTutorialsPopups) {
  constexpr int kFirstStage = 97001;
  UIPopup* stage = Ui().GetFreePopup();
  ASSERT_TRUE(stage);
  stage->QuestStagePopup(kFirstStage, kFirstStage);
  // Two steps let the stage popup finish appearing before its z order is read.
  Step(2);
  ASSERT_TRUE(stage->IsShowing());
  // The stage popup's z order is the mark that the editor and its popup must both pass.
  const int front = stage->GetRoot()->getLocalZOrder();
  OpenEditor();
  EXPECT_GT(Editor().GetRoot()->getLocalZOrder(), front);
  ClickTab("TabFileEdit");
  ClickButton(Editor().GetToolLayout(), "Print Random Names");
  UIPopup* names = nullptr;
  for (const auto& [index, popup] : Ui().GetPopups()) {
    if (popup->IsUIParentVisible() && popup->m_popupID == "CreateRandomNameCheckPopup") names = popup.get();
  }
  ASSERT_TRUE(names);
  EXPECT_TRUE(names->IsShowing());
  // The editor's popup must stand above the editor itself as well as above the stage popup.
  EXPECT_GT(names->GetRoot()->getLocalZOrder(), Editor().GetRoot()->getLocalZOrder());
}

// ---- Edit modes and painting ----

TEST_F(MapEditorTest, ASetButtonEntersItsModeAndLeavesItOnTheSecondClick) {
  OpenEditor();
  ClickTab("TabMapChange");
  // Clears earlier log lines so the search below sees only what entering and leaving the mode
  // printed.
  TakeLines();
  ClickButton(Editor().GetToolLayout(), "Set Roads");
  EXPECT_EQ(Editor().m_editMode, kEditRoads);
  EXPECT_EQ(CountButtons(Editor().GetValueLayout()), 4);
  for (const char* label : {"X", "0", "R", "H"})
    EXPECT_EQ(Buttons(Editor().GetValueLayout(), label).size(), 1u) << label;
  // Entering a mode paints its layer over the whole map, one image per tile.
  EXPECT_EQ(OverlayImages(), Width() * Map().m_mapSize.y);
  ClickButton(Editor().GetToolLayout(), "Set Roads");
  EXPECT_EQ(Editor().m_editMode, kEditNone);
  EXPECT_EQ(CountButtons(Editor().GetValueLayout()), 0);
  EXPECT_EQ(OverlayImages(), 0);
  const std::vector<std::string> lines = TakeLines();
  const auto entering = std::find(lines.begin(), lines.end(), "Entering road edit mode");
  ASSERT_NE(entering, lines.end());
  // Searching from the entering line onwards checks that the exit message comes after it, not
  // merely that both exist.
  EXPECT_NE(std::find(entering, lines.end(), "Exiting road edit mode"), lines.end());
}

TEST_F(MapEditorTest, SwitchingModesShowsOnlyTheNewModesValuesAndPaintsItsLayer) {
  OpenEditor();
  ClickTab("TabMapChange");
  ClickButton(Editor().GetToolLayout(), "Set Roads");
  // Clears the road mode's messages so the check below sees only the switch to water.
  TakeLines();
  ClickButton(Editor().GetToolLayout(), "Set Water");
  EXPECT_TRUE(HasLine(TakeLines(), "Entering water edit mode"));
  EXPECT_EQ(Editor().m_editMode, kEditWater);
  EXPECT_EQ(CountButtons(Editor().GetValueLayout()), 3);
  // Water mode offers three values and no R, which belongs to the road values.
  EXPECT_TRUE(Buttons(Editor().GetValueLayout(), "R").empty());
  ClickButton(Editor().GetValueLayout(), "W");
  EXPECT_EQ(Editor().m_paintValue, 1);

  const int column = 20;
  const int row = 12;
  // With column 20 and row 12 the index is 12 * Width() + 20.
  const int tile = row * Width() + column;
  // Zeroed first so a 1 afterwards can only come from the click.
  Map().m_mapSpawn.m_waterLayer.m_values[static_cast<std::size_t>(tile)] = 0;
  const int roadBefore = Roads().m_values[static_cast<std::size_t>(tile)];
  Click(LookAt(column, row));
  EXPECT_EQ(Map().m_mapSpawn.m_waterLayer.m_values[static_cast<std::size_t>(tile)], 1);
  // The road layer at the same tile must not change while water is painted.
  EXPECT_EQ(Roads().m_values[static_cast<std::size_t>(tile)], roadBefore);
}

TEST_F(MapEditorTest, EachModePaintsItsValueIntoItsOwnLayerOnly) {
  struct Case {
    const char* set;
    const char* value;
    int written;
    MapClass MapSpawn::*layer;
  };
  // The value buttons write H as 2, R as 1, 3 as 3, W as 1 and X as -1; the last case shows a
  // negative value reaches the layer too.
  const std::vector<Case> cases = {{"Set Roads", "H", 2, &MapSpawn::m_roadLayer},
                                   {"Set Transit", "R", 1, &MapSpawn::m_transitLayer},
                                   {"Set Density", "3", 3, &MapSpawn::m_densityLayer},
                                   {"Set Water", "W", 1, &MapSpawn::m_waterLayer},
                                   {"Set Roads", "X", -1, &MapSpawn::m_roadLayer}};
  OpenEditor();
  ClickTab("TabMapChange");
  // The camera is placed once; every case clicks the same tile at the screen centre.
  const engine::Vec2 at = LookAt(24, 18);
  const std::size_t tile = static_cast<std::size_t>(18 * Width() + 24);
  for (const Case& c : cases) {
    // Every layer of the map is zeroed, so any nonzero value after the click was written by this
    // case.
    for (const auto& [key, layer] : Map().GetLayers()) layer->m_values[tile] = 0;
    ClickButton(Editor().GetToolLayout(), c.set);
    ClickButton(Editor().GetValueLayout(), c.value);
    Click(at);
    for (const auto& [key, layer] : Map().GetLayers()) {
      // The painted layer is found by comparing addresses with the member the case names.
      const bool painted = layer == &(Map().m_mapSpawn.*c.layer);
      EXPECT_EQ(layer->m_values[tile], painted ? c.written : 0) << c.set << " " << key;
    }
    // Leaving the mode here means the next case's set button enters its mode instead of toggling
    // off.
    ClickButton(Editor().GetToolLayout(), c.set);  // leaves the mode
    EXPECT_EQ(Editor().m_editMode, kEditNone);
  }
}

TEST_F(MapEditorTest, PaintingWithoutAValueButtonWritesZeroAndOnlyTheClickedTile) {
  OpenEditor();
  ClickTab("TabMapChange");
  ClickButton(Editor().GetToolLayout(), "Set Density");
  const int column = 30;
  const int row = 20;
  MapClass& density = Map().m_mapSpawn.m_densityLayer;
  // Filling with 2 makes the one tile the click writes stand out as the only 0.
  std::fill(density.m_values.begin(), density.m_values.end(), 2);
  Click(LookAt(column, row));
  EXPECT_EQ(density.m_values[static_cast<std::size_t>(row * Width() + column)], 0);
  // Exactly one zero proves the click wrote no neighbouring tile.
  EXPECT_EQ(std::count(density.m_values.begin(), density.m_values.end(), 0), 1);
}

TEST_F(MapEditorTest, ATabChangeLeavesTheEditModeSoClicksReachTheMapAgain) {
  OpenEditor();
  ClickTab("TabMapChange");
  ClickButton(Editor().GetToolLayout(), "Set Roads");
  ClickButton(Editor().GetValueLayout(), "H");
  ClickTab("TabFileEdit");
  EXPECT_EQ(Editor().m_editMode, kEditNone);
  // Checked after H was chosen in road mode, where H writes 2.
  EXPECT_EQ(Editor().m_paintValue, 2);  // the paint value stays for the next mode
  EXPECT_EQ(CountButtons(Editor().GetValueLayout()), 0);
  EXPECT_EQ(OverlayImages(), 0);
  // A copy taken before the click, so any change the click makes shows up in the comparison.
  const std::vector<int> before = Roads().m_values;
  Click(LookAt(25, 25));
  EXPECT_EQ(Roads().m_values, before);
}

TEST_F(MapEditorTest, TheEditorSpriteNamesFollowTheModeAndValue) {
  struct Case {
    int mode, value;
    const char* image;
  };
  // The image name is the layer's prefix followed by the value, minus sign included; kOrphanMark
  // in road mode gives EditorRoad-2.
  for (const Case& c : std::vector<Case>{{kEditRoads, -1, "EditorRoad-1"},
                                         {kEditTransit, 2, "EditorRoad2"},
                                         {kEditDensity, 3, "EditorDensity3"},
                                         {kEditWater, 1, "EditorWater1"},
                                         {kEditRoads, kOrphanMark, "EditorRoad-2"}}) {
    EXPECT_EQ(GetEditorImage(c.mode, c.value), c.image);
  }
  // An unknown number gives an empty name.
  EXPECT_EQ(GetEditorSpriteName(7), "");
  // Every picture the overlay of Fenholt's layers needs is drawn.
  for (const auto& [key, layer] : Map().GetLayers()) {
    // The mode comes from the layer's key; any key other than roads, pt and density is taken as
    // water.
    const int mode = key == "roads"     ? kEditRoads
                     : key == "pt"      ? kEditTransit
                     : key == "density" ? kEditDensity
                                        : kEditWater;
    for (int value : layer->m_values) {
      // Each value present in a shipped layer must have a texture, or the overlay would show a
      // missing image.
      EXPECT_FALSE(m_textures.GetTexturePath(GetEditorImage(mode, value)).empty()) << GetEditorImage(mode, value);
    }
  }
  // The orphan mark's image is checked apart, since no shipped layer holds that value.
  EXPECT_FALSE(m_textures.GetTexturePath("EditorRoad-2").empty());
}

TEST_F(MapEditorTest, SetLayerValueWritesOnlyInsideTheMap) {
  MapClass layer;
  // A 3 x 2 grid holds six tiles, indices 0 to 5.
  ResizeTileGrid(layer, 3, 2);
  struct Case {
    int index;
    bool written;
  };
  // Indices 0 and 5 are the first and last tiles; 6, -1 and 100 fall outside and must be refused.
  for (const Case& c : std::vector<Case>{{0, true}, {5, true}, {6, false}, {-1, false}, {100, false}}) {
    EXPECT_EQ(SetLayerValue(layer, c.index, 7, 3, 2), c.written) << c.index;
  }
  // Only the two accepted writes left a 7.
  EXPECT_EQ(layer.m_values, (std::vector<int>{7, 0, 0, 0, 0, 7}));
}

TEST_F(MapEditorTest, ALayerShorterThanTheMapShowsZeroForItsMissingTiles) {
  MapClass shortLayer;
  // Two values for a map of many tiles; the rest have no stored value.
  shortLayer.m_values = {1, 2};
  Editor().OpenTools();
  Editor().ShowEditLayer(shortLayer, kEditRoads);
  // The overlay still covers every tile of the map.
  EXPECT_EQ(OverlayImages(), Width() * Map().m_mapSize.y);
  Editor().ClearEditorOverlay();
  EXPECT_EQ(OverlayImages(), 0);
}

// ---- Orphans ----

TEST_F(MapEditorTest, OrphansAreTheNetworkTilesNoSearchReachesAndEachIsCountedOnce) {
  // A network of one long street, and an island of three street tiles behind
  // a ring of impassable tiles: only the island is orphaned; open ground and
  // the ring are no network and keep their values.
  std::fill(Roads().m_values.begin(), Roads().m_values.end(), 0);
  const int w = Width();
  // Columns 5 to 44 of row 10 make a street of 40 tiles valued 2.
  for (int column = 5; column < 45; ++column) Roads().m_values[static_cast<std::size_t>(10 * w + column)] = 2;
  const TileBounds bounds{0, 0, w, Map().m_mapSize.y};
  // The hexes within two steps of (50, 40) become impassable; the three island tiles are written
  // over them afterwards.
  for (const v2i& near : SurroundingHexes(v2i(50, 40), bounds, 2)) Roads().m_values[near.y * w + near.x] = -1;
  for (const v2i& tile : {v2i(50, 40), v2i(49, 40), v2i(51, 40)}) Roads().m_values[tile.y * w + tile.x] = 1;
  Editor().OpenTools();
  TakeLines();
  // Only the three island tiles are out of reach of the network, so three are reported and marked.
  EXPECT_EQ(Editor().CheckOrphans(kEditRoads, "costRoadOrphan"), 3);
  EXPECT_EQ(Ui().m_topDash->GetNotes().front().a_noteString, "Orphans found: 3");
  for (const v2i& tile : {v2i(50, 40), v2i(49, 40), v2i(51, 40)})
    EXPECT_EQ(Roads().m_values[tile.y * w + tile.x], kOrphanMark);
  EXPECT_EQ(std::count(Roads().m_values.begin(), Roads().m_values.end(), kOrphanMark), 3);
  // All 40 street tiles keep their value 2.
  EXPECT_EQ(std::count(Roads().m_values.begin(), Roads().m_values.end(), 2), 40);
  const std::vector<std::string> lines = TakeLines();
  EXPECT_TRUE(HasLine(lines, "Start nonzerohex check"));
  EXPECT_TRUE(HasLine(lines, "End orphans find: 3"));

  // A second check marks nothing new.
  EXPECT_EQ(Editor().CheckOrphans(kEditRoads, "costRoadOrphan"), 0);
  // Filling turns the three marks into -1, the same value as the ring around them.
  EXPECT_EQ(Editor().FillOrphans(kEditRoads), 3);
  EXPECT_EQ(Ui().m_topDash->GetNotes().front().a_noteString, "Orphans filled: 3");
  EXPECT_EQ(std::count(Roads().m_values.begin(), Roads().m_values.end(), kOrphanMark), 0);
  EXPECT_EQ(Roads().m_values[40 * w + 50], -1);
  // No marks are left, so a second fill finds nothing.
  EXPECT_EQ(Editor().FillOrphans(kEditRoads), 0);
}

TEST_F(MapEditorTest, ALayerWithoutNetworkHasNoOrphans) {
  MapClass& transit = Map().m_mapSpawn.m_transitLayer;
  std::fill(transit.m_values.begin(), transit.m_values.end(), 0);
  // One impassable tile and no positive tile, so the layer has no network at all.
  transit.m_values[3] = -1;
  Editor().OpenTools();
  EXPECT_EQ(Editor().CheckOrphans(kEditTransit, "costRailOrphan"), 0);
  EXPECT_EQ(transit.m_values[3], -1);
  EXPECT_EQ(std::count(transit.m_values.begin(), transit.m_values.end(), 0),
            static_cast<long>(transit.m_values.size()) - 1);
}

// ---- Fenholt's layers from its picture ----

TEST_F(MapEditorTest, TheAutoToolsGiveBackFenholtsShippedLayersFromItsPicture) {
  // Copies of the layers as loaded, to compare the rebuilt layers against.
  const MapClass shippedRoads = Roads();
  const MapClass shippedTransit = Map().m_mapSpawn.m_transitLayer;
  Editor().OpenTools();
  TakeLines();
  Editor().AutoRoadsFromImage();
  EXPECT_TRUE(HasLineStartingWith(TakeLines(), "mapCoordPosToNumForbidMarkers: "));
  int same = 0;
  for (std::size_t i = 0; i < Roads().m_values.size(); ++i) same += Roads().m_values[i] == shippedRoads.m_values[i];
  // At least 4051 tiles must match; a few may differ from the shipped layer.
  EXPECT_GT(same, 4050) << "of 4096 tiles";
  EXPECT_EQ(OverlayImages(), Width() * Map().m_mapSize.y);

  Editor().AutoTransitFromImage();
  const MapClass& transit = Map().m_mapSpawn.m_transitLayer;
  for (std::size_t i = 0; i < transit.m_values.size(); ++i) {
    // Only tiles valued 2 are compared: a tile is 2 in the rebuilt layer exactly when it is 2 in
    // the shipped one.
    EXPECT_EQ(transit.m_values[i] == 2, shippedTransit.m_values[i] == 2) << "tile " << i;
  }
  Editor().AutoDensity();
  const MapClass& density = Map().m_mapSpawn.m_densityLayer;
  for (std::size_t i = 0; i < density.m_values.size(); ++i) {
    const int value = density.m_values[i];
    EXPECT_TRUE(value >= -1 && value <= 3) << value;
    // Density is -1 exactly on tiles where roads or transit are negative.
    EXPECT_EQ(value == -1, Roads().m_values[i] < 0 || transit.m_values[i] < 0) << "tile " << i;
  }
}

TEST_F(MapEditorTest, WithoutTheCityPictureTheLayersStayAsTheyWere) {
  // Removes the picture from the working directory, so both image tools fail to read it.
  boost::filesystem::remove("art/map/CityFenholt.png");
  const std::vector<int> before = Roads().m_values;
  Editor().OpenTools();
  Editor().AutoRoadsFromImage();
  Editor().AutoTransitFromImage();
  // A failed read leaves the road layer untouched.
  EXPECT_EQ(Roads().m_values, before);
  EXPECT_EQ(Ui().m_topDash->GetNotes().front().a_noteString,
            "ERROR: The city picture could not be read, the layers are left as they were.");
}

// ---- Random names ----

TEST_F(MapEditorTest, PrintedNamesFillTenColumnsAndTellTheirLineOnHover) {
  WriteTextFile("extraData/namesPeople/TTLastNames.txt", "Ash\nBirch\n\nCedar\n");
  // The steps follow the scale as the names do: at 0.67 a step of the scale's square was too narrow for a name.
  for (float scale : {0.67f, 1.0f, 2.0f}) {
    m_options.a_uiScale = scale;
    Editor().OpenTools();
    Editor().PrintRandomNames("TTLastNames");
    const std::vector<engine::Node*> labels = Editor().GetNamesLayout()->getChildren();
    // 200 labels make 20 rows of 10.
    ASSERT_EQ(labels.size(), 200u);
    // The step is truncated to whole pixels: at 0.67, 130 * 0.67 is 87.1, giving 87; at 2.0 it
    // gives 260.
    const float step = static_cast<float>(static_cast<int>(130.0f * scale));
    EXPECT_FLOAT_EQ(labels[1]->getPosition().x, step);
    EXPECT_FLOAT_EQ(labels[9]->getPosition().x, 9 * step);
    // Label 10 starts the second row at x 0, one row step of -32.5 * scale down.
    EXPECT_FLOAT_EQ(labels[10]->getPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(labels[10]->getPosition().y, -32.5f * scale);
    // Label 199 sits in row 19; at scale 0.67 that is about -413.7, so a tolerance absorbs float
    // rounding.
    EXPECT_NEAR(labels[199]->getPosition().y, -19 * 32.5f * scale, 0.01f);
    for (engine::Node* node : labels) {
      const std::string name = dynamic_cast<engine::Label*>(node)->getString();
      EXPECT_TRUE(name == "Ash" || name == "Birch" || name == "Cedar") << name;
    }
  }
  m_options.a_uiScale = 1.0f;
  Editor().OpenTools();
  Editor().PrintRandomNames("TTLastNames");
  engine::Node* first = Editor().GetNamesLayout()->getChildren().front();
  // Hovering the first label shows which list and which line its name came from.
  Move(ScreenMiddle(first));
  const std::string tip = Ui().m_tooltip->GetText();
  const std::string name = dynamic_cast<engine::Label*>(first)->getString();
  const std::string line = name == "Ash" ? "0" : name == "Birch" ? "1" : "2";
  EXPECT_EQ(tip, "TTLastNames \nLine " + line);
}

TEST_F(MapEditorTest, AListFoundNowherePrintsEmptyNames) {
  Editor().OpenTools();
  // A missing name, a relative path and an empty name all give no list.
  for (const std::string& list : {std::string("NoSuchList"), std::string("../../data/version"), std::string("")}) {
    Editor().PrintRandomNames(list);
    ASSERT_EQ(Editor().GetNamesLayout()->getChildrenCount(), 200u) << list;
    // The layout is still filled with 200 labels, each showing an empty string.
    EXPECT_EQ(dynamic_cast<engine::Label*>(Editor().GetNamesLayout()->getChildren()[7])->getString(), "") << list;
  }
}

}  // namespace
