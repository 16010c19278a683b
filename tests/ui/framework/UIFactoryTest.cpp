// The widget factory: fonts by text scale and language, labels and sprites at
// the UI scale, fitting, hit tests and the frame's latches, listeners, layout
// cursors, the hover zoom, greying out and the tab glow; window titles that
// wrap rather than shrink past reading.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "core/TextConv.h"
#include "platform/engine/Action.h"
#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "tests/ui/framework/WidgetFixture.h"
#include "ui/framework/UIButton.h"

namespace {

using MouseType = engine::EventMouse::MouseEventType;

class UIFactoryTest : public WidgetTest {
 protected:
  // A plain node of a size at a position under a parent.
  engine::Node* Box(engine::Node* parent, const engine::Vec2& position, const engine::Size& size) {
    engine::Node* node = engine::Node::create();
    node->setContentSize(size);
    node->setPosition(position);
    parent->addChild(node);
    return node;
  }
};

TEST_F(UIFactoryTest, FontSizesFollowTheTextScaleAndTheLanguageLayout) {
  const struct {
    float textScale;
    int layout;
    float text, small, mono, large;
    const char* monoFont;
  } cases[] = {
      {1.0f, 0, 48.0f, 33.0f, 48.0f, 72.0f, "fonts/Inconsolata.ttf"},
      {1.01f, 0, 48.0f, 33.0f, 48.0f, 72.0f, "fonts/Inconsolata.ttf"},  // int(48.48) = 48
      {1.25f, 0, 60.0f, 41.0f, 60.0f, 90.0f, "fonts/Inconsolata.ttf"},
      {1.0f, 3, 38.4f, 26.4f, 48.0f, 57.6f, "fonts/Kosugi-Regular.ttf"},
      {1.0f, 4, 38.4f, 26.4f, 48.0f, 57.6f, "fonts/NotoSansSC-Regular.ttf"},
  };
  const int before = g_languageScript;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.textScale << " layout " << c.layout);
    g_languageScript = c.layout;
    m_options.a_uiTextScale = c.textScale;
    UIFactory factory;
    factory.InitFonts(&m_textures, &m_options, &m_shaders, &m_audio);
    EXPECT_FLOAT_EQ(factory.m_textFont.fontSize, c.text);
    EXPECT_FLOAT_EQ(factory.m_smallFont.fontSize, c.small);
    EXPECT_FLOAT_EQ(factory.m_monoFont.fontSize, c.mono);
    EXPECT_FLOAT_EQ(factory.m_largeFont.fontSize, c.large);
    EXPECT_EQ(factory.m_monoFont.fontFilePath, c.monoFont);
  }
  g_languageScript = before;
  EXPECT_EQ(m_factory.m_textFont.fontFilePath, "fonts/sofiapro-light.otf");
}

TEST_F(UIFactoryTest, LabelsAndSpritesTakeTheUIScaleUnlessTheirParentHasIt) {
  m_options.a_uiScale = 2.0f;
  engine::Label* label = m_factory.CreateLabel(m_layer, false, 0, "Reed", engine::Vec2(10.0f, 20.0f));
  EXPECT_FLOAT_EQ(label->getScale(), 1.0f);
  EXPECT_EQ(label->getName(), "dLabel");
  EXPECT_EQ(label->getColor(), engine::Color3B::BLACK);
  EXPECT_EQ(label->getPosition(), engine::Vec2(10.0f, 20.0f));
  engine::Sprite* back = m_factory.CreateSprite(m_layer, false, 0, "UIButtonTitle96x36", engine::Vec2());
  EXPECT_FLOAT_EQ(back->getScale(), 2.0f);
  EXPECT_EQ(back->getName(), "UIButtonTitle96x36");
  EXPECT_EQ(back->getContentSize(), engine::Size(96.0f, 36.0f));
  // Inside a back already scaled: no scale of their own.
  engine::Label* centred = m_factory.CreateCentredLabel(back, false, "Close", engine::Vec2());
  EXPECT_FLOAT_EQ(centred->getScale(), 0.5f);
  engine::Sprite* icon = m_factory.CreateCentredSprite(back, false, 0, "UICheckFull", engine::Vec2());
  EXPECT_FLOAT_EQ(icon->getScale(), 1.0f);
  EXPECT_EQ(icon->getPosition(), engine::Vec2(32.0f + 16.0f, 2.0f + 16.0f));  // centred in 96 x 36
}

