#include "actions/PassionM.h"

#include <algorithm>

#include "core/XMLSheets.h"

std::string GetGoalOutcomeKey(int goal, int outcome) {
  return "goal" + std::to_string(goal) + "outcome" + std::to_string(outcome);
}

XMLInfo PassionStack::GetGoalAction(const XMLSheets& sheets, const XMLInfo& passion) const {
  if (a_chosenGoal == 0) return XMLInfo{};
  return sheets.GetActionInfo(true, passion.GetObjInfo("goal" + std::to_string(a_chosenGoal), "actionGoal"));
}

std::vector<PassionStack> PassionM::GetPassionsOfPerson(int personID) const {
  std::vector<PassionStack> found;
  for (const auto& [id, passion] : m_passions) {
    const std::vector<int>& people = passion.a_participants;
    if (std::find(people.begin(), people.end(), personID) != people.end()) found.push_back(passion);
  }
  return found;
}
