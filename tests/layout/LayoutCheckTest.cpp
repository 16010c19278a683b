// The layout check on small windows built by hand: what it reports and what
// it leaves alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Action.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/CheckBox.h"
#include "platform/engine/ui/RichText.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/TextField.h"
#include "tests/layout/LayoutCheck.h"
#include "tests/ui/framework/WidgetFixture.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/framework/UISlider.h"

namespace {

class LayoutCheckTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    m_root = engine::ui::Layout::create();
    m_layer->addChild(m_root);
    m_root->setPosition(640.0f, 600.0f);
    // A 400 x 300 frame hanging from the root.
    m_back = m_factory.CreateSprite(m_root, false, 0, "UIBackAssets", engine::Vec2());
    m_back->setScale(1.0f);
    m_back->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    m_back->setContentSize(engine::Size(400.0f, 300.0f));
    m_settings.screen = engine::Size(kW, kH);
    m_settings.capHeight = [](const engine::Label& label) { return label.getTTFConfig().fontSize * 0.7f; };
    m_settings.translations = &m_translations;
  }
  engine::Label* AddLabel(const std::string& text, const engine::Vec2& at) {
    return m_factory.CreateLabel(m_root, false, 1, text, at);
  }
  // A frame of the given size hanging from the root, in place of the window's content.
  void NewFrame(const engine::Size& size = engine::Size(400.0f, 300.0f)) {
    m_root->removeAllChildren();
    m_back = m_factory.CreateSprite(m_root, false, -1, "UIBackAssets", engine::Vec2());
    m_back->setScale(1.0f);
    m_back->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    m_back->setContentSize(size);
  }
  // A label shrunk to half its width, as the factory fits a long name to a
  // narrow column: the engine draws it at the readable floor.
  engine::Label* AddShrunkLabel(engine::Node* parent, const std::string& text, const engine::Vec2& at) {
    engine::Label* label = m_factory.CreateLabel(parent, false, 1, text, at);
    label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    label->setUnshrunkScale(label->getScale());
    label->setScale(label->getScale() * 0.3f);
    return label;
  }
  // A picture with a listener that acts on a release: a button's back.
  engine::Sprite* AddButtonBack(const engine::Vec2& at, const engine::Size& size) {
    engine::Sprite* back = m_factory.CreateSprite(m_root, false, 0, "UIBackAssets", at);
    back->setScale(1.0f);
    back->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    back->setContentSize(size);
    auto* listener = engine::EventListenerMouse::create();
    listener->onMouseUp = [](engine::EventMouse*) {};
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, back);
    return back;
  }
  bool Has(const std::vector<std::string>& kinds, const std::string& kind) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
  }
  std::vector<std::string> Kinds() {
    Step();  // the engine sets the glyphs as a frame draws them
    std::vector<std::string> kinds;
    const std::vector<layout::Fault> faults = layout::CheckWindow(m_root, m_back, m_settings);
    for (const layout::Fault& fault : faults) kinds.push_back(fault.kind);
    if (!faults.empty()) std::cout << layout::Describe(faults);
    return kinds;
  }

  engine::ui::Layout* m_root = nullptr;
  engine::Sprite* m_back = nullptr;
  layout::CheckSettings m_settings;
  std::map<std::string, std::string> m_translations{{"close", "Close"}};
};

TEST_F(LayoutCheckTest, AWindowWhoseLabelsStandApartInsideItsFramePasses) {
  AddLabel("Household", engine::Vec2(-60.0f, -60.0f));
  AddLabel("Close", engine::Vec2(-60.0f, -120.0f));
  EXPECT_EQ(Kinds(), std::vector<std::string>{});
}

TEST_F(LayoutCheckTest, ALabelPlacedOutsideItsFrameIsReportedByName) {
  AddLabel("Spilled row", engine::Vec2(-150.0f, -340.0f));
  const std::vector<layout::Fault> faults = layout::CheckWindow(m_root, m_back, m_settings);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0].kind, "outside window");
  EXPECT_NE(faults[0].node.find("\"Spilled row\""), std::string::npos);
}

TEST_F(LayoutCheckTest, AFrameReachingOffTheScreenIsReported) {
  m_back->setContentSize(engine::Size(400.0f, 700.0f));
  EXPECT_EQ(Kinds(), std::vector<std::string>{"outside screen"});
}

TEST_F(LayoutCheckTest, WhatAPlayerCannotReadIsReported) {
  struct Case {
    std::string text;
    engine::Vec2 second;  // where a second label stands, or none when x is 0
    float scale;          // 0: the factory's own
    std::string kind;
  };
  const std::vector<Case> cases = {
      {"Cash", engine::Vec2(-50.0f, -62.0f), 0.0f, "overlap"},
      {"keyOpenSheet", engine::Vec2(), 0.0f, "key shown"},
      {"close", engine::Vec2(), 0.0f, "key shown"},
      {"Tiny", engine::Vec2(), 0.1f, "small text"},
  };
  for (const Case& c : cases) {
    m_root->removeAllChildren();
    m_back = m_factory.CreateSprite(m_root, false, 0, "UIBackAssets", engine::Vec2());
    m_back->setScale(1.0f);
    m_back->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    m_back->setContentSize(engine::Size(400.0f, 300.0f));
    engine::Label* label = AddLabel(c.text, engine::Vec2(-60.0f, -60.0f));
    if (c.scale > 0.0f) label->setScale(c.scale);
    if (c.second.x != 0.0f) AddLabel("Cash in hand", c.second);
    EXPECT_EQ(Kinds(), std::vector<std::string>{c.kind}) << c.text;
  }
}

