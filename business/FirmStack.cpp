// The firm record: its jobs, its brand and the services it reaches through
// its bundle.
#include "business/FirmStack.h"

#include <algorithm>

#include "business/CityCatalogue.h"
#include "business/FirmM.h"
#include "business/FirmTypes.h"
#include "core/CheckedMath.h"
#include "core/DebugLog.h"
#include "core/GameTime.h"
#include "core/RandGen.h"
#include "core/XMLSheets.h"
#include "finance/PFM.h"
#include "people/IssueStack.h"
#include "people/NotesM.h"
#include "people/PeopleM.h"
#include "world/Counter.h"

// ---- Services ----

int FirmStack::MonthIndex() const { return m_infoGen.a_counter ? m_infoGen.a_counter->GetTotalMonth() : 0; }

// Without a counter this is 0.
long long FirmStack::TickCount() const { return m_infoGen.a_counter ? m_infoGen.a_counter->uniCount : 0; }

// This is null when there is no random generator, and ApplyActivities checks for that.
RandUnit* FirmStack::Stream() const {
  return m_infoGen.a_randGen ? &m_infoGen.a_randGen->GetStream(kRandPeople) : nullptr;
}

XMLInfo FirmStack::Business() const {
  // An empty XMLInfo comes back when there are no sheets or the firm has no business id.
  if (!m_infoGen.a_xmlSheets || a_businessObjInfoID == 0) return XMLInfo{};
  return m_infoGen.a_xmlSheets->GetBusinessInfo(false, ObjInfo(a_businessObjInfoID));
}

// This is true only when the manager's map holds this firm's id, and ApplyActivities books
// expenses only then.
bool FirmStack::InManager() const {
  return m_infoGen.a_firmM && m_infoGen.a_firmM->m_firms.count(a_firmID) != 0;
}

void FirmStack::PushNote(int priority, const std::string& text, const std::string& sound) const {
  if (m_infoGen.a_notesM) m_infoGen.a_notesM->PushNote(priority, text, sound, "");
}

void FirmStack::QueuePanelRefresh() const { m_infoGen.View().MarkDirty(ViewKind::Firm, a_firmID); }

void FirmStack::FileFirmNotice(const std::string& description, const std::string& image, int type) const {
  if (!m_infoGen.a_peopleM) return;
  IssueStack notice;
  notice.a_issueDescription = description;
  notice.a_issueImage = image;
  notice.a_issueTooltip = m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->Translate("clickView") : std::string();
  notice.a_issueType = type;
  notice.a_issueSiteID = a_siteID;
  notice.a_issueFirmID = a_firmID;
  // The notice is tied to the firm's site and id, with a clickView tooltip when sheets exist.
  m_infoGen.a_peopleM->AddIssue(notice, true);
}

// ---- Jobs ----

JobStack FirmStack::GetJob(int jobID) const {
  const auto it = m_jobs.find(jobID);
  // A missing id gives a default JobStack.
  return it == m_jobs.end() ? JobStack{} : it->second;
}

// When several jobs share the record, the last one in id order wins. With no match a default
// JobStack comes back, and CancelContract skips any job whose id is 0.
JobStack FirmStack::GetJobByInfoID(int jobRecordID) const {
  JobStack found;
  for (const auto& [id, job] : m_jobs) {
    if (job.a_jobInfoID == jobRecordID) found = job;
  }
  return found;
}

