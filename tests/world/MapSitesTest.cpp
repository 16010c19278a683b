// Sites of the map on a small world of our own: fixed and start sites,
// placement by density and spacing, spawn allowances, spawning by type and by
// group, lookups, street names, the month-end closing rule and the saved form.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/HexGeometry.h"
#include "core/RandGen.h"
#include "core/TextConv.h"
#include "finance/EconomyM.h"
#include "people/NotesM.h"
#include "tests/core/ArchiveRoundTrip.h"
#include "tests/core/DataStoreFixture.h"
#include "tests/core/SheetStoreFixture.h"
#include "tests/support/RecordingGameView.h"
#include "ui/framework/UI.h"
#include "ui/hud/UITopDash.h"
#include "world/GameData.h"
#include "world/MapM.h"

namespace {

using Lines = std::vector<std::string>;

constexpr int kCity = 501;
constexpr int kCityWithoutSites = 502;
constexpr int kShop = 601;      // density 3 only
constexpr int kMill = 602;      // density 1..4
constexpr int kBadRange = 603;  // min above max
constexpr int kHomeA = 604;     // holds restate 701
constexpr int kHomeB = 605;     // holds restate 701 and 702
constexpr int kSchool = 606;    // density 5 only
constexpr int kWidth = 60;
constexpr int kHeight = 60;
constexpr int kSeed = 4242;

std::string SiteRecord(int id, const std::string& name, int densityMin, int densityMax, const std::string& more = "") {
  return "<site><id>" + std::to_string(id) + "</id><stats active=\"1\"/><desc name=\"" + name +
         "\"/><image icon=\"Icon" + std::to_string(id) + "\"/><spawnStats densityMin=\"" + std::to_string(densityMin) +
         "\" densityMax=\"" + std::to_string(densityMax) + "\"/>" + more + "</site>";
}

class MapSitesTest : public SheetStoreTest {
 protected:
  void SetUp() override {
    SheetStoreTest::SetUp();
    WriteRecords("data/sites", "site",
                 SiteRecord(kShop, "Shop", 3, 3) + SiteRecord(kMill, "Mill", 1, 4) +
                     SiteRecord(kBadRange, "Odd", 4, 2) +
                     SiteRecord(kHomeA, "Huts", 0, 0, "<spawn><restate id=\"701\"/></spawn>") +
                     SiteRecord(kHomeB, "Flats", 0, 0,
                                "<spawn><restate id=\"701\" prob=\"0.5\"/><restate id=\"702\"/></spawn>") +
                     SiteRecord(kSchool, "School", 5, 5));
    // A group's members count with their own amounts.
    WriteTags("groups", Tag(4601, "Homes", "<group><site id=\"605\" amt=\"2\"/></group>"));
    WriteFile("data/cities/cities.xml",
              "<cities><city><id>501</id><stats active=\"1\"/><desc name=\"Testham\"/>"
              "<roadNames fileNames=\"testStreets.txt\"/>"
              "<siteFixed><site id=\"601\" prob=\"12\" cond=\"7\"/><site id=\"602\" prob=\"12\" cond=\"7\"/>"
              "<site id=\"606\" prob=\"40\" cond=\"41\"/></siteFixed>"
              "<startConditions><site id=\"602\" amt=\"2\"/><siteGroup id=\"4601\" amt=\"1\"/></startConditions>"
              "<siteSpawns><site id=\"601\" amt=\"2\"/><site id=\"601\" amt=\"2\"/><site id=\"602\" amt=\"5\"/>"
              "<site id=\"604\" amt=\"1\"/><siteGroup id=\"4601\" amt=\"2\"/><site id=\"606\" amt=\"9\"/></siteSpawns>"
              "</city><city><id>502</id><stats active=\"1\"/><desc name=\"Emptyvale\"/></city>"
              "<city><id>503</id><stats active=\"1\"/><desc name=\"Outside\"/>"
              "<roadNames fileNames=\"../../secret.txt\"/></city>"
              // Sites off the map, and a trillion mills.
              "<city><id>504</id><stats active=\"1\"/><desc name=\"Floodham\"/>"
              "<siteFixed><site id=\"601\" prob=\"60\" cond=\"3\"/><site id=\"601\" prob=\"5\" cond=\"-1\"/>"
              "<site id=\"601\" prob=\"1e30\" cond=\"2\"/><site id=\"606\" prob=\"59\" cond=\"59\"/></siteFixed>"
              "<startConditions><site id=\"602\" amt=\"1e12\"/></startConditions></city></cities>");
    WriteFile("data/cities/testStreets.txt", "Reed Lane\n\nEel Street\nQuay Walk\n");
    Build();

    m_ui.reset(new UI());
    m_bundle.a_xmlSheets = m_store.get();
    m_bundle.a_gameData = &m_data;
    m_bundle.a_randGen = &m_rand;
    m_bundle.a_mapM = &m_map;
    m_bundle.a_economyM = &m_economy;
    m_bundle.a_ui = m_ui.get();
    m_bundle.a_gameView = m_ui->GetGameView();
    m_bundle.a_notesM = &m_notes;
    m_ui->SetInfoGen(m_bundle);
    m_data.a_customData.a_cityObjInfoID = kCity;
    m_map.SetInfoGen(m_bundle);
    m_map.InitTerrainFeatures(kWidth, kHeight);
    for (auto& [key, layer] : m_map.GetLayers()) ResizeTileGrid(*layer, kWidth, kHeight);
    m_rand.GetStream(kRandEconomy).Reseed(kSeed);
  }
  void TearDown() override {
    m_ui.reset();
    SheetStoreTest::TearDown();
  }

