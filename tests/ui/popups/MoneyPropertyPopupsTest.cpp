// The popups that ask the player about money and property in a running game:
// a buyer's or tenant's offer, a tenant's expired lease and its rent, the
// household's lease, debts, investments, selling items, firms for sale,
// closing a firm, what a search found, who moves in, and the rows they share.
// Every answer acts on the state of the click, not of the popup's opening.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "business/FirmM.h"
#include "core/TextConv.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "business/CityCatalogue.h"
#include "finance/HouseStack.h"
#include "finance/PFM.h"
#include "finance/RestateM.h"
#include "people/Person.h"
#include "people/RelationM.h"
#include "platform/engine/ui/Slider.h"
#include "tests/ui/popups/PopupFixture.h"
#include "ui/framework/FrameFit.h"
#include "ui/framework/UIButton.h"
#include "world/GameData.h"
#include "scene/InputM.h"
#include "world/MapM.h"
#include "ui/panels/UIFirm.h"

namespace {

// Fixture for the money and property popups. Its helpers seed owned properties, let properties and
// firms straight into the running game's managers, and check the greyed look that disabled buttons
// take.
class MoneyPropertyPopupsTest : public PopupTest {
 protected:
  // Sets the UI scale from the window height before the game starts. A kH of 720, for example,
  // gives 720 / 1080 ≈ 0.667.
  void BeforeStart() override { m_options.a_uiScale = kH / 1080.0f; }
  RestateM& Restate() { return *Bundle().a_restateM; }
  FirmM& Firms() { return *Bundle().a_firmM; }
  PFM& Money() { return *Bundle().a_pfm; }
  // Formats through the game data's own money formatter, so an expected amount reads exactly as
  // the popup prints it.
  std::string Cents(long long cents) { return Bundle().a_gameData->FormatMoney(cents, true, false); }
  // A property of the first kind the city offers, owned by the household.
  HouseStack& Own(long long price) {
    // Copies the first for-rent entry in the container's order as a template, so the owned
    // property gets a kind the city really has.
    HouseStack house = Restate().m_restatesForRent.begin()->second;
    // A fresh financial id gives each call its own key in m_ownedRestates, and the address is
    // built from that id, so no two owned properties collide.
    house.a_propertyID = Money().GetNextValidFinID();
    house.houseAddress = std::to_string(house.a_propertyID) + " Eel Row";
    // Starts empty, so neither a tenant nor the household affects a popup until a test sets one.
    house.a_occupantState = kOccupantEmpty;
    Restate().AddOwnedRestate(house, price);
    // Returns the entry stored in m_ownedRestates, not the local copy, so the test's later edits
    // reach the state the popups read at the click.
    return Restate().m_ownedRestates.at(house.a_propertyID);
  }
  // An owned property whose tenant's twelve-month lease has just run out.
  HouseStack& LetWithLeaseRunOut() {
    // Tenant present with 12 months total and 0 left: the lease state that
    // CreateRestateRenewTenantPopup asks about.
    HouseStack& house = Own(100000);
    house.a_occupantState = kOccupantTenant;
    house.a_ownedRentOutMonthsTotal = 12;
    house.a_ownedRentOutMonthsRemaining = 0;
    return house;
  }
  FirmStack& Firm(const std::string& name) {
    // The firm comes from the manager's CreateFirm with a default FirmStack, so it has a real id;
    // only its name is set afterwards.
    FirmStack& firm = Firms().CreateFirm(FirmStack{});
    firm.a_firmName = name;
    return firm;
  }
  // Greyed means opacity 63, the value the disabled buttons show in these tests. A null node
  // counts as not greyed, so a missing button fails the expectation instead of crashing.
  static bool Greyed(const engine::Node* node) { return node && node->getOpacity() == 63; }
};

// ---- Offers for property ----

TEST_F(MoneyPropertyPopupsTest, AnOfferPopupShowsWhatCanBeDoneWithThePropertyNow) {
  // Each row gives the property's ownership, sale state and offer, the text key the popup should
  // open with, and whether yes and remove should appear. The id 424242 stands for a property the
  // test expects the household not to own.
  const struct {
    const char* name;
    bool owned;
    int saleState;
    long long offer;
    const char* text;  // the key the text starts with; "" the offer itself
    bool yes, remove;
  } cases[] = {
      {"gone", false, 1, 5000, "notOwnedAnymore", false, false},
      {"no offer", true, 1, 0, "noOffersThisMonth", false, true},
      {"an offer", true, 1, 5000, "", true, true},
      {"off the market", true, 0, 5000, "nothingToDo", false, false},
  };
  // Each case adds a new property, so no case's sale state or offer leaks into the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HouseStack& house = Own(100000);
    house.a_houseSaleState = c.saleState;
    house.m_offerBuyPrice = c.offer;
    const int id = c.owned ? house.a_propertyID : 424242;
    UIPopup& popup = Free();
    popup.CreateRestateAcceptSalePopup(id);
    // The id is the method name plus the property id, so a second popup for the same property
    // replaces the first.
    EXPECT_EQ(popup.m_popupID, "CreateRestateAcceptSalePopup" + std::to_string(id));
    EXPECT_EQ(popup.m_isModal, 1);
    EXPECT_EQ(popup.m_closeAtMonthEnd, 1);
    // An empty key skips the text check, because an offer's text holds the price and is checked in
    // the next test.
    if (*c.text) {
      EXPECT_EQ(TextOf(popup), WrapText(T(c.text), 36));
    }
    // Yes is expected only for an owned, listed property with a nonzero offer. Remove is expected
    // whenever the property is owned and still listed. Cancel is expected in every case.
    EXPECT_EQ(Button(popup, T("yes")) != nullptr, c.yes);
    EXPECT_EQ(Button(popup, T("remove")) != nullptr, c.remove);
    EXPECT_NE(Button(popup, T("cancel")), nullptr);
    // Closing frees the popup so the next case's Free() can reuse it.
    popup.ClosePopup();
  }
}

