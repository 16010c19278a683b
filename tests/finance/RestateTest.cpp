// Real estate: prices and worth, the offers of the market, selling, letting
// and leaving, the month's rents and taxes and the review of the household's
// properties, and the saved records.
#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <set>
#include <vector>

#include "core/TextConv.h"
#include "tests/core/ArchiveRoundTrip.h"
#include "tests/finance/PropertyFixture.h"
#include "ui/popups/UIPopup.h"

namespace {

using namespace property_test;

class RestateTest : public PropertyTest {
 protected:
  // Looks up the sheet record of an action by its id through the store, so that a test can hand an
  // action's own record to the code that builds or pulls down properties.
  XMLInfo Action(int id) const { return m_store->GetAvailableData(ObjInfo(id)); }
  // Rents, then the new month's review, as the game runs them.
  void TurnMonth() {
    m_restate.ProcessMonthlyRent();
    m_restate.ReviewPlayerRestates();
  }
};

// ---- Prices and worth ----

TEST_F(RestateTest, BreakingALeaseCostsOneToFourMonthsOfRent) {
  // Rent is 1000 and the lease is 24 months, so the cost is counted in whole months of rent. The
  // table pins the steps at their edges: 12 or more months left cost four months, 11 left cost
  // three, 6 and 4 left cost two, and 3 down to none cost one.
  const struct {
    int monthsLeft;
    long long cost;
  } cases[] = {{20, 4000}, {12, 4000}, {11, 3000}, {6, 2000}, {4, 2000}, {3, 1000}, {1, 1000}, {0, 1000}};
  for (const auto& c : cases) {
    HouseStack home;
    home.m_currentRentPrice = 1000;
    home.a_leaseMonthsMax = 24;
    // Months left come from the lease minus the months lived, e.g. 24 − 13 = 11 left, which costs
    // 3000.
    home.a_housePlayerOwnedOrRentedMonths = 24 - c.monthsLeft;
    EXPECT_EQ(home.GetBreakLeaseCost(), c.cost) << c.monthsLeft << " months left";
  }
}

TEST_F(RestateTest, PurchaseFeesAndPropertyTaxAreSharesOfThePricePaid) {
  HouseStack house;
  house.a_buyPriceCents = 100000;
  // Fees are 3 % of the price paid (3000 of 100000). The tax is 0.1 % of that price times the
  // factor passed in, so 1.0 gives 100 and 2.5 gives 250.
  EXPECT_EQ(house.GetPurchaseFees(), 3000);
  EXPECT_EQ(house.GetPropertyTax(1.0f), 100);
  EXPECT_EQ(house.GetPropertyTax(2.5f), 250);
}

TEST_F(RestateTest, APriceFollowsFloorSpacePolicyAndFixedItems) {
  HouseStack flat;
  flat.a_objInfo = ObjInfo(kFlat);
  flat.a_houseFloorspace = 50.0f;
  // With policy effect 5051 in place, a 50-unit flat buys at 100000 and rents at 1000. Halving the
  // floor space to 25 halves the buy price to 50000, so the price scales with floor space.
  EXPECT_EQ(m_restate.GetPrice(flat, false, "buyK"), 100000);
  EXPECT_EQ(m_restate.GetPrice(flat, false, "rentK"), 1000);
  flat.a_houseFloorspace = 25.0f;
  EXPECT_EQ(m_restate.GetPrice(flat, false, "buyK"), 50000);

  // A kind without floor space is priced as it is, whatever the property's.
  HouseStack shed;
  shed.a_objInfo = ObjInfo(kShed);
  shed.a_houseFloorspace = 999.0f;
  // The shed's kind has no floor space, so its 999 units are ignored and the kind's 10000 stands.
  EXPECT_EQ(m_restate.GetPrice(shed, false, "buyK"), 10000);

  // Fixed items: their price times condition on the price, 1/240 of it on the rent.
  flat.a_houseFloorspace = 50.0f;
  AssetStack stove;
  stove.a_objInfo = ObjInfo(kStove);
  // The value uses the size of the stored price: |−24000| × condition 0.5 = 12000. That gives buy
  // 100000 + 12000 = 112000 and rent 1000 + 12000 / 240 = 1050.
  stove.a_buyPriceCents = -24000;
  stove.a_condition = 0.5f;
  flat.m_fixedAssets[900] = stove;
  EXPECT_EQ(m_restate.GetFixedAssetsValue(flat), 12000);
  EXPECT_EQ(m_restate.GetPrice(flat, false, "buyK"), 112000);
  EXPECT_EQ(m_restate.GetPrice(flat, false, "rentK"), 1050);
  // The household's own fixed items count while it lives there; other items never.
  AddHouseholdItem(kStove, 24000);
  AddHouseholdItem(kChair, 5000);
  // An empty flat counts only its own fixed items. Once the household lives there, its stove adds
  // its full 24000 (12000 + 24000 = 36000), while the chair never counts.
  EXPECT_EQ(m_restate.GetFixedAssetsValue(flat), 12000);
  flat.a_occupantState = kOccupantHousehold;
  EXPECT_EQ(m_restate.GetFixedAssetsValue(flat), 36000);

  // The empty key: the house type chooses; a type of 0 reads the empty key.
  flat.m_fixedAssets.clear();
  flat.a_occupantState = kOccupantEmpty;
  flat.a_houseType = kHouseTypeForRent;
  // With an empty key, a for-rent type reads the rent price (1000) and an owned type reads the buy
  // price (100000). Type 0 gives 0 even with the stove back in place.
  EXPECT_EQ(m_restate.GetPrice(flat, false, ""), 1000);
  flat.a_houseType = kHouseTypeOwned;
  EXPECT_EQ(m_restate.GetPrice(flat, false, ""), 100000);
  flat.a_houseType = 0;
  flat.m_fixedAssets[900] = stove;
  EXPECT_EQ(m_restate.GetPrice(flat, false, ""), 0);

  // Without the policy effect of property prices a property costs only its fixed items.
  m_data.m_policyEffects.erase(5051);
  // With effect 5051 gone, the buy price is only the fixed items (12000), and 0 once they are
  // cleared. The rent still reads 1000, so the rent key does not depend on that effect.
  EXPECT_EQ(m_restate.GetPrice(flat, false, "buyK"), 12000);
  flat.m_fixedAssets.clear();
  EXPECT_EQ(m_restate.GetPrice(flat, false, "buyK"), 0);
  EXPECT_EQ(m_restate.GetPrice(flat, false, "rentK"), 1000);
}

TEST_F(RestateTest, AVariedPriceSpreadsAroundTheMarketPrice) {
  HouseStack flat;
  flat.a_objInfo = ObjInfo(kFlat);
  flat.a_houseFloorspace = 50.0f;
  std::set<long long> prices;
  for (int n = 0; n < 50; ++n) {
    const long long price = m_restate.GetPrice(flat, true, "buyK");
    EXPECT_GT(price, 80000);  // five spreads of 4 % each way
    EXPECT_LT(price, 120000);
    prices.insert(price);
  }
  // Fifty varied draws must give more than 40 distinct prices, so the variance is a true spread
  // and not a handful of fixed steps.
  EXPECT_GT(prices.size(), 40u);
}

TEST_F(RestateTest, TenantsRefuseRentsAboveTheFairRentMoreAndMore) {
  HouseStack flat = Own(kFlat, 100000);
  const struct {
    long long rent;
    float chance;
  } cases[] = {{1000, 0.02f}, {1100, 0.18f}, {1300, 0.98f}, {950, 0.0f}, {500, 0.0f}, {2000, 1.0f}};
  for (const auto& c : cases) {
    flat.m_currentRentPrice = c.rent;
    EXPECT_NEAR(m_restate.GetTenantRefusalChance(flat), c.chance, 1e-4f) << c.rent;
  }
  flat.a_objInfo = ObjInfo(kHut);  // no rent at all: no fair rent to compare with
  EXPECT_EQ(m_restate.GetTenantRefusalChance(flat), 0.0f);
}

TEST_F(RestateTest, EquitySubtractsEveryDebtSecuredOnTheProperty) {
  const int id = Own(kFlat, 90000).a_propertyID;
  const int first = AddDebt(kLoan, 30000, 1, 120);
  const int second = AddDebt(kLoan, 20000, 2, 3);
  AddDebt(kLoan, 5000, 1, 12);  // secured on nothing
  Debts().m_debts.at(first).m_securedOnIDs = {id};
  Debts().m_debts.at(second).m_securedOnIDs = {id};
  // The flat cost 90000 but is worth 100000 today. Both debts are secured on it (30000 + 20000),
  // so equity after debts is 100000 − 50000 = 50000. The 5000 loan is secured on nothing and is
  // left out.
  EXPECT_EQ(m_restate.GetPropertyEquity(false), 100000);  // at today's price, not the price paid
  EXPECT_EQ(m_restate.GetPropertyEquity(true), 50000);
  m_pfm->m_cashAmtCents = 7000;
  // Total assets with debts taken off are cash plus property equity: 7000 + 50000. Net worth also
  // subtracts the unsecured 5000, giving 7000 + 100000 − 55000 = 52000.
  EXPECT_EQ(m_pfm->GetTotalAssets(true), 57000);
  EXPECT_EQ(m_pfm->GetNetWorth(), 7000 + 100000 - 55000);
}

// ---- Offers ----

TEST_F(RestateTest, EveryMonthTheMarketOffersWhatTheSitesHold) {
  for (int tile = 0; tile < 3; ++tile) AddSite(kFlatsSite, tile);
  m_restate.SpawnRentOffers();
  m_restate.SpawnSaleOffers();
  // A plot is never for rent: its kind names no action that rents it.
  ASSERT_EQ(m_restate.m_restatesForRent.size(), 3u);
  for (const auto& [id, offer] : m_restate.m_restatesForRent) {
    EXPECT_EQ(offer.a_objInfo.a_objInfoID, kFlat);
    EXPECT_EQ(offer.a_houseType, kHouseTypeForRent);
    EXPECT_GT(offer.m_currentRentPrice, 0);
    // Every rent offer's lease is a whole number of six-month terms.
    EXPECT_EQ(offer.a_leaseMonthsMax % 6, 0);
  }
  ASSERT_EQ(m_restate.m_restatesForSale.size(), 6u);
  std::size_t plots = 0;
  for (const auto& [id, offer] : m_restate.m_restatesForSale) {
    EXPECT_EQ(offer.a_houseType, kHouseTypeForSale);
    EXPECT_GT(offer.a_buyPriceCents, 0);
    if (offer.a_objInfo.a_objInfoID != kPlot) continue;
    ++plots;
    EXPECT_EQ(offer.houseAddress, "Quay Lane");  // no address of its own, shared
    EXPECT_EQ(offer.a_houseFloorspace, 10.0f);   // no variance of its floor space
    EXPECT_NEAR(static_cast<double>(offer.a_buyPriceCents), 500000.0, 100000.0);  // the asking price varies
  }
  EXPECT_EQ(plots, 3u);
  // Next month's offers replace this month's.
  const int lastID = m_pfm->m_nextValidFinID;
  m_restate.SpawnSaleOffers();
  for (const auto& [id, offer] : m_restate.m_restatesForSale) EXPECT_GT(id, lastID);
}

TEST_F(RestateTest, AWeakEconomyBringsMoreOffersAndABoomFewer) {
  const struct {
    float overNeutral;
    float factor;
  } cases[] = {{0.0f, 1.0f}, {0.02f, 0.9f}, {0.06f, 0.7f}, {0.2f, 0.7f}, {-0.06f, 1.3f}, {-0.5f, 1.3f}};
  for (const auto& c : cases) {
    m_economy.m_economicGrowth = m_economy.m_neutralRate + c.overNeutral;
    EXPECT_NEAR(m_restate.GetOfferEconomyFactor(), c.factor, 1e-5f) << c.overNeutral;
  }
}

TEST_F(RestateTest, ALeaseIsAMultipleOfItsShortestTerm) {
  const Site site = AddSite(kFlatsSite, 4);
  const struct {
    int record;
    std::set<int> leases;
  } cases[] = {{kFlat, {6, 12, 18}}, {kShed, {12}}, {kHut, {12}}, {kCabin, {12}}};
  for (const auto& c : cases) {
    std::set<int> seen;
    for (int n = 0; n < 30; ++n) {
      HouseStack offer;
      m_restate.CreateRentOffer(offer, site, ObjInfo(c.record));
      seen.insert(offer.a_leaseMonthsMax);
      EXPECT_EQ(m_restate.GetRentOffer(offer.a_propertyID).a_leaseMonthsMax, offer.a_leaseMonthsMax);
    }
    EXPECT_EQ(seen, c.leases) << c.record;
  }
}

// A record with impossible numbers still yields a lease of 1 to 1200 months, a buy price of zero
// or more, and a refusal chance of 0.
TEST_F(RestateTest, ASheetsImpossibleNumbersGiveAPropertyWithinBounds) {
  HouseStack offer;
  m_restate.CreateRentOffer(offer, AddSite(kFlatsSite, 4), ObjInfo(kOdd));
  EXPECT_GE(offer.a_leaseMonthsMax, 1);
  EXPECT_LE(offer.a_leaseMonthsMax, 1200);
  EXPECT_EQ(offer.m_currentRentPrice, 0);  // not a number: no rent
  offer.a_houseFloorspace = 10.0f;
  EXPECT_GE(m_restate.GetPrice(offer, true, "buyK"), 0);
  EXPECT_EQ(m_restate.GetTenantRefusalChance(offer), 0.0f);
}

TEST_F(RestateTest, ANewPropertyVariesItsFloorSpaceAndTakesAnAddressAndAnId) {
  const Site site = AddSite(kFlatsSite, 4);
  std::set<std::string> addresses;
  for (int n = 0; n < 40; ++n) {
    const int before = m_pfm->m_nextValidFinID;
    HouseStack house;
    m_restate.CreateRestate(house, site, kHouseTypeOwned, 1.0f, ObjInfo(kFlat), "Quay Lane");
    // Each new property takes the finance counter plus one as its id.
    EXPECT_EQ(house.a_propertyID, before + 1);
    // The floor space is varied between 67 % and 125 % of the kind's 50 units.
    EXPECT_GE(house.a_houseFloorspace, 50.0f * 0.67f);
    EXPECT_LE(house.a_houseFloorspace, 50.0f * 1.25f);
    EXPECT_EQ(house.a_siteID, site.a_siteID);
    EXPECT_EQ(house.a_siteIntPos, 4);
    EXPECT_EQ(house.a_buyPriceCents, 0);  // an owned property's price is the buyer's to set
    // An address is a house number from 1 to 900 followed by at least one word of street name.
    const std::vector<std::string> parts = SplitString(house.houseAddress, " ");
    ASSERT_GE(parts.size(), 2u) << house.houseAddress;
    EXPECT_GE(StringToInt(parts[0]), 1);
    EXPECT_LE(StringToInt(parts[0]), 900);
    addresses.insert(house.houseAddress);
    m_restate.m_ownedRestates[house.a_propertyID] = house;  // so the next one avoids its address
  }
  // Forty properties give forty different addresses, because each one is stored among the owned
  // properties before the next is made.
  EXPECT_EQ(addresses.size(), 40u);
}

TEST_F(RestateTest, AnActionFindsOffersOnlyOfTheWaysTheKindIsOffered) {
  const Site site = AddSite(kFlatsSite, 4);
  std::vector<HouseStack> found;
  for (int n = 0; n < 20; ++n) m_restate.CreateOfferForAction(kPlot, site, found);
  // Twenty tries must give more than 8 and fewer than 20 offers, so an action does not always
  // produce one.
  EXPECT_GT(found.size(), 8u);  // three in four
  EXPECT_LT(found.size(), 20u);
  // A plot is only offered for sale, so no rent offer may appear.
  for (const HouseStack& offer : found) EXPECT_EQ(offer.a_houseType, kHouseTypeForSale);
  EXPECT_TRUE(m_restate.m_restatesForRent.empty());

  // The group spawn gets a vector holding one empty property. Every entry left after the call must
  // carry an id and be a flat or a plot.
  std::vector<HouseStack> fromGroup = {HouseStack{}};
  m_restate.SpawnOffersFromGroup(fromGroup, site);
  for (const HouseStack& offer : fromGroup) {
    EXPECT_GT(offer.a_propertyID, 0);
    EXPECT_TRUE(offer.a_objInfo.a_objInfoID == kFlat || offer.a_objInfo.a_objInfoID == kPlot);
  }
}

// ---- Selling, letting, leaving ----

TEST_F(RestateTest, ASaleBooksTheTaxableGainThePriceAndTheFeesAndRepaysTheMortgage) {
  HouseStack& house = Own(kFlat, 100000);
  const int id = house.a_propertyID;
  m_restate.SetOfferBuyPrice(id, 120000);
  const int mortgage = AddDebt(kDeductible, 50000, 1, 240);
  Debts().m_debts.at(mortgage).m_securedOnIDs = {id};
  const int other = AddDebt(kLoan, 1000, 1, 12);

  m_restate.SellRestate(id);
  // Sold at 120000 after being bought at 100000, so only the 20000 gain is taxable, while the
  // statement shows the full 120000.
  EXPECT_EQ(Booked(m_pfm->m_taxableBook, kMoneyTypeProperty), 20000);
  EXPECT_EQ(Booked(m_pfm->m_statementBook, kMoneyTypeProperty), 120000);
  // The fees are 3 % of the 100000 paid, not of the 120000 sale price, and they appear in both
  // books.
  EXPECT_EQ(Booked(m_pfm->m_statementBook, kMoneyTypePropertyFees), -3000);
  EXPECT_EQ(Booked(m_pfm->m_taxableBook, kMoneyTypePropertyFees), -3000);
  EXPECT_EQ(Debts().m_debts.count(mortgage), 0u);
  EXPECT_EQ(Debts().m_debts.count(other), 1u);
  // Cash is the price less the fees less the mortgage secured on the sold property: 120000 − 3000
  // − 50000 = 67000. The unsecured loan stays.
  EXPECT_EQ(m_pfm->m_cashAmtCents, 120000 - 3000 - 50000);
  EXPECT_TRUE(m_restate.m_ownedRestates.empty());
  EXPECT_TRUE(HasNote("Sold " + std::to_string(id) + " Quay Lane"));
}

TEST_F(RestateTest, SellingTheHomeMovesTheHouseholdOutAndLeavesItsFixedItems) {
  // A copy: selling removes the property the reference would point into.
  const HouseStack house = Own(kFlat, 100000);
  const int id = house.a_propertyID;
  m_people->SetCurrentHome(id);
  const int stove = AddHouseholdItem(kStove, 24000);
  const int chair = AddHouseholdItem(kChair, 5000);
  m_restate.SellRestate(id);
  EXPECT_EQ(m_people->m_currentHomeStackID, 0);
  // The stove is a fixed item and stays behind with the property. The chair moves out with the
  // household.
  EXPECT_EQ(m_people->m_householdStock.m_assets.count(stove), 0u);
  EXPECT_EQ(m_people->m_householdStock.m_assets.count(chair), 1u);
  const std::vector<std::string> notes = Notes();
  ASSERT_GE(notes.size(), 2u);
  const auto sold = std::find(notes.begin(), notes.end(), "Sold " + house.houseAddress);
  const auto moved = std::find(notes.begin(), notes.end(), "Moved out of " + house.houseAddress);
  ASSERT_NE(sold, notes.end());
  ASSERT_NE(moved, notes.end());
  EXPECT_LT(sold, moved);  // newest first: moved out, then sold
}

TEST_F(RestateTest, FailuresReportAnErrorAndNeverASuccess) {
  m_pfm->m_cashAmtCents = 5000;
  // Id 404 is never owned. The note must say so with the error sound, and neither cash nor
  // transactions may change.
  m_restate.SellRestate(404);
  EXPECT_EQ(Notes(), std::vector<std::string>{"Not owned"});
  EXPECT_EQ(m_ui->m_topDash->GetNotes().front().a_noteSound, "sfxError8");
  EXPECT_EQ(m_pfm->m_cashAmtCents, 5000);
  EXPECT_TRUE(m_pfm->m_transactions.empty());

  m_restate.RentOutRestate(404);
  EXPECT_EQ(Notes().front(), "Not owned");
  m_restate.RenewLease(404);
  EXPECT_EQ(Notes().front(), "Lease not renewed");
  EXPECT_EQ(m_ui->m_topDash->GetNotes().front().a_noteSound, "sfxError8");
  m_restate.EvictOccupants(404);
  // Eviction and sale-state changes on an unknown id only write an ERROR line to the log, with no
  // note.
  EXPECT_TRUE(HasLine(TakeLines(), "ERROR: Restate not found: 404"));
  m_restate.SetSaleState(404, 1);
  EXPECT_TRUE(HasLine(TakeLines(), "ERROR: trying to change sale state but don't own restate: 404"));
  // None of the failed calls above may leave a note that reads as a success.
  for (const std::string& note : Notes()) {
    EXPECT_EQ(note.find("Sold"), std::string::npos);
    EXPECT_EQ(note.find("Renewed"), std::string::npos);
    EXPECT_EQ(note.find("Let "), std::string::npos);
  }

  HouseStack& home = Rent(kFlat, 800, 12);
  home.a_housePlayerOwnedOrRentedMonths = 12;
  m_restate.RenewLease(home.a_propertyID);
  // Renewing a lease whose 12 months have run restarts its month count at 0 and notes the renewal.
  EXPECT_EQ(home.a_housePlayerOwnedOrRentedMonths, 0);
  EXPECT_EQ(Notes().front(), "Renewed " + home.houseAddress);
}

TEST_F(RestateTest, EvictingABusinessClosesItAndTakesItsPremises) {
  HouseStack& house = Own(kFlat, 100000);
  house.a_occupantState = kOccupantBusiness;
  FirmStack& firm = m_firms.m_firms[30];
  firm.a_firmID = 30;
  firm.a_firmName = "Eel Works";
  firm.a_openState = 1;
  // Placing the firm at the flat links the two, so that the sale finds the firm through the
  // property's id.
  m_firms.SetFirmLocation(30, house.a_siteID, 12, house.a_propertyID);
  EXPECT_EQ(m_firms.GetFirmIDByHouse(house.a_propertyID), 30);

  const std::string address = house.houseAddress;
  m_restate.SellRestate(house.a_propertyID);
  // Selling the premises clears the firm's site and house and closes it.
  EXPECT_EQ(firm.a_houseStackID, 0);
  EXPECT_EQ(firm.a_siteID, 0);
  EXPECT_EQ(firm.a_openState, 0);
  EXPECT_TRUE(HasNote("Eel Works left " + address));
  EXPECT_TRUE(HasNote("Sold " + address));
}

TEST_F(RestateTest, LettingMovesTheTenantWhoApplied) {
  HouseStack& house = Own(kFlat, 100000);
  m_restate.SetRentState(house.a_propertyID, 1);
  // Puts a tenant's application at 1200 a month on the flat. Letting then takes that rent and
  // clears the rent state.
  m_restate.SetTenantLease(house.a_propertyID, 1200, 24, 24);
  std::list<ActionProblem> warnings;
  // An empty property raises no warning.
  m_restate.GetOccupancyWarnings(warnings, house);
  EXPECT_TRUE(warnings.empty());
  m_restate.RentOutRestate(house.a_propertyID);
  EXPECT_EQ(house.a_occupantState, kOccupantTenant);
  EXPECT_EQ(house.a_houseRentState, 0);
  EXPECT_EQ(house.m_currentRentPrice, 1200);
  EXPECT_EQ(Notes().front(), "Let " + house.houseAddress);

  house.a_occupantState = kOccupantHousehold;
  m_restate.GetOccupancyWarnings(warnings, house);
  house.a_occupantState = kOccupantBusiness;
  m_restate.GetOccupancyWarnings(warnings, house);
  // Warnings are added to the list without clearing it: one for the household living there and one
  // for a business.
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_EQ(warnings.front().a_problemString, "Living here");
  EXPECT_EQ(warnings.back().a_problemString, "Business here");
}

TEST_F(RestateTest, FixedItemsStayWithThePropertyAndComeBackOnMovingIn) {
  const int home = Rent(kFlat, 800, 12).a_propertyID;
  const int stove = AddHouseholdItem(kStove, 24000);
  const int chair = AddHouseholdItem(kChair, 5000);
  // The stove moves from the household to the rented home. Taking it back moves it home again and
  // empties the property's fixed items.
  m_restate.LeaveFixedAssets(home);
  EXPECT_EQ(m_people->m_householdStock.m_assets.count(stove), 0u);
  EXPECT_EQ(m_restate.GetRentedRestate(home).m_fixedAssets.count(stove), 1u);
  m_restate.TakeFixedAssets(home);
  EXPECT_EQ(m_people->m_householdStock.m_assets.count(stove), 1u);
  EXPECT_TRUE(m_restate.GetRentedRestate(home).m_fixedAssets.empty());
  // With no property to take them, the items stay with the household.
  m_restate.LeaveFixedAssets(0);
  EXPECT_EQ(m_people->m_householdStock.m_assets.size(), 2u);
  EXPECT_EQ(m_people->m_householdStock.m_assets.count(chair), 1u);
}

TEST_F(RestateTest, OnePropertyMayMeetTwoRequirementsOfAnAction) {
  const int first = Own(kFlat, 100000).a_propertyID;
  Own(kShed, 10000);
  ObjInfo flat(kFlat);
  std::vector<int> out;
  std::list<ActionProblem> problems;
  m_restate.GetRequiredRestates(out, 5, {flat, flat}, problems);
  // Separate requirements may each take the same first flat that fits, even once a second flat
  // exists.
  EXPECT_EQ(out, (std::vector<int>{first, first}));
  EXPECT_TRUE(problems.empty());

  Own(kFlat, 100000);
  out.clear();
  m_restate.GetRequiredRestates(out, 5, {flat, flat}, problems);
  EXPECT_EQ(out, (std::vector<int>{first, first})) << "each requirement takes the first that fits";
  EXPECT_TRUE(problems.empty());

  out.clear();
  flat.a_amount = 3;
  // An amount of 3 needs distinct properties. The two flats are taken, the shed is not, and one
  // problem names the shortfall of one.
  m_restate.GetRequiredRestates(out, 5, {flat}, problems);
  EXPECT_EQ(out.size(), 2u);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems.front().a_problemString, PadTextToWidth("Needs Flat", "x1"));
  out.clear();
  problems.clear();
  // Site 99 holds nothing, so no id is given and one problem is added.
  m_restate.GetRequiredRestates(out, 99, {ObjInfo(kFlat)}, problems);  // none at that site
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(problems.size(), 1u);
}

