// Actions: values at chosen times, exact ends, stacking moves, easing,
// sequences, spawns, repeats, tags and running counts.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Action.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/engine/testing/HeadlessRunner.h"

using namespace engine;

namespace {

// Builds a scene holding one node and runs it in a headless runner, so every test acts on a node
// that is already running.
class ActionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_scene = Scene::create();
    m_node = Node::create();
    m_scene->addChild(m_node);
    // The scene must be running before actions start, since an action on a node outside a running
    // tree waits.
    m_runner.runScene(m_scene);
  }
  // Runs `action` on the node and steps: the first step (this frame) uses elapsed 0.
  void Run(Action* action) {
    m_node->runAction(action);
    m_runner.step(kDt);
  }
  void Advance(double seconds) {
    // lround turns seconds into whole frames: 0.5 / 0.125 gives exactly 4.
    const int frames = static_cast<int>(std::lround(seconds / kDt));
    m_runner.runFrames(frames, kDt);
  }
  // Being exact, sums of steps land on an action's end with no rounding.
  static constexpr double kDt = 0.125;  // exact in binary
  engine::testing::HeadlessRunner m_runner{800, 600};
  Scene* m_scene = nullptr;
  Node* m_node = nullptr;
};

TEST_F(ActionTest, FadesGoFromTheCurrentOpacityAndTruncate) {
  m_node->setOpacity(255);
  Run(FadeTo::create(1.0f, 127));
  EXPECT_EQ(m_node->getOpacity(), 255);  // no jump in the first step
  Advance(0.5);
  EXPECT_EQ(m_node->getOpacity(), 191);  // 255 - 128 * 0.5
  Advance(0.5);
  EXPECT_EQ(m_node->getOpacity(), 127);
  // A finished action leaves the node in the step that ends it.
  EXPECT_EQ(m_node->getNumberOfRunningActions(), 0u);
  Run(FadeOut::create(0.5f));
  Advance(0.25);
  // FadeOut from 127: halfway gives 127 × 0.5 = 63.5, truncated to 63.
  EXPECT_EQ(m_node->getOpacity(), 63);
  Advance(0.25);
  EXPECT_EQ(m_node->getOpacity(), 0);
  Run(FadeIn::create(0.25f));
  Advance(0.25);
  EXPECT_EQ(m_node->getOpacity(), 255);
}

TEST_F(ActionTest, MoveToEndsExactlyAndMoveByStacks) {
  m_node->setPosition(0.1f, 0.2f);
  Run(MoveTo::create(1.0f, Vec2(100.3f, -7.7f)));
  Advance(0.5);
  // 0.1 + (100.3 − 0.1) × 0.5 = 50.2.
  EXPECT_NEAR(m_node->getPositionX(), 50.2f, 1e-4f);
  Advance(0.5);
  // Exact equality: the last step sets the target itself, so no float drift remains.
  EXPECT_EQ(m_node->getPosition(), Vec2(100.3f, -7.7f));
  // Two moves at once add up.
  m_node->setPosition(0, 0);
  m_node->runAction(MoveBy::create(1.0f, Vec2(10, 0)));
  Run(MoveBy::create(0.5f, Vec2(0, 20)));
  Advance(0.25);
  // Both MoveBy actions add their deltas to the same node: 10 × 0.25 in X and 20 × 0.5 in Y.
  EXPECT_NEAR(m_node->getPositionX(), 2.5f, 1e-4f);
  EXPECT_NEAR(m_node->getPositionY(), 10.0f, 1e-4f);
  Advance(0.75);
  EXPECT_NEAR(m_node->getPositionX(), 10.0f, 1e-4f);
  EXPECT_NEAR(m_node->getPositionY(), 20.0f, 1e-4f);
}

TEST_F(ActionTest, MoveToWithAMoveByAndItsReverseLandsOnTheTarget) {
  m_node->setPosition(10, 10);
  m_node->runAction(MoveTo::create(1.0f, Vec2(400, 300)));
  MoveBy* swing = MoveBy::create(0.25f, Vec2(0, 60));
  Run(Sequence::create(swing, swing->reverse(), nullptr));
  Advance(0.25);
  // The MoveTo has covered a quarter of 290 while the swing adds its full 60.
  EXPECT_NEAR(m_node->getPositionY(), 10 + 290 * 0.25f + 60, 1e-3f);
  Advance(1.0);
  // The reverse takes the 60 back, and the MoveTo still ends on its target exactly.
  EXPECT_EQ(m_node->getPosition(), Vec2(400, 300));
}

