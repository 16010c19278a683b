// The city drawn in a real window (GL back end under Xvfb): the picture with
// its water and marsh where the map has them, the site buttons over it, the
// map shader working, and the real program showing the same city.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <boost/filesystem.hpp>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/HexGeometry.h"
#include "platform/engine/GLProgram.h"
#include "platform/engine/Image.h"
#include "platform/engine/testing/HeadlessRunner.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/ui/Layout.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/ScreenProbe.h"
#include "tests/world/GLGameFixture.h"
#include "ui/framework/UI.h"
#include "world/MapM.h"
#include "scene/MyCam.h"
#include "scene/TileFull.h"

namespace {


std::size_t DistinctColours(const engine::Image& image) {
  std::set<unsigned> colours;
  for (int y = 0; y < image.getHeight(); y += 2) {
    for (int x = 0; x < image.getWidth(); x += 2) {
      const engine::Color4B p = image.getPixel(x, y);
      colours.insert(static_cast<unsigned>(p.r) << 16 | static_cast<unsigned>(p.g) << 8 | p.b);
    }
  }
  return colours.size();
}

class GLCityMap : public GLGameFixture {
 protected:
  int StartFrames() const override { return 90; }
  engine::Vec2 ScreenOfTile(int column, int row) { return ScreenOf(HexToPixel(column, row)); }
  engine::RefPtr<engine::Image> Shot() {
    engine::RefPtr<engine::Image> image = m_runner->capture();
    return image;
  }
};

TEST_F(GLCityMap, ThePictureShowsWaterAndMarshWhereTheMapHasThemWithTheSiteButtonsOverIt) {
  ASSERT_TRUE(m_shaders.GetGrayVariableProgram()->isUsable());  // the map shader compiled
  // The map alone: the top bar and the member cards cover its top and bottom.
  Bundle().a_ui->setVisible(false);
  m_runner->step();
  engine::RefPtr<engine::Image> shot = Shot();
  ASSERT_TRUE(shot);
  ASSERT_EQ(shot->getWidth(), kW);
  EXPECT_GT(DistinctColours(*shot), 300u) << "a blank or placeholder screen";

  // The harbour to the east is water, the marsh to the west green.
  const MapM& map = *Bundle().a_mapM;
  ASSERT_EQ(GetTileValue(map.m_mapSpawn.m_waterLayer, 32 * map.m_mapSize.x + 61), 2);
  const Colour sea = MeanAround(*shot, ScreenOfTile(61, 32));
  EXPECT_GT(sea.b, sea.r + 20) << sea.r << " " << sea.g << " " << sea.b;
  ASSERT_EQ(GetTileValue(map.m_mapSpawn.m_densityLayer, 10 * map.m_mapSize.x + 2), 0);
  const Colour marsh = MeanAround(*shot, ScreenOfTile(2, 10));
  EXPECT_GT(marsh.g, marsh.b + 10) << marsh.r << " " << marsh.g << " " << marsh.b;

  // Every site in view has its button drawn over the picture: hiding the
  // site layer changes what is seen there.
  TileFull& tiles = *Bundle().a_tileFull;
  std::vector<engine::Vec2> sites;
  for (const auto& [id, site] : map.m_mapSites.m_sites) {
    const engine::Vec2 at = ScreenOfTile(site.a_siteIntPos % map.m_mapSize.x, site.a_siteIntPos / map.m_mapSize.x);
    if (at.x > 10 && at.x < kW - 10 && at.y > 10 && at.y < kH - 10) sites.push_back(at);
  }
  ASSERT_GE(sites.size(), 3u);
  tiles.m_siteLayer->setVisible(false);
  m_runner->step();
  engine::RefPtr<engine::Image> bare = Shot();
  for (const engine::Vec2& at : sites) {
    EXPECT_GT(Difference(MeanAround(*shot, at, 6), MeanAround(*bare, at, 6)), 30.0) << at.x << ", " << at.y;
  }

  // The dark mode dims the picture through the shader's light uniform.
  m_options.a_isDarkMode = true;
  Bundle().a_myCam->ApplyView(0.0f);
  m_runner->step();
  engine::RefPtr<engine::Image> dark = Shot();
  const Colour dimmed = MeanAround(*dark, ScreenOfTile(61, 32));
  EXPECT_LT(dimmed.b, sea.b * 0.85);
  EXPECT_GT(dimmed.b, sea.b * 0.55);
}

TEST_F(GLCityMap, ATileImageBakedIntoItsSheetShowsOverThePicture) {
  // Nothing baked yet: no sheet's texture is drawn over the picture.
  TileFull& tiles = *Bundle().a_tileFull;
  for (const auto& [index, sheet] : tiles.m_sheets) {
    EXPECT_TRUE(!sheet.m_renderTexture || !sheet.m_renderTexture->isVisible()) << index;
  }

  std::vector<unsigned char> magenta(40 * 40 * 4, 255);
  for (std::size_t i = 1; i < magenta.size(); i += 4) magenta[i] = 0;
  engine::Image picture;
  ASSERT_TRUE(picture.initWithRawData(magenta.data(), magenta.size(), 40, 40, true));
  boost::filesystem::create_directories("art/test");
  ASSERT_TRUE(picture.saveToFile("art/test/TileMagenta.png"));
  m_textures.ScanArtFolders("");

  const v2i tile = PixelToHex(Bundle().a_myCam->GetPosition());
  const engine::Vec2 at = ScreenOfTile(tile.x, tile.y);
  tiles.SetTileImage(tile.x, tile.y, "TileMagenta");
  tiles.QueueTileRedraw(tiles.GetSheetIndexOfTile(tile.x, tile.y));
  // The queue is worked every 64 ms, and the tile drawn again once its picture is read.
  const auto isMagenta = [](const Colour& c) { return c.r > 200.0 && c.g < 60.0 && c.b > 200.0; };
  Colour shown = MeanAround(*Shot(), at, 2);
  for (int frame = 0; frame < 300 && !isMagenta(shown); ++frame) {
    m_runner->runFrames(1);
    shown = MeanAround(*Shot(), at, 2);
  }
  EXPECT_GT(shown.r, 200.0) << shown.r << " " << shown.g << " " << shown.b;
  EXPECT_LT(shown.g, 60.0);
  EXPECT_GT(shown.b, 200.0);
}

// The real program: a screenshot after some frames shows the city.
TEST(GLCityMapProgram, TheRealProgramShowsTheCityInItsWindow) {
  if (!GLRequired()) GTEST_SKIP() << "runs under Xvfb only";
  ScopedWorkDir dir;
  PrepareProgramFolder();
  WriteTextFile("steps.txt", "wait 90\nsettle 600\nscreenshot city.png\nwait 1\nquit\n");
  const std::string command = std::string("QUILLMARSH_SCRIPT=steps.txt ") + QM_GAME_BINARY + " > console.txt 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << ReadWholeFile("console.txt");
  const std::string console = ReadWholeFile("console.txt");
  EXPECT_EQ(console.find("running headless"), std::string::npos) << console;
  engine::Image shot;
  ASSERT_TRUE(shot.initWithImageFile("city.png")) << console;
  EXPECT_GT(DistinctColours(shot), 300u);
  // The game opens on the middle of Fenholt: the harbour's water on the
  // right, the marsh's green (with its creeks) on the left.
  const Colour right = MeanAround(shot, engine::Vec2(shot.getWidth() - 20.0f, shot.getHeight() / 2.0f), 8);
  const Colour left = MeanAround(shot, engine::Vec2(160.0f, shot.getHeight() / 2.0f), 150);
  EXPECT_GT(right.b, right.r + 20) << right.r << " " << right.g << " " << right.b;
  EXPECT_GT(left.g, left.b + 10) << left.r << " " << left.g << " " << left.b;
  EXPECT_NE(console.find("InitTileEngine End"), std::string::npos);
}

}  // namespace
