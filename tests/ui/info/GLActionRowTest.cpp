// An action row with its detail box in the actions window, drawn in a real
// window (GL back end under Xvfb) and read with the mouse: the strip of icons
// under the row draws over the window's paper, and pointing at the row, at a
// requirement icon and at an outcome icon brings up the tooltip of each.
#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>

#include "actions/ActionFact.h"
#include "core/XMLSheets.h"
#include "people/PeopleM.h"
#include "platform/engine/Image.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/testing/HeadlessRunner.h"
#include "platform/engine/ui/Layout.h"
#include "tests/support/ScreenProbe.h"
#include "tests/world/GLGameFixture.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UITooltip.h"
#include "ui/info/UIInfoBuilder.h"
#include "ui/panels/UIALayout.h"
#include "world/MapM.h"
#include "scene/MyCam.h"

namespace {

constexpr int kFishMarket = 21001;
constexpr int kSellSmokedEel = 70117;  // asks experience and working age; pays, teaches, takes an eel

class GLActionRow : public GLGameFixture {
 protected:
  void BeforeFonts() override {
    m_options.a_uiScale = kH / 1080.0f;
    m_options.a_tooltipTimer = 1;  // one interface update before a tooltip shows
  }
  int StartFrames() const override { return 5; }
  UI& Ui() { return *Bundle().a_ui; }
  std::string T(const std::string& key) { return Bundle().a_xmlSheets->Translate(key); }

  // Points the mouse at the node and lets the tooltip open.
  std::string PointAt(const engine::Node* node) {
    const engine::Vec2 at = Middle(node);
    Bundle().a_myCam->m_mousePosition = at;
    m_runner->input().injectMouseMove(at.x, at.y);
    m_runner->runFrames(30);
    return Ui().m_tooltip->IsUIParentVisible() ? Ui().m_tooltip->GetText() : "";
  }
  static engine::Vec2 Middle(const engine::Node* node) {
    return node->convertToWorldSpace(
        engine::Vec2(node->getContentSize().width * 0.5f, node->getContentSize().height * 0.5f));
  }
  static engine::Node* Child(engine::Node* parent, const std::string& name) {
    for (engine::Node* child : parent->getChildren()) {
      if (child->getName() == name) return child;
    }
    return nullptr;
  }
};

TEST_F(GLActionRow, HoveringAnActionRowShowsItsDetailBoxWithRequirementAndOutcomeRows) {
  const float u = m_options.a_uiScale;
  PeopleM& people = *Bundle().a_peopleM;
  const int person = people.m_selectedPerson;
  ASSERT_GT(person, 0);
  const std::vector<int> sites = Bundle().a_mapM->m_mapSites.GetSiteIDsOfType(kFishMarket);
  ASSERT_FALSE(sites.empty());

  // The fish market's actions window, with the row of an activity offered there.
  UIALayout& panel = *Ui().m_aLayout;
  panel.OpenActionLayout(sites.front(), person, "");
  panel.ClearContent();  // the window's own rows would stand over the row built here
  engine::Node* root = panel.GetRoot();
  std::list<ActionProblem> problems;
  const PlayerAction action = people.m_actionFact->CheckActionRequirements(
      person, kSellSmokedEel, sites.front(), 0, &problems, 0, 0, 0, 0, kActionGen, ActionCheckOptions{});
  engine::Vec2 position(-200.0f * u, -150.0f * u);
  engine::Vec2 detail;
  UIInfoBuilder& builder = *Bundle().a_uiInfoBuilder;
  const std::shared_ptr<UIButton> row = builder.CreateItemRow(
      action, root, &position, &detail, "Sell smoked eel", "An afternoon at the stall", problems, ActionCheckOptions{});
  ASSERT_NE(row, nullptr);
  engine::Node* requirement = Child(root, "UIIconRequirementsFail");
  if (!requirement) requirement = Child(root, "UIIconRequirementsPass");
  engine::Node* outcome = Child(root, "UIIconIncome");
  engine::Node* taught = Child(root, "UIIconExperience");
  ASSERT_TRUE(requirement && outcome && taught);
  m_runner->runFrames(3);
  engine::RefPtr<engine::Image> before = m_runner->capture();
  ASSERT_TRUE(before);

  // The strip's icons draw over the window's paper, beside each other below the row.
  const Colour paper{239, 230, 210};
  for (engine::Node* icon : {requirement, outcome, taught}) {
    EXPECT_GT(Difference(MeanAround(*before, Middle(icon), 2), paper), 25.0) << icon->getName();
    EXPECT_LT(Middle(icon).y, Middle(row->a_back).y);
  }

  // The row itself tips what the action is (after why it cannot be done now).
  const std::string rowTip = PointAt(row->a_back);
  EXPECT_NE(rowTip.find("An afternoon at the stall"), std::string::npos) << rowTip;

  // The requirement: the experience the action asks for.
  const std::string asked = PointAt(requirement);
  EXPECT_NE(asked.find(T("xpRequireTip")), std::string::npos) << asked;
  engine::RefPtr<engine::Image> tipShown = m_runner->capture();
  ASSERT_TRUE(tipShown);
  const engine::Vec2 tipTop = Ui().m_tooltip->GetRoot()->getPosition();
  const engine::Vec2 inTip = tipTop + engine::Vec2(0.0f, -10.0f * u);
  EXPECT_GT(Difference(MeanAround(*tipShown, inTip, 2), MeanAround(*before, inTip, 2)), 20.0);

  // The outcomes: the money it brings and the experience it teaches.
  EXPECT_EQ(PointAt(outcome).rfind(T("changeMoneyTip"), 0), 0u);
  EXPECT_EQ(PointAt(taught).rfind(T("xpGainTip"), 0), 0u);
}

}  // namespace
