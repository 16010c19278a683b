// Render textures: retained sprites drawn through visit(), in call order, with
// their own transform and no camera masks.
#include <gtest/gtest.h>

#include "platform/engine/Director.h"
#include "platform/engine/Image.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/testing/HeadlessRunner.h"

using namespace engine;

namespace {

TEST(RenderTexture, VisitDrawsRetainedSpritesInCallOrderIgnoringMasks) {
  engine::testing::HeadlessRunner runner(800, 600);
  Scene* scene = Scene::create();
  RenderTexture* rt = RenderTexture::create(160, 120);
  ASSERT_NE(rt, nullptr);
  scene->addChild(rt);
  runner.runScene(scene);
  // Tile sprites are retained and never get a parent.
  Sprite* tileA = Sprite::create();
  Sprite* tileB = Sprite::create();
  Sprite* hidden = Sprite::create();
  tileA->retain();
  tileB->retain();
  hidden->retain();
  tileB->setCameraMask(2);
  hidden->setVisible(false);
  runner.step();  // the pool has let go: only our retain keeps them
  EXPECT_EQ(tileA->getReferenceCount(), 1u);

  tileA->visit();  // outside begin/end: nothing happens
  rt->beginWithClear(0, 0, 0, 0);
  tileB->visit();
  tileA->visit();
  hidden->visit();
  rt->end();
  EXPECT_EQ(rt->getDrawnSinceClear(), (std::vector<Node*>{tileB, tileA}));
  rt->begin();
  tileA->visit();
  rt->end();
  EXPECT_EQ(rt->getDrawnSinceClear().size(), 3u);
  rt->clear(0, 0, 0, 0);
  EXPECT_TRUE(rt->getDrawnSinceClear().empty());

  // As a node it shows its picture through its sprite, which follows its opacity.
  EXPECT_EQ(rt->getContentSize(), Size(160, 120));
  EXPECT_EQ(rt->getAnchorPoint(), Vec2(0.5f, 0.5f));
  rt->setOpacity(0);
  EXPECT_EQ(rt->getSprite()->getDisplayedOpacity(), 0);
  rt->setCameraMask(2);
  EXPECT_EQ(rt->getSprite()->getCameraMask(), 2);
  Image* image = rt->newImage();
  EXPECT_EQ(image->getWidth(), 160);
  EXPECT_EQ(image->getHeight(), 120);
  tileA->release();
  tileB->release();
  hidden->release();
}

}  // namespace
