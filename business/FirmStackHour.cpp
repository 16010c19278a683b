// A firm's hour: bought-in hours, automatic purchases, the premises'
// consumption, and each staff member's hour of work turned into output,
// sales and follow-on work. Money waits in the pending maps until the firm
// settles.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "business/FirmM.h"
#include "business/FirmStack.h"
#include "business/FirmTypes.h"
#include "business/JobM.h"
#include "business/StaffStack.h"
#include "core/CheckedMath.h"
#include "core/RandUnit.h"
#include "core/XMLSheets.h"
#include "finance/EconomyM.h"
#include "finance/MoneyType.h"
#include "finance/PFM.h"
#include "finance/RestateM.h"
#include "people/RelationM.h"

namespace {

// An outsourced job is bought in only while staff on its record hold at most 10 hours in all.
constexpr int kOutsourceStaffHourLimit = 10;
// Firm ids offset the tick, so firms spread their purchases over the period: firm 5 buys at ticks
// 19, 43 and so on.
constexpr int kAutoPurchasePeriod = 24;
constexpr int kPremisesConsumptionPeriod = 91;
// The standard deviation of a sale is 12.5% of its expected revenue, so 800 expected gives a
// deviation of 100.
constexpr double kSalesDeviation = 0.125;

// Allowed plus overtime less worked; zero or less means the job is full for the month.
int HoursLeft(const JobStack& job) { return job.a_jobHoursAllowed + job.a_jobHoursOvertime - job.a_jobHoursWorked; }

}  // namespace

void FirmStack::Hour() {
  // A firm held by the manager does nothing until it is set up. Outside the manager the hour still
  // runs.
  if (InManager() && !IsSetUp()) return;
  // Copies of the jobs bought in, taken before any is bought: buying in an
  // hour may add jobs. Most hours buy none, and copy no job and no staff.
  std::vector<std::pair<int, JobStack>> jobs;
  for (const auto& [id, job] : m_jobs) {
    if (job.a_jobOutsourced > 0 && HoursLeft(job) > 0) jobs.emplace_back(id, job);
  }
  std::list<StaffStack> staff;
  if (!jobs.empty() && m_infoGen.a_relationM) {
    const auto found = m_infoGen.a_relationM->m_staff.find(a_firmID);
    if (found != m_infoGen.a_relationM->m_staff.end()) staff = found->second;
  }
  // Each qualifying job buys exactly one hour per call, and its cost waits in the pending expenses
  // until settlement.
  for (const auto& [id, job] : jobs) {
    int staffHours = 0;
    for (const StaffStack& member : staff) {
      if (member.a_staffJobObjInfoID == job.a_jobInfoID) staffHours += member.a_staffHours;
    }
    if (staffHours > kOutsourceStaffHourLimit) continue;
    const long long cost = m_infoGen.a_economyM ? m_infoGen.a_economyM->GetOutsourceCost(job.a_jobInfoID) : 0;
    m_pendingExpense[kMoneyTypeOutsourced] = AddMoney(m_pendingExpense[kMoneyTypeOutsourced], cost);
    if (m_infoGen.a_firmM) {
      m_infoGen.a_firmM->GenerateFirmJobs(a_firmID, id, 1);
    } else {
      GenerateJobs(id, 1);
    }
  }
  const long long tick = TickCount() + a_firmID;
  if (tick % kAutoPurchasePeriod == 0) AutoPurchaseInventory();
  if (tick % kPremisesConsumptionPeriod == 0 && m_infoGen.a_restateM) {
    m_infoGen.a_restateM->AddPassiveConsumption(a_houseStackID, m_stock);
  }
}

