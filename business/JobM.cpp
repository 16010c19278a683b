#include "business/JobM.h"

#include <algorithm>

#include "core/RandGen.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "finance/EconomyM.h"

void JobM::MakeJobExperience(IncomeSt& /*book*/, int ageMonths, const XMLInfo& job, std::vector<ObjInfo>& qualifying,
                             int& monthsWorked, bool /*gain*/) {
  const int workingAge = m_infoGen.a_xmlSheets
                             ? static_cast<int>(m_infoGen.a_xmlSheets->GetGameplayConstant("gameplay", "workingAge"))
                             : 0;
  monthsWorked = std::clamp(ageMonths - workingAge * 12, 0, 240);
  qualifying.push_back(job.a_objInfo);
}

int JobM::RandomStartXP(const ObjInfo& entry, bool random) {
  if (!random || !m_infoGen.a_randGen) return static_cast<int>(entry.a_amount);
  return static_cast<int>(500.0 + 60.0 * m_infoGen.a_randGen->GetStream(kRandPeople).RandStandardNormal());
}

float JobM::GetPayRatio(long long payPerHour, const IncomeSt& /*experience*/, int jobID) const {
  if (!m_infoGen.a_xmlSheets) return 1.0f;
  const float base = m_infoGen.a_xmlSheets->GetJobInfo(false, ObjInfo(jobID)).GetFloat("employment", "money");
  return base == 0.0f ? 1.0f : static_cast<float>(payPerHour) / base;
}

long long JobM::GetJobBasePay(int jobID) const {
  if (!m_infoGen.a_xmlSheets || !m_infoGen.a_economyM) return 0;
  const XMLInfo job = m_infoGen.a_xmlSheets->GetJobInfo(true, ObjInfo(jobID));
  return m_infoGen.a_economyM->GetInflatedValue(job, "employment", "money");
}

bool JobM::PersonHasJobOf(int personID, const std::vector<ObjInfo>& jobRecords) const {
  const auto held = m_personJobs.find(personID);
  if (held == m_personJobs.end()) return false;
  return std::any_of(held->second.begin(), held->second.end(), [&jobRecords](const JobStack& job) {
    return std::any_of(jobRecords.begin(), jobRecords.end(),
                       [&job](const ObjInfo& entry) { return entry.a_objInfoID == job.a_jobObjInfoID; });
  });
}
