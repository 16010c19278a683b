// The loan window's frame, its shared pieces, and the loan and education-loan windows.
#include "ui/panels/UILoan.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "core/CentsMath.h"
#include "core/TextConv.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "finance/DebtInvM.h"
#include "finance/EconomyM.h"
#include "finance/PFM.h"
#include "people/CharStack.h"
#include "people/NotesM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/Slider.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/framework/UISlider.h"
#include "ui/info/UIInfoBuilder.h"
#include "ui/panels/PanelPlacement.h"
#include "ui/panels/UIAssets.h"
#include "world/Counter.h"
#include "world/GameData.h"
#include "scene/InputM.h"
#include "scene/TextureM.h"

namespace loanwindow {

// Unscaled vertical step used after the title and after the record's tip; each use is multiplied
// by UIScale().
constexpr float kFirstLine = 32.5f;
// Horizontal offset of a wrapped tip from the cursor, in unscaled units, so the text starts left
// of the window's centre line.
constexpr float kTipX = -211.25f;
// Left column's offset from the cursor, scaled like the other offsets; used by rate rows, the
// refusal and the nothing-to-borrow row.
constexpr float kLeftColumn = -195.0f;
// Width handed to WrapText for every long text of these windows, so tips, refusal and reasons wrap
// alike.
constexpr int kWrap = 36;
// With fine steps on, each percent of the knob is worth this share of a step: step 5000 cents at
// 40% gives 40 * 5000 * 0.05 = 10000 cents.
constexpr double kFineStepShare = 0.05;
// Unscaled space between a slider's foot and the button placed under it.
constexpr float kUnderSliderGap = 6.0f;
// Passed as the years slider's maxPercent, with the first value 1 and one year per step.
constexpr int kLoanYearsSteps = 4;  // 1 to 5 years

}  // namespace loanwindow

// ---- Money sliders and figures ----

long long UILoan::MoneySliderStep(long long limitCents) { return limitCents >= 100 ? limitCents / 100 : 0; }

// Half way means half of 100 steps: a limit of 12345 cents gives step 123 and a start of 50 * 123
// = 6150 cents.
int UILoan::InitialMoneyPercent(long long limitCents) { return MoneySliderStep(limitCents) > 0 ? 50 : 0; }

long long UILoan::MoneySliderCents(const UISlider& slider, long long stepCents) {
  // A slider without its widget, or a dead slider with step 0, always reads as nothing.
  if (!slider.a_slider || stepCents <= 0) return 0;
  // AddMoneySlider builds the slider with a maximum of 100, so this is 0 to 100.
  const long long percent = slider.a_slider->getPercent();
  // Coarse mode: at 100% this is 100 * (limit / 100), so the integer division keeps the top value
  // at or below the limit.
  if (!slider.a_fineSteps) return percent * stepCents;
  // Computed in double and truncated to whole cents: 30% of a 12300-cent step with fine steps
  // gives 30 * 12300 * 0.05 = 18450 cents.
  return TruncateCents(static_cast<double>(percent) * static_cast<double>(stepCents) * loanwindow::kFineStepShare);
}

// A share outside (0, 1) returns 0, which also keeps the division below away from zero.
long long UILoan::MortgageForDeposit(long long depositCents, long long maxBorrowCents, double share) {
  if (depositCents <= 0 || share <= 0.0 || share >= 1.0) return 0;
  // Deposit 2,000,000 cents at share 0.2 supports 0.8 * 2,000,000 / 0.2 = 8,000,000 cents; a
  // negative borrowing limit is clamped to 0 next.
  const long long supported = TruncateCents((1.0 - share) * static_cast<double>(depositCents) / share);
  return std::min(supported, std::max(0LL, maxBorrowCents));
}

