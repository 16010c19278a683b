/*
 * Keeps the jobs on offer, keyed by job id, and the jobs each person holds, keyed by person id,
 * and moves a job from the first to the second when a person starts it. Lookups search the open
 * map first and fall back to each person's held jobs, returning a default JobStack when nothing
 * matches. Starting, quitting and working an hour update the held job, then refresh the
 * automatic-play work entry, the person's panels and, on a start, the quest events. StartJob does
 * nothing without a people manager in the shared context.
 */
#include "business/JobM.h"

#include <algorithm>

#include "actions/AutoPlay.h"
#include "actions/AutoStack.h"
#include "actions/QuestM.h"
#include "core/ArchiveRange.h"
#include "core/GameView.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "world/Counter.h"

namespace {

// The priority of the work entry of a held job, and of a quit one.
constexpr int kWorkCandidatePriority = 2;
// SetWorkCandidate re-adds the quit job's work entry at this priority.
constexpr int kQuitCandidatePriority = 0;

}  // namespace

// ---- Lookups ----

JobStack JobM::GetOpenJob(int jobID) const {
  const auto found = m_openJobs.find(jobID);
  return found == m_openJobs.end() ? JobStack{} : found->second;
}

std::vector<JobStack> JobM::GetJobsAtSite(int siteID) const {
  std::vector<JobStack> found;
  for (const auto& [id, job] : m_openJobs) {
    if (job.a_jobSiteID == siteID) found.push_back(job);
  }
  return found;
}

void JobM::AddJobApplicant(int personID, int jobID) {
  const auto found = m_openJobs.find(jobID);
  if (found != m_openJobs.end()) found->second.m_appliedPersonIDs.push_back(personID);
}

JobStack JobM::FindJob(int jobID) const {
  const JobStack open = GetOpenJob(jobID);
  // An id below 1 is taken as GetOpenJob's empty result; the held jobs are then scanned in
  // person-id order and the first match wins.
  if (open.a_jobID >= 1) return open;
  for (const auto& [personID, jobs] : m_personJobs) {
    for (const JobStack& job : jobs) {
      if (job.a_jobID == jobID) return job;
    }
  }
  return JobStack{};
}

JobStack JobM::GetPersonJob(int personID, int jobID) const {
  const auto held = m_personJobs.find(personID);
  if (held == m_personJobs.end()) return JobStack{};
  for (const JobStack& job : held->second) {
    if (job.a_jobID == jobID) return job;
  }
  return JobStack{};
}

std::vector<JobStack> JobM::GetPersonJobsAtSite(int personID, int siteID) const {
  std::vector<JobStack> found;
  const auto held = m_personJobs.find(personID);
  if (held == m_personJobs.end()) return found;
  for (const JobStack& job : held->second) {
    if (job.a_jobSiteID == siteID) found.push_back(job);
  }
  return found;
}

bool JobM::PersonHasJobOf(int personID, const std::vector<ObjInfo>& jobRecords) const {
  const auto held = m_personJobs.find(personID);
  if (held == m_personJobs.end()) return false;
  return std::any_of(held->second.begin(), held->second.end(), [&jobRecords](const JobStack& job) {
    return std::any_of(jobRecords.begin(), jobRecords.end(),
                       [&job](const ObjInfo& entry) { return entry.a_objInfoID == job.a_jobInfoID; });
  });
}

int JobM::GetPersonRemainingHours(int personID) const {
  const auto held = m_personJobs.find(personID);
  if (held == m_personJobs.end()) return 0;
  int hours = 0;
  // Each job adds its allowed plus overtime hours less the hours worked. For example, 160 allowed,
  // 20 overtime and 100 worked give 80.
  for (const JobStack& job : held->second) hours += job.a_jobHoursAllowed + job.a_jobHoursOvertime - job.a_jobHoursWorked;
  return hours;
}

void JobM::AddJobPerformance(int personID, int jobID, float delta) {
  if (JobStack* job = FindPersonJob(personID, jobID)) job->a_jobPerformance += delta;
}

// The pointer points into the person's vector, so any push or erase on that vector leaves it
// dangling.
JobStack* JobM::FindPersonJob(int personID, int jobID) {
  const auto held = m_personJobs.find(personID);
  if (held == m_personJobs.end()) return nullptr;
  for (JobStack& job : held->second) {
    if (job.a_jobID == jobID) return &job;
  }
  return nullptr;
}

// ---- Taking, leaving and working a job ----