TEST_F(ActionTest, EaseBackOutAndItsReverseReturnToTheStart) {
  m_node->setPosition(50, 50);
  EaseBackOut* out = EaseBackOut::create(MoveBy::create(0.5f, Vec2(0, 100)));
  ActionInterval* back = out->reverse();
  ASSERT_NE(back, nullptr);
  // The reverse of the back ease out is a back ease in.
  EXPECT_NE(dynamic_cast<EaseBackIn*>(back), nullptr);
  Run(Sequence::create(out, back, nullptr));
  Advance(0.25);
  EXPECT_GT(m_node->getPositionY(), 50 + 100 * 0.5f);  // eased out: ahead of linear
  Advance(0.25);
  // At 0.5 s the first half is done: 50 + 100.
  EXPECT_NEAR(m_node->getPositionY(), 150.0f, 1e-3f);
  Advance(0.5);
  // The reverse brings both coordinates back to the start.
  EXPECT_NEAR(m_node->getPositionY(), 50.0f, 1e-3f);
  EXPECT_NEAR(m_node->getPositionX(), 50.0f, 1e-3f);
}

TEST_F(ActionTest, BackEasedToActionsOvershootBeforeLandingExactly) {
  m_node->setPosition(0, 0);
  m_node->setScale(1.0f);
  m_node->runAction(EaseBackOut::create(ScaleTo::create(1.0f, 2.0f)));
  Run(EaseBackOut::create(MoveTo::create(1.0f, Vec2(100, 0))));
  Advance(0.75);
  // At 0.75 s both back-eased actions overshoot their targets.
  EXPECT_GT(m_node->getPositionX(), 100.0f);
  EXPECT_GT(m_node->getScale(), 2.0f);
  Advance(0.25);
  // Even after overshooting, the last step lands exactly on the targets.
  EXPECT_EQ(m_node->getPosition(), Vec2(100, 0));
  EXPECT_EQ(m_node->getScale(), 2.0f);
}

TEST_F(ActionTest, SequencePassesLeftoverTimeOn) {
  m_node->setPosition(0, 0);
  Run(Sequence::create(MoveBy::create(0.3f, Vec2(30, 0)), MoveBy::create(1.0f, Vec2(0, 100)), nullptr));
  Advance(0.5);  // 0.3 s of the first, then 0.2 s of the second in the same step
  EXPECT_NEAR(m_node->getPositionX(), 30.0f, 1e-4f);
  // The second move gets 0.2 s of its 1 s: 100 × 0.2.
  EXPECT_NEAR(m_node->getPositionY(), 20.0f, 1e-3f);
}

TEST_F(ActionTest, EachSequenceChildCapturesItsStartWhenItBegins) {
  m_node->setScale(1.0f);
  // The last ScaleTo starts from the 2.0 that the first one left, since it captures its start
  // value only when it begins.
  Run(Sequence::create(ScaleTo::create(0.25f, 2.0f), DelayTime::create(0.25f), ScaleTo::create(0.5f, 1.0f), nullptr));
  Advance(0.25);
  EXPECT_EQ(m_node->getScale(), 2.0f);
  Advance(0.25);
  EXPECT_EQ(m_node->getScale(), 2.0f);
  Advance(0.25);
  // Halfway through the last 0.5 s: 2 − 1 × 0.5.
  EXPECT_FLOAT_EQ(m_node->getScale(), 1.5f);
  Advance(0.25);
  EXPECT_EQ(m_node->getScale(), 1.0f);
}

