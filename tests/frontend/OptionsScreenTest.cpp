// The options screen and its key-binding list headless: sliders and switches
// written to the options file only when they change, the resolution and its
// scale, and keys bound at once into the live key map.
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/OptionsData.h"
#include "core/OptionsFile.h"
#include "frontend/UIMainMenu.h"
#include "platform/engine/Application.h"
#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/CheckBox.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/Slider.h"
#include "tests/frontend/MenuFixture.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIScroll.h"
#include "core/DebugLog.h"
#include "tests/core/DataStoreFixture.h"
#include "ui/framework/UISlider.h"
#include "scene/KeyMap.h"

namespace {

namespace fs = boost::filesystem;
using Key = engine::EventKeyboard::KeyCode;

class OptionsScreenTest : public MenuFixture {
 protected:
  std::string OnDisk(const char* group, const char* key) { return OptionsFile().GetOptionText(group, key); }
};

TEST(OptionsRules, ScaleResolutionAndKeyRows) {
  const struct {
    float height, scale;
  } scales[] = {{720.0f, 720.0f / 1080.0f}, {1080.0f, 1.0f}, {2160.0f, 2.0f}, {400.0f, 0.5f}, {0.0f, 1.0f}};
  for (const auto& c : scales) EXPECT_FLOAT_EQ(UIOptions::UIScaleForHeight(c.height), c.scale) << c.height;
  EXPECT_EQ(UIOptions::ClampResolution(0, true), 0);
  EXPECT_EQ(UIOptions::ClampResolution(-5, true), 0);
  EXPECT_EQ(UIOptions::ClampResolution(9999, true), 9999);
  EXPECT_EQ(UIOptions::ClampResolution(100000, true), 7680);
  EXPECT_EQ(UIOptions::ClampResolution(10, false), 360);
  // Columns of ten: 23 rows give 10, 10 and 3.
  const float row = 45.0f;
  const struct {
    int index;
    float x, y;
  } rows[] = {{0, -455, 130}, {9, -455, 130 - 9 * row}, {10, 0, 130}, {22, 455, 130 - 2 * row}};
  for (const auto& c : rows) {
    const engine::Vec2 at = UIOptions::KeyRowPosition(c.index, 1.0f);
    EXPECT_FLOAT_EQ(at.x, c.x) << c.index;
    EXPECT_FLOAT_EQ(at.y, c.y) << c.index;
  }
  // One name a key: the main keyboard's plus reads back as itself, not as the keypad's.
  const int kpPlus = static_cast<int>(Key::KEY_KP_PLUS);
  const int plus = static_cast<int>(Key::KEY_PLUS);
  EXPECT_EQ(KeyMap::GetUniqueKeyName(kpPlus), "PLUS");
  EXPECT_EQ(KeyMap::FindKeyCode(KeyMap::GetUniqueKeyName(plus)), plus);
  EXPECT_EQ(KeyMap::FindKeyCode(KeyMap::GetUniqueKeyName(kpPlus)), kpPlus);
  for (int code = 0; code < static_cast<int>(KeyMap::GetKeyNames().size()); ++code) {
    EXPECT_EQ(KeyMap::FindKeyCode(KeyMap::GetUniqueKeyName(code)), code) << code;
  }
  // A key's button reads as the key, not as its stored code name.
  const struct {
    const char* stored;
    const char* shown;
  } keys[] = {{"PG_UP", "Page Up"},   {"PG DOWN", "Page Down"}, {"PLUS", "Num +"},     {"MAIN_PLUS", "+"},
              {"MAIN_MINUS", "-"},    {"LEFT ARROW", "Left Arrow"}, {"SPACE", "Space"}, {"F11", "F11"},
              {"Q", "Q"},             {"CAPITAL_Q", "Q"},       {"LEFT_PARENTHESIS", "("}, {"ESCAPE", "Escape"}};
  for (const auto& c : keys) EXPECT_EQ(UIOptions::KeyDisplayName(c.stored), c.shown) << c.stored;
}

TEST_F(OptionsScreenTest, SlidersAndSwitchesWriteTheFileOnlyWhenTheyChange) {
  UIMainMenu& menu = Menu();
  menu.m_optionsButton->a_back->setVisible(true);
  menu.HideAllMenus();
  menu.m_options.CreateOptionsScreen();
  UIOptions& options = menu.m_options;
  ASSERT_TRUE(options.IsShown());
  ASSERT_EQ(options.GetSliders().size(), 7u);
  ASSERT_EQ(options.GetSwitches().size(), 6u);
  EXPECT_FALSE(menu.m_choiceLayout->isVisible());

  // The tooltip delay to 12: stored and written as the float writer writes it.
  options.MoveSlider(0, 12);
  EXPECT_EQ(menu.m_optionsData->a_tooltipTimer, 12);
  EXPECT_EQ(OnDisk("display", "tooltipTimer"), "12.00000000");
  // The UI scale from 1.0 to 1.5: written with two decimals, a restart asked for.
  options.MoveSlider(2, 100);
  EXPECT_FLOAT_EQ(menu.m_optionsData->a_uiScale, 1.5f);
  EXPECT_EQ(OnDisk("display", "uiScale"), "1.50");
  EXPECT_EQ(menu.GetAlertText(), menu.Translate("restartForChanges"));
  // The music volume to 0.
  options.MoveSlider(6, 0);
  EXPECT_FLOAT_EQ(*menu.m_audioM->GetMusicVolumeRef(), 0.0f);
  EXPECT_EQ(OnDisk("sound", "musicXer"), "0.00");

  // A slider that stays where it is writes nothing: the file is not touched.
  const std::time_t written = fs::last_write_time(kOptionsPath);
  fs::last_write_time(kOptionsPath, written - 100);
  options.MoveSlider(0, 12);
  options.MoveSlider(2, 100);
  EXPECT_EQ(fs::last_write_time(kOptionsPath), written - 100);

  // A switch writes its own change.
  const bool tutorial = menu.m_optionsData->a_enableTutorial;
  options.ToggleSwitch(2);
  EXPECT_EQ(menu.m_optionsData->a_enableTutorial, !tutorial);
  EXPECT_EQ(OnDisk("gameplay", "enableTutorial"), tutorial ? "0.00000000" : "1.00000000");
  options.ToggleSwitch(5);
  EXPECT_TRUE(menu.m_optionsData->a_isDevMode);

  // Leaving and coming back shows what is stored.
  menu.HideAllMenus();
  EXPECT_FALSE(options.IsShown());
  menu.m_options.CreateOptionsScreen();
  EXPECT_EQ(options.GetSliders()[0]->a_slider->getPercent(), 12);
  EXPECT_TRUE(options.GetSwitches()[5]->isSelected());
}

TEST_F(OptionsScreenTest, ResolutionsSetTheScaleAndBadSizesAreRefused) {
  UIMainMenu& menu = Menu();
  menu.m_options.CreateOptionsScreen();
  UIOptions& options = menu.m_options;
  options.SetResolution(1280, 720);
  EXPECT_EQ(OnDisk("display", "resolutionX"), "1280");
  EXPECT_EQ(OnDisk("display", "resolutionY"), "720");
  EXPECT_EQ(OnDisk("display", "uiScale"), "0.67");
  EXPECT_EQ(menu.GetAlertText(), menu.Translate("restartForChanges"));
  // Within 150 ms the list is built again at the new scale.
  for (int i = 0; i < 15; ++i) engine::Director::getInstance()->mainLoop(0.016);
  EXPECT_TRUE(options.IsShown());

  const struct {
    const char* width;
    const char* height;
    bool accepted;
    const char* x;
    const char* y;
  } cases[] = {{"abc", "1080", false, "1280", "720"},  {"", "1080", false, "1280", "720"},
               {"-1920", "1080", false, "1280", "720"}, {"1920px", "1080", true, "1920", "1080"},
               {"1920", "400", true, "1920", "400"},    {"99999999", "1080", true, "7680", "1080"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.width) + " x " + c.height);
    EXPECT_EQ(options.SetCustomResolution(c.width, c.height), c.accepted);
    if (!c.accepted) {
      EXPECT_EQ(menu.GetAlertText(), menu.Translate("invalidResolution"));
    }
    EXPECT_EQ(OnDisk("display", "resolutionX"), c.x);
    EXPECT_EQ(OnDisk("display", "resolutionY"), c.y);
  }
  // 1920 x 400 would scale the interface below its smallest: held at 0.5.
  options.SetCustomResolution("1920", "400");
  EXPECT_FLOAT_EQ(menu.m_optionsData->a_uiScale, 0.5f);
}

