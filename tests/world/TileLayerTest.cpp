// The tile layer: sheets cut from the city picture, the edge pieces, the
// parts of the pictures made as the view comes near, the redraw queue, tile
// images baked into the sheets, and the site buttons.
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/HexGeometry.h"
#include "core/OptionsData.h"
#include "platform/engine/GLProgram.h"
#include "platform/engine/Image.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/testing/HeadlessRunner.h"
#include "platform/engine/ui/Layout.h"
#include "tests/core/DataStoreFixture.h"
#include "tests/core/SheetStoreFixture.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "world/MapM.h"
#include "scene/ShaderM.h"
#include "scene/TextureM.h"
#include "scene/TileEngine.h"
#include "scene/MyCam.h"
#include "scene/TileFull.h"

namespace {

namespace fs = boost::filesystem;
using Lines = std::vector<std::string>;

void WritePicture(const std::string& path, int w, int h) {
  fs::create_directories(fs::path(path).parent_path());
  std::vector<unsigned char> pixels(static_cast<std::size_t>(w * h * 4), 200);
  engine::Image image;
  ASSERT_TRUE(image.initWithRawData(pixels.data(), pixels.size(), w, h, true));
  ASSERT_TRUE(image.saveToFile(path));
}

class TileLayerTest : public SheetStoreTest {
 protected:
  void SetUp() override {
    SheetStoreTest::SetUp();
    m_runner = std::make_unique<engine::testing::HeadlessRunner>(1280.0f, 720.0f);
    WritePicture("art/cities/picture.png", 1000, 800);
    WritePicture("art/cities/edgeSide.png", 40, 80);
    WritePicture("art/cities/edgeLong.png", 80, 40);
    WritePicture("art/ui/HexagonBlankSquare.png", 8, 8);
    WritePicture("art/ui/tileA.png", 60, 60);
    WritePicture("art/sites/IconShop.png", 32, 32);
    WriteRecords("data/sites", "site",
                 "<site><id>601</id><stats active=\"1\"/><desc name=\"Shop\"/><image icon=\"IconShop\"/></site>");
    Build();
    m_textures.ScanArtFolders("");
    m_factory.InitFonts(&m_textures, &m_options, &m_shaders, nullptr);
    m_scene = new TileEngine();
    ASSERT_TRUE(m_scene->init());
    m_bundle.a_tileEngine = m_scene;
    m_bundle.a_textureM = &m_textures;
    m_bundle.a_optionsData = &m_options;
    m_bundle.a_shaderM = &m_shaders;
    m_bundle.a_uiFactory = &m_factory;
    m_bundle.a_xmlSheets = m_store.get();
    m_bundle.a_mapM = &m_map;
    m_shaders.InitShaderM();
    m_tiles.SetInfoGen(m_bundle);
    m_map.SetInfoGen(m_bundle);
  }
  void TearDown() override {
    m_tiles.ClearTileImages();
    m_factory.RemoveTrackedListeners();
    m_scene->release();
    m_runner.reset();
    SheetStoreTest::TearDown();
  }
  // The part a sprite of the layer shows.
  const TileFull::PicturePart& PartOf(const engine::Sprite* sprite) {
    static const TileFull::PicturePart kNone;
    for (const TileFull::PicturePart& part : m_tiles.GetPictureParts()) {
      if (part.sprite == sprite) return part;
    }
    ADD_FAILURE() << "no part shown by this sprite";
    return kNone;
  }
  // A map of columns x rows tiles in sheets of a quarter each way, with the picture.
  void Lay(int columns, int rows, const std::string& edge = "edgeSide", const std::string& longEdge = "edgeLong") {
    m_map.m_mapSize = v2i(columns, rows);
    m_tiles.InitTileFull(columns, rows, columns / 4, rows / 4);
    m_tiles.SetTileFullBaseMapSprite("picture", edge, edge, longEdge, longEdge);
  }