  MapSites& Sites() { return m_map.m_mapSites; }
  int Tile(int column, int row) const { return row * kWidth + column; }
  void SetDensity(int column, int row, int density) {
    m_map.m_mapSpawn.m_densityLayer.m_values[static_cast<std::size_t>(Tile(column, row))] = density;
  }
  std::map<int, std::vector<int>> ByDensity() { return m_map.m_mapSpawn.m_densityLayer.GetTilesByValue(); }
  int Place(int type) {
    auto table = ByDensity();
    return Sites().FindSpawnTile(m_store->GetSiteInfo(true, ObjInfo(type)), table);
  }
  long long Draws() { return m_rand.GetStream(kRandEconomy).calls; }
  std::vector<int> TilesOf(int type) {
    std::vector<int> tiles;
    for (int id : Sites().GetSiteIDsOfType(type)) tiles.push_back(Sites().GetSite(id).a_siteIntPos);
    return tiles;
  }
  std::vector<std::string> Notes() {
    std::vector<std::string> texts;
    for (const auto& note : m_ui->m_topDash->GetNotes()) texts.push_back(note.a_noteString);
    return texts;
  }

  std::unique_ptr<UI> m_ui;
  NotesM m_notes;
  InfoGen m_bundle;
  GameData m_data;
  RandGen m_rand;
  MapM m_map;
  EconomyM m_economy;
};

TEST_F(MapSitesTest, TilesInsideTheMap) {
  const struct {
    int tile;
    bool inside;
  } cases[] = {{-1, false},
               {0, true},
               {kWidth - 1, true},
               {kWidth, true},
               {kWidth * kHeight - 1, true},
               {kWidth * kHeight, false},
               {-kWidth, false}};
  for (const auto& c : cases) EXPECT_EQ(m_map.IsInsideMap(c.tile), c.inside) << c.tile;
  EXPECT_EQ(m_map.GetMapRect(), engine::Rect(0.0f, 0.0f, kWidth, kHeight));
  MapM empty;
  EXPECT_FALSE(empty.IsInsideMap(0));
}

TEST_F(MapSitesTest, FixedSitesTakeFreeTilesOnceEvenWhenRunAgain) {
  Sites().AddFixedSites();
  // Two entries on one tile give one site, the first's.
  EXPECT_EQ(Sites().m_sites.size(), 2u);
  EXPECT_EQ(Sites().GetSiteAtPos(Tile(12, 7)).a_siteObjInfoID, kShop);
  EXPECT_EQ(Sites().GetSiteAtPos(Tile(40, 41)).a_siteObjInfoID, kSchool);

  Sites().AddFixedSites();  // a loaded game: nothing missing, nothing added
  EXPECT_EQ(Sites().m_sites.size(), 2u);
  Sites().RemoveSite(Sites().GetSiteAtPos(Tile(40, 41)).a_siteID);
  Sites().AddFixedSites();
  EXPECT_EQ(Sites().m_sites.size(), 2u);
  EXPECT_EQ(Sites().GetSiteAtPos(Tile(40, 41)).a_siteID, 3);  // ids are never reused
  EXPECT_EQ(Sites().m_nextValidSiteID, 3);

  MapSites other;
  m_data.a_customData.a_cityObjInfoID = kCityWithoutSites;
  other.m_infoGen = m_bundle;
  other.AddFixedSites();
  EXPECT_TRUE(other.m_sites.empty());
}

TEST_F(MapSitesTest, FixedSitesOffTheMapAreRefusedAndStartAmountsStopWhenNoTileIsLeft) {
  m_data.a_customData.a_cityObjInfoID = 504;
  TakeLines();
  Sites().AddFixedSites();
  EXPECT_EQ(Sites().m_sites.size(), 1u);
  EXPECT_EQ(Sites().GetSiteAtPos(Tile(59, 59)).a_siteObjInfoID, kSchool);
  const Lines fixed = TakeLines();
  EXPECT_EQ(LinesStartingWith(fixed, "ERROR: Fixed site off the map, not made: "),
            (Lines{"ERROR: Fixed site off the map, not made: city 504, siteFixed/site 601 (prob 60.0, cond 3.0)",
                   "ERROR: Fixed site off the map, not made: city 504, siteFixed/site 601 (prob 5.0, cond -1.0)",
                   "ERROR: Fixed site off the map, not made: city 504, siteFixed/site 601 (prob " +
                       FloatToString(1e30f, 1) + ", cond 2.0)"}));

  // Room for a few mills only: the rest of the trillion is left out at the
  // first that finds no tile, with one line, after a bounded number of draws.
  for (int density = 1; density <= 4; ++density) {
    for (int column = 0; column < 30; column += 10) SetDensity(column, density * 10, density);
  }
  Sites().AddStartSites();
  const int placed = Sites().CountSitesOfType(kMill);
  EXPECT_LE(placed, 12);
  constexpr long long kAsked = 999999995904LL;  // 1e12 read as a float
  EXPECT_EQ(LinesStartingWith(TakeLines(), "WARNING: Start sites left out, no tile for them"),
            Lines{"WARNING: Start sites left out, no tile for them: site 602, " + std::to_string(kAsked - placed) +
                  " of " + std::to_string(kAsked)});
  EXPECT_LT(Draws(), 10000);
}

TEST_F(MapSitesTest, ASiteLandsOnlyOnItsDensityAwayFromOtherSites) {
  SetDensity(10, 10, 3);
  SetDensity(30, 30, 3);
  Sites().CreateSite(Tile(10, 12), kMill);  // two steps from (10, 10)
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Place(kShop), Tile(30, 30));