// Without sheets the bare key is shown, as Text does; the multiple is shown with no decimals, 4
// for the 0.2 share.
std::string UILoan::MortgageTipText(long long maxBorrowCents) const {
  if (!m_infoGen.a_xmlSheets) return "loanMortgageTip";
  return m_infoGen.a_xmlSheets->Translate("loanMortgageTip", "TIMES",
                                          FloatToString(MortgageMultiple(kMinimumDepositShare), 0), "MONEY",
                                          Money(maxBorrowCents));
}

// Two decimals after scaling to percent: 0.0375 gives "3.75%".
std::string UILoan::RateText(double yearly) { return FloatToString(yearly * 100.0, 2) + "%"; }

double UILoan::GetYearlyRate(const XMLInfo& record) const {
  // Asks the economy for the rate at a factor of 1.0 for this record; without an economy the rate
  // shows as 0.00%.
  return m_infoGen.a_economyM ? static_cast<double>(m_infoGen.a_economyM->GetInterestRate(1.0f, record)) : 0.0;
}

// The PFM's limit may be negative for a household in debt; it is clamped so callers can test for
// nothing to borrow with <= 0.
long long UILoan::BorrowingLimit(float multiple) const {
  return m_infoGen.a_pfm ? std::max(0LL, m_infoGen.a_pfm->GetMaxBorrowing(multiple)) : 0;
}

// A negative last-bankruptcy month means no bankruptcy: 0 is never after the current month, so
// AddBankruptcyRefusal shows nothing.
int UILoan::GetFirstAllowedMonth() const {
  const PFM* pfm = m_infoGen.a_pfm;
  if (!pfm || pfm->m_lastBankruptMonth < 0) return 0;
  // Bankrupt in month 100 gives 160 as the first month in which borrowing is allowed.
  return pfm->m_lastBankruptMonth + kMonthsBarredAfterBankruptcy;
}

// ---- The panel ----

void UILoan::CreateLayout() {
  // The base class builds m_root; without it or a factory no content layout exists and every
  // window builder returns early.
  UIParent::CreateLayout();
  if (!m_root || !m_infoGen.a_uiFactory) return;
  panelplacement::PlaceInWindow(m_root, 0.5f, 0.85f);
  // The background hangs from the window's top centre, and dragging it moves the whole panel.
  AddDragListeners(CreateBackground("UIBackLoan", m_root, engine::Vec2(0.5f, 1.0f)));
  // Every window puts its widgets in this one layout, so ResetWindow can drop them all with a
  // single removeAllChildren.
  m_contentLayout = panelplacement::AddLayout(m_root, engine::Vec2());
  // The close button is made once here; the windows only place it, through FinishWindow or
  // PlaceCloseButton.
  CreateCloseButton(true);
}

// Must run before a window is built: each builder assumes empty widget handles, an empty tab map
// and a background at its texture size.
void UILoan::ResetWindow() {
  SetVisible(false);
  // The mortgage window lights the "variable" tab first, so the stored type must match it.
  m_mortgageRateType = kVariableRate;
  m_tabButtons.clear();
  // Clears every handle, both steps, maxBorrow and acceptEnabled, so handlers of the last window
  // cannot read stale widgets.
  m_widgets = Widgets{};
  m_shownInstrument = 0;
  if (m_contentLayout) m_contentLayout->removeAllChildren();
  // FitBackgroundToCursor resizes the background per window; this sets it back to the texture's
  // own rectangle.
  if (m_background && m_infoGen.a_textureM) {
    m_background->setContentSize(m_infoGen.a_textureM->GetTextureRect("UIBackLoan"));
  }
}