  std::unique_ptr<engine::testing::HeadlessRunner> m_runner;
  TextureM m_textures;
  OptionsData m_options;
  ShaderM m_shaders;
  UIFactory m_factory;
  TileEngine* m_scene = nullptr;
  InfoGen m_bundle;
  MapM m_map;
  TileFull m_tiles;
};

TEST_F(TileLayerTest, ASheetGridCutsThePictureWithItsTopSliceInTheTopRow) {
  Lay(100, 80);
  ASSERT_EQ(m_tiles.m_sheets.size(), 16u);
  EXPECT_EQ(m_tiles.m_sheets.begin()->first, 0);
  EXPECT_EQ(m_tiles.m_sheets.rbegin()->first, 15);
  const struct {
    int index;
    int column;
    int row;
    engine::Vec2 origin;
    engine::Rect slice;  // texture rect: the top of the picture is y 0
  } cases[] = {
      {0, 0, 0, {0, 0}, {0, 600, 250, 200}},
      {3, 3, 0, {3750, 0}, {750, 600, 250, 200}},
      {12, 0, 3, {0, 2340}, {0, 0, 250, 200}},
      {15, 3, 3, {3750, 2340}, {750, 0, 250, 200}},  // the top-right sheet, the top-right slice
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    const TileSprite& sheet = m_tiles.m_sheets.at(c.index);
    EXPECT_EQ(sheet.m_sheetColumn, c.column);
    EXPECT_EQ(sheet.m_sheetRow, c.row);
    EXPECT_EQ(sheet.m_origin, c.origin);
    EXPECT_EQ(sheet.m_zOrder, -100 - c.row);
    EXPECT_EQ(sheet.m_pictureName, "picture");
    ASSERT_NE(sheet.m_pictureSprite, nullptr);
    const TileFull::PicturePart& part = PartOf(sheet.m_pictureSprite);
    EXPECT_EQ(part.image, "picture");
    EXPECT_EQ(part.rect, c.slice);
    EXPECT_EQ(sheet.m_pictureSprite->getContentSize(), c.slice.size);
    EXPECT_EQ(sheet.m_pictureSprite->getCameraMask(), 2);
    // 25 x 20 tiles: the sheet is 1250 x 780 pixels, its picture centred on it
    // less half a tile.
    EXPECT_EQ(sheet.m_pictureSprite->getPosition(), c.origin + engine::Vec2(612.5f, 372.0f));
    // The render texture for baked tiles is made by the sheet's first redraw.
    EXPECT_EQ(sheet.m_renderTexture, nullptr);
    m_tiles.m_sheets.at(c.index).Redraw();
    ASSERT_NE(sheet.m_renderTexture, nullptr);
    EXPECT_EQ(sheet.m_renderTexture->getPixelsWide(), 25 * 50 + 60);
    EXPECT_EQ(sheet.m_renderTexture->getPixelsHigh(), 20 * 39 + 60);
    EXPECT_EQ(sheet.m_renderTexture->getPosition(), c.origin + engine::Vec2(625.0f, 390.0f));
    EXPECT_EQ(sheet.m_renderTexture->getLocalZOrder(), -c.row);
  }
  EXPECT_EQ(m_tiles.GetSheetIndexOfTile(99, 79), 15);
  EXPECT_EQ(m_tiles.GetSheetIndexOfTile(24, 19), 0);
  EXPECT_EQ(m_tiles.GetSheetIndexOfTile(25, 19), 1);
  EXPECT_EQ(m_tiles.m_siteLayer->getLocalZOrder(), 201);
  EXPECT_EQ(m_tiles.m_siteLayer->getCameraMask(), 2);
}

TEST_F(TileLayerTest, TopRowsBeyondTheLastSheetRowTakeNoTileImages) {
  Lay(100, 90);  // 22 rows a sheet, 4 sheet rows: rows 88 and 89 belong to no sheet
  EXPECT_EQ(m_tiles.m_sheets.size(), 16u);
  EXPECT_EQ(m_tiles.GetSheetIndexOfTile(10, 87), 12);
  EXPECT_EQ(m_tiles.GetSheetIndexOfTile(10, 88), -1);
  m_tiles.SetTileImage(10, 89, "tileA");  // nothing happens
  for (const auto& [index, sheet] : m_tiles.m_sheets) EXPECT_TRUE(sheet.m_tiles.empty());
  // The picture is still cut into the four sheet rows.
  EXPECT_EQ(PartOf(m_tiles.m_sheets.at(15).m_pictureSprite).rect, engine::Rect(750, 0, 250, 200));
  // 22 rows a sheet (even): no half tile is added to the sheet's width.
  EXPECT_EQ(m_tiles.m_sheets.at(0).GetPixelWidth(), 1250.0f);
  Lay(100, 84);  // 21 rows a sheet (odd): the odd rows' half tile is
  EXPECT_EQ(m_tiles.m_sheets.at(0).GetPixelWidth(), 1275.0f);
}

// Each edge is cut into four by four pieces, which cover together what the
// whole picture covers: twice its size, placed by its position and anchor as
// its four strips along the height (the sides) or width (top and bottom) are.
TEST_F(TileLayerTest, TheEdgesAreCutIntoPiecesAroundThePicture) {
  Lay(100, 80);
  const engine::Rect picture = m_tiles.GetPictureBounds();
  EXPECT_EQ(picture, engine::Rect(0, 0, 1000, 800));
  EXPECT_EQ(m_tiles.GetCameraBounds(), engine::Rect(-4000, -2000, 9000, 4800));
  const struct {
    int key;
    engine::Rect part;  // in the picture, y down from its top
    engine::Rect box;   // on the map
  } cases[] = {
      // Left, 40 x 80 at (-11, H/2 - 18) anchored at its right middle: x -91..-11, y 302..462.
      {0, {0, 0, 10, 20}, {-91, 422, 20, 40}},
      {15, {30, 60, 10, 20}, {-31, 302, 20, 40}},
      // Right at (987, 382) anchored at its left middle.
      {100, {0, 0, 10, 20}, {987, 422, 20, 40}},
      // Top, 80 x 40 at (W/2 - 12, H - 19) anchored at its bottom middle: x 408..568, y 781..861.
      {200, {0, 0, 20, 10}, {408, 841, 40, 20}},
      // Bottom at (488, -17) anchored at its top middle: y -97..-17.
      {315, {60, 30, 20, 10}, {528, -97, 40, 20}},
  };
  EXPECT_EQ(m_tiles.m_edgePieces.size(), 64u);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    engine::Sprite* piece = m_tiles.m_edgePieces.at(c.key);
    EXPECT_EQ(PartOf(piece).rect, c.part);
    EXPECT_EQ(piece->getBoundingBox(), c.box);
    EXPECT_EQ(piece->getScale(), 2.0f);
    EXPECT_EQ(piece->getLocalZOrder(), -500);
    EXPECT_EQ(piece->getCameraMask(), 2);
  }
  // The pieces of an edge leave no gap: their areas add up to the whole picture's.
  float leftArea = 0.0f;
  for (int key = 0; key < 16; ++key) {
    const engine::Rect box = m_tiles.m_edgePieces.at(key)->getBoundingBox();
    EXPECT_TRUE(box.getMinX() >= -91 && box.getMaxX() <= -11 && box.getMinY() >= 302 && box.getMaxY() <= 462) << key;
    leftArea += box.size.width * box.size.height;
  }
  EXPECT_EQ(leftArea, 80.0f * 160.0f);
  // Every picture slice and piece has a state of its own with the map shader.
  const std::vector<engine::Sprite*> shaded = m_tiles.GetShadedSprites();
  EXPECT_EQ(shaded.size(), 16u + 64u);
  for (engine::Sprite* sprite : shaded) {
    ASSERT_NE(sprite->getGLProgramState(), nullptr);
    EXPECT_EQ(sprite->getGLProgramState()->getGLProgram(), m_shaders.GetGrayVariableProgram());
    EXPECT_EQ(sprite->getGLProgramState()->getUniformFloat("lightXer"), 1.0f);
  }
  EXPECT_NE(shaded[0]->getGLProgramState(), shaded[1]->getGLProgramState());
}

