// The firms' books as a loaded save gives them, set right before the game
// books into them.
#include <map>
#include <string>

#include "business/FirmM.h"
#include "core/ArchiveRange.h"
#include "core/SavedRecordLog.h"

namespace {

std::string MoneyRangeText() { return "0.." + std::to_string(kMostMoneyCents) + " cents"; }

// Pending amounts of money types outside the saved money range are dropped.
void CheckPendingAmounts(std::map<int, long long>& pending, const std::string& record, const char* key,
                         SavedRecordLog& log) {
  // erase() returns the next iterator, so the loop advances only on entries it keeps.
  for (auto it = pending.begin(); it != pending.end();) {
    // The bounds are inclusive, so an amount of exactly kMostMoneyCents either way is kept.
    if (it->second >= -kMostMoneyCents && it->second <= kMostMoneyCents) {
      ++it;
      continue;
    }
    log.Error(record, key,
              "money type " + std::to_string(it->first) + " amount " + std::to_string(it->second) + " is not within " +
                  std::to_string(kMostMoneyCents) + " cents either way, dropped");
    it = pending.erase(it);
  }
}

// Each repair is logged under the firm's record name: the id is set to its map key, periods
// outside the months played are dropped, out-of-range pending amounts are removed and an offer
// price outside the money range is cleared.
void CheckFirmBook(int key, FirmStack& firm, const std::string& record, int currentMonthIndex, SavedRecordLog& log) {
  if (firm.a_firmID != key) {
    log.Error(
        record, "a_firmAsset a_propertyID",
        "firm id " + std::to_string(firm.a_firmID) + " under the key " + std::to_string(key) + ", set to the key");
    firm.a_firmID = key;
  }
  const IncomeSt::PeriodKeys dropped = firm.m_incomeBook.DropPeriodsOutside(0, currentMonthIndex);
  for (const int month : dropped.months) {
    log.Error(record + " a_firmBook", "m_months",
              "month " + std::to_string(month) + " is not 0.." + std::to_string(currentMonthIndex) +
                  " (the months played), its figures are dropped");
  }
  // Years are bounded by whole years played: at month 30 years 0 to 2 are kept.
  for (const int year : dropped.years) {
    log.Error(record + " a_firmBook", "m_years",
              "year " + std::to_string(year) + " is not 0.." + std::to_string(currentMonthIndex / 12) +
                  " (the years played), its figures are dropped");
  }
  CheckPendingAmounts(firm.m_pendingIncome, record, "m_pendingIncome", log);
  CheckPendingAmounts(firm.m_pendingExpense, record, "m_pendingExpenses", log);
  if (firm.a_firmOfferBuyPrice < 0 || firm.a_firmOfferBuyPrice > kMostMoneyCents) {
    log.Error(record, "a_firmOfferBuyPrice",
              std::to_string(firm.a_firmOfferBuyPrice) + " is not " + MoneyRangeText() + ", set to 0 (no offer)");
    firm.a_firmOfferBuyPrice = 0;
  }
}

}  // namespace

// Removed firms are checked the same way as live ones, only logged under a different record name.
void FirmM::CheckLoadedBooks(int currentMonthIndex, SavedRecordLog& log) {
  for (auto& [id, firm] : m_firms) CheckFirmBook(id, firm, "FirmM firm " + std::to_string(id), currentMonthIndex, log);
  for (auto& [id, firm] : m_removedFirms) {
    CheckFirmBook(id, firm, "FirmM removed firm " + std::to_string(id), currentMonthIndex, log);
  }
}
