#pragma once
// The map manager: the city map's size, its four per-tile layers, the city's
// street names and the registry of sites. The scene draws them: the site
// buttons (TileFull) and the map's life of boats and clouds (MapSprites).
//
// A site is one place on the map where people do things (a shop, a workplace,
// a school, a block of homes). Firms, jobs, properties, enrolments and panels
// refer to sites by id and get copies of them from MapSites. Sites come from
// the city's fixed list, the start conditions of a new game, and spawning by
// group or by type on tiles of a fitting density; vacant sites may close at a
// month end. All random draws here come from stream 3.
// list.hpp uses the library version type without including it.
#include <boost/serialization/library_version_type.hpp>
#include <boost/serialization/list.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/vector.hpp>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "core/ArchivePatch.h"
#include "core/ArchiveRange.h"
#include "core/ObjInfo.h"
#include "core/V2i.h"
#include "core/XMLInfo.h"
#include "platform/engine/Types.h"
#include "world/InfoGen.h"
#include "world/MapClass.h"

// Brings a layer to width x height tiles: nothing when it has that size,
// otherwise the new size is stored and the values are cut or grown at the back
// (kept from the front, new values 0). Negative sizes count as 0.
void ResizeTileGrid(MapClass& grid, int width, int height);
// The layer's value at a tile index, 0 outside the layer.
int GetTileValue(const MapClass& grid, int tileIndex);

// Stock of one product at a site; carried and saved with the site.
struct ProductStack {
  static constexpr SavedRange<long long> kProductLifetimeRange{0, 1LL << 62};
  ObjInfo a_objInfo;
  int m_amt = 0;
  std::list<int> m_list;
  long long m_lifetime = 2000000;
  long long m_lastUpdateTick = 0;
  int m_objectID = 0;

  template <class Archive>
  void serialize(Archive& ar, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    BindPatch(ar, kPatch);
    ar& make_nvp("m_productInfo", a_objInfo);
    BindHeld(ar, "m_amt", m_amt, kAmountRange);
    BindHeld(ar, "m_lifetime", m_lifetime, kProductLifetimeRange);
    ar& make_nvp("m_productIntList", m_list);
    BindHeld(ar, "m_lastUpdateTick", m_lastUpdateTick, kTickIndexRange);
    ar& make_nvp("m_objectID", m_objectID);
  }

  static constexpr int kPatch = 0;
};

// One place on the map, handed out by copy. An empty Site (id 0, tile -1)
// means none.
struct Site {
  // The street name's pick: a draw of the random streams, 0 none.
  static constexpr SavedRange<int> kSiteSeedRange{0, 120000};
  int a_siteID = 0;
  int a_siteObjInfoID = 0;  // its "site" record
  int a_siteIntPos = -1;    // tile index
  int a_siteSeed = 0;       // 1..120000, picks the street name
  std::map<int, int> a_siteInts;
  std::vector<ProductStack> a_products;

  template <class Archive>
  void serialize(Archive& ar, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    BindPatch(ar, kPatch);
    ar& make_nvp("a_siteID", a_siteID);
    ar& make_nvp("a_siteObjInfoID", a_siteObjInfoID);
    BindHeld(ar, "a_siteIntPos", a_siteIntPos, kTileRange);
    ar& make_nvp("a_siteProducts", a_products);
    BindHeld(ar, "a_siteSeed", a_siteSeed, kSiteSeedRange);
    ar& make_nvp("a_siteValues", a_siteInts);
  }

  static constexpr int kPatch = 0;
};

// The four layers of the city read from its files.
class MapSpawn {
 public:
  // The layer a map editor mode paints: 1 roads, 2 transit, 3 density,
  // 4 water; any other mode is logged and gets the roads layer.
  MapClass& GetEditLayer(int editMode);

  SimContext m_infoGen;
  MapClass m_roadLayer;     // "roads"
  MapClass m_transitLayer;  // "pt"
  MapClass m_densityLayer;  // "density"
  MapClass m_waterLayer;    // "water"

  // Saved as its patch alone: the set-up rebuilds the rest from the city.
  template <class Archive>
  void serialize(Archive& ar, const unsigned int /*version*/) {
    BindPatch(ar, kPatch);
  }
  static constexpr int kPatch = 0;
};

class MapFeatures {
 public:
  // Reads the city's street-name file (one name a line, empty lines left
  // out), named by the city record's ("roadNames", "fileNames") and found in
  // "data/cities" of the game or an active mod. A missing file gives no names.
  void InitRoadNames(int cityObjInfoID);

  SimContext m_infoGen;
  std::vector<std::string> m_roadNames;

  // Saved as its patch alone: the set-up rebuilds the rest from the city.
  template <class Archive>
  void serialize(Archive& ar, const unsigned int /*version*/) {
    BindPatch(ar, kPatch);
  }
  static constexpr int kPatch = 0;
};

class MapSites {
 public:
  // The city's fixed sites, on tiles that hold no site yet (every set-up).
  void AddFixedSites();
  // The start-condition sites of a new game, placed by density.
  void AddStartSites();
  // A new site of the type on the tile; returns its id. The view is not told.
  int CreateSite(int tileIndex, int siteObjInfoID);
  // Erases the site; nothing else.
  void RemoveSite(int siteID);

