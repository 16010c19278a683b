// An idle member's choice of what to do next: every job, enrolment and
// candidate is built as an action, checked against the rules and scored; the
// best score of 0 or more wins. Each scoring is written onto its candidate so
// that the player can see why a member does what it does.
#include <algorithm>

#include "actions/ActionFact.h"
#include "actions/ActivityIds.h"
#include "actions/AutoPlay.h"
#include "business/FirmM.h"
#include "business/JobM.h"
#include "business/Shopping.h"
#include "core/ActionProblemsText.h"
#include "core/DebugLog.h"
#include "core/RecordHelpers.h"
#include "core/XMLSheets.h"
#include "finance/EconomyM.h"
#include "people/EduStack.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "world/Counter.h"
#include "world/MapM.h"

namespace {

// The running best starts below any total that can be chosen.
constexpr float kNothingChosen = -999.0f;
constexpr float kStudyConstant = 10.0f;

float SumOf(const std::map<int, float>& terms) {
  float total = 0.0f;
  for (const auto& [key, value] : terms) total += value;
  return total;
}

}  // namespace

PlayerAction AutoPlay::ChooseNextAction(int personID) {
  PlayerAction result;
  float best = kNothingChosen;
  PeopleM* people = m_infoGen.a_peopleM;
  const std::shared_ptr<Person> person = people ? people->GetPerson(personID, true) : nullptr;
  if (!person || !people->m_actionFact || !m_infoGen.a_xmlSheets) return result;
  if (m_infoGen.a_jobM) {
    const auto held = m_infoGen.a_jobM->m_personJobs.find(personID);
    if (held != m_infoGen.a_jobM->m_personJobs.end()) {
      const std::vector<JobStack> jobs = held->second;
      for (const JobStack& job : jobs) ConsiderWork(person, job, result, best);
    }
  }
  const std::map<int, EduStack> enrolments = person->m_experience.m_enrolments;
  for (const auto& [id, enrolment] : enrolments) ConsiderStudy(person, enrolment, result, best);
  const auto listed = m_personToAutoStacks.find(personID);
  if (listed != m_personToAutoStacks.end()) {
    // Scoring writes onto the list, so the walk goes over a copy.
    const std::vector<AutoStack> candidates = listed->second;
    for (const AutoStack& candidate : candidates) {
      switch (candidate.a_autoActivityType) {
        case kAutoActivity:
        case kAutoFirmActivity:
          ConsiderGeneralActivity(person, candidate, result, best);
          break;
        case kAutoFirmJob:
          ConsiderFirmJob(person, candidate, result, best);
          break;
        case kAutoShopping:
          ConsiderShopping(person, candidate, result, best);
          break;
        case kAutoResearch:
          ConsiderResearch(person, candidate, result, best);
          break;
        default:
          break;  // work and study are scored from the jobs and enrolments themselves
      }
    }
  }
  if (best < 0.0f) return PlayerAction{};
  return result;
}

// ---- One item each ----

void AutoPlay::ConsiderWork(const std::shared_ptr<Person>& person, const JobStack& job, PlayerAction& result,
                            float& best) {
  const int personID = person->m_objectID;
  const ActionFact& rules = *m_infoGen.a_peopleM->m_actionFact;
  std::list<ActionProblem> problems;
  const int hours = rules.CheckWorkHours(personID, job, problems);
  const PlayerAction action = rules.CheckActionRequirements(personID, job.a_jobInfoID, job.a_jobSiteID, job.a_jobID,
                                                            &problems, 0, hours, 0, 0, kActionWork,
                                                            ActionCheckOptions{true, 0, false});
  const AutoStack candidate = CandidateFor(kAutoWork, personID, job.a_jobSiteID, job.a_jobInfoID, job.a_jobID, 0);
  if (!problems.empty()) {
    StoreRefusal(person, candidate, problems, false);
    return;
  }
  const XMLInfo record = m_infoGen.a_xmlSheets->GetJobInfo(false, ObjInfo(job.a_jobInfoID));
  const float ticks = static_cast<float>(action.a_actionTicks);
  std::map<int, float> terms{
      {kDesireHours, GetJobHoursDesire(person, job)},
      {kDesireDistance, GetDistanceDesire(person, SiteTile(job.a_jobSiteID))},
      {kDesirePriority, GetPriorityWeight(person, candidate.a_priority)},
      {kDesireNeeds, GetNeedsDesire(person, record, ticks)},
      {kDesireStatus, GetStatusDesire(person, record, ticks)},
  };
  float total = SumOf(terms);
  // Work still due this month is never put off as much as its terms say.
  float adjustment = 0.0f;
  if (job.GetRemainingHours() > 0 && total < 0.0f) adjustment = -0.5f * total;
  terms[kDesireWorkAdjust] = adjustment;
  total += adjustment;
  StoreScoreAndKeepBest(personID, candidate, terms, total, action, result, best);
}