TEST_F(RestateTest, AnActionBuildsAndPullsDownProperties) {
  const Site site = AddSite(kFlatsSite, 4);
  for (int n = 0; n < 2; ++n) {
    HouseStack& flat = Own(kFlat, 100000);
    flat.a_siteID = site.a_siteID;
  }
  HouseStack& elsewhere = Own(kFlat, 100000);  // at another site
  // The build action's record removes the household's flats at that site and leaves the one
  // elsewhere.
  m_restate.RemoveRestateFromAction(site.a_siteID, Action(kBuildAction), "action");
  EXPECT_EQ(m_restate.m_ownedRestates.size(), 1u);
  EXPECT_EQ(m_restate.m_ownedRestates.count(elsewhere.a_propertyID), 1u);

  m_pfm->m_cashAmtCents = 100;
  m_restate.SpawnRestateFromAction(site.a_siteID, Action(kBuildAction), "action");
  ASSERT_EQ(m_restate.m_ownedRestates.size(), 2u);
  const HouseStack built = m_restate.m_ownedRestates.rbegin()->second;
  EXPECT_EQ(built.a_objInfo.a_objInfoID, kShed);
  EXPECT_EQ(built.a_houseType, kHouseTypeOwned);
  // A property built by an action is owned at 90 % of its kind's price (9000 of 10000), and no
  // cash changes hands.
  EXPECT_EQ(built.a_buyPriceCents, 9000);  // 90 % of 10,000, no money booked
  EXPECT_EQ(m_pfm->m_cashAmtCents, 100);
  EXPECT_EQ(Notes().front(), "Built " + built.houseAddress);
}

