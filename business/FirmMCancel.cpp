// A household firm walks away from an active contract: the hours it still
// owed count as worked, it gets no final payout, and its brand takes the
// reputation change the player was shown.
#include "business/ContractStack.h"
#include "business/FirmM.h"
#include "business/FirmTypes.h"
#include "core/GameView.h"

namespace firm_cancel {

// A contract on track throughout has gathered this much progress at its end.
constexpr float kOnTrackProgress = 0.1f;

}  // namespace firm_cancel

float FirmM::GetCancelReputationChange(int firmID, int contractID) const {
  return GetFirmContract(firmID, contractID).GetTotalProgress() - firm_cancel::kOnTrackProgress;
}

bool FirmM::CancelContract(int firmID, int contractID, float reputationChange) {
  FirmStack* firm = Find(firmID);
  if (!firm) return false;
  const auto active = firm->m_activeContracts.find(contractID);
  // A contract that ended or was cancelled since the question was asked
  // changes nothing: no hours, no reputation.
  if (active == firm->m_activeContracts.end()) {
    GetFirmContract(firmID, contractID);  // logs the missing contract
    return false;
  }
  const ContractStack contract = active->second;
  for (const auto& [jobRecordID, hours] : contract.GetRemainingHoursByJob()) {
    const int jobID = firm->GetJobByInfoID(jobRecordID).a_jobID;
    if (jobID == 0 || hours <= 0) continue;
    firm->ChangeJobIDHoursWorked(jobID, hours);
    m_infoGen.View().MarkDirty(ViewKind::FirmRow, firmID, jobID);
  }
  firm->FinishContract(contract, false);
  if (reputationChange != 0.0f) firm->ChangeBrandReputation(reputationChange, kBrandSourceContractCancelled);
  return true;
}
