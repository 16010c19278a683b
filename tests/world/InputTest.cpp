// Input of a running game with injected events: clicks on site buttons and on
// the map, placing and removing sites, the wheel's zoom steps, click-and-hold,
// the hotkeys, the alerts, map pointers and route arrows.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "core/HexGeometry.h"
#include "core/OptionsFile.h"
#include "core/XMLSheets.h"
#include "finance/RichM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "platform/engine/Director.h"
#include "platform/engine/GLView.h"
#include "platform/engine/Image.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/testing/HeadlessRunner.h"
#include "platform/engine/ui/Layout.h"
#include "tests/world/GameFixture.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UITooltip.h"
#include "ui/hud/UIDash.h"
#include "ui/hud/UIStatement.h"
#include "ui/hud/UISummary.h"
#include "ui/hud/UITopDash.h"
#include "ui/panels/UIALayout.h"
#include "ui/panels/UIAssets.h"
#include "ui/panels/UICharacter.h"
#include "ui/panels/UIRelations.h"
#include "ui/panels/UIRich.h"
#include "ui/panels/UISearch.h"
#include "ui/panels/UIStocks.h"
#include "world/Counter.h"
#include "scene/InputM.h"
#include "world/MapM.h"
#include "scene/MyCam.h"
#include "world/PathM.h"
#include "scene/TileFull.h"

namespace {

using Lines = std::vector<std::string>;
using Button = engine::EventMouse::MouseButton;
using Key = engine::EventKeyboard::KeyCode;
constexpr float kWindowW = 1280.0f;
constexpr float kWindowH = 720.0f;

class InputTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // Sites without an icon of their own show the placeholder: a 40-pixel square.
    std::vector<unsigned char> pixels(40 * 40 * 4, 255);
    engine::Image square;
    ASSERT_TRUE(square.initWithRawData(pixels.data(), pixels.size(), 40, 40, true));
    boost::filesystem::create_directories("art/ui");
    ASSERT_TRUE(square.saveToFile("art/ui/HexagonBlankSquare.png"));
    m_textures.ScanArtFolders("");
    m_factory.InitFonts(&m_textures, &m_options, &m_shaders, &m_audio);
    m_runner = std::make_unique<engine::testing::HeadlessRunner>(kWindowW, kWindowH);
    // The tutorial's checklist and stage popups would stand over the sites the tests click.
    m_options.a_enableTutorial = false;
    ASSERT_TRUE(StartGame());
    m_runner->runScene(m_scene);
    m_runner->runFrames(2);  // the game's per-frame step runs from here on
    TakeLines();
  }
  void TearDown() override {
    DropGame();
    m_runner.reset();
    GameFixture::TearDown();
  }

  InputM& Input() { return *Bundle().a_inputM; }
  MyCam& Camera() { return *Bundle().a_myCam; }
  MapM& Map() { return *Bundle().a_mapM; }
  UI& Ui() { return *Bundle().a_ui; }
  PeopleM& People() { return *Bundle().a_peopleM; }
  engine::Input& Events() { return m_runner->input(); }
  void Step(int frames = 1) { m_runner->runFrames(frames); }

  // Where a map position is on the screen.
  engine::Vec2 ScreenOf(const engine::Vec2& map) {
    const engine::Vec2 centre(static_cast<float>(static_cast<int>(kWindowW / 2)), kWindowH / 2);
    return (map - Camera().GetPosition()) / Camera().GetZoom() + centre;
  }
  engine::Vec2 ScreenOfTile(int tile) {
    const int width = Map().m_mapSize.x;
    return ScreenOf(HexToPixel(tile % width, tile / width));
  }
  // The camera learns where the mouse is after the map's own listeners have
  // heard the move: a second move there lets them see it.
  void Hover(const engine::Vec2& at) {
    Events().injectMouseMove(at.x, at.y);
    Events().injectMouseMove(at.x, at.y);
    Step();
  }
  void Click(const engine::Vec2& at, Button button = Button::BUTTON_LEFT) {
    Events().injectMouseMove(at.x, at.y);
    Step();
    Events().injectMouseDown(button, at.x, at.y);
    Step();
    Events().injectMouseUp(button, at.x, at.y);
    Step();
  }
  void Press(int code) {
    Events().injectKey(static_cast<Key>(code), true);
    Step();
  }
  void Release(int code) {
    Events().injectKey(static_cast<Key>(code), false);
    Step();
  }
  std::vector<std::string> Notes() {
    std::vector<std::string> texts;
    for (const auto& note : Ui().m_topDash->GetNotes()) texts.push_back(note.a_noteString);
    return texts;
  }
  int FirstMember() { return People().GetPersonIDs().front(); }

  std::unique_ptr<engine::testing::HeadlessRunner> m_runner;
};

