#pragma once
// The map manager: the city map's size, its four per-tile layers, street
// names, ambient sprites and the registry of sites.
//
// TODO(world): sites (fixed, start, spawned, closing), street names, ambient
// sprites and terrain editing complete this manager; the size, the layers and
// the bounds tests work.
#include <map>
#include <string>
#include <vector>

#include "core/V2i.h"
#include "platform/engine/Types.h"
#include "world/InfoGen.h"
#include "world/MapClass.h"

// Brings a layer to width x height tiles: nothing when it has that size,
// otherwise the new size is stored and the values are cut or grown at the back
// (kept from the front, new values 0). Negative sizes count as 0.
void ResizeTileGrid(MapClass& grid, int width, int height);
// The layer's value at a tile index, 0 outside the layer.
int GetTileValue(const MapClass& grid, int tileIndex);

// One place on the map.
struct Site {
  int a_siteID = 0;
  int a_siteObjInfoID = 0;
  int a_siteIntPos = -1;
  int a_siteSeed = 0;
};

class MapSpawn {
 public:
  InfoGen m_infoGen;
  MapClass m_roadLayer;     // "roads"
  MapClass m_transitLayer;  // "pt"
  MapClass m_densityLayer;  // "density"
  MapClass m_waterLayer;    // "water"
};

class MapSprites {
 public:
  InfoGen m_infoGen;
  // TODO(world): the ambient sprites (clouds, boats, planes); nothing yet.
  void InitMapSpriteStartingStuff() {}
  void AddSprites() {}
};

class MapFeatures {
 public:
  InfoGen m_infoGen;
  std::vector<std::string> m_roadNames;
  // TODO(world): reads the city's street names; none yet.
  void InitRoadNames(int /*cityObjInfoID*/) {}
};

class MapSites {
 public:
  InfoGen m_infoGen;
  std::map<int, Site> m_sites;
  int m_nextValidSiteID = 0;

  // TODO(world): each of these does nothing yet.
  void AddFixedSites() {}
  void AddStartSites() {}
  void AddAllSiteSprites() {}
  void MonthlyUpdate() {}
  // A new site of the group's types; 0 when none was made.
  // TODO(world): spawning by group; none is made yet.
  int SpawnRandomSiteFromGroup(int /*groupObjInfoID*/, const std::string& /*section*/, const std::string& /*key*/,
                               const std::string& /*groupKey*/) {
    return 0;
  }
};

class MapM {
 public:
  void SetInfoGen(const InfoGen& infoGen);

  // Stores the map size (new games) and logs the time taken.
  void InitTerrainFeatures(int width, int height);
  // (0, 0, width, height) in tiles.
  engine::Rect GetMapRect() const;
  // True when the tile index lies inside the map.
  bool IsInsideMap(int tileIndex) const;
  // The four layers in file-key order: "roads", "pt", "density", "water".
  std::vector<std::pair<std::string, MapClass*>> GetLayers();

  InfoGen m_infoGen;
  MapSpawn m_mapSpawn;
  MapSprites m_mapSprites;
  MapFeatures m_mapFeatures;
  MapSites m_mapSites;
  v2i m_mapSize;
  std::vector<std::string> m_birdSounds;
};
