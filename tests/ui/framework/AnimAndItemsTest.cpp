// Feedback animations and their named timers, and the item and city
// explorer buttons the layer offers the panels.
#include <gtest/gtest.h>

#include <string>

#include "actions/QuestIds.h"
#include "actions/QuestM.h"
#include "business/AssetStack.h"
#include "core/RandGen.h"
#include "core/XMLSheets.h"
#include "platform/engine/Action.h"
#include "platform/engine/Director.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "tests/ui/framework/LayerFixture.h"
#include "ui/framework/AnimM.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UITooltip.h"
#include "ui/panels/UIPlanner.h"
#include "ui/tips/TipM.h"

namespace {

class AnimTest : public LayerTest {
 protected:
  AnimM& Anim() { return *Bundle().a_animM; }
  // Frames of the named timers only.
  void TimerFrames(int frames) {
    for (int i = 0; i < frames; ++i) Anim().UpdateNamedTimers();
  }
};

TEST_F(AnimTest, AFlyingIconLeavesTheSceneWhenItsTimerRunsOut) {
  engine::Sprite* icon = Anim().CreateFlyingIcon(300, true, {0.0f, 0.0f}, {50.0f, 50.0f}, "UIIconWage", 2.0f, 1.0f);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->getParent(), m_scene);
  EXPECT_EQ(icon->getCameraMask(), 2);
  ASSERT_EQ(Anim().GetNamedTimers().count("1"), 1u);
  EXPECT_EQ(Anim().GetNamedTimers().at("1").a_frames, 240);  // int((2 + 2) x 60)
  icon->retain();
  TimerFrames(239);
  EXPECT_EQ(icon->getParent(), m_scene);
  TimerFrames(1);
  EXPECT_EQ(icon->getParent(), nullptr);
  EXPECT_TRUE(Anim().GetNamedTimers().empty());
  icon->release();

  // Unnamed timers take the next numbers and both run.
  Anim().SetNamedTimer(engine::Node::create(), "", 1.0f);
  Anim().SetNamedTimer(engine::Node::create(), "", 1.0f);
  EXPECT_EQ(Anim().GetNamedTimers().count("2") + Anim().GetNamedTimers().count("3"), 2u);
}

TEST_F(AnimTest, ATimerReplacedByOneOfTheSameNameTakesItsOldNodeAway) {
  engine::Node* first = engine::Node::create();
  engine::Node* second = engine::Node::create();
  m_scene->addChild(first);
  m_scene->addChild(second);
  first->retain();
  Anim().SetNamedTimer(first, "pulse", 5.0f);
  Anim().SetNamedTimer(second, "pulse", 1.0f);
  EXPECT_EQ(first->getParent(), nullptr);
  EXPECT_EQ(second->getParent(), m_scene);
  EXPECT_EQ(Anim().GetNamedTimers().at("pulse").a_frames, 60);
  first->release();
}

TEST_F(AnimTest, AQueueFlightForAPersonWithoutAnActionPanelIsSkipped) {
  const std::size_t children = m_scene->getChildrenCount();
  engine::Node* row = engine::Node::create();
  Ui().addChild(row);
  Anim().FlyActionToQueue(row, 987654, "UIIconWage", {0.5f, 0.5f});
  Anim().FlySiteToQueue({10.0f, 10.0f}, 987654, "UIIconWage", {0.5f, 0.5f});
  EXPECT_EQ(m_scene->getChildrenCount(), children);
  EXPECT_TRUE(HasLine(TakeLines(), "ERROR: Trying to get nonexistent UIPaction: 987654"));
  EXPECT_TRUE(Anim().GetNamedTimers().empty());
}

TEST_F(AnimTest, AShakeEndsWhereItStartedAndABounceReturns) {
  engine::Node* node = engine::Node::create();
  m_scene->addChild(node);
  node->setPosition(100.0f, 100.0f);
  node->runAction(CreateShakeAction(0.0f, 0.3f, 10.0f));
  Step(5);  // a little past the first quarter (0.075 s)
  EXPECT_NEAR(node->getPositionX(), 90.0f, 1.5f);
  Step(30);
  EXPECT_EQ(node->getPosition(), engine::Vec2(100.0f, 100.0f));
  node->runAction(CreateBounceAction(0.2f, engine::Vec2(0.0f, 20.0f)));
  Step(30);
  EXPECT_NEAR(node->getPositionY(), 100.0f, 1e-3f);
}

// Played without a window the effects would only pile up in the scene: none
// is made, and the random draws of a burst are made all the same, so the
// game goes on alike with a window or without.
TEST_F(AnimTest, WithNothingToSeeThemByEffectsMakeNoSpritesAndDrawAlike) {
  const XMLInfo job = Bundle().a_xmlSheets->GetJobInfo(true, ObjInfo(30001));
  const RandUnit& stream = Bundle().a_randGen->GetStream(kRandPresentation);
  const auto drawsOfABurst = [&] {
    const long long before = stream.calls;
    Anim().ShowWagePopup(job, engine::Vec2(500.0f, 500.0f));
    return stream.calls - before;
  };
  const long long seen = drawsOfABurst();
  ASSERT_EQ(Anim().GetNamedTimers().size(), 2u);
  engine::Renderer& renderer = *engine::Director::getInstance()->getRenderer();
  renderer.setDrawRecordEnabled(false);
  const std::size_t children = m_scene->getChildrenCount();
  EXPECT_EQ(drawsOfABurst(), seen);
  EXPECT_EQ(Anim().CreateFlyingIcon(300, true, {0.0f, 0.0f}, {50.0f, 50.0f}, "UIIconWage", 2.0f, 1.0f), nullptr);
  Anim().FlyIconTo({0.0f, 0.0f}, {50.0f, 50.0f}, "UIIconWage", {0.5f, 0.5f}, 1.0f);
  Anim().ShowHighlightCircle({10.0f, 10.0f});
  renderer.setDrawRecordEnabled(true);
  EXPECT_EQ(m_scene->getChildrenCount(), children);
  EXPECT_EQ(Anim().GetNamedTimers().size(), 2u);
}

