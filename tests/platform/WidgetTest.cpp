// Interface widgets: which widget takes a press, check boxes, sliders and text
// fields, all driven through the real input queue.
#include <gtest/gtest.h>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <string>
#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/GLProgram.h"
#include "platform/engine/Scene.h"
#include "platform/engine/testing/HeadlessRunner.h"
#include "platform/engine/ui/CheckBox.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/TextField.h"
#include "tests/platform/EngineTestSupport.h"
#include "tests/support/TempDir.h"

using namespace engine;
using ui::CheckBox;
using ui::Slider;
using ui::TextField;
using Button = EventMouse::MouseButton;
using KC = EventKeyboard::KeyCode;

namespace {

constexpr Button kLeft = Button::BUTTON_LEFT;
constexpr Button kRight = Button::BUTTON_RIGHT;

// Pictures of the sizes the widgets take from them.
class WidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    boost::filesystem::create_directories("art/ui");
    ASSERT_TRUE(enginetest::WriteSolidPng("art/ui/UICheckEmpty.png", 30, 30, 200, 200, 200));
    ASSERT_TRUE(enginetest::WriteSolidPng("art/ui/UICheckFull.png", 20, 20, 0, 0, 0));
    ASSERT_TRUE(enginetest::WriteSolidPng("art/ui/UISliderBarLong.png", 200, 10, 100, 100, 100));
    ASSERT_TRUE(enginetest::WriteSolidPng("art/ui/UISliderBall.png", 20, 20, 255, 255, 255));
    ASSERT_TRUE(enginetest::WriteSolidPng("art/ui/UISliderBallSelect.png", 20, 20, 255, 0, 0));
    scene = Scene::create();
    runner.runScene(scene);
  }

  // The game's check box: off, off, on, off, off.
  CheckBox* Box(Node* parent, float x, float y) {
    CheckBox* box = CheckBox::create("art/ui/UICheckEmpty.png", "art/ui/UICheckEmpty.png", "art/ui/UICheckFull.png",
                                     "art/ui/UICheckEmpty.png", "art/ui/UICheckEmpty.png",
                                     ui::Widget::TextureResType::LOCAL);
    box->setPosition(x, y);
    parent->addChild(box);
    return box;
  }

  Slider* Bar(float x, float y, int maxPercent) {
    Slider* slider = Slider::create();
    slider->loadBarTexture("art/ui/UISliderBarLong.png");
    slider->loadProgressBarTexture("art/ui/UISliderBarLong.png");
    slider->loadSlidBallTextures("art/ui/UISliderBall.png", "art/ui/UISliderBallSelect.png",
                                 "art/ui/UISliderBall.png");
    slider->setMaxPercent(maxPercent);
    slider->setPosition(x, y);
    scene->addChild(slider);
    return slider;
  }

  TextField* Field(float x, float y, int maxLength) {
    TextField* field = TextField::create("Name", enginetest::kMonoFont, 20);
    field->setPlaceHolderColor(Color4B(0, 0, 0, 127));
    field->setTextColor(Color4B(0, 0, 0, 255));
    field->setCursorEnabled(true);
    field->setCursorChar('|');
    field->setMaxLengthEnabled(true);
    field->setMaxLength(maxLength);
    field->setPosition(x, y);
    scene->addChild(field);
    return field;
  }

  void Click(float x, float y, Button button = kLeft) {
    runner.input().injectMouseDown(button, x, y);
    runner.input().injectMouseUp(button, x, y);
    runner.step();
  }

  ScopedWorkDir dir;
  engine::testing::HeadlessRunner runner{800, 600};
  Scene* scene = nullptr;
};

// ---- check boxes ----

