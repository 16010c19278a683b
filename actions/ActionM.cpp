#include "actions/ActionM.h"

#include "people/PeopleM.h"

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
