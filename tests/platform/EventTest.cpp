// Event dispatch: order across fixed priorities and scene-graph listeners, no
// swallowing, changes during dispatch, mouse and focus events, key codes.
#include <gtest/gtest.h>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/GLView.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "platform/engine/testing/HeadlessRunner.h"

using namespace engine;
using KC = EventKeyboard::KeyCode;

namespace {

// The lambda copies name and the log pointer, so the log must outlive every dispatch that reaches
// this listener.
EventListenerKeyboard* KeyListener(std::vector<std::string>* log, const std::string& name) {
  auto* l = EventListenerKeyboard::create();
  l->onKeyReleased = [log, name](KC, Event*) { log->push_back(name); };
  return l;
}

// Expected order: negative fixed priorities first, then scene-graph listeners from front-most node
// to back, then positive fixed priorities. Equal priorities keep their registration order, and
// nodes in the covered scene are left out.
TEST(EventOrder, FixedNegativeThenFrontMostNodesThenFixedPositive) {
  engine::testing::HeadlessRunner runner(800, 600);
  std::vector<std::string> log;
  EventDispatcher* d = runner.director()->getEventDispatcher();
  // This scene is run first and then covered by the pushed scene, so its node's listener must not
  // be called.
  Scene* covered = Scene::create();
  Node* coveredNode = Node::create();
  covered->addChild(coveredNode);
  runner.runScene(covered);
  Scene* scene = Scene::create();
  Node* z1 = Node::create();
  Node* z2 = Node::create();
  Node* hidden = Node::create();
  // z2 is added before z1 and hidden gets the highest z, so the order depends on z, not on
  // insertion.
  scene->addChild(z2, 2);
  scene->addChild(z1, 1);
  scene->addChild(hidden, 3);
  hidden->setVisible(false);
  runner.director()->pushScene(scene);
  // One step makes the pushed scene the running one before any listener is added.
  runner.step();

  d->addEventListenerWithFixedPriority(KeyListener(&log, "fixed100"), 100);
  d->addEventListenerWithSceneGraphPriority(KeyListener(&log, "z1"), z1);
  d->addEventListenerWithSceneGraphPriority(KeyListener(&log, "z2 first"), z2);
  d->addEventListenerWithSceneGraphPriority(KeyListener(&log, "z2 second"), z2);
  d->addEventListenerWithSceneGraphPriority(KeyListener(&log, "hidden"), hidden);
  d->addEventListenerWithSceneGraphPriority(KeyListener(&log, "covered"), coveredNode);
  d->addEventListenerWithFixedPriority(KeyListener(&log, "fixed-1"), -1);
  // Same priority as fixed100 but registered later, so it is called after it.
  d->addEventListenerWithFixedPriority(KeyListener(&log, "fixed100 later"), 100);

  // A release (false), which KeyListener's onKeyReleased records.
  runner.input().injectKey(KC::KEY_A, false);
  runner.step();
  EXPECT_EQ(log, (std::vector<std::string>{"fixed-1", "hidden", "z2 first", "z2 second", "z1", "fixed100",
                                           "fixed100 later"}));
  // The covered scene's listener is registered but not in the dispatch order, so 8 registrations
  // yield 7 entries.
  EXPECT_EQ(d->listenersInOrder(Event::Type::KEYBOARD).size(), 7u);
}

// Front-most across cameras: the map camera draws before the default one, so
// map nodes come last whatever their global z; a node both cameras draw counts
// in the later pass, one no camera draws in the default camera's pass.
TEST(EventOrder, CameraPassesThenGlobalZThenTreeOrder) {
  // The traced order: the default pass (later) comes first, with ui top at z 20 and then ui, none
  // and both at z 0, taken later in the tree first. Then the map pass: map high at z 50, then map.
  engine::testing::HeadlessRunner runner(800, 600);
  std::vector<std::string> log;
  EventDispatcher* d = runner.director()->getEventDispatcher();
  Scene* scene = Scene::create();
  // A second camera with the USER1 flag; in the expected order, nodes with mask 2 are dispatched
  // in its pass.
  Camera* mapCamera = Camera::createPerspective(60.0f, 800.0f / 600.0f, 1.0f, 10000.0f);
  mapCamera->setCameraFlag(CameraFlag::USER1);
  scene->addChild(mapCamera);
  struct Case {
    const char* name;
    unsigned short mask;
    float globalZ;
  };
  const Case cases[] = {{"ui top", 1, 20.0f}, {"both", 3, 0.0f}, {"map", 2, 0.0f},
                        {"map high", 2, 50.0f}, {"none", 4, 0.0f}, {"ui", 1, 0.0f}};
  std::vector<Node*> nodes;
  for (const Case& c : cases) {
    Node* node = Node::create();
    node->setCameraMask(c.mask);
    node->setGlobalZOrder(c.globalZ);
    scene->addChild(node);
    nodes.push_back(node);
  }
  runner.runScene(scene);
  // Listeners are registered in reverse, so registration order cannot explain the expected result.
  for (std::size_t i = nodes.size(); i-- > 0;) {
    d->addEventListenerWithSceneGraphPriority(KeyListener(&log, cases[i].name), nodes[i]);
  }
  runner.input().injectKey(KC::KEY_A, false);
  runner.step();
  EXPECT_EQ(log, (std::vector<std::string>{"ui top", "ui", "none", "both", "map high", "map"}));
}

TEST(EventOrder, RemovalAndAdditionDuringDispatch) {
  engine::testing::HeadlessRunner runner(800, 600);
  std::vector<std::string> log;
  EventDispatcher* d = runner.director()->getEventDispatcher();
  Scene* scene = Scene::create();
  Node* victim = Node::create();
  Node* front = Node::create();
  scene->addChild(victim, 1);
  scene->addChild(front, 2);
  runner.runScene(scene);
  EventListenerKeyboard* later = KeyListener(&log, "later");
  auto* first = EventListenerKeyboard::create();
  bool changed = false;
  // front has the higher z, so this handler runs first. Everything it changes must take effect
  // only from the next dispatch: the removed node and listener are not called, and the added one
  // is not called either.
  first->onKeyReleased = [&](KC, Event*) {
    log.push_back("first");
    // The guard stops the second event from adding a second "added" listener.
    if (changed) return;
    changed = true;
    victim->removeFromParent();  // its listener must not be called now
    d->removeEventListener(later);
    d->addEventListenerWithFixedPriority(KeyListener(&log, "added"), 5);
  };
  d->addEventListenerWithSceneGraphPriority(first, front);
  d->addEventListenerWithSceneGraphPriority(KeyListener(&log, "victim"), victim);
  d->addEventListenerWithFixedPriority(later, 10);
  runner.input().injectKey(KC::KEY_B, false);
  runner.step();
  // victim, later and added were all skipped in the dispatch during which they changed.
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
  log.clear();
  runner.input().injectKey(KC::KEY_B, false);
  runner.step();
  // "added" has fixed priority 5, so it comes after the scene-graph listener; victim and later
  // stay gone.
  EXPECT_EQ(log, (std::vector<std::string>{"first", "added"}));
}

TEST(EventOrder, ListenerRegisteredTwiceIsIgnoredAndGoesWithItsNode) {
  engine::testing::HeadlessRunner runner(800, 600);
  std::vector<std::string> log;
  EventDispatcher* d = runner.director()->getEventDispatcher();
  Scene* scene = Scene::create();
  Node* node = Node::create();
  scene->addChild(node);
  runner.runScene(scene);
  EventListenerKeyboard* l = KeyListener(&log, "once");
  d->addEventListenerWithSceneGraphPriority(l, node);
  // The same listener object is already registered, so this call is ignored; one event produces
  // one log entry.
  d->addEventListenerWithFixedPriority(l, 3);
  runner.input().injectKey(KC::KEY_C, false);
  runner.step();
  EXPECT_EQ(log.size(), 1u);
  const std::size_t before = d->getListenerCount();
  node->removeFromParent();
  runner.step();  // the node dies at the end of the frame, its listener with it
  // Exactly one fewer, which shows the listener was held only once and left together with its
  // node.
  EXPECT_EQ(d->getListenerCount(), before - 1);
}

// A panel rebuilt removes its listeners by the hundred, in any order, some
// while others are added: the rest keep their order and each goes once.
TEST(EventOrder, ManyListenersRemovedLeaveTheOthersInTheirOrder) {
  engine::testing::HeadlessRunner runner(800, 600);
  std::vector<std::string> log;
  EventDispatcher* d = runner.director()->getEventDispatcher();
  Scene* scene = Scene::create();
  runner.runScene(scene);
  const std::size_t before = d->getListenerCount();
  std::vector<Node*> rows;
  // 300 rows, with a twin listener on each even row (150 twins), then 12 fixed listeners at
  // priorities 5 to 16.
  for (int i = 0; i < 300; ++i) {
    Node* row = Node::create();
    scene->addChild(row);
    d->addEventListenerWithSceneGraphPriority(KeyListener(&log, "row" + std::to_string(i)), row);
    if (i % 2 == 0) d->addEventListenerWithSceneGraphPriority(KeyListener(&log, "twin" + std::to_string(i)), row);
    rows.push_back(row);
  }
  for (int i = 0; i < 12; ++i) d->addEventListenerWithFixedPriority(KeyListener(&log, "fixed" + std::to_string(i)), 5 + i);
  ASSERT_EQ(d->getListenerCount(), before + 300 + 150 + 12);
  // Every row but each seventh goes, from the last; a fixed listener goes by itself.
  for (int i = 299; i >= 0; --i) {
    if (i % 7 != 0) d->removeEventListenersForTarget(rows[i]);
  }
  // Scene-graph listeners come first and fixed ones after in ascending priority, so back() is
  // fixed11 at priority 16.
  const std::vector<EventListener*> fixed = d->listenersInOrder(Event::Type::KEYBOARD);
  d->removeEventListener(fixed.back());
  d->removeEventListener(fixed.back());  // twice: nothing more
  // Priority 100 puts it after every remaining fixed listener.
  d->addEventListenerWithFixedPriority(KeyListener(&log, "late"), 100);

  std::vector<std::string> expected;
  // Row 294 was added last, so it is the front-most kept row. Kept even rows are the multiples of
  // 14, 22 of them, each followed by its twin.
  for (int i = 294; i >= 0; i -= 7) {  // front-most first: the last added row
    expected.push_back("row" + std::to_string(i));
    if (i % 2 == 0) expected.push_back("twin" + std::to_string(i));
  }
  // fixed11 was removed above.
  for (int i = 0; i < 11; ++i) expected.push_back("fixed" + std::to_string(i));
  expected.push_back("late");
  // 43 rows + 22 twins + 11 fixed + late = 77 listeners above the starting count.
  EXPECT_EQ(d->getListenerCount(), before + expected.size());
  runner.input().injectKey(KC::KEY_E, false);
  runner.step();
  EXPECT_EQ(log, expected);
}

// removeFromParent drops the node's count to 0 inside the handler, yet the node must still be the
// current target. Its listener is gone only after the step.
TEST(EventOrder, AReleasedNodeDiesOnlyAfterTheHandlerReturns) {
  engine::testing::HeadlessRunner runner(800, 600);
  EventDispatcher* d = runner.director()->getEventDispatcher();
  Scene* scene = Scene::create();
  Node* node = Node::create();
  scene->addChild(node);
  runner.runScene(scene);
  bool sawItAlive = false;
  auto* l = EventListenerKeyboard::create();
  l->onKeyPressed = [&](KC, Event* e) {
    node->removeFromParent();  // count drops to 0: deferred
    sawItAlive = e->getCurrentTarget() == node && node->getReferenceCount() == 0;
  };
  d->addEventListenerWithSceneGraphPriority(l, node);
  runner.input().injectKey(KC::KEY_D, true);
  runner.step();
  EXPECT_TRUE(sawItAlive);
  // No listener is left at all, so this dispatcher held only this one.
  EXPECT_EQ(d->getListenerCount(), 0u);
}

// Both listeners get every mouse event: a on a hidden node, b fixed at 100, and a is called before
// b in each pair.
TEST(MouseEvents, LocationsButtonsAndScrollGoToEveryListener) {
  engine::testing::HeadlessRunner runner(800, 600);
  EventDispatcher* d = runner.director()->getEventDispatcher();
  Scene* scene = Scene::create();
  Node* hidden = Node::create();
  hidden->setVisible(false);
  scene->addChild(hidden);
  runner.runScene(scene);
  std::vector<std::string> log;
  for (const char* name : {"a", "b"}) {
    auto* l = EventListenerMouse::create();
    const std::string n = name;
    l->onMouseDown = [&log, n](EventMouse* e) {
      log.push_back(n + " down " + std::to_string(static_cast<int>(e->getMouseButton())) + " " +
                    std::to_string(static_cast<int>(e->getCursorX())) + "," +
                    std::to_string(static_cast<int>(e->getLocation().y)));
    };
    l->onMouseMove = [&log, n](EventMouse* e) {
      log.push_back(n + " move " + std::to_string(static_cast<int>(e->getMouseButton())));
    };
    l->onMouseUp = [&log, n](EventMouse* e) {
      log.push_back(n + " up " + std::to_string(static_cast<int>(e->getMouseButton())));
    };
    l->onMouseScroll = [&log, n](EventMouse* e) {
      log.push_back(n + " scroll " + std::to_string(static_cast<int>(e->getScrollY())) + " " +
                    std::to_string(static_cast<int>(e->getMouseButton())));
    };
    if (n == "a") {
      d->addEventListenerWithSceneGraphPriority(l, hidden);  // hidden nodes still hear events
    } else {
      d->addEventListenerWithFixedPriority(l, 100);
    }
  }
  Input& in = runner.input();
  // The right button appears as 1 in the log, and the logged x and y are the injected 700 and 20.
  in.injectMouseDown(EventMouse::MouseButton::BUTTON_RIGHT, 700, 20);
  in.injectMouseMove(10, 10);
  in.injectMouseUp(EventMouse::MouseButton::BUTTON_RIGHT, 10, 10);
  // A move or scroll made with no button held reports button -1; the move made while the button
  // was down reports 1.
  in.injectMouseMove(11, 11);
  in.injectScroll(-1);
  // All five injected events are delivered in this one step, in the order they were injected.
  runner.step();
  EXPECT_EQ(log, (std::vector<std::string>{"a down 1 700,20", "b down 1 700,20", "a move 1", "b move 1", "a up 1",
                                           "b up 1", "a move -1", "b move -1", "a scroll -1 -1",
                                           "b scroll -1 -1"}));
}

TEST(MouseEvents, WindowCoordinatesBecomeDesignPixelsFromTheBottomLeft) {
  engine::testing::HeadlessRunner runner(800, 600);
  GLView* view = runner.director()->getOpenGLView();
  // y is flipped: the window's top-left (0,0) becomes design (0,600).
  EXPECT_EQ(view->windowToDesign(0, 0), Vec2(0, 600));
  EXPECT_EQ(view->windowToDesign(800, 600), Vec2(800, 0));
  view->setDesignResolutionSize(400, 300, ResolutionPolicy::SHOW_ALL);
  // A 400×300 design shown in the 800×600 window scales by 2, so window (400,300) becomes (400/2,
  // (600−300)/2) = (200,150).
  EXPECT_EQ(view->windowToDesign(400, 300), Vec2(200, 150));
}

TEST(FocusEvents, FocusArrivesAsCustomEventsAndUpdatesTheView) {
  engine::testing::HeadlessRunner runner(800, 600);
  EventDispatcher* d = runner.director()->getEventDispatcher();
  std::vector<std::string> log;
  auto* on = EventListenerCustom::create(GLViewImpl::EVENT_WINDOW_FOCUSED, [&](EventCustom*) { log.push_back("on"); });
  auto* off =
      EventListenerCustom::create(GLViewImpl::EVENT_WINDOW_UNFOCUSED, [&](EventCustom*) { log.push_back("off"); });
  d->addEventListenerWithFixedPriority(on, 1);
  d->addEventListenerWithFixedPriority(off, 1);
  // The headless view starts out focused.
  EXPECT_TRUE(runner.director()->getOpenGLView()->isWindowFocused());
  runner.input().injectFocus(false);
  // The focus change is applied at the step, not when injected.
  runner.step();
  EXPECT_FALSE(runner.director()->getOpenGLView()->isWindowFocused());
  runner.input().injectFocus(true);
  runner.step();
  EXPECT_EQ(log, (std::vector<std::string>{"off", "on"}));
  int payload = 0;
  d->addEventListenerWithFixedPriority(
      EventListenerCustom::create("custom", [&](EventCustom* e) { payload = *static_cast<int*>(e->getUserData()); }),
      -1);
  int value = 42;
  // Dispatched at once, without a step; the listener reads the int through the user-data pointer.
  d->dispatchCustomEvent("custom", &value);
  EXPECT_EQ(payload, 42);
}

TEST(KeyCodes, GlfwMappingTable) {
  // Num Lock changes the keypad keys: KP_7 gives KEY_KP_HOME without it and KEY_7 with it, and the
  // keypad decimal turns from delete into a period. Shift leaves KEY_A unchanged, and unmapped
  // keys give KEY_NONE.
  const int numLock = GLFW_MOD_NUM_LOCK;
  const struct {
    int glfwKey, mods;
    KC expected;
  } cases[] = {
      {GLFW_KEY_ESCAPE, 0, KC::KEY_ESCAPE},          {GLFW_KEY_ENTER, 0, KC::KEY_RETURN},
      {GLFW_KEY_KP_ENTER, 0, KC::KEY_KP_ENTER},      {GLFW_KEY_A, GLFW_MOD_SHIFT, KC::KEY_A},
      {GLFW_KEY_Z, 0, KC::KEY_Z},                    {GLFW_KEY_9, 0, KC::KEY_9},
      {GLFW_KEY_F10, 0, KC::KEY_F10},                {GLFW_KEY_LEFT_SHIFT, 0, KC::KEY_LEFT_SHIFT},
      {GLFW_KEY_RIGHT_CONTROL, 0, KC::KEY_RIGHT_CTRL}, {GLFW_KEY_PAGE_UP, 0, KC::KEY_PG_UP},
      {GLFW_KEY_PAGE_DOWN, 0, KC::KEY_PG_DOWN},      {GLFW_KEY_KP_ADD, 0, KC::KEY_KP_PLUS},
      {GLFW_KEY_KP_SUBTRACT, 0, KC::KEY_KP_MINUS},   {GLFW_KEY_GRAVE_ACCENT, 0, KC::KEY_GRAVE},
      {GLFW_KEY_SPACE, 0, KC::KEY_SPACE},            {GLFW_KEY_KP_EQUAL, 0, KC::KEY_EQUAL},
      {GLFW_KEY_LEFT_SUPER, 0, KC::KEY_HYPER},       {GLFW_KEY_BACKSLASH, 0, KC::KEY_BACK_SLASH},
      {GLFW_KEY_KP_7, 0, KC::KEY_KP_HOME},           {GLFW_KEY_KP_7, numLock, KC::KEY_7},
      {GLFW_KEY_KP_5, 0, KC::KEY_KP_FIVE},           {GLFW_KEY_KP_0, 0, KC::KEY_KP_INSERT},
      {GLFW_KEY_KP_DECIMAL, 0, KC::KEY_KP_DELETE},   {GLFW_KEY_KP_DECIMAL, numLock, KC::KEY_PERIOD},
      {GLFW_KEY_F13, 0, KC::KEY_NONE},               {GLFW_KEY_WORLD_1, 0, KC::KEY_NONE},
      {GLFW_KEY_UNKNOWN, 0, KC::KEY_NONE},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Input::keyCodeFromGlfw(c.glfwKey, c.mods), c.expected) << "GLFW key " << c.glfwKey;
  }
  // The numbers the game relies on.
  EXPECT_EQ(static_cast<int>(KC::KEY_ESCAPE), 6);
  // KEY_BACK shares the value 6 with KEY_ESCAPE, so code that compares numbers cannot tell the two
  // apart.
  EXPECT_EQ(static_cast<int>(KC::KEY_BACK), 6);
  EXPECT_EQ(static_cast<int>(KC::KEY_F10), 56);
  EXPECT_EQ(static_cast<int>(KC::KEY_SPACE), 59);
  EXPECT_EQ(static_cast<int>(KC::KEY_9), 85);
  EXPECT_EQ(static_cast<int>(KC::KEY_CAPITAL_S), 111);
  EXPECT_EQ(static_cast<int>(KC::KEY_S), 142);
  EXPECT_EQ(static_cast<int>(KC::KEY_PLAY), 165);
  EXPECT_STREQ(KeyCodeName(KC::KEY_KP_PG_UP), "PG UP");
  EXPECT_EQ(KeyCodeFromName("PLUS"), KC::KEY_KP_PLUS);  // the first position wins
  // ENTER, like PLUS, resolves to its keypad code.
  EXPECT_EQ(KeyCodeFromName("ENTER"), KC::KEY_KP_ENTER);
}

