// The main menu headless on the shipped content: start-up, the first game
// ever, the household screen, starting, resuming and leaving, and the save,
// load and delete screens.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "core/OptionsFile.h"
#include "core/XMLSheets.h"
#include "finance/PFM.h"
#include "frontend/UIMainMenu.h"
#include "people/CharStack.h"
#include "people/PeopleM.h"
#include "platform/engine/Director.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/TextField.h"
#include "tests/frontend/MenuFixture.h"
#include "ui/framework/UIButton.h"
#include "world/CityIds.h"
#include "world/Counter.h"
#include "scene/TileEngine.h"

namespace {

namespace fs = boost::filesystem;

class MainMenuScreensTest : public MenuFixture {
 protected:
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine::Director::getInstance()->mainLoop(0.016);
  }
  // A folder under "saves" that the screens count as a save of that time.
  static void MakeSave(const std::string& name, long long time, const std::string& version = "") {
    fs::create_directories("saves/" + name);
    WriteTextFile("saves/" + name + "/misc.txt", "x");
    if (!version.empty()) WriteTextFile("saves/" + name + "/version.txt", version);
    fs::last_write_time("saves/" + name + "/misc.txt", static_cast<std::time_t>(time));
  }
  std::size_t Scenes() const { return engine::Director::getInstance()->getSceneStackSize(); }
  // The heights between the shown buttons of the main choice, top down.
  static std::vector<float> ShownButtonSteps(const UIMainMenu& menu) {
    std::vector<float> heights;
    for (const auto& button : {menu.m_newGameButton, menu.m_resumeButton, menu.m_saveButton, menu.m_loadButton,
                               menu.m_optionsButton, menu.m_modsButton, menu.m_exitButton}) {
      if (button->a_back->isVisible()) heights.push_back(button->a_back->getPositionY());
    }
    std::vector<float> steps;
    for (std::size_t i = 1; i < heights.size(); ++i) steps.push_back(std::round(heights[i - 1] - heights[i]));
    return steps;
  }
  // The panel's room above the first shown button and below the last, rounded to pixels.
  static std::pair<float, float> PanelRoom(const UIMainMenu& menu) {
    float top = -1e9f, bottom = 1e9f;
    for (const auto& button : {menu.m_newGameButton, menu.m_resumeButton, menu.m_saveButton, menu.m_loadButton,
                               menu.m_optionsButton, menu.m_modsButton, menu.m_exitButton}) {
      if (!button->a_back->isVisible()) continue;
      top = std::max(top, button->a_back->getBoundingBox().getMaxY());
      bottom = std::min(bottom, button->a_back->getBoundingBox().getMinY());
    }
    const engine::Rect panel = menu.m_choicePanel->getBoundingBox();
    return {std::round(panel.getMaxY() - top), std::round(bottom - panel.getMinY())};
  }
};

TEST_F(MainMenuScreensTest, StartUpMakesTheServicesOnceAndShowsTheMainChoice) {
  UIMainMenu& menu = Menu();
  const std::vector<std::string> lines = TakeLines();
  EXPECT_EQ(LinesStartingWith(lines, "CreateMainMenuXMLSheets").size(), 1u);
  EXPECT_TRUE(HasLine(lines, "Steam inactive!"));
  for (const void* service : {static_cast<const void*>(menu.m_optionsData), static_cast<const void*>(menu.m_xmlSheets),
                              static_cast<const void*>(menu.m_textureM), static_cast<const void*>(menu.m_audioM),
                              static_cast<const void*>(menu.m_shaderM), static_cast<const void*>(menu.m_timerM),
                              static_cast<const void*>(menu.m_uiFactory), static_cast<const void*>(menu.m_keyMap)}) {
    EXPECT_NE(service, nullptr);
  }
  // A plain start shows the menu: no game, no resume or save.
  EXPECT_EQ(Game(), nullptr);
  EXPECT_TRUE(menu.m_choiceLayout->isVisible());
  EXPECT_FALSE(menu.m_resumeButton->a_back->isVisible());
  EXPECT_FALSE(menu.m_saveButton->a_back->isVisible());
  EXPECT_TRUE(menu.m_newGameButton->a_back->isVisible());
  EXPECT_EQ(menu.m_xmlSheets->Translate("newGame"), menu.m_newGameButton->a_label->getString());
  // The column closes over the two missing buttons: five buttons one step apart, no gap.
  const float step = std::round(UIMainMenu::kMainButtonStep * menu.UIScale());
  EXPECT_EQ(ShownButtonSteps(menu), std::vector<float>(4, step));
  // The panel behind them ends below the last as far as it begins above the first.
  const auto [above, below] = PanelRoom(menu);
  EXPECT_GT(above, 0.0f);
  EXPECT_EQ(below, above);
}

