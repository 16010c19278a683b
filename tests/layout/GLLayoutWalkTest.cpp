// The layout walk in a real window: from day one of a new game (seed 7),
// the same day with the lessons on as a new player starts, the year-old
// save, the save in which a passion's goal has paid out and the save of a
// running firm, at 1280 x 720 and 1920 x 1080 with each size's first-run
// interface scale, the program starts as QUILLMARSH_LOAD or a script starts
// it, and the walk does what a player can do (tests/layout/LayoutWalk.h):
// every control clicked (right, and with shift or ctrl where its window
// reads them), the clock let run until something comes. A finding that is
// not one of what the windows' own positions or layering make
// (tests/layout/KnownLayout.h) fails, printed with the script that replays
// it in the real program (scripts/walk-replay.sh).
//
// CI plays each start's tour (tests/layout/tours/): every state the whole
// walk reached, each by its shortest input, judged there; a state no longer
// reached fails by its windows. QM_WALK_CLICKS walks instead, that many
// clicks of each start (0: the whole walk, which writes the tour anew:
// scripts/layout-walk.sh --record).
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/UIMainMenu.h"
#include "platform/engine/Director.h"
#include "platform/engine/Image.h"
#include "platform/engine/InputScript.h"
#include "platform/engine/testing/HeadlessRunner.h"
#include "scene/TileEngine.h"
#include "tests/layout/LayoutWalk.h"
#include "tests/support/ScreenProbe.h"
#include "tests/world/GameFixture.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
// Under the sanitizers CI plays the first stops of each tour.
constexpr int kTourStops = 25;
#else
constexpr int kTourStops = 0;  // all
#endif

struct WalkStart {
  const char* name;
  const char* save;  // "" : a new game of the seed
  bool lessons = false;
};
constexpr WalkStart kDayOne{"DayOne", ""};
constexpr WalkStart kDayOneLessons{"DayOneLessons", "", true};
constexpr WalkStart kYearOld{"YearOld", "YearOld"};
constexpr WalkStart kGoalPaid{"GoalPaid", "GoalPaid"};
constexpr WalkStart kFirmRunning{"FirmRunning", "FirmRunning"};
constexpr const char* kSeed = "7";

struct WalkCase {
  WalkStart start;
  int width;
  int height;
};

std::string CaseName(const WalkCase& walk) {
  return std::string(walk.start.name) + "_" + std::to_string(walk.width) + "x" + std::to_string(walk.height);
}

class GLLayoutWalk : public GameFixture, public ::testing::WithParamInterface<WalkCase> {
 protected:
  void SetUp() override {
    if (!GLRequired()) GTEST_SKIP() << "runs under Xvfb only";
    m_case = GetParam();
    // A new game of the seed, as a script starts one; a save, as QUILLMARSH_LOAD loads it.
    setenv("QUILLMARSH_SEED", kSeed, 1);
    if (*m_case.start.save != '\0') {
      setenv("QUILLMARSH_LOAD", m_case.start.save, 1);
    } else {
      setenv("QUILLMARSH_SCRIPT", "walk", 1);
    }
    GameFixture::SetUp();
    CopySourceTree("shaders");
    if (*m_case.start.save != '\0') {
      CopySourceTree(std::string("tests/fixtures/saves/") + m_case.start.save,
                     std::string("saves/") + m_case.start.save);
    }
    m_runner = std::make_unique<engine::testing::WindowRunner>(m_case.width, m_case.height);
    ASSERT_TRUE(m_runner->ok()) << "no window";
    // The walk judges the windows' nodes, never the pixels on the screen:
    // each frame is gathered, as what a node shows is made when it draws,
    // and none is rasterized (under Mesa's software rasterizer, most of a
    // tour's time). A picture kept of a click's screen is drawn for itself.
    m_runner->director()->getRenderer()->setFramesUnseen(true);
    // The first run in a window of this size, the lessons on only where a new player meets them.
    m_uiScale = std::round(std::min(2.0f, m_case.height / 1080.0f) * 100.0f) / 100.0f;
    m_optionsFile->SetOptionInt("display", "resolutionX", m_case.width);
    m_optionsFile->SetOptionInt("display", "resolutionY", m_case.height);
    m_optionsFile->SetOptionFloat("display", "uiScale", m_uiScale, 2);
    m_optionsFile->SetOptionInt("gameplay", "enableTutorial", m_case.start.lessons ? 1 : 0);
  }
  void TearDown() override {
    DropMenu();
    m_runner.reset();
    engine::InputScript::getInstance().clear();
    unsetenv("QUILLMARSH_LOAD");
    unsetenv("QUILLMARSH_SCRIPT");
    if (GLRequired()) GameFixture::TearDown();
  }

