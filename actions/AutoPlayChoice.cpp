// An idle member's choice of what to do next: every job, enrolment and
// candidate is built as an action, checked against the rules and scored; the
// best score of 0 or more wins. Each scoring is written onto its candidate so
// that the player can see why a member does what it does.
#include <algorithm>

#include "actions/ActionFact.h"
#include "actions/ActivityIds.h"
#include "actions/AutoPlay.h"
#include "business/AssetStack.h"
#include "business/FirmM.h"
#include "business/JobM.h"
#include "business/Shopping.h"
#include "business/StackM.h"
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
// Added to every enrolment's score as its kDesireWorkAdjust term, so study starts 10 ahead of what
// its other terms give.
constexpr float kStudyConstant = 10.0f;

// Points the choice's ware slot at the chooser's ware counts for as long as it lives.
class ChooserWaresScope {
 public:
  // Keeps the slot's old value and points the slot at the counts; the destructor puts the old
  // value back on any return from the choice.
  ChooserWaresScope(const WareCounts*& slot, const WareCounts& wares) : m_slot(slot), m_kept(slot) { slot = &wares; }
  ~ChooserWaresScope() { m_slot = m_kept; }
  ChooserWaresScope(const ChooserWaresScope&) = delete;
  ChooserWaresScope& operator=(const ChooserWaresScope&) = delete;

 private:
  // The slot itself, written on construction and restored on destruction.
  const WareCounts*& m_slot;
  const WareCounts* m_kept;
};

}  // namespace

// Each key is checked against the terms taken so far before Set is called, because Set would
// overwrite: {{3, 1}, {3, 2}} ends with 1 under key 3.
AutoDesireTerms::AutoDesireTerms(std::initializer_list<std::pair<int, float>> terms) {
  for (const auto& [key, value] : terms) {
    const auto end = m_terms.begin() + static_cast<std::ptrdiff_t>(m_count);
    if (std::find_if(m_terms.begin(), end, [key = key](const auto& term) { return term.first == key; }) == end) {
      Set(key, value);
    }
  }
}

void AutoDesireTerms::Set(int key, float value) {
  const auto end = m_terms.begin() + static_cast<std::ptrdiff_t>(m_count);
  // Terms stay sorted by key, and lower_bound finds the first key not below the new one. Example:
  // with keys 2 and 5, Set(4, x) stops at 5, shifts it one place and leaves 2, 4, 5.
  const auto at = std::lower_bound(m_terms.begin(), end, key,
                                   [](const std::pair<int, float>& term, int wanted) { return term.first < wanted; });
  if (at != end && at->first == key) {
    at->second = value;
    return;
  }
  if (m_count == kMaxTerms) return;  // every desire key has its room: not reached
  // The shift writes one slot past the last term, and the full check above keeps that slot inside
  // the array.
  std::move_backward(at, end, end + 1);
  *at = {key, value};
  ++m_count;
}

// Adding in key order rather than in the order the terms were given keeps the float total the same
// for the same terms.
float AutoDesireTerms::Sum() const {
  float total = 0.0f;
  for (std::size_t i = 0; i < m_count; ++i) total += m_terms[i].second;
  return total;
}

void AutoDesireTerms::CopyTo(std::map<int, float>& components) const {
  // The keys match only when the map holds exactly as many keys as the terms, in the same order,
  // one for one.
  bool sameKeys = components.size() == m_count;
  std::size_t i = 0;
  for (auto it = components.begin(); sameKeys && it != components.end(); ++it, ++i) {
    sameKeys = it->first == m_terms[i].first;
  }
  // With the same keys, the values are overwritten in place and no node is freed or allocated.
  if (sameKeys) {
    i = 0;
    for (auto& [key, value] : components) value = m_terms[i++].second;
    return;
  }
  components.clear();
  // The terms are in ascending key order, so each goes in at the end and the end hint is always
  // right.
  for (std::size_t k = 0; k < m_count; ++k) components.emplace_hint(components.end(), m_terms[k]);
}