void AutoPlay::ConsiderStudy(const std::shared_ptr<Person>& person, const EduStack& enrolment, PlayerAction& result,
                             float& best) {
  const int personID = person->m_objectID;
  const ActionFact& rules = *m_infoGen.a_peopleM->m_actionFact;
  std::list<ActionProblem> problems;
  const int hours = rules.CheckStudyHours(personID, enrolment, problems);
  const PlayerAction action = rules.CheckActionRequirements(
      personID, enrolment.a_eduObjInfoID, enrolment.a_eduSiteID, enrolment.a_eduID, &problems, 0, hours, 0, 0,
      kActionStudy, ActionCheckOptions{true, 0, false});
  const AutoStack candidate =
      CandidateFor(kAutoStudy, personID, enrolment.a_eduSiteID, enrolment.a_eduObjInfoID, enrolment.a_eduID, 0);
  if (!problems.empty()) {
    StoreRefusal(person, candidate, problems, true);
    return;
  }
  const XMLInfo record = m_infoGen.a_xmlSheets->GetEduInfo(false, ObjInfo(enrolment.a_eduObjInfoID));
  const float ticks = static_cast<float>(action.a_actionTicks);
  const std::map<int, float> terms{
      {kDesireDistance, GetDistanceDesire(person, SiteTile(enrolment.a_eduSiteID))},
      {kDesireWorkAdjust, kStudyConstant},
      {kDesirePriority, GetPriorityWeight(person, candidate.a_priority)},
      {kDesireNeeds, GetNeedsDesire(person, record, ticks)},
      {kDesireStatus, GetStatusDesire(person, record, ticks)},
      {kDesireHours, GetStudyHoursDesire(person, enrolment)},
  };
  const float total = SumOf(terms);
  StoreScoreAndKeepBest(personID, candidate, terms, total, action, result, best);
}

void AutoPlay::ConsiderGeneralActivity(const std::shared_ptr<Person>& person, const AutoStack& listed,
                                       PlayerAction& result, float& best) {
  const int personID = person->m_objectID;
  std::list<ActionProblem> problems;
  const PlayerAction action = MakeGeneralActivity(person, listed, problems);
  const AutoStack candidate = CandidateFor(listed.a_autoActivityType, personID, listed.a_siteID,
                                           listed.a_actionObjInfoID, listed.a_relatedFinID, listed.a_firmID);
  if (!problems.empty()) {
    StoreRefusal(person, candidate, problems, true);
    return;
  }
  const XMLInfo record = m_infoGen.a_xmlSheets->GetActionInfo(false, ObjInfo(listed.a_actionObjInfoID));
  const float ticks = static_cast<float>(action.a_actionTicks);
  const long long money =
      m_infoGen.a_economyM ? m_infoGen.a_economyM->GetInflatedValue(record, "action", "money") : 0;
  std::map<int, float> terms{
      {kDesireDistance, GetDistanceDesire(person, SiteTile(action.a_actionSiteID))},
      {kDesirePriority, GetPriorityWeight(person, candidate.a_priority)},
      {kDesireNeeds, GetNeedsDesire(person, record, ticks)},
      {kDesireMoney, GetMoneyDesire(person, money)},
      {kDesireStatus, GetStatusDesire(person, record, ticks)},
      {kDesireWares, GetWareSpawnDesire(person, record)},
  };
  if (action.a_requireBaby != 0) terms[kDesireBabyCare] = GetBabyCareDesire(action);
  const float total = SumOf(terms);
  StoreScoreAndKeepBest(personID, candidate, terms, total, action, result, best);
}

