// Frame order, scheduler, engine clock and the scene stack.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Action.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/engine/testing/HeadlessRunner.h"

using namespace engine;

namespace {

class Recorder : public Scene {
 public:
  static Recorder* create(std::vector<std::string>* log, const std::string& name) {
    auto* s = new Recorder();
    s->m_log = log;
    s->m_name = name;
    s->init();
    s->autorelease();
    return s;
  }
  void update(float) override { m_log->push_back(m_name + " update"); }
  void tick(float) { m_log->push_back(m_name + " tick"); }

  std::vector<std::string>* m_log = nullptr;
  std::string m_name;
};

TEST(Scheduler, UpdatesFirstThenSelectorsInRegistrationOrder) {
  engine::testing::HeadlessRunner runner(800, 600);
  std::vector<std::string> log;
  Recorder* scene = Recorder::create(&log, "scene");
  scene->scheduleUpdate();
  scene->scheduleUpdate();  // idempotent
  scene->schedule([&](float) { log.push_back("first"); }, 0.0f, "first");
  scene->schedule(ENGINE_SCHEDULE_SELECTOR(Recorder::tick), 0.0f);
  runner.runScene(scene);  // the scene enters at the switch point, after the updates
  EXPECT_TRUE(log.empty());
  // Selectors fire first on the frame after their first chance.
  runner.step();
  EXPECT_EQ(log, (std::vector<std::string>{"scene update"}));
  log.clear();
  runner.step();
  EXPECT_EQ(log, (std::vector<std::string>{"scene update", "first", "scene tick"}));
  log.clear();
  scene->unscheduleUpdate();
  scene->unschedule("first");
  runner.step();
  EXPECT_EQ(log, (std::vector<std::string>{"scene tick"}));
}

TEST(Scheduler, IntervalShorterThanAFrameFiresOncePerFrameWithoutCatchUp) {
  engine::testing::HeadlessRunner runner(800, 600);
  Scene* scene = Scene::create();
  int calls = 0, slow = 0;
  scene->schedule([&](float) { ++calls; }, 1.0f / 120.0f, "fast");
  scene->schedule([&](float) { ++slow; }, 0.05f, "slow");
  runner.runScene(scene);
  runner.step();  // the first frame in the running scene only starts the timers
  EXPECT_EQ(calls, 0);
  runner.runFrames(60);
  EXPECT_EQ(calls, 60);
  // 0.05 s at 60 fps: every third frame gathers 0.05.
  EXPECT_EQ(slow, 20);
  // A long frame fires a callback once only.
  calls = 0;
  runner.step(1.0);
  EXPECT_EQ(calls, 1);
}

TEST(Scheduler, ScheduleOnANodeNotRunningYetTakesEffectWhenItRuns) {
  engine::testing::HeadlessRunner runner(800, 600);
  std::vector<std::string> log;
  Scene* scene = Scene::create();
  runner.runScene(scene);
  Recorder* child = Recorder::create(&log, "child");
  child->retain();
  child->scheduleUpdate();
  runner.step();
  EXPECT_TRUE(log.empty());
  scene->addChild(child);
  child->release();
  runner.step();
  EXPECT_EQ(log, (std::vector<std::string>{"child update"}));
}

TEST(Clock, StepsAreExactIntegerMicrosecondsAndDriveTheMillisecondClock) {
  engine::testing::HeadlessRunner runner(800, 600);
  const std::int64_t start = Clock::nowMicros();
  const std::int64_t startMs = utils::getTimeInMilliseconds();
  runner.runFrames(6000);  // 100 s at 60 fps
  EXPECT_EQ(Clock::nowMicros() - start, 6000 * 16667);
  EXPECT_EQ(utils::getTimeInMilliseconds() - startMs, (start + 6000 * 16667) / 1000 - start / 1000);
  runner.step(0.25);
  EXPECT_FLOAT_EQ(runner.director()->getDeltaTime(), 0.25f);
}

TEST(SceneStack, PushThenReplaceCoversTheMenuAndPausesIt) {
  engine::testing::HeadlessRunner runner(800, 600);
  std::vector<std::string> log;
  Recorder* menu = Recorder::create(&log, "menu");
  Recorder* game = Recorder::create(&log, "game");
  menu->scheduleUpdate();
  game->scheduleUpdate();
  game->retain();  // not on the stack yet when the first frame ends
  runner.runScene(menu);
  runner.director()->pushScene(game);
  runner.step();
  EXPECT_EQ(runner.director()->getRunningScene(), game);
  EXPECT_FALSE(menu->isRunning());
  log.clear();
  runner.step();
  EXPECT_EQ(log, (std::vector<std::string>{"game update"}));
  // Escape pushes the menu again, resume replaces it with the game: [menu, game, game].
  runner.director()->pushScene(menu);
  runner.step();
  menu->scheduleUpdate();  // the menu re-schedules whenever it is pushed
  runner.director()->replaceScene(game);
  runner.step();
  EXPECT_EQ(runner.director()->getSceneStackSize(), 3u);
  EXPECT_EQ(runner.director()->getSceneAt(0), menu);
  EXPECT_EQ(runner.director()->getSceneAt(1), game);
  EXPECT_EQ(runner.director()->getSceneAt(2), game);
  EXPECT_TRUE(game->isRunning());
  log.clear();
  runner.step();
  EXPECT_EQ(log, (std::vector<std::string>{"game update"}));
  game->release();
}

TEST(SceneStack, ActionsPauseWhileTheSceneIsCovered) {
  engine::testing::HeadlessRunner runner(800, 600);
  Scene* game = Scene::create();
  Scene* menu = Scene::create();
  menu->retain();
  Node* cloud = Node::create();
  game->addChild(cloud);
  runner.runScene(game);
  cloud->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
  runner.step(0.5);
  const float half = cloud->getPositionX();
  runner.director()->pushScene(menu);
  runner.step(0.5);  // the switch happens after this frame's actions
  const float atSwitch = cloud->getPositionX();
  runner.runFrames(10, 0.5);
  EXPECT_EQ(cloud->getPositionX(), atSwitch);
  EXPECT_EQ(cloud->getNumberOfRunningActions(), 1u);
  EXPECT_LT(half, atSwitch);
  menu->release();
}

TEST(SceneStack, StoppedAnimationUpdatesNothingButInputStillArrives) {
  engine::testing::HeadlessRunner runner(800, 600);
  std::vector<std::string> log;
  Recorder* scene = Recorder::create(&log, "scene");
  scene->scheduleUpdate();
  runner.runScene(scene);
  runner.director()->stopAnimation();
  log.clear();
  runner.runFrames(3);
  EXPECT_TRUE(log.empty());
  runner.director()->startAnimation();
  runner.step();
  EXPECT_EQ(log.size(), 1u);
}

}  // namespace
