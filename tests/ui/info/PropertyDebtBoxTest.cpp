// The property box (floorspace, lease, offers, tenant, rent, tax and value),
// the debt box (maturity, collateral, delay, rate and the instalment's split)
// and the fee of breaking a lease.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "finance/DebtInvM.h"
#include "finance/HouseStack.h"
#include "finance/Instrument.h"
#include "finance/PFM.h"
#include "finance/RestateM.h"
#include "tests/ui/info/BoxesFixture.h"
#include "ui/framework/UIButton.h"

namespace {

using namespace boxes;
using Names = std::vector<std::string>;

// Fixture over BoxesTest that builds cottages and loans with only the fields a test checks, and
// cuts the property box's strip down to its own leading rows.
class PropertyDebtBoxTest : public BoxesTest {
 protected:
  // Makes a house of record kCottage with property id 777, the given house type and the address "1
  // Test Row". Every other field keeps HouseStack's default, so each test sets only what it looks
  // at. The address is what the debt test later finds in the collateral tip.
  static HouseStack Cottage(int type) {
    HouseStack house;
    house.a_objInfo = ObjInfo(kCottage);
    house.a_propertyID = 777;
    house.a_houseType = type;
    house.houseAddress = "1 Test Row";
    return house;
  }
  InfoIcons Icons(const HouseStack& house) { return Builder().GetRestateIcons(house); }
  // The box's own rows, without the utilities and kinds that end every strip.
  Names Rows(const HouseStack& house) {
    // GetRestateIcons ends the strip with the kCottage record's passive-consumption icons and then
    // its property-type icons. Subtracting both counts leaves the rows the box adds for this
    // house, so the strip must hold at least those trailing icons.
    Names names = IconNames(Icons(house));
    const std::size_t own = names.size() - Builder().GetPassiveConsumptionIcons(Record(kCottage)).size() -
                            Builder().GetPropertyTypeIcons(Record(kCottage)).size();
    // Keeps the first `own` names and drops the trailing utility and kind icons.
    names.resize(own);
    return names;
  }
  // Builds an annuity on kLoanRecord with the principal in cents and the months to maturity. The
  // interest rate keeps its default, and the annuity test shows such a loan reads as a variable
  // rate.
  static Instrument Loan(long long principal, int months) {
    Instrument loan;
    loan.a_instrumentObjInfoID = kLoanRecord;
    loan.a_instalmentType = kAnnuity;
    loan.a_instrumentPrinciple = principal;
    loan.a_instrumentMonthsToMaturity = months;
    return loan;
  }
};

// The floorspace row needs a non-zero floorspace. The time row needs lease months still to run:
// with a 12-month lease, 3 months passed shows it and 12 passed does not.
TEST_F(PropertyDebtBoxTest, FloorspaceAndLeaseRowsNeedSomethingToShow) {
  const struct {
    float floorspace;
    int leaseMax;
    int monthsPassed;
    Names rows;
  } cases[] = {
      {0.0f, 0, 0, {}},
      {85.5f, 0, 0, {"UIIconFloorspace"}},
      {0.0f, 12, 12, {}},  // a lease run to its end
      {0.0f, 12, 3, {"UIIconTime"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.floorspace) + " " + std::to_string(c.leaseMax));
    HouseStack house = Cottage(0);
    house.a_houseFloorspace = c.floorspace;
    house.a_leaseMonthsMax = c.leaseMax;
    house.a_housePlayerOwnedOrRentedMonths = c.monthsPassed;
    // Rows drops the trailing utility and kind icons, so an empty list means the box added nothing
    // of its own.
    EXPECT_EQ(Rows(house), c.rows);
  }
  HouseStack house = Cottage(0);
  house.a_houseFloorspace = 85.5f;
  // The floorspace tip opens with the record's name and prints the value to two decimals: 85.5
  // becomes "85.50".
  EXPECT_EQ(TipOf(Icons(house), "UIIconFloorspace"),
            "Test cottage\n\n" + T("floorspaceTip") + "\n\n" + Line("floorspaceTitle", "85.50"));
  house.a_leaseMonthsMax = 12;
  house.a_housePlayerOwnedOrRentedMonths = 3;
  // Months remaining is the maximum minus the months passed: 12 - 3 = 9.
  EXPECT_EQ(TipOf(Icons(house), "UIIconTime"), T("monthsLeaseTip") + "\n\n" + Line("monthsRemaining", "9"));
}

// With sale state 1 and no offer price, the sale tip is the bare text. Once m_offerBuyPrice is
// set, it switches to the offer text followed by the price line.
TEST_F(PropertyDebtBoxTest, AnOfferOnTheMarketShowsItsPriceOnceThereIsOne) {
  HouseStack house = Cottage(kHouseTypeOwned);
  house.a_houseSaleState = 1;
  EXPECT_EQ(TipOf(Icons(house), "UIIconRealEstateForSale"), T("propertyForSaleTip"));
  house.m_offerBuyPrice = 250000;
  EXPECT_EQ(TipOf(Icons(house), "UIIconRealEstateForSale"),
            T("propertyForSaleOfferTip") + "\n\n" + Line("salePrice", Money(250000)));

  // Rent state 1 on an owned house shows the for-rent icon with its plain tip.
  HouseStack letting = Cottage(kHouseTypeOwned);
  letting.a_houseRentState = 1;
  EXPECT_EQ(TipOf(Icons(letting), "UIIconRealEstateForRent"), T("propertyForRentTip"));
}

TEST_F(PropertyDebtBoxTest, AnOwnedHomeLetToATenantShowsTenantTaxOwnershipAndValue) {
  HouseStack house = Cottage(kHouseTypeOwned);
  house.a_houseFloorspace = 50.0f;
  house.a_occupantState = kOccupantTenant;
  house.m_currentRentPrice = 90000;
  house.a_ownedRentOutMonthsRemaining = 5;
  house.a_ownedRentOutMonthsTotal = 12;
  house.a_buyPriceCents = 10000000;
  // Rows come in the order floorspace, tenant, tax, ownership, value.
  EXPECT_EQ(Rows(house), (Names{"UIIconFloorspace", "UIIconRealEstateForRent", "UIIconTax", "UIIconRealEstateOwned",
                                "UIIconIncome"}));
  const InfoIcons icons = Icons(house);
  // Unlike the rent offer below, the tenant tip ends with a line break after the lease length.
  EXPECT_EQ(TipOf(icons, "UIIconRealEstateForRent"),
            T("tenantOccupy") + "\n\n" + Line("monthlyRentTitle", Money(90000)) + "\n" + Line("monthsRemaining", "5") +
                "\n" + Line("leaseLengthTitle", "12") + "\n");
  // The quarterly tax shown here is 10,000 cents, a thousandth of the 10,000,000-cent purchase
  // price.
  EXPECT_EQ(TipOf(icons, "UIIconTax"), T("propertyTaxesTip") + "\n\n" + Line("quarterlyTaxesTitle", Money(10000)));
  EXPECT_EQ(TipOf(icons, "UIIconRealEstateOwned"), T("playerOwnProperty") + "\n\n");
  // 12,345 thousand cents at the record's floorspace, cut to two digits.
  ASSERT_EQ(Bundle().a_restateM->GetPrice(house, false, "buyK"), 12345000);
  // The estimated value shows GetPrice's 12,345,000 as 12,000,000. The ASSERT above stops the test
  // first if the price itself moves, so a failure here points at the display.
  EXPECT_EQ(TipOf(icons, "UIIconIncome"),
            Line("purchasePrice", Money(10000000)) + "\n" + Line("estimatedValue", Money(12000000)));

  // Bought for nothing: owned, with no value row.
  house.a_buyPriceCents = 0;
  // A purchase price of zero drops both the tax row and the value row; floorspace, tenant and
  // ownership stay.
  EXPECT_EQ(Rows(house), (Names{"UIIconFloorspace", "UIIconRealEstateForRent", "UIIconRealEstateOwned"}));
}

// A home is of its kinds of premises; it needs none.
TEST_F(PropertyDebtBoxTest, AHomeSaysWhichKindOfPremisesItIs) {
  // Reads a home record and the name of a tag that the home's kind list is expected to contain.
  const XMLInfo home = Sheets().GetRestateInfo(false, ObjInfo(57101));
  const std::string dwelling = Sheets().GetTagInfo(false, ObjInfo(4703)).GetName();
  const InfoIcons icons = Builder().GetPropertyTypeIcons(home);
  const std::string tip = TipOf(icons, "UIIconAbility");
  // rfind with position 0 is a starts-with check: the tip must open with the offered-kind text and
  // the bracketed type header.
  EXPECT_EQ(tip.rfind(T("propertyKindOffered") + "\n\n[" + T("propertyType") + "]\n", 0), 0u) << tip;
  EXPECT_NE(tip.find(dwelling), std::string::npos) << tip;
  // A home's list must not mention the business kind of premises.
  EXPECT_EQ(tip.find(T("propertyForBusiness")), std::string::npos) << tip;
}

TEST_F(PropertyDebtBoxTest, OffersToRentOrBuyAndTheHomeRentedShowWhatTheyCost) {
  HouseStack toLet = Cottage(kHouseTypeForRent);
  toLet.m_currentRentPrice = 40000;
  toLet.a_leaseMonthsMax = 12;
  // The rent offer lists rent and lease length, with no trailing line break.
  EXPECT_EQ(
      TipOf(Icons(toLet), "UIIconRealEstateForRent"),
      T("rentAvailableTip") + "\n\n" + Line("monthlyRentTitle", Money(40000)) + "\n" + Line("leaseLengthTitle", "12"));
  HouseStack forSale = Cottage(kHouseTypeForSale);
  forSale.a_houseFloorspace = 50.0f;
  forSale.a_buyPriceCents = 1000000;
  // Fees are 30,000 cents, 3 % of the 1,000,000-cent price. The estimate is the same 12,000,000 as
  // the owned house of equal floorspace, so it does not follow the asking price.
  EXPECT_EQ(TipOf(Icons(forSale), "UIIconRealEstateForSale"),
            T("buyAvailableTip") + "\n\n" + Line("purchasePrice", Money(1000000)) + "\n" +
                Line("estimatedValue", Money(12000000)) + "\n" + Line("purchaseFeesTitle", Money(30000)));
  HouseStack rented = Cottage(kHouseTypeRented);
  rented.m_currentRentPrice = 40000;
  rented.a_occupantState = kOccupantHousehold;
  // Rented and lived in by the household, with floorspace 0: only the home and rented rows.
  EXPECT_EQ(Rows(rented), (Names{"UIIconRealEstateHome", "UIIconRealEstateRented"}));
  EXPECT_EQ(TipOf(Icons(rented), "UIIconRealEstateHome"), T("currentHomeTip"));
}

// AddRestateInfo takes no cursor, so the property box's first child must sit at the anchor plus
// GetBoxOffset, whatever an earlier box did to the shared cursor.
TEST_F(PropertyDebtBoxTest, ThePropertyBoxStartsAtItsAnchorWhateverCameBefore) {
  HouseStack house = Cottage(kHouseTypeOwned);
  house.a_houseFloorspace = 50.0f;
  engine::Vec2 cursor;
  // Fills m_parent first and moves the cursor, so the property box is not the first thing drawn.
  Builder().AddActionInfo(FirstMember(), infobox::kStillHour, m_parent, engine::Vec2(), cursor, ActionInfoOptions());
  ASSERT_GT(cursor.x, 0.0f);
  const std::size_t before = m_parent->getChildrenCount();
  Builder().AddRestateInfo(house, m_parent, engine::Vec2(10.0f, 20.0f));
  ASSERT_GT(m_parent->getChildrenCount(), before);
  // Children are appended, so index `before` is the first node AddRestateInfo added.
  const engine::Node* first = m_parent->getChildren().at(before);
  const engine::Vec2 offset = Builder().GetBoxOffset();
  EXPECT_NEAR(first->getPositionX(), 10.0f + offset.x, 0.01f);
  EXPECT_NEAR(first->getPositionY(), 20.0f + offset.y, 0.01f);
}

// Rent 100,000. Nine months left is three quarters and costs three rents. Twenty months is capped
// at four rents, 3 months and 0 months both cost one, and any negative count (lease overrun) costs
// nothing and shows no icon.
TEST_F(PropertyDebtBoxTest, BreakingALeaseCostsARentAQuarterLeftAtMostFour) {
  const struct {
    int monthsLeft;
    long long fee;  // 0: no icon
  } cases[] = {{9, 300000}, {20, 400000}, {3, 100000}, {0, 100000}, {-1, 0}, {-5, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.monthsLeft);
    HouseStack rented = Cottage(kHouseTypeRented);
    rented.m_currentRentPrice = 100000;
    rented.a_leaseMonthsMax = 24;
    // Chooses months passed so that 24 minus them equals monthsLeft; -1 means 25 of 24 months
    // passed.
    rented.a_housePlayerOwnedOrRentedMonths = 24 - c.monthsLeft;
    // What the box shows is what breaking the lease charges.
    EXPECT_EQ(rented.GetBreakLeaseCost(), c.fee);
    const InfoIcons icons = Builder().GetBreakFeeIcons(rented);
    // A zero fee means GetBreakFeeIcons adds no icon at all.
    if (c.fee == 0) {
      EXPECT_TRUE(icons.empty());
    } else {
      EXPECT_EQ(TipOf(icons, "UIIconExpense"), Line("earlyBreakFee", Money(c.fee)));
    }
  }
}

TEST_F(PropertyDebtBoxTest, ADebtShowsItsMaturityDelayCollateralAndTax) {
  // A 500,000-cent mortgage repaid at maturity, with a 3-month delay and pledged on two property
  // ids.
  Instrument mortgage = Loan(500000, 10);
  mortgage.a_instrumentObjInfoID = kMortgageRecord;
  mortgage.a_instalmentType = kRepaidAtMaturity;
  mortgage.a_instrumentDelayStartMonths = 3;
  mortgage.a_instrumentBankruptable = true;
  mortgage.m_securedOnIDs = {4242, 4343};
  HouseStack pledged = Cottage(kHouseTypeOwned);
  pledged.a_propertyID = 4343;
  // Only 4343 is registered as owned, so 4242 has no property behind it.
  Bundle().a_restateM->AddOwnedRestate(pledged, 1000);
  // Drains earlier log lines so the count below sees only what GetDebtIcons writes.
  TakeLines();
  const InfoIcons icons = Builder().GetDebtIcons(mortgage);
  // The debt strip's order: warning, maturity, collateral, delay, revenue, tax.
  EXPECT_EQ(IconNames(icons),
            (Names{"UIIconWarning", "UIIconTime", "UIIconFirmAsset", "UIIconIdle", "UIIconRevenue", "UIIconTax"}));
  // Maturity shows 13, the 10 months to maturity plus the 3 months of delay.
  EXPECT_EQ(TipOf(icons, "UIIconTime"), Line("monthsToMaturity", "13"));
  EXPECT_EQ(TipOf(icons, "UIIconIdle"), T("debtRepaymentsStartMonth", "MONTHS", "3"));
  // The property sold meanwhile is left out with a warning.
  EXPECT_EQ(TipOf(icons, "UIIconFirmAsset"), T("debtHasCollateral") + "\n\n1 Test Row\n");
  const std::vector<std::string> lines = TakeLines();
  // Exactly one warning for the missing id, however often it is looked up.
  EXPECT_EQ(
      std::count_if(lines.begin(), lines.end(),
                    [](const std::string& line) { return Has(line, "WARNING: Unknown collateral for debt: 4242"); }),
      1);
  EXPECT_EQ(TipOf(icons, "UIIconTax"), T("interestTaxDeductible") + "\n");

  // A deposit with earnings: no rate and no split, the maturity always.
  Instrument deposit;
  deposit.a_instrumentObjInfoID = kLoanRecord;
  deposit.a_instalmentType = kRepaidAtMaturity;
  deposit.a_instrumentEarnings = 1200;
  // The deposit gets only a maturity row and an earnings row.
  EXPECT_EQ(IconNames(Builder().GetDebtIcons(deposit)), (Names{"UIIconTime", "UIIconIncome"}));
}

TEST_F(PropertyDebtBoxTest, AnAnnuityShowsItsRateAndSplitsItsInstalmentCutToWholeCents) {
  // Sets the reserve rate to 5 %. An annuity with no rate of its own then shows a variable 9.00 %.
  Bundle().a_economyM->m_reserveInterestRate = 0.05f;
  Instrument floating = Loan(120000, 12);
  EXPECT_EQ(TipOf(Builder().GetDebtIcons(floating), "UIIconInterest"),
            Line("interestRateTypeTitle", T("interestRateVariable")) + "\n" + Line("currentInterestRate", "9.00%"));

  Instrument fixed = Loan(120000, 12);
  // Setting a rate turns the loan fixed; 0.12 is shown as "12.00%".
  fixed.a_instalmentInterestRate = 0.12f;
  const InfoIcons icons = Builder().GetDebtIcons(fixed);
  EXPECT_EQ(TipOf(icons, "UIIconInterest"),
            Line("interestRateTypeTitle", T("interestRateFixed")) + "\n" + Line("currentInterestRate", "12.00%"));
  // A hundredth of 1,200.00 is 12.00, though 0.12 / 12 is a hair below 0.01
  // in single precision; the instalment is the one the month end charges.
  const long long instalment = Bundle().a_pfm->m_debtInvM.CalculateAnnuityInstalment(kLoanRecord, 120000, 12, 0.12f);
  EXPECT_EQ(TipOf(icons, "UIIconExpense"), Line("currentMonthlyRepayment", Money(instalment)) + "\n\n" +
                                               Line("interestPortion", Money(1200)) + "\n" +
                                               Line("principalPortion", Money(instalment - 1200)) + "\n");
  // Past single precision's seven digits the interest keeps every cent:
  // 0.75 % of 1,234,567.89 is 9,259.259175, cut to 9,259.25.
  const InfoIcons large = Builder().GetDebtIcons(Loan(123456789, 120));
  EXPECT_TRUE(Has(TipOf(large, "UIIconExpense"), Line("interestPortion", Money(925925))))
      << TipOf(large, "UIIconExpense");
}

}  // namespace
