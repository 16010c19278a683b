// Text as it is drawn, read back from a real (hidden) window: every glyph of
// printable ASCII and the game's own strings leave ink in their own boxes at
// the sizes the interface uses (row text to titles, interface scales 0.67
// and 1.0), a label's text colour shows on a node made black, and a label
// shrunk past reading is held at a readable size and cut with an ellipsis.
// Runs under Xvfb through the engine_gl_tests entry; skipped headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/Font.h"
#include "platform/engine/GLView.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/testing/HeadlessRunner.h"
#include "tests/platform/EngineTestSupport.h"
#include "tests/platform/GLPixels.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

constexpr int kWidth = 1280, kHeight = 240;
const char* const kGameFont = "fonts/sofiapro-light.otf";
const char* const kMonoGameFont = "fonts/Inconsolata.ttf";

// The sizes the interface sets text at: the factory's row, normal and title
// fonts at text scale 1, shown at half size times the interface scale.
struct TextSize {
  const char* font;
  float fontSize;
  float uiScale;
};
const TextSize kSizes[] = {
    {kGameFont, 33.0f, 0.67f}, {kGameFont, 48.0f, 0.67f}, {kGameFont, 72.0f, 0.67f},
    {kGameFont, 33.0f, 1.0f},  {kGameFont, 48.0f, 1.0f},  {kGameFont, 72.0f, 1.0f},
    {kMonoGameFont, 48.0f, 0.67f},
};

// A white page to draw black text on, as the game's panels are.
class TextWindow {
 public:
  TextWindow() : m_runner(kWidth, kHeight) {}
  bool open() {
    if (!m_runner.ok()) return false;
    if (!enginetest::WriteSolidPng("white.png", 8, 8, 255, 255, 255)) return false;
    m_scene = Scene::create();
    Sprite* page = Sprite::create("white.png");
    page->setAnchorPoint(Vec2::ZERO);
    page->setScale(static_cast<float>(kWidth) / 8.0f, static_cast<float>(kHeight) / 8.0f);
    m_scene->addChild(page, -10);
    m_runner.runScene(m_scene);
    return true;
  }
  engine::testing::WindowRunner& runner() { return m_runner; }
  Scene* scene() { return m_scene; }
  // Draws the scene and reads it back.
  Image* frame() {
    m_runner.step();
    return m_runner.capture();
  }

 private:
  engine::testing::WindowRunner m_runner;
  Scene* m_scene = nullptr;
};

// Ink of black text on white at window pixel (x, y), y from the bottom.
int InkAt(Image* image, int x, int y) {
  if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return 0;
  const Color4B c = image->getPixel(x, kHeight - 1 - y);
  return 255 - std::min({c.r, c.g, c.b});
}

// The darkest ink in a window box [x0, x1] x [y0, y1].
int InkIn(Image* image, int x0, int x1, int y0, int y1) {
  int ink = 0;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) ink = std::max(ink, InkAt(image, x, y));
  }
  return ink;
}

Label* BlackLabel(Scene* scene, const TextSize& size, const std::string& text, float x, float y) {
  Label* label = Label::createWithTTF(TTFConfig(size.font, size.fontSize), text);
  label->setAnchorPoint(Vec2::ZERO);
  label->setColor(Color3B::BLACK);
  label->setScale(0.5f * size.uiScale);
  label->setPosition(x, y);
  scene->addChild(label);
  return label;
}

