// The firm's contracts: this month's offers, the work that goes into the
// active ones, their month-end review and their end.
#include <algorithm>
#include <cmath>

#include "business/CityCatalogue.h"
#include "business/ContractStack.h"
#include "business/FirmM.h"
#include "business/FirmStack.h"
#include "business/FirmTypes.h"
#include "core/DebugLog.h"
#include "core/RandGen.h"
#include "core/XMLSheets.h"
#include "finance/MoneyType.h"
#include "finance/PFM.h"
#include "people/IssueStack.h"

namespace {

// Each of the three attempts rolls against the offer chance on its own, so a month yields anywhere
// from zero to three offers, and the same kind can come up more than once.
constexpr int kOfferTries = 3;
// A contract lasts kMilestoneMonths times 1 to 4 (1 + RandInt % 4), so it always spans a whole
// number of milestone periods.
constexpr int kLengthSteps = 4;
// The randomiser is (1 + 0.15·z)·chance with z a standard normal value, so z = 1 and a chance of
// 0.6 give 0.69.
constexpr float kRandomiserSpread = 0.15f;
// Untouched contract kinds drift towards 1.0 at this pace.
constexpr float kWeightingKeep = 0.9f;
constexpr float kWeightingDrift = 0.1f;
// The expected progress of a month on track, and how far behind it fails.
constexpr float kOnTrackMark = 0.1f;
// A contract fails once its progress marks trail the expected progress by more than 0.1.
constexpr float kFailMargin = -0.1f;
// Note priorities handed to PushNote; ends of failed contracts go out as urgent, completed ones as
// normal.
constexpr int kNoteUrgent = 1;
constexpr int kNoteNormal = 2;

// One draw both gates an offer attempt against the chance and, scaled by the weight sum, picks the
// kind.
float Draw(RandUnit& stream) { return static_cast<float>(stream.RandInt()) / 120000.0f; }

}  // namespace

// ---- ContractStack ----

int ContractStack::GetNextMilestoneMonth(int month) const {
  // Before the start month the next milestone is the start itself. Otherwise it is the next step
  // boundary after the month: with start 10, a step of 3 and month 14, (14-10)/3 = 1, so next =
  // 16. A month count of 6 ends the contract at 16, so 0 is returned.
  const int start = a_contractStartMonth;
  const int next = month < start ? start : start + ((month - start) / kMilestoneMonths) * kMilestoneMonths + kMilestoneMonths;
  return next < start + a_contractLengthMonths ? next : 0;
}

// Sums the per-job figures, so it is the required total less the work done on required jobs.
int ContractStack::GetRemainingHours() const {
  int remaining = 0;
  for (const auto& [job, hours] : GetRemainingHoursByJob()) remaining += hours;
  return remaining;
}

// Jobs that have no done entry count as nothing done. Done hours for jobs that are not required
// are ignored.
std::map<int, int> ContractStack::GetRemainingHoursByJob() const {
  std::map<int, int> remaining;
  for (const auto& [job, required] : m_requiredJobHours) {
    const auto done = m_doneJobHours.find(job);
    remaining[job] = required - (done == m_doneJobHours.end() ? 0 : done->second);
  }
  return remaining;
}

// Adds the marks of every source: positive from months on track, negative from hours missed.
float ContractStack::GetTotalProgress() const {
  float total = 0.0f;
  for (const auto& [source, marks] : m_progressMarks) total += marks;
  return total;
}

// ---- The firm's contracts ----

int FirmStack::GetFreeContractSlots() const {
  // With no catalogue there are no slots. std::max keeps the result at 0 when more contracts are
  // active than the business now allows.
  if (!m_infoGen.a_cityCatalogue) return 0;
  const int most = m_infoGen.a_cityCatalogue->GetMaxContracts(Business());
  return std::max(0, most - static_cast<int>(m_activeContracts.size()));
}

int FirmStack::GetActiveContractWork() const {
  int remaining = 0;
  for (const auto& [id, contract] : m_activeContracts) remaining += contract.GetRemainingHours();
  return remaining;
}

