// The player's answers to the monthly review: a buyer's offer, a tenant's
// application, a tenant's expired lease with its haggled rent, and taking a
// property off the market. Every answer looks at the property as it is when
// the player clicks, not as it was when the question was asked: a property
// sold through another window, or moved into since, is never sold or let.
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/CentsMath.h"
#include "core/RandGen.h"
#include "core/RandUnit.h"
#include "finance/RestateM.h"
#include "world/InfoGen.h"

namespace restate_answers {

constexpr int kKindRent = 0;
constexpr int kKindSale = 1;
// Haggling keeps the rent between these shares of the market rent.
constexpr double kLowestRentShare = 0.25;
constexpr double kHighestRentShare = 4.0;
constexpr long long kLowestRentCents = 100;

}  // namespace restate_answers

std::list<ActionProblem> RestateM::GetOfferProblems(int propertyID, bool sale) const {
  std::list<ActionProblem> problems;
  const HouseStack house = GetOwnedRestate(propertyID);
  if (house.a_propertyID <= 0) {
    problems.push_back(ActionProblem{Text("notOwnedAnymore")});
    return problems;
  }
  const int marketState = sale ? house.a_houseSaleState : house.a_houseRentState;
  const long long offer = sale ? house.m_offerBuyPrice : house.m_currentRentPrice;
  if (marketState != 1) {
    problems.push_back(ActionProblem{Text("nothingToDo")});
  } else if (offer <= 0) {
    problems.push_back(ActionProblem{Text("noOffersThisMonth")});
  }
  GetOccupancyWarnings(problems, house);
  return problems;
}

bool RestateM::RefuseWith(const std::list<ActionProblem>& problems) const {
  if (problems.empty()) return false;
  for (const ActionProblem& problem : problems) PushErrorNote(problem.a_problemString);
  return true;
}

bool RestateM::AcceptSaleOffer(int propertyID) {
  if (RefuseWith(GetOfferProblems(propertyID, true))) return false;
  SellRestate(propertyID);
  return true;
}

bool RestateM::AcceptTenant(int propertyID) {
  if (RefuseWith(GetOfferProblems(propertyID, false))) return false;
  RentOutRestate(propertyID);
  RefreshPropertyPanels();
  return true;
}

bool RestateM::RemoveFromMarket(int propertyID, int kind) {
  using namespace restate_answers;
  const auto it = m_ownedRestates.find(propertyID);
  int* state = nullptr;
  if (it != m_ownedRestates.end()) {
    if (kind == kKindRent) state = &it->second.a_houseRentState;
    if (kind == kKindSale) state = &it->second.a_houseSaleState;
  }
  if (!state || *state == 0) {
    PushErrorNote(Text(it == m_ownedRestates.end() ? "notOwnedAnymore" : "nothingToDo"));
    return false;
  }
  *state = 0;
  PushNote(Text(kind == kKindRent ? "propertyNoLongerRent" : "propertyNoLongerSale"));
  RefreshPropertyPanels();
  return true;
}

std::list<ActionProblem> RestateM::GetRenewalProblems(int propertyID) const {
  std::list<ActionProblem> problems;
  const HouseStack house = GetOwnedRestate(propertyID);
  if (house.a_propertyID <= 0) {
    problems.push_back(ActionProblem{Text("notOwnedAnymore")});
    return problems;
  }
  GetOccupancyWarnings(problems, house);
  if (!problems.empty()) return problems;
  if (house.a_occupantState != kOccupantTenant) {
    problems.push_back(ActionProblem{Text("tenantLeftBuilding")});
  } else if (house.a_ownedRentOutMonthsRemaining > 0) {
    problems.push_back(ActionProblem{Text("nothingToDo")});
  }
  return problems;
}

long long RestateM::ChangeTenantRent(int propertyID, double factor) {
  if (!GetRenewalProblems(propertyID).empty() || !(factor > 0.0) || !std::isfinite(factor)) return 0;
  const HouseStack house = GetOwnedRestate(propertyID);
  const long long cents = TenantRentAfterStep(house, factor);
  SetTenantLease(propertyID, cents, house.a_ownedRentOutMonthsRemaining, house.a_ownedRentOutMonthsTotal);
  return cents;
}

std::pair<long long, long long> RestateM::GetTenantRentBounds(const HouseStack& house) const {
  using namespace restate_answers;
  const double market = static_cast<double>(GetPrice(house, false, "rentK"));
  if (!(market > 0.0)) return {1, std::numeric_limits<long long>::max()};
  const long long lowest = std::max(kLowestRentCents, TruncateCents(market * kLowestRentShare));
  return {lowest, std::max(lowest, TruncateCents(market * kHighestRentShare))};
}

long long RestateM::TenantRentAfterStep(const HouseStack& house, double factor) const {
  if (!(factor > 0.0) || !std::isfinite(factor)) return house.m_currentRentPrice;
  // The step is a single-precision factor (1/1.05 is not 0.95), the rent
  // times it a single-precision product cut to the cent: 100,000 raised is
  // 104,999, and lowered again 99,999.
  const float step = static_cast<float>(factor);
  const long long rent =
      TruncateCents(SingleCents(static_cast<double>(house.m_currentRentPrice) * static_cast<double>(step)));
  const auto [lowest, highest] = GetTenantRentBounds(house);
  return std::max(1LL, std::clamp(rent, lowest, highest));
}

float RestateM::GetTenantAcceptChance(const HouseStack& house) const {
  const float refusal = GetTenantRefusalChance(house);
  return refusal < kTenantRefusalMinimum ? 1.0f : 1.0f - refusal;
}

RestateM::RenewalAnswer RestateM::AnswerTenantRenewal(int propertyID) {
  if (RefuseWith(GetRenewalProblems(propertyID))) return RenewalAnswer::kNotAsked;
  const HouseStack house = GetOwnedRestate(propertyID);
  const float accept = GetTenantAcceptChance(house);
  RandUnit* people = Stream(kRandPeople);
  // One draw, and none at all for a rent the tenant always takes.
  const bool refused = accept < 1.0f && people && people->Chance(1.0f - accept);
  if (refused) {
    SetOwnedOccupantState(propertyID, kOccupantEmpty);
    m_infoGen.View().PlaySound("sfxError4");
  } else {
    SetTenantLease(propertyID, house.m_currentRentPrice, house.a_ownedRentOutMonthsTotal,
                   house.a_ownedRentOutMonthsTotal);
    m_infoGen.View().PlaySound("sfxActionSignature");
  }
  RefreshPropertyPanels();
  return refused ? RenewalAnswer::kRefused : RenewalAnswer::kAccepted;
}