TEST_F(UIFactoryTest, CentringOffsetsTruncateAndNeverGoNegative) {
  EXPECT_EQ(CentringOffset(100.0f, 33.0f), 33.0f);  // int(33.5)
  EXPECT_EQ(CentringOffset(10.0f, 10.0f), 0.0f);
  EXPECT_EQ(CentringOffset(10.0f, 30.0f), 0.0f);
}

// A row of a list whose name is shrunk to its width stands as tall as its
// neighbours: the shrink narrows the name, not the row.
TEST_F(UIFactoryTest, AFittedButtonWithAShrunkCaptionIsAsTallAsOneWithAShortCaption) {
  const auto row = [this](const std::string& caption) {
    return m_factory.CreateFittedButton(m_layer, 14, 0.03f, "UIButtonTitle256x36", "", caption, {});
  };
  const std::shared_ptr<UIButton> shortName = row("Smokehouse");
  const std::shared_ptr<UIButton> longName = row("Shipping agent's office of the harbour board");
  ASSERT_LT(longName->a_label->getScale(), shortName->a_label->getScale()) << "the long caption was not shrunk";
  ASSERT_GT(shortName->a_back->getContentSize().height, 36.0f) << "the picture, not the text, sets the height";
  EXPECT_FLOAT_EQ(longName->a_back->getContentSize().height, shortName->a_back->getContentSize().height);
  // Its label stays in the middle of the row.
  EXPECT_FLOAT_EQ(longName->a_label->getPositionY(), shortName->a_label->getPositionY());
}

TEST_F(UIFactoryTest, FittingShrinksLabelsAndGrowsBacksButNeverTheOtherWay) {
  std::shared_ptr<UIButton> button =
      m_factory.CreateButton(m_layer, 0, false, false, true, false, 0.0f, "UIButtonTitle96x36", "", "", {});
  EXPECT_EQ(button->a_back->getContentSize(), engine::Size(96.0f, 36.0f));  // an empty label grows nothing
  const float natural = button->a_label->getContentSize().width * 0.5f;
  EXPECT_EQ(natural, 0.0f);
  m_factory.FitLabel(button, 10, true);
  EXPECT_FLOAT_EQ(button->a_label->getScale(), 0.5f);  // a label of width 0 keeps its factor

  button->a_label->setString("A long and winding row of words for a button");
  const float width = button->a_label->getContentSize().width * 0.5f;
  ASSERT_GT(width, 150.0f);
  m_factory.FitLabel(button, 10, true);
  EXPECT_NEAR(button->a_label->getScale(), 150.0f / width * 0.5f, 1e-5f);

  // The back grows around a wide label, as tall as the label's unshrunk
  // line, and never shrinks.
  m_factory.FitBackToLabel(button->a_back, button->a_label, engine::Vec2());
  const engine::Size grown = button->a_back->getContentSize();
  EXPECT_NEAR(grown.width, button->a_label->getContentSize().width * 1.1f * button->a_label->getScale(), 1e-3f);
  EXPECT_FLOAT_EQ(grown.height, std::max(36.0f, button->a_label->getContentSize().height * 1.5f * 0.5f));
  button->a_label->setString("x");
  m_factory.FitBackToLabel(button->a_back, button->a_label, engine::Vec2());
  EXPECT_EQ(button->a_back->getContentSize(), grown);

  std::shared_ptr<UIButton> fitted =
      m_factory.CreateFittedButton(m_layer, 9999, 0.0f, "UIButtonTitle96x36", "", "Unfitted", {});
  EXPECT_FLOAT_EQ(fitted->a_label->getScale(), 0.5f);
}

