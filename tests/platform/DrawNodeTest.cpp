// Draw nodes: the primitives recorded and the triangles they become.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/DrawNode.h"
#include "platform/engine/Scene.h"
#include "platform/engine/testing/HeadlessRunner.h"

using namespace engine;

namespace {

// The float value of pi used for the area bounds of round shapes.
constexpr float kPi = 3.14159265358979323846f;

// Half the absolute cross product of two edges. For example, a=(0,0), b=(10,0), c=(0,10) gives
// |10·10 − 0·0| / 2 = 50.
float Area(const DrawNode::Triangle& t) {
  return std::fabs((t.b.x - t.a.x) * (t.c.y - t.a.y) - (t.c.x - t.a.x) * (t.b.y - t.a.y)) * 0.5f;
}

// Overlapping triangles are counted twice, so the upper area bounds in the tests catch a shape
// that covers a spot twice.
float TotalArea(const DrawNode* node) {
  float sum = 0.0f;
  for (const auto& t : node->getTriangles()) sum += Area(t);
  return sum;
}

// A point is covered when its edge cross products with some triangle never have both signs. A zero
// counts as either sign, so a point exactly on an edge is covered.
bool Covered(const DrawNode* node, const Vec2& p) {
  for (const auto& t : node->getTriangles()) {
    const float d1 = (t.b.x - t.a.x) * (p.y - t.a.y) - (t.b.y - t.a.y) * (p.x - t.a.x);
    const float d2 = (t.c.x - t.b.x) * (p.y - t.b.y) - (t.c.y - t.b.y) * (p.x - t.b.x);
    const float d3 = (t.a.x - t.c.x) * (p.y - t.c.y) - (t.a.y - t.c.y) * (p.x - t.c.x);
    const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    // Returns at the first triangle that covers the point; any single one is enough.
    if (!(neg && pos)) return true;
  }
  return false;
}

// Each case bounds the total area from both sides and checks one point just inside and one just
// outside the shape's edge.
TEST(DrawNode, ShapesCoverWhatTheyShouldAndNothingTwice) {
  engine::testing::HeadlessRunner runner(800, 600);
  const Vec2 square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  // The same square with the opposite winding must be filled just the same.
  const Vec2 clockwiseSquare[] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
  // An L: 20 x 20 with the top-right 10 x 10 cut away (concave).
  const Vec2 ell[] = {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}};
  const struct {
    const char* name;
    std::function<void(DrawNode*)> draw;
    float minArea, maxArea;
    Vec2 inside, outside;
  } cases[] = {
      {"line of width 2", [](DrawNode* n) { n->setLineWidth(2); n->drawLine({0, 0}, {10, 0}, Color4F(1, 0, 0, 1)); },
       20.0f, 20.001f, {5, 0.9f}, {5, 1.1f}},
      {"segment of radius 2, round ends",
       [](DrawNode* n) { n->drawSegment({0, 0}, {10, 0}, 2, Color4F(1, 0, 0, 1)); }, 40 + 4 * kPi * 0.95f,
       40 + 4 * kPi, {11.5f, 0}, {12.5f, 0}},
      {"square", [&](DrawNode* n) { n->drawSolidPoly(square, 4, Color4F(1, 0, 0, 1)); }, 100.0f, 100.001f, {9, 9},
       {11, 5}},
      {"clockwise square", [&](DrawNode* n) { n->drawSolidPoly(clockwiseSquare, 4, Color4F(1, 0, 0, 1)); }, 100.0f,
       100.001f, {1, 1}, {-1, 5}},
      {"concave L", [&](DrawNode* n) { n->drawPolygon(ell, 6, Color4F(1, 0, 0, 1), 0, Color4F()); }, 300.0f,
       300.001f, {5, 15}, {15, 15}},
      {"dot of radius 5", [](DrawNode* n) { n->drawDot({50, 50}, 5, Color4F(1, 0, 0, 1)); }, 25 * kPi * 0.97f,
       25 * kPi, {53.4f, 53.4f}, {54, 54}},
      {"solid rect", [](DrawNode* n) { n->drawSolidRect({10, 10}, {30, 20}, Color4F(1, 0, 0, 1)); }, 200.0f, 200.001f,
       {29, 19}, {31, 15}},
      {"point of size 4", [](DrawNode* n) { n->drawPoint({0, 0}, 4, Color4F(1, 0, 0, 1)); }, 16.0f, 16.001f,
       {1.9f, -1.9f}, {2.1f, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh node for each case, so the areas of different cases never add up.
    DrawNode* node = DrawNode::create();
    c.draw(node);
    EXPECT_GE(TotalArea(node), c.minArea);
    EXPECT_LE(TotalArea(node), c.maxArea);
    EXPECT_TRUE(Covered(node, c.inside));
    EXPECT_FALSE(Covered(node, c.outside));
  }
}

TEST(DrawNode, RecordsPrimitivesInOrderWithPremultipliedTrianglesAndClears) {
  engine::testing::HeadlessRunner runner(800, 600);
  Scene* scene = Scene::create();
  // The argument becomes the default line width: the drawLine below sets no width, yet it is
  // recorded as 2.
  DrawNode* chart = DrawNode::create(2.0f);
  scene->addChild(chart);
  chart->drawLine({0, 0}, {990, 0}, Color4F(0.5f, 0.25f, 1.0f, 0.35f));
  chart->drawSegment({0, 0}, {0, 590}, 2, Color4F(132 / 255.0f, 164 / 255.0f, 206 / 255.0f, 1.0f));
  const Vec2 outline[] = {{0, 0}, {5, 5}, {10, 0}};
  chart->drawPoly(outline, 3, false, Color4F(1, 1, 1, 1));
  chart->drawRect({0, 0}, {4, 4}, Color4F(1, 1, 1, 1));
  // Runs the scene through the headless runner so that the node is drawn; the runner's drawnNodes
  // list is checked below.
  runner.runScene(scene);
  const auto& p = chart->getPrimitives();
  ASSERT_EQ(p.size(), 4u);
  EXPECT_EQ(p[0].kind, DrawNode::Primitive::Kind::LINE);
  // Line endpoints are recorded exactly as given.
  EXPECT_EQ(p[0].points, (std::vector<Vec2>{{0, 0}, {990, 0}}));
  EXPECT_EQ(p[0].width, 2.0f);
  EXPECT_EQ(p[0].color, Color4F(0.5f, 0.25f, 1.0f, 0.35f));
  EXPECT_EQ(p[1].kind, DrawNode::Primitive::Kind::SEGMENT);
  EXPECT_EQ(p[1].width, 2.0f);
  EXPECT_EQ(p[2].kind, DrawNode::Primitive::Kind::POLY);
  // drawPoly was called with closed = false, while drawRect is recorded as a closed POLY.
  EXPECT_FALSE(p[2].closed);
  EXPECT_EQ(p[3].kind, DrawNode::Primitive::Kind::POLY);
  EXPECT_TRUE(p[3].closed);
  // Colours blend as premultiplied alpha.
  const Color4F first = chart->getTriangles().front().color;
  // Premultiplied: 0.5 × 0.35 = 0.175, 0.25 × 0.35 = 0.0875, and blue 1.0 × 0.35 = 0.35, with
  // alpha unchanged.
  EXPECT_FLOAT_EQ(first.r, 0.5f * 0.35f);
  EXPECT_FLOAT_EQ(first.g, 0.25f * 0.35f);
  EXPECT_FLOAT_EQ(first.b, 0.35f);
  EXPECT_FLOAT_EQ(first.a, 0.35f);
  // An open outline of two edges, a closed one of four.
  EXPECT_EQ(std::count_if(p.begin(), p.end(), [](const auto& prim) { return prim.kind == DrawNode::Primitive::Kind::POLY; }), 2);
  // The chart was the last node the runner drew in that frame.
  EXPECT_EQ(runner.drawnNodes().back(), chart);
  chart->clear();
  // clear empties both the recorded primitives and the triangles built from them.
  EXPECT_TRUE(chart->getPrimitives().empty());
  EXPECT_TRUE(chart->getTriangles().empty());
  // A draw node is a plain node: anchor (0,0), no size.
  EXPECT_EQ(chart->getAnchorPoint(), Vec2::ZERO);
  EXPECT_EQ(chart->getContentSize(), Size::ZERO);
}

}  // namespace
