// Every screen of the main menu as a player sees it, drawn in a real window at
// 1280 x 720 and at 1920 x 1080 with each size's first-run interface scale:
// the main choice, the new game's difficulty, city (each tab) and household
// screens with the character editor (each tab), the options and key
// bindings, the mods (each tab), saving, loading and deleting a save, the
// credits and what's new. One menu opens them in turn; each is checked by the
// layout check against the plate fitted to the screen it holds (the main
// choice against its own panel) and its picture goes to
// build/gallery/<height>-menu/.
//
// The screens the check still fails share the list of the game's windows
// (tests/layout/KnownFaults.inc) under "<height>:menu-<screen>".
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/OptionsFile.h"
#include "core/XMLSheets.h"
#include "frontend/UIMainMenu.h"
#include "platform/engine/Director.h"
#include "platform/engine/Font.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/testing/HeadlessRunner.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/TextField.h"
#include "tests/layout/GameWindows.h"
#include "tests/layout/LayoutCheck.h"
#include "tests/support/FakeWorkshop.h"
#include "tests/support/ScreenProbe.h"
#include "tests/world/GameFixture.h"
#include "ui/framework/UIButton.h"

namespace layout_menu {

struct MenuSize {
  int width;
  int height;
};

const std::map<std::string, std::string>& KnownFaults() {
  static const std::map<std::string, std::string> known = {
#include "tests/layout/KnownFaults.inc"
  };
  return known;
}

using Tabs = std::map<std::string, std::shared_ptr<UIButton>>;

// One screen of the menu: how to open it and, for a screen with tabs, its tab buttons.
struct Screen {
  std::string name;
  std::function<void()> open;
  std::function<Tabs()> tabs;
};

// Pictures behind the screens, the falling cash and the pointer: decoration, not a screen's content.
bool IsDecoration(const engine::Node& node) {
  const std::string& name = node.getName();
  return name == "UIMainMenuBackBars" || name == "UIMainMenuBackBlank" || name == "UICursor" ||
         name.rfind("UIMainMenuCash", 0) == 0;
}

class GLLayoutMenu : public GameFixture, public ::testing::WithParamInterface<MenuSize> {
 protected:
  using Button = engine::EventMouse::MouseButton;

  void SetUp() override {
    if (!GLRequired()) GTEST_SKIP() << "runs under Xvfb only";
    GameFixture::SetUp();
    CopySourceTree("shaders");
    // A save to list, pick and delete.
    CopySourceTree("tests/fixtures/saves/YearOld", "saves/YearOld");
    AddLocalMods();
    m_size = GetParam();
    m_runner = std::make_unique<engine::testing::WindowRunner>(m_size.width, m_size.height);
    ASSERT_TRUE(m_runner->ok()) << "no window";
    // The check judges the windows' nodes; only the gallery's pictures are drawn.
    m_runner->director()->getRenderer()->setFramesUnseen(true);
    // The first run's interface scale, kept in the options with two decimals; not the first game ever.
    const float scale = std::round(std::min(2.0f, m_size.height / 1080.0f) * 100.0f) / 100.0f;
    m_optionsFile->SetOptionFloat("display", "uiScale", scale, 2);
    m_optionsFile->SetOptionInt("gameplay", "firstTimeEver", 0);
    m_menu = new UIMainMenu();
    ASSERT_TRUE(m_menu->init());
    m_menu->m_optionsFile = m_optionsFile.get();
    m_menu->InitMainMenu();
    m_runner->runScene(m_menu);
    m_runner->runFrames(5);
    m_gallery = GalleryFolder() / (std::to_string(m_size.height) + "-menu");
    boost::filesystem::remove_all(m_gallery);
    boost::filesystem::create_directories(m_gallery);
  }
  void TearDown() override {
    if (m_menu) {
      engine::Director::getInstance()->reset();
      m_menu->release();
      m_menu = nullptr;
    }
    m_runner.reset();
    if (GLRequired()) GameFixture::TearDown();
  }

