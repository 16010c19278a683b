// The household's holdings and purchase lots as a loaded save gives them,
// set right against the listed companies before the game uses them.
#include <cstddef>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "core/ArchiveRange.h"
#include "core/CheckedMath.h"
#include "core/SavedRecordLog.h"
#include "finance/MarketM.h"
#include "finance/MoneyType.h"

namespace {

std::string HoldingRecord(int massetID) { return "MarketM holding of company " + std::to_string(massetID); }

std::string LotRecord(int massetID, std::size_t index) {
  return "MarketM lot " + std::to_string(index + 1) + " of company " + std::to_string(massetID);
}

}  // namespace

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
    m_shareLots.erase(id);
    it = m_sharesHeld.erase(it);
  }
  for (auto& [id, lots] : m_shareLots) {
    if (lots.empty()) continue;  // every share sold: the company keeps an empty list
    if (GetSharesHeld(id) == 0) {
      log.Error("MarketM lots of company " + std::to_string(id), "m_lots",
                std::to_string(lots.size()) + " lots of a company the household holds no shares of, dropped");
      lots.clear();
      continue;
    }
    CheckLoadedLots(id, lots, log);
  }
}

void MarketM::CheckLoadedLots(int massetID, std::vector<Transaction>& lots, SavedRecordLog& log) const {
  const long long held = GetSharesHeld(massetID);
  std::vector<Transaction> kept;
  kept.reserve(lots.size());
  long long total = 0;
  for (std::size_t index = 0; index < lots.size(); ++index) {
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
    kept.erase(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(cut));
  } else if (total < held) {
    log.Error("MarketM lots of company " + std::to_string(massetID), "m_lots",
              "the lots hold " + std::to_string(total) + " shares where " + std::to_string(held) +
                  " are held, the others have no purchase price");
  }
  lots = std::move(kept);
}