// Jobs come first, then enrolments, then candidates; this order decides which of several equal
// totals is kept. Nothing is scored without the person, its action rules or the data sheets.
PlayerAction AutoPlay::ChooseNextAction(int personID) {
  PlayerAction result;
  float best = kNothingChosen;
  PeopleM* people = m_infoGen.a_peopleM;
  const std::shared_ptr<Person> person = people ? people->GetPerson(personID, true) : nullptr;
  if (!person || !people->m_actionFact || !m_infoGen.a_xmlSheets) return result;
  // Scoring changes no stock, so the chooser's own and household items are
  // counted once for the whole choice rather than at every check.
  WareCounts usable;
  // Without a stack manager the checks are given empty counts.
  if (m_infoGen.a_stackM) m_infoGen.a_stackM->CountUsableWares(*person, usable);
  const ChooserWaresScope waresScope(m_choosersWares, usable);
  if (m_infoGen.a_jobM) {
    const auto held = m_infoGen.a_jobM->m_personJobs.find(personID);
    if (held != m_infoGen.a_jobM->m_personJobs.end()) {
      // The jobs and enrolments are walked as copies, so the loops are unaffected by any change to
      // those containers while items are scored.
      const std::vector<JobStack> jobs = held->second;
      for (const JobStack& job : jobs) ConsiderWork(person, job, result, best);
    }
  }
  const std::map<int, EduStack> enrolments = person->m_experience.m_enrolments;
  for (const auto& [id, enrolment] : enrolments) ConsiderStudy(person, enrolment, result, best);
  ConsiderCandidates(person, result, best);
  // best starts at -999, so a total at or below that never takes result, and any best below 0
  // means no action at all. Example: the only item scores -20, best becomes -20, and an empty
  // action is returned.
  if (best < 0.0f) return PlayerAction{};
  return result;
}

