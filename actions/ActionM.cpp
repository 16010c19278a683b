#include "actions/ActionM.h"

#include <list>

#include "actions/ActionProblem.h"
#include "core/XMLSheets.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "world/InputM.h"

void ActionM::Init(const InfoGen& infoGen, const std::shared_ptr<Person>& owner) {
  m_infoGen = infoGen;
  m_owner = owner;
}

void ActionM::AddAction(PlayerAction action, bool atBack) {
  if (m_infoGen.a_peopleM) action.a_actionID = ++m_infoGen.a_peopleM->m_nextValidActionID;
  if (atBack) {
    m_actions.push_back(action);
  } else {
    m_actions.push_front(action);
  }
}

void ActionM::UpdatePlayerActions() {
  const auto owner = m_owner.lock();
  if (!owner || m_actions.empty()) return;
  PlayerAction& action = m_actions.front();
  owner->AddActivityHour(action.a_actionObjInfoID > 0 ? action.a_actionObjInfoID : kActivityIdle);
  if (action.a_actionType == "ActionStudy") StudyHour(action);
  ++action.a_ticksPassed;
  if (action.a_ticksPassed < action.a_tickCount) return;
  const PlayerAction done = action;
  m_actions.pop_front();
  if (done.a_actionType == "ActionGen" && done.a_actionXMLSubType == "actionEnrol") {
    std::list<ActionProblem> problems;  // shown by the enrolment itself
    owner->m_experience.EnrolInEducation(done.a_actionTagID, done.a_actionSiteID, done.a_actionPos, problems);
  }
}

void ActionM::StudyHour(PlayerAction& action) {
  const auto owner = m_owner.lock();
  if (!owner) return;
  auto& enrolments = owner->m_experience.m_enrolments;
  const auto enrolment = enrolments.find(action.a_actionTagID);
  if (enrolment == enrolments.end() || !m_infoGen.a_xmlSheets) {
    action.a_ticksPassed = action.a_tickCount;
    return;
  }
  const XMLInfo education = m_infoGen.a_xmlSheets->GetEduInfo(false, ObjInfo(enrolment->second.a_eduObjInfoID));
  if (enrolment->second.m_eduTicksCompleted < GetMaxStudyHours(education, true)) {
    ++enrolment->second.m_eduTicksCompleted;
  } else {
    action.a_ticksPassed = action.a_tickCount;
  }
}

void ActionM::ShowTravelPath() {
  const std::shared_ptr<Person> owner = m_owner.lock();
  if (owner && m_infoGen.a_inputM) m_infoGen.a_inputM->DrawRouteArrows(owner->m_objectID, owner->m_common.m_route.path);
}
