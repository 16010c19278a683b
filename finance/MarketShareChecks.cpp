// The household's holdings and purchase lots as a loaded save gives them,
// set right against the listed companies before the game uses them.
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "core/ArchiveRange.h"
#include "core/CheckedMath.h"
#include "core/SavedRecordLog.h"
#include "finance/IncomeSt.h"
#include "finance/MarketM.h"
#include "finance/MoneyType.h"

namespace {

std::string HoldingRecord(int massetID) { return "MarketM holding of company " + std::to_string(massetID); }

std::string LotRecord(int massetID, std::size_t index) {
  // Lots are numbered from 1 in the log, so index 0 reads as "lot 1". The number is the lot's
  // place in the saved list, before any lot is dropped.
  return "MarketM lot " + std::to_string(index + 1) + " of company " + std::to_string(massetID);
}

}  // namespace

// Steps run in a fixed order. Holdings go first, so the lot checks that follow see only the
// holdings that survived. Lots are then checked against those holdings. HoldHoldingsToLots runs
// last, so it compares each holding with its already cleaned lots.
void MarketM::CheckLoadedShares(SavedRecordLog& log) {
  for (auto it = m_sharesHeld.begin(); it != m_sharesHeld.end();) {
    const auto [id, held] = *it;
    const auto listed = m_listedMassets.find(id);
    std::string why;
    if (listed == m_listedMassets.end()) {
      why = "company " + std::to_string(id) + " is not listed";
    } else if (held <= 0 || held > listed->second.totalShares) {
      why = std::to_string(held) + " shares is not 1.." + std::to_string(listed->second.totalShares) +
            " (the shares the company issued)";
    }
    if (why.empty()) {
      ++it;
      continue;
    }
    log.Error(HoldingRecord(id), "m_holdings", why + ", the holding and its lots are dropped");
    // Erasing the lots of a company with no lot entry does nothing.
    m_shareLots.erase(id);
    // erase returns the next holding, so the loop goes on without touching the erased iterator.
    it = m_sharesHeld.erase(it);
  }
  for (auto& [id, lots] : m_shareLots) {
    if (lots.empty()) continue;  // every share sold: the company keeps an empty list
    if (GetSharesHeld(id) == 0) {
      log.Error("MarketM lots of company " + std::to_string(id), "m_lots",
                std::to_string(lots.size()) + " lots of a company the household holds no shares of, dropped");
      // The list is cleared but its key kept, which is the same form a company takes after every
      // share is sold.
      lots.clear();
      continue;
    }
    CheckLoadedLots(id, lots, log);
  }
  HoldHoldingsToLots(log);
}

// Copies each acceptable lot into kept, dropping lots whose quantity or price is out of range and
// retyping a wrong money type. It then cuts the oldest lots until they hold no more than the
// holding, and replaces the list.
void MarketM::CheckLoadedLots(int massetID, std::vector<Transaction>& lots, SavedRecordLog& log) const {
  const long long held = GetSharesHeld(massetID);
  std::vector<Transaction> kept;
  kept.reserve(lots.size());
  long long total = 0;
  for (std::size_t index = 0; index < lots.size(); ++index) {
    // A copy, so a type that gets set right lands only in kept.
    Transaction lot = lots[index];
    // A holding is an int: no lot can hold more.
    if (lot.quantity < 1 || lot.quantity > std::numeric_limits<int>::max()) {
      log.Error(LotRecord(massetID, index), "quantity",
                std::to_string(lot.quantity) + " shares is not 1.." + std::to_string(std::numeric_limits<int>::max()) +
                    ", dropped");
      continue;
    }
    if (lot.amt < 0 || lot.amt > kMostMoneyCents) {
      log.Error(
          LotRecord(massetID, index), "amt",
          "price " + std::to_string(lot.amt) + " is not 0.." + std::to_string(kMostMoneyCents) + " cents, dropped");
      continue;
    }
    if (lot.type != kMoneyTypeShareTrade) {
      log.Error(
          LotRecord(massetID, index), "type",
          std::to_string(lot.type) + " is not the share trade " + std::to_string(kMoneyTypeShareTrade) + ", set to it");
      lot.type = kMoneyTypeShareTrade;
    }
    total = SaturatingAdd(total, lot.quantity);
    kept.push_back(lot);
  }
  // For example, with 10 shares held and lots of 4, 5 and 6 (15 in all), the excess is 5. The
  // first lot (4) is taken whole, leaving 1. The second lot drops from 5 to 4. The first lot is
  // erased, leaving lots of 4 and 6, which hold 10.
  if (total > held) {
    log.Error("MarketM lots of company " + std::to_string(massetID), "m_lots",
              "the lots hold " + std::to_string(total) + " shares where " + std::to_string(held) +
                  " are held, the oldest are cut to the shares held");
    // Sales take the oldest lots first: the shares the lots hold beyond the
    // holding are the ones most likely sold.
    long long excess = total - held;
    std::size_t cut = 0;
    while (excess > 0 && cut < kept.size()) {
      Transaction& oldest = kept[cut];
      if (oldest.quantity <= excess) {
        excess -= oldest.quantity;
        ++cut;
      } else {
        oldest.quantity -= excess;
        excess = 0;
      }
    }
    // Only lots used up whole are erased; a lot cut in part stays where it is.
    kept.erase(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(cut));
  }
  lots = std::move(kept);
}

