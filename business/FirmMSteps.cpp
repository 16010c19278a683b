// The firms through time: every tick which jobs can be worked, each firm's
// hour and its staff's work, every 91 ticks the settlement and brand upkeep,
// the equipment's passive consumption, and the new month; with the work
// action of a person at a firm job and the revenue of work hours.
#include <algorithm>

#include "actions/ActionFact.h"
#include "actions/ActionProblem.h"
#include "actions/PlayerAction.h"
#include "business/FirmM.h"
#include "core/CentsMath.h"
#include "core/DebugLog.h"
#include "core/RandGen.h"
#include "core/RandUnit.h"
#include "core/TextConv.h"
#include "core/XMLSheets.h"
#include "finance/EconomyM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "people/RelationM.h"
#include "world/Counter.h"
#include "world/GameData.h"

namespace {

// Upkeep runs on ticks that are multiples of this period. Tick 0 counts, and with no counter the
// tick is 0 on every call.
constexpr int kUpkeepPeriod = FirmM::kUpkeepHours;
// Passive consumption runs every 26 ticks per firm, offset by the firm id so that firms spread
// over different ticks. For example, firm 5 runs at ticks 21, 47 and 73.
constexpr int kPassiveConsumptionPeriod = 26;
// This is the length in hours given to a work action.
constexpr int kWorkActionHours = 40;
// The income book keeps 600 months and 50 years back from the current month and year.
constexpr int kBookMonthsKept = 600;
constexpr int kBookYearsKept = 50;

// Workable hours are allowed plus overtime minus worked, floored at 0. For example, 160 + 20 - 170
// gives 10, and 160 - 170 gives 0.
int Remaining(const JobStack& job) {
  return std::max(0, job.a_jobHoursAllowed + job.a_jobHoursOvertime - job.a_jobHoursWorked);
}

}  // namespace

// Each tick this refreshes every job's doable flag, advances each firm's hour and lets staff work.
// On upkeep ticks it runs upkeep for firms that are set up, then applies passive consumption.
void FirmM::Worked() {
  UpdateJobsDoable();
  for (auto& [id, firm] : m_firms) firm.Hour();
  m_infoGen.View().StartProfile("FM Worked");
  RunStaffWork();
  m_infoGen.View().StopProfile("FM Worked");
  const long long tick = m_infoGen.a_counter ? m_infoGen.a_counter->uniCount : 0;
  if (tick % kUpkeepPeriod == 0) {
    for (auto& [id, firm] : m_firms) {
      if (firm.IsSetUp()) RunUpkeep(firm);
    }
  }
  ApplyPassiveConsumption();
}

// Only staff with hours above 0, at firms that still exist and are set up, do any work.
void FirmM::RunStaffWork() {
  RelationM* relations = m_infoGen.a_relationM;
  if (!relations) return;
  for (auto& [firmID, staff] : relations->m_staff) {
    FirmStack* firm = Find(firmID);
    if (!firm || !firm->IsSetUp()) continue;
    for (StaffStack& member : staff) {
      if (member.a_staffHours > 0) firm->StaffWorked(member);
    }
  }
}

// Furnishing wears over the period plus the fitout hours gathered since the last upkeep, which are
// then reset. Activities run only for firms with a default job. Pending brand changes, including
// those ApplyActivities has just queued, are applied last.
void FirmM::RunUpkeep(FirmStack& firm) {
  firm.SettleAccounts();
  firm.WearFurnishing(static_cast<float>(kUpkeepPeriod), static_cast<float>(firm.a_accumulatedFitoutHours));
  firm.a_accumulatedFitoutHours = 0;
  if (firm.m_defaultJob > 0) firm.ApplyActivities(static_cast<float>(kUpkeepPeriod));
  firm.ApplyPendingBrandChanges();
  m_infoGen.View().MarkDirty(ViewKind::FirmMeasures, firm.a_firmID);
}

void FirmM::ApplyPassiveConsumption() {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return;
  const long long tick = m_infoGen.a_counter ? m_infoGen.a_counter->uniCount : 0;
  for (auto& [id, firm] : m_firms) {
    if ((tick + id) % kPassiveConsumptionPeriod != 0) continue;
    bool added = false;
    // The loop walks a copy of the asset map.
    const std::map<int, AssetStack> assets = firm.m_stock.m_assets;
    for (const auto& [key, asset] : assets) {
      const XMLInfo ware = sheets->GetWareInfo(false, asset.a_objInfo);
      for (const ObjInfo& entry : sheets->GetObjInfoListWithGroups(ware, 0, "tags", "consumptionPassive")) {
        // Usage grows by probability times 26, covering the ticks since this firm's last run. For
        // example, 0.5 adds 13.
        firm.m_stock.m_usage[entry.a_objInfoID] += entry.a_probability * kPassiveConsumptionPeriod;
        added = true;
      }
    }
    if (added) m_infoGen.View().MarkDirty(ViewKind::FirmMeasures, id);
  }
}

