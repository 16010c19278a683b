/*
 * Keeps the city map's per-tile layers and the sites that stand on its tiles. MapM owns three
 * parts: MapSpawn with the road, transit, density and water layers, MapFeatures with the road
 * names, and MapSites with the sites by ID. MapM::SetInfoGen gives each part its own copy of the
 * bundle, and InitTerrainFeatures sets the size the sites read. Sites are placed at set-up from
 * the city's fixed and starting lists, spawned during play on tiles of the density layer, and
 * closed at the month's update when vacant; each random choice comes from the economy stream.
 */
#include "world/MapM.h"

#include <algorithm>
#include <cmath>

#include "actions/AutoPlay.h"
#include "actions/PassionM.h"
#include "business/FirmM.h"
#include "business/JobM.h"
#include "business/PickObjInfo.h"
#include "core/DebugLog.h"
#include "core/HexGeometry.h"
#include "core/ModFiles.h"
#include "core/OptionsData.h"
#include "core/RandGen.h"
#include "core/SmallFunctions.h"
#include "core/TextConv.h"
#include "core/TimerM.h"
#include "core/XMLSheets.h"
#include "core/XmlValue.h"
#include "finance/EconomyM.h"
#include "finance/RestateM.h"
#include "people/IssueStack.h"
#include "people/NotesM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "world/GameData.h"

namespace {

// The issue type of the notice CloseSite raises.
constexpr int kIssueSiteClosed = 7;
// Each placement in FindSpawnTile tries this many random tiles; each free one becomes a candidate,
// so one tile can be a candidate more than once.
constexpr int kSpawnAttempts = 20;
constexpr int kSpawnClearance = 2;  // no other site within this many steps

}  // namespace

// Negative sizes count as 0. Resizing keeps the first values in index order and fills new tiles
// with 0, so a value keeps its index, not its column and row: a 3 x 2 grid made 4 x 2 keeps its 6
// values at indices 0 to 5 and adds two zeros.
void ResizeTileGrid(MapClass& grid, int width, int height) {
  width = std::max(0, width);
  height = std::max(0, height);
  const std::size_t cells = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  // A grid already of this size with one value per tile is left as it is.
  if (grid.m_size.x == width && grid.m_size.y == height && grid.m_values.size() == cells) return;
  grid.m_size.x = width;
  grid.m_size.y = height;
  grid.m_values.resize(cells, 0);
}

// An index outside the values reads as 0, as a tile of value 0 does.
int GetTileValue(const MapClass& grid, int tileIndex) {
  if (tileIndex < 0 || static_cast<std::size_t>(tileIndex) >= grid.m_values.size()) return 0;
  return grid.m_values[static_cast<std::size_t>(tileIndex)];
}

// ---- MapSpawn ----

MapClass& MapSpawn::GetEditLayer(int editMode) {
  // Modes 1 to 4 pick the road, transit, density and water layers; any other mode is logged and
  // the road layer is returned, so the caller always gets a layer.
  switch (editMode) {
    case 1:
      return m_roadLayer;
    case 2:
      return m_transitLayer;
    case 3:
      return m_densityLayer;
    case 4:
      return m_waterLayer;
    default:
      DebugLogInt("ERROR: editMode not covered", editMode);
      return m_roadLayer;
  }
}

// ---- MapFeatures ----

void MapFeatures::InitRoadNames(int cityObjInfoID) {
  // Cleared first, so a city with no data store or no road-name file ends with no names rather
  // than the last city's.
  m_roadNames.clear();
  if (!m_infoGen.a_xmlSheets) return;
  const XMLInfo city = m_infoGen.a_xmlSheets->GetCityInfo(true, ObjInfo(cityObjInfoID));
  // The name is a single file name of "data/cities" (or a mod's): anything
  // else is refused by the resolver.
  const std::string path = ResolveModFile(city.GetText("roadNames", "fileNames"), "data", "cities", true);
  if (path.empty()) return;
  // Each line is one name; GetSiteLocationName picks among them by a site's seed.
  m_roadNames = ReadFileLines(path, true);
}

// ---- MapSites ----

XMLInfo MapSites::GetCityRecord() const {
  // Without a data store or game data an empty XMLInfo is returned.
  if (!m_infoGen.a_xmlSheets || !m_infoGen.a_gameData) return XMLInfo();
  return m_infoGen.a_xmlSheets->GetCityInfo(true, ObjInfo(m_infoGen.a_gameData->a_customData.a_cityObjInfoID));
}

