// Drawing the city map in the GL back end: one whole frame of a new game
// (the per-frame step and the draw) with the camera at the largest zoom-out
// the wheel allows, so that every sheet, edge strip and site button is in
// view. Runs under Xvfb (Mesa llvmpipe); without a display it is skipped.
#include <benchmark/benchmark.h>

#include <boost/filesystem.hpp>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/datastore_support.h"
#include "core/OptionsFile.h"
#include "frontend/OptionsData.h"
#include "platform/engine/Event.h"
#include "platform/engine/testing/HeadlessRunner.h"
#include "ui/framework/UIFactory.h"
#include "world/AudioM.h"
#include "world/InputM.h"
#include "world/KeyMap.h"
#include "world/MyCam.h"
#include "world/ShaderM.h"
#include "world/TextureM.h"
#include "world/TileEngine.h"

namespace {

namespace fs = boost::filesystem;

void CopyFolder(const std::string& name) {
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

// A new game of the shipped content in a 1280 x 720 window.
struct WindowGame {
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
    CopyFolder("art");
    CopyFolder("shaders");
    runner = std::make_unique<engine::testing::WindowRunner>(1280, 720);
    if (!runner->ok()) return false;
    runner->director()->getRenderer()->setDrawRecordEnabled(false);
    optionsFile = std::make_unique<OptionsFile>();
    options.a_languageFolder = "en";
    textures.ScanArtFolders("");
    shaders.InitShaderM();
    factory.InitFonts(&textures, &options, &shaders, &audio);
    CustomData settings;
    settings.a_cityObjInfoID = 55991;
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
    return true;
  }
  ~WindowGame() {
    if (scene) {
      scene->DestroyManagers();
      scene->release();
    }
  }
};

void BM_GLMapFrameAtTheLargestZoomOut(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display (run under xvfb-run)");
    return;
  }
  WindowGame game;
  if (!game.Start()) {
    state.SkipWithError("no window could be opened, or the game did not start");
    return;
  }
  // Turn the wheel away until the zoom stops growing, then let the camera settle.
  MyCam& camera = *game.scene->infoGen.a_myCam;
  InputM& input = *game.scene->infoGen.a_inputM;
  engine::EventMouse wheel(engine::EventMouse::MouseEventType::MOUSE_SCROLL);
  wheel.setScrollData(0.0f, -1.0f);
  float zoom = 0.0f;
  while (camera.GetTargetZoom() != zoom) {
    zoom = camera.GetTargetZoom();
    input.OnMouseScroll(&wheel);
  }
  game.runner->runFrames(60);
  for (auto _ : state) game.runner->step();
  engine::Renderer* renderer = game.runner->director()->getRenderer();
  state.counters["zoom"] = camera.GetZoom();
  state.counters["drawCalls"] = renderer->getDrawCallCount();
  state.counters["quads"] = renderer->getQuadCount();
}
BENCHMARK(BM_GLMapFrameAtTheLargestZoomOut)->Unit(benchmark::kMillisecond);

}  // namespace
