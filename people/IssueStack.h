#pragma once
// A notice to the player about the household, a person, a firm, a site or a
// property.
//
// TODO(people): the notice's remaining fields.
#include <string>

struct IssueStack {
  std::string a_issueDesc;
  std::string a_issueTip;
  std::string a_issueImage;
  std::string a_issueTab;
  int a_issueType = 0;
  int a_tileIndex = -1;
  bool a_isImportant = false;
};