void AutoPlay::ConsiderCandidates(const std::shared_ptr<Person>& person, PlayerAction& result, float& best) {
  // Scoring writes onto the candidates but never adds or removes one, so the
  // walk goes over the list itself rather than a copy of it.
  for (std::size_t i = 0;; ++i) {
    // The person's list is found again and read by index at each step, so no iterator or reference
    // into the map is held across a scoring call.
    const auto listed = m_personToAutoStacks.find(person->m_objectID);
    if (listed == m_personToAutoStacks.end() || i >= listed->second.size()) return;
    const AutoStack& candidate = listed->second[i];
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

// ---- One item each ----

void AutoPlay::ConsiderWork(const std::shared_ptr<Person>& person, const JobStack& job, PlayerAction& result,
                            float& best) {
  const int personID = person->m_objectID;
  const ActionFact& rules = *m_infoGen.a_peopleM->m_actionFact;
  std::list<ActionProblem> problems;
  // CheckWorkHours gives the hours the action is built for and may add problems of its own, which
  // then refuse the job together with those of the requirement check.
  const int hours = rules.CheckWorkHours(personID, job, problems);
  const PlayerAction action = rules.CheckActionRequirements(person, job.a_jobInfoID, job.a_jobSiteID, job.a_jobID,
                                                            &problems, 0, hours, 0, 0, kActionWork,
                                                            ActionCheckOptions{true, 0, false, 0, m_choosersWares});
  const ScoredKeys candidate = CandidateFor(kAutoWork, personID, job.a_jobSiteID, job.a_jobInfoID, job.a_jobID, 0);
  if (!problems.empty()) {
    // A refused job keeps no terms at all: withPriority is false, so its components are cleared
    // rather than showing the priority weight.
    StoreRefusal(person, candidate, problems, false);
    return;
  }
  // The needs and status terms read the job's record over the ticks the checked action lasts.
  const XMLInfo record = m_infoGen.a_xmlSheets->GetJobInfo(false, ObjInfo(job.a_jobInfoID));
  const float ticks = static_cast<float>(action.a_actionTicks);
  AutoDesireTerms terms{
      {kDesireHours, GetJobHoursDesire(person, job)},
      {kDesireDistance, GetDistanceDesire(person, SiteTile(job.a_jobSiteID))},
      {kDesirePriority, GetPriorityWeight(person, candidate.priority)},
      {kDesireNeeds, GetNeedsDesire(person, record, ticks)},
      {kDesireStatus, GetStatusDesire(person, record, ticks)},
  };
  float total = terms.Sum();
  // Work still due this month is never put off as much as its terms say.
  float adjustment = 0.0f;
  // Example: a job with hours still due totals -30; the adjustment is 15 and the total becomes
  // -15. The term is always written, as 0 when not applied, so the components always list it.
  if (job.GetRemainingHours() > 0 && total < 0.0f) adjustment = -0.5f * total;
  terms.Set(kDesireWorkAdjust, adjustment);
  total += adjustment;
  StoreScoreAndKeepBest(personID, candidate, terms, total, action, result, best);
}

void AutoPlay::ConsiderStudy(const std::shared_ptr<Person>& person, const EduStack& enrolment, PlayerAction& result,
                             float& best) {
  const int personID = person->m_objectID;
  const ActionFact& rules = *m_infoGen.a_peopleM->m_actionFact;
  std::list<ActionProblem> problems;
  // As for work, the hours and their problems come from the study check before the requirement
  // check adds its own.
  const int hours = rules.CheckStudyHours(personID, enrolment, problems);
  const PlayerAction action = rules.CheckActionRequirements(
      person, enrolment.a_eduObjInfoID, enrolment.a_eduSiteID, enrolment.a_eduID, &problems, 0, hours, 0, 0,
      kActionStudy, ActionCheckOptions{true, 0, false, 0, m_choosersWares});
  const ScoredKeys candidate =
      CandidateFor(kAutoStudy, personID, enrolment.a_eduSiteID, enrolment.a_eduObjInfoID, enrolment.a_eduID, 0);
  if (!problems.empty()) {
    // Unlike work, a refused enrolment keeps its priority weight among its components.
    StoreRefusal(person, candidate, problems, true);
    return;
  }
  const XMLInfo record = m_infoGen.a_xmlSheets->GetEduInfo(false, ObjInfo(enrolment.a_eduObjInfoID));
  const float ticks = static_cast<float>(action.a_actionTicks);
  const AutoDesireTerms terms{
      {kDesireDistance, GetDistanceDesire(person, SiteTile(enrolment.a_eduSiteID))},
      {kDesireWorkAdjust, kStudyConstant},
      {kDesirePriority, GetPriorityWeight(person, candidate.priority)},
      {kDesireNeeds, GetNeedsDesire(person, record, ticks)},
      {kDesireStatus, GetStatusDesire(person, record, ticks)},
      {kDesireHours, GetStudyHoursDesire(person, enrolment)},
  };
  const float total = terms.Sum();
  StoreScoreAndKeepBest(personID, candidate, terms, total, action, result, best);
}

void AutoPlay::ConsiderGeneralActivity(const std::shared_ptr<Person>& person, const AutoStack& listed,
                                       PlayerAction& result, float& best) {
  const int personID = person->m_objectID;
  std::list<ActionProblem> problems;
  const XMLInfo record = m_infoGen.a_xmlSheets->GetActionInfo(false, ObjInfo(listed.a_actionObjInfoID));
  // Priced once: the check is told the cost rather than pricing it again.
  const long long money = InflatedMoneyOf(record);
  // The cost goes in negated, the sign in which CheckActionRequirements takes a cost; the money
  // term below is given it positive.
  const PlayerAction action = MakeGeneralActivity(person, listed, problems, -money);
  // listed.a_autoActivityType is passed, so kAutoActivity and kAutoFirmActivity candidates each
  // find their own record.
  const ScoredKeys candidate = CandidateFor(listed.a_autoActivityType, personID, listed.a_siteID,
                                           listed.a_actionObjInfoID, listed.a_relatedFinID, listed.a_firmID);
  if (!problems.empty()) {
    StoreRefusal(person, candidate, problems, true);
    return;
  }
  const float ticks = static_cast<float>(action.a_actionTicks);
  // Distance is measured to the checked action's site rather than to the candidate's.
  AutoDesireTerms terms{
      {kDesireDistance, GetDistanceDesire(person, SiteTile(action.a_actionSiteID))},
      {kDesirePriority, GetPriorityWeight(person, candidate.priority)},
      {kDesireNeeds, GetNeedsDesire(person, record, ticks)},
      {kDesireMoney, GetMoneyDesire(person, money)},
      {kDesireStatus, GetStatusDesire(person, record, ticks)},
      {kDesireWares, GetWareSpawnDesire(person, record)},
  };
  // The baby care term joins only when the action needs a baby; otherwise it is absent from the
  // components rather than 0.
  if (action.a_requireBaby != 0) terms.Set(kDesireBabyCare, GetBabyCareDesire(action));
  const float total = terms.Sum();
  StoreScoreAndKeepBest(personID, candidate, terms, total, action, result, best);
}

void AutoPlay::ConsiderFirmJob(const std::shared_ptr<Person>& person, const AutoStack& listed, PlayerAction& result,
                               float& best) {
  // Without a firm manager, or when the returned job has an info id of 0 or below, the candidate
  // keeps its previous scoring untouched.
  if (!m_infoGen.a_firmM) return;
  const int personID = person->m_objectID;
  const JobStack job = m_infoGen.a_firmM->GetFirmJob(listed.a_firmID, listed.a_relatedFinID);
  if (job.a_jobInfoID <= 0) return;
  std::list<ActionProblem> problems;
  const PlayerAction action = m_infoGen.a_firmM->MakeWorkAction(personID, listed.a_firmID, problems, job);
  // The scoring is keyed by the job's site, not the candidate's, so it is written onto the
  // candidate only while the two sites agree.
  const ScoredKeys candidate = CandidateFor(kAutoFirmJob, personID, job.a_jobSiteID, listed.a_actionObjInfoID,
                                           listed.a_relatedFinID, listed.a_firmID);
  if (!problems.empty()) {
    StoreRefusal(person, candidate, problems, true);
    return;
  }
  const XMLInfo record = m_infoGen.a_xmlSheets->GetJobInfo(false, ObjInfo(job.a_jobInfoID));
  // A firm job is scored on hours, distance, priority and needs only; unlike the person's own
  // jobs, it gets no status term and no adjustment for hours still due.
  const AutoDesireTerms terms{
      {kDesireHours, GetJobHoursDesire(person, job)},
      {kDesireDistance, GetDistanceDesire(person, SiteTile(job.a_jobSiteID))},
      {kDesirePriority, GetPriorityWeight(person, candidate.priority)},
      {kDesireNeeds, GetNeedsDesire(person, record, static_cast<float>(action.a_actionTicks))},
  };
  const float total = terms.Sum();
  StoreScoreAndKeepBest(personID, candidate, terms, total, action, result, best);
}

void AutoPlay::ConsiderShopping(const std::shared_ptr<Person>& person, const AutoStack& listed, PlayerAction& result,
                                float& best) {
  const int personID = person->m_objectID;
  std::list<ActionProblem> problems;
  PlayerAction action;
  // A purchase with no shortfall is refused without building a buy action, so no buy check runs
  // for it.
  if (GetItemShortfall(person, listed) <= 0) {
    problems.push_back(ActionProblem{m_infoGen.a_peopleM->m_actionFact->PlainReason("itemOwnedEnough")});
  } else {
    action = CreateBuyAction(m_infoGen, personID, listed.a_siteID, listed.a_autoItemObjInfoID, listed.a_autoItemAmt,
                             &problems, listed.a_firmID, listed.a_autoItemActionType);
    // One errand is enough: a household ware one member is already on the
    // way to buy is not bought by another as well.
    if (problems.empty() && IsSharedPurchase(listed) && m_infoGen.a_peopleM->IsActionQueuedByAnyone(action)) {
      problems.push_back(ActionProblem{m_infoGen.a_peopleM->m_actionFact->PlainReason("alreadyQueuedAnyone")});
    }
  }
  const ScoredKeys candidate = CandidateFor(kAutoShopping, personID, listed.a_siteID, listed.a_actionObjInfoID,
                                           listed.a_relatedFinID, listed.a_firmID);
  if (!problems.empty()) {
    StoreRefusal(person, candidate, problems, true);
    return;
  }
  // The record is that of the action the buy built, not the candidate's action id.
  const XMLInfo record = m_infoGen.a_xmlSheets->GetActionInfo(false, ObjInfo(action.a_actionObjInfoID));
  const AutoDesireTerms terms{
      {kDesireBuyItem, GetBuyItemDesire(person, listed)},
      {kDesireDistance, GetDistanceDesire(person, SiteTile(listed.a_siteID))},
      {kDesirePriority, GetPriorityWeight(person, candidate.priority)},
      {kDesireNeeds, GetNeedsDesire(person, record, static_cast<float>(action.a_actionTicks))},
  };
  const float total = terms.Sum();
  StoreScoreAndKeepBest(personID, candidate, terms, total, action, result, best);
}

long long AutoPlay::InflatedMoneyOf(const XMLInfo& record) const {
  if (!m_infoGen.a_economyM) return 0;
  ActionRecordFacts scratch;
  // FactsOf fills the scratch facts and returns the record's money, which the economy manager then
  // inflates to today's prices.
  return m_infoGen.a_economyM->GetInflatedValue(record, m_infoGen.a_peopleM->m_actionFact->FactsOf(record, scratch).money);
}

bool AutoPlay::IsSharedPurchase(const AutoStack& purchase) const {
  // A firm's purchase is always shared; otherwise only "character" wares are the person's own, and
  // household wares and any other kind count as shared.
  if (purchase.a_firmID > 0) return true;
  return m_recordCache.WareKind(*m_infoGen.a_xmlSheets, purchase.a_autoItemObjInfoID) != AutoWareKind::kCharacter;
}

void AutoPlay::ConsiderResearch(const std::shared_ptr<Person>& person, const AutoStack& listed, PlayerAction& result,
                                float& best) {
  const int personID = person->m_objectID;
  const ActionFact& rules = *m_infoGen.a_peopleM->m_actionFact;
  std::list<ActionProblem> problems;
  // CheckResearchAction checks the research of the related id and adds its problems first; the
  // requirement check then adds its own to the same list.
  rules.CheckResearchAction(listed.a_relatedFinID, problems);
  PlayerAction action =
      rules.CheckActionRequirements(person, listed.a_actionObjInfoID, 0, listed.a_relatedFinID, &problems, 0, 0, 0, 0,
                                    kActionGen, ActionCheckOptions{true, 2, true, 0, m_choosersWares});
  // The subtype is set before the queue check, so the comparison is made with the action as it
  // would be returned.
  action.a_actionXMLSubType = "actionResearch";
  // The queue check above refused it already; the reason is given once more.
  if (m_infoGen.a_peopleM->IsActionQueuedByAnyone(action)) {
    problems.push_back(ActionProblem{m_infoGen.a_xmlSheets->Translate("alreadyQueuedAnyone")});
  }
  const ScoredKeys candidate = CandidateFor(kAutoResearch, personID, listed.a_siteID, listed.a_actionObjInfoID,
                                           listed.a_relatedFinID, listed.a_firmID);
  if (!problems.empty()) {
    StoreRefusal(person, candidate, problems, true);
    return;
  }
  const XMLInfo record = m_infoGen.a_xmlSheets->GetActionInfo(false, ObjInfo(listed.a_actionObjInfoID));
  const float ticks = static_cast<float>(action.a_actionTicks);
  const long long money = InflatedMoneyOf(record);
  // Research has no distance term, since the action is checked with site 0.
  const AutoDesireTerms terms{
      {kDesireResearch, GetResearchDesire(listed.a_relatedFinID)},
      {kDesirePriority, GetPriorityWeight(person, candidate.priority)},
      {kDesireNeeds, GetNeedsDesire(person, record, ticks)},
      {kDesireMoney, GetMoneyDesire(person, money)},
      {kDesireStatus, GetStatusDesire(person, record, ticks)},
  };
  const float total = terms.Sum();
  StoreScoreAndKeepBest(personID, candidate, terms, total, action, result, best);
}

PlayerAction AutoPlay::MakeGeneralActivity(const std::shared_ptr<Person>& person, const AutoStack& candidate,
                                           std::list<ActionProblem>& problems, long long moneyCents) const {
  // Only the checked action comes back; any problems found land in the caller's list.
  return m_infoGen.a_peopleM->m_actionFact->CheckActionRequirements(
      person, candidate.a_actionObjInfoID, candidate.a_siteID, candidate.a_actionObjInfoID, &problems, moneyCents, 0,
      0, candidate.a_firmID, kActionGen, ActionCheckOptions{true, 0, true, 0, m_choosersWares});
}

// ---- Writing the scoring onto the candidate ----

AutoPlay::ScoredKeys AutoPlay::CandidateFor(int kind, int personID, int siteID, int actionID, int relatedID,
                                            int firmID) {
  // Priority 0 stands for no candidate found.
  const ScoredKeys keys{siteID, actionID, relatedID, firmID, 0};
  if (const auto listed = m_personToAutoStacks.find(personID); listed != m_personToAutoStacks.end()) {
    for (const AutoStack& stack : listed->second) {
      // The first candidate with all five keys, kind included, gives the priority.
      if (!HasKeys(stack, kind, siteID, actionID, relatedID, firmID)) continue;
      if (stack.a_autoStackID < 1) {
        DebugLog("WARNING: AutoStack with no ID, make sure all new autostacks using CreateAutoStack!");
      }
      return ScoredKeys{siteID, actionID, relatedID, firmID, stack.a_priority};
    }
  }
  // A job or enrolment without a candidate is scored with a stand-in of
  // priority 0, which is not stored: the stores then find nothing. The
  // stand-in still draws its id, so that every id drawn after it stays the
  // one the same seed always gave.
  static_cast<void>(NextCandidateID());
  return keys;
}

void AutoPlay::StoreRefusal(const std::shared_ptr<Person>& person, const ScoredKeys& candidate,
                            const std::list<ActionProblem>& problems, bool withPriority) {
  // The reasons are joined into one text once and then given to every matching candidate.
  const std::string text = ActionProblemsText(problems);
  const float priority = withPriority ? GetPriorityWeight(person, candidate.priority) : 0.0f;
  ForEachMatching(person->m_objectID, candidate.siteID, candidate.actionID, candidate.relatedID, candidate.firmID,
                  [&](AutoStack& stack) {
                    if (withPriority) {
                      // The components end up as the single priority term; CopyTo reuses the node
                      // when the map already held just that key.
                      AutoDesireTerms{{kDesirePriority, priority}}.CopyTo(stack.a_desireComponents);
                    } else {
                      stack.a_desireComponents.clear();
                    }
                    // Only the text and the components change: the last desire and its time keep
                    // the values of the last successful scoring.
                    stack.a_lastDesireProblemString = text;
                  });
}

void AutoPlay::StoreScore(int personID, const ScoredKeys& candidate, const AutoDesireTerms& terms,
                          float total) {
  // The counter is truncated to int, and is 0 without a counter, as in SetLastDesire.
  const int now = m_infoGen.a_counter ? static_cast<int>(m_infoGen.a_counter->uniCount) : 0;
  ForEachMatching(personID, candidate.siteID, candidate.actionID, candidate.relatedID, candidate.firmID,
                  [&](AutoStack& stack) {
                    terms.CopyTo(stack.a_desireComponents);
                    // A successful scoring clears the reason left by an earlier refusal.
                    stack.a_lastDesireProblemString.clear();
                    stack.a_lastCalculatedDesire = total;
                    stack.a_lastUniCount = now;
                  });
}

void AutoPlay::StoreScoreAndKeepBest(int personID, const ScoredKeys& candidate, const AutoDesireTerms& terms,
                                     float total, const PlayerAction& action, PlayerAction& result, float& best) {
  // Every scoring is stored before the comparison, so items that lose still show their totals.
  StoreScore(personID, candidate, terms, total);
  // Strictly greater: an equal later total leaves the earlier choice in place.
  if (total > best) {
    result = action;
    best = total;
  }
}