// ---- The months ----

TEST_F(RestateTest, TenantsPayRentMonthlyAndPropertyTaxFallsEveryThirdMonth) {
  HouseStack& house = Own(kFlat, 100000);
  house.a_occupantState = kOccupantTenant;
  house.m_currentRentPrice = 1500;
  // Tax falls in the third and sixth months of the run, −100 each time, which is 0.1 % of the
  // 100000 paid.
  const long long taxes[] = {0, 0, -100, 0, 0, -100};
  for (long long tax : taxes) {
    ++m_clock.months;
    m_restate.ProcessMonthlyRent();
    EXPECT_EQ(Booked(m_pfm->m_statementBook, kMoneyTypePropertyFees), tax);
    EXPECT_EQ(Booked(m_pfm->m_taxableBook, kMoneyTypePropertyFees), tax);  // let: taxable
    EXPECT_EQ(Booked(m_pfm->m_taxableBook, kMoneyTypeRent), 1500);
  }
  // Six rents of 1500 less two tax payments of 100: 9000 − 200 = 8800.
  EXPECT_EQ(m_pfm->m_cashAmtCents, 6 * 1500 - 200);
  EXPECT_EQ(m_achieve.m_pendingStats["stat_restate_rent"], 6 * 1500);

  // The household's own home: the tax is not taxable, and no rent comes in.
  house.a_occupantState = kOccupantHousehold;
  // The months owned are set to 2 so that this month is again one in which the tax falls.
  house.a_housePlayerOwnedOrRentedMonths = 2;
  ++m_clock.months;
  m_restate.ProcessMonthlyRent();
  EXPECT_EQ(Booked(m_pfm->m_statementBook, kMoneyTypePropertyFees), -100);
  EXPECT_EQ(Booked(m_pfm->m_taxableBook, kMoneyTypePropertyFees), 0);
  EXPECT_EQ(Booked(m_pfm->m_statementBook, kMoneyTypeRent), 0);
}

