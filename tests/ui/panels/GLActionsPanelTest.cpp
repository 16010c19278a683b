// The actions panel in a real window (GL back end under Xvfb), played with
// the mouse: a click on the tea house opens its panel on its activities and
// draws it over the map; a click on an activity queues it for the selected
// member, who sets off; the work tab lists the open positions with their
// interview buttons, and the home's tab its home activities.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "business/JobM.h"
#include "business/JobStack.h"
#include "core/HexGeometry.h"
#include "finance/RestateM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "platform/engine/Event.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "tests/world/GLGameFixture.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/hud/UIDash.h"
#include "ui/panels/UIALayout.h"
#include "ui/panels/UIPaction.h"
#include "world/MapM.h"
#include "scene/TileEngine.h"

namespace gl_actions_panel {

constexpr int kTeaHouse = 21006;
constexpr int kTeaHouseJob = 30009;

class GLActionsPanel : public GLGameFixture {
 protected:
  void BeforeFonts() override { m_options.a_uiScale = kH / 1080.0f; }
  int StartFrames() const override { return 5; }
  UI& Ui() { return *Bundle().a_ui; }
  UIALayout& Panel() { return *Ui().m_aLayout; }

  void Click(const engine::Vec2& at) {
    using Button = engine::EventMouse::MouseButton;
    Bundle().a_myCam->m_mousePosition = at;
    m_runner->input().injectMouseMove(at.x, at.y);
    m_runner->runFrames(1);
    m_runner->input().injectMouseMove(at.x, at.y);
    m_runner->runFrames(1);
    m_runner->input().injectMouseDown(Button::BUTTON_LEFT, at.x, at.y);
    m_runner->runFrames(1);
    m_runner->input().injectMouseUp(Button::BUTTON_LEFT, at.x, at.y);
    m_runner->runFrames(2);
  }
  static engine::Vec2 Middle(const engine::Node* node) {
    return node->convertToWorldSpace(
        engine::Vec2(node->getContentSize().width * 0.5f, node->getContentSize().height * 0.5f));
  }
  // Brings the site to the middle of the window and clicks it.
  void ClickSiteOnMap(int siteID) {
    const Site site = Bundle().a_mapM->m_mapSites.GetSite(siteID);
    const int width = Bundle().a_mapM->m_mapSize.x;
    const engine::Vec2 world = HexToPixel(site.a_siteIntPos % width, site.a_siteIntPos / width);
    Bundle().a_myCam->SetPosition(world);
    m_runner->runFrames(3);
    Click(ScreenOf(world));
  }
};

TEST_F(GLActionsPanel, AClickOnTheTeaHouseOpensItsActivitiesAndARowSendsTheMemberThere) {
  PeopleM& people = *Bundle().a_peopleM;
  const std::vector<int> teaHouses = Bundle().a_mapM->m_mapSites.GetSiteIDsOfType(kTeaHouse);
  ASSERT_FALSE(teaHouses.empty());
  const int teaHouse = teaHouses.front();
  const std::shared_ptr<Person> member = people.GetSelectedPerson();
  ASSERT_TRUE(member);
  Bundle().a_jobM->m_openJobs.clear();
  JobStack opening;
  opening.a_jobID = 900001;
  opening.a_jobInfoID = kTeaHouseJob;
  opening.a_jobSiteID = teaHouse;
  Bundle().a_jobM->m_openJobs[opening.a_jobID] = opening;
  engine::RefPtr<engine::Image> before = m_runner->capture();
  ASSERT_TRUE(before);

  ClickSiteOnMap(teaHouse);
  ASSERT_TRUE(Panel().IsUIParentVisible());
  EXPECT_EQ(Panel().m_siteID, teaHouse);
  EXPECT_EQ(Panel().m_currentTab, "TabGeneralActions");
  ASSERT_FALSE(Panel().m_rows.empty());
  // The panel's first row draws over what was there before.
  const engine::Vec2 firstRow = Middle(Panel().m_rows.front()->a_back);
  EXPECT_TRUE(FramesUntil([&] {
    engine::RefPtr<engine::Image> open = m_runner->capture();
    return open && Difference(MeanAround(*open, firstRow, 3), MeanAround(*before, firstRow, 3)) > 20.0;
  })) << "the panel's first row is not drawn over the map";

  // A click on a row that can be done queues it for the member, who sets off.
  const auto row =
      std::find_if(Panel().m_rows.begin(), Panel().m_rows.end(),
                   [](const std::shared_ptr<UIButton>& button) { return button->a_back->getOpacity() == 255; });
  ASSERT_NE(row, Panel().m_rows.end());
  const int activity = Panel().m_listedIDs[static_cast<std::size_t>(row - Panel().m_rows.begin())];
  Click(Middle((*row)->a_back));
  ASSERT_FALSE(member->m_actionM.m_actions.empty());
  EXPECT_EQ(member->m_actionM.m_actions.back().a_actionObjInfoID, activity);
  const int queuedID = member->m_actionM.m_actions.back().a_actionID;
  const int startTile = member->GetTileIndex();
  bool setOff = false;
  for (int hour = 0; hour < 48 && !setOff; ++hour) {
    m_scene->RunTick();
    const auto& queue = member->m_actionM.m_actions;
    const bool stillQueued = std::any_of(
        queue.begin(), queue.end(), [queuedID](const PlayerAction& action) { return action.a_actionID == queuedID; });
    setOff = member->GetTileIndex() != startTile || !stillQueued;
  }
  EXPECT_TRUE(setOff);

  // The time left on the member's queue stands on a pale plate over the dark action icon.
  const auto again =
      std::find_if(Panel().m_rows.begin(), Panel().m_rows.end(),
                   [](const std::shared_ptr<UIButton>& button) { return button->a_back->getOpacity() == 255; });
  ASSERT_NE(again, Panel().m_rows.end());
  Click(Middle((*again)->a_back));
  // The member's panel lists the queue at its next update.
  UIPaction* paction = Ui().m_dash->FindPaction(member->m_objectID);
  ASSERT_TRUE(paction);
  ASSERT_TRUE(m_runner->runFramesUntil(
      [&] {
        return !paction->GetActionButtons().empty() &&
               !paction->GetActionButtons().begin()->second->a_label->getString().empty();
      },
      60));
  const engine::Label* timer = paction->GetActionButtons().begin()->second->a_label;
  engine::RefPtr<engine::Image> queued = m_runner->capture();
  ASSERT_TRUE(queued);
  const Colour plate = MeanAround(*queued, Middle(timer), 1);
  EXPECT_GT((plate.r + plate.g + plate.b) / 3.0, 120.0) << "the time left is drawn on a dark icon";

  // The work tab: the open position with its interview button.
  ASSERT_EQ(Panel().m_tabButtons.count("TabPotentialWork"), 1u);
  Click(Middle(Panel().m_tabButtons.at("TabPotentialWork")->a_back));
  EXPECT_EQ(Panel().m_currentTab, "TabPotentialWork");
  EXPECT_EQ(Panel().m_listedIDs, std::vector<int>{opening.a_jobID});
  EXPECT_EQ(Panel().m_rows.size(), 1u);

  // The home's first tab lists the home's activities.
  const HouseStack home = Bundle().a_restateM->GetPlayerRestate(people.m_currentHomeStackID);
  ASSERT_GT(home.a_propertyID, 0);
  Panel().SetVisible(false);
  ClickSiteOnMap(home.a_siteID);
  ASSERT_TRUE(Panel().IsUIParentVisible());
  EXPECT_EQ(Panel().m_currentTab, "TabCurrentHome");
  EXPECT_FALSE(Panel().m_listedIDs.empty());
  EXPECT_TRUE(Panel().m_problemFilterIcon && Panel().m_problemFilterIcon->isVisible());

  // Hovering the address points at the home on the map: the member's panel fades, the one being read stays.
  ASSERT_TRUE(Panel().m_addressRow && paction->IsUIParentVisible());
  engine::RefPtr<engine::Image> reading = m_runner->capture();
  const engine::Vec2 address = Middle(Panel().m_addressRow->a_back);
  Bundle().a_myCam->m_mousePosition = address;
  m_runner->input().injectMouseMove(address.x, address.y);
  // The member's panel fades out.
  ASSERT_TRUE(m_runner->runFramesUntil(
      [&] { return paction->GetRoot()->getOpacity() < 255 && paction->GetRoot()->getNumberOfRunningActions() == 0; },
      120));
  engine::RefPtr<engine::Image> pointing = m_runner->capture();
  ASSERT_TRUE(reading && pointing);
  const engine::Vec2 panelPaper = Panel().GetRoot()->convertToWorldSpace(engine::Vec2(200.0f, -60.0f) * kH / 1080.0f);
  const engine::Vec2 memberPaper = paction->GetRoot()->convertToWorldSpace(engine::Vec2(150.0f, -200.0f) * kH / 1080.0f);
  EXPECT_LT(Difference(MeanAround(*pointing, panelPaper, 3), MeanAround(*reading, panelPaper, 3)), 6.0);
  EXPECT_GT(Difference(MeanAround(*pointing, memberPaper, 3), MeanAround(*reading, memberPaper, 3)), 10.0);
}

}  // namespace gl_actions_panel
