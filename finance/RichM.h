#pragma once
// City policies and the household's influence.
//
// Policies are tags whose level the city votes on: a level that reaches 0 is
// gone, and the levels feed the game data's policy effects (prices, rents,
// taxes, pay). Once the household's net worth first reaches its baseline the
// city holds a vote every "policyVoteInterval" months: a handful of policies
// come up, each to be enacted (level + 1) or repealed (level - 1), each with
// an opinion that the player's stance pushes month by month with the weight
// of the household's influence; at the vote each passes with the chance
// (opinion + 1) / 2. Votes draw from the economy's stream.
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <map>
#include <string>
#include <vector>

#include "core/ArchivePatch.h"
#include "core/ArchiveRange.h"
#include "world/InfoGen.h"

class RandUnit;

// One policy put to the vote.
struct VotableStack {
  float a_votableOpinion = 0.5f;  // normally -1..1; the chance to pass is (opinion + 1) / 2
  int a_votableDirection = 1;     // 1 enact (level + 1), -1 repeal (level - 1)

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    BindPatch(archive, kPatch);
    BindHeld(archive, "a_votableOpinion", a_votableOpinion, kFigureRange);
    archive& make_nvp("a_votableDirection", a_votableDirection);
  }
  static constexpr int kPatch = 0;
};

inline constexpr int kVoteEnact = 1;
inline constexpr int kVoteRepeal = -1;
// The player's stance on a votable: push it up, push it down, or leave it.
inline constexpr int kStanceFor = 1;
inline constexpr int kStanceNone = 0;
inline constexpr int kStanceAgainst = -1;

class RichM {
 public:
  void SetInfoGen(const SimContext& infoGen) { m_infoGen = infoGen; }

  // Month end, after the rents: unlocks influence once the household is rich
  // enough, lets the stances move the opinions, and in a vote month votes on
  // the votables and puts new ones up.
  void ProcessPolicyVotes();
  // How far a stance moves a votable's opinion in a month:
  // max(0, log10(v x v / 10000) x 0.005) for the base influence v, so 100
  // gives 0, 1000 gives 0.01 and 10000 gives 0.02; 0 without influence.
  float GetInfluenceImpact() const;
  // The city's policy levels: policy tag id -> level.
  std::map<int, int> GetPolicies() const { return m_policyLevels; }
  std::map<int, VotableStack> GetVotables() const { return m_votables; }
  // The player's stance on the votable (kStanceNone when it has none).
  int GetVotableStance(int policyID) const;
  // Sets the player's stance on a votable of this period; any other policy,
  // or a stance other than -1, 0 and 1, is refused (false, and logged).
  bool SetVotableStance(int policyID, int stance);
  // True once the household's influence is unlocked.
  bool IsInfluenceUnlocked() const { return a_richMLevel > 0; }

  // 0 until the household's net worth first reaches the baseline, then 1.
  int a_richMLevel = 0;
  // Set together with a_richMLevel, and again from it on loading: the month
  // start takes influence from net worth only while it is set.
  int m_influenceUnlocked = 0;
  std::map<int, int> m_policyLevels;       // policy tag id -> level, never 0
  std::map<int, VotableStack> m_votables;  // this period's votables by policy tag id
  std::map<int, int> m_votableStances;     // the player's stance by policy tag id
  int m_nextVoteMonth = 0;                 // month index of the next vote
  // kInfluenceNetWorth and kInfluenceBase, written at each month's start.
  std::map<int, float> m_influence;

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    const int patch = BindPatch(archive, kPatch);
    archive& make_nvp("m_policies", m_policyLevels);
    if (patch >= kPatchVotes) {
      archive& make_nvp("m_votables", m_votables);
      archive& make_nvp("m_policyIntMap", m_votableStances);
    } else {
      // Older games held no votes: empty maps of ints stood in their place.
      BindUnkept(archive, "m_votables", std::map<int, int>{});
      BindUnkept(archive, "m_policyIntMap", std::map<int, int>{});
    }
    BindHeldValues(archive, "m_influence", m_influence, kFigureRange);
    if (patch >= kPatchVotes) {
      BindHeld(archive, "m_nextVoteMonth", m_nextVoteMonth, kMonthIndexRange);
    } else {
      BindUnkept(archive, "m_nextVoteMonth", 0);
    }
    if (patch >= kPatchWealthLevel) archive& make_nvp("a_richMLevel", a_richMLevel);
    if constexpr (Archive::is_loading::value) m_influenceUnlocked = a_richMLevel > 0 ? 1 : 0;
  }

  static constexpr int kPatchWealthLevel = 1;  // a_richMLevel
  static constexpr int kPatchVotes = 2;        // m_votables, m_votableStances, m_nextVoteMonth
  static constexpr int kPatch = kPatchVotes;

  // The most votables a period puts up.
  static constexpr int kVotablesPerPeriod = 5;

 private:
  void UnlockInfluence();
  // Every votable's opinion moves by the influence impact along the stance.
  void ApplyStances();
  void HoldVote(RandUnit& stream);
  void PassVotable(int policyID, const VotableStack& votable, float support);
  void PostVoteNotice(const std::string& text, float support);
  void ChooseVotables(RandUnit& stream);
  std::vector<int> ExclusionsOf(int policyID) const;
  int VoteInterval() const;
  RandUnit* EconomyStream() const;

  SimContext m_infoGen;
};
