// The actions panel of a site in a running game of the shipped content: which
// tabs a site offers, which rows each tab lists and on which page, the problem
// filter and the hidden activities, the passions offered at home, and what a
// click on a row does (queues the action, or repeats why it cannot be done).
#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "actions/ActionFact.h"
#include "actions/AutoPlay.h"
#include "actions/PassionM.h"
#include "business/CityCatalogue.h"
#include "business/JobM.h"
#include "business/JobStack.h"
#include "business/StockRules.h"
#include "core/GameView.h"
#include "core/XMLSheets.h"
#include "finance/HouseStack.h"
#include "finance/Instrument.h"
#include "finance/PFM.h"
#include "finance/RestateM.h"
#include "people/EduStack.h"
#include "people/Person.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "tests/support/ShippedIds.h"
#include "tests/support/TestSounds.h"
#include "tests/ui/framework/LayerFixture.h"
#include "ui/framework/FrameFit.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/framework/UIScroll.h"
#include "ui/hud/UIDash.h"
#include "ui/framework/UITooltip.h"
#include "ui/hud/UITopDash.h"
#include "ui/info/UIInfoBuilder.h"
#include "ui/panels/UIALayout.h"
#include "ui/panels/UIPaction.h"
#include "ui/panels/UIShopping.h"
#include "world/Counter.h"
#include "world/GameData.h"
#include "scene/AudioM.h"
#include "scene/InputM.h"
#include "scene/TileEngine.h"
#include "world/MapM.h"

namespace actions_panel_test {

constexpr int kTeaHouse = 21006;
const std::vector<int> kTeaHouseActivities = {70106, 70115, 70116, 70229};
constexpr int kTeaHouseJob = 30009;
constexpr int kSmokehouse = 21002;
constexpr int kSmokingCourse = 45111;

// ---- Rules without a game ----

TEST(ActionsPanelRules, EachFilterModeKeepsItsActivitiesInOrder) {
  const std::vector<int> candidates = {11, 12, 13, 14, 15};
  const std::map<int, std::list<ActionProblem>> problems = {
      {12, {ActionProblem{"Cannot afford"}}}, {14, {}}, {15, {ActionProblem{"Too soon"}}}};
  const std::map<int, bool> hidden = {{13, false}, {15, true}};
  struct Case {
    int mode;
    std::vector<int> kept;
  };
  const Case cases[] = {
      {UIALayout::kFilterNone, {11, 12, 14}},            // everything not hidden, greyed rows too
      {UIALayout::kFilterProblems, {11, 14}},            // only what can be done now
      {UIALayout::kFilterHidden, {11, 12, 13, 14, 15}},  // every candidate, hidden ones included
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UIALayout::FilterActivities(candidates, problems, hidden, c.mode), c.kept) << "mode " << c.mode;
  }
}

TEST(ActionsPanelRules, TheCourseBarStaysWithinItsOutline) {
  struct Case {
    int studied;
    int length;
    float share;
  };
  const Case cases[] = {{0, 6, 0.0f}, {3, 6, 0.5f},  {6, 6, 1.0f}, {9, 6, 1.0f},
                        {3, 0, 0.0f}, {-2, 6, 0.0f}, {3, -4, 0.0f}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(UIALayout::GetStudyProgress(c.studied, c.length), c.share) << c.studied << "/" << c.length;
  }
}

// ---- The panel in a game ----

class ActionsPanelTest : public LayerTest {
 protected:
  void BeforeStart() override { m_options.a_uiScale = kH / 1080.0f; }

  UIALayout& Panel() { return *Ui().m_aLayout; }
  Person& Member() { return *People().GetPerson(FirstMember()); }
  int SiteOf(int kind) {
    const std::vector<int> sites = Bundle().a_mapM->m_mapSites.GetSiteIDsOfType(kind);
    return sites.empty() ? 0 : sites.front();
  }
  int HomeSite() { return Bundle().a_restateM->GetPlayerRestate(People().m_currentHomeStackID).a_siteID; }
  // The panel opened as a click on the site's tile opens it.
  void ClickSite(int siteID) {
    People().m_selectedPerson = FirstMember();
    Bundle().a_inputM->OnClickMap(Bundle().a_mapM->m_mapSites.GetSite(siteID).a_siteIntPos);
  }
  void Open(int siteID, const std::string& tab) {
    People().m_selectedPerson = FirstMember();
    Panel().OpenActionLayout(siteID, FirstMember(), tab);
  }
  // The list as the next 96 ms update rebuilds it.
  void Rebuilt() { Panel().Update(); }
  void NextPage() {
    Click(ScreenMiddle(Panel().m_scroll->GetNextButton()->a_back));
    Rebuilt();
  }
  bool HasTab(const std::string& tab) { return Panel().m_tabButtons.count(tab) != 0; }
  static bool IsGrey(const std::shared_ptr<UIButton>& row) { return row->a_back->getOpacity() < 255; }
  std::string NewestNote() {
    const auto& notes = Ui().m_topDash->GetNotes();
    return notes.empty() ? "" : notes.front().a_noteString;
  }
  std::string T(const std::string& key) { return Bundle().a_xmlSheets->Translate(key); }
  // Open positions of the tea house's job, ids from 900001.
  std::vector<int> AddOpenings(int siteID, int count) {
    std::vector<int> ids;
    for (int n = 0; n < count; ++n) {
      JobStack job;
      job.a_jobID = 900001 + n;
      job.a_jobInfoID = kTeaHouseJob;
      job.a_jobSiteID = siteID;
      Bundle().a_jobM->m_openJobs[job.a_jobID] = job;
      ids.push_back(job.a_jobID);
    }
    return ids;
  }
};