TEST_F(InputTest, AClickOnASiteButtonOpensItsActionsForTheSelectedPerson) {
  ASSERT_FALSE(Map().m_mapSites.m_sites.empty());
  const Site site = Map().m_mapSites.m_sites.begin()->second;
  People().m_selectedPerson = FirstMember();
  Hover(ScreenOfTile(site.a_siteIntPos));
  // Hovering asks for the site's name as tooltip and keeps the target outline on it.
  EXPECT_EQ(Ui().m_tooltip->GetText(), Map().m_mapSites.GetSiteName(site.a_siteID));
  EXPECT_TRUE(Input().m_keepTargetOutline);
  Click(ScreenOfTile(site.a_siteIntPos));
  EXPECT_TRUE(Ui().m_aLayout->IsUIParentVisible());
  EXPECT_EQ(Ui().m_aLayout->m_siteID, site.a_siteID);
  EXPECT_EQ(Ui().m_aLayout->m_personID, FirstMember());
  EXPECT_EQ(Ui().m_tooltip->GetText(), "");  // a release takes the tooltip away

  // The right button, or a click off the button, opens nothing.
  Ui().m_aLayout->SetVisible(false);
  Click(ScreenOfTile(site.a_siteIntPos), Button::BUTTON_RIGHT);
  EXPECT_FALSE(Ui().m_aLayout->IsUIParentVisible());
  Click(ScreenOfTile(site.a_siteIntPos) + engine::Vec2(200.0f, 0.0f));
  EXPECT_FALSE(Ui().m_aLayout->IsUIParentVisible());
}

TEST_F(InputTest, AClickAWidgetTookInTheSameFrameNeverReachesTheMap) {
  const Site site = Map().m_mapSites.m_sites.begin()->second;
  People().m_selectedPerson = FirstMember();
  // A panel's button, heard before the map, takes the release.
  engine::Node* panelButton = Bundle().a_ui;
  engine::EventListenerMouse* panel = m_factory.CreateFixedPriorityListener(-2, "panel");
  panel->onMouseUp = [this, panelButton](engine::EventMouse*) { m_factory.m_pressedNode = panelButton; };
  Hover(ScreenOfTile(site.a_siteIntPos));
  Click(ScreenOfTile(site.a_siteIntPos));
  EXPECT_FALSE(Ui().m_aLayout->IsUIParentVisible());
  // The latch lasts one frame: the next click is the map's.
  panel->onMouseUp = nullptr;
  Click(ScreenOfTile(site.a_siteIntPos));
  EXPECT_TRUE(Ui().m_aLayout->IsUIParentVisible());
}

TEST_F(InputTest, ClicksOnTheMapWithoutAPersonOrASiteGiveErrorNotes) {
  const Site site = Map().m_mapSites.m_sites.begin()->second;
  const std::size_t notesBefore = Notes().size();
  People().m_selectedPerson = 0;
  Input().OnClickMap(site.a_siteIntPos);
  EXPECT_EQ(Notes().front(), "Select a person first.");
  People().m_selectedPerson = FirstMember();
  int empty = 0;
  while (Map().m_mapSites.GetSiteAtPos(empty).a_siteID != 0) ++empty;
  Input().OnClickMap(empty);
  EXPECT_EQ(Notes().front(), "ERROR: No site at clicked pos");
  Input().OnClickMap(-1);  // outside the map: ignored
  Input().OnClickMap(Map().m_mapSize.x * Map().m_mapSize.y);
  EXPECT_EQ(Notes().size(), notesBefore + 2);
  EXPECT_FALSE(Ui().m_aLayout->IsUIParentVisible());
}

