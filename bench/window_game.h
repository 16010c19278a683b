#pragma once
// A new game of the shipped content in a 1280 x 720 window, for the
// benchmarks of drawn frames: Mesa llvmpipe under Xvfb, skipped without a
// display. Set `options` before Start() (the tutorial, pausing at the
// month's end); the game runs as the menu starts one.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "bench/datastore_support.h"
#include "core/OptionsData.h"
#include "core/OptionsFile.h"
#include "platform/engine/Ref.h"
#include "platform/engine/testing/HeadlessRunner.h"
#include "scene/AudioM.h"
#include "scene/KeyMap.h"
#include "scene/ShaderM.h"
#include "scene/TextureM.h"
#include "scene/TileEngine.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIFactory.h"
#include "world/CityIds.h"
#include "world/GOM.h"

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

  // The window and the menu's services, without a game.
  bool OpenWindow() {
    CopyIntoContentWorkFolder("art");
    CopyIntoContentWorkFolder("shaders");
    runner = std::make_unique<engine::testing::WindowRunner>(1280, 720);
    if (!runner->ok()) return false;
    runner->director()->getRenderer()->setDrawRecordEnabled(false);
    optionsFile = std::make_unique<OptionsFile>();
    options.a_languageFolder = "en";
    textures.ScanArtFolders("");
    shaders.InitShaderM();
    factory.InitFonts(&textures, &options, &shaders, &audio);
    return true;
  }
  // A new game as the menu starts one: one grown-up in Fenholt.
  bool SetUpGame() {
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
    return true;
  }
  // A save of the game, played on for years headless first (no frames).
  bool PlayAndSave(int years, const std::string& saveName) {
    for (int months = 0; months < years * 12;) {
      if (scene->RunTick()) ++months;
      scene->infoGen.a_gom->ProcessRemovals();
      engine::AutoreleasePool::getInstance().clear();
    }
    return scene->SaveGameToDirectory(saveName);
  }
  // The save loaded as the menu's Load does it.
  bool LoadGame(const std::string& saveName) {
    scene = new TileEngine();
    scene->init();
    scene->m_loadFileName = saveName;
    if (!scene->LoadGameFromDirectory(saveName) ||
        !scene->InitTileEngine(&factory, &textures, &audio, &options, &shaders, optionsFile.get(), &keys, CustomData{})) {
      return false;
    }
    scene->SetupStartingState();
    return true;
  }
  // The game's scene shown: the frame that switches to it waits until the
  // pictures of its first view are ready, and draws it whole.
  void ShowFirstFrame() {
    runner->director()->replaceScene(scene);
    runner->step();
  }
  void EndGame() {
    if (!scene) return;
    scene->DestroyManagers();
    scene->release();
    scene = nullptr;
  }
  bool Start() {
    if (!OpenWindow() || !SetUpGame()) return false;
    runner->runScene(scene);
    return true;
  }
  UI& Ui() { return *scene->infoGen.a_ui; }
  ~WindowGame() { EndGame(); }
};

// Opens the window and the menu's services, or marks the benchmark skipped
// and answers false.
inline bool OpenBenchWindow(benchmark::State& state, WindowGame& game) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display (run under xvfb-run)");
    return false;
  }
  if (!game.OpenWindow()) {
    state.SkipWithError("no window could be opened");
    return false;
  }
  return true;
}

// Starts the game, or marks the benchmark skipped and answers false.
inline bool StartWindowGame(benchmark::State& state, WindowGame& game) {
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
