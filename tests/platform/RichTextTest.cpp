// Rich text: elements with their own colours and fonts, wrapping at the set
// width, new lines, line heights and the content size.
#include <gtest/gtest.h>

#include "platform/engine/Font.h"
#include "platform/engine/Scene.h"
#include "platform/engine/testing/HeadlessRunner.h"
#include "platform/engine/ui/RichText.h"
#include "tests/platform/EngineTestSupport.h"

using namespace engine;
using ui::RichElementNewLine;
using ui::RichElementText;
using ui::RichText;

namespace {

const Color3B kRed(214, 91, 91), kBlue(91, 91, 214), kDefault(20, 20, 20);

RichElementText* Mono(int tag, const Color3B& colour, const std::string& text, float size = 20.0f,
                      GLubyte opacity = 255) {
  return RichElementText::create(tag, colour, opacity, text, enginetest::kMonoFont, size);
}

// Fixed-size rich text, as the game makes it.
RichText* Fixed(float width, float height) {
  RichText* text = RichText::create();
  text->ignoreContentAdaptWithSize(false);
  text->setContentSize(Size(width, height));
  return text;
}

TEST(RichText, WrapsAtTheWidthAndKeepsEachElementsColour) {
  engine::testing::HeadlessRunner runner(800, 600);
  // DejaVu Sans Mono 20: 12 px a character; 144 px = 12 characters a line.
  RichText* text = Fixed(144, 200);
  text->pushBackElement(Mono(1, kRed, "aaa bbb "));
  text->pushBackElement(Mono(2, kBlue, "ccc ddd", 20.0f, 128));
  text->pushBackElement(RichElementNewLine::create(0, kDefault, 255));
  text->pushBackElement(Mono(3, kDefault, "e"));
  text->pushBackElement(RichElementNewLine::create(0, kDefault, 255));
  text->formatText();
  const struct {
    int element, line;
    const char* text;
    float x;
    Color3B colour;
    GLubyte opacity;
  } expected[] = {
      {0, 0, "aaa bbb ", 0, kRed, 255},
      {1, 0, "ccc ", 96, kBlue, 128},  // the blue element goes on on the same line
      {1, 1, "ddd", 0, kBlue, 128},    // and wraps after its blank
      {3, 2, "e", 0, kDefault, 255},   // after the new line
  };
  const auto& pieces = text->getFragments();
  ASSERT_EQ(pieces.size(), std::size(expected));
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(pieces[i].element, expected[i].element);
    EXPECT_EQ(pieces[i].line, expected[i].line);
    EXPECT_EQ(pieces[i].text, expected[i].text);
    EXPECT_FLOAT_EQ(pieces[i].origin.x, expected[i].x);
    EXPECT_EQ(pieces[i].color, expected[i].colour);
    EXPECT_EQ(pieces[i].opacity, expected[i].opacity);
  }
  // Lines run down from the top of the box; the size stays what was set.
  const float line = pieces[0].size.height;
  EXPECT_FLOAT_EQ(pieces[0].origin.y, 200 - line);
  EXPECT_FLOAT_EQ(pieces[2].origin.y, 200 - 2 * line);
  EXPECT_FLOAT_EQ(pieces[3].origin.y, 200 - 3 * line);
  EXPECT_EQ(text->getContentSize(), Size(144, 200));
  EXPECT_EQ(text->getLineCount(), 4);  // the last new line opens an empty line
  EXPECT_EQ(text->getAnchorPoint(), Vec2(0.5f, 0.5f));
  EXPECT_TRUE(text->isCascadeOpacityEnabled());
}

TEST(RichText, AWordWiderThanTheLineBreaksInsideAndTextMayOverflowAtTheBottom) {
  engine::testing::HeadlessRunner runner(800, 600);
  RichText* text = Fixed(60, 10);  // five characters a line, less than a line high
  text->pushBackElement(Mono(1, kRed, "abcdefghijkl xyz"));
  text->formatText();
  std::vector<std::string> lines;
  for (const auto& piece : text->getFragments()) lines.push_back(piece.text);
  EXPECT_EQ(lines, (std::vector<std::string>{"abcde", "fghij", "kl ", "xyz"}));
  EXPECT_LT(text->getFragments().back().origin.y, 0.0f);
  EXPECT_EQ(text->getContentSize(), Size(60, 10));
}