// A window's title with a person's name in it, at the interface scales of a
// 1280 x 720 and a 1920 x 1080 window alike: a short one at the size labels
// are made, a longer one shrunk a little in one line, and a long one wrapped
// whole at the size it was made, never drawn in small type nor cut, its
// first line where the one line stood and the others below it.
TEST_F(UIFactoryTest, ATitleShrinksOnlyALittleAndThenWrapsWholeDownwardAtEverySize) {
  struct Case {
    const char* text;
    bool shrunk;
    bool wrapped;
  };
  const Case cases[] = {
      {"Experience of Ida", false, false},
      {"Experience of Ida Vlieting", true, false},
      {"Automatic actions of Wilhelmina Ermengarde Vlieting-Tangskar van der Hoogeveen", false, true},
  };
  constexpr float kWidth = 270.0f;
  const engine::Vec2 at(20.0f, 600.0f);
  for (const float scale : {0.67f, 1.0f}) {
    m_options.a_uiScale = scale;
    const float made = scale * 0.5f;
    for (const Case& c : cases) {
      SCOPED_TRACE(scale);
      engine::Label* title = m_factory.CreateLabel(m_layer, false, 0, c.text, at);
      const float grown = m_factory.FitTitle(title, kWidth);
      EXPECT_EQ(title->getScale() < made, c.shrunk) << c.text;
      EXPECT_EQ(title->getStringNumLines() > 1, c.wrapped) << c.text;
      EXPECT_EQ(grown > 0.0f, c.wrapped) << c.text;
      EXPECT_LE(title->getContentSize().width * title->getScale(), kWidth * scale + 0.01f) << c.text;
      EXPECT_GE(title->getScale(), made * UIFactory::kTitleLeastShrink - 1e-5f) << c.text;
      EXPECT_GE(title->getScale(), std::min(made, UIFactory::ReadableScale(*title)) - 1e-5f) << c.text;
      EXPECT_EQ(title->getShownString(), c.text);  // every word there, none cut
      // The first line's middle at the position; what it took more, below.
      const float height = title->getContentSize().height * title->getScale();
      const float oneLine = height - grown;
      const engine::Rect box = title->getBoundingBox();
      EXPECT_NEAR(box.getMaxY(), at.y + 0.5f * oneLine, 0.01f) << c.text;
      EXPECT_NEAR(box.getMinY(), at.y - 0.5f * oneLine - grown, 0.01f) << c.text;
    }
  }
  m_options.a_uiScale = 0.67f;
  const float made = 0.67f * 0.5f;
  // Fitted again to a shorter text, a wrapped title stands in one line at its made size.
  engine::Label* title = m_factory.CreateLabel(m_layer, false, 0, cases[2].text, at);
  m_factory.FitTitle(title, kWidth);
  title->setString(cases[0].text);
  EXPECT_FLOAT_EQ(m_factory.FitTitle(title, kWidth), 0.0f);
  EXPECT_EQ(title->getStringNumLines(), 1);
  EXPECT_FLOAT_EQ(title->getScale(), made);
  EXPECT_NEAR(title->getBoundingBox().getMidY(), at.y, 0.01f);
}

// Fitting a label to widthUnits x 15 pixels at the base scale: the factor g
// is limit / w for a label w wide there, 1 when it fits or has no width.
TEST_F(UIFactoryTest, TheFitFactorIsTheLimitOverTheHalfScaleWidth) {
  const struct {
    float halfWidth;
    int widthUnits;
    float factor;
  } cases[] = {
      {0.0f, 10, 1.0f},    // a label of width 0 keeps its size
      {300.0f, 10, 0.5f},  // 150 pixels of room for 300
      {150.0f, 10, 1.0f},  // exactly its room
      {100.0f, 10, 1.0f},  // never enlarged
      {540.0f, 18, 0.5f},
      {360.0f, 16, 240.0f / 360.0f},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(UIFactory::FitFactor(c.halfWidth, c.widthUnits), c.factor) << c.halfWidth << " in " << c.widthUnits;
  }
}