void FirmM::NewMonthUpdate() {
  const int month = CurrentMonthIndex();
  const int year = m_infoGen.a_counter ? m_infoGen.a_counter->year : 0;
  for (auto& [id, firm] : m_firms) {
    // Each firm's monthly steps follow: new offers, milestone pay, fresh automatic supply hours,
    // furnishing, open-month stamp, sale offers and trimming of the books.
    firm.GenerateContractOffers();
    PayMilestones(firm, month);
    // The flag is reset first so TakeAutoSupplyHours can take hours again this month.
    firm.m_isAutoSupplyHoursTaken = false;
    firm.TakeAutoSupplyHours();
    firm.UpdateFurnishing();
    // The last open month is stamped only for open state 1.
    if (firm.a_openState == 1) firm.a_lastOpenMonth = month;
    firm.ReviewSaleOffers();
    firm.m_incomeBook.TrimHistory(month - kBookMonthsKept, year - kBookYearsKept);
  }
  // Doable flags are recomputed after the month's changes to the jobs.
  UpdateJobsDoable();
}

void FirmM::UpdateJobsDoable() {
  // The checks change no job but its doable flag: the jobs are read in place.
  for (auto& [id, firm] : m_firms) {
    for (const auto& [jobID, job] : firm.m_jobs) ChangeFirmJobIDDoable(id, job);
  }
}

// The problems are checked from the passed job before the existence check. The flag becomes 1 only
// when no problem at all is reported.
void FirmM::ChangeFirmJobIDDoable(int firmID, const JobStack& job) {
  FirmStack* firm = Find(firmID);
  if (!firm || !m_infoGen.a_xmlSheets) return;
  std::list<ActionProblem> problems;
  std::vector<AssetStack> assets;
  std::vector<ObjInfo> inputs;
  const XMLInfo record = m_infoGen.a_xmlSheets->GetJobInfo(false, ObjInfo(job.a_jobInfoID));
  CheckWorkProblems(firmID, record, problems, assets, inputs, Remaining(job));
  if (firm->m_jobs.count(job.a_jobID) == 0) {
    DebugLogInt("WARNING: ChangeFirmJobIDDoable not found", job.a_jobID);
    return;
  }
  firm->m_jobs[job.a_jobID].a_jobDoable = problems.empty() ? 1 : 0;
}

// This collects three kinds of problem: no remaining hours (below 1), a missing asset for each
// required tag, and each input shortage text. It also fills assets with the serving assets and
// inputs with the job's inputs for the caller.
void FirmM::CheckWorkProblems(int firmID, const XMLInfo& job, std::list<ActionProblem>& problems,
                              std::vector<AssetStack>& assets, std::vector<ObjInfo>& inputs, int remainingHours) {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (remainingHours < 1 && sheets) problems.push_back(ActionProblem{sheets->Translate("noWorkHoursRemaining")});
  assets = CheckJobAssets(firmID, job, problems);
  const FirmStack* firm = Find(firmID);
  if (!firm) return;
  std::vector<std::string> shortages;
  inputs = firm->GetJobInputs(job, shortages);
  for (const std::string& text : shortages) problems.push_back(ActionProblem{text});
}

// For each ASSETTAG need, the first asset in condition above 0 whose power tags include the need
// serves it. The same asset may serve several needs. The text for an unmet need is padded with the
// needed amount.
std::vector<AssetStack> FirmM::CheckJobAssets(int firmID, const XMLInfo& job, std::list<ActionProblem>& problems) {
  std::vector<AssetStack> serving;
  const FirmStack* firm = Find(firmID);
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!firm || !sheets) return serving;
  const std::vector<ObjInfo> needs =
      sheets->GetCachedSubList(firm->a_businessObjInfoID, job.GetObjInfoID(), "SPECIAL", "ASSETTAG");
  for (const ObjInfo& need : needs) {
    bool met = false;
    for (const auto& [key, asset] : firm->m_stock.m_assets) {
      if (asset.a_condition <= 0.0f) continue;
      const std::vector<ObjInfo> power = sheets->GetCachedObjInfoList(asset.a_objInfo.a_objInfoID, "tags", "power");
      const bool carries = std::any_of(power.begin(), power.end(),
                                       [&need](const ObjInfo& entry) { return entry.a_objInfoID == need.a_objInfoID; });
      if (!carries) continue;
      serving.push_back(asset);
      met = true;
      break;
    }
    if (met) continue;
    const std::string name = sheets->GetTagInfo(false, ObjInfo(need.a_objInfoID)).GetName();
    problems.push_back(ActionProblem{PadTextToWidth(sheets->Translate("noObjectAvailable", "OBJECTNAME", name),
                                                    std::to_string(need.a_amount))});
  }
  return serving;
}

