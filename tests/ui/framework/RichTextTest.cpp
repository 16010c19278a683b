// Rich text from texts with colour tags, shades, runs and lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/ui/RichText.h"
#include "tests/ui/framework/WidgetFixture.h"

namespace {

struct Piece {
  std::string text;
  engine::Color3B colour;
  int line;
};

class RichTextTest : public WidgetTest {
 protected:
  // The text as the pieces the rich text lays out, with their colours.
  std::vector<Piece> Pieces(const std::string& text, const std::string& font = "Mono") {
    m_text = m_factory.CreateRichText(m_layer, false, text, font, engine::Vec2());
    std::vector<Piece> pieces;
    for (const auto& fragment : m_text->getFragments()) pieces.push_back({fragment.text, fragment.color, fragment.line});
    return pieces;
  }
  engine::ui::RichText* m_text = nullptr;
};

const engine::Color3B kDefault(20, 20, 20);
const engine::Color3B kBlue(91, 91, 214);

TEST_F(RichTextTest, ColourTagsAndShadesGiveTheirColours) {
  const struct {
    const char* text;
    const char* shown;
    engine::Color3B colour;
  } cases[] = {
      {"plain", "plain", kDefault},
      {"@RED@#100#12 $", "12 $", {230, 155, 155}},
      {"@BLUE@deep", "deep", kBlue},
      {"@GREY@ash", "ash", {91, 91, 91}},
      {"@RED@#250#hot", "hot", {206, 59, 59}},      // past 196: held at 196
      {"@RED@#-40#pale", "pale", {255, 255, 255}},  // below 0: held at 0
      {"red @RED@after", "red after", {214, 91, 91}},  // the tag colours its whole run
      {"@BLUE@@RED@both", "@BLUE@both", {214, 91, 91}},  // red wins, the other tag stays
      {"@RED@#12", "#12", {252, 243, 243}},             // no second '#': shade 12, nothing removed
      {"@RED@#ab#cd", "#ab#cd", {214, 91, 91}},         // not a number: no shade, the text stays
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::vector<Piece> pieces = Pieces(c.text);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].text, c.shown);
    EXPECT_EQ(pieces[0].colour, c.colour);
  }
  EXPECT_EQ(RichTextTagColour("@BLUE@", 164), kBlue);
  EXPECT_EQ(RichTextTagColour("@BLUE@", 500), RichTextTagColour("@BLUE@", 196));
}

TEST_F(RichTextTest, RunsAndLinesCarryTheColourUntilAResetTag) {
  std::vector<Piece> pieces = Pieces("a^@BLUE@b@@^c");
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[0].colour, kDefault);
  EXPECT_EQ(pieces[1].text, "b");
  EXPECT_EQ(pieces[1].colour, kBlue);
  EXPECT_EQ(pieces[2].colour, kDefault);

  pieces = Pieces("@GREY@first\nsecond");
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[1].line, 1);
  EXPECT_EQ(pieces[1].colour, engine::Color3B(91, 91, 91));  // across the line break
}

TEST_F(RichTextTest, LinesEndInANewLineAndEmptyLinesHoldABlank) {
  Pieces("");
  EXPECT_EQ(m_text->getElementCount(), 0u);
  EXPECT_EQ(m_text->getContentSize(), engine::Size());

  Pieces("one\n");  // no empty last line
  EXPECT_EQ(m_text->getElementCount(), 2u);
  const std::vector<Piece> pieces = Pieces("\nafter");  // a first line with one blank
  EXPECT_EQ(m_text->getElementCount(), 4u);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0].text, " ");
  EXPECT_EQ(pieces[1].line, 1);
}

TEST_F(RichTextTest, TheSizeEstimateCountsCharactersAndLines) {
  Pieces("abcd");
  EXPECT_FLOAT_EQ(m_text->getContentSize().width, 4 * 48 * 0.5f);
  EXPECT_FLOAT_EQ(m_text->getScale(), 0.5f);
  const float line = m_text->getContentSize().height;
  Pieces("abcd", "Text");
  EXPECT_FLOAT_EQ(m_text->getContentSize().width, 4 * 48 * 0.5f * 1.3f);
  // A character of two bytes counts once, one of three bytes twice.
  Pieces("\xC3\xA9");
  EXPECT_FLOAT_EQ(m_text->getContentSize().width, 24.0f);
  Pieces("\xE6\x97\xA5\xE6\x9C\xAC");
  EXPECT_FLOAT_EQ(m_text->getContentSize().width, 4 * 24.0f);
  // A line of several runs is as wide as its runs together, and every line,
  // a blank one too, is as high as the font's line.
  Pieces("ab^@BLUE@cd@@\n\nxy");
  EXPECT_FLOAT_EQ(m_text->getContentSize().width, 4 * 24.0f);
  EXPECT_FLOAT_EQ(m_text->getContentSize().height, 3 * line);
  // Its fragments all fit: nothing wraps.
  for (const auto& fragment : m_text->getFragments()) EXPECT_LE(fragment.line, 2);
}

TEST_F(RichTextTest, ATextIsCentredInItsParentAtItsScale) {
  engine::Node* parent = engine::Node::create();
  parent->setContentSize(engine::Size(400.0f, 100.0f));
  m_layer->addChild(parent);
  m_options.a_uiScale = 2.0f;
  engine::ui::RichText* text = m_factory.CreateRichText(parent, true, "abcd", "Mono", engine::Vec2(3.0f, -5.0f));
  EXPECT_FLOAT_EQ(text->getScale(), 1.0f);
  EXPECT_FLOAT_EQ(text->getPosition().x, 3.0f + static_cast<int>((400.0f - 96.0f) * 0.5f));
}

}  // namespace