// Reset before Open so the panel never shows the previous window's content.
void UILoan::OpenForAction(int actionObjInfoID) {
  ResetWindow();
  Open();
  // The kind is read with GetActionInfo(true, ...), while the window builders read their record
  // through Record with false.
  const XMLInfo record = m_infoGen.a_xmlSheets
                             ? m_infoGen.a_xmlSheets->GetActionInfo(true, ObjInfo(actionObjInfoID))
                             : XMLInfo{};
  // A record may write its kind as a decimal: 2.9 is still a mortgage.
  m_shownInstrument = static_cast<int>(record.GetStat("instrument"));
  // Kinds 1 to 5 pick a builder; any other value, including 0 from a record without "instrument",
  // leaves the panel open with no content.
  switch (m_shownInstrument) {
    case kLoan:
      OpenLoanWindow(actionObjInfoID);
      break;
    case kMortgage:
      OpenMortgageWindow(actionObjInfoID);
      break;
    case kFixedInvestment:
      OpenFixedInvestmentWindow(actionObjInfoID);
      break;
    case kEducationLoan:
      OpenEducationLoanWindow(actionObjInfoID);
      break;
    case kSavings:
      OpenSavingsWindow(actionObjInfoID);
      break;
    default:
      break;
  }
}

// ---- Shared pieces ----

XMLInfo UILoan::Record(int actionObjInfoID) const {
  // Without sheets an empty record is used, so titles and tips come out empty.
  return m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->GetActionInfo(false, ObjInfo(actionObjInfoID))
                               : XMLInfo{};
}

std::string UILoan::Text(const std::string& key, const std::string& placeholder, const std::string& value) const {
  // Without sheets the key itself is shown in place of its text.
  return m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->Translate(key, placeholder, value) : key;
}

std::string UILoan::Money(long long cents) const {
  // Without game data the amount is shown as a plain count of cents.
  return m_infoGen.a_gameData ? m_infoGen.a_gameData->FormatMoney(cents, true, false) : std::to_string(cents);
}

// Every line step returns to the centre column and moves down by n scaled units.
void UILoan::NextLine(Cursor& cursor, float n) const {
  cursor.x = 0.0f;
  cursor.y -= n * UIScale();
}

void UILoan::NextLineAfterSlider(Cursor& cursor, const std::shared_ptr<UISlider>& slider, float n) const {
  cursor.x = 0.0f;
  // The factory gives the step for the slider, larger when its title wrapped; without a slider or
  // factory it falls back to n scaled units.
  cursor.y -= slider && m_infoGen.a_uiFactory ? m_infoGen.a_uiFactory->SliderRowStep(*slider, n) : n * UIScale();
}

std::shared_ptr<UIButton> UILoan::AddButtonUnderSlider(const std::shared_ptr<UISlider>& slider, Cursor& cursor,
                                                       const std::string& text) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  // Offsets below are unscaled constants multiplied by this.
  const float s = UIScale();
  cursor.x = 0.0f;
  // A title of two lines lowers the bar below the cursor.
  if (slider && slider->a_slider) {
    // The lower of the cursor and the knob's line, less the slider's foot, so a wrapped title
    // cannot push the button into the bar.
    cursor.y = std::min(cursor.y, slider->a_slider->getPositionY()) - UIFactory::SliderFoot(*slider);
  }
  cursor.y -= loanwindow::kUnderSliderGap * s;
  std::shared_ptr<UIButton> button = factory->CreateButton(m_contentLayout, 0, false, false, true, false,
                                                           UIFactory::kButtonHover, "UIButtonActivate96x36", "", text,
                                                           cursor);
  // The bounding box gives the drawn height, scale included.
  const float height = button->a_back->getBoundingBox().size.height;
  // Puts the sprite's top on cursor.y for any anchor: height 36 with anchor y 0.5 places it at
  // cursor.y - 18.
  button->a_back->setPositionY(cursor.y - height * (1.0f - button->a_back->getAnchorPoint().y));
  // The cursor ends at the button's bottom edge, ready for the next NextLine.
  cursor.y -= height;
  return button;
}

void UILoan::AddTitle(const XMLInfo& record, Cursor& cursor) {
  // Label style 1 at the cursor; the cursor itself is not moved, callers step down afterwards.
  m_infoGen.a_uiFactory->CreateLabel(m_contentLayout, false, 1, record.GetName(), cursor);
}