TEST_F(RestateTest, AHomeIsPaidForWhileItsLeaseRunsAndUnpaidRentIsSecuredOnIt) {
  m_pfm->m_cashAmtCents = 1000;
  HouseStack& home = Rent(kFlat, 800, 2);
  m_restate.ProcessMonthlyRent();
  // The first month's rent is paid from cash: 1000 − 800 = 200.
  EXPECT_EQ(m_pfm->m_cashAmtCents, 200);
  // The second month's 800 cannot be paid from 200 of cash, so cash stays and a debt secured on
  // the home is added.
  m_restate.ProcessMonthlyRent();  // 800 more than the cash: a debt on the home
  EXPECT_EQ(m_pfm->m_cashAmtCents, 200);
  ASSERT_EQ(Debts().m_debts.size(), 1u);
  EXPECT_EQ(Debts().m_debts.begin()->second.m_securedOnIDs, std::vector<int>{home.a_propertyID});
  // A two-month lease has run, so a third month books no rent and adds no debt, though the month
  // still counts.
  m_restate.ProcessMonthlyRent();  // the lease has run out: no rent
  EXPECT_EQ(Debts().m_debts.size(), 1u);
  EXPECT_EQ(home.a_housePlayerOwnedOrRentedMonths, 3);
}

TEST_F(RestateTest, ALeaseNotRenewedEndsWithTheLandlordTakingTheHomeBack) {
  HouseStack& home = Rent(kFlat, 800, 6);
  const int id = home.a_propertyID;
  m_people->SetCurrentHome(id);
  const int stove = AddHouseholdItem(kStove, 24000);
  home.a_housePlayerOwnedOrRentedMonths = 6;  // the renewal went unanswered
  m_pfm->m_cashAmtCents = 5000;
  m_restate.ProcessMonthlyRent();
  // The month after the lease ended is rent-free, so cash stays at 5000.
  EXPECT_EQ(m_pfm->m_cashAmtCents, 5000);  // the month after the lease is rent-free
  // The review then ends the unrenewed lease. The home leaves the rented list, the household has
  // no home, and its fixed stove stays behind.
  m_restate.ReviewPlayerRestates();
  EXPECT_TRUE(m_restate.m_rentedRestates.empty());
  EXPECT_EQ(m_people->m_currentHomeStackID, 0);
  EXPECT_EQ(m_people->m_householdStock.m_assets.count(stove), 0u);  // left behind
  EXPECT_EQ(NoticesWith("Landlord took"), 1u);
  EXPECT_TRUE(HasNote("Lease of " + std::to_string(id) + " Reed Row over"));
}

