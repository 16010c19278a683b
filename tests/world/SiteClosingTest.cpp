// Closing sites in a running game: what keeps a site open, and everything a
// closing takes with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actions/AutoPlay.h"
#include "actions/PassionM.h"
#include "business/FirmM.h"
#include "business/JobM.h"
#include "finance/RestateM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "tests/world/GameFixture.h"
#include "ui/framework/UI.h"
#include "ui/hud/UIDash.h"
#include "world/MapM.h"
#include "scene/TileFull.h"

namespace {

constexpr int kStore = 21007;  // general store: two at the start of a game

// SetUp starts a game and keeps copies of the two general stores and the first person. Each test
// then builds uses of m_site, with m_other as the control.
class SiteClosingTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    ASSERT_TRUE(StartGame());
    m_sites = &Bundle().a_mapM->m_mapSites;
    const std::vector<int> stores = m_sites->GetSiteIDsOfType(kStore);
    ASSERT_EQ(stores.size(), 2u);
    // m_site and m_other are Site values held by the fixture. They keep their ID and position
    // after CloseSite, which leaves the map's entry for the site with ID 0.
    m_site = m_sites->GetSite(stores[0]);
    m_other = m_sites->GetSite(stores[1]);
    m_person = Bundle().a_peopleM->GetPerson(Bundle().a_peopleM->GetPersonIDs().front());
  }
  MapSites* m_sites = nullptr;
  Site m_site;
  Site m_other;
  std::shared_ptr<Person> m_person;
};

