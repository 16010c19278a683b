// The top bar's layout, its periodic update, the cash and date labels and the
// speed controls.
#include "ui/hud/UITopDash.h"

#include <algorithm>
#include <cmath>

#include "core/OptionsData.h"
#include "core/TextConv.h"
#include "core/TimerM.h"
#include "core/XMLSheets.h"
#include "finance/PFM.h"
#include "platform/engine/Action.h"
#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/framework/UITooltip.h"
#include "ui/hud/UIDash.h"
#include "ui/info/UIInfoBuilder.h"
#include "world/Counter.h"
#include "world/GameData.h"
#include "scene/InputM.h"
#include "scene/TileEngine.h"

namespace {

// The root stands at 62% of the window's width and 98% of its height; CreateLayout falls back to
// the middle when the window has no size.
const engine::Vec2 kRootAt(0.62f, 0.98f);
const engine::Vec2 kTopCentre(0.5f, 1.0f);
// These are the x positions of the date column and the cash column, in design units from the root,
// multiplied by the interface scale where they are used.
constexpr float kDateX = -16.25f;
constexpr float kCashX = -243.75f;
// The captions stand on this line of the bar and their values hang from it,
// so a value that swells while the clock runs or the cash counts never
// reaches up into its caption.
constexpr float kCaptionLineY = -40.0f;
// A caption's bottom middle sits on the caption line, and a value's top middle hangs from it.
const engine::Vec2 kOnLine(0.5f, 0.0f);
const engine::Vec2 kUnderLine(0.5f, 1.0f);
// The room for a value in its tray of the bar's art (the cash and the
// date trays are 210 wide; less their edges and a margin), in the bar's units.
constexpr float kTrayRoom = 194.0f;
// This is the pause button's place. Each later button goes kSpeedButtonStep further right, so the
// fifth stands 160 units right of the first.
const engine::Vec2 kFirstSpeedButton(438.75f, -65.0f);
constexpr float kSpeedButtonStep = 40.0f;
constexpr float kSpeedButtonScale = 0.75f;
constexpr int kSlideOutTuck = 6;  // the open slide-out's top stays under the bar
// Update's intervals: the cash label steps every 30 ms, and the time label and notes tip are
// checked every 150 ms.
constexpr int kCashStepMs = 30;
constexpr int kTimeLabelMs = 150;
constexpr float kLabelResizeSeconds = 0.2f;
// The time-left label is drawn a little larger while the clock runs and smaller when paused.
constexpr float kRunningScale = 0.6f;
constexpr float kPausedScale = 0.5f;
constexpr int kNotesTipRestMs = 300;
constexpr int kNotesTipWrap = 500;
constexpr int kTransactionsTipWrap = 60;
// RecentTransactionsText lists at most this many transfers.
constexpr int kTransactionsShown = 12;
// The chosen speed is lit at full white, and the other speeds are dimmed to half.
const engine::Color3B kLitSpeed(255, 255, 255);
const engine::Color3B kDimSpeed(127, 127, 127);

struct SpeedButton {
  const char* a_sprite;
  int a_speed;
};
// Game speeds behind the buttons. A speed of 0 pauses, and SetGameSpeed handles it apart from the
// rest.
constexpr SpeedButton kSpeedButtons[] = {{"UIIconGameSpeedPause", 0},
                                         {"UIIconGameSpeedSlow", 2},
                                         {"UIIconGameSpeedNormal", 6},
                                         {"UIIconGameSpeedFast", 24},
                                         {"UIIconGameSpeedFastest", 72}};

// A label swelling, or long, is drawn no wider than its tray: at once when its
// text already runs over. Answers the scale to ease towards.
float HoldInsideTray(engine::Label& label, float target, float uiScale) {
  const float width = label.getContentSize().width;
  // An empty label has no width to fit, so the target passes through unchanged.
  if (width <= 0.0f) return target;
  // This is the scale at which the text just fills the tray: text 97 units wide at interface scale
  // 1 fits up to scale 2.
  const float fits = kTrayRoom * uiScale / width;
  if (label.getScale() > fits) {
    // The running ease is stopped first; otherwise it would keep scaling past the fit after this
    // snap.
    label.stopAllActions();
    label.setScale(fits);
  }
  return std::min(target, fits);
}

void EaseLabelScaleTo(engine::Label& label, float target) {
  // A resize that is already running is left to finish, and a changed target is taken up on a
  // later call.
  if (label.getNumberOfRunningActions() == 0 && label.getScale() != target) {
    label.runAction(engine::ScaleTo::create(kLabelResizeSeconds, target));
  }
}

}  // namespace