// 0 without a map manager, which makes FixedSiteTile reject every tile and FindSpawnTile find
// none.
int MapSites::MapWidth() const { return m_infoGen.a_mapM ? m_infoGen.a_mapM->m_mapSize.x : 0; }

int MapSites::MapHeight() const { return m_infoGen.a_mapM ? m_infoGen.a_mapM->m_mapSize.y : 0; }

// Every random choice of the sites comes from the economy stream, so each draw here moves that
// stream on; a change in how many draws a step takes changes a seeded game. The random generator
// must be set.
int MapSites::Draw() { return m_infoGen.a_randGen->GetStream(kRandEconomy).RandInt(); }

// A fixed site's entry holds its column in a_probability and its row in a_cond, truncated: prob
// 12.7 and cond 3 on a 40-wide map give tile 3 x 40 + 12 = 132. A column or row off the map gives
// -1.
int MapSites::FixedSiteTile(const ObjInfo& entry) const {
  const int column = TruncateToInt(entry.a_probability);
  const int row = TruncateToInt(entry.a_cond);
  if (column < 0 || column >= MapWidth() || row < 0 || row >= MapHeight()) return -1;
  return row * MapWidth() + column;
}

void MapSites::AddFixedSites() {
  const XMLInfo city = GetCityRecord();
  for (const ObjInfo& entry : ReadObjInfoList(city, "siteFixed", "site")) {
    const int tile = FixedSiteTile(entry);
    if (tile < 0) {
      DebugLogText("ERROR: Fixed site off the map, not made",
                   "city " + std::to_string(city.GetObjInfoID()) + ", siteFixed/site " +
                       std::to_string(entry.a_objInfoID) + " (prob " + FloatToString(entry.a_probability, 1) +
                       ", cond " + FloatToString(entry.a_cond, 1) + ")");
      continue;
    }
    // A site ID of 0 means the tile holds none; a tile that has a site keeps it, so a repeated
    // entry or a second call makes no second site.
    if (GetSiteAtPos(tile).a_siteID == 0) CreateSite(tile, entry.a_objInfoID);
  }
}

void MapSites::AddStartSites() {
  if (!m_infoGen.a_xmlSheets || !m_infoGen.a_mapM) return;
  // Built once for the whole list; sites made in the loop do not leave it, and FindSpawnTile keeps
  // them apart through m_sites instead.
  std::map<int, std::vector<int>> byDensity = m_infoGen.a_mapM->m_mapSpawn.m_densityLayer.GetTilesByValue();
  const XMLSheets* sheets = m_infoGen.a_xmlSheets;
  for (const ObjInfo& entry :
       sheets->GetObjInfoListWithGroups(GetCityRecord(), 0, "startConditions", "site", "siteGroup")) {
    const XMLInfo record = sheets->GetSiteInfo(true, entry);
    // A kind that finds no tile finds none the next time either: the rest
    // of its amount is left out at once.
    for (long long n = 0; n < entry.a_amount; ++n) {
      // The same tile map is passed to every placement; FindSpawnTile's lookup adds an empty entry
      // for a density with no tiles.
      const int tile = FindSpawnTile(record, byDensity);
      if (tile < 0) {
        DebugLogText("WARNING: Start sites left out, no tile for them",
                     "site " + std::to_string(entry.a_objInfoID) + ", " + std::to_string(entry.a_amount - n) +
                         " of " + std::to_string(entry.a_amount));
        break;
      }
      CreateSite(tile, entry.a_objInfoID);
    }
  }
}

int MapSites::CreateSite(int tileIndex, int siteObjInfoID) {
  if (m_infoGen.a_xmlSheets) m_infoGen.a_xmlSheets->GetSiteInfo(true, ObjInfo(siteObjInfoID));
  // The new ID is kept as the last one given and the site is filed under it in m_sites.
  m_nextValidSiteID = NextID(m_nextValidSiteID);
  Site site;
  site.a_siteID = m_nextValidSiteID;
  site.a_siteObjInfoID = siteObjInfoID;
  site.a_siteIntPos = tileIndex;
  // The seed later picks the site's road name in GetSiteLocationName, so a site keeps the same
  // name on every call.
  site.a_siteSeed = Draw();
  m_sites[site.a_siteID] = site;
  return site.a_siteID;
}

