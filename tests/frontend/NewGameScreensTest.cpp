// The new-game road headless on the shipped content: difficulty, city and
// its information tabs, then the household and the start; and the
// difficulty screen over a running game.
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <algorithm>

#include <cstdlib>

#include <string>
#include <vector>

#include "core/OptionsFile.h"
#include "core/XMLSheets.h"
#include "frontend/UIMainMenu.h"
#include "people/CharStack.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "core/XMLInfo.h"
#include "platform/engine/ui/CheckBox.h"
#include "platform/engine/ui/TextField.h"
#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/Slider.h"
#include "tests/frontend/MenuFixture.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UISlider.h"
#include "ui/hud/UIDash.h"
#include "ui/hud/UITopDash.h"
#include "world/GameData.h"
#include "scene/TileEngine.h"

namespace {

constexpr int kPresetCalm = 15001;
constexpr int kPresetPlain = 15002;
constexpr int kPresetRough = 15003;

class NewGameScreensTest : public MenuFixture {
 protected:
  static bool IsWhite(const std::shared_ptr<UIButton>& button) {
    const engine::Color3B colour = button->a_back->getColor();
    return colour.r == 255 && colour.g == 255 && colour.b == 255;
  }
  static std::vector<int> Positions(const UINewGame& screen) {
    std::vector<int> positions;
    for (const auto& slider : screen.GetDifficultySliders()) positions.push_back(slider->a_slider->getPercent());
    return positions;
  }
  static std::vector<std::string> ValueTexts(const UINewGame& screen) {
    std::vector<std::string> texts;
    for (const auto& slider : screen.GetDifficultySliders()) texts.push_back(slider->a_valueLabel->getString());
    return texts;
  }
};

TEST(NewGameGrid, SliderPositionsAreTheNearestGridPointWithinTheSlider) {
  const struct {
    float value, minimum, step;
    int positions, expected;
  } cases[] = {
      {1.0f, 0.0f, 0.05f, 40, 20},  {1.0f, 0.75f, 0.01f, 50, 25}, {1.03f, 0.0f, 0.05f, 40, 21},
      {0.5f, 0.75f, 0.01f, 50, 0},  {9.0f, 0.0f, 0.05f, 40, 40},  {0.91f, 0.75f, 0.01f, 50, 16},
      {-1.0f, 0.0f, 0.05f, 40, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(UINewGame::SliderPositionOf(c.value, c.minimum, c.step, c.positions), c.expected);
  }
}

TEST(NewGameGrid, CityThumbnailsFitTheirBoxAndGiveTheMapSize) {
  EXPECT_FLOAT_EQ(UINewGame::CityThumbnailScale(600.0f, 200.0f), 0.5f);
  EXPECT_FLOAT_EQ(UINewGame::CityThumbnailScale(150.0f, 100.0f), 1.0f);
  EXPECT_FLOAT_EQ(UINewGame::CityThumbnailScale(300.0f, 400.0f), 0.5f);
  EXPECT_EQ(UINewGame::CityMapTiles(300.0f, 195.0f), std::make_pair(60, 50));
  EXPECT_EQ(UINewGame::CityInfoValueText(1.0f, 1), "x1.00");
  EXPECT_EQ(UINewGame::CityInfoValueText(0.125f, 2), "12.50%");
  EXPECT_EQ(UINewGame::CityInfoValueText(0.5f, 7), "");
  // A share of a zero sum is not a number: a dash, never "nan".
  EXPECT_EQ(UINewGame::CityInfoValueText(std::nanf(""), 2), "-");
}

TEST(NewGameGrid, CityButtonsFillColumnsOfFive) {
  const float s = 1.0f;
  const float row = 48.0f;  // integer part of 48.75
  const struct {
    int index;
    float x, y;
  } cases[] = {{0, 0, 0}, {4, 0, -4 * row}, {5, 325, 0}, {9, 325, -4 * row}, {10, 650, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    const engine::Vec2 at = UINewGame::CityButtonPosition(c.index, s);
    EXPECT_FLOAT_EQ(at.x, c.x);
    EXPECT_FLOAT_EQ(at.y, c.y);
  }
}

TEST(NewGameEditorRules, AgeSliderBirthdayArrowsAndPreferenceArrows) {
  // The slider keeps the months past the year.
  EXPECT_EQ(UINewGame::AgeAfterSliderYears(216, 30), 360);
  EXPECT_EQ(UINewGame::AgeAfterSliderYears(227, 30), 371);
  const struct {
    int age;
    bool right;
    int expected;
  } birthdays[] = {{216, true, 227}, {227, false, 216}, {220, true, 219}, {220, false, 221}, {227, true, 226}};
  for (const auto& c : birthdays) {
    SCOPED_TRACE(c.age);
    const int moved = UINewGame::AgeAfterBirthdayArrow(c.age, c.right);
    EXPECT_EQ(moved, c.expected);
    EXPECT_EQ(moved / 12, c.age / 12);  // the whole years stay
  }
  // The label's month: 12 - age mod 12, December for 12.
  EXPECT_EQ(GetMonthsToBirthday(216), 12);
  EXPECT_EQ(GetMonthsToBirthday(227), 1);
  const struct {
    int level;
    bool up;
    int expected;
  } arrows[] = {{-1, true, 1}, {1, false, -1}, {3, true, 3}, {-3, false, -3}, {2, true, 3}, {0, true, 1}};
  for (const auto& c : arrows) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(UINewGame::PreferenceAfterArrow(c.level, c.up), c.expected);
  }
}

TEST_F(NewGameScreensTest, DifficultyPresetsSlidersAndTheExactMatchHighlight) {
  UIMainMenu& menu = Menu();
  menu.OnClickNewGame();
  UINewGame& screen = menu.m_uiNewGame;
  ASSERT_TRUE(screen.GetRoot()->isVisible());
  EXPECT_FALSE(menu.m_choiceLayout->isVisible());
  EXPECT_EQ(screen.GetTitleText(), menu.Translate("difficultySet"));
  EXPECT_EQ(screen.GetDifficultyButtons().size(), 4u);
  ASSERT_NE(screen.GetNextButton(), nullptr);
  EXPECT_EQ(screen.GetResumeButton(), nullptr);
  // Defaults 1.0: positions 20, 20, 20, 25, "x1.00", and the preset of exactly these values lit.
  EXPECT_EQ(Positions(screen), (std::vector<int>{20, 20, 20, 25}));
  EXPECT_EQ(ValueTexts(screen), (std::vector<std::string>(4, "x1.00")));
  EXPECT_EQ(screen.GetSelectedDifficulty(), kPresetPlain);
  EXPECT_TRUE(IsWhite(screen.GetDifficultyButtons().at(kPresetPlain)));
  EXPECT_FALSE(IsWhite(screen.GetDifficultyButtons().at(kPresetCalm)));

  screen.ApplyDifficultyPreset(kPresetRough);
  const CustomData& settings = menu.m_newGameSettings;
  EXPECT_FLOAT_EQ(settings.a_badStatusModifier, 1.5f);
  EXPECT_FLOAT_EQ(settings.a_pointsChangeModifier, 1.25f);
  EXPECT_FLOAT_EQ(settings.a_industryStabilityModifier, 1.5f);
  EXPECT_FLOAT_EQ(settings.a_businessRevenueModifier, 0.9f);
  EXPECT_EQ(Positions(screen), (std::vector<int>{30, 25, 30, 15}));
  EXPECT_EQ(screen.GetSelectedDifficulty(), kPresetRough);

  // One step of the 0.01 grid is stored (not lost to rounding) and the highlight goes...
  screen.MoveDifficultySlider(3, 16);
  EXPECT_FLOAT_EQ(settings.a_businessRevenueModifier, 0.91f);
  EXPECT_EQ(screen.GetSelectedDifficulty(), 0);
  // ... and comes back with the step back.
  screen.MoveDifficultySlider(3, 15);
  EXPECT_EQ(settings.a_businessRevenueModifier, 0.9f);
  EXPECT_EQ(screen.GetSelectedDifficulty(), kPresetRough);
  // One step of the 0.05 grid too.
  screen.MoveDifficultySlider(0, 31);
  EXPECT_FLOAT_EQ(settings.a_badStatusModifier, 1.55f);

  // A value off the grid shows at the nearest point and stays as it is
  // until its own slider moves: nothing else overwrites it.
  menu.m_newGameSettings.a_pointsChangeModifier = 1.03f;
  screen.CreateDifficultySliders();
  EXPECT_EQ(Positions(screen)[1], 21);
  EXPECT_EQ(ValueTexts(screen)[1], "x1.05");
  screen.MoveDifficultySlider(0, 31);
  screen.MoveDifficultySlider(1, 21);
  EXPECT_FLOAT_EQ(settings.a_pointsChangeModifier, 1.03f);
  screen.MoveDifficultySlider(1, 22);
  EXPECT_FLOAT_EQ(settings.a_pointsChangeModifier, 1.1f);
}

TEST_F(NewGameScreensTest, TheRoadRunsDifficultyCityHouseholdStart) {
  UIMainMenu& menu = Menu();
  menu.OnClickNewGame();
  UINewGame& screen = menu.m_uiNewGame;
  screen.ApplyDifficultyPreset(kPresetRough);
  screen.CreateCitySelectionScreen();
  // The first opening chooses the lowest city id, lit, on its overview.
  const std::map<int, XMLInfo>& cities = menu.m_xmlSheets->GetKindIndex(kKindCity);
  ASSERT_FALSE(cities.empty());
  const int firstCity = cities.begin()->first;
  EXPECT_EQ(menu.m_newGameSettings.a_cityObjInfoID, firstCity);
  ASSERT_EQ(screen.GetCityButtons().size(), cities.size());
  EXPECT_TRUE(IsWhite(screen.GetCityButtons().at(firstCity)));
  EXPECT_EQ(screen.GetCityTab(), "TabOverview");
  EXPECT_EQ(screen.GetCityTabButtons().size(), 4u);
  ASSERT_FALSE(screen.GetCityTabLines().empty());
  EXPECT_EQ(screen.GetCityTabLines().front().rfind(cities.begin()->second.GetName(), 0), 0u);
  // Fenholt's map is 64 by 64 tiles, as the game makes it from its picture (not from the rounded thumbnail).
  EXPECT_EQ(screen.GetCityTabLines().back(), menu.Translate("mapSize") + " 64 x 64");
  EXPECT_EQ(screen.GetCityTabLines().front().rfind("Fenholt - Quill Marsh - Fen Coast\n\nA harbour town", 0), 0u)
      << screen.GetCityTabLines().front();

  // Previous keeps the modifiers; next comes back to the same city.
  screen.CreateDifficultyScreen(&menu.m_newGameSettings, false);
  EXPECT_EQ(screen.GetSelectedDifficulty(), kPresetRough);
  screen.CreateCitySelectionScreen();
  EXPECT_EQ(menu.m_newGameSettings.a_cityObjInfoID, firstCity);

  screen.CreateHouseholdScreen();
  ASSERT_EQ(menu.m_newGameSettings.a_customCharacters.size(), 1u);
  screen.OnClickStart();
  ASSERT_NE(Game(), nullptr);
  const CustomData& played = Game()->infoGen.a_gameData->a_customData;
  EXPECT_EQ(played.a_cityObjInfoID, firstCity);
  EXPECT_FLOAT_EQ(played.a_badStatusModifier, 1.5f);
  EXPECT_FLOAT_EQ(played.a_businessRevenueModifier, 0.9f);
}

TEST_F(NewGameScreensTest, CityTabsShowTheEconomyModsAndSitesAndKeepTheTab) {
  UIMainMenu& menu = Menu();
  menu.OnClickNewGame();
  UINewGame& screen = menu.m_uiNewGame;
  screen.CreateCitySelectionScreen();
  const int city = menu.m_newGameSettings.a_cityObjInfoID;

  screen.ShowCityEconomy(city);
  EXPECT_EQ(screen.GetCityTab(), "TabEconomy");
  const std::vector<std::string>& economy = screen.GetCityTabLines();
  ASSERT_FALSE(economy.empty());
  EXPECT_EQ(economy.front(), menu.Translate("cityPolicy"));
  // The shares of the industries add up to 100 %.
  double percent = 0.0;
  for (const std::string& line : economy) {
    if (!line.empty() && line.back() == '%') percent += std::stod(line);
  }
  EXPECT_NEAR(percent, 100.0, 0.1);
  for (const std::string& line : economy) EXPECT_EQ(line.find("nan"), std::string::npos) << line;
  EXPECT_NE(std::find(economy.begin(), economy.end(), menu.Translate("cityCurrency") + ": mk (FH)"), economy.end());

  // No city mod folder and no active mod: the note that none applies.
  screen.ShowCityMods(city);
  EXPECT_EQ(screen.GetCityTabLines(), std::vector<std::string>{menu.Translate("noCityModsApplied")});

  // Fixed sites first, then the spawnable ones, repeats shown.
  screen.ShowCitySites(city);
  const XMLInfo record = menu.m_xmlSheets->GetCityInfo(true, ObjInfo(city));
  const std::vector<ObjInfo> fixed = menu.m_xmlSheets->GetObjInfoListWithGroups(record, 0, "siteFixed", "site", "siteGroup");
  const std::vector<ObjInfo> spawns =
      menu.m_xmlSheets->GetObjInfoListWithGroups(record, 0, "siteSpawns", "site", "siteGroup");
  ASSERT_EQ(screen.GetCityTabLines().size(), fixed.size() + spawns.size());
  EXPECT_EQ(screen.GetCityTabLines().front(), menu.m_xmlSheets->GetSiteInfo(true, fixed.front()).GetName());

  // The shown tab outlives the screens and is shown again for the city.
  screen.CreateHouseholdScreen();
  screen.CreateCitySelectionScreen();
  EXPECT_EQ(screen.GetCityTab(), "TabSites");
}

TEST_F(NewGameScreensTest, PresetsAreBalancedToTheBudgetAndTheEditorEditsTheRecord) {
  UIMainMenu& menu = Menu();
  menu.OnClickNewGame();
  UINewGame& screen = menu.m_uiNewGame;
  screen.CreateCitySelectionScreen();
  screen.CreateHouseholdScreen();
  XMLSheets& sheets = *screen.GetNewGameSheets();
  const std::map<int, int> defaults = sheets.GetPreferenceDefaults();
  // Every preset leaves a level for every preference tag, within its bounds;
  // a balanced draw ends with 0..2 points left.
  const struct {
    int preset, bound;
  } presets[] = {{0, 1}, {1, 1}, {2, 2}, {3, 3}, {4, 3}, {5, 3}};
  for (const auto& c : presets) {
    SCOPED_TRACE(c.preset);
    int balanced = 0;
    for (int draw = 0; draw < 20; ++draw) {
      const std::map<int, int> levels = UINewGame::DrawPresetPreferences(sheets, c.preset, menu.m_menuRand);
      ASSERT_EQ(levels.size(), defaults.size());
      for (const auto& [tag, level] : levels) {
        EXPECT_NE(level, 0);
        EXPECT_LE(std::abs(level), 3);
        if (c.preset <= 1) {
          EXPECT_LE(std::abs(level), c.bound);
        }
      }
      const int points = GetPreferencePointsLeft(sheets, levels);
      if (points >= 0 && points <= 2) ++balanced;
    }
    if (c.preset <= 1) {
      EXPECT_GT(balanced, 0);
    }
  }

  const int id = screen.GetSelectedCharacterID();
  screen.CreateCharacterEditor(id);
  CharStack& character = menu.m_newGameSettings.a_customCharacters.at(id);
  EXPECT_EQ(screen.GetPresetButtons().size(), 6u);
  EXPECT_EQ(screen.GetPreferenceRows().size(), character.m_preferences.size());
  EXPECT_EQ(screen.GetPreferencePointsText(),
            menu.Translate("preferencePoints", "NUMBERPOINTS",
                           std::to_string(GetPreferencePointsLeft(sheets, character.m_preferences))));
  // A preset click gives every tag a level and records the preset.
  screen.OnClickPreset(id, 3);
  EXPECT_EQ(character.a_presetID, 3);
  EXPECT_EQ(character.m_preferences.size(), defaults.size());
  // An arrow clears the preset.
  const int tag = character.m_preferences.begin()->first;
  const int before = character.m_preferences.begin()->second;
  screen.OnClickPreferenceArrow(id, tag, true);
  EXPECT_EQ(character.a_presetID, 0);
  EXPECT_EQ(character.GetPreference(tag), UINewGame::PreferenceAfterArrow(before, true));

  // Names typed, age and birthday moved: the record follows at once.
  screen.CreateCharacterEditor(id);
  ASSERT_NE(screen.GetFirstNameField(), nullptr);
  screen.StoreTypedName(true, "Wren");
  screen.StoreTypedName(false, "Tallow");
  EXPECT_EQ(character.a_name, std::make_pair(std::string("Wren"), std::string("Tallow")));
  character.a_ageMonths = 216;
  screen.CreateCharacterEditor(id);
  EXPECT_EQ(screen.GetAgeSlider()->a_slider->getPercent() + static_cast<int>(screen.GetAgeSlider()->a_minimum), 18);
  EXPECT_EQ(screen.GetBirthdayText(), sheets.GetMonthName(12, false));
  screen.SetCharacterYears(id, 30);
  EXPECT_EQ(character.a_ageMonths, 360);
  screen.MoveBirthday(id, true);
  EXPECT_EQ(character.a_ageMonths, 371);
  EXPECT_EQ(screen.GetBirthdayText(), sheets.GetMonthName(1, false));
  // The typed name survives the age change.
  EXPECT_EQ(character.a_name.first, "Wren");

  // The schooling boxes follow the age rule and store 600 or 0.
  screen.CreateCharacterEditor(id);
  ASSERT_FALSE(screen.GetExperienceChecks().empty());
  for (const auto& [edu, box] : screen.GetExperienceChecks()) {
    const bool expected = UINewGame::EducationCheckedForAge(sheets.GetEduInfo(true, ObjInfo(edu)), 371);
    EXPECT_EQ(box->isSelected(), expected) << edu;
    EXPECT_EQ(character.m_startingExperience.at(edu), expected ? 600 : 0) << edu;
  }
  const int edu = screen.GetExperienceChecks().begin()->first;
  const bool was = character.m_startingExperience.at(edu) > 0;
  screen.SetStartingExperience(id, edu, !was);
  EXPECT_EQ(character.m_startingExperience.at(edu), was ? 0 : 600);

  // The dice: a new look, age and name; preferences and preset stay.
  const std::map<int, int> kept = character.m_preferences;
  screen.RandomiseLook(id);
  EXPECT_EQ(character.m_preferences, kept);
  EXPECT_EQ(character.a_presetID, 0);
  EXPECT_GE(character.a_ageMonths, 216);
  EXPECT_LE(character.a_ageMonths, 227);
  EXPECT_EQ(character.a_charID, id);

  // Started, the game's household is the one edited.
  character.a_name = {"Wren", "Tallow"};
  character.a_ageMonths = 30 * 12 + 4;
  // No likes or dislikes: the whole budget left, so nothing blocks the start.
  character.m_preferences.clear();
  screen.CreateStartBar();
  ASSERT_EQ(screen.GetStartProblems(), "");
  screen.OnClickStart();
  ASSERT_NE(Game(), nullptr);
  bool found = false;
  for (const int person : Game()->infoGen.a_peopleM->GetPersonIDs()) {
    const CharStack& played = Game()->infoGen.a_peopleM->GetPerson(person)->m_charStack;
    if (played.a_name.first == "Wren" && played.a_name.second == "Tallow") {
      found = true;
      EXPECT_EQ(played.a_ageMonths / 12, 30);
    }
  }
  EXPECT_TRUE(found);
}

TEST(NewGameEditorRules, SchoolingIsCheckedFromItsAgeOn) {
  tinyxml2::XMLDocument doc;
  doc.Parse("<educations><education><id>7</id><stats active=\"1\" newGameCheckMinAge=\"6\"/></education></educations>");
  XMLInfo education;
  education.a_objInfo = ObjInfo(7);
  education.a_xmlDoc = &doc;
  education.a_kind = "education";
  EXPECT_TRUE(UINewGame::EducationCheckedForAge(education, 72));
  EXPECT_TRUE(UINewGame::EducationCheckedForAge(education, 900));
  EXPECT_FALSE(UINewGame::EducationCheckedForAge(education, 71));
}

TEST_F(NewGameScreensTest, TheTopBarChangesTheRunningGamesDifficulty) {
  UIMainMenu& menu = Menu();
  menu.OnClickNewGame();
  menu.m_uiNewGame.CreateCitySelectionScreen();
  menu.m_uiNewGame.CreateHouseholdScreen();
  menu.m_uiNewGame.OnClickStart();
  ASSERT_NE(Game(), nullptr);
  engine::Director::getInstance()->mainLoop(0.016);
  Game()->infoGen.a_ui->m_topDash->OnClickDifficulty();
  engine::Director::getInstance()->mainLoop(0.016);
  UINewGame& screen = menu.m_uiNewGame;
  EXPECT_TRUE(menu.m_isInGame);
  EXPECT_EQ(screen.GetTitleText(), menu.Translate("difficultyChange"));
  ASSERT_NE(screen.GetResumeButton(), nullptr);
  EXPECT_EQ(screen.GetNextButton(), nullptr);
  EXPECT_EQ(screen.GetPreviousButton(), nullptr);
  screen.ApplyDifficultyPreset(kPresetCalm);
  const CustomData& played = Game()->infoGen.a_gameData->a_customData;
  EXPECT_FLOAT_EQ(played.a_pointsChangeModifier, 0.5f);
  EXPECT_FLOAT_EQ(played.a_businessRevenueModifier, 1.2f);
  // The next new game's record is not the game's.
  EXPECT_FLOAT_EQ(menu.m_newGameSettings.a_pointsChangeModifier, 1.0f);
  menu.ResumeGame();
  engine::Director::getInstance()->mainLoop(0.016);
  EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), Game());
}

