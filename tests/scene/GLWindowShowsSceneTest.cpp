// What reaches the window on the screen is the frame the scene draws whole,
// whatever was drawn in part before it: while the checklist slides in and a
// lesson's frame comes in over the first view and settles, as windows and
// popups open and close, as the windows fade so a place pointed at shows
// through them and come back when the pointer moves, as the camera jumps
// from a lesson and from a list, when the month's summary shows at a month's
// end and when a save is loaded over the running game.
// Each check reads the window's pixels from the X server, then draws the same
// scene whole and reads it back: not a pixel may differ. Runs under Xvfb with
// the window shown; the two sizes of the layout check.
#include <gtest/gtest.h>

#include <algorithm>
#include <boost/filesystem.hpp>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "actions/QuestIds.h"
#include "actions/QuestM.h"
#include "people/PeopleM.h"
#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "scene/InputM.h"
#include "scene/MyCam.h"
#include "scene/TileEngine.h"
#include "tests/support/PopupButtons.h"
#include "tests/world/GLGameFixture.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/hud/UIDash.h"
#include "ui/hud/UIStatement.h"
#include "ui/hud/UITax.h"
#include "ui/hud/UISummary.h"
#include "ui/hud/UITopDash.h"
#include "ui/hud/UITutorial.h"
#include "ui/panels/UIALayout.h"
#include "ui/panels/UIAssets.h"
#include "ui/panels/UIAutoPlay.h"
#include "ui/panels/UICharacter.h"
#include "ui/panels/UIPaction.h"
#include "ui/panels/UIRelations.h"
#include "ui/panels/UISearch.h"
#include "ui/panels/UIStocks.h"
#include "ui/popups/UIPopup.h"
#include "world/Counter.h"
#include "world/MapM.h"

namespace {

struct ScreenSize {
  int width;
  int height;
};

// The most frames a step waits for what it checks.
constexpr int kMostFrames = 600;
constexpr int kFastest = 72;

class GLWindowShowsScene : public GLGameFixture, public ::testing::WithParamInterface<ScreenSize> {
 protected:
  engine::Size WindowSize() const override {
    return engine::Size(static_cast<float>(GetParam().width), static_cast<float>(GetParam().height));
  }
  engine::testing::WindowRunner::Window RunnerWindow() const override {
    return engine::testing::WindowRunner::Window::kShown;
  }
  void BeforeFonts() override {
    // The lessons and their checklist are part of what the window shows.
    m_options.a_enableTutorial = true;
    m_options.a_uiScale = std::min(2.0f, static_cast<float>(GetParam().height) / 1080.0f);
  }
  // The welcome's frame comes in over the first frames: the test looks at them.
  int StartFrames() const override { return 1; }

  UI& Ui() { return *Bundle().a_ui; }
  int Member() { return Bundle().a_peopleM->m_selectedPerson; }

  // Frames until `done` holds after one, at most kMostFrames: what a step
  // changed outside a frame shows in the frames after it.
  bool RunUntil(const std::function<bool()>& done) {
    m_runner->step();
    return m_runner->runFramesUntil(done, kMostFrames);
  }

