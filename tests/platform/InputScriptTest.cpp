// The input script: parsing, playing through the injection path frame by
// frame, and driving the real program (Escape in the main menu ends it).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "platform/engine/Console.h"
#include "platform/engine/Director.h"
#include "platform/engine/GLView.h"
#include "platform/engine/Image.h"
#include "platform/engine/InputScript.h"
#include "platform/engine/Scene.h"
#include "platform/engine/testing/HeadlessRunner.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

TEST(InputScript, StepsArePlayedThroughTheDispatchPathFrameByFrame) {
  engine::testing::HeadlessRunner runner(800, 600);
  std::vector<std::string> log;
  auto* mouse = EventListenerMouse::create();
  // Reads the director's frame count when the listener runs, so each log entry names the frame on
  // which the event was delivered, not the frame on which its step was read.
  const auto frame = [&]() { return std::to_string(runner.director()->getTotalFrames()); };
  mouse->onMouseDown = [&](EventMouse* e) {
    // The button is logged as an integer: the expected log shows the script's "right" as 1 and a
    // plain hold as 0.
    log.push_back(frame() + " down " + std::to_string(static_cast<int>(e->getMouseButton())) + " " +
                  std::to_string(static_cast<int>(e->getCursorX())) + "," +
                  std::to_string(static_cast<int>(e->getCursorY())));
  };
  mouse->onMouseUp = [&](EventMouse*) { log.push_back(frame() + " up"); };
  mouse->onMouseMove = [&](EventMouse* e) {
    log.push_back(frame() + " move " + std::to_string(static_cast<int>(e->getCursorX())));
  };
  mouse->onMouseScroll = [&](EventMouse* e) {
    log.push_back(frame() + " wheel " + std::to_string(static_cast<int>(e->getScrollY())));
  };
  auto* keys = EventListenerKeyboard::create();
  keys->onKeyPressed = [&](EventKeyboard::KeyCode c, Event*) {
    log.push_back(frame() + " press " + std::to_string(static_cast<int>(c)));
  };
  keys->onKeyReleased = [&](EventKeyboard::KeyCode c, Event*) {
    log.push_back(frame() + " release " + std::to_string(static_cast<int>(c)));
  };
  EventDispatcher* d = runner.director()->getEventDispatcher();
  d->addEventListenerWithFixedPriority(mouse, 1);
  d->addEventListenerWithFixedPriority(keys, 1);
  std::u32string typed;
  // The handler gets decoded code points, so the script's UTF-8 "text" step arrives as three
  // characters.
  runner.input().setTextHandler([&](char32_t c) { typed.push_back(c); });

  std::vector<std::string> console;
  // Catches what loading prints; the sink is cleared before the vector it writes to goes out of
  // scope.
  setLogSink([&](const std::string& line) { console.push_back(line); });
  const bool clean = InputScript::getInstance().loadText(
      "# a comment\n"
      "move 10 20\n"
      "wait 2\n"
      "click 30 40 right\n"
      "hold 5 6 2\n"
      "wheel -1\n"
      "key ESCAPE\n"
      "keydown LEFT_SHIFT\n"
      "keyup 12\n"
      "text h\xC3\xA9!\n"
      "bogus line\n"
      "screenshot shot.png\n"
      "quit\n");
  setLogSink(nullptr);
  // A bad line makes loading report false but does not stop it; the other steps are still played
  // below.
  EXPECT_FALSE(clean);
  ASSERT_EQ(console.size(), 1u);
  EXPECT_NE(console[0].find("line 11"), std::string::npos);

  // "quit" sets the director ending; twelve frames is more than the script's waits and holds need.
  for (int i = 0; i < 12 && !runner.director()->isEnding(); ++i) runner.step();
  EXPECT_TRUE(runner.director()->isEnding());
  // Trace: the move lands on frame 0, "wait 2" puts the click's press on frame 2 and its release
  // on frame 3, "hold 5 6 2" presses on 3 and releases two frames later on 5. A key's press and
  // release are one frame apart, and "keyup 12" releases by number the same key "keydown
  // LEFT_SHIFT" pressed.
  EXPECT_EQ(log, (std::vector<std::string>{"0 move 10", "2 down 1 30,40", "3 up", "3 down 0 5,6", "5 up",
                                           "5 wheel -1", "5 press 6", "6 release 6", "6 press 12",
                                           "6 release 12"}));
  EXPECT_EQ(typed, U"h\u00E9!");
  EXPECT_FALSE(InputScript::getInstance().isActive());
}

TEST(InputScript, AScreenshotShowsTheFrameBeforeTheStepsWrittenAfterIt) {
  engine::testing::HeadlessRunner runner(800, 600);
  std::vector<std::string> log;
  auto* keys = EventListenerKeyboard::create();
  keys->onKeyPressed = [&](EventKeyboard::KeyCode, Event*) {
    log.push_back("press " + std::to_string(runner.director()->getTotalFrames()));
  };
  runner.director()->getEventDispatcher()->addEventListenerWithFixedPriority(keys, 1);
  // Loading must report true here: every line of this script parses.
  ASSERT_TRUE(InputScript::getInstance().loadText("wait 1\nscreenshot shot.png\nkey ESCAPE\nquit\n"));
  runner.step();
  // Two frames: one for "wait 1", one for the screenshot.
  runner.step();
  // The frame that takes the picture has had no key yet.
  EXPECT_EQ(log, std::vector<std::string>{});
  for (int i = 0; i < 6 && !runner.director()->isEnding(); ++i) runner.step();
  // The key is pressed on the frame after the picture's, frame 2.
  EXPECT_EQ(log, std::vector<std::string>{"press 2"});
  EXPECT_TRUE(runner.director()->isEnding());
}