TEST_F(InputTest, TheEditorPlacesAndRemovesSitesOnlyOnTheMap) {
  const int width = Map().m_mapSize.x;
  const int tile = 2 * width + 3;
  ASSERT_EQ(Map().m_mapSites.GetSiteAtPos(tile).a_siteID, 0);
  Camera().SetPosition(HexToPixel(6, 6));  // the map's bottom-left corner in view
  Step();
  const std::size_t before = Map().m_mapSites.m_sites.size();
  Input().m_pendingSiteObjInfoID = 21001;
  Click(ScreenOfTile(tile));
  const Site placed = Map().m_mapSites.GetSiteAtPos(tile);
  EXPECT_EQ(placed.a_siteObjInfoID, 21001);
  EXPECT_TRUE(Bundle().a_tileFull->GetSiteButton(tile));
  EXPECT_EQ(Input().m_pendingSiteObjInfoID, 0);

  // Outside the map (left of column 0, where the tile index would wrap into
  // the row below): nothing is placed, and the pending site is dropped.
  Input().m_pendingSiteObjInfoID = 21001;
  TakeLines();
  Click(ScreenOf(HexToPixel(-2, 5)));
  EXPECT_EQ(Map().m_mapSites.m_sites.size(), before + 1);
  EXPECT_TRUE(HasLine(TakeLines(), "WARNING: Site not placed, the tile is outside the map: -2 5"));
  EXPECT_EQ(Input().m_pendingSiteObjInfoID, 0);

  Input().m_pendingSiteRemoval = true;
  Click(ScreenOfTile(tile));
  EXPECT_EQ(Map().m_mapSites.GetSiteAtPos(tile).a_siteID, 0);
  EXPECT_FALSE(Bundle().a_tileFull->GetSiteButton(tile));
  EXPECT_FALSE(Input().m_pendingSiteRemoval);
}

TEST_F(InputTest, AClickReleasedOverAnEditorPanelStaysOffTheMap) {
  engine::ui::Layout* panel = engine::ui::Layout::create();
  panel->setContentSize(engine::Size(200.0f, 100.0f));
  panel->setPosition(100.0f, 100.0f);
  Ui().addChild(panel);
  Input().AddMouseBlockingBackdrop(panel);
  // The map point (500, 500) under the screen point (150, 150) at zoom 3.
  Camera().SetPosition(engine::Vec2(500.0f + 490.0f * 3.0f, 500.0f + 210.0f * 3.0f));
  Step();
  Input().m_pendingSiteObjInfoID = 21001;
  const std::size_t before = Map().m_mapSites.m_sites.size();
  Click(engine::Vec2(150.0f, 150.0f));
  EXPECT_TRUE(Input().m_isMouseOverUI);
  EXPECT_EQ(Map().m_mapSites.m_sites.size(), before);
  EXPECT_EQ(Input().m_pendingSiteObjInfoID, 21001);  // still waiting for a click on the map

  // With the panel gone the same click reaches the map.
  panel->setVisible(false);
  Click(engine::Vec2(150.0f, 150.0f));
  EXPECT_EQ(Map().m_mapSites.m_sites.size(), before + 1);
  EXPECT_EQ(Map().m_mapSites.m_sites.rbegin()->second.a_siteIntPos,
            PixelToHex(500.0f, 500.0f).y * Map().m_mapSize.x + PixelToHex(500.0f, 500.0f).x);
}

TEST_F(InputTest, TheWheelZoomsInStepsWithinLimits) {
  Camera().SetMapRect(engine::Rect(0.0f, 0.0f, 6400.0f, 3600.0f));  // away limit: 3.5
  Camera().JumpToZoom(1.0f);
  std::vector<float> zooms;
  for (int i = 0; i < 6; ++i) {
    Events().injectScroll(-1.0f);
    Step();
    zooms.push_back(Camera().GetTargetZoom());
  }
  EXPECT_EQ(zooms, (std::vector<float>{1.5f, 2.0f, 2.75f, 3.5f, 4.25f, 4.25f}));
  EXPECT_FLOAT_EQ(Bundle().a_audioM->GetAmbientTarget(), 0.5f / 4.25f);
  zooms.clear();
  for (int i = 0; i < 7; ++i) {
    Events().injectScroll(1.0f);
    Step();
    zooms.push_back(Camera().GetTargetZoom());
  }
  EXPECT_EQ(zooms, (std::vector<float>{3.5f, 2.75f, 2.0f, 1.25f, 1.0f, 1.0f, 1.0f}));
  m_options.a_isDebug = true;
  Events().injectScroll(1.0f);
  Events().injectScroll(1.0f);
  Events().injectScroll(1.0f);
  Step();
  EXPECT_EQ(Camera().GetTargetZoom(), 0.5f);
  // The site buttons follow the zoom, never below their zoom-1 size.
  Step(30);
  const std::shared_ptr<UIButton> button = Bundle().a_tileFull->m_siteButtons.begin()->second;
  EXPECT_FLOAT_EQ(button->a_back->getScale(), 1.25f);
  Camera().SetTargetZoom(3.0f);
  Input().RescaleMarkers();
  EXPECT_FLOAT_EQ(button->a_back->getScale(), 3.75f);
  EXPECT_FLOAT_EQ(button->a_label->getScale(), 1.875f);
  EXPECT_FLOAT_EQ(Bundle().a_tileFull->m_markerZoom, 3.0f);
  // The household's markers follow too.
  EXPECT_FLOAT_EQ(People().GetPerson(FirstMember())->m_sprite->getScale(), 3.0f * 0.35f);
}

