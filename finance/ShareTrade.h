#pragma once
// The household's share trades as the stock market window makes them: how
// many units may be bought, the fee in whole cents, and the trade itself,
// checked again against today's cash, holding and listing when the player
// clicks (the window's rows may be older than the cash).
#include <string>

#include "world/InfoGen.h"

struct Masset;

namespace sharetrade {

// The household may hold at most a fifth of a company's shares.
long long OwnershipLimit(long long totalShares);
// The units a purchase may take: what the cash pays for at the price, within
// the room left under the limit; 0 when the price is 0 or less or the
// holding already reaches the limit.
long long MaxUnitsToBuy(long long cashCents, long long priceCents, long long totalShares, long long held);
// The fee on an amount at the rate, cut to the cent: 1 % of 2,331 is 23 (0
// for a rate outside 0..1 or an amount of 0 or less).
long long FeeCents(double rate, long long amountCents);

// Why a trade cannot be made now, as a translation key; "" when it can.
// A purchase must be of a listed company with a price above 0, within the
// limit, and paid by the cash with its fee; a sale of no more than is held.
std::string BuyProblem(const SimContext& bundle, int massetID, long long units);
std::string SellProblem(const SimContext& bundle, int massetID, long long units);

// Trades at today's price with the fee when the check passes: the holding and
// its lots move, the price is booked as 2061 (not taxable) and the fee as
// 2063 (taxable). Returns the problem key, "" after a trade.
std::string Buy(const SimContext& bundle, int massetID, long long units);
std::string Sell(const SimContext& bundle, int massetID, long long units);

}  // namespace sharetrade
