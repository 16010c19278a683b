// Scene graph: transforms, bounding boxes, draw order, global z, cameras and
// masks, opacity and colour cascades, ownership.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Camera.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/testing/HeadlessRunner.h"
#include "platform/engine/ui/Layout.h"

using namespace engine;

namespace {

// Checks each of the four rectangle fields separately within 1e-3, so small rounding from sine and
// cosine in rotated cases passes, and a failure names the field that is off.
void ExpectRectNear(const Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.origin.x, x, 1e-3f);
  EXPECT_NEAR(r.origin.y, y, 1e-3f);
  EXPECT_NEAR(r.size.width, w, 1e-3f);
  EXPECT_NEAR(r.size.height, h, 1e-3f);
}

// Returns list.size() when the node is absent, so tests assert that a node was not drawn by
// comparing against the size; otherwise the index gives the draw position.
std::size_t IndexOf(const std::vector<Node*>& list, const Node* node) {
  return static_cast<std::size_t>(std::find(list.begin(), list.end(), node) - list.begin());
}

// Every case uses a 40 by 20 node at (100,50), and the box is the axis-aligned hull of its
// transformed corners. For anchor (1,1) with scale (2,0.5) the box is 80 by 10, and the anchor
// offset (40,20) scales to (80,10), so the origin is (100-80, 50-10) = (20,40).
TEST(NodeGeometry, BoundingBoxAcrossAnchorsScalesAndRotation) {
  engine::testing::HeadlessRunner runner(800, 600);
  const struct {
    Vec2 anchor;
    float sx, sy, rotation;
    Rect expected;
  } cases[] = {
      {{0, 0}, 1, 1, 0, {100, 50, 40, 20}},
      {{0.5f, 0.5f}, 1, 1, 0, {80, 40, 40, 20}},
      {{1, 1}, 2, 0.5f, 0, {20, 40, 80, 10}},
      {{0, 0.5f}, -1, 1, 0, {60, 40, 40, 20}},  // negative scale mirrors
      // Positive rotation turns clockwise: (w,0) goes to (0,-w).
      {{0, 0}, 1, 1, 90, {100, 10, 20, 40}},
      {{0, 0}, 1, 1, -90, {80, 50, 20, 40}},
      {{0.5f, 0.5f}, 1, 1, 90, {90, 30, 20, 40}},
  };
  // Each case builds a fresh node, so no setting leaks from one case into the next. For the half
  // anchor turned 90 degrees, a corner such as (20,-10) relative to the anchor goes to (-10,-20),
  // giving x from 90 to 110 and y from 30 to 70.
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "anchor " << c.anchor.x << "," << c.anchor.y << " rot " << c.rotation);
    Node* node = Node::create();
    node->setContentSize(Size(40, 20));
    node->setPosition(100, 50);
    node->setAnchorPoint(c.anchor);
    node->setScale(c.sx, c.sy);
    node->setRotation(c.rotation);
    ExpectRectNear(node->getBoundingBox(), c.expected.origin.x, c.expected.origin.y, c.expected.size.width,
                   c.expected.size.height);
  }
}

TEST(NodeGeometry, WorldSpaceConversionsFollowTheWholeChain) {
  engine::testing::HeadlessRunner runner(800, 600);
  Scene* scene = Scene::create();
  Node* parent = Node::create();
  parent->setPosition(200, 100);
  parent->setScale(2.0f);
  parent->setRotation(90);
  Node* child = Node::create();
  child->setContentSize(Size(10, 10));
  child->setAnchorPoint(Vec2(0.5f, 0.5f));
  child->setPosition(10, 0);
  parent->addChild(child);
  scene->addChild(parent);
  // Child's anchor point sits at (10,0) in the parent: scaled 2 and turned clockwise -> (0,-20).
  const Vec2 world = child->convertToWorldSpaceAR(Vec2::ZERO);
  EXPECT_NEAR(world.x, 200.0f, 1e-3f);
  EXPECT_NEAR(world.y, 80.0f, 1e-3f);
  // Converting the world point back must undo translation, rotation and scale in reverse order and
  // land on the anchor, which is (0,0) in anchor-relative space.
  const Vec2 back = child->convertToNodeSpaceAR(world);
  EXPECT_NEAR(back.x, 0.0f, 1e-3f);
  EXPECT_NEAR(back.y, 0.0f, 1e-3f);
  const Vec2 corner = child->convertToWorldSpace(Vec2::ZERO);  // child (0,0) = parent (5,-5)
  // Parent (5,-5) scaled by 2 is (10,-10); turning clockwise maps (x,y) to (y,-x), giving
  // (-10,-10), and adding the parent position (200,100) gives (190,90).
  EXPECT_NEAR(corner.x, 190.0f, 1e-3f);
  EXPECT_NEAR(corner.y, 90.0f, 1e-3f);
}