void AutoPlay::ConsiderFirmJob(const std::shared_ptr<Person>& person, const AutoStack& listed, PlayerAction& result,
                               float& best) {
  if (!m_infoGen.a_firmM) return;
  const int personID = person->m_objectID;
  const JobStack job = m_infoGen.a_firmM->GetFirmJob(listed.a_firmID, listed.a_relatedFinID);
  if (job.a_jobInfoID <= 0) return;
  std::list<ActionProblem> problems;
  const PlayerAction action = m_infoGen.a_firmM->MakeWorkAction(personID, listed.a_firmID, problems, job);
  const AutoStack candidate = CandidateFor(kAutoFirmJob, personID, job.a_jobSiteID, listed.a_actionObjInfoID,
                                           listed.a_relatedFinID, listed.a_firmID);
  if (!problems.empty()) {
    StoreRefusal(person, candidate, problems, true);
    return;
  }
  const XMLInfo record = m_infoGen.a_xmlSheets->GetJobInfo(false, ObjInfo(job.a_jobInfoID));
  const std::map<int, float> terms{
      {kDesireHours, GetJobHoursDesire(person, job)},
      {kDesireDistance, GetDistanceDesire(person, SiteTile(job.a_jobSiteID))},
      {kDesirePriority, GetPriorityWeight(person, candidate.a_priority)},
      {kDesireNeeds, GetNeedsDesire(person, record, static_cast<float>(action.a_actionTicks))},
  };
  const float total = SumOf(terms);
  StoreScoreAndKeepBest(personID, candidate, terms, total, action, result, best);
}

void AutoPlay::ConsiderShopping(const std::shared_ptr<Person>& person, const AutoStack& listed, PlayerAction& result,
                                float& best) {
  const int personID = person->m_objectID;
  std::list<ActionProblem> problems;
  PlayerAction action;
  if (GetItemShortfall(person, listed) <= 0) {
    problems.push_back(ActionProblem{m_infoGen.a_xmlSheets->Translate("itemOwnedEnough")});
  } else {
    action = CreateBuyAction(m_infoGen, personID, listed.a_siteID, listed.a_autoItemObjInfoID, listed.a_autoItemAmt,
                             &problems, listed.a_firmID, listed.a_autoItemActionType);
    // One errand is enough: a household ware one member is already on the
    // way to buy is not bought by another as well.
    if (problems.empty() && IsSharedPurchase(listed) && m_infoGen.a_peopleM->IsActionQueuedByAnyone(action)) {
      problems.push_back(ActionProblem{m_infoGen.a_xmlSheets->Translate("alreadyQueuedAnyone")});
    }
  }
  const AutoStack candidate = CandidateFor(kAutoShopping, personID, listed.a_siteID, listed.a_actionObjInfoID,
                                           listed.a_relatedFinID, listed.a_firmID);
  if (!problems.empty()) {
    StoreRefusal(person, candidate, problems, true);
    return;
  }
  const XMLInfo record = m_infoGen.a_xmlSheets->GetActionInfo(false, ObjInfo(action.a_actionObjInfoID));
  const std::map<int, float> terms{
      {kDesireBuyItem, GetBuyItemDesire(person, listed)},
      {kDesireDistance, GetDistanceDesire(person, SiteTile(listed.a_siteID))},
      {kDesirePriority, GetPriorityWeight(person, candidate.a_priority)},
      {kDesireNeeds, GetNeedsDesire(person, record, static_cast<float>(action.a_actionTicks))},
  };
  const float total = SumOf(terms);
  DebugLogInt("For firm", listed.a_firmID);
  DebugLogFloat("Shopping thisDesire", total);
  DebugLog("=========================");
  StoreScoreAndKeepBest(personID, candidate, terms, total, action, result, best);
}

bool AutoPlay::IsSharedPurchase(const AutoStack& purchase) const {
  if (purchase.a_firmID > 0) return true;
  return m_recordCache.WareKind(*m_infoGen.a_xmlSheets, purchase.a_autoItemObjInfoID) != AutoWareKind::kCharacter;
}

