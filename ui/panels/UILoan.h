#pragma once
// The loan and investment window: the one financial instrument an action
// offers (a loan, a mortgage offer, a fixed-term investment, an education
// loan or the savings account), with sliders for amounts and terms. It opens
// when an action with the ending "Borrow" or "Invest" ends; the clock waits
// while it is open.
//
// Money never passes through single precision here: a money slider runs in
// whole steps of limit / 100 cents, read back as integer cents, and every
// figure derived from it is computed in double and rounded to the cent.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "finance/DebtInvM.h"
#include "finance/Instrument.h"
#include "platform/engine/Types.h"
#include "ui/framework/UIParent.h"

namespace engine {
class EventMouse;
}

struct UISlider;
struct XMLInfo;

class UILoan : public UIParent {
 public:
  // The "instrument" of an action record.
  static constexpr int kLoan = 1;
  static constexpr int kMortgage = 2;
  static constexpr int kFixedInvestment = 3;
  static constexpr int kEducationLoan = 4;
  static constexpr int kSavings = 5;
  // The rate types of a mortgage.
  static constexpr int kVariableRate = 0;
  static constexpr int kFixedRate = 1;
  // The share of a property's price the deposit must be.
  static constexpr double kMinimumDepositShare = 0.2;
  // The multiples of the household's assets that a loan and a mortgage may reach.
  static constexpr float kLoanMultiple = 2.0f;
  static constexpr float kMortgageMultiple = 10.0f;
  // After a bankruptcy no loan or mortgage for this many months.
  static constexpr int kMonthsBarredAfterBankruptcy = 60;
  // What an education loan may pay for at the prices of a new game.
  static constexpr long long kEducationLoanLimitCents = 100000000;

  // ---- Money sliders ----
  // A money slider of the limit moves in whole steps of limit / 100 cents; a
  // limit under 100 cents (or none) gives no step and a dead slider.
  static long long MoneySliderStep(long long limitCents);
  // Where a money slider starts: half way, or at 0 without a step.
  static int InitialMoneyPercent(long long limitCents);
  // The slider's amount in whole cents (a twentieth of the step with fine steps on).
  static long long MoneySliderCents(const UISlider& slider, long long stepCents);

  // ---- Figures ----
  // The mortgage a deposit supports: (1 - share) / share of it, at most the
  // household's borrowing.
  static long long MortgageForDeposit(long long depositCents, long long maxBorrowCents, double share);
  // How many times the deposit the bank lends, the deposit being the share of the price.
  static double MortgageMultiple(double share) { return share > 0.0 && share < 1.0 ? (1.0 - share) / share : 0.0; }
  // The mortgage window's text: the multiple of the deposit and the borrowing
  // limit that caps it, the two rules of every sum the window offers.
  std::string MortgageTipText(long long maxBorrowCents) const;
  // The yearly rate of a fixed mortgage against the floating one.
  static double FixedMortgageRate(double floatingYearly) { return DebtInvM::FixedMortgageRate(floatingYearly); }
  // A yearly rate as it is shown: 0.05 gives "5.00%".
  static std::string RateText(double yearly);
  // The floating yearly rate of the record today.
  double GetYearlyRate(const XMLInfo& record) const;
  // What the household may borrow now at the multiple of its assets, as the
  // windows show and offer it: a household owing more than it is worth may
  // borrow nothing, never a sum below zero.
  long long BorrowingLimit(float multiple) const;
  // The first month index in which the household may borrow again; 0 when it
  // never went bankrupt.
  int GetFirstAllowedMonth() const;

  // ---- The panel ----
  void CreateLayout() override;
  // Resets the panel, opens it and builds the window of the record's "instrument".
  void OpenForAction(int actionObjInfoID);
  // Hides the panel and empties it, the background back to its own size.
  void ResetWindow();

  // ---- The windows ----
  void OpenLoanWindow(int actionObjInfoID);
  void OpenEducationLoanWindow(int actionObjInfoID);
  void OpenMortgageWindow(int actionObjInfoID);
  void OpenFixedInvestmentWindow(int actionObjInfoID);
  void OpenSavingsWindow(int actionObjInfoID);

  // ---- What the windows' buttons do (after the click), true when it was done ----
  // Pays the amount out and books it as an annuity debt over the months.
  bool TakeLoan(int actionObjInfoID, long long amountCents, int months);
  // Stores the pending education loan for the selected person's next enrolment.
  bool TakeEducationLoan(int actionObjInfoID);
  // Stores the offer of the rate type and pays its deposit.
  bool TakeMortgage(int actionObjInfoID, long long depositCents, int months, long long maxBorrowCents);
  // Pays the deposit into a fixed investment over the months.
  bool MakeFixedInvestment(int actionObjInfoID, long long amountCents, int months);
  // Moves money from the cash into the savings account, or back.
  bool DepositSavings(int accountID, long long amountCents);
  bool WithdrawSavings(int accountID, long long amountCents);