TEST_F(MoneyPropertyPopupsTest, ASaleOfferNamesTheFeeOfThePricePaidAndIsTakenOnTheStateOfTheClick) {
  // Bought for 10,000,000 cents and offered 9,000,000. The fee is 3 % of the price paid, 300,000,
  // so a sale nets 9,000,000 − 300,000 = 8,700,000.
  HouseStack& house = Own(10000000);
  const int id = house.a_propertyID;
  house.a_houseSaleState = 1;
  house.m_offerBuyPrice = 9000000;
  UIPopup& popup = Free();
  popup.CreateRestateAcceptSalePopup(id);
  const std::string text = TextOf(popup);
  EXPECT_NE(text.find(Cents(300000)), std::string::npos) << text;  // 3 % of what was paid, whatever the offer
  // Taken off the market through another window while the question stood.
  house.a_houseSaleState = 0;
  const long long cash = Money().m_cashAmtCents;
  ClickButton(popup, T("yes"));
  // A refused yes keeps the question open, the property owned and the cash unchanged, and leaves
  // the nothingToDo note.
  EXPECT_TRUE(popup.IsUIParentVisible());
  EXPECT_EQ(Restate().m_ownedRestates.count(id), 1u);
  EXPECT_EQ(Money().m_cashAmtCents, cash);
  EXPECT_TRUE(HasNote(T("nothingToDo")));
  // Back on the market: the same click sells.
  house.a_houseSaleState = 1;
  ClickButton(popup, T("yes"));
  EXPECT_FALSE(popup.IsUIParentVisible());
  EXPECT_EQ(Restate().m_ownedRestates.count(id), 0u);
  // The same popup now sells: the property leaves the owned map and cash rises by the offer less
  // the 300,000 fee.
  EXPECT_EQ(Money().m_cashAmtCents, cash + 9000000 - 300000);
}

TEST_F(MoneyPropertyPopupsTest, TheHouseholdLivingThereGreysTheAnswerAndAClickOnlyGivesTheReasons) {
  // The household lives in a property listed for rent, so accepting a tenant must be refused.
  HouseStack& house = Own(100000);
  house.a_houseRentState = 1;
  house.m_currentRentPrice = 900;
  house.a_occupantState = kOccupantHousehold;
  UIPopup& popup = Free();
  popup.CreateRestateAcceptTenantPopup(house.a_propertyID);
  engine::Node* yes = Button(popup, T("yes"));
  ASSERT_NE(yes, nullptr);
  EXPECT_TRUE(Greyed(yes));
  // A click on the greyed yes only adds the playerLivingHere note: the occupant and the rent
  // listing stay as they were.
  Click(ScreenMiddle(yes));
  EXPECT_TRUE(popup.IsUIParentVisible());
  EXPECT_TRUE(HasNote(T("playerLivingHere")));
  EXPECT_EQ(house.a_occupantState, kOccupantHousehold);
  EXPECT_EQ(house.a_houseRentState, 1);
}

TEST_F(MoneyPropertyPopupsTest, TheRemoveButtonTakesThePropertyOffItsOwnMarketOnly) {
  // Each property is listed on both markets, so the check shows remove clears only the market of
  // the popup it sits on.
  for (const bool sale : {false, true}) {
    HouseStack& house = Own(100000);
    house.a_houseSaleState = 1;
    house.a_houseRentState = 1;
    UIPopup& popup = Free();
    if (sale) {
      popup.CreateRestateAcceptSalePopup(house.a_propertyID);
    } else {
      popup.CreateRestateAcceptTenantPopup(house.a_propertyID);
    }
    ClickButton(popup, T("remove"));
    EXPECT_FALSE(popup.IsUIParentVisible());
    EXPECT_EQ(house.a_houseSaleState, sale ? 0 : 1);
    EXPECT_EQ(house.a_houseRentState, sale ? 1 : 0);
    EXPECT_TRUE(HasNote(T(sale ? "propertyNoLongerSale" : "propertyNoLongerRent")));
  }
}

// ---- A tenant's expired lease ----