engine::Label* UILoan::AddWrappedText(const std::string& text, Cursor& cursor) {
  const float s = UIScale();
  // Placed left of the cursor by kTipX, wrapped at kWrap.
  engine::Label* label = m_infoGen.a_uiFactory->CreateLabel(m_contentLayout, false, 0, WrapText(text, loanwindow::kWrap),
                                                            cursor + engine::Vec2(loanwindow::kTipX * s, 0.0f));
  // Top-left anchor so the text grows downward from the cursor's line, whatever its number of
  // lines.
  label->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
  // The cursor drops by half the scaled label height; callers add their own line step after it.
  cursor.y -= label->getContentSize().height * s * 0.5f;
  return label;
}

void UILoan::AddRecordTip(const XMLInfo& record, Cursor& cursor) { AddWrappedText(record.GetStatText("tip"), cursor); }

bool UILoan::AddBankruptcyRefusal(Cursor& cursor) {
  const int firstAllowed = GetFirstAllowedMonth();
  // Without a counter the current month counts as 0.
  const int now = m_infoGen.a_counter ? m_infoGen.a_counter->GetTotalMonth() : 0;
  // Nothing is added when borrowing is allowed; callers go on building the window.
  if (firstAllowed <= now) return false;
  const float s = UIScale();
  // Falls back to the raw month index when no date builder is present.
  const std::string date = m_infoGen.a_uiInfoBuilder ? m_infoGen.a_uiInfoBuilder->GetDateString(firstAllowed, false)
                                                     : std::to_string(firstAllowed);
  engine::Label* label = m_infoGen.a_uiFactory->CreateLabel(
      m_contentLayout, false, 0, WrapText(Text("loanDeclinedBankruptcy", "DATESTRING", date), loanwindow::kWrap),
      cursor + engine::Vec2(loanwindow::kLeftColumn * s, 0.0f));
  // The refusal runs to several lines: it hangs from the cursor's line, under
  // the texts above it, and the window ends below its last line.
  label->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
  // Kept so the refusal can be found through GetWidgets().
  m_widgets.refusal = label;
  cursor.y -= label->getContentSize().height * s * 0.5f;
  // The window ends here: no rate, slider or accept button follows, and both callers return at
  // once.
  FitBackgroundToCursor(cursor);
  PlaceCloseButton(0.3f, 1.0f);
  return true;
}

std::shared_ptr<UIButton> UILoan::AddRow(const std::string& icon, const std::string& text, const std::string& tip,
                                         const Cursor& at, float scale) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  // The row gets its own scale and the window's UI scale; its label holds the text.
  std::shared_ptr<UIButton> row = factory->CreateTextRow(m_contentLayout, scale, 0, false, icon, text, at, UIScale());
  // An empty tip adds no hover listener.
  if (!tip.empty()) factory->CreateButtonTooltipListener(row, m_infoGen.a_ui, tip);
  return row;
}

std::shared_ptr<UIButton> UILoan::AddActionButton(const std::string& back, const std::string& title) {
  // Made at the origin; FinishWindow moves it into the frame's foot row.
  return m_infoGen.a_uiFactory->CreateButton(m_contentLayout, 0, false, false, true, false, UIFactory::kButtonHover,
                                             back, "", title, engine::Vec2());
}

void UILoan::AddNothingToBorrow(Cursor& cursor) {
  // The reason runs to several lines: it stands on a line of its own under
  // the rate, wrapped as the window's other texts are.
  const float s = UIScale();
  // A line of its own below the rate row, which sits on the cursor's line.
  NextLine(cursor, 48.75f);
  // The reason is the row's text; the limit itself appears only in the hover tip.
  std::shared_ptr<UIButton> row =
      AddRow("UIIconPaymentMonthly", WrapText(Text("maxBorrowed"), loanwindow::kWrap),
             PadTextToWidth(Text("maxBorrowAmount"), Money(m_widgets.maxBorrow)),
             cursor + engine::Vec2(loanwindow::kLeftColumn * s, 0.0f));
  m_widgets.limitRow = row;
  if (row && row->a_label && row->a_back) {
    // The lines hang from the icon's top, under the rate above them.
    const float iconHeight = row->a_back->getContentSize().height * row->a_back->getScaleY();
    const float textHeight = row->a_label->getContentSize().height * row->a_label->getScaleY();
    row->a_label->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    row->a_label->setPositionY(cursor.y + iconHeight * 0.5f);
    // The cursor drops by the text's overhang below the icon's centre: icon 40 and text 100 move
    // it 80; a text shorter than the icon moves it 20.
    cursor.y -= std::max(textHeight, iconHeight) - iconHeight * 0.5f;
  }
  NextLine(cursor, 32.5f);
  // The accept button must already exist; callers create it before this call and attach no click
  // action on this path.
  if (m_widgets.acceptButton) m_infoGen.a_uiFactory->GreyOutNode(m_widgets.acceptButton->a_back);
  m_widgets.acceptEnabled = false;
}

