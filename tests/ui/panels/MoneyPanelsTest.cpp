// The money panels on a running game: the loan windows (loans, education
// loans, mortgages, fixed deposits, savings), the household assets panel,
// home services, handing items between members and the property panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "business/AssetStack.h"
#include "business/FirmM.h"
#include "business/FirmStack.h"
#include "business/Stockpile.h"
#include "core/TextConv.h"
#include "core/XMLSheets.h"
#include "finance/DebtInvM.h"
#include "finance/EconomyM.h"
#include "finance/HouseStack.h"
#include "finance/MoneyType.h"
#include "finance/PFM.h"
#include "finance/RestateM.h"
#include "people/CharStack.h"
#include "people/HomeService.h"
#include "people/NotesM.h"
#include "people/Person.h"
#include "platform/engine/Event.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/CheckBox.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/Slider.h"
#include "tests/layout/LayoutCheck.h"
#include "tests/ui/framework/LayerFixture.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UISlider.h"
#include "ui/framework/UITooltip.h"
#include "ui/panels/UIAssets.h"
#include "ui/panels/UILoan.h"
#include "ui/panels/UIFirm.h"
#include "ui/panels/UIFirmType.h"
#include "ui/panels/UIMoving.h"
#include "ui/panels/UIServices.h"
#include "world/MapM.h"
#include "ui/panels/UITransfer.h"
#include "ui/popups/UIPopup.h"
#include "world/Counter.h"
#include "world/GameData.h"
#include "scene/InputM.h"
#include "scene/KeyMap.h"