TEST_F(LayoutCheckTest, APictureThatFellBackToNothingIsReportedAndAnUnnamedBlankIsNot) {
  m_factory.CreateSprite(m_root, false, 1, "", engine::Vec2(0.0f, -100.0f));
  EXPECT_EQ(Kinds(), std::vector<std::string>{});
  m_factory.CreateSprite(m_root, false, 1, "UINoSuchPicture", engine::Vec2(0.0f, -100.0f));
  EXPECT_EQ(Kinds(), std::vector<std::string>{"blank picture"});
}

TEST_F(LayoutCheckTest, TheBlankHexagonStandingInForAPictureIsReported) {
  m_factory.CreateSprite(m_root, false, 1, "HexagonBlank", engine::Vec2(0.0f, -100.0f));
  EXPECT_EQ(Kinds(), std::vector<std::string>{"blank picture"});
}

// A name without a file gets the placeholder's texture and keeps its own
// name: the check knows the blank by the file it shows.
TEST_F(LayoutCheckTest, ThePlaceholderShownUnderTheNameOfAMissingPictureIsReported) {
  engine::Sprite* icon = m_factory.CreateSprite(m_root, false, 1, "UIIconNoSuchNotice", engine::Vec2(0.0f, -100.0f));
  ASSERT_NE(icon, nullptr);
  icon->setTexture(engine::Director::getInstance()->getTextureCache()->addImage(
      std::string(QM_SOURCE_DIR) + "/art/map/" + kPlaceholderTexture + ".png"));
  ASSERT_NE(icon->getTexture(), nullptr);
  const std::vector<layout::Fault> faults = layout::CheckWindow(m_root, m_back, m_settings);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0].kind, "blank picture");
  EXPECT_NE(faults[0].node.find("UIIconNoSuchNotice"), std::string::npos) << faults[0].node;
}

// A text on its button or bar is drawn over the picture and reads; a picture
// drawn over a text hides it. An icon on its own button, or a badge on its
// row, is held by it; one row's icon reaching into the next row's button is
// not.
TEST_F(LayoutCheckTest, PicturesOverTextsAndPicturesRunningIntoEachOtherAreReported) {
  const auto picture = [this](engine::Node* parent, int z, const engine::Vec2& at, const engine::Size& size) {
    engine::Sprite* sprite = m_factory.CreateSprite(parent, false, z, "UIBackAssets", at);
    sprite->setScale(1.0f);
    sprite->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    sprite->setContentSize(size);
    return sprite;
  };
  struct Case {
    std::string name;
    std::function<void()> build;
    std::vector<std::string> kinds;
  };
  const std::vector<Case> cases = {
      {"a label on its button",
       [&] {
         picture(m_root, 0, engine::Vec2(-60.0f, -60.0f), engine::Size(160.0f, 40.0f));
         AddLabel("13%", engine::Vec2(-60.0f, -60.0f));
       },
       {}},
      {"an icon drawn over a figure",
       [&] {
         AddLabel("13%", engine::Vec2(-60.0f, -60.0f));
         picture(m_root, 1, engine::Vec2(-60.0f, -60.0f), engine::Size(12.0f, 12.0f));
       },
       {"overlap"}},
      {"an icon on its button",
       [&] {
         engine::Sprite* button = picture(m_root, 0, engine::Vec2(-60.0f, -60.0f), engine::Size(40.0f, 40.0f));
         picture(button, 0, engine::Vec2(20.0f, 20.0f), engine::Size(30.0f, 30.0f));
       },
       {}},
      {"a row's icon running 3 px into the next row's button",
       [&] {
         picture(m_root, 0, engine::Vec2(-60.0f, -60.0f), engine::Size(24.0f, 24.0f));
         picture(m_root, 0, engine::Vec2(-60.0f, -89.0f), engine::Size(160.0f, 40.0f));
       },
       {"crossing"}},
      {"two rows a pixel apart",
       [&] {
         picture(m_root, 0, engine::Vec2(-60.0f, -60.0f), engine::Size(24.0f, 24.0f));
         picture(m_root, 0, engine::Vec2(-60.0f, -93.0f), engine::Size(160.0f, 40.0f));
       },
       {}},
      // A panel's faint watermark lies behind its rows on purpose; drawn over a row, or drawn whole, it
      // still runs into it.
      {"a faint watermark behind a row's icon",
       [&] {
         picture(m_root, 0, engine::Vec2(0.0f, -150.0f), engine::Size(200.0f, 150.0f))->setOpacity(12);
         picture(m_root, 0, engine::Vec2(-90.0f, -90.0f), engine::Size(40.0f, 40.0f));
       },
       {}},
      {"a faint picture drawn over a row's icon",
       [&] {
         picture(m_root, 0, engine::Vec2(-90.0f, -90.0f), engine::Size(40.0f, 40.0f));
         picture(m_root, 0, engine::Vec2(0.0f, -150.0f), engine::Size(200.0f, 150.0f))->setOpacity(12);
       },
       {"crossing"}},
      {"a whole picture behind a row's icon",
       [&] {
         picture(m_root, 0, engine::Vec2(0.0f, -150.0f), engine::Size(200.0f, 150.0f));
         picture(m_root, 0, engine::Vec2(-90.0f, -90.0f), engine::Size(40.0f, 40.0f));
       },
       {"crossing"}},
  };
  for (const Case& c : cases) {
    m_root->removeAllChildren();
    m_back = picture(m_root, -1, engine::Vec2(0.0f, -150.0f), engine::Size(400.0f, 300.0f));
    c.build();
    EXPECT_EQ(Kinds(), c.kinds) << c.name;
  }
}

