// The firm manager's side of contracts: their price, accepting an offer,
// milestone payouts and lookups.
#include "business/FirmM.h"
#include "business/FirmTypes.h"
#include "business/UtilityCosts.h"
#include "core/CheckedMath.h"
#include "core/DebugLog.h"
#include "core/XMLSheets.h"
#include "finance/EconomyM.h"
#include "finance/MoneyType.h"
#include "finance/PFM.h"
#include "world/GameData.h"

// A job counts as a contract job when its record lists at least one work/contract entry.
bool IsContractJob(const XMLInfo& job) { return !ReadObjInfoList(job, "work", "contract").empty(); }

// Active contracts are searched before offered ones. A miss logs an error and returns a default
// ContractStack, which CancelContract calls only for that log.
ContractStack FirmM::GetFirmContract(int firmID, int contractID) const {
  if (const FirmStack* firm = Find(firmID)) {
    for (const auto* contracts : {&firm->m_activeContracts, &firm->m_offeredContracts}) {
      const auto it = contracts->find(contractID);
      if (it != contracts->end()) return it->second;
    }
  }
  DebugLogInt("ERROR: Contract not found with ID", contractID);
  return ContractStack{};
}

// For the given hours of one job, this adds the job's inflated hourly pay to wages, each INPUT
// ware's price times amount times probability to inputs, and the job's utility cost to utilities.
// Sheets and economy are dereferenced without checks, so callers must have them, as
// GetContractPayout checks.
void FirmM::AddJobCosts(const XMLInfo& business, int jobRecordID, double hours, ContractCosts& costs) {
  XMLSheets& sheets = *m_infoGen.a_xmlSheets;
  const EconomyM& economy = *m_infoGen.a_economyM;
  const XMLInfo job = sheets.GetJobInfo(false, ObjInfo(jobRecordID));
  const long long pay = economy.GetInflatedPrice(job, MoneyFromDouble(job.GetFloat("employment", "money")));
  costs.wages = MoneyFromDouble(static_cast<double>(costs.wages) + static_cast<double>(pay) * hours);
  for (const ObjInfo& input : sheets.GetCachedSubList(business.GetObjInfoID(), jobRecordID, "SPECIAL", "INPUT")) {
    const XMLInfo ware = sheets.GetWareInfo(false, ObjInfo(input.a_objInfoID));
    const long long price = economy.GetInflatedPrice(ware, TruncateToInt(ware.GetFloat("shop", "money")));
    // The price is negative (what a buyer pays), so a used ware raises the contract's worth.
    costs.inputs = MoneyFromDouble(static_cast<double>(costs.inputs) + static_cast<double>(input.a_amount) *
                                                                           -static_cast<double>(price) *
                                                                           input.a_probability * hours);
  }
  const long long utilities = JobConsumptionCost(m_infoGen.a_xmlSheets, m_infoGen.a_cityCatalogue, business, job);
  costs.utilities = MoneyFromDouble(static_cast<double>(costs.utilities) + static_cast<double>(utilities) * hours);
}

// Monthly wages, inputs and utilities are each multiplied by their gameplay multiplier and summed.
// The sum is then multiplied by the contract length in months and the revenue modifier. For
// example, multipliers 1.5, 1.2 and 1 on 100000, 20000 and 5000 give 179000 a month, and over 6
// months at modifier 1 that is 1074000.
long long FirmM::GetContractPayout(int firmID, const ContractStack& contract) {
  const FirmStack* firm = Find(firmID);
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!firm || !sheets || !m_infoGen.a_economyM) return 0;
  const XMLInfo business = sheets->GetBusinessInfo(false, ObjInfo(firm->a_businessObjInfoID));
  ContractCosts costs;
  for (const auto& [jobID, hours] : contract.m_monthlyJobHours) {
    AddJobCosts(business, jobID, hours, costs);
    // CONTRACTANYGEN sub-jobs are costed too, with hours scaled by amount times probability for
    // each hour of the parent job. For example, 2 × 0.5 over 40 hours counts 40 sub-job hours.
    for (const ObjInfo& sub : sheets->GetCachedSubList(business.GetObjInfoID(), jobID, "SPECIAL", "CONTRACTANYGEN")) {
      const double perHour = static_cast<double>(sub.a_amount) * sub.a_probability;
      AddJobCosts(business, sub.a_objInfoID, perHour * hours, costs);
    }
  }
  long long payout = MoneyFromDouble(static_cast<double>(costs.wages) *
                                     sheets->GetGameplayConstant("business", "contractJobHoursPayoutXer"));
  payout = MoneyFromDouble(static_cast<double>(payout) +
                           static_cast<double>(costs.inputs) *
                               sheets->GetGameplayConstant("business", "contractInventoryPayoutXer"));
  payout = MoneyFromDouble(static_cast<double>(payout) +
                           static_cast<double>(costs.utilities) *
                               sheets->GetGameplayConstant("business", "contractUtilityPayoutXer"));
  const float modifier = m_infoGen.a_gameData ? m_infoGen.a_gameData->a_customData.a_businessRevenueModifier : 1.0f;
  return MoneyFromDouble(static_cast<double>(payout) * contract.a_contractLengthMonths * modifier);
}

void FirmM::AcceptContract(int firmID, const ContractStack& offer) {
  FirmStack* firm = Find(firmID);
  if (!firm) return;
  // The offer may be the one held in the offers about to lose it.
  const ContractStack contract = offer;
  firm->m_activeContracts[contract.a_contractID] = contract;
  firm->m_offeredContracts.erase(contract.a_contractID);
  // Each acceptance adds 3 to the weighting kept for this contract's info id.
  firm->a_contractWeighting[contract.a_contractInfoID] += 3.0f;
  // Assets are refreshed and jobs pruned only after the contract moves into the active map.
  RefreshFirmAssets(firmID);
  firm->PruneJobs();
}

// A milestone pays when the months elapsed are a multiple of kMilestoneMonths, which includes 0
// elapsed. It does not pay once no months remain. For example, with a period of 3 it pays at 0, 3
// and 6 but not in the final month.
void FirmM::PayMilestones(FirmStack& firm, int month) {
  for (auto& [id, contract] : firm.m_activeContracts) {
    const int elapsed = contract.GetMonthsElapsed(month);
    if (elapsed % kMilestoneMonths != 0 || contract.GetMonthsRemaining(month) == 0) continue;
    // The remaining payout is lowered even when there is no finance manager to book the payment.
    contract.a_contractRemainingPayout =
        SubMoney(contract.a_contractRemainingPayout, contract.a_contractMilestonePayout);
    if (m_infoGen.a_pfm) {
      m_infoGen.a_pfm->AddTransaction(contract.a_contractMilestonePayout, kMoneyTypeContractPayout, true, firm.a_firmID,
                                      0);
    }
  }
}