TEST(NodeGeometry, NormalizedPositionFollowsTheParentUntilSetPosition) {
  engine::testing::HeadlessRunner runner(800, 600);
  Node* parent = Node::create();
  parent->setContentSize(Size(200, 100));
  Node* child = Node::create();
  parent->addChild(child);
  // A normalized position is a fraction of the parent's content size: 0.5 of 200 and 0.25 of 100
  // give (100,25).
  child->setNormalizedPosition(Vec2(0.5f, 0.25f));
  EXPECT_EQ(child->getPosition(), Vec2(100, 25));
  // The fraction is kept, not the result, so resizing the parent to 400 by 40 moves the child to
  // (200,10).
  parent->setContentSize(Size(400, 40));
  EXPECT_EQ(child->getPosition(), Vec2(200, 10));
  // An explicit position drops the normalized one, so later resizes leave (3,4) alone.
  child->setPosition(3, 4);
  parent->setContentSize(Size(10, 10));
  EXPECT_EQ(child->getPosition(), Vec2(3, 4));
}

TEST(NodeGeometry, RectContainsItsBorders) {
  const Rect r(10, 20, 30, 40);
  EXPECT_TRUE(r.containsPoint(Vec2(10, 20)));
  // Both edges are inclusive: the far corner is (10+30, 20+40) = (40,60), and a point just past it
  // is outside.
  EXPECT_TRUE(r.containsPoint(Vec2(40, 60)));
  EXPECT_FALSE(r.containsPoint(Vec2(40.01f, 60)));
}

TEST(NodeDrawOrder, NegativeZBeforeParentEqualZInArrivalAndReArrival) {
  engine::testing::HeadlessRunner runner(800, 600);
  Scene* scene = Scene::create();
  Node* parent = Node::create();
  Node* back = Node::create();
  Node* a = Node::create();
  Node* b = Node::create();
  Node* c = Node::create();
  // Children arrive out of z order; the expected draw order is back (-500), the parent itself, c
  // (0), then a and b (both 1) in the order they were added.
  parent->addChild(a, 1);
  parent->addChild(back, -500);
  parent->addChild(b, 1);
  parent->addChild(c, 0);
  scene->addChild(parent);
  runner.runScene(scene);
  auto drawn = runner.drawnNodes();
  EXPECT_LT(IndexOf(drawn, back), IndexOf(drawn, parent));
  EXPECT_LT(IndexOf(drawn, parent), IndexOf(drawn, c));
  EXPECT_LT(IndexOf(drawn, c), IndexOf(drawn, a));
  EXPECT_LT(IndexOf(drawn, a), IndexOf(drawn, b));
  // Setting the same z does nothing; a new z makes the child the newest arrival.
  a->setLocalZOrder(1);
  runner.step();
  drawn = runner.drawnNodes();
  EXPECT_LT(IndexOf(drawn, a), IndexOf(drawn, b));
  // Moving to 2 and back to 1 is a real change each time, so a is re-inserted as the newest z 1
  // child and now sorts after b, both when drawn and in getChildren.
  a->setLocalZOrder(2);
  a->setLocalZOrder(1);
  runner.step();
  drawn = runner.drawnNodes();
  EXPECT_LT(IndexOf(drawn, b), IndexOf(drawn, a));
  EXPECT_EQ(parent->getChildren().back(), a);
}

