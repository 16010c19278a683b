// A game's first view after the frame that set it up: that frame (the menu's
// click) is the set-up alone, and the pictures of the view begin in the frame
// after it, which shows the game whole. Runs under Xvfb.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/engine/Director.h"
#include "scene/TileEngine.h"
#include "scene/TileFull.h"
#include "tests/world/GLGameFixture.h"

namespace {

class GLFirstView : public GLGameFixture {};

TEST_F(GLFirstView, TheFrameThatSetsAGameUpBeginsNoneOfItsPicturesAndTheNextShowsItWhole) {
  engine::Director* director = m_runner->director();
  TileEngine* first = m_scene;
  // A second game, set up as the click on New Game does it, inside a frame
  // that has run longer than a held frame's first share: its pictures are on
  // the GPU already (the first game's), so only that rule keeps them waiting.
  ASSERT_TRUE(StartGame());
  TileEngine* second = m_scene;
  const auto frameAge = std::chrono::steady_clock::now() - director->getFrameStart();
  if (frameAge < std::chrono::milliseconds(25)) std::this_thread::sleep_for(std::chrono::milliseconds(25) - frameAge);

  EXPECT_FALSE(second->isReadyToShow());
  EXPECT_FALSE(second->infoGen.a_tileFull->IsViewWhole()) << "the set-up's frame began the view's pictures";

  director->replaceScene(second);
  m_runner->step();
  EXPECT_EQ(director->getRunningScene(), second);
  EXPECT_TRUE(second->infoGen.a_tileFull->IsViewWhole());

  first->DestroyManagers();
  first->release();
}

}  // namespace