TEST_F(MainMenuScreensTest, OptionsOutOfRangeOrMissingTakeSaneValues) {
  const struct {
    const char* scale;
    float expected;
  } cases[] = {{"0", 0.5f}, {"-3", 0.5f}, {"1.5", 1.5f}, {"1000", 2.0f}, {"nan", 1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    m_optionsFile->SetOptionText("display", "uiScale", c.scale);
    OptionsData options;
    UIMainMenu::FillOptionsData(options, *m_optionsFile, false);
    EXPECT_FLOAT_EQ(options.a_uiScale, c.expected);
  }
  // A key the file lacks keeps its default.
  tinyxml2::XMLElement* gameplay = m_optionsFile->GetDocument().RootElement()->FirstChildElement("gameplay");
  gameplay->DeleteChild(gameplay->FirstChildElement("enableTutorial"));
  m_optionsFile->GetDocument().RootElement()->FirstChildElement("display")->DeleteChild(
      m_optionsFile->GetDocument().RootElement()->FirstChildElement("display")->FirstChildElement("tooltipTimer"));
  OptionsData options;
  UIMainMenu::FillOptionsData(options, *m_optionsFile, false);
  EXPECT_TRUE(options.a_enableTutorial);
  EXPECT_EQ(options.a_tooltipTimer, 10);
  // An unchanged value does not write the file again.
  m_optionsFile->SetOptionInt("gameplay", "firstTimeEver", 0);
  const std::time_t written = fs::last_write_time(kOptionsPath);
  fs::last_write_time(kOptionsPath, written - 100);
  m_optionsFile->SetOptionInt("gameplay", "firstTimeEver", 0);
  EXPECT_EQ(fs::last_write_time(kOptionsPath), written - 100);
}

TEST_F(MainMenuScreensTest, TheFirstGameEverStartsAtOnceAndTheSecondPressShowsTheHousehold) {
  UIMainMenu& menu = Menu(1.0f);
  menu.OnClickNewGame();
  ASSERT_NE(Game(), nullptr);
  EXPECT_EQ(Game()->infoGen.a_gameData->a_customData.a_cityObjInfoID, kCityFenholt);
  EXPECT_EQ(Game()->infoGen.a_peopleM->GetPersonIDs().size(), 1u);
  EXPECT_EQ(OptionsFile().GetOptionFloat("gameplay", "firstTimeEver"), 0.0f);
  // The character went into the game: no editor of it is built behind it,
  // with the city's store it would read.
  std::this_thread::sleep_for(std::chrono::milliseconds(UINewGame::kEditorDelayMs + 10));
  menu.m_uiNewGame.UpdateUINewGame();
  EXPECT_EQ(menu.m_uiNewGame.GetFirstNameField(), nullptr);
  EXPECT_EQ(menu.m_uiNewGame.GetNewGameSheets(), nullptr);
  Frames(2);
  EXPECT_EQ(Scenes(), 2u);
  EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), Game());

  // Escape, resume, Escape, resume: the stack stays [menu, game].
  for (int round = 0; round < 2; ++round) {
    Game()->OpenMainMenu();
    Frames(1);
    EXPECT_EQ(Scenes(), 3u);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), m_menu);
    EXPECT_TRUE(menu.m_resumeButton->a_back->isVisible());
    EXPECT_EQ(ShownButtonSteps(menu), std::vector<float>(6, std::round(UIMainMenu::kMainButtonStep * menu.UIScale())));
    EXPECT_EQ(PanelRoom(menu).second, PanelRoom(menu).first);  // grown to hold all seven
    menu.ResumeGame();
    Frames(1);
    EXPECT_EQ(Scenes(), 2u);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), Game());
  }

  // The second press opens the difficulty screen; its road leads to the
  // household screen with one character of its own.
  Game()->OpenMainMenu();
  Frames(1);
  menu.OnClickNewGame();
  EXPECT_TRUE(menu.m_uiNewGame.GetRoot()->isVisible());
  EXPECT_EQ(menu.m_uiNewGame.GetTitleText(), menu.Translate("difficultySet"));
  menu.m_uiNewGame.CreateCitySelectionScreen();
  menu.m_uiNewGame.CreateHouseholdScreen();
  EXPECT_TRUE(menu.m_uiNewGame.GetRoot()->isVisible());
  EXPECT_EQ(menu.m_uiNewGame.GetHouseholdButtons().size(), 1u);
  EXPECT_EQ(menu.m_uiNewGame.GetSelectedCharacterID(), 1);
}