  // The window as it shows on the screen against the same scene drawn whole.
  // No frame runs between the two, so what moves by itself (clouds, birds, a
  // pulsing frame) stands still for the comparison.
  void ExpectWindowShowsScene(const std::string& step) {
    SCOPED_TRACE(step);
    const std::vector<unsigned char> shown = m_runner->readWindow();
    ASSERT_FALSE(shown.empty()) << "the window could not be read";
    engine::RefPtr<engine::Image> whole(m_runner->capture());
    ASSERT_TRUE(whole);
    // The drawing whole leaves the next frame to be drawn whole as well: it
    // goes by here, so the next step's changes are drawn in part.
    m_runner->step();
    ASSERT_EQ(shown.size(), whole->getDataLen());
    const int width = GetParam().width;
    std::size_t differing = 0;
    int left = width, top = GetParam().height, right = -1, bottom = -1;
    for (std::size_t at = 0; at < shown.size(); at += 4) {
      if (std::equal(shown.begin() + at, shown.begin() + at + 3, whole->getData() + at)) continue;
      ++differing;
      const int x = static_cast<int>(at / 4 % width), y = static_cast<int>(at / 4 / width);
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
    if (differing == 0) return;
    ADD_FAILURE() << differing << " pixels of the window differ from the scene drawn whole, from (" << left << ", "
                  << top << ") to (" << right << ", " << bottom << ") from the top left";
    SavePictures(step, shown, *whole);
  }

  // Both pictures of a step that failed, for a look.
  void SavePictures(const std::string& step, const std::vector<unsigned char>& shown, const engine::Image& whole) {
    const boost::filesystem::path folder = boost::filesystem::path(QM_GALLERY_DIR) / "window-shows-scene";
    boost::filesystem::create_directories(folder);
    std::string name = std::to_string(GetParam().height) + "-" + step;
    std::replace(name.begin(), name.end(), ' ', '-');
    engine::Image window;
    window.initWithRawData(shown.data(), shown.size(), GetParam().width, GetParam().height, true);
    window.saveToFile((folder / (name + "-window.png")).string());
    whole.saveToFile((folder / (name + "-whole.png")).string());
  }

  static engine::Vec2 MiddleOf(const engine::Node* node) {
    return node->convertToWorldSpace(engine::Vec2(node->getContentSize().width, node->getContentSize().height) * 0.5f);
  }
  // The pointer moved onto the node, a little off its middle when it is
  // there already: a move to where the pointer is is no move.
  void MovePointerTo(const engine::Node* node) {
    ASSERT_NE(node, nullptr);
    engine::Vec2 at = MiddleOf(node);
    if (at.distance(m_pointer) < 1.0f) at += engine::Vec2(8.0f, 8.0f);
    m_runner->input().injectMouseMove(at.x, at.y);
    m_pointer = at;
  }
  engine::Vec2 m_pointer{-1.0f, -1.0f};  // where the test put the pointer last
  void Click(engine::Node* node) {
    ASSERT_NE(node, nullptr);
    const engine::Vec2 at = MiddleOf(node);
    m_runner->input().injectMouseMove(at.x, at.y);
    m_pointer = at;
    m_runner->input().injectMouseDown(engine::EventMouse::MouseButton::BUTTON_LEFT, at.x, at.y);
    m_runner->step();
    m_runner->input().injectMouseUp(engine::EventMouse::MouseButton::BUTTON_LEFT, at.x, at.y);
    m_runner->step();
  }

  // The lesson popup showing a stage.
  UIPopup* LessonPopup() {
    for (const auto& [id, popup] : Ui().GetPopups()) {
      if (popup->IsShowing() && popup->GetButtonLayout() && !popup->GetButtonLayout()->getChildren().empty()) {
        return popup.get();
      }
    }
    return nullptr;
  }

  // A window opened, then closed, each once it is still.
  void OpenAndClose(const std::string& name, UIParent& window, const std::function<void()>& open) {
    open();
    ASSERT_TRUE(RunUntil([&] { return window.IsUIParentVisible() && IsStill(window); })) << name;
    ExpectWindowShowsScene(name + " open");
    window.CloseUIParent();
    ASSERT_TRUE(RunUntil([&] { return !window.IsUIParentVisible(); })) << name;
    ExpectWindowShowsScene(name + " closed");
  }
  static bool IsStill(const UIParent& window) {
    return window.GetRoot() && window.GetRoot()->getNumberOfRunningActions() == 0;
  }
  // No window, chart or popup fading, sliding or shaking.
  bool AreWindowsStill() {
    const auto still = [](const UIParent* window) {
      return !window || !window->GetRoot() || window->GetRoot()->getNumberOfRunningActions() == 0;
    };
    for (const UIParent* panel : Ui().GetPanels()) {
      if (!still(panel)) return false;
    }
    for (const auto& [id, popup] : Ui().GetPopups()) {
      if (!still(popup.get())) return false;
    }
    return true;
  }

  // The welcome's frame comes in from ten times its size over the first view
  // and settles on the cash.
  void LessonFrameComesIn() {
    UITutorial& checklist = *Ui().m_tutorial;
    if (!IsStill(checklist)) ExpectWindowShowsScene("checklist sliding in");
    ASSERT_TRUE(RunUntil([&] { return LessonFrame(kQuestFirst) != nullptr; }));
    engine::Node* frame = LessonFrame(kQuestFirst);
    ExpectWindowShowsScene("lesson frame coming in");
    ASSERT_TRUE(RunUntil([&] { return frame->getScale() < 5.0f; }));
    ExpectWindowShowsScene("lesson frame settling");
    ASSERT_TRUE(RunUntil([&] { return frame->getScale() < 1.05f; }));
    ExpectWindowShowsScene("lesson frame at rest");
    ASSERT_TRUE(RunUntil([&] { return IsStill(checklist); }));
    ExpectWindowShowsScene("checklist in its place");
  }

  // With the camera far off, Next: the next lesson points at a place out of
  // view, and the camera jumps there.
  void CameraJumpsToTheNextLessonsPlace() {
    const engine::Vec2 away = SendCameraAway();
    ExpectWindowShowsScene("camera away");
    UIPopup* welcome = LessonPopup();
    ASSERT_NE(welcome, nullptr);
    Click(PopupButtonTitled(*welcome, Bundle().a_xmlSheets->Translate("next")));
    ASSERT_TRUE(RunUntil([&] { return Bundle().a_myCam->GetPosition().distance(away) > 100.0f; })) << "no jump";
    ExpectWindowShowsScene("camera jumped to a lesson's place");
  }

  // A new player's way to the home: End on the lesson shown, the month's
  // summary opened from the top bar and closed with its own button, then the
  // home's quick site. Hovering it points at the home on the map, and the
  // other windows fade so the map shows through them, until the pointer
  // moves again.
  void HomeOpenedAfterTheSummary() {
    UIPopup* lesson = LessonPopup();
    ASSERT_NE(lesson, nullptr);
    Click(PopupButtonTitled(*lesson, Bundle().a_xmlSheets->Translate("end")));
    ASSERT_TRUE(RunUntil([&] { return !lesson->IsShowing(); }));
    UISummary& summary = *Ui().m_summary;
    Click(Ui().m_topDash->GetLauncher(UITopDash::kSummary)->a_back);
    ASSERT_TRUE(RunUntil([&] { return summary.IsUIParentVisible() && IsStill(summary); }));
    ExpectWindowShowsScene("summary opened from the top bar");
    Click(summary.GetCloseButton()->a_back);
    ASSERT_TRUE(RunUntil([&] { return !summary.IsUIParentVisible() && AreWindowsStill(); }));
    ExpectWindowShowsScene("summary closed with its button");

    const int home = Bundle().a_peopleM->GetCurrentHome().a_siteID;
    UIPaction* paction = Ui().m_dash->FindPaction(Member());
    ASSERT_NE(paction, nullptr);
    ASSERT_EQ(paction->GetQuickSiteButtons().count(home), 1u);
    engine::Node* quickSite = paction->GetQuickSiteButtons().at(home)->a_back;
    const InputM& input = *Bundle().a_inputM;
    MovePointerTo(quickSite);
    ASSERT_TRUE(RunUntil([&] { return input.m_windowsFaded && !AreWindowsStill(); })) << "no window fades";
    ExpectWindowShowsScene("windows fading over the home");
    ASSERT_TRUE(RunUntil([&] { return AreWindowsStill(); }));
    ExpectWindowShowsScene("windows faded over the home");
    Click(quickSite);
    ASSERT_TRUE(RunUntil([&] { return Ui().m_aLayout->IsUIParentVisible() && AreWindowsStill(); }));
    ExpectWindowShowsScene("home opened from its quick site");
    MovePointerTo(Ui().m_aLayout->GetBackground());
    ASSERT_TRUE(RunUntil([&] { return !input.m_windowsFaded && AreWindowsStill(); }));
    ExpectWindowShowsScene("windows back once the pointer moved");
    Ui().m_aLayout->CloseUIParent();
  }

  // The windows of the top bar, a member's windows, a statement and a chart.
  void WindowsOpenAndClose() {
    UITopDash& bar = *Ui().m_topDash;
    const std::vector<std::tuple<std::string, int, UIParent*>> launched = {
        {"search", UITopDash::kSearch, Ui().m_search},
        {"assets", UITopDash::kAssets, Ui().m_assets},
        {"stocks", UITopDash::kStocks, Ui().m_stocks},
        {"summary", UITopDash::kSummary, Ui().m_summary}};
    for (const auto& [name, launcher, window] : launched) {
      OpenAndClose(name, *window, [&bar, launcher = launcher] { bar.ClickLauncher(launcher, false); });
    }
    const int member = Member();
    OpenAndClose("character", *Ui().m_character, [&] { Ui().m_character->OpenCharacter(member); });
    OpenAndClose("relations", *Ui().m_relations, [&] { Ui().m_relations->OpenRelations(member); });
    OpenAndClose("automatic play", *Ui().m_autoPlay, [&] { Ui().m_autoPlay->OpenAutoPlay(member); });
    OpenAndClose("tax sheet", *Ui().m_tax, [this] { Ui().OpenTaxStatement(); });
    Ui().OpenHouseholdStatement(0);
    const auto statementShown = [this] {
      return Ui().GetHouseholdStatement() && Ui().GetHouseholdStatement()->IsUIParentVisible();
    };
    ASSERT_TRUE(RunUntil(statementShown));
    ExpectWindowShowsScene("statement open");
    Ui().CloseHouseholdStatement();
    ASSERT_TRUE(RunUntil([&] { return !statementShown(); }));
    ExpectWindowShowsScene("statement closed");
    Ui().OpenTimeChart(member);
    ASSERT_TRUE(RunUntil([this] { return Ui().IsAnyWindowOpen(); }));
    ExpectWindowShowsScene("chart open");
    Ui().CloseAllWindows();
    ASSERT_TRUE(RunUntil([this] { return !Ui().IsAnyWindowOpen(); }));
    ExpectWindowShowsScene("chart closed");
  }

  // A message and a notice, one over the other, then both closed.
  void PopupsOpenAndClose() {
    UIPopup* message = Ui().GetFreePopup();
    ASSERT_NE(message, nullptr);
    message->CreateMessagePopup("Window", 1, false, "A message of some length, as the game writes them.");
    UIPopup* notice = Ui().GetFreePopup();
    ASSERT_NE(notice, nullptr);
    notice->CreateAlertPopup(0, true, "BabyBornTipPopup", "childBornTip", "");
    ASSERT_TRUE(RunUntil([&] { return message->IsShowing() && notice->IsShowing() && IsStill(*notice); }));
    ExpectWindowShowsScene("popups open");
    notice->ClosePopup();
    message->ClosePopup();
    ASSERT_TRUE(RunUntil([&] { return !message->IsUIParentVisible() && !notice->IsUIParentVisible(); }));
    ExpectWindowShowsScene("popups closed");
  }

  // A checklist row takes the camera to the home, a list's row to the place
  // farthest in.
  void CameraJumpsFromTheChecklistAndAList() {
    MyCam& camera = *Bundle().a_myCam;
    const engine::Vec2 away = SendCameraAway();
    Ui().m_tutorial->OnRowClick(kQuestNeedAtZero);
    ASSERT_TRUE(RunUntil([&] { return camera.GetPosition().distance(away) > 100.0f; })) << "no jump";
    ExpectWindowShowsScene("camera jumped from the checklist");
    Ui().CloseAllWindows();
    const auto& sites = Bundle().a_mapM->m_mapSites.m_sites;
    const int farthest = std::max_element(sites.begin(), sites.end(), [](const auto& a, const auto& b) {
                           return a.second.a_siteIntPos < b.second.a_siteIntPos;
                         })->first;
    const engine::Vec2 before = camera.GetPosition();
    // The list's row points at the place as the pointer reaches it, and its
    // click takes the camera there: the windows fade over the new view.
    Ui().m_topDash->ClickLauncher(UITopDash::kSearch, false);
    ASSERT_TRUE(RunUntil([&] { return Ui().m_search->IsUIParentVisible() && AreWindowsStill(); }));
    InputM& input = *Bundle().a_inputM;
    input.PointOutlineAtTile(sites.at(farthest).a_siteIntPos);
    camera.MoveToSite(farthest);
    ASSERT_TRUE(RunUntil([&] { return camera.GetPosition().distance(before) > 1.0f; })) << "no jump";
    ExpectWindowShowsScene("camera jumped from a list");
    ASSERT_TRUE(RunUntil([&] { return input.m_windowsFaded && AreWindowsStill(); }));
    ExpectWindowShowsScene("windows faded over a list's place");
    MovePointerTo(Ui().m_topDash->GetBackground());
    ASSERT_TRUE(RunUntil([&] { return !input.m_windowsFaded && AreWindowsStill(); }));
    ExpectWindowShowsScene("windows back over a list's place");
    Ui().CloseAllWindows();
  }

  // The month ends at the fastest speed with the search open: the summary
  // shows in its place.
  void MonthEndsInTheSummary() {
    Ui().m_topDash->ClickLauncher(UITopDash::kSearch, false);
    Bundle().a_counter->hours = 726;
    Ui().m_topDash->SetGameSpeed(kFastest);
    ASSERT_TRUE(RunUntil([this] { return Ui().m_summary->IsUIParentVisible() && IsStill(*Ui().m_summary); }));
    ExpectWindowShowsScene("summary at the month's end");
  }

  // The game saved, and loaded over itself while it runs, as the menu does.
  void SaveLoadsOverTheRunningGame() {
    ASSERT_TRUE(m_scene->SaveGameToDirectory("Shown"));
    m_replaced = m_scene;
    m_scene = new TileEngine();
    ASSERT_TRUE(m_scene->init());
    m_scene->m_loadFileName = "Shown";
    ASSERT_TRUE(m_scene->InitTileEngine(&m_factory, &m_textures, &m_audio, &m_options, &m_shaders, m_optionsFile.get(),
                                        &m_keys, m_settings));
    m_scene->SetupStartingState();
    TileEngine* loaded = m_scene;
    m_runner->director()->replaceScene(loaded);
    ASSERT_TRUE(RunUntil([&] { return m_runner->director()->getRunningScene() == loaded; }));
    ExpectWindowShowsScene("save loaded");
    DropReplacedGame();
    ASSERT_TRUE(RunUntil([&] { return LessonPopup() != nullptr; }));
    ExpectWindowShowsScene("loaded game's lesson");
  }

  // The camera put far off the map's middle; where it was put.
  engine::Vec2 SendCameraAway() {
    MyCam& camera = *Bundle().a_myCam;
    const engine::Vec2 away = camera.GetPosition() + engine::Vec2(4000.0f, -4000.0f);
    camera.SetPosition(away);
    m_runner->step();
    return camera.GetPosition();
  }

  void DropReplacedGame() {
    if (!m_replaced) return;
    m_replaced->DestroyManagers();
    m_replaced->release();
    m_replaced = nullptr;
  }
  void TearDown() override {
    DropReplacedGame();
    GLGameFixture::TearDown();
  }
  TileEngine* m_replaced = nullptr;  // the game a load replaced, until it is dropped

  // The highlight of a lesson's stage, once made.
  engine::Node* LessonFrame(int questRecord) {
    const QuestStack quest = Bundle().a_questM->FindQuestByRecord(questRecord);
    return quest.m_questID != 0 ? Ui().m_dash->GetHighlightSprites().Get(quest.m_questID) : nullptr;
  }
};

TEST_P(GLWindowShowsScene, AfterEveryStepThatChangesMuchOfIt) {
  ASSERT_TRUE(Ui().m_tutorial->IsUIParentVisible());
  LessonFrameComesIn();
  CameraJumpsToTheNextLessonsPlace();
  HomeOpenedAfterTheSummary();
  WindowsOpenAndClose();
  PopupsOpenAndClose();
  CameraJumpsFromTheChecklistAndAList();
  MonthEndsInTheSummary();
  SaveLoadsOverTheRunningGame();
}

INSTANTIATE_TEST_SUITE_P(Sizes, GLWindowShowsScene, ::testing::Values(ScreenSize{1280, 720}, ScreenSize{1920, 1080}),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