TEST_F(WidgetTest, CheckBoxTogglesBeforeTheMouseUpListenersReadIt) {
  CheckBox* box = Box(scene, 100, 100);  // content 30 x 30 around (100, 100)
  EXPECT_EQ(box->getContentSize(), Size(30, 30));
  EXPECT_EQ(box->getAnchorPoint(), Vec2(0.5f, 0.5f));
  std::vector<std::string> log;
  auto reader = [&](const std::string& who) {
    auto* l = EventListenerMouse::create();
    l->onMouseUp = [&log, box, who](EventMouse*) { log.push_back(who + (box->isSelected() ? " on" : " off")); };
    return l;
  };
  runner.director()->getEventDispatcher()->addEventListenerWithFixedPriority(reader("first"), -1);
  runner.director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(reader("box"), box);
  std::vector<CheckBox::EventType> events;
  box->addEventListener([&](Ref* sender, CheckBox::EventType type) {
    EXPECT_EQ(sender, box);
    events.push_back(type);
  });
  Click(100, 100);
  Click(114, 86);  // the box's corner counts
  EXPECT_EQ(log, (std::vector<std::string>{"first on", "box on", "first off", "box off"}));
  EXPECT_EQ(events, (std::vector<CheckBox::EventType>{CheckBox::EventType::SELECTED, CheckBox::EventType::UNSELECTED}));
  // Setting it by hand tells no one.
  box->setSelected(true);
  EXPECT_TRUE(box->isSelected());
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(WidgetTest, OnlyALeftPressAndReleaseInsideAnEnabledVisibleBoxToggles) {
  const struct {
    const char* name;
    float downX, upX;
    Button button;
    bool enabled, touchEnabled, parentVisible;
    bool toggles;
  } cases[] = {
      {"inside", 100, 100, kLeft, true, true, true, true},
      {"released outside", 100, 200, kLeft, true, true, true, false},
      {"pressed outside", 200, 100, kLeft, true, true, true, false},
      {"right button", 100, 100, kRight, true, true, true, false},
      {"disabled", 100, 100, kLeft, false, true, true, false},
      {"touch disabled", 100, 100, kLeft, true, false, true, false},
      {"parent hidden", 100, 100, kLeft, true, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Node* parent = Node::create();
    scene->addChild(parent);
    CheckBox* box = Box(parent, 100, 100);
    box->setEnabled(c.enabled);
    box->setTouchEnabled(c.touchEnabled);
    parent->setVisible(c.parentVisible);
    runner.input().injectMouseDown(c.button, c.downX, 100);
    runner.input().injectMouseMove(c.upX, 100);
    runner.input().injectMouseUp(c.button, c.upX, 100);
    runner.step();
    EXPECT_EQ(box->isSelected(), c.toggles);
    parent->removeFromParent();
  }
}

TEST_F(WidgetTest, TheFrontMostWidgetTakesThePressAndListenersStillHearIt) {
  CheckBox* below = Box(scene, 100, 100);
  CheckBox* above = Box(scene, 110, 100);  // added later: drawn on top
  int belowReleases = 0;
  auto* l = EventListenerMouse::create();
  l->onMouseUp = [&](EventMouse*) { ++belowReleases; };
  runner.director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, below);
  Click(105, 100);  // over both
  EXPECT_TRUE(above->isSelected());
  EXPECT_FALSE(below->isSelected());
  EXPECT_EQ(belowReleases, 1);  // no swallowing for mouse listeners
  // Global z puts the first box's subtree in front.
  below->setGlobalZOrder(5.0f);
  Click(105, 100);
  EXPECT_TRUE(below->isSelected());
  EXPECT_TRUE(above->isSelected());
  // A higher local z does the same among siblings.
  below->setGlobalZOrder(0.0f);
  below->setLocalZOrder(-1);
  Click(105, 100);
  EXPECT_FALSE(above->isSelected());
  EXPECT_TRUE(below->isSelected());
}

TEST_F(WidgetTest, WidgetsOfACoveredSceneTakeNoPress) {
  CheckBox* box = Box(scene, 100, 100);
  Scene* menu = Scene::create();
  runner.director()->pushScene(menu);
  runner.step();
  Click(100, 100);
  EXPECT_FALSE(box->isSelected());
  runner.director()->popScene();
  runner.step();
  Click(100, 100);
  EXPECT_TRUE(box->isSelected());
}

TEST_F(WidgetTest, ABoxRemovedWhilePressedIsNotToggledAndNothingBreaks) {
  CheckBox* box = Box(scene, 100, 100);
  box->retain();
  runner.input().injectMouseDown(kLeft, 100, 100);
  runner.step();
  EXPECT_EQ(ui::Widget::getTouchedWidget(), box);
  box->removeFromParent();
  runner.input().injectMouseUp(kLeft, 100, 100);
  runner.step();
  EXPECT_FALSE(box->isSelected());
  EXPECT_EQ(ui::Widget::getTouchedWidget(), nullptr);
  box->release();
  runner.step();
}

TEST_F(WidgetTest, AProgramStateOnAWidgetReachesItsPictures) {
  CheckBox* box = Box(scene, 100, 100);
  GLProgramState* grey = GLProgramState::create(
      GLProgram::createWithByteArrays("void main() {}", "void main() {}"));
  box->setGLProgramState(grey);
  box->setSelected(true);
  EXPECT_EQ(box->getShownBackground()->getGLProgramState(), grey);
  EXPECT_EQ(box->getShownCross()->getGLProgramState(), grey);
  box->setEnabled(false);
  EXPECT_EQ(box->getShownBackground()->getGLProgramState(), grey);
}

// ---- sliders ----

TEST_F(WidgetTest, SliderDragReportsEveryMoveAndSetPercentReportsNothing) {
  Slider* slider = Bar(400, 300, 100);  // bar from x 300 to 500
  EXPECT_EQ(slider->getContentSize(), Size(200, 10));
  std::vector<int> reported;
  slider->addEventListener([&](Ref* sender, Slider::EventType type) {
    EXPECT_EQ(sender, slider);
    EXPECT_EQ(type, Slider::EventType::ON_PERCENTAGE_CHANGED);
    reported.push_back(slider->getPercent());
  });
  slider->setPercent(25);
  slider->setPercent(150);  // clamped
  EXPECT_EQ(slider->getPercent(), 100);
  EXPECT_TRUE(reported.empty());
  slider->setPercent(25);
  EXPECT_EQ(slider->getBallPosition(), Vec2(50, 5));
  // A press on the bar away from the ball does nothing.
  Click(450, 300);
  EXPECT_EQ(slider->getPercent(), 25);
  EXPECT_TRUE(reported.empty());
  // Press on the ball (its box reaches above the bar), then drag.
  Input& in = runner.input();
  in.injectMouseDown(kLeft, 352, 308);
  const float moves[] = {361.2f, 361.3f, 250.0f, 520.0f, 402.0f};
  for (float x : moves) in.injectMouseMove(x, 340);  // far above the bar: the drag goes on
  in.injectMouseUp(kLeft, 402, 340);
  in.injectMouseMove(300, 300);  // after the release: nothing
  runner.step();
  EXPECT_EQ(reported, (std::vector<int>{26, 31, 31, 0, 100, 51}));
  EXPECT_EQ(slider->getPercent(), 51);
  EXPECT_EQ(slider->getProgressRect(), Rect(0, 0, 102, 10));
}

TEST_F(WidgetTest, SliderPercentsRoundToTheNearestStepOfItsMaximum) {
  Slider* slider = Bar(400, 300, 24);
  const struct {
    float x;
    int percent;
  } cases[] = {{300, 0}, {304.1f, 0}, {304.2f, 1}, {391.7f, 11}, {395.9f, 12}, {500, 24}, {499, 24}, {200, 0}};
  Input& in = runner.input();
  in.injectMouseDown(kLeft, 300, 300);  // the ball starts at the left end
  for (const auto& c : cases) {
    in.injectMouseMove(c.x, 300);
    runner.step();
    EXPECT_EQ(slider->getPercent(), c.percent) << c.x;
  }
  in.injectMouseUp(kLeft, 300, 300);
  runner.step();
}

TEST_F(WidgetTest, SliderShowsThePressedBallOnlyWhileDraggedAndIgnoresPressesWhenDisabled) {
  Slider* slider = Bar(400, 300, 100);
  EXPECT_EQ(slider->getShownBall()->getTexture()->getPath(), "art/ui/UISliderBall.png");
  runner.input().injectMouseDown(kLeft, 300, 300);
  runner.step();
  EXPECT_EQ(slider->getShownBall()->getTexture()->getPath(), "art/ui/UISliderBallSelect.png");
  runner.input().injectMouseUp(kLeft, 300, 300);
  runner.step();
  EXPECT_EQ(slider->getShownBall()->getTexture()->getPath(), "art/ui/UISliderBall.png");
  slider->setEnabled(false);
  int events = 0;
  slider->addEventListener([&](Ref*, Slider::EventType) { ++events; });
  Click(300, 300);
  EXPECT_EQ(events, 0);
}

// ---- text fields ----

TEST_F(WidgetTest, TextFieldTakesTypedUtf8UpToItsMaximumInCharacters) {
  const struct {
    int maxLength;
    const char* typed;
    const char* kept;
  } cases[] = {
      {20, "Quillmarsh Fenholt Mire", "Quillmarsh Fenholt M"},
      {40, "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFG", "abcdefghijklmnopqrstuvwxyz0123456789ABCD"},
      {3, "\xC3\xA9\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", "\xC3\xA9\xE6\x97\xA5\xE6\x9C\xAC"},  // é日本語
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.maxLength);
    TextField* field = Field(400, 300, c.maxLength);
    int inserts = 0;
    field->addEventListener([&](Ref*, TextField::EventType type) {
      if (type == TextField::EventType::INSERT_TEXT) ++inserts;
    });
    Click(400, 300);
    ASSERT_TRUE(field->getAttachWithIME());
    runner.input().injectText(c.typed);
    runner.step();
    EXPECT_EQ(field->getString(), c.kept);
    EXPECT_EQ(field->getStringLength(), c.maxLength);
    EXPECT_EQ(inserts, c.maxLength);  // refused characters tell no one
    field->removeFromParent();
  }
}

