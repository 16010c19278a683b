#pragma once
// City policies and the household's influence.
//
// TODO(finance): policy votes, their effects and influence complete this
// manager.
#include <map>

#include "world/InfoGen.h"

class RichM {
 public:
  void SetInfoGen(const InfoGen& infoGen) { m_infoGen = infoGen; }

  // TODO(finance): the month's policy votes; nothing yet.
  void ProcessPolicyVotes() {}
  // The city's policy states: policy tag id -> level.
  std::map<int, int> GetPolicies() const { return m_policies; }

  int a_richMLevel = 0;
  int m_influenceUnlocked = 0;
  std::map<int, float> m_influence;  // 1741 and 1811: influence from net worth
  std::map<int, int> m_policies;

 private:
  InfoGen m_infoGen;
};