// A part of a picture (millions of pixels in a city) gets its texture once
// the view comes near it; the rest waits for the view to be whole.
TEST_F(TileLayerTest, APartGetsItsPictureWhenTheViewComesNear) {
  MyCam camera;  // 1280 x 720 at zoom 1
  m_bundle.a_myCam = &camera;
  m_tiles.SetInfoGen(m_bundle);
  Lay(100, 80);
  ASSERT_EQ(m_tiles.GetPictureParts().size(), 16u + 64u);
  const auto count = [this](const engine::Rect& view, bool made) {
    int parts = 0;
    for (const TileFull::PicturePart& part : m_tiles.GetPictureParts()) {
      EXPECT_EQ(part.made, part.sprite->getTexture() != nullptr);
      if (part.sprite->getBoundingBox().intersectsRect(view) && part.made == made) ++parts;
    }
    return parts;
  };
  const engine::Rect everywhere(-1e6f, -1e6f, 2e6f, 2e6f);
  EXPECT_EQ(count(everywhere, true), 0);

  camera.SetPosition(engine::Vec2(-60.0f, 400.0f));  // the left edge and the first sheets
  const engine::Rect view = camera.GetVisibleRect(0.0f, 0.0f);
  const float margin = TileFull::kPartLoadMargin;
  const engine::Rect near = camera.GetVisibleRect(margin, margin);
  ASSERT_GT(count(view, false), 0);
  EXPECT_FALSE(m_tiles.IsViewWhole());
  m_tiles.AskForPicturesInView();
  EXPECT_EQ(count(everywhere, true), 0) << "asking makes nothing";
  const int nearParts = count(near, false);
  EXPECT_EQ(m_tiles.LoadPicturesInView(), nearParts);
  EXPECT_EQ(count(near, false), 0);
  EXPECT_EQ(count(everywhere, true), nearParts);
  EXPECT_TRUE(m_tiles.IsViewWhole());
  // A part shows its own texture inside the border, at its size; the
  // texture's size is the part's with its border, rounded up to whole halvings.
  engine::Sprite* piece = m_tiles.m_edgePieces.at(5);
  EXPECT_EQ(piece->getTextureRect(), engine::Rect(1, 1, 10, 20));
  EXPECT_EQ(piece->getTexture()->getContentSize(), engine::Size(16, 24));
  EXPECT_EQ(piece->getBoundingBox().size, engine::Size(20, 40));
  m_bundle.a_myCam = nullptr;
}