TEST(NodeDrawOrder, ABurstOfAdditionsOutOfOrderIsInOrderWhenListedDrawnOrRemoved) {
  engine::testing::HeadlessRunner runner(800, 600);
  Scene* scene = Scene::create();
  Node* parent = Node::create();
  scene->addChild(parent);
  runner.runScene(scene);
  std::vector<Node*> added;
  for (int z = 9; z >= 0; --z) {  // each addition lands before the one before it
    Node* child = Node::create();
    // Tags repeat every three z values, so tag 1 belongs to z 1, 4 and 7, and lookup order decides
    // which node is returned.
    child->setTag(z % 3);
    parent->addChild(child, z);
    added.push_back(child);
  }
  const std::vector<Node*> listed = parent->getChildren();
  ASSERT_EQ(listed.size(), 10u);
  // Listed order is ascending z, the reverse of the order of addition, so position i holds the
  // child added with z i.
  for (std::size_t i = 0; i < listed.size(); ++i) EXPECT_EQ(listed[i], added[9 - i]) << i;
  parent->removeChild(added[9]);  // z 0, the first listed
  // Two more children at z 4 and -1 arrive after a removal, while the list is already sorted.
  parent->addChild(Node::create(), 4);
  parent->addChild(Node::create(), -1);
  EXPECT_EQ(parent->getChildByTag(1), added[8]);  // z 1: the first of tag 1 in order
  runner.step();
  const auto drawn = runner.drawnNodes();
  // added[9-z] has local z equal to z and added[8-z] has z+1, so each remaining original child
  // must be drawn before the next higher one.
  for (int z = 1; z < 9; ++z) EXPECT_LT(IndexOf(drawn, added[9 - z]), IndexOf(drawn, added[8 - z])) << z;
  // The front child is now the z -1 addition, which, like any negative z child, is drawn before
  // its parent.
  EXPECT_LT(IndexOf(drawn, parent->getChildren().front()), IndexOf(drawn, parent));
}

TEST(NodeDrawOrder, HiddenNodesAndTheirSubtreesAreNotDrawn) {
  engine::testing::HeadlessRunner runner(800, 600);
  Scene* scene = Scene::create();
  Node* hidden = Node::create();
  Node* inner = Node::create();
  hidden->addChild(inner);
  hidden->setVisible(false);
  scene->addChild(hidden);
  runner.runScene(scene);
  const auto drawn = runner.drawnNodes();
  // Neither the hidden node nor its child appears in the draw list.
  EXPECT_EQ(IndexOf(drawn, hidden), drawn.size());
  EXPECT_EQ(IndexOf(drawn, inner), drawn.size());
  EXPECT_FALSE(hidden->isVisible());
  // Hiding prunes the subtree when drawing but leaves the child's own visibility flag untouched.
  EXPECT_TRUE(inner->isVisible());
}

TEST(NodeDrawOrder, GlobalZIsInheritedBySubtreeAndSortsStably) {
  engine::testing::HeadlessRunner runner(800, 600);
  Scene* scene = Scene::create();
  Node* tooltip = Node::create();
  Node* tooltipText = Node::create();
  tooltip->addChild(tooltipText);
  // The global z of 20 set on the tooltip also moves tooltipText, which has no global z of its
  // own.
  tooltip->setGlobalZOrder(20.0f);
  Node* panel = Node::create();
  Node* under = Node::create();
  under->setGlobalZOrder(-1.0f);
  scene->addChild(tooltip);
  scene->addChild(panel);
  scene->addChild(under);
  runner.runScene(scene);
  const auto drawn = runner.drawnNodes();
  // under, at global z -1, comes before the scene at the default global z, even though it is the
  // scene's child.
  EXPECT_LT(IndexOf(drawn, under), IndexOf(drawn, scene));
  // The tooltip was added before panel but sorts after it by global z; within one global z the
  // parent still draws before its child, and tooltipText ends the list.
  EXPECT_LT(IndexOf(drawn, panel), IndexOf(drawn, tooltip));
  EXPECT_LT(IndexOf(drawn, tooltip), IndexOf(drawn, tooltipText));
  EXPECT_EQ(IndexOf(drawn, tooltipText), drawn.size() - 1);
}