  // Every tile of the density crowded: no place, and nothing is made.
  Sites().CreateSite(Tile(31, 31), kMill);
  const std::size_t before = Sites().m_sites.size();
  EXPECT_EQ(Place(kShop), -1);
  EXPECT_EQ(Sites().m_sites.size(), before);
}

TEST_F(MapSitesTest, TheFirstOfATypeTakesTheFirstCandidateLaterOnesSpreadOut) {
  const std::vector<int> fives = {Tile(23, 20), Tile(26, 20), Tile(50, 50)};
  for (int tile : fives) SetDensity(tile % kWidth, tile / kWidth, 5);
  // With no site of its kind every score is 0: the first candidate wins, the
  // tile of the first draw (min = max makes no density draw).
  RandUnit copy(kSeed);
  const int expected = fives[static_cast<std::size_t>(copy.RandInt()) % fives.size()];
  EXPECT_EQ(Place(kSchool), expected);
  EXPECT_EQ(Draws(), 20);

  // One school at (20, 20): candidates score their distance to it, capped at
  // 60 x 60 x 0.1 = 360 pixels; (23, 20) is 150 away, (26, 20) 300, (50, 50)
  // far beyond the cap. Ties go to the earlier candidate, so (50, 50) only
  // wins when it comes before (26, 20).
  Sites().CreateSite(Tile(20, 20), kSchool);
  for (int round = 0; round < 10; ++round) {
    const int tile = Place(kSchool);
    EXPECT_NE(tile, Tile(23, 20));
    EXPECT_TRUE(tile == Tile(26, 20) || tile == Tile(50, 50)) << tile;
  }
}