TEST_F(OptionsScreenTest, AKeyIsBoundAtOnceOnlyWhileTheListShows) {
  UIMainMenu& menu = Menu();
  menu.m_options.CreateOptionsScreen();
  UIOptions& options = menu.m_options;
  options.CreateKeyBindingsScreen();
  ASSERT_TRUE(options.IsKeyListShown());
  EXPECT_GE(options.GetKeyRows().size(), 23u);
  EXPECT_EQ(options.GetKeyRows().front().first, "keySpeedUp");

  options.SelectKeyRow("keySpeedUp");
  EXPECT_EQ(menu.GetAlertText(), menu.Translate("setNewKeyShortcut"));
  options.OnKeyReleased(static_cast<int>(Key::KEY_Q));
  EXPECT_EQ(OnDisk("keyBindings", "keySpeedUp"), "Q");
  EXPECT_EQ(menu.m_keyMap->m_bindings.at("keySpeedUp"), static_cast<int>(Key::KEY_Q));
  EXPECT_EQ(menu.GetAlertText(), menu.Translate("changesSaved"));
  EXPECT_EQ(options.GetKeyRows().front().second->a_label->getString(), "Q");

  // The main keyboard's plus is written so that it reads back as that key.
  options.SelectKeyRow("keySpeedUp");
  options.OnKeyReleased(static_cast<int>(Key::KEY_PLUS));
  KeyMap reloaded;
  OptionsFile file;
  reloaded.LoadKeyBindings(file);
  EXPECT_EQ(reloaded.m_bindings.at("keySpeedUp"), static_cast<int>(Key::KEY_PLUS));

  // A key another action has is bound, with a warning that names that action.
  options.SelectKeyRow("keySpeedDown");
  options.OnKeyReleased(static_cast<int>(Key::KEY_T));
  EXPECT_EQ(menu.m_keyMap->m_bindings.at("keySpeedDown"), static_cast<int>(Key::KEY_T));
  EXPECT_NE(menu.GetAlertText().find(menu.Translate("keyOpenSheetTime")), std::string::npos) << menu.GetAlertText();

  // Escape ends the wait and binds nothing.
  options.SelectKeyRow("keyQuickSave");
  const int quickSave = menu.m_keyMap->m_bindings.at("keyQuickSave");
  EXPECT_TRUE(options.CancelPendingKey());
  options.OnKeyReleased(static_cast<int>(Key::KEY_ESCAPE));
  EXPECT_EQ(menu.m_keyMap->m_bindings.at("keyQuickSave"), quickSave);
  options.SelectKeyRow("keyQuickSave");
  options.OnKeyReleased(static_cast<int>(Key::KEY_ESCAPE));
  EXPECT_EQ(menu.m_keyMap->m_bindings.at("keyQuickSave"), quickSave);
  EXPECT_NE(OnDisk("keyBindings", "keyQuickSave"), "BACK");

  // A wait left behind when the menu hides binds nothing later, in a game or not.
  options.SelectKeyRow("keyQuickSave");
  menu.HideAllMenus();
  EXPECT_TRUE(options.GetPendingKeyAction().empty());
  options.OnKeyReleased(static_cast<int>(Key::KEY_W));
  EXPECT_EQ(menu.m_keyMap->m_bindings.at("keyQuickSave"), quickSave);

  // Back binds nothing and returns to the options list.
  menu.m_options.CreateOptionsScreen();
  options.CreateKeyBindingsScreen();
  options.SelectKeyRow("keyQuickSave");
  options.HideOptions();
  options.OnKeyReleased(static_cast<int>(Key::KEY_W));
  EXPECT_EQ(menu.m_keyMap->m_bindings.at("keyQuickSave"), quickSave);
}

