#include "actions/ActionM.h"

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

void ActionM::ShowTravelPath() {
  const std::shared_ptr<Person> owner = m_owner.lock();
  if (owner && m_infoGen.a_inputM) m_infoGen.a_inputM->DrawRouteArrows(owner->m_objectID, owner->m_common.m_route.path);
}