TEST_F(MoneyPropertyPopupsTest, HagglingStepsTheRentAndTheAnswerIsFinal) {
  HouseStack& house = LetWithLeaseRunOut();
  const int id = house.a_propertyID;
  // The market rent from GetPrice with the "rentK" key. Asking exactly this rent makes the
  // tenant's acceptance chance 100 %.
  const long long fair = Restate().GetPrice(house, false, "rentK");
  house.m_currentRentPrice = fair;
  UIPopup& popup = Free();
  popup.CreateRestateRenewTenantPopup(id);
  // The titles are built the way the popup labels its haggling buttons: the translated rentTitle
  // followed by the step.
  const std::string raise = T("rentTitle") + " +5%";
  const std::string lower = T("rentTitle") + " -5%";
  // Each step is cut to the cent (the exact figures are the rules' tests).
  ClickButton(popup, raise);
  // Allows one cent of rounding. A fair rent of 2,000 cents, for example, should step to about
  // 2,100.
  EXPECT_NEAR(static_cast<double>(house.m_currentRentPrice), static_cast<double>(fair) * 1.05, 1.0);
  ClickButton(popup, lower);
  // A lower step after a raise is expected to come back to the fair rent within a cent.
  EXPECT_NEAR(static_cast<double>(house.m_currentRentPrice), static_cast<double>(fair), 1.0);
  const long long asked = house.m_currentRentPrice;
  // The acceptance label tells the real chance: at the fair rent the tenant always stays.
  bool shown = false;
  for (engine::Node* child : popup.GetContentLayout()->getChildren()) {
    const auto* label = dynamic_cast<const engine::Label*>(child);
    shown = shown || (label && label->getString() == Bundle().a_xmlSheets->Translate("chanceAccept", "PERCENT", "100"));
  }
  EXPECT_TRUE(shown);
  // Accepting keeps the popup open with the tenantAcceptPrice text and restarts the lease at its
  // 12 months.
  ClickButton(popup, T("yes"));
  EXPECT_TRUE(popup.IsUIParentVisible());
  EXPECT_EQ(TextOf(popup), WrapText(T("tenantAcceptPrice"), 36));
  EXPECT_EQ(house.a_ownedRentOutMonthsRemaining, 12);
  // Once answered, raise, lower and yes are all greyed. The clicks that follow leave the rent at
  // the asked price and the lease at 12.
  for (const std::string& title : {raise, lower, T("yes")}) EXPECT_TRUE(Greyed(Button(popup, title))) << title;
  ClickButton(popup, raise);
  ClickButton(popup, T("yes"));
  EXPECT_EQ(house.m_currentRentPrice, asked);
  EXPECT_EQ(house.a_ownedRentOutMonthsRemaining, 12);

  // The popup opened again shows the lease running: nothing to decide.
  UIPopup& again = Free();
  // A new popup sees 12 months remaining, so it shows nothingToDo and offers no haggling.
  again.CreateRestateRenewTenantPopup(id);
  EXPECT_EQ(TextOf(again), WrapText(T("nothingToDo"), 36));
  EXPECT_EQ(Button(again, raise), nullptr);
}

// The answers on the popup's bottom edge stand clear under the place's
// picture above them: they read apart, and a click on one never lands on
// the other.
TEST_F(MoneyPropertyPopupsTest, TheAnswersStandClearUnderThePlacesPicture) {
  HouseStack& house = LetWithLeaseRunOut();
  house.m_currentRentPrice = Restate().GetPrice(house, false, "rentK");
  UIPopup& popup = Free();
  popup.CreateRestateRenewTenantPopup(house.a_propertyID);
  // ContentBox measures the content layout in screen space. Each answer's top must sit at least 4
  // pixels below the content's bottom edge, with y growing upward.
  const engine::Rect content = framefit::ContentBox(popup.GetContentLayout(), nullptr, {});
  ASSERT_GT(content.size.height, 0.0f);
  for (const std::string& title : {T("yes"), T("cancel")}) {
    engine::Node* answer = Button(popup, title);
    ASSERT_NE(answer, nullptr) << title;
    EXPECT_LE(framefit::BoxIn(answer, nullptr).getMaxY(), content.getMinY() - 4.0f) << title;
  }
}

// The chosen answer's glow frames its whole title, a title of two lines
// too: its rim runs round the words, never through them.
TEST_F(MoneyPropertyPopupsTest, TheChosenAnswersGlowRunsRoundItsWholeTitle) {
  UIPopup& popup = Free();
  // A bare popup with the id "Choices", so one choice row can be built and tested on its own.
  popup.OpenPopup("", "Choices", engine::Vec2());
  engine::Vec2 cursor;
  PopupRowBuilder builder;
  builder.SetInfoGen(Bundle());
  // The newline makes a two-line title. The empty problem list leaves the row enabled.
  builder.CreateChoiceRow(popup.m_choiceButtons, popup.GetContentLayout(), cursor, 1.0f, 0, 0, 0, "talk",
                          "Compliment the boss\non the harbour works", "", {});
  popup.AttachChoiceListeners("talk", {});
  Click(ScreenMiddle(popup.m_choiceButtons.at("talk")->a_back));
  ASSERT_EQ(popup.m_selectedChoice, "talk");
  // Selection adds a child named TabGlow to the row's back. Its box must contain the label's box
  // with at least 6 pixels to spare on every side.
  const engine::Node* glow = popup.m_choiceButtons.at("talk")->a_back->getChildByName("TabGlow");
  ASSERT_NE(glow, nullptr);
  const engine::Rect rim = framefit::BoxIn(glow, nullptr);
  const engine::Rect title = framefit::BoxIn(popup.m_choiceButtons.at("talk")->a_label, nullptr);
  // Inside the rim (a few pixels of the glow's picture) with room to spare.
  EXPECT_LE(rim.getMinX() + 6.0f, title.getMinX());
  EXPECT_GE(rim.getMaxX() - 6.0f, title.getMaxX());
  EXPECT_LE(rim.getMinY() + 6.0f, title.getMinY());
  EXPECT_GE(rim.getMaxY() - 6.0f, title.getMaxY());
}