TEST_F(MapSitesTest, DensityDrawsStayInTheRangeAndABadRangeIsReported) {
  for (int row = 0; row < kHeight; row += 4) {
    for (int column = 0; column < kWidth; column += 4) SetDensity(column, row, (column / 4 + row / 4) % 6);
  }
  for (int i = 0; i < 30; ++i) {
    const int tile = Place(kMill);
    ASSERT_GE(tile, 0);
    const int density = GetTileValue(m_map.m_mapSpawn.m_densityLayer, tile);
    EXPECT_GE(density, 1);
    EXPECT_LE(density, 4);
  }
  // Rolling up from a density: each step up has a chance of 0.4 until the top.
  int ups = 0;
  for (int i = 0; i < 2000; ++i) ups += Sites().RollDensity(1, 2) - 1;
  EXPECT_NEAR(ups / 2000.0, 0.4, 0.04);
  EXPECT_EQ(Sites().RollDensity(4, 4), 4);

  TakeLines();
  EXPECT_EQ(Place(kBadRange), -1);
  EXPECT_EQ(TakeLines(), (Lines{"ERROR: Density max greater than Density min: 603",
                                "WARNING: No tile for a new site, none placed, site type: 603"}));
}

TEST_F(MapSitesTest, WithoutATileOfItsDensityNoSiteIsPlacedAndNothingPilesUpOnTileZero) {
  // The whole map at density 0 (as without a density file): a shop needs 3.
  TakeLines();
  EXPECT_EQ(Place(kShop), -1);
  EXPECT_EQ(TakeLines(), Lines{"WARNING: No tile for a new site, none placed, site type and density: 601 3"});
  EXPECT_TRUE(Sites().SpawnSitesOfType(kShop, 3).empty());
  EXPECT_TRUE(Notes().empty());
  // Huts and flats live at density 0: one of them finds a place.
  EXPECT_GT(Sites().SpawnRandomSiteFromGroup(ObjInfo(701), "spawn", "restate", "restateGroup"), 0);
  EXPECT_EQ(Sites().CountSitesOfType(kShop), 0);
  Sites().AddStartSites();  // mills need 1..4: none placed
  EXPECT_EQ(Sites().CountSitesOfType(kMill), 0);
}

TEST_F(MapSitesTest, SpawnAllowancesAddUpOverTheCityList) {
  const struct {
    int type;
    int existing;
    int allowed;
  } cases[] = {
      {kShop, 0, 4},     {kShop, 3, 1},      {kShop, 4, 0}, {kShop, 6, -2},  // two entries of 2
      {kHomeB, 1, 1},                                                        // through the group
      {kBadRange, 0, 0}, {kBadRange, 2, -2},                                 // not in the list
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " with " + std::to_string(c.existing));
    Sites().m_sites.clear();
    for (int i = 0; i < c.existing; ++i) Sites().CreateSite(i, c.type);
    EXPECT_EQ(Sites().GetNumSitesToSpawn(c.type), c.allowed);
    EXPECT_EQ(Sites().CountSitesOfType(c.type), c.existing);
  }
}

