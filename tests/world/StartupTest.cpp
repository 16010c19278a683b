// Starts the real program headless and reads what it left behind.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/DebugLog.h"
#include "core/OptionsFile.h"
#include "tests/support/TempDir.h"

namespace {

// Fixture that runs the built game binary as a child process in a temporary directory. That
// directory is seeded with the default options file, and what the run writes is read back
// afterwards.
class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override { m_dir.copyFromSource("data/optionsDefault.xml"); }

  // Changes into the temporary directory, sets QUILLMARSH_HEADLESS=1 and QUILLMARSH_FRAMES to the
  // frame count, and sends both stdout and stderr to console.txt. For example, RunGame(2) puts
  // "QUILLMARSH_FRAMES=2" on the command line.
  int RunGame(int frames = 5) {
    const std::string command = "cd '" + m_dir.path().string() + "' && QUILLMARSH_HEADLESS=1 QUILLMARSH_FRAMES=" +
                                std::to_string(frames) + " '" + QM_GAME_BINARY + "' > console.txt 2>&1";
    // std::system returns a wait status. The exit code is returned only when the child exited
    // normally; otherwise, for example when it was killed by a signal, the result is -1.
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Every log line of the run goes to the console too; the debug log itself is
  // emptied again when a game starts, so the start-up is read from the console.
  std::vector<std::string> LogLines() const { return ReadFileLines("console.txt", false); }
  std::string LogText() const { return ReadWholeFile("console.txt"); }
  // Option and SetOption each go through a new OptionsFile, so every call reads or writes the file
  // on disk.
  std::string Option(const std::string& group, const std::string& key) {
    return OptionsFile().GetOptionText(group, key);
  }
  void SetOption(const std::string& group, const std::string& key, const std::string& value) {
    OptionsFile().SetOptionText(group, key, value);
  }

  ScopedWorkDir m_dir;
};

TEST_F(StartupTest, RunsHeadlessAndLeavesAnOrderlyLog) {
  ASSERT_EQ(RunGame(), 0);
  const auto lines = LogLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "Instance started");
  EXPECT_EQ(lines.back(), "Deleting AppDelegate");
  // The debug log must also end with the shutdown line, even though it is emptied during the run.
  EXPECT_EQ(ReadFileLines(kDebugLogPath, false).back(), "Deleting AppDelegate");
  const std::vector<std::string> expectedOrder = {
      "AppDelegate Setting Contexts Start", "AppDelegate Setting Contexts End", "AppDelegate Get Director Instance",
      "AppDelegate getOpenGLView",          "AppDelegate Setting Resolution",   "AppDelegate Creating Rect",
      "AppDelegate ScreenSize: 1280.000000 720.000000", "AppDelegate setDesignResolutionSize",
      "AppDelegate setOpenGLView",          "AppDelegate setOpenGLView 2",      "AppDelegate setAnimationInterval",
      "AppDelegate register_all_packages",  "AppDelegate CreateMainMenuScene",  "AppDelegate InitMainMenu",
      "Run Scene Start"};
  // Checks that the expected lines appear as a subsequence: at moves forward only when the next
  // expected line shows up. Other lines may come in between, but the expected ones must appear in
  // this order.
  std::size_t at = 0;
  for (const std::string& line : lines) {
    if (at < expectedOrder.size() && line == expectedOrder[at]) ++at;
  }
  // On failure, at is the index of the first expected line that was not found. std::min keeps that
  // index inside the list.
  EXPECT_EQ(at, expectedOrder.size()) << "missing or out of order: " << expectedOrder[std::min(at, expectedOrder.size() - 1)];
  // The options file is made from the default on the first start.
  EXPECT_TRUE(boost::filesystem::exists(kOptionsPath));
}