TEST(NodeCameras, MasksSelectCamerasAndCamerasDrawByDepth) {
  engine::testing::HeadlessRunner runner(800, 600);
  Scene* scene = Scene::create();
  // 60 degree field of view, the window's aspect ratio, near plane 1 and far plane 10000.
  Camera* mapCamera = Camera::createPerspective(60, 800.0f / 600.0f, 1, 10000);
  mapCamera->setCameraFlag(CameraFlag::USER1);
  scene->addChild(mapCamera);
  EXPECT_EQ(mapCamera->getDepth(), -1);
  Node* mapRoot = Node::create();  // mask 1 but passes its transform on
  Sprite* tile = Sprite::create();
  mapRoot->addChild(tile);
  mapRoot->setPosition(10, 0);
  // Only the tile carries the USER1 bit, so the map camera draws it, while mapRoot keeps mask 1
  // and its position still reaches the tile's transform.
  tile->setCameraMask(static_cast<unsigned short>(CameraFlag::USER1));
  Node* ui = Node::create();
  scene->addChild(mapRoot);
  scene->addChild(ui);
  runner.runScene(scene);
  const auto& record = runner.drawRecord();
  // Returns the camera of the first record entry for a node, or nullptr when the node was never
  // drawn.
  auto passOf = [&](const Node* n) {
    for (const auto& e : record) {
      if (e.node == n) return e.camera;
    }
    return static_cast<Camera*>(nullptr);
  };
  EXPECT_EQ(passOf(tile), mapCamera);
  EXPECT_EQ(passOf(ui), scene->getDefaultCamera());
  // The map camera (depth -1) draws first, so the interface lies on top.
  const auto drawn = runner.drawnNodes();
  EXPECT_LT(IndexOf(drawn, tile), IndexOf(drawn, ui));
  // The tile has no position of its own, so the x translation of 10 comes from mapRoot.
  EXPECT_EQ(tile->getDrawTransform().tx, 10.0f);
  // A camera with greater depth draws later.
  mapCamera->setDepth(1);
  runner.step();
  const auto again = runner.drawnNodes();
  // After the depth change and one step the order flips, and the interface is drawn before the
  // tile.
  EXPECT_GT(IndexOf(again, tile), IndexOf(again, ui));
}

TEST(NodeCameras, SetCameraMaskReachesOnlyTheCurrentSubtree) {
  engine::testing::HeadlessRunner runner(800, 600);
  Node* root = Node::create();
  Node* early = Node::create();
  root->addChild(early);
  // A recursive mask change reaches only the children present at that moment; late, added
  // afterwards, keeps the default mask 1.
  root->setCameraMask(2);
  Node* late = Node::create();
  root->addChild(late);
  EXPECT_EQ(early->getCameraMask(), 2);
  EXPECT_EQ(late->getCameraMask(), 1);
  // Passing false changes the root alone and leaves early at 2.
  root->setCameraMask(4, false);
  EXPECT_EQ(root->getCameraMask(), 4);
  EXPECT_EQ(early->getCameraMask(), 2);
}