namespace {

// Record IDs handed to OpenForAction, the Take and Make calls and the instruments'
// a_instrumentObjInfoID; each one picks which window the loan panel builds and which record's
// figures the money calls use.
constexpr int kLoanRecord = 70401;
constexpr int kMortgageRecord = 70402;
constexpr int kDepositRecord = 70403;
constexpr int kEducationRecord = 70404;
constexpr int kSavingsRecord = 70405;
constexpr int kServicesRecord = 70226;
constexpr int kTeaHouse = 32002;    // a business that works from a shopfront
constexpr int kShopfront = 4702;    // the premises it needs
// These four IDs exist only through the file that BeforeStart writes, each with the stats
// attribute named beside it; Item builds household or member stock entries from them.
constexpr int kTestWare = 99971;     // no flags
constexpr int kFixedWare = 99972;    // "fixedAsset"
constexpr int kNoSellWare = 99973;   // "noSell"
constexpr int kKeepsakeWare = 99974; // "noTransfer"

// Each test runs on a started game from LayerTest, with the test wares written beforehand and the
// starting debts removed; the helpers below reach the panels, the money manager and the notes, and
// drive input through real clicks and moves.
class MoneyPanelsTest : public LayerTest {
 protected:
  // Writes the wares file that the Item calls depend on; without it the four ware IDs would name
  // no data.
  void BeforeStart() override {
    // Builds one ware element: its id, a stats element with active="1" and the extra attributes
    // spliced in raw, a name, an icon and a household shop entry. ware(kFixedWare, "Test stove",
    // "fixedAsset=\"1\"") gives stats active="1" fixedAsset="1"; an empty stats string leaves only
    // active.
    auto ware = [](int id, const std::string& name, const std::string& stats) {
      return "<ware><id>" + std::to_string(id) + "</id><stats active=\"1\" " + stats + "/><desc name=\"" + name +
             "\"/><image icon=\"WareSoap\"/><shop money=\"-1000\" type=\"household\"/></ware>";
    };
    // All four wares share one <wares> root in one file.
    WriteTextFile("data/wares/moneyPanels.xml",
                  "<wares>" + ware(kTestWare, "Test jug", "") + ware(kFixedWare, "Test stove", "fixedAsset=\"1\"") +
                      ware(kNoSellWare, "Test heirloom", "noSell=\"1\"") +
                      ware(kKeepsakeWare, "Test keepsake", "noTransfer=\"1\"") + "</wares>");
  }
  // The base SetUp comes first so the game and its debts exist before they are emptied.
  void SetUp() override {
    LayerTest::SetUp();
    // The new game's starting loans would weigh on every limit.
    Debts().m_debts.clear();
  }
  UILoan& Loan() { return *Ui().m_loan; }
  UIAssets& Assets() { return *Ui().m_assets; }
  PFM& Money() { return *Bundle().a_pfm; }
  DebtInvM& Debts() { return Money().m_debtInvM; }
  // Expected texts are built from the translation of a key rather than written out, so a reworded
  // sheet changes both sides alike.
  std::string T(const std::string& key) { return Bundle().a_xmlSheets->Translate(key); }
  // Formats cents the way the game shows sums, with both flags fixed, so expected label and
  // tooltip texts match the panels' own formatting.
  std::string Cash(long long cents) { return Bundle().a_gameData->FormatMoney(cents, true, false); }
  // True when any note's text equals the key's translation; notes are never cleared here, so a
  // note raised earlier in the same test also counts.
  bool NotedError(const std::string& key) {
    const auto& notes = Bundle().a_notesM->GetNotes();
    return std::any_of(notes.begin(), notes.end(),
                       [&](const NoteStack& note) { return note.a_noteString == T(key); });
  }
  // Clicks the middle of the button's back node through the input layer, so a disabled or covered
  // button gets the same treatment it would from a player.
  void ClickButton(const std::shared_ptr<UIButton>& button) { Click(ScreenMiddle(button->a_back)); }
  // One stack of the ware at full condition, keyed by key in a_propertyID; a_assetAmt keeps its
  // default unless the caller sets it.
  AssetStack Item(int wareID, int key) {
    AssetStack item;
    item.a_objInfo = ObjInfo(wareID);
    item.a_propertyID = key;
    item.a_condition = 1.0f;
    return item;
  }
  // The label stands clear of every other text of the loan window and inside its frame.
  void ExpectClearOfOtherTexts(const engine::Label* label) {
    // Two steps let the window finish its layout before positions are read.
    Step(2);
    const engine::Rect box = layout::ScreenRect(label);
    std::vector<const engine::Node*> texts;
    // Depth-first walk over the loan window with an explicit stack, collecting every Label but the
    // one checked.
    std::vector<const engine::Node*> open = {Loan().GetRoot()};
    while (!open.empty()) {
      const engine::Node* node = open.back();
      open.pop_back();
      // Continue comes before the children are pushed, so a hidden node hides its whole subtree
      // from the check.
      if (!node->isVisible()) continue;
      if (node != label && dynamic_cast<const engine::Label*>(node)) texts.push_back(node);
      for (const engine::Node* child : node->getChildren()) open.push_back(child);
    }
    for (const engine::Node* other : texts) {
      // Empty labels take no room on screen and are skipped.
      if (static_cast<const engine::Label*>(other)->getString().empty()) continue;
      const engine::Rect rect = layout::ScreenRect(other);
      // Overlap is the width and height of the intersection; it fails only when both exceed three
      // pixels, so touching or barely grazing edges pass. Boxes spanning x 0..10 and 8..20 give w
      // = 2 and no failure.
      const float w = std::min(box.getMaxX(), rect.getMaxX()) - std::max(box.getMinX(), rect.getMinX());
      const float h = std::min(box.getMaxY(), rect.getMaxY()) - std::max(box.getMinY(), rect.getMinY());
      EXPECT_FALSE(w > 3.0f && h > 3.0f) << static_cast<const engine::Label*>(other)->getString();
    }
    // Only the vertical extent of the frame is checked; a label may still run past its sides.
    const engine::Rect frame = layout::ScreenRect(Loan().GetBackground());
    EXPECT_GE(box.getMinY(), frame.getMinY());
    EXPECT_LE(box.getMaxY(), frame.getMaxY());
  }
  // A neutral economy: the bank's rate alone sets the records' rates.
  void SetBankRate(float rate) {
    // Growth set to the neutral rate adds nothing, so each record's rate is this rate plus its own
    // margin: 0.035 gives the mortgage 5.00% and 0.04 gives the deposit 5% in the tests below.
    Bundle().a_economyM->m_reserveInterestRate = rate;
    Bundle().a_economyM->m_economicGrowth = Bundle().a_economyM->m_neutralRate;
  }
};

// ---- Sliders and figures ----

TEST(MoneySliderTest, AMoneySliderStepsByAHundredthOfItsLimitAndStartsHalfWay) {
  // The step is the limit over a hundred in whole cents, truncated: 1234567 gives 12345. Limits
  // under 100, zero and negative ones give step 0 and a start at 0 percent; any other limit starts
  // at 50.
  const struct {
    long long limit, step;
    int start;
  } cases[] = {{5000, 50, 50}, {1000000, 10000, 50}, {150, 1, 50}, {1234567, 12345, 50},
               {100, 1, 50},   {99, 0, 0},          {0, 0, 0},    {-500, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(UILoan::MoneySliderStep(c.limit), c.step) << c.limit;
    EXPECT_EQ(UILoan::InitialMoneyPercent(c.limit), c.start) << c.limit;
  }
}

// The mortgage is four times the deposit capped by the borrowing limit: 1,000,000 gives 4,000,000,
// while 5,000,000 hits the 10,000,000 cap. A zero deposit, a zero limit or a negative limit give
// 0, and {3, 100, 12} shows no rounding to steps.
TEST(MoneySliderTest, AMortgageIsFourTimesTheDepositUpToTheBorrowingLimit) {
  const struct {
    long long deposit, maxBorrow, mortgage;
  } cases[] = {{1000000, 10000000, 4000000}, {5000000, 10000000, 10000000}, {0, 10000000, 0},
               {1000000, 0, 0},              {1000000, -5, 0},             {3, 100, 12}};
  for (const auto& c : cases) {
    EXPECT_EQ(UILoan::MortgageForDeposit(c.deposit, c.maxBorrow, UILoan::kMinimumDepositShare), c.mortgage)
        << c.deposit << " " << c.maxBorrow;
  }
  // FixedMortgageRate maps a floating 0.05 to 0.085, and RateText shows a rate with two decimals
  // and a percent sign.
  EXPECT_NEAR(UILoan::FixedMortgageRate(0.05), 0.085, 1e-12);
  EXPECT_EQ(UILoan::RateText(0.085), "8.50%");
}

// The slider percent is the stored hours less 40, counted in steps of 40: 40 is 0, 1000 is 24, 500
// lands on 12 like 520. Stored values off the scale, such as 0, -3 or 5000, show at the top, 24.
TEST(MoneySliderTest, ServiceHoursRunFromFortyToAThousandInStepsOfForty) {
  const struct {
    int stored, percent;
  } cases[] = {{40, 0}, {1000, 24}, {0, 24}, {500, 12}, {520, 12}, {80, 1}, {5000, 24}, {-3, 24}};
  for (const auto& c : cases) EXPECT_EQ(UIServices::HoursPercent(c.stored), c.percent) << c.stored;
}

// ---- Loans ----

TEST_F(MoneyPanelsTest, ALoanOfTheChosenAmountAndYearsIsPaidOutAndListedAmongTheDebts) {
  // Enough cash that the borrowing limit is positive and the window offers a slider.
  Money().m_cashAmtCents = 5000000;
  // Opening the debts tab first, empty since SetUp, lets the end of the test see the tab rebuilt
  // by the loan.
  Assets().OpenAssets(UIAssets::kTabDebts);
  ASSERT_TRUE(Assets().m_rowButtons.empty());
  Loan().OpenForAction(kLoanRecord);
  ASSERT_EQ(Loan().GetShownInstrument(), UILoan::kLoan);
  const UILoan::Widgets& window = Loan().GetWidgets();
  ASSERT_TRUE(window.amountSlider && window.yearsSlider && window.acceptEnabled);
  // The window's step must be a hundredth of the limit for the multiple 2.0, the same sum the
  // window was built from.
  const long long step = UILoan::MoneySliderStep(Money().GetMaxBorrowing(2.0f));
  EXPECT_EQ(window.amountStep, step);
  EXPECT_EQ(window.amountSlider->a_slider->getPercent(), 50);  // half the limit, not 50 cents
  window.amountSlider->a_slider->setPercent(20);
  // Setting percents raises no event; the release below is what makes the window read the sliders
  // again.
  window.yearsSlider->a_slider->setPercent(2);  // three years
  Release(engine::Vec2(5.0f, 5.0f));            // the figures follow
  // The amount is the percent times the step, not 20 percent of the exact limit: a limit of
  // 1,234,567 gives step 12,345 and an amount of 246,900.
  const long long amount = 20 * step;
  EXPECT_EQ(window.figureRow->a_label->getString(),
            Cash(Debts().CalculateAnnuityInstalment(kLoanRecord, amount, 36, 0.0)));
  const long long cash = Money().m_cashAmtCents;
  // Accepting pays the amount straight into cash and hides the window.
  ClickButton(window.acceptButton);
  EXPECT_FALSE(Loan().IsUIParentVisible());
  EXPECT_EQ(Money().m_cashAmtCents, cash + amount);
  ASSERT_EQ(Debts().m_debts.size(), 1u);
  const Instrument& debt = Debts().m_debts.begin()->second;
  EXPECT_EQ(debt.a_instrumentPrinciple, amount);
  EXPECT_EQ(debt.a_instrumentTotalMonths, 36);
  EXPECT_EQ(debt.a_instrumentMonthsToMaturity, 36);
  EXPECT_EQ(debt.a_instalmentType, kAnnuity);
  EXPECT_EQ(Assets().m_rowButtons.size(), 1u);  // the debts tab was rebuilt

  // Nothing is borrowed for nothing.
  EXPECT_FALSE(Loan().TakeLoan(kLoanRecord, 0, 12));
  EXPECT_FALSE(Loan().TakeLoan(kLoanRecord, -100, 12));
  EXPECT_EQ(Debts().m_debts.size(), 1u);
  EXPECT_TRUE(NotedError("loanAmountNotPositive"));
}

TEST_F(MoneyPanelsTest, ABankruptcyBarsLoansAndMortgagesForSixtyMonths) {
  Money().m_cashAmtCents = 5000000;
  // Months are counted on the game's running total; bankruptcy months are compared against it.
  const int now = Bundle().a_counter->GetTotalMonth();
  for (const int record : {kLoanRecord, kMortgageRecord}) {
    // A ban holds while the bankruptcy is less than sixty months old: now and now - 59 bar, now -
    // 60 is exactly sixty months and passes, and a negative month never bars.
    for (const int bankrupt : {now, now - 59, now - 60, -1000}) {
      SCOPED_TRACE(std::to_string(record) + " " + std::to_string(bankrupt));
      Money().m_lastBankruptMonth = bankrupt;
      Loan().OpenForAction(record);
      const bool barred = bankrupt > now - 60 && bankrupt >= 0;
      // A barred window shows a refusal text in place of the accept button, never both.
      EXPECT_EQ(Loan().GetWidgets().refusal != nullptr, barred);
      EXPECT_EQ(Loan().GetWidgets().acceptButton == nullptr, barred);
      if (barred) ExpectClearOfOtherTexts(Loan().GetWidgets().refusal);
    }
  }
}

TEST_F(MoneyPanelsTest, NothingToBorrowGreysTheButtonAndASliderUnderADollarIsDead) {
  Money().m_cashAmtCents = 0;
  Debts().m_debts.clear();
  // Debts beyond the assets leave nothing to borrow.
  Instrument debt;
  debt.a_instrumentObjInfoID = kLoanRecord;
  debt.a_instrumentPrinciple = 1000000000;
  debt.a_instrumentTotalMonths = 12;
  Debts().AddInstrument(debt);
  ASSERT_LE(Money().GetMaxBorrowing(2.0f), 0);
  Loan().OpenForAction(kLoanRecord);
  // With nothing to borrow the window drops the amount slider and greys the accept button, though
  // the button still exists to be clicked.
  EXPECT_FALSE(Loan().GetWidgets().acceptEnabled);
  EXPECT_EQ(Loan().GetWidgets().amountSlider, nullptr);
  const std::size_t debts = Debts().m_debts.size();
  // The click on the grey button must book nothing.
  ClickButton(Loan().GetWidgets().acceptButton);
  EXPECT_EQ(Debts().m_debts.size(), debts);

  // The fixed deposit with 99 cents: no step, a dead slider, nothing booked.
  Money().m_cashAmtCents = 99;
  // Ninety-nine cents is under the hundred a step needs, so the step is 0 and the slider starts at
  // 0 and is disabled.
  Loan().OpenForAction(kDepositRecord);
  const UILoan::Widgets& window = Loan().GetWidgets();
  ASSERT_TRUE(window.amountSlider);
  EXPECT_EQ(window.amountStep, 0);
  EXPECT_EQ(window.amountSlider->a_slider->getPercent(), 0);
  EXPECT_FALSE(window.amountSlider->a_slider->isEnabled());
  ClickButton(window.acceptButton);
  // Nothing was invested and the 99 cents stay in cash.
  EXPECT_TRUE(Debts().m_investments.empty());
  EXPECT_EQ(Money().m_cashAmtCents, 99);
}

// A household owing more than it is worth may borrow nothing: the windows
// say 0.00 wherever they name the limit, never a sum below zero, and the
// window's text and the limit's tip name the same sum.
TEST_F(MoneyPanelsTest, ALimitBelowNothingShowsAsNothingInEveryText) {
  Money().m_cashAmtCents = 0;
  Instrument debt;
  debt.a_instrumentObjInfoID = kLoanRecord;
  debt.a_instrumentPrinciple = 1000000000;
  debt.a_instrumentTotalMonths = 12;
  Debts().AddInstrument(debt);
  for (const int record : {kLoanRecord, kMortgageRecord}) {
    SCOPED_TRACE(record);
    // The multiple follows the record; the limit is asserted below zero so that the clamp to zero
    // is what the texts below show.
    ASSERT_LT(Money().GetMaxBorrowing(record == kLoanRecord ? UILoan::kLoanMultiple : UILoan::kMortgageMultiple), 0);
    Loan().OpenForAction(record);
    const UILoan::Widgets& window = Loan().GetWidgets();
    // The window's own limit is clamped to 0, never the negative sum.
    EXPECT_EQ(window.maxBorrow, 0);
    if (record == kMortgageRecord) {
      ASSERT_NE(window.tip, nullptr);
      // Only the mortgage window has this tip; it must name the clamped 0.00 too.
      EXPECT_NE(window.tip->getString().find(Cash(0)), std::string::npos) << window.tip->getString();
    }
    ASSERT_TRUE(window.limitRow && window.limitRow->a_back);
    // Two steps of layout before hovering, so the tooltip reads the row at its final place.
    Step(2);
    Move(ScreenMiddle(window.limitRow->a_back));
    EXPECT_EQ(Ui().m_tooltip->GetText(), PadTextToWidth(T("maxBorrowAmount"), Cash(0)));
  }
}

TEST_F(MoneyPanelsTest, AnEducationLoanNeedsASelectedPersonWithLoansLeft) {
  // The number of education loans one person may take comes from the gameplay constants; the cases
  // sit just below it, at it, and with no one selected.
  const float allowed = Bundle().a_xmlSheets->GetGameplayConstant("gameplay", "maxEducationLoans");
  ASSERT_GE(allowed, 1.0f);
  const std::shared_ptr<Person> person = People().GetSelectedPerson();
  ASSERT_TRUE(person);
  const struct {
    bool selected;
    int taken;
    bool enabled;
  } cases[] = {{true, 0, true}, {true, static_cast<int>(allowed) - 1, true}, {true, static_cast<int>(allowed), false},
               {false, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.selected) + " " + std::to_string(c.taken));
    // A selected ID of 0 means no one is selected.
    People().m_selectedPerson = c.selected ? person->m_objectID : 0;
    person->m_experience.m_educationLoansTaken = c.taken;
    Loan().OpenForAction(kEducationRecord);
    EXPECT_EQ(Loan().GetWidgets().acceptEnabled, c.enabled);
    // TakeEducationLoan must agree with the button: it succeeds exactly when the window enables
    // it.
    EXPECT_EQ(Loan().TakeEducationLoan(kEducationRecord), c.enabled);
  }
  // Checked after every case, so the refusals in the last two cases must leave the earlier pending
  // offer in place.
  EXPECT_EQ(Debts().m_pendingEducationLoan.a_instrumentObjInfoID, kEducationRecord);
  EXPECT_GT(Debts().m_pendingEducationLoan.a_instrumentMaxBorrowCents, 0);
}

// ---- Mortgages ----

// The window's text names the multiple of the deposit the bank lends and the
// limit that caps it: every sum offered is the smaller of the two, whether
// the deposit is small (the multiple holds) or large (the limit does).
TEST_F(MoneyPanelsTest, TheMortgageTextsMultipleAndLimitAgreeWithTheSumOffered) {
  SetBankRate(0.035f);
  // With 1,000,000 in cash the slider's step is 10,000.
  Money().m_cashAmtCents = 1000000;
  // A loan already taken leaves less to borrow than four times the cash.
  Instrument loan;
  loan.a_instalmentType = 1;
  loan.a_instrumentObjInfoID = kLoanRecord;
  loan.a_instrumentTotalMonths = 60;
  loan.a_instrumentPrinciple = 450000;
  Debts().AddInstrument(loan);
  Loan().OpenForAction(kMortgageRecord);
  const UILoan::Widgets& window = Loan().GetWidgets();
  ASSERT_TRUE(window.tip && window.amountSlider && window.mortgageRow);
  // Four is the multiple MortgageForDeposit applies.
  const long long multiple = 4;
  ASSERT_GT(window.maxBorrow, 0);
  // The limit sits below four times the whole cash, so the top of the slider is capped by the
  // limit, not by the multiple.
  ASSERT_LT(window.maxBorrow, multiple * 100 * window.amountStep);
  std::string tip = window.tip->getString();
  // The tip wraps onto several lines; newlines become spaces before it is compared with the
  // translation filled with the multiple and the limit.
  std::replace(tip.begin(), tip.end(), '\n', ' ');
  EXPECT_EQ(tip, Bundle().a_xmlSheets->Translate("loanMortgageTip", "TIMES", std::to_string(multiple), "MONEY",
                                                 Cash(window.maxBorrow)));
  // The smallest step, a step whose mortgage just fits, and the whole cash.
  const int fits = static_cast<int>(std::min<long long>(100, window.maxBorrow / multiple / window.amountStep));
  for (const int percent : {1, fits, 100}) {
    SCOPED_TRACE(percent);
    window.amountSlider->a_slider->setPercent(percent);
    // setPercent raises no event, so the figures are recomputed by hand.
    Loan().UpdateMortgageFigures(kMortgageRecord);
    const long long deposit = percent * window.amountStep;
    // Every percent shows the smaller of four times its deposit and the limit.
    EXPECT_EQ(window.mortgageRow->a_label->getString(), Cash(std::min(multiple * deposit, window.maxBorrow)));
  }
}

TEST_F(MoneyPanelsTest, AFixedMortgageShowsStoresAndChargesTheFixedRate) {
  SetBankRate(0.035f);  // the mortgage record adds 0.015: 5 % floating
  Money().m_cashAmtCents = 1000000;
  Loan().OpenForAction(kMortgageRecord);
  const UILoan::Widgets& window = Loan().GetWidgets();
  ASSERT_TRUE(window.acceptEnabled && window.amountSlider);
  // The years slider starts at twenty, giving the 240 months the offer stores below.
  EXPECT_EQ(window.yearsSlider->GetValue(), 20.0f);
  EXPECT_EQ(window.rateRow->a_label->getString(), "5.00%");
  // Two rate tabs, floating and fixed, keyed by name.
  ASSERT_EQ(Loan().m_tabButtons.size(), 2u);
  ClickButton(Loan().m_tabButtons.at("fixed"));
  EXPECT_EQ(Loan().m_mortgageRateType, UILoan::kFixedRate);
  // The fixed tab turns the floating 5.00% into 8.50%, the same mapping FixedMortgageRate showed
  // for 0.05.
  EXPECT_EQ(window.rateRow->a_label->getString(), "8.50%");
  // The amount slider still sits at its starting 50 percent.
  const long long deposit = 50 * window.amountStep;
  const long long mortgage = UILoan::MortgageForDeposit(deposit, window.maxBorrow, UILoan::kMinimumDepositShare);
  EXPECT_EQ(window.mortgageRow->a_label->getString(), Cash(mortgage));
  EXPECT_EQ(window.maxPriceRow->a_label->getString(), Cash(mortgage + deposit));
  // The instalment is charged at the fixed rate as the offer stores it.
  const float fixed = static_cast<float>(UILoan::FixedMortgageRate(Loan().GetYearlyRate(
      Bundle().a_xmlSheets->GetActionInfo(false, ObjInfo(kMortgageRecord)))));
  EXPECT_EQ(window.figureRow->a_label->getString(),
            Cash(Debts().CalculateAnnuityInstalment(kMortgageRecord, mortgage, 240, fixed)));
  // Accepting stores a pending offer rather than a debt and takes the deposit out of cash at once.
  ClickButton(window.acceptButton);
  const Instrument offer = Debts().GetPendingMortgage();
  EXPECT_NEAR(offer.a_instalmentInterestRate, 0.085, 1e-6);
  EXPECT_EQ(offer.a_instrumentDepositCents, deposit);
  EXPECT_EQ(offer.a_instrumentMaxBorrowCents, mortgage);
  EXPECT_EQ(offer.a_instrumentTotalMonths, 240);
  EXPECT_EQ(Money().m_cashAmtCents, 1000000 - deposit);

  // The next mortgage window opens on the variable rate; a second offer
  // returns the first deposit.
  Loan().OpenForAction(kMortgageRecord);
  // The rate type is reset on each opening.
  EXPECT_EQ(Loan().m_mortgageRateType, UILoan::kVariableRate);
  ASSERT_TRUE(Loan().TakeMortgage(kMortgageRecord, 10000, 120, Loan().GetWidgets().maxBorrow));
  // Cash is the start less only the new 10,000: the first deposit came back before the second was
  // taken.
  EXPECT_EQ(Money().m_cashAmtCents, 1000000 - 10000);
  // A variable offer stores no fixed rate.
  EXPECT_EQ(Debts().GetPendingMortgage().a_instalmentInterestRate, 0.0f);
  // A zero deposit is refused.
  EXPECT_FALSE(Loan().TakeMortgage(kMortgageRecord, 0, 120, Loan().GetWidgets().maxBorrow));
}

// ---- Deposits and savings ----

TEST_F(MoneyPanelsTest, AFixedDepositGrowsByWholeYearsToTheCent) {
  SetBankRate(0.04f);  // the deposit record adds 0.01
  // Interest compounds once a year on whole years only: 1,000,000 at 5% for 24 months is 1,000,000
  // × 1.05 × 1.05 = 1,102,500, and 23 months count as one year, giving 1,050,000.
  EXPECT_EQ(Debts().GetInvestmentMaturityValue(kDepositRecord, 1000000, 24), 1102500);
  EXPECT_EQ(Debts().GetInvestmentMaturityValue(kDepositRecord, 1000000, 12), 1050000);
  EXPECT_EQ(Debts().GetInvestmentMaturityValue(kDepositRecord, 1000000, 23), 1050000);
  Money().m_cashAmtCents = 2000000;
  Loan().OpenForAction(kDepositRecord);
  const UILoan::Widgets& window = Loan().GetWidgets();
  // With 2,000,000 in cash the step is 20,000, so 50 percent deposits 1,000,000.
  window.amountSlider->a_slider->setPercent(50);
  window.yearsSlider->a_slider->setPercent(1);  // two years
  Release(engine::Vec2(5.0f, 5.0f));
  EXPECT_EQ(window.figureRow->a_label->getString(), Cash(1102500));
  ClickButton(window.acceptButton);
  ASSERT_EQ(Debts().m_investments.size(), 1u);
  const Instrument& investment = Debts().m_investments.begin()->second;
  EXPECT_EQ(investment.a_instrumentPrinciple, 1000000);
  // Earnings are the maturity value less the principal: 1,102,500 - 1,000,000 = 102,500.
  EXPECT_EQ(investment.a_instrumentEarnings, 102500);
  EXPECT_EQ(investment.a_instrumentMonthsToMaturity, 24);
  EXPECT_EQ(Money().m_cashAmtCents, 1000000);
  // A zero amount is refused and adds no investment.
  EXPECT_FALSE(Loan().MakeFixedInvestment(kDepositRecord, 0, 12));
  EXPECT_EQ(Debts().m_investments.size(), 1u);
}

TEST_F(MoneyPanelsTest, TheSavingsWindowMovesMoneyBetweenCashAndTheAccount) {
  Money().m_cashAmtCents = 123456;
  ASSERT_TRUE(Debts().m_savingsAccounts.empty());
  Loan().OpenForAction(kSavingsRecord);
  ASSERT_EQ(Debts().m_savingsAccounts.size(), 1u);  // opened with the window
  const UILoan::Widgets& window = Loan().GetWidgets();
  // The withdraw step is a hundredth of the savings, which are still empty.
  EXPECT_EQ(window.withdrawStep, 0);  // nothing to take out yet
  // The deposit step is 123,456 / 100 = 1,234 cents, so the whole slider moves 123,400 and leaves
  // 56 in cash.
  window.amountSlider->a_slider->setPercent(100);
  // The investments tab is shown so the deposit's refresh of it can be checked.
  Assets().OpenAssets(UIAssets::kTabInvestments);
  Loan().Open();
  ClickButton(window.acceptButton);
  EXPECT_EQ(Money().m_cashAmtCents, 56);
  EXPECT_EQ(Debts().GetTotalSavings(), 123400);
  // The savings total appears in the tab's special row.
  EXPECT_EQ(Assets().m_specialRow->a_label->getString(), Cash(123400));

  const int account = Debts().GetSavingsAccount().a_instrumentID;
  // Withdrawing one cent more than is saved is refused with the cannotAfford note.
  EXPECT_FALSE(Loan().WithdrawSavings(account, 123401));
  EXPECT_TRUE(NotedError("cannotAfford"));
  // Depositing 57 against a cash balance of 56 is refused, as is withdrawing nothing.
  EXPECT_FALSE(Loan().DepositSavings(account, 57));
  EXPECT_FALSE(Loan().WithdrawSavings(account, 0));
  EXPECT_TRUE(Loan().WithdrawSavings(account, 400));
  // 56 + 400 = 456 in cash and 123,400 - 400 = 123,000 left saved.
  EXPECT_EQ(Money().m_cashAmtCents, 456);
  EXPECT_EQ(Debts().GetTotalSavings(), 123000);
}

// ---- The assets panel ----

TEST_F(MoneyPanelsTest, TheAssetsPanelOpensOnItsLastTabAndRefreshesOnlyTheTabShown) {
  UIAssets& assets = Assets();
  // A refresh while the panel is hidden builds nothing, not even the tabs.
  assets.RefreshAssets(UIAssets::kTabDebts);  // hidden: nothing
  EXPECT_TRUE(assets.m_tabButtons.empty());
  // An empty tab name opens the last tab shown, or the items tab when none has been.
  assets.OpenAssets("");
  EXPECT_EQ(assets.m_currentTab, UIAssets::kTabItems);
  EXPECT_EQ(assets.m_tabButtons.size(), 6u);
  ClickButton(assets.m_tabButtons.at(UIAssets::kTabDebts));
  EXPECT_EQ(assets.m_currentTab, UIAssets::kTabDebts);
  ASSERT_TRUE(assets.m_emptyText);
  assets.CloseAssets();
  assets.OpenAssets("");
  // Closing and reopening with an empty name keeps the debts tab.
  EXPECT_EQ(assets.m_currentTab, UIAssets::kTabDebts);
  engine::Label* empty = assets.m_emptyText;
  // Refreshing a tab that is not shown leaves the shown one untouched, so its empty-text label is
  // the same object; refreshing the shown tab builds a new one.
  assets.RefreshTabIfShown(UIAssets::kTabFirms);
  EXPECT_EQ(assets.m_emptyText, empty);  // not rebuilt
  assets.RefreshTabIfShown(UIAssets::kTabDebts);
  EXPECT_NE(assets.m_emptyText, empty);

  // Thirteen debts: twelve on the first page.
  for (int i = 0; i < 13; ++i) {
    Instrument debt;
    debt.a_instrumentObjInfoID = kLoanRecord;
    debt.a_instrumentPrinciple = 1000 + i;
    debt.a_instrumentTotalMonths = 12;
    Debts().AddInstrument(debt);
  }
  assets.RefreshTabIfShown(UIAssets::kTabDebts);
  // Debts are paged twelve at a time.
  EXPECT_EQ(assets.m_rowButtons.size(), 12u);
  // Twelve investments: eleven a page under the savings row.
  for (int i = 0; i < 12; ++i) Debts().AddFixedInvestment(kDepositRecord, 0, 12);
  ClickButton(assets.m_tabButtons.at(UIAssets::kTabInvestments));
  // The savings row takes one line of the page, leaving eleven for investments.
  EXPECT_EQ(assets.m_rowButtons.size(), 11u);
  EXPECT_TRUE(assets.m_specialRow);
}

TEST_F(MoneyPanelsTest, TheAssetsKeyOpensThePanelFilledOnTheTabLastShown) {
  // The key is looked up by name and bound at run time, so the lookup must know it.
  const int key = KeyMap::FindKeyCode("I");
  ASSERT_GT(key, 0);
  m_keys.m_bindings["keyOpenAssetWindow"] = key;
  // A member is selected before the key is pressed.
  People().m_selectedPerson = FirstMember();
  Instrument debt;
  debt.a_instrumentObjInfoID = kLoanRecord;
  debt.a_instrumentPrinciple = 100000;
  debt.a_instrumentTotalMonths = 12;
  Debts().AddInstrument(debt);
  UIAssets& assets = Assets();
  const auto pressKey = [this, key]() {
    Step(20);  // past the key's repeat interval
    // Down and up in separate steps, so the input layer sees a full press.
    Events().injectKey(static_cast<engine::EventKeyboard::KeyCode>(key), true);
    Step();
    Events().injectKey(static_cast<engine::EventKeyboard::KeyCode>(key), false);
    Step();
  };

  pressKey();
  ASSERT_TRUE(assets.IsUIParentVisible());
  EXPECT_EQ(assets.m_tabButtons.size(), 6u);
  EXPECT_EQ(assets.m_currentTab, UIAssets::kTabItems);
  // The items tab is filled, not just framed.
  EXPECT_FALSE(assets.m_contentLayout->getChildren().empty());

  ClickButton(assets.m_tabButtons.at(UIAssets::kTabDebts));
  // The single debt added above makes one row.
  EXPECT_EQ(assets.m_rowButtons.size(), 1u);
  pressKey();  // the key closes the panel ...
  EXPECT_FALSE(assets.IsUIParentVisible());
  pressKey();  // ... and opens it again on the debts, with their row
  ASSERT_TRUE(assets.IsUIParentVisible());
  EXPECT_EQ(assets.m_currentTab, UIAssets::kTabDebts);
  EXPECT_EQ(assets.m_tabButtons.size(), 6u);
  EXPECT_EQ(assets.m_rowButtons.size(), 1u);
}

// Each property, each firm and each investment (under the savings row)
// stands on a line of its own, below the one before.
TEST_F(MoneyPanelsTest, EachPropertyFirmAndInvestmentOfTheirTabsHasALineOfItsOwn) {
  People().m_selectedPerson = FirstMember();
  // The home may be rented or owned; whichever exists is copied.
  RestateM& restate = *Bundle().a_restateM;
  // The home, and a second property owned beside it.
  const std::map<int, HouseStack>& rented = restate.m_rentedRestates;
  ASSERT_FALSE(rented.empty() && restate.m_ownedRestates.empty());
  // The copy gets a new address and goes into the owned map under 99001, so the properties tab has
  // at least two lines.
  HouseStack second = rented.empty() ? restate.m_ownedRestates.begin()->second : rented.begin()->second;
  second.houseAddress = "2 Test Quay";
  restate.m_ownedRestates[99001] = second;
  // Two firms of the household.
  for (const char* name : {"Eelworks", "Reed and Rush"}) {
    FirmStack firm;
    firm.a_firmName = name;
    Bundle().a_firmM->CreateFirm(firm);
  }
  // One investment plus the savings row gives two lines on the investments tab.
  Debts().AddFixedInvestment(kDepositRecord, 0, 12);
  for (const char* tab : {UIAssets::kTabProperties, UIAssets::kTabFirms, UIAssets::kTabInvestments}) {
    Assets().CloseAssets();
    Assets().OpenAssets(tab);
    std::vector<float> lines;
    // Rows come in map order, not screen order, hence the sort by height.
    for (const auto& [id, row] : Assets().m_rowButtons) lines.push_back(row->a_back->getPosition().y);
    if (tab == std::string(UIAssets::kTabInvestments) && Assets().m_specialRow) {
      lines.push_back(Assets().m_specialRow->a_back->getPosition().y);
    }
    ASSERT_GE(lines.size(), 2u) << tab;
    std::sort(lines.begin(), lines.end());
    const float rowHeight = Assets().m_rowButtons.begin()->second->a_back->getBoundingBox().size.height;
    // Each gap between neighbouring lines is at least a row's height, so no two rows share a line
    // or overlap.
    for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_GE(lines[i] - lines[i - 1], rowHeight) << tab << " " << i;
  }
}

TEST_F(MoneyPanelsTest, TheItemsTabPagesFortyItemsAndRefusesToSellFixedOrUnsellableOnes) {
  Stockpile& stock = People().m_householdStock;
  stock.m_assets.clear();
  // Forty-one items keyed 1 to 41; 38 and 39 are then replaced by the fixed and the unsellable
  // ware.
  for (int key = 1; key <= 41; ++key) stock.m_assets[key] = Item(kTestWare, key);
  stock.m_assets[38] = Item(kFixedWare, 38);
  stock.m_assets[39] = Item(kNoSellWare, 39);
  Assets().OpenAssets(UIAssets::kTabItems);
  // The items tab shows forty to a page.
  EXPECT_EQ(Assets().m_itemButtons.size(), 40u);
  const long long cash = Money().m_cashAmtCents;
  for (const int key : {38, 39}) {
    // The sale is called directly; both refusals leave the item in stock, raise their own note and
    // move no money.
    Assets().SellAssetOnRightClick(key);
    EXPECT_EQ(stock.m_assets.count(key), 1u) << key;
  }
  EXPECT_TRUE(NotedError("cannotSellFixedAsset"));
  EXPECT_TRUE(NotedError("cannotSell"));
  EXPECT_EQ(Money().m_cashAmtCents, cash);
  // With the confirmation switched off a right click sells at once.
  Bundle().a_inputM->m_pendingConfirmations[UIPopup::kSaleConfirmKey] = 0;
  // Item 1 is on the first page and sellable.
  const engine::Vec2 at = ScreenMiddle(Assets().m_itemButtons.at(1)->a_back);
  // The pointer moves onto the item first, then a right press and release each get a step.
  Events().injectMouseMove(at.x, at.y);
  Events().injectMouseDown(Button::BUTTON_RIGHT, at.x, at.y);
  Step();
  Events().injectMouseUp(Button::BUTTON_RIGHT, at.x, at.y);
  Step();
  EXPECT_EQ(stock.m_assets.count(1), 0u);
  // The sale removes the item and raises cash.
  EXPECT_GT(Money().m_cashAmtCents, cash);
}

TEST(AssetsFiguresTest, TheftFollowsTheFloorspaceOverTheHomeAndTheCitysCrime) {
  const struct {
    double used, capacity, crime, chance;
    bool red;
  } cases[] = {{10, 0, 0.4, 0.4, true},   {0, 0, 0.4, 0.4, false},  {0, 50, 0.4, -0.4, false},
               {50, 50, 0.4, 0.0, false}, {75, 50, 0.4, 0.2, true}, {75, 50, 0.0, 0.0, true}};
  // The cases fit the chance as the crime rate times the share by which use exceeds the
  // floorspace: 75 over 50 at 0.4 gives 0.4 × 25 / 50 = 0.2, and 0 over 50 gives -0.4. With no
  // floorspace the chance is the crime rate itself.
  for (const auto& c : cases) {
    EXPECT_NEAR(UIAssets::TheftChance(c.used, c.capacity, c.crime), c.chance, 1e-12) << c.used << "/" << c.capacity;
    // The text turns red whenever use exceeds the floorspace, whatever the crime rate, and not
    // when the two are equal.
    EXPECT_EQ(UIAssets::FloorspaceText(c.used, c.capacity).rfind("@RED@", 0) == 0, c.red);
  }
  // Plain text is the two figures with two decimals each, between @@ marks.
  EXPECT_EQ(UIAssets::FloorspaceText(12.5, 50), "@@12.50/50.00@@");
}

// ---- Home services ----

TEST_F(MoneyPanelsTest, AServiceIsTakenAndCancelledAndItsHoursStoredOnlyByItsOwnSlider) {
  UIServices& services = *Ui().m_services;
  HomeService& home = People().m_homeService;
  // Cleared so the first row's service starts untaken.
  home.m_services.clear();
  services.OpenServices(kServicesRecord);
  // This record offers three services.
  ASSERT_EQ(services.m_rows.size(), 3u);
  const int service = services.m_rows.begin()->first;
  // The row is copied; after a refresh it is read again because the tab rebuilds its rows.
  UIServices::Row row = services.m_rows.begin()->second;
  EXPECT_FALSE(row.checkBox->isSelected());
  Click(ScreenMiddle(row.checkBox));
  ASSERT_EQ(home.m_services.count(service), 1u);
  EXPECT_TRUE(row.checkBox->isSelected());
  // A service taken by its check box starts at 1000 hours, the top of the slider.
  EXPECT_EQ(home.m_services.at(service).a_serviceMaxHours, 1000);

  // A stored 500 shows as 520; a release elsewhere stores nothing.
  home.m_services.at(service).a_serviceMaxHours = 500;
  services.RefreshTab();
  row = services.m_rows.at(service);
  // 500 stored shows at percent 12, and 40 + 12 × 40 = 520.
  EXPECT_EQ(row.hours->GetValue(), 520.0f);
  // A release away from the slider stores nothing, so the 500 survives.
  Click(engine::Vec2(5.0f, 5.0f));
  EXPECT_EQ(home.m_services.at(service).a_serviceMaxHours, 500);
  // Its own release stores the slider's value.
  row.hours->a_slider->setPercent(0);
  // The click lands on the slider's ball in world space, so the release belongs to this slider and
  // stores its value: percent 0 is 40 hours.
  Click(row.hours->a_slider->convertToWorldSpace(row.hours->a_slider->getBallPosition()));
  EXPECT_EQ(home.m_services.at(service).a_serviceMaxHours, 40);

  // Closed: the rows and their listeners are gone.
  services.ClearContent();
  // After clearing and hiding, the rows are gone and a release stores nothing.
  services.SetVisible(false);
  EXPECT_TRUE(services.m_rows.empty());
  home.m_services.at(service).a_serviceMaxHours = 500;
  Click(engine::Vec2(5.0f, 5.0f));
  EXPECT_EQ(home.m_services.at(service).a_serviceMaxHours, 500);

  // Cancelling pays the hours and removes the service.
  services.OpenServices(kServicesRecord);
  // Toggling a taken service cancels it.
  services.ToggleService(service);
  EXPECT_EQ(home.m_services.count(service), 0u);
}

// ---- Handing items on ----

TEST_F(MoneyPanelsTest, ItemsMoveWholeBetweenMembersAndTheTargetSkipsThoseWhoLeft) {
  // Alone, the household has no one to hand anything to, and is told why.
  ASSERT_EQ(People().GetPersonIDs().size(), 1u);
  // With one member the transfer panel stays hidden and a note says why.
  Ui().m_transfer->OpenTransfer();
  EXPECT_FALSE(Ui().m_transfer->IsUIParentVisible());
  EXPECT_TRUE(NotedError("transferNeedsTwo"));
  // Members are added until there are three.
  while (People().GetPersonIDs().size() < 3) {
    CharStack character;
    character.a_ageMonths = 300;
    character.a_name = {"Test", "Member"};
    People().CreatePerson(character, 20, 15);
  }
  const std::vector<int> ids = People().GetPersonIDs();
  People().m_selectedPerson = ids[0];
  UITransfer& transfer = *Ui().m_transfer;
  const std::shared_ptr<Person> first = People().GetPerson(ids[0]);
  first->m_stockpile.m_assets.clear();
  AssetStack jug = Item(kTestWare, 9001);
  // One stack of three jugs, which must move as one.
  jug.a_assetAmt = 3;
  first->m_stockpile.m_assets[9001] = jug;
  first->m_stockpile.m_assets[9002] = Item(kKeepsakeWare, 9002);
  transfer.OpenTransfer();
  ASSERT_TRUE(transfer.IsUIParentVisible());
  // The first target is the member after the giver.
  EXPECT_EQ(transfer.m_targetPersonID, ids[1]);
  EXPECT_EQ(transfer.m_targetArrows.size(), 2u);
  // Right steps on and wraps; left steps back.
  transfer.SelectNextTarget(first, 1);
  EXPECT_EQ(transfer.m_targetPersonID, ids[2]);
  transfer.SelectNextTarget(first, 1);
  EXPECT_EQ(transfer.m_targetPersonID, ids[1]);
  transfer.SelectNextTarget(first, -1);
  EXPECT_EQ(transfer.m_targetPersonID, ids[2]);
  // A target who left: the next member, quietly.
  transfer.m_targetPersonID = 999999;
  TakeLines();
  transfer.RefreshTab();
  EXPECT_EQ(transfer.m_targetPersonID, ids[1]);
  EXPECT_TRUE(LinesStartingWith(TakeLines(), "ERROR: ").empty());

  // The keepsake ware cannot be handed on: it stays and a note is raised.
  ClickButton(transfer.m_personButtons.at(9002));
  EXPECT_EQ(first->m_stockpile.m_assets.count(9002), 1u);
  EXPECT_TRUE(NotedError("itemTransferForbidden"));
  // The jug stack moves whole, three at once, and the giver keeps none.
  ClickButton(transfer.m_personButtons.at(9001));
  const std::shared_ptr<Person> second = People().GetPerson(ids[1]);
  ASSERT_EQ(second->m_stockpile.m_assets.count(9001), 1u);
  EXPECT_EQ(second->m_stockpile.m_assets.at(9001).a_assetAmt, 3);
  EXPECT_EQ(first->m_stockpile.m_assets.count(9001), 0u);
  EXPECT_EQ(transfer.m_targetButtons.count(9001), 1u);  // shown on the other side at once

  // Seventeen items: sixteen on the first page, four rows of four.
  for (int key = 1; key <= 17; ++key) first->m_stockpile.m_assets[key] = Item(kTestWare, key);
  transfer.RefreshTab();
  EXPECT_EQ(transfer.m_personButtons.size(), 16u);
  const engine::Vec2 origin = transfer.m_personButtons.at(1)->a_back->getPosition();
  // Item 5 starts the second row: same x as item 1, lower on screen.
  EXPECT_FLOAT_EQ(transfer.m_personButtons.at(5)->a_back->getPosition().x, origin.x);
  EXPECT_LT(transfer.m_personButtons.at(5)->a_back->getPosition().y, origin.y);
}

// ---- The property panel ----

TEST_F(MoneyPanelsTest, MovingInIsRefusedForAnOpenFirmAndAnOccupiedProperty) {
  UIMoving& moving = *Ui().m_moving;
  FirmStack firm;
  // Firm 77 sits on property 501 and starts open.
  firm.a_houseStackID = 501;
  firm.a_openState = 1;
  Bundle().a_firmM->m_firms[77] = firm;
  HouseStack property;
  property.a_propertyID = 501;
  // Collects the problem texts in the order GetMoveInProblems gives them for firm 77.
  auto texts = [&](const HouseStack& house) {
    std::vector<std::string> out;
    for (const ActionProblem& problem : moving.GetMoveInProblems(77, house)) out.push_back(problem.a_problemString);
    return out;
  };
  const struct {
    int occupant, open, propertyID;
    std::vector<std::string> keys;
  } cases[] = {{kOccupantEmpty, 0, 501, {}},
               {kOccupantEmpty, 1, 501, {"firmOpenCannotRelocate"}},
               {kOccupantTenant, 0, 501, {"propertyAlreadyRented"}},
               {kOccupantBusiness, 0, 501, {"propertyAlreadyOccupiedThisFirm"}},
               {kOccupantBusiness, 0, 502, {"propertyAlreadyOccupiedSomething"}}};
  // Each case raises at most one problem: an empty property and a closed firm raise none, an open
  // firm cannot move, a tenant blocks the move, and a business occupant is named as this firm when
  // the property ID is the firm's 501, as something else otherwise.
  for (const auto& c : cases) {
    Bundle().a_firmM->m_firms[77].a_openState = c.open;
    property.a_occupantState = c.occupant;
    property.a_propertyID = c.propertyID;
    std::vector<std::string> expected;
    for (const std::string& key : c.keys) expected.push_back(T(key));
    EXPECT_EQ(texts(property), expected) << c.occupant << " " << c.open;
  }
  // Hidden: opening for the firm does nothing.
  moving.OpenMoving(77, UIMoving::kTabOwned);
  EXPECT_EQ(moving.m_firmID, 0);
  moving.OpenForFirm(77, UIMoving::kTabOwned);
  // Opening for the firm shows the panel on the owned tab with three tabs.
  EXPECT_EQ(moving.m_firmID, 77);
  EXPECT_EQ(moving.m_currentTab, UIMoving::kTabOwned);
  EXPECT_EQ(moving.m_tabButtons.size(), 3u);
  // A firm without a business asks for no property type: nothing suits it,
  // and the own and market tabs say so, with no heading of needed premises
  // over nothing; the search tab stays empty.
  EXPECT_TRUE(moving.m_shownIDs.empty());
  ASSERT_TRUE(moving.m_emptyText);
  // Only the first ten characters of the translation are searched for.
  EXPECT_NE(moving.m_emptyText->getString().find(T("noSuitableProperties").substr(0, 10)), std::string::npos);
  EXPECT_EQ(moving.m_emptyText->getString().find(T("firmSuitableProperties")), std::string::npos);
  ClickButton(moving.m_tabButtons.at(UIMoving::kTabMarket));
  EXPECT_EQ(moving.m_currentTab, UIMoving::kTabMarket);
  EXPECT_TRUE(moving.m_emptyText);
  ClickButton(moving.m_tabButtons.at(UIMoving::kTabSearch));
  EXPECT_EQ(moving.m_currentTab, UIMoving::kTabSearch);
  // The search tab builds no empty text and shows no properties.
  EXPECT_FALSE(moving.m_emptyText);
  EXPECT_TRUE(moving.m_shownIDs.empty());
  // Another firm's refresh leaves the panel alone.
  moving.m_currentTab = UIMoving::kTabOwned;
  // A refresh for firm 78 is ignored; one for 0 rebuilds whatever firm is shown.
  moving.RefreshMovingTab(78);
  EXPECT_FALSE(moving.m_emptyText);
  moving.RefreshMovingTab(0);
  EXPECT_TRUE(moving.m_emptyText);
  // A tea house the household has no shopfront for: the heading names the premises it needs.
  Bundle().a_firmM->m_firms[77].a_businessObjInfoID = kTeaHouse;
  moving.RefreshMovingTab(0);
  ASSERT_TRUE(moving.m_emptyText);
  const std::string needed = moving.m_emptyText->getString();
  EXPECT_NE(needed.find("[" + T("firmSuitableProperties") + "]"), std::string::npos) << needed;
  EXPECT_NE(needed.find(Bundle().a_xmlSheets->GetTagInfo(true, ObjInfo(kShopfront)).GetName()), std::string::npos)
      << needed;
}

// A new firm's premises row is no dead end. Without a kind of business it
// says that the kind comes first, and a click opens that choice; with a kind
// and no premises it says how premises are had, and a click shows the offers
// that suit it, each with its price (a grey buy row saying why it is grey),
// or the search for more when none is offered.
TEST_F(MoneyPanelsTest, ANewFirmsPremisesRowSaysWhatToDoAndLeadsThere) {
  // The firm's business kind and the premises type offered below.
  constexpr int kSmokery = 32001;
  constexpr int kWorkshop = 57201;
  People().m_selectedPerson = FirstMember();
  // All cash goes out as gifts, so any purchase below is unaffordable.
  Bundle().a_pfm->AddTransaction(-Bundle().a_pfm->m_cashAmtCents, kMoneyTypeGifts, false, 0, 0);
  // A blank firm has no business kind yet.
  FirmStack& firm = Bundle().a_firmM->CreateFirm(FirmStack{});
  const int firmID = firm.a_firmID;
  UIFirm& panel = *Ui().m_firm;
  const auto hoverTip = [&](const std::shared_ptr<UIButton>& button) {
    Move(ScreenMiddle(button->a_back));
    return Ui().m_tooltip->GetText();
  };

  panel.OpenFirm(firmID);
  ASSERT_TRUE(panel.m_locationRow);
  // With no kind the row's tip asks for one first, and a click opens the kind panel, which is
  // hidden again so it covers nothing.
  EXPECT_EQ(hoverTip(panel.m_locationRow), T("setBusinessTypeFirst"));
  ClickButton(panel.m_locationRow);
  EXPECT_TRUE(Ui().m_firmType->IsUIParentVisible());
  Ui().m_firmType->SetVisible(false);

  Bundle().a_firmM->m_firms.at(firmID).a_businessObjInfoID = kSmokery;
  RestateM& restate = *Bundle().a_restateM;
  // The market is emptied so the single workshop offer at the first map site is all there is.
  restate.m_restatesForSale.clear();
  restate.m_restatesForRent.clear();
  HouseStack offer;
  offer.a_propertyID = Bundle().a_pfm->GetNextValidFinID();
  offer.a_objInfo = ObjInfo(kWorkshop);
  offer.a_siteID = Bundle().a_mapM->m_mapSites.m_sites.begin()->first;
  offer.houseAddress = "7 Eel Quay";
  offer.a_houseFloorspace = 62.0f;
  offer.a_houseType = kHouseTypeForSale;
  offer.a_buyPriceCents = 3715152;
  restate.m_restatesForSale[offer.a_propertyID] = offer;
  // Reopening rebuilds the row for the firm that now has a kind.
  panel.OpenFirm(firmID);
  EXPECT_EQ(hoverTip(panel.m_locationRow), T("choosePremisesFirst"));
  ClickButton(panel.m_locationRow);
  UIMoving& moving = *Ui().m_moving;
  ASSERT_TRUE(moving.IsUIParentVisible());
  // The click opens the moving panel on the market tab showing only the offer that suits.
  EXPECT_EQ(moving.m_currentTab, UIMoving::kTabMarket);
  ASSERT_EQ(moving.m_shownIDs, std::list<int>{offer.a_propertyID});
  const engine::Label* price = nullptr;
  std::shared_ptr<UIButton> buy;
  // The price is found among the content's labels by its formatted text.
  for (engine::Node* child : moving.m_contentLayout->getChildren()) {
    const auto* label = dynamic_cast<const engine::Label*>(child);
    if (label && label->getString() == Cash(offer.a_buyPriceCents)) price = label;
  }
  EXPECT_NE(price, nullptr) << "the offer shows no price";
  // The buy row, greyed for want of money, says so first when hovered.
  const engine::Vec2 rowAt = ScreenMiddle(moving.m_contentLayout->getChildByName("UIItemBlank"));
  Move(rowAt);
  EXPECT_EQ(Ui().m_tooltip->GetText().rfind("@RED@" + T("cannotAfford"), 0), 0u) << Ui().m_tooltip->GetText();

  // Nothing offered that suits: the search for more.
  moving.SetVisible(false);
  // With no offers left, the same click opens the search tab instead.
  restate.m_restatesForSale.clear();
  ClickButton(panel.m_locationRow);
  ASSERT_TRUE(moving.IsUIParentVisible());
  EXPECT_EQ(moving.m_currentTab, UIMoving::kTabSearch);
}

}  // namespace
