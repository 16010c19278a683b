/*
 * Implements the record helpers: a weighted pick over ObjInfo probabilities and action-condition
 * tests that each read one ("action", key) float from an XMLInfo record.
 */
#include "core/RecordHelpers.h"

#include "core/XMLInfo.h"
#include "core/XmlValue.h"

ObjInfo PickWeightedObjInfo(const std::vector<ObjInfo>& list, float r) {
  float total = 0.0f;
  for (const ObjInfo& entry : list) total += entry.a_probability;
  // With weights 1, 2, 1 and r = 0.5 the target is 2; running sums 1, then 3, so the second entry
  // is returned.
  const float target = total * r;
  float running = 0.0f;
  for (const ObjInfo& entry : list) {
    running += entry.a_probability;
    if (running >= target) return entry;
  }
  return ObjInfo(0);
}

bool IsUnderMinAgeAction(const XMLInfo& action, int ageMonths) {
  const long long years = TruncateToInt(action.GetFloat("action", "minAgeAction"));
  return years > 0 && ageMonths < years * 12;
}

bool IsOverMaxAgeAction(const XMLInfo& action, int ageMonths) {
  const long long years = TruncateToInt(action.GetFloat("action", "maxAgeAction"));
  // With maxAgeAction 30 the test fails from 372 months, the 31st birthday, so a 30-year-old still
  // passes.
  return years > 0 && ageMonths >= (years + 1) * 12;
}

bool PassesMustBeUnemployed(const XMLInfo& action, bool employed) {
  return action.GetFloat("action", "mustBeUnemployed") == 0.0f || !employed;
}

bool PassesMustBeRobbed(const XMLInfo& action, int lastRobberyMonth, int currentMonth) {
  return action.GetFloat("action", "mustBeRobbed") == 0.0f ||
         static_cast<long long>(lastRobberyMonth) == static_cast<long long>(currentMonth) - 1;
}