TEST_F(RestateTest, AnExpiringLeaseIsRenewedAtTheHigherOfTheOldAndTheMarketRent) {
  const struct {
    bool noPause;
    long long rent;
  } cases[] = {{true, 500}, {true, 5000}, {false, 500}};
  // Each case starts from an empty rented list so that only its own home is reviewed.
  for (const auto& c : cases) {
    m_options.a_noPause = c.noPause;
    m_restate.m_rentedRestates.clear();
    HouseStack& home = Rent(kFlat, c.rent, 12);
    m_people->SetCurrentHome(home.a_propertyID);
    home.a_housePlayerOwnedOrRentedMonths = 11;
    m_restate.ProcessMonthlyRent();
    m_restate.ReviewPlayerRestates();
    ASSERT_EQ(m_restate.m_rentedRestates.size(), 1u);
    // Without "No Pause" the player is asked, and nothing is renewed until then.
    if (!c.noPause) {
      // Without "No Pause", the lease reaches its 12 months and a popup waits; the renewal happens
      // only when RenewLease is called.
      EXPECT_EQ(home.a_housePlayerOwnedOrRentedMonths, 12);
      EXPECT_TRUE(IsPopupOpen("RenewLeasePopup" + std::to_string(home.a_propertyID)));
      m_restate.RenewLease(home.a_propertyID);
    }
    EXPECT_EQ(home.a_housePlayerOwnedOrRentedMonths, 0);
    EXPECT_GE(home.m_currentRentPrice, c.rent);
    // The new rent is the higher of the old rent and the market rent. At 5000 the old rent stands;
    // at 500 the market's varied rent, above 800, replaces it.
    if (c.rent > 2000) {
      EXPECT_EQ(home.m_currentRentPrice, c.rent);
    } else {
      EXPECT_GT(home.m_currentRentPrice, 800);  // the market's 1000, varied
    }
    // Each renewal leaves a super-important lease notice tied to the property and to no site.
    const IssueStack notice = m_people->m_issues.back();
    EXPECT_EQ(notice.a_issueDescription, "Lease of " + home.houseAddress + " ends");
    EXPECT_EQ(notice.a_issueType, kIssueLeaseExpiring);
    EXPECT_TRUE(notice.a_issueSuperImportant);
    EXPECT_EQ(notice.a_issueSiteID, 0);
    EXPECT_EQ(notice.a_issuePropertyID, home.a_propertyID);
  }
}

