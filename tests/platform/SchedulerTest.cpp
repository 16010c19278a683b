// Frame order, scheduler, engine clock and the scene stack.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Action.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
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
  ~Recorder() override {
    if (m_destroyed) *m_destroyed = true;
  }
  void update(float) override { m_log->push_back(m_name + " update"); }
  void tick(float) { m_log->push_back(m_name + " tick"); }

  std::vector<std::string>* m_log = nullptr;
  std::string m_name;
  bool* m_destroyed = nullptr;
};

// A key listener on a node of the scene, logging "<name> key".
void ListenForKeys(Node* node, std::vector<std::string>* log, const std::string& name) {
  auto* listener = EventListenerKeyboard::create();
  listener->onKeyPressed = [log, name](EventKeyboard::KeyCode, Event*) { log->push_back(name + " key"); };
  Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
}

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

TEST(SceneStack, ReplaceAndPopCleanUpTheOutgoingSceneButKeepItsListeners) {
  engine::testing::HeadlessRunner runner(800, 600);
  Director* director = runner.director();
  std::vector<std::string> log;
  Recorder* menu = Recorder::create(&log, "menu");
  Recorder* game = Recorder::create(&log, "game");
  bool gameDestroyed = false;
  game->m_destroyed = &gameDestroyed;
  Node* menuButton = Node::create();
  menu->addChild(menuButton);
  ListenForKeys(menuButton, &log, "menu");
  ListenForKeys(game, &log, "game");
  menu->scheduleUpdate();
  game->scheduleUpdate();
  game->retain();  // not on the stack yet when the first frame ends
  runner.runScene(menu);
  menuButton->runAction(RepeatForever::create(MoveBy::create(1.0f, Vec2(10, 0))));
  auto frame = [&]() {
    log.clear();
    runner.input().injectKey(EventKeyboard::KeyCode::KEY_A, true);
    runner.step();
    return log;
  };
  using Log = std::vector<std::string>;

  // Start a game: pushed over the menu, which only pauses.
  director->pushScene(game);
  game->release();  // the stack holds it now
  runner.step();
  EXPECT_EQ(frame(), (Log{"game key", "game update"}));
  // Escape pushes the menu again: [menu, game, menu]; its update and action go on.
  director->pushScene(menu);
  runner.step();
  EXPECT_EQ(frame(), (Log{"menu key", "menu update"}));
  EXPECT_EQ(menuButton->getNumberOfRunningActions(), 1u);
  // Resume replaces the top: [menu, game, game]. The menu is cleaned up:
  // its action stops and its update goes, its listener stays but is quiet.
  director->replaceScene(game);
  runner.step();
  EXPECT_EQ(director->getSceneStackSize(), 3u);
  EXPECT_EQ(frame(), (Log{"game key", "game update"}));
  EXPECT_EQ(menuButton->getNumberOfRunningActions(), 0u);
  // Pushed again, the menu hears keys at once and updates once it asks again.
  director->pushScene(menu);
  runner.step();
  EXPECT_EQ(frame(), (Log{"menu key"}));
  menu->scheduleUpdate();
  EXPECT_EQ(frame(), (Log{"menu key", "menu update"}));
  // Pop back to the game, and pop the game's second entry: the game keeps running
  // (it still stands below) and keeps its update.
  director->popScene();
  runner.step();
  director->popScene();
  runner.step();
  EXPECT_EQ(director->getSceneStackSize(), 2u);
  EXPECT_EQ(frame(), (Log{"game key", "game update"}));
  // Popped for good, the game is cleaned up and let go. The menu below was
  // cleaned up when it was last replaced: it hears keys but has no update.
  director->popScene();
  runner.step();
  EXPECT_EQ(director->getRunningScene(), menu);
  EXPECT_TRUE(gameDestroyed);
  EXPECT_EQ(frame(), (Log{"menu key"}));
}

TEST(SceneStack, APushAndAReplaceInOneFrameLeaveTheCoveredSceneAlone) {
  std::vector<std::string> log;
  engine::testing::HeadlessRunner runner(800, 600);
  Recorder* menu = Recorder::create(&log, "menu");
  Recorder* loading = Recorder::create(&log, "loading");
  Recorder* game = Recorder::create(&log, "game");
  menu->scheduleUpdate();
  loading->retain();
  game->retain();
  runner.runScene(menu);
  // Both asked for in one frame: [menu, game]; the menu was only covered.
  runner.director()->pushScene(loading);
  runner.director()->replaceScene(game);
  loading->release();
  game->release();
  runner.step();
  EXPECT_EQ(runner.director()->getRunningScene(), game);
  runner.director()->popScene();
  runner.step();
  log.clear();
  runner.step();
  EXPECT_EQ(log, (std::vector<std::string>{"menu update"}));
}

TEST(SceneStack, PoppingADuplicateEntryKeepsTheGameMerelyCoveredByTheNextPush) {
  engine::testing::HeadlessRunner runner(800, 600);
  Director* director = runner.director();
  std::vector<std::string> log;
  Recorder* menu = Recorder::create(&log, "menu");
  Recorder* game = Recorder::create(&log, "game");
  game->scheduleUpdate();
  game->retain();
  runner.runScene(menu);
  director->pushScene(game);
  game->release();
  runner.step();
  // Escape and resume: [menu, game, game]; popping the duplicate leaves the
  // game running from its lower entry: [menu, game].
  director->pushScene(menu);
  runner.step();
  director->replaceScene(game);
  runner.step();
  director->popScene();
  runner.step();
  EXPECT_EQ(director->getSceneStackSize(), 2u);
  // Escape once more only covers the game; popping the menu resumes it with
  // its update still scheduled.
  director->pushScene(menu);
  runner.step();
  director->popScene();
  runner.step();
  EXPECT_EQ(director->getRunningScene(), game);
  log.clear();
  runner.step();
  EXPECT_EQ(log, (std::vector<std::string>{"game update"}));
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