// A piece hung beside the window keeps off the window's frame: a link button
// lying over the plate's corner is reported.
TEST_F(LayoutCheckTest, APieceLyingOverTheWindowsFrameIsReported) {
  engine::ui::Layout* links = engine::ui::Layout::create();
  m_root->addChild(links);
  links->setPosition(engine::Vec2(230.0f, 20.0f));
  engine::Sprite* link = m_factory.CreateSprite(links, false, 0, "UIBackAssets", engine::Vec2());
  link->setScale(1.0f);
  link->setContentSize(engine::Size(100.0f, 30.0f));
  const std::vector<layout::Piece> pieces{{links, nullptr}};
  EXPECT_TRUE(layout::CheckWindow(m_root, m_back, m_settings, pieces).empty());
  links->setPosition(engine::Vec2(150.0f, -20.0f));
  const std::vector<layout::Fault> faults = layout::CheckWindow(m_root, m_back, m_settings, pieces);
  ASSERT_EQ(faults.size(), 1u) << layout::Describe(faults);
  EXPECT_EQ(faults[0].kind, "over another frame");
}

// A label shrunk to fit its room is drawn by the engine at the readable
// floor: the check measures it as drawn, readable but cut short. Without an
// unshrunk scale it is drawn as small as its scale says.
TEST_F(LayoutCheckTest, AShrunkLabelHeldAtTheReadableFloorReadsAsDrawn) {
  engine::Label* label = AddLabel("Scrolling at the window's edge", engine::Vec2(-60.0f, -60.0f));
  label->setScale(0.1f);
  EXPECT_EQ(Kinds(), std::vector<std::string>{"small text"});
  label->setUnshrunkScale(0.5f);
  EXPECT_EQ(Kinds(), std::vector<std::string>{"cut"});
}

TEST_F(LayoutCheckTest, NodesPassedByAreNotLookedAtWithWhatTheyHold) {
  engine::Sprite* decoration = m_factory.CreateSprite(m_root, false, 1, "UIBackAssets", engine::Vec2(0.0f, -900.0f));
  m_factory.CreateLabel(decoration, false, 1, "Falling cash", engine::Vec2());
  EXPECT_EQ(Kinds(), (std::vector<std::string>{"outside window", "outside window"}));
  m_settings.passBy = [decoration](const engine::Node& node) { return &node == decoration; };
  EXPECT_EQ(Kinds(), std::vector<std::string>{});
}

// A drawer hanging under the frame holds its own line; a row of buttons hung
// under the frame is bounded by the screen alone. What they hold is still
// looked at: a line running out of its drawer is reported against the drawer.
TEST_F(LayoutCheckTest, APieceStandingApartFromTheFrameIsHeldByItsOwnBackdrop) {
  engine::Sprite* drawer = m_factory.CreateSprite(m_root, false, -1, "UIBackAssets", engine::Vec2(0.0f, -300.0f));
  drawer->setScale(1.0f);
  drawer->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
  drawer->setContentSize(engine::Size(300.0f, 40.0f));
  engine::Label* ticker = AddLabel("Rent is due", engine::Vec2(0.0f, -320.0f));
  engine::ui::Layout* row = engine::ui::Layout::create();
  row->setPosition(engine::Vec2(-180.0f, -380.0f));
  m_root->addChild(row);
  m_factory.CreateSprite(row, false, 0, "UIBackAssets", engine::Vec2())->setContentSize(engine::Size(40.0f, 40.0f));
  EXPECT_EQ(Kinds(), (std::vector<std::string>{"outside window", "outside window", "outside window"}));

  const std::vector<layout::Piece> pieces{{ticker, drawer}, {row, nullptr}};
  EXPECT_TRUE(layout::CheckWindow(m_root, m_back, m_settings, pieces).empty())
      << layout::Describe(layout::CheckWindow(m_root, m_back, m_settings, pieces));

  ticker->setString("Rent is due, and the landlord stands at the door with his ledger open");
  const std::vector<layout::Fault> faults = layout::CheckWindow(m_root, m_back, m_settings, pieces);
  ASSERT_EQ(faults.size(), 1u) << layout::Describe(faults);
  EXPECT_EQ(faults[0].kind, "outside window");
  EXPECT_NE(faults[0].detail.find("size 300x40"), std::string::npos) << faults[0].detail;
}

