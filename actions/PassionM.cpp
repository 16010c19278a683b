#include "actions/PassionM.h"

#include "core/XMLSheets.h"

std::string GetGoalOutcomeKey(int goal, int outcome) {
  return "goal" + std::to_string(goal) + "outcome" + std::to_string(outcome);
}

XMLInfo PassionStack::GetGoalAction(const XMLSheets& sheets, const XMLInfo& passion) const {
  if (a_chosenGoal == 0) return XMLInfo{};
  return sheets.GetActionInfo(true, passion.GetObjInfo("goal" + std::to_string(a_chosenGoal), "actionGoal"));
}
