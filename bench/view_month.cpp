// The game screen's frames at the fastest speed in the GL back end, 1280 x
// 720 (Mesa llvmpipe under Xvfb; skipped without a display): a frame with the
// map alone and with a big window open (the search window, the share market,
// the month's summary), the month's turn as the window shows it - the frame
// whose tick turns the month (the rules' month, the windows closed, the
// summary built and opened, the first frame of it drawn) - and the month-end
// view work alone (windows closed, the summary built, the member's panel
// shown, and the frame that draws them). Each counts the CPU of the whole
// process: under llvmpipe most of a frame is the rasterizer's threads.
// Counters: the share of the window drawn again by the last frame and quads drawn.
#include <benchmark/benchmark.h>

#include <boost/filesystem.hpp>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/datastore_support.h"
#include "core/OptionsData.h"
#include "core/OptionsFile.h"
#include "people/PeopleM.h"
#include "platform/engine/testing/HeadlessRunner.h"
#include "scene/AudioM.h"
#include "scene/KeyMap.h"
#include "scene/ShaderM.h"
#include "scene/TextureM.h"
#include "scene/TileEngine.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIFactory.h"
#include "ui/hud/UIDash.h"
#include "ui/hud/UISummary.h"
#include "ui/hud/UITopDash.h"
#include "ui/panels/UISearch.h"
#include "ui/panels/UIStocks.h"
#include "world/CityIds.h"
#include "world/Counter.h"

namespace {

namespace fs = boost::filesystem;

void CopyContent(const std::string& name) {
  const fs::path from = fs::path(QM_SOURCE_DIR) / name;
  for (fs::recursive_directory_iterator it(from), end; it != end; ++it) {
    const fs::path to = fs::current_path() / name / fs::relative(it->path(), from);
    if (fs::is_directory(it->path())) {
      fs::create_directories(to);
    } else {
      fs::create_directories(to.parent_path());
      fs::copy_file(it->path(), to, fs::copy_options::overwrite_existing);
    }
  }
}

// A new game of the shipped content in a 1280 x 720 window, running at the
// fastest speed without pausing at the month's end.
struct WindowedGame {
  std::unique_ptr<engine::testing::WindowRunner> runner;
  std::unique_ptr<OptionsFile> optionsFile;
  OptionsData options;
  TextureM textures;
  AudioM audio;
  ShaderM shaders;
  UIFactory factory;
  KeyMap keys;
  TileEngine* scene = nullptr;

  bool Start() {
    EnterContentWorkFolder();
    CopyContent("art");
    CopyContent("shaders");
    runner = std::make_unique<engine::testing::WindowRunner>(1280, 720);
    if (!runner->ok()) return false;
    runner->director()->getRenderer()->setDrawRecordEnabled(false);
    optionsFile = std::make_unique<OptionsFile>();
    options.a_languageFolder = "en";
    options.a_noPause = true;
    options.a_enableTutorial = false;
    textures.ScanArtFolders("");
    shaders.InitShaderM();
    factory.InitFonts(&textures, &options, &shaders, &audio);
    CustomData settings;
    settings.a_cityObjInfoID = kCityFenholt;
    CharStack character;
    character.a_ageMonths = 300;
    settings.a_customCharacters[1] = character;
    scene = new TileEngine();
    scene->init();
    if (!scene->InitTileEngine(&factory, &textures, &audio, &options, &shaders, optionsFile.get(), &keys, settings)) {
      return false;
    }
    scene->SetupStartingState();
    runner->runScene(scene);
    scene->infoGen.a_ui->m_topDash->SetGameSpeed(72);
    runner->runFrames(60);
    return true;
  }
  UI& Ui() { return *scene->infoGen.a_ui; }
  ~WindowedGame() {
    if (!scene) return;
    scene->DestroyManagers();
    scene->release();
  }
};

bool OpenGame(benchmark::State& state, WindowedGame& game) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display (run under xvfb-run)");
    return false;
  }
  if (!game.Start()) {
    state.SkipWithError("no window could be opened, or the game did not start");
    return false;
  }
  return true;
}

void CountRedraw(benchmark::State& state, WindowedGame& game) {
  const engine::Renderer& renderer = *game.runner->director()->getRenderer();
  state.counters["redrawn"] = renderer.getRedrawnShare();
  state.counters["quads"] = renderer.getQuadCount();
}

enum class Window { kNone, kSearch, kStocks, kSummary };

// Frames at the fastest speed, the map alone or with one window open.
void BM_GLFastestFrameWithWindow(benchmark::State& state) {
  WindowedGame game;
  if (!OpenGame(state, game)) return;
  switch (static_cast<Window>(state.range(0))) {
    case Window::kNone: break;
    case Window::kSearch: game.Ui().m_search->OpenSearch(game.scene->infoGen.a_peopleM->m_selectedPerson); break;
    case Window::kStocks: game.Ui().m_stocks->OpenStocks("", 0); break;
    case Window::kSummary: game.Ui().m_summary->OpenSummary(); break;
  }
  game.runner->runFrames(30);  // the window's opening has played
  for (auto _ : state) game.runner->step();
  CountRedraw(state, game);
}
BENCHMARK(BM_GLFastestFrameWithWindow)
    ->ArgName("window")
    ->DenseRange(0, 3)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// The frame whose tick turns the month, windows open before it.
void BM_GLMonthEndFrame(benchmark::State& state) {
  WindowedGame game;
  if (!OpenGame(state, game)) return;
  Counter& clock = *game.scene->infoGen.a_counter;
  for (auto _ : state) {
    state.PauseTiming();
    game.Ui().CloseAllWindows();
    game.Ui().m_stocks->OpenStocks("", 0);
    game.runner->runFrames(20);
    clock.hours = Counter::kLastHourOfMonth - 1;  // this frame's tick ends the month, the next one turns it
    game.runner->step();
    state.ResumeTiming();
    game.runner->step();
  }
  CountRedraw(state, game);
}
BENCHMARK(BM_GLMonthEndFrame)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// The view's share of the month's turn: windows closed, the summary built
// and opened, the selected member's panel shown, and the frame drawing it.
void BM_GLMonthEndViewWork(benchmark::State& state) {
  WindowedGame game;
  if (!OpenGame(state, game)) return;
  game.scene->infoGen.a_ui->m_topDash->SetGameSpeed(0);
  UI& ui = game.Ui();
  const int member = game.scene->infoGen.a_peopleM->m_selectedPerson;
  for (auto _ : state) {
    state.PauseTiming();
    ui.CloseAllWindows();
    ui.m_stocks->OpenStocks("", 0);
    game.runner->runFrames(20);
    state.ResumeTiming();
    // As the scene does at the month's turn.
    ui.CloseAllWindows();
    ui.CompactPanelOrders();
    ui.m_summary->OpenSummary();
    ui.m_dash->ShowPaction(member);
    game.runner->step();
  }
  CountRedraw(state, game);
}
BENCHMARK(BM_GLMonthEndViewWork)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace
