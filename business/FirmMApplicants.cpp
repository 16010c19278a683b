// Applicants for the jobs of the household's firms and their hiring.
#include <algorithm>
#include <list>

#include "actions/ActionFact.h"
#include "business/FirmM.h"
#include "business/JobM.h"
#include "core/CheckedMath.h"
#include "core/RandGen.h"
#include "core/XMLSheets.h"
#include "finance/EconomyM.h"
#include "finance/PFM.h"
#include "people/PeopleM.h"
#include "people/RelationM.h"
#include "world/Counter.h"
#include "world/GameData.h"

namespace {

// Each job gets this many draws. A draw that fails the job's requirements adds nobody, so a list
// can hold fewer applicants than this, down to none.
constexpr int kApplicantDraws = FirmM::kMostApplicants;
// This is the spread, in months, of the normal draw that lengthens a career shorter than the job's
// study time.
constexpr double kStudyMonthsDeviation = 3.0;
// Applicants ask for their monthly wage within about a twelfth of the offer.
constexpr double kWageDeviationShare = 1.0 / 12.0;

}  // namespace

std::vector<StaffStack> FirmM::GenerateApplicants(int firmID, int jobRecordID) {
  // Drawn once a job: afterwards the list only loses those hired, so the
  // hiring panel shows the same people on every visit (an empty list too).
  std::map<int, std::vector<StaffStack>>& byJob = m_applicants[firmID];
  // A job seen before returns its stored list as it stands. This holds even for an empty list, so
  // applicants are drawn at most once for each firm and job pair.
  if (const auto known = byJob.find(jobRecordID); known != byJob.end()) return known->second;
  // operator[] creates the empty entry before any draw. The entry is therefore stored even when
  // the services below are missing and the early return leaves it empty.
  std::vector<StaffStack>& cached = byJob[jobRecordID];
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets || !m_infoGen.a_randGen || !m_infoGen.a_jobM) return cached;
  const XMLInfo job = sheets->GetJobInfo(false, ObjInfo(jobRecordID));
  for (int draw = 0; draw < kApplicantDraws; ++draw) {
    StaffStack applicant = DrawApplicant(firmID, job);
    // Only draws with a nonzero a_charID are kept. DrawApplicant returns StaffStack{} for a
    // candidate who fails the job's requirements, and it assigns id 0 when there is no finance
    // manager.
    if (applicant.a_charID != 0) cached.push_back(applicant);
  }
  return cached;
}

// The age in months is the working age times 12, plus a count of months worked drawn below the
// working life, plus 0 to 11 extra months. Example: workingAge 18 and seniorMonths 780 give a
// working life of 780 - 216 = 564. A job needing 48 study months leaves a draw of 100 unchanged,
// but raises a draw of 20 to about 68, giving an age of roughly 216 + 68 + k.
int FirmM::DrawApplicantAge(const XMLInfo& job) {
  XMLSheets& sheets = *m_infoGen.a_xmlSheets;
  RandUnit& stream = m_infoGen.a_randGen->GetStream(kRandPeople);
  const int workingAge = static_cast<int>(sheets.GetGameplayConstant("gameplay", "workingAge"));
  int seniorMonths = static_cast<int>(sheets.GetGameplayConstant("character", "seniorMonths"));
  // A zero constant becomes 1. A working life at or below zero is then floored to 1 in the modulo
  // below, so months worked starts at 0.
  if (seniorMonths == 0) seniorMonths = 1;
  const int workingLife = seniorMonths - workingAge * 12;
  int monthsWorking = stream.RandInt() % std::max(1, workingLife);
  const int studyMonths = sheets.GetEducationRequirements(job);
  // Only careers shorter than the job's study requirement are lengthened, by roughly the study
  // months. The sum is truncated to whole months.
  if (studyMonths > monthsWorking) {
    monthsWorking = static_cast<int>(monthsWorking + stream.RandNormal(studyMonths, kStudyMonthsDeviation));
  }
  return workingAge * 12 + monthsWorking + stream.RandInt() % 12;
}