TEST_F(ActionsPanelTest, AClickOnTheTeaHouseOpensItsActivitiesAndAClickOnARowQueuesIt) {
  const int teaHouse = SiteOf(kTeaHouse);
  ASSERT_GT(teaHouse, 0);
  ClickSite(teaHouse);
  ASSERT_TRUE(Panel().IsUIParentVisible());
  EXPECT_EQ(Panel().m_siteID, teaHouse);
  // Not the household's home: no home or passions tab; the activities come first.
  EXPECT_FALSE(HasTab("TabCurrentHome"));
  EXPECT_FALSE(HasTab("TabPassions"));
  EXPECT_TRUE(HasTab("TabShopping"));
  EXPECT_EQ(Panel().m_tabOrder.at(0), "TabGeneralActions");
  EXPECT_EQ(Panel().m_currentTab, "TabGeneralActions");
  ASSERT_GE(Panel().m_listedIDs.size(), kTeaHouseActivities.size());
  EXPECT_TRUE(std::equal(kTeaHouseActivities.begin(), kTeaHouseActivities.end(), Panel().m_listedIDs.begin()));
  ASSERT_EQ(Panel().m_rows.size(), Panel().m_listedIDs.size());

  // A click on a row that can be done puts it at the back of the member's queue.
  std::size_t enabled = 0;
  while (enabled < Panel().m_rows.size() && IsGrey(Panel().m_rows[enabled])) ++enabled;
  ASSERT_LT(enabled, Panel().m_rows.size()) << "every tea house activity is refused";
  const int activity = Panel().m_listedIDs[enabled];
  const std::size_t queued = Member().m_actionM.m_actions.size();
  Click(ScreenMiddle(Panel().m_rows[enabled]->a_back));
  ASSERT_EQ(Member().m_actionM.m_actions.size(), queued + 1);
  EXPECT_EQ(Member().m_actionM.m_actions.back().a_actionObjInfoID, activity);
  EXPECT_EQ(Member().m_actionM.m_actions.back().a_actionSiteID, teaHouse);

  // The shop button opens the shop of the site and never becomes the tab.
  Click(ScreenMiddle(Panel().m_tabButtons.at("TabShopping")->a_back));
  EXPECT_TRUE(Ui().m_shopping->IsUIParentVisible());
  EXPECT_EQ(Ui().m_shopping->m_siteID, teaHouse);
  EXPECT_EQ(Panel().m_currentTab, "TabGeneralActions");
}

TEST_F(ActionsPanelTest, WithoutMoneyTheRowsGreyAndTheFunnelHidesThemUntilClickedAgain) {
  const int teaHouse = SiteOf(kTeaHouse);
  Bundle().a_pfm->m_cashAmtCents = 0;
  Open(teaHouse, "");
  std::vector<int> refused;
  for (std::size_t n = 0; n < Panel().m_rows.size(); ++n) {
    if (IsGrey(Panel().m_rows[n])) refused.push_back(Panel().m_listedIDs[n]);
  }
  ASSERT_FALSE(refused.empty()) << "nothing at the tea house costs money";
  const std::size_t all = Panel().m_listedIDs.size();

  // A grey row queues nothing and says why, as an error note.
  const auto grey = std::find_if(Panel().m_rows.begin(), Panel().m_rows.end(), IsGrey);
  const std::size_t queued = Member().m_actionM.m_actions.size();
  Click(ScreenMiddle((*grey)->a_back));
  EXPECT_EQ(Member().m_actionM.m_actions.size(), queued);
  EXPECT_EQ(NewestNote(), T("cannotAfford"));

  // The funnel: only what can be done now; again: everything.
  Click(ScreenMiddle(Panel().m_problemFilterIcon));
  EXPECT_EQ(Panel().m_filterMode, UIALayout::kFilterProblems);
  Rebuilt();
  EXPECT_EQ(Panel().m_listedIDs.size(), all - refused.size());
  for (int id : refused) EXPECT_EQ(std::count(Panel().m_listedIDs.begin(), Panel().m_listedIDs.end(), id), 0);
  // The eye while the funnel is lit switches straight to the hidden view, and back.
  struct Toggle {
    engine::Sprite* icon;
    int mode;
  };
  for (const Toggle& step : {Toggle{Panel().m_hiddenFilterIcon, UIALayout::kFilterHidden},
                             Toggle{Panel().m_problemFilterIcon, UIALayout::kFilterProblems},
                             Toggle{Panel().m_problemFilterIcon, UIALayout::kFilterNone}}) {
    Click(ScreenMiddle(step.icon));
    EXPECT_EQ(Panel().m_filterMode, step.mode);
    Rebuilt();
  }
  EXPECT_EQ(Panel().m_listedIDs.size(), all);
  // The filter icons stand only over the activity tabs.
  Panel().CreatePotentialWorkTab(FirstMember(), Bundle().a_mapM->m_mapSites.GetSite(teaHouse));
  EXPECT_FALSE(Panel().m_problemFilterIcon->isVisible());
}

