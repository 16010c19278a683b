#pragma once
// The widget factory on a running headless scene: the interface pictures
// copied into the test's folder, the fonts of the options (text scale 1, UI
// scale 1 unless a test changes them), a layer to build widgets on, and
// mouse events that go through the engine's real dispatch.
#include <gtest/gtest.h>

#include <memory>

#include "core/OptionsData.h"
#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/testing/HeadlessRunner.h"
#include "platform/engine/ui/Layout.h"
#include "tests/core/DataStoreFixture.h"
#include "ui/framework/UIFactory.h"
#include "scene/AudioM.h"
#include "scene/ShaderM.h"
#include "scene/TextureM.h"

class WidgetTest : public LogCaptureTest {
 protected:
  static constexpr float kW = 1280.0f;
  static constexpr float kH = 720.0f;
  using Button = engine::EventMouse::MouseButton;

  void SetUp() override {
    LogCaptureTest::SetUp();
    CopySourceTree("art/ui");
    CopySourceTree("shaders");
    m_textures.ScanArtFolders("");
    m_runner = std::make_unique<engine::testing::HeadlessRunner>(kW, kH);
    m_scene = engine::Scene::create();
    m_runner->runScene(m_scene);
    m_layer = engine::ui::Layout::create();
    m_scene->addChild(m_layer);
    m_shaders.InitShaderM();
    m_factory.InitFonts(&m_textures, &m_options, &m_shaders, &m_audio);
    TakeLines();
  }
  void TearDown() override {
    m_factory.RemoveTrackedListeners();
    m_runner.reset();
    engine::AutoreleasePool::getInstance().clear();
    engine::Director::getInstance()->getTextureCache()->removeAllTextures();
    LogCaptureTest::TearDown();
  }

  engine::Input& Events() { return m_runner->input(); }
  // One frame: the latches clear as the game's scenes clear them at the start
  // of their update, then the frame's input is dispatched.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      m_factory.ClearLatches();
      m_runner->step();
    }
  }
  void Move(const engine::Vec2& at) {
    Events().injectMouseMove(at.x, at.y);
    Step();
  }
  void Click(const engine::Vec2& at, Button button = Button::BUTTON_LEFT) {
    Events().injectMouseMove(at.x, at.y);
    Events().injectMouseDown(button, at.x, at.y);
    Step();
    Events().injectMouseUp(button, at.x, at.y);
    Step();
  }
  // A listener's view of one event, outside any dispatch.
  static engine::EventMouse MouseEvent(engine::EventMouse::MouseEventType type, const engine::Vec2& at,
                                       Button button = Button::BUTTON_LEFT) {
    engine::EventMouse event(type);
    event.setCursorPosition(at.x, at.y);
    event.setMouseButton(button);
    return event;
  }

  OptionsData m_options;
  TextureM m_textures;
  ShaderM m_shaders;
  AudioM m_audio;
  UIFactory m_factory;
  std::unique_ptr<engine::testing::HeadlessRunner> m_runner;
  engine::Scene* m_scene = nullptr;
  engine::ui::Layout* m_layer = nullptr;
};

// Two boxes that share no area; touching edges count as apart.
inline bool Apart(const engine::Rect& a, const engine::Rect& b) {
  return a.getMaxX() <= b.getMinX() || b.getMaxX() <= a.getMinX() || a.getMaxY() <= b.getMinY() ||
         b.getMaxY() <= a.getMinY();
}
