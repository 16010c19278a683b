// The real program in a window under Xvfb, played with the mouse alone
// through an input script: it opens on the main menu; New Game leads over
// the difficulty and city screens to the household screen and Start into
// the game; Escape shows the menu again,
// where the game is saved as "Mine", loaded back from the load screen and
// then deleted from the save screen.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "core/OptionsFile.h"
#include "platform/engine/Image.h"
#include "tests/core/DataStoreFixture.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/ScreenProbe.h"
#include "tests/support/TempDir.h"

namespace {

// A first run in its 1280 x 720 window gets the interface scale 720 / 1080,
// which the options file keeps with two decimals.
constexpr float kMenuW = 1280.0f;
constexpr float kMenuH = 720.0f;
constexpr float kMenuScale = 0.67f;

// A point of the menu in design units from the window's centre.
std::string MenuPoint(float x, float y) {
  return std::to_string(static_cast<int>(kMenuW / 2.0f + x * kMenuScale)) + " " +
         std::to_string(static_cast<int>(kMenuH / 2.0f + y * kMenuScale));
}
// The save screens' layouts sit 5 % of the window below the centre.
std::string SaveScreenPoint(float x, float y) {
  return std::to_string(static_cast<int>(kMenuW / 2.0f + x * kMenuScale)) + " " +
         std::to_string(static_cast<int>(kMenuH * 0.45f + y * kMenuScale));
}

TEST(GLMainMenu, NewGameSaveLoadAndDeleteWithTheMouse) {
  if (!GLRequired()) GTEST_SKIP() << "runs under Xvfb only";
  ScopedWorkDir dir;
  PrepareProgramFolder();
  {
    // Not the first game ever: New Game opens the difficulty screen.
    OptionsFile options;
    options.SetOptionInt("gameplay", "firstTimeEver", 0);
  }
  const std::string newGame = MenuPoint(0.0f, 120.0f);
  const std::string save = MenuPoint(0.0f, 0.0f);
  const std::string load = MenuPoint(0.0f, -60.0f);
  const std::string start = MenuPoint(130.0f, -390.0f);
  // With a line of saves or none, the name box stands a gap under the first line (its middle at 350,
  // 18 high), the buttons 80 under the box.
  const std::string nameBox = SaveScreenPoint(0.0f, 280.0f);
  const std::string saveButton = SaveScreenPoint(0.0f, 200.0f);
  const std::string deleteButton = SaveScreenPoint(240.0f, 200.0f);
  const std::string back = SaveScreenPoint(0.0f, 400.0f);
  const std::string firstRow = SaveScreenPoint(-550.0f, 350.0f);
  WriteTextFile("steps.txt",
                "wait 30\nscreenshot menu.png\n"
                "click " + newGame + "\nwait 30\n"
                // Difficulty, then city: their Next stands where Start will.
                "click " + start + "\nwait 30\nclick " + start + "\nwait 30\nscreenshot household.png\n"
                "click " + start + "\nwait 60\nsettle 1200\n"
                "key ESCAPE\nwait 10\n"
                "click " + save + "\nwait 5\n"
                "click " + nameBox + "\nwait 2\ntext Mine\nwait 2\n"
                "click " + saveButton + "\nwait 10\nscreenshot saved.png\n"
                "click " + back + "\nwait 5\n"
                "click " + load + "\nwait 5\n"
                "click " + firstRow + "\nwait 60\nsettle 1200\n"
                // A loaded game opens its monthly summary: the first Escape closes it.
                "key ESCAPE\nwait 10\nkey ESCAPE\nwait 10\n"
                "click " + save + "\nwait 5\n"
                "click " + firstRow + "\nwait 2\n"
                "click " + deleteButton + "\nwait 2\n"
                "click " + deleteButton + "\nwait 10\n"
                "quit\n");
  const std::string command = std::string("QUILLMARSH_SEED=7 QUILLMARSH_MENU=1 QUILLMARSH_SCRIPT=steps.txt ") +
                              QM_GAME_BINARY + " > console.txt 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << ReadWholeFile("console.txt");
  const std::vector<std::string> lines = ReadFileLines("console.txt", false);
  EXPECT_EQ(LinesStartingWith(lines, "ERROR: "), std::vector<std::string>{});
  // New game, saved, loaded back and deleted.
  EXPECT_TRUE(HasLine(lines, "New / Loading game: ")) << ReadWholeFile("console.txt");
  EXPECT_TRUE(HasLine(lines, "OnClickSaveGame: Mine"));
  EXPECT_TRUE(HasLine(lines, "New / Loading game: Mine"));
  EXPECT_EQ(LinesStartingWith(lines, "End OnClickStartNewGame").size(), 2u);
  EXPECT_TRUE(HasLine(lines, "Removing directory: saves/Mine"));
  EXPECT_FALSE(boost::filesystem::exists("saves/Mine"));

  // The menu is drawn: its New Game button stands out of the backdrop that
  // the household screen shows there, and the saved game's row appears.
  engine::Image menu;
  engine::Image household;
  engine::Image saved;
  ASSERT_TRUE(menu.initWithImageFile("menu.png"));
  ASSERT_TRUE(household.initWithImageFile("household.png"));
  ASSERT_TRUE(saved.initWithImageFile("saved.png"));
  const engine::Vec2 newGameAt(kMenuW / 2.0f, kMenuH / 2.0f + 120.0f * kMenuScale);
  EXPECT_GT(Difference(MeanAround(menu, newGameAt, 3), MeanAround(household, newGameAt, 3)), 30.0);
  const engine::Vec2 rowAt(kMenuW / 2.0f - 550.0f * kMenuScale, kMenuH * 0.45f + 350.0f * kMenuScale);
  EXPECT_GT(Difference(MeanAround(menu, rowAt, 3), MeanAround(saved, rowAt, 3)), 30.0);
}

TEST(GLMainMenu, NewGameRoadWithAHarderPresetAndAnEditedCharacter) {
  if (!GLRequired()) GTEST_SKIP() << "runs under Xvfb only";
  ScopedWorkDir dir;
  PrepareProgramFolder();
  {
    OptionsFile options;
    options.SetOptionInt("gameplay", "firstTimeEver", 0);
  }
  const std::string next = MenuPoint(130.0f, -390.0f);
  // The third preset ("Rough tide"): presets stand 128 x 1.05 apart from -260.
  const std::string rough = MenuPoint(-260.0f + 2.0f * 134.4f, 260.0f);
  const std::string firstName = MenuPoint(-650.0f, 65.0f);
  // The age slider: 160 wide around x -650, 0..80 years; the ball at 18 is
  // dragged past the bar's right end, to the oldest age it offers.
  const std::string ball = MenuPoint(-730.0f + 160.0f * 18.0f / 80.0f, -65.0f);
  const std::string oldest = MenuPoint(-500.0f, -65.0f);
  std::string erase;
  for (int i = 0; i < 20; ++i) erase += "key BACKSPACE\n";
  WriteTextFile("steps.txt", "wait 30\nclick " + MenuPoint(0.0f, 120.0f) + "\nwait 20\n"
                "click " + rough + "\nwait 10\nscreenshot difficulty.png\n"
                "click " + next + "\nwait 20\nscreenshot city.png\n"
                "click " + next + "\nwait 30\n"
                "click " + firstName + "\nwait 2\n" + erase + "text Wren\nwait 2\n"
                "down " + ball + "\nwait 2\nmove " + oldest + "\nwait 2\nup " + oldest + "\nwait 20\n"
                "screenshot household.png\n"
                "click " + next + "\nwait 60\nsettle 1200\nquit\n");
  const std::string command = std::string("QUILLMARSH_SEED=7 QUILLMARSH_MENU=1 QUILLMARSH_SCRIPT=steps.txt ") +
                              QM_GAME_BINARY + " > console.txt 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << ReadWholeFile("console.txt");
  const std::vector<std::string> lines = ReadFileLines("console.txt", false);
  EXPECT_EQ(LinesStartingWith(lines, "ERROR: "), std::vector<std::string>{});
  EXPECT_TRUE(HasLine(lines, "Create city selection screen")) << ReadWholeFile("console.txt");
  EXPECT_TRUE(HasLine(lines, "New game difficulty: 1.50 1.25 1.50 0.90")) << ReadWholeFile("console.txt");
  const std::vector<std::string> characters = LinesStartingWith(lines, "New game character: ");
  ASSERT_EQ(characters.size(), 1u);
  EXPECT_EQ(characters.front().rfind("New game character: Wren ", 0), 0u) << characters.front();
  // Dragged to the slider's end: the oldest age it offers, the "senior" stage's start.
  const std::size_t comma = characters.front().rfind(", ");
  ASSERT_NE(comma, std::string::npos);
  EXPECT_GE(std::atoi(characters.front().c_str() + comma + 2), 60) << characters.front();
  EXPECT_EQ(LinesStartingWith(lines, "End OnClickStartNewGame").size(), 1u);
  // The screens draw: the city screen differs from the difficulty screen where the presets stand.
  engine::Image difficulty;
  engine::Image city;
  ASSERT_TRUE(difficulty.initWithImageFile("difficulty.png"));
  ASSERT_TRUE(city.initWithImageFile("city.png"));
  const engine::Vec2 presetAt(kMenuW / 2.0f + 8.8f * kMenuScale, kMenuH / 2.0f + 260.0f * kMenuScale);
  EXPECT_GT(Difference(MeanAround(difficulty, presetAt, 3), MeanAround(city, presetAt, 3)), 20.0);
}

}  // namespace
