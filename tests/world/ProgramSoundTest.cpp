// The whole program in this process, headless: it starts its first game with
// music on the null device, and runs again from the start when its delegate
// asks to restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/AudioEngine.h"
#include "platform/engine/GLView.h"
#include "tests/core/DataStoreFixture.h"
#include "scene/app/AppDelegate.h"

namespace {

class ProgramSoundTest : public LogCaptureTest {
 protected:
  void SetUp() override {
    LogCaptureTest::SetUp();
    for (const char* tree : {"data", "modsLanguages", "art", "audio"}) CopySourceTree(tree);
    boost::filesystem::remove("data/options.xml");
  }
  void TearDown() override {
    engine::experimental::AudioEngine::end();
    LogCaptureTest::TearDown();
  }
  static int Count(const std::vector<std::string>& lines, const std::string& start) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& line) { return line.rfind(start, 0) == 0; }));
  }
};

TEST_F(ProgramSoundTest, TheProgramPlaysMusicAndRestartsInTheSameProcess) {
  if (!engine::IsHeadlessRequested()) GTEST_SKIP() << "runs headless";
  int made = 0;
  const int code = RunApplication(
      [&made] {
        auto* app = new AppDelegate();
        app->m_restart = ++made == 1;  // the first run asks for another
        return app;
      },
      30);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(made, 2);
  const auto lines = TakeLines();
  EXPECT_EQ(Count(lines, "Run Scene Start"), 2);
  EXPECT_EQ(Count(lines, "Deleting AppDelegate"), 2);
  // Each run opens on the main menu, which plays its title music on the null device.
  EXPECT_EQ(Count(lines, "engine: audio output: null"), 2);
  EXPECT_EQ(Count(lines, "Setting viable buttons"), 2);
  EXPECT_EQ(Count(lines, "Start random song: "), 0);  // no game, no mood music
  EXPECT_EQ(Count(lines, "WARNING: Trying to Play"), 0);
  EXPECT_EQ(Count(lines, "ERROR: Rejected sound name"), 0);
}

}  // namespace