TEST(MenuLinks, WhatsNewPagesNewestFirstAndFormsGetAnEncodedVersion) {
  std::string xml = "<updates><update>";
  for (int i = 1; i <= 45; ++i) xml += "<e" + std::to_string(i) + ">Entry " + std::to_string(i) + "</e" + std::to_string(i) + ">";
  xml += "<blank></blank><newline>\n</newline></update></updates>";
  tinyxml2::XMLDocument doc;
  ASSERT_EQ(doc.Parse(xml.c_str()), tinyxml2::XML_SUCCESS);
  const std::vector<std::string> lines = UIMainMenu::UpdatesLines(doc);
  // Empty and newline-only entries add no line.
  ASSERT_EQ(lines.size(), 45u);
  EXPECT_EQ(lines.front(), "Entry 45");
  // Pages 0 to 2; the last holds the five oldest entries.
  const std::vector<std::string> last = UIMainMenu::UpdatesPage(lines, 2);
  ASSERT_EQ(last.size(), 5u);
  EXPECT_EQ(last.front(), "Entry 5");
  EXPECT_EQ(last.back(), "Entry 1");
  EXPECT_EQ(UIMainMenu::UpdatesPage(lines, 0).size(), 20u);
  tinyxml2::XMLDocument none;
  EXPECT_TRUE(UIMainMenu::UpdatesLines(none).empty());
  // A long entry wraps; the lines after its first stand in, so that the list reads entry by entry.
  tinyxml2::XMLDocument wrapping;
  ASSERT_EQ(wrapping.Parse("<updates><update><a>Short.</a><b>A long entry of some length, as the list tells "
                           "them, long enough to wrap onto a second line of its own.</b></update></updates>"),
            tinyxml2::XML_SUCCESS);
  const std::vector<std::string> wrapped = UIMainMenu::UpdatesLines(wrapping);
  ASSERT_EQ(wrapped.size(), 3u);
  EXPECT_EQ(wrapped[0].rfind("A long entry", 0), 0u);
  EXPECT_EQ(wrapped[1].rfind("   ", 0), 0u);
  EXPECT_NE(wrapped[1][3], ' ');
  EXPECT_EQ(wrapped[2], "Short.");
  // The version is one query value: a blank, an ampersand or a hash cannot end it.
  EXPECT_EQ(UIMainMenu::FormAddress("https://x.example/f?v=", " 1.2 & #3"), "https://x.example/f?v=%201.2%20%26%20%233");
}