// A bug report of a first game can be played again: under one seed the first
// game ever gets the same character, however long the menu was shown first
// (its animations draw from the menu's stream every frame).
TEST_F(MainMenuScreensTest, TheFirstGameEverUnderOneSeedGetsTheSameCharacterTwice) {
  setenv("QUILLMARSH_SEED", "4242", 1);
  struct Drawn {
    std::pair<std::string, std::string> name;
    int ageMonths = 0;
    int sex = 0;
    std::map<int, int> preferences;
  };
  std::vector<Drawn> games;
  for (const int framesShown : {1, 40}) {
    UIMainMenu& menu = Menu(1.0f);
    Frames(framesShown);
    menu.OnClickNewGame();
    ASSERT_NE(Game(), nullptr);
    const std::vector<int> ids = Game()->infoGen.a_peopleM->GetPersonIDs();
    ASSERT_EQ(ids.size(), 1u);
    const CharStack& character = Game()->infoGen.a_peopleM->GetPerson(ids.front(), false)->m_charStack;
    games.push_back(Drawn{character.a_name, character.a_ageMonths, character.a_XChromosomes,
                          character.GetPreferences()});
    engine::Director::getInstance()->reset();
    m_menu->release();
    m_menu = nullptr;
  }
  unsetenv("QUILLMARSH_SEED");
  ASSERT_EQ(games.size(), 2u);
  EXPECT_EQ(games[0].name, games[1].name);
  EXPECT_EQ(games[0].ageMonths, games[1].ageMonths);
  EXPECT_EQ(games[0].sex, games[1].sex);
  EXPECT_EQ(games[0].preferences, games[1].preferences);
}

TEST_F(MainMenuScreensTest, TheHouseholdAddsSelectsAndDeletesAndAnEmptyOneCannotStart) {
  UIMainMenu& menu = Menu();
  menu.OnClickNewGame();
  UINewGame& screen = menu.m_uiNewGame;
  screen.CreateCitySelectionScreen();
  screen.CreateHouseholdScreen();
  ASSERT_TRUE(screen.GetRoot()->isVisible());
  ASSERT_NE(screen.GetNewGameSheets(), nullptr);
  // The city screen chose the first city.
  EXPECT_EQ(menu.m_newGameSettings.a_cityObjInfoID, menu.m_xmlSheets->GetKindIndex(kKindCity).begin()->first);
  const std::map<int, CharStack>& household = menu.m_newGameSettings.a_customCharacters;
  ASSERT_EQ(household.size(), 1u);
  const CharStack& first = household.at(1);
  EXPECT_GE(first.a_ageMonths, 216);
  EXPECT_LE(first.a_ageMonths, 238);
  EXPECT_EQ(first.a_presetID, 1);
  EXPECT_EQ(first.a_charID, 1);
  EXPECT_FALSE(first.m_startingExperience.empty());
  for (const auto& [edu, amount] : first.m_startingExperience) EXPECT_EQ(amount, 0) << edu;
  EXPECT_TRUE(screen.GetStartProblems().empty());

  screen.AddRandomCharacter();
  screen.AddRandomCharacter();
  EXPECT_EQ(screen.GetHouseholdButtons().size(), 3u);
  EXPECT_EQ(screen.GetSelectedCharacterID(), 3);
  EXPECT_EQ(screen.GetPendingEditCharacterID(), 3);
  screen.SelectCharacter(2);
  EXPECT_EQ(screen.GetSelectedCharacterID(), 2);
  // Deleting one that is not the lowest leaves the lowest highlighted and the editor empty.
  screen.DeleteCharacter(2);
  EXPECT_EQ(household.count(2), 0u);
  EXPECT_EQ(screen.GetSelectedCharacterID(), 1);
  EXPECT_EQ(screen.GetPendingEditCharacterID(), -1);
  screen.DeleteCharacter(1);
  screen.DeleteCharacter(3);
  EXPECT_TRUE(household.empty());
  EXPECT_NE(screen.GetStartProblems().find(menu.m_xmlSheets->Translate("noCharsCreated")), std::string::npos);
  screen.OnClickStart();
  EXPECT_EQ(Game(), nullptr);
  // Ids are never handed out again.
  screen.AddRandomCharacter();
  EXPECT_EQ(household.begin()->first, 4);
  screen.CreateStartBar();
  EXPECT_TRUE(screen.GetStartProblems().empty());
  screen.OnClickStart();
  ASSERT_NE(Game(), nullptr);
  EXPECT_EQ(Game()->infoGen.a_peopleM->GetPersonIDs().size(), 1u);
  EXPECT_FALSE(screen.GetRoot()->isVisible());
}

