// The shipped city's catalogue in a real game, and the wares an action
// removes and creates in the household's and a person's stocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "business/CityCatalogue.h"
#include "business/StackM.h"
#include "business/StockRules.h"
#include "finance/EconomyM.h"
#include "tests/people/HouseholdFixture.h"
#include "world/MapM.h"

namespace {

using Lines = std::vector<std::string>;

// Returns true when any entry's a_objInfoID equals id, and false for an empty list; the tests use
// it to check membership in catalogue tables and sheet lookups alike.
bool Lists(const std::vector<ObjInfo>& list, int id) {
  return std::any_of(list.begin(), list.end(), [id](const ObjInfo& entry) { return entry.a_objInfoID == id; });
}

// Adds shortcuts to the bundle's city catalogue and stack manager; both dereference bundle
// pointers, and every test here calls them only after StartGame has succeeded.
class CityWaresTest : public HouseholdTest {
 protected:
  CityCatalogue& Catalogue() { return *Bundle().a_cityCatalogue; }
  StackM& Stacks() { return *Bundle().a_stackM; }
};

TEST_F(CityWaresTest, TheShippedCityFillsTheDerivedTables) {
  ASSERT_TRUE(StartGame());
  // TakeLines drains the log gathered so far, so this checks that nothing written while the game
  // was built starts with "ERROR: ".
  EXPECT_FALSE(HasLineStartingWith(TakeLines(), "ERROR: ")) << "a new game builds its catalogue cleanly";
  const XMLSheets& sheets = Sheets();
  const CityCatalogue& catalogue = Catalogue();
  EXPECT_TRUE(Lists(catalogue.m_cityJobs, 30002));
  EXPECT_TRUE(Lists(catalogue.m_cityEducations, 45101));
  EXPECT_TRUE(Lists(catalogue.m_cityActivities, 70106));  // the tea house's
  EXPECT_TRUE(Lists(catalogue.m_cityActivities, 70102));  // at home
  EXPECT_TRUE(Lists(catalogue.m_cityRestates, 57202));
  // These sizes are exact: adding a player business or fixed site to the shipped data changes
  // them.
  EXPECT_EQ(catalogue.m_playerBusiness.size(), 5u);
  EXPECT_EQ(catalogue.m_siteFixed.size(), 3u);
  // Jobs need schooling and experience: the estimates are no longer all 0.
  int estimated = 0;
  // The comparison is added as 0 or 1, so this counts the jobs whose education requirement is
  // above zero.
  for (const ObjInfo& job : catalogue.m_cityJobs) estimated += sheets.GetJobEducationRequirement(job.a_objInfoID) > 0;
  EXPECT_GE(estimated, 4);
  EXPECT_GT(sheets.GetJobEducationRequirement(30003), 0);
  EXPECT_EQ(sheets.GetCatalogueText(20101), "Smoked eel");
  EXPECT_FLOAT_EQ(sheets.GetCachedFloat(20101, "stats", "decayHours"), 336.0f);
  EXPECT_FLOAT_EQ(sheets.GetCachedFloat(3000, "work", "minEfficiency"), 0.2f);
  EXPECT_TRUE(Lists(sheets.GetPowerTagWares(4511), 20401));
  EXPECT_TRUE(Lists(sheets.GetPowerTagWares(4511), 20402));
  EXPECT_TRUE(Lists(sheets.GetOfferedAt(30001), 21001));
  EXPECT_TRUE(Lists(sheets.GetSiteOffers(21006), 30010));
  EXPECT_TRUE(Lists(sheets.GetXpRequiredBy(45101), 30003));
  EXPECT_TRUE(Lists(sheets.GetBusinessesByEntry(30007), 32001));  // the smokery's eel catchers
  const std::vector<int>& taxed = sheets.GetSalesTaxFinTypes();
  EXPECT_NE(std::find(taxed.begin(), taxed.end(), 2117), taxed.end());
  // The smokery's 160 hours of smoking bring catching, stoking and books with them.
  EXPECT_GT(sheets.GetBusinessJobBase(32001, 30002), 160);
  EXPECT_GT(sheets.GetBusinessJobTotal(32001, 30002), sheets.GetBusinessJobBase(32001, 30002));
  EXPECT_FALSE(sheets.GetCachedSubList(32001, 30002, "SPECIAL", "ASSETTAG").empty());
  EXPECT_FALSE(sheets.GetCachedSubList(32001, 31001, "SPECIAL", "CONTRACTJOBGEN").empty());
  // Every business can furnish its jobs with wares the city sells.
  for (const ObjInfo& business : catalogue.m_playerBusiness) {
    const XMLInfo record = sheets.GetBusinessInfo(true, business);
    for (const ObjInfo& tag : Catalogue().GetBusinessAssetTags(record)) {
      EXPECT_FALSE(sheets.GetPowerTagWares(tag.a_objInfoID).empty())
          << "business " << business.a_objInfoID << " tag " << tag.a_objInfoID;
    }
  }
  EXPECT_EQ(Catalogue().GetCurrencyCountry(), "FH");
}

// Appending a jobGen of 30002 after the kiln stoker's ware input makes smoking and stoking
// generate each other, yet the game must still start.
TEST_F(CityWaresTest, ALoopInTheJobDataIsReportedOnceAndTheGameStarts) {
  // The kiln stoker now generates smoking, which generates stoking again.
  EditDataFile("data/jobs/jobs.xml", R"(<input id="20502" amt="1" prob="0.5"/>)",
               R"(<input id="20502" amt="1" prob="0.5"/><jobGen id="30002" amt="4"/>)");
  ASSERT_TRUE(StartGame());
  const Lines errors = LinesStartingWith(TakeLines(), "ERROR: ");
  // Exactly one error line is expected, even though the loop would recur on every pass through the
  // job data.
  EXPECT_EQ(errors, Lines{"ERROR: 30002 job data likely stuck in infinite loop, abort subjobs calculation"});
  // Even with the subjob calculation aborted, the base hours still exceed the 160 of smoking.
  EXPECT_GT(Sheets().GetBusinessJobBase(32001, 30002), 160);
  // The designer's id map is headed by the loop, once; the data folder gets no report.
  const Lines idMap = ReadFileLines("reports/idmap.txt", false);
  ASSERT_FALSE(idMap.empty());
  const std::string loop = "ERROR: 30002 job data likely stuck in infinite loop, abort subjobs calculation";
  // The loop report must head the id map and appear in it exactly once.
  EXPECT_EQ(idMap.front(), loop);
  EXPECT_EQ(std::count(idMap.begin(), idMap.end(), loop), 1);
  EXPECT_FALSE(boost::filesystem::exists("data/idmap.txt"));
}

TEST_F(CityWaresTest, ActionsRemoveTheirWaresAllOrNothing) {
  // 70981 removes a mat and a ware tagged 4501, 70982 removes a mat and 20204, and 70983 spawns
  // three mats, one 20201 and the test ware 20981.
  WriteTextFile("data/activities/testWareActions.xml", R"(<activities>
  <activity><id>70981</id><stats active="1"/><desc name="Test mat and punt"/>
    <action><wareRemove id="20205"/><wareTagRemove id="4501"/></action></activity>
  <activity><id>70982</id><stats active="1"/><desc name="Test mat and stove"/>
    <action><wareRemove id="20205"/><wareRemove id="20204"/></action></activity>
  <activity><id>70983</id><stats active="1"/><desc name="Test making"/>
    <action><wareSpawn id="20205" amt="3"/><wareSpawn id="20201"/><wareSpawn id="20981"/></action></activity>
</activities>)");
  WriteTextFile("data/wares/testSpawnWares.xml", R"(<wares>
  <ware><id>20981</id><stats active="1"/><desc name="Test oddment"/><shop money="-100"/></ware>
</wares>)");
  ASSERT_TRUE(StartGame());
  const auto person = AddMember(1, 300);
  const int id = person->m_objectID;
  Stockpile& household = People().m_householdStock;
  // Both stocks are emptied so the counts below reflect only the assets added here.
  household.m_assets.clear();
  person->m_stockpile.m_assets.clear();
  AddHouseholdAssets(20205, Bundle(), -1000, 3);
  AddPersonAssets(20301, Bundle(), person, 0, 1);
  // Three mats for 1,000 cents paid: 333 each.
  for (const auto& [key, mat] : household.m_assets) EXPECT_EQ(mat.a_buyPriceCents, -333);
  // Earlier lines are discarded so the warning check further down sees only what the actions log.
  TakeLines();

  // No stock holds a 20204, so nothing is removed and all three mats stay.
  Stacks().RemoveWares(id, Sheets().GetActionInfo(true, ObjInfo(70982)), "action", "");
  EXPECT_EQ(household.m_assets.size(), 3u) << "no stove: the mat stays too";
  // Both wares are found, so one mat leaves the household (3 to 2) and the person's 20301, its
  // only ware, is taken for the tag.
  Stacks().RemoveWares(id, Sheets().GetActionInfo(true, ObjInfo(70981)), "action", "");
  EXPECT_EQ(household.m_assets.size(), 2u);
  EXPECT_TRUE(person->m_stockpile.m_assets.empty());
  // 4242 is not a member id, and the household's mats are left alone as well.
  Stacks().RemoveWares(4242, Sheets().GetActionInfo(true, ObjInfo(70981)), "action", "");
  EXPECT_EQ(household.m_assets.size(), 2u);

  // Four stacks are made: three join the household (2 to 5) and one goes to the person, unpriced
  // and owned by that member.
  const std::vector<AssetStack> made = Stacks().SpawnWares(id, Sheets().GetActionInfo(true, ObjInfo(70983)), "action");
  EXPECT_EQ(made.size(), 4u);
  EXPECT_EQ(household.m_assets.size(), 5u);
  ASSERT_EQ(person->m_stockpile.m_assets.size(), 1u);
  EXPECT_EQ(person->m_stockpile.m_assets.begin()->second.a_buyPriceCents, 0);
  EXPECT_EQ(person->m_stockpile.m_assets.begin()->second.a_assetPersonID, id);
  EXPECT_TRUE(HasLine(TakeLines(), "WARNING: itemType not specified correctly: Test making"));
  // Without the person, its own wares are not made; the household's still are.
  EXPECT_EQ(Stacks().SpawnWares(4242, Sheets().GetActionInfo(true, ObjInfo(70983)), "action").size(), 3u);
}

TEST_F(CityWaresTest, ASearchUsesTheSitesThereAreBeforeMakingNewOnes) {
  ASSERT_TRUE(StartGame());
  TakeLines();
  // Three sites and as many more as the fish trade's growth allows, the fraction by chance.
  const float level = Bundle().a_economyM->GetIndustryModifier(30001, 20.0f) + 3.0f;
  const auto least = static_cast<std::size_t>(std::floor(level));
  const std::vector<Site> picked = Stacks().PickSpawnSites(30001, "work", "job", "");
  const Lines lines = TakeLines();
  EXPECT_TRUE(HasLine(lines, "Spawn total from inflation: " + std::to_string(least)) ||
              HasLine(lines, "Spawn total from inflation: " + std::to_string(least + 1)));
  // Existing sites count toward the total, so at least one and at most least + 1 are picked.
  ASSERT_GE(picked.size(), 1u);
  EXPECT_LE(picked.size(), least + 1);
  // The id set must be as large as the list, which rules out duplicate sites.
  std::set<int> ids;
  for (const Site& site : picked) {
    ids.insert(site.a_siteID);
    EXPECT_EQ(site.a_siteObjInfoID, 21001);  // the fish market is the one site selling fish
  }
  EXPECT_EQ(ids.size(), picked.size()) << "each site once";
}

}  // namespace
