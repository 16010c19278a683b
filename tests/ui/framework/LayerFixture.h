#pragma once
// A running game of the shipped content on a headless 1280 x 720 window, its
// frames stepped through the engine with the real input dispatch, for the
// in-game layer and its windows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "people/PeopleM.h"
#include "platform/engine/Event.h"
#include "platform/engine/Input.h"
#include "platform/engine/Label.h"
#include "platform/engine/testing/HeadlessRunner.h"
#include "tests/world/GameFixture.h"
#include "ui/framework/UI.h"
#include "scene/MyCam.h"

class LayerTest : public GameFixture {
 protected:
  static constexpr float kW = 1280.0f;
  static constexpr float kH = 720.0f;
  using Button = engine::EventMouse::MouseButton;

  void SetUp() override {
    GameFixture::SetUp();
    CopySourceTree("shaders");
    m_shaders.InitShaderM();
    m_factory.InitFonts(&m_textures, &m_options, &m_shaders, &m_audio);
    m_runner = std::make_unique<engine::testing::HeadlessRunner>(kW, kH);
    // The tutorial's popups would take the first places of the popup pool and
    // stand over the widgets the tests click.
    m_options.a_enableTutorial = false;
    BeforeStart();
    ASSERT_TRUE(StartGame());
    m_runner->runScene(m_scene);
    m_runner->runFrames(2);
    TakeLines();
  }
  void TearDown() override {
    DropGame();
    m_runner.reset();
    GameFixture::TearDown();
  }

  // A test's own data sheets or options, before the game is set up.
  virtual void BeforeStart() {}

  UI& Ui() { return *Bundle().a_ui; }
  PeopleM& People() { return *Bundle().a_peopleM; }
  engine::Input& Events() { return m_runner->input(); }
  void Step(int frames = 1) { m_runner->runFrames(frames); }
  int FirstMember() { return People().GetPersonIDs().front(); }
  // The mouse as the camera last saw it (the tooltip places itself by it).
  void PutMouseAt(const engine::Vec2& at) { Bundle().a_myCam->m_mousePosition = at; }
  void Move(const engine::Vec2& at) {
    Events().injectMouseMove(at.x, at.y);
    Step();
  }
  void Press(const engine::Vec2& at) {
    Events().injectMouseMove(at.x, at.y);
    Events().injectMouseDown(Button::BUTTON_LEFT, at.x, at.y);
    Step();
  }
  void Release(const engine::Vec2& at) {
    Events().injectMouseUp(Button::BUTTON_LEFT, at.x, at.y);
    Step();
  }
  void Click(const engine::Vec2& at) {
    Press(at);
    Release(at);
  }
  // Where a node's middle is on the screen.
  static engine::Vec2 ScreenMiddle(const engine::Node* node) {
    return node->convertToWorldSpace(engine::Vec2(node->getContentSize().width * 0.5f,
                                                  node->getContentSize().height * 0.5f));
  }
  // Whether a label with exactly this text stands anywhere under the node.
  static bool HasLabel(const engine::Node* node, const std::string& text) {
    const auto* label = dynamic_cast<const engine::Label*>(node);
    if (label && label->getString() == text) return true;
    for (const engine::Node* child : node->getChildren()) {
      if (HasLabel(child, text)) return true;
    }
    return false;
  }

  std::unique_ptr<engine::testing::HeadlessRunner> m_runner;
};