TEST_F(TileLayerTest, EdgesSwitchedOffOrMissingDrawNothingButTheBoundsStay) {
  m_options.a_turnOffMapEdge = true;
  Lay(100, 80);
  EXPECT_TRUE(m_tiles.m_edgePieces.empty());
  EXPECT_EQ(m_tiles.GetPictureParts().size(), 16u);
  EXPECT_EQ(m_tiles.GetCameraBounds(), engine::Rect(-4000, -2000, 9000, 4800));

  TileFull other;
  other.SetInfoGen(m_bundle);
  m_options.a_turnOffMapEdge = false;
  other.InitTileFull(100, 80, 25, 20);
  TakeLines();
  other.SetTileFullBaseMapSprite("picture", "noSuchEdge", "", "edgeLong", "edgeLong");
  EXPECT_EQ(LinesStartingWith(TakeLines(), "WARNING:"),
            (Lines{"WARNING:Could not create texture! Probably too big, not drawing: noSuchEdge",
                   "WARNING:Could not create texture! Probably too big, not drawing: "}));
  EXPECT_EQ(other.m_edgePieces.size(), 32u);
  other.ClearTileImages();
  EXPECT_TRUE(other.GetPictureParts().empty());
}

// A changed layer shows first where the player looks: a queued sheet in view
// is drawn before those queued ahead of it out of view.
TEST_F(TileLayerTest, AQueuedSheetInViewIsRedrawnBeforeThoseOutOfView) {
  MyCam camera;  // 1280 x 720 at zoom 1, over the map's first sheets
  m_bundle.a_myCam = &camera;
  m_tiles.SetInfoGen(m_bundle);
  Lay(100, 80);
  const int last = static_cast<int>(m_tiles.m_sheets.rbegin()->first);
  m_tiles.QueueTileRedraw(last);
  m_tiles.QueueTileRedraw(0);
  m_tiles.UpdateVisibleTiles();
  EXPECT_EQ(m_tiles.m_redrawQueue, std::list<int>{last});
  m_tiles.UpdateVisibleTiles();
  EXPECT_TRUE(m_tiles.m_redrawQueue.empty());
  m_bundle.a_myCam = nullptr;
}