TEST_F(WidgetTest, TextFieldFocusMovesWithPressesAndTheCursorIsOnlyShown) {
  TextField* first = Field(200, 300, 20);
  TextField* second = Field(600, 300, 20);
  std::vector<std::string> log;
  for (auto [field, name] : {std::pair{first, "first"}, std::pair{second, "second"}}) {
    field->addEventListener([&log, name = std::string(name)](Ref*, TextField::EventType type) {
      const char* names[] = {"attach", "detach", "insert", "delete"};
      log.push_back(name + " " + names[static_cast<int>(type)]);
    });
  }
  EXPECT_EQ(first->getShownText(), "Name");
  const Size placeholderSize = first->getContentSize();
  EXPECT_GT(placeholderSize.width, 0.0f);
  Click(200, 300);
  EXPECT_EQ(first->getShownText(), "|Name");
  runner.input().injectText("Ada");
  runner.step();
  EXPECT_EQ(first->getString(), "Ada");
  EXPECT_EQ(first->getShownText(), "Ada|");
  EXPECT_EQ(first->getContentSize(), Size(48, first->getRenderLabel()->getLineHeight()));  // 4 mono cells
  // The game asks for the size again after detaching: it stays that of the text.
  first->setContentSize(Size(0, 0));
  EXPECT_EQ(first->getContentSize().width, 48.0f);
  Click(600, 300);  // focus moves to the second field
  EXPECT_EQ(first->getShownText(), "Ada");
  Click(400, 100);  // a press on nothing detaches
  Click(600, 300, kRight);  // a right press does not attach
  EXPECT_EQ(TextField::getFocused(), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"first attach", "first insert", "first insert", "first insert",
                                           "first detach", "second attach", "second detach"}));
  // A field leaving the scene loses the focus.
  Click(600, 300);
  second->removeFromParent();
  EXPECT_EQ(TextField::getFocused(), nullptr);
  EXPECT_EQ(log.back(), "second detach");
}

