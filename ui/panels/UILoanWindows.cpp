// The mortgage, fixed-investment and savings windows of the loan panel.
#include <algorithm>
#include <cmath>
#include <list>
#include <vector>

#include "core/TextConv.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "finance/DebtInvM.h"
#include "finance/EconomyM.h"
#include "finance/MoneyType.h"
#include "finance/PFM.h"
#include "people/NotesM.h"
#include "platform/engine/Event.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/Slider.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/framework/UISlider.h"
#include "ui/panels/UILoan.h"
#include "scene/InputM.h"

namespace loanwindows {

// Same unscaled line step as the loan window's.
constexpr float kFirstLine = 32.5f;
constexpr float kLeftColumn = -195.0f;
// Right column's offset from the cursor, scaled, for figures beside the left column.
constexpr float kRightColumn = 16.25f;
// Each rate tab stands this far left or right of the centre line.
constexpr float kRateButtonX = 35.75f;
// Width handed to FitLabel for money figures, so large sums shrink to fit their row.
constexpr int kFigureUnits = 9;
constexpr int kMortgageYearsSteps = 20;  // 10 to 30 years
// The years slider's first value; with 20 one-year steps this gives the range in the constant
// above.
constexpr int kMortgageFirstYear = 10;
constexpr int kMortgageStartYear = 20;
// 7 one-year steps from a first value of 1.
constexpr int kInvestmentYearsSteps = 7;  // 1 to 8 years

}  // namespace loanwindows

// ---- The mortgage window ----