void JobM::StartJob(int personID, JobStack job) {
  const auto person = m_infoGen.a_peopleM ? m_infoGen.a_peopleM->GetPerson(personID, false) : nullptr;
  if (!person) return;
  const IncomeSt& experience = person->m_experience.m_experienceBook;
  job.a_jobAgreedPayCents = GetOfferedWage(job.a_jobInfoID, experience, job.a_jobID);
  // The start sits 0.05 above the performance the month end fires below. Short hours must take
  // away more than that before the first month end fires the new holder.
  job.a_jobPerformance = GetBasePerformance(job, experience) + 0.05f;
  // The part of the month already gone counts as worked.
  const int hour = m_infoGen.a_counter ? m_infoGen.a_counter->hours : 0;
  // This equals hour / kHoursPerMonth. A quarter of the month gone, with 160 allowed and 20
  // overtime, credits 45 hours.
  const double gone = 1.0 - static_cast<double>(Counter::kHoursPerMonth - hour) / Counter::kHoursPerMonth;
  job.a_jobHoursWorked += static_cast<int>((job.a_jobHoursAllowed + job.a_jobHoursOvertime) * gone);
  // Overtime credit cannot push worked hours past the allowance.
  job.a_jobHoursWorked = std::min(job.a_jobHoursAllowed, job.a_jobHoursWorked);
  m_personJobs[personID].push_back(job);
  // The new job gets an automatic-play work entry at the held-job priority.
  SetWorkCandidate(personID, job, kWorkCandidatePriority);
  RefreshPersonPanels(personID);
  // The events are raised for every job every person holds, not only the one just started.
  RaiseHeldJobQuestEvents();
}

void JobM::QuitJob(int personID, int jobID) {
  const auto held = m_personJobs.find(personID);
  if (held == m_personJobs.end()) return;
  std::vector<JobStack>& jobs = held->second;
  const auto found =
      std::find_if(jobs.begin(), jobs.end(), [jobID](const JobStack& job) { return job.a_jobID == jobID; });
  if (found == jobs.end()) return;
  // The entry is set before the erase, because *found no longer exists afterwards.
  SetWorkCandidate(personID, *found, kQuitCandidatePriority);
  jobs.erase(found);
  RefreshPersonPanels(personID);
}

void JobM::WorkHour(int personID, int jobID) {
  JobStack* job = FindPersonJob(personID, jobID);
  if (!job) return;
  // Worked hours stop at the allowance, so hours beyond it only add performance and activity time.
  job->a_jobHoursWorked = std::min(job->a_jobHoursWorked + 1, job->a_jobHoursAllowed);
  const auto person = m_infoGen.a_peopleM ? m_infoGen.a_peopleM->GetPerson(personID, false) : nullptr;
  if (!person) return;
  job->a_jobPerformance += GetHourPerformanceGain(*job, *person);
  int& spent = person->m_experience.m_hoursSpentByActivity[job->a_jobInfoID];
  spent = kHourCountRange.OneOn(spent);
  // Overtime work still counts here even when the hours worked are already at the allowance.
  m_infoGen.View().MarkDirty(ViewKind::PersonWorkHours, personID);
}

// ---- Helpers ----

XMLInfo JobM::JobRecord(int jobInfoID) const {
  return m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->GetJobInfo(false, ObjInfo(jobInfoID)) : XMLInfo{};
}

int JobM::CurrentMonthIndex() const { return m_infoGen.a_counter ? m_infoGen.a_counter->GetTotalMonth() : 0; }

void JobM::SetWorkCandidate(int personID, const JobStack& job, int priority) {
  PeopleM* people = m_infoGen.a_peopleM;
  // Without a people manager or its automatic play, no work entry is kept.
  if (!people || !people->m_autoPlay) return;
  bool existed = false;
  const AutoStack candidate = people->m_autoPlay->CreateAutoStack(kAutoWork, personID, job.a_jobSiteID,
                                                                  job.a_jobInfoID, job.a_jobID, 0, 0, existed);
  people->m_autoPlay->AddAutoStack(personID, priority, candidate);
}

void JobM::RefreshPersonPanels(int personID) const {
  GameView& view = m_infoGen.View();
  view.MarkDirty(ViewKind::AutoPlayIfShown, personID);
  view.MarkDirty(ViewKind::PersonActionPanel, personID);
}

void JobM::RaiseHeldJobQuestEvents() const {
  if (!m_infoGen.a_questM) return;
  for (const auto& [personID, jobs] : m_personJobs) {
    // A person holding two jobs raises the event twice, once per job record.
    for (const JobStack& job : jobs) m_infoGen.a_questM->QuestEvent(kQuestEventCharHasJob, job.a_jobInfoID, 0, 0, 0, -1);
  }
}