// A row's name, a caption on its back and a bare label, long and short, at
// the interface scales of a 1280 x 720 and a 1920 x 1080 window: each shrinks
// by g on its one line (a list keeps one line a row), to its room and no
// further, and keeps the size it was made at as its floor for reading.
TEST_F(UIFactoryTest, FittingShrinksEveryLabelOnItsOneLineToItsRoom) {
  enum class Kind { kRowName, kCaption, kBare };
  const struct {
    const char* text;
    Kind kind;
    int widthUnits;
  } cases[] = {
      {"Peat", Kind::kRowName, 18},
      {"Rye and reed-seed bread", Kind::kRowName, 10},
      {"Opening: Surveyor's assistant", Kind::kRowName, 12},
      {"Lamp oil, water and peat for the winter months", Kind::kRowName, 18},
      {"Fiddle and the harbour band", Kind::kCaption, 14},
      {"Wilhelmina-Ermengarde-Vlieting-Tangskar", Kind::kCaption, 8},
      {"Last outcome: a full basket from the beds behind the house, March '31", Kind::kBare, 24},
  };
  for (const float scale : {720.0f / 1080.0f, 1.0f}) {
    m_options.a_uiScale = scale;
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << scale << " " << c.text);
      engine::Label* label = nullptr;
      float carried = scale;  // the UI scale the label's own scale carries
      if (c.kind == Kind::kRowName) {
        const std::shared_ptr<UIButton> row =
            m_factory.CreateListItem(m_layer, 0, true, "UIItemBlank", "", c.text, engine::Vec2(20.0f, 300.0f));
        m_factory.FitLabel(row, c.widthUnits, false);
        label = row->a_label;
      } else if (c.kind == Kind::kCaption) {
        const std::shared_ptr<UIButton> button =
            m_factory.CreateButton(m_layer, 0, false, false, true, false, 0.0f, "UIButtonTitle256x36", "", c.text, {});
        m_factory.FitLabel(button, c.widthUnits, true);
        label = button->a_label;
        carried = 1.0f;  // its back carries the UI scale
      } else {
        label = m_factory.CreateLabel(m_layer, false, 0, c.text, engine::Vec2(20.0f, 300.0f));
        m_factory.FitLabelScale(label, c.widthUnits, 1.0f);
      }
      const float halfWidth = label->getContentSize().width * 0.5f;
      const float limit = static_cast<float>(c.widthUnits) * 15.0f;
      const float g = halfWidth > limit ? limit / halfWidth : 1.0f;
      EXPECT_EQ(label->getStringNumLines(), 1);
      EXPECT_NEAR(label->getScale(), g * carried * 0.5f, 1e-5f);
      EXPECT_LE(label->getContentSize().width * label->getScale(), limit * carried + 0.01f);
      EXPECT_FLOAT_EQ(label->getUnshrunkScale(), carried * 0.5f);
    }
  }
  // A divisor shows the fitted label that many times smaller.
  m_options.a_uiScale = 1.0f;
  engine::Label* halved = m_factory.CreateLabel(m_layer, false, 0, "Peat", engine::Vec2());
  m_factory.FitLabelScale(halved, 10, 2.0f);
  EXPECT_FLOAT_EQ(halved->getScale(), 0.25f);
}

// A name that would run into the figure beside it shrinks further, on its
// one line, to end before it; one that ends before it keeps its size.
TEST_F(UIFactoryTest, ANameShrinksFurtherToEndBeforeTheFigureBesideIt) {
  m_options.a_uiScale = 1.0f;
  const std::shared_ptr<UIButton> row =
      m_factory.CreateListItem(m_layer, 0, true, "UIItemBlank", "", "Rye and reed-seed bread", engine::Vec2());
  m_factory.FitLabel(row, 18, false);
  const float fitted = row->a_label->getScale();
  const float width = row->a_label->getContentSize().width * fitted;
  m_factory.ShrinkLabelToWidth(row->a_label, width + 10.0f);
  EXPECT_FLOAT_EQ(row->a_label->getScale(), fitted);
  m_factory.ShrinkLabelToWidth(row->a_label, width * 0.8f);
  EXPECT_NEAR(row->a_label->getContentSize().width * row->a_label->getScale(), width * 0.8f, 0.01f);
  EXPECT_EQ(row->a_label->getStringNumLines(), 1);
  EXPECT_FLOAT_EQ(row->a_label->getUnshrunkScale(), 0.5f);  // still held readable
}

// A wrapped text hung from its first line: that line's middle stays at its
// position, the lines it adds stand below it.
TEST_F(UIFactoryTest, AWrappedTextHangsItsLinesBelowItsFirst) {
  m_options.a_uiScale = 1.0f;
  const engine::Vec2 at(40.0f, 500.0f);
  for (const char* text : {"No shares.", "The household holds no\nshares. Buy some on the\nfirst tab."}) {
    SCOPED_TRACE(text);
    engine::Label* label = m_factory.CreateLabel(m_layer, false, 0, text, at);
    label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    UIFactory::HangFromFirstLine(label);
    const float line = label->getLineHeight() * label->getScaleY();
    const engine::Rect box = label->getBoundingBox();
    EXPECT_NEAR(box.getMaxY(), at.y + 0.5f * line, 0.01f);
    EXPECT_NEAR(box.getMinY(), at.y + 0.5f * line - static_cast<float>(label->getStringNumLines()) * line, 0.01f);
    EXPECT_FLOAT_EQ(label->getAnchorPoint().x, 0.0f);
  }
}