// Escape maps to 6, keypad plus to 31 and backspace to 7. F20 and KEY_NONE are dropped, and
// repeats never reach onKeyPressed.
TEST(KeyCodes, RepeatsAndUnmappedKeysAreNotDispatched) {
  engine::testing::HeadlessRunner runner(800, 600);
  std::vector<int> pressed;
  auto* l = EventListenerKeyboard::create();
  l->onKeyPressed = [&](KC code, Event*) { pressed.push_back(static_cast<int>(code)); };
  runner.director()->getEventDispatcher()->addEventListenerWithFixedPriority(l, 1);
  Input& in = runner.input();
  in.injectGlfwKey(GLFW_KEY_ESCAPE, 0, GLFW_PRESS);
  in.injectGlfwKey(GLFW_KEY_ESCAPE, 0, GLFW_REPEAT);
  in.injectGlfwKey(GLFW_KEY_ESCAPE, 0, GLFW_REPEAT);
  in.injectGlfwKey(GLFW_KEY_F20, 0, GLFW_PRESS);
  in.injectKey(KC::KEY_NONE, true);
  in.injectGlfwKey(GLFW_KEY_KP_ADD, 0, GLFW_PRESS);
  std::vector<int> repeats;
  // Set after the two Escape repeats were injected, yet those still arrive, because repeats are
  // handed over at the step, not at injection.
  in.setKeyRepeatHandler([&](KC code) { repeats.push_back(static_cast<int>(code)); });
  in.injectGlfwKey(GLFW_KEY_BACKSPACE, 0, GLFW_PRESS);
  in.injectGlfwKey(GLFW_KEY_BACKSPACE, 0, GLFW_REPEAT);
  runner.step();
  EXPECT_EQ(pressed, (std::vector<int>{6, 31, 7}));
  // Repeats reach only the text-field hook.
  EXPECT_EQ(repeats, (std::vector<int>{6, 6, 7}));
  // The handler captures the local repeats vector, so it is removed before the test ends.
  in.setKeyRepeatHandler(nullptr);
}

}  // namespace
