// The month's policy votes: unlocking influence, the stances' push on the
// opinions, the vote itself with its notices, and the next period's votables.
#include "finance/RichM.h"

#include <algorithm>
#include <cmath>

#include "actions/QuestIds.h"
#include "actions/QuestM.h"
#include "core/DebugLog.h"
#include "core/RandGen.h"
#include "core/RandUnit.h"
#include "core/TextConv.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "finance/EconomyTypes.h"
#include "finance/PFM.h"
#include "people/IssueStack.h"
#include "people/PeopleM.h"
#include "world/Counter.h"
#include "world/GameData.h"

namespace {

// The chance that each enacted policy is put up for repeal at a vote.
constexpr float kRepealChance = 0.25f;
// A new votable's opinion is drawn around 0.1 per level against the change.
constexpr double kOpinionPerLevel = 0.1;
// For example, a repeal of a level-2 policy is drawn around +0.2, and an enactment of a level-1
// policy around −0.1.
constexpr double kOpinionDeviation = 0.1;
// Used only to name the file in the error message.
constexpr const char* kVoteIntervalFile = "data/misc/gameplayConstants.xml";

int CurrentLevel(const std::map<int, int>& levels, int policyID) {
  const auto it = levels.find(policyID);
  // A policy missing from the map counts as level 0.
  return it == levels.end() ? 0 : it->second;
}

}  // namespace

// ---- Influence ----

float RichM::GetInfluenceImpact() const {
  // The impact is 0.01 × log10(v / 100). A base of 100 gives 0, 1000 gives 0.01 and 10000 gives
  // 0.02. A base below 100 gives a negative log, which is clamped to 0.
  const auto it = m_influence.find(kInfluenceBase);
  // A missing, zero, negative or NaN base gives no impact.
  if (it == m_influence.end() || !(it->second > 0.0f)) return 0.0f;
  const float v = it->second;
  const float squared = v * v * 0.0001f;
  const float impact = static_cast<float>(std::max(0.0, std::log10(static_cast<double>(squared)) * 0.005));
  DebugLogFloat("Base influence", v);
  DebugLogFloat("impact", impact);
  return impact;
}

int RichM::GetVotableStance(int policyID) const {
  const auto it = m_votableStances.find(policyID);
  return it == m_votableStances.end() ? kStanceNone : it->second;
}

bool RichM::SetVotableStance(int policyID, int stance) {
  // Only values from kStanceAgainst up to kStanceFor are accepted.
  if (stance < kStanceAgainst || stance > kStanceFor) {
    DebugLogInt("ERROR: Not a stance on a policy", stance);
    return false;
  }
  // A stance can be set only on a policy that is currently votable.
  if (m_votables.count(policyID) == 0) {
    DebugLogInt("ERROR: Stance on a policy that is not put to the vote", policyID);
    return false;
  }
  m_votableStances[policyID] = stance;
  return true;
}

// ---- The month ----

void RichM::ProcessPolicyVotes() {
  // Influence unlocks once, the first month net worth reaches its baseline, and stances apply in
  // that same month.
  if (a_richMLevel == 0 && m_infoGen.a_pfm &&
      m_infoGen.a_pfm->GetNetWorth() >= m_infoGen.a_pfm->GetNetWorthBaseline()) {
    UnlockInfluence();
  }
  if (a_richMLevel <= 0) return;
  // Stances push every month, not only in vote months, so their effect builds up until the vote.
  ApplyStances();
  if (!m_infoGen.a_counter) return;
  const int monthIndex = m_infoGen.a_counter->GetTotalMonth();
  if (monthIndex < m_nextVoteMonth) return;
  RandUnit* stream = EconomyStream();
  // Without a stream, m_nextVoteMonth is left alone and the vote is tried again next month.
  if (!stream) {
    DebugLog("ERROR: No random streams for the policy vote");
    return;
  }
  // The next vote is scheduled before this one is held.
  m_nextVoteMonth = monthIndex + VoteInterval();
  HoldVote(*stream);
  // The old votables are voted on first, then cleared with their stances, so the new votables
  // start with no stance.
  m_votables.clear();
  m_votableStances.clear();
  ChooseVotables(*stream);
  if (m_infoGen.a_xmlSheets && m_infoGen.a_gameData) {
    // Policy effects are rebuilt from the levels the vote has just changed.
    m_infoGen.a_xmlSheets->BuildPolicyEffects(*m_infoGen.a_gameData, m_policyLevels);
  }
}

void RichM::UnlockInfluence() {
  a_richMLevel = 1;
  m_influenceUnlocked = 1;
  if (m_infoGen.a_questM) m_infoGen.a_questM->CreateQuest(kQuestInfluence, 0);
  m_infoGen.View().MarkDirty(ViewKind::InfluenceLauncher);
}

void RichM::ApplyStances() {
  if (m_votables.empty()) return;
  const float impact = GetInfluenceImpact();
  for (auto& [id, votable] : m_votables) {
    // operator[] adds an entry with value 0 for a votable that has no stance.
    const int stance = m_votableStances[id];
    if (stance == kStanceFor) votable.a_votableOpinion += impact;
    if (stance == kStanceAgainst) votable.a_votableOpinion -= impact;
  }
}

// ---- The vote ----