TEST_F(TileLayerTest, QueuedSheetsRedrawOneAtATimeWithTheirTileImages) {
  Lay(100, 80);
  EXPECT_EQ(m_tiles.QueueTileRedraw(3), 1);
  EXPECT_EQ(m_tiles.QueueTileRedraw(5), 2);
  EXPECT_EQ(m_tiles.QueueTileRedraw(3), 0);
  EXPECT_EQ(m_tiles.m_redrawQueue, (std::list<int>{3, 5}));

  // Sheet 3 holds tiles 75..99 of rows 0..19: two images at cells (1, 1) and (2, 1).
  m_tiles.SetTileImage(76, 1, "tileA");
  m_tiles.SetTileImage(77, 1, "tileA");
  TileSprite& sheet = m_tiles.m_sheets.at(3);
  ASSERT_EQ(sheet.m_tiles.size(), 2u);
  engine::Sprite* first = sheet.m_tiles.at(26).front();
  engine::Sprite* second = sheet.m_tiles.at(27).front();
  EXPECT_EQ(first->getPosition(), engine::Vec2(25 + 50 + 30, 39 + 30));  // odd cell row: half a tile right
  EXPECT_EQ(first->getCameraMask(), 2);

  // A sheet's texture shows only once a redraw has put tiles in it.
  for (const auto& [index, any] : m_tiles.m_sheets) {
    EXPECT_TRUE(!any.m_renderTexture || !any.m_renderTexture->isVisible()) << index;
  }
  m_tiles.UpdateVisibleTiles();
  EXPECT_EQ(m_tiles.m_redrawQueue, std::list<int>{5});
  // Cells are drawn in decreasing index order.
  EXPECT_EQ(sheet.m_renderTexture->getDrawnSinceClear(), (std::vector<engine::Node*>{second, first}));
  EXPECT_TRUE(sheet.m_renderTexture->isVisible());
  m_tiles.UpdateVisibleTiles();
  EXPECT_TRUE(m_tiles.m_redrawQueue.empty());
  EXPECT_TRUE(m_tiles.m_sheets.at(5).m_renderTexture->getDrawnSinceClear().empty());
  EXPECT_FALSE(m_tiles.m_sheets.at(5).m_renderTexture->isVisible());

  // Emptied cells and a redraw: hidden again.
  sheet.SetImage({}, 1, 1);
  sheet.SetImage({}, 2, 1);
  m_tiles.QueueTileRedraw(3);
  m_tiles.UpdateVisibleTiles();
  EXPECT_TRUE(sheet.m_renderTexture->getDrawnSinceClear().empty());
  EXPECT_FALSE(sheet.m_renderTexture->isVisible());
}

TEST_F(TileLayerTest, ACellKeepsOnlyItsNamedImages) {
  Lay(100, 80);
  TileSprite& sheet = m_tiles.m_sheets.at(0);
  sheet.SetImage({"", "tileA"}, 2, 2);
  ASSERT_EQ(sheet.m_tiles.at(2 * 25 + 2).size(), 1u);
  EXPECT_EQ(sheet.m_tiles.at(52).front()->getTexture()->getContentSize(), engine::Size(60, 60));
  sheet.SetImage({"tileA", "missing"}, 2, 2);
  EXPECT_EQ(sheet.m_tiles.at(52).size(), 2u);
  EXPECT_EQ(sheet.m_tiles.at(52).back()->getTexture()->getContentSize(), engine::Size(8, 8));  // the placeholder
  sheet.SetImage({}, 2, 2);
  EXPECT_TRUE(sheet.m_tiles.at(52).empty());
}

