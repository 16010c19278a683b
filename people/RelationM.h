#pragma once
// Relations between people, the characters kept off the map and the monthly
// person and staff events.
//
// TODO(people): relation kinds, conversations, household interactions, the
// deaths of kept characters, overcrowding and harmony, rejected meetings and
// the staff events complete this manager. Relation changes between members
// and kept characters, the kept characters' monthly ageing and catch-up and
// the partner lists work.
#include <map>
#include <vector>

#include "people/CharStack.h"
#include "world/InfoGen.h"

class RelationM {
 public:
  void SetInfoGen(const InfoGen& infoGen) { m_infoGen = infoGen; }

  // Every kept character grows a month older and catches up with the months
  // it spent off the map.
  // TODO(people): staff ageing, deaths of kept characters, overcrowding,
  // household stability and rejected meetings.
  void MonthlyPersonEvents();
  // TODO(people): each of these does nothing yet.
  void MonthlyStaffEvents() {}
  void ClampRelationWeights() {}
  void RemoveObsoletePreference() {}
  void InitPersonRelations() {}
  void InteractWithHousehold(int /*personID*/) {}
  // Adds the change to what each of the two thinks of the other (members and
  // kept characters; anyone else is skipped).
  // TODO(people): the relation kinds and the bounds of relation values.
  void ChangeRelation(int personA, int personB, int cause, int preference, float amount);
  // The record of a household member or a kept character; null for anyone else.
  CharStack* FindCharStack(int charID);

  std::map<int, CharStack> m_charStacks;                  // kept characters by a_charID
  std::map<int, std::vector<int>> m_procreationPartners;  // a woman's person id -> her partners

 private:
  InfoGen m_infoGen;
};
