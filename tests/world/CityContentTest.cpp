// The shipped city against its map: fixed sites and the start on land inside
// the map, every site kind it names a real record whose densities the map
// has, and a new game whose start sites all find their place on land.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/HexGeometry.h"
#include "core/XMLSheets.h"
#include "tests/support/SimFixture.h"
#include "world/CityIds.h"
#include "world/MapM.h"

namespace {

using Lines = std::vector<std::string>;

class CityContentTest : public SimFixture {
 protected:
  void SetUp() override {
    SimFixture::SetUp();
    ASSERT_TRUE(StartGame());
    m_map = Bundle().a_mapM;
    m_sheets = Bundle().a_xmlSheets;
    m_city = m_sheets->GetCityInfo(true, ObjInfo(kCityFenholt));
  }
  int Tile(int column, int row) const { return row * m_map->m_mapSize.x + column; }
  bool OnLand(int column, int row) const {
    return column >= 0 && column < m_map->m_mapSize.x && row >= 0 && row < m_map->m_mapSize.y &&
           GetTileValue(m_map->m_mapSpawn.m_waterLayer, Tile(column, row)) == 0;
  }

  MapM* m_map = nullptr;
  XMLSheets* m_sheets = nullptr;
  XMLInfo m_city;
};

TEST_F(CityContentTest, FenholtIsLargeEnoughToExplore) {
  EXPECT_GE(m_map->m_mapSize.x, 60);
  EXPECT_GE(m_map->m_mapSize.y, 60);
  // The tile layer's sheets hold whole tiles and an even number of rows.
  EXPECT_EQ(m_map->m_mapSize.x % 4, 0);
  EXPECT_EQ((m_map->m_mapSize.y / 4) % 2, 0);
}

TEST_F(CityContentTest, FixedSitesAndTheStartStandOnLand) {
  const std::vector<ObjInfo> fixed = ReadObjInfoList(m_city, "siteFixed", "site");
  ASSERT_FALSE(fixed.empty());
  for (const ObjInfo& entry : fixed) {
    const int column = static_cast<int>(entry.a_probability);
    const int row = static_cast<int>(entry.a_cond);
    SCOPED_TRACE(std::to_string(column) + ", " + std::to_string(row));
    EXPECT_TRUE(OnLand(column, row));
    EXPECT_GE(GetTileValue(m_map->m_mapSpawn.m_roadLayer, Tile(column, row)), 0);
    EXPECT_EQ(m_map->m_mapSites.GetSiteAtPos(Tile(column, row)).a_siteObjInfoID, entry.a_objInfoID);
  }
  const int startX = static_cast<int>(m_city.GetFloat("startConditions", "startX"));
  const int startY = static_cast<int>(m_city.GetFloat("startConditions", "startY"));
  EXPECT_TRUE(OnLand(startX, startY));
}

TEST_F(CityContentTest, EverySiteKindOfTheCityIsARecordWhoseDensitiesTheMapHas) {
  const std::map<int, std::vector<int>> byDensity = m_map->m_mapSpawn.m_densityLayer.GetTilesByValue();
  std::vector<ObjInfo> kinds = m_sheets->GetObjInfoListWithGroups(m_city, 0, "siteSpawns", "site", "siteGroup");
  const std::vector<ObjInfo> start =
      m_sheets->GetObjInfoListWithGroups(m_city, 0, "startConditions", "site", "siteGroup");
  kinds.insert(kinds.end(), start.begin(), start.end());
  ASSERT_GE(kinds.size(), 10u);
  for (const ObjInfo& kind : kinds) {
    const XMLInfo record = m_sheets->GetSiteInfo(false, kind);
    SCOPED_TRACE(kind.a_objInfoID);
    ASSERT_NE(record.GetObjInfoID(), 0);
    EXPECT_FALSE(record.GetName().empty());
    EXPECT_FALSE(record.GetText("image", "icon").empty());
    const int low = static_cast<int>(record.GetFloat("spawnStats", "densityMin"));
    const int high = static_cast<int>(record.GetFloat("spawnStats", "densityMax"));
    EXPECT_LE(low, high);
    EXPECT_GE(low, 0);  // never on water
    for (int density = low; density <= high; ++density) {
      EXPECT_GT(byDensity.count(density), 0u) << "density " << density;
    }
  }
  // Homes, shops, workplaces and a school.
  for (const char* kind : {"Reed huts", "General store", "Eel smokehouse", "Fenholt school"}) {
    EXPECT_TRUE(std::any_of(kinds.begin(), kinds.end(), [&](const ObjInfo& entry) {
      return m_sheets->GetSiteInfo(false, entry).GetName() == kind;
    })) << kind;
  }
}

TEST_F(CityContentTest, ANewGamesSitesAllFindAPlaceOnLand) {
  long long wanted = ReadObjInfoList(m_city, "siteFixed", "site").size();
  for (const ObjInfo& entry : m_sheets->GetObjInfoListWithGroups(m_city, 0, "startConditions", "site", "siteGroup")) {
    wanted += entry.a_amount;
  }
  // With no home to rent yet, the new household's home gets a site of its own.
  const Lines lines = TakeLines();
  if (HasLine(lines, "No appropriate starting property found, creating site and restate")) ++wanted;
  EXPECT_FALSE(HasLine(lines, "WARNING: Could not create starting restate, maybe not allowed in siteSpawn?"));
  EXPECT_EQ(static_cast<long long>(m_map->m_mapSites.m_sites.size()), wanted);
  for (const auto& [id, site] : m_map->m_mapSites.m_sites) {
    EXPECT_TRUE(OnLand(site.a_siteIntPos % m_map->m_mapSize.x, site.a_siteIntPos / m_map->m_mapSize.x)) << id;
  }
  EXPECT_EQ(LinesStartingWith(lines, "WARNING: No tile for a new site"), Lines{});
  // Every site has a street name.
  for (const auto& [id, site] : m_map->m_mapSites.m_sites)
    EXPECT_FALSE(m_map->m_mapSites.GetSiteLocationName(id).empty());
}

}  // namespace
