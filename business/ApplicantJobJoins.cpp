#include "business/ApplicantJobJoins.h"

#include "business/JobM.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"

namespace {

constexpr int kFullTimeType = 1;
constexpr int kFullTimeHours = 160;

}  // namespace

int RollApplicantEmploymentType(const InfoGen& /*infoGen*/, const XMLInfo& /*job*/) { return kFullTimeType; }

int GetApplicantMonthlyHours(const InfoGen& /*infoGen*/, const XMLInfo& job, int /*type*/) {
  const float multiplier = job.GetFloat("employment", "hoursXer");
  if (multiplier == 0.0f) return kFullTimeHours;
  return static_cast<int>(static_cast<float>(kFullTimeHours) * multiplier);
}

IncomeSt MakeApplicantExperience(const InfoGen& infoGen, int ageMonths, const XMLInfo& job) {
  IncomeSt book;
  if (!infoGen.a_jobM || !infoGen.a_xmlSheets) return book;
  std::vector<ObjInfo> chain;
  int monthsUsed = 0;
  infoGen.a_jobM->MakeJobExperience(book, ageMonths, job, chain, monthsUsed, true);
  // Until the walk through courses and earlier jobs books it, an applicant
  // brings exactly the experience the job asks for.
  for (const ObjInfo& entry : infoGen.a_xmlSheets->GetObjInfoListWithGroups(job, 0, "requires", "xpReq")) {
    if (entry.a_amount > 0) book.AddIncome(entry.a_objInfoID, 0, static_cast<double>(entry.a_amount));
  }
  return book;
}

long long GetApplicantOfferedWage(const InfoGen& infoGen, int jobRecordID, const IncomeSt& /*experience*/,
                                  int /*seed*/) {
  return infoGen.a_jobM ? infoGen.a_jobM->GetJobBasePay(jobRecordID) : 0;
}
