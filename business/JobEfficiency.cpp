// How able a worker is at a job, from the experience of the stats the job
// trains, and what that means for output, pay and expected performance.
#include <algorithm>

#include "business/FirmM.h"
#include "business/JobM.h"
#include "business/JobTypes.h"
#include "core/CheckedMath.h"
#include "core/RandGen.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "finance/EconomyM.h"
#include "people/Person.h"

namespace {

// A zero in the sheet counts as unset, so a threshold cannot be set to 0.
float OrDefault(float value, float fallback) { return value == 0.0f ? fallback : value; }

// The least a firm's furnishing and fit-out leave of a worker's efficiency.
constexpr float kMinFurnishFactor = 0.35f;
constexpr float kMinFitoutFactor = 0.5f;

}  // namespace

// The constants are read once and cached; without sheets the default-constructed constants are
// cached and kept even if sheets appear later.
const JobM::WorkConstants& JobM::GetWorkConstants() const {
  if (!m_workConstants) {
    WorkConstants constants;
    if (const XMLSheets* sheets = m_infoGen.a_xmlSheets) {
      constants.minEfficiency = sheets->GetGameplayConstant("work", "minEfficiency");
      constants.subOffset = sheets->GetGameplayConstant("work", "subEfficiencyOffset");
      constants.offset = sheets->GetGameplayConstant("work", "efficiencyOffset");
      constants.superOffset = sheets->GetGameplayConstant("work", "superEfficiencyOffset");
    }
    m_workConstants = constants;
  }
  return *m_workConstants;
}

// Each band's share is taken over its whole threshold, not over the band's
// width, so the efficiency jumps where a band begins.
float JobM::GetStatEfficiency(int statID, float points) const {
  // Sheets must be present: the pointer is dereferenced without a check.
  const XMLSheets& sheets = *m_infoGen.a_xmlSheets;
  const WorkConstants& c = GetWorkConstants();
  const float sub = OrDefault(sheets.GetCachedFloat(statID, "stats", "subEffective"), kDefaultSubEffective);
  const float effective = OrDefault(sheets.GetCachedFloat(statID, "stats", "effective"), kDefaultEffective);
  const float super = OrDefault(sheets.GetCachedFloat(statID, "stats", "superEffective"), kDefaultSuperEffective);
  // With sub 10 and effective 50, 9 points give 0.9 × subOffset + minEfficiency, while 10 points
  // give 0.2 × offset on top of minEfficiency + subOffset.
  if (points < sub) return points / sub * c.subOffset + c.minEfficiency;
  if (points < effective) return points / effective * c.offset + c.minEfficiency + c.subOffset;
  if (points < super) return points / super * c.superOffset + c.minEfficiency + c.subOffset + c.offset;
  return c.minEfficiency + c.subOffset + c.offset + c.superOffset;
}

// The mean of the efficiencies of the stats the job trains, each weighted by amount × probability:
// weights 2 and 1 with efficiencies 0.9 and 1.2 give 1.0. No sheets or no stats give 1.
float JobM::GetJobEfficiency(int jobInfoID, const IncomeSt& experience) const {
  if (!m_infoGen.a_xmlSheets) return 1.0f;
  const std::vector<ObjInfo> stats = m_infoGen.a_xmlSheets->GetCachedObjInfoList(jobInfoID, "action", "xpGain");
  if (stats.empty()) return 1.0f;
  float weighted = 0.0f;
  float weights = 0.0f;
  for (const ObjInfo& stat : stats) {
    const float weight = static_cast<float>(stat.a_amount) * stat.a_probability;
    const auto points = static_cast<float>(experience.GetBalance(stat.a_objInfoID));
    weighted += GetStatEfficiency(stat.a_objInfoID, points) * weight;
    weights += weight;
  }
  return weighted / (weights == 0.0f ? 1.0f : weights);
}

// Efficiency below 1 loses an hour with chance 1 − efficiency, above 1 gains one with chance
// efficiency − 1: 0.7 loses an hour 30% of the time. At exactly 1 or without a generator nothing
// changes.
int JobM::RollWorkHour(const JobStack& job, const IncomeSt& experience, int firmID) {
  float efficiency = GetJobEfficiency(job.a_jobInfoID, experience);
  if (firmID > 0) efficiency *= FirmOutputFactor(firmID, job.a_jobInfoID);
  const float d = efficiency - 1.0f;
  if (d == 0.0f || !m_infoGen.a_randGen) return 0;
  RandUnit& stream = m_infoGen.a_randGen->GetStream(kRandPeople);
  if (d < 0.0f) return stream.Chance(-d) ? -1 : 0;
  return stream.Chance(d) ? 1 : 0;
}

// Poor furnishing or fit-out slows a worker, but never below a floor: a bare
// room still gets some work done.
float JobM::FirmOutputFactor(int firmID, int jobInfoID) const {
  // At worst 0.35 × 0.5 = 0.175 of the worker's efficiency remains.
  const auto [furnishing, fitout] = GetFirmOutputFactors(firmID, jobInfoID);
  return furnishing * fitout;
}

std::pair<float, float> JobM::GetFirmOutputFactors(int firmID, int jobInfoID) const {
  // Without a manager or the firm, output is not slowed.
  if (!m_infoGen.a_firmM) return {1.0f, 1.0f};
  const auto found = m_infoGen.a_firmM->m_firms.find(firmID);
  if (found == m_infoGen.a_firmM->m_firms.end()) return {1.0f, 1.0f};
  const FirmStack& firm = found->second;
  const auto furnish = firm.m_jobFurnishEfficiency.find(jobInfoID);
  // A job missing from the firm's furnishing map counts as 0 and so takes the floor.
  const float furnishing = furnish == firm.m_jobFurnishEfficiency.end() ? 0.0f : furnish->second;
  return {std::max(kMinFurnishFactor, furnishing), std::max(kMinFitoutFactor, firm.a_firmFitoutEfficiency)};
}

// Agreed pay over base pay scaled by skill: base 2,000 and factor 1.25 expect 2,500, so 3,000
// agreed gives 1.2; a non-positive expectation gives 1.
float JobM::GetPayRatio(long long agreedPay, const IncomeSt& experience, int jobInfoID) const {
  const long long base = GetJobBasePay(jobInfoID);
  const float factor = SkillPayFactor(GetJobEfficiency(jobInfoID, experience));
  const long long expected = MoneyFromDouble(static_cast<double>(base) * static_cast<double>(factor));
  if (expected <= 0) return 1.0f;
  return static_cast<float>(static_cast<double>(agreedPay) / static_cast<double>(expected));
}

float JobM::GetBasePerformance(const JobStack& job, const IncomeSt& experience) const {
  const float ratio = GetPayRatio(job.a_jobAgreedPayCents, experience, job.a_jobInfoID);
  const float industry =
      m_infoGen.a_economyM ? m_infoGen.a_economyM->GetIndustryModifier(job.a_jobInfoID, 1.0f) : 0.0f;
  // Pay ratio 1.2 with economy factor and industry modifier 0 gives 0.55; without an economy
  // manager the industry term is 0.
  return 0.5f + 0.25f * (ratio - 1.0f) - 0.25f * GetEconomyFactor() - industry;
}

float JobM::GetHourPerformanceGain(const JobStack& job, const Person& person) const {
  const float efficiency = GetJobEfficiency(job.a_jobInfoID, person.m_experience.m_experienceBook);
  // The gain grows with the worker's job efficiency and is scaled by a factor of the job's current
  // performance.
  return efficiency * kPerformanceGainPerHour * GetPerformanceGainFactor(job.a_jobPerformance);
}