// A name fitted to a narrow row is drawn at the readable floor, taller than
// its node: the ink of the rows' names runs into each other although the
// nodes, each in its own row, stand apart.
TEST_F(LayoutCheckTest, TheInkOfTwoRowsNamesRunningIntoEachOtherIsAnOverlap) {
  m_settings.playersOwn = [](const std::string&) { return true; };  // the cut is another rule's
  engine::ui::Layout* first = engine::ui::Layout::create();
  engine::ui::Layout* second = engine::ui::Layout::create();
  m_root->addChild(first);
  m_root->addChild(second);
  first->setPosition(engine::Vec2(-150.0f, -60.0f));
  engine::Label* upper = AddShrunkLabel(first, "Open a fixed-term deposit", engine::Vec2());
  const float nodeHeight = upper->getContentSize().height * upper->getScaleY();
  // The nodes share 2 pixels, which the check allows a text's line box.
  second->setPosition(engine::Vec2(-150.0f, -60.0f - nodeHeight + 2.0f));
  AddShrunkLabel(second, "Apply for an education loan", engine::Vec2());
  EXPECT_TRUE(Has(Kinds(), "overlap"));
  second->setPosition(engine::Vec2(-150.0f, -60.0f - 40.0f));
  EXPECT_FALSE(Has(Kinds(), "overlap"));
}

// A label cut short with an ellipsis loses words; a name the player gave
// has none of the game's to lose.
TEST_F(LayoutCheckTest, ALabelCutWithAnEllipsisIsReportedUnlessItIsThePlayersOwnName) {
  AddShrunkLabel(m_root, "Needs and moods change faster", engine::Vec2(-150.0f, -60.0f));
  EXPECT_EQ(Kinds(), std::vector<std::string>{"cut"});
  const std::vector<layout::Fault> faults = layout::CheckWindow(m_root, m_back, m_settings);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults[0].detail.find("\u2026"), std::string::npos) << faults[0].detail;
  m_settings.playersOwn = [](const std::string& text) { return text == "Needs and moods change faster"; };
  EXPECT_EQ(Kinds(), std::vector<std::string>{});
}

// A slider's knob may stand anywhere on its bar; a check box, a text field
// or a button takes clicks where a text stands. A button's own caption, or
// a text lying wholly on it, is what the button says.
TEST_F(LayoutCheckTest, AControlOnATextIsReported) {
  struct Case {
    std::string name;
    std::function<void()> build;
    std::vector<std::string> kinds;
  };
  // A filter box, and a row's name whose ink top stands `gap` pixels under
  // the box's bottom (negative: in the box), ending left of the field's own
  // text ("Filter..."), under the box's left part.
  const auto rowUnderFilter = [this](float gap) {
    engine::ui::TextField* field = m_factory.CreateTextField(m_root, "UIChoiceTextBoxMedium", "Filter...",
                                                             engine::Vec2(60.0f, -60.0f), engine::Vec2(0.5f, 0.5f));
    Step();
    const engine::Rect box = layout::ScreenRect(UIFactory::GetTextFieldArea(field));
    engine::Label* name = AddLabel("Opening:", engine::Vec2(-20.0f, -150.0f));
    name->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    Step();
    const engine::Rect ink = name->getNodeToWorldTransform().applyToRect(name->getInkBox());
    const engine::Rect text = layout::ScreenRect(field);
    name->setPosition(name->getPosition() + engine::Vec2(text.getMinX() - 6.0f - ink.getMaxX(),
                                                         box.getMinY() - gap - ink.getMaxY()));
  };
  const std::vector<Case> cases = {
      {"a slider with its title and figure clear of the knob",
       [&] {
         auto slider = m_factory.CreateSlider(m_root, 100, 50.0f, 0.0f, 1.0f, 3, 1, "Priority",
                                              engine::Vec2(-100.0f, -100.0f), "", "UISliderBarShort", "UISliderBall");
         slider->a_titleLabel->setPositionY(40.0f);
         slider->a_valueLabel->setPositionY(40.0f);
       },
       {}},
      {"a slider whose figure sits on the knob's travel",
       [&] {
         auto slider = m_factory.CreateSlider(m_root, 100, 50.0f, 0.0f, 1.0f, 3, 1, "Amount",
                                              engine::Vec2(-100.0f, -100.0f), "", "UISliderBarShort", "UISliderBall");
         slider->a_titleLabel->setPositionY(40.0f);
         slider->a_valueLabel->setPosition(engine::Vec2(slider->a_slider->getContentSize().width * 0.5f,
                                                        slider->a_slider->getContentSize().height * 0.5f));
       },
       {"control over text"}},
      {"a label running into the next check box",
       [&] {
         AddLabel("Strong-minded", engine::Vec2(-180.0f, -100.0f))->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
         m_factory.CreateImageCheckBox(m_root, engine::Vec2(-60.0f, -100.0f), "UICheckEmpty", "UICheckFull");
       },
       {"control over text"}},
      {"a label running partly into a button",
       [&] {
         AddLabel("Research the company", engine::Vec2(-180.0f, -100.0f))->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
         AddButtonBack(engine::Vec2(40.0f, -100.0f), engine::Size(60.0f, 30.0f));
       },
       {"control over text"}},
      {"a figure lying wholly on a button",
       [&] {
         AddButtonBack(engine::Vec2(-60.0f, -100.0f), engine::Size(160.0f, 40.0f));
         AddLabel("13%", engine::Vec2(-60.0f, -100.0f));
       },
       {}},
      {"a button's own caption",
       [&] {
         m_factory.CreateButton(m_root, 0, true, false, true, false, 0.075f, "UIButtonActivate96x36", "", "Close",
                                engine::Vec2(-60.0f, -100.0f));
       },
       {}},
      // A list's first row grown upward under the filter box above the list:
      // the box, not only the field's own short text, is what the player clicks.
      {"a row's name running under the filter box", [&] { rowUnderFilter(-8.0f); },
       {"picture on text", "control over text"}},
      {"a row's name clear under the filter box", [&] { rowUnderFilter(12.0f); }, {}},
  };
  for (const Case& c : cases) {
    NewFrame();
    c.build();
    EXPECT_EQ(Kinds(), c.kinds) << c.name;
  }
}