TEST_F(UIFactoryTest, OnlyTheTwoWholeTagsColourANode) {
  const struct {
    const char* tag;
    engine::Color3B colour;
  } cases[] = {{"@BLUE@", {82, 107, 178}}, {"@RED@", {178, 82, 107}}, {"@RED@ ", engine::Color3B::WHITE},
               {"@GREY@", engine::Color3B::WHITE}, {"", engine::Color3B::WHITE}};
  for (const auto& c : cases) {
    engine::Node* node = engine::Node::create();
    m_factory.SetColourFromTag(node, c.tag);
    EXPECT_EQ(node->getColor(), c.colour) << c.tag;
  }
}

// ---- Hit tests and latches ----

TEST_F(UIFactoryTest, HitTestsAddTheAncestorsAndIncludeTheBorders) {
  engine::Node* parent = Box(m_layer, engine::Vec2(100.0f, 50.0f), engine::Size());
  engine::Node* node = Box(parent, engine::Vec2(10.0f, 10.0f), engine::Size(40.0f, 20.0f));
  const struct {
    engine::Vec2 point;
    bool hits;
  } cases[] = {{{110.0f, 60.0f}, true},  {{150.0f, 80.0f}, true},   {{130.0f, 70.0f}, true},
               {{109.0f, 60.0f}, false}, {{150.0f, 80.5f}, false}, {{10.0f, 10.0f}, false}};
  for (const auto& c : cases) EXPECT_EQ(m_factory.HitTest(node, false, c.point), c.hits) << c.point.x << "," << c.point.y;

  // A node inside a hidden layout never hits.
  parent->setVisible(false);
  EXPECT_FALSE(m_factory.HitTest(node, false, engine::Vec2(120.0f, 70.0f)));
  parent->setVisible(true);
  node->setVisible(false);
  EXPECT_FALSE(m_factory.HitTest(node, false, engine::Vec2(120.0f, 70.0f)));
}

TEST_F(UIFactoryTest, HitTestsFollowAScaledParentToWhereTheNodeIsDrawn) {
  // A sprite at twice its size: a child at (10, 10) of 20 x 20 is drawn from
  // (120, 70) to (160, 110) on screen.
  engine::Node* parent = Box(m_layer, engine::Vec2(100.0f, 50.0f), engine::Size(100.0f, 100.0f));
  parent->setScale(2.0f);
  engine::Node* node = Box(parent, engine::Vec2(10.0f, 10.0f), engine::Size(20.0f, 20.0f));
  EXPECT_TRUE(m_factory.HitTest(node, false, engine::Vec2(158.0f, 108.0f)));
  EXPECT_FALSE(m_factory.HitTest(node, false, engine::Vec2(115.0f, 65.0f)));
}

TEST_F(UIFactoryTest, LatchesLetOneNodeTakeTheHoverAndOneTheClickEachFrame) {
  engine::Node* a = Box(m_layer, engine::Vec2(), engine::Size(100.0f, 100.0f));
  engine::Node* b = Box(m_layer, engine::Vec2(), engine::Size(100.0f, 100.0f));
  const engine::Vec2 inside(50.0f, 50.0f);
  // Without a latch the latches are neither read nor set.
  EXPECT_TRUE(m_factory.HitTest(a, false, inside));
  EXPECT_EQ(m_factory.m_hitNode, nullptr);
  EXPECT_TRUE(m_factory.HitTest(a, true, inside));
  EXPECT_TRUE(m_factory.HitTest(a, true, inside));  // the same node twice in a frame
  EXPECT_FALSE(m_factory.HitTest(b, true, inside));
  EXPECT_TRUE(m_factory.HitTest(b, false, inside));

  engine::EventMouse release = MouseEvent(MouseType::MOUSE_UP, inside);
  m_factory.ClearLatches();
  EXPECT_TRUE(m_factory.IsLeftClick(&release, b, true));
  EXPECT_EQ(m_factory.m_pressedNode, b);
  EXPECT_FALSE(m_factory.IsLeftClick(&release, a, true));
  EXPECT_TRUE(m_factory.IsLeftClick(&release, a, false));
  m_factory.ClearLatches();

  // A right-button release is a right click, not a left one.
  engine::EventMouse right = MouseEvent(MouseType::MOUSE_UP, inside, Button::BUTTON_RIGHT);
  EXPECT_FALSE(m_factory.IsLeftClick(&right, a, true));
  EXPECT_TRUE(m_factory.IsRightClick(&right, a));
  EXPECT_EQ(m_factory.m_pressedNode, a);
}