void UILoan::OpenMortgageWindow(int actionObjInfoID) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  // Needs the factory and the content layout from CreateLayout.
  if (!factory || !m_contentLayout) return;
  const float s = UIScale();
  const XMLInfo record = Record(actionObjInfoID);
  Cursor cursor(0.0f, -loanwindows::kFirstLine * s);
  AddTitle(record, cursor);
  NextLine(cursor, 32.0f);
  // A barred household sees only the refusal: no tabs, figures or sliders.
  if (AddBankruptcyRefusal(cursor)) return;
  // The limit is read once, as the window opens: its text and its figures keep to the same one.
  m_widgets.maxBorrow = BorrowingLimit(kMortgageMultiple);
  m_widgets.tip = AddWrappedText(MortgageTipText(m_widgets.maxBorrow), cursor);
  // The rate tabs stand clear of the text above them with their glow.
  NextLine(cursor, 32.0f + UIFactory::kTabGlowReach);
  // The deposit can be at most the cash on hand; without a PFM the deposit slider is dead.
  const long long cash = m_infoGen.a_pfm ? m_infoGen.a_pfm->m_cashAmtCents : 0;

  // The names are the tabs' keys in m_tabButtons and are matched again when click actions are
  // attached.
  const std::pair<const char*, const char*> types[] = {{"variable", "interestRateVariable"},
                                                       {"fixed", "interestRateFixed"}};
  for (const auto& [name, textKey] : types) {
    const bool fixed = std::string(name) == "fixed";
    std::shared_ptr<UIButton> button = factory->CreateButton(
        m_contentLayout, 0, false, false, true, false, UIFactory::kButtonHover, "UIItemTitle",
        fixed ? "UILoanMortgageFixed" : "UILoanMortgageVariable", "",
        cursor + engine::Vec2((fixed ? 1.0f : -1.0f) * loanwindows::kRateButtonX * s, 0.0f));
    factory->CreateButtonTooltipListener(button, m_infoGen.a_ui,
                                         PadTextToWidth(Text("interestRateTypeTitle"), Text(textKey)));
    // ResetWindow clears this map, so it only ever holds this window's two tabs.
    m_tabButtons[name] = button;
  }
  // Variable lights first, matching m_mortgageRateType as ResetWindow leaves it.
  factory->ShowTabGlow(m_tabButtons, "variable", "UIGlowTab");
  NextLine(cursor, 65.0f);

  m_widgets.rateRow = AddRow("UIIconInterest", RateText(GetYearlyRate(record)), Text("currentInterestRate"),
                             cursor + engine::Vec2(loanwindows::kLeftColumn * s, 0.0f));
  m_widgets.acceptButton = AddActionButton("UIButtonActivate128x36", Text("accept"));
  // The tabs stay but get no click action, because actions are attached only further down.
  if (m_widgets.maxBorrow <= 0) {
    AddNothingToBorrow(cursor);
    FinishWindow(cursor);
    return;
  }
  // Filled by UpdateMortgageFigures with the instalment.
  m_widgets.figureRow = AddRow("UIIconPaymentMonthly", "", Text("mortgageMaxMonthlyRepaymentTip"),
                               cursor + engine::Vec2(loanwindows::kRightColumn * s, 0.0f));
  NextLine(cursor, 65.0f);
  // Both figure rows start empty and are written by UpdateMortgageFigures.
  m_widgets.mortgageRow = AddRow("UIIconLoanMoneyBag", "", Text("maxBorrowAmount"),
                                 cursor + engine::Vec2(loanwindows::kLeftColumn * s, 0.0f));
  m_widgets.maxPriceRow = AddRow("UIIconLoanMaxValue", "", Text("maxPropertyPrice"),
                                 cursor + engine::Vec2(loanwindows::kRightColumn * s, 0.0f));
  NextLine(cursor, 97.0f);
  // The deposit slider runs over the cash, in steps of cash / 100.
  m_widgets.amountSlider = AddMoneySlider("depositTitle", cash, cursor, m_widgets.amountStep);
  NextLine(cursor, 32.0f);
  // Shows the minimum share as a whole percent: 0.2 gives "20%".
  factory->CreateLabel(m_contentLayout, false, 0,
                       "(" + Text("depositMinimum") + " " + FloatToString(kMinimumDepositShare * 100.0, 0) + "%)",
                       cursor);
  // The years' title stands clear of the line above it.
  NextLineAfterSlider(cursor, m_widgets.amountSlider, 81.25f);
  m_widgets.yearsSlider = AddYearsSlider(loanwindows::kMortgageYearsSteps, loanwindows::kMortgageFirstYear,
                                         loanwindows::kMortgageStartYear, cursor);
  NextLineAfterSlider(cursor, m_widgets.yearsSlider, 65.0f);

  for (const auto& [name, button] : m_tabButtons) {
    // Each tab's action stores the matching rate type.
    const int type = name == "fixed" ? kFixedRate : kVariableRate;
    // The key is copied so the lambda owns its own string.
    const std::string key = name;
    OnClick(button, [this, type, key, actionObjInfoID]() {
      // Glow, stored type and figures change together, so the shown rate always matches the stored
      // one.
      m_infoGen.a_uiFactory->ShowTabGlow(m_tabButtons, key, "UIGlowTab");
      m_mortgageRateType = type;
      UpdateMortgageFigures(actionObjInfoID);
    });
  }
  auto recompute = [this, actionObjInfoID]() { UpdateMortgageFigures(actionObjInfoID); };
  OnSliderRelease(m_widgets.amountSlider, recompute);
  OnSliderRelease(m_widgets.yearsSlider, recompute);
  // The term's figures follow the knob while it is dragged.
  engine::ui::Slider* years = m_widgets.yearsSlider->a_slider;
  // OnSliderRelease covers releases; this recomputes during a drag, only while the left button is
  // held.
  factory->CreateMouseListener(years, 0, 0, "")->onMouseMove = [this, recompute](engine::EventMouse*) {
    if (m_isVisible && m_infoGen.a_inputM && m_infoGen.a_inputM->m_leftHoldMs > 0) recompute();
  };
  // Figures for the starting deposit and term before any input.
  UpdateMortgageFigures(actionObjInfoID);
  m_widgets.acceptEnabled = true;
  OnClick(m_widgets.acceptButton, [this, actionObjInfoID]() {
    const long long deposit = MoneySliderCents(*m_widgets.amountSlider, m_widgets.amountStep);
    // Uses the limit read when the window opened, as its text and figures do.
    if (TakeMortgage(actionObjInfoID, deposit, Months(m_widgets.yearsSlider), m_widgets.maxBorrow)) {
      CloseAfterSuccess();
    }
  });
  FinishWindow(cursor);
}

