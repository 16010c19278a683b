#pragma once
// A game of the shipped content with no screen: its rules alone, set up
// through GameSession with no interface, no art and no scene. The data store
// is read once for the whole suite and shared; every test gets a new game of
// its own in its own working folder (the shipped sheets copied, the art
// not), with the log lines captured.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "core/DebugLog.h"
#include "core/OptionsData.h"
#include "core/VersionFiles.h"
#include "core/XMLSheets.h"
#include "people/CharStack.h"
#include "platform/engine/Image.h"
#include "tests/core/DataStoreFixture.h"
#include "tests/support/FirstGame.h"
#include "tests/support/TempDir.h"
#include "world/CityIds.h"
#include "world/GameData.h"
#include "world/GameSession.h"
#include "world/InfoGen.h"

class SimFixture : public LogCaptureTest {
 protected:
  void SetUp() override {
    LogCaptureTest::SetUp();
    // Small folders, copied so that a test that writes into one cannot
    // reach the source tree; the shared store was read before, so an edit
    // of a sheet shows only in a game of a fixture that reads its own.
    CopySourceTree("data");
    CopySourceTree("modsLanguages");
    CopySourceTree("extraData");
    // The games draw the same numbers on every run (a seed already in the
    // environment, to try another, is left as it is).
    if (std::getenv("QUILLMARSH_SEED") == nullptr) {
      setenv("QUILLMARSH_SEED", "1000", 1);
      m_seedSet = true;
    }
    m_options.a_languageFolder = "en";
  }

  void TearDown() override {
    DropGame();
    if (m_seedSet) unsetenv("QUILLMARSH_SEED");
    LogCaptureTest::TearDown();
  }

  // Makes and sets up a new game of m_settings; false when set-up refused it.
  bool StartGame() { return MakeGame(""); }

  // The save "saves/<name>" as the game; false when it did not load.
  bool LoadGame(const std::string& name) { return MakeGame(name); }

  // The game reads a data store of its own from the test's folder: for a
  // test that edits the sheets before the game starts.
  void ReadOwnDataStore() { m_ownDataStore = true; }

  void DropGame() {
    if (!m_session) return;
    m_session->FinishGame();
    m_session.reset();
  }

  bool HasGame() const { return m_session != nullptr; }
  GameSession& Session() { return *m_session; }
  const InfoGen& Bundle() const { return m_session->Bundle(); }

  OptionsData m_options;
  CustomData m_settings = FirstGameSettings();
  // What the rules ask of the screen goes here when set before the game starts.
  GameView* m_view = nullptr;

 private:
  // The map's size is the city picture's, read from the shipped art without copying it.
  class HeadlessScene final : public SessionScene {
   public:
    engine::Size CityPictureSize(const std::string& image) override {
      int width = 0;
      int height = 0;
      if (!engine::Image::readPngSize(std::string(QM_SOURCE_DIR) + "/art/map/" + image + ".png", width, height)) {
        return engine::Size();
      }
      return engine::Size(static_cast<float>(width), static_cast<float>(height));
    }
  };

  // The shipped data store of a Fenholt game, read at the suite's first game.
  XMLSheets& SharedDataStore() {
    static std::unique_ptr<XMLSheets> store;
    if (!store) {
      store = std::make_unique<XMLSheets>();
      GameSession::ReadWholeDataStore(*store, kCityFenholt, m_options);
      SharedCurrencyText() = ReadFileText(kCurrencyPath, false);
    }
    return *store;
  }

  // The currency file the shared store's build wrote, in the folder of the
  // test that read it. A game reading its own store writes the file just
  // before it starts; a game of the shared store finds in its test's folder
  // none, or one a store of the test wrote: it gets the shared store's.
  static std::string& SharedCurrencyText() {
    static std::string text;
    return text;
  }

  void UseSharedDataStore() {
    m_session->UseDataStore(&SharedDataStore());
    WriteTextFile(kCurrencyPath, SharedCurrencyText());
  }

  bool MakeGame(const std::string& loadName) {
    DropGame();
    m_session = std::make_unique<GameSession>();
    m_session->SetScene(&m_scene);
    m_session->UseOptions(&m_options);
    if (m_view) m_session->Bundle().a_gameView = m_view;
    if (!m_ownDataStore) UseSharedDataStore();
    if (!m_session->SetUp(m_settings, loadName, m_options, nullptr)) return false;
    m_session->SetupStartingState();
    return true;
  }

  HeadlessScene m_scene;
  std::unique_ptr<GameSession> m_session;
  bool m_ownDataStore = false;
  bool m_seedSet = false;
};