  void DropMenu() {
    if (!m_menu) return;
    engine::Director::getInstance()->reset();
    m_menu->release();
    m_menu = nullptr;
  }
  // The program's start: the menu starts the game as the environment asks.
  // Each start after it is the menu's, as the menu loads a save over a
  // running game or starts a new game of the same settings: a program
  // started anew keeps its window (the director's reset would lose its
  // size for the next game's layout).
  void StartProgram() {
    if (m_menu) {
      m_menu->OnClickStartNewGame(m_case.start.save);
      return;
    }
    m_menu = new UIMainMenu();
    ASSERT_TRUE(m_menu->init());
    m_menu->m_optionsFile = m_optionsFile.get();
    m_menu->InitMainMenu();
    m_runner->runScene(m_menu);
  }

  // The clicks of a walk; -1: no walk, the tour is played.
  static int ClickBound() {
    const char* bound = std::getenv("QM_WALK_CLICKS");
    return bound && *bound ? std::max(0, std::atoi(bound)) : -1;
  }
  std::string TourName() const { return CaseName(m_case) + ".txt"; }
  // QM_WALK_TOURS plays the tours of another folder as CI plays the committed ones (a walk's own, to try it).
  static boost::filesystem::path CommittedTours() {
    const char* folder = std::getenv("QM_WALK_TOURS");
    if (folder && *folder) return folder;
    return boost::filesystem::path(QM_SOURCE_DIR) / "tests" / "layout" / "tours";
  }
  void WriteTour(const layout_walk::Walk& walk) const {
    const boost::filesystem::path folder = ScriptFolder() / "tours";
    boost::filesystem::create_directories(folder);
    std::ofstream out((folder / TourName()).string(), std::ios::binary | std::ios::trunc);
    out << layout_walk::TourText(walk.Tour());
    std::cout << "[ walk ] tour of " << walk.Tour().size() << " stops written to " << (folder / TourName()).string()
              << "\n";
  }
  bool ReadCommittedTour(std::vector<layout_walk::Stop>& tour, std::vector<std::string>& reaches,
                         std::string& error) const {
    const boost::filesystem::path file = CommittedTours() / TourName();
    std::ifstream in(file.string(), std::ios::binary);
    if (!in) {
      error = "no tour " + file.string() + ": walk the whole walk with scripts/layout-walk.sh --record";
      return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (!layout_walk::ReadTour(text.str(), tour, error, &reaches)) {
      error = file.string() + ": " + error;
      return false;
    }
    return true;
  }
  static boost::filesystem::path ScriptFolder() {
    const char* folder = std::getenv("QM_WALK_DIR");
    if (folder && *folder) return folder;
    return boost::filesystem::path(QM_GALLERY_DIR).parent_path() / "layout-walk";
  }
  // The finding's input as a QUILLMARSH_SCRIPT file, headed with the start
  // and the window it needs (scripts/walk-replay.sh reads the head).
  std::string ScriptText(const layout_walk::Finding& finding) const {
    std::ostringstream text;
    text << "# layout walk: " << finding.fault.kind << ": " << finding.fault.node << " (" << finding.view << ")\n";
    text << "# start: " << (*m_case.start.save != '\0' ? m_case.start.save : "new") << "\n";
    text << "# seed: " << kSeed << "\n";
    text << "# size: " << m_case.width << "x" << m_case.height << "\n";
    text << "# uiScale: " << m_uiScale << "\n";
    text << "# lessons: " << (m_case.start.lessons ? "on" : "off") << "\n";
    for (const std::string& step : finding.steps) text << step << "\n";
    return text.str();
  }
  std::string WriteScript(const layout_walk::Finding& finding, int number) const {
    const boost::filesystem::path folder = ScriptFolder() / std::to_string(m_case.height);
    boost::filesystem::create_directories(folder);
    const boost::filesystem::path file =
        folder / (std::string(m_case.start.name) + "-" + std::to_string(number) + ".txt");
    std::ofstream out(file.string(), std::ios::binary | std::ios::trunc);
    out << ScriptText(finding);
    return file.string();
  }

  // A picture of each click's screen, for a person following the walk.
  void Shoot(const std::string& name) {
    engine::RefPtr<engine::Image> picture(m_runner->capture());
    if (!picture) return;
    const boost::filesystem::path folder =
        ScriptFolder() / std::to_string(m_case.height) / (std::string(m_case.start.name) + "-shots");
    boost::filesystem::create_directories(folder);
    std::string file = name.substr(0, 80);
    for (char& c : file) {
      if (c == '/' || c == '"' || c == ' ') c = '_';
    }
    picture->saveToFile((folder / (file + ".png")).string());
  }

  WalkCase m_case{};
  float m_uiScale = 1.0f;
  std::unique_ptr<engine::testing::WindowRunner> m_runner;
  UIMainMenu* m_menu = nullptr;
};

TEST_P(GLLayoutWalk, EveryTextReadsWholeWhereverAClickLeads) {
  const auto started = std::chrono::steady_clock::now();
  layout_walk::Game game;
  game.start = [this] { StartProgram(); };
  game.scene = [this]() -> TileEngine* { return m_menu ? m_menu->m_tileEngineScene.get() : nullptr; };
  game.runner = m_runner.get();
  game.screen = engine::Size(static_cast<float>(m_case.width), static_cast<float>(m_case.height));
  game.uiScale = m_uiScale;
  if (std::getenv("QM_WALK_SHOTS") != nullptr) game.shoot = [this](const std::string& name) { Shoot(name); };
  const int bound = ClickBound();
  layout_walk::Walk walk(game, layout_walk::Bounds{std::max(0, bound)});
  if (bound >= 0) {
    walk.Run();
    // A bounded walk writes the tour of what it reached too, to try a tour quickly.
    walk.SettleTour();
    WriteTour(walk);
  } else {
    std::vector<layout_walk::Stop> tour;
    std::vector<std::string> reaches;
    std::string error;
    ASSERT_TRUE(ReadCommittedTour(tour, reaches, error)) << error;
    walk.Replay(tour, kTourStops, reaches);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::cout << "[ walk ] " << CaseName(m_case) << (bound < 0 ? " (its tour)" : "") << ": " << walk.Report() << "  in "
            << seconds << " s\n";
  ASSERT_GT(walk.Clicks(), 0) << "the walk clicked nothing: the game did not start";
  // A tour that reaches less than the walk it records fails: a stop its
  // input no longer reaches, and, for the whole walk, a state its own tour
  // could not reach again.
  for (const std::string& missed : walk.Missed()) {
    if (bound < 0) {
      ADD_FAILURE() << "the tour no longer plays as the whole walk recorded it: " << missed
                    << "\n  walk the whole walk again (scripts/layout-walk.sh --record) if the change meant it";
    } else if (bound == 0) {
      ADD_FAILURE() << "the whole walk lost a state: " << missed;
    } else {
      std::cout << "[ walk ] " << missed << "\n";
    }
  }
  int number = 0;
  // What is left alone is told once a reason, with the windows it was met in.
  std::map<std::string, std::set<std::string>> known;
  std::map<std::string, int> knownCount;
  for (const layout_walk::Finding& finding : walk.Findings()) {
    const std::string file = WriteScript(finding, ++number);
    if (!finding.known.empty()) {
      const std::string reason = finding.fault.kind + ": " + finding.known;
      known[reason].insert(finding.view);
      ++knownCount[reason];
      continue;
    }
    ADD_FAILURE() << finding.fault.kind << ": " << finding.fault.node << " (" << finding.fault.detail << ") in "
                  << finding.view << " at " << m_case.width << "x" << m_case.height
                  << "\n  replay: scripts/walk-replay.sh " << file << "\n"
                  << ScriptText(finding);
  }
  for (const auto& [reason, views] : known) {
    std::cout << "[ walk ] known, " << knownCount[reason] << " met: " << reason << "; in";
    for (const std::string& view : views) std::cout << " " << view << ";";
    std::cout << "\n";
  }
}

INSTANTIATE_TEST_SUITE_P(Walks, GLLayoutWalk,
                         ::testing::Values(WalkCase{kDayOne, 1280, 720}, WalkCase{kDayOneLessons, 1280, 720},
                                           WalkCase{kYearOld, 1280, 720}, WalkCase{kGoalPaid, 1280, 720},
                                           WalkCase{kFirmRunning, 1280, 720}, WalkCase{kDayOne, 1920, 1080},
                                           WalkCase{kDayOneLessons, 1920, 1080}, WalkCase{kYearOld, 1920, 1080},
                                           WalkCase{kGoalPaid, 1920, 1080}, WalkCase{kFirmRunning, 1920, 1080}),
                         [](const ::testing::TestParamInfo<WalkCase>& info) { return CaseName(info.param); });

}  // namespace