void MapSites::RemoveSite(int siteID) { m_sites.erase(siteID); }

Site MapSites::GetSite(int siteID) const {
  const auto found = m_sites.find(siteID);
  // An ID not held gives a default Site.
  if (found == m_sites.end() || found->second.a_siteID != siteID) return Site();
  return found->second;
}

// Scans every site in ID order; if more than one stands on the tile the highest ID wins, and none
// gives a default Site.
Site MapSites::GetSiteAtPos(int tileIndex) const {
  Site result;
  for (const auto& [id, site] : m_sites) {
    if (site.a_siteIntPos == tileIndex) result = site;
  }
  return result;
}

std::vector<int> MapSites::GetSiteIDsOfType(int siteObjInfoID) const {
  std::vector<int> ids;
  for (const auto& [id, site] : m_sites) {
    if (site.a_siteObjInfoID == siteObjInfoID) ids.push_back(id);
  }
  return ids;
}

int MapSites::CountSitesOfType(int siteObjInfoID) const {
  return static_cast<int>(std::count_if(m_sites.begin(), m_sites.end(), [siteObjInfoID](const auto& entry) {
    return entry.second.a_siteObjInfoID == siteObjInfoID;
  }));
}

std::string MapSites::GetSiteName(int siteID) const {
  if (!m_infoGen.a_xmlSheets) return "";
  return m_infoGen.a_xmlSheets->GetSiteInfo(true, ObjInfo(GetSite(siteID).a_siteObjInfoID)).GetName();
}

std::string MapSites::GetSiteLocationName(int siteID) const {
  if (!m_infoGen.a_mapM) return "";
  // The road name is chosen by the site's seed, so it does not change between calls.
  return PickFromVector(m_infoGen.a_mapM->m_mapFeatures.m_roadNames, static_cast<unsigned>(GetSite(siteID).a_siteSeed));
}

// Each step raises the density by one with a draw below 0.4 of kRandRange, and stops at the first
// higher draw or at densityMax: from 2 with max 5, 3 is reached with chance 0.4 and 4 with 0.16.
int MapSites::RollDensity(int density, int densityMax) {
  while (density < densityMax) {
    if (static_cast<float>(Draw()) / static_cast<float>(kRandRange) < 0.4f) {
      ++density;
    } else {
      break;
    }
  }
  return density;
}