TEST_F(InputTest, HoldingTheButtonsCountsTheirTime) {
  const engine::Vec2 at(300.0f, 300.0f);
  Events().injectMouseMove(at.x, at.y);
  Events().injectMouseDown(Button::BUTTON_LEFT, at.x, at.y);
  Step(10);
  EXPECT_GE(Input().m_leftHoldMs, 140);
  EXPECT_EQ(Input().m_rightHoldMs, 0);
  Events().injectMouseUp(Button::BUTTON_LEFT, at.x, at.y);
  Step();
  EXPECT_EQ(Input().m_leftHoldMs, 0);

  // Dragging with the right button moves the map with the cursor.
  Events().injectMouseDown(Button::BUTTON_RIGHT, at.x, at.y);
  Step();
  const engine::Vec2 before = Camera().GetPosition();
  Events().injectMouseMove(at.x + 10.0f, at.y);
  Step(2);  // the camera takes the movement measured in the frame before
  EXPECT_GT(Input().m_rightHoldMs, 0);
  EXPECT_FLOAT_EQ(Camera().GetPosition().x, before.x - 10.0f * Camera().GetZoom());
  Events().injectMouseUp(Button::BUTTON_RIGHT, at.x, at.y);
  Step();
  EXPECT_EQ(Input().m_rightHoldMs, 0);
}

TEST_F(InputTest, SpeedKeysStepThroughTheTopBarsSpeeds) {
  m_keys.m_bindings["keySpeedUp"] = 31;
  m_keys.m_bindings["keySpeedDown"] = 32;
  ASSERT_TRUE(m_scene->infoGen.a_counter->m_isPaused);
  Press(31);
  std::vector<int> speeds{static_cast<int>(m_scene->infoGen.a_counter->m_gameSpeed)};
  for (int frame = 0; frame < 60; ++frame) {
    Step();
    const int speed = static_cast<int>(m_scene->infoGen.a_counter->m_gameSpeed);
    if (speed != speeds.back()) speeds.push_back(speed);
  }
  // One step every 150 ms while held; the fastest speed stays.
  EXPECT_EQ(speeds, (std::vector<int>{2, 6, 24, 72}));
  EXPECT_FALSE(m_scene->infoGen.a_counter->m_isPaused);
  Release(31);

  Press(32);
  Release(32);
  EXPECT_EQ(m_scene->infoGen.a_counter->m_gameSpeed, 24.0f);
  m_scene->infoGen.a_counter->m_gameSpeed = 2.0f;
  Step(10);
  Press(32);
  EXPECT_TRUE(m_scene->infoGen.a_counter->m_isPaused);  // below the slowest speed: pause
  Release(32);

  // A speed not offered by the top bar: up goes to the fastest, down pauses.
  m_scene->infoGen.a_counter->m_isPaused = false;
  m_scene->infoGen.a_counter->m_gameSpeed = 10.0f;
  Step(10);
  Press(31);
  Release(31);
  EXPECT_EQ(m_scene->infoGen.a_counter->m_gameSpeed, 72.0f);
  m_scene->infoGen.a_counter->m_gameSpeed = 10.0f;
  Step(10);
  Press(32);
  EXPECT_TRUE(m_scene->infoGen.a_counter->m_isPaused);
}

