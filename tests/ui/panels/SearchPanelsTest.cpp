// The search window on a running game: its frame (tabs, filter box, sort
// buttons, pager) and its job, site and property tabs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "business/CityCatalogue.h"
#include "business/JobM.h"
#include "core/XMLSheets.h"
#include "finance/HouseStack.h"
#include "finance/RestateM.h"
#include "people/Person.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/TextField.h"
#include "tests/layout/LayoutCheck.h"
#include "tests/ui/framework/LayerFixture.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIScroll.h"
#include "ui/hud/UIDash.h"
#include "ui/panels/UISearch.h"
#include "world/GameData.h"
#include "world/MapM.h"

namespace {

class SearchPanelTest : public LayerTest {
 protected:
  // The whole window fits the test screen, pager included.
  void BeforeStart() override { m_options.a_uiScale = kH / 1080.0f; }
  UISearch& Search() { return *Ui().m_search; }
  std::string T(const std::string& key) { return Bundle().a_xmlSheets->Translate(key); }
  // Every search in these tests is made for the selected person's id.
  int Member() { return People().m_selectedPerson; }
  // The map is keyed by site id, so this is the lowest site id. The map needs at least one site.
  int AnySite() { return Bundle().a_mapM->m_mapSites.m_sites.begin()->first; }
  // Open jobs of the record at a site, replacing the city's.
  void SetOpenJobs(const std::vector<int>& records) {
    // The city's open jobs are cleared first, so each test lists only the jobs it makes. Ids count
    // up from 900001, one per record given, all at the same site with 100 hours allowed. Repeated
    // records are allowed: eleven copies give ids 900001 to 900011.
    std::map<int, JobStack>& open = Bundle().a_jobM->m_openJobs;
    open.clear();
    int id = 900000;
    for (int record : records) {
      JobStack job;
      job.a_jobID = ++id;
      job.a_jobInfoID = record;
      job.a_jobSiteID = AnySite();
      job.a_jobHoursAllowed = 100;
      open[id] = job;
    }
  }
  // This clicks the middle of the pager's next arrow on the screen, as a player would.
  void NextPage() { Click(ScreenMiddle(Search().m_pager->GetNextButton()->a_back)); }
  bool SortButtonsShown() {
    // Each pointer is checked before it is used. The result is true only when both sort buttons
    // exist and are visible.
    return Search().m_sortPrefButton && Search().m_sortPrefButton->isVisible() && Search().m_sortQualButton &&
           Search().m_sortQualButton->isVisible();
  }
  // This returns the first count records in catalogue order, or fewer if the catalogue is shorter.
  std::vector<int> FirstJobRecords(int count) {
    std::vector<int> records;
    for (const ObjInfo& job : Bundle().a_cityCatalogue->GetFilteredJobs("")) {
      if (static_cast<int>(records.size()) < count) records.push_back(job.a_objInfoID);
    }
    return records;
  }
  // The offer is placed at AnySite, with its type and sale or rent kind set. Any prices are left
  // for the caller to set.
  HouseStack Offer(int id, int type, int houseType) {
    HouseStack offer;
    offer.a_propertyID = id;
    offer.a_objInfo = ObjInfo(type);
    offer.a_houseType = houseType;
    offer.a_siteID = AnySite();
    return offer;
  }
};

// ---- Frame ----

TEST_F(SearchPanelTest, TheFirstOpeningShowsFoundJobsAndAReopeningTheTabShownLast) {
  // Without a tab name, the first opening lands on found jobs.
  Search().OpenSearch(Member());
  ASSERT_TRUE(Search().IsUIParentVisible());
  EXPECT_EQ(Search().m_currentTab, UISearch::kTabFoundJobs);
  EXPECT_EQ(Search().m_tabButtons.size(), 6u);
  Search().RefreshSearch(Member(), UISearch::kTabFoundSites);
  EXPECT_EQ(Search().m_currentTab, UISearch::kTabFoundSites);
  // Closing tears down the frame: the tab buttons go and the filter box pointer becomes null.
  Search().CloseSearch();
  EXPECT_FALSE(Search().IsUIParentVisible());
  EXPECT_TRUE(Search().m_tabButtons.empty());
  EXPECT_EQ(Search().m_filterBox, nullptr);
  // An empty tab name on reopening returns to the tab shown last, found sites, not to the first
  // tab.
  Search().OpenSearch(Member(), "");
  EXPECT_EQ(Search().m_currentTab, UISearch::kTabFoundSites);
}

TEST_F(SearchPanelTest, ARefreshForAnotherPersonOrWhileHiddenChangesNothing) {
  Search().OpenSearch(Member(), UISearch::kTabFoundJobs);
  const std::size_t children = Search().m_listLayout->getChildrenCount();
  // The id 12345 past the selected person belongs to nobody shown. The refresh keeps both the tab
  // and the list layout's children as they were.
  Search().RefreshSearch(Member() + 12345, UISearch::kTabPotentialSites);
  EXPECT_EQ(Search().m_currentTab, UISearch::kTabFoundJobs);
  EXPECT_EQ(Search().m_listLayout->getChildrenCount(), children);
  Search().CloseSearch();
  // While the window is closed, a refresh neither switches the tab nor fills the emptied list
  // layout.
  Search().RefreshSearch(Member(), UISearch::kTabPotentialSites);
  EXPECT_EQ(Search().m_currentTab, UISearch::kTabFoundJobs);
  EXPECT_EQ(Search().m_listLayout->getChildrenCount(), 0u);
}

TEST_F(SearchPanelTest, ClearingTheFilterKeepsTheLastTextForTheNextFrame) {
  Search().OpenSearch(Member(), UISearch::kTabPotentialJobs);
  ASSERT_NE(Search().m_filterBox, nullptr);
  // The first job record's name is used as the filter, so at least that record matches.
  const std::string name = Bundle().a_xmlSheets->GetJobInfo(false, ObjInfo(FirstJobRecords(1).front())).GetName();
  Search().m_filterBox->setString(name);
  Search().RefreshTab();
  EXPECT_EQ(Search().m_filterText, name);
  EXPECT_FALSE(Search().m_shownIDs.empty());
  // Clearing the box does not clear m_filterText, which still holds the last non-empty text.
  Search().m_filterBox->setString("");
  Search().RefreshTab();
  EXPECT_EQ(Search().m_filterText, name);
  // Rebuilding the frame with an empty tab name puts the kept text back into the new filter box.
  Search().RefreshSearch(Member(), "");
  EXPECT_EQ(Search().m_filterBox->getString(), name);
}

TEST_F(SearchPanelTest, SortButtonsShowOnlyOnPotentialJobsWithTheChosenOneWhite) {
  Search().OpenSearch(Member(), UISearch::kTabPotentialJobs);
  ASSERT_TRUE(SortButtonsShown());
  Search().SetSortMode(UISearch::kSortByQualification);
  Search().RefreshTab();
  // The chosen sort button is drawn white (255) and the other grey (127).
  EXPECT_EQ(Search().m_sortQualButton->getColor(), engine::Color3B(255, 255, 255));
  EXPECT_EQ(Search().m_sortPrefButton->getColor(), engine::Color3B(127, 127, 127));
  Search().ShowFoundJobs(Member(), "");
  EXPECT_FALSE(Search().m_sortPrefButton->isVisible());
  EXPECT_FALSE(Search().m_sortQualButton->isVisible());
  // Coming back to potential jobs shows the buttons again with the qualification button still
  // white, because the sort mode outlives the tab change.
  Search().ShowPotentialJobs(Member(), "");
  EXPECT_TRUE(SortButtonsShown());
  EXPECT_EQ(Search().m_sortQualButton->getColor(), engine::Color3B(255, 255, 255));
  EXPECT_EQ(Search().m_sortMode, UISearch::kSortByQualification);
}

TEST_F(SearchPanelTest, ALeftClickOnATabBuildsItAndARightClickDoesNothing) {
  Search().OpenSearch(Member(), UISearch::kTabFoundJobs);
  const engine::Vec2 at = ScreenMiddle(Search().m_tabButtons.at(UISearch::kTabFoundRestate)->a_back);
  // The pointer is moved onto the tab first, and a frame is stepped after both the press and the
  // release, so the right click is delivered as a full click.
  Events().injectMouseMove(at.x, at.y);
  Events().injectMouseDown(Button::BUTTON_RIGHT, at.x, at.y);
  Step();
  Events().injectMouseUp(Button::BUTTON_RIGHT, at.x, at.y);
  Step();
  EXPECT_EQ(Search().m_currentTab, UISearch::kTabFoundJobs);
  // Click is a left click at the same point, and it switches to the property tab.
  Click(at);
  EXPECT_EQ(Search().m_currentTab, UISearch::kTabFoundRestate);
}

// ---- Job tabs ----

TEST_F(SearchPanelTest, ElevenOpenJobsGiveAPageOfTenAndAPageOfOne) {
  const int record = FirstJobRecords(1).front();
  // Eleven open jobs of one record fill one page of ten and a second page of one.
  SetOpenJobs(std::vector<int>(11, record));
  Search().OpenSearch(Member(), UISearch::kTabFoundJobs);
  EXPECT_EQ(Search().m_shownIDs.size(), 10u);
  // Rows are keyed by record, so eleven jobs of one record leave a single entry.
  EXPECT_EQ(Search().m_foundJobRows.size(), 1u);  // one record: the later row replaces the earlier
  ASSERT_NE(Search().m_foundJobRows.at(record), nullptr);
  // The row's label carries the translated "jobOpen" text followed by a colon.
  EXPECT_NE(Search().m_foundJobRows.at(record)->a_label->getString().find(T("jobOpen") + ": "), std::string::npos);
  NextPage();
  ASSERT_EQ(Search().m_shownIDs.size(), 1u);
  // The second page shows the last id made, 900001 + 10.
  EXPECT_EQ(Search().m_shownIDs.front(), 900011);
}

TEST_F(SearchPanelTest, EveryTabsRowsAndTheirDetailsStandAboveThePagerOnTheScreen) {
  // Eleven open jobs give the found jobs tab a second page. The assertion below requires every tab
  // in the loop to show a next arrow.
  SetOpenJobs(std::vector<int>(11, FirstJobRecords(1).front()));
  for (const char* tab : {UISearch::kTabFoundJobs, UISearch::kTabPotentialJobs, UISearch::kTabFoundSites,
                          UISearch::kTabPotentialSites}) {
    SCOPED_TRACE(tab);
    Search().OpenSearch(Member(), tab);
    Step(2);
    const std::shared_ptr<UIButton>& arrow = Search().m_pager->GetNextButton();
    ASSERT_TRUE(arrow && arrow->a_back->isVisible()) << "a tab of more than one page";
    const float pagerTop = layout::ScreenRect(arrow->a_back).getMaxY();
    // The content layout is walked depth first with a stack of nodes still to visit.
    std::vector<const engine::Node*> open(Search().m_contentLayout->getChildren().begin(),
                                          Search().m_contentLayout->getChildren().end());
    int looked = 0;
    while (!open.empty()) {
      const engine::Node* node = open.back();
      open.pop_back();
      // Hidden nodes are skipped together with everything under them.
      if (!node->isVisible()) continue;
      for (const engine::Node* child : node->getChildren()) open.push_back(child);
      const engine::Rect box = layout::ScreenRect(node);
      // Nodes with no area are not counted or checked, but their children are still pushed and
      // visited.
      if (box.size.width <= 0.0f || box.size.height <= 0.0f) continue;
      ++looked;
      // The detail icons of a row stand by their row, never pages below it.
      EXPECT_GE(box.getMinY(), pagerTop - 3.0f) << node->getName();
    }
    // More than ten nodes looked at shows the walk reached real rows, not only the frame.
    EXPECT_GT(looked, 10);
  }
}

TEST_F(SearchPanelTest, ThePagerTurnsPagesFromBesideClose) {
  SetOpenJobs(std::vector<int>(11, FirstJobRecords(1).front()));
  Search().OpenSearch(Member(), UISearch::kTabFoundJobs);
  Step(2);
  const engine::Rect close = layout::ScreenRect(Search().GetCloseButton()->a_back);
  const engine::Rect previous = layout::ScreenRect(Search().m_pager->GetPreviousButton()->a_back);
  const engine::Rect next = layout::ScreenRect(Search().m_pager->GetNextButton()->a_back);
  // Both arrows sit level with the close button within one pixel: previous to its left and next to
  // its right.
  EXPECT_NEAR(previous.getMidY(), close.getMidY(), 1.0f);
  EXPECT_NEAR(next.getMidY(), close.getMidY(), 1.0f);
  EXPECT_LT(previous.getMaxX(), close.getMinX());
  EXPECT_GT(next.getMinX(), close.getMaxX());
  NextPage();
  // On this tab the second page holds only the eleventh job, 900011.
  EXPECT_EQ(Search().m_shownIDs, std::vector<int>{900011});
}

// A page of rows and the pager fit under the top bar at 720 lines, so the
// window never has to move up to stay on the screen: the tabs stay under the
// pointer from tab to tab.
TEST_F(SearchPanelTest, TheTabRowStaysPutFromTabToTab) {
  SetOpenJobs(std::vector<int>(11, FirstJobRecords(1).front()));
  // Starting on found property means that every tab in the loop is a change, so each click
  // rebuilds the window.
  Search().OpenSearch(Member(), UISearch::kTabFoundRestate);
  Step(2);
  const engine::Rect first = layout::ScreenRect(Search().m_tabButtons.at(UISearch::kTabFoundJobs)->a_back);
  for (const char* tab : {UISearch::kTabFoundJobs, UISearch::kTabPotentialJobs, UISearch::kTabFoundSites,
                          UISearch::kTabPotentialSites, UISearch::kTabPotentialRestate}) {
    SCOPED_TRACE(tab);
    Click(ScreenMiddle(Search().m_tabButtons.at(tab)->a_back));
    Step(2);
    ASSERT_EQ(Search().m_currentTab, tab);
    const engine::Rect now = layout::ScreenRect(Search().m_tabButtons.at(UISearch::kTabFoundJobs)->a_back);
    // The found jobs tab must keep its screen centre within half a pixel on both axes after each
    // switch.
    EXPECT_NEAR(now.getMidX(), first.getMidX(), 0.5f);
    EXPECT_NEAR(now.getMidY(), first.getMidY(), 0.5f);
  }
}

TEST_F(SearchPanelTest, AFilterThatMatchesNothingShowsNoResults) {
  SetOpenJobs(FirstJobRecords(3));
  Search().OpenSearch(Member(), UISearch::kTabFoundJobs);
  // Three open jobs fit on one page, and no "no results" label exists while rows are shown.
  EXPECT_EQ(Search().m_shownIDs.size(), 3u);
  EXPECT_EQ(Search().m_noResults, nullptr);
  const struct {
    const char* tab;
  } tabs[] = {{UISearch::kTabFoundJobs},  {UISearch::kTabPotentialJobs},  {UISearch::kTabFoundSites},
              {UISearch::kTabPotentialSites}, {UISearch::kTabFoundRestate}, {UISearch::kTabPotentialRestate}};
  Search().m_filterBox->setString("zzqqxx no such thing");
  Search().RefreshTab();  // a keystroke: the text is kept for every rebuilt frame
  for (const auto& c : tabs) {
    // Each tab is rebuilt with the kept filter text. It must show no ids, and its "no results"
    // label must carry the translated tip.
    Search().RefreshSearch(Member(), c.tab);
    EXPECT_TRUE(Search().m_shownIDs.empty()) << c.tab;
    ASSERT_NE(Search().m_noResults, nullptr) << c.tab;
    EXPECT_EQ(Search().m_noResults->getString(), T("noResultsTip"));
  }
}

TEST_F(SearchPanelTest, AnEmptyFilterListsEveryOpenJobAndEveryCityJob) {
  SetOpenJobs(FirstJobRecords(4));
  Search().OpenSearch(Member(), UISearch::kTabFoundJobs);
  // With an empty filter every open job is found, so four records give four ids.
  EXPECT_EQ(Search().GetFoundJobIDs("").size(), 4u);
  const std::size_t cityJobs = Bundle().a_cityCatalogue->GetFilteredJobs("").size();
  ASSERT_GT(cityJobs, 0u);
  Search().ShowPotentialJobs(Member(), "");
  // Potential jobs list the city's catalogue, one page of kPotentialPerPage at most.
  EXPECT_EQ(Search().m_shownIDs.size(), std::min<std::size_t>(cityJobs, UISearch::kPotentialPerPage));
}

// The three tabs of things to search for page by five: a page shows five of
// them, each with its search button, all above the pager.
TEST_F(SearchPanelTest, EachPotentialTabShowsFiveThingsAPageWithTheirSearches) {
  const CityCatalogue& catalogue = *Bundle().a_cityCatalogue;
  const struct {
    const char* tab;
    std::size_t listed;
  } cases[] = {{UISearch::kTabPotentialJobs, catalogue.GetFilteredJobs("").size()},
               {UISearch::kTabPotentialSites, catalogue.GetFilteredSites("").size()},
               {UISearch::kTabPotentialRestate, catalogue.GetFilteredRestates("").size()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tab);
    ASSERT_GT(c.listed, 0u);
    Search().OpenSearch(Member(), c.tab);
    // Two frames are stepped before screen positions are read.
    Step(2);
    const std::size_t shown = std::min<std::size_t>(c.listed, 5);
    ASSERT_EQ(Search().m_shownIDs.size(), shown);
    // The pager spans ceil(listed / 5) pages, computed as (listed + 4) / 5. For example, 12 things
    // give 3 pages and 5 give 1.
    EXPECT_EQ(Search().m_pager->GetLastPage() - Search().m_pager->GetFirstPage() + 1,
              static_cast<int>((c.listed + 4) / 5));
    // A pager of one page is hidden: the rows then stand over the close button.
    const engine::Node* pager = Search().m_pager->GetNextButton()->a_back;
    const engine::Node* below = layout::IsShown(pager) ? pager : Search().GetCloseButton()->a_back;
    const float belowTop = layout::ScreenRect(below).getMaxY();
    for (int id : Search().m_shownIDs) {
      // Each shown thing must have its search button. Its bottom must lie strictly above the top
      // of the pager, or of the close button when the pager is hidden.
      const std::shared_ptr<UIButton>& button = Search().m_searchButtons[id];
      ASSERT_NE(button, nullptr) << id;
      EXPECT_GT(layout::ScreenRect(button->a_back).getMinY(), belowTop) << id;
    }
  }
}

TEST_F(SearchPanelTest, EqualScoresKeepTheCatalogueOrderInBothSortModes) {
  const std::vector<ObjInfo> catalogue = Bundle().a_cityCatalogue->GetFilteredJobs("");
  ASSERT_GT(catalogue.size(), 3u);
  std::shared_ptr<Person> person = People().GetSelectedPerson();
  Search().OpenSearch(Member(), UISearch::kTabPotentialJobs);
  const auto position = [&](int id) {
    return std::find_if(catalogue.begin(), catalogue.end(), [id](const ObjInfo& j) { return j.a_objInfoID == id; }) -
           catalogue.begin();
  };
  for (int mode : {UISearch::kSortByPreference, UISearch::kSortByQualification}) {
    const std::vector<ObjInfo> sorted = Search().SortPotentialJobs(catalogue, *person, mode);
    ASSERT_EQ(sorted.size(), catalogue.size());
    // Sorting the same list twice puts the same job first.
    EXPECT_EQ(Search().SortPotentialJobs(catalogue, *person, mode).front().a_objInfoID, sorted.front().a_objInfoID);
    for (std::size_t i = 1; i < sorted.size(); ++i) {
      const int a = sorted[i - 1].a_objInfoID;
      const int b = sorted[i].a_objInfoID;
      // Mode 1 is scored with the preference score, which takes the person. The other mode uses
      // the qualification score, which takes the shared pointer.
      const float sa = mode == 1 ? Search().GetPreferenceScore(a, *person) : Search().GetQualificationScore(a, person);
      const float sb = mode == 1 ? Search().GetPreferenceScore(b, *person) : Search().GetQualificationScore(b, person);
      EXPECT_GE(sa, sb) << mode << " " << a << " " << b;
      if (sa == sb) {
        // Jobs with equal scores must keep their relative catalogue position.
        EXPECT_LT(position(a), position(b)) << mode << " " << a << " " << b;
      }
    }
  }
  // Any other mode leaves the catalogue order.
  const std::vector<ObjInfo> plain = Search().SortPotentialJobs(catalogue, *person, 7);
  // Mode 7 is neither sort mode, and every position matches the catalogue's.
  for (std::size_t i = 0; i < plain.size(); ++i) EXPECT_EQ(plain[i].a_objInfoID, catalogue[i].a_objInfoID);
}

TEST_F(SearchPanelTest, TheQualificationSortPutsTheBestQualifiedFirstAndKeepsThePage) {
  Search().OpenSearch(Member(), UISearch::kTabPotentialJobs);
  // The pager moves to the second page before the sort changes, so keeping the page is tested on a
  // page other than the first.
  NextPage();
  const int page = Search().m_pager->GetCurrentPage();
  Search().SetSortMode(UISearch::kSortByQualification);
  Search().RefreshTab();
  EXPECT_EQ(Search().m_pager->GetCurrentPage(), page);
  std::shared_ptr<Person> person = People().GetSelectedPerson();
  const std::vector<ObjInfo> sorted = Search().SortPotentialJobs(
      Bundle().a_cityCatalogue->GetFilteredJobs(""), *person, UISearch::kSortByQualification);
  const float best = Search().GetQualificationScore(sorted.front().a_objInfoID, person);
  // No job scores above the first one in qualification order.
  for (const ObjInfo& job : sorted) EXPECT_LE(Search().GetQualificationScore(job.a_objInfoID, person), best);
}

TEST_F(SearchPanelTest, AJobSearchedBeforeCarriesAlreadyDoneOnItsSearchButton) {
  const std::vector<int> records = FirstJobRecords(2);
  // The first record is put in the person's m_searchedSites list, which also holds job records
  // here.
  People().m_searchedSites.push_back(records[0]);
  Search().SetSortMode(7);  // catalogue order: both records on the first page
  Search().OpenSearch(Member(), UISearch::kTabPotentialJobs);
  ASSERT_TRUE(Search().m_findJobButtons.count(records[0]));
  ASSERT_NE(Search().m_findJobButtons.at(records[0]), nullptr);
  const auto has = [&](int id) {
    const std::vector<std::string>& shown = Search().m_shownProblems[id];
    return std::find(shown.begin(), shown.end(), T("alreadyDone")) != shown.end();
  };
  // Only the searched record carries the translated "alreadyDone" among its shown problems.
  EXPECT_TRUE(has(records[0]));
  EXPECT_FALSE(has(records[1]));
}

TEST_F(SearchPanelTest, TheTutorialFindsTheTabsTheSearchButtonsAndTheFoundRows) {
  const int record = FirstJobRecords(1).front();
  SetOpenJobs({record});
  Search().SetSortMode(7);
  Search().OpenSearch(Member(), UISearch::kTabFoundJobs);
  UIDash& dash = *Ui().m_dash;
  // The tutorial finds a tab by its name and a row or search button by its record id.
  EXPECT_EQ(dash.FindHighlightTarget("HLSearchListTab", UISearch::kTabPotentialSites, 0).a_node,
            Search().m_tabButtons.at(UISearch::kTabPotentialSites)->a_back);
  EXPECT_EQ(dash.FindHighlightTarget("HLSearchListFoundJob", "", record).a_node,
            Search().m_foundJobRows.at(record)->a_back);
  Search().ShowPotentialJobs(Member(), "");
  EXPECT_EQ(dash.FindHighlightTarget("HLFindJobButton", "", record).a_node, Search().m_findJobButtons.at(record)->a_back);
  // A record with no search button on the page gives a null node.
  EXPECT_EQ(dash.FindHighlightTarget("HLFindJobButton", "", 12345678).a_node, nullptr);
}

// ---- Site and property tabs ----

TEST_F(SearchPanelTest, AnUsedUpSiteTypeSearchedBeforeCarriesBothProblemsMaximumFirst) {
  const std::vector<ObjInfo> types = Bundle().a_cityCatalogue->GetFilteredSites("");
  ASSERT_FALSE(types.empty());
  const int type = types.front().a_objInfoID;
  MapSites& sites = Bundle().a_mapM->m_mapSites;
  // Sites of the type are added until none is left to spawn: max(0, n) + 1 of them. For example, n
  // = 2 adds ids 800000 to 800002, and n of 0 or less still adds one.
  for (int i = 0, extra = std::max(0, sites.GetNumSitesToSpawn(type)) + 1; i < extra; ++i) {
    Site site;
    site.a_siteID = 800000 + i;
    site.a_siteObjInfoID = type;
    sites.m_sites[site.a_siteID] = site;
  }
  ASSERT_LE(sites.GetNumSitesToSpawn(type), 0);
  // Marking the type as searched gives it the "alreadyDone" problem as well as "maximumFound".
  People().m_searchedSites.push_back(type);
  Search().OpenSearch(Member(), UISearch::kTabPotentialSites);
  const std::vector<std::string>& shown = Search().m_shownProblems[type];
  const auto maximum = std::find(shown.begin(), shown.end(), T("maximumFound"));
  const auto done = std::find(shown.begin(), shown.end(), T("alreadyDone"));
  ASSERT_NE(maximum, shown.end());
  ASSERT_NE(done, shown.end());
  // Comparing the iterators checks that "maximumFound" is listed before "alreadyDone".
  EXPECT_LT(maximum, done);
}

TEST_F(SearchPanelTest, FoundSitesListTheMapsSitesInIdOrderTenAPage) {
  Search().OpenSearch(Member(), UISearch::kTabFoundSites);
  const std::map<int, Site>& sites = Bundle().a_mapM->m_mapSites.m_sites;
  std::vector<int> first;
  for (const auto& [id, site] : sites) {
    // The map is ordered by id, so this takes the kFoundPerPage lowest site ids, the same first
    // page the tab must show.
    if (first.size() < UISearch::kFoundPerPage) first.push_back(id);
  }
  EXPECT_EQ(Search().m_shownIDs, first);
}

TEST_F(SearchPanelTest, SaleAndRentOffersAreListedTogetherInPropertyIdOrder) {
  RestateM& restate = *Bundle().a_restateM;
  const int type = Bundle().a_cityCatalogue->GetFilteredRestates("").front().a_objInfoID;
  restate.m_restatesForSale.clear();
  restate.m_restatesForRent.clear();
  restate.m_restatesForSale[700003] = Offer(700003, type, kHouseTypeForSale);
  restate.m_restatesForSale[700001] = Offer(700001, type, kHouseTypeForSale);
  restate.m_restatesForRent[700002] = Offer(700002, type, kHouseTypeForRent);
  restate.m_restatesForRent[700001] = Offer(700001, type, kHouseTypeForRent);  // the rent offer takes its place
  Search().OpenSearch(Member(), UISearch::kTabFoundRestate);
  // Both lists are merged and shown by ascending property id. The id found in both lists appears
  // once.
  EXPECT_EQ(Search().m_shownIDs, (std::vector<int>{700001, 700002, 700003}));
}

// Each found property lists what it asks (a home for rent its monthly rent,
// one for sale its price; a large sum in thousands or millions, as the
// actions panel lists offers), and a second visit lists them in the same
// order.
TEST_F(SearchPanelTest, FoundPropertiesListTheirRentOrPriceInTheSameOrderEachVisit) {
  RestateM& restate = *Bundle().a_restateM;
  const int type = Bundle().a_cityCatalogue->GetFilteredRestates("").front().a_objInfoID;
  restate.m_restatesForSale.clear();
  restate.m_restatesForRent.clear();
  const struct {
    int id, houseType;
    long long cents;
  } offers[] = {{700004, kHouseTypeForSale, 1383486301}, {700002, kHouseTypeForRent, 805412},
                {700003, kHouseTypeForRent, 805412}, {700001, kHouseTypeForSale, 3551166}};
  for (const auto& o : offers) {
    HouseStack offer = Offer(o.id, type, o.houseType);
    if (o.houseType == kHouseTypeForRent) {
      // A rent offer's figure goes in m_currentRentPrice and a sale offer's in a_buyPriceCents.
      offer.m_currentRentPrice = o.cents;
      restate.m_restatesForRent[o.id] = offer;
    } else {
      offer.a_buyPriceCents = o.cents;
      restate.m_restatesForSale[o.id] = offer;
    }
  }
  const auto prices = [this] {
    std::vector<std::string> texts;
    for (const engine::Node* child : Search().m_contentLayout->getChildren()) {
      const auto* label = dynamic_cast<const engine::Label*>(child);
      // Only labels carrying the unit suffix are kept, in layout order, so the prices are compared
      // in the order shown.
      if (label && label->getString().find("\xC2\xA0mk") != std::string::npos) texts.push_back(label->getString());
    }
    return texts;
  };
  const GameData& game = *Bundle().a_gameData;
  // The expected order follows property id, 700001 to 700004, whatever the offer kind.
  const std::vector<std::string> expected = {game.FormatMoney(3551166, true, true),
                                             game.FormatMoney(805412, true, true),
                                             game.FormatMoney(805412, true, true),
                                             game.FormatMoney(1383486301, true, true)};
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit);
    Search().OpenSearch(Member(), UISearch::kTabFoundRestate);
    EXPECT_EQ(Search().m_shownIDs, (std::vector<int>{700001, 700002, 700003, 700004}));
    EXPECT_EQ(prices(), expected);
    // Hiding the window between visits makes the second opening rebuild the rows, which must come
    // out in the same order.
    Search().SetVisible(false);
  }
  EXPECT_EQ(expected[1], "8,054.12\xC2\xA0mk");  // the unit joined to its figure
  // 1383486301 cents is about 13.83 million, so it is shown in thousands as 13,834K. 805412 cents
  // is shown in full as 8,054.12.
  EXPECT_EQ(expected[3], "13,834K\xC2\xA0mk");
}

