// The real program, headless, on the shipped content: the first game's
// household lives through two years at the fastest speed.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/DebugLog.h"
#include "tests/core/DataStoreFixture.h"

namespace {

class HouseholdRunTest : public LogCaptureTest {
 protected:
  void SetUp() override {
    LogCaptureTest::SetUp();
    for (const char* folder : {"data", "modsLanguages", "art", "extraData"}) CopySourceTree(folder);
    boost::filesystem::remove("data/options.xml");
  }
};

TEST_F(HouseholdRunTest, TheFirstHouseholdLivesTwoYearsAtTheFastestSpeed) {
  // 24 months of 728 hours at one tick a frame, a frame before each month's
  // turn that closes the windows, and a few frames to start.
  const std::string command = "cd '" + m_dir.path().string() +
                              "' && QUILLMARSH_HEADLESS=1 QUILLMARSH_SEED=11 QUILLMARSH_AUTORUN=72 "
                              "QUILLMARSH_FRAMES=17550 '" +
                              QM_GAME_BINARY + "' > console.txt 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  const std::vector<std::string> console = ReadFileLines("console.txt", false);
  const std::vector<std::string> lines = ReadFileLines(kDebugLogPath, false);
  EXPECT_EQ(LinesStartingWith(lines, "Create Person PixPos").size(), 3u);
  EXPECT_EQ(LinesStartingWith(lines, "Month ending, processing stuff").size(), 24u);
  EXPECT_EQ(LinesStartingWith(console, "ERROR: "), std::vector<std::string>{});
  EXPECT_EQ(LinesStartingWith(console, "BUG: "), std::vector<std::string>{});
  EXPECT_EQ(lines.back(), "Deleting AppDelegate");
}

}  // namespace