// The search's rows open every site on its activities: a site without that
// tab (a block of homes to let) opens on its first tab, lit, with its rows.
TEST_F(ActionsPanelTest, ATabTheSiteLacksOpensItsFirstTab) {
  int checked = 0;
  for (const auto& [siteID, site] : Bundle().a_mapM->m_mapSites.m_sites) {
    Open(siteID, "TabGeneralActions");
    if (!Panel().IsUIParentVisible() || HasTab("TabGeneralActions") || Panel().m_tabOrder.empty()) continue;
    SCOPED_TRACE(Bundle().a_mapM->m_mapSites.GetSiteName(siteID));
    const std::string first = Panel().m_tabOrder.begin()->second;
    EXPECT_EQ(Panel().m_currentTab, first);
    EXPECT_NE(Panel().m_tabButtons.at(first)->a_back->getChildByName("TabGlow"), nullptr) << first << " not lit";
    if (first != "TabShopping") {
      EXPECT_FALSE(Panel().m_listLayout->getChildren().empty()) << first << " empty";
    }
    ++checked;
  }
  EXPECT_GT(checked, 0) << "no site of the city lacks the activities tab";
}

TEST_F(ActionsPanelTest, TheHomeListsItsActivitiesTenAPageAndHiddenOnesGoEverywhere) {
  const int home = HomeSite();
  ASSERT_GT(home, 0);
  ClickSite(home);
  EXPECT_EQ(Panel().m_currentTab, "TabCurrentHome");
  EXPECT_TRUE(HasTab("TabPassions"));
  const XMLInfo homeType = Bundle().a_xmlSheets->GetRestateInfo(
      false, Bundle().a_restateM->GetPlayerRestate(People().m_currentHomeStackID).a_objInfo);
  const std::size_t offered =
      People()
          .m_actionFact->GetPassionActions(FirstMember(), homeType.GetObjInfoID(), homeType, home, "home", "activity")
          .size();
  ASSERT_GT(offered, 10u) << "the shipped homes offer more than a page";
  EXPECT_EQ(Panel().m_listedIDs.size(), 10u);
  EXPECT_EQ(Panel().m_scroll->GetLastPage(), 1);
  NextPage();
  EXPECT_EQ(Panel().m_listedIDs.size(), offered - 10);
  // A rebuild keeps the page.
  Panel().RebuildTab(0, 0);
  EXPECT_EQ(Panel().m_scroll->GetCurrentPage(), 1);

  // Hidden: gone from the plain list, which closes up behind it.
  const int hiddenHome = Panel().m_listedIDs.front();
  EXPECT_TRUE(UIALayout::ToggleHiddenActivity(Member(), hiddenHome));
  Panel().RebuildTab(0, 0);
  EXPECT_EQ(Panel().m_listedIDs.size(), offered - 11);
  EXPECT_EQ(std::count(Panel().m_listedIDs.begin(), Panel().m_listedIDs.end(), hiddenHome), 0);

  // Hidden at the tea house: gone from its list too, for this member only.
  const int teaHouse = SiteOf(kTeaHouse);
  ASSERT_TRUE(UIALayout::ToggleHiddenActivity(Member(), kTeaHouseActivities[0]));
  Open(teaHouse, "");
  EXPECT_EQ(std::count(Panel().m_listedIDs.begin(), Panel().m_listedIDs.end(), kTeaHouseActivities[0]), 0);
  Panel().ToggleFilterMode(UIALayout::kFilterHidden);
  Rebuilt();
  EXPECT_EQ(Panel().m_listedIDs.front(), kTeaHouseActivities[0]);
  EXPECT_TRUE(Panel().m_priorityButtons.empty());  // the eye view has eyes, no priorities
  // Shown again: the mark goes.
  EXPECT_FALSE(UIALayout::ToggleHiddenActivity(Member(), kTeaHouseActivities[0]));
  EXPECT_EQ(Member().m_activityFilters.count(kTeaHouseActivities[0]), 0u);
  Panel().ToggleFilterMode(UIALayout::kFilterHidden);
  Rebuilt();
  EXPECT_FALSE(Panel().m_priorityButtons.empty());
}

TEST_F(ActionsPanelTest, OpenPositionsFiveAPageWithTheirChanceAndOneInterviewEach) {
  const int teaHouse = SiteOf(kTeaHouse);
  Bundle().a_jobM->m_openJobs.clear();
  const std::vector<int> openings = AddOpenings(teaHouse, 7);
  Bundle().a_jobM->m_openJobs.at(openings[0]).m_appliedPersonIDs.push_back(FirstMember());
  Open(teaHouse, "TabPotentialWork");
  EXPECT_TRUE(HasTab("TabPotentialWork"));
  EXPECT_EQ(Panel().m_listedIDs, std::vector<int>(openings.begin(), openings.begin() + 5));
  ASSERT_EQ(Panel().m_rows.size(), 5u);

  // Already interviewed: grey with its reason; the click repeats it and queues nothing.
  const std::size_t queued = Member().m_actionM.m_actions.size();
  ASSERT_TRUE(IsGrey(Panel().m_rows[0]));
  Click(ScreenMiddle(Panel().m_rows[0]->a_back));
  EXPECT_EQ(NewestNote(), T("jobAppliedPreviously"));
  EXPECT_EQ(Member().m_actionM.m_actions.size(), queued);

  NextPage();
  EXPECT_EQ(Panel().m_listedIDs, std::vector<int>(openings.begin() + 5, openings.end()));

  // The chance line: a percentage with two decimals, never below 0.
  struct Case {
    float chance;
    std::string shown;
  };
  for (const Case& c : {Case{0.5f, "50.00%"}, Case{0.0f, "0.00%"}, Case{-0.25f, "0.00%"}, Case{1.0f, "100.00%"}}) {
    const std::string line = Panel().GetInterviewChanceLine(c.chance);
    EXPECT_EQ(line.rfind(T("jobInterviewChance"), 0), 0u) << line;
    EXPECT_NE(line.find(c.shown), std::string::npos) << line;
  }
}

