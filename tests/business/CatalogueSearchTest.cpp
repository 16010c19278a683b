// Searching the city catalogue by a typed text: what a record's links make it
// match, which lists are searched, the sites of an activity ending and the
// property types a business fits.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/business/CatalogueFixture.h"

namespace {

std::vector<int> Ids(const std::vector<ObjInfo>& list) {
  std::vector<int> ids;
  for (const ObjInfo& entry : list) ids.push_back(entry.a_objInfoID);
  return ids;
}

// A record with its own name.
std::string Named(const std::string& kind, int id, const std::string& name, const std::string& sections = "",
                  const std::string& stats = "") {
  return "<" + kind + "><id>" + std::to_string(id) + "</id><stats active=\"1\" " + stats + "/><desc name=\"" + name +
         "\"/>" + sections + "</" + kind + ">";
}

class CatalogueSearchTest : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    WriteCity(R"(<siteSpawns><site id="21911"/><site id="21912"/></siteSpawns>
      <siteFixed><site id="21913"/></siteFixed>
      <playerBusiness><business id="32911"/><business id="32912"/></playerBusiness>)");
    WriteRecords("data/sites", "site",
                 Named("site", 21911, "Eastside shed",
                       R"(<work><job id="30911"/></work><activities><activity id="70911"/></activities>)") +
                     Named("site", 21912, "Reed market",
                           R"(<work><job id="30912"/></work><activities><activity id="70915"/></activities>
                              <spawn><restate id="57911"/><restate id="57912"/></spawn>)",
                           R"(tip="Ask the stall keeper for a Tip")") +
                     Named("site", 21913, "Ferry landing",
                           R"(<activities><activity id="70913"/><activity id="70914"/></activities>)"));
    WriteRecords("data/jobs", "job",
                 Named("job", 30911, "Smoker",
                       R"(<requires><xpReq id="45911"/></requires><action><wareRemove id="20911"/></action>)") +
                     Named("job", 30912, "Net mender"));
    WriteRecords("data/wares", "ware", Named("ware", 20911, "Peat brick"));
    WriteRecords("data/educations", "education", Named("education", 45911, "Curing course"));
    // Smoking eels is liked for patience; the dislikes (a negative amount or
    // probability) do not count as links.
    WriteRecords("data/activities", "activity",
                 Named("activity", 70911, "Smoke eels",
                       R"(<action><pref id="2912" amt="1" prob="0.5"/><pref id="2914" amt="-2"/>
                          <pref id="2915" amt="1" prob="-0.5"/></action>)") +
                     Named("activity", 70913, "Ferry loan", R"(<action ending="Borrow"/>)") +
                     Named("activity", 70914, "Ferry mortgage", R"(<action ending="Borrow"/>)") +
                     Named("activity", 70915, "Buy a share", R"(<action ending="Invest"/>)"));
    WriteRecords("data/restate", "restate",
                 Named("restate", 57911, "Boathouse", R"(<tags><propertyType id="2913"/></tags>)") +
                     Named("restate", 57912, "Cottage"));
    WriteRecords("data/business", "business",
                 Named("business", 32911, "Smokehouse",
                       R"(<work><jobDefault id="30911" amt="100"/></work>
                          <tags><reqPropertyType id="2913"/><reqPropertyType id="2917"/></tags>)") +
                     Named("business", 32912, "Weaving room", R"(<tags><industry id="2916"/></tags>)") +
                     Named("business", 32913, "Anything goes"));
    WriteTags("searchTags", Tag(2912, "Patience") + Tag(2913, "Boat hull") + Tag(2914, "Stillness") +
                                Tag(2915, "Grumbling") + Tag(2916, "Reed and craft") + Tag(2917, "Chimney"));
    BuildCatalogue();
  }
};

struct SearchCase {
  const char* text;
  std::vector<int> ids;
};

TEST_F(CatalogueSearchTest, JobsMatchTheirNameAndWhatTheyNeedOrUseUp) {
  const std::vector<SearchCase> cases = {{"", {30911, 30912}},      // an empty text passes everything
                                         {"smoker", {30911}},       // its name, any case
                                         {"MENDER", {30912}},       //
                                         {"moke", {30911}},         // part of a word
                                         {"peat", {30911}},         // a ware it uses up
                                         {"curing", {30911}},       // the course it asks for
                                         {"net smoker", {}},        // the whole text must occur
                                         {"nothing like it", {}}};  //
  for (const SearchCase& c : cases) {
    EXPECT_EQ(Ids(m_catalogue.GetFilteredJobs(c.text)), c.ids) << '"' << c.text << '"';
  }
}

