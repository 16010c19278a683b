// Label metrics through FreeType: sizes for a known font, multi-line, UTF-8,
// empty text, fractional sizes and missing fonts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Console.h"
#include "platform/engine/Director.h"
#include "platform/engine/Font.h"
#include "platform/engine/Label.h"
#include "platform/engine/testing/HeadlessRunner.h"
#include "tests/platform/EngineTestSupport.h"
#include "tests/support/TempDir.h"

using namespace engine;
using enginetest::kFont;
using enginetest::kMonoFont;

namespace {

TEST(LabelMetrics, KnownSizesForDejaVu) {
  engine::testing::HeadlessRunner runner(800, 600);
  // DejaVu Sans Mono advances are 1233/2048 em: at 20 px, 12.04 rounded by the hinter to 12.
  Label* mono = Label::createWithTTF(TTFConfig(kMonoFont, 20.0f), "abcde");
  ASSERT_NE(mono, nullptr);
  EXPECT_FLOAT_EQ(mono->getContentSize().width, 60.0f);
  const float line = mono->getLineHeight();
  EXPECT_GT(line, 20.0f);
  EXPECT_LT(line, 30.0f);
  EXPECT_FLOAT_EQ(mono->getContentSize().height, line);
  // Multi-line: the widest line and lines × line height.
  mono->setString("ab\nabcdefg\n");
  EXPECT_FLOAT_EQ(mono->getContentSize().width, 84.0f);
  EXPECT_FLOAT_EQ(mono->getContentSize().height, 3 * line);
  EXPECT_EQ(mono->getStringNumLines(), 3);
  // UTF-8 characters count once each.
  mono->setString("\xC3\xA9\xC3\xA9\xE2\x82\xAC");  // "ééâ‚¬" as é é €
  EXPECT_FLOAT_EQ(mono->getContentSize().width, 36.0f);
  // Empty text has no size.
  mono->setString("");
  EXPECT_EQ(mono->getContentSize(), Size(0, 0));
}

TEST(LabelMetrics, ProportionalFontKerningAndScaling) {
  engine::testing::HeadlessRunner runner(800, 600);
  Label* label = Label::createWithTTF(TTFConfig(kFont, 48.0f), "Quillmarsh");
  const Size big = label->getContentSize();
  EXPECT_GT(big.width, 200.0f);
  EXPECT_LT(big.width, 320.0f);
  // Widths are sums of advances plus kerning: "AV" is no wider than "A" + "V".
  Label* a = Label::createWithTTF(TTFConfig(kFont, 48.0f), "A");
  Label* v = Label::createWithTTF(TTFConfig(kFont, 48.0f), "V");
  Label* av = Label::createWithTTF(TTFConfig(kFont, 48.0f), "AV");
  EXPECT_LE(av->getContentSize().width, a->getContentSize().width + v->getContentSize().width);
  // A fractional size is honoured (not rounded to 38 or 39).
  Label* fractional = Label::createWithTTF(TTFConfig(kFont, 38.4f), "Quillmarsh");
  Label* at38 = Label::createWithTTF(TTFConfig(kFont, 38.0f), "Quillmarsh");
  EXPECT_GE(fractional->getContentSize().width, at38->getContentSize().width);
  EXPECT_FLOAT_EQ(fractional->getTTFConfig().fontSize, 38.4f);
  // Re-configuring lays out at once; alignment leaves the size alone.
  label->setTTFConfig(TTFConfig(kFont, 24.0f));
  EXPECT_LT(label->getContentSize().width, big.width * 0.6f);
  const Size before = label->getContentSize();
  label->setHorizontalAlignment(TextHAlignment::RIGHT);
  EXPECT_EQ(label->getContentSize(), before);
  EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

TEST(LabelMetrics, MissingFontGivesAnEmptyLabel) {
  engine::testing::HeadlessRunner runner(800, 600);
  std::vector<std::string> lines;
  engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
  Label* label = Label::createWithTTF(TTFConfig("fonts/none.ttf", 20.0f), "text");
  Label::createWithTTF(TTFConfig("fonts/none.ttf", 20.0f), "again");
  engine::setLogSink(nullptr);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getContentSize(), Size(0, 0));
  EXPECT_EQ(label->getString(), "text");
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("fonts/none.ttf") != std::string::npos; }),
            1);
}