TEST_F(ActionsPanelTest, TheHouseholdsPropertyAndTheOffersAtItsSite) {
  const int home = HomeSite();
  RestateM& restate = *Bundle().a_restateM;
  const int homeID = People().m_currentHomeStackID;
  ASSERT_EQ(restate.GetRentedRestate(homeID).a_propertyID, homeID) << "a new household rents its home";
  HouseStack& rented = restate.m_rentedRestates.at(homeID);
  rented.a_leaseMonthsMax = 12;
  rented.a_housePlayerOwnedOrRentedMonths = 3;
  Bundle().a_pfm->m_cashAmtCents = 0;
  // The rented home: moving out, and breaking the lease that still runs, refused without the fee.
  Open(home, "TabCurrentRestate");
  EXPECT_EQ(Panel().m_listedIDs, std::vector<int>{homeID});
  ASSERT_EQ(Panel().m_rows.size(), 2u);
  ASSERT_TRUE(IsGrey(Panel().m_rows[1]));
  Click(ScreenMiddle(Panel().m_rows[1]->a_back));
  EXPECT_EQ(NewestNote(), T("cannotAfford"));
  rented.a_housePlayerOwnedOrRentedMonths = 12;  // the lease has run out: nothing to break
  Panel().RebuildTab(0, 0);
  EXPECT_EQ(Panel().m_rows.size(), 1u);

  // An owned property there, on the market and let to a tenant: first on the page, every row refused.
  HouseStack owned = rented;
  owned.a_propertyID = 770001;
  owned.a_houseSaleState = 1;
  owned.a_occupantState = kOccupantTenant;
  restate.m_ownedRestates[owned.a_propertyID] = owned;
  Panel().RebuildTab(0, 0);
  EXPECT_EQ(Panel().m_listedIDs, (std::vector<int>{owned.a_propertyID, homeID}));
  ASSERT_EQ(Panel().m_rows.size(), 4u);  // move in, sell, let; then the home's move out
  struct Case {
    std::size_t row;
    std::string reason;
  };
  for (const Case& c : {Case{0, "alreadyOccupied"}, Case{1, "alreadyMarkedForSale"}, Case{2, "alreadyOccupied"}}) {
    ASSERT_TRUE(IsGrey(Panel().m_rows[c.row])) << c.row;
    Click(ScreenMiddle(Panel().m_rows[c.row]->a_back));
    EXPECT_EQ(NewestNote(), T(c.reason)) << c.row;
  }

  // Six homes for rent and two for sale: five on the first page, the rest on the second.
  restate.m_restatesForRent.clear();
  restate.m_restatesForSale.clear();
  std::vector<int> offers;
  for (int n = 0; n < 8; ++n) {
    HouseStack offer = rented;
    offer.a_propertyID = 771001 + n;
    offer.a_buyPriceCents = 15000000;
    (n < 6 ? restate.m_restatesForRent : restate.m_restatesForSale)[offer.a_propertyID] = offer;
    offers.push_back(offer.a_propertyID);
  }
  Open(home, "TabPotentialRestate");
  EXPECT_TRUE(HasTab("TabPotentialRestate"));
  EXPECT_EQ(Panel().m_listedIDs, std::vector<int>(offers.begin(), offers.begin() + 5));
  NextPage();
  EXPECT_EQ(Panel().m_listedIDs, std::vector<int>(offers.begin() + 5, offers.end()));
  // A sale's price under a hundred thousand reads whole; a larger one in thousands, never rounded up.
  struct Price {
    long long cents;
    std::string shown;
  };
  const std::vector<Price> prices = {{9999999, "99,999.99\xC2\xA0mk"}, {24599999, "245K\xC2\xA0mk"}};
  for (std::size_t n = 0; n < prices.size(); ++n) {
    restate.m_restatesForSale.at(offers[6 + n]).a_buyPriceCents = prices[n].cents;
  }
  Panel().RebuildTab(0, 0);
  for (const Price& price : prices) {
    int shown = 0;
    for (const engine::Node* child : Panel().m_listLayout->getChildren()) {
      const auto* label = dynamic_cast<const engine::Label*>(child);
      if (label && label->getString() == price.shown) ++shown;
    }
    EXPECT_EQ(shown, 1) << price.shown;
  }
}

