#pragma once
// Relations between people, the characters kept off the map and the monthly
// person and staff events.
//
// TODO(people): relations, characters, monthly person and staff events
// complete this manager.
#include "world/InfoGen.h"

class RelationM {
 public:
  void SetInfoGen(const InfoGen& infoGen) { m_infoGen = infoGen; }

  // TODO(people): each of these does nothing yet.
  void MonthlyPersonEvents() {}
  void MonthlyStaffEvents() {}
  void ClampRelationWeights() {}
  void RemoveObsoletePreference() {}
  void InitPersonRelations() {}
  void ChangeRelation(int /*personA*/, int /*personB*/, int /*cause*/, int /*preference*/, float /*amount*/) {}

 private:
  InfoGen m_infoGen;
};
