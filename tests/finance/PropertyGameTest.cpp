// Property in the shipped game: a new household starts in a rented home with
// a market around it, searches find offers, and over two years the rent is
// paid every month while a mortgage the household took runs down.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/DebugLog.h"
#include "core/XMLSheets.h"
#include "finance/MoneyType.h"
#include "finance/PFM.h"
#include "finance/RestateM.h"
#include "tests/people/HouseholdSteps.h"
#include "world/GOM.h"
#include "world/GameReport.h"
#include "world/MapM.h"

namespace {

constexpr int kShippedMortgage = 70402;
constexpr int kBoardwalkFlat = 57101;

class PropertyGameTest : public SimHouseholdTest {
 protected:
  RestateM& Restate() { return *Bundle().a_restateM; }
  PFM& Finance() { return *Bundle().a_pfm; }
  // Every site record that lists the kind of property in its spawn list.
  bool SiteOffers(int siteID, int restateID) {
    const Site site = Bundle().a_mapM->m_mapSites.GetSite(siteID);
    const XMLInfo record = Sheets().GetSiteInfo(false, ObjInfo(site.a_siteObjInfoID));
    for (const ObjInfo& entry : Sheets().GetObjInfoListWithGroups(record, 0, "spawn", "restate", "restateGroup")) {
      if (entry.a_objInfoID == restateID) return true;
    }
    return false;
  }
  // A property for sale, bought with a mortgage over the years with a fifth
  // down, as the purchase does it; its id.
  int BuyWithAMortgage(int years) {
    if (Restate().m_restatesForSale.empty()) {
      std::vector<HouseStack> found;
      Restate().SearchForRestate(found, kBoardwalkFlat);
    }
    EXPECT_FALSE(Restate().m_restatesForSale.empty());
    const HouseStack offer = Restate().m_restatesForSale.begin()->second;
    const long long price = offer.a_buyPriceCents;
    Instrument mortgage;
    mortgage.a_instalmentType = 1;
    mortgage.a_instrumentObjInfoID = kShippedMortgage;
    mortgage.a_instrumentTotalMonths = years * 12;
    mortgage.a_instrumentDepositCents = price / 5;
    mortgage.a_instrumentMaxBorrowCents = price - price / 5;
    DebtInvM& debts = Finance().m_debtInvM;
    debts.SetPendingMortgage(mortgage);
    Instrument loan = debts.GetPendingMortgage();
    loan.a_instrumentPrinciple = price - loan.a_instrumentDepositCents;
    loan.m_securedOnIDs.push_back(offer.a_propertyID);
    m_mortgageID = debts.AddInstrument(loan);
    debts.ClearPendingMortgage();
    HouseStack bought = offer;
    bought.a_buyPriceCents = price;
    Finance().AddTransaction(-bought.GetPurchaseFees(), kMoneyTypePropertyFees, true, 0, 0);
    Finance().AddTransaction(-bought.GetPropertyTax(1.0f), kMoneyTypePropertyFees, true, 0, 0);
    Restate().AddOwnedRestate(offer, price);
    Restate().RemoveSaleOffer(offer.a_propertyID);
    return offer.a_propertyID;
  }