// Paging through a list the frame keeps the size of its fullest page, so
// the arrows stay under the pointer; another tab fits its own rows again.
TEST_F(ActionsPanelTest, TheFrameKeepsItsSizeAcrossThePagesOfAList) {
  const int home = HomeSite();
  RestateM& restate = *Bundle().a_restateM;
  const HouseStack rented = restate.m_rentedRestates.at(People().m_currentHomeStackID);
  restate.m_restatesForRent.clear();
  restate.m_restatesForSale.clear();
  for (int n = 0; n < 7; ++n) {  // five on the first page, two on the second
    HouseStack offer = rented;
    offer.a_propertyID = 772001 + n;
    restate.m_restatesForRent[offer.a_propertyID] = offer;
  }
  Open(home, "TabCurrentRestate");
  Step(2);
  const engine::Rect ownRows = framefit::BoxIn(Panel().GetBackground(), nullptr);
  Open(home, "TabPotentialRestate");
  Step(2);
  const auto frame = [this] { return framefit::BoxIn(Panel().GetBackground(), nullptr); };
  const auto arrow = [this](bool next) {
    const std::shared_ptr<UIButton>& button =
        next ? Panel().m_scroll->GetNextButton() : Panel().m_scroll->GetPreviousButton();
    return ScreenMiddle(button->a_back);
  };
  const engine::Rect firstPage = frame();
  const engine::Vec2 next = arrow(true);
  const engine::Vec2 previous = arrow(false);
  // The pointer rests on the arrow it clicked, which zooms under it: the
  // fits after the zoom has settled measure the foot row as it rests.
  const auto settled = [this](const std::shared_ptr<UIButton>& clicked) {
    m_runner->runFramesUntil([&clicked] { return clicked->a_back->getNumberOfRunningActions() == 0; }, 120);
    Step(12);
  };
  NextPage();
  settled(Panel().m_scroll->GetNextButton());
  ASSERT_EQ(Panel().m_listedIDs.size(), 2u);
  const float pixel = 0.5f;
  const auto expectSame = [pixel](const engine::Rect& a, const engine::Rect& b, const char* when) {
    SCOPED_TRACE(when);
    EXPECT_NEAR(a.getMinX(), b.getMinX(), pixel);
    EXPECT_NEAR(a.getMaxX(), b.getMaxX(), pixel);
    EXPECT_NEAR(a.getMinY(), b.getMinY(), pixel);
    EXPECT_NEAR(a.getMaxY(), b.getMaxY(), pixel);
  };
  expectSame(frame(), firstPage, "the second page");
  EXPECT_NEAR(arrow(true).distance(next), 0.0f, pixel);
  EXPECT_NEAR(arrow(false).distance(previous), 0.0f, pixel);
  Click(previous);
  Rebuilt();
  settled(Panel().m_scroll->GetPreviousButton());
  EXPECT_EQ(Panel().m_listedIDs.size(), 5u);
  expectSame(frame(), firstPage, "back on the first page");
  // The household's own property at the site: the short tab stands in its own frame.
  NextPage();
  Step(2);
  Click(ScreenMiddle(Panel().m_tabButtons.at("TabCurrentRestate")->a_back));
  Step(2);
  ASSERT_LT(ownRows.size.height, firstPage.size.height);
  // Within the slack a frame keeps before it refits (a tab's glow moved).
  EXPECT_NEAR(frame().size.height, ownRows.size.height, 12.0f * m_options.a_uiScale);
}

TEST_F(ActionsPanelTest, TheMortgageLinesNeverShowANegativeLoan) {
  const GameData& data = *Bundle().a_gameData;
  HouseStack offer;
  offer.a_buyPriceCents = 20000000;
  EXPECT_EQ(Panel().GetMortgageLines(offer), "");  // no mortgage arranged
  Instrument mortgage;
  mortgage.a_instrumentObjInfoID = 1;
  mortgage.a_instrumentDepositCents = 4000000;
  Bundle().a_pfm->m_debtInvM.m_pendingMortgage = mortgage;
  struct Case {
    long long price;
    long long borrowed;
  };
  for (const Case& c : {Case{20000000, 16000000}, Case{4000000, 0}, Case{1000000, 0}}) {
    offer.a_buyPriceCents = c.price;
    const std::string lines = Panel().GetMortgageLines(offer);
    EXPECT_NE(lines.find(T("mortgageDetailsTitle")), std::string::npos) << lines;
    EXPECT_NE(lines.find(data.FormatMoney(4000000, true, false)), std::string::npos) << lines;
    const std::string borrowedLine = lines.substr(lines.find(T("borrowedAmount")));
    EXPECT_NE(borrowedLine.find(data.FormatMoney(c.borrowed, true, false)), std::string::npos) << lines;
    EXPECT_EQ(borrowedLine.find('-'), std::string::npos) << lines;
  }
}

TEST_F(ActionsPanelTest, CoursesOfferedAndStudiedAtTheSmokehouse) {
  const int smokehouse = SiteOf(kSmokehouse);
  ASSERT_GT(smokehouse, 0);
  Open(smokehouse, "");
  ASSERT_TRUE(HasTab("TabPotentialEducations"));
  EXPECT_FALSE(HasTab("TabCurrentEducations"));
  Open(smokehouse, "TabPotentialEducations");
  ASSERT_EQ(Panel().m_listedIDs, std::vector<int>{kSmokingCourse});

  // Enrolled: the course is still offered, grey for this member; the studied tab appears.
  EduStack enrolment;
  enrolment.a_eduID = 880001;
  enrolment.a_eduObjInfoID = kSmokingCourse;
  enrolment.a_eduSiteID = smokehouse;
  enrolment.a_eduEnrolMonth = Bundle().a_counter->GetTotalMonth();
  Member().m_experience.m_enrolments[enrolment.a_eduID] = enrolment;
  Open(smokehouse, "TabPotentialEducations");
  ASSERT_EQ(Panel().m_rows.size(), 1u);
  EXPECT_TRUE(IsGrey(Panel().m_rows[0]));
  EXPECT_TRUE(HasTab("TabCurrentEducations"));
  Open(smokehouse, "TabCurrentEducations");
  EXPECT_EQ(Panel().m_listedIDs, std::vector<int>{enrolment.a_eduID});
  // Enrolled this month: the study row waits for the next; the course can be left.
  ASSERT_EQ(Panel().m_rows.size(), 2u);  // study, leave the course
  EXPECT_TRUE(IsGrey(Panel().m_rows[0]));

  // Enrolled last month: a click on the study row queues study hours of that enrolment.
  Member().m_experience.m_enrolments[enrolment.a_eduID].a_eduEnrolMonth -= 1;
  Panel().RebuildTab(0, 0);
  ASSERT_EQ(Panel().m_rows.size(), 2u);
  ASSERT_FALSE(IsGrey(Panel().m_rows[0]));
  Click(ScreenMiddle(Panel().m_rows[0]->a_back));
  ASSERT_FALSE(Member().m_actionM.m_actions.empty());
  EXPECT_EQ(Member().m_actionM.m_actions.back().a_actionType, kActionStudy);
  EXPECT_EQ(Member().m_actionM.m_actions.back().a_actionTagID, enrolment.a_eduID);
  EXPECT_EQ(Panel().m_priorityButtons.size(), 0u);  // the study row's priority is its own, not an activity's
}