// Each case gives a frame size and appRunTime along with the uiScale the game must write. 100 high
// stays at 0.25, and an appRunTime of "1" leaves the scale at 1.00.
TEST_F(StartupTest, FirstRunSetsTheInterfaceScaleFromTheFrameHeight) {
  const struct {
    const char* width;
    const char* height;
    const char* runTime;
    const char* expected;
  } cases[] = {
      {"2560", "1440", "0", "1.33"},
      {"3000", "2400", "0", "2.00"},
      {"960", "540", "0", "0.50"},
      {"400", "100", "0", "0.25"},   // never below the minimum
      {"2560", "1440", "1", "1.00"},  // not the first run: untouched
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.height) + " high, run time " + c.runTime);
    // Removing the options file first keeps values written by the previous case's run out of this
    // case.
    boost::filesystem::remove(kOptionsPath);
    SetOption("display", "resolutionX", c.width);
    SetOption("display", "resolutionY", c.height);
    SetOption("gameplay", "appRunTime", c.runTime);
    ASSERT_EQ(RunGame(2), 0);
    EXPECT_EQ(Option("display", "uiScale"), c.expected);
  }
}

TEST_F(StartupTest, ZeroResolutionFallsBackToADefaultWindow) {
  SetOption("display", "resolutionX", "0");
  SetOption("display", "resolutionY", "");
  ASSERT_EQ(RunGame(2), 0);
  const std::string log = LogText();
  EXPECT_NE(log.find("WARNING: resolution missing or zero"), std::string::npos);
  EXPECT_NE(log.find("AppDelegate ScreenSize: 1280.000000 720.000000"), std::string::npos);
}

// Huge or infinite sizes warn that the resolution is larger than any screen, while NaN and huge
// negative sizes warn that it is missing or zero. Every case also logs "Number out of range" and
// falls back to a 1280 x 720 window.
TEST_F(StartupTest, ResolutionsNoScreenHasFallBackToTheDefaultWindow) {
  const struct {
    const char* x;
    const char* y;
    const char* warning;
  } cases[] = {
      {"1e30", "720", "WARNING: resolution larger than any screen"},
      {"inf", "-inf", "WARNING: resolution larger than any screen"},
      {"nan", "nan", "WARNING: resolution missing or zero"},
      {"-1e30", "720", "WARNING: resolution missing or zero"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.x) + " " + c.y);
    SetOption("display", "resolutionX", c.x);
    SetOption("display", "resolutionY", c.y);
    ASSERT_EQ(RunGame(2), 0);
    const std::string log = LogText();
    EXPECT_NE(log.find(c.warning), std::string::npos);
    EXPECT_NE(log.find("WARNING: Number out of range, "), std::string::npos);
    EXPECT_NE(log.find("AppDelegate ScreenSize: 1280.000000 720.000000"), std::string::npos);
  }
}

// Only a resolutionX of exactly 9999 gives full screen. The second run's 9998.7 x 700.9 creates a
// window whose logged size is cut down to 9998 x 700.
TEST_F(StartupTest, FullScreenOnlyForExactly9999) {
  SetOption("display", "resolutionX", "9999");
  ASSERT_EQ(RunGame(2), 0);
  EXPECT_NE(LogText().find("AppDelegate Creating Full Screen"), std::string::npos);
  SetOption("display", "resolutionX", "9998.7");
  SetOption("display", "resolutionY", "700.9");
  // The ">" redirect truncates console.txt, so the log read next holds only the second run.
  ASSERT_EQ(RunGame(2), 0);
  const std::string log = LogText();
  EXPECT_NE(log.find("AppDelegate Creating Rect"), std::string::npos);
  EXPECT_NE(log.find("AppDelegate ScreenSize: 9998.000000 700.000000"), std::string::npos);
}

TEST_F(StartupTest, BlankOptionsAreRestoredWithOneWarning) {
  // A blank options file must produce the warning exactly once and be replaced by the default,
  // whose resolutionX is 1280.
  WriteTextFile(kOptionsPath, "");
  ASSERT_EQ(RunGame(2), 0);
  const auto lines = LogLines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "WARNING: m_xmlOptions is blank, copying optionsDefault.xml"), 1);
  EXPECT_EQ(Option("display", "resolutionX"), "1280");
}

}  // namespace
