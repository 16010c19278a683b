#include "ui/framework/UITooltip.h"

#include <algorithm>

#include "core/DebugLog.h"
#include "core/OptionsData.h"
#include "core/TextConv.h"
#include "platform/engine/Action.h"
#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RichText.h"
#include "ui/framework/UIFactory.h"
#include "scene/MyCam.h"

namespace {

const engine::Vec2 kNotShown(-999.0f, -999.0f);
constexpr float kOpenSeconds = 0.2f;
constexpr float kOpenStartScale = 0.25f;
constexpr double kMouseGap = 32.0;

}  // namespace

void UITooltip::CreateLayout() {
  UIParent::CreateLayout();
  CreateBackground("UIBackTooltip", m_root, engine::Vec2(0.5f, 1.0f));
  m_root->setGlobalZOrder(kGlobalZ);
  if (UIFactory* factory = m_infoGen.a_uiFactory) {
    // Fixed priority -1: heard before every widget's own listener.
    engine::EventListenerMouse* listener = factory->CreateMouseListener(m_background, 1, -1, "UITooltip");
    listener->onMouseMove = [this](engine::EventMouse* event) { OnMouseMove(event->getLocationInView()); };
    listener->onMouseUp = [this](engine::EventMouse*) { HideTooltip(); };
  }
  m_content = engine::ui::Layout::create();
  m_root->addChild(m_content);
}

void UITooltip::Update() {
  UIParent::Update();
  if (m_delayCount <= 0) return;
  --m_delayCount;
  const bool switchedOff = m_infoGen.a_optionsData && m_infoGen.a_optionsData->a_disableTooltip;
  if (m_delayCount == 0 && !switchedOff && !m_text.empty() && !IsUIParentVisible()) {
    BuildTooltip(m_text);
    SetVisible(true);
  }
}

void UITooltip::Open() {
  SetVisible(true);
  if (!m_root) return;
  const float u = UIScale();
  m_root->setScale(kOpenStartScale);
  m_root->runAction(engine::EaseIn::create(engine::ScaleTo::create(kOpenSeconds, u), 2.0f));
  m_root->setCascadeOpacityEnabled(true);
  m_root->setOpacity(0);
  m_root->runAction(engine::FadeIn::create(kOpenSeconds));
}

void UITooltip::AttachTooltip(const std::string& text, float offsetX, float offsetY, int delay, int wrapWidth) {
  if (delay == -1) delay = m_infoGen.a_optionsData ? m_infoGen.a_optionsData->a_tooltipTimer : 10;
  if (delay == 0) DebugLogText("WARNING: Setting tooltip delay to zero means it won't show up", text);
  m_text = text;
  m_offset = engine::Vec2(offsetX, offsetY);
  m_wrapChars = wrapWidth;
  m_delayCount = delay;
}

void UITooltip::HideTooltip() {
  m_text.clear();
  if (m_content) m_content->setPosition(0.0f, 0.0f);
  if (m_background) m_background->setPosition(0.0f, 0.0f);
  m_wrapChars = 0;
  SetVisible(false);
  ClearContent();
  m_delayCount = 0;
}

void UITooltip::BuildTooltip(const std::string& text) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory || !m_content) return;
  m_content->removeAllChildren();
  m_richText = nullptr;
  // A tip built without a width of its own (or after HideTooltip forgot it) wraps as a hover tip does,
  // not one character a line.
  const int wrap = m_wrapChars > 0 ? m_wrapChars : UIFactory::kTooltipWrap;
  const std::string wrapped = WrapText(text, wrap, "@#");
  engine::ui::RichText* richText = factory->CreateRichText(m_content, false, wrapped, "Mono",
                                                           engine::Vec2(0.0f, -0.25f * kTooltipMargin.width));
  richText->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
  m_richText = richText;
  const float u = UIScale() != 0.0f ? UIScale() : 1.0f;
  const engine::Size estimate = richText->getContentSize();
  const engine::Size frame((estimate.width * 1.05f + kTooltipMargin.width) * 0.5f / u,
                           (estimate.height * 1.05f + kTooltipMargin.height) * 0.5f / u);
  PlaceTooltip(frame);
  m_shownAt = MouseOnScreen();
  Open();
}

void UITooltip::PlaceTooltip(const engine::Size& frameSize) {
  if (!m_background || !m_root) return;
  m_background->setContentSize(frameSize);
  const double u = UIScale();
  const double width = frameSize.width * u * u;
  const double height = frameSize.height * u * u;
  const engine::Vec2 mouse = MouseOnScreen();
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  const double ox = m_offset.x;
  const double oy = m_offset.y;
  double x = mouse.x + u * ox * kMouseGap + ox * width / 2.0;
  double y = mouse.y + u * (oy - 1.0) * kMouseGap + oy * height / 2.0;
  // The frame's top stays inside the window and its bottom above the window's bottom edge.
  y = std::max(std::min(y, static_cast<double>(window.height)), height);
  x = std::min(std::max(x, width / 2.0), window.width - width / 2.0);
  m_root->setPosition(static_cast<float>(x), static_cast<float>(y));
}

void UITooltip::OnMouseMove(const engine::Vec2& mouse) {
  if (mouse.distance(m_shownAt) <= kHideDistance) return;
  m_shownAt = kNotShown;
  HideTooltip();
}

engine::Vec2 UITooltip::MouseOnScreen() const {
  return m_infoGen.a_myCam ? m_infoGen.a_myCam->m_mousePosition : engine::Vec2();
}