TEST_F(ActionsPanelTest, AJobHeldAtTheTeaHouseIsWorkedFromItsTab) {
  const int teaHouse = SiteOf(kTeaHouse);
  JobStack job;
  job.a_jobID = 660001;
  job.a_jobInfoID = kTeaHouseJob;
  job.a_jobSiteID = teaHouse;
  job.a_jobHoursAllowed = 120;
  Bundle().a_jobM->m_personJobs[FirstMember()].push_back(job);
  Open(teaHouse, "");
  EXPECT_EQ(Panel().m_tabOrder.at(1), "TabCurrentWork");
  Click(ScreenMiddle(Panel().m_tabButtons.at("TabCurrentWork")->a_back));
  EXPECT_EQ(Panel().m_currentTab, "TabCurrentWork");
  EXPECT_EQ(Panel().m_listedIDs, std::vector<int>{job.a_jobID});
  ASSERT_EQ(Panel().m_rows.size(), 2u);  // work, hand in notice
  ASSERT_FALSE(IsGrey(Panel().m_rows[0]));
  Click(ScreenMiddle(Panel().m_rows[0]->a_back));
  ASSERT_FALSE(Member().m_actionM.m_actions.empty());
  EXPECT_EQ(Member().m_actionM.m_actions.back().a_actionType, kActionWork);
  EXPECT_EQ(Member().m_actionM.m_actions.back().a_actionTagID, job.a_jobID);
  EXPECT_GT(Member().m_actionM.m_actions.back().a_actionTicks, 0);
}

TEST_F(ActionsPanelTest, PassionsAtHomeAreTakenUpOnceAndNeverBeyondTheMaximum) {
  const int home = HomeSite();
  const std::vector<ObjInfo> offered = Bundle().a_cityCatalogue->GetPlayerPassions();
  ASSERT_FALSE(offered.empty());
  Open(home, "TabPassions");
  ASSERT_EQ(Panel().m_listedIDs.size(), std::min<std::size_t>(offered.size(), 10));
  EXPECT_FALSE(Panel().m_problemFilterIcon->isVisible());
  std::size_t first = 0;
  while (first < Panel().m_rows.size() && IsGrey(Panel().m_rows[first])) ++first;
  ASSERT_LT(first, Panel().m_rows.size()) << "no passion may be taken up";
  const int passion = Panel().m_listedIDs[first];

  // A click takes it up, says so, and the row turns grey at the next update.
  Click(ScreenMiddle(Panel().m_rows[first]->a_back));
  const std::vector<PassionStack> held = People().m_passionM.GetPassionsOfPerson(FirstMember());
  ASSERT_EQ(held.size(), 1u);
  EXPECT_EQ(held[0].a_passionObjInfoID, passion);
  EXPECT_NE(NewestNote().find(Member().m_charStack.GetFullName()), std::string::npos) << NewestNote();
  Rebuilt();
  ASSERT_TRUE(IsGrey(Panel().m_rows[first]));
  // A second click repeats why, and starts nothing.
  Click(ScreenMiddle(Panel().m_rows[first]->a_back));
  EXPECT_EQ(NewestNote(), T("passionAlreadyEmbraced"));
  EXPECT_EQ(People().m_passionM.GetPassionsOfPerson(FirstMember()).size(), 1u);

  // At the maximum every passion is grey, with the number in the reason.
  const int maximum = static_cast<int>(Bundle().a_xmlSheets->GetGameplayConstant("gameplay", "maxPassions"));
  ASSERT_GT(maximum, 1);
  for (int n = 1; n < maximum; ++n) People().m_passionM.CreatePassion(FirstMember(), passion);
  for (const ObjInfo& entry : offered) {
    const std::list<ActionProblem> reasons = Panel().GetPassionProblems(FirstMember(), entry);
    const bool named = std::any_of(reasons.begin(), reasons.end(), [&](const ActionProblem& reason) {
      return reason.a_problemString.find(std::to_string(maximum)) != std::string::npos;
    });
    EXPECT_TRUE(named) << entry.a_objInfoID;
  }
}

TEST_F(ActionsPanelTest, APriorityWrapsAroundItsFiveLevels) {
  const int teaHouse = SiteOf(kTeaHouse);
  AutoPlay& autoPlay = *People().m_autoPlay;
  bool existed = false;
  const AutoStack candidate =
      autoPlay.CreateAutoStack(kAutoActivity, FirstMember(), teaHouse, kTeaHouseActivities[0], 0, 0, 0, existed);
  autoPlay.AddAutoStack(FirstMember(), 4, candidate);
  struct Case {
    int step;
    int after;
  };
  // 4 + 1 wraps to 0 (none); 0 - 1 wraps to 4; then down and up one at a time.
  for (const Case& c : {Case{+1, 0}, Case{-1, 4}, Case{-1, 3}, Case{+1, 4}, Case{+1, 0}, Case{+1, 1}, Case{-1, 0}}) {
    Bundle().a_uiInfoBuilder->ClickPriority(nullptr, FirstMember(), candidate, c.step);
    EXPECT_EQ(autoPlay.GetAutoStack(FirstMember(), candidate.a_autoStackID).a_priority, c.after) << c.step;
  }
}