// Haggling keeps the rent between a quarter and four times the market rent:
// at a bound the button that would pass it is greyed and says which bound
// holds, a click on it changes nothing, and a step back frees it again.
TEST_F(MoneyPropertyPopupsTest, AtTheRentsBoundsTheHagglingButtonsSayWhy) {
  HouseStack& house = LetWithLeaseRunOut();
  const int id = house.a_propertyID;
  // The bounds are expected at a quarter and four times the market rent within a cent. A market
  // rent of 2,000 cents gives 500 and 8,000.
  const auto [lowest, highest] = Restate().GetTenantRentBounds(house);
  const long long market = Restate().GetPrice(house, false, "rentK");
  ASSERT_GT(market, 0);
  EXPECT_NEAR(static_cast<double>(lowest), market * 0.25, 1.0);
  EXPECT_NEAR(static_cast<double>(highest), market * 4.0, 1.0);
  const std::string raise = T("rentTitle") + " +5%";
  const std::string lower = T("rentTitle") + " -5%";
  // Each case puts the asked rent at the market rent or at one bound, and names the button a click
  // should leave stuck.
  const struct {
    const char* name;
    long long rent;
    bool raiseGreyed, lowerGreyed;
    const char* stuck;  // the button a click leaves as it is
  } cases[] = {{"at the market rent", market, false, false, nullptr},
               {"at the highest", highest, true, false, "raise"},
               {"at the lowest", lowest, false, true, "lower"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    house.m_currentRentPrice = c.rent;
    UIPopup& popup = Free();
    popup.CreateRestateRenewTenantPopup(id);
    // first is the raise button and second the lower one: only the button that would pass the
    // rent's bound is expected greyed.
    EXPECT_EQ(Greyed(popup.GetRentButtons().first), c.raiseGreyed);
    EXPECT_EQ(Greyed(popup.GetRentButtons().second), c.lowerGreyed);
    if (c.stuck) {
      const bool highestStuck = std::string(c.stuck) == "raise";
      ClickButton(popup, highestStuck ? raise : lower);
      EXPECT_EQ(house.m_currentRentPrice, c.rent);
      // RentBoundText takes true for the upper bound and false for the lower. It fills MONEY with
      // that bound, formatted as the popups format money.
      EXPECT_EQ(popup.RentBoundText(house, highestStuck),
                Bundle().a_xmlSheets->Translate(highestStuck ? "rentAtHighest" : "rentAtLowest", "MONEY",
                                                Cents(highestStuck ? highest : lowest)));
      // A step the other way moves the rent off its bound and frees the button.
      ClickButton(popup, highestStuck ? lower : raise);
      EXPECT_NE(house.m_currentRentPrice, c.rent);
      EXPECT_FALSE(Greyed(popup.GetRentButtons().first));
      EXPECT_FALSE(Greyed(popup.GetRentButtons().second));
    }
    // Closing before the next case lets Free() hand back a clean popup.
    popup.ClosePopup();
  }
}

// ---- The household's lease ----

TEST_F(MoneyPropertyPopupsTest, ALeaseIsRenewedOnceAndTheSecondPopupSaysSo) {
  // Uses the household's first rented home in the running game, and asserts that one exists.
  ASSERT_FALSE(Restate().m_rentedRestates.empty());
  HouseStack& home = Restate().m_rentedRestates.begin()->second;
  // Months lived equal to the lease maximum mark the lease as due for renewal.
  home.a_housePlayerOwnedOrRentedMonths = home.a_leaseMonthsMax;
  UIPopup& popup = Free();
  popup.RenewLeasePopup(home.a_propertyID);
  ClickButton(popup, T("accept"));
  EXPECT_FALSE(popup.IsUIParentVisible());
  // Renewal sets months lived back to 0. A second popup reads that and offers only close, with the
  // leaseRenewedAlreadyPopup text.
  EXPECT_EQ(home.a_housePlayerOwnedOrRentedMonths, 0);
  UIPopup& again = Free();
  again.RenewLeasePopup(home.a_propertyID);
  EXPECT_EQ(TextOf(again), WrapText(T("leaseRenewedAlreadyPopup"), 36));
  EXPECT_EQ(Button(again, T("accept")), nullptr);
  EXPECT_NE(Button(again, T("close")), nullptr);
}

// ---- Debts and investments ----

TEST_F(MoneyPropertyPopupsTest, ADebtStartsAtHalfAndIsRepaidInWholeCentsOfWhatIsOwedAtTheClick) {
  const struct {
    long long principal;
    long long half;
  } cases[] = {{1000000, 500000}, {10100, 5050}, {99, 50}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.principal);
    Instrument debt;
    debt.a_instrumentObjInfoID = 4101;
    debt.a_instrumentPrinciple = c.principal;
    const int id = Money().m_debtInvM.AddInstrument(debt);
    // Cash of twice the principal covers both payments. After the half and then the rest, cash is
    // 2P − P = P; with 99 owed, for example, 198 becomes 99.
    Money().m_cashAmtCents = 2 * c.principal;
    UIPopup& popup = Free();
    popup.CreateRepayDebtPopup(id);
    engine::ui::Slider* slider = nullptr;
    // Scans the content for the slider. If there were several, the last one found would be kept.
    for (engine::Node* child : popup.GetContentLayout()->getChildren()) {
      if (auto* found = dynamic_cast<engine::ui::Slider*>(child)) slider = found;
    }
    ASSERT_NE(slider, nullptr);
    // The slider opens at 50 %, which is where the half payment comes from.
    EXPECT_EQ(slider->getPercent(), 50);
    ClickButton(popup, T("repayDebtPartialShort"));
    EXPECT_FALSE(popup.IsUIParentVisible());
    EXPECT_EQ(Money().m_debtInvM.m_debts.at(id).a_instrumentPrinciple, c.principal - c.half);
    UIPopup& rest = Free();
    rest.CreateRepayDebtPopup(id);
    // A second popup repays what is owed at its click (49 cents in the 99 case) and removes the
    // debt from m_debts.
    ClickButton(rest, T("repayDebtFullShort"));
    EXPECT_EQ(Money().m_debtInvM.m_debts.count(id), 0u);
    EXPECT_EQ(Money().m_cashAmtCents, c.principal);
  }
}