TEST_F(RestateTest, BuyersAndTenantsAnswerTheMarketInTheSameMonth) {
  HouseStack& both = Own(kFlat, 90000);
  const int id = both.a_propertyID;
  both.a_houseSaleState = 1;
  both.a_houseRentState = 1;
  m_pfm->m_cashAmtCents = 0;
  m_restate.ReviewPlayerRestates();
  // With both sale and rent states set, one review raises a buyer's offer, a tenant's application
  // and an empty-property notice together.
  EXPECT_EQ(NoticesWith("Offer "), 1u);
  EXPECT_EQ(NoticesWith("Tenant for "), 1u);
  EXPECT_EQ(NoticesWith(" is empty"), 1u);
  // Both are asked; nothing is sold or let until the player answers.
  EXPECT_TRUE(IsPopupOpen("CreateRestateAcceptSalePopup" + std::to_string(id)));
  EXPECT_TRUE(IsPopupOpen("CreateRestateAcceptTenantPopup" + std::to_string(id)));
  EXPECT_EQ(m_restate.m_ownedRestates.count(id), 1u);
  EXPECT_EQ(m_pfm->m_cashAmtCents, 0);
  // Accepting the sale removes the property and brings in more than 80000 less 3 % of the 90000
  // paid. No "Not owned" error may follow.
  EXPECT_TRUE(m_restate.AcceptSaleOffer(id));
  EXPECT_EQ(m_restate.m_ownedRestates.count(id), 0u);
  EXPECT_GT(m_pfm->m_cashAmtCents, 80000 - 2700);
  EXPECT_FALSE(HasNote("Not owned"));
  for (const IssueStack& notice : m_people->m_issues) {
    if (notice.a_issueDescription.rfind("Offer ", 0) == 0) {
      EXPECT_EQ(notice.a_issueType, kIssuePropertySaleOffer);
    }
    if (notice.a_issueDescription.rfind("Tenant for ", 0) == 0) {
      EXPECT_EQ(notice.a_issueType, kIssueTenantApplication);
    }
  }
}

