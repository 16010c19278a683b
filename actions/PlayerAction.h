#pragma once
// One queued action of a person.
//
// TODO(actions): the action's remaining fields (travel, work and study hours,
// payments, effects).
#include <string>

struct PlayerAction {
  std::string a_actionType;  // empty: no action
  int a_actionObjInfoID = 0;
  int a_actionSiteID = 0;
  int a_actionPropertyID = 0;
  int a_actionTagID = 0;
  int a_requireAdult = 0;
  int a_actionID = 0;
  int a_tickCount = 0;
  int a_ticksPassed = 0;
};
