// The city map in the GL back end, 1280 x 720: one whole frame of a new game
// (the per-frame step and the draw) with the camera at the largest zoom-out
// the wheel allows, so that every sheet, edge strip and site button is in
// view, and at the zoom a new game starts at, paused and at the fastest
// speed; and the set-up of a new game in the window, with none of the city's
// pictures loaded yet and after a game, and to its first frame on screen. Runs under Xvfb (Mesa llvmpipe);
// without a display it is skipped. The frames count the CPU of the whole
// process: under llvmpipe most of a frame is the rasterizer's threads.
// Counters: draw calls, quads drawn, culled (outside the view) and clear
// (fully transparent) quads left out, overdraw (pixels written over the
// view's pixels) and the share of the view drawn again (only what changed is)
// of the last frame drawn, and the share of frames drawn (a frame that is the
// one on screen is not drawn again).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "bench/window_game.h"
#include "core/XMLSheets.h"
#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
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

// From the menu's click to a game ready to show: with the city's pictures
// not loaded yet, as for the first game after the program starts, or after
// a game, as the main menu's new game after a game; and, with `firstFrame`,
// to the game's first frame on screen, where the pictures in view are
// decoded and uploaded.
void RunNewGameSetUp(benchmark::State& state, bool firstGame, bool firstFrame = false) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display (run under xvfb-run)");
    return;
  }
  WindowGame game;
  if (!game.OpenWindow()) {
    state.SkipWithError("no window could be opened");
    return;
  }
  engine::TextureCache* cache = game.runner->director()->getTextureCache();
  for (auto _ : state) {
    if (!game.SetUpGame()) {
      state.SkipWithError("the game did not start");
      return;
    }
    if (firstFrame) {
      game.runner->director()->replaceScene(game.scene);
      game.runner->step();
    }
    state.PauseTiming();
    if (firstGame) {
      const XMLInfo city = game.scene->infoGen.a_xmlSheets->GetCityInfo(false, ObjInfo(kCityFenholt));
      for (const char* key : {"default", "outerLeft", "outerRight", "outerTop", "outerBottom"}) {
        cache->removeTextureForKey(game.textures.GetTexturePath(city.GetText("image", key)));
      }
    }
    game.EndGame();
    if (firstFrame) {
      // The ended game's scene goes with an empty frame, out of the timing.
      game.runner->director()->replaceScene(engine::Scene::create());
      game.runner->step();
    }
    state.ResumeTiming();
  }
}

void BM_GLNewGameSetUp(benchmark::State& state) { RunNewGameSetUp(state, true); }
BENCHMARK(BM_GLNewGameSetUp)->Unit(benchmark::kMillisecond);

void BM_GLNewGameSetUpAfterAGame(benchmark::State& state) { RunNewGameSetUp(state, false); }
BENCHMARK(BM_GLNewGameSetUpAfterAGame)->Unit(benchmark::kMillisecond);

void BM_GLNewGameToItsFirstFrame(benchmark::State& state) { RunNewGameSetUp(state, true, true); }
BENCHMARK(BM_GLNewGameToItsFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