  // A local mod of each kind, so that every tab of the mods screen lists one:
  // the game's own seafood mod and three small ones written here.
  void AddLocalMods() {
    CopySourceTree("modsLocal");
    const std::vector<std::pair<std::string, std::string>> mods = {
        {"modTypeGameplay", "Slower seasons on the marsh"},
        {"modTypeCountry", "Names of the northern dykes"},
        {"modTypeCities", "Saltmere, a town of salt pans"},
    };
    for (const auto& [type, name] : mods) {
      const boost::filesystem::path folder = boost::filesystem::path("modsLocal") / type.substr(7);
      boost::filesystem::create_directories(folder);
      WriteText((folder / "modName.txt").string(), name + "\n");
      WriteText((folder / "modType.txt").string(), type + "\n");
      WriteText((folder / "modDesc.txt").string(), "A mod made for the layout check: " + name + ".\n");
    }
  }
  static void WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
  }

  static boost::filesystem::path GalleryFolder() {
    const char* folder = std::getenv("QM_GALLERY");
    return folder && *folder ? boost::filesystem::path(folder) : boost::filesystem::path(QM_GALLERY_DIR);
  }

  void Click(const engine::Vec2& at) {
    m_runner->input().injectMouseMove(at.x, at.y);
    m_runner->input().injectMouseDown(Button::BUTTON_LEFT, at.x, at.y);
    m_runner->runFrames(1);
    m_runner->input().injectMouseUp(Button::BUTTON_LEFT, at.x, at.y);
    m_runner->runFrames(2);
    // The pointer leaves what it clicked: a button zoomed under it is not how the window rests.
    m_runner->input().injectMouseMove(1.0f, 1.0f);
    m_runner->runFrames(kZoomBackFrames);
  }
  static constexpr int kZoomBackFrames = 12;  // longer than a hovered button takes to shrink back
  static engine::Vec2 Middle(const engine::Node* node) {
    return node->convertToWorldSpace(
        engine::Vec2(node->getContentSize().width * 0.5f, node->getContentSize().height * 0.5f));
  }

  // The plain plate every screen but the main choice stands on.
  const engine::Node* Plate() const {
    for (const engine::Node* child : m_menu->m_mainLayout->getChildren()) {
      if (child->getName() == "UIBackMainMenuScreen") return child;
    }
    return nullptr;
  }

  void Look(const std::string& name) {
    m_runner->runFrames(3);
    if (engine::RefPtr<engine::Image> picture{m_runner->capture()}) {
      std::string file = name;
      std::replace(file.begin(), file.end(), '/', '-');
      picture->saveToFile((m_gallery / (file + ".png")).string());
    }
    layout::CheckSettings settings;
    settings.screen = engine::Size(static_cast<float>(m_size.width), static_cast<float>(m_size.height));
    settings.capHeight = layout::CapHeight;
    settings.translations = m_menu->m_xmlSheets ? &m_menu->m_xmlSheets->GetTranslations() : nullptr;
    // The plate a screen stands on holds what the screen shows: its margins and any empty room in it are looked at.
    const float scale = std::round(std::min(2.0f, m_size.height / 1080.0f) * 100.0f) / 100.0f;
    settings.contentMargin = 32.5f * scale;
    settings.rowHeight = 36.0f * scale;
    // The new game's screens keep their Back and Next in one place from screen to screen and tab to tab
    // (a wizard's buttons do not jump): a short tab leaves more room than a window's would.
    settings.emptyRoomShare = 0.5f;
    // The names the player gives: the saves' and the new household's.
    std::set<std::string> names{"YearOld"};
    for (const auto& [id, character] : m_menu->m_newGameSettings.a_customCharacters) {
      names.insert(character.GetFullName());
    }
    settings.playersOwn = [&names](const std::string& text) { return names.count(text) != 0; };
    // The link buttons of the upper right corner stand on their own backs, beside the plate, and the
    // version in the window's corner: pieces bounded by the window, which keep off the plate.
    settings.passBy = IsDecoration;
    std::vector<layout::Fault> faults = layout::CheckWindow(
        m_menu, Plate(), settings, {{m_menu->m_linksLayout, nullptr}, {m_menu->GetVersionLabel(), nullptr}});
    if (name == "menu-choice") {
      const std::vector<layout::Fault> panel = CheckChoicePanel(settings);
      faults.insert(faults.end(), panel.begin(), panel.end());
    }
    if (!faults.empty()) m_faults[name] = layout::Describe(faults);
    m_looked.insert(name.substr(0, name.find('/')));
  }

