#pragma once
// The main menu started headless on the shipped content: the fixture of the
// menu's screen tests.
#include <gtest/gtest.h>

#include "core/OptionsFile.h"
#include "frontend/UIMainMenu.h"
#include "platform/engine/Director.h"
#include "tests/world/GameFixture.h"
#include "scene/TileEngine.h"

class MenuFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine::Director::getInstance()->reset();
  }
  void TearDown() override {
    if (m_menu) {
      engine::Director::getInstance()->reset();
      m_menu->release();
      m_menu = nullptr;
    }
    GameFixture::TearDown();
  }
  // firstTimeEver 1: the first game ever starts at once from New Game.
  UIMainMenu& Menu(float firstTimeEver = 0.0f) {
    m_optionsFile->SetOptionInt("gameplay", "firstTimeEver", static_cast<int>(firstTimeEver));
    m_menu = new UIMainMenu();
    EXPECT_TRUE(m_menu->init());
    m_menu->m_optionsFile = m_optionsFile.get();
    m_menu->InitMainMenu();
    engine::Director::getInstance()->runWithScene(m_menu);
    engine::Director::getInstance()->mainLoop(0.016);
    return *m_menu;
  }
  TileEngine* Game() const { return m_menu->m_tileEngineScene.get(); }

  UIMainMenu* m_menu = nullptr;
};