void UILoan::UpdateMortgageFigures(int actionObjInfoID) {
  if (!m_widgets.amountSlider || !m_widgets.rateRow || !m_infoGen.a_pfm) return;
  const XMLInfo record = Record(actionObjInfoID);
  const double floating = GetYearlyRate(record);
  // A fixed mortgage's rate is derived from today's floating rate.
  const double yearly = m_mortgageRateType == kFixedRate ? FixedMortgageRate(floating) : floating;
  m_widgets.rateRow->a_label->setString(RateText(yearly));
  const long long deposit = MoneySliderCents(*m_widgets.amountSlider, m_widgets.amountStep);
  // Deposit 2,000,000 cents gives 8,000,000 when the limit allows; with a limit of 5,000,000 the
  // mortgage is 5,000,000.
  const long long mortgage = MortgageForDeposit(deposit, m_widgets.maxBorrow, kMinimumDepositShare);
  // The instalment is the one the chosen rate type will charge, at the
  // fixed rate as the offer stores it (in single precision).
  const float fixedRate = m_mortgageRateType == kFixedRate ? static_cast<float>(yearly) : 0.0f;
  const long long instalment =
      m_infoGen.a_pfm->m_debtInvM.CalculateAnnuityInstalment(actionObjInfoID, mortgage, Months(m_widgets.yearsSlider),
                                                             fixedRate);
  UIFactory* factory = m_infoGen.a_uiFactory;
  // The price is mortgage plus deposit: 8,000,000 + 2,000,000 = 10,000,000, or 7,000,000 with the
  // lower limit.
  const std::pair<std::shared_ptr<UIButton>, long long> figures[] = {
      {m_widgets.maxPriceRow, mortgage + deposit}, {m_widgets.mortgageRow, mortgage}, {m_widgets.figureRow, instalment}};
  for (const auto& [row, cents] : figures) {
    // Rows left unbuilt are skipped.
    if (!row) continue;
    row->a_label->setString(Money(cents));
    if (factory) factory->FitLabel(row, loanwindows::kFigureUnits, false);
  }
}

bool UILoan::TakeMortgage(int actionObjInfoID, long long depositCents, int months, long long maxBorrowCents) {
  PFM* pfm = m_infoGen.a_pfm;
  if (!pfm) return false;
  // The same rule as the shown figures, so the offer matches what the window displayed.
  const long long mortgage = MortgageForDeposit(depositCents, maxBorrowCents, kMinimumDepositShare);
  // Any of the three being zero or less means nothing to offer.
  if (depositCents <= 0 || mortgage <= 0 || months <= 0) {
    PushError("loanAmountNotPositive");
    return false;
  }
  // The deposit is paid now: it must still be in the cash (an earlier offer's
  // deposit comes back first).
  std::list<ActionProblem> problems;
  if (!pfm->CanAfford(depositCents, problems, pfm->m_debtInvM.GetPendingMortgage().a_instrumentDepositCents, "")) {
    // Each problem the PFM reports becomes its own error note.
    for (const ActionProblem& problem : problems) PushErrorText(problem.a_problemString);
    return false;
  }
  const XMLInfo record = Record(actionObjInfoID);
  Instrument offer;
  offer.a_instalmentType = kAnnuity;
  // Stored in single precision for a fixed rate, 0 for a variable one.
  offer.a_instalmentInterestRate =
      m_mortgageRateType == kFixedRate ? static_cast<float>(FixedMortgageRate(GetYearlyRate(record))) : 0.0f;
  offer.a_instrumentTotalMonths = months;
  offer.a_instrumentObjInfoID = actionObjInfoID;
  offer.a_instrumentDepositCents = depositCents;
  // The offer's borrowing ceiling is the mortgage this deposit supports.
  offer.a_instrumentMaxBorrowCents = mortgage;
  if (m_infoGen.a_notesM) {
    m_infoGen.a_notesM->PushNote(1, Text("loanAccepted", "LOANTYPE", record.GetName()), "sfxNotifyAlert1", "");
  }
  // Becomes the pending mortgage; this method books no transaction itself.
  pfm->m_debtInvM.SetPendingMortgage(offer);
  return true;
}

// ---- The fixed-investment window ----