TEST_F(ActionsPanelTest, TheRulesRebuildTheShownSiteWhenItsOffersOrTheHomesStockChange) {
  const int teaHouse = SiteOf(kTeaHouse);
  Bundle().a_jobM->m_openJobs.clear();
  Open(teaHouse, "");
  EXPECT_FALSE(HasTab("TabPotentialWork"));
  // A job search ended there: the new openings bring their tab.
  AddOpenings(teaHouse, 1);
  Bundle().View().MarkDirty(ViewKind::SiteActions, FirstMember(), teaHouse);
  EXPECT_TRUE(HasTab("TabPotentialWork"));
  EXPECT_EQ(Panel().m_currentTab, "TabGeneralActions");

  // New household items rebuild the home tab when it is shown, and nothing else.
  const auto mark = [this]() {
    engine::Node* stale = engine::Node::create();
    stale->setName("stale");
    Panel().m_listLayout->addChild(stale);
  };
  const auto rebuilt = [this]() { return Panel().m_listLayout->getChildByName("stale") == nullptr; };
  mark();
  AddHouseholdAssets(kSoap, Bundle(), 0, 1);
  EXPECT_FALSE(rebuilt());
  Open(HomeSite(), "TabCurrentHome");
  mark();
  AddHouseholdAssets(kSoap, Bundle(), 0, 1);
  EXPECT_TRUE(rebuilt());
}

TEST_F(ActionsPanelTest, NothingIsBuiltForAnotherPersonAHiddenPanelOrAnotherSite) {
  const int teaHouse = SiteOf(kTeaHouse);
  Open(teaHouse, "");
  const std::vector<int> shown = Panel().m_listedIDs;
  ASSERT_FALSE(shown.empty());
  // A rebuild for someone who is not selected, or for another site, changes nothing.
  Panel().CreatePotentialWorkTab(FirstMember() + 4242, Bundle().a_mapM->m_mapSites.GetSite(teaHouse));
  Panel().RebuildTab(0, teaHouse + 1);
  Panel().CreateSiteLayout(teaHouse + 1, 0, "");
  EXPECT_EQ(Panel().m_currentTab, "TabGeneralActions");
  EXPECT_EQ(Panel().m_listedIDs, shown);
  // A tab named that the site has no button for opens the site's first tab.
  Open(teaHouse, "TabCurrentRestate");
  EXPECT_EQ(Panel().m_currentTab, "TabGeneralActions");
  EXPECT_EQ(Panel().m_listedIDs, shown);
  // Hidden: nothing is rebuilt.
  Panel().SetVisible(false);
  Panel().CreatePotentialWorkTab(0, Bundle().a_mapM->m_mapSites.GetSite(teaHouse));
  EXPECT_EQ(Panel().m_currentTab, "TabGeneralActions");
  // The tab that lists an action record.
  struct Case {
    int record;
    int property;
    std::string tab;
  };
  for (const Case& c : {Case{kTeaHouseActivities[0], 0, "TabGeneralActions"},
                        Case{kTeaHouseActivities[0], 7, "TabCurrentHome"}, Case{kTeaHouseJob, 0, "TabCurrentWork"},
                        Case{kSmokingCourse, 0, "TabCurrentEducations"}, Case{999999, 0, "TabGeneralActions"}}) {
    EXPECT_EQ(Panel().GetTabForAction(ObjInfo(c.record), c.property), c.tab) << c.record;
  }
}

TEST_F(ActionsPanelTest, AClickOnTheTitlePinsTheSiteAmongTheMembersQuickSites) {
  ASSERT_TRUE(WriteTestSound("audio/fx/sfxClick.wav", 0.2));
  const int teaHouse = SiteOf(kTeaHouse);
  ASSERT_GT(teaHouse, 0);
  Ui().m_dash->ShowPaction(FirstMember());
  ClickSite(teaHouse);
  ASSERT_NE(Panel().m_titleRow, nullptr);
  Member().m_siteList.clear();
  // Hovering the title says what a click does, for whom.
  Move(ScreenMiddle(Panel().m_titleRow->a_back));
  EXPECT_EQ(Ui().m_tooltip->GetText(), Bundle().a_xmlSheets->Translate("clickToAddShortcut", "PERSONNAME",
                                                                       Member().m_charStack.GetFullName()));
  const std::size_t nodes = Bundle().a_tileEngine->getChildrenCount();
  Click(ScreenMiddle(Panel().m_titleRow->a_back));
  EXPECT_EQ(Bundle().a_audioM->GetUISounds().count("sfxClick"), 1u);
  // The site's icon flies from the title to the new quick-site button.
  EXPECT_GT(Bundle().a_tileEngine->getChildrenCount(), nodes);
  Click(ScreenMiddle(Panel().m_titleRow->a_back));  // pinned once
  EXPECT_EQ(Member().m_siteList, std::list<int>{teaHouse});
  EXPECT_EQ(Ui().m_dash->FindPaction(FirstMember())->GetQuickSiteButtons().count(teaHouse), 1u);
}

