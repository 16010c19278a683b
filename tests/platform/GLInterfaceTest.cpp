// The second slice in a real (hidden) window under Xvfb: draw nodes, widgets
// and rich text at known pixels, label sizes equal to the headless ones for
// every game font, and the monitor size. Skipped in the headless runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/DrawNode.h"
#include "platform/engine/GLView.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Scene.h"
#include "platform/engine/testing/HeadlessRunner.h"
#include "platform/engine/ui/CheckBox.h"
#include "platform/engine/ui/RichText.h"
#include "tests/platform/EngineTestSupport.h"
#include "tests/platform/GLPixels.h"
#include "tests/support/TempDir.h"

using namespace engine;

using enginetest::At;
using enginetest::ExpectColorAt;
using enginetest::kH;
using enginetest::kW;

namespace {

TEST(GLDrawNode, PolygonsSegmentsLinesAndDotsLandWhereExpected) {
  engine::testing::WindowRunner runner(kW, kH);
  REQUIRE_WINDOW(runner);
  Scene* scene = Scene::create();
  // A red right triangle drawn by a node placed at (20, 20).
  DrawNode* shapes = DrawNode::create();
  shapes->setPosition(20, 20);
  const Vec2 triangle[] = {{0, 0}, {60, 0}, {0, 60}};
  shapes->drawPolygon(triangle, 3, Color4F(1, 0, 0, 1), 0, Color4F());
  // A blue segment with round ends, and a 35% white line of width 4.
  shapes->drawSegment({100, 20}, {140, 20}, 6, Color4F(0, 0, 1, 1));
  shapes->setLineWidth(4);
  shapes->drawLine({-10, 80}, {170, 80}, Color4F(1, 1, 1, 0.35f));
  scene->addChild(shapes);
  // A white dot in a node at half opacity.
  DrawNode* faded = DrawNode::create();
  faded->drawDot({170, 125}, 10, Color4F(1, 1, 1, 1));
  faded->setOpacity(128);
  scene->addChild(faded);
  runner.runScene(scene);
  Image* frame = runner.capture();
  ASSERT_NE(frame, nullptr);

  ExpectColor(At(frame, 30, 30), 255, 0, 0);   // inside the triangle
  ExpectColor(At(frame, 75, 75), 0, 0, 0);     // beyond its long side
  ExpectColor(At(frame, 21, 78), 0, 0, 0);     // above its top corner
  ExpectColor(At(frame, 140, 40), 0, 0, 255);  // the segment's body
  ExpectColor(At(frame, 164, 40), 0, 0, 255);  // its round end reaches 6 px on
  ExpectColor(At(frame, 168, 40), 0, 0, 0);
  ExpectColor(At(frame, 100, 100), 89, 89, 89);  // blended line
  ExpectColor(At(frame, 100, 104), 0, 0, 0);
  ExpectColor(At(frame, 170, 125), 128, 128, 128);  // node opacity multiplies
  ExpectColor(At(frame, 170, 137), 0, 0, 0);
  // Cleared, nothing is drawn.
  shapes->clear();
  runner.step();
  Image* after = runner.capture();
  ExpectColor(At(after, 30, 30), 0, 0, 0);
}

TEST(GLDrawNode, DrawsIntoARenderTextureAsTheChartDoes) {
  engine::testing::WindowRunner runner(kW, kH);
  REQUIRE_WINDOW(runner);
  runner.runScene(Scene::create());
  RenderTexture* chart = RenderTexture::create(100, 60);
  DrawNode* lines = DrawNode::create(2.0f);
  lines->drawLine({0, 30}, {100, 30}, Color4F(1, 0, 0, 1));
  lines->drawSegment({10, 0}, {10, 60}, 2, Color4F(0, 1, 0, 1));
  chart->beginWithClear(0, 0, 0, 0);
  lines->visit();
  chart->end();
  Image* image = chart->newImage();  // top row first: texture y 30 is row 29
  EXPECT_EQ(image->getPixel(50, 29), Color4B(255, 0, 0, 255));
  EXPECT_EQ(image->getPixel(50, 25).a, 0);
  EXPECT_EQ(image->getPixel(10, 10), Color4B(0, 255, 0, 255));
  EXPECT_EQ(image->getPixel(14, 10).a, 0);
}

TEST(GLWidgets, CheckBoxShowsItsCrossAndRichTextItsElementColours) {
  ScopedWorkDir dir;
  ASSERT_TRUE(enginetest::WriteSolidPng("off.png", 30, 30, 200, 200, 200));
  ASSERT_TRUE(enginetest::WriteSolidPng("on.png", 10, 10, 0, 255, 0));
  engine::testing::WindowRunner runner(kW, kH);
  REQUIRE_WINDOW(runner);
  Scene* scene = Scene::create();
  ui::CheckBox* box = ui::CheckBox::create("off.png", "off.png", "on.png", "off.png", "off.png");
  box->setPosition(40, 40);
  scene->addChild(box);
  // Two full-block characters, red then blue, the second at half opacity.
  ui::RichText* text = ui::RichText::create();
  text->pushBackElement(
      ui::RichElementText::create(1, Color3B(255, 0, 0), 255, "\xE2\x96\x88", enginetest::kFont, 30.0f));
  text->pushBackElement(
      ui::RichElementText::create(2, Color3B(0, 0, 255), 128, "\xE2\x96\x88", enginetest::kFont, 30.0f));
  text->formatText();
  text->setAnchorPoint(Vec2::ZERO);
  text->setPosition(100, 60);
  scene->addChild(text);
  // A label's ink is the colour set last, its node colour or its text colour.
  Label* label = Label::createWithTTF(TTFConfig(enginetest::kFont, 30.0f), "\xE2\x96\x88");
  label->setTextColor(Color4B(255, 255, 0, 255));
  label->setColor(Color3B(0, 255, 255));
  label->setPosition(160, 120);
  scene->addChild(label);
  runner.runScene(scene);
  Image* frame = runner.capture();
  ExpectColor(At(frame, 40, 40), 200, 200, 200);  // unticked: the background only
  // A click ticks it: the cross shows in the middle.
  runner.input().injectMouseDown(EventMouse::MouseButton::BUTTON_LEFT, 40, 40);
  runner.input().injectMouseUp(EventMouse::MouseButton::BUTTON_LEFT, 40, 40);
  runner.step();
  ASSERT_TRUE(box->isSelected());
  frame = runner.capture();
  ExpectColor(At(frame, 40, 40), 0, 255, 0);
  ExpectColor(At(frame, 28, 28), 200, 200, 200);
  const auto& pieces = text->getFragments();
  ASSERT_EQ(pieces.size(), 2u);
  const auto centre = [&](const ui::RichText::Fragment& f) {
    return At(frame, static_cast<int>(100 + f.origin.x + f.size.width / 2),
              static_cast<int>(60 + f.origin.y + f.size.height / 2));
  };
  ExpectColor(centre(pieces[0]), 255, 0, 0, 10);
  ExpectColor(centre(pieces[1]), 0, 0, 128, 10);
  ExpectColor(At(frame, 160, 120), 0, 255, 255, 10);
}

TEST(GLLabelMetrics, EveryGameFontMeasuresTheSameInBothBackEnds) {
  const struct {
    const char* font;
    float size;
    const char* text;
    int maxWidth;
  } cases[] = {
      {"fonts/sofiapro-light.otf", 48, "Quillmarsh 1,234.56", 0},
      {"fonts/sofiapro-light.otf", 33, "", 0},
      {"fonts/Inconsolata.ttf", 48, "Rent due\nin 3 days", 0},
      {"fonts/Inconsolata.ttf", 48, "a tooltip text that wraps at the width", 300},
      {"fonts/NotoSansJP-Regular.ttf", 38.4f, "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E Text", 0},
      {"fonts/Kosugi-Regular.ttf", 48, "\xE3\x82\xAB\xE3\x83\x8A 12", 0},
      {"fonts/NotoSansSC-Regular.ttf", 26.4f, "\xE7\xAE\x80\xE4\xBD\x93\xE4\xB8\xAD\xE6\x96\x87", 0},
  };
  std::vector<Size> inWindow;
  {
    engine::testing::WindowRunner runner(kW, kH);
    REQUIRE_WINDOW(runner);
    for (const auto& c : cases) {
      inWindow.push_back(
          Label::createWithTTF(TTFConfig(c.font, c.size), c.text, TextHAlignment::LEFT, c.maxWidth)->getContentSize());
    }
    runner.step();  // and they draw
  }
  engine::testing::HeadlessRunner headless(kW, kH);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].font + std::string(" ") + cases[i].text);
    const Size size = Label::createWithTTF(TTFConfig(cases[i].font, cases[i].size), cases[i].text,
                                           TextHAlignment::LEFT, cases[i].maxWidth)
                          ->getContentSize();
    EXPECT_EQ(size, inWindow[i]);
    if (*cases[i].text) {
      EXPECT_GT(size.width, 0.0f);
    }
  }
}

