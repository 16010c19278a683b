#pragma once
// City policies and the household's influence.
//
// TODO(finance): policy votes, their effects and influence complete this
// manager.
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <map>

#include "save/ArchivePatch.h"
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

  // TODO(finance): the votes, the second int map and the next vote's month
  // stand in with their defaults until the manager keeps them; the
  // influence-unlocked flag has no place of its own among the saved fields.
  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    const int patch = BindPatch(archive, kPatch);
    archive& make_nvp("m_policies", m_policies);
    BindUnkept(archive, "m_votables", std::map<int, int>{});
    BindUnkept(archive, "m_policyIntMap", std::map<int, int>{});
    archive& make_nvp("m_influence", m_influence);
    BindUnkept(archive, "m_nextVoteMonth", 0);
    if (patch >= kPatchWealthLevel) archive& make_nvp("a_richMLevel", a_richMLevel);
  }

  static constexpr int kPatchWealthLevel = 1;  // a_richMLevel
  static constexpr int kPatch = kPatchWealthLevel;

 private:
  InfoGen m_infoGen;
};
