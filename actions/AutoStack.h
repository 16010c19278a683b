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

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    BindPatch(archive, kPatch);
    archive& make_nvp("a_siteID", a_siteID);
    archive& make_nvp("a_actionObjInfoID", a_actionObjInfoID);
    archive& make_nvp("a_priority", a_priority);
    // TODO(actions): the candidate's desire, its parts and problem, its
    // property, when it was last weighed and the ware it buys; saved as
    // their defaults until the candidate keeps them.
    BindUnkept(archive, "a_lastCalculatedDesire", 0.0f);
    archive& make_nvp("a_relatedFinID", a_relatedFinID);
    archive& make_nvp("a_autoStackID", a_autoStackID);
    BindUnkept(archive, "a_autoValues", std::map<int, float>{});
    archive& make_nvp("a_firmID", a_firmID);
    BindUnkept(archive, "a_lastDesireProblemString", std::string());
    BindUnkept(archive, "a_restateID", 0);
    BindUnkept(archive, "a_lastUniCount", -1);
    archive& make_nvp("a_autoActivityType", a_autoActivityType);
    BindUnkept(archive, "a_autoItemObjInfoID", 0);
    archive& make_nvp("a_autoItemAmt", a_amount);
    archive& make_nvp("a_autoItemActionType", a_actionType);
  }

  static constexpr int kPatch = 0;
};
