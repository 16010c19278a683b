// Building the catalogue from a small city: the lists it gathers, how it
// sorts them, and the indexes of the data store it fills.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "business/ObjInfoLists.h"
#include "tests/business/CatalogueFixture.h"
#include "tests/core/ObjInfoLists.h"

namespace {

using Entries = std::vector<std::pair<int, float>>;

class CatalogueBuildTest : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    // Site 21901 appears under both spawns and fixed sites. Business 32902 is listed twice, with
    // probabilities 0.5 and 0.9. Business 32901 has no probability given.
    WriteCity(R"(<siteSpawns><site id="21901"/><site id="21902"/></siteSpawns>
      <siteFixed><site id="21901" prob="4" cond="5"/></siteFixed>
      <playerBusiness><business id="32902" prob="0.5"/><business id="32901"/><business id="32902" prob="0.9"/></playerBusiness>
      <playerPassions><passion id="33901"/></playerPassions>)");
    // Site 21901 lists job 30902 before 30901, and site 21902 offers 30901 at probability 0.3.
    // Together these show the sorting and the choice of which duplicate is kept.
    WriteRecords("data/sites", "site",
                 Record("site", 21901, R"(<work><job id="30902"/><job id="30901"/></work>
                          <activities><activity id="70901"/></activities>
                          <spawn><restate id="57901"/></spawn>)") +
                     Record("site", 21902, R"(<education><course id="45901"/></education>
                          <work><job id="30901" prob="0.3"/></work>)"));
    WriteRecords("data/restate", "restate", Record("restate", 57901, R"(<home><activity id="70902"/></home>)"));
    WriteRecords("data/passions", "passion",
                 Record("passion", 33901, R"(<activities><activity id="70903"/></activities>
                          <goal1outcome1 icon="A"><xpGain id="30901" amt="2"/></goal1outcome1>
                          <goal1outcome3 icon="B"><xpGain id="30902"/></goal1outcome3>
                          <goal2outcome2 icon="C"><xpGain id="30902"/></goal2outcome2>)"));
    WriteRecords("data/jobs", "job",
                 Record("job", 30901, R"(<requires><xpReq id="45901"/></requires>)") +
                     Record("job", 30902, R"(<action><xpGain id="30902"/><potential id="12901"/>
                          <status id="12901"/></action>)"));
    WriteRecords("data/educations", "education", Record("education", 45901, R"(<study months="24"/>)"));
    WriteRecords("data/activities", "activity",
                 Record("activity", 70901, R"(<action freezeNeeds="1"/>)") + Record("activity", 70902, "") +
                     Record("activity", 70903, ""));
    WriteRecords("data/business", "business",
                 Record("business", 32901, R"(<work><jobDefault id="30901" amt="100"/></work>)") +
                     Record("business", 32902, ""));
    WriteRecords("data/status", "status", Record("status", 12901, ""));
    // Only tag 2901 has a sales tax of exactly 1. Tag 2902 has 0.9, and tag 2903 has an empty
    // name.
    WriteTags("testTags", Tag(2901, "Taxed", "", R"(salesTax="1")") + Tag(2902, "Nearly", "", R"(salesTax="0.9")") +
                              "<tag><id>2903</id><stats active=\"1\"/><desc name=\"\"/></tag>");
  }
};

TEST_F(CatalogueBuildTest, ListsAreGatheredSortedAndKeptOncePerId) {
  BuildCatalogue();
  // The jobs come out sorted by id. Job 30901 keeps probability 1.0 from site 21901, the first
  // site listed, not the 0.3 from site 21902.
  EXPECT_EQ(ProbabilitiesOf(m_catalogue.m_cityJobs), (Entries{{30901, 1.0f}, {30902, 1.0f}}));
  // Activities are gathered from three sources: a site (70901), a property's home section (70902)
  // and a passion (70903).
  EXPECT_EQ(ProbabilitiesOf(m_catalogue.m_cityActivities), (Entries{{70901, 1.0f}, {70902, 1.0f}, {70903, 1.0f}}));
  EXPECT_EQ(ProbabilitiesOf(m_catalogue.m_cityEducations), (Entries{{45901, 1.0f}}));
  EXPECT_EQ(ProbabilitiesOf(m_catalogue.m_cityRestates), (Entries{{57901, 1.0f}}));
  // The first of two entries of one id is the one kept, on every build.
  EXPECT_EQ(ProbabilitiesOf(m_catalogue.m_playerBusiness), (Entries{{32901, 1.0f}, {32902, 0.5f}}));
  EXPECT_EQ(m_catalogue.m_siteSpawns.size(), 2u);
  ASSERT_EQ(m_catalogue.m_siteFixed.size(), 1u);
  // The fixed site's prob attribute is kept as given, at 4, even though it is above 1.
  EXPECT_EQ(m_catalogue.m_siteFixed[0].a_probability, 4.0f);
  EXPECT_EQ(ProbabilitiesOf(m_catalogue.GetAllActionObjects()).size(), 6u);
  EXPECT_EQ(m_catalogue.GetCurrencyCountry(), "FH");
  OptionsData usd;
  usd.a_usdOnly = true;
  m_bundle.a_optionsData = &usd;
  m_catalogue.SetInfoGen(m_bundle);
  // The usdOnly option, picked up by rerunning SetInfoGen, overrides the city's own currency
  // country.
  EXPECT_EQ(m_catalogue.GetCurrencyCountry(), "US");
}

TEST_F(CatalogueBuildTest, SiteOffersAreIndexedOnceEachWay) {
  BuildCatalogue();
  // Site 21901 is listed as spawnable and as fixed: its offers count once.
  EXPECT_EQ(ProbabilitiesOf(m_store->GetSiteOffers(21901)),
            (Entries{{30902, 1.0f}, {30901, 1.0f}, {57901, 1.0f}, {70901, 1.0f}}));
  // In the reverse index each site counts at 1.0, even though site 21902 lists job 30901 at 0.3.
  EXPECT_EQ(ProbabilitiesOf(m_store->GetOfferedAt(30901)), (Entries{{21901, 1.0f}, {21902, 1.0f}}));
  EXPECT_EQ(ProbabilitiesOf(m_store->GetOfferedAt(45901)), (Entries{{21902, 1.0f}}));
}

TEST_F(CatalogueBuildTest, RecordsFillTheNameValueAndSourceTables) {
  BuildCatalogue();
  // The catalogue text is the record's desc name, which Record writes as the kind followed by the
  // id.
  EXPECT_EQ(m_store->GetCatalogueText(30901), "job 30901");
  EXPECT_EQ(m_store->GetCatalogueText(2903), "");
  EXPECT_EQ(m_store->GetCachedFloat(70901, "action", "freezeNeeds"), 1.0f);
  // Job 30901 requires education 45901, so the education indexes the job as one that needs it.
  EXPECT_EQ(ProbabilitiesOf(m_store->GetXpRequiredBy(45901)), (Entries{{30901, 1.0f}}));
  EXPECT_EQ(ProbabilitiesOf(m_store->GetXpGainedFrom(30902)), (Entries{{30902, 1.0f}}));
  EXPECT_EQ(ProbabilitiesOf(m_store->GetGrantedBy(12901)), (Entries{{30902, 1.0f}}));
  // The requirement is taken from the required education's study months, which is 24 here.
  EXPECT_EQ(m_store->GetJobEducationRequirement(30901), 24);
  EXPECT_EQ(m_store->GetSalesTaxFinTypes(), std::vector<int>{2901});
  // A business without contracts: its capacity is its default job's hours.
  EXPECT_EQ(m_store->GetBusinessJobBase(32901, 30901), 100);
  EXPECT_EQ(m_store->GetBusinessJobTotal(32901, 30901), 100);
  // Outcomes with an icon, of goals whose first outcome has one.
  EXPECT_EQ(ProbabilitiesOf(m_store->GetCachedObjInfoList(33901, "goal1outcome1", "xpGain")), (Entries{{30901, 1.0f}}));
  EXPECT_EQ(m_store->GetCachedObjInfoList(33901, "goal1outcome3", "xpGain").size(), 1u);
  EXPECT_TRUE(m_store->GetCachedObjInfoList(33901, "goal2outcome2", "xpGain").empty());
  EXPECT_EQ(m_store->GetCachedObjInfoList(33901, "activities", "activity").size(), 1u);
}

TEST_F(CatalogueBuildTest, ACityWithoutFixedSitesStillGathersItsOffers) {
  // This overwrites the city from SetUp with one that spawns only site 21902 and has no fixed
  // sites.
  WriteCity(R"(<siteSpawns><site id="21902"/></siteSpawns>)");
  BuildCatalogue();
  EXPECT_TRUE(m_catalogue.m_siteFixed.empty());
  // Job 30901 now comes only from site 21902, so it carries that site's 0.3.
  EXPECT_EQ(ProbabilitiesOf(m_catalogue.m_cityJobs), (Entries{{30901, 0.3f}}));
}

// A store kept for a second game, of another city here, holds what the second
// catalogue put in: nothing of the first city's and no entry twice.
TEST_F(CatalogueBuildTest, ASecondGamesCatalogueReplacesTheFirstsTables) {
  constexpr int kOtherCity = 55902;
  // The second city goes in its own file, so the first city stays available to BuildCatalogue.
  WriteFile("data/cities/other.xml",
            "<citys>" + Record("city", kOtherCity, R"(<siteSpawns><site id="21902"/></siteSpawns>)") + "</citys>");
  BuildCatalogue();
  ASSERT_FALSE(m_store->GetSiteOffers(21901).empty());
  // The game is switched to the other city, and a new catalogue is built over the same store.
  m_gameData->a_customData.a_cityObjInfoID = kOtherCity;
  CityCatalogue second;
  second.SetInfoGen(m_bundle);
  second.BuildCityCatalogue();
  EXPECT_TRUE(m_store->GetSiteOffers(21901).empty());
  EXPECT_EQ(ProbabilitiesOf(m_store->GetOfferedAt(30901)), (Entries{{21902, 1.0f}}));
  EXPECT_EQ(ProbabilitiesOf(m_store->GetXpGainedFrom(30902)), (Entries{{30902, 1.0f}}));
  EXPECT_EQ(ProbabilitiesOf(m_store->GetXpRequiredBy(45901)), (Entries{{30901, 1.0f}}));
  EXPECT_EQ(m_store->GetCachedObjInfoList(30902, "action", "xpGain").size(), 1u);
  // The sales tax list still holds 2901 once: rebuilding does not add it a second time.
  EXPECT_EQ(m_store->GetSalesTaxFinTypes(), std::vector<int>{2901});
  // Business 32901 is not listed by the other city, so it has no job base there.
  EXPECT_EQ(m_store->GetBusinessJobBase(32901, 30901), 0);
  EXPECT_TRUE(m_store->GetCachedObjInfoList(33901, "activities", "activity").empty());
}

TEST(ObjInfoListsTest, SumsMergesAndSorts) {
  // Entries with the same id and the same amount merge by adding their probabilities: 0.5 + 0.25 =
  // 0.75.
  EXPECT_EQ(ProbabilitiesOf(
                MergeObjInfoList({WeightedEntry(1, 0.5f, 2), WeightedEntry(2, 0.5f, 2), WeightedEntry(1, 0.25f, 2)})),
            (Entries{{1, 0.75f}, {2, 0.5f}}));
  // The same id with different amounts (2 and 3) stays as two entries.
  EXPECT_EQ(MergeObjInfoList({WeightedEntry(1, 0.5f, 2), WeightedEntry(1, 0.5f, 3)}).size(), 2u);
  // Per id, probability times amount is summed and the amount becomes 1: 0.5 × 2 + 1.0 × 1 = 2.0.
  const std::vector<ObjInfo> summed = SumObjInfoByID({WeightedEntry(1, 0.5f, 2), WeightedEntry(1, 1.0f, 1)});
  ASSERT_EQ(summed.size(), 1u);
  EXPECT_EQ(summed[0].a_amount, 1);
  EXPECT_FLOAT_EQ(summed[0].a_probability, 2.0f);
  // The weighted sum is 0.5 × 4 + 2.0 × 3 = 2 + 6 = 8.
  EXPECT_FLOAT_EQ(SumObjInfoWeighted({WeightedEntry(1, 0.5f, 4), WeightedEntry(2, 2.0f, 3)}), 8.0f);
  // The map's key order puts id 4 first. Each value becomes the entry's amount, so id 7 gets -3.
  const std::vector<ObjInfo> counts = MapToObjInfoList({{7, -3}, {4, 2}});
  EXPECT_EQ(counts[0].a_objInfoID, 4);
  EXPECT_EQ(counts[1].a_amount, -3);
  EXPECT_EQ(ProbabilitiesOf(FloatMapToObjInfoList({{7, 0.25f}})), (Entries{{7, 0.25f}}));
  std::vector<ObjInfo> list = {WeightedEntry(3, 0.1f), WeightedEntry(1, 0.2f), WeightedEntry(3, 0.3f),
                               WeightedEntry(1, 0.4f), WeightedEntry(2, 0.5f)};
  // The first entry of each id in list order is kept, and the result is sorted by id. Id 3 keeps
  // 0.1 and id 1 keeps 0.2.
  SortOnePerID(list);
  EXPECT_EQ(ProbabilitiesOf(list), (Entries{{1, 0.2f}, {2, 0.5f}, {3, 0.1f}}));
}

}  // namespace
