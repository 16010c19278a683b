/*
 * Spawns and retires decorative map sprites. InitMapSpriteStartingStuff must run first: it draws
 * the wind, finds deep water, places buoys and reads airports, which TryAddBoat, TryAddCloud and
 * TryAddPlane later use. AddSprites is the step: it advances boats on every call and, once a
 * second, removes one finished sprite and rolls for a boat, a cloud and a plane. Boats are kept by
 * id in m_boats and m_boatPaths and leave in SailBoats. Clouds, buoys and planes go into
 * m_trackedSprites and leave once their actions have all ended.
 */
#include "scene/MapSprites.h"

#include <algorithm>
#include <cmath>

#include "core/DebugLog.h"
#include "core/HexGeometry.h"
#include "core/RandGen.h"
#include "core/RandUnit.h"
#include "core/TextConv.h"
#include "core/TimerM.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "platform/engine/Action.h"
#include "platform/engine/Sprite.h"
#include "world/GameData.h"
#include "world/MapM.h"
#include "scene/MyCam.h"
#include "world/PathM.h"
#include "scene/TextureM.h"
#include "scene/TileEngine.h"
#include "scene/TileFull.h"

namespace {

constexpr int kCloudZ = 500;
constexpr int kPlaneZ = 499;
constexpr float kBoatChance = 0.1f;
constexpr float kPlaneChance = 0.05f;
constexpr float kWindRedrawChance = 0.02f;
constexpr int kCloudBobs = 10;
constexpr float kCloudFadeSeconds = 4.0f;
constexpr unsigned char kCloudOpacity = 127;
constexpr float kPlanePixelsPerSecond = 200.0f;
constexpr int kBoatMaxPathCost = 400;
// One buoy for every hundred tiles of deep water.
constexpr int kDeepTilesPerBuoy = 100;

// An ease-in move up and back down, each half over the time, rate 2.
engine::Sequence* Bob(float halfSeconds, float height) {
  return engine::Sequence::create(engine::EaseIn::create(engine::MoveBy::create(halfSeconds, engine::Vec2(0, height)), 2.0f),
                                  engine::EaseIn::create(engine::MoveBy::create(halfSeconds, engine::Vec2(0, -height)), 2.0f),
                                  nullptr);
}

engine::Vec2 ToVec2(const v2i& point) { return engine::Vec2(static_cast<float>(point.x), static_cast<float>(point.y)); }

}  // namespace

// Every random draw here goes through the generator's frame stream, so callers check a_randGen
// first.
RandUnit& MapSprites::Stream() const { return m_infoGen.a_randGen->FrameStream(); }

float MapSprites::DrawFraction() const {
  // A random integer scaled by the generator's range into a fraction, used for coin flips against
  // 0.5 and for sprite scales.
  return static_cast<float>(Stream().RandInt()) / static_cast<float>(kRandRange);
}

engine::Rect MapSprites::PictureBounds() const {
  // An empty rectangle without a tile layer, which makes the cloud and plane tries give up.
  return m_infoGen.a_tileFull ? m_infoGen.a_tileFull->GetPictureBounds() : engine::Rect();
}

engine::Vec2 MapSprites::TilePixel(int tileIndex) const {
  const int width = m_infoGen.a_mapM ? m_infoGen.a_mapM->m_mapSize.x : 0;
  if (width <= 0) return engine::Vec2::ZERO;
  // Tile indices run row by row: with width 50, tile 123 is column 23, row 2.
  return HexToPixel(tileIndex % width, tileIndex / width);
}

engine::Sprite* MapSprites::CreateMapSprite(const std::string& picture, int z) {
  // The scene owns the sprites: without one there is nowhere to show them.
  if (!m_infoGen.a_tileEngine) return nullptr;
  engine::Sprite* sprite = engine::Sprite::create();
  // An empty picture name or a missing texture manager leaves the sprite without a texture.
  if (!picture.empty() && m_infoGen.a_textureM) m_infoGen.a_textureM->SetSpriteTexture(sprite, true, picture);
  m_infoGen.a_tileEngine->addChild(sprite, z);
  sprite->setCameraMask(kMapCameraMask);
  return sprite;
}

// ---- Set-up ----

void MapSprites::InitMapSpriteStartingStuff() {
  DebugLog("Start InitMapSpriteStartingStuff");
  if (!m_infoGen.a_randGen) return;
  // The wind is a normal draw whose spread is half the picture's height, so a picture 600 pixels
  // high gives a standard deviation of 300 pixels.
  m_wind = static_cast<float>(Stream().RandNormal(0.0, PictureBounds().size.height * 0.5));
  DebugLogFloat("Set wind direction", m_wind);
  FindDeepWater();
  PlaceBuoys();
  ReadAirports();
}

