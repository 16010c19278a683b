#pragma once
// The household's passions and goals.
//
// TODO(actions): passions, goals and their outcomes complete this service.
#include <list>
#include <map>

#include "world/InfoGen.h"

// One passion of the household.
// TODO(actions): the passion's goal, outcomes and activities.
struct PassionStack {
  int a_passionID = 0;
  int a_passionObjInfoID = 0;
  int a_siteID = 0;  // the chosen site, 0 none
  std::list<int> a_personIDs;
};

class PassionM {
 public:
  void SetInfoGen(const InfoGen& infoGen) { m_infoGen = infoGen; }
  // TODO(actions): drops outcome weights the chosen goals no longer offer.
  void ValidatePassionOutcomes() {}
  // Re-applies every passion's chosen site to its activities (after a site spawned).
  // TODO(actions): the passions' activities; nothing to refresh yet.
  void RefreshPassionSites() {}

  std::map<int, PassionStack> m_passions;  // by passion id

 private:
  InfoGen m_infoGen;
};