TEST_F(WidgetTest, KeysStillReachListenersFirstAndBackspaceDeletesWithRepeats) {
  TextField* field = Field(400, 300, 20);
  std::vector<std::string> log;
  auto* keys = EventListenerKeyboard::create();
  keys->onKeyPressed = [&](KC code, Event*) { log.push_back("press " + std::to_string(static_cast<int>(code))); };
  keys->onKeyReleased = [&](KC, Event*) { log.push_back("release, text " + field->getString()); };
  runner.director()->getEventDispatcher()->addEventListenerWithFixedPriority(keys, 100);
  field->addEventListener([&](Ref*, TextField::EventType type) {
    if (type == TextField::EventType::INSERT_TEXT) log.push_back("insert " + field->getString());
    if (type == TextField::EventType::DELETE_BACKWARD) log.push_back("delete " + field->getString());
  });
  Click(400, 300);
  Input& in = runner.input();
  // A key event, then its character.
  in.injectGlfwKey(GLFW_KEY_A, 0, GLFW_PRESS);
  in.injectChar(U'a');
  in.injectGlfwKey(GLFW_KEY_A, 0, GLFW_RELEASE);
  in.injectText("\xE6\x97\xA5");  // 日
  in.injectChar(U'\x7F');          // not text
  in.injectChar(U'\t');
  // Backspace held: one press for the listeners, every repeat deletes.
  in.injectGlfwKey(GLFW_KEY_BACKSPACE, 0, GLFW_PRESS);
  in.injectGlfwKey(GLFW_KEY_BACKSPACE, 0, GLFW_REPEAT);
  in.injectGlfwKey(GLFW_KEY_BACKSPACE, 0, GLFW_REPEAT);
  in.injectGlfwKey(GLFW_KEY_BACKSPACE, 0, GLFW_RELEASE);
  // Enter and Escape do not edit.
  in.injectText("b");
  in.injectGlfwKey(GLFW_KEY_ENTER, 0, GLFW_PRESS);
  in.injectGlfwKey(GLFW_KEY_ESCAPE, 0, GLFW_PRESS);
  runner.step();
  EXPECT_EQ(log, (std::vector<std::string>{"press 124", "insert a", "release, text a", "insert a\xE6\x97\xA5",
                                           "press 7", "delete a", "delete ", "release, text ", "insert b",
                                           "press 10", "press 6"}));
  EXPECT_EQ(field->getString(), "b");
  // Not focused: typing goes nowhere.
  Click(10, 10);
  in.injectText("zz");
  in.injectGlfwKey(GLFW_KEY_BACKSPACE, 0, GLFW_PRESS);
  runner.step();
  EXPECT_EQ(field->getString(), "b");
}