TEST_F(ActionTest, ScaleAndRotateValues) {
  m_node->setScale(0.25f);
  Run(ScaleTo::create(0.5f, 1.0f, 2.0f));
  Advance(0.25);
  // Halfway: x 0.25 + 0.75 × 0.5 = 0.625, y 0.25 + 1.75 × 0.5 = 1.125.
  EXPECT_FLOAT_EQ(m_node->getScaleX(), 0.625f);
  EXPECT_FLOAT_EQ(m_node->getScaleY(), 1.125f);
  Advance(0.25);
  EXPECT_EQ(m_node->getScaleX(), 1.0f);
  EXPECT_EQ(m_node->getScaleY(), 2.0f);
  // RotateTo takes the shortest way.
  m_node->setRotation(350.0f);
  Run(RotateTo::create(0.5f, 10.0f));
  Advance(0.25);
  // From 350 the short way to 10 is +20, so the angle passes 360 and ends at 370 rather than
  // wrapping to 10.
  EXPECT_FLOAT_EQ(m_node->getRotation(), 360.0f);
  Advance(0.25);
  EXPECT_FLOAT_EQ(m_node->getRotation(), 370.0f);
  m_node->setRotation(0.0f);
  Run(RotateTo::create(0.5f, -5.0f));
  Advance(0.5);
  EXPECT_EQ(m_node->getRotation(), -5.0f);
  m_node->setRotation(10.0f);
  Run(RotateBy::create(1.0f, -60.0f));
  Advance(0.5);
  // 10 + (−60 × 0.5) = −20.
  EXPECT_FLOAT_EQ(m_node->getRotation(), -20.0f);
}

TEST_F(ActionTest, BezierFollowsTheCubicCurveAndEndsOnTheEndPoint) {
  m_node->setPosition(0, 0);
  BezierConfig config;
  config.controlPoint_1 = Vec2(50, 100);
  config.controlPoint_2 = Vec2(50, 100);
  config.endPosition = Vec2(100, 0);
  Run(BezierTo::create(1.0f, config));
  Advance(0.5);
  // t = 0.5: 3·0.25·0.5·c1 + 3·0.5·0.25·c2 + 0.125·end
  EXPECT_NEAR(m_node->getPositionX(), 50.0f, 1e-3f);
  EXPECT_NEAR(m_node->getPositionY(), 75.0f, 1e-3f);
  Advance(0.5);
  EXPECT_EQ(m_node->getPosition(), Vec2(100, 0));
}

TEST_F(ActionTest, EaseCurves) {
  const struct {
    // Each case wraps a 100-pixel MoveBy and gives the X expected at 0.5 s.
    ActionInterval* (*make)(ActionInterval*);
    float expectedAtHalf;
  } cases[] = {
      {[](ActionInterval* a) -> ActionInterval* { return EaseIn::create(a, 2.0f); }, 25.0f},
      {[](ActionInterval* a) -> ActionInterval* { return EaseOut::create(a, 2.0f); }, 100.0f * std::sqrt(0.5f)},
      {[](ActionInterval* a) -> ActionInterval* { return EaseInOut::create(a, 3.0f); }, 50.0f},
      {[](ActionInterval* a) -> ActionInterval* { return EaseBackIn::create(a); },
       100.0f * 0.25f * (2.70158f * 0.5f - 1.70158f)},
  };
  for (const auto& c : cases) {
    m_node->stopAllActions();
    m_node->setPosition(0, 0);
    Run(c.make(MoveBy::create(1.0f, Vec2(100, 0))));
    Advance(0.5);
    // EaseIn at rate 2 gives 0.5² → 25; EaseOut gives √0.5 → 70.71; EaseInOut gives the midpoint
    // 50; EaseBackIn gives 0.25 × (1.35079 − 1.70158), about −8.77, a step backwards.
    EXPECT_NEAR(m_node->getPositionX(), c.expectedAtHalf, 1e-3f);
    Advance(0.5);
    EXPECT_NEAR(m_node->getPositionX(), 100.0f, 1e-4f);
  }
  // EaseInOut at a quarter: ½(0.5)^3.
  m_node->setPosition(0, 0);
  Run(EaseInOut::create(MoveBy::create(1.0f, Vec2(100, 0)), 3.0f));
  Advance(0.25);
  // At a quarter: ½ × (2 × 0.25)³ = 0.0625, so 6.25.
  EXPECT_NEAR(m_node->getPositionX(), 6.25f, 1e-3f);
}