void MapSprites::FindDeepWater() {
  m_deepWater.clear();
  const MapM* map = m_infoGen.a_mapM;
  if (!map || map->m_mapSize.x <= 0 || map->m_mapSize.y <= 0) return;
  const MapClass& water = map->m_mapSpawn.m_waterLayer;
  const TileBounds bounds{0, 0, map->m_mapSize.x, map->m_mapSize.y};
  // Any water counts: our layer tells shallow water (1) from open water (2).
  for (const auto& [value, tiles] : water.GetTilesByValue()) {
    if (value < 1) continue;
    for (const int tile : tiles) {
      const v2i centre(tile % map->m_mapSize.x, tile / map->m_mapSize.x);
      // A tile is deep when every hex within two steps that lies on the map is water; near the
      // edge only the hexes inside the bounds are checked.
      const std::vector<v2i> around = SurroundingHexes(centre, bounds, 2);
      const bool deep = std::all_of(around.begin(), around.end(), [&](const v2i& hex) {
        return GetTileValue(water, hex.y * map->m_mapSize.x + hex.x) >= 1;
      });
      if (deep) m_deepWater.push_back(tile);
    }
  }
  DebugLogInt("Num deep water hexes", static_cast<int>(m_deepWater.size()));
}

void MapSprites::PlaceBuoys() {
  std::vector<int> free = m_deepWater;
  // One buoy per full hundred deep tiles: 250 tiles give 2 buoys, fewer than 100 give none.
  const int count = static_cast<int>(free.size()) / kDeepTilesPerBuoy;
  for (int i = 0; i < count && !free.empty(); ++i) {
    const int tile = free[static_cast<std::size_t>(Stream().RandInt()) % free.size()];
    AddBuoys(TilePixel(tile));
    // The chosen tile is removed, so no two buoys share a tile.
    free.erase(std::remove(free.begin(), free.end(), tile), free.end());
  }
}

void MapSprites::ReadAirports() {
  m_airports.clear();
  if (!m_infoGen.a_xmlSheets || !m_infoGen.a_gameData) return;
  const XMLInfo city =
      m_infoGen.a_xmlSheets->GetCityInfo(false, ObjInfo(m_infoGen.a_gameData->a_customData.a_cityObjInfoID));
  // Keys "airport3" down to "airport1" are read; the map then holds the airports by number.
  for (int number = 3; number >= 1; --number) {
    const std::string key = "airport" + IntToString(number);
    const v2i end = ReadVector2FromData(city, "points", key + "End");
    // An end at (0,0) marks an airport the city record does not have.
    if (end.x == 0 && end.y == 0) continue;
    m_airports[number] = Airport{ReadVector2FromData(city, "points", key + "Mid"), end};
  }
}

// ---- The step ----

void MapSprites::AddSprites() {
  if (!m_infoGen.a_randGen || !m_infoGen.a_timerM) return;
  // Boats move on every step, before the once-a-second gate, so a boat starts its next leg as soon
  // as the last one ends.
  SailBoats();
  if (!m_infoGen.a_timerM->IntervalPassed(1000, "AddSprites")) return;
  RemoveOneFinishedSprite();
  if (Stream().Chance(kBoatChance)) TryAddBoat();
  const int mapRows = m_infoGen.a_mapM ? m_infoGen.a_mapM->m_mapSize.y : 0;
  // The cloud chance grows with the map's rows as rows / 256: 128 rows give 0.5 a second, and at
  // 256 rows the chance reaches 1.
  if (Stream().Chance(static_cast<float>(mapRows) * 0.0078125f * 0.5f)) TryAddCloud();
  if (Stream().Chance(kPlaneChance)) TryAddPlane();
}