// DejaVu Sans Mono at 20 px: every advance is 12.
TEST(LabelLayout, WrapsAtBlanksAndBreaksWordsWiderThanALine) {
  engine::testing::HeadlessRunner runner(800, 600);
  const struct {
    const char* text;
    int maxWidth;
    int lines;
    float width;
  } cases[] = {
      {"aaa bbb ccc", 0, 1, 132},    // no wrapping
      {"aaa bbb ccc", 84, 2, 84},    // "aaa bbb" fits exactly
      {"aaa bbb ccc", 83, 3, 36},    // one word a line
      {"abcdefghij", 48, 3, 48},     // a word wider than the line is broken inside
      {"aaa\nbbb ccc", 60, 3, 36},  // "\n" still breaks
      {"aa   bb", 48, 2, 24},        // blanks hang and do not count at a wrap
      {"a b", 1000, 1, 36},
      {"aaa 0.00 mk", 96, 2, 96},            // a plain blank lets the unit go to a line of its own
      {"aaa 0.00\xC2\xA0mk", 96, 2, 84},  // a no-break space keeps the figure and its unit together
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + std::to_string(c.maxWidth));
    Label* label = Label::createWithTTF(TTFConfig(kMonoFont, 20.0f), c.text, TextHAlignment::LEFT, c.maxWidth);
    EXPECT_EQ(label->getStringNumLines(), c.lines);
    EXPECT_FLOAT_EQ(label->getContentSize().width, c.width);
    EXPECT_FLOAT_EQ(label->getContentSize().height, c.lines * label->getLineHeight());
  }
  // Changing the width lays out again at once; 0 turns wrapping off.
  Label* label = Label::createWithTTF(TTFConfig(kMonoFont, 20.0f), "aaa bbb ccc");
  label->setMaxLineWidth(50.0f);
  EXPECT_EQ(label->getStringNumLines(), 3);
  label->setMaxLineWidth(0.0f);
  EXPECT_EQ(label->getStringNumLines(), 1);
}

TEST(LabelLayout, LinesAlignInsideTheBoxWithoutChangingItsSize) {
  engine::testing::HeadlessRunner runner(800, 600);
  // Lines "ab" (24) and "abcd" (48): the box is 48 wide.
  const struct {
    TextHAlignment alignment;
    float firstLineX;
  } cases[] = {{TextHAlignment::LEFT, 0}, {TextHAlignment::CENTER, 12}, {TextHAlignment::RIGHT, 24}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.alignment));
    Label* label = Label::createWithTTF(TTFConfig(kMonoFont, 20.0f), "ab\nabcd", c.alignment);
    const float line = label->getLineHeight();
    EXPECT_EQ(label->getContentSize(), Size(48, 2 * line));
    EXPECT_EQ(label->getCharPosition(0), Vec2(c.firstLineX, line));  // "a" of the top line
    EXPECT_EQ(label->getCharPosition(1), Vec2(c.firstLineX + 12, line));
    EXPECT_EQ(label->getCharPosition(3), Vec2(0, 0));  // the widest line fills the box
    EXPECT_EQ(label->getCharPosition(2), Vec2(-1, -1));  // "\n" is not placed
  }
  // Wrapped lines align the same way: "aaa bbb" (84) over "ccc" (36).
  Label* wrapped = Label::createWithTTF(TTFConfig(kMonoFont, 20.0f), "aaa bbb ccc", TextHAlignment::RIGHT, 84);
  EXPECT_EQ(wrapped->getCharPosition(8).x, 48.0f);
  wrapped->setHorizontalAlignment(TextHAlignment::CENTER);
  EXPECT_EQ(wrapped->getCharPosition(8).x, 24.0f);
  EXPECT_EQ(wrapped->getContentSize().width, 84.0f);
}