// Each matching job that has hours left and is doable takes one staff hour. A member tied to two
// such jobs therefore spends 2 hours in one call.
bool FirmStack::StaffWorked(StaffStack& staff) {
  bool worked = false;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  RandUnit* stream = Stream();
  // Ids first: the output of one job may add jobs to the map.
  std::vector<int> jobIDs;
  for (const auto& [id, job] : m_jobs) {
    if (job.a_jobInfoID == staff.a_staffJobObjInfoID) jobIDs.push_back(id);
  }
  for (int id : jobIDs) {
    const auto it = m_jobs.find(id);
    if (it == m_jobs.end() || HoursLeft(it->second) <= 0 || it->second.a_jobDoable == 0) continue;
    // This is a copy, since the output and inputs below may change the jobs map.
    const JobStack job = it->second;
    worked = true;
    staff.a_staffHours -= 1;
    staff.a_currentJobID = id;
    if (sheets && stream) {
      for (const ObjInfo& gain : sheets->GetCachedObjInfoList(job.a_jobInfoID, "action", "xpGain")) {
        if (stream->Chance(gain.a_probability)) {
          staff.m_staffExperience.AddIncome(gain.a_objInfoID, MonthIndex(), static_cast<double>(gain.a_amount));
        }
      }
    }
    JobM* jobs = m_infoGen.a_jobM;
    // Output is the rolled hours plus one, and just 1 with no job manager; efficiency falls back
    // to 1.0.
    const int output = jobs ? jobs->RollWorkHour(job, staff.m_staffExperience, a_firmID) + 1 : 1;
    const float efficiency = jobs ? jobs->GetJobEfficiency(job.a_jobInfoID, staff.m_staffExperience) : 1.0f;
    // Output is booked first, then the inputs for that many output hours are used, then the job's
    // assets are worn.
    GenerateJobs(id, output);
    UseJobInputs(id, output);
    UseJobAssets(id);
    if (stream && stream->Chance(kJobReputationChance)) {
      ApplyJobReputation(efficiency, id);
    }
    m_infoGen.View().MarkDirty(ViewKind::FirmRow, staff.a_firmID, staff.a_charID);
  }
  return worked;
}

void FirmStack::GenerateJobs(int jobID, int hours) {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  RandUnit* stream = Stream();
  const JobStack job = GetJob(jobID);
  const int record = job.a_jobInfoID;
  // When a contract takes hours, only the taken hours count as worked. With 8 hours of output and
  // 5 taken, 5 are worked and the other 3 are neither sold nor carried over.
  const auto [contractID, taken] = AddContractWork(record, hours);
  if (taken > 0) hours = taken;
  ChangeJobIDHoursWorked(jobID, hours);
  if (taken > 0) {
    AddContractFollowOnHours(contractID, record, hours);
  } else {
    const long long revenue =
        m_infoGen.a_firmM ? m_infoGen.a_firmM->GetJobRevenue(a_firmID, Business(), job, hours) : 0;
    if (revenue != 0 && stream) {
      // Sales are drawn around the expected revenue and land in pending income, not in the finance
      // book.
      const double drawn = stream->RandNormal(static_cast<double>(revenue),
                                              std::fabs(static_cast<double>(revenue)) * kSalesDeviation);
      long long& sales = m_pendingIncome[kMoneyTypeBusinessSales];
      sales = AddMoney(sales, MoneyFromDouble(drawn));
    }
    if (sheets && stream) {
      for (const ObjInfo& entry : sheets->GetCachedSubList(a_businessObjInfoID, record, "SPECIAL", "JOBGEN")) {
        if (!stream->Chance(entry.a_probability)) continue;
        // JOBGEN follow-ons add hours × amount, truncated, to the allowed hours of their record.
        AddJobHoursAllowed(entry.a_objInfoID, static_cast<int>(hours * entry.a_amount));
      }
    }
  }
  // The fit-out counter grows by 1 per call, whatever the hours.
  a_accumulatedFitoutHours += 1;
  m_infoGen.View().MarkDirty(ViewKind::FirmIncome, a_firmID);
}

void FirmStack::SettleAccounts() {
  PFM* pfm = m_infoGen.a_pfm;
  // Without a finance manager the pending sums stay in place until a later settlement.
  if (!pfm) return;
  // Copies: the bookings come back into the firm's own book through the manager.
  const std::map<int, long long> income = std::exchange(m_pendingIncome, {});
  const std::map<int, long long> expense = std::exchange(m_pendingExpense, {});
  for (const auto& [type, amount] : income) pfm->AddTransaction(amount, type, true, a_firmID, 0);
  // Expenses are stored positive and booked negated.
  for (const auto& [type, amount] : expense) pfm->AddTransaction(-amount, type, true, a_firmID, 0);
}