TEST_F(MapSitesTest, SpawningByTypeUpToTheAllowanceOrTheCountAsked) {
  for (int column = 0; column < kWidth; column += 6) SetDensity(column, 30, 3);
  for (int i = 0; i < 4; ++i) Sites().CreateSite(Tile(i * 6, 0), kShop);
  // The allowance is used up: nothing, and no note.
  EXPECT_TRUE(Sites().SpawnSitesOfType(kShop, 0).empty());
  EXPECT_TRUE(Notes().empty());

  // Asked for three: made beyond the allowance, with a note of the number made.
  const std::vector<Site> made = Sites().SpawnSitesOfType(kShop, 3);
  ASSERT_EQ(made.size(), 3u);
  for (const Site& site : made) {
    EXPECT_EQ(site.a_siteObjInfoID, kShop);
    EXPECT_EQ(site.a_siteIntPos / kWidth, 30);
    EXPECT_EQ(Sites().GetSite(site.a_siteID).a_siteIntPos, site.a_siteIntPos);
  }
  EXPECT_EQ(Notes(), Lines{"Found new Shop x3"});
  EXPECT_EQ(Sites().CountSitesOfType(kShop), 7);
}

TEST_F(MapSitesTest, SpawningOneSiteOfAGroup) {
  // Restate 701 is held by Huts (one allowed) and Flats (two through the group).
  const std::vector<ObjInfo> types = Sites().GetSpawnableSiteTypes(ObjInfo(701), "spawn", "restate", "restateGroup");
  ASSERT_EQ(types.size(), 2u);
  EXPECT_EQ(types[0].a_objInfoID, kHomeA);
  EXPECT_EQ(types[0].a_amount, 1);
  EXPECT_EQ(types[1].a_objInfoID, kHomeB);
  EXPECT_EQ(types[1].a_amount, 2);
  EXPECT_EQ(Sites().GetSpawnableSiteTypes(ObjInfo(702), "spawn", "restate", "restateGroup").size(), 1u);

  const int id = Sites().SpawnRandomSiteFromGroup(ObjInfo(701), "spawn", "restate", "restateGroup");
  ASSERT_GT(id, 0);
  const Site site = Sites().GetSite(id);
  EXPECT_TRUE(site.a_siteObjInfoID == kHomeA || site.a_siteObjInfoID == kHomeB);
  EXPECT_EQ(Sites().SpawnRandomSiteFromGroup(ObjInfo(799), "spawn", "restate", "restateGroup"), 0);

  // Nothing left to spawn for 702 once Flats used its allowance.
  Sites().CreateSite(Tile(1, 1), kHomeB);
  Sites().CreateSite(Tile(5, 1), kHomeB);
  EXPECT_EQ(Sites().SpawnRandomSiteFromGroup(ObjInfo(702), "spawn", "restate", "restateGroup"), 0);
}

TEST_F(MapSitesTest, StartSitesArePlacedByDensityForEachEntryAndGroup) {
  // Row 10 holds every density a mill may roll, the rest of the map 0.
  for (int column = 0; column < kWidth; column += 5) SetDensity(column, 10, (column / 5) % 4 + 1);
  Sites().AddStartSites();
  EXPECT_EQ(Sites().CountSitesOfType(kMill), 2);
  EXPECT_EQ(Sites().CountSitesOfType(kHomeB), 2);  // the group's member, with its own amount
  for (int tile : TilesOf(kMill)) EXPECT_EQ(tile / kWidth, 10);
}

TEST_F(MapSitesTest, SitesInAGroupWithAndWithoutThinning) {
  const int huts = Sites().CreateSite(Tile(1, 1), kHomeA);
  const int flats = Sites().CreateSite(Tile(9, 9), kHomeB);
  Sites().CreateSite(Tile(19, 9), kShop);
  const std::map<int, Site> all = Sites().FindSitesInGroup(701, "spawn", "restate", "restateGroup", false);
  EXPECT_EQ(all.size(), 2u);
  EXPECT_EQ(all.count(huts) + all.count(flats), 2u);

  // Thinned: one draw per listing, kept when its probability beats it.
  int kept = 0;
  const int before = Draws();
  for (int i = 0; i < 400; ++i) {
    kept += static_cast<int>(Sites().FindSitesInGroup(702, "spawn", "restate", "restateGroup", true).size());
  }
  EXPECT_EQ(Draws() - before, 400);
  EXPECT_GE(kept, 399);  // probability 1
  int halves = 0;
  for (int i = 0; i < 2000; ++i) {
    halves += static_cast<int>(Sites().FindSitesInGroup(701, "spawn", "restate", "restateGroup", true).count(flats));
  }
  EXPECT_NEAR(halves / 2000.0, 0.5, 0.05);
}