// Remaining hours keyed by job record, added up across all active contracts.
std::map<int, int> FirmStack::GetActiveContractWorkByJob() const {
  std::map<int, int> remaining;
  for (const auto& [id, contract] : m_activeContracts) {
    for (const auto& [job, hours] : contract.GetRemainingHoursByJob()) remaining[job] += hours;
  }
  return remaining;
}

// Contracts are visited in id order. The first one still owing hours of the record takes
// min(hours, open), and the rest of the hours go to no other contract. With 20 required, 15 done
// and 8 offered, 5 are taken and {id, 5} comes back. {0, 0} means no contract wanted them.
std::pair<int, int> FirmStack::AddContractWork(int jobRecordID, int hours) {
  for (auto& [id, contract] : m_activeContracts) {
    const auto required = contract.m_requiredJobHours.find(jobRecordID);
    if (required == contract.m_requiredJobHours.end()) continue;
    int& done = contract.m_doneJobHours[jobRecordID];
    const int open = required->second - done;
    if (open <= 0) continue;
    const int taken = std::min(hours, open);
    done += taken;
    m_infoGen.View().MarkDirty(ViewKind::FirmContract, a_firmID, id);
    return {id, taken};
  }
  return {0, 0};
}

// Last month's unaccepted offers are cleared before any early return, so a firm with no business
// type, sheets or stream ends up with no offers at all.
void FirmStack::GenerateContractOffers() {
  m_offeredContracts.clear();
  a_newContractsFlag = false;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  RandUnit* stream = Stream();
  if (a_businessObjInfoID == 0 || !sheets || !stream) return;
  std::vector<ObjInfo> kinds = ReadObjInfoList(Business(), "work", "contract");
  float weightSum = 0.0f;
  for (ObjInfo& kind : kinds) {
    // A kind seen for the first time seeds its weight from the record's probability. After that,
    // the stored weight replaces the record's value.
    const auto [entry, added] = a_contractWeighting.try_emplace(kind.a_objInfoID, kind.a_probability);
    entry->second = entry->second * kWeightingKeep + kWeightingDrift;
    kind.a_probability = entry->second;
    weightSum += kind.a_probability;
  }
  if (kinds.empty()) return;
  // With awareness 0.5 the chance is 0.6. Outside the manager the chance is 0, and the same chance
  // also scales every offer's hours.
  const float chance = InManager() ? m_brandAwareness * 0.8f + 0.2f : 0.0f;
  std::vector<int> picks;
  for (int attempt = 0; attempt < kOfferTries; ++attempt) {
    if (!(chance > Draw(*stream))) continue;
    // A roulette pick: the first kind whose running weight reaches the target wins. The last kind
    // is the fallback when the sum never reaches it.
    const float target = Draw(*stream) * weightSum;
    float running = 0.0f;
    int picked = kinds.back().a_objInfoID;
    for (const ObjInfo& kind : kinds) {
      running += kind.a_probability;
      if (running >= target) {
        picked = kind.a_objInfoID;
        break;
      }
    }
    picks.push_back(picked);
  }
  for (int kindID : picks) {
    const ContractStack offer = MakeContractOffer(kindID, chance);
    // Offers are keyed by contract id, so offers that share an id leave only the last one.
    m_offeredContracts[offer.a_contractID] = offer;
  }
  // The flag is raised only when at least one offer was made.
  a_newContractsFlag = !picks.empty();
}