TEST_F(RestateTest, ATenantAppliesAndMovesIn) {
  HouseStack& house = Own(kFlat, 90000);
  house.a_houseRentState = 1;
  m_restate.ReviewPlayerRestates();
  // The tenant does not move in until the player accepts, so the property stays empty after the
  // review.
  EXPECT_EQ(house.a_occupantState, kOccupantEmpty);  // until the player accepts
  EXPECT_TRUE(m_restate.AcceptTenant(house.a_propertyID));
  EXPECT_EQ(house.a_occupantState, kOccupantTenant);
  EXPECT_EQ(house.a_houseRentState, 0);
  // An accepted tenant signs for 12, 24 or 36 months, with all months still to run. The rent lands
  // between 700 and 1300 around the fair 1000.
  EXPECT_TRUE(house.a_ownedRentOutMonthsTotal == 12 || house.a_ownedRentOutMonthsTotal == 24 ||
              house.a_ownedRentOutMonthsTotal == 36);
  EXPECT_EQ(house.a_ownedRentOutMonthsRemaining, house.a_ownedRentOutMonthsTotal);
  EXPECT_GT(house.m_currentRentPrice, 700);
  EXPECT_LT(house.m_currentRentPrice, 1300);
}

TEST_F(RestateTest, ATenantsLeaseEndsWithALeavingOrARenewal) {
  const struct {
    long long rent;
    int remaining;
    const char* notice;
    int occupant;
  } cases[] = {
      {1000, 1, "Tenant stays at ", kOccupantTenant},  // at the fair rent a tenant never leaves
      {1300, 1, "Tenant left ", kOccupantEmpty},       // at 130 % nearly always
      {1000, 0, "Tenant removed from ", kOccupantEmpty},  // a renewal left unanswered for a month
  };
  for (const auto& c : cases) {
    // Issues and owned properties are cleared per case, so each case sees exactly one notice.
    m_people->m_issues.clear();
    m_restate.m_ownedRestates.clear();
    HouseStack& house = Own(kFlat, 90000);
    house.a_occupantState = kOccupantTenant;
    house.m_currentRentPrice = c.rent;
    house.a_ownedRentOutMonthsRemaining = c.remaining;
    house.a_ownedRentOutMonthsTotal = 24;
    m_restate.ReviewPlayerRestates();
    EXPECT_EQ(NoticesWith(c.notice), 1u) << c.notice;
    EXPECT_EQ(house.a_occupantState, c.occupant) << c.notice;
  }
  // The tenant who stays signs the same lease again.
  HouseStack& renewed = Own(kFlat, 90000);
  renewed.a_occupantState = kOccupantTenant;
  renewed.m_currentRentPrice = 1000;
  renewed.a_ownedRentOutMonthsRemaining = 1;
  renewed.a_ownedRentOutMonthsTotal = 24;
  m_restate.ReviewPlayerRestates();
  EXPECT_EQ(renewed.a_ownedRentOutMonthsRemaining, 0);  // asked, not yet answered
  // Accepting the renewal restores the full 24 months and records a lease-ended notice.
  EXPECT_EQ(m_restate.AnswerTenantRenewal(renewed.a_propertyID), RestateM::RenewalAnswer::kAccepted);
  EXPECT_EQ(renewed.a_ownedRentOutMonthsRemaining, 24);
  EXPECT_EQ(m_people->m_issues.back().a_issueType, kIssueTenantLeaseEnded);
}