UITopDash::~UITopDash() = default;

// ---- Layout ----

void UITopDash::CreateLayout() {
  UIParent::CreateLayout();
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory || !m_root) return;
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  if (window.width > 0.0f && window.height > 0.0f) {
    m_root->setPosition(window.width * kRootAt.x, window.height * kRootAt.y);
  } else {
    m_root->setPosition(window.width * 0.5f, window.height * 0.5f);
  }
  engine::Node* back = CreateBackground("UIBackTopBar", m_root, kTopCentre);
  AddDragListeners(back);
  // The bar art's height decides where the slide-out tucks and where the ticker hangs, so it is
  // read before those are built.
  const float h = back->getContentSize().height;
  m_backgroundHeight = h;
  AddSlideOut(h);
  AddLabels(h);
  CreateEconomyIndicators();
  AddSpeedButtons();
  CreateSystemButtons();
  CreateWindowLaunchers();
  SetVisible(true);
}

void UITopDash::AddSlideOut(float h) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  const float s = UIScale();
  // With a bar 80 units tall at scale 1, the open slide-out's top sits at -74.
  m_slideOutOpenY = static_cast<int>((kSlideOutTuck - h) * s);
  m_slideOut = factory->CreateSprite(m_root, false, -1, "UIBackTopBarSlideout", engine::Vec2());
  m_slideOut->setAnchorPoint(kTopCentre);
  // It widens for a note longer than its art (see UITopDashNotes.cpp).
  m_slideOut->setCenterRectNormalized(kNineSliceCentre);
  m_slideOutHeight = m_slideOut->getContentSize().height;
  // With its top anchor, a slide-out 60 tall under a bar 80 tall starts with its top at -20 at
  // scale 1.
  m_slideOut->setPosition(0.0f, (m_slideOutHeight - h) * s);
  m_slideOutArea =
      factory->CreateSprite(m_root, false, 0, "UIBackTopBarSlideoutInvisible", engine::Vec2(0.0f, m_slideOutOpenY));
  // The area is kept at scale 1, whatever scale the factory gave it.
  m_slideOutArea->setScale(1.0f);
  m_slideOutArea->setAnchorPoint(kTopCentre);
  // Only a place for the mouse: its picture is clear, so it is not drawn.
  m_slideOutArea->setOpacity(0);
  // The hover goes to the invisible area at the open position, not to the slide-out art, so the
  // hover zone stays put wherever the art sits.
  engine::EventListenerMouse* listener = factory->CreateMouseListener(m_slideOutArea, 0, 0, "");
  listener->onMouseMove = [this](engine::EventMouse* event) { OnHoverSlideOut(event); };
}

void UITopDash::AddLabels(float h) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const float s = UIScale();
  const auto caption = [&](const std::string& text, float x) {
    engine::Label* label = factory->CreateLabel(m_root, false, 0, text, engine::Vec2(x, kCaptionLineY) * s);
    label->setAnchorPoint(kOnLine);
    return label;
  };
  const auto value = [&](float x) {
    engine::Label* label = factory->CreateLabel(m_root, false, 0, "", engine::Vec2(x, kCaptionLineY) * s);
    factory->ApplyLargeFont(label);
    label->setAnchorPoint(kUnderLine);
    return label;
  };
  // The date caption is also the label that UpdateDateLabels rewrites; its starting "DATE" text is
  // replaced when that runs.
  m_dateLabel = caption("DATE", kDateX);
  m_timeLeftLabel = value(kDateX);
  AddHoverText(m_timeLeftLabel, [sheets] { return sheets ? sheets->Translate("timeRemainingMonth") : ""; },
               UIFactory::kTooltipWrap);

  caption(sheets ? sheets->Translate("cashAccount") : "", kCashX);
  m_cashLabel = value(kCashX);
  // The tip is built from the transaction log at hover time, so it includes transfers made after
  // the bar was laid out.
  AddHoverText(m_cashLabel, [this] { return RecentTransactionsText(); }, kTransactionsTipWrap);

  // The ticker hangs from the bar's bottom edge, centred under it.
  m_tickerLabel = factory->CreateLabel(m_root, false, 0, "", engine::Vec2(0.0f, -h * s));
  m_tickerLabel->setAnchorPoint(kTopCentre);
}

