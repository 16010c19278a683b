// The career planner on a running game: its tab lists, the back history,
// the kind of page each record gets, its links and the job and business pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "business/CityCatalogue.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/TextField.h"
#include "tests/ui/framework/LayerFixture.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/framework/UIScroll.h"
#include "ui/panels/UIPlanner.h"

namespace {

class PlannerTest : public LayerTest {
 protected:
  UIPlanner& Planner() { return *Ui().m_planner; }
  XMLSheets& Sheets() { return *Bundle().a_xmlSheets; }
  std::string T(const std::string& key) { return Sheets().Translate(key); }
  // What the city explorer button does.
  void OpenPlanner(const std::string& tab) {
    // The panel is hidden before its choices are reset and it is reopened, so each call starts
    // from a closed planner, even when a test has already opened it.
    Planner().SetVisible(false);
    Planner().ResetChoices();
    Planner().Open();
    Planner().CreatePlanner(tab);
  }
  // This is the id of the first job in the catalogue's unfiltered list. Calling front() needs that
  // list to be non-empty.
  int FirstJob() { return Bundle().a_cityCatalogue->GetFilteredJobs("").front().a_objInfoID; }
  int FirstPreference() { return Sheets().GetPreferenceDefaults().begin()->first; }
  int FirstWare() { return Sheets().GetAllWares().begin()->first; }
};

// With an empty tab name the planner opens on preferences. A filter that matches nothing empties
// the list, and reopening on another tab clears the filter box.
TEST_F(PlannerTest, TheFirstOpeningShowsPreferencesAndAFilterOfNothingHidesThePager) {
  OpenPlanner("");
  EXPECT_EQ(Planner().m_currentTab, UIPlanner::kTabPreference);
  EXPECT_EQ(Planner().m_tabButtons.size(), 5u);
  const std::size_t all = Planner().GetTabEntries(UIPlanner::kTabPreference, "").size();
  ASSERT_GT(all, 0u);
  // Only one page is listed. For example, if all were 40 and the page size 20, the list would hold
  // 20 ids.
  EXPECT_EQ(Planner().m_listedIDs.size(), std::min<std::size_t>(all, UIPlanner::kListPerPage));
  Planner().m_filterBox->setString("zzqqxx no such thing");
  Planner().RefreshTab();
  EXPECT_TRUE(Planner().m_listedIDs.empty());
  // An empty list still has one page, so the last page index is 0 and there is nothing to turn to.
  EXPECT_EQ(Planner().m_listScroll->GetLastPage(), 0);
  OpenPlanner(UIPlanner::kTabJobs);
  EXPECT_EQ(Planner().m_currentTab, UIPlanner::kTabJobs);
  EXPECT_TRUE(Planner().m_filterBox->getString().empty());
  // After reopening, the jobs tab lists in catalogue order, so its first id is the catalogue's
  // first job.
  EXPECT_EQ(Planner().m_listedIDs.front(), FirstJob());
  const struct {
    const char* tab;
  } tabs[] = {{UIPlanner::kTabStatus}, {UIPlanner::kTabPassion}, {UIPlanner::kTabBusiness}};
  // The remaining three tabs are only checked for having entries when the filter is empty.
  for (const auto& c : tabs) EXPECT_FALSE(Planner().GetTabEntries(c.tab, "").empty()) << c.tab;
}

// The back arrow beside the row of tabs and the filter box's box under it
// (all three in the list's layout) stand clear of every tab and of the glow
// a selected tab wears round it.
TEST_F(PlannerTest, TheBackArrowAndTheFilterBoxStandClearOfEveryTabAndItsGlow) {
  OpenPlanner("");
  ASSERT_TRUE(Planner().m_backButton);
  ASSERT_TRUE(Planner().m_filterBox);
  const struct {
    const char* name;
    engine::Rect rect;
  } neighbours[] = {{"the back arrow", Planner().m_backButton->a_back->getBoundingBox()},
                    {"the filter box", UIFactory::GetTextFieldArea(Planner().m_filterBox)->getBoundingBox()}};
  ASSERT_EQ(Planner().m_tabButtons.size(), 5u);
  // The glow reach is scaled with the UI. For example, a reach of 4 at a scale of 0.5 widens each
  // side of a tab by 2.
  const float reach = UIFactory::kTabGlowReach * m_options.a_uiScale;
  const auto apart = [](const engine::Rect& a, const engine::Rect& b) {
    constexpr float kEdge = 0.01f;  // edges that meet are apart
    // Two rectangles are apart when one lies wholly left of, right of, above or below the other.
    // The 0.01 tolerance absorbs rounding where their edges meet.
    return a.getMaxX() <= b.getMinX() + kEdge || b.getMaxX() <= a.getMinX() + kEdge ||
           a.getMaxY() <= b.getMinY() + kEdge || b.getMaxY() <= a.getMinY() + kEdge;
  };
  for (const auto& neighbour : neighbours) {
    ASSERT_GT(neighbour.rect.size.width, 0.0f) << neighbour.name;
    for (const auto& [tab, button] : Planner().m_tabButtons) {
      const engine::Rect box = button->a_back->getBoundingBox();
      // The glow box grows the tab's box by the reach on every side, so its width and height each
      // grow by twice the reach.
      const engine::Rect glow(box.getMinX() - reach, box.getMinY() - reach, box.size.width + 2.0f * reach,
                              box.size.height + 2.0f * reach);
      EXPECT_TRUE(apart(glow, neighbour.rect)) << neighbour.name << " touches " << tab << " or its glow";
    }
  }
}

TEST_F(PlannerTest, TheHistoryKeepsTenPagesOnceEachAndTheBackArrowWalksIt) {
  OpenPlanner(UIPlanner::kTabJobs);
  const std::vector<ObjInfo> jobs = Bundle().a_cityCatalogue->GetFilteredJobs("");
  ASSERT_GE(jobs.size(), 11u);
  Planner().ShowEntry(jobs[0].a_objInfoID);
  Planner().Back();  // one page: nothing
  EXPECT_EQ(Planner().m_shownEntryID, jobs[0].a_objInfoID);
  // An opacity of 63 dims the back arrow while there is no earlier page. It returns to 255 once a
  // second distinct page is shown.
  EXPECT_EQ(Planner().m_backButton->a_back->getOpacity(), 63);
  Planner().ShowEntry(jobs[0].a_objInfoID);  // the same page again: once
  EXPECT_EQ(Planner().m_history.size(), 1u);
  Planner().ShowEntry(jobs[1].a_objInfoID);
  EXPECT_EQ(Planner().m_backButton->a_back->getOpacity(), 255);
  // Going back drops the shown page from the history and shows the one before it, leaving only
  // jobs[0].
  Planner().Back();
  EXPECT_EQ(Planner().m_shownEntryID, jobs[0].a_objInfoID);
  EXPECT_EQ(Planner().m_history, (std::list<int>{jobs[0].a_objInfoID}));
  // This adds jobs[1] to jobs[10] after jobs[0], which would make 11 pages. The history is capped
  // at kHistoryLimit, so the oldest page, jobs[0], falls off and jobs[1] becomes the front.
  for (std::size_t i = 1; i < 11; ++i) Planner().ShowEntry(jobs[i].a_objInfoID);
  ASSERT_EQ(Planner().m_history.size(), UIPlanner::kHistoryLimit);
  EXPECT_EQ(Planner().m_history.front(), jobs[1].a_objInfoID);
  // Reopened from another panel, the history stays.
  OpenPlanner(UIPlanner::kTabBusiness);
  EXPECT_EQ(Planner().m_history.size(), UIPlanner::kHistoryLimit);
  // An id of 0 means no record page is shown after reopening, even though the pages it could go
  // back to are kept.
  EXPECT_EQ(Planner().m_shownEntryID, 0);
}

TEST_F(PlannerTest, EachRecordGetsThePageOfItsKind) {
  const struct {
    int id;
    const char* kind;
  } cases[] = {{FirstJob(), "job"},
               {Bundle().a_cityCatalogue->GetFilteredBusinesses("").front().a_objInfoID, "business"},
               {Bundle().a_cityCatalogue->GetFilteredRestates("").front().a_objInfoID, "restate"},
               {FirstPreference(), "preference"},
               {FirstWare(), "experience"},
               {987654321, ""}};
  for (const auto& c : cases) EXPECT_EQ(Planner().GetEntryKind(c.id), c.kind) << c.id;
}

TEST_F(PlannerTest, LinkedEntriesAppearOnceInTheOrderFirstMet) {
  const std::vector<ObjInfo> entries = {ObjInfo(5), ObjInfo(3), ObjInfo(5), ObjInfo(7), ObjInfo(3)};
  // Dedup keeps the first occurrence of each id, so 5, 3, 5, 7, 3 becomes 5, 3, 7.
  const std::vector<ObjInfo> kept = UIPlanner::Dedup(entries);
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_EQ(kept[0].a_objInfoID, 5);
  EXPECT_EQ(kept[1].a_objInfoID, 3);
  EXPECT_EQ(kept[2].a_objInfoID, 7);
  // A preference page lists the city's actions that like it, each once.
  OpenPlanner("");
  for (const auto& [id, value] : Sheets().GetPreferenceDefaults()) {
    const std::vector<ObjInfo> links = Planner().GetLinkedEntries(id, "preference");
    // Dedup shortening nothing shows that GetLinkedEntries already returned each link once.
    EXPECT_EQ(UIPlanner::Dedup(links).size(), links.size()) << id;
  }
}

TEST_F(PlannerTest, AGridOfThirtyFourShowsThirtyThreeOnItsFirstPage) {
  OpenPlanner("");
  std::vector<ObjInfo> entries;
  // This takes the first 34 ids in the sheets' iteration order, so the data must hold at least 34
  // records.
  for (const auto& [id, record] : Sheets().GetAllAvailableData()) {
    if (entries.size() < 34) entries.push_back(ObjInfo(id));
  }
  ASSERT_EQ(entries.size(), 34u);
  // With 11 as the last argument, the first page holds 33 rows (3 × 11). The 34th entry moves to a
  // second page, whose index is 1.
  Planner().ShowEntryGrid(entries, engine::Vec2(), 11);
  EXPECT_EQ(Planner().m_entryRowIDs.size(), 33u);
  EXPECT_EQ(Planner().m_gridScroll->GetLastPage(), 1);
}

TEST_F(PlannerTest, ValueLabelsFollowTheirMode) {
  OpenPlanner("");
  ObjInfo entry(FirstWare());
  entry.a_amount = 8;
  entry.a_probability = 0.25f;
  // Mode 0 shows nothing and mode 1 shows the probability as a percentage: 0.25 becomes 25%.
  EXPECT_EQ(Planner().GetEntryValueText(entry, 0), "");
  EXPECT_EQ(Planner().GetEntryValueText(entry, 1), "25%");
  EXPECT_EQ(Planner().GetEntryValueText(entry, 4),
            Sheets().Translate("xpContributionTipShort", "AMOUNT", "8", "PERCENT", "25"));
  // Mode 5 shows amount times probability, 8 × 0.25, written with two decimals as 2.00.
  EXPECT_EQ(Planner().GetEntryValueText(entry, 5), Sheets().Translate("xpAmount", "AMOUNT", "2.00"));
  entry.a_probability = 0.0f;
  // With a probability of zero, mode 3 shows the translated "none".
  EXPECT_EQ(Planner().GetEntryValueText(entry, 3), T("none"));
}

TEST_F(PlannerTest, AJobPageAndABusinessPageShowTheirColumns) {
  OpenPlanner(UIPlanner::kTabJobs);
  Planner().ShowEntry(FirstJob());
  EXPECT_EQ(Planner().m_shownEntryID, FirstJob());
  // More than one child in the entry layout shows that the job page built its columns beyond a
  // single element.
  EXPECT_GT(Planner().m_entryLayout->getChildrenCount(), 1u);
  const int business = Bundle().a_cityCatalogue->GetFilteredBusinesses("").front().a_objInfoID;
  const XMLInfo record = Sheets().GetBusinessInfo(false, ObjInfo(business));
  const std::vector<ObjInfo> bases = ReadObjInfoList(record, "work", "jobDefault");
  ASSERT_FALSE(bases.empty());
  // The secondary jobs a business lists never include the base job they are asked against.
  for (const ObjInfo& job : Planner().GetSecondaryJobs(record, bases.front().a_objInfoID)) {
    EXPECT_NE(job.a_objInfoID, bases.front().a_objInfoID);
  }
  Planner().ShowEntry(business);
  ASSERT_FALSE(Planner().m_entryRowIDs.empty());
  // The business page puts the first base job in its first row. Its pager's last index is the
  // number of base jobs minus one, so two base jobs give pages 0 and 1.
  EXPECT_EQ(Planner().m_entryRowIDs.front(), bases.front().a_objInfoID);  // the base job first
  EXPECT_EQ(Planner().m_gridScroll->GetLastPage(), static_cast<int>(bases.size()) - 1);
}

}  // namespace