TEST(RichText, ALineIsAsHighAsItsTallestElementAndElementsShareTheBaseline) {
  engine::testing::HeadlessRunner runner(800, 600);
  RichText* text = Fixed(1000, 300);
  text->pushBackElement(Mono(1, kRed, "small "));
  text->pushBackElement(RichElementText::create(2, kBlue, 255, "BIG", enginetest::kFont, 40.0f));
  text->pushBackElement(RichElementNewLine::create(0, kDefault, 255));
  text->pushBackElement(Mono(3, kRed, "next"));
  text->formatText();
  const auto& pieces = text->getFragments();
  ASSERT_EQ(pieces.size(), 3u);
  FontFreeType* small = FontFreeType::get(enginetest::kMonoFont, 20.0f);
  FontFreeType* big = FontFreeType::get(enginetest::kFont, 40.0f);
  // One baseline for both pieces of the first line, under the big font's ascender.
  const float baseline = 300 - big->getAscender();
  EXPECT_FLOAT_EQ(pieces[0].origin.y + pieces[0].size.height - small->getAscender(), baseline);
  EXPECT_FLOAT_EQ(pieces[1].origin.y + pieces[1].size.height - big->getAscender(), baseline);
  EXPECT_FLOAT_EQ(pieces[1].origin.x, 72.0f);
  // The second line starts under the big font's line height.
  EXPECT_FLOAT_EQ(pieces[2].origin.y + pieces[2].size.height, 300 - big->getLineHeight());
}

TEST(RichText, AdaptingTextTakesItsLaidOutSizeAndFillingAgainAppends) {
  engine::testing::HeadlessRunner runner(800, 600);
  RichText* text = RichText::create();  // adaptation on: no wrapping
  text->pushBackElement(Mono(1, kRed, "abc defgh"));
  text->pushBackElement(RichElementNewLine::create(0, kDefault, 255));
  text->formatText();
  const float line = FontFreeType::get(enginetest::kMonoFont, 20.0f)->getLineHeight();
  EXPECT_EQ(text->getContentSize(), Size(108, line));  // the empty last line has no height
  text->setContentSize(Size(10, 10));                 // ignored while adapting
  EXPECT_EQ(text->getContentSize(), Size(108, line));
  text->pushBackElement(Mono(1, kRed, "abc defgh"));
  text->pushBackElement(RichElementNewLine::create(0, kDefault, 255));
  text->formatText();
  EXPECT_EQ(text->getFragments().size(), 2u);
  EXPECT_EQ(text->getContentSize(), Size(108, 2 * line));
  // An empty rich text has no size; a missing font drops only its element.
  RichText* empty = RichText::create();
  empty->pushBackElement(RichElementText::create(1, kRed, 255, "lost", "fonts/none.ttf", 20.0f));
  empty->formatText();
  EXPECT_EQ(empty->getContentSize(), Size(0, 0));
  EXPECT_TRUE(empty->getFragments().empty());
}

TEST(RichText, NeverTakesTouches) {
  engine::testing::HeadlessRunner runner(800, 600);
  Scene* scene = Scene::create();
  RichText* text = Fixed(200, 100);
  text->setPosition(400, 300);
  scene->addChild(text);
  runner.runScene(scene);
  runner.input().injectMouseDown(EventMouse::MouseButton::BUTTON_LEFT, 400, 300);
  runner.step();
  EXPECT_EQ(ui::Widget::getTouchedWidget(), nullptr);
  runner.input().injectMouseUp(EventMouse::MouseButton::BUTTON_LEFT, 400, 300);
  runner.step();
}

}  // namespace