// A control across its frame's border, a text field out of its frame, a
// frame larger than the screen, and a frame far larger than what it holds.
TEST_F(LayoutCheckTest, ControlsAndFieldsOutOfTheirFrameAndFramesOfTheWrongSizeAreReported) {
  struct Case {
    std::string name;
    engine::Size frame;
    std::function<void()> build;
    std::vector<std::string> kinds;
    bool margins = false;  // whether the margins are looked at
  };
  const std::vector<Case> cases = {
      {"a check box across the frame's left border", engine::Size(400.0f, 300.0f),
       [&] { m_factory.CreateImageCheckBox(m_root, engine::Vec2(-200.0f, -100.0f), "UICheckEmpty", "UICheckFull"); },
       {"straddles frame"}},
      {"a text field above its frame", engine::Size(400.0f, 300.0f),
       [&] {
         m_factory.CreateTextField(m_root, "", "Name", engine::Vec2(0.0f, 40.0f), engine::Vec2(0.5f, 0.5f))
             ->setString("Eelworks");
       },
       {"field outside frame"}},
      {"a frame wider than the screen", engine::Size(1400.0f, 300.0f), [] {}, {"larger than screen"}},
      {"rows filling their frame", engine::Size(400.0f, 140.0f),
       [&] {
         AddLabel("Savings at the harbour office", engine::Vec2(0.0f, -40.0f));
         AddLabel("A loan for the household boat", engine::Vec2(0.0f, -100.0f));
       },
       {}, true},
      {"a tall frame with two short rows", engine::Size(400.0f, 600.0f),
       [&] {
         AddLabel("Savings at the harbour office", engine::Vec2(0.0f, -40.0f));
         AddLabel("A loan for the household boat", engine::Vec2(0.0f, -100.0f));
       },
       {"empty margin"}, true},
  };
  m_settings.contentMargin = 32.5f;
  for (const Case& c : cases) {
    m_settings.rowHeight = c.margins ? 36.0f : 0.0f;
    NewFrame(c.frame);
    m_root->setPosition(640.0f, c.frame.height > 400.0f ? 660.0f : 600.0f);
    c.build();
    EXPECT_EQ(Kinds(), c.kinds) << c.name;
  }
}

// A tip's text runs out of a frame too small for it; a tip covering a
// button of the window that asked for it hides the button, unless it is the
// very button under the pointer.
TEST_F(LayoutCheckTest, ATipCutShortOrCoveringItsWindowsControlsIsReported) {
  engine::ui::Layout* tip = engine::ui::Layout::create();
  m_layer->addChild(tip);
  tip->setPosition(engine::Vec2(400.0f, 400.0f));
  engine::Sprite* frame = m_factory.CreateSprite(tip, false, 0, "UIBackTooltip", engine::Vec2());
  frame->setScale(1.0f);
  frame->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
  frame->setContentSize(engine::Size(640.0f, 120.0f));
  m_factory.CreateRichText(frame, false, "A course of three months\nat the school by the ferry", "Mono", engine::Vec2());
  NewFrame();  // the window the tip tells about, with a button under the tip
  engine::Sprite* close = AddButtonBack(engine::Vec2(0.0f, -350.0f), engine::Size(96.0f, 36.0f));
  Step();
  const engine::Vec2 pointer(400.0f, 420.0f);
  EXPECT_TRUE(layout::CheckTooltip(tip, frame, m_root, pointer, m_settings).empty())
      << layout::Describe(layout::CheckTooltip(tip, frame, m_root, pointer, m_settings));

  close->setPosition(engine::Vec2(-240.0f, -250.0f));  // under the tip's frame
  Step();
  std::vector<layout::Fault> faults = layout::CheckTooltip(tip, frame, m_root, pointer, m_settings);
  ASSERT_EQ(faults.size(), 1u) << layout::Describe(faults);
  EXPECT_EQ(faults[0].kind, "tip over control");
  const engine::Vec2 onClose = close->convertToWorldSpace(engine::Vec2(48.0f, 18.0f));
  EXPECT_TRUE(layout::CheckTooltip(tip, frame, m_root, onClose, m_settings).empty());

  frame->setContentSize(engine::Size(60.0f, 20.0f));
  Step();
  faults = layout::CheckTooltip(tip, frame, nullptr, pointer, m_settings);
  ASSERT_FALSE(faults.empty());
  EXPECT_EQ(faults[0].kind, "tip cut");
}