PlayerAction FirmM::MakeWorkAction(int personID, int firmID, std::list<ActionProblem>& problems,
                                   const JobStack& job) {
  PlayerAction action;
  PeopleM* people = m_infoGen.a_peopleM;
  const FirmStack* firm = Find(firmID);
  // A default PlayerAction comes back when a manager, the firm or the person is missing.
  if (!people || !firm || !m_infoGen.a_xmlSheets || !people->GetPerson(personID, false)) return action;
  const XMLInfo record = m_infoGen.a_xmlSheets->GetJobInfo(false, ObjInfo(job.a_jobInfoID));
  if (people->m_actionFact) {
    people->m_actionFact->CheckActionPersonRequirements(record, problems, people->GetPerson(personID, false));
  }
  std::vector<AssetStack> assets;
  std::vector<ObjInfo> inputs;
  CheckWorkProblems(firmID, record, problems, assets, inputs, Remaining(job));
  if (people->m_actionFact) {
    ActionCheckOptions options;
    // Money is not checked for work.
    options.checkMoney = false;
    action = people->m_actionFact->CheckActionRequirements(personID, job.a_jobInfoID, firm->a_siteID, job.a_jobID,
                                                           &problems, 0, kWorkActionHours, 0, firmID, "ActionWork",
                                                           options);
  }
  // The firm id is set on every action built here, whether or not problems were found.
  action.a_actionFirmID = firmID;
  return action;
}

// Extras are the business's incomeGen entries whose id equals the job's record id, and more than
// one may match.
std::vector<ObjInfo> FirmM::GetJobExtras(const XMLInfo& business, const JobStack& job) const {
  std::vector<ObjInfo> extras;
  if (!m_infoGen.a_xmlSheets) return extras;
  for (const ObjInfo& entry :
       m_infoGen.a_xmlSheets->GetCachedObjInfoList(business.GetObjInfoID(), "jobExtras", "incomeGen")) {
    if (entry.a_objInfoID == job.a_jobInfoID) extras.push_back(entry);
  }
  return extras;
}

// The upper bound counts every product with no chance roll. It uses 0.4 × reputation + 0.7 as the
// reputation factor, 1 plus the summed salesMod floored at 0, and a modifier floored at 0. For
// example, reputation 0.5 gives 0.9, and salesMod 0.2 turns a 4000 product into 4000 × 0.9 × 1.2 =
// 4320.
long long FirmM::GetMostJobRevenue(const FirmStack& firm, const JobStack& job, int hours) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets || !m_infoGen.a_economyM) return 0;
  const XMLInfo business = sheets->GetBusinessInfo(false, ObjInfo(firm.a_businessObjInfoID));
  const double reputation = static_cast<double>(firm.m_brandReputation * 0.4f + 0.7f);
  float activities = 0.0f;
  for (const ObjInfo& activity : firm.m_activities) {
    activities += sheets->GetTagInfo(false, ObjInfo(activity.a_objInfoID)).GetFloat("branding", "salesMod");
  }
  const double sales = 1.0 + static_cast<double>(std::max(0.0f, activities));
  const double modifier =
      m_infoGen.a_gameData ? static_cast<double>(m_infoGen.a_gameData->a_customData.a_businessRevenueModifier) : 1.0;
  long long total = 0;
  // Every product taken, each compounded as GetJobRevenue compounds them.
  for (const ObjInfo& entry : GetJobExtras(business, job)) {
    const long long price =
        m_infoGen.a_economyM->GetInflatedPrice(business, SaturatingMul(std::max(0, hours), entry.a_amount));
    // The running total is multiplied again for each product, so earlier products compound.
    total = CentsTimes(CentsTimes(CentsTimes(SaturatingAdd(total, std::max(0LL, price)), reputation), sales),
                       std::max(0.0, modifier));
  }
  return total;
}

// Each product counts only if its chance roll succeeds, and reputation comes from
// GetReputationPayoutFactor rather than the linear factor of GetMostJobRevenue.
long long FirmM::GetJobRevenue(int firmID, const XMLInfo& business, const JobStack& job, int hours) {
  const float reputation = GetReputationPayoutFactor(firmID);
  // The branding activities lift sales as the firm panel's income estimate
  // shows them: after the reputation, before the game's revenue modifier.
  const FirmStack* firm = Find(firmID);
  const float sales = 1.0f + (firm ? firm->GetActivitiesSalesMod() : 0.0f);
  const float modifier = m_infoGen.a_gameData ? m_infoGen.a_gameData->a_customData.a_businessRevenueModifier : 1.0f;
  if (!m_infoGen.a_randGen || !m_infoGen.a_economyM) return 0;
  RandUnit& stream = m_infoGen.a_randGen->GetStream(kRandPeople);
  long long total = 0;
  for (const ObjInfo& entry : GetJobExtras(business, job)) {
    // A product whose roll fails adds nothing and leaves the total unmultiplied.
    if (!stream.Chance(entry.a_probability)) continue;
    const long long price =
        m_infoGen.a_economyM->GetInflatedPrice(business, static_cast<long long>(hours) * entry.a_amount);
    // Each product cut to the cent, as the firm panel's income estimate shows it.
    const long long reputed = CentsTimes(total + price, static_cast<double>(reputation));
    const long long sold = CentsTimes(reputed, static_cast<double>(sales));
    total = CentsTimes(sold, static_cast<double>(modifier));
  }
  return total;
}