TEST_F(InputTest, KeysSelectHouseholdMembers) {
  for (int i = 0; i < 2; ++i) People().CreatePerson(CharStack(), 5, 5);
  const std::vector<int> members = People().GetPersonIDs();
  ASSERT_EQ(members.size(), 3u);
  m_keys.m_bindings["keySelectChar2"] = 77;
  m_keys.m_bindings["keySelectChar5"] = 80;
  m_keys.m_bindings["keySelectCharNext"] = 22;
  m_keys.m_bindings["keySelectCharPrev"] = 25;

  Press(77);
  Release(77);
  EXPECT_EQ(People().m_selectedPerson, members[1]);
  Press(80);  // only three members: nothing
  Release(80);
  EXPECT_EQ(People().m_selectedPerson, members[1]);
  Press(22);
  Release(22);
  EXPECT_EQ(People().m_selectedPerson, members[2]);
  Step(20);
  Press(22);  // from the last to the first
  Release(22);
  EXPECT_EQ(People().m_selectedPerson, members[0]);
  Step(20);
  Press(25);  // from the first to the last
  Release(25);
  EXPECT_EQ(People().m_selectedPerson, members[2]);
  Step(20);
  Events().injectKey(static_cast<Key>(22), true);
  Events().injectKey(static_cast<Key>(25), true);
  Step();
  EXPECT_EQ(People().m_selectedPerson, members[1]);  // both held: the previous one wins
  EXPECT_EQ(Ui().m_dash->m_shownPaction, members[1]);  // the dashboard follows the selection
}

int SelectedOf(const UI& ui) { return ui.GetInfoGen().a_peopleM->m_selectedPerson; }

TEST_F(InputTest, WindowKeysToggleTheirPanelsForTheSelectedPerson) {
  const struct {
    const char* action;
    int code;
    std::function<bool(UI&)> open;
  } cases[] = {
      {"keyOpenSheetSocial", 141, [](UI& ui) { return ui.m_relations->IsUIParentVisible(); }},
      {"keyOpenSheetStatus", 126, [](UI& ui) { return ui.m_character->IsUIParentVisible(); }},
      {"keyOpenSheetTime", 143, [](UI& ui) { return ui.GetHoursStatement(SelectedOf(ui)) != nullptr; }},
      {"keyOpenSheetXP", 147, [](UI& ui) { return ui.HasExperienceStatement(SelectedOf(ui)); }},
      {"keyOpenSearchWindow", 142, [](UI& ui) { return ui.m_search->IsUIParentVisible(); }},
      {"keyOpenAssetWindow", 132, [](UI& ui) { return ui.m_assets->IsUIParentVisible(); }},
      {"keyOpenStocksWindow", 134, [](UI& ui) { return ui.m_stocks->IsUIParentVisible(); }},
      {"keyOpenSummaryWindow", 136, [](UI& ui) { return ui.m_summary->IsUIParentVisible(); }},
      {"keyOpenFinanceWindow", 129, [](UI& ui) { return ui.GetHouseholdStatement()->IsUIParentVisible(); }},
      {"keyOpenInfluenceWindow", 139, [](UI& ui) { return ui.m_rich->IsUIParentVisible(); }},
  };
  for (const auto& c : cases) m_keys.m_bindings[c.action] = c.code;
  Bundle().a_richM->a_richMLevel = 1;

  // Without a selected person nothing opens.
  People().m_selectedPerson = 0;
  Press(141);
  Release(141);
  EXPECT_FALSE(Ui().m_relations->IsUIParentVisible());

  People().m_selectedPerson = FirstMember();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    Step(20);
    Press(c.code);
    Release(c.code);
    EXPECT_TRUE(c.open(Ui()));
    Step(20);
    Press(c.code);
    Release(c.code);
    EXPECT_FALSE(c.open(Ui()));
  }
  EXPECT_EQ(Ui().m_relations->m_shownPersonID, FirstMember());

  // The influence panel waits for the household to count.
  Bundle().a_richM->a_richMLevel = 0;
  Step(20);
  Press(139);
  Release(139);
  EXPECT_FALSE(Ui().m_rich->IsUIParentVisible());
}

