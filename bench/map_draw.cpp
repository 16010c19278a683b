// The city map in the GL back end, 1280 x 720: one whole frame of a new game
// (the per-frame step and the draw) with the camera at the largest zoom-out
// the wheel allows, so that every sheet, edge piece and site button is in
// view, and at the zoom a new game starts at, paused and at the fastest
// speed; and what the player waits for, in wall time: a new game set up
// (the first of the program, cold, and one after a game), a new game and a
// ten-year save to their first frame on screen from the real menu's click,
// each in a new program's window. Runs under Xvfb (Mesa
// llvmpipe); without a display it is skipped. The frames count the CPU of the
// whole process: under llvmpipe most of a frame is the rasterizer's threads.
// Counters: draw calls, quads drawn, culled (outside the view) and clear
// (fully transparent) quads left out, overdraw (pixels written over the
// view's pixels) and the share of the view drawn again (only what changed is)
// of the last frame drawn, and the share of frames drawn (a frame that is the
// one on screen is not drawn again).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>

#include "bench/fresh_memory.h"
#include "bench/menu_game.h"
#include "bench/window_game.h"
#include "core/XMLSheets.h"
#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
#include "platform/engine/Font.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TextureCache.h"
#include "scene/InputM.h"
#include "scene/MyCam.h"
#include "ui/hud/UITopDash.h"
#include "world/Counter.h"