TEST_F(WidgetTest, TextFieldSetStringIsCutToTheMaximumAndTellsNoOne) {
  TextField* field = Field(400, 300, 5);
  int events = 0;
  field->addEventListener([&](Ref*, TextField::EventType) { ++events; });
  field->setString("\xC3\xA9" "bcdefgh");
  EXPECT_EQ(field->getString(), "\xC3\xA9" "bcd" "e");
  field->setMaxLengthEnabled(false);
  field->setString("abcdefgh");
  EXPECT_EQ(field->getString(), "abcdefgh");
  EXPECT_EQ(events, 0);
}

// Text from outside (a save, a mod) may hold stray Latin-1 bytes: each counts
// as one character, as the label shows it, for the maximum and for Backspace.
TEST_F(WidgetTest, TextFieldCountsMalformedBytesAsTheCharactersItShows) {
  TextField* field = Field(400, 300, 3);
  field->setString("5\xBD\xBDxyz");  // "5½½xyz" in Latin-1
  EXPECT_EQ(field->getString(), "5\xBD\xBD");
  EXPECT_EQ(field->getStringLength(), 3);
  EXPECT_EQ(field->getRenderLabel()->getStringLength(), 3);
  Click(400, 300);
  runner.input().injectGlfwKey(GLFW_KEY_BACKSPACE, 0, GLFW_PRESS);
  runner.step();
  EXPECT_EQ(field->getString(), "5\xBD");
}