// This dereferences the stream and the sheets without checking them; GenerateContractOffers checks
// both before calling.
ContractStack FirmStack::MakeContractOffer(int kindID, float chance) const {
  RandUnit& stream = *Stream();
  ContractStack offer;
  offer.a_contractInfoID = kindID;
  offer.a_contractID = m_infoGen.a_pfm ? m_infoGen.a_pfm->GetNextValidFinID() : 0;
  offer.a_contractStartMonth = MonthIndex();
  offer.a_contractLengthMonths = kMilestoneMonths * (1 + stream.RandInt() % kLengthSteps);
  // The normal value is seeded from the contract id, so the same id always gives the same
  // randomiser spread.
  const double z = m_infoGen.a_randGen->StandardNormalFromSeed(offer.a_contractID);
  offer.a_contractRandomiser = static_cast<float>((1.0 + kRandomiserSpread * z) * chance);
  for (const ObjInfo& entry :
       m_infoGen.a_xmlSheets->GetCachedSubList(a_businessObjInfoID, kindID, "SPECIAL", "CONTRACTJOBGEN")) {
    // Hours are amount × probability × randomiser, truncated: 100 × 0.5 × 0.69 = 34.5, which
    // becomes 34.
    const int hours = static_cast<int>(static_cast<float>(entry.a_amount) * entry.a_probability *
                                       offer.a_contractRandomiser);
    // Required and done start equal: an offer owes nothing yet.
    offer.m_monthlyJobHours[entry.a_objInfoID] += hours;
    // The monthly hours are kept apart because MonthlyContracts resets the required hours to them
    // at each month's start.
    offer.m_requiredJobHours[entry.a_objInfoID] += hours;
    offer.m_doneJobHours[entry.a_objInfoID] += hours;
  }
  SetContractPayouts(offer);
  return offer;
}

void FirmStack::SetContractPayouts(ContractStack& contract) const {
  const long long value = m_infoGen.a_firmM ? m_infoGen.a_firmM->GetContractPayout(a_firmID, contract) : 0;
  // The reputation scales the payout by 0.7 to 1.1 for reputations from 0 to 1. The default
  // reputation of 0.25 gives 0.8.
  const long long total = static_cast<long long>(static_cast<double>(value) * (m_brandReputation * 0.4f + 0.7f));
  // Milestones are the number of milestone periods less one. A total of 1000 over 3 periods pays
  // 250 at each of 2 milestones and 500 at the end. The integer division can drop a remainder.
  const int milestones = (contract.a_contractLengthMonths - kMilestoneMonths) / kMilestoneMonths;
  if (milestones >= 1) {
    const long long half = static_cast<long long>(static_cast<double>(total) * 0.5);
    contract.a_contractMilestonePayout = half / milestones;
    contract.a_contractFinalPayout = half;
  } else {
    contract.a_contractMilestonePayout = 0;
    contract.a_contractFinalPayout = total;
  }
  contract.a_contractRemainingPayout = total;
}

// Ids are collected first because FinishContract and erase change the map that is being walked.
void FirmStack::MonthlyContracts() {
  const int month = MonthIndex();
  std::vector<int> completed;
  std::vector<int> failed;
  for (auto& [id, contract] : m_activeContracts) {
    // A contract that has run its months is paid as completed without a last review of its hours.
    if (contract.GetMonthsRemaining(month) <= 0) {
      completed.push_back(id);
      continue;
    }
    if (ReviewContractMonth(contract, month)) failed.push_back(id);
  }
  for (int id : completed) {
    // This is a copy, since FinishContract erases the entry that the report still needs.
    const ContractStack contract = m_activeContracts[id];
    FinishContract(contract, true);
    ReportContractEnd(contract, "firmContractCompleted", kNoteNormal);
  }
  for (int id : failed) {
    // A failed contract is removed with no payout at all.
    const ContractStack contract = m_activeContracts[id];
    m_activeContracts.erase(id);
    if (m_infoGen.a_firmM) m_infoGen.a_firmM->RefreshFirmAssets(a_firmID);
    QueuePanelRefresh();
    // An order lost with its payout is news the ticker must not thin out at
    // the month's end among the other notes.
    ReportContractEnd(contract, "firmContractFailed", kNoteUrgent);
  }
  // Required hours go back to the monthly figure, dropping any follow-on additions. This must
  // happen before StartContractMonth, which copies the required hours into the firm's jobs.
  for (auto& [id, contract] : m_activeContracts) {
    contract.m_requiredJobHours = contract.m_monthlyJobHours;
    StartContractMonth(id);
  }
}