int MapSites::FindSpawnTile(const XMLInfo& siteRecord, std::map<int, std::vector<int>>& tilesByDensity) {
  const std::string where = "site " + std::to_string(siteRecord.GetObjInfoID()) + ", spawnStats/";
  const int densityMin = CheckedToInt(siteRecord.GetFloat("spawnStats", "densityMin"), where + "densityMin");
  const int densityMax = CheckedToInt(siteRecord.GetFloat("spawnStats", "densityMax"), where + "densityMax");
  int density = densityMin;
  // With min below max the density starts at min + draw % span, from min to max - 1, then
  // RollDensity may raise it to max; min 1 and max 4 with a draw of 7 give 1 + 7 % 3 = 2. Equal
  // min and max take min with no draw.
  if (densityMin < densityMax) {
    // The span of two ints may not fit in one.
    const long long span = static_cast<long long>(densityMax) - densityMin;
    density = static_cast<int>(densityMin + Draw() % span);
    density = RollDensity(density, densityMax);
  } else if (densityMin > densityMax) {
    DebugLogInt("ERROR: Density max greater than Density min", siteRecord.GetObjInfoID());
    DebugLogInt("WARNING: No tile for a new site, none placed, site type", siteRecord.GetObjInfoID());
    return -1;
  }

  const int width = MapWidth();
  const TileBounds bounds{0, 0, width, MapHeight()};
  std::vector<int> candidates;
  // Each attempt draws once before any check, so a placement always takes kSpawnAttempts draws
  // here whatever it finds.
  for (int attempt = 0; attempt < kSpawnAttempts; ++attempt) {
    const unsigned r = static_cast<unsigned>(Draw());
    // No tile of the density: the attempt finds nothing (rather than tile 0,
    // where every such site would pile up).
    const std::vector<int>& tiles = tilesByDensity[density];
    if (tiles.empty() || width <= 0) continue;
    // The draw picks one tile of the density, and its column and row come from its index.
    const int tile = tiles[r % tiles.size()];
    const v2i centre(tile % width, tile / width);
    bool occupied = false;
    // Any existing site within kSpawnClearance hex steps of the tile makes it occupied.
    for (const v2i& near : SurroundingHexes(centre, bounds, kSpawnClearance)) {
      const int nearIndex = near.y * width + near.x;
      for (const auto& [id, site] : m_sites) {
        if (site.a_siteIntPos == nearIndex) {
          occupied = true;
          break;
        }
      }
      if (occupied) break;
    }
    if (!occupied) candidates.push_back(tile);
  }
  if (candidates.empty()) {
    DebugLogInt2("WARNING: No tile for a new site, none placed, site type and density", siteRecord.GetObjInfoID(),
                 density);
    return -1;
  }

  // The pixel positions of the sites of the same type, used to spread that type over the map.
  std::vector<engine::Vec2> sameType;
  for (const auto& [id, site] : m_sites) {
    if (site.a_siteObjInfoID == siteRecord.GetObjInfoID() && width > 0) {
      sameType.push_back(HexToPixel(site.a_siteIntPos % width, site.a_siteIntPos / width));
    }
  }
  // The score of a tile is its summed distance to the same type's sites, capped at their count
  // times a tenth of the tile count: 3 such sites on a 40 x 30 map cap it at 3 x 120 = 360. The
  // highest score wins and a tie keeps the earlier candidate; with no such sites the cap is 0,
  // every score is 0 and the first candidate is chosen.
  const float cap =
      static_cast<float>(sameType.size()) * (static_cast<float>(width) * static_cast<float>(MapHeight()) * 0.1f);
  float best = -99.0f;
  int chosen = -1;
  for (int tile : candidates) {
    const engine::Vec2 position = HexToPixel(tile % width, tile / width);
    float sum = 0.0f;
    for (const engine::Vec2& other : sameType) sum += position.distance(other);
    const float score = std::min(cap, sum);
    if (score > best) {
      best = score;
      chosen = tile;
    }
  }
  return chosen < 0 ? -1 : chosen;
}

// Sums the amounts of every city siteSpawns entry of this type, saturating, scales them by one
// plus the industry modifier, truncates, and takes away the sites already standing. Amounts 3 and
// 2 with modifier 0.2 allow 5 x 1.2 = 6, so 4 standing sites leave 2. Without an economy manager
// the modifier is 0. The result can be 0 or negative.
int MapSites::GetNumSitesToSpawn(int siteObjInfoID) {
  long long total = 0;
  if (m_infoGen.a_xmlSheets) {
    for (const ObjInfo& entry :
         m_infoGen.a_xmlSheets->GetObjInfoListWithGroups(GetCityRecord(), 0, "siteSpawns", "site", "siteGroup")) {
      if (entry.a_objInfoID == siteObjInfoID) total = SaturatingAdd(total, entry.a_amount);
    }
  }
  const float modifier = m_infoGen.a_economyM ? m_infoGen.a_economyM->GetIndustryModifier(siteObjInfoID, 3.0f) : 0.0f;
  const int allowed = TruncateToInt(static_cast<float>(total) * static_cast<float>(modifier + 1.0));
  return SaturatingIntSub(allowed, CountSitesOfType(siteObjInfoID));
}

// Gives each type of the city's siteSpawns whose own record names key's ID in the given list, with
// a_amount set to how many may still spawn; a type with none left is dropped, and a type listed
// twice in siteSpawns appears twice.
std::vector<ObjInfo> MapSites::GetSpawnableSiteTypes(const ObjInfo& key, const std::string& section,
                                                     const std::string& listKey, const std::string& groupKey) {
  std::vector<ObjInfo> result;
  const XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return result;
  std::vector<ObjInfo> matches;
  for (const ObjInfo& entry : sheets->GetObjInfoListWithGroups(GetCityRecord(), 0, "siteSpawns", "site", "siteGroup")) {
    const XMLInfo record = sheets->GetSiteInfo(true, entry);
    const std::vector<ObjInfo> list = sheets->GetObjInfoListWithGroups(record, 0, section, listKey, groupKey);
    const bool named = std::any_of(list.begin(), list.end(),
                                   [&key](const ObjInfo& item) { return item.a_objInfoID == key.a_objInfoID; });
    if (named) matches.push_back(entry);
  }
  for (const ObjInfo& entry : matches) {
    const int allowed = GetNumSitesToSpawn(entry.a_objInfoID);
    if (allowed <= 0) continue;
    ObjInfo type = sheets->GetSiteInfo(true, entry).a_objInfo;
    type.a_amount = allowed;
    result.push_back(type);
  }
  return result;
}