void MapSprites::SailBoats() {
  for (auto it = m_boats.begin(); it != m_boats.end(); ++it) {
    engine::Sprite* boat = it->second;
    // A boat still running a tagged sail or fade action is mid-leg and is left alone.
    if (boat->getActionByTag(kBoatActionTag)) continue;
    std::list<int>& path = m_boatPaths[it->first];
    if (path.empty()) {
      // One boat leaves a step, so the scene changes a little at a time.
      boat->removeFromParent();
      m_boatPaths.erase(it->first);
      m_boats.erase(it);
      // Erasing invalidates the iterator, so the loop ends here and the other boats sail on at the
      // next step.
      return;
    }
    // Each leg takes kBoatSecondsPerTile, whatever the distance between the tiles.
    engine::Action* sail = boat->runAction(engine::MoveTo::create(kBoatSecondsPerTile, TilePixel(path.front())));
    sail->setTag(kBoatActionTag);
    // On the last leg the boat also fades out over the same time, tagged so it still counts as
    // mid-leg.
    if (path.size() == 1) boat->runAction(engine::FadeOut::create(kBoatSecondsPerTile))->setTag(kBoatActionTag);
    path.pop_front();
  }
}

void MapSprites::RemoveOneFinishedSprite() {
  // Only the first finished sprite found is removed, so at most one leaves per second.
  const auto done = std::find_if(m_trackedSprites.begin(), m_trackedSprites.end(),
                                 [](engine::Sprite* sprite) { return sprite->getNumberOfRunningActions() == 0; });
  if (done == m_trackedSprites.end()) return;
  (*done)->removeFromParent();
  m_trackedSprites.erase(done);
}

void MapSprites::TryAddBoat() {
  // Both ends are drawn from deep water; with none found both are tile 0, and the two ends may
  // coincide.
  const auto pick = [this] {
    const int r = Stream().RandInt();
    return m_deepWater.empty() ? 0 : m_deepWater[static_cast<std::size_t>(r) % m_deepWater.size()];
  };
  const int from = pick();
  const int to = pick();
  if (!m_infoGen.a_pathM) return;
  // The route follows the "costWater" cost, bounded by 400; an empty path means no route and no
  // boat.
  std::list<int> path = m_infoGen.a_pathM->FindPath(from, to, kBoatMaxPathCost, "costWater", false);
  if (!path.empty()) AddSailingBoats(std::move(path));
}

void MapSprites::TryAddCloud() {
  const engine::Rect bounds = PictureBounds();
  const float width = bounds.size.width;
  const float height = bounds.size.height;
  if (width <= 0.0f || height <= 0.0f) return;  // a map of no size has no sky
  // Now and then the wind is drawn anew, so clouds over a stretch of time share one drift.
  if (Stream().Chance(kWindRedrawChance)) m_wind = static_cast<float>(Stream().RandNormal(0.0, height * 0.5));
  const double drift = Stream().RandNormal(0.0, height * 0.5);
  const int r = Stream().RandInt();
  // With height 600, a draw of 1000 and a drift of 50, y0 is 450; a wind of -100 then gives y1 =
  // 350.
  const int y0 = static_cast<int>(static_cast<int>(std::fmod(static_cast<float>(r), height)) + drift);
  const int y1 = static_cast<int>(static_cast<float>(y0) + m_wind);
  CloudPath path;
  if (!CutCloudPath(width, height, y0, y1, path)) return;
  // The duration is drawn around the cut length, with a tenth of it as spread.
  AddClouds(path.start, path.end, path.bobs, static_cast<float>(Stream().RandNormal(path.duration, path.duration / 10.0f)));
}

bool MapSprites::CutCloudPath(float width, float height, int y0, int y1, CloudPath& path) {
  if (width <= 0.0f || height <= 0.0f) return false;
  const int h = static_cast<int>(height);
  // When both ends lie on or beyond the same edge, the cloud would never show.
  if ((y0 <= 0 && y1 <= 0) || (y0 >= h && y1 >= h)) return false;
  path.start = v2i(static_cast<int>(width), y0);
  path.end = v2i(0, y1);
  // The full crossing takes a second per 100 pixels: width 1000 gives 10 s and 10 bobs.
  path.duration = width * 0.01f;
  path.bobs = kCloudBobs;
  // A path leaving the picture at the top or bottom ends where it crosses.
  if (y1 > h || y1 < 0) {
    const int edge = y1 > h ? h : 0;
    // With width 1000, height 600, y0 300 and y1 700, the crossing is 1000 * 100 / 400 = 250. The
    // path ends at (250, 600) and keeps 0.75 of its time and bobs: 7.5 s and 7 bobs.
    const int crossing = static_cast<int>(width * static_cast<float>(y1 - edge) / static_cast<float>(y1 - y0));
    path.end = v2i(crossing, edge);
    const float kept = 1.0f - static_cast<float>(crossing) / width;
    path.duration *= kept;
    path.bobs = static_cast<int>(kCloudBobs * kept);
  }
  // A path entering from below or above starts where it crosses.
  if (y0 < 0 && path.end.y > 0) {
    // With y0 -100 and the end at height 300, the cut is 100 / 400 = 0.25, so the cloud starts at
    // (750, 0).
    const float cut = static_cast<float>(std::abs(y0)) / static_cast<float>(std::abs(y0) + std::abs(path.end.y));
    path.start = v2i(static_cast<int>((1.0f - cut) * width), 0);
    path.duration *= 1.0f - cut;
    path.bobs = static_cast<int>(static_cast<float>(path.bobs) * (1.0f - cut));
  }
  if (y0 > h && path.end.y < h) {
    // With y0 700, the end at 300 and height 600, kept is 300 / 400 = 0.75, so the start is (750,
    // 600).
    const float kept = (height - static_cast<float>(path.end.y)) / static_cast<float>(y0 - path.end.y);
    path.start = v2i(static_cast<int>(kept * width), h);
    path.duration *= kept;
    path.bobs = static_cast<int>(static_cast<float>(path.bobs) * kept);
  }
  // Short paths are dropped: a picture 100 pixels wide gives exactly 1 s and so no cloud.
  return path.duration > 1.0f && path.bobs > 0;
}