void UILoan::OpenFixedInvestmentWindow(int actionObjInfoID) {
  // No bankruptcy check: investing is allowed after a bankruptcy.
  if (!m_infoGen.a_uiFactory || !m_contentLayout) return;
  const float s = UIScale();
  const XMLInfo record = Record(actionObjInfoID);
  // The deposit slider runs over the cash on hand; without a PFM it is dead.
  const long long cash = m_infoGen.a_pfm ? m_infoGen.a_pfm->m_cashAmtCents : 0;
  Cursor cursor(0.0f, -loanwindows::kFirstLine * s);
  AddTitle(record, cursor);
  cursor.y -= loanwindows::kFirstLine * s;
  AddRecordTip(record, cursor);
  cursor.y -= loanwindows::kFirstLine * s;
  m_widgets.rateRow = AddRow("UIIconInterestFixed", RateText(GetYearlyRate(record)), Text("fixedInterestRateYearly"),
                             cursor + engine::Vec2(loanwindows::kLeftColumn * s, 0.0f));
  // Filled by UpdateInvestmentPayout with the payout at maturity.
  m_widgets.figureRow = AddRow("UISymbolInvest", "", Text("finalPayout"), cursor);
  NextLine(cursor, 65.0f);
  m_widgets.amountSlider = AddMoneySlider("depositTitle", cash, cursor, m_widgets.amountStep);
  NextLineAfterSlider(cursor, m_widgets.amountSlider, 65.0f);
  m_widgets.yearsSlider = AddYearsSlider(loanwindows::kInvestmentYearsSteps, 1, 1, cursor);
  NextLineAfterSlider(cursor, m_widgets.yearsSlider, 65.0f);
  // Shows the payout for the starting amount and term.
  UpdateInvestmentPayout(actionObjInfoID);
  auto recompute = [this, actionObjInfoID]() { UpdateInvestmentPayout(actionObjInfoID); };
  OnSliderRelease(m_widgets.amountSlider, recompute);
  OnSliderRelease(m_widgets.yearsSlider, recompute);
  // Made after the sliders; it still goes to the foot row through FinishWindow.
  m_widgets.acceptButton = AddActionButton("UIButtonActivate128x36", Text("accept"));
  m_widgets.acceptEnabled = true;
  OnClick(m_widgets.acceptButton, [this, actionObjInfoID]() {
    const long long amount = MoneySliderCents(*m_widgets.amountSlider, m_widgets.amountStep);
    if (MakeFixedInvestment(actionObjInfoID, amount, Months(m_widgets.yearsSlider))) CloseAfterSuccess();
  });
  FinishWindow(cursor);
}

void UILoan::UpdateInvestmentPayout(int actionObjInfoID) {
  if (!m_widgets.figureRow || !m_widgets.amountSlider || !m_infoGen.a_pfm) return;
  const long long amount = MoneySliderCents(*m_widgets.amountSlider, m_widgets.amountStep);
  // The value at maturity for the chosen amount and term.
  const long long payout =
      m_infoGen.a_pfm->m_debtInvM.GetInvestmentMaturityValue(actionObjInfoID, amount, Months(m_widgets.yearsSlider));
  m_widgets.figureRow->a_label->setString(Money(payout));
  if (m_infoGen.a_uiFactory) m_infoGen.a_uiFactory->FitLabel(m_widgets.figureRow, loanwindows::kFigureUnits, false);
}

bool UILoan::MakeFixedInvestment(int actionObjInfoID, long long amountCents, int months) {
  PFM* pfm = m_infoGen.a_pfm;
  if (!pfm) return false;
  // Zero or negative amounts or terms are refused with a note.
  if (amountCents <= 0 || months <= 0) {
    PushError("loanAmountNotPositive");
    return false;
  }
  std::list<ActionProblem> problems;
  // Cash is checked with no deposit credited back.
  if (!pfm->CanAfford(amountCents, problems, 0, "")) {
    for (const ActionProblem& problem : problems) PushErrorText(problem.a_problemString);
    return false;
  }
  // The investment is booked through DebtInvM; this method adds no transaction itself.
  pfm->m_debtInvM.AddFixedInvestment(actionObjInfoID, amountCents, months);
  RefreshAssetsTab("TabPlayerInvests");
  return true;
}

// ---- The savings window ----

