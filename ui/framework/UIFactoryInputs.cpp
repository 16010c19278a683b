// Check boxes, text fields, sliders and the list pager.
#include <algorithm>
#include <cmath>

#include "core/MoneyText.h"
#include "core/OptionsData.h"
#include "core/TextConv.h"
#include "core/TimerM.h"
#include "core/XMLSheets.h"
#include "platform/engine/Event.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/CheckBox.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/TextField.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/framework/FrameFit.h"
#include "ui/framework/UIParent.h"
#include "ui/framework/UIScroll.h"
#include "ui/framework/UISlider.h"
#include "ui/framework/UITooltip.h"
#include "world/InfoGen.h"
#include "scene/InputM.h"
#include "scene/KeyMap.h"

namespace {

constexpr const char* kArtFolder = "art/ui/";
constexpr float kCheckIconOffset = 32.5f;
constexpr float kCheckIconScale = 0.7f;
constexpr int kTextFieldMaxLength = 20;
constexpr int kDoubleClickMs = 500;
constexpr float kDoubleClickDistance = 20.0f;
// The gap between the knob's top and the title and figure over the bar,
// and the share of the bar a title keeps whatever the figure beside it.
constexpr float kSliderLabelGap = 4.0f;
constexpr float kSliderLabelScale = 0.5f;  // labels are rendered at twice their shown size
constexpr float kSliderTitleShare = 0.5f;
// The least room between one slider of a column and the next.
constexpr float kSliderRowGap = 6.0f;
constexpr float kFineStep = 0.05f;
// The fine-step button stands this far past the knob at the bar's end, big
// enough for its arrows to read.
constexpr float kShrinkButtonGap = 6.0f;
// Large enough for its arrows to read at 1280x720; while fine steps are off
// its back is shaded a little, never dark.
constexpr float kShrinkButtonScale = 0.8f;
const engine::Color3B kShrinkOff(196, 196, 196);

std::string ArtPath(const std::string& name) { return kArtFolder + name + ".png"; }

// The top of the knob over the bar, in the slider's own space (the bar's top
// for a slider without a knob picture).
float SliderKnobTop(const engine::ui::Slider& bar) {
  const engine::Sprite* knob = bar.getShownBall();
  const float barTop = bar.getContentSize().height;
  if (!knob) return barTop;
  const float top = bar.getBallPosition().y + knob->getContentSize().height * std::fabs(knob->getScaleY()) * 0.5f;
  return std::max(barTop, top);
}

// The label's width with that text, at its own unscaled size; the label keeps its text.
float LabelWidthOf(engine::Label& label, const std::string& text) {
  const std::string kept = label.getString();
  label.setString(text);
  const float width = label.getContentSize().width;
  label.setString(kept);
  return width;
}

bool OnlyBlanks(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// A field without a back of its own takes clicks over this much room (design
// pixels), wherever the typed text ends.
const engine::Size kBareFieldArea(360.0f, 48.0f);
// A field's text keeps this far (in its box's picture units) inside the box's
// edges: clear of the line the box draws, its last letter reads whole.
constexpr float kFieldInset = 8.0f;

// A text field that takes the press over its whole box (its back, or the
// room of a bare field), not only over the text it shows: a field shows no
// more than what was typed, or its placeholder, and that may be a few
// letters, or nothing.
class EntryField final : public engine::ui::TextField {
 public:
  static EntryField* create(const std::string& placeholder, const std::string& fontName, int fontSize) {
    auto* field = new EntryField();
    field->init();
    field->autorelease();
    field->setPlaceHolder(placeholder);
    field->setFontName(fontName);
    field->setFontSize(fontSize);
    return field;
  }
  void SetArea(engine::Node* area) {
    m_area = area;
    m_drawnBox = dynamic_cast<engine::Sprite*>(area) != nullptr;
    FitPlaceholder();
    layoutParts();
  }
  engine::Node* GetArea() const { return m_area.get(); }
  bool hitTest(const engine::Vec2& worldPoint) const override {
    if (engine::ui::TextField::hitTest(worldPoint)) return true;
    if (!m_area || !m_area->isVisible()) return false;
    const engine::Size size = m_area->getContentSize();
    return engine::Rect(0.0f, 0.0f, size.width, size.height).containsPoint(m_area->convertToNodeSpace(worldPoint));
  }

 protected:
  // What the field shows stays inside the box it is typed in: a text
  // longer than the box shows its end, where the caret is, as a field
  // scrolls while the player types; the placeholder fits the box whole.
  void layoutParts() override {
    engine::ui::TextField::layoutParts();
    if (m_fitting || !m_drawnBox || !m_area) return;
    engine::Label* label = getRenderLabel();
    const float room = Room();
    if (!label || room <= 0.0f || label->getContentSize().width <= room) return;
    m_fitting = true;
    std::string shown = label->getString();
    while (!shown.empty() && label->getContentSize().width > room) {
      std::size_t cut = 1;
      while (cut < shown.size() && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80) ++cut;
      shown.erase(0, cut);
      label->setString(shown);
    }
    updateContentSizeFromRenderer();
    engine::ui::TextField::layoutParts();
    m_fitting = false;
  }

 private:
  EntryField() = default;
  // The width the text may take inside the box's line and padding, in the label's own units.
  float Room() const {
    const engine::Label* label = getRenderLabel();
    const float own = std::fabs(getScaleX() * (label ? label->getScaleX() : 1.0f));
    if (!m_area || own <= 0.0f) return 0.0f;
    const float box = m_area->getContentSize().width * std::fabs(m_area->getScaleX());
    return (box - 2.0f * kFieldInset * std::fabs(m_area->getScaleX())) / own;
  }
  // The box grows (never shrinks) to hold its placeholder whole; it keeps its middle.
  void FitPlaceholder() {
    auto* box = dynamic_cast<engine::Sprite*>(m_area.get());
    engine::Label* label = getRenderLabel();
    if (!box || !label || getPlaceHolder().empty()) return;
    const std::string kept = label->getString();
    label->setString(getPlaceHolder() + std::string(1, getCursorChar()));
    const float wanted = label->getContentSize().width;
    label->setString(kept);
    const float room = Room();
    if (room <= 0.0f || wanted <= room) return;
    const float areaScale = std::fabs(box->getScaleX());
    const float own = std::fabs(getScaleX() * label->getScaleX());
    if (areaScale <= 0.0f) return;
    // Its line keeps its drawn width: only the middle of the picture stretches.
    box->setCenterRectNormalized(kNineSliceCentre);
    box->setContentSize(engine::Size(box->getContentSize().width + (wanted - room) * own / areaScale,
                                     box->getContentSize().height));
  }
  engine::RefPtr<engine::Node> m_area;
  bool m_drawnBox = false;
  bool m_fitting = false;
};

}  // namespace

engine::Node* UIFactory::GetTextFieldArea(engine::ui::TextField* field) {
  const auto* entry = dynamic_cast<const EntryField*>(field);
  return entry && entry->GetArea() ? entry->GetArea() : field;
}

float UISlider::GetValue() const {
  const int percent = a_slider ? a_slider->getPercent() : 0;
  const float step = a_fineSteps ? a_step * kFineStep : a_step;
  return static_cast<float>(percent) * step + a_minimum;
}

std::string SliderValueText(float value, int mode, long long divisor, const std::string& currencyCode) {
  switch (mode) {
    case 1:
      return FloatToString(value, 2) + "%";
    case 2:
      return FormatMoneyInCurrency(static_cast<long long>(value), divisor, false, currencyCode, true);
    case 3:
      return IntToString(static_cast<int>(value));
    case 4:
      return "x" + FloatToString(value, 2);
    default:
      return "";
  }
}

void FormatSliderValue(const std::shared_ptr<UISlider>& slider, int mode, long long divisor,
                       const std::string& currencyCode) {
  if (!slider || !slider->a_valueLabel) return;
  slider->a_valueLabel->setString(SliderValueText(slider->GetValue(), mode, divisor, currencyCode));
}

// ---- Check boxes ----

engine::ui::CheckBox* UIFactory::CreateImageCheckBox(engine::Node* parent, const engine::Vec2& position,
                                                     const std::string& offImage, const std::string& onImage) {
  const std::string off = offImage.empty() ? "" : ArtPath(offImage);
  const std::string on = offImage.empty() ? "" : ArtPath(onImage);
  engine::ui::CheckBox* box = engine::ui::CheckBox::create(off, off, on, off, on);
  box->setPosition(position);
  box->setScale(GetUIScale());
  if (parent) parent->addChild(box);
  // A release over the box takes the frame's hit, so the widgets behind it
  // do not take the same release; ticking is the box's own.
  engine::EventListenerMouse* listener = CreateMouseListener(box, 0, 0, "");
  listener->onMouseUp = [this, box](engine::EventMouse* event) { HitTest(box, true, event->getLocationInView()); };
  return box;
}

std::pair<engine::ui::CheckBox*, engine::Sprite*> UIFactory::CreateCheckBox(bool selected, engine::Node* parent,
                                                                             const std::string& iconName,
                                                                             const engine::Vec2& position) {
  const float u = GetUIScale();
  engine::ui::CheckBox* box = CreateImageCheckBox(parent, position, "UICheckEmpty", "UICheckFull");
  box->setSelected(selected);
  box->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  engine::Sprite* icon =
      CreateSprite(parent, false, 0, iconName, position + engine::Vec2(kCheckIconOffset * u, 0.0f));
  icon->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  icon->setScale(kCheckIconScale * u);
  return {box, icon};
}

// ---- Text fields ----

engine::ui::TextField* UIFactory::CreateTextField(engine::Node* parent, const std::string& backName,
                                                  const std::string& placeholder, const engine::Vec2& position,
                                                  const engine::Vec2& anchor) {
  const float u = GetUIScale();
  const float textScale = m_optionsData ? m_optionsData->a_uiTextScale : 1.0f;
  EntryField* field = EntryField::create(placeholder, m_textFont.fontFilePath, static_cast<int>(textScale * 48.0f));
  field->setScale(0.5f * u);
  field->setPlaceHolderColor(engine::Color4B(0, 0, 0, 127));
  field->setTextColor(engine::Color4B(0, 0, 0, 255));
  field->setCursorEnabled(true);
  field->setCursorChar('|');
  field->setMaxLengthEnabled(true);
  field->setMaxLength(kTextFieldMaxLength);
  field->setPosition(position);
  field->setAnchorPoint(anchor);
  if (parent) parent->addChild(field);
  engine::Node* area = nullptr;
  if (!backName.empty()) {
    area = CreateSprite(parent, false, -1, backName, position);
  } else {
    area = engine::Node::create();
    area->setContentSize(kBareFieldArea);
    area->setScale(u);
    area->setPosition(position);
    if (parent) parent->addChild(area, -1);
  }
  area->setAnchorPoint(anchor);
  field->SetArea(area);
  return field;
}

void UIFactory::CreateTextFieldWithListener(engine::ui::TextField*& textField, engine::Node* parent,
                                            const engine::Vec2& position, KeyMap* keyMap,
                                            const std::string& backName, const std::string& placeholder,
                                            const engine::Vec2& anchor) {
  textField = CreateTextField(parent, backName, placeholder, position, anchor);
  engine::ui::TextField* field = textField;
  field->addEventListener([field, keyMap](engine::Ref*, engine::ui::TextField::EventType type) {
    if (type == engine::ui::TextField::EventType::INSERT_TEXT) {
      // The game's key shortcuts stand still while the player types.
      if (keyMap) keyMap->m_isTyping = true;
    } else if (type == engine::ui::TextField::EventType::DETACH_WITH_IME) {
      if (OnlyBlanks(field->getString())) field->setString("");
    }
  });
}

engine::EventListenerMouse* UIFactory::AttachTextBoxListeners(engine::ui::TextField* textField,
                                                              UIParent* ownerPanel, const InfoGen& bundle,
                                                              const std::string& tipKey) {
  engine::EventListenerMouse* listener = CreateMouseListener(textField, 0, 0, "");
  InputM* input = bundle.a_inputM;
  TimerM* timers = bundle.a_timerM;
  listener->onMouseUp = [this, textField, ownerPanel, input, timers](engine::EventMouse* event) {
    const engine::Vec2 mouse = event->getLocationInView();
    if (!HitTest(GetTextFieldArea(textField), true, mouse) || !input) return;
    // The time since the last release over any filter box, and where it was.
    const int since = timers ? timers->Lap(TimerM::kMilliseconds, "LeftClick") : 0;
    engine::Vec2& last = input->m_lastClickPoint;
    if (since > kDoubleClickMs) last = engine::Vec2();
    if (last == engine::Vec2()) {
      last = mouse;
      return;
    }
    if (since >= kDoubleClickMs) return;
    if ((last - mouse).length() < kDoubleClickDistance) {
      last = engine::Vec2();
      textField->setString("");
      if (ownerPanel) ownerPanel->RefreshTab();
    }
  };
  UI* ui = bundle.a_ui;
  XMLSheets* sheets = bundle.a_xmlSheets;
  listener->onMouseMove = [this, textField, ui, sheets, tipKey](engine::EventMouse* event) {
    if (!ui || !ui->m_tooltip || !sheets || !HitTest(GetTextFieldArea(textField), true, event->getLocationInView())) {
      return;
    }
    const std::string tip = (tipKey.empty() ? "" : sheets->Translate(tipKey) + "\n\n") +
                            sheets->Translate("doubleClickClearFilter");
    ui->m_tooltip->AttachTooltip(tip, 0.0f, 0.0f, -1, kTooltipWrap, GetTextFieldArea(textField));
  };
  return listener;
}

// ---- Sliders ----

std::shared_ptr<UISlider> UIFactory::CreateSlider(engine::Node* parent, int maxPercent, float value, float minimum,
                                                  float step, int mode, long long divisor, const std::string& title,
                                                  const engine::Vec2& position, const std::string& currencyCode,
                                                  const std::string& barImage, const std::string& ballImage) {
  const float u = GetUIScale();
  auto slider = std::make_shared<UISlider>();
  engine::ui::Slider* bar = engine::ui::Slider::create();
  if (!barImage.empty()) {
    bar->loadBarTexture(ArtPath(barImage));
    bar->loadProgressBarTexture(ArtPath(barImage));
    bar->loadSlidBallTextures(ArtPath(ballImage), ArtPath(ballImage + "Select"), ArtPath(ballImage));
  }
  bar->setPosition(position);
  bar->setScale(u);
  if (parent) parent->addChild(bar);
  slider->a_slider = bar;
  bar->setMaxPercent(maxPercent);
  // No caller makes a slider without a step; one starts at 0.
  bar->setPercent(step != 0.0f ? static_cast<int>(std::lround((value - minimum) / step)) : 0);
  slider->a_minimum = minimum;
  slider->a_step = step;

  const float width = bar->getContentSize().width;
  // The title and the figure stand on a line clear of the knob's whole
  // travel, so neither is ever under it; the title wraps upward in the room
  // the widest figure leaves it rather than shrink or lose its end.
  const float above = SliderKnobTop(*bar) + kSliderLabelGap;
  slider->a_titleLabel = CreateLabel(bar, false, 0, title, engine::Vec2(0.0f, above));
  slider->a_titleLabel->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  slider->a_titleLabel->setScale(kSliderLabelScale);
  slider->a_valueLabel = CreateLabel(bar, false, 0, "", engine::Vec2(width, above));
  slider->a_valueLabel->setAnchorPoint(engine::Vec2(1.0f, 0.0f));
  slider->a_valueLabel->setScale(kSliderLabelScale);
  const float widestFigure = std::max(
      LabelWidthOf(*slider->a_valueLabel, SliderValueText(minimum, mode, divisor, currencyCode)),
      LabelWidthOf(*slider->a_valueLabel, SliderValueText(minimum + step * static_cast<float>(maxPercent), mode,
                                                          divisor, currencyCode)));
  const float titleRoom = std::max(width * kSliderTitleShare, width - widestFigure * kSliderLabelScale - kSliderLabelGap);
  slider->a_titleLabel->setMaxLineWidth(titleRoom / kSliderLabelScale);
  // A title of more lines lowers the bar by them: the title's first line
  // stands where a one-line title would, and what follows moves down.
  const float lineHeight = slider->a_titleLabel->getLineHeight();
  const float extraLines = slider->a_titleLabel->getContentSize().height - lineHeight;
  if (lineHeight > 0.0f && extraLines > 0.0f) bar->setPositionY(position.y - extraLines * kSliderLabelScale * u);
  FormatSliderValue(slider, mode, divisor, currencyCode);

  if (mode > 0) {
    bar->addEventListener([this, slider, mode, divisor, currencyCode](engine::Ref*, engine::ui::Slider::EventType) {
      FormatSliderValue(slider, mode, divisor, currencyCode);
      // A drag across other widgets does not reach them in the same frame.
      m_hitNode = slider->a_slider;
    });
  }
  return slider;
}

namespace {

// The slider's knob foot and its labels' top in its own space.
std::pair<float, float> SliderSpan(const UISlider& slider) {
  const engine::ui::Slider* bar = slider.a_slider;
  if (!bar) return {0.0f, 0.0f};
  float foot = 0.0f;
  if (const engine::Sprite* knob = bar->getShownBall()) {
    foot = std::min(foot, bar->getBallPosition().y - knob->getContentSize().height * std::fabs(knob->getScaleY()) * 0.5f);
  }
  float top = bar->getContentSize().height;
  for (const engine::Label* label : {slider.a_titleLabel, slider.a_valueLabel}) {
    if (!label || label->getString().empty()) continue;
    const float height = label->getContentSize().height * std::fabs(label->getScaleY());
    top = std::max(top, label->getPositionY() + height * (1.0f - label->getAnchorPoint().y));
  }
  return {foot, top};
}

}  // namespace

float UIFactory::SliderHeight(const UISlider& slider) {
  const auto [foot, top] = SliderSpan(slider);
  return slider.a_slider ? (top - foot) * std::fabs(slider.a_slider->getScaleY()) : 0.0f;
}

float UIFactory::SliderFoot(const UISlider& slider) {
  const engine::ui::Slider* bar = slider.a_slider;
  if (!bar) return 0.0f;
  const float foot = SliderSpan(slider).first;
  const float anchorY = bar->getAnchorPoint().y * bar->getContentSize().height;
  return (anchorY - foot) * std::fabs(bar->getScaleY());
}

float UIFactory::SliderRowStep(const UISlider& slider, float designStep) const {
  const float u = GetUIScale();
  return std::max(designStep * u, SliderHeight(slider) + kSliderRowGap * u);
}

void UIFactory::PlaceLeftOfSlider(const UISlider& slider, const std::shared_ptr<UIButton>& button) const {
  if (!slider.a_slider || !button || !button->a_back || !button->a_back->getParent()) return;
  engine::Sprite* back = button->a_back;
  const engine::Rect travel =
      framefit::RectIn(slider.a_slider, framefit::SliderTravel(*slider.a_slider), back->getParent());
  const float right = travel.getMinX() - kShrinkButtonGap * GetUIScale();
  back->setPositionX(back->getPositionX() + right - back->getBoundingBox().getMaxX());
}

std::shared_ptr<UIButton> UIFactory::AddSliderShrinkButton(const InfoGen& bundle,
                                                           const std::shared_ptr<UISlider>& slider,
                                                           engine::Node* parent, int mode,
                                                           const std::string& currencyCode, long long divisor) {
  if (!slider || !slider->a_slider) return nullptr;
  const float u = GetUIScale();
  const engine::ui::Slider* bar = slider->a_slider;
  const engine::Sprite* knob = bar->getShownBall();
  const float knobHalf = knob ? knob->getContentSize().width * 0.5f : 0.0f;
  std::shared_ptr<UIButton> button = CreateButton(parent, 0, false, false, true, false, 0.075f, "UIItemTitle",
                                                  "UIIconSliderShrink", "", bar->getPosition());
  button->SetScale(kShrinkButtonScale, u);
  // Clear of the knob when it stands at the bar's right end.
  const float buttonHalf = button->a_back->getContentSize().width * kShrinkButtonScale * 0.5f;
  button->a_back->setPosition(
      bar->getPosition() +
      engine::Vec2((bar->getContentSize().width * 0.5f + knobHalf + kShrinkButtonGap + buttonHalf) * u, 0.0f));
  // Only the back greys while fine steps are off: the arrows on it stay bright enough to read.
  button->a_back->setCascadeColorEnabled(false);
  button->a_back->setColor(kShrinkOff);
  engine::Sprite* back = button->a_back;
  engine::EventListenerMouse* listener = CreateButtonListener(0, button);
  listener->onMouseUp = [this, back, slider, mode, divisor, currencyCode](engine::EventMouse* event) {
    if (!IsLeftClick(event, back, true)) return;
    slider->a_fineSteps = !slider->a_fineSteps;
    back->setColor(slider->a_fineSteps ? engine::Color3B::WHITE : kShrinkOff);
    // The percent stays: the shown value moves to the same percent of the finer range.
    FormatSliderValue(slider, mode, divisor, currencyCode);
  };
  UI* ui = bundle.a_ui;
  XMLSheets* sheets = bundle.a_xmlSheets;
  listener->onMouseMove = [this, back, ui, sheets](engine::EventMouse* event) {
    if (!ui || !ui->m_tooltip || !sheets || !HitTest(back, true, event->getLocationInView())) return;
    ui->m_tooltip->AttachTooltip(sheets->Translate("sliderSmallerIncements"), 0.0f, 0.0f, -1, kTooltipWrap, back);
  };
  return button;
}

// ---- List pager ----

std::shared_ptr<UIScroll> UIFactory::CreateScroll(engine::Node* parent, int firstPage, int lastPage,
                                                  const engine::Vec2& position) {
  std::shared_ptr<UIScroll> pager = UIScroll::Create(this, GetUIScale());
  pager->SetPageRange(firstPage, lastPage);
  pager->GetLayout()->setPosition(position);
  if (parent) parent->addChild(pager->GetLayout());
  return pager;
}
