/*
 * Rolls whether one work hour of a job gives an extra (+1), a missing (-1) or a plain (0) output
 * hour: the worker's efficiency, scaled at a known firm by its furnishing and fit-out floors, is
 * turned into a chance drawn from the people random stream.
 */
#include "business/FirmJobJoins.h"

#include <algorithm>

#include "business/FirmM.h"
#include "business/JobM.h"
#include "core/RandGen.h"
#include "core/RandUnit.h"

float GetFirmJobEfficiency(const InfoGen& infoGen, int jobRecordID, const IncomeSt& experience) {
  // Without a jobs manager every worker counts as fully able, 1.0.
  return infoGen.a_jobM ? infoGen.a_jobM->GetJobEfficiency(jobRecordID, experience) : 1.0f;
}

int RollWorkHour(const InfoGen& infoGen, const JobStack& job, const IncomeSt& experience, int firmID) {
  float efficiency = GetFirmJobEfficiency(infoGen, job.a_jobInfoID, experience);
  if (firmID > 0 && infoGen.a_firmM) {
    const auto firm = infoGen.a_firmM->m_firms.find(firmID);
    if (firm != infoGen.a_firmM->m_firms.end()) {
      const auto furnish = firm->second.m_jobFurnishEfficiency.find(job.a_jobInfoID);
      const float furnishing = furnish == firm->second.m_jobFurnishEfficiency.end() ? 0.0f : furnish->second;
      // Example: a job with no furnishing entry counts 0, floored to 0.35, so efficiency 1.0
      // becomes 0.35; a fit-out of 0.2 is floored to 0.5, giving 0.175, a 0.825 chance of -1.
      efficiency *= std::max(0.35f, furnishing);
      efficiency *= std::max(0.5f, firm->second.a_firmFitoutEfficiency);
    }
  }
  const float difference = efficiency - 1.0f;
  // Exactly 1.0 efficiency, or no random generator, never draws.
  if (difference == 0.0f || !infoGen.a_randGen) return 0;
  RandUnit& stream = infoGen.a_randGen->GetStream(kRandPeople);
  // A shortfall draws -1 with its size as chance; an excess draws +1 the same way.
  if (difference < 0.0f) return stream.Chance(-difference) ? -1 : 0;
  return stream.Chance(difference) ? 1 : 0;
}