TEST_F(MapSitesTest, LookupsReturnCopiesOrAnEmptySite) {
  const int first = Sites().CreateSite(Tile(3, 3), kShop);
  const int second = Sites().CreateSite(Tile(3, 3), kMill);
  EXPECT_EQ(Sites().GetSiteAtPos(Tile(3, 3)).a_siteID, second);  // the last in id order
  const Site missing = Sites().GetSite(99);
  EXPECT_EQ(missing.a_siteID, 0);
  EXPECT_EQ(missing.a_siteObjInfoID, 0);
  EXPECT_EQ(missing.a_siteIntPos, -1);
  EXPECT_EQ(missing.a_siteSeed, 0);
  EXPECT_EQ(Sites().GetSiteAtPos(Tile(4, 4)).a_siteID, 0);
  EXPECT_EQ(Sites().GetSiteIDsOfType(kShop), std::vector<int>{first});
  EXPECT_EQ(Sites().GetSiteName(first), "Shop");

  Site copy = Sites().GetSite(first);
  copy.a_siteIntPos = 0;
  EXPECT_EQ(Sites().GetSite(first).a_siteIntPos, Tile(3, 3));
  const int seed = Sites().GetSite(first).a_siteSeed;
  EXPECT_GE(seed, 1);
  EXPECT_LE(seed, 120000);

  // Street names: empty lines left out; the seed picks one.
  EXPECT_EQ(Sites().GetSiteLocationName(first), "");
  m_map.m_mapFeatures.InitRoadNames(kCity);
  EXPECT_EQ(m_map.m_mapFeatures.m_roadNames, (Lines{"Reed Lane", "Eel Street", "Quay Walk"}));
  EXPECT_EQ(Sites().GetSiteLocationName(first), m_map.m_mapFeatures.m_roadNames[static_cast<std::size_t>(seed) % 3]);
  m_map.m_mapFeatures.InitRoadNames(kCityWithoutSites);  // no street file named
  EXPECT_TRUE(m_map.m_mapFeatures.m_roadNames.empty());
  // A file name from the city record is one name inside "data/cities", never a path.
  WriteFile("secret.txt", "Private Road\n");
  TakeLines();
  m_map.m_mapFeatures.InitRoadNames(503);
  EXPECT_TRUE(m_map.m_mapFeatures.m_roadNames.empty());
  EXPECT_TRUE(HasLine(TakeLines(), "ERROR: Rejected file name, not a plain file name: ../../secret.txt"));
}

TEST_F(MapSitesTest, TheEditorModesPickTheirLayers) {
  MapSpawn& spawn = m_map.m_mapSpawn;
  EXPECT_EQ(&spawn.GetEditLayer(1), &spawn.m_roadLayer);
  EXPECT_EQ(&spawn.GetEditLayer(2), &spawn.m_transitLayer);
  EXPECT_EQ(&spawn.GetEditLayer(3), &spawn.m_densityLayer);
  EXPECT_EQ(&spawn.GetEditLayer(4), &spawn.m_waterLayer);
  TakeLines();
  EXPECT_EQ(&spawn.GetEditLayer(7), &spawn.m_roadLayer);
  EXPECT_EQ(TakeLines(), Lines{"ERROR: editMode not covered: 7"});
}

