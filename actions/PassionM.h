#pragma once
// The household's passions and goals.
//
// TODO(actions): passions, goals and their outcomes complete this service;
// the passions' participants are kept so far.
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/vector.hpp>
#include <map>
#include <string>
#include <vector>

#include "core/XMLInfo.h"
#include "save/ArchivePatch.h"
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

  // TODO(actions): the passion's id, outcome weights, last outcome and its
  // month, goal maps and starting person stand in with their defaults until
  // the passion keeps them.
  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    const int patch = BindPatch(archive, kPatch);
    BindUnkept(archive, "a_passionID", 0);
    archive& make_nvp("a_passionObjInfoID", a_passionObjInfoID);
    archive& make_nvp("a_participants", a_participants);
    BindUnkept(archive, "a_outcomeWeights", std::map<int, float>{});
    archive& make_nvp("m_chosenGoal", a_chosenGoal);
    BindUnkept(archive, "m_lastOutcome", 0);
    BindUnkept(archive, "m_lastOutcomeTotalMonth", 0);
    BindUnkept(archive, "a_goalIntMap", std::map<int, int>{});
    BindUnkept(archive, "a_lastGoalMonths", std::map<int, int>{});
    if (patch >= kPatchStartingPerson) BindUnkept(archive, "m_passionStartingPersonID", 0);
    if (patch >= kPatchSite) archive& make_nvp("m_chosenSiteID", a_siteID);
  }

  static constexpr int kPatchStartingPerson = 1;  // m_passionStartingPersonID
  static constexpr int kPatchSite = 2;            // m_chosenSiteID
  static constexpr int kPatch = kPatchSite;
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
  // The finished activity moves the person's passions toward their outcomes.
  // TODO(actions): the activity's effect on the passions; nothing yet.
  void ProcessActivityEffectOnPassions(int /*personID*/, int /*activityID*/) {}
  // Erases the passion.
  // TODO(actions): drops the passion's activities from each participant.
  void RemovePassion(int passionID) { m_passions.erase(passionID); }

  std::map<int, PassionStack> m_passions;  // by passion id

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    BindPatch(archive, kPatch);
    archive& boost::serialization::make_nvp("m_passions", m_passions);
  }
  static constexpr int kPatch = 0;

 private:
  InfoGen m_infoGen;
};