// The interface draws its labels at half their rendered size times the UI
// scale: at a third, a thin font's narrow letters ("l") must still show,
// wherever they fall between the screen's pixels.
TEST(GLLabelMetrics, ThinLettersOfALabelDrawnAtAThirdStayVisible) {
  engine::testing::WindowRunner runner(kW, kH);
  REQUIRE_WINDOW(runner);
  const std::string font = std::string(QM_SOURCE_DIR) + "/fonts/sofiapro-light.otf";
  const std::string text = "l   l   l   l";
  constexpr float kThird = 1.0f / 3.0f;
  Scene* scene = Scene::create();
  std::vector<Label*> labels;
  for (int k = 0; k < 4; ++k) {
    Label* label = Label::createWithTTF(TTFConfig(font, 48.0f), text);
    label->setAnchorPoint(Vec2::ZERO);
    label->setScale(kThird);
    label->setPosition(10.0f + 0.25f * static_cast<float>(k), 10.0f + 30.0f * static_cast<float>(k));
    label->setColor(Color3B::WHITE);
    scene->addChild(label);
    labels.push_back(label);
  }
  runner.runScene(scene);
  Image* frame = runner.capture();
  ASSERT_NE(frame, nullptr);
  for (int k = 0; k < 4; ++k) {
    const Label* label = labels[static_cast<std::size_t>(k)];
    const float height = label->getContentSize().height * kThird;
    for (int i = 0; i < static_cast<int>(text.size()); i += 4) {
      SCOPED_TRACE("label " + std::to_string(k) + ", letter " + std::to_string(i));
      const float left = label->getPositionX() + label->getCharPosition(i).x * kThird;
      int brightest = 0;
      for (int x = static_cast<int>(left) - 1; x <= static_cast<int>(left) + 6; ++x) {
        for (int y = static_cast<int>(label->getPositionY()); y < static_cast<int>(label->getPositionY() + height); ++y) {
          brightest = std::max(brightest, static_cast<int>(At(frame, x, y).r));
        }
      }
      EXPECT_GT(brightest, 60);  // a stem that fell between the sampled pixels showed at about 30
    }
  }
}

TEST(GLView, MonitorSizeIsThePrimaryMonitorsMode) {
  engine::testing::WindowRunner runner(kW, kH);
  REQUIRE_WINDOW(runner);
  // run-gl-tests.sh starts Xvfb with one 1280 x 1024 screen.
  EXPECT_EQ(runner.director()->getOpenGLView()->getMonitorSize(), Size(1280, 1024));
}

}  // namespace