TEST_F(CatalogueSearchTest, SitesMatchThroughTheirJobsActivitiesAndTip) {
  const std::vector<SearchCase> cases = {
      {"", {21911, 21912}},   // the fixed ferry landing is never searched
      {"shed", {21911}},      // its name
      {"smoker", {21911}},    // the job it offers
      {"EELS", {21911}},      // the activity it offers
      {"patience", {21911}},  // what that activity is liked for (amount 1, probability 0.5)
      {"stillness", {}},      // disliked (negative amount): no link
      {"grumbling", {}},      // negative probability: no link
      {"TIP", {21912}},       // its tip, any case
      {"ferry", {}},          // only the fixed site offers it
      {"share", {21912}}};
  for (const SearchCase& c : cases) {
    EXPECT_EQ(Ids(m_catalogue.GetFilteredSites(c.text)), c.ids) << '"' << c.text << '"';
  }
}

TEST_F(CatalogueSearchTest, PropertyTypesAndBusinessesMatchTheirLinks) {
  EXPECT_EQ(Ids(m_catalogue.GetFilteredRestates("")), (std::vector<int>{57911, 57912}));
  EXPECT_EQ(Ids(m_catalogue.GetFilteredRestates("hull")), (std::vector<int>{57911}));
  EXPECT_EQ(Ids(m_catalogue.GetFilteredRestates("cottage")), (std::vector<int>{57912}));
  EXPECT_TRUE(m_catalogue.GetFilteredRestates("market").empty());

  const std::vector<SearchCase> businesses = {{"", {32911, 32912}},  // the city's businesses only
                                              {"smokehouse", {32911}},
                                              {"SMOKER", {32911}},   // its default job
                                              {"chimney", {32911}},  // a property type it needs
                                              {"craft", {32912}},    // its industry
                                              {"goes", {}}};         // a business the city does not list
  for (const SearchCase& c : businesses) {
    EXPECT_EQ(Ids(m_catalogue.GetFilteredBusinesses(c.text)), c.ids) << '"' << c.text << '"';
  }
}

TEST_F(CatalogueSearchTest, SitesOfAnEndingIncludeTheFixedOnesAndKeepTheirLastActivity) {
  const auto borrow = m_catalogue.GetSiteActivities("Borrow");
  ASSERT_EQ(borrow.size(), 1u);
  EXPECT_EQ(borrow.begin()->first.a_objInfoID, 21913);
  EXPECT_EQ(borrow.begin()->second, 70914);
  const auto invest = m_catalogue.GetSiteActivities("Invest");
  ASSERT_EQ(invest.size(), 1u);
  EXPECT_EQ(invest.begin()->first.a_objInfoID, 21912);
  EXPECT_TRUE(m_catalogue.GetSiteActivities("borrow").empty());  // endings are matched exactly
  EXPECT_TRUE(m_catalogue.GetSiteActivities("NewFirm").empty());
}

TEST_F(CatalogueSearchTest, APropertyFitsABusinessThatAsksForOneOfItsTypes) {
  const XMLInfo boathouse = m_store->GetRestateInfo(true, ObjInfo(57911));
  const XMLInfo cottage = m_store->GetRestateInfo(true, ObjInfo(57912));
  struct Case {
    XMLInfo restate;
    int business;
    bool suitable;
  };
  const std::vector<Case> cases = {
      {boathouse, 32911, true},   // asks for a boat hull or a chimney: has the hull
      {cottage, 32911, false},    // no property type at all
      {boathouse, 32912, false},  // asks for no property type: fits none
  };
  for (const Case& c : cases) {
    EXPECT_EQ(m_catalogue.IsPropertyTypeSuitable(c.restate, Business(c.business)), c.suitable)
        << c.restate.GetName() << " for " << c.business;
  }
  EXPECT_EQ(Ids(m_catalogue.GetRestatesWithPropertyType(2913)), (std::vector<int>{57911}));
  EXPECT_TRUE(m_catalogue.GetRestatesWithPropertyType(2917).empty());
}

}  // namespace