TEST_F(ActionsPanelTest, EveryNameEndsBeforeThePriorityControlBesideIt) {
  Open(HomeSite(), "TabCurrentHome");
  ASSERT_FALSE(Panel().m_rows.empty());
  int checked = 0;
  for (std::size_t i = 0; i < Panel().m_rows.size(); ++i) {
    const auto control = Panel().m_priorityButtons.find(Panel().m_listedIDs[i]);
    if (control == Panel().m_priorityButtons.end() || !control->second) continue;
    const engine::Label* name = Panel().m_rows[i]->a_label;
    const float nameRight = name->convertToWorldSpace(engine::Vec2(name->getContentSize().width, 0.0f)).x;
    const float controlLeft = control->second->a_back->convertToWorldSpace(engine::Vec2()).x;
    EXPECT_LT(nameRight, controlLeft) << name->getString();
    // A long name takes a second line rather than shrinking out of reading.
    EXPECT_FLOAT_EQ(name->getScaleX(), 0.5f * m_options.a_uiScale) << name->getString();
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

// Every kind of site on the map, on the city's longest street: the site's
// name ends before the street sign beside it and stays readable.
TEST_F(ActionsPanelTest, EverySitesNameEndsBeforeItsStreetSign) {
  const std::vector<std::string>& streets = Bundle().a_mapM->m_mapFeatures.m_roadNames;
  ASSERT_FALSE(streets.empty());
  const auto longest = std::max_element(streets.begin(), streets.end(),
                                        [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
  std::map<int, int> siteOfKind;
  for (auto& [id, site] : Bundle().a_mapM->m_mapSites.m_sites) {
    site.a_siteSeed = static_cast<int>(longest - streets.begin());
    siteOfKind.emplace(site.a_siteObjInfoID, id);
  }
  ASSERT_GT(siteOfKind.size(), 1u);
  for (const auto& [kind, site] : siteOfKind) {
    SCOPED_TRACE(kind);
    Open(site, "");
    ASSERT_NE(Panel().m_titleRow, nullptr);
    ASSERT_NE(Panel().m_addressRow, nullptr);
    const engine::Label* name = Panel().m_titleRow->a_label;
    EXPECT_EQ(Panel().m_addressRow->a_label->getString(), *longest);
    const float nameRight = name->convertToWorldSpace(engine::Vec2(name->getContentSize().width, 0.0f)).x;
    const float signLeft = framefit::BoxIn(Panel().m_addressRow->a_back, nullptr).getMinX();
    EXPECT_LT(nameRight, signLeft) << name->getString();
    EXPECT_GE(name->getScaleY(), UIFactory::ReadableScale(*name)) << name->getString();
  }
}

// Names that take two lines push their rows down: no text of the list runs
// into another's, whatever tab; the priority controls stand in the panel's
// right half, the names taking the room before them.
TEST_F(ActionsPanelTest, NoTextOfTheListRunsIntoAnotherAndTheControlsStandAtTheRight) {
  const struct {
    int site;
    const char* tab;
  } shown[] = {{HomeSite(), "TabCurrentHome"}, {SiteOf(kTeaHouse), "TabGeneralActions"},
               {SiteOf(kSmokehouse), "TabPotentialEducations"}};
  for (const auto& s : shown) {
    SCOPED_TRACE(s.tab);
    ASSERT_GT(s.site, 0);
    Open(s.site, s.tab);
    std::vector<const engine::Label*> texts;
    for (const engine::Node* child : Panel().m_listLayout->getChildren()) {
      const auto* label = dynamic_cast<const engine::Label*>(child);
      if (label && label->isVisible() && !label->getString().empty()) texts.push_back(label);
    }
    ASSERT_GT(texts.size(), 1u);
    for (std::size_t i = 0; i < texts.size(); ++i) {
      for (std::size_t j = i + 1; j < texts.size(); ++j) {
        const engine::Rect a = framefit::BoxIn(texts[i], nullptr);
        const engine::Rect b = framefit::BoxIn(texts[j], nullptr);
        const bool apart = a.getMaxY() <= b.getMinY() + 0.5f || b.getMaxY() <= a.getMinY() + 0.5f ||
                           a.getMaxX() <= b.getMinX() || b.getMaxX() <= a.getMinX();
        EXPECT_TRUE(apart) << texts[i]->getString() << " / " << texts[j]->getString();
      }
    }
    const float middle = framefit::BoxIn(Panel().GetBackground(), nullptr).getMidX();
    for (const auto& [id, control] : Panel().m_priorityButtons) {
      if (!control) continue;
      EXPECT_GT(framefit::BoxIn(control->a_back, nullptr).getMinX(), middle) << id;
    }
  }
}

TEST_F(ActionsPanelTest, HoveringTheAddressFadesTheOtherWindowsButNotThePanelBeingRead) {
  Ui().m_dash->ShowPaction(FirstMember());
  UIPaction* member = Ui().m_dash->FindPaction(FirstMember());
  ASSERT_TRUE(member && member->IsUIParentVisible());
  ClickSite(SiteOf(kTeaHouse));
  ASSERT_NE(Panel().m_addressRow, nullptr);
  Move(ScreenMiddle(Panel().m_addressRow->a_back));
  Step(30);  // half a second: every fade is over
  EXPECT_TRUE(Bundle().a_inputM->m_windowsFaded);
  EXPECT_EQ(Panel().GetRoot()->getOpacity(), 255);
  EXPECT_LT(member->GetRoot()->getOpacity(), 255);
  // Moving on brings every window back.
  Move(engine::Vec2(5.0f, 5.0f));
  Step(30);
  EXPECT_EQ(member->GetRoot()->getOpacity(), 255);
}

}  // namespace actions_panel_test
