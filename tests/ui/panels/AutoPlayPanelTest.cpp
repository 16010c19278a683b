// The automatic actions panel and the action weights panel in a running
// game: up to twelve candidates a page, removal by right click, the title fitted
// to its width; the sliders' defaults and ranges, storing on the slider's own
// release only, reset, copy and paste.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/AutoPlay.h"
#include "business/JobM.h"
#include "core/XMLSheets.h"
#include "people/Person.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Slider.h"
#include "tests/ui/framework/LayerFixture.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIScroll.h"
#include "ui/framework/UISlider.h"
#include "ui/hud/UIDash.h"
#include "ui/panels/UIALayout.h"
#include "ui/panels/UIAutoPlay.h"
#include "ui/panels/UICustomWeight.h"
#include "scene/AudioM.h"
#include "world/Counter.h"
#include "world/MapM.h"

namespace {

class AutoPlayPanelTest : public LayerTest {
 protected:
  // The interface scale of a 720-line window, which keeps the pager on screen.
  void BeforeStart() override { m_options.a_uiScale = kH / 1080.0f; }
  void SetUp() override {
    LayerTest::SetUp();
    m_member = People().GetPerson(FirstMember(), true);
    ASSERT_TRUE(m_member);
    Ui().m_dash->SelectPerson(m_member->m_objectID);
    Auto().m_personToAutoStacks.erase(m_member->m_objectID);
    Step();
  }
  AutoPlay& Auto() { return *People().m_autoPlay; }
  UIAutoPlay& Panel() { return *Ui().m_autoPlay; }
  UICustomWeight& Weights() { return *Ui().m_customWeight; }
  int Id() const { return m_member->m_objectID; }
  // The player raises the priority of one activity at a site to 1: the
  // operation behind the priority control of the actions panel's rows.
  int AddCandidate(int activityID) {
    bool existed = false;
    const int site = Bundle().a_mapM->m_mapSites.m_sites.begin()->first;
    AutoStack candidate = Auto().CreateAutoStack(kAutoActivity, Id(), site, activityID, 0, 0, 0, existed);
    Auto().AddAutoStack(Id(), 1, candidate);
    return candidate.a_autoStackID;
  }
  std::vector<int> Activities(int count) {
    std::vector<int> ids;
    for (const auto& [id, record] : Bundle().a_xmlSheets->GetKindIndex(kKindActivity)) {
      if (static_cast<int>(ids.size()) == count) break;
      ids.push_back(id);
    }
    return ids;
  }
  void RightClick(const engine::Vec2& at) {
    Events().injectMouseMove(at.x, at.y);
    Events().injectMouseDown(Button::BUTTON_RIGHT, at.x, at.y);
    Step();
    Events().injectMouseUp(Button::BUTTON_RIGHT, at.x, at.y);
    Step();
  }
  std::shared_ptr<Person> m_member;
};

// A page holds up to twelve rows, as many as the room under the top bar
// does: the list grows a candidate at a time until the pager shows.
TEST_F(AutoPlayPanelTest, AListThatFitsOnePageHasNoPagerAndOneCandidateMoreMakesASecondPage) {
  const std::vector<int> activities = Activities(UIAutoPlay::kRowsPerPage + 1);
  ASSERT_EQ(activities.size(), static_cast<std::size_t>(UIAutoPlay::kRowsPerPage + 1));
  std::vector<int> ids{AddCandidate(activities[0])};
  Panel().OpenAutoPlay(Id());
  ASSERT_TRUE(Panel().IsUIParentVisible());
  ASSERT_TRUE(Panel().GetScroll());
  const auto pagerShown = [this] { return Panel().GetScroll()->GetNextButton()->a_back->isVisible(); };
  while (!pagerShown() && ids.size() < activities.size()) {
    EXPECT_EQ(Panel().GetRows().size(), ids.size());
    ids.push_back(AddCandidate(activities[ids.size()]));
    Panel().RefreshAutoPlay(0);
  }
  ASSERT_TRUE(pagerShown()) << "thirteen candidates on one page";
  const std::size_t perPage = static_cast<std::size_t>(Panel().GetRowsPerPage());
  ASSERT_GE(perPage, static_cast<std::size_t>(UIAutoPlay::kFewestRowsPerPage));
  ASSERT_LT(perPage, ids.size());
  EXPECT_EQ(Panel().GetRows().size(), perPage);
  EXPECT_EQ(Panel().GetRows().count(ids.back()), 0u);
  Click(ScreenMiddle(Panel().GetScroll()->GetNextButton()->a_back));
  // The second page holds the rest of the list in its order: at a size with
  // room for twelve, the thirteenth alone.
  ASSERT_EQ(Panel().GetRows().size(), ids.size() - perPage);
  for (std::size_t i = perPage; i < ids.size(); ++i) EXPECT_EQ(Panel().GetRows().count(ids[i]), 1u) << i;
}

// A short last page keeps the fullest page's frame, as every paged list
// does: the arrows and Close stay under the pointer that turned the page.
TEST_F(AutoPlayPanelTest, TheArrowsAndCloseStayPutOnAShortSecondPage) {
  const std::vector<int> activities = Activities(UIAutoPlay::kRowsPerPage + 1);
  for (int activity : activities) AddCandidate(activity);
  Panel().OpenAutoPlay(Id());
  Step(2);
  ASSERT_TRUE(Panel().GetScroll());
  ASSERT_TRUE(Panel().GetScroll()->GetNextButton()->a_back->isVisible()) << "one page";
  const auto previous = [this] { return ScreenMiddle(Panel().GetScroll()->GetPreviousButton()->a_back); };
  const auto next = [this] { return ScreenMiddle(Panel().GetScroll()->GetNextButton()->a_back); };
  const auto close = [this] { return ScreenMiddle(Panel().GetCloseButton()->a_back); };
  const engine::Vec2 previousAt = previous();
  const engine::Vec2 nextAt = next();
  const engine::Vec2 closeAt = close();
  const std::size_t firstPage = Panel().GetRows().size();
  Click(nextAt);
  // The pointer rests on ">", which zooms under it: the frame is judged once the zoom has settled.
  const std::shared_ptr<UIButton> clicked = Panel().GetScroll()->GetNextButton();
  m_runner->runFramesUntil([&clicked] { return clicked->a_back->getNumberOfRunningActions() == 0; }, 120);
  Step(2);
  ASSERT_LT(Panel().GetRows().size(), firstPage) << "the second page is not shorter";
  constexpr float kPixel = 0.5f;
  EXPECT_NEAR(previous().distance(previousAt), 0.0f, kPixel);
  EXPECT_NEAR(next().distance(nextAt), 0.0f, kPixel);
  EXPECT_NEAR(close().distance(closeAt), 0.0f, kPixel);
}

TEST_F(AutoPlayPanelTest, AMemberWithoutCandidatesShowsTheTitleAndTheSettingsButtonOnly) {
  Panel().OpenAutoPlay(Id());
  EXPECT_TRUE(Panel().GetRows().empty());
  ASSERT_TRUE(Panel().GetSettingsButton());
  EXPECT_EQ(Panel().GetTitleLabel()->getString(),
            Bundle().a_xmlSheets->Translate("autoActionsTitle", "PERSONNAME", m_member->m_charStack.GetFullName()));
  EXPECT_FLOAT_EQ(Panel().GetTitleLabel()->getScale(), m_options.a_uiScale * 0.5f);
  // Another member than the selected one is never drawn.
  const int rows = Panel().m_rebuilds;
  Panel().RebuildAutoPlay(Id() + 1000);
  EXPECT_EQ(Panel().m_rebuilds, rows);
}

TEST_F(AutoPlayPanelTest, ARightClickRemovesExactlyOneCandidateAndTheListFollows) {
  const std::vector<int> activities = Activities(2);
  const int first = AddCandidate(activities[0]);
  const int second = AddCandidate(activities[1]);
  Panel().OpenAutoPlay(Id());
  ASSERT_EQ(Panel().GetRows().count(first), 1u);
  RightClick(ScreenMiddle(Panel().GetRows().at(first)->a_back));
  ASSERT_EQ(Auto().m_personToAutoStacks.at(Id()).size(), 1u);
  EXPECT_EQ(Auto().m_personToAutoStacks.at(Id()).front().a_autoStackID, second);
  EXPECT_TRUE(Panel().m_refreshRequested);
  Panel().Update();
  EXPECT_FALSE(Panel().m_refreshRequested);
  EXPECT_EQ(Panel().GetRows().count(first), 0u);
  // One already gone leaves the list as it is but still asks for the refresh.
  Panel().RemoveCandidate(Id(), first);
  EXPECT_EQ(Auto().m_personToAutoStacks.at(Id()).size(), 1u);
  EXPECT_TRUE(Panel().m_refreshRequested);
}

TEST_F(AutoPlayPanelTest, TheSettingsButtonOpensTheWeightsAtTheirDefaults) {
  Panel().OpenAutoPlay(Id());
  Click(ScreenMiddle(Panel().GetSettingsButton()->a_back));
  ASSERT_TRUE(Weights().IsUIParentVisible());
  const std::vector<int> percents = {40, 32, 24, 16};  // 100, 60, 20 and -20 from -100 in steps of 5
  for (int level = 1; level <= 4; ++level) {
    const std::shared_ptr<UISlider> slider = Weights().GetPrioritySliders().at(level);
    EXPECT_EQ(slider->a_slider->getPercent(), percents[level - 1]) << level;
    EXPECT_EQ(slider->a_slider->getMaxPercent(), 60);
  }
  for (const UICustomWeight::Multiplier& multiplier : UICustomWeight::kMultipliers) {
    const std::shared_ptr<UISlider> slider = Weights().GetMultiplierSliders().at(multiplier.a_titleKey);
    EXPECT_EQ(slider->a_slider->getPercent(), 10) << multiplier.a_titleKey;  // x1.00
    EXPECT_EQ(slider->a_valueLabel->getString(), "x1.00");
    EXPECT_FLOAT_EQ(slider->a_minimum + slider->a_step * static_cast<float>(multiplier.a_maxPercent),
                    multiplier.a_maxPercent == 50 ? 5.0f : 3.0f);
  }
}

TEST_F(AutoPlayPanelTest, AClickOnARowOpensTheActionsPanelOnTheCandidatesOwnTab) {
  struct Case {
    int kind;
    int siteKind;
    int record;
    std::string tab;
  };
  const Case cases[] = {
      {kAutoWork, 21006, 30009, "TabCurrentWork"},          // a job at the tea house
      {kAutoStudy, 21002, 45111, "TabCurrentEducations"},   // a course at the smokehouse
      {kAutoActivity, 21006, 70106, "TabGeneralActions"},   // an activity at the tea house
  };
  for (const Case& c : cases) {
    const std::vector<int> sites = Bundle().a_mapM->m_mapSites.GetSiteIDsOfType(c.siteKind);
    ASSERT_FALSE(sites.empty()) << c.siteKind;
    // A candidate of work or study is one the member holds there, so the site offers its tab.
    if (c.kind == kAutoWork) {
      JobStack job;
      job.a_jobID = 660001;
      job.a_jobInfoID = c.record;
      job.a_jobSiteID = sites.front();
      job.a_jobHoursAllowed = 120;
      Bundle().a_jobM->m_personJobs[Id()].push_back(job);
    } else if (c.kind == kAutoStudy) {
      EduStack enrolment;
      enrolment.a_eduID = 880001;
      enrolment.a_eduObjInfoID = c.record;
      enrolment.a_eduSiteID = sites.front();
      enrolment.a_eduEnrolMonth = Bundle().a_counter->GetTotalMonth();
      m_member->m_experience.m_enrolments[enrolment.a_eduID] = enrolment;
    }
    Auto().m_personToAutoStacks.erase(Id());
    bool existed = false;
    AutoStack candidate = Auto().CreateAutoStack(c.kind, Id(), sites.front(), c.record, 1, 0, 0, existed);
    Auto().AddAutoStack(Id(), 1, candidate);
    Ui().m_aLayout->SetVisible(false);
    Panel().OpenAutoPlay(Id());
    ASSERT_EQ(Panel().GetRows().count(candidate.a_autoStackID), 1u) << c.record;
    Click(ScreenMiddle(Panel().GetRows().at(candidate.a_autoStackID)->a_back));
    ASSERT_TRUE(Ui().m_aLayout->IsUIParentVisible()) << c.record;
    EXPECT_EQ(Ui().m_aLayout->m_siteID, sites.front()) << c.record;
    EXPECT_EQ(Ui().m_aLayout->m_currentTab, c.tab) << c.record;
  }
}

TEST_F(AutoPlayPanelTest, ASliderStoresOnlyOnItsOwnReleaseWhileShownAndWhenChanged) {
  Weights().OpenCustomWeight(Id());
  const std::shared_ptr<UISlider> distance = Weights().GetMultiplierSliders().at("weightingDistance");
  // A release anywhere else stores nothing.
  Click(engine::Vec2(20.0f, 20.0f));
  EXPECT_EQ(Auto().m_personToAutoWeights.count(Id()), 0u);
  // Pressing the slider and letting go without a change stores nothing either.
  const engine::Vec2 ball = distance->a_slider->convertToWorldSpace(distance->a_slider->getBallPosition());
  Press(ball);
  Release(ball);
  EXPECT_EQ(Auto().m_personToAutoWeights.count(Id()), 0u);
  // Dragging it right and letting go stores the whole stack of the member.
  Press(ball);
  Events().injectMouseMove(ball.x + 60.0f, ball.y);
  Step();
  Release(ball + engine::Vec2(60.0f, 0.0f));
  ASSERT_EQ(Auto().m_personToAutoWeights.count(Id()), 1u);
  EXPECT_FLOAT_EQ(Auto().m_personToAutoWeights.at(Id()).a_distanceWeighting, distance->GetValue());
  EXPECT_GT(distance->GetValue(), 1.0f);
  EXPECT_FLOAT_EQ(Auto().m_personToAutoWeights.at(Id()).a_priorityWeights.at(1), 100.0f);
  // A hidden panel stores nothing.
  Weights().SetVisible(false);
  EXPECT_FALSE(Weights().CommitMultiplier(Id(), &AutoWeightStack::a_distanceWeighting, 4.0f));
  EXPECT_FALSE(Weights().CommitPriority(Id(), 2, 5.0f));
}

TEST_F(AutoPlayPanelTest, ResetCopyAndPasteMoveAllTenValues) {
  const std::shared_ptr<Person> created = People().CreatePerson(CharStack(), 5, 5);
  ASSERT_TRUE(created);
  const int other = created->m_objectID;
  // Paste before any copy gives the defaults.
  Weights().OpenCustomWeight(Id());
  AutoWeightStack tuned;
  tuned.a_distanceWeighting = 2.5f;
  tuned.a_eduHoursWeighting = 0.3f;
  tuned.a_priorityWeights[3] = 45.0f;
  Auto().SetAutoWeightStack(Id(), tuned);
  Weights().PasteWeights(Id());
  EXPECT_FLOAT_EQ(Auto().GetAutoWeightStack(Id()).a_distanceWeighting, 1.0f);

  Auto().SetAutoWeightStack(Id(), tuned);
  Weights().CopyWeights(Id());
  Weights().PasteWeights(other);
  const AutoWeightStack pasted = Auto().GetAutoWeightStack(other);
  EXPECT_FLOAT_EQ(pasted.a_distanceWeighting, 2.5f);
  EXPECT_FLOAT_EQ(pasted.a_eduHoursWeighting, 0.3f);
  EXPECT_EQ(pasted.a_priorityWeights, tuned.a_priorityWeights);

  Weights().ResetWeights(Id());
  const AutoWeightStack reset = Auto().GetAutoWeightStack(Id());
  EXPECT_FLOAT_EQ(reset.a_distanceWeighting, 1.0f);
  EXPECT_EQ(reset.a_priorityWeights, AutoWeightStack{}.a_priorityWeights);
  // The copy stays for any member until a new game or a load.
  EXPECT_FLOAT_EQ(Auto().m_copiedWeights.a_distanceWeighting, 2.5f);
}

}  // namespace
