#include "ui/framework/UITooltip.h"

#include <algorithm>
#include <cctype>

#include "core/DebugLog.h"
#include "core/OptionsData.h"
#include "core/TextConv.h"
#include "platform/engine/Action.h"
#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RichText.h"
#include "ui/framework/FrameFit.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIFactory.h"
#include "ui/hud/UITopDash.h"
#include "scene/MyCam.h"

namespace {

const engine::Vec2 kNotShown(-999.0f, -999.0f);
constexpr float kOpenSeconds = 0.2f;
constexpr float kOpenStartScale = 0.25f;
constexpr double kMouseGap = 32.0;
constexpr double kBarGap = 6.0;  // between the top bar's frame and a tip of it hung below

// The node and all that hold it are visible, and it is in the running scene.
bool IsDrawn(const engine::Node* node) {
  if (!node || !node->isRunning()) return false;
  for (const engine::Node* at = node; at; at = at->getParent()) {
    if (!at->isVisible()) return false;
  }
  return true;
}

// A shown window's frame on the screen (zero: it has none shown).
engine::Rect FrameOnScreen(const UIParent& window) {
  const engine::Node* back = window.GetBackground();
  return IsDrawn(back) ? framefit::BoxIn(back, nullptr) : engine::Rect();
}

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
    // While the mouse rested, the widget's window may have closed, or
    // another opened over it: its tip would tell of what is not seen.
    if (m_hovered && (!IsDrawn(m_hovered.get()) || IsCoveredAt(m_hovered.get(), MouseOnScreen()))) {
      HideTooltip();
      return;
    }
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

void UITooltip::AttachTooltip(const std::string& text, float offsetX, float offsetY, int delay, int wrapWidth,
                              engine::Node* hovered) {
  // What another window covers at the pointer is not what the player points at.
  if (hovered && IsCoveredAt(hovered, m_pointer)) return;
  m_hovered = hovered;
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
  m_hovered.reset();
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
  const std::string wrapped = WrapText(TipFace(text), wrap, "@#");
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

namespace {

// The line without its colour marks: "@RED@", a shade between two "#", "@@".
std::string WithoutColourMarks(const std::string& line) {
  std::string plain;
  for (std::size_t at = 0; at < line.size();) {
    if (line[at] == '@') {
      const std::size_t close = line.find('@', at + 1);
      if (close == std::string::npos) break;
      at = close + 1;
      if (at < line.size() && line[at] == '#') {
        const std::size_t shade = line.find('#', at + 1);
        at = shade == std::string::npos ? line.size() : shade + 1;
      }
      continue;
    }
    plain += line[at++];
  }
  return plain;
}

// " {25%}" becomes " (25%)": a share in braces reads as a gap left in the text.
std::string RoundShares(std::string line) {
  for (std::size_t open = line.find('{'); open != std::string::npos; open = line.find('{', open + 1)) {
    std::size_t end = open + 1;
    while (end < line.size() && (std::isdigit(static_cast<unsigned char>(line[end])) || line[end] == '.')) ++end;
    if (end == open + 1 || end + 1 >= line.size() || line[end] != '%' || line[end + 1] != '}') continue;
    line[open] = '(';
    line[end + 1] = ')';
  }
  return line;
}

}  // namespace

std::string UITooltip::TipFace(const std::string& text) {
  std::string face;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    const bool lastLine = end == std::string::npos;
    if (lastLine) end = text.size();
    std::string line = text.substr(start, end - start);
    const std::string plain = WithoutColourMarks(line);
    if (plain.size() >= 4 && plain.find_first_not_of('-') == std::string::npos) {
      line.clear();  // a separator: the entries it parts stand apart by an empty line
    } else if (plain.size() > 2 && plain.front() == '[' && plain.back() == ']' && line == plain) {
      line = "@GREY@" + plain.substr(1, plain.size() - 2) + "@@";  // a section's title
    } else {
      line = RoundShares(line);
    }
    face += line;
    if (!lastLine) face += '\n';
    start = end + 1;
  }
  return face;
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
  // A tip of the top bar hangs below the bar, never over its other figures and buttons.
  const UITopDash* bar = m_infoGen.a_ui ? m_infoGen.a_ui->m_topDash : nullptr;
  const bool onBar = bar && bar->IsUIParentVisible() && bar->GetBackground() &&
                     framefit::BoxIn(bar->GetBackground(), nullptr).containsPoint(mouse);
  if (onBar) {
    y = std::min(y, static_cast<double>(framefit::BoxIn(bar->GetBackground(), nullptr).getMinY()) - u * kBarGap);
  } else if (const UIParent* owner = WindowUnder(mouse)) {
    // A tip of a window stands beside it, level with the pointer, never over
    // the window's other rows and buttons; where neither side has the room,
    // it hangs below the pointer.
    const engine::Rect frame = framefit::BoxIn(owner->GetBackground(), nullptr);
    const double gap = u * kBarGap;
    const bool right = frame.getMaxX() + gap + width <= window.width;
    const bool left = frame.getMinX() - gap - width >= 0.0;
    if (right || left) {
      x = right ? frame.getMaxX() + gap + width / 2.0 : frame.getMinX() - gap - width / 2.0;
      y = mouse.y + height / 2.0;
    }
  }
  // The frame's top stays inside the window and its bottom above the window's bottom edge.
  y = std::max(std::min(y, static_cast<double>(window.height)), height);
  x = std::min(std::max(x, width / 2.0), window.width - width / 2.0);
  m_root->setPosition(static_cast<float>(x), static_cast<float>(y));
}

bool UITooltip::IsCoveredAt(const engine::Node* node, const engine::Vec2& point) const {
  const UIParent* holder = WindowHolding(node);
  if (!holder) return false;
  bool above = false;
  for (const UIParent* window : WindowsInDrawOrder()) {
    if (above && FrameOnScreen(*window).containsPoint(point)) return true;
    above = above || window == holder;
  }
  return false;
}

std::vector<const UIParent*> UITooltip::WindowsInDrawOrder() const {
  std::vector<const UIParent*> ordered;
  const UI* ui = m_infoGen.a_ui;
  if (!ui) return ordered;
  const std::vector<UIParent*> windows = ui->AllWindows();
  for (const engine::Node* root : ui->getChildren()) {
    for (const UIParent* window : windows) {
      if (window && window != this && window->GetRoot() == root && window->IsUIParentVisible()) {
        ordered.push_back(window);
      }
    }
  }
  return ordered;
}

const UIParent* UITooltip::WindowHolding(const engine::Node* node) const {
  if (!node) return nullptr;
  for (const UIParent* window : WindowsInDrawOrder()) {
    for (const engine::Node* at = node; at; at = at->getParent()) {
      if (at == window->GetRoot()) return window;
    }
  }
  return nullptr;
}

const UIParent* UITooltip::WindowUnder(const engine::Vec2& point) const {
  const UI* ui = m_infoGen.a_ui;
  if (!ui) return nullptr;
  const UIParent* found = nullptr;
  int foundOrder = 0;
  for (const UIParent* window : ui->AllWindows()) {
    if (!window || window == this || !window->IsUIParentVisible() || !window->GetBackground() || !window->GetRoot()) {
      continue;
    }
    if (!framefit::BoxIn(window->GetBackground(), nullptr).containsPoint(point)) continue;
    // The front-most of the windows there: the layer's order, then the later in the list.
    const int order = window->GetRoot()->getLocalZOrder();
    if (!found || order >= foundOrder) {
      found = window;
      foundOrder = order;
    }
  }
  return found;
}

void UITooltip::OnMouseMove(const engine::Vec2& mouse) {
  m_pointer = mouse;
  if (mouse.distance(m_shownAt) <= kHideDistance) return;
  m_shownAt = kNotShown;
  HideTooltip();
}

engine::Vec2 UITooltip::MouseOnScreen() const {
  return m_infoGen.a_myCam ? m_infoGen.a_myCam->m_mousePosition : engine::Vec2();
}