TEST_F(InputTest, QuickSaveRepeatsEveryTwoSecondsAndReportsOnlyASave) {
  m_keys.m_bindings["keyQuickSave"] = 51;
  Events().injectKey(Key::KEY_F5, true);
  Step(300);  // five seconds
  const Lines lines = TakeLines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& line) { return line.rfind("SaveGameToDirectory milliseconds", 0) == 0; }),
            3);
  EXPECT_TRUE(boost::filesystem::exists("saves/Quicksave/misc.txt"));
  Lines notes = Notes();
  EXPECT_EQ(std::count(notes.begin(), notes.end(), "Quick saved."), 3);

  // A save that cannot be put in its place is reported with why, and no note
  // says it was saved.
  boost::filesystem::remove_all("saves/Quicksave");
  WriteTextFile("saves/Quicksave", "a file where the folder would be");
  Events().injectKey(Key::KEY_F5, false);
  Step(130);  // past the two seconds
  Events().injectKey(Key::KEY_F5, true);
  Step(2);
  notes = Notes();
  EXPECT_EQ(std::count(notes.begin(), notes.end(), "Quick saved."), 3);
  EXPECT_TRUE(HasLineStartingWith(TakeLines(), "ERROR: The game was not saved: saves/Quicksave"));
  EXPECT_EQ(notes.front(),
            "Quicksave in the saves folder is a link or a file, not a save folder: it is neither read nor written.");
}

TEST_F(InputTest, ConfirmationsAndTheAutomaticPlayHintTimeOut) {
  Input().AddPendingConfirmation(5);
  Input().AddPendingConfirmation(6);
  Step(60 * 32);  // over 30 seconds: one a frame goes
  Lines lines = TakeLines();
  EXPECT_EQ(
      LinesStartingWith(lines, "Been long enough since confirm, unconfirming"),
      (Lines{"Been long enough since confirm, unconfirming: 5", "Been long enough since confirm, unconfirming: 6"}));
  EXPECT_TRUE(Input().m_pendingConfirmations.empty());

  // Pauses of an idle person count up; the hint comes at the third pause
  // after two resumptions, then rests for 30 seconds.
  InputM& input = Input();
  input.m_autoModeAlertTimer = -1;
  input.m_autoModeAlertState = 0;
  auto pause = [&input] {
    input.AdvanceAutoModeAlert(0, 1);
    input.AdvanceAutoModeAlert(3, 4);
  };
  auto resume = [&input] {
    input.AdvanceAutoModeAlert(2, 3);
    input.AdvanceAutoModeAlert(1, 2);
  };
  const std::size_t notesBefore = Notes().size();
  pause();
  resume();
  pause();
  resume();
  EXPECT_EQ(input.m_autoModeAlertState, 3);
  EXPECT_EQ(Notes().size(), notesBefore);
  pause();
  const std::string hint = Bundle().a_xmlSheets->Translate("idleModeOffWarning");
  ASSERT_FALSE(hint.empty());
  EXPECT_EQ(Notes().size(), notesBefore + 1);
  EXPECT_EQ(Notes().front(), hint);
  EXPECT_EQ(input.m_autoModeAlertState, 0);
  EXPECT_EQ(input.m_autoModeAlertTimer, 0);
  Step(60 * 33);
  EXPECT_TRUE(HasLine(TakeLines(), "Resetting automode alert"));
  EXPECT_EQ(input.m_autoModeAlertTimer, -1);
}

TEST_F(InputTest, PointersShowWhereATileIs) {
  const int width = Map().m_mapSize.x;
  Camera().JumpToZoom(1.0f);
  Camera().SetPosition(HexToPixel(5, 5));
  Step();
  Input().PointOutlineAtTile(5 * width + 6);  // in view
  Step(12);
  EXPECT_EQ(Input().m_tilePointer->getOpacity(), 127);
  EXPECT_EQ(Input().m_tilePointer->getPosition(), HexToPixel(6, 5));
  EXPECT_EQ(Input().m_edgePointer->getOpacity(), 0);
  EXPECT_TRUE(Input().m_windowsFaded);

  Input().PointOutlineAtTile(5 * width + width - 1);  // far to the right
  Step(12);
  EXPECT_EQ(Input().m_edgePointer->getOpacity(), 192);
  EXPECT_EQ(Input().m_edgePointer->getPosition(), engine::Vec2(kWindowW - 60.0f, kWindowH / 2));
  EXPECT_EQ(Input().m_edgePointer->getRotation(), 270.0f);

  // The next move of the mouse puts everything back.
  Events().injectMouseMove(500.0f, 400.0f);
  Step(12);
  EXPECT_EQ(Input().m_tilePointer->getOpacity(), 0);
  EXPECT_EQ(Input().m_edgePointer->getOpacity(), 0);
  EXPECT_FALSE(Input().m_windowsFaded);
}