TEST_F(UIFactoryTest, APopupButtonOverAPanelButtonTakesTheReleaseAlone) {
  // The panel button below, the popup button drawn over it: the popup's
  // release handler is heard first and takes the click.
  std::shared_ptr<UIButton> panelButton = m_factory.CreateButton(m_layer, 0, false, false, true, false, 0.0f,
                                                                 "UIButtonTitle96x36", "", "", {300.0f, 300.0f});
  engine::ui::Layout* popup = engine::ui::Layout::create();
  m_layer->addChild(popup, 10);
  std::shared_ptr<UIButton> popupButton = m_factory.CreateButton(popup, 0, false, false, true, false, 0.0f,
                                                                 "UIButtonTitle96x36", "", "", {300.0f, 300.0f});
  int popupClicks = 0;
  int panelClicks = 0;
  bool panelSawPoint = false;
  m_factory.CreateButtonListener(0, popupButton)->onMouseUp = [&](engine::EventMouse* event) {
    popupClicks += m_factory.IsLeftClick(event, popupButton->a_back, true);
  };
  m_factory.CreateButtonListener(0, panelButton)->onMouseUp = [&](engine::EventMouse* event) {
    panelSawPoint = m_factory.HitTest(panelButton->a_back, false, event->getLocationInView());
    panelClicks += m_factory.IsLeftClick(event, panelButton->a_back, true);
  };
  Click(engine::Vec2(300.0f, 300.0f));
  EXPECT_EQ(popupClicks, 1);
  EXPECT_TRUE(panelSawPoint);
  EXPECT_EQ(panelClicks, 0);
  // The next frame's latches are free again: with the popup gone the panel takes it.
  popup->setVisible(false);
  Click(engine::Vec2(300.0f, 300.0f));
  EXPECT_EQ(panelClicks, 1);
}

TEST_F(UIFactoryTest, FixedPriorityListenersAreAlwaysTrackedAndTheTeardownRemovesThem) {
  engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  const std::size_t before = dispatcher->getListenerCount();
  engine::Node* node = Box(m_layer, engine::Vec2(), engine::Size(10.0f, 10.0f));
  m_factory.CreateMouseListener(node, 0, 0, "");       // goes with its node: not tracked
  m_factory.CreateMouseListener(nullptr, 0, 5, "fixed");  // untracked by request, tracked all the same
  m_factory.CreateMouseListener(node, 1, 0, "asked");
  m_factory.CreateFixedPriorityListener(-3, "camera");
  EXPECT_EQ(m_factory.GetTrackedListeners().size(), 3u);
  EXPECT_TRUE(HasLine(TakeLines(), "numEngineListeners: 2"));  // at the one asked for
  EXPECT_EQ(dispatcher->getListenerCount(), before + 4);
  m_factory.RemoveTrackedListeners();
  EXPECT_TRUE(m_factory.GetTrackedListeners().empty());
  EXPECT_EQ(dispatcher->getListenerCount(), before + 1);
}

// ---- Buttons and layout cursors ----

TEST_F(UIFactoryTest, AButtonHasItsPartsOnTheBackAndARowItsLabelBeside) {
  std::shared_ptr<UIButton> button = m_factory.CreateButton(m_layer, 0, false, false, true, true, 0.075f,
                                                            "UIItemActivate", "UIIconWage", "Pay", {40.0f, 40.0f});
  EXPECT_EQ(button->a_icon->getParent(), button->a_back);
  EXPECT_EQ(button->a_label->getParent(), button->a_back);
  EXPECT_EQ(button->a_bar->getParent(), button->a_back);
  EXPECT_EQ(button->a_bar->getAnchorPoint(), engine::Vec2(0.0f, 0.0f));
  EXPECT_TRUE(button->a_back->isNineSlice());
  EXPECT_TRUE(button->a_back->isCascadeOpacityEnabled());
  EXPECT_NE(button->a_hoverListener, nullptr);

  std::shared_ptr<UIButton> row =
      m_factory.CreateListItem(m_layer, 0, true, "UIItemTitle", "", "Reed basket", {100.0f, 200.0f});
  EXPECT_EQ(row->a_icon, nullptr);
  EXPECT_EQ(row->a_label->getParent(), m_layer);
  EXPECT_EQ(row->a_back->getAnchorPoint(), engine::Vec2(0.0f, 0.5f));
  EXPECT_EQ(row->a_label->getPosition(), engine::Vec2(100.0f + 64.0f + 5.0f, 200.0f));
  EXPECT_EQ(row->a_label->getAnchorPoint(), engine::Vec2(0.0f, 0.1f));

  button->SetScale(0.4f, 2.0f);
  EXPECT_FLOAT_EQ(button->a_back->getScale(), 0.8f);
  EXPECT_FLOAT_EQ(button->a_bar->getScale(), 2.0f);
  EXPECT_FLOAT_EQ(button->a_label->getScale(), 0.4f);
  button->SetVisible(false);
  EXPECT_FALSE(button->a_label->isVisible());
  EXPECT_FALSE(button->a_icon->isVisible());
}