TEST_F(MapSitesTest, AtTheMonthEndOnlyEligibleSitesDrawForClosing) {
  Sites().AddFixedSites();                  // a shop (fixed) and a school (fixed)
  Sites().CreateSite(Tile(20, 20), kShop);  // a second shop: eligible
  Sites().CreateSite(Tile(25, 25), kMill);  // two mills: both eligible
  Sites().CreateSite(Tile(30, 25), kMill);
  Sites().CreateSite(Tile(35, 25), kHomeA);  // the only one of its kind
  int before = Draws();
  Sites().MonthlyUpdate();
  EXPECT_EQ(Draws() - before, 3);

  // In a booming economy nothing closes, however long.
  m_economy.m_economicGrowth = m_economy.m_neutralRate + 0.05f;
  for (int month = 0; month < 300; ++month) Sites().MonthlyUpdate();
  EXPECT_EQ(Sites().m_sites.size(), 6u);

  // In a slump eligible sites close until one of each kind is left; fixed
  // sites stay.
  m_economy.m_economicGrowth = m_economy.m_neutralRate - 0.1f;
  for (int month = 0; month < 5000 && Sites().m_sites.size() > 4; ++month) Sites().MonthlyUpdate();
  EXPECT_EQ(Sites().CountSitesOfType(kMill), 1);
  EXPECT_EQ(Sites().CountSitesOfType(kShop), 1);
  EXPECT_EQ(Sites().GetSiteAtPos(Tile(12, 7)).a_siteObjInfoID, kShop);
  EXPECT_EQ(Sites().CountSitesOfType(kSchool), 1);
  EXPECT_EQ(Sites().CountSitesOfType(kHomeA), 1);
  before = Draws();
  Sites().MonthlyUpdate();
  EXPECT_EQ(Draws(), before);  // nobody left to draw
}

TEST_F(MapSitesTest, TheViewHearsOfEverySiteTheRulesOpenOrClose) {
  RecordingGameView view;
  m_bundle.a_gameView = &view;
  m_map.SetInfoGen(m_bundle);
  for (int column = 0; column < kWidth; column += 6) SetDensity(column, 30, 3);
  // A site made without spawning (the editor, the set-up) is the caller's to show.
  const int quiet = Sites().CreateSite(Tile(0, 0), kShop);
  EXPECT_TRUE(view.CallsStartingWith("site").empty());

  const std::vector<Site> made = Sites().SpawnSitesOfType(kShop, 2);
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(view.CallsStartingWith("site"),
            (Lines{"site opened " + std::to_string(made[0].a_siteID), "site opened " + std::to_string(made[1].a_siteID)}));
  Sites().CloseSite(Sites().GetSite(quiet));
  EXPECT_EQ(view.CallsStartingWith("site").back(), "site closed " + std::to_string(quiet));
  EXPECT_EQ(Sites().GetSite(quiet).a_siteID, 0);
}

TEST_F(MapSitesTest, TheMapManagerSavesItsSizeAndSitesButNotItsLayers) {
  const int id = Sites().CreateSite(Tile(4, 5), kShop);
  Site site = Sites().GetSite(id);
  site.a_siteInts[3] = 9;
  ProductStack product;
  product.a_objInfo = ObjInfo(77);
  product.m_amt = 5;
  product.m_list = {1, 2};
  product.m_lifetime = 123;
  product.m_lastUpdateTick = 456;
  product.m_objectID = 8;
  site.a_products.push_back(product);
  Sites().m_sites[id] = site;
  SetDensity(1, 1, 4);

  MapM loaded;
  LoadFromText(SaveToText(m_map), loaded);
  EXPECT_EQ(loaded.m_mapSize, v2i(kWidth, kHeight));
  EXPECT_EQ(loaded.m_mapSites.m_nextValidSiteID, 1);
  const Site back = loaded.m_mapSites.m_sites.at(id);
  EXPECT_EQ(back.a_siteIntPos, Tile(4, 5));
  EXPECT_EQ(back.a_siteSeed, site.a_siteSeed);
  EXPECT_EQ(back.a_siteInts, site.a_siteInts);
  ASSERT_EQ(back.a_products.size(), 1u);
  EXPECT_EQ(back.a_products[0].a_objInfo.a_objInfoID, 77);
  EXPECT_EQ(back.a_products[0].m_list, (std::list<int>{1, 2}));
  EXPECT_EQ(back.a_products[0].m_lifetime, 123);
  EXPECT_EQ(back.a_products[0].m_lastUpdateTick, 456);
  EXPECT_EQ(back.a_products[0].m_objectID, 8);
  EXPECT_TRUE(loaded.m_mapSpawn.m_densityLayer.m_values.empty());  // read again from the city's files
}

}  // namespace