TEST(MenuLinks, AWhatsNewPageHoldsTheLinesThatFitItsRoom) {
  const struct {
    float room, lineHeight;
    int lines;
  } cases[] = {
      {480.0f, 30.0f, 16},  // sixteen lines of 30 between the first line and the pager
      {480.0f, 20.0f, 20},  // the page holds twenty at most
      {600.0f, 30.0f, 20},  // exactly twenty fit
      {10.0f, 30.0f, 1},    // no room for one: still one, never an empty page
      {-5.0f, 30.0f, 1},
      {480.0f, 0.0f, 20},   // no measure of the font: the full page
  };
  for (const auto& c : cases) EXPECT_EQ(UIMainMenu::UpdatesPerPage(c.room, c.lineHeight), c.lines) << c.room;
  std::vector<std::string> lines;
  for (int i = 0; i < 45; ++i) lines.push_back("line " + std::to_string(i));
  // Pages of sixteen: the third holds the last thirteen.
  const std::vector<std::string> third = UIMainMenu::UpdatesPage(lines, 2, 16);
  ASSERT_EQ(third.size(), 13u);
  EXPECT_EQ(third.front(), "line 32");
}

TEST_F(OptionsScreenTest, WhatsNewLinesStandALineApartAboveItsPager) {
  // Enough long entries for several pages, each wrapping onto two lines.
  std::string xml = "<updates><update>";
  for (int i = 1; i <= 30; ++i) {
    xml += "<e>Entry " + std::to_string(i) +
           ": a change of some length, as the list tells them, long enough to wrap onto a second line.</e>";
  }
  xml += "</update></updates>";
  WriteTextFile("data/updates.xml", xml);
  UIMainMenu& menu = Menu();
  menu.OnUpdatesButtonUp();
  ASSERT_TRUE(menu.m_updatesLayout->isVisible());
  const std::shared_ptr<UIScroll> pager = menu.GetUpdatesPager();
  ASSERT_NE(pager, nullptr);
  const engine::Node* linesLayout = menu.m_updatesLayout->getChildByName("linesLayout");
  ASSERT_NE(linesLayout, nullptr);
  std::vector<engine::Rect> boxes;
  for (const engine::Node* child : linesLayout->getChildren()) {
    if (dynamic_cast<const engine::Label*>(child)) boxes.push_back(child->getBoundingBox());
  }
  ASSERT_EQ(boxes.size(), menu.GetShownUpdates().size());
  ASSERT_GT(boxes.size(), 2u);
  for (std::size_t i = 1; i < boxes.size(); ++i) {
    EXPECT_LE(boxes[i].getMaxY(), boxes[i - 1].getMinY() + 0.01f) << "line " << i << " reaches into the one above";
  }
  const engine::Node* arrow = pager->GetNextButton()->a_back;
  const float pagerTop = pager->GetLayout()->getPositionY() + arrow->getBoundingBox().getMaxY();
  EXPECT_GT(boxes.back().getMinY(), pagerTop);
  // The pages between them show every line.
  tinyxml2::XMLDocument doc;
  ASSERT_EQ(doc.Parse(xml.c_str()), tinyxml2::XML_SUCCESS);
  const std::vector<std::string> all = UIMainMenu::UpdatesLines(doc);
  ASSERT_GT(all.size(), 40u);
  const int perPage = static_cast<int>(menu.GetShownUpdates().size());
  EXPECT_EQ(pager->GetLastPage(), (static_cast<int>(all.size()) - 1) / perPage);
  EXPECT_TRUE(arrow->isVisible());
}