// Hours are added to every job of this record, and the last such job's id is returned. With no
// such job, a new one holding the hours is created and 0 is returned, not the new id. The new id
// comes from the finance manager, or from the map size plus 1.
int FirmStack::AddJobHoursAllowed(int jobRecordID, int hours) {
  int lastID = 0;
  for (auto& [id, job] : m_jobs) {
    if (job.a_jobInfoID != jobRecordID) continue;
    job.a_jobHoursAllowed += hours;
    lastID = id;
  }
  if (lastID != 0) return lastID;
  JobStack job;
  job.a_jobSiteID = a_siteID;
  job.a_jobInfoID = jobRecordID;
  job.a_jobType = kJobTypeFirm;
  job.a_jobBasePayCents = 0;  // the firm's staff are paid their monthly wage instead
  job.a_jobID = m_infoGen.a_pfm ? m_infoGen.a_pfm->GetNextValidFinID() : static_cast<int>(m_jobs.size()) + 1;
  job.a_jobHoursAllowed = hours;
  job.a_jobHoursOvertime = 0;
  m_jobs[job.a_jobID] = job;
  QueuePanelRefresh();
  return 0;
}

void FirmStack::ChangeJobIDHoursWorked(int jobID, int hours) {
  const auto it = m_jobs.find(jobID);
  if (it == m_jobs.end()) {
    DebugLogInt("WARNING: ChangeJobIDHoursWorked not found", jobID);
    return;
  }
  JobStack& job = it->second;
  // Worked hours are capped at allowed hours, without overtime. For example, 150 + 20 with 160
  // allowed gives 160.
  job.a_jobHoursWorked = std::min(job.a_jobHoursWorked + hours, job.a_jobHoursAllowed);
}

int FirmStack::GetRemainingJobHours() const {
  int remaining = 0;
  for (const auto& [id, job] : m_jobs) {
    // This is the same floor-at-0 remainder as Remaining in FirmMSteps, summed over every job.
    remaining += std::max(0, job.a_jobHoursAllowed + job.a_jobHoursOvertime - job.a_jobHoursWorked);
  }
  return remaining;
}

// ---- Brand ----

void FirmStack::RecordBrandChange(std::list<BrandHist>& history, float change, int source, int month) {
  // The history is newest first, so the scan stops at the first entry of another month. Only this
  // month's entries merge by source; otherwise a new entry goes in front and the oldest entries
  // beyond kBrandHistoryLength are dropped.
  for (BrandHist& entry : history) {
    if (entry.a_brandTotalMonth != month) break;
    if (entry.a_brandObjInfoID == source) {
      entry.a_brandChange += change;
      return;
    }
  }
  BrandHist entry;
  entry.a_brandObjInfoID = source;
  entry.a_brandChange = change;
  entry.a_brandTotalMonth = month;
  history.push_front(entry);
  while (history.size() > kBrandHistoryLength) history.pop_back();
}

void FirmStack::ChangeBrandReputation(float change, int source) {
  // The clamped value is stored, but the history records the full requested change even when the
  // clamp cut it.
  m_brandReputation = std::clamp(m_brandReputation + change, kMinReputation, kMaxReputation);
  RecordBrandChange(m_reputationHistory, change, source, MonthIndex());
}

void FirmStack::ChangeBrandAwareness(float change, int source) {
  m_brandAwareness = std::clamp(m_brandAwareness + change, kMinAwareness, kMostAwareness);
  RecordBrandChange(m_awarenessHistory, change, source, MonthIndex());
}

// Gains shrink as standing rises and losses grow with it. For example, at standing 0.4 a gain of
// 0.1 becomes 0.07 and a loss of 0.1 becomes -0.03. At standing 0 a loss counts as nothing.
float WeighBrandChange(float change, float standing) {
  if (change > 0.0f) return change * (1.0f - 0.75f * standing);
  if (change < 0.0f) return change * 0.75f * standing;
  return change;
}

float DampAwarenessGain(float gain, float awareness) {
  // A positive gain at positive awareness is scaled by 1 - 0.75 × awareness, floored at 0, so any
  // awareness of 4/3 or more stops gains.
  if (awareness > 0.0f && gain > 0.0f) return gain * std::max(0.0f, 1.0f - awareness * 0.75f);
  return gain;
}

