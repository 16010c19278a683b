// The firms' books and contracts as a loaded save gives them, set right
// before the game books into them or works on them.
#include <cmath>
#include <map>
#include <string>

#include "business/ContractStack.h"
#include "business/FirmM.h"
#include "core/ArchiveRange.h"
#include "core/SavedRecordLog.h"

namespace {

// The range text for the sale offer, which unlike pending amounts may not be negative.
std::string MoneyRangeText() { return "0.." + std::to_string(kMostMoneyCents) + " cents"; }

// Pending amounts of money types outside the saved money range are dropped.
void CheckPendingAmounts(std::map<int, long long>& pending, const std::string& record, const char* key,
                         SavedRecordLog& log) {
  // Erase returns the next entry, so the iterator only steps past kept entries; an amount of
  // exactly plus or minus kMostMoneyCents is kept.
  for (auto it = pending.begin(); it != pending.end();) {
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

void CheckFirmBook(int key, FirmStack& firm, const std::string& record, int currentMonthIndex, SavedRecordLog& log) {
  // The id is set to its map key so lookups by key and the firm's own id agree.
  if (firm.a_firmID != key) {
    log.Error(
        record, "a_firmAsset a_propertyID",
        "firm id " + std::to_string(firm.a_firmID) + " under the key " + std::to_string(key) + ", set to the key");
    firm.a_firmID = key;
  }
  // The book gets its own record name, so its errors read under a_firmBook.
  firm.m_incomeBook.DropPeriodsNotPlayed(currentMonthIndex, record + " a_firmBook", log);
  CheckPendingAmounts(firm.m_pendingIncome, record, "m_pendingIncome", log);
  CheckPendingAmounts(firm.m_pendingExpense, record, "m_pendingExpenses", log);
  // An out-of-range offer is not clamped but set to 0, which stands for no offer.
  if (firm.a_firmOfferBuyPrice < 0 || firm.a_firmOfferBuyPrice > kMostMoneyCents) {
    log.Error(record, "a_firmOfferBuyPrice",
              std::to_string(firm.a_firmOfferBuyPrice) + " is not " + MoneyRangeText() + ", set to 0 (no offer)");
    firm.a_firmOfferBuyPrice = 0;
  }
}

// Why the contract cannot run at all ("" when it can): its months.
std::string WhyContractCannotRun(const ContractStack& contract, int currentMonthIndex, const char*& key) {
  // The length is checked first, so a contract that fails both checks is logged once, under the
  // length key. Example: length 0 gives "0 months is not 1..1200".
  if (contract.a_contractLengthMonths < 1 || contract.a_contractLengthMonths > FirmM::kMostContractMonths) {
    key = "a_contractLengthMonths";
    return std::to_string(contract.a_contractLengthMonths) + " months is not 1.." +
           std::to_string(FirmM::kMostContractMonths);
  }
  // The current month itself is allowed; a later start names a month not yet played.
  if (contract.a_contractStartMonth < 0 || contract.a_contractStartMonth > currentMonthIndex) {
    key = "a_contractStartMonth";
    return "month " + std::to_string(contract.a_contractStartMonth) + " is not 0.." +
           std::to_string(currentMonthIndex) + " (the months played)";
  }
  // Empty means the contract can run; key is then left as the caller set it.
  return {};
}

void HoldPayout(long long& cents, const std::string& record, const char* key, SavedRecordLog& log) {
  if (cents >= -kMostMoneyCents && cents <= kMostMoneyCents) return;
  // A payout outside plus or minus kMostMoneyCents is replaced by what HeldWithin gives for that
  // bound, and the log shows both values.
  const long long held = HeldWithin(cents, kMostMoneyCents);
  log.Error(record, key,
            std::to_string(cents) + " is not within " + std::to_string(kMostMoneyCents) + " cents either way, set to " +
                std::to_string(held));
  cents = held;
}

void HoldJobHours(std::map<int, int>& hours, const std::string& record, const char* key, SavedRecordLog& log) {
  for (auto& [job, value] : hours) {
    if (value >= 0 && value <= FirmM::kMostContractJobHours) continue;
    // Negative hours become 0 and larger ones kMostContractJobHours (1 << 20); entries are changed
    // through the reference, never removed.
    const int held = value < 0 ? 0 : FirmM::kMostContractJobHours;
    log.Error(record, key,
              "job " + std::to_string(job) + " hours " + std::to_string(value) + " is not 0.." +
                  std::to_string(FirmM::kMostContractJobHours) + ", set to " + std::to_string(held));
    value = held;
  }
}

void HoldContractFigures(ContractStack& contract, const std::string& record, SavedRecordLog& log) {
  HoldPayout(contract.a_contractRemainingPayout, record, "a_contractRemainingPayout", log);
  HoldPayout(contract.a_contractFinalPayout, record, "a_contractFinalPayout", log);
  HoldPayout(contract.a_contractMilestonePayout, record, "a_contractMilestonePayout", log);
  HoldJobHours(contract.m_monthlyJobHours, record, "m_monthlyJobHours", log);
  HoldJobHours(contract.m_requiredJobHours, record, "m_requiredJobHours", log);
  HoldJobHours(contract.m_doneJobHours, record, "m_doneJobHours", log);
  // std::isfinite also rejects infinities, which the log still calls not a number.
  if (!std::isfinite(contract.a_contractRandomiser)) {
    log.Error(record, "a_contractRandomiser", "not a number, set to 1");
    contract.a_contractRandomiser = 1.0f;
  }
  for (auto& [source, marks] : contract.m_progressMarks) {
    // Each source's non-finite marks become 0; finite marks are kept whatever their size.
    if (std::isfinite(marks)) continue;
    log.Error(record, "m_progressMarks", "marks of source " + std::to_string(source) + " not a number, set to 0");
    marks = 0.0f;
  }
}

// Monthly, required and done hours of every job are summed together into a long long.
long long ContractHours(const ContractStack& contract) {
  long long hours = 0;
  for (const auto* map : {&contract.m_monthlyJobHours, &contract.m_requiredJobHours, &contract.m_doneJobHours}) {
    for (const auto& [job, value] : *map) hours += value;
  }
  return hours;
}

// The firm's offered or active contracts: one that cannot run is dropped,
// the others held to their ranges, and the hours of all the firm's
// contracts (`hours`, added to) kept within what their sums can count.
void CheckContracts(std::map<int, ContractStack>& contracts, const std::string& firmRecord, const char* kind,
                    int currentMonthIndex, long long& hours, SavedRecordLog& log) {
  for (auto it = contracts.begin(); it != contracts.end();) {
    ContractStack& contract = it->second;
    const std::string record = firmRecord + " " + kind + " " + std::to_string(it->first);
    // The id is mended before the run check, so the logged record and any kept contract carry the
    // same id.
    if (contract.a_contractID != it->first) {
      log.Error(record, "a_contractID",
                "contract id " + std::to_string(contract.a_contractID) + " under the key " + std::to_string(it->first) +
                    ", set to the key");
      contract.a_contractID = it->first;
    }
    // WhyContractCannotRun fills in key only when it returns a reason.
    const char* key = "";
    const std::string why = WhyContractCannotRun(contract, currentMonthIndex, key);
    if (!why.empty()) {
      log.Error(record, key, why + ", the contract is dropped");
      it = contracts.erase(it);
      continue;
    }
    // Figures are held before the hours are counted, so an entry out of range counts at its held
    // value.
    HoldContractFigures(contract, record, log);
    const long long own = ContractHours(contract);
    // Example: with 2^28 - 100 hours already counted, a contract of 200 hours is dropped and the
    // total stays as it was for the contracts after it.
    if (hours + own > FirmM::kMostFirmContractHours) {
      log.Error(record, "m_requiredJobHours",
                "the firm's contracts would hold more than " + std::to_string(FirmM::kMostFirmContractHours) +
                    " hours, the contract is dropped");
      it = contracts.erase(it);
      continue;
    }
    // Only kept contracts add to the firm's running total.
    hours += own;
    ++it;
  }
}

void CheckFirm(int key, FirmStack& firm, const std::string& record, int currentMonthIndex, SavedRecordLog& log) {
  CheckFirmBook(key, firm, record, currentMonthIndex, log);
  // One total spans both maps and active contracts are checked first, so when the cap is reached
  // it is offered contracts that get dropped.
  long long hours = 0;
  CheckContracts(firm.m_activeContracts, record, "active contract", currentMonthIndex, hours, log);
  CheckContracts(firm.m_offeredContracts, record, "offered contract", currentMonthIndex, hours, log);
}

}  // namespace

void FirmM::CheckLoadedFirms(int currentMonthIndex, SavedRecordLog& log) {
  for (auto& [id, firm] : m_firms) CheckFirm(id, firm, "FirmM firm " + std::to_string(id), currentMonthIndex, log);
  // Removed firms are checked as well, because their kept books still take bookings.
  for (auto& [id, firm] : m_removedFirms) {
    CheckFirm(id, firm, "FirmM removed firm " + std::to_string(id), currentMonthIndex, log);
  }
}
