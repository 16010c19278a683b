#pragma once
// One queued action of a person.
//
// TODO(actions): the action's remaining fields (travel, work hours, payments,
// effects).
#include <string>

struct PlayerAction {
  std::string a_actionType;        // empty: no action
  std::string a_actionXMLSubType;  // special end of an "ActionGen" action ("actionEnrol", ...)
  int a_actionObjInfoID = 0;
  int a_actionSiteID = 0;
  int a_actionPos = -1;  // tile of the site
  int a_actionPropertyID = 0;
  int a_actionTagID = 0;  // the enrolment of a study shift, the education of an enrolment, ...
  int a_requireAdult = 0;
  int a_actionID = 0;
  int a_tickCount = 0;
  int a_ticksPassed = 0;
};
