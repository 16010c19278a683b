/*
 * Keeps each person's automatic-play candidates in m_personToAutoStacks, matched by kind, site,
 * action, related id and firm, and serves the weights and the last-scoring records that the choice
 * reads and writes. A new candidate draws an id from the finance manager's sequence only when no
 * equal one exists, so finding an existing candidate leaves the sequence untouched. Lookups and
 * removals walk the person's list in the order candidates were added. The last-scoring setters go
 * through ForEachMatching, which writes onto every candidate with the same site, action, related
 * id and firm, whatever its kind.
 */
#include "actions/AutoPlay.h"

#include <algorithm>
#include <cmath>

#include "core/DebugLog.h"
#include "core/RecordHelpers.h"
#include "core/XMLSheets.h"
#include "actions/ActionFact.h"
#include "actions/QuestM.h"
#include "business/JobM.h"
#include "core/HexGeometry.h"
#include "finance/PFM.h"
#include "world/VGONeeds.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "world/Counter.h"
#include "world/MapM.h"

// Returns true at the first person with automatic play turned off whose person object is returned
// and has no actions queued. Returns false without a people manager or when no person qualifies.
bool AutoPlay::HasIdleManualPerson() const {
  const PeopleM* people = m_infoGen.a_peopleM;
  if (!people) return false;
  for (int id : people->GetPersonIDs()) {
    if (!IsAutoPlayOff(id)) continue;
    const auto person = people->GetPerson(id, false);
    if (person && person->m_actionM.m_actions.empty()) return true;
  }
  return false;
}

// ---- Candidates ----

AutoStack AutoPlay::CreateAutoStack(int activityType, int personID, int siteID, int actionObjInfoID, int relatedID,
                                    int restateID, int firmID, bool& existed) const {
  // The match is built without an id, so finding an existing candidate draws no id; only the new
  // candidate below draws one.
  const AutoStack wanted = NewCandidate(activityType, siteID, actionObjInfoID, relatedID, restateID, firmID, false);
  if (const auto listed = m_personToAutoStacks.find(personID); listed != m_personToAutoStacks.end()) {
    for (const AutoStack& stack : listed->second) {
      if (!IsSameCandidate(stack, wanted)) continue;
      if (stack.a_autoStackID < 1) {
        DebugLog("WARNING: AutoStack with no ID, make sure all new autostacks using CreateAutoStack!");
      }
      existed = true;
      return stack;
    }
  }
  existed = false;
  return NewCandidate(activityType, siteID, actionObjInfoID, relatedID, restateID, firmID, true);
}

bool AutoPlay::AddAutoStack(int personID, int priority, AutoStack candidate) {
  bool existed = false;
  // operator[] creates an empty list for a person who has none; the erase below removes it again
  // when nothing is appended, for example when a new candidate comes with priority 0.
  std::vector<AutoStack>& stacks = m_personToAutoStacks[personID];
  for (AutoStack& stack : stacks) {
    if (!IsSameCandidate(stack, candidate)) continue;
    stack.a_priority = priority;
    stack.a_autoItemAmt = candidate.a_autoItemAmt;
    existed = true;
    break;
  }
  // A new candidate is dropped when its action id or the priority is 0, while an existing one
  // takes any priority, 0 included.
  if (!existed && candidate.a_actionObjInfoID != 0 && priority != 0) {
    candidate.a_priority = priority;
    stacks.push_back(candidate);
  }
  if (stacks.empty()) m_personToAutoStacks.erase(personID);
  // The quest event is sent on every call, whether the candidate was updated, appended or neither.
  if (m_infoGen.a_questM) m_infoGen.a_questM->QuestEvent("QUESTBASEACTIVITIES", candidate.a_actionObjInfoID, 1, 0, 0, -1);
  return existed;
}

bool AutoPlay::CreateAndAddAutoStack(int activityType, int personID, int siteID, int actionObjInfoID, int relatedID,
                                     int priority) {
  return AddAutoStack(personID, priority, NewCandidate(activityType, siteID, actionObjInfoID, relatedID, 0, 0, true));
}

AutoStack AutoPlay::NewCandidate(int activityType, int siteID, int actionObjInfoID, int relatedID, int restateID,
                                 int firmID, bool withID) const {
  AutoStack stack;
  stack.a_autoActivityType = activityType;
  stack.a_actionObjInfoID = actionObjInfoID;
  stack.a_siteID = siteID;
  stack.a_relatedFinID = relatedID;
  stack.a_firmID = firmID;
  stack.a_restateID = restateID;
  if (withID) stack.a_autoStackID = NextCandidateID();
  return stack;
}

bool AutoPlay::IsSameCandidate(const AutoStack& a, const AutoStack& b) {
  return HasKeys(a, b.a_autoActivityType, b.a_siteID, b.a_actionObjInfoID, b.a_relatedFinID, b.a_firmID);
}