  // The main choice's buttons on their panel, the logo above it: a panel
  // sized to its buttons, looked at with its margins.
  std::vector<layout::Fault> CheckChoicePanel(layout::CheckSettings settings) {
    const engine::Node* back = nullptr;
    const engine::Node* logo = nullptr;
    for (const engine::Node* child : m_menu->m_choiceLayout->getChildren()) {
      if (child->getName() == "UIMainChoiceBack") back = child;
      if (child->getName() == "UILogoOneLine") logo = child;
    }
    const float scale = std::round(std::min(2.0f, m_size.height / 1080.0f) * 100.0f) / 100.0f;
    settings.contentMargin = 32.5f * scale;
    settings.rowHeight = 36.0f * scale;
    return layout::CheckWindow(m_menu->m_choiceLayout, back, settings, {{logo, nullptr}});
  }

  void LookAt(const Screen& screen) {
    m_menu->ReturnToMainChoice();
    m_runner->runFrames(2);
    screen.open();
    m_runner->runFrames(3);
    const Tabs tabs = screen.tabs ? screen.tabs() : Tabs();
    if (tabs.empty()) {
      Look(screen.name);
      return;
    }
    std::vector<std::pair<std::string, engine::Node*>> backs;
    for (const auto& [tab, button] : tabs) {
      if (button && button->a_back) backs.emplace_back(tab, button->a_back);
    }
    for (const auto& [tab, back] : backs) {
      Click(Middle(back));
      Look(screen.name + "/" + tab);
    }
  }

  // The household screen opens its first member's editor a moment after it shows.
  void OpenHousehold() {
    m_menu->HideAllMenus();
    m_menu->m_uiNewGame.CreateHouseholdScreen();
    m_runner->runFrames(40);
  }

  // The mods screen's create form as a developer with Steam running sees
  // it, the gameplay mod's folder loaded; Steam is off again for the next screen.
  void OpenWorkshopForm() {
    m_menu->HideAllMenus();
    OptionsData& options = *m_menu->m_optionsData;
    const int keptSteam = options.a_steamActive;
    const bool keptDevMode = options.a_isDevMode;
    options.a_steamActive = 1;
    options.a_isDevMode = true;
    UIModMenu& mods = m_menu->m_modMenu;
    mods.SetWorkshop(&m_workshop, &m_workshop);
    mods.OpenModMenu();
    mods.OnClickCreateTab();
    if (mods.GetFileNameField()) mods.GetFileNameField()->setString("Gameplay");
    mods.LoadModFromFile();
    options.a_steamActive = keptSteam;
    options.a_isDevMode = keptDevMode;
  }

  std::vector<Screen> Screens();

  MenuSize m_size{};
  std::unique_ptr<engine::testing::WindowRunner> m_runner;
  UIMainMenu* m_menu = nullptr;
  boost::filesystem::path m_gallery;
  std::map<std::string, std::string> m_faults;
  std::set<std::string> m_looked;
  FakeWorkshop m_workshop;  // Steam's Workshop for the create form
};