TEST_F(SearchPanelTest, PropertyTypesPageByFiveAndCarryTheirSearchAction) {
  const std::vector<ObjInfo> types = Bundle().a_cityCatalogue->GetFilteredRestates("");
  ASSERT_FALSE(types.empty());
  // The first property type is marked as searched, so its row must carry "alreadyDone".
  People().m_searchedSites.push_back(types.front().a_objInfoID);
  Search().OpenSearch(Member(), UISearch::kTabPotentialRestate);
  EXPECT_EQ(Search().m_shownIDs.size(), std::min<std::size_t>(types.size(), UISearch::kPotentialPerPage));
  EXPECT_NE(Search().m_searchButtons[types.front().a_objInfoID], nullptr);
  const std::vector<std::string>& shown = Search().m_shownProblems[types.front().a_objInfoID];
  EXPECT_NE(std::find(shown.begin(), shown.end(), T("alreadyDone")), shown.end());
  // The page count is the ceiling of types over kPotentialPerPage. For example, 7 types at 5 a
  // page give 2 pages.
  EXPECT_EQ(Search().m_pager->GetLastPage() - Search().m_pager->GetFirstPage() + 1,
            static_cast<int>((types.size() + UISearch::kPotentialPerPage - 1) / UISearch::kPotentialPerPage));
}

}  // namespace