bool AutoPlay::HasKeys(const AutoStack& stack, int kind, int siteID, int actionID, int relatedID, int firmID) {
  return stack.a_autoActivityType == kind && stack.a_siteID == siteID && stack.a_actionObjInfoID == actionID &&
         stack.a_relatedFinID == relatedID && stack.a_firmID == firmID;
}

// The kind takes no part in this match, unlike IsSameCandidate.
void AutoPlay::RemoveAutoStack(int personID, int siteID, int actionObjInfoID, int relatedID) {
  const auto listed = m_personToAutoStacks.find(personID);
  if (listed == m_personToAutoStacks.end()) return;
  std::vector<AutoStack>& stacks = listed->second;
  const auto it = std::find_if(stacks.begin(), stacks.end(), [&](const AutoStack& stack) {
    return stack.a_siteID == siteID && stack.a_actionObjInfoID == actionObjInfoID &&
           stack.a_relatedFinID == relatedID && stack.a_firmID == 0;
  });
  if (it != stacks.end()) stacks.erase(it);
}

AutoStack AutoPlay::GetAutoStack(int personID, int autoStackID) const {
  const auto listed = m_personToAutoStacks.find(personID);
  if (listed == m_personToAutoStacks.end()) return AutoStack{};
  for (const AutoStack& stack : listed->second) {
    if (stack.a_autoStackID == autoStackID) return stack;
  }
  return AutoStack{};
}

bool AutoPlay::RemoveAutoStackByID(int personID, int autoStackID) {
  const auto listed = m_personToAutoStacks.find(personID);
  if (listed == m_personToAutoStacks.end()) return false;
  std::vector<AutoStack>& stacks = listed->second;
  const auto it = std::find_if(stacks.begin(), stacks.end(),
                               [autoStackID](const AutoStack& stack) { return stack.a_autoStackID == autoStackID; });
  if (it == stacks.end()) return false;
  stacks.erase(it);
  // An emptied list takes the person's entry with it.
  if (stacks.empty()) m_personToAutoStacks.erase(listed);
  return true;
}

// Ids share the finance manager's sequence; without that manager every id is 0, which the id
// warnings flag as below 1.
int AutoPlay::NextCandidateID() const { return m_infoGen.a_pfm ? m_infoGen.a_pfm->GetNextValidFinID() : 0; }

// ---- Weights ----

void AutoPlay::InitAfterNeeds() { m_defaultAutoWeights = AutoWeightStack{}; }

const AutoWeightStack& AutoPlay::GetAutoWeightStack(int personID) const {
  const auto found = m_personToAutoWeights.find(personID);
  return found == m_personToAutoWeights.end() ? m_defaultAutoWeights : found->second;
}

float AutoPlay::GetPriorityWeight(const std::shared_ptr<Person>& person, int level) const {
  if (level <= 0) return kNoPriorityWeight;
  // A null person looks up id 0, which falls back to the defaults unless id 0 has weights of its
  // own.
  const AutoWeightStack& weights = GetAutoWeightStack(person ? person->m_objectID : 0);
  const auto found = weights.a_priorityWeights.find(level);
  return found == weights.a_priorityWeights.end() ? 0.0f : found->second;
}

// ---- The last scoring ----

void AutoPlay::SetLastDesire(int personID, int siteID, int actionObjInfoID, int relatedID, int firmID, float desire) {
  // The counter is truncated to int; without a counter the recorded time is 0.
  const int now = m_infoGen.a_counter ? static_cast<int>(m_infoGen.a_counter->uniCount) : 0;
  // Every candidate with these keys gets the value, whatever its kind, so candidates that differ
  // only in kind share one record.
  ForEachMatching(personID, siteID, actionObjInfoID, relatedID, firmID, [desire, now](AutoStack& stack) {
    stack.a_lastCalculatedDesire = desire;
    stack.a_lastUniCount = now;
  });
}

// The key is one of the desire term keys; the value replaces any earlier one under it and leaves
// the other terms as they are.
void AutoPlay::SetDesireComponent(int personID, int siteID, int actionObjInfoID, int relatedID, int firmID, int key,
                                  float value) {
  ForEachMatching(personID, siteID, actionObjInfoID, relatedID, firmID,
                  [key, value](AutoStack& stack) { stack.a_desireComponents[key] = value; });
}

void AutoPlay::SetLastProblemText(int personID, int siteID, int actionObjInfoID, int relatedID, int firmID,
                                  const std::string& text) {
  ForEachMatching(personID, siteID, actionObjInfoID, relatedID, firmID,
                  [&text](AutoStack& stack) { stack.a_lastDesireProblemString = text; });
}

// Only the terms and the reason text go; the last desire and its time stay as they were.
void AutoPlay::ClearDesireState(int personID, int siteID, int actionObjInfoID, int relatedID, int firmID) {
  ForEachMatching(personID, siteID, actionObjInfoID, relatedID, firmID, [](AutoStack& stack) {
    stack.a_desireComponents.clear();
    stack.a_lastDesireProblemString.clear();
  });
}