// Each glyph of the label (blanks aside) must leave clear ink in the middle
// of its own advance, between the line's bottom and top: a stroke lost to
// sampling leaves at most a faint smudge there.
constexpr int kInk = 128;
void ExpectInkInEveryGlyphBox(Image* image, Label* label, const std::string& what) {
  const float scale = label->getScale();
  const Vec2 at = label->getPosition();
  const std::u32string text = DecodeUtf8(label->getString());
  const float lineHeight = label->getLineHeight();
  FontFreeType* font = FontFreeType::get(label->getTTFConfig().fontFilePath, label->getTTFConfig().fontSize);
  ASSERT_NE(font, nullptr);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == U' ' || text[i] == U'\n') continue;
    const Vec2 pen = label->getCharPosition(static_cast<int>(i));
    const float advance = font->glyph(text[i]).advance;
    // The middle half of the advance, and never less than the pixel
    // columns either side of its middle (a period is narrower than that).
    const float middle = at.x + (pen.x + advance * 0.5f) * scale;
    const float half = std::max(1.0f, advance * 0.25f * scale);
    const int x0 = static_cast<int>(middle - half), x1 = static_cast<int>(middle + half);
    const int y0 = static_cast<int>(at.y + pen.y * scale);
    const int y1 = static_cast<int>(at.y + (pen.y + lineHeight) * scale) + 1;
    EXPECT_GE(InkIn(image, x0, x1, y0, y1), kInk)
        << what << ": \"" << label->getString() << "\" glyph " << i << " (U+" << std::hex
        << static_cast<unsigned>(text[i]) << std::dec << ") in columns " << x0 << ".." << x1;
  }
}

TEST(GLText, EveryPrintableGlyphAndTheGamesStringsLeaveInkAtEveryInterfaceSize) {
  ScopedWorkDir dir;
  TextWindow window;
  REQUIRE_WINDOW(window.runner());
  ASSERT_TRUE(window.open());
  // Printable ASCII, a blank between neighbours so each box holds one glyph.
  std::vector<std::string> rows(3);
  for (char c = '!'; c <= '~'; ++c) {
    std::string& row = rows[static_cast<std::size_t>((c - '!') / 32)];
    row += c;
    row += ' ';
  }
  const std::vector<std::string> gameStrings = {"-20", "-3.20 mk", "Sleep", "Community", "Reed-school",
                                                "window's", "0.010", "-0.010"};
  // A glyph the text face lacks, drawn from the fallback face.
  const std::string borrowed = "Dislikes \xE2\x86\x92 Hates";
  for (const TextSize& size : kSizes) {
    const std::string what = std::string(size.font) + " " + std::to_string(size.fontSize) + " at interface scale " +
                             std::to_string(size.uiScale);
    SCOPED_TRACE(what);
    std::vector<Label*> labels;
    const float line = 0.5f * size.uiScale * size.fontSize * 1.6f;
    for (std::size_t r = 0; r < rows.size(); ++r) {
      labels.push_back(BlackLabel(window.scene(), size, rows[r], 4.0f, 4.0f + line * static_cast<float>(r)));
    }
    float x = 4.0f;
    for (const std::string& text : gameStrings) {
      labels.push_back(BlackLabel(window.scene(), size, text, x, 4.0f + line * 3.0f));
      x += labels.back()->getContentSize().width * labels.back()->getScale() + 12.0f;
    }
    ASSERT_LT(x, static_cast<float>(kWidth));
    ASSERT_LT(4.0f + line * 4.0f, static_cast<float>(kHeight));
    Image* image = window.frame();
    ASSERT_NE(image, nullptr);
    for (Label* label : labels) ExpectInkInEveryGlyphBox(image, label, what);
    for (Label* label : labels) label->removeFromParent();
    Label* arrow = BlackLabel(window.scene(), size, borrowed, 4.0f, 4.0f);
    image = window.frame();
    ASSERT_NE(image, nullptr);
    ExpectInkInEveryGlyphBox(image, arrow, what);
    arrow->removeFromParent();
  }
}