TEST_F(OptionsScreenTest, TheLinkButtonsStandInOneColumnOfOneSizeApart) {
  UIMainMenu& menu = Menu();
  std::vector<engine::Rect> backs;
  for (const engine::Node* child : menu.m_linksLayout->getChildren()) {
    if (dynamic_cast<const engine::Sprite*>(child)) backs.push_back(child->getBoundingBox());
  }
  ASSERT_EQ(backs.size(), 5u);
  for (std::size_t i = 1; i < backs.size(); ++i) {
    EXPECT_FLOAT_EQ(backs[i].size.width, backs[0].size.width) << i;
    EXPECT_FLOAT_EQ(backs[i].size.height, backs[0].size.height) << i;
    EXPECT_FLOAT_EQ(backs[i].getMidX(), backs[0].getMidX()) << i;
    EXPECT_LT(backs[i].getMaxY(), backs[i - 1].getMinY()) << "link " << i << " lies on the one above";
  }
}

TEST_F(OptionsScreenTest, CreditsAndWhatsNewOpenAndCloseFromTheLinks) {
  UIMainMenu& menu = Menu();
  menu.OnCreditsButtonUp();
  EXPECT_TRUE(menu.m_creditsLayout->isVisible());
  EXPECT_FALSE(menu.m_choiceLayout->isVisible());
  EXPECT_TRUE(menu.m_linksLayout->isVisible());
  // Updates while the credits show replaces them.
  menu.OnUpdatesButtonUp();
  EXPECT_FALSE(menu.m_creditsLayout->isVisible());
  EXPECT_TRUE(menu.m_updatesLayout->isVisible());
  ASSERT_NE(menu.GetUpdatesPager(), nullptr);
  EXPECT_FALSE(menu.GetShownUpdates().empty());
  // The same button again returns to the main choice.
  menu.OnUpdatesButtonUp();
  EXPECT_FALSE(menu.m_updatesLayout->isVisible());
  EXPECT_TRUE(menu.m_choiceLayout->isVisible());
  engine::Application::clearOpenedURLs();
  menu.OnSurveyButtonUp();
  menu.OnCommunityButtonUp();
  ASSERT_EQ(engine::Application::getOpenedURLs().size(), 2u);
  EXPECT_EQ(engine::Application::getOpenedURLs()[0].find(' '), std::string::npos);
  EXPECT_NE(engine::Application::getOpenedURLs()[0].find("?v=%20"), std::string::npos);
}

// A mod folder under a root, with its name, type and priority.
void MakeListedMod(const std::string& root, const std::string& folder, const std::string& type, int priority) {
  fs::create_directories(root + "/" + folder);
  WriteTextFile(root + "/" + folder + "/modName.txt", "Mod " + folder + "\n");
  WriteTextFile(root + "/" + folder + "/modType.txt", type);
  WriteTextFile(root + "/" + folder + "/modInfo.txt", std::to_string(priority) + "\n");
}