  int m_mortgageID = 0;
};

TEST_F(PropertyGameTest, ANewGameStartsInARentedHomeWithAMarketAroundIt) {
  ASSERT_TRUE(StartGame());
  const std::vector<std::string> lines = TakeLines();
  EXPECT_FALSE(HasLineStartingWith(lines, "WARNING: Could not create starting restate"));
  const int homeID = People().m_currentHomeStackID;
  ASSERT_GT(homeID, 0);
  const HouseStack home = Restate().GetRentedRestate(homeID);
  EXPECT_EQ(home.a_propertyID, homeID);
  EXPECT_EQ(home.a_houseType, kHouseTypeRented);
  EXPECT_EQ(home.a_occupantState, kOccupantHousehold);
  EXPECT_EQ(home.a_housePlayerOwnedOrRentedMonths, 0);
  EXPECT_GT(home.m_currentRentPrice, 0);
  EXPECT_GT(home.a_leaseMonthsMax, 0);
  EXPECT_GT(home.a_houseFloorspace, 0.0f);
  EXPECT_FALSE(home.houseAddress.empty());
  EXPECT_EQ(People().GetHomeTile(), home.a_siteIntPos);
  EXPECT_EQ(Restate().GetRentOffer(homeID).a_propertyID, 0);  // no longer on offer
  bool allowed = false;
  for (const ObjInfo& entry : Sheets().GetGameplayConstantList("startConditions", "restate")) {
    allowed = allowed || entry.a_objInfoID == home.a_objInfo.a_objInfoID;
  }
  EXPECT_TRUE(allowed);
  EXPECT_TRUE(SiteOffers(home.a_siteID, home.a_objInfo.a_objInfoID));
  // The market opened with the game: every offer stands at a site that holds its kind.
  EXPECT_FALSE(Restate().m_restatesForRent.empty() && Restate().m_restatesForSale.empty());
  for (const auto* offers : {&Restate().m_restatesForRent, &Restate().m_restatesForSale}) {
    for (const auto& [id, offer] : *offers) EXPECT_TRUE(SiteOffers(offer.a_siteID, offer.a_objInfo.a_objInfoID)) << id;
  }
}

TEST_F(PropertyGameTest, ASearchFindsOffersOfTheKindAtSitesThatHoldIt) {
  Start();
  for (int search = 0; search < 3; ++search) {
    std::vector<HouseStack> found;
    Restate().SearchForRestate(found, kBoardwalkFlat);
    for (const HouseStack& offer : found) {
      EXPECT_EQ(offer.a_objInfo.a_objInfoID, kBoardwalkFlat);
      EXPECT_TRUE(SiteOffers(offer.a_siteID, kBoardwalkFlat));
      const bool stored = Restate().GetSaleOffer(offer.a_propertyID).a_propertyID > 0 ||
                          Restate().GetRentOffer(offer.a_propertyID).a_propertyID > 0;
      EXPECT_TRUE(stored);
    }
  }
  EXPECT_EQ(LinesStartingWith(TakeLines(), "ERROR: "), std::vector<std::string>{});
}

TEST_F(PropertyGameTest, TwoYearsOfRentEveryMonthWhileAMortgageRunsDown) {
  Start();
  m_options.a_noPause = true;  // leases renew by themselves
  PFM& pfm = Finance();
  pfm.AddTransaction(50000000, kMoneyTypeGifts, false, 0, 0);
  const int owned = BuyWithAMortgage(10);
  const long long borrowed = pfm.m_debtInvM.m_debts.at(m_mortgageID).a_instrumentPrinciple;
  ASSERT_GT(borrowed, 0);
  const int homeID = People().m_currentHomeStackID;
  ASSERT_GT(homeID, 0);
  const int firstMonth = Clock().GetTotalMonth();
  TakeLines();

  std::vector<std::string> problems;
  long long previous = borrowed;
  for (int month = 0; month < 24; ++month) {
    // As the frame does: a member who died leaves the map after the tick
    // (a household left to itself starves within these two years).
    for (int hour = 0; hour < 728; ++hour) {
      Session().RunTick();
      Bundle().a_gom->ProcessRemovals();
    }
    const IncomePeriod booked = pfm.m_statementBook.GetMonthPeriod(firstMonth + month);
    EXPECT_GT(booked.GetExpense(kMoneyTypeRent), 0) << "no rent in month " << month;
    EXPECT_GT(booked.GetExpense(kShippedMortgage), 0) << "no instalment in month " << month;
    // Every third month the property tax (the first month also has the purchase's fees and tax).
    if (month > 0) {
      EXPECT_EQ(booked.GetExpense(kMoneyTypePropertyFees) > 0, month % 3 == 2) << month;
    }
    const long long owing = pfm.m_debtInvM.m_debts.at(m_mortgageID).a_instrumentPrinciple;
    EXPECT_LT(owing, previous) << month;
    previous = owing;
    for (const std::string& line : TakeLines()) {
      if (line.rfind("ERROR: ", 0) == 0 || line.rfind("BUG: ", 0) == 0) problems.push_back(line);
    }
  }
  EXPECT_EQ(problems, std::vector<std::string>{});
  EXPECT_EQ(People().m_currentHomeStackID, homeID);  // still in the same rented home
  EXPECT_EQ(Restate().GetOwnedRestate(owned).a_housePlayerOwnedOrRentedMonths, 24);
  // A ten-year mortgage is some 15 % repaid after two years.
  EXPECT_LT(previous, borrowed * 9 / 10);
  EXPECT_GT(previous, borrowed * 8 / 10);
  // Its interest lowered the taxable income.
  EXPECT_GT(pfm.m_taxableBook.GetMonthPeriod(firstMonth + 23).GetExpense(kMoneyTypeInterest), 0);

  // The report lists both properties and the mortgage.
  std::istringstream report(BuildGameReport(Bundle()));
  std::vector<std::string> lines;
  for (std::string line; std::getline(report, line);) lines.push_back(line);
  EXPECT_TRUE(HasLine(lines, "properties: 2"));
  EXPECT_EQ(LinesStartingWith(lines, "property: ").size(), 2u);
  EXPECT_TRUE(HasLineStartingWith(lines, "property: " + std::to_string(owned) + "; owned; "));
  EXPECT_TRUE(HasLineStartingWith(lines, "property: " + std::to_string(homeID) + "; rented; "));
  EXPECT_TRUE(HasLineStartingWith(lines, "debt: " + std::to_string(m_mortgageID) + "; record 70402; principal " +
                                             std::to_string(previous) + "; months 96"));
}

}  // namespace
