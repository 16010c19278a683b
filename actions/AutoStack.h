#pragma once
// One automatic-play candidate of a person.
//
// TODO(actions): the candidate's kind, desire components and problems.
struct AutoStack {
  int a_autoStackID = 0;
  int a_actionObjInfoID = 0;
  int a_siteID = 0;
  int a_firmID = 0;
  int a_priority = 0;
};
