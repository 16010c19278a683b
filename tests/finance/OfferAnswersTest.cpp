// The player's answers to the monthly review, decided on the property, firm
// or investment as it is when the player clicks: offers that no longer stand
// are refused with the reasons in the notes, haggled rents move in whole
// cents within bounds, the tenant's chance shown is the chance drawn, and
// nothing is paid twice.
#include <gtest/gtest.h>

#include <string>

#include "business/FirmM.h"
#include "finance/MoneyType.h"
#include "tests/finance/PropertyFixture.h"
#include "ui/popups/UIPopup.h"

namespace {

using namespace property_test;

class OfferAnswersTest : public PropertyTest {
 protected:
  std::string T(const std::string& key) const { return m_store->Translate(key); }
  // An owned flat on the sale market with a buyer's offer.
  HouseStack& ForSale(long long offer) {
    HouseStack& house = Own(kFlat, 90000);
    house.a_houseSaleState = 1;
    house.m_offerBuyPrice = offer;
    return house;
  }
  // An owned flat whose tenant's lease ran out at the rent.
  HouseStack& ExpiredLease(long long rent, float floorspace = 50.0f) {
    HouseStack& house = Own(kFlat, 90000, floorspace);
    house.a_occupantState = kOccupantTenant;
    house.m_currentRentPrice = rent;
    house.a_ownedRentOutMonthsRemaining = 0;
    house.a_ownedRentOutMonthsTotal = 24;
    return house;
  }
  long long MarketRent(const HouseStack& house) const { return m_restate.GetPrice(house, false, "rentK"); }
};

TEST_F(OfferAnswersTest, ABuyersOfferIsTakenOnlyWhileItStillStands) {
  const struct {
    const char* name;
    int saleState;
    long long offer;
    int occupant;
    bool sold;
    const char* reason;
  } cases[] = {
      {"standing", 1, 80000, kOccupantEmpty, true, ""},
      {"taken off the market meanwhile", 0, 80000, kOccupantEmpty, false, "nothingToDo"},
      {"no offer this month", 1, 0, kOccupantEmpty, false, "noOffersThisMonth"},
      {"the household moved in meanwhile", 1, 80000, kOccupantHousehold, false, "playerLivingHere"},
      {"a household firm moved in meanwhile", 1, 80000, kOccupantBusiness, false, "playerBusinessHere"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m_pfm->m_cashAmtCents = 0;
    HouseStack& house = ForSale(c.offer);
    house.a_houseSaleState = c.saleState;
    house.a_occupantState = c.occupant;
    const int id = house.a_propertyID;
    EXPECT_EQ(m_restate.AcceptSaleOffer(id), c.sold);
    EXPECT_EQ(m_restate.m_ownedRestates.count(id), c.sold ? 0u : 1u);
    if (c.sold) {
      EXPECT_EQ(m_pfm->m_cashAmtCents, 80000 - 2700);  // the offer less 3 % of the price paid
    } else {
      EXPECT_EQ(m_pfm->m_cashAmtCents, 0);
      EXPECT_TRUE(HasNote(T(c.reason)));
    }
  }
  // A property sold once is never sold again.
  HouseStack& once = ForSale(80000);
  const int id = once.a_propertyID;
  ASSERT_TRUE(m_restate.AcceptSaleOffer(id));
  const long long cash = m_pfm->m_cashAmtCents;
  EXPECT_FALSE(m_restate.AcceptSaleOffer(id));
  EXPECT_EQ(m_pfm->m_cashAmtCents, cash);
  EXPECT_TRUE(HasNote(T("notOwnedAnymore")));
}

TEST_F(OfferAnswersTest, ATenantIsLetInOnlyWhileTheApplicationStands) {
  HouseStack& house = Own(kFlat, 90000);
  const int id = house.a_propertyID;
  house.a_houseRentState = 1;
  house.m_currentRentPrice = 0;
  EXPECT_FALSE(m_restate.AcceptTenant(id));
  EXPECT_EQ(house.a_occupantState, kOccupantEmpty);
  house.m_currentRentPrice = 1000;
  house.a_occupantState = kOccupantHousehold;
  EXPECT_FALSE(m_restate.AcceptTenant(id));
  EXPECT_EQ(house.a_occupantState, kOccupantHousehold);
  house.a_occupantState = kOccupantEmpty;
  EXPECT_TRUE(m_restate.AcceptTenant(id));
  EXPECT_EQ(house.a_occupantState, kOccupantTenant);
  EXPECT_EQ(house.a_houseRentState, 0);
  EXPECT_FALSE(m_restate.AcceptTenant(id));  // let already: off the market
}

TEST_F(OfferAnswersTest, TakingAPropertyOffOneMarketLeavesTheOtherAndSaysSoOnlyWhenItWasOn) {
  HouseStack& house = Own(kFlat, 90000);
  const int id = house.a_propertyID;
  house.a_houseSaleState = 1;
  house.a_houseRentState = 1;
  house.m_offerBuyPrice = 5000;
  EXPECT_TRUE(m_restate.RemoveFromMarket(id, 0));
  EXPECT_EQ(house.a_houseRentState, 0);
  EXPECT_EQ(house.a_houseSaleState, 1);
  EXPECT_TRUE(HasNote(T("propertyNoLongerRent")));
  EXPECT_FALSE(m_restate.RemoveFromMarket(id, 0));  // off that market already: an error, no success
  EXPECT_TRUE(m_restate.RemoveFromMarket(id, 1));
  EXPECT_EQ(house.a_houseSaleState, 0);
  EXPECT_EQ(house.m_offerBuyPrice, 5000);  // the offer stays stored
  EXPECT_FALSE(m_restate.RemoveFromMarket(id, 7));
  EXPECT_FALSE(m_restate.RemoveFromMarket(4242, 1));
  EXPECT_TRUE(HasNote(T("notOwnedAnymore")));
}

TEST_F(OfferAnswersTest, HagglingMovesTheRentInFivePercentStepsCutToTheCentWithinBounds) {
  // A flat a hundred times the kind's floor space: a market rent near 100,000 cents.
  HouseStack& house = ExpiredLease(80000, 5000.0f);
  const int id = house.a_propertyID;
  const long long market = MarketRent(house);
  ASSERT_GT(market, 60000);
  const struct {
    long long from;
    double factor;
    long long to;
  } steps[] = {
      // The single-precision product of 100,000 and 1.05 lies just below
      // 105,000 and is cut; the one of 80,000 comes to 84,000 exactly.
      {80000, 1.05, 84000},       {84000, 1.0 / 1.05, 80000}, {80000, 1.0 / 1.05, 76190},
      {100000, 1.05, 104999},     {104999, 1.0 / 1.05, 99999},
      {market * 4, 1.05, market * 4},  // never above four times the market rent
      {market / 4, 1.0 / 1.05, market / 4},  // nor below a quarter of it
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(std::to_string(step.from) + " x " + std::to_string(step.factor));
    house.m_currentRentPrice = step.from;
    EXPECT_EQ(m_restate.ChangeTenantRent(id, step.factor), step.to);
    EXPECT_EQ(house.m_currentRentPrice, step.to);
    EXPECT_EQ(house.a_ownedRentOutMonthsTotal, 24);  // the lease stays
    EXPECT_EQ(house.a_ownedRentOutMonthsRemaining, 0);
  }
  // A lease still running, a tenant gone or a silly factor changes nothing.
  house.m_currentRentPrice = 80000;
  for (double factor : {0.0, -1.05, 1.0 / 0.0}) EXPECT_EQ(m_restate.ChangeTenantRent(id, factor), 0);
  house.a_ownedRentOutMonthsRemaining = 3;
  EXPECT_EQ(m_restate.ChangeTenantRent(id, 1.05), 0);
  EXPECT_EQ(house.m_currentRentPrice, 80000);
}

TEST_F(OfferAnswersTest, TheChanceShownIsTheChanceDrawnOnce) {
  HouseStack& house = ExpiredLease(1000);
  const long long fair = MarketRent(house);
  const struct {
    double share;
    float accept;
  } cases[] = {{0.9, 1.0f}, {0.95, 1.0f}, {1.0, 1.0f}, {1.1, 0.82f}, {1.3, 0.02f}};
  for (const auto& c : cases) {
    house.m_currentRentPrice = static_cast<long long>(static_cast<double>(fair) * c.share);
    EXPECT_NEAR(m_restate.GetTenantAcceptChance(house), c.accept, 0.01f) << c.share;
  }
  // At 110 % of the fair rent the tenant refuses about 18 % of the time, not
  // the 33 % that two draws would give.
  const int id = house.a_propertyID;
  const int trials = 3000;
  int refused = 0;
  for (int i = 0; i < trials; ++i) {
    house.a_occupantState = kOccupantTenant;
    house.a_ownedRentOutMonthsRemaining = 0;
    house.m_currentRentPrice = static_cast<long long>(static_cast<double>(fair) * 1.1);
    refused += m_restate.AnswerTenantRenewal(id) == RestateM::RenewalAnswer::kRefused ? 1 : 0;
  }
  EXPECT_NEAR(static_cast<double>(refused) / trials, 1.0 - m_restate.GetTenantAcceptChance(house), 0.03);
}

TEST_F(OfferAnswersTest, ARenewalIsAnsweredOnceAndOnlyWhileTheTenantWaits) {
  HouseStack& house = ExpiredLease(1000);
  const int id = house.a_propertyID;
  house.a_occupantState = kOccupantHousehold;
  EXPECT_EQ(m_restate.AnswerTenantRenewal(id), RestateM::RenewalAnswer::kNotAsked);
  EXPECT_TRUE(HasNote(T("playerLivingHere")));
  house.a_occupantState = kOccupantEmpty;
  EXPECT_EQ(m_restate.AnswerTenantRenewal(id), RestateM::RenewalAnswer::kNotAsked);
  house.a_occupantState = kOccupantTenant;
  EXPECT_EQ(m_restate.AnswerTenantRenewal(id), RestateM::RenewalAnswer::kAccepted);  // the fair rent
  EXPECT_EQ(house.a_ownedRentOutMonthsRemaining, 24);
  EXPECT_EQ(m_restate.AnswerTenantRenewal(id), RestateM::RenewalAnswer::kNotAsked);  // the lease runs again
  // Far above the market the tenant goes and the property stands empty.
  HouseStack& greedy = ExpiredLease(1000000);
  EXPECT_EQ(m_restate.AnswerTenantRenewal(greedy.a_propertyID), RestateM::RenewalAnswer::kRefused);
  EXPECT_EQ(greedy.a_occupantState, kOccupantEmpty);
}

TEST_F(OfferAnswersTest, AnInvestmentIsPaidOutOnceAtWhatItHoldsWhenTakenOut) {
  const int id = Debts().AddFixedInvestment(kDeposit, 50000, 12);
  m_pfm->m_cashAmtCents = 0;
  Debts().m_investments.at(id).a_instrumentPrinciple = 52000;  // grown since it was shown
  EXPECT_TRUE(Debts().PayOutInvestment(id));
  EXPECT_EQ(m_pfm->m_cashAmtCents, 52000);
  EXPECT_EQ(Debts().m_investments.count(id), 0u);
  EXPECT_FALSE(Debts().PayOutInvestment(id));
  EXPECT_EQ(m_pfm->m_cashAmtCents, 52000);
  EXPECT_TRUE(HasNote(T("investmentGone")));
}

TEST_F(OfferAnswersTest, APartialRepaymentIsWholeCentsOfTheDebtNeverAboveIt) {
  const struct {
    long long principal;
    int percent;
    bool fine;
    long long paid;
  } cases[] = {
      {1000000, 37, false, 370000}, {1000000, 37, true, 18500}, {1000000, 100, true, 50000},
      {10100, 50, false, 5050},     {99, 50, false, 50},        {99, 100, false, 99},
      {50, 100, false, 50},         {1, 10, true, 0},          {0, 50, false, 0},
      {1000000, 0, false, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UIPopup::PartialRepayment(c.principal, c.percent, c.fine), c.paid)
        << c.principal << " " << c.percent << (c.fine ? " fine" : "");
  }
  EXPECT_EQ(UIPopup::RepaymentStep(10100), 101);
  EXPECT_EQ(UIPopup::RepaymentStep(99), 1);  // never a step of 0
}

TEST_F(OfferAnswersTest, AFirmIsSoldOrClosedOnlyWhileItIsThere) {
  FirmStack& firm = m_firms.CreateFirm(FirmStack{});
  const int id = firm.a_firmID;
  m_pfm->m_cashAmtCents = 0;
  EXPECT_FALSE(m_firms.AcceptFirmSaleOffer(id));  // not on the market
  EXPECT_FALSE(m_firms.TakeFirmOffMarket(id));
  firm.a_firmSaleState = 1;
  EXPECT_FALSE(m_firms.AcceptFirmSaleOffer(id));  // no offer this month
  firm.a_firmOfferBuyPrice = 70000;
  EXPECT_TRUE(m_firms.AcceptFirmSaleOffer(id));
  EXPECT_EQ(m_firms.m_firms.count(id), 0u);
  EXPECT_EQ(m_pfm->m_cashAmtCents, 70000);
  EXPECT_FALSE(m_firms.AcceptFirmSaleOffer(id));
  EXPECT_EQ(m_pfm->m_cashAmtCents, 70000);
  EXPECT_FALSE(m_firms.CloseBusyFirm(id, -0.1f));
  EXPECT_TRUE(HasNote(T("notOwnedAnymore")));
  EXPECT_EQ(m_firms.GetClosingReputationChange(id), 0.0f);
}

}  // namespace
