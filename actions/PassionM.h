#pragma once
// The household's passions and goals.
//
// TODO(actions): passions, goals and their outcomes complete this service;
// the passions' participants are kept so far.
#include <map>
#include <string>
#include <vector>

#include "core/XMLInfo.h"
#include "world/InfoGen.h"

class XMLSheets;

// The data key of an outcome of a goal: "goal" + goal + "outcome" + outcome.
std::string GetGoalOutcomeKey(int goal, int outcome);

// One passion of the household.
struct PassionStack {
  int a_passionObjInfoID = 0;
  std::vector<int> a_participants;  // person ids
  int a_chosenGoal = 0;             // 0: none
  int a_siteID = 0;                 // the site the passion has chosen, 0 none

  // The activity record of the chosen goal ("goal" + n, "actionGoal"); the
  // default record without a chosen goal.
  XMLInfo GetGoalAction(const XMLSheets& sheets, const XMLInfo& passion) const;
};

class PassionM {
 public:
  void SetInfoGen(const InfoGen& infoGen) { m_infoGen = infoGen; }
  // TODO(actions): drops outcome weights the chosen goals no longer offer.
  void ValidatePassionOutcomes() {}
  // Re-applies every passion's chosen site to its activities (after a site spawned).
  // TODO(actions): the passions' activities; nothing to refresh yet.
  void RefreshPassionSites() {}
  // Copies of the passions the person takes part in, in passion id order.
  std::vector<PassionStack> GetPassionsOfPerson(int personID) const;
  // Erases the passion.
  // TODO(actions): drops the passion's activities from each participant.
  void RemovePassion(int passionID) { m_passions.erase(passionID); }

  std::map<int, PassionStack> m_passions;  // by passion id

 private:
  InfoGen m_infoGen;
};