// Sums the quantities of each holding's lots. A holding that lots cover in full stays. A larger
// holding is lowered to the sum, or dropped when there are no lots or none hold a share. For
// example, 12 held over lots of 4 and 6 becomes 10.
void MarketM::HoldHoldingsToLots(SavedRecordLog& log) {
  for (auto it = m_sharesHeld.begin(); it != m_sharesHeld.end();) {
    long long bought = 0;
    const auto lots = m_shareLots.find(it->first);
    if (lots != m_shareLots.end()) {
      for (const Transaction& lot : lots->second) bought = SaturatingAdd(bought, lot.quantity);
    }
    if (it->second <= bought) {
      ++it;
      continue;
    }
    log.Error(HoldingRecord(it->first), "m_holdings",
              std::to_string(it->second) + " shares is not 1.." + std::to_string(bought) +
                  " (what its lots show was bought), " +
                  (bought > 0 ? "set to it" : "the holding is dropped"));
    if (bought > 0) {
      // Reached only when bought is below the holding, which is why the cast to int keeps bought
      // whole.
      it->second = static_cast<int>(bought);
      ++it;
    } else {
      it = m_sharesHeld.erase(it);
    }
  }
}

namespace {

// A company figure of the history book, and the month it was booked.
struct BookedFigures {
  // -1 stays when no booked month is found, and CheckLoadedCompanyFigures then skips the company.
  int month = -1;
  long long price = 0;
  long long equity = 0;
  long long earnings = 0;
  long long dividend = 0;
};

// Walks the month periods from the back and takes the first whose month is not past monthIndex.
// Periods later than monthIndex are passed over.
BookedFigures LastBookedFigures(const IncomeSt& book, int monthIndex) {
  const auto& months = book.GetMonthPeriods();
  for (auto month = months.rbegin(); month != months.rend(); ++month) {
    if (month->first > monthIndex) continue;
    const IncomePeriod& period = month->second;
    return {month->first, period.GetIncome(kHistorySharePrice), period.GetIncome(kHistoryShareEquity),
            period.GetIncome(kHistoryShareEarnings), period.GetIncome(kHistoryShareDividend)};
  }
  return {};
}

// The fair value of a share at the figures: ten times the earnings and half
// the equity when it earns, twice the earnings and nine tenths of the equity
// when it does not.
long long FairShareValue(long long earnings, long long equity) {
  // For example, earnings 100 and equity 1000 give 0.5 * 20 * 100 + 0.5 * 1000 = 1500. Earnings
  // -100 with the same equity give 0.1 * 20 * -100 + 0.9 * 1000 = 700.
  const double bookWeight = earnings > 0 ? 0.5 : 0.9;
  return MoneyFromDouble((1.0 - bookWeight) * 20.0 * static_cast<double>(earnings) +
                         bookWeight * static_cast<double>(equity));
}

void HoldCompanyFigure(const std::string& record, const char* key, long long& value, long long most, long long booked,
                       int month, SavedRecordLog& log) {
  // Both bounds are inclusive, so a value of exactly most either way is kept.
  if (value >= -most && value <= most) return;
  log.Error(record, key,
            std::to_string(value) + " is not within " + std::to_string(most) +
                " either way (what its books make of its figures), set to the one booked in month " +
                std::to_string(month) + ", " + std::to_string(booked));
  value = booked;
}

}  // namespace

// For each listed company that has a history book and a month booked no later than monthIndex,
// each figure is kept within a bound made from the booked figures. A figure outside its bound is
// replaced by the one booked.
void MarketM::CheckLoadedCompanyFigures(int monthIndex, SavedRecordLog& log) {
  for (auto& [id, company] : m_listedMassets) {
    const auto book = m_companyHistory.find(id);
    if (book == m_companyHistory.end()) continue;
    const BookedFigures booked = LastBookedFigures(book->second, monthIndex);
    if (booked.month < 0) continue;
    // A month's move is well within the figures doubled; each month the
    // books missed may double them again.
    const int months = std::clamp(monthIndex - booked.month + 1, 1, 60);
    const auto most = [months](long long a, long long b) {
      const long long larger = std::max(std::llabs(a), std::llabs(b));
      // The larger magnitude, at least 1, times 2 to the months. With months 4, earnings 200 and
      // equity 5000 give 5000 * 16 = 80000, so earnings within 80000 either way are kept.
      return HeldMoney(SaturatingMul(std::max(larger, 1LL), 1LL << months));
    };
    const std::string record = "MarketM company " + std::to_string(id);
    HoldCompanyFigure(record, "earningsCents", company.earningsCents, most(booked.earnings, booked.equity),
                      booked.earnings, booked.month, log);
    HoldCompanyFigure(record, "equityCents", company.equityCents, most(booked.equity, booked.earnings),
                      booked.equity, booked.month, log);
    // The price is bounded by the larger of the booked price and the fair value of the booked
    // earnings and equity.
    HoldCompanyFigure(record, "massetCents", company.massetCents,
                      most(booked.price, FairShareValue(booked.earnings, booked.equity)), booked.price, booked.month,
                      log);
    // A dividend is never below nothing.
    if (company.m_dividendCents < 0) {
      // Set right before the bound below, so that check always starts from a dividend of 0 or
      // more.
      log.Error(record, "m_dividendCents",
                std::to_string(company.m_dividendCents) + " is below nothing, set to the one booked in month " +
                    std::to_string(booked.month) + ", " + std::to_string(std::max(0LL, booked.dividend)));
      company.m_dividendCents = std::max(0LL, booked.dividend);
    }
    // The replacement is held at 0 or more as well, so a dividend out of bound never turns
    // negative.
    HoldCompanyFigure(record, "m_dividendCents", company.m_dividendCents, most(booked.dividend, booked.earnings),
                      std::max(0LL, booked.dividend), booked.month, log);
  }
}
