#pragma once
// Free helpers over data records: weighted choice from a list of record
// references, and the tests an action record sets on who may do it.
#include <vector>

#include "core/ObjInfo.h"

struct XMLInfo;

// The first entry at which the running sum of probabilities reaches
// r x their total (r in 0..1; r = 0 picks the first entry). ObjInfo(0) for an
// empty list or when the sum never reaches the target.
ObjInfo PickWeightedObjInfo(const std::vector<ObjInfo>& list, float r);

// The action's ("action", ...) conditions; 0 or a missing value sets none.
// Ages are in months; the record's bounds are whole years.
// Too young: under "minAgeAction" years.
bool IsUnderMinAgeAction(const XMLInfo& action, int ageMonths);
// Too old: past the whole year of age "maxAgeAction".
bool IsOverMaxAgeAction(const XMLInfo& action, int ageMonths);
// "mustBeUnemployed": only for people without a job.
bool PassesMustBeUnemployed(const XMLInfo& action, bool employed);
// "mustBeRobbed": only in the month right after a robbery. Month numbers are
// year x 12 + month of the game clock.
bool PassesMustBeRobbed(const XMLInfo& action, int lastRobberyMonth, int currentMonth);