void MapSprites::TryAddPlane() {
  const engine::Rect bounds = PictureBounds();
  const int width = static_cast<int>(bounds.size.width);
  const int height = static_cast<int>(bounds.size.height);
  if (width <= 0 || height <= 0) return;
  v2i start;
  v2i end;
  // A fair draw picks a vertical crossing (top to bottom or back) or a horizontal one (side to
  // side); the point on each edge is random.
  if (DrawFraction() >= 0.5f) {
    start.x = Stream().RandInt() % width;
    start.y = DrawFraction() >= 0.5f ? height : 0;
    end.x = Stream().RandInt() % width;
    end.y = start.y == height ? 0 : height;
  } else {
    start.x = DrawFraction() >= 0.5f ? width : 0;
    start.y = Stream().RandInt() % height;
    end.x = start.x == width ? 0 : width;
    end.y = Stream().RandInt() % height;
  }
  // Three times in four the plane flies over through the midpoint. Otherwise one landing plane per
  // airport starts from this edge point, and none at all when the city has no airports.
  if (DrawFraction() >= 0.25f) {
    AddPlanes(start, v2i((start.x + end.x) / 2, (start.y + end.y) / 2), end, true);
    return;
  }
  for (const auto& [number, airport] : m_airports) AddPlanes(start, airport.middle, airport.end, false);
}

// ---- The sprites ----

void MapSprites::AddClouds(const v2i& start, const v2i& end, int bobs, float duration) {
  // One of three cloud pictures, at a scale of 0.75 plus half a drawn fraction.
  const std::string picture = "vfxCloud" + IntToString(Stream().RandInt() % 3 + 1);
  const float scale = 0.75f + 0.5f * DrawFraction();
  engine::Sprite* cloud = CreateMapSprite(picture, kCloudZ);
  if (!cloud) return;
  cloud->setScale(scale);
  cloud->setPosition(ToVec2(start));
  cloud->setOpacity(0);
  cloud->setName("cloud");
  m_trackedSprites.push_back(cloud);
  // With duration 20 the cloud holds opacity 127 from 4 s to 16 s; below 8 s the hold is zero and
  // the two fades outlast the move.
  cloud->runAction(engine::Sequence::create(engine::FadeTo::create(kCloudFadeSeconds, kCloudOpacity),
                                            engine::DelayTime::create(std::max(0.0f, duration - 2 * kCloudFadeSeconds)),
                                            engine::FadeTo::create(kCloudFadeSeconds, 0), nullptr));
  cloud->runAction(engine::MoveTo::create(duration, ToVec2(end)));
  // Each bob lasts duration / bobs, so the bobs fill the crossing: 10 s with 10 bobs gives 0.5 s
  // up and 0.5 s down each.
  if (bobs > 0) cloud->runAction(engine::Repeat::create(Bob(duration * 0.5f / static_cast<float>(bobs), 20.0f), bobs));
}

