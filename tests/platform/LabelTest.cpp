// Label metrics through FreeType: sizes for a known font, multi-line, UTF-8,
// empty text, fractional sizes and missing fonts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Console.h"
#include "platform/engine/Director.h"
#include "platform/engine/Font.h"
#include "platform/engine/Label.h"
#include "platform/engine/testing/HeadlessRunner.h"
#include "tests/platform/EngineTestSupport.h"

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

TEST(LabelMetrics, Utf8DecodingReplacesMalformedBytes) {
  EXPECT_EQ(DecodeUtf8("a\xC3\xA9"), U"a\u00E9");
  EXPECT_EQ(DecodeUtf8("\xE6\x97\xA5\xE6\x9C\xAC"), U"\u65E5\u672C");
  EXPECT_EQ(DecodeUtf8("\xFF" "b"), U"\uFFFDb");
  EXPECT_EQ(DecodeUtf8("\xE6\x97"), U"\uFFFD\uFFFD");
}

}  // namespace