TEST(ModList, PrioritySortDropsUnknownNamesAndKeepsTies) {
  std::vector<ModStack> mods(3);
  mods[0].a_modFolder = "B";
  mods[0].a_modPriority = 5;
  mods[1].a_modFolder = "A";
  mods[1].a_modPriority = 0;
  mods[2].a_modFolder = "C";
  mods[2].a_modPriority = 5;
  EXPECT_EQ(UIModMenu::SortByPriority({"B", "A", "X", "C"}, mods), (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(OptionsScreenTest, ModTabsPageElevenRowsAndBoxesSwitchOneFolder) {
  for (int i = 0; i < 23; ++i) {
    char folder[16];
    std::snprintf(folder, sizeof folder, "G%02d", i);
    MakeListedMod("modsLocal", folder, "modTypeGeneral", 23 - i);
  }
  MakeListedMod("modsLocal", "Town", "modTypeCities", 0);
  UIMainMenu& menu = Menu();
  UIModMenu& mods = menu.m_modMenu;
  mods.OpenModMenu();
  EXPECT_EQ(mods.GetCurrentTab(), "TabGeneralMods");
  EXPECT_EQ(mods.GetTabButtons().size(), 5u);
  EXPECT_EQ(mods.GetModCheckBoxes().size(), 11u);
  ASSERT_NE(mods.GetPager(), nullptr);
  EXPECT_EQ(mods.GetPager()->GetLastPage(), 2);
  // The city tab: one row.
  mods.ShowModsOfType("modTypeCities", "TabCitiesMods");
  ASSERT_EQ(mods.GetModCheckBoxes().size(), 1u);
  EXPECT_EQ(mods.GetModCheckBoxes().begin()->first, "Local/Town");

  // A box switches its folder on (appended) and off; leaving notices the change.
  mods.ShowModsOfType("modTypeGeneral", "TabGeneralMods");
  const auto& [rowKey, row] = *mods.GetModCheckBoxes().begin();
  EXPECT_FALSE(row.second->isSelected());
  row.second->setSelected(true);
  mods.OnModCheckBox(rowKey, true);
  EXPECT_EQ(ReadFileLines("data/modsActive.txt", true), std::vector<std::string>{row.first});
  EXPECT_EQ(mods.GetActiveNamesShown(), std::vector<std::string>{"Mod " + row.first});
  mods.OnModCheckBox("Local/G01", true);
  mods.AutoSortActiveMods(ReadFileLines("data/modsActive.txt", true));
  // G00 has priority 23, G01 priority 22: the lower comes first.
  EXPECT_EQ(ReadFileLines("data/modsActive.txt", true), (std::vector<std::string>{"G01", "G00"}));
  mods.OnModCheckBox("Local/G01", false);
  mods.OnModCheckBox("Local/G00", false);
  EXPECT_TRUE(ReadFileLines("data/modsActive.txt", true).empty());
  mods.OnModCheckBox("Local/G01", true);
  mods.CheckActiveModsChanged();
  EXPECT_TRUE(menu.m_rebuildDataStore);
  engine::Director::getInstance()->mainLoop(0.016);
  EXPECT_FALSE(menu.m_rebuildDataStore);
}

}  // namespace

namespace {

TEST_F(OptionsScreenTest, TheModScreensBackIsOnScreenAndEveryWayBackSeesASwitchedMod) {
  CopySourceTree("modsLocal");
  // 1280x720 at its own interface scale: the window's top edge is 360 above its middle.
  m_optionsFile->SetOptionFloat("display", "uiScale", 720.0f / 1080.0f, 4);
  UIMainMenu& menu = Menu();
  UIModMenu& mods = menu.m_modMenu;
  mods.OpenModMenu();
  // The back button stands at its top layout's own place, below the window's top edge.
  const std::vector<engine::Node*> top = mods.GetTopLayout()->getChildren();
  const auto back = std::find_if(top.begin(), top.end(),
                                 [](engine::Node* node) { return node->getPosition() == engine::Vec2::ZERO; });
  ASSERT_NE(back, top.end());
  const engine::Vec2 middle = menu.m_modMenu.GetTopLayout()->getParent()->convertToWorldSpace(engine::Vec2::ZERO);
  const engine::Vec2 at = (*back)->getParent()->convertToWorldSpace((*back)->getPosition());
  EXPECT_LT(at.y - middle.y, 360.0f - 18.0f);

  // Escape, not only the back button, rebuilds the menu's data with a mod switched on.
  mods.OnModCheckBox("Local/fenholtSeafood", true);
  EXPECT_EQ(menu.m_xmlSheets->GetWareInfo(false, ObjInfo(20104)).a_xmlDoc, nullptr);
  menu.m_keyMap->OnKeyPressed(static_cast<int>(Key::KEY_ESCAPE));
  engine::Director::getInstance()->mainLoop(0.016);
  EXPECT_FALSE(mods.IsShown());
  EXPECT_EQ(menu.m_xmlSheets->GetWareInfo(true, ObjInfo(20104)).GetName(), "Pickled samphire");
}

TEST_F(OptionsScreenTest, EscapeTakesAShownTooltipAwayAtOnce) {
  UIMainMenu& menu = Menu();
  menu.SetTooltip("A tip", engine::Vec2(0.0f, -1.0f));
  menu.ShowTooltip();
  ASSERT_TRUE(menu.m_tooltipLayout->isVisible());
  menu.m_keyMap->OnKeyPressed(static_cast<int>(Key::KEY_ESCAPE));
  engine::Director::getInstance()->mainLoop(0.016);
  EXPECT_FALSE(menu.m_tooltipLayout->isVisible());
}

}  // namespace
