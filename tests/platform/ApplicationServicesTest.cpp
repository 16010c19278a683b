// The application's periphery: addresses opened without a shell, files found
// whatever their case, the stats overlay and running the application again
// in the same process.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/Console.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/GLView.h"
#include "platform/engine/Image.h"
#include "platform/engine/Scene.h"
#include "platform/engine/testing/HeadlessRunner.h"
#include "tests/platform/EngineTestSupport.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestSounds.h"

using namespace engine;

namespace {

// An opener that writes how many arguments it got and each one on a line.
void WriteRecordingOpener(const std::string& path) {
  WriteTextFile(path, "#!/bin/sh\nprintf '%s\\n' \"$#\" > opened.txt\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> opened.txt; done\n");
  ::chmod(path.c_str(), 0755);
}

class OpenURLTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application::clearOpenedURLs();
    WriteRecordingOpener(m_dir.path().string() + "/opener.sh");
    Application::setURLOpener(m_dir.path().string() + "/opener.sh");
  }
  void TearDown() override {
    Application::setURLOpener("");
    Application::clearOpenedURLs();
  }
  std::string Opened() {
    Application::waitForURLOpeners();
    return ReadWholeFile("opened.txt");
  }
  ScopedWorkDir m_dir;
};

TEST_F(OpenURLTest, TheAddressIsOneArgumentWithItsSpacesAndQuotesEncoded) {
  struct Case {
    std::string url;
    std::string argument;
  };
  const std::vector<Case> cases = {
      {"https://example.org/bug report?title=it's \"broken\"",
       "https://example.org/bug%20report?title=it's%20%22broken%22"},
      // Shell syntax stays inert text: nothing runs it.
      {"https://example.org/?q=$(touch pwned);rm x|y`z`", "https://example.org/?q=$(touch%20pwned);rm%20x%7Cy%60z%60"},
      {"mailto:someone@example.org?subject=Caf\xC3\xA9", "mailto:someone@example.org?subject=Caf%C3%A9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    ASSERT_TRUE(Application::openURL(c.url));
    EXPECT_EQ(Opened(), "1\n" + c.argument + "\n");
    EXPECT_EQ(Application::getOpenedURLs().back(), c.argument);
  }
  EXPECT_FALSE(boost::filesystem::exists("pwned"));
}

TEST_F(OpenURLTest, WhatIsNotAnAddressIsRefused) {
  for (const std::string url : {"--version", "-x https://example.org", "example.org/page", "", "://nothing"}) {
    SCOPED_TRACE(url);
    EXPECT_FALSE(Application::openURL(url));
  }
  EXPECT_TRUE(Application::getOpenedURLs().empty());
  Application::waitForURLOpeners();
  EXPECT_FALSE(boost::filesystem::exists("opened.txt"));
}

TEST(OpenURLHeadless, TheAddressIsOnlyRecorded) {
  if (!IsHeadlessRequested()) GTEST_SKIP() << "not a headless run";
  ScopedWorkDir dir;
  Application::clearOpenedURLs();
  EXPECT_TRUE(Application::openURL("https://example.org/credits page"));
  ASSERT_EQ(Application::getOpenedURLs().size(), 1u);
  EXPECT_EQ(Application::getOpenedURLs()[0], "https://example.org/credits%20page");
  Application::clearOpenedURLs();
}

TEST(FileCaseFallback, APathWrittenInAnotherCaseIsFoundAndReportedOnce) {
  ScopedWorkDir dir;
  boost::filesystem::create_directories("Audio/FX");
  WriteTextFile("Audio/FX/SfxClick.WAV", "abc");
  FileUtils* files = FileUtils::getInstance();
  std::vector<std::string> lines;
  setLogSink([&](const std::string& line) { lines.push_back(line); });
  EXPECT_TRUE(files->isFileExist("audio/fx/sfxclick.wav"));
  EXPECT_EQ(files->fullPathForFilename("audio\\fx\\SFXCLICK.wav"), "Audio/FX/SfxClick.WAV");
  EXPECT_EQ(files->getStringFromFile("audio/fx/sfxclick.wav"), "abc");
  EXPECT_TRUE(files->isDirectoryExist("AUDIO/fx"));
  EXPECT_FALSE(files->isFileExist("audio/fx/sfxclick2.wav"));
  EXPECT_FALSE(files->isFileExist("audio/sfxclick.wav"));
  EXPECT_FALSE(files->isFileExist("audio/fx"));  // a folder is no file
  setLogSink(nullptr);
  // One line for each path found in another case, however often it is asked
  // for: the two spellings of the file and the two folders.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "engine: audio/fx/sfxclick.wav not found as written, using Audio/FX/SfxClick.WAV");
  // A file added later is seen: the folder listing follows the folder.
  WriteTextFile("Audio/FX/New.wav", "x");
  EXPECT_EQ(files->fullPathForFilename("audio/fx/NEW.wav"), "Audio/FX/New.wav");
  // An exact name never goes through the listing.
  EXPECT_EQ(files->fullPathForFilename("Audio/FX/New.wav"), "Audio/FX/New.wav");
}

TEST(FileCaseFallback, SoundsAndFontsFollowIt) {
  ScopedWorkDir dir;
  experimental::AudioEngine::end();
  experimental::AudioEngine::setDevicePreference(experimental::AudioEngine::DevicePreference::Null);
  ASSERT_TRUE(WriteTestSound("Audio/Music/Title.MP3", 1.0));
  const int id = experimental::AudioEngine::play2d("audio/music/title.mp3");
  EXPECT_GE(id, 0);
  EXPECT_EQ(experimental::AudioEngine::getFilePath(id), "Audio/Music/Title.MP3");
  experimental::AudioEngine::end();
  experimental::AudioEngine::setDevicePreference(experimental::AudioEngine::DevicePreference::Automatic);
}

TEST(DisplayStats, HeadlessKeepsOnlyTheFlag) {
  engine::testing::HeadlessRunner runner(320, 240);
  runner.runScene(Scene::create());
  runner.director()->setDisplayStats(true);
  runner.runFrames(60);
  EXPECT_TRUE(runner.director()->isDisplayStats());
  EXPECT_EQ(runner.director()->getDisplayStatsText(), "");
}

TEST(GLDisplayStats, TheOverlayShowsFramesDrawCallsAndQuads) {
  if (!enginetest::GLRequired() && IsHeadlessRequested()) GTEST_SKIP() << "headless run";
  ScopedWorkDir dir;
  engine::testing::WindowRunner runner(320, 240);
  REQUIRE_WINDOW(runner);
  runner.runScene(Scene::create());
  Image* before = runner.capture();
  ASSERT_NE(before, nullptr);
  const Color4B cornerBefore = before->getPixel(12, 240 - 1 - 14);
  runner.director()->setDisplayStats(true);
  runner.runFrames(40, 1.0 / 60.0);
  const std::string text = runner.director()->getDisplayStatsText();
  EXPECT_NE(text.find(" fps "), std::string::npos) << text;
  EXPECT_NE(text.find(" draws "), std::string::npos) << text;
  EXPECT_NE(text.find(" quads"), std::string::npos) << text;
  // Some light text in the bottom-left corner of an otherwise black frame.
  Image* after = runner.capture();
  ASSERT_NE(after, nullptr);
  int lit = 0;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 200; ++x) lit += after->getPixel(x, 240 - 1 - y).r > 100;
  }
  EXPECT_GT(lit, 20);
  EXPECT_EQ(cornerBefore.r, 0);
}

// Counts its launches; each run shows an empty scene for a few frames.
class CountingApp : public Application {
 public:
  bool applicationDidFinishLaunching() override {
    ++launches;
    Director* director = Director::getInstance();
    director->setOpenGLView(GLViewImpl::createWithRect("restart", Rect(0, 0, 64, 48)));
    director->runWithScene(Scene::create());
    return true;
  }
  int launches = 0;
};

TEST(Restart, TheApplicationRunsAgainInTheSameProcess) {
  if (!IsHeadlessRequested()) GTEST_SKIP() << "runs headless";
  ScopedWorkDir dir;
  ASSERT_TRUE(WriteTestSound("a.wav", 5.0));
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    CountingApp app;
    EXPECT_EQ(Application::getInstance(), &app);
    // A sound left playing at the end of a run does not outlive it.
    EXPECT_GE(experimental::AudioEngine::play2d("a.wav", true), 0);
    EXPECT_EQ(app.run(5), 0);
    EXPECT_EQ(app.launches, 1);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr);
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), 0u);
    EXPECT_TRUE(experimental::AudioEngine::getAudioIds().empty());
  }
}

}  // namespace