void FirmStack::ApplyJobReputation(float performance, int jobID) {
  if (!m_infoGen.a_cityCatalogue) return;
  if (!m_infoGen.a_cityCatalogue->IsReputationJob(Business(), GetJob(jobID).a_jobInfoID)) return;
  // Performance 1 is neutral, and 1.5 gives 0.005 before weighing by reputation. Awareness
  // receives half of the weighed change, damped, and both changes are queued until
  // ApplyPendingBrandChanges.
  const float change = WeighBrandChange((performance - 1.0f) * 0.01f, m_brandReputation);
  m_pendingReputationChanges[kBrandSourceJobReputation] += change;
  m_pendingAwarenessChanges[kBrandSourceJobAwareness] += DampAwarenessGain(change * 0.5f, m_brandAwareness);
  m_infoGen.View().MarkDirty(ViewKind::FirmActivities, a_firmID);
}

void FirmStack::ApplyActivities(float hours) {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  RandUnit* stream = Stream();
  if (!sheets || !stream || hours <= 0.0f) return;
  // Dividing by periods scales each monthly figure to the hours given. For example, hours of a
  // quarter of a month give periods of 4 and a quarter of the drawn value.
  const float periods = static_cast<float>(kHoursPerMonth) / hours;
  for (const ObjInfo& activity : m_activities) {
    const XMLInfo tag = sheets->GetTagInfo(false, ObjInfo(activity.a_objInfoID));
    const float awareness = tag.GetFloat("branding", "awareness");
    // The draw is normal around the tag's value with a deviation of a sixth of it.
    float a = static_cast<float>(stream->RandNormal(awareness, awareness / 6.0)) / periods;
    a = DampAwarenessGain(a, m_brandAwareness);
    if (a != 0.0f) m_pendingAwarenessChanges[activity.a_objInfoID] += a;
    const float reputation = tag.GetFloat("branding", "reputation");
    // An activity's reputation is carried by how well known the firm is.
    const float r =
        WeighBrandChange(static_cast<float>(stream->RandNormal(reputation, reputation / 6.0)) / periods, m_brandAwareness);
    if (r != 0.0f) m_pendingReputationChanges[activity.a_objInfoID] += r;
    // Prices are money flows: a cost comes back negative.
    const long long cost = m_infoGen.a_firmM ? m_infoGen.a_firmM->GetBrandingCost(a_firmID, activity.a_objInfoID) : 0;
    // The period's expense is the negated branding cost times the hours. It accumulates under the
    // finType read from the tag.
    const long long expense = MoneyFromDouble(-static_cast<double>(cost) * hours);
    if (InManager()) {
      long long& pending = m_pendingExpense[static_cast<int>(tag.GetFloat("branding", "finType"))];
      pending = AddMoney(pending, expense);
    }
  }
}

void FirmStack::ApplyPendingBrandChanges() {
  // Queued changes apply per source and are then cleared, reputation before awareness, followed by
  // a furnishing refresh and the panel marks.
  for (const auto& [source, change] : m_pendingReputationChanges) ChangeBrandReputation(change, source);
  m_pendingReputationChanges.clear();
  for (const auto& [source, change] : m_pendingAwarenessChanges) ChangeBrandAwareness(change, source);
  m_pendingAwarenessChanges.clear();
  UpdateFurnishing();
  GameView& view = m_infoGen.View();
  view.MarkDirty(ViewKind::FirmMeasures, a_firmID);
  if (IsSetUp()) view.MarkDirty(ViewKind::Firm, a_firmID);
}

// The sum can be negative. GetJobRevenue uses 1 plus this value as it is, while GetMostJobRevenue
// floors its own sum at 0.
float FirmStack::GetActivitiesSalesMod() const {
  if (!m_infoGen.a_xmlSheets) return 0.0f;
  float sum = 0.0f;
  for (const ObjInfo& activity : m_activities) {
    sum += m_infoGen.a_xmlSheets->GetTagInfo(false, ObjInfo(activity.a_objInfoID)).GetFloat("branding", "salesMod");
  }
  return sum;
}