TEST_F(UIFactoryTest, TheHoverZoomGrowsABackByFourPixelsAndShrinksItWhenTheMouseLeaves) {
  std::shared_ptr<UIButton> button = m_factory.CreateButton(m_layer, 0, false, false, true, false, 0.075f,
                                                            "UIButtonTitle96x36", "", "", {300.0f, 300.0f});
  engine::Sprite* back = button->a_back;
  Move(engine::Vec2(300.0f, 300.0f));
  ASSERT_NE(back->getActionByTag(UIFactory::kHoverZoomInTag), nullptr);
  Step(12);
  EXPECT_NEAR(back->getScale(), 25.0f / 24.0f, 1e-5f);  // (1 + 4 / 96) x 1.0
  Move(engine::Vec2(300.0f, 300.0f));  // already zoomed: nothing starts
  EXPECT_EQ(back->getActionByTag(UIFactory::kHoverZoomInTag), nullptr);
  Move(engine::Vec2(600.0f, 600.0f));
  ASSERT_NE(back->getActionByTag(UIFactory::kHoverZoomOutTag), nullptr);
  Step(12);
  EXPECT_FLOAT_EQ(back->getScale(), 1.0f);
  Move(engine::Vec2(610.0f, 600.0f));  // at its scale already: nothing
  EXPECT_EQ(back->getNumberOfRunningActions(), 0u);
  // A hidden button never starts a zoom-out.
  back->setScale(1.2f);
  back->setVisible(false);
  Move(engine::Vec2(620.0f, 600.0f));
  EXPECT_EQ(back->getNumberOfRunningActions(), 0u);
}

TEST_F(UIFactoryTest, AnInfoRowWhoseRecordIsDroppedKeepsItsHalfSizeUnderTheHoverZoom) {
  engine::Vec2 cursor;
  engine::Sprite* back =
      m_factory.CreateInfoRow(m_layer, nullptr, cursor, "UIButtonTitle96x36", {300.0f, 300.0f}, "")->a_back;
  ASSERT_FLOAT_EQ(back->getScale(), 0.5f);  // the record is gone: detail boxes keep none
  EXPECT_EQ(back->getOpacity(), 127);       // detail icons are drawn faded
  Move(engine::Vec2(300.0f, 300.0f));
  Step(12);
  EXPECT_NEAR(back->getScale(), 0.5f * 25.0f / 24.0f, 1e-5f);
  Move(engine::Vec2(600.0f, 600.0f));
  Step(12);
  EXPECT_FLOAT_EQ(back->getScale(), 0.5f);
}

// A strip of detail icons: a record's own picture (64 high) stands no taller
// than the interface's icons (48) beside it, and keeps that size under the
// hover zoom; the strip steps on by each icon's drawn width.
TEST_F(UIFactoryTest, AnInfoRowOfARecordsPictureStandsAsTallAsTheIconsBesideIt) {
  m_options.a_uiScale = 720.0f / 1080.0f;
  engine::Vec2 cursor;
  const std::shared_ptr<UIButton> icon = m_factory.CreateInfoRow(m_layer, nullptr, cursor, "UIIconExpense", {}, "");
  const float afterIcon = cursor.x;
  // A picture of a record's size (the needs' and wares' are 64 high, as this one).
  const std::shared_ptr<UIButton> record = m_factory.CreateInfoRow(m_layer, nullptr, cursor, "UIItemActivate", {}, "");
  ASSERT_EQ(record->a_back->getContentSize().height, 64.0f);
  const float drawn = icon->a_back->getContentSize().height * icon->a_back->getScaleY();
  EXPECT_NEAR(record->a_back->getContentSize().height * record->a_back->getScaleY(), drawn, 1e-4f);
  EXPECT_NEAR(cursor.x - afterIcon, record->a_back->getContentSize().width * record->a_back->getScaleX() * 1.05f, 1e-3f);
  EXPECT_FLOAT_EQ(record->a_scale, 0.5f * 48.0f / 64.0f);  // the size the hover zoom returns to
}