TEST_F(MoneyPropertyPopupsTest, ARepaymentTheCashCannotCoverKeepsThePopupOpen) {
  Instrument debt;
  debt.a_instrumentObjInfoID = 4101;
  debt.a_instrumentPrinciple = 800000;
  const int id = Money().m_debtInvM.AddInstrument(debt);
  // 1,000 cents cannot cover 800,000 owed. The full repayment is refused, the popup stays open and
  // the principal is untouched.
  Money().m_cashAmtCents = 1000;
  UIPopup& popup = Free();
  popup.CreateRepayDebtPopup(id);
  ClickButton(popup, T("repayDebtFullShort"));
  EXPECT_TRUE(popup.IsUIParentVisible());
  EXPECT_EQ(Money().m_debtInvM.m_debts.at(id).a_instrumentPrinciple, 800000);
}

TEST_F(MoneyPropertyPopupsTest, AnInvestmentIsPaidOutOnceEvenFromTwoPopups) {
  // The investment is expected to pay out 60,000 cents. Cash starts at 0 so the payout is
  // measurable.
  const int id = Money().m_debtInvM.AddFixedInvestment(4103, 60000, 12);
  Money().m_cashAmtCents = 0;
  UIPopup& first = Free();
  first.CreateRetrieveInvestmentPopup(id);
  UIPopup& second = Free();
  second.CreateRetrieveInvestmentPopup(id);  // replaces the first: the same id
  EXPECT_FALSE(first.IsUIParentVisible());
  ClickButton(second, T("yes"));
  EXPECT_EQ(Money().m_cashAmtCents, 60000);
  UIPopup& late = Free();
  // A popup opened after the payout finds the investment gone: yes leaves cash at 60,000 and adds
  // the investmentGone note.
  late.CreateRetrieveInvestmentPopup(id);
  ClickButton(late, T("yes"));
  EXPECT_EQ(Money().m_cashAmtCents, 60000);
  EXPECT_TRUE(HasNote(T("investmentGone")));
}

// ---- Selling items ----