void UILoan::OpenSavingsWindow(int actionObjInfoID) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  PFM* pfm = m_infoGen.a_pfm;
  // Also needs a PFM, since the balance is read while building.
  if (!factory || !m_contentLayout || !pfm) return;
  const float s = UIScale();
  const XMLInfo record = Record(actionObjInfoID);
  // Makes sure an account exists before GetSavingsAccount is read.
  if (pfm->m_debtInvM.m_savingsAccounts.empty()) pfm->m_debtInvM.OpenSavingsAccount(actionObjInfoID);
  Cursor cursor(0.0f, -loanwindows::kFirstLine * s);
  AddTitle(record, cursor);
  cursor.y -= loanwindows::kFirstLine * s;
  AddRecordTip(record, cursor);
  cursor.y -= loanwindows::kFirstLine * s;
  // A copy taken at open: the shown balance and withdraw limit do not follow later changes.
  const Instrument account = pfm->m_debtInvM.GetSavingsAccount();
  const long long balance = account.a_instrumentPrinciple;
  m_widgets.figureRow = AddRow("UIIconLoanMoneyBag", Money(balance), Text("savingsCurrentBalance"),
                               cursor + engine::Vec2(loanwindows::kLeftColumn * s, 0.0f));
  factory->FitLabel(m_widgets.figureRow, loanwindows::kFigureUnits, false);
  // The rate comes from the account's own record, which may differ from this action's.
  m_widgets.rateRow = AddRow("UIIconInterest", RateText(GetYearlyRate(Record(account.a_instrumentObjInfoID))),
                             Text("loanVariableRateYearly"), cursor + engine::Vec2(65.0f * s, 0.0f));
  NextLine(cursor, 81.25f);
  // The deposit slider runs over the cash and the withdraw slider over the balance at open.
  m_widgets.amountSlider = AddMoneySlider("depositTitle", pfm->m_cashAmtCents, cursor, m_widgets.amountStep);
  // The deposit button stands directly under its slider.
  m_widgets.acceptButton = AddButtonUnderSlider(m_widgets.amountSlider, cursor, Text("depositTitle"));
  NextLine(cursor, 65.0f);
  m_widgets.withdrawSlider = AddMoneySlider("withdrawTitle", balance, cursor, m_widgets.withdrawStep);
  m_widgets.withdrawButton = AddButtonUnderSlider(m_widgets.withdrawSlider, cursor, Text("withdrawTitle"));
  NextLine(cursor, 32.5f);
  // The handlers act on this account by id.
  const int accountID = account.a_instrumentID;
  m_widgets.acceptEnabled = true;
  OnClick(m_widgets.acceptButton, [this, accountID]() {
    if (DepositSavings(accountID, MoneySliderCents(*m_widgets.amountSlider, m_widgets.amountStep))) {
      CloseAfterSuccess();
    }
  });
  OnClick(m_widgets.withdrawButton, [this, accountID]() {
    if (WithdrawSavings(accountID, MoneySliderCents(*m_widgets.withdrawSlider, m_widgets.withdrawStep))) {
      CloseAfterSuccess();
    }
  });
  // Both buttons sit in the content, so FinishWindow and its foot row are not used here.
  FitBackgroundToCursor(cursor);
  PlaceCloseButton(0.3f, 1.0f);
}

bool UILoan::DepositSavings(int accountID, long long amountCents) {
  PFM* pfm = m_infoGen.a_pfm;
  // The account must still exist under this id.
  if (!pfm || amountCents <= 0 || pfm->m_debtInvM.m_savingsAccounts.count(accountID) == 0) return false;
  std::list<ActionProblem> problems;
  if (!pfm->CanAfford(amountCents, problems, 0, "")) {
    for (const ActionProblem& problem : problems) PushErrorText(problem.a_problemString);
    return false;
  }
  // Cash goes down under the savings money type before the balance goes up.
  pfm->AddTransaction(-amountCents, kMoneyTypeSavings, false, 0, 0);
  pfm->m_debtInvM.AddToSavings(accountID, amountCents);
  RefreshAssetsTab("TabPlayerInvests");
  return true;
}

bool UILoan::WithdrawSavings(int accountID, long long amountCents) {
  PFM* pfm = m_infoGen.a_pfm;
  if (!pfm || amountCents <= 0) return false;
  // The balance is read now: interest or another withdrawal may have moved it.
  const auto account = pfm->m_debtInvM.m_savingsAccounts.find(accountID);
  // A missing account or a balance below the amount refuses with "cannotAfford".
  if (account == pfm->m_debtInvM.m_savingsAccounts.end() || account->second.a_instrumentPrinciple < amountCents) {
    PushError("cannotAfford");
    return false;
  }
  // Cash goes up first, then the balance goes down by the same amount.
  pfm->AddTransaction(amountCents, kMoneyTypeSavings, false, 0, 0);
  pfm->m_debtInvM.AddToSavings(accountID, -amountCents);
  RefreshAssetsTab("TabPlayerInvests");
  return true;
}
