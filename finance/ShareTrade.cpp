/*
 * Checks and makes the household's share purchases and sales, using the market and finances in the
 * SimContext bundle. BuyProblem and SellProblem return the translation key of the first check that
 * fails, or an empty string. Buy and Sell run the same check, move the holding through
 * MarketM::AddShares, and only then book the price and any fee. TimesUnits caps price times units
 * at the largest long long instead of overflowing.
 */
#include "finance/ShareTrade.h"

#include <cmath>
#include <limits>

#include "core/CentsMath.h"
#include "finance/MarketM.h"
#include "finance/Masset.h"
#include "finance/MoneyType.h"
#include "finance/PFM.h"

namespace sharetrade {

namespace {

constexpr const char* kTradeNotListed = "stocksTradeNotListed";
constexpr const char* kTradeTooMuch = "stocksCannotBuyTooMuch";
constexpr const char* kTradeCannotAfford = "stocksTradeCannotAfford";
constexpr const char* kTradeNotHeld = "stocksTradeNotHeld";
constexpr const char* kTradeNothing = "stocksTradeNothing";

// Also false when the bundle has no market, which lets the later checks dereference a_marketM.
bool IsListed(const SimContext& bundle, int massetID) {
  return bundle.a_marketM && bundle.a_marketM->m_listedMassets.count(massetID) != 0;
}

// price x units, or the largest amount when it would not fit.
long long TimesUnits(long long price, long long units) {
  if (price <= 0 || units <= 0) return 0;
  // The division test comes before the multiply: with price 3, any units above max / 3 would
  // overflow, so the cap is returned instead.
  if (units > std::numeric_limits<long long>::max() / price) return std::numeric_limits<long long>::max();
  return price * units;
}

}  // namespace

// A fifth, rounded down: 1,000 shares give 200, and 4 shares give 0.
long long OwnershipLimit(long long totalShares) { return totalShares > 0 ? totalShares / 5 : 0; }

// Example: 10,000 cents at 300 a share afford 33; with 1,000 shares and 150 held the room is 50,
// so 33. A holding above the limit makes room negative, which is clamped to 0.
long long MaxUnitsToBuy(long long cashCents, long long priceCents, long long totalShares, long long held) {
  if (priceCents <= 0 || cashCents <= 0) return 0;
  const long long affordable = cashCents / priceCents;
  const long long room = OwnershipLimit(totalShares) - held;
  const long long most = affordable < room ? affordable : room;
  return most > 0 ? most : 0;
}

long long FeeCents(double rate, long long amountCents) {
  // The negated test also refuses a NaN rate, since every comparison with NaN is false.
  if (!(rate > 0.0 && rate <= 1.0) || amountCents <= 0) return 0;
  return CentsTimes(amountCents, rate);
}

std::string BuyProblem(const SimContext& bundle, int massetID, long long units) {
  if (units <= 0) return kTradeNothing;
  // Counts above int range are refused because AddShares takes an int count.
  if (units > std::numeric_limits<int>::max()) return kTradeTooMuch;
  if (!IsListed(bundle, massetID)) return kTradeNotListed;
  const MarketM& market = *bundle.a_marketM;
  const Masset company = market.GetMasset(massetID);
  if (company.massetCents <= 0) return kTradeNotListed;
  if (market.GetSharesHeld(massetID) + units > OwnershipLimit(company.totalShares)) return kTradeTooMuch;
  const long long cost = TimesUnits(company.massetCents, units);
  const long long fee = FeeCents(market.GetTradingFee(), cost);
  // The fee comes on top of the cost: at 1 %, 33 units at 300 cost 9,900 plus 99, so 9,999 cents
  // of cash are needed.
  if (!bundle.a_pfm || cost > bundle.a_pfm->m_cashAmtCents - fee) return kTradeCannotAfford;
  return "";
}

std::string SellProblem(const SimContext& bundle, int massetID, long long units) {
  if (units <= 0) return kTradeNothing;
  if (!IsListed(bundle, massetID)) return kTradeNotListed;
  if (units > bundle.a_marketM->GetSharesHeld(massetID)) return kTradeNotHeld;
  return "";
}

std::string Buy(const SimContext& bundle, int massetID, long long units) {
  const std::string problem = BuyProblem(bundle, massetID, units);
  if (!problem.empty()) return problem;
  MarketM& market = *bundle.a_marketM;
  const long long price = market.GetMasset(massetID).massetCents;
  // The holding moves first; when AddShares refuses, nothing is booked.
  if (!market.AddShares(massetID, static_cast<int>(units), price)) return kTradeNotListed;
  const long long cost = TimesUnits(price, units);
  bundle.a_pfm->AddTransaction(-cost, kMoneyTypeShareTrade, false, 0, 0);
  const long long fee = FeeCents(market.GetTradingFee(), cost);
  if (fee > 0) bundle.a_pfm->AddTransaction(-fee, kMoneyTypeShareFee, true, 0, 0);
  return "";
}

std::string Sell(const SimContext& bundle, int massetID, long long units) {
  const std::string problem = SellProblem(bundle, massetID, units);
  if (!problem.empty()) return problem;
  MarketM& market = *bundle.a_marketM;
  const long long price = market.GetMasset(massetID).massetCents;
  if (!market.AddShares(massetID, -static_cast<int>(units), price)) return kTradeNotHeld;
  const long long proceeds = TimesUnits(price, units);
  if (bundle.a_pfm) {
    bundle.a_pfm->AddTransaction(proceeds, kMoneyTypeShareTrade, false, 0, 0);
    const long long fee = FeeCents(market.GetTradingFee(), proceeds);
    if (fee > 0) bundle.a_pfm->AddTransaction(-fee, kMoneyTypeShareFee, true, 0, 0);
  }
  return "";
}

}  // namespace sharetrade