namespace {

// Whole frames of a new game, the camera first zoomed out as far as the wheel
// goes when zoomOut is set, the clock paused or at the fastest speed.
void RunMapFrames(benchmark::State& state, bool zoomOut, bool fastest) {
  WindowGame game;
  if (!StartWindowGame(state, game)) return;
  MyCam& camera = *game.scene->infoGen.a_myCam;
  if (zoomOut) {
    // Turn the wheel away until the zoom stops growing.
    InputM& input = *game.scene->infoGen.a_inputM;
    engine::EventMouse wheel(engine::EventMouse::MouseEventType::MOUSE_SCROLL);
    wheel.setScrollData(0.0f, -1.0f);
    float zoom = 0.0f;
    while (camera.GetTargetZoom() != zoom) {
      zoom = camera.GetTargetZoom();
      input.OnMouseScroll(&wheel);
    }
  }
  const Counter& clock = *game.scene->infoGen.a_counter;
  if (fastest) game.scene->infoGen.a_ui->m_topDash->SetGameSpeed(72);
  game.runner->runFrames(60);  // the camera settles
  engine::Renderer* renderer = game.runner->director()->getRenderer();
  const long long skippedBefore = renderer->getSkippedFrameCount();
  const long long ticksBefore = clock.uniCount;
  for (auto _ : state) game.runner->step();
  const auto frames = static_cast<double>(state.iterations());
  state.counters["zoom"] = camera.GetZoom();
  state.counters["drawCalls"] = renderer->getDrawCallCount();
  state.counters["quads"] = renderer->getQuadCount();
  state.counters["culledQuads"] = renderer->getCulledQuadCount();
  state.counters["clearQuads"] = renderer->getClearQuadCount();
  state.counters["overdraw"] = renderer->getOverdraw();
  state.counters["redrawn"] = renderer->getRedrawnShare();
  state.counters["drawn"] = 1.0 - static_cast<double>(renderer->getSkippedFrameCount() - skippedBefore) / frames;
  state.counters["ticksPerFrame"] = static_cast<double>(clock.uniCount - ticksBefore) / frames;
}

void BM_GLMapFrameAtTheLargestZoomOut(benchmark::State& state) { RunMapFrames(state, true, false); }
BENCHMARK(BM_GLMapFrameAtTheLargestZoomOut)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void BM_GLMapFrameAtTheStartingZoom(benchmark::State& state) { RunMapFrames(state, false, false); }
BENCHMARK(BM_GLMapFrameAtTheStartingZoom)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void BM_GLMapFrameAtTheLargestZoomOutFastest(benchmark::State& state) { RunMapFrames(state, true, true); }
BENCHMARK(BM_GLMapFrameAtTheLargestZoomOutFastest)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void BM_GLMapFrameAtTheStartingZoomFastest(benchmark::State& state) { RunMapFrames(state, false, true); }
BENCHMARK(BM_GLMapFrameAtTheStartingZoomFastest)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// Every run as cold as the first game after the program starts: no picture
// of the game on the GPU or decoded, and the memory the last run freed given
// back to the system, so that its pages are found afresh as a new program's
// are (they were most of a new game's first frame). Then the frames the
// menu shows before the click, as many as the heap's reserve takes to be
// kept (the menu shows longer than that before a player clicks).
void MakeCold(WindowGame& game) {
  game.runner->director()->getTextureCache()->removeAllTextures();
  engine::FontFreeType::purgeAll();  // the letters are drawn afresh, as the game's first texts are
  malloc_trim(0);
  engine::Director* director = game.runner->director();
  director->getHeapReserve().markDue();
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  do {
    game.runner->step();
  } while (!director->getHeapReserve().isReady() && std::chrono::steady_clock::now() < until);
}

// The fresh memory each run touched, from the click to its first frame
// (freshMB, the mean; freshMaxMB, the most), beside what this machine takes
// to fault in and clear 100 MB of it (fresh100MBms).
struct FreshPerRun {
  long long pages = 0, mostPages = 0;
  int runs = 0;
  void add(long long runPages) {
    pages += runPages;
    mostPages = std::max(mostPages, runPages);
    ++runs;
  }
  void report(benchmark::State& state) const {
    if (runs == 0) return;
    state.counters["freshMB"] = PagesInMegabytes(pages) / runs;
    state.counters["freshMaxMB"] = PagesInMegabytes(mostPages);
    state.counters["fresh100MBms"] = FreshMemoryCostOf100MbMs();
  }
};

// From the menu's click to a game set up and ready to show: the first game
// after the program starts (cold), or a game after a game (its pictures on
// the GPU already). Wall time, what the player waits.
void RunNewGameSetUp(benchmark::State& state, bool firstGame) {
  WindowGame game;
  if (!OpenBenchWindow(state, game)) return;
  for (auto _ : state) {
    state.PauseTiming();
    if (firstGame) MakeCold(game);
    state.ResumeTiming();
    if (!game.SetUpGame()) {
      state.SkipWithError("the game did not start");
      return;
    }
    state.PauseTiming();
    game.EndGame();
    state.ResumeTiming();
  }
}

void BM_GLNewGameSetUp(benchmark::State& state) { RunNewGameSetUp(state, true); }
BENCHMARK(BM_GLNewGameSetUp)->Iterations(6)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_GLNewGameSetUpAfterAGame(benchmark::State& state) { RunNewGameSetUp(state, false); }
BENCHMARK(BM_GLNewGameSetUpAfterAGame)->Iterations(6)->UseRealTime()->Unit(benchmark::kMillisecond);

// From the menu's click on New Game (a first run) to the game's first frame
// on screen, whole: the set-up, the wait while the pictures of the first view
// are decoded (on other threads) and uploaded, and that frame drawn. Each run
// is a new program's, its menu shown first. Wall time.
void BM_GLNewGameToItsFirstFrame(benchmark::State& state) {
  MenuGame program;
  FreshPerRun fresh;
  for (auto _ : state) {
    state.PauseTiming();
    if (!OpenBenchMenu(state, program)) return;
    const long long faultsBefore = MinorPageFaults();
    state.ResumeTiming();
    if (!program.ClickNewGame()) {
      state.SkipWithError("the game did not start");
      return;
    }
    state.PauseTiming();
    fresh.add(MinorPageFaults() - faultsBefore);
    program.Close();
    state.ResumeTiming();
  }
  fresh.report(state);
}
BENCHMARK(BM_GLNewGameToItsFirstFrame)->Iterations(6)->UseRealTime()->Unit(benchmark::kMillisecond);

// A game of ten years loaded from its save to its first frame on screen,
// whole, by the menu's Load: the save read, the game set up with its month's
// summary open, the first view's pictures and that frame. Each run is a new
// program's, its menu shown first. Wall time.
void BM_GLLoadedGameToItsFirstFrame(benchmark::State& state) {
  MenuGame program;
  const std::string save = "TenYears";
  if (!OpenBenchMenu(state, program)) return;
  if (!program.ClickNewGame() || !program.PlayAndSave(10, save)) {
    state.SkipWithError("the ten-year game could not be made");
    return;
  }
  FreshPerRun fresh;
  for (auto _ : state) {
    state.PauseTiming();
    if (!OpenBenchMenu(state, program)) return;
    const long long faultsBefore = MinorPageFaults();
    state.ResumeTiming();
    if (!program.ClickLoad(save)) {
      state.SkipWithError("the save did not load");
      return;
    }
    state.PauseTiming();
    fresh.add(MinorPageFaults() - faultsBefore);
    program.Close();
    state.ResumeTiming();
  }
  fresh.report(state);
}
BENCHMARK(BM_GLLoadedGameToItsFirstFrame)->Iterations(6)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
