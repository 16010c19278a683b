// The list pager, sliders with their display modes and fine steps, check
// boxes, text fields and the filter box's double release.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "core/TimerM.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/CheckBox.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/TextField.h"
#include "tests/ui/framework/WidgetFixture.h"
#include "ui/framework/FrameFit.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIParent.h"
#include "ui/framework/UIScroll.h"
#include "ui/framework/UISlider.h"
#include "world/InfoGen.h"
#include "scene/InputM.h"
#include "scene/KeyMap.h"

namespace {

using WidgetsTest = WidgetTest;

// The items of a list of that length that the pager keeps on its page.
std::vector<int> ItemsShown(UIScroll& pager, int count) {
  std::vector<int> shown;
  pager.ResetCounters();
  for (int i = 0; i < count; ++i) {
    if (pager.ScrollNextItem()) shown.push_back(i);
  }
  return shown;
}

TEST_F(WidgetsTest, ThePagerShowsALongListAPageAtATime) {
  std::shared_ptr<UIScroll> pager = m_factory.CreateScroll(m_layer, 0, 0, engine::Vec2(640.0f, 100.0f));
  const engine::Sprite* previous = pager->GetPreviousButton()->a_back;
  const engine::Sprite* next = pager->GetNextButton()->a_back;
  // The arrows sit either side of the origin, 10 pixels apart.
  EXPECT_FLOAT_EQ(previous->getPosition().x, -(0.5f * 40.0f + 5.0f));
  EXPECT_FLOAT_EQ(next->getPosition().x, 0.5f * 40.0f + 5.0f);

  pager->ScrollSetItems(25, 10, &m_factory);
  EXPECT_EQ(pager->GetLastPage(), 2);
  EXPECT_TRUE(next->isVisible());
  EXPECT_EQ(ItemsShown(*pager, 25), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(previous->getOpacity(), 63);  // greyed on the first page
  EXPECT_EQ(next->getOpacity(), 255);

  const engine::Vec2 nextArrow(640.0f + 25.0f, 100.0f);
  Click(nextArrow);
  Click(nextArrow);
  EXPECT_EQ(pager->GetCurrentPage(), 2);
  EXPECT_EQ(ItemsShown(*pager, 25), (std::vector<int>{20, 21, 22, 23, 24}));
  EXPECT_EQ(next->getOpacity(), 63);
  EXPECT_EQ(previous->getOpacity(), 255);
  Click(nextArrow);  // a greyed arrow still takes the click but turns no page
  EXPECT_EQ(pager->GetCurrentPage(), 2);

  // The list shrinks to 12 items: page 1 is the last.
  pager->ScrollSetItems(12, 10, &m_factory);
  EXPECT_EQ(pager->GetCurrentPage(), 1);
  EXPECT_EQ(ItemsShown(*pager, 12), (std::vector<int>{10, 11}));

  // One page or none: no arrows, every item shown.
  for (int count : {0, 10}) {
    pager->ScrollSetItems(count, 10, &m_factory);
    EXPECT_FALSE(previous->isVisible());
    EXPECT_FALSE(next->isVisible());
    EXPECT_EQ(static_cast<int>(ItemsShown(*pager, count).size()), count);
  }
  Click(nextArrow);  // a hidden pager takes no click
  EXPECT_EQ(pager->GetCurrentPage(), 0);
}

TEST_F(WidgetsTest, SlidersShowTheirValueInTheirModeAndSwitchToFineSteps) {
  std::shared_ptr<UISlider> slider = m_factory.CreateSlider(m_layer, 100, 250.0f, 0.0f, 10.0f, 3, 1, "Hours",
                                                            engine::Vec2(400.0f, 300.0f), "US", "UISliderBarLong",
                                                            "UISliderBall");
  EXPECT_EQ(slider->a_slider->getPercent(), 25);
  EXPECT_EQ(slider->a_valueLabel->getString(), "250");
  EXPECT_EQ(slider->a_titleLabel->getString(), "Hours");

  InfoGen bundle;
  bundle.a_uiFactory = &m_factory;
  std::shared_ptr<UIButton> shrink = m_factory.AddSliderShrinkButton(bundle, slider, m_layer, 3, "US", 1);
  // Off: shaded a little, never a dark square.
  EXPECT_EQ(shrink->a_back->getColor(), engine::Color3B(196, 196, 196));
  Click(shrink->a_back->getPosition());
  EXPECT_TRUE(slider->a_fineSteps);
  EXPECT_EQ(slider->a_slider->getPercent(), 25);
  EXPECT_EQ(slider->a_valueLabel->getString(), "12");  // 25 x 0.5, truncated
  EXPECT_EQ(shrink->a_back->getColor(), engine::Color3B::WHITE);
  Click(shrink->a_back->getPosition());
  EXPECT_EQ(slider->a_valueLabel->getString(), "250");

  const struct {
    float value;
    int mode;
    const char* text;
  } modes[] = {{12.346f, 1, "12.35%"}, {1.5f, 4, "x1.50"}, {250.0f, 3, "250"}, {250.0f, 0, ""}, {250.0f, 7, ""},
               {123456.0f, 2, "$1,234.56"}};
  for (const auto& m : modes) EXPECT_EQ(SliderValueText(m.value, m.mode, 1, "US"), m.text) << m.mode;

  // Without a mode the value stays empty and nothing follows the drag.
  std::shared_ptr<UISlider> plain =
      m_factory.CreateSlider(m_layer, 10, 3.0f, 0.0f, 1.0f, 0, 1, "", {}, "US", "", "");
  EXPECT_EQ(plain->a_valueLabel->getString(), "");
}

// A node's box on the screen.
engine::Rect OnScreen(const engine::Node* node) {
  const engine::Size size = node->getContentSize();
  const engine::Vec2 low = node->convertToWorldSpace(engine::Vec2());
  const engine::Vec2 high = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
  return engine::Rect(std::min(low.x, high.x), std::min(low.y, high.y), std::fabs(high.x - low.x),
                      std::fabs(high.y - low.y));
}

// The knob's box on the screen (the knob is drawn by its slider, not a child of it).
engine::Rect KnobOnScreen(const engine::ui::Slider& slider) {
  const engine::Size size = slider.getShownBall()->getContentSize();
  const engine::Vec2 middle = slider.getBallPosition();
  const engine::Vec2 low = slider.convertToWorldSpace(middle - engine::Vec2(size.width, size.height) * 0.5f);
  const engine::Vec2 high = slider.convertToWorldSpace(middle + engine::Vec2(size.width, size.height) * 0.5f);
  return engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
}

TEST_F(WidgetsTest, ASlidersTitleAndFigureStandClearOfTheKnobWhereverItStandsAndALongTitleWrapsWhole) {
  const struct {
    const char* title;
    int mode;
    float step;
  } cases[] = {{"Amount", 2, 1000000.0f},
               {"Scrolling at the window's edge, and a good deal further than that", 4, 0.01f},
               {"Hours", 3, 1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    const engine::Vec2 at(640.0f, 360.0f);
    std::shared_ptr<UISlider> slider = m_factory.CreateSlider(m_layer, 100, 0.0f, 0.0f, c.step, c.mode, 1, c.title,
                                                              at, "US", "UISliderBarLong", "UISliderBall");
    InfoGen bundle;
    bundle.a_uiFactory = &m_factory;
    std::shared_ptr<UIButton> shrink = m_factory.AddSliderShrinkButton(bundle, slider, m_layer, c.mode, "US", 1);
    // The whole title, at its own size: never shrunk, never cut.
    EXPECT_EQ(slider->a_titleLabel->getString(), c.title);
    EXPECT_FLOAT_EQ(slider->a_titleLabel->getScale(), 0.5f);
    for (int percent : {0, 50, 100}) {
      slider->a_slider->setPercent(percent);
      FormatSliderValue(slider, c.mode, 1, "US");
      const engine::Rect knob = KnobOnScreen(*slider->a_slider);
      EXPECT_TRUE(Apart(knob, OnScreen(slider->a_titleLabel))) << percent;
      EXPECT_TRUE(Apart(knob, OnScreen(slider->a_valueLabel))) << percent;
      EXPECT_TRUE(Apart(knob, OnScreen(shrink->a_back))) << percent;
      EXPECT_TRUE(Apart(OnScreen(slider->a_titleLabel), OnScreen(slider->a_valueLabel))) << percent;
    }
    // A title of more lines lowers the bar by them; the step to the next
    // slider of a column clears all of it.
    const float lineHeight = slider->a_titleLabel->getLineHeight() * 0.5f;
    const int lines = slider->a_titleLabel->getStringNumLines();
    EXPECT_EQ(lines > 1, std::string(c.title).size() > 40u);
    EXPECT_NEAR(slider->a_slider->getPositionY(), at.y - static_cast<float>(lines - 1) * lineHeight, 0.01f);
    const float top = OnScreen(slider->a_titleLabel).getMaxY();
    slider->a_slider->setPercent(0);
    const float foot = KnobOnScreen(*slider->a_slider).getMinY();
    EXPECT_NEAR(UIFactory::SliderHeight(*slider), top - foot, 0.5f);
    EXPECT_GT(m_factory.SliderRowStep(*slider, 10.0f), top - foot);
    EXPECT_NEAR(at.y - static_cast<float>(lines - 1) * lineHeight - UIFactory::SliderFoot(*slider), foot, 0.5f);
  }
}

// A frame fitted to a window's content holds its check boxes and the knobs
// of its sliders at either end of their bars, not only its labels and pictures.
TEST_F(WidgetsTest, AWindowsContentHoldsItsCheckBoxesAndItsSlidersKnobsWhereverTheyStand) {
  engine::Node* window = engine::Node::create();
  m_layer->addChild(window);
  engine::ui::CheckBox* box = m_factory.CreateImageCheckBox(window, {100.0f, 300.0f}, "UICheckEmpty", "UICheckFull");
  box->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  std::shared_ptr<UISlider> slider = m_factory.CreateSlider(window, 10, 0.0f, 0.0f, 1.0f, 3, 1, "Years",
                                                            {400.0f, 100.0f}, "US", "UISliderBarLong", "UISliderBall");
  const engine::Rect content = framefit::ContentBox(window, nullptr, {});
  const auto holds = [&content](const engine::Rect& inner) {
    return inner.getMinX() >= content.getMinX() - 0.01f && inner.getMaxX() <= content.getMaxX() + 0.01f &&
           inner.getMinY() >= content.getMinY() - 0.01f && inner.getMaxY() <= content.getMaxY() + 0.01f;
  };
  EXPECT_TRUE(holds(OnScreen(box)));
  for (int percent : {0, 10}) {
    slider->a_slider->setPercent(percent);
    EXPECT_TRUE(holds(KnobOnScreen(*slider->a_slider))) << percent;
  }
}

TEST_F(WidgetsTest, ACheckBoxTakesTheReleaseFromTheWidgetsBehindIt) {
  std::shared_ptr<UIButton> behind = m_factory.CreateButton(m_layer, 0, false, false, true, false, 0.0f,
                                                            "UIButtonTitle96x36", "", "", {500.0f, 500.0f});
  int behindClicks = 0;
  m_factory.CreateButtonListener(0, behind)->onMouseUp = [&](engine::EventMouse* event) {
    behindClicks += m_factory.IsLeftClick(event, behind->a_back, true);
  };
  const auto [box, icon] = m_factory.CreateCheckBox(false, m_layer, "UIIconWage", engine::Vec2(490.0f, 500.0f));
  EXPECT_EQ(icon->getPosition(), engine::Vec2(490.0f + 32.5f, 500.0f));
  EXPECT_FLOAT_EQ(icon->getScale(), 0.7f);
  Click(engine::Vec2(500.0f, 500.0f));
  EXPECT_TRUE(box->isSelected());
  EXPECT_EQ(behindClicks, 0);
}

TEST_F(WidgetsTest, TextFieldsMarkTypingAndForgetABlankEntry) {
  KeyMap keys;
  engine::ui::TextField* field = nullptr;
  m_factory.CreateTextFieldWithListener(field, m_layer, engine::Vec2(300.0f, 300.0f), &keys, "UIButtonTitle256x36",
                                        "Filter", engine::Vec2(0.5f, 0.5f));
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->getMaxLength(), 20);
  EXPECT_FLOAT_EQ(field->getScale(), 0.5f);
  field->attachWithIME();
  field->insertText("   ");
  EXPECT_TRUE(keys.m_isTyping);
  field->detachWithIME();
  EXPECT_EQ(field->getString(), "");
  field->attachWithIME();
  field->insertText(" a ");
  field->detachWithIME();
  EXPECT_EQ(field->getString(), " a ");
}

// A field's text stays inside its box, clear of the line the box draws:
// the box grows to hold its placeholder whole, and a typed text longer than
// the box shows its end, where the caret is, as a field scrolls.
TEST_F(WidgetsTest, AFieldsTextStaysInsideItsBox) {
  for (const float scale : {0.67f, 1.0f}) {
    SCOPED_TRACE(scale);
    m_options.a_uiScale = scale;
    engine::ui::TextField* field = m_factory.CreateTextField(m_layer, "UIChoiceTextBoxMedium", "Name of the save game",
                                                             engine::Vec2(300.0f, 300.0f), engine::Vec2(0.5f, 0.5f));
    const engine::Node* box = UIFactory::GetTextFieldArea(field);
    ASSERT_NE(box, field);
    const auto inside = [&] {
      const engine::Label* label = field->getRenderLabel();
      const engine::Rect text =
          (field->getNodeToWorldTransform() * label->getNodeToParentTransform())
              .applyToRect(engine::Rect(engine::Vec2(), label->getContentSize()));
      const engine::Rect room = box->getBoundingBox();
      return text.getMinX() >= room.getMinX() && text.getMaxX() <= room.getMaxX();
    };
    EXPECT_EQ(field->getRenderLabel()->getString(), "Name of the save game");
    EXPECT_TRUE(inside());
    // The box keeps its middle where it was put.
    EXPECT_NEAR(box->getBoundingBox().getMidX(), 300.0f, 0.01f);
    field->setMaxLength(40);
    field->setString("Autumn of the long marsh winter year");
    const std::string shown = field->getRenderLabel()->getString();
    EXPECT_TRUE(inside());
    EXPECT_LT(shown.size(), field->getString().size());
    EXPECT_EQ(field->getString().substr(field->getString().size() - shown.size()), shown);  // its end
    EXPECT_EQ(field->getString(), "Autumn of the long marsh winter year");  // what was typed is kept whole
  }
}

// The owner of a filter box counts its rebuilds.
class FilterPanel : public UIParent {
 public:
  void RefreshTab() override { ++m_refreshes; }
  int m_refreshes = 0;
};

TEST_F(WidgetsTest, TwoReleasesOverAFilterBoxCloseInTimeAndPlaceClearIt) {
  TimerM timers;
  InputM input;
  InfoGen bundle;
  bundle.a_timerM = &timers;
  bundle.a_inputM = &input;
  engine::ui::TextField* field = m_factory.CreateTextField(m_layer, "", "Filter", engine::Vec2(300.0f, 300.0f),
                                                           engine::Vec2(0.5f, 0.5f));
  field->setString("reeds and rushes");
  ASSERT_GT(field->getContentSize().width * 0.5f, 20.0f);
  FilterPanel panel;
  m_factory.AttachTextBoxListeners(field, &panel, bundle, "");
  const auto release = [this](const engine::Vec2& at, double secondsBefore) {
    m_factory.ClearLatches();
    m_runner->step(secondsBefore);
    Events().injectMouseUp(Button::BUTTON_LEFT, at.x, at.y);
    Step();
  };
  const struct {
    double secondsApart;
    float pixelsApart;
    bool clears;
  } cases[] = {{0.3, 10.0f, true}, {0.6, 10.0f, false}, {0.3, 25.0f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.secondsApart << " s, " << c.pixelsApart << " px");
    field->setString("reeds and rushes");
    panel.m_refreshes = 0;
    input.m_lastClickPoint = engine::Vec2();
    release(engine::Vec2(300.0f, 300.0f), 2.0);
    release(engine::Vec2(300.0f + c.pixelsApart, 300.0f), c.secondsApart);
    EXPECT_EQ(field->getString().empty(), c.clears);
    EXPECT_EQ(panel.m_refreshes, c.clears ? 1 : 0);
  }
}

}  // namespace
