// The game screen's frames at the fastest speed in the GL back end, 1280 x
// 720 (Mesa llvmpipe under Xvfb; skipped without a display): a frame with the
// map alone and with a big window open (the search window, the share market,
// the month's summary), the month's turn as the window shows it - the frame
// whose tick turns the month and the four after it, over which the month's
// view work is spread - and each piece of that work alone (windows closed,
// the summary built hidden, the summary shown, the member's panel built
// anew) with the frame that draws it. Each counts the CPU of the whole process: under llvmpipe most
// of a frame is the rasterizer's threads.
// Counters: the share of the window drawn again by the last frame, the quads
// and draw calls drawn, the quads left out under an opaque window, and the
// pixels shaded over the window's.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/firm_support.h"
#include "bench/window_game.h"
#include "people/PeopleM.h"
#include "ui/hud/UIDash.h"
#include "ui/hud/UISummary.h"
#include "ui/hud/UITopDash.h"
#include "ui/panels/UIFirm.h"
#include "ui/panels/UISearch.h"
#include "ui/panels/UIStocks.h"
#include "world/Counter.h"

namespace {

// A new game running at the fastest speed, without pausing at the month's
// end and without the tutorial, its first second played.
bool OpenGame(benchmark::State& state, WindowGame& game) {
  game.options.a_noPause = true;
  game.options.a_enableTutorial = false;
  if (!StartWindowGame(state, game)) return false;
  game.Ui().m_topDash->SetGameSpeed(72);
  game.runner->runFrames(60);
  return true;
}

void CountRedraw(benchmark::State& state, WindowGame& game) {
  const engine::Renderer& renderer = *game.runner->director()->getRenderer();
  state.counters["redrawn"] = renderer.getRedrawnShare();
  state.counters["quads"] = renderer.getQuadCount();
  state.counters["draws"] = renderer.getDrawCallCount();
  state.counters["hidden"] = renderer.getHiddenQuadCount();
  state.counters["shaded"] = renderer.getShadedShare();
}

enum class Window { kNone, kSearch, kStocks, kSummary, kFirm };

// Frames at the fastest speed, the map alone or with one window open.
void BM_GLFastestFrameWithWindow(benchmark::State& state) {
  WindowGame game;
  if (!OpenGame(state, game)) return;
  switch (static_cast<Window>(state.range(0))) {
    case Window::kNone: break;
    case Window::kSearch: game.Ui().m_search->OpenSearch(game.scene->infoGen.a_peopleM->m_selectedPerson); break;
    case Window::kStocks: game.Ui().m_stocks->OpenStocks("", 0); break;
    case Window::kSummary: game.Ui().m_summary->OpenSummary(); break;
    case Window::kFirm: game.Ui().m_firm->OpenFirm(FoundBenchSmokery(game.scene->infoGen)); break;
  }
  game.runner->runFrames(30);  // the window's opening has played
  for (auto _ : state) game.runner->step();
  CountRedraw(state, game);
}
BENCHMARK(BM_GLFastestFrameWithWindow)
    ->ArgName("window")
    ->DenseRange(0, 4)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// The frames of the month's turn, a benchmark each: after:0 is the frame
// that closes the windows and holds the month's last tick, after:1 the one
// whose tick turns the month (the rules' month), after:2 the next (the
// autosave's snapshot), after:3 the one that builds the summary hidden,
// after:4 the one that shows it and after:5 the one that shows the member's
// panel built anew.
// The stock market stands open before the turn.
void BM_GLMonthTurnFrames(benchmark::State& state) {
  WindowGame game;
  if (!OpenGame(state, game)) return;
  Counter& clock = *game.scene->infoGen.a_counter;
  const auto after = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    game.runner->runFrames(10);  // the last run's month turns, its view work done
    game.Ui().CloseAllWindows();
    game.Ui().m_stocks->OpenStocks("", 0);
    game.runner->runFrames(20);
    clock.hours = Counter::kLastHourOfMonth - 1;  // this frame's tick brings the month's last hour
    game.runner->step();
    game.runner->runFrames(after);
    state.ResumeTiming();
    game.runner->step();
  }
  CountRedraw(state, game);
}
BENCHMARK(BM_GLMonthTurnFrames)
    ->ArgName("after")
    ->DenseRange(0, 5)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// The month's view work, each piece with the frame that draws it, paused:
// part:0 the windows closed, part:1 the summary built hidden, part:2 the
// summary built before shown, part:3 the selected member's panel built anew.
void BM_GLMonthEndViewWork(benchmark::State& state) {
  WindowGame game;
  if (!OpenGame(state, game)) return;
  game.Ui().m_topDash->SetGameSpeed(0);
  UI& ui = game.Ui();
  const int member = game.scene->infoGen.a_peopleM->m_selectedPerson;
  const auto part = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    ui.CloseAllWindows();
    ui.m_stocks->OpenStocks("", 0);
    game.runner->runFrames(20);
    if (part > 0) {
      ui.CloseAllWindows();
      game.runner->step();
    }
    if (part > 1) {
      ui.m_summary->PrepareSummary();
      game.runner->step();
    }
    if (part > 2) {
      ui.m_summary->ShowPreparedSummary();
      game.runner->step();
    }
    state.ResumeTiming();
    switch (part) {
      case 0:
        ui.CloseAllWindows();
        ui.CompactPanelOrders();
        break;
      case 1: ui.m_summary->PrepareSummary(); break;
      case 2: ui.m_summary->ShowPreparedSummary(); break;
      default: ui.m_dash->ShowPaction(member); break;
    }
    game.runner->step();
  }
  CountRedraw(state, game);
}
BENCHMARK(BM_GLMonthEndViewWork)
    ->ArgName("part")
    ->DenseRange(0, 3)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