void UITopDash::AddSpeedButtons() {
  engine::Vec2 position = kFirstSpeedButton * UIScale();
  // The position advances inside CreateSpeedButton, which takes it by reference.
  for (const SpeedButton& speed : kSpeedButtons) CreateSpeedButton(m_root, speed.a_sprite, speed.a_speed, position);
  // These track the union of the buttons' boxes, seeded from the first usable button, so a missing
  // button does not pull the union toward 0,0.
  float left = 0.0f, right = 0.0f, bottom = 0.0f, top = 0.0f;
  bool first = true;
  for (const auto& [speed, button] : m_speedButtons) {
    if (!button || !button->a_back) continue;
    const engine::Rect box = button->a_back->getBoundingBox();
    left = first ? box.getMinX() : std::min(left, box.getMinX());
    right = first ? box.getMaxX() : std::max(right, box.getMaxX());
    bottom = first ? box.getMinY() : std::min(bottom, box.getMinY());
    top = first ? box.getMaxY() : std::max(top, box.getMaxY());
    first = false;
  }
  // This is a bare node spanning the buttons, with its bottom-left at the union's corner. With no
  // usable button it is zero-sized at the root's origin.
  m_speedBar = engine::Node::create();
  m_speedBar->setPosition(left, bottom);
  m_speedBar->setContentSize(engine::Size(right - left, top - bottom));
  m_root->addChild(m_speedBar);
}

std::shared_ptr<UIButton> UITopDash::CreateSpeedButton(engine::Node* parent, const std::string& spriteName,
                                                       int speed, engine::Vec2& position) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory) return nullptr;
  std::shared_ptr<UIButton> button =
      factory->CreateButton(parent, 0, true, false, true, false, UIFactory::kButtonHover, spriteName, "", "", position);
  // The buttons are scaled here, so the boxes measured in AddSpeedButtons already include this
  // scale.
  button->SetScale(kSpeedButtonScale, UIScale());
  engine::Sprite* back = button->a_back;
  engine::EventListenerMouse* listener = factory->CreateButtonListener(0, button);
  // Each listener captures its own speed, so a left click sets that speed directly.
  listener->onMouseUp = [this, factory, back, speed](engine::EventMouse* event) {
    if (factory->IsLeftClick(event, back, true)) SetGameSpeed(speed);
  };
  // Only in debug mode does hovering show a tip, which is the speed number after "FPS ".
  listener->onMouseMove = [this, back, speed](engine::EventMouse* event) {
    const OptionsData* options = m_infoGen.a_optionsData;
    if (options && options->a_isDebug) HoverTooltip(event, back, "FPS " + IntToString(speed), UIFactory::kTooltipWrap);
  };
  // Buttons are keyed by speed, so HighlightSpeedButton can light the one that matches. A repeated
  // speed would replace the earlier entry.
  m_speedButtons[speed] = button;
  position.x += kSpeedButtonStep * UIScale();
  return button;
}

// ---- Hover rule ----

bool UITopDash::HoverTooltip(engine::EventMouse* event, engine::Node* node, const std::string& text, int wrap) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  // When the pointer is not over the node, this returns false and changes nothing.
  if (!factory || !event || !factory->HitTest(node, false, event->getLocationInView())) return false;
  if (m_infoGen.a_inputM) m_infoGen.a_inputM->m_isMouseOverUI = true;
  if (m_infoGen.a_ui && m_infoGen.a_ui->m_tooltip) {
    m_infoGen.a_ui->m_tooltip->AttachTooltip(text, 0.0f, 0.0f, -1, wrap, node);
  }
  return true;
}