TEST_F(RestateTest, AHomeUsesUpWhatItsKindNamesEveryNinetyOneHours) {
  const int home = Rent(kFlat, 800, 12).a_propertyID;
  Stockpile stock;
  // After two calls, the usage for the one record the kind names is 91. Id 0 adds no further
  // record.
  m_restate.AddPassiveConsumption(home, stock);
  m_restate.AddPassiveConsumption(home, stock);
  EXPECT_FLOAT_EQ(stock.m_usage.at(6103), 91.0f);
  m_restate.AddPassiveConsumption(0, stock);
  EXPECT_EQ(stock.m_usage.size(), 1u);
}

// ---- Saved records ----

TEST_F(RestateTest, PropertiesAreSavedWithEveryField) {
  HouseStack& house = Own(kFlat, 100000);
  house.a_houseSaleState = 1;
  house.a_ownedRentOutMonthsRemaining = 7;
  house.a_ownedRentOutMonthsTotal = 12;
  house.m_offerBuyPrice = 123456;
  house.m_currentRentPrice = 1500;
  house.a_occupantState = kOccupantTenant;
  // Only the kind is set on the fixed item, which is enough to check that it survives the save.
  house.m_fixedAssets[900].a_objInfo = ObjInfo(kStove);
  Rent(kShed, 700, 18);
  HouseStack offer;
  // CreateOffer on a flat here yields a sale offer. After loading, it is the only offer, and no
  // rent offer appears.
  m_restate.CreateOffer(offer, AddSite(kFlatsSite, 2), ObjInfo(kFlat));

  RestateM loaded;
  // Saves the manager as text and loads it into a fresh one. Every field set above must come back
  // unchanged.
  LoadFromText(SaveToText(m_restate), loaded);
  ASSERT_EQ(loaded.m_ownedRestates.size(), 1u);
  const HouseStack& back = loaded.m_ownedRestates.begin()->second;
  EXPECT_EQ(back.a_propertyID, house.a_propertyID);
  EXPECT_EQ(back.a_objInfo.a_objInfoID, kFlat);
  EXPECT_EQ(back.a_buyPriceCents, 100000);
  EXPECT_EQ(back.a_houseType, kHouseTypeOwned);
  EXPECT_EQ(back.a_houseSaleState, 1);
  EXPECT_EQ(back.a_ownedRentOutMonthsRemaining, 7);
  EXPECT_EQ(back.a_ownedRentOutMonthsTotal, 12);
  EXPECT_EQ(back.m_offerBuyPrice, 123456);
  EXPECT_EQ(back.m_currentRentPrice, 1500);
  EXPECT_EQ(back.a_occupantState, kOccupantTenant);
  EXPECT_EQ(back.houseAddress, house.houseAddress);
  EXPECT_EQ(back.a_houseFloorspace, house.a_houseFloorspace);
  EXPECT_EQ(back.m_fixedAssets.at(900).a_objInfo.a_objInfoID, kStove);
  ASSERT_EQ(loaded.m_rentedRestates.size(), 1u);
  EXPECT_EQ(loaded.m_rentedRestates.begin()->second.a_leaseMonthsMax, 18);
  ASSERT_EQ(loaded.m_restatesForSale.size(), 1u);
  EXPECT_EQ(loaded.m_restatesForSale.begin()->second.a_buyPriceCents, offer.a_buyPriceCents);
  EXPECT_TRUE(loaded.m_restatesForRent.empty());
}

}  // namespace