TEST_F(LayoutCheckTest, TextsLeftUnfilledAreReported) {
  struct Case {
    std::string text;
    std::vector<std::string> kinds;
  };
  const std::vector<Case> cases = {
      {"Thought of PERSONNAME", {"placeholder shown"}},
      {"For FIRMNAME at MONEY", {"placeholder shown"}},
      {"Compatibility {50%}", {"placeholder shown"}},
      {"Press PG_UP to speed up", {"key shown"}},
      {"Shown as tipFirstJob here", {"key shown"}},
      {"ERROR: the file is missing", {}},
      {"The 2024 fair at the harbour", {}},
  };
  for (const Case& c : cases) {
    NewFrame();
    AddLabel(c.text, engine::Vec2(-190.0f, -60.0f))->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    EXPECT_EQ(Kinds(), c.kinds) << c.text;
  }
}

// A frame draws a line along its edges inside its box (a timber edge and a
// plank line, read from its picture): a title on the top line, or a button
// sitting on the bottom line, stand on the frame's line though they are
// inside its box; a part clear of the line is not reported.
TEST_F(LayoutCheckTest, APartOnTheLineAFrameDrawsAlongItsEdgeIsReported) {
  struct Case {
    std::string name;
    std::function<void()> build;
    std::vector<std::string> kinds;
  };
  const auto label = [this](const std::string& text, float y) {
    AddLabel(text, engine::Vec2(-100.0f, y))->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
  };
  const std::vector<Case> cases = {
      {"a title reaching onto the top line", [&] { label("Tutorial", 2.0f); }, {"on frame line"}},
      {"a title under the top line", [&] { label("Tutorial", -24.0f); }, {}},
      {"a button sitting on the bottom line",
       [&] { AddButtonBack(engine::Vec2(0.0f, -282.0f), engine::Size(96.0f, 30.0f)); }, {"on frame line"}},
      {"a button across the bottom edge",
       [&] { AddButtonBack(engine::Vec2(0.0f, -300.0f), engine::Size(96.0f, 30.0f)); }, {"straddles frame"}},
      {"a button inside the frame", [&] { AddButtonBack(engine::Vec2(0.0f, -250.0f), engine::Size(96.0f, 30.0f)); }, {}},
  };
  for (const Case& c : cases) {
    NewFrame();
    m_back->setCenterRectNormalized(engine::Rect(0.1f, 0.1f, 0.8f, 0.8f));
    c.build();
    EXPECT_EQ(Kinds(), c.kinds) << c.name;
  }
}

// Two controls of one window on each other (two option buttons a step
// narrower than their backs) take each other's clicks; a button holding its
// icon, and buttons that only come close, are fine.
TEST_F(LayoutCheckTest, TwoControlsOnEachOtherAreReported) {
  struct Case {
    std::string name;
    std::function<void()> build;
    std::vector<std::string> kinds;
  };
  // A tab button over the left end of a filter box, its bottom `gap` pixels
  // above the box's top (negative: on the box), well clear of the field's
  // own short text ("Filter...") in the box's middle.
  const auto tabOverFilter = [this](float gap) {
    engine::ui::TextField* field = m_factory.CreateTextField(m_root, "UIChoiceTextBoxMedium", "Filter...",
                                                             engine::Vec2(0.0f, -150.0f), engine::Vec2(0.5f, 0.5f));
    Step();
    const engine::Rect box = layout::ScreenRect(UIFactory::GetTextFieldArea(field));
    const engine::Rect text = layout::ScreenRect(field);
    const engine::Size tab(64.0f, 64.0f);
    const float right = box.getMinX() + 20.0f;
    ASSERT_LT(right + 4.0f, text.getMinX()) << "the tab would stand over the field's text";
    const engine::Vec2 screen(right - tab.width * 0.5f, box.getMaxY() + gap + tab.height * 0.5f);
    AddButtonBack(screen - m_root->getPosition(), tab);
  };
  const std::vector<Case> cases = {
      // The box, not only the field's own text, is what the player sees and clicks.
      {"a tab button reaching 3 px onto the filter box under it", [&] { tabOverFilter(-3.0f); },
       {"control on control"}},
      {"a tab button 3 px above the filter box", [&] { tabOverFilter(3.0f); }, {}},
      {"two option buttons 8 px on each other",
       [&] {
         AddButtonBack(engine::Vec2(-40.0f, -100.0f), engine::Size(43.0f, 43.0f));
         AddButtonBack(engine::Vec2(-5.0f, -100.0f), engine::Size(43.0f, 43.0f));
       },
       {"control on control"}},
      {"two option buttons 3 px apart",
       [&] {
         AddButtonBack(engine::Vec2(-40.0f, -100.0f), engine::Size(43.0f, 43.0f));
         AddButtonBack(engine::Vec2(6.0f, -100.0f), engine::Size(43.0f, 43.0f));
       },
       {}},
      {"a check box on a slider's travel",
       [&] {
         m_factory.CreateSlider(m_root, 100, 50.0f, 0.0f, 1.0f, 3, 1, "", engine::Vec2(-100.0f, -100.0f), "",
                                "UISliderBarShort", "UISliderBall");
         m_factory.CreateImageCheckBox(m_root, engine::Vec2(-100.0f, -100.0f), "UICheckEmpty", "UICheckFull");
       },
       {"control on control"}},
  };
  for (const Case& c : cases) {
    NewFrame();
    c.build();
    EXPECT_EQ(Kinds(), c.kinds) << c.name;
  }
}