TEST_F(MainMenuScreensTest, SaveAsMineLoadItBackAndDeleteIt) {
  UIMainMenu& menu = Menu(1.0f);
  menu.OnClickNewGame();
  ASSERT_NE(Game(), nullptr);
  Game()->RunTick();
  Game()->OpenMainMenu();
  Frames(1);
  // Leaving an unsaved game asks once.
  menu.OnClickNewGame();
  EXPECT_EQ(menu.GetAlertText(), menu.m_xmlSheets->Translate("clickAgainToLeaveGame"));
  EXPECT_FALSE(menu.m_uiNewGame.GetRoot()->isVisible());

  menu.OpenSaveGameMenu(true);
  ASSERT_NE(menu.m_saveNameBox, nullptr);
  // Hostile names are refused before anything is written.
  for (const std::string name : {"..", "../x", "a/b", "CON", "dots..."}) {
    menu.m_saveNameBox->setString(name);
    menu.SubmitSaveName();
    EXPECT_EQ(menu.GetAlertText(), menu.m_xmlSheets->Translate("badFileNameIllegal")) << name;
  }
  EXPECT_FALSE(fs::exists("x"));
  EXPECT_TRUE(menu.IsAlertAnError());
  menu.m_saveNameBox->setString("  Mine ");
  menu.SubmitSaveName();
  EXPECT_EQ(menu.GetAlertText(), menu.m_xmlSheets->Translate("gameSaved"));
  // A save made is no error, and is not drawn as one.
  EXPECT_FALSE(menu.IsAlertAnError());
  ASSERT_TRUE(fs::exists("saves/Mine/misc.txt"));
  ASSERT_EQ(menu.GetSaveRows().count("Mine"), 1u);
  const long long savedTicks = Game()->infoGen.a_counter->uniCount;
  const long long savedCash = Game()->infoGen.a_pfm->m_cashAmtCents;
  // Saving again under the name asks before it replaces the save.
  menu.m_saveNameBox->setString("Mine");
  menu.SubmitSaveName();
  EXPECT_NE(menu.GetAlertText().find(menu.m_xmlSheets->Translate("clickAgainToConfirmOverwrite")), std::string::npos);
  EXPECT_TRUE(menu.IsAlertAnError());

  // The game plays on, then the save is loaded back: the date and cash are those saved.
  menu.ResumeGame();
  Frames(1);
  Game()->RunTick();
  Game()->infoGen.a_pfm->m_cashAmtCents += 12345;
  TileEngine* before = Game();
  Game()->OpenMainMenu();
  Frames(1);
  menu.OpenLoadGameMenu();
  ASSERT_EQ(menu.GetSaveRows().count("Mine"), 1u);
  menu.OnClickLoadGame("Mine");  // asks: the running game is unsaved
  EXPECT_EQ(Game(), before);
  menu.OnClickLoadGame("Mine");
  ASSERT_NE(Game(), before);
  EXPECT_EQ(Game()->infoGen.a_counter->uniCount, savedTicks);
  EXPECT_EQ(Game()->infoGen.a_pfm->m_cashAmtCents, savedCash);
  Frames(2);
  EXPECT_EQ(Scenes(), 2u);
  EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), Game());

  // Delete takes two clicks.
  Game()->OpenMainMenu();
  Frames(1);
  menu.OpenSaveGameMenu(true);
  menu.PickSaveName("Mine");
  menu.OnClickDeleteGame();
  EXPECT_TRUE(fs::exists("saves/Mine"));
  menu.OnClickDeleteGame();
  EXPECT_FALSE(fs::exists("saves/Mine"));
  EXPECT_EQ(menu.GetAlertText(), menu.m_xmlSheets->Translate("saveDeleted", "FILENAME", "Mine"));
  EXPECT_FALSE(menu.IsAlertAnError());
  EXPECT_EQ(menu.GetSaveRows().count("Mine"), 0u);
  menu.OnClickDeleteGame();
  EXPECT_EQ(menu.GetAlertText(), "Error: Mine does not exist");
  EXPECT_TRUE(menu.IsAlertAnError());
}