// A view whole after a few frames (pictures decoded on other threads): the
// steps after a settle wait for it, and a settle that runs out goes on.
class WholeAfter : public Scene {
 public:
  // The constructor is private, so scenes come only from here: initialised, then handed to
  // autorelease.
  static WholeAfter* create(int frames) {
    auto* scene = new WholeAfter(frames);
    scene->init();
    scene->autorelease();
    return scene;
  }
  // Counts questions, not frames: false for the first m_frames asks, true from then on, and at
  // once when m_frames is 0.
  bool isViewWhole() const override { return m_asked++ >= m_frames; }

 private:
  explicit WholeAfter(int frames) : m_frames(frames) {}
  int m_frames;
  // Mutable because the override is const yet must count each ask.
  mutable int m_asked = 0;
};

TEST(InputScript, ASettleWaitsForTheViewToBeWholeAtMostItsFrames) {
  // Each case is (frames until whole, settle limit, expected press frame): 0 and 10 press at 1,
  // after "wait 1"; 4 and 10 wait four more and press at 5; 50 and 3 run the settle out after
  // three frames and press at 4.
  for (const auto& [wholeAfter, settle, pressedAt] :
       {std::tuple{0, 10, 1}, std::tuple{4, 10, 5}, std::tuple{50, 3, 4}}) {
    SCOPED_TRACE(std::to_string(wholeAfter) + " frames, settle " + std::to_string(settle));
    engine::testing::HeadlessRunner runner(800, 600);
    runner.runScene(WholeAfter::create(wholeAfter));
    const unsigned start = runner.director()->getTotalFrames();
    std::vector<int> pressed;
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [&](EventKeyboard::KeyCode, Event*) {
      pressed.push_back(static_cast<int>(runner.director()->getTotalFrames() - start));
    };
    runner.director()->getEventDispatcher()->addEventListenerWithFixedPriority(keys, 1);
    ASSERT_TRUE(InputScript::getInstance().loadText("wait 1\nsettle " + std::to_string(settle) + "\nkey ESCAPE\n"));
    // The key is the script's last step, so the loop ends once it is played.
    for (int i = 0; i < 60 && InputScript::getInstance().isActive(); ++i) runner.step();
    EXPECT_EQ(pressed, std::vector<int>{pressedAt});
  }
}

int RunGame(const ScopedWorkDir& dir, const std::string& env) {
  // Environment assignments prefix only the game's command. The 60-second limit stops a hung run,
  // and all output goes to console.txt in the working folder.
  const std::string command = "cd '" + dir.path().string() + "' && " + env + " timeout 60 '" + QM_GAME_BINARY +
                              "' > console.txt 2>&1";
  const int status = std::system(command.c_str());
  // A run ended by a signal gives -1; one stopped by the time limit returns timeout's own nonzero
  // status.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(InputScript, ScriptedKeysReachTheRealProgramsMainMenu) {
  ScopedWorkDir dir;
  dir.copyFromSource("data/optionsDefault.xml");
  // Escape on the main menu shows the main choice again; only "quit" ends the run.
  WriteTextFile("steps.txt", "wait 5\nkey ESCAPE\nwait 5\nquit\n");
  ASSERT_EQ(RunGame(dir, "QUILLMARSH_HEADLESS=1 QUILLMARSH_MENU=1 QUILLMARSH_SCRIPT=steps.txt"), 0);
  // The game writes debugLog.txt in the working folder; both the menu change and the teardown must
  // appear.
  const std::string log = ReadWholeFile("debugLog.txt");
  EXPECT_NE(log.find("Hiding all menus"), std::string::npos);
  EXPECT_NE(log.find("Deleting AppDelegate"), std::string::npos);
  const std::string console = ReadWholeFile("console.txt");
  EXPECT_NE(console.find("input script: playing steps.txt"), std::string::npos);
}

TEST(GLInputScript, ScreenshotOfTheRealProgramInAWindow) {
  const char* required = std::getenv("QM_REQUIRE_GL");
  // Runs only when QM_REQUIRE_GL is exactly "1"; any other value or none skips.
  if (!required || std::string(required) != "1") GTEST_SKIP() << "runs under Xvfb only";
  ScopedWorkDir dir;
  dir.copyFromSource("data/optionsDefault.xml");
  WriteTextFile("steps.txt", "wait 3\nmove 100 100\nscreenshot shots/menu.png\nwait 1\nquit\n");
  // The screenshot's folder exists before the game starts.
  boost::filesystem::create_directories("shots");
  ASSERT_EQ(RunGame(dir, "QUILLMARSH_SCRIPT=steps.txt"), 0);
  const std::string console = ReadWholeFile("console.txt");
  // The game must not have fallen back to headless, or there would be no real frame to capture.
  EXPECT_EQ(console.find("running headless"), std::string::npos) << console;
  Image shot;
  ASSERT_TRUE(shot.initWithImageFile("shots/menu.png")) << console;
  EXPECT_EQ(shot.getWidth(), 1280);
  EXPECT_EQ(shot.getHeight(), 720);
  // Pixel (10, 10) must be opaque black.
  EXPECT_EQ(shot.getPixel(10, 10), Color4B(0, 0, 0, 255));
}

}  // namespace