// Beyond CreateSite, tells the view a site opened and refreshes the passions' sites, as a site
// made during play needs.
int MapSites::SpawnSiteOnTile(int tileIndex, int siteObjInfoID) {
  const int id = CreateSite(tileIndex, siteObjInfoID);
  m_infoGen.View().SiteOpened(GetSite(id));
  if (m_infoGen.a_peopleM) m_infoGen.a_peopleM->m_passionM.RefreshPassionSites();
  m_infoGen.View().MarkDirty(ViewKind::Passions);
  return id;
}

int MapSites::SpawnRandomSiteFromGroup(const ObjInfo& key, const std::string& section, const std::string& listKey,
                                       const std::string& groupKey) {
  const std::vector<ObjInfo> types = GetSpawnableSiteTypes(key, section, listKey, groupKey);
  // One draw picks among the types; 0 is returned when no site is made: no pick with a positive
  // ID, no data store or map manager, or no tile.
  const ObjInfo pick = PickObjInfo(types, static_cast<unsigned>(Draw()));
  if (pick.a_objInfoID <= 0 || !m_infoGen.a_xmlSheets || !m_infoGen.a_mapM) return 0;
  const XMLInfo record = m_infoGen.a_xmlSheets->GetSiteInfo(true, pick);
  std::map<int, std::vector<int>> byDensity = m_infoGen.a_mapM->m_mapSpawn.m_densityLayer.GetTilesByValue();
  const int tile = FindSpawnTile(record, byDensity);
  if (tile < 0) return 0;
  return SpawnSiteOnTile(tile, record.GetObjInfoID());
}

std::vector<Site> MapSites::SpawnSitesOfType(int siteObjInfoID, int count) {
  std::vector<Site> made;
  if (!m_infoGen.a_xmlSheets || !m_infoGen.a_mapM) return made;
  // A count of 0 asks for as many as GetNumSitesToSpawn still allows; a negative allowance makes
  // none.
  const int wanted = count != 0 ? count : GetNumSitesToSpawn(siteObjInfoID);
  const XMLInfo record = m_infoGen.a_xmlSheets->GetSiteInfo(true, ObjInfo(siteObjInfoID));
  std::map<int, std::vector<int>> byDensity = m_infoGen.a_mapM->m_mapSpawn.m_densityLayer.GetTilesByValue();
  for (int n = 0; n < wanted; ++n) {
    const int tile = FindSpawnTile(record, byDensity);
    // A placement with no tile is skipped, and the later ones still try.
    if (tile < 0) continue;
    made.push_back(GetSite(SpawnSiteOnTile(tile, siteObjInfoID)));
  }
  // One note covers the whole batch, and only when at least one site was made.
  if (!made.empty() && m_infoGen.a_notesM) {
    m_infoGen.a_notesM->PushNote(2, "Found new " + record.GetName() + " x" + IntToString(static_cast<int>(made.size())),
                                 "", "");
  }
  return made;
}

// Gives the sites whose record names id in the given list, keyed by site ID. With thin set, each
// listing passes with its a_probability chance and takes one draw, so a site listing id twice gets
// two chances.
std::map<int, Site> MapSites::FindSitesInGroup(int id, const std::string& section, const std::string& listKey,
                                               const std::string& groupKey, bool thin) {
  std::map<int, Site> found;
  const XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return found;
  const std::map<int, Site> sites = m_sites;
  for (const auto& [siteID, site] : sites) {
    const XMLInfo record = sheets->GetSiteInfo(true, ObjInfo(site.a_siteObjInfoID));
    for (const ObjInfo& item : sheets->GetObjInfoListWithGroups(record, 0, section, listKey, groupKey)) {
      if (item.a_objInfoID != id) continue;
      if (!thin) {
        found[siteID] = site;
      } else if (item.a_probability > static_cast<float>(Draw()) / static_cast<float>(kRandRange)) {
        found[siteID] = site;
      }
    }
  }
  return found;
}