void RichM::HoldVote(RandUnit& stream) {
  for (const auto& [id, votable] : m_votables) {
    // An opinion from −1 to 1 becomes support from 0 to 1. An opinion of 0.2 gives 0.6, which
    // passes when the draw's fraction is below 0.6.
    const float support = static_cast<float>((static_cast<double>(votable.a_votableOpinion) + 1.0) * 0.5);
    const int draw = stream.RandInt();
    if (support > static_cast<float>(draw) / kRandRange) PassVotable(id, votable, support);
  }
}

void RichM::PassVotable(int policyID, const VotableStack& votable, float support) {
  const std::string name =
      m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->GetTagInfo(true, ObjInfo(policyID)).GetName() : "";
  if (votable.a_votableDirection == kVoteEnact) {
    DebugLogInt("Enacting", policyID);
    // An enacted policy that is not yet listed starts at level 1.
    m_policyLevels[policyID] += 1;
    PostVoteNotice("Policy Enacted: " + name, support);
    return;
  }
  DebugLogInt("Repealing", policyID);
  const auto it = m_policyLevels.find(policyID);
  // Levels that reach 0 are erased, so m_policyLevels holds only policies in force. A repeal of an
  // unlisted policy changes nothing, but its notice is still posted.
  if (it != m_policyLevels.end() && --it->second <= 0) m_policyLevels.erase(it);
  PostVoteNotice("Policy Repealed: " + name, support);
}

void RichM::PostVoteNotice(const std::string& text, float support) {
  if (!m_infoGen.a_peopleM) return;
  // The share of the vote that was for it, as a percentage the player can read.
  const double share = std::clamp(static_cast<double>(support), 0.0, 1.0) * 100.0;
  IssueStack notice =
      IssueStack::Create(text + " (" + FloatToString(share, 2) + "% support)", "UIIconPolicy", "", "", 0);
  notice.a_issueType = kIssuePolicyVote;
  m_infoGen.a_peopleM->AddIssue(notice, true);
}

// ---- The next votables ----

void RichM::ChooseVotables(RandUnit& stream) {
  std::vector<int> chosen;
  std::vector<int> excluded;
  // The exclusions of every enacted policy are collected, whether or not it is put up for repeal.
  for (const auto& [id, level] : m_policyLevels) {
    if (kRepealChance > static_cast<float>(stream.RandInt()) / kRandRange) {
      const double mean = kOpinionPerLevel * level;
      // The mean rises with the level, so higher levels are drawn toward more support for repeal.
      m_votables[id] = {static_cast<float>(stream.RandNormal(mean, kOpinionDeviation)), kVoteRepeal};
      chosen.push_back(id);
    }
    for (int exclusion : ExclusionsOf(id)) {
      DebugLogInt("Adding exclusion", exclusion);
      excluded.push_back(exclusion);
    }
  }
  std::vector<int> candidates;  // ascending ids, as the tag map holds them
  if (m_infoGen.a_xmlSheets) {
    for (const auto& [id, tag] : m_infoGen.a_xmlSheets->GetTagsWithStatText("votable")) {
      const auto listed = [id = id](const std::vector<int>& ids) {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
      };
      // A candidate must be neither up for repeal nor excluded by a policy in force.
      if (!listed(chosen) && !listed(excluded)) candidates.push_back(id);
    }
  }
  // Repeals count against kVotablesPerPeriod, so if they fill it, no enactment is offered.
  int remaining = kVotablesPerPeriod - static_cast<int>(chosen.size());
  while (remaining > 0 && !candidates.empty()) {
    --remaining;
    const int draw = stream.RandInt();
    const int pick = candidates[static_cast<std::size_t>(draw) % candidates.size()];
    // Removing the pick's exclusions keeps two excluding policies out of the same vote.
    for (int exclusion : ExclusionsOf(pick)) {
      candidates.erase(std::remove(candidates.begin(), candidates.end(), exclusion), candidates.end());
    }
    // The mean falls with the current level, so a policy already in force is drawn toward less
    // support for raising it again.
    const double mean = -kOpinionPerLevel * CurrentLevel(m_policyLevels, pick);
    m_votables[pick] = {static_cast<float>(stream.RandNormal(mean, kOpinionDeviation)), kVoteEnact};
    // The pick is removed from the candidates so it is not chosen twice.
    candidates.erase(std::remove(candidates.begin(), candidates.end(), pick), candidates.end());
  }
  DebugLogInt("Votable choices remaining", static_cast<int>(candidates.size()));
}

std::vector<int> RichM::ExclusionsOf(int policyID) const {
  std::vector<int> ids;
  if (!m_infoGen.a_xmlSheets) return ids;
  const XMLInfo tag = m_infoGen.a_xmlSheets->GetTagInfo(true, ObjInfo(policyID));
  // The exclusions are the "vote" entries under the tag's "exclude" section.
  for (const ObjInfo& entry : ReadObjInfoList(tag, "exclude", "vote")) ids.push_back(entry.a_objInfoID);
  return ids;
}

int RichM::VoteInterval() const {
  const int months =
      m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->GetGameplayConstantInt("gameplay", "policyVoteInterval") : 0;
  if (months >= 1) return months;
  // A vote every month at most: 0 or less would hold one at every month end
  // anyway, and says the data is wrong.
  DebugLog(std::string("ERROR: ") + kVoteIntervalFile + ", record 3000, key gameplay/policyVoteInterval: " +
           std::to_string(months) + " is not a number of months (1 or more); voting every month");
  return 1;
}

RandUnit* RichM::EconomyStream() const {
  // Without a random generator this returns null, and the vote is skipped.
  return m_infoGen.a_randGen ? &m_infoGen.a_randGen->GetStream(kRandEconomy) : nullptr;
}