TEST_F(MoneyPropertyPopupsTest, TheFourSaleQuestionsShareOneConfirmationOpenedOnlyByARealSale) {
  InputM& input = *Bundle().a_inputM;
  const int member = FirstMember();
  FirmStack& firm = Firm("Eel Smokers");
  // Each question answered before the next opens: none of the items exists.
  UIPopup& household = Free();
  household.CreateSellAssetStackHouseholdPopup(424243, 500);
  ClickButton(household, T("cancel"));
  // The three remaining sale questions sit in one list of callables, so the same modal, month-end
  // and closing checks run on each.
  const std::vector<std::function<void(UIPopup&)>> asks = {
      [&](UIPopup& popup) { popup.CreateSellAssetStackPersonPopup(member, 424242, 500); },
      [&](UIPopup& popup) { popup.CreateSellAssetStackFirmAssetPopup(firm.a_firmID, 424244); },
      [&](UIPopup& popup) { popup.CreateSellAssetStackFirmInventoryPopup(firm.a_firmID, 20101); },
  };
  for (const auto& ask : asks) {
    UIPopup& popup = Free();
    ask(popup);
    EXPECT_EQ(popup.m_isModal, 1);
    // Unlike the property offers, sale questions are not closed at month end.
    EXPECT_EQ(popup.m_closeAtMonthEnd, 0);
    ClickButton(popup, T("yes"));
    EXPECT_FALSE(popup.IsUIParentVisible()) << popup.m_popupID;
  }
  // No real sale happened, so no confirmation is pending under kSaleConfirmKey.
  EXPECT_EQ(input.m_pendingConfirmations.count(UIPopup::kSaleConfirmKey), 0u);  // nothing was sold

  // A household item sold through the question spares the next questions.
  People().m_householdStock.m_assets[777].a_propertyID = 777;
  People().m_householdStock.m_assets[778].a_propertyID = 778;
  UIPopup& real = Free();
  real.CreateSellAssetStackHouseholdPopup(777, 500);
  // A real sale removes item 777 and registers kSaleConfirmKey among the pending confirmations.
  ClickButton(real, T("yes"));
  EXPECT_EQ(People().m_householdStock.m_assets.count(777), 0u);
  EXPECT_EQ(input.m_pendingConfirmations.count(UIPopup::kSaleConfirmKey), 1u);
  const std::size_t open = Ui().GetPopups().size();
  // With the confirmation pending, the static helper sells 778 at once: no popup becomes visible
  // and the popup count stays the same.
  UIPopup::SellHouseholdAssetOrAsk(Bundle(), 778, 500);
  EXPECT_EQ(People().m_householdStock.m_assets.count(778), 0u);
  for (const auto& [key, popup] : Ui().GetPopups()) EXPECT_FALSE(popup->IsUIParentVisible()) << key;
  EXPECT_EQ(Ui().GetPopups().size(), open);
}

// ---- Firms ----

TEST_F(MoneyPropertyPopupsTest, ABuyersOfferSellsTheFirmAndNoOfferOffersOnlyToRemoveIt) {
  FirmStack& waiting = Firm("Reed Baskets");
  waiting.a_firmSaleState = 1;
  UIPopup& none = Free();
  none.CreateFirmAcceptSalePopup(waiting.a_firmID);
  // With no offer, the text names the firm through the OBJECT placeholder and there is no yes
  // button.
  EXPECT_EQ(TextOf(none), WrapText(Bundle().a_xmlSheets->Translate("objectNoOffersThisMonth", "OBJECT", "Reed Baskets"), 36));
  EXPECT_EQ(Button(none, T("yes")), nullptr);
  ClickButton(none, T("remove"));
  EXPECT_EQ(Firms().GetFirm(waiting.a_firmID).a_firmSaleState, 0);
  EXPECT_TRUE(HasNote(T("firmNotForSale")));

  // An offer of 250,000: accepting removes the firm and adds the full offer to cash, with no fee
  // taken as property sales take.
  FirmStack& sold = Firm("Eel Smokers");
  const int id = sold.a_firmID;
  sold.a_firmSaleState = 1;
  sold.a_firmOfferBuyPrice = 250000;
  const long long cash = Money().m_cashAmtCents;
  UIPopup& offer = Free();
  offer.CreateFirmAcceptSalePopup(id);
  EXPECT_EQ(offer.m_isModal, 1);
  ClickButton(offer, T("yes"));
  EXPECT_FALSE(offer.IsUIParentVisible());
  EXPECT_EQ(Firms().m_firms.count(id), 0u);
  EXPECT_EQ(Money().m_cashAmtCents, cash + 250000);
}

// The firm's row in a buyer's offer opens the firm panel on that firm, built,
// and the offer waits for its answer.
TEST_F(MoneyPropertyPopupsTest, TheFirmInABuyersOfferOpensTheFirmPanelOnThatFirm) {
  // A firm made before the offered one, so the panel must open on the offered firm and not on the
  // first one.
  Firm("Reed Baskets");
  FirmStack& sold = Firm("Eel Smokers");
  const int id = sold.a_firmID;
  sold.a_firmSaleState = 1;
  sold.a_firmOfferBuyPrice = 250000;
  UIPopup& offer = Free();
  offer.CreateFirmAcceptSalePopup(id);
  ASSERT_FALSE(offer.GetExtraLayout()->getChildren().empty());
  // The extra layout's first child is taken as the firm's row. Clicking it opens the firm panel
  // built for that firm, while the offer stays visible.
  Click(ScreenMiddle(offer.GetExtraLayout()->getChildren().front()));
  const UIFirm& panel = *Ui().m_firm;
  ASSERT_TRUE(panel.IsUIParentVisible());
  EXPECT_EQ(panel.m_firmID, id);
  EXPECT_TRUE(HasLabel(panel.m_mainLayout, "Eel Smokers"));
  EXPECT_TRUE(offer.IsUIParentVisible());
}

