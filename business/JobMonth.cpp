// The month end of the jobs people hold: hours not worked cost performance,
// a yearly review comes every twelfth month, and a holder who fell below what
// the job expects is fired. Then the new month's hours are set.
#include <map>
#include <string>

#include "actions/QuestM.h"
#include "business/JobM.h"
#include "business/PerformanceReview.h"
#include "core/ArchiveRange.h"
#include "core/DebugLog.h"
#include "core/GameView.h"
#include "core/TextConv.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "people/IssueStack.h"
#include "people/NotesM.h"
#include "people/PeopleM.h"
#include "people/Person.h"

namespace {

std::string Percent(float share) { return FloatToString(static_cast<double>(share) * 100.0, 0); }

}  // namespace

void JobM::EndOfMonth() {
  PeopleM* people = m_infoGen.a_peopleM;
  std::map<int, int> firing;  // person -> the one job that ends this month
  if (people) {
    for (auto& [personID, jobs] : m_personJobs) {
      const auto person = people->GetPerson(personID, false);
      if (!person) continue;
      for (JobStack& job : jobs) SettleJobMonth(*person, job, firing);
    }
    for (const auto& [personID, jobID] : firing) FirePoorPerformer(personID, jobID);
  }
  ResetMonthHours();
}

void JobM::SettleJobMonth(const Person& person, JobStack& job, std::map<int, int>& firing) {
  const int shortHours = job.a_jobHoursAllowed - job.a_jobHoursWorked;  // overtime does not count
  if (shortHours > 0) {
    job.a_jobPerformance -= static_cast<float>(shortHours) * kPerformanceLossPerShortHour;
    PostShortHoursNotice(person, job, shortHours);
    if (m_infoGen.a_questM) m_infoGen.a_questM->CreateQuest(kQuestWorkHoursShort, 0);
  }
  // A later job of the person that also falls short takes the earlier one's
  // place: at most one job a person ends in a month.
  const bool fired = GetBasePerformance(job, person.m_experience.m_experienceBook) > job.a_jobPerformance;
  if (fired) firing[person.m_objectID] = job.a_jobID;
  // The count stops at the clock's most months; a month it no longer counts
  // brings no review and no milestone.
  const int worked = kMonthCountRange.OneOn(job.a_jobWorkedMonths);
  const bool counted = worked != job.a_jobWorkedMonths;
  job.a_jobWorkedMonths = worked;
  if (fired || !counted) return;
  if (worked % kMonthsBetweenReviews == 0) {
    HoldYearlyReview(person, job);
  }
  if (worked == kJobSettledMonths && m_infoGen.a_questM) {
    m_infoGen.a_questM->CreateQuest(kQuestJobSettled, 0);
  }
}

void JobM::PostShortHoursNotice(const Person& person, const JobStack& job, int shortHours) {
  if (!m_infoGen.a_xmlSheets || !m_infoGen.a_peopleM) return;
  XMLSheets& sheets = *m_infoGen.a_xmlSheets;
  const std::string description = sheets.Translate("workPerformanceFall", "PERCENT", Percent(job.a_jobPerformance),
                                                   "PERSONNAME", person.m_charStack.GetFullName());
  const std::string tooltip = JobRecord(job.a_jobInfoID).GetName() + "\n" +
                              PadTextToWidth(sheets.Translate("incompleteHours"), IntToString(shortHours));
  m_infoGen.a_peopleM->AddIssue(IssueStack::Create(description, "UIIconSpeed", tooltip, "", 0), true);
}

// The player answers the review in its popup (compliment the boss, take a
// bonus or ask for a raise); the month's summary lists it to be opened again.
// Unanswered, the job goes on unreviewed and unchanged.
void JobM::HoldYearlyReview(const Person& person, JobStack& job) {
  // The figures as offered now: the popup shows them, and so does the review
  // reopened later, however the economy and the person change meanwhile.
  job.m_reviewOffer = JobReviewOffer();
  job.m_reviewOffer = PerformanceReview::Offer(GetPerformanceReview(person.m_objectID, job), CurrentMonthIndex());
  if (m_infoGen.a_xmlSheets && m_infoGen.a_peopleM) {
    XMLSheets& sheets = *m_infoGen.a_xmlSheets;
    IssueStack notice = IssueStack::Create(
        sheets.Translate("performanceReviewTime", "JOBNAME", JobRecord(job.a_jobInfoID).GetName(), "PERSONNAME",
                         person.m_charStack.GetFullName()),
        "UIIconSpeed", sheets.Translate("clickView"), "", 0);
    notice.a_issueType = kIssuePerformanceReview;
    notice.a_issuePersonID = person.m_objectID;
    notice.a_issuePropertyID = job.a_jobID;
    m_infoGen.a_peopleM->AddIssue(notice, true);
  }
  m_infoGen.View().OpenPopup(PopupKind::PerformanceReview, person.m_objectID, job.a_jobID);
}

void JobM::FirePoorPerformer(int personID, int jobID) {
  const auto person = m_infoGen.a_peopleM->GetPerson(personID, false);
  if (!person) return;
  const JobStack job = GetPersonJob(personID, jobID);
  if (m_infoGen.a_xmlSheets) {
    XMLSheets& sheets = *m_infoGen.a_xmlSheets;
    const float minimum = GetBasePerformance(job, person->m_experience.m_experienceBook);
    const std::string description =
        sheets.Translate("workFiredFromJob", "JOBNAME", JobRecord(job.a_jobInfoID).GetName(), "PERSONNAME",
                         person->m_charStack.GetFullName());
    const std::string tooltip =
        sheets.Translate("reasonPoorPerformance") + "\n\n" +
        PadTextToWidth(sheets.Translate("currentPerformance"), Percent(job.a_jobPerformance) + "%") + "\n" +
        PadTextToWidth(sheets.Translate("minimumPerformance"), Percent(minimum) + "%") + "\n" +
        PadTextToWidth(sheets.Translate("happinessChange"), FloatToString(kFiredHappiness, 0));
    m_infoGen.a_peopleM->AddIssue(IssueStack::Create(description, "UIIconWorkFired", tooltip, "", 0), true);
    if (m_infoGen.a_notesM) m_infoGen.a_notesM->PushNote(2, description, "", "");
  }
  person->m_experience.ChangeHappiness(kFiredHappiness, job.a_jobInfoID, true);
  QuitJob(personID, jobID);
}
