// The main menu builds the data store from the shipped content at start-up.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/DebugLog.h"
#include "core/ModFiles.h"
#include "core/MoneyText.h"
#include "core/OptionsFile.h"
#include "core/TextConv.h"
#include "core/XMLSheets.h"
#include "frontend/UIMainMenu.h"
#include "platform/engine/Ref.h"
#include "tests/core/DataStoreFixture.h"
#include "world/CityIds.h"

namespace {

namespace fs = boost::filesystem;

class MainMenuStoreTest : public LogCaptureTest {
 protected:
  void SetUp() override {
    LogCaptureTest::SetUp();
    CopySourceTree("data");
    CopySourceTree("modsLanguages");
    CopySourceTree("art");
    CopySourceTree("extraData");
    fs::remove("data/options.xml");
    fs::remove("data/currency.txt");
  }
  void TearDown() override {
    // The menu's shaders and nodes go back to the engine's release pool, which
    // only the frame loop empties: without a frame here, it is emptied now.
    engine::AutoreleasePool::getInstance().clear();
    LogCaptureTest::TearDown();
  }
};

TEST_F(MainMenuStoreTest, GameStartBuildsTheStoreFromShippedContentWithoutErrors) {
  const std::string command = "cd '" + m_dir.path().string() + "' && QUILLMARSH_HEADLESS=1 QUILLMARSH_FRAMES=3 '" +
                              QM_GAME_BINARY + "' > console.txt 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  // The console holds every line; the debug log starts again with the game.
  const std::vector<std::string> lines = ReadFileLines("console.txt", false);
  EXPECT_EQ(LinesStartingWith(lines, "ERROR: "), std::vector<std::string>{});
  EXPECT_TRUE(HasLine(lines, "CreateMainMenuXMLSheets"));
  EXPECT_TRUE(HasLine(lines, "Adding languages path: modsLanguages/en/"));
  // A plain start builds the menu's store and waits on the menu.
  const std::vector<std::string> size = LinesStartingWith(lines, "Init AllAvailableDataSize: ");
  ASSERT_EQ(size.size(), 1u);
  EXPECT_GT(StringToInt(size.front().substr(std::string("Init AllAvailableDataSize: ").size())), 100);
  EXPECT_EQ(ReadFileLines(kCurrencyPath, true), ReadFileLines("data/currencyBase.txt", true));
}

TEST_F(MainMenuStoreTest, LanguageLayoutFollowsTheLanguageFolder) {
  const int before = g_languageScript;
  const struct {
    const char* language;
    int start;
    int layout;
  } cases[] = {{"jp", 0, 3}, {"zh_CN", 0, 4}, {"en", 0, 0}, {"de", 4, 4}};  // others leave it as it is
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    OptionsFile options;
    options.SetOptionText("display", "languageFolder", c.language);
    g_languageScript = c.start;
    UIMainMenu menu;
    menu.m_optionsFile = &options;
    menu.InitMainMenu();
    EXPECT_EQ(g_languageScript, c.layout);
    ASSERT_NE(menu.m_xmlSheets, nullptr);
    EXPECT_EQ(menu.m_xmlSheets->GetCityInfo(true, ObjInfo(kCityFenholt)).GetName(), "Fenholt");
    // The menu's store gets its life-stage months when it is built.
    EXPECT_EQ(menu.m_xmlSheets->GetCachedAgeGroupMonths(0), menu.m_xmlSheets->GetAgeGroupMonths("baby"));
    EXPECT_GT(menu.m_xmlSheets->GetCachedAgeGroupMonths(5), 0);
  }
  g_languageScript = before;
}

TEST_F(MainMenuStoreTest, TheDebugFlagOfTheVersionFileReachesTheIndicatorTexts) {
  OptionsFile options;
  for (const bool debug : {false, true}) {
    SCOPED_TRACE(debug);
    WriteTextFile("data/version.txt", debug ? "0.0100\n1\n" : "0.0100\n0\n");
    {
      UIMainMenu menu;
      menu.m_optionsFile = &options;
      menu.InitMainMenu();
      ASSERT_NE(menu.m_optionsData, nullptr);
      EXPECT_EQ(menu.m_optionsData->a_isDebug, debug);
      EXPECT_EQ(SignSymbolsText(1, 2.2f), debug ? "2.200" : "@BLUE@+++@@");
      // The switch toggled during play: the texts follow.
      menu.m_optionsData->a_isDebug = !debug;
      EXPECT_EQ(SignSymbolsText(1, 2.2f), debug ? "@BLUE@+++@@" : "2.200");
      menu.m_optionsData->a_isDebug = true;
    }
    // The menu's record is gone with the menu: the normal display again.
    EXPECT_FALSE(IsDebugDisplay());
  }
}

TEST_F(MainMenuStoreTest, RebuildingReplacesTheStore) {
  OptionsFile options;
  UIMainMenu menu;
  menu.m_optionsFile = &options;
  menu.InitMainMenu();
  const XMLSheets* first = menu.m_xmlSheets;
  ASSERT_NE(first, nullptr);
  WriteTextFile(kModsActivePath, "fenholtSeafood\n");
  CopySourceTree("modsLocal");
  UIMainMenu::CreateMainMenuXMLSheets(&menu, kCityFenholt);
  ASSERT_NE(menu.m_xmlSheets, nullptr);
  EXPECT_EQ(menu.m_xmlSheets->GetWareInfo(true, ObjInfo(20104)).GetName(), "Pickled samphire");
}

}  // namespace
