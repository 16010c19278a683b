// The real program, headless, on the shipped content: the first game starts at
// once, runs two months at the fastest speed and is torn down in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DebugLog.h"
#include "tests/world/WholeGameFixture.h"

namespace {

TEST_F(WholeGameTest, TwoMonthsAtTheFastestSpeed) {
  // 1456 hours at one tick a frame, and a few frames to start.
  ASSERT_EQ(Run(1480, "QUILLMARSH_AUTORUN=72"), 0);
  const std::vector<std::string> lines = ReadFileLines(kDebugLogPath, false);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "New / Loading game: ");  // the log starts again with the game
  EXPECT_TRUE(HasLine(lines, "InitTileEngine End"));
  EXPECT_TRUE(HasLine(lines, "End OnClickStartNewGame"));
  // Set-up is timed on a real clock: headless, the engine clock stands still during it.
  ASSERT_EQ(LinesStartingWith(lines, "InitTileEngine: ").size(), 1u);
  EXPECT_NE(LinesStartingWith(lines, "InitTileEngine: ").front(), "InitTileEngine: 0");
  EXPECT_EQ(LinesStartingWith(lines, "Month ending, processing stuff").size(), 2u);
  EXPECT_EQ(LinesStartingWith(lines, "Saving: ").size(), 2u);
  EXPECT_EQ(LinesStartingWith(lines, "ERROR: "), std::vector<std::string>{});
  EXPECT_EQ(LinesStartingWith(lines, "BUG: "), std::vector<std::string>{});
  // Orderly teardown: the game's objects, then the application.
  EXPECT_TRUE(HasLine(lines, "GOM: Finished destroying"));
  EXPECT_EQ(lines.back(), "Deleting AppDelegate");
}

TEST_F(WholeGameTest, APlainStartOpensOnTheMenuWithoutAGame) {
  ASSERT_EQ(Run(200, ""), 0);
  const std::vector<std::string> lines = ReadFileLines(kDebugLogPath, false);
  EXPECT_TRUE(HasLine(lines, "Setting viable buttons"));
  EXPECT_FALSE(HasLineStartingWith(lines, "New / Loading game"));
  EXPECT_FALSE(HasLine(lines, "End OnClickStartNewGame"));
  EXPECT_EQ(LinesStartingWith(lines, "ERROR: "), std::vector<std::string>{});
  EXPECT_EQ(lines.back(), "Deleting AppDelegate");
}

TEST_F(WholeGameTest, EscapeShowsTheMenuAndTheMenusEscapeKeepsIt) {
  WriteTextFile("keys.txt", "wait 10\nkey ESCAPE\nwait 5\nkey ESCAPE\n");
  ASSERT_EQ(Run(500, "QUILLMARSH_SCRIPT=keys.txt"), 0);
  const std::vector<std::string> lines = ReadFileLines(kDebugLogPath, false);
  EXPECT_TRUE(HasLine(lines, "End OnClickStartNewGame"));  // a script plays a game
  EXPECT_TRUE(HasLine(lines, "Opening main menu"));
  EXPECT_TRUE(HasLine(lines, "Setting isInGame: 0"));
  // The menu's Escape goes back to the main choice; the program runs on.
  EXPECT_GE(LinesStartingWith(lines, "Hiding all menus").size(), 2u);
  EXPECT_EQ(LinesStartingWith(lines, "ERROR: "), std::vector<std::string>{});
  EXPECT_EQ(lines.back(), "Deleting AppDelegate");
}

TEST_F(WholeGameTest, WithoutACityPictureTheGameIsRefusedAndTheMenuStays) {
  boost::filesystem::remove_all("art");
  ASSERT_EQ(Run(20, "QUILLMARSH_AUTORUN=72"), 0);
  const std::vector<std::string> lines = ReadFileLines(kDebugLogPath, false);
  EXPECT_TRUE(HasLineStartingWith(lines, "ERROR: City map too small to play"));
  EXPECT_TRUE(HasLine(lines, "Returning to the main menu"));
  EXPECT_FALSE(HasLine(lines, "End OnClickStartNewGame"));
  EXPECT_EQ(lines.back(), "Deleting AppDelegate");
}

}  // namespace