// ---- a field whose handlers change the tree while it leaves ----

// Logs its death, and whether that came while its own exit still ran.
class WatchedField : public TextField {
 public:
  static WatchedField* create(std::vector<std::string>* log) {
    auto* field = new WatchedField();
    field->m_log = log;
    field->init();
    field->setFontName(enginetest::kMonoFont);
    field->setFontSize(20);
    field->setPlaceHolder("Name");
    field->autorelease();
    return field;
  }
  ~WatchedField() override { m_log->push_back(m_exitDepth > 0 ? "field died inside its exit" : "field died"); }
  void onExit() override {
    ++m_exitDepth;
    TextField::onExit();
    --m_exitDepth;
  }

 private:
  std::vector<std::string>* m_log = nullptr;
  int m_exitDepth = 0;
};

// Logs its death, and whether the panel it stood in was still running then.
class WatchedNode : public Node {
 public:
  WatchedNode(std::vector<std::string>* log, Node* panel) : m_log(log), m_panel(panel) {}
  ~WatchedNode() override {
    m_log->push_back(m_panel->isRunning() ? "sibling died while the panel ran" : "sibling died");
  }

 private:
  std::vector<std::string>* m_log;
  Node* m_panel;
};

TEST_F(WidgetTest, AFocusedFieldWhoseDetachRebuildsItsPanelIsRemovedOnce) {
  std::vector<std::string> log;
  Node* panel = Node::create();
  scene->addChild(panel);
  WatchedField* field = WatchedField::create(&log);
  field->setPosition(400, 300);
  panel->addChild(field);
  field->addEventListener([&](Ref*, TextField::EventType type) {
    if (type == TextField::EventType::DETACH_WITH_IME) panel->removeAllChildren();
  });
  runner.step();  // only the panel holds the field now
  Click(400, 300);
  ASSERT_EQ(TextField::getFocused(), field);
  field->removeFromParent();
  EXPECT_EQ(log, (std::vector<std::string>{"field died"}));
  EXPECT_EQ(panel->getChildrenCount(), 0u);
  EXPECT_EQ(TextField::getFocused(), nullptr);
}

TEST_F(WidgetTest, ASiblingRemovedByADetachHandlerWhileThePanelLeavesDiesAfterTheWalk) {
  std::vector<std::string> log;
  Node* panel = Node::create();
  scene->addChild(panel);
  WatchedField* field = WatchedField::create(&log);
  field->setPosition(400, 300);
  panel->addChild(field);
  auto* sibling = new WatchedNode(&log, panel);
  panel->addChild(sibling);
  sibling->release();  // only the panel holds it
  field->addEventListener([&](Ref*, TextField::EventType type) {
    if (type == TextField::EventType::DETACH_WITH_IME) panel->removeChild(sibling);
  });
  panel->retain();
  Click(400, 300);
  ASSERT_EQ(TextField::getFocused(), field);
  scene->removeChild(panel);
  EXPECT_EQ(log, (std::vector<std::string>{"sibling died"}));
  EXPECT_EQ(panel->getChildrenCount(), 1u);
  panel->release();
  EXPECT_EQ(log, (std::vector<std::string>{"sibling died", "field died"}));
}

}  // namespace
