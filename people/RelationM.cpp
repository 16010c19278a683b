#include "people/RelationM.h"

#include "people/PeopleM.h"
#include "people/Person.h"

void RelationM::MonthlyPersonEvents() {
  for (auto& [id, character] : m_charStacks) {
    ++character.a_ageMonths;
    character.UpdateOffMapMonth(m_infoGen);
  }
}

CharStack* RelationM::FindCharStack(int charID) {
  if (m_infoGen.a_peopleM) {
    if (const auto person = m_infoGen.a_peopleM->GetPerson(charID, false)) return &person->m_charStack;
  }
  const auto kept = m_charStacks.find(charID);
  return kept == m_charStacks.end() ? nullptr : &kept->second;
}

void RelationM::ChangeRelation(int personA, int personB, int cause, int preference, float amount) {
  if (personA == personB) return;
  if (CharStack* a = FindCharStack(personA)) a->AddRelationChange(personB, cause, preference, amount);
  if (CharStack* b = FindCharStack(personB)) b->AddRelationChange(personA, cause, preference, amount);
}
