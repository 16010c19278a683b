#pragma once
// One automatic-play candidate of a person.
//
// TODO(actions): the candidate's desire components and problems.
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>
#include <map>
#include <string>

#include "save/ArchivePatch.h"

// Kinds of candidate.
inline constexpr int kAutoActivity = 1;
inline constexpr int kAutoStudy = 2;

struct AutoStack {
  int a_autoStackID = 0;
  int a_autoActivityType = 0;  // kAutoActivity, kAutoStudy, ...
  std::string a_actionType;    // for purchases: "ActionPersonBuy", "ActionFirmBuyInventory"
  int a_actionObjInfoID = 0;   // the action, education or ware record
  int a_siteID = 0;
  int a_firmID = 0;
  int a_relatedFinID = 0;  // second key: the enrolment of a study, ...
  int a_priority = 0;
  long long a_amount = 0;  // purchases: how many
  int a_restateID = 0;     // the property of an activity at home, else 0
  std::map<int, float> a_desireComponents;  // the terms of the last scoring, by reason
  float a_lastCalculatedDesire = 0.0f;
  int a_lastUniCount = -1;                  // the clock's tick count at the last scoring; -1 never
  std::string a_lastDesireProblemString;    // why it could not be done at the last scoring

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    BindPatch(archive, kPatch);
    archive& make_nvp("a_siteID", a_siteID);
    archive& make_nvp("a_actionObjInfoID", a_actionObjInfoID);
    archive& make_nvp("a_priority", a_priority);
    archive& make_nvp("a_lastCalculatedDesire", a_lastCalculatedDesire);
    archive& make_nvp("a_relatedFinID", a_relatedFinID);
    archive& make_nvp("a_autoStackID", a_autoStackID);
    archive& make_nvp("a_autoValues", a_desireComponents);
    archive& make_nvp("a_firmID", a_firmID);
    archive& make_nvp("a_lastDesireProblemString", a_lastDesireProblemString);
    archive& make_nvp("a_restateID", a_restateID);
    archive& make_nvp("a_lastUniCount", a_lastUniCount);
    archive& make_nvp("a_autoActivityType", a_autoActivityType);
    // TODO(actions): the ware a purchase buys has no field of its own yet (its
    // record is a_actionObjInfoID); saved as 0 until the candidate keeps it.
    BindUnkept(archive, "a_autoItemObjInfoID", 0);
    archive& make_nvp("a_autoItemAmt", a_amount);
    archive& make_nvp("a_autoItemActionType", a_actionType);
  }

  static constexpr int kPatch = 0;
};