void UITopDash::AddHoverText(engine::Node* node, std::function<std::string()> text, int wrap) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory || !node) return;
  engine::EventListenerMouse* listener = factory->CreateMouseListener(node, 0, 0, "");
  // The text function is moved into the listener and called only on hover.
  listener->onMouseMove = [this, node, text = std::move(text), wrap](engine::EventMouse* event) {
    UIFactory* f = m_infoGen.a_uiFactory;
    // The text is built only while the mouse is over the node.
    if (f && event && f->HitTest(node, false, event->getLocationInView())) HoverTooltip(event, node, text(), wrap);
  };
}

// ---- The periodic update ----

void UITopDash::Update() {
  UIParent::Update();
  // This runs on every update, before the throttled steps below.
  HideTuckedSlideOut();
  TimerM* timers = m_infoGen.a_timerM;
  if (!timers) return;
  // The cash step has its own named interval, so it runs even in updates where the time label's
  // interval has not passed.
  if (timers->IntervalPassed(kCashStepMs, "CashAccountLabel")) StepCashLabel();
  if (!timers->IntervalPassed(kTimeLabelMs, "TimeLabel")) return;
  PulseTimeLeftLabel();
  ShowRecentNotesTipIfRested();
}

void UITopDash::PulseTimeLeftLabel() {
  const Counter* clock = m_infoGen.a_counter;
  if (!m_timeLeftLabel || !clock) return;
  // At interface scale 2 the target is 1.2 while running and 1.0 while paused, before the tray
  // cap.
  const float swell = (clock->m_isPaused ? kPausedScale : kRunningScale) * UIScale();
  EaseLabelScaleTo(*m_timeLeftLabel, HoldInsideTray(*m_timeLeftLabel, swell, UIScale()));
}

void UITopDash::ShowRecentNotesTipIfRested() {
  const InputM* input = m_infoGen.a_inputM;
  // A pending request waits until the mouse has rested 300 ms. It is cleared before the tip is
  // shown, so one request shows the tip once.
  if (!m_notesTipRequested || !input || input->m_mouseIdleMs < kNotesTipRestMs) return;
  m_notesTipRequested = false;
  SlideOutNotes();
  if (m_infoGen.a_ui && m_infoGen.a_ui->m_tooltip) {
    m_infoGen.a_ui->m_tooltip->AttachTooltip(RecentNotesText(), 0.0f, 0.0f, -1, kNotesTipWrap);
  }
}

// ---- Cash ----

float UITopDash::CashSizeFactor(bool counting) const {
  // At most 10 characters keep full size. With 14 characters the factor is 1 - 0.025 × 4 = 0.9,
  // and 0.99 while counting.
  const int characters = m_cashLabel ? Utf8Length(m_cashLabel->getString()) : 0;
  float factor = characters <= 10 ? 1.0f : 1.0f - 0.025f * static_cast<float>(characters - 10);
  if (counting) factor *= 1.1f;
  return factor;
}

void UITopDash::StepCashLabel() {
  // Each step covers 60% of the remaining gap, truncated toward zero. Once that is within one
  // cent, the whole gap is taken. From 0 to 1000 cents the steps are 600, 240, 96, 38, 15, 6, 3, 1
  // and 1.
  const long long difference = m_cashTarget - m_cashShown;
  long long step = 0;
  if (difference != 0) {
    float x = 0.6f * static_cast<float>(difference);
    if (std::fabs(x) <= 1.0f) x = static_cast<float>(difference);
    step = static_cast<long long>(x);
  }
  if (step != 0) {
    m_cashShown += step;
    if (m_cashLabel && m_infoGen.a_gameData) {
      // The text changes only on steps that moved the amount.
      m_cashLabel->setString(m_infoGen.a_gameData->FormatMoney(m_cashShown, true, false));
    }
  }
  // The size factor is recomputed on every step and swells by 10% only on steps that moved.
  m_cashScale = CashSizeFactor(step != 0);
  if (!m_cashLabel) return;
  EaseLabelScaleTo(*m_cashLabel, HoldInsideTray(*m_cashLabel, m_cashScale * 0.5f * UIScale(), UIScale()));
}

