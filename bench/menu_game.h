#pragma once
// The program as a player starts it, for the benchmarks of what the player
// waits for: a fresh 1280 x 720 window (Mesa llvmpipe under Xvfb) showing
// the real main menu, with its pictures, letters and data store, until the
// heap's reserve is kept, as the menu shows longer than that before a
// player clicks. Then the click (New Game on a first run, or Load) and the
// frames to the game's first whole frame. Each window is a new program's:
// the memory the last one freed is given back to the system first, so its
// pages are found afresh as a new program's are.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/datastore_support.h"
#include "core/OptionsFile.h"
#include "frontend/UIMainMenu.h"
#include "platform/engine/Director.h"
#include "platform/engine/HeapReserve.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/testing/HeadlessRunner.h"
#include "scene/TileEngine.h"
#include "world/GOM.h"

struct MenuGame {
  std::unique_ptr<engine::testing::WindowRunner> runner;
  std::unique_ptr<OptionsFile> optionsFile;
  UIMainMenu* menu = nullptr;

  // A new window and menu, shown until the heap's reserve is kept.
  bool Open() {
    Close();
    CopyIntoContentWorkFolder("art");
    CopyIntoContentWorkFolder("shaders");
    std::remove("data/options.xml");  // a first run: New Game starts a game at once
    malloc_trim(0);
    runner = std::make_unique<engine::testing::WindowRunner>(1280, 720);
    if (!runner->ok()) return false;
    runner->director()->getRenderer()->setDrawRecordEnabled(false);
    optionsFile = std::make_unique<OptionsFile>();
    menu = new UIMainMenu();
    if (!menu->init()) return false;
    menu->m_optionsFile = optionsFile.get();
    menu->InitMainMenu();
    runner->runScene(menu);
    ShowMenuUntilTheReserveIsKept();
    return true;
  }
  void ShowMenuUntilTheReserveIsKept() {
    engine::Director* director = runner->director();
    director->getHeapReserve().markDue();
    // A busy machine may take seconds to write it in; a player reading the
    // menu gives it those.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    do {
      runner->step();
    } while (!director->getHeapReserve().isReady() && std::chrono::steady_clock::now() < until);
  }
  TileEngine* Game() const { return menu ? menu->m_tileEngineScene.get() : nullptr; }
  // The click on New Game of a first run, to the end of the game's first
  // whole frame: true when the game shows.
  bool ClickNewGame() {
    menu->OnClickNewGame();
    return ShowsTheGame();
  }
  // The menu's Load of a save, to the end of the game's first whole frame.
  bool ClickLoad(const std::string& saveName) { return menu->OnClickStartNewGame(saveName) && ShowsTheGame(); }
  bool ShowsTheGame() {
    TileEngine* game = Game();
    if (!game) return false;
    // Stepped frames wait for the scene's first view inside the step that
    // switches to it; the bound only keeps a broken switch from hanging.
    for (int frame = 0; frame <= engine::Scene::kMostHeldFrames && runner->director()->getRunningScene() != game;
         ++frame) {
      runner->step();
    }
    return runner->director()->getRunningScene() == game;
  }
  // The game played on headless (no frames) for years, then saved.
  bool PlayAndSave(int years, const std::string& saveName) {
    TileEngine* game = Game();
    if (!game) return false;
    for (int months = 0; months < years * 12;) {
      if (game->RunTick()) ++months;
      game->infoGen.a_gom->ProcessRemovals();
      engine::AutoreleasePool::getInstance().clear();
    }
    return game->SaveGameToDirectory(saveName);
  }
  void Close() {
    if (!runner) return;
    if (menu && menu->m_tileEngineScene) {
      menu->m_tileEngineScene->DestroyManagers();
      menu->m_tileEngineScene.reset();
    }
    engine::Director::getInstance()->reset();
    if (menu) menu->release();
    menu = nullptr;
    optionsFile.reset();
    runner.reset();
    engine::AutoreleasePool::getInstance().clear();
    malloc_trim(0);
  }
  ~MenuGame() { Close(); }
};

// Opens a new program's window and menu, or marks the benchmark skipped and
// answers false.
inline bool OpenBenchMenu(benchmark::State& state, MenuGame& program) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display (run under xvfb-run)");
    return false;
  }
  if (!program.Open()) {
    state.SkipWithError("no window could be opened");
    return false;
  }
  return true;
}
