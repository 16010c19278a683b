// Work and study: a job's terms, a firm contract's payouts and hours, a
// course, and a person's progress in a course this month.
#include "business/ContractStack.h"
#include "business/JobM.h"
#include "business/JobTypes.h"
#include "core/XMLSheets.h"
#include "finance/EconomyM.h"
#include "people/EduStack.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "ui/info/UIInfoBuilder.h"
#include "ui/tips/TipM.h"
#include "ui/tips/TipText.h"

namespace {

// How the performance moves this month: the hours studied against the
// minimum, over the course's months; below the minimum it counts double.
// Nothing for a course without months or hours.
bool ExpectedStudyChange(int studied, int minimum, int months, double& change) {
  // A zero minimum or zero months would make the division below meaningless, so both are checked
  // before `change` is written; on false the caller's `change` stays as it was.
  if (months <= 0 || minimum <= 0) return false;
  const double ratio = static_cast<double>(studied) / minimum;
  // For example, 120 hours studied against a minimum of 80 over 4 months gives a ratio of 1.5 and
  // a change of 0.5 / 4 = 0.125, while 40 hours gives a ratio of 0.5, doubled to -1.0, and a
  // change of -0.25.
  change = (ratio >= 1.0 ? ratio - 1.0 : 2.0 * (ratio - 1.0)) / months;
  return true;
}

}  // namespace

// `wageMode` picks the wage line (agreed or offered) and also decides whether the performance line
// appears at the end.
std::string TipM::GetJobDetailsTip(int jobInfoID, int jobID, int wageMode) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  JobM* jobs = m_infoGen.a_jobM;
  // Without the data sheets or the job manager there is nothing to look up, so the tip is empty.
  if (!sheets || !jobs) return {};
  const JobStack job = jobs->FindJob(jobID);
  const XMLInfo record = sheets->GetJobInfo(true, ObjInfo(jobInfoID));
  std::string text = kTipSeparator;
  text += TipTitleLine(Translate("jobDetailsTitle"), record.GetName());
  const std::string workTime =
      m_infoGen.a_uiInfoBuilder ? m_infoGen.a_uiInfoBuilder->GetWorkTimeTitle(job.a_jobType) : std::string();
  text += TipSection(workTime);
  // Wage and hours lines appear only for job types numbered from kJobTypeFullTime to
  // kJobTypeCasual inclusive; other types show just the title and work-time section.
  if (job.a_jobType >= kJobTypeFullTime && job.a_jobType <= kJobTypeCasual) {
    std::string wage;
    if (wageMode == kWageAgreed) {
      wage = TipDetailLine(Translate("agreedWage"), Money(job.a_jobAgreedPayCents));
    } else if (wageMode == kWageOffered) {
      // An offered wage depends on who would take the job, so with no selected person the wage
      // line is left empty.
      if (const std::shared_ptr<Person> person = SelectedPerson()) {
        // The offer is priced from the job's record, the person's experience book and this job's
        // id.
        const long long offered = jobs->GetOfferedWage(job.a_jobInfoID, person->m_experience.m_experienceBook, jobID);
        wage = TipDetailLine(Translate("offeredWage"), Money(offered));
      }
    }
    // Without a wage the line stays empty.
    text += wage.empty() ? "\n" : wage;
    // Casual jobs have no fixed hours, so their allowed hours are labelled as approximate.
    const char* hoursKey = job.a_jobType == kJobTypeCasual ? "monthlyHoursApproxTitle" : "monthlyHoursTitle";
    text += TipDetailLine(Translate(hoursKey), sheets->FormatDuration(job.a_jobHoursAllowed, false));
  }
  // Performance exists only for a job already held, so it is shown only in agreed mode. It is
  // stored as a fraction: 0.87 shows as "87%".
  if (wageMode == kWageAgreed) {
    text += TipDetailLine(Translate("workPerformanceTitle"),
                          FloatToString(static_cast<double>(job.a_jobPerformance) * 100.0, 0) + "%");
  }
  return WithoutTrailingBreaks(text);
}