// Vacant means no firm, owned or rented estate, job, enrolment, automatic-play step or chosen
// passion uses the site; a manager that is not set is not checked.
bool MapSites::IsSiteVacant(const Site& site) const {
  const int id = site.a_siteID;
  const SimContext& g = m_infoGen;
  if (g.a_firmM && !g.a_firmM->GetFirmsAtSite(id).empty()) return false;
  if (g.a_restateM &&
      (!g.a_restateM->GetOwnedRestatesAtSite(id).empty() || !g.a_restateM->GetRentedRestatesAtSite(id).empty())) {
    return false;
  }
  if (g.a_jobM) {
    for (const auto& [personID, jobs] : g.a_jobM->m_personJobs) {
      for (const JobStack& job : jobs) {
        if (job.a_jobSiteID == id) return false;
      }
    }
  }
  if (g.a_peopleM) {
    if (g.a_peopleM->IsAnyoneEnrolledAtSite(id)) return false;
    if (g.a_peopleM->m_autoPlay) {
      for (const auto& [personID, stacks] : g.a_peopleM->m_autoPlay->m_personToAutoStacks) {
        for (const AutoStack& stack : stacks) {
          if (stack.a_siteID == id) return false;
        }
      }
    }
    for (const auto& [passionID, passion] : g.a_peopleM->m_passionM.m_passions) {
      if (passion.m_chosenSiteID == id) return false;
    }
  }
  return true;
}

// The closing chance falls as growth passes the neutral rate: gap = (growth - neutral) x 5 clamped
// to plus or minus 0.3, chance = (0.15 - gap) x 0.03. Growth 0.02 above neutral gives gap 0.1 and
// chance 0.0015; 0.06 below gives 0.45 x 0.03 = 0.0135; a gap above 0.15 gives a negative chance,
// which closes nothing.
void MapSites::MonthlyUpdate() {
  double growthGap = 0.0;
  if (m_infoGen.a_economyM) {
    growthGap = (static_cast<double>(m_infoGen.a_economyM->m_economicGrowth) -
                 static_cast<double>(m_infoGen.a_economyM->m_neutralRate)) *
                5.0;
  }
  growthGap = std::clamp(growthGap, -0.3, 0.3);
  const float chance = static_cast<float>((0.15 - growthGap) * 0.03);

  const std::vector<ObjInfo> fixed = ReadObjInfoList(GetCityRecord(), "siteFixed", "site");
  // The counts are taken before any closing, so two sites of a type counted as 2 can both close in
  // the same month.
  std::map<int, int> counts;
  for (const auto& [id, site] : m_sites) ++counts[site.a_siteObjInfoID];

  // The sites are gathered before closing because CloseSite erases from m_sites, which the loop is
  // walking.
  std::vector<Site> closing;
  for (const auto& [id, site] : m_sites) {
    const bool isFixed = std::any_of(fixed.begin(), fixed.end(), [this, &site](const ObjInfo& entry) {
      return entry.a_objInfoID == site.a_siteObjInfoID && FixedSiteTile(entry) == site.a_siteIntPos;
    });
    // Fixed sites at their own tile, used sites and a type's last site are kept; a draw is taken
    // only for the others, so the number of draws depends on how many pass.
    if (isFixed || !IsSiteVacant(site) || counts[site.a_siteObjInfoID] < 2) continue;
    if (chance > static_cast<float>(Draw()) / static_cast<float>(kRandRange)) closing.push_back(site);
  }
  for (const Site& site : closing) CloseSite(site);
}

