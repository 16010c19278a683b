#pragma once
// The map's life: buoys bobbing on deep water, sailing boats following water
// routes, clouds drifting with the wind and planes crossing the map or
// landing at the city's airports. Decoration only: nothing here touches the
// simulation, and nothing is saved (the sprites are made anew at every
// set-up; MapM keeps the slot the save has for them). The tile layer
// (TileFull) owns it.
// Every draw comes from stream 0; every sprite is drawn by the map camera
// only and belongs to the game scene.
#include <list>
#include <map>
#include <string>
#include <vector>

#include "core/V2i.h"
#include "platform/engine/Types.h"
#include "world/InfoGen.h"

namespace engine {
class Sprite;
}
class RandUnit;

class MapSprites {
 public:
  // The tag of a boat's sailing and fading actions.
  static constexpr int kBoatActionTag = 103;
  // Seconds a boat takes from one tile to the next.
  static constexpr float kBoatSecondsPerTile = 4.0f;

  struct Airport {
    v2i middle;  // pixels
    v2i end;
  };
  // A cloud's way across the picture: pixels, seconds and bobs up and down.
  struct CloudPath {
    v2i start;
    v2i end;
    float duration = 0.0f;
    int bobs = 0;
  };

  // Game set-up, after the site buttons: the wind, the deep water with its
  // buoys, and the airports of the city record.
  void InitMapSpriteStartingStuff();
  // Every 150 ms: boats sail on; once a second a finished sprite goes and a
  // boat, a cloud or a plane may come.
  void AddSprites();
  // The boats' part of the step: each boat that has reached its tile sails
  // on to the next; one that has arrived leaves.
  void SailBoats();

  void AddClouds(const v2i& start, const v2i& end, int bobs, float duration);
  void AddBuoys(const engine::Vec2& position);
  void AddSailingBoats(std::list<int> path);
  void AddPlanes(const v2i& start, const v2i& middle, const v2i& end, bool flyOver);

  // One chance for a cloud: its path from the right edge to the left, cut to
  // the picture; none when it would not cross the picture long enough.
  void TryAddCloud();
  // The part inside the picture of a cloud's way from (width, y0) to (0, y1),
  // with its duration (width / 100 seconds whole) and its 10 bobs cut to
  // match; false when no cloud is made (no part inside, or too short).
  static bool CutCloudPath(float width, float height, int y0, int y1, CloudPath& path);
  // One chance for a plane: a fly-over, or one landing plane per airport.
  void TryAddPlane();

  InfoGen m_infoGen;
  std::map<int, engine::Sprite*> m_boats;     // by boat id
  std::map<int, std::list<int>> m_boatPaths;  // tiles still to sail to
  std::vector<int> m_deepWater;               // tile indices
  int m_lastBoatID = 0;
  std::vector<engine::Sprite*> m_trackedSprites;  // clouds, buoys and planes
  std::map<int, Airport> m_airports;  // by number 1..3
  float m_wind = 0.0f;                // pixels of vertical drift of a cloud

 private:
  RandUnit& Stream() const;
  // One draw as a fraction: RandInt / 120000.
  float DrawFraction() const;
  engine::Rect PictureBounds() const;
  engine::Vec2 TilePixel(int tileIndex) const;
  void FindDeepWater();
  void PlaceBuoys();
  void ReadAirports();
  void RemoveOneFinishedSprite();
  void TryAddBoat();
  // A new map sprite with its picture, added to the game scene at z; null
  // without a game scene.
  engine::Sprite* CreateMapSprite(const std::string& picture, int z);
};