TEST_F(MoneyPropertyPopupsTest, ClosingAFirmForGoodWaitsForTheAcceptAndABusyFirmsWarningChecksTheFirm) {
  FirmStack& firm = Firm("Peat Cutters");
  const int id = firm.a_firmID;
  UIPopup& cancel = Free();
  cancel.CreateFirmCloseConfirmPopup(id);
  // Cancel keeps the firm. Only accept in a second popup removes it from m_firms.
  ClickButton(cancel, T("cancel"));
  EXPECT_EQ(Firms().m_firms.count(id), 1u);
  UIPopup& accept = Free();
  accept.CreateFirmCloseConfirmPopup(id);
  ClickButton(accept, T("accept"));
  EXPECT_EQ(Firms().m_firms.count(id), 0u);

  // The warning opened for a firm that is gone by the click changes nothing.
  UIPopup& warning = Free();
  // The firm was removed above, so this warning's accept closes the popup with the notOwnedAnymore
  // note and nothing else.
  warning.CreateFirmWarningReputationHit(id);
  EXPECT_EQ(warning.m_popupID, "CreateFirmWarningReputationHit" + std::to_string(id));
  ClickButton(warning, T("accept"));
  EXPECT_FALSE(warning.IsUIParentVisible());
  EXPECT_TRUE(HasNote(T("notOwnedAnymore")));
  // A firm that owes no work closes without losing reputation.
  FirmStack& idle = Firm("Idle");
  // Open state 1 without work owed: accepting sets it to 0 and leaves the brand reputation
  // unchanged.
  idle.a_openState = 1;
  const float reputation = idle.m_brandReputation;
  UIPopup& idleWarning = Free();
  idleWarning.CreateFirmWarningReputationHit(idle.a_firmID);
  ClickButton(idleWarning, T("accept"));
  EXPECT_EQ(Firms().GetFirm(idle.a_firmID).a_openState, 0);
  EXPECT_EQ(Firms().GetFirm(idle.a_firmID).m_brandReputation, reputation);
}

// ---- Staff ----

TEST_F(MoneyPropertyPopupsTest, AWageRequestOfStaffWhoLeftChangesNothingAndSaysSo) {
  // Staff of firm 4242, who are not in the relation manager's staff lists. Accepting the wage
  // request closes the popup without the personWageChanged note and leaves only
  // staffWageProcessed.
  StaffStack staff;
  staff.a_name = {"Ida", "Fen"};
  staff.a_charID = 77;
  staff.a_firmID = 4242;
  staff.a_staffWage = 1000;
  staff.a_staffWageRequest = 1200;
  UIPopup& popup = Free();
  popup.CreateStaffWageRequestPopup(staff);
  ClickButton(popup, T("accept"));
  EXPECT_FALSE(popup.IsUIParentVisible());
  EXPECT_FALSE(HasNote(Bundle().a_xmlSheets->Translate("personWageChanged", "STAFFNAME", "Ida Fen")));
  EXPECT_TRUE(HasNote(T("staffWageProcessed")));
}

// ---- Search results, moving in and the shared rows ----

TEST_F(MoneyPropertyPopupsTest, SearchResultsLaySixFindsARowAndNothingFoundShowsOnlyClose) {
  std::vector<Site> sites;
  // Takes the first seven sites in the map's order: one more than a row holds.
  for (const auto& [id, site] : Bundle().a_mapM->m_mapSites.m_sites) {
    if (sites.size() == 7) break;
    sites.push_back(site);
  }
  ASSERT_EQ(sites.size(), 7u);
  UIPopup& found = Free();
  found.CreateFoundSitesPopup(sites, "Found:");
  // An empty id and no modality, so several search results can stand side by side.
  EXPECT_EQ(found.m_popupID, "");
  EXPECT_EQ(found.m_isModal, 0);
  std::vector<float> rows;
  // Rows are counted by the distinct y positions of non-label children. Seven finds, six to a row,
  // give two rows.
  for (engine::Node* child : found.GetContentLayout()->getChildren()) {
    if (dynamic_cast<engine::Label*>(child)) continue;
    const float y = child->getPositionY();
    if (std::find(rows.begin(), rows.end(), y) == rows.end()) rows.push_back(y);
  }
  EXPECT_EQ(rows.size(), 2u);
  UIPopup& nothing = Free();
  // An empty job list leaves one content child, the text, and one button, close.
  nothing.CreateFoundJobsPopup({}, "Found:", "TabPotentialWork");
  EXPECT_EQ(nothing.GetContentLayout()->getChildren().size(), 1u);  // the text alone
  EXPECT_EQ(nothing.GetButtonLayout()->getChildren().size(), 1u);   // "close"
  EXPECT_TRUE(found.IsUIParentVisible());  // two searches stand side by side
}