// A sign drawn under part of a figure (a trend chevron on its last digit)
// hides that part; a figure on its bar reads, whatever the bar's fill.
TEST_F(LayoutCheckTest, ASignUnderPartOfAFigureIsReported) {
  const auto picture = [this](const engine::Vec2& at, const engine::Size& size) {
    engine::Sprite* sprite = m_factory.CreateSprite(m_root, false, 0, "UIBackAssets", at);
    sprite->setScale(1.0f);
    sprite->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    sprite->setContentSize(size);
    return sprite;
  };
  const auto figure = [this] {
    AddLabel("1000", engine::Vec2(-100.0f, -100.0f))->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  };
  struct Case {
    std::string name;
    std::function<void()> build;
    std::vector<std::string> kinds;
  };
  const std::vector<Case> cases = {
      {"a chevron under the last digit",
       [&] {
         picture(engine::Vec2(-70.0f, -100.0f), engine::Size(20.0f, 20.0f));
         figure();
       },
       {"picture on text"}},
      {"a chevron beside the figure",
       [&] {
         picture(engine::Vec2(-130.0f, -100.0f), engine::Size(20.0f, 20.0f));
         figure();
       },
       {}},
      {"a figure on its bar, half filled",
       [&] {
         picture(engine::Vec2(-110.0f, -100.0f), engine::Size(120.0f, 24.0f));
         picture(engine::Vec2(-110.0f, -100.0f), engine::Size(70.0f, 24.0f));
         figure();
       },
       {}},
  };
  for (const Case& c : cases) {
    NewFrame();
    c.build();
    EXPECT_EQ(Kinds(), c.kinds) << c.name;
  }
}

// A window two-thirds of the screen high holding three rows at its top and
// its Close at the bottom: no side's margin is wide, but the room between
// is empty, whatever faint picture fills it. Rows that fill the window, or a
// short window, leave no room.
TEST_F(LayoutCheckTest, AnEmptyRoomInsideAFrameIsReportedWhateverFaintPictureFillsIt) {
  m_settings.contentMargin = 32.5f;
  m_settings.rowHeight = 36.0f;
  const auto rows = [this](int count) {
    for (int i = 0; i < count; ++i) {
      AddLabel("Handcart " + std::to_string(i + 1), engine::Vec2(-190.0f, -50.0f - 40.0f * i))
          ->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
      AddLabel("-306.55 mk", engine::Vec2(190.0f, -50.0f - 40.0f * i))->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
    }
  };
  const auto close = [this](float height) { AddButtonBack(engine::Vec2(0.0f, 40.0f - height), engine::Size(96.0f, 36.0f)); };
  struct Case {
    std::string name;
    float height;
    std::function<void()> build;
    std::vector<std::string> kinds;
  };
  const std::vector<Case> cases = {
      {"three rows and Close in a tall window", 480.0f,
       [&] {
         engine::Sprite* mark = m_factory.CreateSprite(m_root, false, -1, "UIBackAssets", engine::Vec2(0.0f, -260.0f));
         mark->setScale(1.0f);
         mark->setContentSize(engine::Size(400.0f, 300.0f));
         mark->setOpacity(6);
         rows(3);
         close(480.0f);
       },
       {"empty room"}},
      {"ten rows and Close", 480.0f, [&] { rows(10); close(480.0f); }, {}},
      {"three rows and Close in a short window", 220.0f, [&] { rows(3); close(220.0f); }, {}},
  };
  for (const Case& c : cases) {
    NewFrame(engine::Size(460.0f, c.height));
    m_root->setPosition(640.0f, 650.0f);
    c.build();
    EXPECT_EQ(Kinds(), c.kinds) << c.name;
  }
}

// A tooltip is looked at once it has grown and faded in whole.
TEST_F(LayoutCheckTest, ATipStillOpeningIsReported) {
  engine::ui::Layout* tip = engine::ui::Layout::create();
  m_layer->addChild(tip);
  tip->setPosition(engine::Vec2(400.0f, 400.0f));
  tip->setCascadeOpacityEnabled(true);
  engine::Sprite* frame = m_factory.CreateSprite(tip, false, 0, "UIBackTooltip", engine::Vec2());
  frame->setScale(1.0f);
  frame->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
  frame->setContentSize(engine::Size(300.0f, 80.0f));
  m_factory.CreateRichText(frame, false, "Opens the shop", "Mono", engine::Vec2(150.0f, 40.0f));
  tip->setOpacity(40);
  tip->runAction(engine::FadeIn::create(1.0f));
  Step();
  std::vector<layout::Fault> faults = layout::CheckTooltip(tip, frame, nullptr, engine::Vec2(), m_settings);
  ASSERT_EQ(faults.size(), 1u) << layout::Describe(faults);
  EXPECT_EQ(faults[0].kind, "tip not whole");
  tip->stopAllActions();
  tip->setOpacity(255);
  Step();
  faults = layout::CheckTooltip(tip, frame, nullptr, engine::Vec2(), m_settings);
  EXPECT_TRUE(faults.empty()) << layout::Describe(faults);
}