TEST(LabelFonts, TheGameFontNamesLoadTheirFreeStandInsFromAnyFolder) {
  ScopedWorkDir dir;  // no fonts/ folder here
  engine::testing::HeadlessRunner runner(800, 600);
  const struct {
    const char* path;
    const char32_t* mustHave;  // characters the font must really have (not .notdef)
  } cases[] = {
      {"fonts/sofiapro-light.otf", U"Quillmarsh 0123456789 $%"},
      {"fonts/Inconsolata.ttf", U"Quillmarsh 0123456789 $%"},
      {"fonts/NotoSansJP-Regular.ttf", U"Quill \u65E5\u672C\u8A9E\u3072\u3089\u304C\u306A\u30AB\u30BF\u30AB\u30CA"},
      {"fonts/Kosugi-Regular.ttf", U"Quill \u65E5\u672C\u8A9E\u30AB\u30CA"},
      {"fonts/NotoSansSC-Regular.ttf", U"Quill \u7B80\u4F53\u4E2D\u6587\u4EBA\u6C11\u5E01"},
      {"FONTS\\inconsolata.TTF", U"Quill"},  // back-slashes and case do not matter
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_FALSE(FontFreeType::resolveFontFile(c.path).empty());
    FontFreeType* font = FontFreeType::get(c.path, 48.0f);
    ASSERT_NE(font, nullptr);
    for (const char32_t* p = c.mustHave; *p; ++p) {
      if (*p != U' ') {
        EXPECT_NE(font->glyph(*p).index, 0u) << static_cast<unsigned>(*p);
      }
    }
  }
  // The fixed-width fonts are fixed-width.
  for (const char* mono : {"fonts/Inconsolata.ttf", "fonts/Kosugi-Regular.ttf"}) {
    SCOPED_TRACE(mono);
    const float narrow = Label::createWithTTF(TTFConfig(mono, 48.0f), "iiii")->getContentSize().width;
    const float wide = Label::createWithTTF(TTFConfig(mono, 48.0f), "MMMM")->getContentSize().width;
    EXPECT_GT(narrow, 0.0f);
    EXPECT_FLOAT_EQ(narrow, wide);
  }
  // The factory's Japanese sizes are fractional (hinting may round advances).
  const float at384 = Label::createWithTTF(TTFConfig("fonts/NotoSansJP-Regular.ttf", 38.4f),
                                           "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E")->getContentSize().width;
  const float at38 = Label::createWithTTF(TTFConfig("fonts/NotoSansJP-Regular.ttf", 38.0f),
                                          "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E")->getContentSize().width;
  EXPECT_GT(at38, 100.0f);
  EXPECT_GE(at384, at38);
  EXPECT_TRUE(FontFreeType::resolveFontFile("fonts/unknown.ttf").empty());
}

// "~4h" is about four hours: at the small sizes of the action queue's timers
// the tilde is drawn as a wave clearly taller than a minus sign, never as
// one, in both of the game's Latin faces; other glyphs keep their shape.
TEST(LabelFonts, ATildeAtASmallSizeIsNoMinusSign) {
  ScopedWorkDir dir;
  engine::testing::HeadlessRunner runner(800, 600);
  for (const char* path : {"fonts/sofiapro-light.otf", "fonts/Inconsolata.ttf"}) {
    for (const float size : {9.0f, 11.0f, 14.0f, 21.0f}) {
      SCOPED_TRACE(std::string(path) + " at " + std::to_string(size));
      FontFreeType* font = FontFreeType::get(path, size);
      ASSERT_NE(font, nullptr);
      const FontFreeType::GlyphInfo& tilde = font->glyph(U'~');
      const FontFreeType::GlyphInfo& minus = font->glyph(U'-');
      ASSERT_NE(tilde.index, 0u);
      EXPECT_GE(tilde.inkHeight, 0.16f * size - 0.5f);
      const FontFreeType::AtlasGlyph& tildeDrawn = font->atlasGlyph(tilde.index);
      const FontFreeType::AtlasGlyph& minusDrawn = font->atlasGlyph(minus.index);
      EXPECT_GE(tildeDrawn.height, minusDrawn.height + 2) << "rows of ink";
      // The ink box the layout measures holds the drawn tilde.
      EXPECT_GE(tilde.inkHeight + 1.0f, static_cast<float>(tildeDrawn.height) - 2.0f);
    }
  }
  // A letter is untouched: as tall as its face draws it.
  FontFreeType* font = FontFreeType::get("fonts/sofiapro-light.otf", 48.0f);
  ASSERT_NE(font, nullptr);
  EXPECT_NEAR(font->glyph(U'x').inkHeight, static_cast<float>(font->atlasGlyph(font->glyph(U'x').index).height), 2.0f);
}

