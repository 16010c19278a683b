#pragma once
// A new game of the shipped content set up in the test's own working folder,
// with the menu's services made here, the log lines captured and the engine
// clock under the test's control.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/OptionsData.h"
#include "core/OptionsFile.h"
#include "core/TimerM.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Director.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TextureCache.h"
#include "tests/core/DataStoreFixture.h"
#include "tests/support/FirstGame.h"
#include "ui/framework/UIFactory.h"
#include "scene/AudioM.h"
#include "world/CityIds.h"
#include "scene/KeyMap.h"
#include "scene/ShaderM.h"
#include "scene/TextureM.h"
#include "scene/TileEngine.h"

class GameFixture : public LogCaptureTest {
 protected:
  void SetUp() override {
    LogCaptureTest::SetUp();
    CopySourceTree("data");
    CopySourceTree("modsLanguages");
    CopySourceTree("art");
    CopySourceTree("extraData");
    boost::filesystem::remove("data/options.xml");
    engine::Clock::setManual(true);
    // A game seeds its random streams from the clock: the tests' games draw
    // the same numbers on every run instead (a seed already in the
    // environment, to try another, is left as it is).
    if (std::getenv("QUILLMARSH_SEED") == nullptr) {
      setenv("QUILLMARSH_SEED", "1000", 1);
      m_seedSet = true;
    }
    m_optionsFile = std::make_unique<OptionsFile>();
    // The menu's key map reads the options' bindings before any game borrows it.
    m_keys.LoadKeyBindings(*m_optionsFile);
    m_options.a_languageFolder = "en";
    m_textures.ScanArtFolders("");
  }

  void TearDown() override {
    DropGame();
    // Made-with-create nodes wait in the pool until a frame ends; no frame
    // ends here, so the test drains it.
    engine::AutoreleasePool::getInstance().clear();
    // The engine's texture cache outlives the test and knows pictures by their
    // relative paths: the next test, in its own folder, must not see this
    // one's pictures (a city picture a test replaced would give it a 4 x 4 map).
    engine::Director::getInstance()->getTextureCache()->removeAllTextures();
    engine::Clock::setManual(false);
    if (m_seedSet) unsetenv("QUILLMARSH_SEED");
    LogCaptureTest::TearDown();
  }

  // Makes and sets up a new game; false when set-up refused it.
  bool StartGame() {
    m_scene = new TileEngine();
    if (!m_scene->init()) return false;
    if (!m_scene->InitTileEngine(&m_factory, &m_textures, &m_audio, &m_options, &m_shaders, m_optionsFile.get(),
                                 &m_keys, m_settings)) {
      return false;
    }
    m_scene->SetupStartingState();
    return true;
  }

  // The save "saves/<name>" as the scene's game; false when it did not load.
  bool LoadGame(const std::string& name) {
    DropGame();
    m_scene = new TileEngine();
    if (!m_scene->init()) return false;
    m_scene->m_loadFileName = name;
    if (!m_scene->InitTileEngine(&m_factory, &m_textures, &m_audio, &m_options, &m_shaders, m_optionsFile.get(),
                                 &m_keys, m_settings)) {
      return false;
    }
    m_scene->SetupStartingState();
    return true;
  }

  void DropGame() {
    if (!m_scene) return;
    m_scene->DestroyManagers();
    m_scene->release();
    m_scene = nullptr;
  }

  // One frame of the per-frame step after `ms` milliseconds.
  void Frame(int ms) {
    engine::Clock::advanceMicros(static_cast<std::int64_t>(ms) * 1000);
    m_scene->UpdateTileEngine(ms / 1000.0f);
  }

  const InfoGen& Bundle() const { return m_scene->infoGen; }
  // The game's rules, which the scene runs.
  GameSession& Session() { return m_scene->Session(); }

  std::unique_ptr<OptionsFile> m_optionsFile;
  OptionsData m_options;
  TextureM m_textures;
  AudioM m_audio;
  ShaderM m_shaders;
  UIFactory m_factory;
  KeyMap m_keys;
  CustomData m_settings = FirstGameSettings();
  TileEngine* m_scene = nullptr;

 private:
  bool m_seedSet = false;
};