std::vector<Screen> GLLayoutMenu::Screens() {
  UIMainMenu& menu = *m_menu;
  return {
      {"menu-choice", [] {}, nullptr},
      {"menu-difficulty",
       [&menu] {
         menu.HideAllMenus();
         menu.m_uiNewGame.CreateDifficultyScreen(&menu.m_newGameSettings, false);
       }, nullptr},
      {"menu-city",
       [&menu] {
         menu.HideAllMenus();
         menu.m_uiNewGame.CreateCitySelectionScreen();
       }, [&menu] { return menu.m_uiNewGame.GetCityTabButtons(); }},
      {"menu-household", [this] { OpenHousehold(); }, nullptr},
      {"menu-charedit",
       [this, &menu] {
         OpenHousehold();
         auto& household = menu.m_newGameSettings.a_customCharacters;
         if (household.empty()) return;
         menu.m_uiNewGame.ClearNewGame();
         menu.m_charEdit.OpenCharEdit(&household.begin()->second, menu.m_xmlSheets, UIMainCharEdit::kNewGameEditAction,
                                      false);
       }, [&menu] { return menu.m_charEdit.GetTabButtons(); }},
      {"menu-options",
       [&menu] {
         menu.HideAllMenus();
         menu.m_options.CreateOptionsScreen();
       }, nullptr},
      {"menu-keys",
       [&menu] {
         menu.HideAllMenus();
         menu.m_options.CreateOptionsScreen();
         menu.m_options.CreateKeyBindingsScreen();
       }, nullptr},
      // The create tab does nothing without Steam: its form is looked at with a Workshop below.
      {"menu-mods",
       [&menu] {
         menu.HideAllMenus();
         menu.m_modMenu.OpenModMenu();
       },
       [&menu] {
         Tabs tabs = menu.m_modMenu.GetTabButtons();
         tabs.erase("TabCreateMods");
         return tabs;
       }},
      {"menu-save", [&menu] { menu.OpenSaveGameMenu(true); }, nullptr},
      {"menu-load", [&menu] { menu.OpenLoadGameMenu(); }, nullptr},
      {"menu-delete",
       [&menu] {
         // The first click on Delete asks for a second: the screen with its question.
         menu.OpenSaveGameMenu(true);
         menu.PickSaveName("YearOld");
         menu.OnClickDeleteGame();
       }, nullptr},
      {"menu-credits", [&menu] { menu.OnCreditsButtonUp(); }, nullptr},
      {"menu-updates", [&menu] { menu.OnUpdatesButtonUp(); }, nullptr},
      // A developer's create form with Steam running, one of the local mods loaded into it.
      {"menu-workshop", [this] { OpenWorkshopForm(); }, nullptr},
  };
}

TEST_P(GLLayoutMenu, EveryScreenFitsItsPlateAndTheWindow) {
  for (const Screen& screen : Screens()) LookAt(screen);
  // Nothing deleted: the delete screen only asked.
  EXPECT_TRUE(boost::filesystem::exists("saves/YearOld"));
  std::cout << "[ layout ] " << m_looked.size() << " menu screens at " << m_size.width << "x" << m_size.height
            << "; pictures in " << m_gallery.string() << "\n";

  const std::string size = std::to_string(m_size.height);
  std::set<std::string> failed;
  for (const auto& [name, faults] : m_faults) {
    const std::string screen = name.substr(0, name.find('/'));
    failed.insert(screen);
    if (KnownFaults().count(size + ":" + screen) == 0) {
      ADD_FAILURE() << name << " at " << m_size.width << "x" << m_size.height << ":\n" << faults;
    }
  }
  for (const auto& [key, reason] : KnownFaults()) {
    if (key.rfind(size + ":", 0) != 0) continue;
    const std::string screen = key.substr(size.size() + 1);
    if (m_looked.count(screen) == 0) continue;  // a window of the game
    EXPECT_EQ(failed.count(screen), 1u) << screen << " now passes at " << m_size.width << "x" << m_size.height
                                        << ": take \"" << key << "\" off the list of known faults";
  }
  if (std::getenv("QM_LAYOUT_VERBOSE")) {
    for (const auto& [name, faults] : m_faults) std::cout << name << ":\n" << faults;
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, GLLayoutMenu, ::testing::Values(MenuSize{1280, 720}, MenuSize{1920, 1080}),
                         [](const ::testing::TestParamInfo<MenuSize>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace layout_menu
