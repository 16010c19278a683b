#pragma once
// One automatic-play candidate of a person.
//
// TODO(actions): the candidate's desire components and problems.
#include <map>
#include <string>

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
};
