// The map's life: buoys on Fenholt's deep water, boats sailing water routes,
// clouds and planes in the sky, and nothing at all (nor a crash) on maps
// without water or without size.
#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <string>
#include <vector>

#include "core/HexGeometry.h"
#include "platform/engine/Action.h"
#include "platform/engine/Sprite.h"
#include "tests/world/GameFixture.h"
#include "world/MapM.h"
#include "scene/MapSprites.h"
#include "world/PathM.h"
#include "scene/TileFull.h"

namespace {

class MapSpritesTest : public GameFixture {
 protected:
  MapSprites& Sprites() { return Bundle().a_tileFull->m_mapSprites; }
  const MapM& Map() { return *Bundle().a_mapM; }
  int Water(int tile) { return GetTileValue(Map().m_mapSpawn.m_waterLayer, tile); }
  // Turns a pixel position into hex coordinates and then into a row-major tile index using the map
  // width; for example, hex (5, 2) on a map 100 wide gives tile 205.
  int TileAt(const engine::Vec2& position) {
    const v2i hex = PixelToHex(position);
    return hex.y * Map().m_mapSize.x + hex.x;
  }
  // Calls of the step a second apart, so every call may add a sprite.
  void StepSeconds(MapSprites& sprites, int seconds) {
    // The engine clock moves a full second before each call, so every AddSprites call runs one
    // second after the previous one.
    for (int i = 0; i < seconds; ++i) {
      engine::Clock::advanceMicros(1000000);
      sprites.AddSprites();
    }
  }
  std::vector<engine::Node*> SceneChildrenNamed(const std::string& name) {
    std::vector<engine::Node*> found;
    for (engine::Node* child : m_scene->getChildren()) {
      if (child->getName() == name) found.push_back(child);
    }
    return found;
  }
};

TEST_F(MapSpritesTest, FenholtHasBuoysOnItsDeepWaterAndASeaplaneAirport) {
  ASSERT_TRUE(StartGame());
  const MapSprites& sprites = Sprites();
  // Every tile within two steps of a deep tile is water.
  ASSERT_EQ(sprites.m_deepWater.size(), 308u);
  // The bounds clip the neighbour search to the map, so tiles at the edge are checked only against
  // neighbours that exist.
  const TileBounds bounds{0, 0, Map().m_mapSize.x, Map().m_mapSize.y};
  for (const int tile : sprites.m_deepWater) {
    // Splits the row-major index back into column and row; on a width of 100, tile 205 gives (5,
    // 2).
    const v2i centre(tile % bounds.width, tile / bounds.width);
    for (const v2i& hex : SurroundingHexes(centre, bounds, 2)) ASSERT_GE(Water(hex.y * bounds.width + hex.x), 1) << tile;
  }
  // 308 deep tiles: three buoys, each on a deep tile, drawn by the map camera.
  ASSERT_EQ(sprites.m_trackedSprites.size(), 3u);
  for (engine::Sprite* buoy : sprites.m_trackedSprites) {
    EXPECT_EQ(buoy->getParent(), m_scene);
    EXPECT_EQ(buoy->getCameraMask(), 2);
    EXPECT_FLOAT_EQ(buoy->getScale(), 0.5f);
    // A non-zero count means the buoy's pixel position maps back onto one of the deep tiles.
    EXPECT_TRUE(std::count(sprites.m_deepWater.begin(), sprites.m_deepWater.end(), TileAt(buoy->getPosition())));
  }
  ASSERT_EQ(sprites.m_airports.size(), 1u);
  // Airports are keyed by their number, here 1; the middle and end points are the pixel pairs read
  // from the city record.
  EXPECT_EQ(sprites.m_airports.at(1).middle, v2i(3080, 1900));
  EXPECT_EQ(sprites.m_airports.at(1).end, v2i(3080, 1050));
  EXPECT_TRUE(HasLineStartingWith(TakeLines(), "Set wind direction: "));
}

TEST_F(MapSpritesTest, BoatsCloudsAndPlanesComeToFenholtOverWaterAndSky) {
  ASSERT_TRUE(StartGame());
  MapSprites& sprites = Sprites();
  // The picture bounds are the sky that the cloud start positions are checked against.
  const engine::Rect sky = Bundle().a_tileFull->GetPictureBounds();
  int clouds = 0, planes = 0, boats = 0;
  // Stops early once enough clouds, planes and boats have been seen, and runs for at most 600
  // simulated seconds.
  for (int second = 0; second < 600 && (clouds < 3 || planes < 2 || boats < 2); ++second) {
    StepSeconds(sprites, 1);
    for (engine::Sprite* sprite : sprites.m_trackedSprites) {
      if (sprite->getNumberOfRunningActions() == 0) continue;
      // Opacity 0 marks a sprite not yet counted; x above 0 leaves out clouds at the left edge,
      // where cloud paths end.
      if (sprite->getName() == "cloud" && sprite->getOpacity() == 0 && sprite->getPosition().x > 0.0f) {
        // A new cloud: it starts on the right edge, or where it enters at the top or bottom.
        const engine::Vec2 at = sprite->getPosition();
        EXPECT_TRUE(at.x <= sky.size.width && at.y >= 0.0f && at.y <= sky.size.height) << at.x << "," << at.y;
        EXPECT_EQ(sprite->getLocalZOrder(), 500);
        ++clouds;
        // Raising the opacity to 1 marks the sprite as counted, so later seconds do not count it
        // again.
        sprite->setOpacity(1);  // counted
      }
      if (sprite->getName() == "plane" && sprite->getOpacity() == 0) {
        EXPECT_EQ(sprite->getLocalZOrder(), 499);
        ++planes;
        sprite->setOpacity(1);
      }
    }
    // Keeps the largest number of boats present at once, because boats are removed when they
    // arrive.
    boats = static_cast<int>(std::max<std::size_t>(boats, sprites.m_boats.size()));
    // Every tile left on every boat's path must have water value 2.
    for (const auto& [id, path] : sprites.m_boatPaths) {
      for (const int tile : path) ASSERT_EQ(Water(tile), 2) << "boat " << id << " tile " << tile;
    }
  }
  EXPECT_GE(clouds, 3);
  EXPECT_GE(planes, 2);
  EXPECT_GE(boats, 1);
  // Boats still sailing at the end must sit on a tile with water value 2.
  for (const auto& [id, boat] : sprites.m_boats) {
    EXPECT_EQ(boat->getCameraMask(), 2);
    EXPECT_EQ(Water(TileAt(boat->getPosition())), 2);
  }
}

TEST_F(MapSpritesTest, BuoysCountOnePerHundredDeepTilesAndNothingComesToMapsWithoutWaterOrSize) {
  ASSERT_TRUE(StartGame());
  // Buoys come one per hundred deep tiles, rounded down: 250 deep tiles give 2 and 99 give 0. A
  // map made wholly of water counts every tile as deep, edges included, whether its water value is
  // 1 or 2.
  const struct {
    const char* name;
    int columns, rows, water;
    std::size_t deep, buoys;
  } cases[] = {
      {"250 tiles of water", 25, 10, 2, 250, 2},
      {"99 tiles of water", 11, 9, 1, 99, 0},
      {"dry land", 8, 8, 0, 0, 0},
      {"no size at all", 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // This is a local map, not the game's; each layer is resized to the case's size before the
    // water layer is filled.
    MapM map;
    map.m_mapSize = v2i(c.columns, c.rows);
    for (auto& [key, layer] : map.GetLayers()) ResizeTileGrid(*layer, c.columns, c.rows);
    std::fill(map.m_mapSpawn.m_waterLayer.m_values.begin(), map.m_mapSpawn.m_waterLayer.m_values.end(), c.water);
    MapSprites sprites;
    // The sprites start from a copy of the game bundle, with only the map and the tile view
    // replaced.
    sprites.m_infoGen = Bundle();
    sprites.m_infoGen.a_mapM = &map;
    sprites.m_infoGen.a_tileFull = nullptr;  // and no sky
    sprites.InitMapSpriteStartingStuff();
    EXPECT_EQ(sprites.m_deepWater.size(), c.deep);
    EXPECT_EQ(sprites.m_trackedSprites.size(), c.buoys);
    // Three hundred seconds of steps must add no cloud or plane, so the tracked count stays at the
    // buoys alone.
    StepSeconds(sprites, 300);
    EXPECT_EQ(sprites.m_trackedSprites.size(), c.buoys);  // no cloud, no plane
    if (c.deep == 0) {
      EXPECT_TRUE(sprites.m_boats.empty());
    }
    // Detaches this case's sprites, so the game scene does not keep them after the case's objects
    // go out of scope.
    for (auto& [id, boat] : sprites.m_boats) boat->removeFromParent();
    for (engine::Sprite* sprite : sprites.m_trackedSprites) sprite->removeFromParent();
  }
}

TEST_F(MapSpritesTest, AirportsAreReadFromThreeDownToOneAndAZeroEndLeavesOneOut) {
  // The city file is rewritten so that it lists three airports, with airport 2 given a zero end
  // point.
  const std::string city = ReadWholeFile("data/cities/cities.xml");
  const std::string points = "airport1MidVEC=\"3080,1900\" airport1EndVEC=\"3080,1050\"";
  ASSERT_NE(city.find(points), std::string::npos);
  std::string changed = city;
  changed.replace(changed.find(points), points.size(),
                  "airport1MidVEC=\"10,20\" airport1EndVEC=\"30,40\" airport2MidVEC=\"5,5\" airport2EndVEC=\"0,0\" "
                  "airport3MidVEC=\"1,2\" airport3EndVEC=\"3,4\"");
  WriteTextFile("data/cities/cities.xml", changed);
  ASSERT_TRUE(StartGame());
  const auto& airports = Sprites().m_airports;
  // Airport 2, with its (0, 0) end, is left out, so only airports 1 and 3 are read.
  ASSERT_EQ(airports.size(), 2u);
  EXPECT_EQ(airports.at(1).end, v2i(30, 40));
  EXPECT_EQ(airports.at(3).middle, v2i(1, 2));
  EXPECT_EQ(airports.count(2), 0u);
}

TEST(CloudPaths, ACloudIsCutToThePictureOrNotMadeAtAll) {
  const float width = 3200.0f, height = 2496.0f;
  const struct {
    const char* name;
    int y0, y1;
    bool made;
    v2i start, end;
    float duration;
    int bobs;
  } cases[] = {
      {"straight across", 1000, 1200, true, {3200, 1000}, {0, 1200}, 32.0f, 10},
      {"wholly above", 2600, 2700, false, {}, {}, 0.0f, 0},
      {"wholly below", -5, 0, false, {}, {}, 0.0f, 0},
      // Crossing the top halfway: half the time, half the bobs.
      {"leaving at the top halfway", 2396, 2596, true, {3200, 2396}, {1600, 2496}, 16.0f, 5},
      {"leaving at the bottom", 100, -300, true, {3200, 100}, {2400, 0}, 8.0f, 2},
      {"entering from below", -100, 300, true, {2400, 0}, {0, 300}, 24.0f, 7},
      {"entering from above", 2596, 2196, true, {2400, 2496}, {0, 2196}, 24.0f, 7},
      {"a sliver of a corner", 2490, 10000, false, {}, {}, 0.0f, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MapSprites::CloudPath path;
    ASSERT_EQ(MapSprites::CutCloudPath(width, height, c.y0, c.y1, path), c.made);
    if (!c.made) continue;
    EXPECT_EQ(path.start, c.start);
    EXPECT_EQ(path.end, c.end);
    EXPECT_NEAR(path.duration, c.duration, 1e-3f);
    EXPECT_EQ(path.bobs, c.bobs);
  }
  MapSprites::CloudPath path;
  // A picture with no size gives no cloud path at all.
  EXPECT_FALSE(MapSprites::CutCloudPath(0.0f, 0.0f, 1, 2, path));
}

TEST_F(MapSpritesTest, ABoatOnSixTilesBobsSixTimesRocksEightTimesAndSailsFiveTilesInTwentySeconds) {
  ASSERT_TRUE(StartGame());
  MapSprites& sprites = Sprites();
  // Six tiles along an open-water row of the bay.
  const int row = 30, width = Map().m_mapSize.x;
  std::list<int> path;
  for (int column = 57; column <= 62; ++column) path.push_back(row * width + column);
  for (const int tile : path) ASSERT_EQ(Water(tile), 2);
  const std::vector<int> tiles(path.begin(), path.end());
  // Existing boats and paths are cleared so that the boat added next is the only one.
  for (auto& [id, boat] : sprites.m_boats) boat->removeFromParent();
  sprites.m_boats.clear();
  sprites.m_boatPaths.clear();

  sprites.AddSailingBoats(path);
  ASSERT_EQ(sprites.m_boats.size(), 1u);
  engine::Sprite* boat = sprites.m_boats.begin()->second;
  EXPECT_EQ(boat->getOpacity(), 0);
  EXPECT_FLOAT_EQ(boat->getScale(), 0.65f);
  // The boat starts on the first tile's pixel; the stored path keeps the remaining five tiles.
  EXPECT_EQ(boat->getPosition(), HexToPixel(57, row));
  EXPECT_EQ(sprites.m_boatPaths.begin()->second.size(), 5u);
  // Fading in, bobbing 6 x 4 s and rocking 8 x 3 s.
  ASSERT_EQ(boat->getNumberOfRunningActions(), 3u);

  // Entering the scene lets its actions run when the action manager updates.
  m_scene->onEnter();
  engine::ActionManager* actions = engine::Director::getInstance()->getActionManager();
  std::vector<float> arrivals;
  int opacityAtEnd = -1;
  const float dt = 0.05f;
  // Each 0.05 s frame calls SailBoats first and then advances the actions; the loop stops once the
  // boat has been removed.
  for (float t = 0.0f; t < 30.0f && !sprites.m_boats.empty(); t += dt) {
    sprites.SailBoats();
    if (sprites.m_boats.empty()) break;
    actions->update(dt);
    const std::size_t next = arrivals.size() + 1;
    // An arrival is recorded when the boat's x is within 0.01 of the next tile's x; the row is
    // fixed, so x alone tells the tiles apart.
    if (next < tiles.size() && std::abs(boat->getPosition().x - HexToPixel(tiles[next] % width, row).x) < 0.01f) {
      arrivals.push_back(t + dt);
      if (arrivals.size() == 5) opacityAtEnd = boat->getOpacity();
    }
  }
  m_scene->onExit();
  ASSERT_EQ(arrivals.size(), 5u);
  // A tile every four seconds (and a frame to start the next leg).
  for (std::size_t i = 1; i < arrivals.size(); ++i) EXPECT_NEAR(arrivals[i] - arrivals[i - 1], 4.0f, 0.11f) << i;
  EXPECT_NEAR(arrivals.back(), 20.0f, 0.4f);
  EXPECT_LT(opacityAtEnd, 10);  // faded out over the last tile
  EXPECT_TRUE(sprites.m_boats.empty());  // gone once it arrived
}

}  // namespace
