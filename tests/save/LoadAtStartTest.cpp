// The real program, headless: QUILLMARSH_LOAD starts it with a save instead
// of a new game, with the checks of the load screen.
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <string>
#include <vector>

#include "core/DebugLog.h"
#include "tests/world/WholeGameFixture.h"

namespace {

using LoadAtStartTest = WholeGameTest;

TEST_F(LoadAtStartTest, TheAutosaveOfAMonthLoadsAndPlaysOn) {
  // One month at one tick a frame: the new month's autosave.
  ASSERT_EQ(Run(760, "QUILLMARSH_AUTORUN=72"), 0);
  ASSERT_TRUE(boost::filesystem::exists("saves/Autosave0/misc.txt"));
  EXPECT_EQ(LinesStartingWith(ReadFileLines(kDebugLogPath, false), "ERROR: "), std::vector<std::string>{});

  ASSERT_EQ(Run(760, "QUILLMARSH_AUTORUN=72 QUILLMARSH_LOAD=Autosave0"), 0);
  const std::vector<std::string> lines = ReadFileLines(kDebugLogPath, false);
  EXPECT_EQ(lines.front(), "New / Loading game: Autosave0");
  EXPECT_TRUE(HasLine(lines, "Loading game: saves/Autosave0"));
  EXPECT_TRUE(HasLine(lines, "IsLoadedGame(): 1"));
  EXPECT_TRUE(HasLine(lines, "End OnClickStartNewGame"));
  // The loaded game went on into its second month and saved it.
  EXPECT_EQ(LinesStartingWith(lines, "Month ending, processing stuff").size(), 1u);
  EXPECT_TRUE(HasLine(lines, "Saving: 0"));
  EXPECT_EQ(LinesStartingWith(lines, "ERROR: "), std::vector<std::string>{});
  EXPECT_EQ(lines.back(), "Deleting AppDelegate");
}

TEST_F(LoadAtStartTest, ASaveThatCannotLoadLeavesTheMenuWithItsReason) {
  // Thirty bytes that name a class by a number where the game data begins.
  boost::filesystem::create_directories("saves/ClassId");
  WriteTextFile("saves/ClassId/misc.txt", "22 serialization::archive 18 1");
  boost::filesystem::copy_file("data/version.txt", "saves/ClassId/version.txt");
  const struct {
    const char* name;
    const char* message;
  } cases[] = {
      {"Missing", "Load failed, the menu says: There is no save named Missing."},
      {"../data", "Load failed, the menu says: ../data cannot be the name of a save: use letters, digits and blanks."},
      {"ClassId", "Load failed, the menu says: The save ClassId is incomplete or damaged and cannot be loaded."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Run(30, std::string("QUILLMARSH_LOAD='") + c.name + "'"), 0);
    const std::vector<std::string> lines = ReadFileLines(kDebugLogPath, false);
    EXPECT_TRUE(HasLine(lines, c.message));
    EXPECT_FALSE(HasLine(lines, "End OnClickStartNewGame"));
    EXPECT_EQ(lines.back(), "Deleting AppDelegate");
  }
}

}  // namespace