TEST_F(AnimTest, TheWageIconBurstsOnlyFromWorkThatPaysWages) {
  const XMLInfo job = Bundle().a_xmlSheets->GetJobInfo(true, ObjInfo(30001));
  ASSERT_GT(job.GetFloat("employment", "money"), 0.0f);
  Anim().ShowWagePopup(job, engine::Vec2(500.0f, 500.0f));
  EXPECT_EQ(Anim().GetNamedTimers().size(), 2u);
  Anim().ShowWagePopup(XMLInfo(), engine::Vec2(500.0f, 500.0f));
  EXPECT_EQ(Anim().GetNamedTimers().size(), 3u);
}

using ItemButtonsTest = LayerTest;

TEST_F(ItemButtonsTest, AnItemButtonShowsItsConditionAndTurnsGreyOnceWhenUsedUp) {
  engine::ui::Layout* row = engine::ui::Layout::create();
  Ui().addChild(row);
  AssetStack item;
  item.a_objInfo = ObjInfo(20201);
  item.a_propertyID = 77;
  item.a_condition = 0.5f;
  const auto [button, listener] = Ui().CreateItemButton(row, {10.0f, 0.0f}, false, item, {100.0f, 100.0f}, "\nMore\n\n");
  ASSERT_NE(button, nullptr);
  ASSERT_NE(listener, nullptr);
  EXPECT_EQ(button->a_back->getPosition(), engine::Vec2(110.0f, 100.0f));
  const float width = button->a_back->getTextureRect().size.width;
  EXPECT_FLOAT_EQ(button->a_bar->getTextureRect().size.width, width * 0.5f);
  EXPECT_EQ(button->a_back->getChildByName("brokenIcon"), nullptr);

  // Used up: an empty bar, the grey look and one broken icon, however often asked.
  item.a_condition = 0.0f;
  Ui().UpdateItemLifeBar(item, true, button);
  EXPECT_FLOAT_EQ(button->a_bar->getTextureRect().size.width, 0.0f);
  EXPECT_EQ(button->a_bar->getNumberOfRunningActions(), 1u);  // the blink
  Ui().UpdateItemLifeBar(item, true, button);
  EXPECT_EQ(button->a_bar->getNumberOfRunningActions(), 1u);  // no second blink meanwhile
  TakeLines();
  Ui().AddBrokenIcon(item, button);
  Ui().AddBrokenIcon(item, button);
  int broken = 0;
  for (engine::Node* child : button->a_back->getChildren()) broken += child->getName() == "brokenIcon";
  EXPECT_EQ(broken, 1);
  EXPECT_EQ(button->a_back->getOpacity(), 63);
  EXPECT_TRUE(HasLine(TakeLines(), "Adding broken icon: 77"));

  // Its tooltip: the item's tip and the extra text, with no newline at the end.
  const engine::Vec2 middle = ScreenMiddle(button->a_back);
  Move(middle);
  const std::string tip = Ui().m_tooltip->GetText();
  EXPECT_NE(tip.find("More"), std::string::npos);
  EXPECT_NE(tip.back(), '\n');
}

// The panels ask for an item's own tip: a loaf of bread is not "shared by (0): none".
TEST_F(ItemButtonsTest, AnItemButtonTipNamesItsUsersOnlyWhenAsked) {
  AssetStack bread;
  bread.a_objInfo = ObjInfo(20102);
  bread.a_condition = 1.0f;
  const TipM& tips = *Bundle().a_tipM;
  const std::string users = Bundle().a_xmlSheets->Translate("itemUsers");
  EXPECT_EQ(Ui().ItemButtonTip(bread, false, "\nRight-click to sell\n"), tips.GetItemTip(bread) + "\nRight-click to sell");
  EXPECT_EQ(Ui().ItemButtonTip(bread, false, "").find(users), std::string::npos);
  EXPECT_EQ(Ui().ItemButtonTip(bread, true, "").rfind(tips.GetItemUsersTip(bread) + "\n\n", 0), 0u);
}

TEST_F(ItemButtonsTest, TheCityExplorerButtonOpensThePlannerOnItsTab) {
  engine::ui::Layout* row = engine::ui::Layout::create();
  Ui().addChild(row);
  // Right of the member's action panel, which stands at the top left.
  std::shared_ptr<UIButton> button = Ui().CreateCityExplorerButton(row, {700.0f, 300.0f}, "TabJobs");
  EXPECT_FALSE(button->a_back->isVisible());
  button->SetVisible(true);
  Click(ScreenMiddle(button->a_back));
  EXPECT_TRUE(Ui().m_planner->IsUIParentVisible());
  EXPECT_EQ(Ui().m_planner->m_currentTab, "TabJobs");
  EXPECT_EQ(Bundle().a_questM->GetRequestedQuests().back(), kQuestCityExplorer);
}

}  // namespace