TEST_F(ActionTest, SpawnRunsTogetherAndLastsForTheLongest) {
  m_node->setPosition(0, 0);
  m_node->setOpacity(0);
  Run(Spawn::create(MoveBy::create(1.0f, Vec2(100, 0)), FadeIn::create(0.5f), nullptr));
  Advance(0.5);
  // The half-second fade is complete while the move is at its midpoint.
  EXPECT_EQ(m_node->getOpacity(), 255);
  EXPECT_NEAR(m_node->getPositionX(), 50.0f, 1e-3f);
  // The spawn counts as one running action as long as its longest child runs.
  EXPECT_EQ(m_node->getNumberOfRunningActions(), 1u);
  Advance(0.5);
  EXPECT_EQ(m_node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatRunsNTimesAndRepeatForeverNeverEnds) {
  m_node->setPosition(0, 0);
  Run(Repeat::create(MoveBy::create(0.25f, Vec2(10, 0)), 3));
  Advance(0.5);
  // Two of the three 0.25 s runs are done, 10 each.
  EXPECT_NEAR(m_node->getPositionX(), 20.0f, 1e-3f);
  EXPECT_EQ(m_node->getNumberOfRunningActions(), 1u);
  Advance(0.25);
  EXPECT_NEAR(m_node->getPositionX(), 30.0f, 1e-3f);
  // After the third run the repeat ends and leaves the node.
  EXPECT_EQ(m_node->getNumberOfRunningActions(), 0u);
  Advance(1.0);
  // Nothing moves after the end.
  EXPECT_NEAR(m_node->getPositionX(), 30.0f, 1e-3f);
  // A bob up and down forever.
  MoveBy* up = MoveBy::create(0.25f, Vec2(0, 20));
  Run(RepeatForever::create(Sequence::create(up, up->reverse(), nullptr)));
  Advance(0.25);
  EXPECT_NEAR(m_node->getPositionY(), 20.0f, 1e-3f);
  Advance(0.25);
  EXPECT_NEAR(m_node->getPositionY(), 0.0f, 1e-3f);
  Advance(10.125);
  // After 0.5 s the bob is back at 0; 10.125 s more is 20 full cycles plus 0.125 s of the rise, so
  // 20 × 0.5.
  EXPECT_NEAR(m_node->getPositionY(), 10.0f, 1e-3f);
  // RepeatForever stays running.
  EXPECT_EQ(m_node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, TagsStopTheFirstOrAllAndCountsDropInTheFinishingStep) {
  for (int i = 0; i < 3; ++i) {
    Action* a = m_node->runAction(FadeTo::create(1.0f, 0));
    a->setTag(541);
  }
  m_node->runAction(DelayTime::create(0.25f))->setTag(7);
  // Actions count as running as soon as they are added, before any step.
  EXPECT_EQ(m_node->getNumberOfRunningActions(), 4u);  // counted at once
  EXPECT_EQ(m_node->getActionByTag(7)->getTag(), 7);
  // Only the first of the three fades tagged 541 stops.
  m_node->stopActionByTag(541);
  EXPECT_EQ(m_node->getNumberOfRunningActions(), 3u);
  m_runner.step(kDt);
  m_runner.step(kDt);
  // The first step runs at elapsed 0, so after two steps the delay has seen only 0.125 s.
  EXPECT_EQ(m_node->getNumberOfRunningActions(), 3u);
  m_runner.step(kDt);  // 0.25 s: the delay finishes in this step
  EXPECT_EQ(m_node->getNumberOfRunningActions(), 2u);
  // Once finished, the tag no longer finds the action.
  EXPECT_EQ(m_node->getActionByTag(7), nullptr);
  // Stops the two fades left with the tag.
  m_node->stopAllActionsByTag(541);
  EXPECT_EQ(m_node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ZeroDurationFinishesInItsFirstStepAndRemovalStopsActions) {
  Run(MoveTo::create(0.0f, Vec2(5, 6)));
  EXPECT_EQ(m_node->getPosition(), Vec2(5, 6));
  // A zero duration reaches its target in the first step and finishes there.
  EXPECT_EQ(m_node->getNumberOfRunningActions(), 0u);
  Node* other = Node::create();
  m_scene->addChild(other);
  other->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
  m_runner.step(kDt);
  // The retain keeps the node alive after removal from its parent, so its count can still be read;
  // the release balances it.
  other->retain();
  other->removeFromParent();  // with cleanup: its actions stop
  EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
  other->release();
}

TEST_F(ActionTest, ActionOnANodeNotRunningWaitsUntilItEnters) {
  Node* later = Node::create();
  later->retain();  // outside a tree only a retain keeps it past the frame
  later->runAction(MoveBy::create(0.5f, Vec2(10, 0)));
  Advance(1.0);
  // A second passes with no movement because the node is not in the running scene.
  EXPECT_EQ(later->getPositionX(), 0.0f);
  m_scene->addChild(later);
  m_runner.step(kDt);  // first step: elapsed 0
  Advance(0.5);
  // Half a second from the start gives the full 10.
  EXPECT_NEAR(later->getPositionX(), 10.0f, 1e-4f);
  later->release();
}

}  // namespace
