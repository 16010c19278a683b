#pragma once
// A new game of the shipped content drawn in a real window (GL back end under
// Xvfb): the shaders and fonts set up, the game scene running, and the map
// point a map position shows at. Skipped outside Xvfb.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/engine/testing/HeadlessRunner.h"
#include "tests/support/ScreenProbe.h"
#include "tests/world/GameFixture.h"
#include "scene/MyCam.h"
#include "ui/framework/UI.h"
#include "ui/hud/UISummary.h"
#include "ui/popups/UIPopup.h"

class GLGameFixture : public GameFixture {
 protected:
  static constexpr int kW = 1280;
  static constexpr int kH = 720;

  void SetUp() override {
    if (!GLRequired()) GTEST_SKIP() << "runs under Xvfb only";
    GameFixture::SetUp();
    CopySourceTree("shaders");
    const engine::Size size = WindowSize();
    m_runner = std::make_unique<engine::testing::WindowRunner>(static_cast<int>(size.width),
                                                               static_cast<int>(size.height), RunnerWindow());
    ASSERT_TRUE(m_runner->ok()) << "no window";
    m_shaders.InitShaderM();
    // The tutorial's checklist and stage popups would stand over what the tests look at.
    m_options.a_enableTutorial = false;
    BeforeFonts();
    m_factory.InitFonts(&m_textures, &m_options, &m_shaders, &m_audio);
    ASSERT_TRUE(StartGame());
    m_runner->runScene(m_scene);
    m_runner->runFrames(StartFrames());
  }
  void TearDown() override {
    DropGame();
    m_runner.reset();
    if (GLRequired()) GameFixture::TearDown();
  }
  // Options a test sets before the fonts are made.
  virtual void BeforeFonts() {}
  // The window's size; the helpers below take the usual one.
  virtual engine::Size WindowSize() const { return engine::Size(kW, kH); }
  // A test reading what the window shows on the screen has it shown.
  virtual engine::testing::WindowRunner::Window RunnerWindow() const {
    return engine::testing::WindowRunner::Window::kHidden;
  }
  // Frames run once the game shows, before the test.
  virtual int StartFrames() const { return 30; }

  // The month's summary, due after a month's turn, read (frames until it
  // shows) and closed; then the frames until what waited for it has come.
  void ReadAndCloseTheMonthsSummary() {
    UI& ui = *Bundle().a_ui;
    for (int frame = 0; frame < 120 && !ui.m_summary->IsUIParentVisible(); ++frame) m_runner->runFrames(1);
    ui.m_summary->SetVisible(false);
    const auto waiting = [&ui] {
      for (const auto& [key, popup] : ui.GetPopups()) {
        if (popup->m_waitsForSummary) return true;
      }
      return ui.IsTaxSheetWaiting();
    };
    for (int frame = 0; frame < 120 && waiting(); ++frame) m_runner->runFrames(1);
    m_runner->runFrames(2);
  }

  // The frame that takes in what the test just did (a click, a window
  // opened), then frames until what it checks holds, at most `bound`: a busy
  // machine may keep a picture or a background job back, never a check.
  bool FramesUntil(const std::function<bool()>& done, int bound = 300) {
    m_runner->runFrames(1);
    return m_runner->runFramesUntil(done, bound);
  }

  // Where a map position is seen in the window (pixels from the bottom left).
  engine::Vec2 ScreenOf(const engine::Vec2& world) {
    const MyCam& camera = *Bundle().a_myCam;
    return (world - camera.GetPosition()) / camera.GetZoom() + engine::Vec2(kW / 2.0f, kH / 2.0f);
  }

  std::unique_ptr<engine::testing::WindowRunner> m_runner;
};