// Take 6 months, so perMonth is 1/6, at 1 month elapsed (expected 0.0167). Leaving a quarter of
// the hours undone costs 0.0417, giving a total gap of -0.058, and the contract survives. Leaving
// every hour undone costs 0.167, giving -0.183, and it fails. The review uses this month's
// required hours, including follow-on ones.
bool FirmStack::ReviewContractMonth(ContractStack& contract, int month) const {
  int required = 0;
  for (const auto& [job, hours] : contract.m_requiredJobHours) required += hours;
  const float perMonth = 1.0f / static_cast<float>(contract.a_contractLengthMonths);
  // A contract that asks for no hours has nothing left to do: it is on track.
  const float share =
      required > 0 ? static_cast<float>(contract.GetRemainingHours()) / static_cast<float>(required) : 0.0f;
  if (share == 0.0f) {
    contract.m_progressMarks[kBrandSourceHoursWorked] += perMonth * kOnTrackMark;
  } else {
    contract.m_progressMarks[kBrandSourceHoursMissed] -= perMonth * share;
  }
  const float expected = static_cast<float>(contract.GetMonthsElapsed(month)) * perMonth * kOnTrackMark;
  return contract.GetTotalProgress() - expected < kFailMargin;
}

// Without sheets there is neither a note nor a filed notice.
void FirmStack::ReportContractEnd(const ContractStack& contract, const std::string& textKey, int notePriority) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return;
  const std::string name = sheets->GetContractInfo(true, ObjInfo(contract.a_contractInfoID)).GetName();
  const std::string text = sheets->Translate(textKey, "CONTRACTNAME", name, "FIRMNAME", a_firmName);
  PushNote(notePriority, text, "");
  FileFirmNotice(text, "UIIconFirmContract", kIssueFirmNotice);
}

// An unknown id does nothing. Done hours restart at 0 for each required job, so the full
// requirement is owed again, and those hours become allowed hours on the firm's jobs.
void FirmStack::StartContractMonth(int contractID) {
  const auto it = m_activeContracts.find(contractID);
  if (it == m_activeContracts.end()) return;
  ContractStack& contract = it->second;
  contract.m_doneJobHours.clear();
  const std::map<int, int> required = contract.m_requiredJobHours;
  for (const auto& [job, hours] : required) {
    DebugLogInt("For job", job);
    DebugLogInt("Adding base job hours", hours);
    contract.m_doneJobHours[job] = 0;
    AddJobHoursAllowed(job, hours);
  }
}

// The caller passes a copy, so erasing the entry by its id leaves the contract argument intact.
// Payment needs both completion and a finance manager.
void FirmStack::FinishContract(const ContractStack& contract, bool completed) {
  if (completed && m_infoGen.a_pfm) {
    m_infoGen.a_pfm->AddTransaction(std::max(0LL, contract.a_contractFinalPayout), kMoneyTypeContractPayout, true,
                                    a_firmID, 0);
  }
  m_activeContracts.erase(contract.a_contractID);
  if (m_infoGen.a_firmM) m_infoGen.a_firmM->RefreshFirmAssets(a_firmID);
  QueuePanelRefresh();
}

// Each entry rolls its own chance. Added hours are hours × amount, truncated (5 × 0.5 = 2). They
// always reach the firm's jobs, but they reach the contract only if it is still active and the
// amount is nonzero. A job created here comes back as id 0.
void FirmStack::AddContractFollowOnHours(int contractID, int jobRecordID, int hours) {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  RandUnit* stream = Stream();
  if (!sheets || !stream) return;
  for (const ObjInfo& entry : sheets->GetCachedSubList(a_businessObjInfoID, jobRecordID, "SPECIAL", "CONTRACTANYGEN")) {
    if (!stream->Chance(entry.a_probability)) continue;
    const int added = static_cast<int>(static_cast<float>(hours) * static_cast<float>(entry.a_amount));
    const int jobID = AddJobHoursAllowed(entry.a_objInfoID, added);
    const auto contract = m_activeContracts.find(contractID);
    if (added != 0 && contract != m_activeContracts.end()) contract->second.m_requiredJobHours[entry.a_objInfoID] += added;
    m_infoGen.View().MarkDirty(ViewKind::FirmRow, a_firmID, jobID);
  }
}
