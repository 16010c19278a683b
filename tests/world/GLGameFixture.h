#pragma once
// A new game of the shipped content drawn in a real window (GL back end under
// Xvfb): the shaders and fonts set up, the game scene running, and the map
// point a map position shows at. Skipped outside Xvfb.
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/testing/HeadlessRunner.h"
#include "tests/support/ScreenProbe.h"
#include "tests/world/GameFixture.h"
#include "scene/MyCam.h"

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

  // Where a map position is seen in the window (pixels from the bottom left).
  engine::Vec2 ScreenOf(const engine::Vec2& world) {
    const MyCam& camera = *Bundle().a_myCam;
    return (world - camera.GetPosition()) / camera.GetZoom() + engine::Vec2(kW / 2.0f, kH / 2.0f);
  }

  std::unique_ptr<engine::testing::WindowRunner> m_runner;
};