// The applicant is a random character with a last name chosen for the current city (city 0 when
// there is no game data) and an age from DrawApplicantAge. Next come the hours of a rolled
// employment type and experience built for that age. Last come the requirement check and the wage
// request.
StaffStack FirmM::DrawApplicant(int firmID, const XMLInfo& job) {
  XMLSheets& sheets = *m_infoGen.a_xmlSheets;
  RandUnit& stream = m_infoGen.a_randGen->GetStream(kRandPeople);
  const int city = m_infoGen.a_gameData ? m_infoGen.a_gameData->a_customData.a_cityObjInfoID : 0;
  const ObjInfo nameTag = sheets.ChooseLastNameFile(city, stream);
  const int age = DrawApplicantAge(job);
  StaffStack applicant;
  applicant.CreateRandomCharacter(sheets, stream, nameTag.a_objInfoID, age);
  applicant.a_charID = m_infoGen.a_pfm ? m_infoGen.a_pfm->GetNextValidFinID() : 0;
  applicant.a_name = sheets.GetFirstNames(applicant.a_XChromosomes, stream, nameTag);
  applicant.a_firmID = firmID;
  applicant.a_staffJobObjInfoID = job.GetObjInfoID();
  JobM& jobs = *m_infoGen.a_jobM;
  const int type = jobs.RollEmploymentType(job);
  const int hours = jobs.GetMonthlyHours(job, type);
  applicant.a_staffHours = hours;
  applicant.a_staffBaseHours = hours;
  std::vector<ObjInfo> chain;
  int monthsUsed = 0;
  // The experience built here feeds both the requirement check and the offered wage below.
  applicant.m_staffExperience = jobs.MakeJobExperience(applicant.a_ageMonths, job, chain, monthsUsed, true);
  // A rejected candidate comes back as StaffStack{}, which GenerateApplicants drops.
  if (!MeetsJobRequirements(job, applicant)) return StaffStack{};
  const long long hourly = jobs.GetOfferedWage(job.GetObjInfoID(), applicant.m_staffExperience, applicant.a_charID);
  // The hourly offer times the monthly hours is the centre of the request. For example, 2000 per
  // hour times 160 hours gives 320000.
  const double monthly = static_cast<double>(hourly) * hours;
  const long long most =
      m_infoGen.a_economyM ? m_infoGen.a_economyM->GetMoneyBounds().monthPay : MoneyBounds{}.monthPay;
  // The request is a normal draw around that monthly figure, with a deviation of a twelfth of it
  // (26667 in the example), held within the economy's monthPay bound. The draw uses the
  // presentation stream rather than the people stream that shaped the character.
  applicant.a_staffWage = MoneyBounds::Held(
      MoneyFromDouble(
          m_infoGen.a_randGen->GetStream(kRandPresentation).RandNormal(monthly, monthly * kWageDeviationShare)),
      most);
  // The asked wage starts equal to the wage.
  applicant.a_staffWageRequest = applicant.a_staffWage;
  return applicant;
}

// With no people manager or action factory, every applicant passes. Otherwise any problem that
// CheckPersonRequirements reports for the applicant's experience and age rejects them.
bool FirmM::MeetsJobRequirements(const XMLInfo& job, const StaffStack& applicant) const {
  if (!m_infoGen.a_peopleM || !m_infoGen.a_peopleM->m_actionFact) return true;
  std::list<ActionProblem> problems;
  m_infoGen.a_peopleM->m_actionFact->CheckPersonRequirements(job, problems, applicant.m_staffExperience,
                                                             applicant.a_ageMonths, false, false, 0);
  return problems.empty();
}

// This is a read-only lookup over the stored lists. It returns StaffStack{} when the firm, the job
// or the id is absent, and it never draws new applicants.
StaffStack FirmM::GetApplicant(int firmID, int jobRecordID, int charID) const {
  const auto firm = m_applicants.find(firmID);
  if (firm == m_applicants.end()) return StaffStack{};
  const auto job = firm->second.find(jobRecordID);
  if (job == firm->second.end()) return StaffStack{};
  for (const StaffStack& applicant : job->second) {
    if (applicant.a_charID == charID) return applicant;
  }
  return StaffStack{};
}

// Hiring copies the applicant into the firm's staff with the current month as start month and
// refreshes the firm's assets. It then removes the applicant from the stored list so they are not
// offered again.
void FirmM::HireApplicant(int firmID, int jobRecordID, int charID) {
  const auto firmApplicants = m_applicants.find(firmID);
  if (firmApplicants == m_applicants.end()) return;
  const auto job = firmApplicants->second.find(jobRecordID);
  if (job == firmApplicants->second.end()) return;
  std::vector<StaffStack>& applicants = job->second;
  const auto found = std::find_if(applicants.begin(), applicants.end(),
                                  [charID](const StaffStack& applicant) { return applicant.a_charID == charID; });
  FirmStack* firm = Find(firmID);
  // Nothing changes unless both the applicant and the firm exist.
  if (found == applicants.end() || !firm) return;
  // The copy is taken before erase, which invalidates found.
  StaffStack hired = *found;
  hired.a_staffStartMonth = CurrentMonthIndex();
  if (m_infoGen.a_relationM) m_infoGen.a_relationM->m_staff[firmID].push_back(hired);
  RefreshFirmAssets(firmID);
  applicants.erase(found);
  // Hiring for the default job calls TakeAutoSupplyHours at once rather than waiting for
  // NewMonthUpdate to call it.
  if (jobRecordID == firm->m_defaultJob) firm->TakeAutoSupplyHours();
}