void MapSprites::AddBuoys(const engine::Vec2& position) {
  engine::Sprite* buoy = CreateMapSprite("PropBuoy", 0);
  if (!buoy) return;
  buoy->setScale(0.5f);
  buoy->setPosition(position);
  m_trackedSprites.push_back(buoy);
  // Buoys bob out of step with each other: each starts after its own wait,
  // which runs as an action too, so the buoy never looks finished.
  const float wait = 2.0f * DrawFraction();
  buoy->runAction(engine::DelayTime::create(wait));
  // The callback starts the endless bob once the wait has passed and then unschedules itself, so
  // it runs only once.
  buoy->schedule(
      [buoy](float) {
        buoy->runAction(engine::RepeatForever::create(Bob(2.0f, 5.0f)));
        buoy->unschedule("buoyStart");
      },
      wait, "buoyStart");
}

void MapSprites::AddSailingBoats(std::list<int> path) {
  if (path.empty()) return;
  const int tiles = static_cast<int>(path.size());
  engine::Sprite* boat = CreateMapSprite("PropBoatSail", 0);
  if (!boat) return;
  boat->setScale(0.65f);
  boat->setOpacity(0);
  // The boat appears on the first tile of the path, which is then dropped; SailBoats sails it over
  // the rest.
  boat->setPosition(TilePixel(path.front()));
  path.pop_front();
  ++m_lastBoatID;
  // Ids only grow, so a finished boat's id is never reused.
  m_boats[m_lastBoatID] = boat;
  m_boatPaths[m_lastBoatID] = std::move(path);
  boat->runAction(engine::FadeIn::create(kBoatSecondsPerTile));
  // One 4-second bob per tile, matching kBoatSecondsPerTile, so the bobbing lasts the voyage.
  boat->runAction(engine::Repeat::create(Bob(2.0f, 5.0f), static_cast<unsigned>(tiles)));
  // Each rock takes 3 s and there are tiles / 0.75 of them: 8 tiles give 10 rocks, 30 s against a
  // 32 s voyage.
  const auto rocks = static_cast<unsigned>(static_cast<float>(tiles) / 0.75f);
  if (rocks > 0) {
    boat->runAction(engine::Repeat::create(
        engine::Sequence::create(engine::RotateTo::create(0.75f, 5.0f), engine::RotateTo::create(1.5f, -5.0f),
                                 engine::RotateTo::create(0.75f, 5.0f), nullptr),
        rocks));
  }
}

void MapSprites::AddPlanes(const v2i& start, const v2i& middle, const v2i& end, bool flyOver) {
  const std::string picture = "PropPlane" + IntToString(Stream().RandInt() % 4 + 1);
  const float scale = 0.75f + 0.5f * DrawFraction();
  const engine::Vec2 from = ToVec2(start);
  const engine::Vec2 via = ToVec2(middle);
  const engine::Vec2 to = ToVec2(end);
  const float toMiddle = from.distance(via);
  // The length is cut to whole pixels; 1000 pixels give 5 s at 200 pixels a second.
  const float total = static_cast<float>(static_cast<int>(toMiddle + via.distance(to)));
  if (total <= 0.0f) return;  // nowhere to fly
  const float seconds = total / kPlanePixelsPerSecond;

  engine::Sprite* plane = CreateMapSprite(picture, kPlaneZ);
  if (!plane) return;
  plane->setScale(scale);
  plane->setPosition(from);
  plane->setOpacity(0);
  plane->setName("plane");
  // The picture's nose points up-right: 135 less the heading turns it.
  plane->setRotation(135.0f - AngleBetweenPoints(from, via));
  m_trackedSprites.push_back(plane);

  // The plane is visible for the middle 80% of the flight and fades over a tenth at each end.
  plane->runAction(engine::Sequence::create(engine::FadeIn::create(seconds * 0.1f),
                                            engine::DelayTime::create(seconds * 0.8f),
                                            engine::FadeOut::create(seconds * 0.1f), nullptr));
  // Both control points sit at the middle point, so the curve bends toward it.
  plane->runAction(engine::BezierTo::create(seconds, engine::BezierConfig{to, via, via}));
  // The turn toward the final heading starts after half the first leg's share of the flight time
  // and eases in over half the flight.
  plane->runAction(engine::Sequence::create(
      engine::DelayTime::create(seconds * 0.5f * toMiddle / total),
      engine::EaseIn::create(engine::RotateTo::create(seconds * 0.5f, 135.0f - AngleBetweenPoints(via, to)), 2.0f),
      nullptr));
  if (!flyOver) {
    // A landing plane shrinks to a quarter scale over the last fifth of the flight.
    plane->runAction(engine::Sequence::create(engine::DelayTime::create(seconds * 0.8f),
                                              engine::ScaleTo::create(seconds * 0.2f, 0.25f), nullptr));
  }
}