std::string TipM::GetContractTip(const ContractStack& contract) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return {};
  // The contract's name is on the first line, with no title label.
  std::string text = sheets->GetContractInfo(true, ObjInfo(contract.a_contractInfoID)).GetName() + "\n";
  text += TipDetailLine(Translate("contractCompletePayout"), Money(contract.a_contractFinalPayout));
  text += TipDetailLine(Translate("contractMilestonePayout"), Money(contract.a_contractMilestonePayout));
  // The months left are counted from the current month, so the same contract shows fewer as the
  // game goes on.
  text += TipDetailLine(Translate("monthsRemaining"), IntToString(contract.GetMonthsRemaining(CurrentMonth())));
  // The section header is added only when some job hours are required, so a contract without hours
  // ends after its payouts.
  if (!contract.m_requiredJobHours.empty()) text += TipSection(Translate("jobHoursTitle"));
  for (const auto& [jobInfoID, required] : contract.m_requiredJobHours) {
    const auto done = contract.m_doneJobHours.find(jobInfoID);
    // A job with no hours booked yet shows as 0 done, for example "0/40".
    const int hoursDone = done == contract.m_doneJobHours.end() ? 0 : done->second;
    text += TipDetailLine(sheets->GetJobInfo(true, ObjInfo(jobInfoID)).GetName(),
                          IntToString(hoursDone) + "/" + IntToString(required));
  }
  return WithoutTrailingBreaks(text);
}

std::string TipM::GetCourseTip(int eduInfoID) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return {};
  const XMLInfo course = sheets->GetEduInfo(true, ObjInfo(eduInfoID));
  // Without the economy manager the price shows as 0.
  const long long price = m_infoGen.a_economyM ? m_infoGen.a_economyM->GetStudyCost(course) : 0;
  std::string text = TipTitleLine(Translate("courseTitle"), course.GetName());
  const std::string tip = course.GetStatText("tip");
  // The course's own tip text, when present, is followed by a blank line before the figures.
  text += tip.empty() ? "\n" : tip + "\n\n";
  text += TipLine(Translate("priceTitle"), Money(price));
  // Hours per month is the same figure the progress tip shows as the monthly minimum
  // (GetMaxStudyHours with false).
  text += TipLine(Translate("hoursPerMonth"), sheets->FormatDuration(GetMaxStudyHours(course, false), false));
  text += TipLine(Translate("totalMonths"), IntToString(course.GetInt("study", "months")));
  // The required qualifications come from the course's cached "requires" list under "xpReq".
  text += sheets->ObjInfoListText(sheets->GetCachedObjInfoList(eduInfoID, "requires", "xpReq"), 0, 1.0f, true,
                                  Translate("requiredQualsTitle"), " ");
  return WithoutTrailingBreaks(text);
}

std::string TipM::GetStudyProgressTip(int personID, int enrolmentID) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  // The person must exist; an unknown id gives an empty tip.
  const std::shared_ptr<Person> person = m_infoGen.a_peopleM ? m_infoGen.a_peopleM->GetPerson(personID, true) : nullptr;
  if (!sheets || !person) return {};
  const auto& enrolments = person->m_experience.m_enrolments;
  const auto found = enrolments.find(enrolmentID);
  // An unknown enrolment falls back to a default EduStack, whose course id leads to an empty
  // course record, so the minimum, maximum and months are whatever an empty record gives.
  const EduStack enrolment = found == enrolments.end() ? EduStack{} : found->second;
  const XMLInfo course =
      enrolment.a_eduObjInfoID != 0 ? sheets->GetEduInfo(true, ObjInfo(enrolment.a_eduObjInfoID)) : XMLInfo();
  const int minimum = GetMaxStudyHours(course, false);
  const int maximum = GetMaxStudyHours(course, true);

  std::string text = Translate("graduateXPTip") + "\n\n";
  text += TipLine(Translate("eduTotalPerformance"),
                  FloatToString(static_cast<double>(enrolment.m_eduPerformance) * 100.0, 2));
  // An enrolment starting this month or later has nothing studied yet, so the tip stops after the
  // total performance with the start-next-month note.
  if (enrolment.a_eduEnrolMonth >= CurrentMonth()) return text + Translate("eduStartNextMonth");
  double change = 0.0;
  // The ticks completed this month are the hours studied, compared against the monthly minimum.
  if (ExpectedStudyChange(enrolment.m_eduTicksCompleted, minimum, course.GetInt("study", "months"), change)) {
    text += TipDetailLine(Translate("expectedChange"), FloatToString(change * 100.0, 2));
  }
  text += TipSection(Translate("thisMonth"));
  text += TipDetailLine(Translate("studied"), sheets->FormatDuration(enrolment.m_eduTicksCompleted, false));
  text += TipDetailLine(Translate("minimum"), sheets->FormatDuration(minimum, false));
  text += TipDetailLine(Translate("maximum"), sheets->FormatDuration(maximum, false));
  // The closing note about minimum performance follows a blank line and keeps its trailing break.
  return text + "\n" + Translate("minimumEduPerformance") + "\n";
}