TEST_F(MoneyPropertyPopupsTest, AHomeOffersItsMoveInAndPremisesWithoutAFittingFirmSayNobodyCan) {
  for (const bool home : {true, false}) {
    SCOPED_TRACE(home ? "home" : "premises");
    HouseStack offer;
    // The loop does not break, so the last candidate whose home flag matches is kept. A nonzero
    // "home" "enable" value marks a home.
    for (const auto& [id, candidate] : Restate().m_restatesForRent) {
      const XMLInfo record = Bundle().a_xmlSheets->GetRestateInfo(false, candidate.a_objInfo);
      if ((record.GetFloat("home", "enable") != 0.0f) == home) offer = candidate;
    }
    // A positive id shows that a matching candidate was copied into offer.
    ASSERT_GT(offer.a_propertyID, 0) << "the city offers both to rent";
    UIPopup& popup = Free();
    popup.CreateMoveInPopup(FirstMember(), offer);
    EXPECT_EQ(popup.m_popupID, "CreateMoveInPopup" + std::to_string(offer.a_propertyID));
    EXPECT_EQ(popup.m_isModal, 1);
    EXPECT_EQ(popup.m_closeAtMonthEnd, 1);
    bool saysNobody = false;
    for (engine::Node* child : popup.GetContentLayout()->getChildren()) {
      const auto* label = dynamic_cast<const engine::Label*>(child);
      // This popup wraps its text at 40 columns, where the other popups in these tests wrap at 36.
      saysNobody = saysNobody || (label && label->getString() == WrapText(T("nothingCanMoveIn"), 40));
    }
    // The household has no firm at all: nothing could close to make room.
    EXPECT_EQ(saysNobody, !home);
    popup.ClosePopup();
  }
}

TEST_F(MoneyPropertyPopupsTest, PremisesOfferAClosedFirmThatSuitsThemItsMoveInRowGreyedWhenTaken) {
  HouseStack offer;
  XMLInfo record;
  // The first premises found. The loop breaks, so record still holds that property's sheet for the
  // suitability check below.
  for (const auto& [id, candidate] : Restate().m_restatesForRent) {
    record = Bundle().a_xmlSheets->GetRestateInfo(false, candidate.a_objInfo);
    if (record.GetFloat("home", "enable") == 0.0f) {
      offer = candidate;
      break;
    }
  }
  ASSERT_GT(offer.a_propertyID, 0) << "the city offers premises to rent";
  int business = 0;
  // Keeps the last business kind in the index that suits the premises.
  for (const auto& [id, info] : Bundle().a_xmlSheets->GetKindIndex(kKindBusiness)) {
    if (Bundle().a_cityCatalogue->IsPropertyTypeSuitable(record, info)) business = info.a_objInfo.a_objInfoID;
  }
  ASSERT_GT(business, 0) << "some business suits the premises";
  FirmStack& firm = Firm("Smokehouse");
  firm.a_businessObjInfoID = business;
  // The firm is closed, so it can be offered a move into the premises.
  Firms().SetFirmOpenState(firm.a_firmID, 0);
  // The rows and how many of them are greyed, for an empty and a taken property.
  std::map<bool, std::pair<size_t, int>> seen;
  for (const bool taken : {false, true}) {
    offer.a_occupantState = taken ? kOccupantTenant : kOccupantEmpty;
    UIPopup& popup = Free();
    popup.CreateMoveInPopup(FirstMember(), offer);
    std::pair<size_t, int>& rows = seen[taken];
    for (engine::Node* child : popup.GetContentLayout()->getChildren()) {
      // Only sprite children count as rows: labels and other nodes are skipped.
      if (!dynamic_cast<engine::Sprite*>(child)) continue;
      ++rows.first;
      rows.second += Greyed(child) ? 1 : 0;
    }
    popup.ClosePopup();
  }
  // The firm's title and its move-in action, greyed once someone lives there.
  EXPECT_GE(seen[false].first, 2u);
  EXPECT_GT(seen[true].second, seen[false].second);
}

TEST_F(MoneyPropertyPopupsTest, AGreyedChoiceCannotBeSelectedAndAnEnabledOneTakesTheGlow) {
  UIPopup& popup = Free();
  popup.OpenPopup("", "Choices", engine::Vec2());
  engine::Vec2 cursor;
  PopupRowBuilder builder;
  builder.SetInfoGen(Bundle());
  // Two rows: bonus without problems, and raise with the problem "Too soon", which greys it.
  builder.CreateChoiceRow(popup.m_choiceButtons, popup.GetContentLayout(), cursor, 1.0f, 0, 0, 0, "bonus", "Bonus", "",
                          {});
  builder.CreateChoiceRow(popup.m_choiceButtons, popup.GetContentLayout(), cursor, 1.0f, 0, 0, 0, "raise", "Raise", "",
                          {ActionProblem{"Too soon"}});
  popup.AttachChoiceListeners("bonus", {});
  popup.AttachChoiceListeners("raise", {ActionProblem{"Too soon"}});
  // A click on the greyed raise row leaves no choice selected. A click on bonus selects it and
  // adds the TabGlow child.
  Click(ScreenMiddle(popup.m_choiceButtons.at("raise")->a_back));
  EXPECT_EQ(popup.m_selectedChoice, "");
  Click(ScreenMiddle(popup.m_choiceButtons.at("bonus")->a_back));
  EXPECT_EQ(popup.m_selectedChoice, "bonus");
  EXPECT_NE(popup.m_choiceButtons.at("bonus")->a_back->getChildByName("TabGlow"), nullptr);
}

}  // namespace