TEST_F(LayoutCheckTest, HiddenNodesAreNotLookedAt) {
  AddLabel("Spilled row", engine::Vec2(-150.0f, -340.0f))->setVisible(false);
  EXPECT_EQ(Kinds(), std::vector<std::string>{});
}

// The form: each case builds one small window, and the check names the
// fault it shows, or nothing for its mended twin.
TEST_F(LayoutCheckTest, FaultsOfFormAreReportedAndTheirMendedTwinsPass) {
  struct Case {
    std::string what;
    std::function<void()> build;
    std::vector<std::string> kinds;
  };
  // A place's picture with an answer button `gap` pixels under it.
  const auto pictureOverButton = [this](float gap) {
    engine::Sprite* picture = m_factory.CreateSprite(m_root, false, 0, "UIItemTitle", engine::Vec2(0.0f, -100.0f));
    picture->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    picture->setScale(1.0f);
    const float bottom = -100.0f;
    engine::Sprite* yes = AddButtonBack(engine::Vec2(0.0f, bottom - gap - 18.0f), engine::Size(96.0f, 36.0f));
    engine::Label* caption = m_factory.CreateCentredLabel(yes, false, "Yes", engine::Vec2());
    caption->setScale(0.4f);
  };
  // A chosen row's glow round a label, or across its upper half.
  const auto glowAround = [this](bool whole) {
    engine::Label* label = AddLabel("Talk with the boss", engine::Vec2(-100.0f, -150.0f));
    label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    Step();
    const engine::Rect ink = layout::ScreenRect(label);
    engine::Sprite* glow = m_factory.CreateSprite(m_root, false, 0, "UIGlowTab", engine::Vec2(-112.0f, -150.0f));
    glow->setScale(1.0f);
    glow->setAnchorPoint(engine::Vec2(0.0f, whole ? 0.5f : 0.0f));
    glow->setContentSize(engine::Size(ink.size.width + 24.0f, ink.size.height + 24.0f));
  };
  // A ware's name and its price on one line, `gap` pixels of ink apart.
  const auto nameAndPrice = [this](float gap) {
    engine::Label* name = AddLabel("Rye bread", engine::Vec2(-150.0f, -100.0f));
    name->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    Step();
    const engine::Rect ink = name->getNodeToWorldTransform().applyToRect(name->getInkBox());
    engine::Label* price = AddLabel("3.20", engine::Vec2(0.0f, -100.0f));
    price->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    Step();
    const engine::Rect priceInk = price->getNodeToWorldTransform().applyToRect(price->getInkBox());
    price->setPositionX(price->getPositionX() + ink.getMaxX() + gap - priceInk.getMinX());
  };
  // A save's name typed in a field on its box, the box `width` wide.
  const auto field = [this](float width) {
    engine::Sprite* box = m_factory.CreateSprite(m_root, false, -1, "UIChoiceTextBoxMedium", engine::Vec2(0.0f, -150.0f));
    box->setScale(1.0f);
    box->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    box->setContentSize(engine::Size(width, 40.0f));
    engine::ui::TextField* entry =
        m_factory.CreateTextField(m_root, "", "Name of the save", engine::Vec2(0.0f, -150.0f), engine::Vec2(0.5f, 0.5f));
    entry->setString("Name of the save");
  };
  // A long name beside its row, shrunk to `share` of the size it was made at.
  const auto shrunk = [this](float share) {
    engine::Label* label = AddLabel("Lamp oil, water and peat", engine::Vec2(-150.0f, -100.0f));
    label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    label->setUnshrunkScale(label->getScale());
    label->setScale(label->getScale() * share);
  };
  // A money figure wrapped in a narrow line: its unit joined to it by a
  // no-break space, or by a plain one.
  const auto money = [this](const std::string& join) {
    engine::Label* label = AddLabel("Limit 1,250.00 / 4,000.00" + join + "mk", engine::Vec2(-150.0f, -100.0f));
    label->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    label->setMaxLineWidth(label->getContentSize().width - 4.0f);
  };
  m_settings.units = {"mk"};
  const std::vector<Case> cases = {
      {"a button right under a picture", [&] { pictureOverButton(0.0f); }, {"touches picture"}},
      {"a button clear of the picture", [&] { pictureOverButton(12.0f); }, {}},
      {"a glow across a label", [&] { glowAround(false); }, {"picture on text", "line through text"}},
      {"a glow round a label", [&] { glowAround(true); }, {}},
      {"a name running into its price", [&] { nameAndPrice(1.0f); }, {"no gap"}},
      {"a name and its price apart", [&] { nameAndPrice(24.0f); }, {}},
      {"a field's text past its box", [&] { field(120.0f); }, {"field cut"}},
      {"a field's text inside its box", [&] { field(360.0f); }, {}},
      // A name shrunk to fit its row on one line, still readable, is how the factory fits names.
      {"a long name fitted in smaller type", [&] { shrunk(0.6f); }, {}},
      {"a unit on a line of its own", [&] { money(" "); }, {"unit alone"}},
      {"a unit joined to its figure", [&] { money("\xC2\xA0"); }, {}},
  };
  for (const Case& c : cases) {
    NewFrame();
    c.build();
    EXPECT_EQ(Kinds(), c.kinds) << c.what;
  }
}

}  // namespace