void AutoPlay::ConsiderResearch(const std::shared_ptr<Person>& person, const AutoStack& listed, PlayerAction& result,
                                float& best) {
  const int personID = person->m_objectID;
  const ActionFact& rules = *m_infoGen.a_peopleM->m_actionFact;
  std::list<ActionProblem> problems;
  rules.CheckResearchAction(listed.a_relatedFinID, problems);
  PlayerAction action =
      rules.CheckActionRequirements(personID, listed.a_actionObjInfoID, 0, listed.a_relatedFinID, &problems, 0, 0, 0, 0,
                                    kActionGen, ActionCheckOptions{true, 2, true});
  action.a_actionXMLSubType = "actionResearch";
  // The queue check above refused it already; the reason is given once more.
  if (m_infoGen.a_peopleM->IsActionQueuedByAnyone(action)) {
    problems.push_back(ActionProblem{m_infoGen.a_xmlSheets->Translate("alreadyQueuedAnyone")});
  }
  const AutoStack candidate = CandidateFor(kAutoResearch, personID, listed.a_siteID, listed.a_actionObjInfoID,
                                           listed.a_relatedFinID, listed.a_firmID);
  if (!problems.empty()) {
    StoreRefusal(person, candidate, problems, true);
    return;
  }
  const XMLInfo record = m_infoGen.a_xmlSheets->GetActionInfo(false, ObjInfo(listed.a_actionObjInfoID));
  const float ticks = static_cast<float>(action.a_actionTicks);
  const long long money =
      m_infoGen.a_economyM ? m_infoGen.a_economyM->GetInflatedValue(record, "action", "money") : 0;
  const std::map<int, float> terms{
      {kDesireResearch, GetResearchDesire(listed.a_relatedFinID)},
      {kDesirePriority, GetPriorityWeight(person, candidate.a_priority)},
      {kDesireNeeds, GetNeedsDesire(person, record, ticks)},
      {kDesireMoney, GetMoneyDesire(person, money)},
      {kDesireStatus, GetStatusDesire(person, record, ticks)},
  };
  const float total = SumOf(terms);
  StoreScoreAndKeepBest(personID, candidate, terms, total, action, result, best);
}

PlayerAction AutoPlay::MakeGeneralActivity(const std::shared_ptr<Person>& person, const AutoStack& candidate,
                                           std::list<ActionProblem>& problems) const {
  return m_infoGen.a_peopleM->m_actionFact->CheckActionRequirements(
      person->m_objectID, candidate.a_actionObjInfoID, candidate.a_siteID, candidate.a_actionObjInfoID, &problems, 0, 0,
      0, candidate.a_firmID, kActionGen, ActionCheckOptions{true, 0, true});
}

// ---- Writing the scoring onto the candidate ----

AutoStack AutoPlay::CandidateFor(int kind, int personID, int siteID, int actionID, int relatedID, int firmID) {
  bool existed = false;
  // A job or enrolment without a candidate is scored with a stand-in of
  // priority 0, which is not stored: the updates below then find nothing.
  AutoStack candidate = CreateAutoStack(kind, personID, siteID, actionID, relatedID, 0, firmID, existed);
  ClearDesireState(personID, siteID, actionID, relatedID, firmID);
  return candidate;
}

void AutoPlay::StoreRefusal(const std::shared_ptr<Person>& person, const AutoStack& candidate,
                            const std::list<ActionProblem>& problems, bool withPriority) {
  const std::string text = ActionProblemsText(problems);
  const float priority = withPriority ? GetPriorityWeight(person, candidate.a_priority) : 0.0f;
  ForEachMatching(person->m_objectID, candidate.a_siteID, candidate.a_actionObjInfoID, candidate.a_relatedFinID,
                  candidate.a_firmID, [&](AutoStack& stack) {
                    stack.a_lastDesireProblemString = text;
                    if (withPriority) stack.a_desireComponents[kDesirePriority] = priority;
                  });
}

void AutoPlay::StoreScore(int personID, const AutoStack& candidate, const std::map<int, float>& terms, float total) {
  const int now = m_infoGen.a_counter ? static_cast<int>(m_infoGen.a_counter->uniCount) : 0;
  ForEachMatching(personID, candidate.a_siteID, candidate.a_actionObjInfoID, candidate.a_relatedFinID,
                  candidate.a_firmID, [&](AutoStack& stack) {
                    for (const auto& [key, value] : terms) stack.a_desireComponents[key] = value;
                    stack.a_lastCalculatedDesire = total;
                    stack.a_lastUniCount = now;
                  });
}

void AutoPlay::StoreScoreAndKeepBest(int personID, const AutoStack& candidate, const std::map<int, float>& terms,
                                     float total, const PlayerAction& action, PlayerAction& result, float& best) {
  StoreScore(personID, candidate, terms, total);
  if (total > best) {
    result = action;
    best = total;
  }
}