// The light text face has no arrows: "Dislikes \u2192 Hates" takes its arrow
// from the fallback face at the same size, measured and kerned like any
// glyph, while what neither face has stays the blank .notdef.
TEST(LabelFonts, AGlyphTheFaceLacksComesFromTheFallbackFace) {
  ScopedWorkDir dir;
  engine::testing::HeadlessRunner runner(800, 600);
  ASSERT_FALSE(FontFreeType::fallbackFontFile().empty());
  for (const char* path : {"fonts/sofiapro-light.otf", "fonts/Inconsolata.ttf"}) {
    SCOPED_TRACE(path);
    FontFreeType* font = FontFreeType::get(path, 24.0f);
    ASSERT_NE(font, nullptr);
    const FontFreeType::GlyphInfo arrow = font->glyph(U'\u2192');
    EXPECT_NE(arrow.index & FontFreeType::kFallbackGlyph, 0u);
    EXPECT_GT(arrow.advance, 0.0f);
    EXPECT_GT(arrow.inkWidth, 0.0f);
    EXPECT_EQ(font->kerning(font->glyph(U'D').index, arrow.index), 0.0f);
    // The face's own letters stay its own.
    EXPECT_EQ(font->glyph(U'D').index & FontFreeType::kFallbackGlyph, 0u);
    const float without = Label::createWithTTF(TTFConfig(path, 24.0f), "Dislikes  Hates")->getContentSize().width;
    const float with =
        Label::createWithTTF(TTFConfig(path, 24.0f), "Dislikes \xE2\x86\x92 Hates")->getContentSize().width;
    EXPECT_NEAR(with - without, arrow.advance, 1.0f);
  }
  FontFreeType* font = FontFreeType::get("fonts/sofiapro-light.otf", 24.0f);
  EXPECT_EQ(font->glyph(U'\U000F0000').index, 0u);  // a private-use character no face draws
}

TEST(LabelFonts, ARealFileInTheWorkingFolderWinsOverTheStandIn) {
  ScopedWorkDir dir;
  engine::testing::HeadlessRunner runner(800, 600);
  boost::filesystem::create_directories("fonts");
  boost::filesystem::copy_file(kMonoFont, "fonts/Inconsolata.ttf");
  EXPECT_EQ(FontFreeType::resolveFontFile("fonts/Inconsolata.ttf"), "fonts/Inconsolata.ttf");
  Label* label = Label::createWithTTF(TTFConfig("fonts/Inconsolata.ttf", 20.0f), "abcde");
  EXPECT_FLOAT_EQ(label->getContentSize().width, 60.0f);  // DejaVu Sans Mono's advances
  // Registered stand-ins are tried in order; the first that exists loads.
  FontFreeType::setFontSubstitute("Custom.otf", {"nowhere/none.otf", kMonoFont});
  EXPECT_EQ(FontFreeType::resolveFontFile("art/Custom.otf"), kMonoFont);
  FontFreeType::setFontSubstitute("Custom.otf", {});
  EXPECT_TRUE(FontFreeType::resolveFontFile("art/Custom.otf").empty());
}

TEST(LabelMetrics, Utf8DecodingReplacesMalformedBytes) {
  EXPECT_EQ(DecodeUtf8("a\xC3\xA9"), U"a\u00E9");
  EXPECT_EQ(DecodeUtf8("\xE6\x97\xA5\xE6\x9C\xAC"), U"\u65E5\u672C");
  EXPECT_EQ(DecodeUtf8("\xFF" "b"), U"\uFFFDb");
  EXPECT_EQ(DecodeUtf8("\xE6\x97"), U"\uFFFD\uFFFD");
}

// Forms UTF-8 does not allow read as one U+FFFD per byte, and every counter
// of characters agrees with the decoder.
TEST(LabelMetrics, Utf8DecodingRefusesOverlongSurrogateAndOutOfRangeForms) {
  const struct {
    const char* bytes;
    std::u32string decoded;
  } cases[] = {
      {"\xC0\x80", U"\uFFFD\uFFFD"},                       // overlong NUL
      {"\xC1\x81", U"\uFFFD\uFFFD"},                       // overlong "A"
      {"\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},              // overlong "/"
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},              // a surrogate
      {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},     // past U+10FFFF
      {"5\xBD", U"5\uFFFD"},                                // a stray Latin-1 byte
      {"\xF0\x9F\x99\x82", U"\U0001F642"},                   // a valid four-byte character
      {"\xEF\xBF\xBD", U"\uFFFD"},                          // U+FFFD itself
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DecodeUtf8(c.bytes), c.decoded) << c.bytes;
    EXPECT_EQ(Utf8Length(c.bytes), c.decoded.size()) << c.bytes;
  }
}

}  // namespace