TEST_F(UIFactoryTest, LayoutCursorsStepAlongRowsAndColumns) {
  engine::Vec2 cursor;
  EXPECT_FALSE(m_factory.AdvanceGridCursor(cursor, 100, 3, 1.0f, 1.5f));
  EXPECT_EQ(cursor, engine::Vec2(100.0f, 0.0f));
  EXPECT_FALSE(m_factory.AdvanceGridCursor(cursor, 100, 3, 1.0f, 1.5f));
  EXPECT_TRUE(m_factory.AdvanceGridCursor(cursor, 100, 3, 1.0f, 1.5f));
  EXPECT_EQ(cursor, engine::Vec2(0.0f, -150.0f));

  cursor = engine::Vec2();
  EXPECT_FALSE(m_factory.AdvanceGridCursorEx(cursor, 2, false, 50.0f, 40.0f, 1.0f, 1.0f));
  EXPECT_TRUE(m_factory.AdvanceGridCursorEx(cursor, 2, false, 50.0f, 40.0f, 1.0f, 1.0f));
  EXPECT_EQ(cursor, engine::Vec2(50.0f, 0.0f));

  const struct {
    int count;
    float moved;
  } rows[] = {{6, 20.0f}, {11, 10.0f}, {1, 20.0f}};
  for (const auto& r : rows) {
    cursor = engine::Vec2();
    m_factory.AdvanceCursorX(cursor, 10, r.count, 2.0f);
    EXPECT_FLOAT_EQ(cursor.x, r.moved) << r.count;
  }

  std::shared_ptr<UIButton> button =
      m_factory.CreateButton(m_layer, 0, false, false, true, false, 0.0f, "UIButtonTitle96x36", "", "", {});
  cursor = engine::Vec2();
  m_factory.AdvanceLayoutCursor(cursor, button, true, true);
  EXPECT_FLOAT_EQ(cursor.x, 96.0f * 1.05f);
  m_factory.AdvanceLayoutCursor(cursor, button, false, false);
  EXPECT_FLOAT_EQ(cursor.y, -36.0f);
  EXPECT_EQ(m_factory.GetColumnOffset(), engine::Vec2(325.0f, 0.0f));
}

TEST_F(UIFactoryTest, GreyingOutChangesTheLookOnlyAndTheTabGlowFollowsTheSelectedTab) {
  engine::Sprite* node = m_factory.CreateSprite(m_layer, false, 0, "UIButtonTitle96x36", {});
  m_factory.SetNodeEnabled(node, false);
  EXPECT_EQ(node->getOpacity(), 63);
  EXPECT_EQ(node->getGLProgramState(), m_shaders.GetGrayState());
  m_factory.SetNodeEnabled(node, true);
  EXPECT_EQ(node->getOpacity(), 255);
  EXPECT_EQ(node->getGLProgramState(), m_shaders.GetDefaultState());

  std::map<std::string, std::shared_ptr<UIButton>> tabs;
  for (const char* name : {"TabA", "TabB"}) {
    tabs[name] = m_factory.CreateButton(m_layer, 0, false, false, true, false, 0.0f, "UIButtonTitle128x36", "", name, {});
  }
  m_factory.ShowTabGlow(tabs, "TabB", "UIGlowTab");
  EXPECT_EQ(tabs["TabA"]->a_back->getChildByName("TabGlow"), nullptr);
  engine::Node* glow = tabs["TabB"]->a_back->getChildByName("TabGlow");
  ASSERT_NE(glow, nullptr);
  EXPECT_EQ(glow->getAnchorPoint(), engine::Vec2(0.0833f, 0.0833f));
  m_factory.ShowTabGlow(tabs, "TabC", "UIGlowTab");  // no such tab: every glow goes
  EXPECT_EQ(tabs["TabB"]->a_back->getChildByName("TabGlow"), nullptr);
}

}  // namespace