// A full-block glyph fills its box, so its middle shows the ink undiluted.
TEST(GLText, TheTextColourShowsOnALabelMadeBlackAndTheLatestColourWins) {
  ScopedWorkDir dir;
  TextWindow window;
  REQUIRE_WINDOW(window.runner());
  ASSERT_TRUE(window.open());
  Label* label = Label::createWithTTF(TTFConfig(enginetest::kFont, 30.0f), "\xE2\x96\x88");
  label->setAnchorPoint(Vec2::ZERO);
  label->setPosition(20.0f, 20.0f);
  window.scene()->addChild(label);
  const Size box = label->getContentSize();
  const int midX = 20 + static_cast<int>(box.width / 2), midY = 20 + static_cast<int>(box.height / 2);
  const auto drawn = [&]() {
    Image* image = window.frame();
    return image ? image->getPixel(midX, kHeight - 1 - midY) : Color4B(1, 2, 3, 0);
  };
  const struct {
    const char* step;
    bool textColour;
    Color3B colour;
    Color3B expected;
  } steps[] = {
      {"the factory's black", false, Color3B::BLACK, Color3B(0, 0, 0)},
      {"red text on the black node", true, Color3B(178, 0, 0), Color3B(178, 0, 0)},
      {"grey text", true, Color3B(128, 128, 128), Color3B(128, 128, 128)},
      {"black text again", true, Color3B(0, 0, 0), Color3B(0, 0, 0)},
      {"a node colour set later wins", false, Color3B(0, 0, 255), Color3B(0, 0, 255)},
      {"and the text colour after it", true, Color3B(0, 160, 0), Color3B(0, 160, 0)},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.step);
    if (s.textColour) {
      label->setTextColor(Color4B(s.colour, 255));
    } else {
      label->setColor(s.colour);
    }
    ExpectColor(drawn(), s.expected.r, s.expected.g, s.expected.b);
    EXPECT_EQ(Color3B(label->getInkColor().r, label->getInkColor().g, label->getInkColor().b), s.expected);
  }
  // A parent that passes its colour down still tints the text colour, and
  // the text colour's alpha fades it over the white page.
  Node* tinted = Node::create();
  tinted->setCascadeColorEnabled(true);
  tinted->setColor(Color3B(255, 0, 255));
  window.scene()->addChild(tinted);
  label->retain();
  label->removeFromParent();
  tinted->addChild(label);
  label->release();
  label->setTextColor(Color4B(255, 255, 255, 255));
  ExpectColor(drawn(), 255, 0, 255);
  label->setTextColor(Color4B(0, 0, 0, 128));
  ExpectColor(drawn(), 127, 127, 127, 4);
}

TEST(GLText, AShrunkLabelIsHeldAtAReadableFloorAndCutWithAnEllipsis) {
  ScopedWorkDir dir;
  TextWindow window;
  REQUIRE_WINDOW(window.runner());
  ASSERT_TRUE(window.open());
  const std::string name = "Marshwater Fenholt Reedsworth";  // a long save name
  const float natural = 0.5f * 0.67f;
  const struct {
    const char* what;
    float shrink;      // the game's fitting factor
    bool held;         // drawn at the floor, cut
  } cases[] = {
      {"not shrunk", 1.0f, false},
      {"shrunk a little, still readable", 0.9f, false},
      {"shrunk past reading", 0.35f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Label* label = Label::createWithTTF(TTFConfig(kGameFont, 48.0f), name);
    label->setColor(Color3B::BLACK);
    label->setAnchorPoint(Vec2(0.0f, 0.5f));
    label->setPosition(100.0f, 120.0f);
    label->setScale(natural * c.shrink);
    label->setUnshrunkScale(natural);
    window.scene()->addChild(label);
    Image* image = window.frame();
    ASSERT_NE(image, nullptr);
    const float width = label->getContentSize().width * label->getScale();
    // Ink stays inside the room the label was given.
    const int right = 100 + static_cast<int>(width);
    EXPECT_LT(InkIn(image, right + 2, right + 60, 90, 150), 40);
    EXPECT_GE(InkIn(image, 100, right, 90, 150), 150);
    // The capitals' height: the rows the left stem of the "M" inks.
    int top = -1, bottom = -1;
    for (int y = 90; y <= 150; ++y) {
      if (InkIn(image, 99, 104, y, y) >= 128) {
        if (bottom < 0) bottom = y;
        top = y;
      }
    }
    ASSERT_GE(bottom, 0);
    const int capHeight = top - bottom + 1;
    if (c.held) {
      const std::string shown = label->getShownString();
      ASSERT_GE(shown.size(), 3u);
      EXPECT_EQ(shown.substr(shown.size() - 3), "\xE2\x80\xA6");
      EXPECT_EQ(name.compare(0, shown.size() - 3, shown, 0, shown.size() - 3), 0) << shown;
      EXPECT_GE(capHeight, static_cast<int>(Label::kReadableCapPixels) - 1);
    } else {
      EXPECT_EQ(label->getShownString(), name);
    }
    label->removeFromParent();
  }
}

}  // namespace