std::shared_ptr<UISlider> UILoan::AddMoneySlider(const std::string& titleKey, long long limitCents, const Cursor& at,
                                                 long long& stepOut) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  // Written first so the caller's step field matches the slider built from it.
  stepOut = MoneySliderStep(limitCents);
  std::shared_ptr<UISlider> slider =
      factory->CreateSlider(m_contentLayout, 100, 0.0f, 0.0f, static_cast<float>(stepOut), 2, 1, Text(titleKey), at,
                            "", "UISliderBarLong", "UISliderBall");
  slider->a_slider->setPercent(InitialMoneyPercent(limitCents));
  // The value-text handler keeps its own copy of the step rather than reading the caller's field.
  const long long step = stepOut;
  // The value text in the game's own money, from whole cents.
  auto showValue = [this, slider, step]() {
    if (slider->a_valueLabel) slider->a_valueLabel->setString(Money(MoneySliderCents(*slider, step)));
  };
  // Every slider event rewrites the value text, so the amount follows the knob while dragged.
  slider->a_slider->addEventListener([showValue](engine::Ref*, engine::ui::Slider::EventType) { showValue(); });
  // Shows the starting value before any event fires.
  showValue();
  // A limit under 100 cents: the slider stays at 0 and gets no shrink button.
  if (step <= 0) {
    // Nothing to move: a slider that cannot be worth anything takes no input.
    slider->a_slider->setEnabled(false);
    factory->GreyOutNode(slider->a_slider);
    return slider;
  }
  std::shared_ptr<UIButton> shrink = factory->AddSliderShrinkButton(m_infoGen, slider, m_contentLayout, 0, "", 1);
  if (shrink) {
    // The toggle changes the value under the knob: show it again.
    engine::Sprite* back = shrink->a_back;
    factory->CreateMouseListener(back, 0, 0, "")->onMouseUp = [this, back, showValue](engine::EventMouse* event) {
      // Reacts only while the panel is shown and when the release lands on the toggle itself.
      if (m_isVisible && m_infoGen.a_uiFactory->HitTest(back, false, event->getLocationInView())) showValue();
    };
  }
  return slider;
}

std::shared_ptr<UISlider> UILoan::AddYearsSlider(int maxPercent, int first, int start, const Cursor& at) {
  // maxPercent steps of one year each, with first and start as the slider's first and starting
  // values.
  return m_infoGen.a_uiFactory->CreateSlider(m_contentLayout, maxPercent, static_cast<float>(start),
                                             static_cast<float>(first), 1.0f, 3, 1, Text("yearsTitle"), at, "",
                                             "UISliderBarLong", "UISliderBall");
}

int UILoan::Months(const std::shared_ptr<UISlider>& years) const {
  // Rounds the shown years to the nearest whole year: 2.6 gives 3 and 36 months; no slider gives
  // 0, which the Take methods refuse.
  return years ? static_cast<int>(std::lround(years->GetValue())) * 12 : 0;
}