TEST_F(TileLayerTest, SitesGetAButtonOnTheirTileAndLoseIt) {
  Lay(100, 80);
  Site site;
  site.a_siteID = 7;
  site.a_siteObjInfoID = 601;
  site.a_siteIntPos = 3 * 100 + 4;
  m_tiles.AddMapSiteSprite(site.a_siteIntPos, site);
  const std::shared_ptr<UIButton> button = m_tiles.GetSiteButton(304);
  ASSERT_TRUE(button);
  EXPECT_EQ(button->a_back->getParent(), m_tiles.m_siteLayer);
  EXPECT_EQ(button->a_back->getPosition(), engine::Vec2(225, 117));
  EXPECT_EQ(button->a_back->getCameraMask(), 2);
  EXPECT_EQ(button->a_icon->getCameraMask(), 2);
  EXPECT_EQ(button->a_back->getTexture()->getContentSize(), engine::Size(32, 32));  // the site's icon
  EXPECT_EQ(button->a_label->getString(), "");

  // A second site on the tile replaces the button.
  m_tiles.AddMapSiteSprite(304, site);
  EXPECT_EQ(m_tiles.m_siteLayer->getChildrenCount(), 1u);
  m_tiles.RemoveMapSiteSprite(304);
  EXPECT_EQ(m_tiles.m_siteLayer->getChildrenCount(), 0u);
  EXPECT_FALSE(m_tiles.GetSiteButton(304));
  m_tiles.RemoveMapSiteSprite(304);  // nothing there: nothing happens
}

// Once the view is whole, the parts get their smaller copies one a call, those
// in view first; none before, and nothing is left to do after the last.
// Once the view is whole, every part gets its picture's own pixels, one a
// call: those in view first, then the rest of the map (made as they come).
TEST_F(TileLayerTest, OnceTheViewIsWholeEveryPartIsMadeWholeOneACallThoseInViewFirst) {
  MyCam camera;  // 1280 x 720 at zoom 1
  m_bundle.a_myCam = &camera;
  m_tiles.SetInfoGen(m_bundle);
  Lay(100, 80);
  camera.SetPosition(engine::Vec2(-60.0f, 400.0f));
  const engine::Rect view = camera.GetVisibleRect(0.0f, 0.0f);
  const auto whole = [this](bool inView, const engine::Rect& view) {
    int parts = 0;
    for (const TileFull::PicturePart& part : m_tiles.GetPictureParts()) {
      parts += part.whole && part.sprite->getBoundingBox().intersectsRect(view) == inView;
    }
    return parts;
  };
  EXPECT_FALSE(m_tiles.MakeNextPartWhole()) << "the view is not whole yet";
  m_tiles.LoadPicturesInView();
  ASSERT_TRUE(m_tiles.IsViewWhole());
  int inView = 0;
  for (const TileFull::PicturePart& part : m_tiles.GetPictureParts()) {
    inView += part.made && part.sprite->getBoundingBox().intersectsRect(view);
  }
  ASSERT_GT(inView, 1);
  // A call a part in view (one out of view that shows the same picture's
  // part, the top and bottom edges here, comes with it) until all are whole.
  int calls = 0;
  while (whole(true, view) < inView && calls < inView) {
    ASSERT_TRUE(m_tiles.MakeNextPartWhole());
    ++calls;
    EXPECT_EQ(whole(true, view), calls);
  }
  EXPECT_EQ(whole(true, view), inView);
  const std::size_t parts = m_tiles.GetPictureParts().size();
  while (m_tiles.MakeNextPartWhole() && calls < static_cast<int>(parts)) ++calls;
  EXPECT_FALSE(m_tiles.MakeNextPartWhole());
  EXPECT_EQ(whole(true, view) + whole(false, view), static_cast<int>(parts));
  for (const TileFull::PicturePart& part : m_tiles.GetPictureParts()) EXPECT_TRUE(part.made);
  m_bundle.a_myCam = nullptr;
}

}  // namespace