  // The figures of the built window, rewritten from its sliders.
  void UpdateLoanInstalment(int actionObjInfoID);
  void UpdateMortgageFigures(int actionObjInfoID);
  void UpdateInvestmentPayout(int actionObjInfoID);

  // ---- What the window shows (kept for its handlers) ----
  struct Widgets {
    std::shared_ptr<UIButton> acceptButton;
    std::shared_ptr<UIButton> rateRow;
    std::shared_ptr<UIButton> figureRow;      // the instalment, the payout or the savings balance
    std::shared_ptr<UIButton> mortgageRow;
    std::shared_ptr<UIButton> maxPriceRow;
    std::shared_ptr<UIButton> withdrawButton;
    std::shared_ptr<UIButton> limitRow;       // nothing to borrow: the reason, the limit in its tip
    std::shared_ptr<UISlider> amountSlider;   // the amount, the deposit or the savings deposit
    std::shared_ptr<UISlider> yearsSlider;
    std::shared_ptr<UISlider> withdrawSlider;
    long long amountStep = 0;                 // cents of one step of the amount slider
    long long withdrawStep = 0;
    long long maxBorrow = 0;                  // read when the window was built
    engine::Label* refusal = nullptr;         // the bankruptcy refusal
    engine::Label* tip = nullptr;             // the window's own text above its figures
    bool acceptEnabled = false;               // the accept button acts
  };
  const Widgets& GetWidgets() const { return m_widgets; }
  int GetShownInstrument() const { return m_shownInstrument; }

  engine::ui::Layout* m_contentLayout = nullptr;
  int m_mortgageRateType = kVariableRate;
  std::map<std::string, std::shared_ptr<UIButton>> m_tabButtons;

 private:
  using Cursor = engine::Vec2;
  XMLInfo Record(int actionObjInfoID) const;
  std::string Text(const std::string& key, const std::string& placeholder = "", const std::string& value = "") const;
  std::string Money(long long cents) const;
  // The title (the record's name) at the cursor.
  void AddTitle(const XMLInfo& record, Cursor& cursor);
  // The record's "tip" at the cursor; the cursor moves below it.
  void AddRecordTip(const XMLInfo& record, Cursor& cursor);
  // A wrapped text hanging from the cursor's line; the cursor moves below it.
  engine::Label* AddWrappedText(const std::string& text, Cursor& cursor);
  // True (and the refusal shown) while a bankruptcy bars borrowing.
  bool AddBankruptcyRefusal(Cursor& cursor);
  // A row of an icon and a text with a hover tip.
  std::shared_ptr<UIButton> AddRow(const std::string& icon, const std::string& text, const std::string& tip,
                                   const Cursor& at, float scale = 1.0f);
  std::shared_ptr<UIButton> AddActionButton(const std::string& back, const std::string& title);
  // The "maxBorrowed" row and a dead accept button: nothing to borrow.
  void AddNothingToBorrow(Cursor& cursor);
  std::shared_ptr<UISlider> AddMoneySlider(const std::string& titleKey, long long limitCents, const Cursor& at,
                                           long long& stepOut);
  std::shared_ptr<UISlider> AddYearsSlider(int maxPercent, int first, int start, const Cursor& at);
  // Runs the action on a left click of the button while the window is shown.
  void OnClick(const std::shared_ptr<UIButton>& button, std::function<void()> action);
  // Recomputes on a release of the slider's own knob while the window is shown.
  void OnSliderRelease(const std::shared_ptr<UISlider>& slider, std::function<void()> recompute);
  // The background down to the cursor, the accept button left and the close button right.
  void FinishWindow(Cursor& cursor);
  void NextLine(Cursor& cursor, float n) const;
  // The next line under a slider of a column: the step, or more when the
  // slider's title took a second line.
  void NextLineAfterSlider(Cursor& cursor, const std::shared_ptr<UISlider>& slider, float n) const;
  // A button of the window under a slider: its top a gap below the knob's
  // foot, the cursor then under the button.
  std::shared_ptr<UIButton> AddButtonUnderSlider(const std::shared_ptr<UISlider>& slider, Cursor& cursor,
                                                 const std::string& text);
  void CloseAfterSuccess();
  int Months(const std::shared_ptr<UISlider>& years) const;
  void RefreshAssetsTab(const std::string& tab) const;
  void PushError(const std::string& key) const;
  void PushErrorText(const std::string& text) const;

  Widgets m_widgets;
  int m_shownInstrument = 0;
};