TEST_F(NewGameScreensTest, TheMenusCharacterEditorChangesLooksFromTheHouseholdAndFromAGame) {
  UIMainMenu& menu = Menu();
  menu.OnClickNewGame();
  UINewGame& screen = menu.m_uiNewGame;
  screen.CreateCitySelectionScreen();
  screen.CreateHouseholdScreen();
  const int id = screen.GetSelectedCharacterID();
  CharStack& character = menu.m_newGameSettings.a_customCharacters.at(id);
  UIMainCharEdit& editor = menu.m_charEdit;
  // Back without a change leaves the household as it was.
  editor.OpenCharEdit(&character, screen.GetNewGameSheets(), UIMainCharEdit::kNewGameEditAction, false);
  EXPECT_TRUE(editor.IsOpen());
  EXPECT_FALSE(screen.GetRoot()->isVisible());
  EXPECT_EQ(editor.GetTabButtons().size(), 10u);
  EXPECT_FALSE(editor.HasAppearanceChanged());
  editor.ClearContent();

  editor.OpenCharEdit(&character, screen.GetNewGameSheets(), UIMainCharEdit::kNewGameEditAction, false);
  // Hair colour: the body stores it for the hair and the hair at the back.
  editor.OnClickEditTab("15101", UIMainCharEdit::kEditHairColour, 89951);
  EXPECT_EQ(editor.GetSelectedTab(), "15101");
  ASSERT_FALSE(editor.GetChoiceButtons().empty());
  const int colourTag = editor.GetChoiceButtons().begin()->first;
  editor.ChooseColour(89951, colourTag, "hair");
  const engine::Color3B colour =
      ReadColourFromData(screen.GetNewGameSheets()->GetTagInfo(true, ObjInfo(colourTag)), "stats", "hair");
  EXPECT_EQ(character.m_bodyStack.GetPartColour(89951), colour);
  EXPECT_EQ(character.m_bodyStack.GetPartColour(89950), colour);
  EXPECT_TRUE(editor.HasAppearanceChanged());
  // A body part's variants, and the sex.
  editor.OnClickEditTab("89911", UIMainCharEdit::kEditBody, 89911);
  ASSERT_FALSE(editor.GetChoiceButtons().empty());
  const int face = editor.GetChoiceButtons().rbegin()->first;
  editor.ChooseBodyType(89911, face);
  EXPECT_EQ(character.m_bodyStack.a_chosenParts.at(89911), face);
  editor.OnClickEditTab("15103", UIMainCharEdit::kEditSex, 0);
  EXPECT_EQ(editor.GetChoiceButtons().size(), 2u);
  editor.ChooseSex(1);
  EXPECT_EQ(character.a_XChromosomes, 1);
  // A tab of an unknown kind only moves the glow.
  editor.OnClickEditTab("9", 5, 0);
  EXPECT_TRUE(editor.GetChoiceButtons().size() == 2u);

  // Back: the household screen shows again and follows the change.
  menu.m_charEdit.TakeAppearanceChanged();
  editor.ChooseSex(2);
  ASSERT_NE(editor.GetCloseButton(), nullptr);
  EXPECT_EQ(editor.GetCloseButton()->a_label->getString(), menu.Translate("back"));
  screen.GetRoot()->setVisible(true);
  editor.ClearContent();
  screen.SelectCharacter(id);
  EXPECT_FALSE(editor.IsOpen());

  // In a game: the person's own record, resume, and the flag is taken.
  screen.OnClickStart();
  ASSERT_NE(Game(), nullptr);
  engine::Director::getInstance()->mainLoop(0.016);
  const std::shared_ptr<Person> person =
      Game()->infoGen.a_peopleM->GetPerson(Game()->infoGen.a_peopleM->GetPersonIDs().front());
  Game()->OpenCharEditMenu(person->m_charStack, 70227);
  engine::Director::getInstance()->mainLoop(0.016);
  EXPECT_TRUE(menu.m_isInGame);
  EXPECT_TRUE(editor.IsOpen());
  EXPECT_EQ(editor.GetTabButtons().size(), 3u);
  EXPECT_EQ(editor.GetCloseButton()->a_label->getString(), menu.Translate("resume"));
  editor.ChooseSex(person->m_charStack.a_XChromosomes == 1 ? 2 : 1);
  menu.ResumeGame();
  // The selector's faces follow the new looks at the dashboard's next update.
  ASSERT_NE(Game()->infoGen.a_ui->m_dash, nullptr);
  EXPECT_TRUE(Game()->infoGen.a_ui->m_dash->m_charSelectDirty);
  engine::Director::getInstance()->mainLoop(0.016);
  EXPECT_FALSE(editor.HasAppearanceChanged());
  EXPECT_FALSE(editor.IsOpen());
  EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), Game());
}

}  // namespace