void UILoan::OnClick(const std::shared_ptr<UIButton>& button, std::function<void()> action) {
  // A missing button gets no listener, so a null accept button is harmless here.
  if (!button) return;
  UIFactory* factory = m_infoGen.a_uiFactory;
  engine::Sprite* back = button->a_back;
  factory->CreateButtonListener(0, button)->onMouseUp = [this, factory, back, action](engine::EventMouse* event) {
    // Clicks while the panel is hidden, or not a left click on the button's back, are ignored.
    if (!m_isVisible || !factory->IsLeftClick(event, back, true)) return;
    action();
  };
}

void UILoan::OnSliderRelease(const std::shared_ptr<UISlider>& slider, std::function<void()> recompute) {
  // A slider without its widget gets no listener and its figures are never recomputed.
  if (!slider || !slider->a_slider) return;
  // Any release while the window is shown: the figures only show, they book nothing.
  m_infoGen.a_uiFactory->CreateMouseListener(slider->a_slider, 0, 0, "")->onMouseUp =
      [this, recompute](engine::EventMouse*) {
        if (m_isVisible) recompute();
      };
}

void UILoan::FinishWindow(Cursor& cursor) {
  // The background must reach the cursor before the foot buttons and frame are fitted to it.
  FitBackgroundToCursor(cursor);
  // The answer and Close stand side by side in the frame's foot row, from the first frame on.
  AddFootButton(m_widgets.acceptButton, true);
  FitFrame();
}

void UILoan::CloseAfterSuccess() {
  // Hidden first, then emptied.
  SetVisible(false);
  ClearContent();
}

void UILoan::RefreshAssetsTab(const std::string& tab) const {
  // Refreshes only when the UI and its assets panel exist; the panel decides whether the tab is
  // shown.
  if (m_infoGen.a_ui && m_infoGen.a_ui->m_assets) m_infoGen.a_ui->m_assets->RefreshTabIfShown(tab);
}

void UILoan::PushError(const std::string& key) const {
  // A translated key, while PushErrorText takes text that is already written.
  if (m_infoGen.a_notesM) m_infoGen.a_notesM->PushErrorNote(Text(key));
}

void UILoan::PushErrorText(const std::string& text) const {
  if (m_infoGen.a_notesM) m_infoGen.a_notesM->PushErrorNote(text);
}

// ---- The loan window ----

void UILoan::OpenLoanWindow(int actionObjInfoID) {
  // Needs the factory and the content layout from CreateLayout.
  if (!m_infoGen.a_uiFactory || !m_contentLayout) return;
  const float s = UIScale();
  const XMLInfo record = Record(actionObjInfoID);
  // The first line sits one step below the window's top.
  Cursor cursor(0.0f, -loanwindow::kFirstLine * s);
  AddTitle(record, cursor);
  cursor.y -= loanwindow::kFirstLine * s;
  AddRecordTip(record, cursor);
  cursor.y -= loanwindow::kFirstLine * s;
  // A refused window has no rate, slider or accept button.
  if (AddBankruptcyRefusal(cursor)) return;

  // Read once for the window's text and slider; TakeLoan reads it again at click time.
  m_widgets.maxBorrow = BorrowingLimit(kLoanMultiple);
  m_widgets.rateRow = AddRow("UIIconInterest", RateText(GetYearlyRate(record)), Text("loanVariableRateYearly"),
                             cursor + engine::Vec2(loanwindow::kLeftColumn * s, 0.0f));
  // Created before the branch so AddNothingToBorrow can grey it out.
  m_widgets.acceptButton = AddActionButton("UIButtonActivate128x36", Text("borrowTitle"));
  if (m_widgets.maxBorrow <= 0) {
    AddNothingToBorrow(cursor);
    FinishWindow(cursor);
    return;
  }
  // Empty until UpdateLoanInstalment writes the instalment into its label.
  m_widgets.figureRow = AddRow("UIIconPaymentMonthly", "", Text("currentMonthlyRepayment"), cursor);
  NextLine(cursor, 97.0f);
  m_widgets.amountSlider = AddMoneySlider("loanAmount", m_widgets.maxBorrow, cursor, m_widgets.amountStep);
  NextLineAfterSlider(cursor, m_widgets.amountSlider, 65.0f);
  m_widgets.yearsSlider = AddYearsSlider(loanwindow::kLoanYearsSteps, 1, 1, cursor);
  NextLineAfterSlider(cursor, m_widgets.yearsSlider, 65.0f);
  // Shows the starting amount's instalment before any slider is released.
  UpdateLoanInstalment(actionObjInfoID);
  OnSliderRelease(m_widgets.amountSlider, [this, actionObjInfoID]() { UpdateLoanInstalment(actionObjInfoID); });
  OnSliderRelease(m_widgets.yearsSlider, [this, actionObjInfoID]() { UpdateLoanInstalment(actionObjInfoID); });
  // Set only once the click action can run.
  m_widgets.acceptEnabled = true;
  OnClick(m_widgets.acceptButton, [this, actionObjInfoID]() {
    // The amount is read at click time from the slider's current position.
    const long long amount = MoneySliderCents(*m_widgets.amountSlider, m_widgets.amountStep);
    if (TakeLoan(actionObjInfoID, amount, Months(m_widgets.yearsSlider))) CloseAfterSuccess();
  });
  FinishWindow(cursor);
}