TEST(NodeCameras, DefaultCameraMapsThePlaneOneToOneEvenForAZeroWindow) {
  engine::testing::HeadlessRunner runner(1280, 720);
  Scene* scene = Scene::create();
  Camera* camera = scene->getDefaultCamera();
  // The camera sits where a 60 degree vertical field of view just covers the window height: 720 /
  // (2 tan 30 degrees) is about 623.5.
  EXPECT_NEAR(camera->getPositionZ(), 720.0f / (2.0f * std::tan(3.14159265f / 6.0f)), 1e-2f);
  // The window's top-right corner projects to normalized (1,1), so one unit on the z 0 plane is
  // one pixel.
  const Vec3 ndc = camera->getViewProjectionMatrix().project(Vec3(1280, 720, 0));
  EXPECT_NEAR(ndc.x, 1.0f, 1e-4f);
  EXPECT_NEAR(ndc.y, 1.0f, 1e-4f);
  // With a zero-sized window, the projection of the origin must still give finite numbers, not NaN
  // or infinity.
  engine::testing::HeadlessRunner zero(0, 0);
  Scene* empty = Scene::create();
  const Vec3 p = empty->getDefaultCamera()->getViewProjectionMatrix().project(Vec3(0, 0, 0));
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST(NodeColour, CascadeChangesOnlyDisplayedValues) {
  engine::testing::HeadlessRunner runner(800, 600);
  ui::Layout* root = ui::Layout::create();  // cascades by default
  Node* child = Node::create();
  Node* grandChild = Node::create();
  root->addChild(child);
  child->addChild(grandChild);
  child->setOpacity(63);
  // Setting the root's opacity after the child's still reaches the child's displayed value.
  root->setOpacity(160);
  EXPECT_EQ(child->getOpacity(), 63);
  // 63 * 160 / 255 is 10080 / 255, truncated to 39 in integer arithmetic, while the set value
  // stays 63.
  EXPECT_EQ(child->getDisplayedOpacity(), 63 * 160 / 255);
  // Plain nodes do not cascade: the grandchild only sees its own value.
  EXPECT_EQ(grandChild->getDisplayedOpacity(), 255);
  child->setCascadeOpacityEnabled(true);
  // Once the child cascades, the grandchild gets 255 * 39 / 255 = 39.
  EXPECT_EQ(grandChild->getDisplayedOpacity(), 255 * (63 * 160 / 255) / 255);
  root->setColor(Color3B(127, 127, 127));
  child->setColor(Color3B(255, 0, 255));
  // Colour channels multiply the same way: 255 * 127 / 255 is 127, and 0 stays 0.
  EXPECT_EQ(child->getDisplayedColor(), Color3B(127, 0, 127));
  EXPECT_EQ(child->getColor(), Color3B(255, 0, 255));
  root->setCascadeOpacityEnabled(false);
  // Turning the root's cascade off restores the child's displayed opacity to its own value at
  // once.
  EXPECT_EQ(child->getDisplayedOpacity(), 63);
}

TEST(NodeDefaults, PerClassDefaults) {
  engine::testing::HeadlessRunner runner(640, 480);
  Node* node = Node::create();
  EXPECT_EQ(node->getAnchorPoint(), Vec2(0, 0));
  EXPECT_EQ(node->getCameraMask(), 1);
  EXPECT_EQ(node->getOpacity(), 255);
  EXPECT_TRUE(node->isVisible());
  EXPECT_FALSE(node->isCascadeOpacityEnabled());
  EXPECT_EQ(Sprite::create()->getAnchorPoint(), Vec2(0.5f, 0.5f));
  // Scenes and layers start at the window size, here 640 by 480, while a layout starts empty.
  EXPECT_EQ(Scene::create()->getContentSize(), Size(640, 480));
  EXPECT_EQ(Layer::create()->getContentSize(), Size(640, 480));
  ui::Layout* layout = ui::Layout::create();
  EXPECT_EQ(layout->getContentSize(), Size(0, 0));
  EXPECT_TRUE(layout->isCascadeOpacityEnabled());
  // Scenes and layers ignore their anchor.
  Layer* layer = Layer::create();
  layer->setAnchorPoint(Vec2(0.5f, 0.5f));
  EXPECT_EQ(layer->convertToWorldSpace(Vec2::ZERO), Vec2(0, 0));
}

TEST(NodeNames, NamesTagsAndParents) {
  engine::testing::HeadlessRunner runner(640, 480);
  Node* root = Node::create();
  Node* first = Node::create();
  Node* second = Node::create();
  // Two children may share a name; lookup by name returns the first one added.
  root->addChild(first, 0, "dLabel");
  root->addChild(second, 0, "dLabel");
  second->setTag(77);
  EXPECT_EQ(root->getChildByName("dLabel"), first);
  EXPECT_EQ(root->getChildByTag(77), second);
  EXPECT_EQ(first->getParent(), root);
  // A node that already has a parent is not added again.
  Node* other = Node::create();
  other->addChild(first);
  EXPECT_EQ(first->getParent(), root);
  // Only the first match is removed, so the second is found afterwards and one child is left.
  root->removeChildByName("dLabel");
  EXPECT_EQ(root->getChildByName("dLabel"), second);
  EXPECT_EQ(root->getChildrenCount(), 1u);
}

// A layer made with new can be used outside a tree, added, removed and deleted.
class CountingLayer : public Layer {
 public:
  // Keeps a pointer to a counter owned by the test, which must outlive the layer; the destructor
  // bumps it so that tests can count destructions.
  explicit CountingLayer(int* deaths) : m_deaths(deaths) {}
  ~CountingLayer() override { ++*m_deaths; }

 private:
  int* m_deaths;
};

TEST(NodeOwnership, LayerMadeWithNewIsAddedRemovedAndDeleted) {
  engine::testing::HeadlessRunner runner(640, 480);
  int deaths = 0;
  Scene* scene = Scene::create();
  runner.runScene(scene);
  // Made with new, the layer starts with one reference, held by the test and not by the release
  // pool.
  auto* layer = new CountingLayer(&deaths);
  layer->addChild(Node::create());
  // Added to a running scene, the layer becomes running itself.
  scene->addChild(layer);
  EXPECT_TRUE(layer->isRunning());
  layer->removeFromParent();
  // A step drains deferred releases, yet the layer lives on because the test's own reference
  // remains.
  runner.step();
  EXPECT_EQ(deaths, 0);
  EXPECT_EQ(layer->getReferenceCount(), 1u);
  // With count 1 and no parent, deleting it directly destroys it exactly once.
  delete layer;
  EXPECT_EQ(deaths, 1);
  // Never in a tree at all.
  auto* unused = new CountingLayer(&deaths);
  delete unused;
  EXPECT_EQ(deaths, 2);
}

TEST(NodeOwnership, CreatedObjectsLiveUntilTheEndOfTheFrameUnlessRetained) {
  engine::testing::HeadlessRunner runner(640, 480);
  int deaths = 0;
  auto* kept = new CountingLayer(&deaths);
  // autorelease hands one reference to the pool and retain adds another, so kept ends the frame at
  // count 1 while dropped falls to 0.
  kept->autorelease();
  kept->retain();
  auto* dropped = new CountingLayer(&deaths);
  dropped->autorelease();
  EXPECT_EQ(deaths, 0);
  runner.step();
  // Only dropped is destroyed by the step.
  EXPECT_EQ(deaths, 1);
  // The last release destroys kept at once, without waiting for a frame.
  kept->release();
  EXPECT_EQ(deaths, 2);
}

// A handler moves a node to another parent: its count touches 0 in between
// (twice here), but the node is taken up again and must live on, once.
TEST(NodeOwnership, ANodeMovedToAnotherParentInsideAHandlerLivesOn) {
  engine::testing::HeadlessRunner runner(640, 480);
  int deaths = 0;
  Scene* scene = Scene::create();
  Node* from = Node::create();
  Node* to = Node::create();
  scene->addChild(from);
  scene->addChild(to);
  auto* moved = new CountingLayer(&deaths);
  // new gives count 1 and the parent adds one, so after the release only from holds it.
  from->addChild(moved);
  moved->release();  // only the parent holds it
  runner.runScene(scene);
  auto* listener = EventListenerKeyboard::create();
  // Each removeFromParent drops the count to 0 before the next addChild takes it back up; the node
  // must survive each of these gaps.
  listener->onKeyPressed = [&](EventKeyboard::KeyCode, Event*) {
    moved->removeFromParent();
    to->addChild(moved);
    moved->removeFromParent();
    from->addChild(moved);
    moved->removeFromParent();
    to->addChild(moved);
  };
  runner.director()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
  // The press is injected before the step, and the checks after the step expect the handler to
  // have run.
  runner.input().injectKey(EventKeyboard::KeyCode::KEY_A, true);
  runner.step();
  EXPECT_EQ(deaths, 0);
  EXPECT_EQ(moved->getParent(), to);
  EXPECT_TRUE(moved->isRunning());
  // After three moves the count is back to 1, held only by to, so no extra reference is left
  // behind.
  EXPECT_EQ(moved->getReferenceCount(), 1u);
  to->removeChild(moved);
  // Removing it from its only holder destroys it at once.
  EXPECT_EQ(deaths, 1);
}

}  // namespace