void UITopDash::UpdateCashLabel(long long cents, bool immediate) {
  if (immediate) {
    // An immediate update sets the shown amount and text at once. Otherwise StepCashLabel counts
    // up or down to the new target.
    m_cashShown = cents;
    if (m_cashLabel && m_infoGen.a_gameData) m_cashLabel->setString(m_infoGen.a_gameData->FormatMoney(cents, true, false));
  }
  m_cashTarget = cents;
}

std::string UITopDash::RecentTransactionsText() const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const PFM* pfm = m_infoGen.a_pfm;
  const GameData* game = m_infoGen.a_gameData;
  if (!sheets || !pfm || !game) return "";
  std::string text = "[" + sheets->Translate("recentTransactions") + "]\n";
  int shown = 0;
  // The log keeps the newest transfer last.
  for (auto it = pfm->m_transactions.rbegin(); it != pfm->m_transactions.rend() && shown < kTransactionsShown;
       ++it, ++shown) {
    std::string left = " " + sheets->GetAvailableData(ObjInfo(it->type)).GetName();
    std::string right = game->FormatMoney(it->amt, true, false);
    // For a batch, the total is followed by the per-unit amount, using integer division: 500 cents
    // for 4 shows (x4) and (125).
    if (it->quantity > 1) {
      left += " (x" + LongLongToString(it->quantity) + ")";
      right += " (" + game->FormatMoney(it->amt / it->quantity, true, false) + ")";
    }
    text += PadTextToWidth(left, right) + "\n";
  }
  return text;
}

// ---- Date ----

void UITopDash::UpdateDateLabels() {
  const Counter* clock = m_infoGen.a_counter;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!clock || !sheets) return;
  if (m_timeLeftLabel) {
    // Time left is the month's hours minus the hours elapsed. The label is pulsed again so that
    // its new width is held inside the tray.
    m_timeLeftLabel->setString(sheets->FormatDuration(kHoursPerMonth - clock->hours, true));
    PulseTimeLeftLabel();
  }
  if (m_dateLabel && m_infoGen.a_uiInfoBuilder) {
    m_dateLabel->setString(sheets->GetMonthName(clock->months, false) + ", " +
                           m_infoGen.a_uiInfoBuilder->GetStartYear(-1, false));
  }
}

// ---- Speed ----

void UITopDash::SetGameSpeed(int speed) {
  Counter* clock = m_infoGen.a_counter;
  // Any speed of 0 or below pauses. The cash jumps to the account's amount instead of counting,
  // and the steps below (speed, last speed, modal and alert handling) are skipped.
  if (speed <= 0) {
    if (m_infoGen.a_pfm) UpdateCashLabel(m_infoGen.a_pfm->m_cashAmtCents, true);
    if (clock) clock->m_isPaused = true;
    HighlightSpeedButton(0);
    return;
  }
  if (clock) {
    clock->m_isPaused = false;
    clock->m_gameSpeed = static_cast<float>(speed);
  }
  if (m_infoGen.a_gameData) m_infoGen.a_gameData->a_lastGameSpeed = speed;
  UI* ui = m_infoGen.a_ui;
  // With a modal window open the speed is still set, but the dash's BounceForcePaused runs and the
  // modal popups shake.
  if (ui && ui->IsModalWindowOpen()) {
    if (ui->m_dash) ui->m_dash->BounceForcePaused();
    ui->ShakeModalPopups();
  }
  if (m_infoGen.a_inputM) {
    // In this order, so that one resume moves the idle alert one state on.
    m_infoGen.a_inputM->AdvanceAutoModeAlert(2, 3);
    m_infoGen.a_inputM->AdvanceAutoModeAlert(1, 2);
  }
  // The requested speed is highlighted, so a speed with no button of its own leaves every button
  // dimmed.
  HighlightSpeedButton(speed);
}

void UITopDash::HighlightSpeedButton(int speed) {
  for (const auto& [key, button] : m_speedButtons) {
    if (button && button->a_back) button->a_back->setColor(key == speed ? kLitSpeed : kDimSpeed);
  }
}