void MapSites::CloseSite(const Site& site) {
  const int id = site.a_siteID;
  const SimContext& g = m_infoGen;
  // The record is read before the site goes, for the name in the notice.
  const XMLInfo record = g.a_xmlSheets ? g.a_xmlSheets->GetSiteInfo(true, ObjInfo(site.a_siteObjInfoID)) : XMLInfo();

  if (g.a_peopleM && g.a_peopleM->m_autoPlay) {
    for (auto& [personID, stacks] : g.a_peopleM->m_autoPlay->m_personToAutoStacks) {
      for (auto it = stacks.begin(); it != stacks.end();) {
        if (it->a_siteID == id) {
          DebugLogInt("Removing autostack with siteID", id);
          it = stacks.erase(it);
        } else {
          ++it;
        }
      }
    }
  }
  if (g.a_jobM) {
    for (const JobStack& job : g.a_jobM->GetJobsAtSite(id)) g.a_jobM->RemoveOpenJob(job.a_jobID);
  }
  if (g.a_restateM) {
    for (const HouseStack& house : g.a_restateM->GetRentOffersAtSite(id))
      g.a_restateM->m_restatesForRent.erase(house.a_propertyID);
    for (const HouseStack& house : g.a_restateM->GetSaleOffersAtSite(id))
      g.a_restateM->m_restatesForSale.erase(house.a_propertyID);
  }
  if (g.a_peopleM) {
    for (int personID : g.a_peopleM->GetPersonIDs()) {
      const std::shared_ptr<Person> person = g.a_peopleM->GetPerson(personID, false);
      if (!person) continue;
      person->m_siteList.remove(id);
      for (auto it = person->m_shortcuts.begin(); it != person->m_shortcuts.end();) {
        // The erase returns the next entry, so the walk goes on after a removal.
        it = it->second.a_shortcutSiteID == id ? person->m_shortcuts.erase(it) : std::next(it);
      }
      // Every person's action panel is marked, whether or not it held the site.
      g.View().MarkDirty(ViewKind::PersonActionPanel, personID);
    }
  }
  g.View().SiteClosed(site);

  if (g.a_peopleM && g.a_xmlSheets) {
    IssueStack issue;
    issue.a_issueDescription = g.a_xmlSheets->Translate("siteClosedDown", "LOCATIONNAME", GetSiteLocationName(id),
                                                        "SITENAME", record.GetName());
    issue.a_issueTooltip = g.a_xmlSheets->Translate("clickView");
    issue.a_issueImage = "UIIconSiteClosed";
    issue.a_issueType = kIssueSiteClosed;
    issue.a_issueIntPos = site.a_siteIntPos;
    g.a_peopleM->AddIssue(issue, true);
  }
  // Removed last: the notice's location name above is read through GetSite(id), which needs the
  // site still in m_sites for its seed.
  RemoveSite(id);
}

// ---- MapM ----

void MapM::SetInfoGen(const SimContext& infoGen) {
  // Each part keeps its own copy of the bundle, so each must be handed it here.
  m_infoGen = infoGen;
  m_mapSpawn.m_infoGen = infoGen;
  m_mapFeatures.m_infoGen = infoGen;
  m_mapSites.m_infoGen = infoGen;
}

// Only sets the size that MapWidth and MapHeight of the sites read, and records a timer lap.
void MapM::InitTerrainFeatures(int width, int height) {
  m_mapSize = v2i(width, height);
  if (m_infoGen.a_timerM) {
    m_infoGen.a_timerM->RealLap(TimerM::kMilliseconds, true, "InitTerrainFeatures");
  }
}

engine::Rect MapM::GetMapRect() const {
  return engine::Rect(0.0f, 0.0f, static_cast<float>(m_mapSize.x), static_cast<float>(m_mapSize.y));
}

// For an index of 0 or more the column is always on the map, so the row check is what rejects an
// index past the last row: on a 10 x 5 map index 50 gives row 5, outside.
bool MapM::IsInsideMap(int tileIndex) const {
  if (tileIndex < 0 || m_mapSize.x <= 0) return false;
  const int column = tileIndex % m_mapSize.x;
  const int row = tileIndex / m_mapSize.x;
  return column >= 0 && column < m_mapSize.x && row >= 0 && row < m_mapSize.y;
}

// The names are the city record's fileNames keys; the pointers point into m_mapSpawn and live as
// long as this MapM.
std::vector<std::pair<std::string, MapClass*>> MapM::GetLayers() {
  return {{"roads", &m_mapSpawn.m_roadLayer},
          {"pt", &m_mapSpawn.m_transitLayer},
          {"density", &m_mapSpawn.m_densityLayer},
          {"water", &m_mapSpawn.m_waterLayer}};
}

// A layer whose file is missing or refused keeps what it held, and the resize then fits it to the
// map, filling new tiles with 0.
void MapM::LoadCityLayers(const XMLInfo& city, int width, int height) {
  for (auto& [key, layer] : GetLayers()) {
    LoadCityMapFile(key, city, *layer, v2i(width, height));
    ResizeTileGrid(*layer, width, height);
  }
}