TEST_F(InputTest, RouteArrowsPointAlongThePathAndGoAsThePersonPasses) {
  const int width = Map().m_mapSize.x;
  const std::shared_ptr<Person> person = People().GetPerson(FirstMember());
  person->m_pos = v2i(4, 4);
  // Right, up-right (4,4 even -> 4,5), right again, down-right (5,5 odd -> 6,4).
  const std::list<int> path = {4 * width + 5, 5 * width + 5, 5 * width + 6, 4 * width + 7};
  // From (4,4): right to (5,4); up-right to (5,5); right to (6,5); down-right to (7,4).
  Input().DrawRouteArrows(FirstMember(), path);
  const std::list<engine::Sprite*>& arrows = Input().m_routeArrows[FirstMember()];
  ASSERT_EQ(arrows.size(), 4u);
  std::vector<float> rotations;
  for (engine::Sprite* arrow : arrows) {
    rotations.push_back(arrow->getRotation());
    EXPECT_EQ(arrow->getCameraMask(), 2);
    EXPECT_EQ(arrow->getParent(), m_scene);
  }
  EXPECT_EQ(rotations, (std::vector<float>{60.0f, 0.0f, 60.0f, 120.0f}));
  EXPECT_EQ(arrows.front()->getPosition(), HexToPixel(5, 4));

  // Removal times on the input clock: one arrow goes a frame once passed.
  const float now = Input().m_inputClock;
  Input().ScheduleArrowRemoval(FirstMember(), now + 0.03f);
  Input().ScheduleArrowRemoval(FirstMember(), now + 0.03f);
  Step();
  EXPECT_EQ(Input().m_routeArrows[FirstMember()].size(), 4u);
  Step();
  EXPECT_EQ(Input().m_routeArrows[FirstMember()].size(), 3u);
  Step();
  EXPECT_EQ(Input().m_routeArrows[FirstMember()].size(), 2u);
  Input().ClearRouteArrows(FirstMember());
  EXPECT_TRUE(Input().m_routeArrows[FirstMember()].empty());
}

TEST_F(InputTest, APersonsRouteBetweenTwoSitesIsFoundOverTheCityAndShown) {
  // From the harbour office on the quay to the school north of the river.
  const MapM& map = Map();
  const int width = map.m_mapSize.x;
  const Site office = map.m_mapSites.GetSiteAtPos(34 * width + 51);
  const Site school = map.m_mapSites.GetSiteAtPos(43 * width + 31);
  ASSERT_EQ(office.a_siteObjInfoID, 21005);
  ASSERT_EQ(school.a_siteObjInfoID, 21004);
  const std::list<int> path =
      Bundle().a_pathM->FindPath(office.a_siteIntPos, school.a_siteIntPos, 5000, "costRoad", false);
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.back(), school.a_siteIntPos);
  // Every step goes to a neighbouring tile, and never into the water.
  int previous = office.a_siteIntPos;
  for (int tile : path) {
    EXPECT_EQ(HexDistance(previous % width, previous / width, tile % width, tile / width), 1);
    EXPECT_GE(GetTileValue(map.m_mapSpawn.m_roadLayer, tile), 0) << tile;
    previous = tile;
  }

  const int id = FirstMember();
  const std::shared_ptr<Person> person = People().GetPerson(id);
  person->m_pos = v2i(office.a_siteIntPos % width, office.a_siteIntPos / width);
  person->m_common.m_route.path = path;
  person->m_common.m_route.dest = school.a_siteIntPos;
  // Without a window the way is not drawn; drawn, it has an arrow a tile.
  person->m_actionM.ShowTravelPath();
  EXPECT_TRUE(Input().m_routeArrows[id].empty());
  Input().DrawRouteArrows(id, path);
  EXPECT_EQ(Input().m_routeArrows[id].size(), path.size());
  // Leaving the household takes the arrows off the map.
  person->RemoveFromHousehold(false);
  EXPECT_TRUE(Input().m_routeArrows[id].empty());
}

TEST_F(InputTest, TheWindowsFocusIsNoted) {
  Events().injectFocus(false);
  Step();
  EXPECT_TRUE(HasLine(TakeLines(), "WINDOW UNFOCUSED"));
  EXPECT_FALSE(m_optionsFile->m_isWindowFocused);
  Events().injectFocus(true);
  Step();
  EXPECT_TRUE(HasLine(TakeLines(), "WINDOW FOCUSED"));
  EXPECT_TRUE(m_optionsFile->m_isWindowFocused);
}

}  // namespace