  // Copies; an empty Site when nothing matches.
  Site GetSite(int siteID) const;
  // The last site in id order standing on the tile.
  Site GetSiteAtPos(int tileIndex) const;
  std::vector<int> GetSiteIDsOfType(int siteObjInfoID) const;
  int CountSitesOfType(int siteObjInfoID) const;
  // The display name of the site's record (SITENAME).
  std::string GetSiteName(int siteID) const;
  // The street name the site's seed picks, "" without street names (LOCATIONNAME).
  std::string GetSiteLocationName(int siteID) const;

  // A tile for a new site of the record: a density from its range, a free
  // tile of that density away from other sites and far from sites of the
  // same type; -1 (with a warning) when none was found, also when the map
  // has no tile of that density or the record's range is upside down.
  int FindSpawnTile(const XMLInfo& siteRecord, std::map<int, std::vector<int>>& tilesByDensity);
  // The density of a new site: from d up to max, one step more with a chance
  // of 0.4 each draw.
  int RollDensity(int density, int densityMax);
  // The city's allowance for the type (with the industry modifier) minus the
  // sites of that type; may be negative.
  int GetNumSitesToSpawn(int siteObjInfoID);
  // The spawnable site types whose list (section, key, groupKey) names the
  // key's id, each with the number still allowed as its amount.
  std::vector<ObjInfo> GetSpawnableSiteTypes(const ObjInfo& key, const std::string& section, const std::string& listKey,
                                             const std::string& groupKey);
  // One new site of a type picked from those; 0 when none was made.
  int SpawnRandomSiteFromGroup(const ObjInfo& key, const std::string& section, const std::string& listKey,
                               const std::string& groupKey);
  // New sites of one type (count 0: as many as allowed), with a ticker note.
  std::vector<Site> SpawnSitesOfType(int siteObjInfoID, int count);
  // Sites whose record lists the id under (section, key, groupKey); with
  // thin, each listing gives one chance by its probability.
  std::map<int, Site> FindSitesInGroup(int id, const std::string& section, const std::string& listKey,
                                       const std::string& groupKey, bool thin);

  // True when nothing of the household, its firms, jobs, homes, enrolments,
  // automatic play or passions uses the site.
  bool IsSiteVacant(const Site& site) const;
  // The month end: vacant, unfixed sites of types with two or more sites may
  // close, more often in a poor economy.
  void MonthlyUpdate();
  // Closes a site: its candidates, open jobs, offers, shortcuts and button go,
  // with a notice to the player.
  void CloseSite(const Site& site);

  SimContext m_infoGen;
  std::map<int, Site> m_sites;
  int m_nextValidSiteID = 0;  // the last id given

  template <class Archive>
  void serialize(Archive& ar, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    BindPatch(ar, kPatch);
    BindNextID(ar, "m_nextValidSiteID", m_nextValidSiteID);
    ar& make_nvp("m_sites", m_sites);
  }
  static constexpr int kPatch = 0;

 private:
  // The city record of the running game.
  XMLInfo GetCityRecord() const;
  int MapWidth() const;
  int MapHeight() const;
  // Creates the site, shows it on the map and lets the passions see it.
  int SpawnSiteOnTile(int tileIndex, int siteObjInfoID);
  int Draw();
  // The tile of a "siteFixed" entry ("prob" the column, "cond" the row);
  // -1 when it lies off the map.
  int FixedSiteTile(const ObjInfo& entry) const;
};

// The place of the map's decoration in the save. The decoration itself is the
// scene's (MapSprites), made anew at every set-up; its slot keeps only the
// patch, so saves of every version keep their layout.
struct MapDecorSlot {
  template <class Archive>
  void serialize(Archive& ar, const unsigned int /*version*/) {
    BindPatch(ar, kPatch);
  }
  static constexpr int kPatch = 0;
};

class MapM {
 public:
  // Levels 1 to 3 added no field.
  static constexpr int kPatch = 3;

  void SetInfoGen(const SimContext& infoGen);

  // Stores the map size (new games) and logs the time taken.
  void InitTerrainFeatures(int width, int height);
  // (0, 0, width, height) in tiles.
  engine::Rect GetMapRect() const;
  // True when the tile index lies inside the map.
  bool IsInsideMap(int tileIndex) const;
  // The four layers in file-key order: "roads", "pt", "density", "water".
  std::vector<std::pair<std::string, MapClass*>> GetLayers();
  // Reads each layer from the city's file of its key (a file that is missing
  // or does not fit the map leaves the layer at zeros), then brings every
  // layer to the map size.
  void LoadCityLayers(const XMLInfo& city, int width, int height);

  SimContext m_infoGen;
  MapSpawn m_mapSpawn;
  MapDecorSlot m_decorSlot;
  MapFeatures m_mapFeatures;
  MapSites m_mapSites;
  v2i m_mapSize;
  std::vector<std::string> m_birdSounds;

  template <class Archive>
  void serialize(Archive& ar, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    BindPatch(ar, kPatch);
    ar& make_nvp("m_mapSize", m_mapSize);
    ar& make_nvp("m_mapSpawn", m_mapSpawn);
    ar& make_nvp("m_mapSprites", m_decorSlot);
    ar& make_nvp("m_mapFeatures", m_mapFeatures);
    ar& make_nvp("m_mapSites", m_mapSites);
  }
};