TEST_F(SiteClosingTest, AnythingTheHouseholdUsesKeepsASiteOpen) {
  const int id = m_site.a_siteID;
  // Each case installs one reference to the site in the bundle and gives the IsSiteVacant result
  // expected afterwards.
  const struct {
    const char* use;
    std::function<void(const InfoGen&)> apply;
    bool vacant;
  } cases[] = {
      {"nothing", [](const InfoGen&) {}, true},
      {"a firm", [id](const InfoGen& g) { g.a_firmM->m_firms[5].a_siteID = id; }, false},
      {"a job held",
       [id](const InfoGen& g) {
         g.a_jobM->m_personJobs[1].push_back(MakeJobStack(8, 30001, id));
       },
       false},
      {"an owned property",
       [id](const InfoGen& g) {
         HouseStack house;
         house.a_propertyID = 90;
         house.a_siteID = id;
         g.a_restateM->m_ownedRestates[90] = house;
       },
       false},
      {"a rented home",
       [id](const InfoGen& g) {
         HouseStack house;
         house.a_propertyID = 91;
         house.a_siteID = id;
         g.a_restateM->m_rentedRestates[91] = house;
       },
       false},
      {"an automatic-play plan",
       [id](const InfoGen& g) {
         AutoStack plan;
         plan.a_siteID = id;
         g.a_peopleM->m_autoPlay->m_personToAutoStacks[1].push_back(plan);
       },
       false},
      {"a passion", [id](const InfoGen& g) { g.a_peopleM->m_passionM.m_passions[3].m_chosenSiteID = id; }, false},
      // Open jobs and offers do not keep a site: they close with it.
      {"an open job",
       [id](const InfoGen& g) {
         g.a_jobM->m_openJobs[9] = MakeJobStack(9, 30001, id);
       },
       true},
      {"a home for rent",
       [id](const InfoGen& g) {
         HouseStack house;
         house.a_propertyID = 92;
         house.a_siteID = id;
         g.a_restateM->m_restatesForRent[92] = house;
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.use);
    // A fresh game for each case keeps earlier cases' uses from carrying over. The id taken in
    // SetUp is looked up again in each new game.
    DropGame();
    ASSERT_TRUE(StartGame());
    MapSites& sites = Bundle().a_mapM->m_mapSites;
    // Each case makes its one use itself: the new household's own plans (its
    // shopping at the nearest store among them) are set aside.
    Bundle().a_peopleM->m_autoPlay->m_personToAutoStacks.clear();
    c.apply(Bundle());
    EXPECT_EQ(sites.IsSiteVacant(sites.GetSite(id)), c.vacant);
    // The same use elsewhere leaves the other store alone.
    const std::vector<int> stores = sites.GetSiteIDsOfType(kStore);
    ASSERT_EQ(stores.size(), 2u);
    // Every case touches only id, so the second store must stay vacant throughout.
    EXPECT_TRUE(sites.IsSiteVacant(sites.GetSite(stores[1])));
  }
}

// Each kind of reference is made at the closing site and also at the other store, and some are
// duplicated. This shows that every matching entry goes, not just the first, and that only
// matching entries go.
TEST_F(SiteClosingTest, AClosedSiteTakesItsPlansJobsOffersShortcutsAndButtonAlong) {
  const int id = m_site.a_siteID;
  const InfoGen& g = Bundle();
  AutoStack plan;
  plan.a_siteID = id;
  AutoStack elsewhere;
  elsewhere.a_siteID = m_other.a_siteID;
  // Two of the three plans point at the closing site. That gives the two removal log lines and the
  // single remaining plan checked below.
  g.a_peopleM->m_autoPlay->m_personToAutoStacks[m_person->m_objectID] = {plan, elsewhere, plan};
  g.a_jobM->m_openJobs[9] = MakeJobStack(9, 30001, id);
  g.a_jobM->m_openJobs[10] = MakeJobStack(10, 30001, m_other.a_siteID);
  HouseStack rent;
  rent.a_propertyID = 92;
  rent.a_siteID = id;
  g.a_restateM->m_restatesForRent[92] = rent;
  // The sale offer copies the rent offer, so it sits on the same site under its own property ID.
  HouseStack sale = rent;
  sale.a_propertyID = 93;
  g.a_restateM->m_restatesForSale[93] = sale;
  m_person->m_siteList = {id, m_other.a_siteID, id};
  ShortcutStack here;
  here.a_shortcutID = 1;
  here.a_shortcutSiteID = id;
  ShortcutStack there = here;
  there.a_shortcutID = 2;
  there.a_shortcutSiteID = m_other.a_siteID;
  m_person->m_shortcuts = {{1, here}, {2, there}};
  // The button is checked before closing, so its absence afterwards can only come from CloseSite.
  ASSERT_TRUE(g.a_tileFull->GetSiteButton(m_site.a_siteIntPos));
  // The issue count and the log are captured now, so exactly one new notice and only the closing's
  // log lines are counted.
  const std::size_t issues = g.a_peopleM->m_issues.size();
  TakeLines();

  m_sites->CloseSite(m_site);

  EXPECT_EQ(m_sites->GetSite(id).a_siteID, 0);
  EXPECT_EQ(m_sites->GetSite(m_other.a_siteID).a_siteID, m_other.a_siteID);
  const std::vector<AutoStack>& plans = g.a_peopleM->m_autoPlay->m_personToAutoStacks[m_person->m_objectID];
  ASSERT_EQ(plans.size(), 1u);
  EXPECT_EQ(plans[0].a_siteID, m_other.a_siteID);
  const std::vector<std::string> lines = TakeLines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Removing autostack with siteID: " + std::to_string(id)), 2);
  EXPECT_EQ(g.a_jobM->m_openJobs.count(9), 0u);
  EXPECT_EQ(g.a_jobM->m_openJobs.count(10), 1u);
  EXPECT_EQ(g.a_restateM->m_restatesForRent.count(92), 0u);
  EXPECT_EQ(g.a_restateM->m_restatesForSale.count(93), 0u);
  // Beyond the two named offers, no remaining rent or sale offer may still point at the closed
  // site.
  for (const auto* offers : {&g.a_restateM->m_restatesForRent, &g.a_restateM->m_restatesForSale}) {
    for (const auto& [offerID, offer] : *offers) EXPECT_NE(offer.a_siteID, id) << offerID;
  }
  EXPECT_EQ(m_person->m_siteList, std::list<int>{m_other.a_siteID});
  EXPECT_EQ(m_person->m_shortcuts.size(), 1u);
  EXPECT_EQ(m_person->m_shortcuts.count(2), 1u);
  // The person whose plans, site list and shortcuts changed must be in the dash panel's refresh
  // queue.
  const std::vector<int>& queued = g.a_ui->m_dash->m_pactionRefreshQueue;
  EXPECT_NE(std::find(queued.begin(), queued.end(), m_person->m_objectID), queued.end());
  EXPECT_FALSE(g.a_tileFull->GetSiteButton(m_site.a_siteIntPos));

  // The notice, at the back of the list.
  ASSERT_EQ(g.a_peopleM->m_issues.size(), issues + 1);
  const IssueStack& notice = g.a_peopleM->m_issues.back();
  // The road name is taken from the site seed modulo the number of road names. For example, seed
  // 17 with 5 names picks index 2.
  EXPECT_EQ(
      notice.a_issueDescription,
      "General store on " +
          g.a_mapM->m_mapFeatures
              .m_roadNames[static_cast<std::size_t>(m_site.a_siteSeed) % g.a_mapM->m_mapFeatures.m_roadNames.size()] +
          " has closed down.");
  EXPECT_EQ(notice.a_issueTooltip, "Click to view");
  EXPECT_EQ(notice.a_issueImage, "UIIconSiteClosed");
  EXPECT_EQ(notice.a_issueType, 7);
  EXPECT_EQ(notice.a_issueIntPos, m_site.a_siteIntPos);
}

}  // namespace