void UILoan::UpdateLoanInstalment(int actionObjInfoID) {
  // Nothing to update before the row and slider exist, or without a PFM.
  if (!m_widgets.figureRow || !m_widgets.amountSlider || !m_infoGen.a_pfm) return;
  const long long amount = MoneySliderCents(*m_widgets.amountSlider, m_widgets.amountStep);
  // Passes 0.0 as the rate argument, the same value the mortgage figures pass for a variable rate.
  const long long instalment = m_infoGen.a_pfm->m_debtInvM.CalculateAnnuityInstalment(
      actionObjInfoID, amount, Months(m_widgets.yearsSlider), 0.0);
  // The label of the instalment row takes the figure.
  m_widgets.figureRow->a_label->setString(Money(instalment));
}

bool UILoan::TakeLoan(int actionObjInfoID, long long amountCents, int months) {
  PFM* pfm = m_infoGen.a_pfm;
  // Without a PFM nothing is booked and the window stays open.
  if (!pfm) return false;
  // A loan of nothing would sit in the debts for its whole term.
  if (amountCents <= 0 || months <= 0) {
    PushError("loanAmountNotPositive");
    return false;
  }
  // The limit is read again: the window may have stood open while it fell.
  if (amountCents > BorrowingLimit(kLoanMultiple) || GetFirstAllowedMonth() >
                                                      (m_infoGen.a_counter ? m_infoGen.a_counter->GetTotalMonth() : 0)) {
    PushError("maxBorrowed");
    return false;
  }
  // Cash is paid in first; the debt is booked next.
  pfm->AddTransaction(amountCents, actionObjInfoID, false, 0, 0);
  Instrument loan;
  loan.a_instalmentType = kAnnuity;
  loan.a_instrumentObjInfoID = actionObjInfoID;
  loan.a_instrumentTotalMonths = months;
  // The principle is the full amount paid out.
  loan.a_instrumentPrinciple = amountCents;
  pfm->m_debtInvM.AddInstrument(loan);
  // The debts tab shows the new loan at once if it is open.
  RefreshAssetsTab("TabPlayerDebts");
  return true;
}

// ---- The education-loan window ----