TEST_F(MainMenuScreensTest, DeleteRefusesHostileNamesAndFoldersThatAreNoSaves) {
  UIMainMenu& menu = Menu();
  MakeSave("Good", 1000);
  fs::create_directories("outside");
  WriteTextFile("outside/misc.txt", "keep");
  fs::create_directories("saves/NoMisc");
  WriteTextFile("saves/NoMisc/other.txt", "keep");
  ASSERT_EQ(::symlink("../outside", "saves/Link"), 0);
  menu.OpenSaveGameMenu(true);
  const std::string names[] = {"..", "../x", "/abs", "a/b", "", std::string(300, 'x'), "Link", "NoMisc", "outside"};
  for (const std::string& name : names) {
    menu.PickSaveName(name);
    menu.OnClickDeleteGame();
    menu.OnClickDeleteGame();
    EXPECT_NE(menu.GetAlertText().find(name.empty() ? "No save name" : ""), std::string::npos) << name;
    EXPECT_EQ(menu.GetAlertText().find(menu.m_xmlSheets->Translate("saveDeleted", "FILENAME", name)),
              std::string::npos)
        << name;
  }
  EXPECT_TRUE(fs::exists("outside/misc.txt"));
  EXPECT_TRUE(fs::exists("saves/NoMisc/other.txt"));
  EXPECT_TRUE(fs::is_symlink("saves/Link"));
  EXPECT_TRUE(fs::exists("saves/Good/misc.txt"));
  // Arming A and then picking B asks again for B; A stays.
  MakeSave("Other", 900);
  menu.PickSaveName("Good");
  menu.OnClickDeleteGame();
  menu.PickSaveName("Other");
  menu.OnClickDeleteGame();
  EXPECT_TRUE(fs::exists("saves/Good"));
  EXPECT_TRUE(fs::exists("saves/Other"));
  // Back disarms.
  menu.ReturnToMainChoice();
  menu.OpenSaveGameMenu(true);
  menu.OnClickDeleteGame();
  EXPECT_TRUE(fs::exists("saves/Other"));
}

TEST_F(MainMenuScreensTest, TheListIsNewestFirstThirtyAPageWithOldVersionsGreyed) {
  const std::string gameVersion = ReadFileLines("data/version.txt", true).front() + "\n";
  for (int i = 0; i < 31; ++i) MakeSave("s" + std::to_string(i), 10000 - i * 10, gameVersion);
  MakeSave("Ancient", 20000, "0.2\n");  // before the breaking version 0.24
  UIMainMenu& menu = Menu();
  menu.OpenLoadGameMenu();
  EXPECT_EQ(menu.GetSaveRows().size(), 30u);
  ASSERT_EQ(menu.GetSaveRows().count("Ancient"), 1u);  // the newest
  EXPECT_EQ(menu.GetSaveRows().count("s29"), 0u);       // the two oldest are on page two
  EXPECT_EQ(menu.GetSaveRows().at("Ancient")->a_back->getOpacity(), UIFactory::kGreyedOpacity);
  EXPECT_NE(menu.GetSaveRows().at("s0")->a_back->getOpacity(), UIFactory::kGreyedOpacity);
  menu.OnClickLoadGame("s0");  // no "mods.txt", a damaged save: the menu stays and says why
  EXPECT_EQ(Game(), nullptr);
  EXPECT_TRUE(menu.IsAlertShown());
}

TEST_F(MainMenuScreensTest, DifferentModsNeedASecondClickOnTheSameSave) {
  MakeSave("A", 100);
  MakeSave("B", 200);
  WriteTextFile("saves/A/mods.txt", "oldMod\n\n");
  WriteTextFile("saves/B/mods.txt", "oldMod\n\n");
  UIMainMenu& menu = Menu();
  menu.OpenLoadGameMenu();
  menu.OnClickLoadGame("A");
  const std::string warning = menu.GetAlertText();
  EXPECT_EQ(warning.find(menu.m_xmlSheets->Translate("warningModsDifferent")), 0u);
  EXPECT_NE(warning.find(menu.m_xmlSheets->Translate("notInActiveMods") + ": No Name Mod\n"), std::string::npos);
  EXPECT_NE(warning.find(menu.m_xmlSheets->Translate("clickAgainToConfirmLoad") + ": A"), std::string::npos);
  menu.OnClickLoadGame("B");  // another save re-arms for that one
  EXPECT_NE(menu.GetAlertText().find(": B"), std::string::npos);
  TakeLines();
  menu.OnClickLoadGame("B");  // the second click loads (and this fake save is refused as damaged)
  EXPECT_TRUE(HasLine(TakeLines(), "New / Loading game: B"));
}

}  // namespace