void UILoan::OpenEducationLoanWindow(int actionObjInfoID) {
  // Needs the factory and the content layout from CreateLayout.
  if (!m_infoGen.a_uiFactory || !m_contentLayout) return;
  const float s = UIScale();
  const XMLInfo record = Record(actionObjInfoID);
  Cursor cursor(0.0f, -loanwindow::kFirstLine * s);
  AddTitle(record, cursor);
  // No bankruptcy check: an education loan is offered even while borrowing is barred.
  NextLine(cursor, 32.0f);
  // Without sheets the maximum is 0, which greys the accept button for every person.
  const float maxLoans =
      m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->GetGameplayConstant("gameplay", "maxEducationLoans") : 0.0f;
  // The allowed number is shown as a whole number.
  AddWrappedText(Text("educationLoanTip", "NUMALLOWED", IntToString(static_cast<int>(maxLoans))), cursor);
  NextLine(cursor, 32.0f);
  m_widgets.rateRow = AddRow("UIIconInterest", RateText(GetYearlyRate(record)), Text("loanVariableRateYearly"),
                             cursor + engine::Vec2(loanwindow::kLeftColumn * s, 0.0f), 0.7f);
  // The term is fixed text, not a slider.
  std::shared_ptr<UIButton> term = AddRow("UIIconPaymentMonthly", Text("loan10Years"), Text("loan10YearsTip"), cursor, 0.7f);
  m_infoGen.a_uiFactory->FitLabel(term, 10, false);
  m_widgets.acceptButton = AddActionButton("UIButtonActivate128x36", Text("accept"));

  // The person is looked up now; TakeEducationLoan looks them up again at click time.
  const PeopleM* people = m_infoGen.a_peopleM;
  const std::shared_ptr<Person> person = people ? people->GetSelectedPerson() : nullptr;
  if (!person) {
    // The loan is the selected person's: without one there is nobody to take it.
    m_infoGen.a_uiFactory->GreyOutNode(m_widgets.acceptButton->a_back);
    m_infoGen.a_uiFactory->CreateButtonTooltipListener(m_widgets.acceptButton, m_infoGen.a_ui,
                                                       Text("educationLoanNoPerson"));
  } else if (maxLoans <= static_cast<float>(person->m_experience.m_educationLoansTaken)) {
    m_infoGen.a_uiFactory->GreyOutNode(m_widgets.acceptButton->a_back);
    m_infoGen.a_uiFactory->CreateButtonTooltipListener(
        m_widgets.acceptButton, m_infoGen.a_ui,
        Text("educationLoanUsedTip", "PERSONNAME", person->m_charStack.GetFullName()));
  } else {
    m_widgets.acceptEnabled = true;
    OnClick(m_widgets.acceptButton, [this, actionObjInfoID]() {
      if (TakeEducationLoan(actionObjInfoID)) CloseAfterSuccess();
    });
  }
  NextLine(cursor, 65.0f);
  FinishWindow(cursor);
}

// Only records a pending loan; the person and the maximum are checked again because the selection
// may have changed.
bool UILoan::TakeEducationLoan(int actionObjInfoID) {
  PFM* pfm = m_infoGen.a_pfm;
  const PeopleM* people = m_infoGen.a_peopleM;
  const std::shared_ptr<Person> person = people ? people->GetSelectedPerson() : nullptr;
  if (!pfm || !person) return false;
  const float maxLoans =
      m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->GetGameplayConstant("gameplay", "maxEducationLoans") : 0.0f;
  // Same test as the window: taken loans at or above the maximum refuse quietly, with no error
  // note.
  if (maxLoans <= static_cast<float>(person->m_experience.m_educationLoansTaken)) return false;
  const XMLInfo record = Record(actionObjInfoID);
  Instrument loan;
  loan.a_instalmentType = kAnnuity;
  loan.a_instrumentObjInfoID = actionObjInfoID;
  // The limit is the constant at today's prices, inflated by the economy for this record; without
  // an economy the constant itself.
  loan.a_instrumentMaxBorrowCents =
      m_infoGen.a_economyM ? m_infoGen.a_economyM->GetInflatedPrice(record, kEducationLoanLimitCents)
                           : kEducationLoanLimitCents;
  // Replaces any loan already pending; no money moves and no debt is booked here.
  pfm->m_debtInvM.m_pendingEducationLoan = loan;
  if (m_infoGen.a_notesM) {
    m_infoGen.a_notesM->PushNote(1, Text("educationLoanAccepted", "LOANTYPE", record.GetName()), "sfxNotifyAlert1", "");
  }
  return true;
}
