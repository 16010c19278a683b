// City policies in a game of the shipped content: the month end unlocks
// influence for a rich household and puts Fenholt's policies to the vote,
// the month start gives influence, a vote month votes, and a saved game
// keeps all of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "actions/QuestM.h"
#include "core/XMLSheets.h"
#include "finance/EconomyTypes.h"
#include "finance/PFM.h"
#include "finance/RichM.h"
#include "platform/engine/Sprite.h"
#include "tests/people/HouseholdFixture.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/hud/UITopDash.h"
#include "world/GameData.h"

namespace {

class PolicyGameTest : public HouseholdTest {
 protected:
  void SetUp() override {
    HouseholdTest::SetUp();
    m_options.a_noPause = true;
    Start();
  }
  RichM& Rich() { return *Bundle().a_richM; }
  PFM& Finance() { return *Bundle().a_pfm; }
  void MakeRich() { Finance().m_cashAmtCents += 3 * Finance().GetNetWorthBaseline() - Finance().GetNetWorth(); }
  std::map<int, XMLInfo> VotablePolicies() { return Sheets().GetTagsWithStatText("votable"); }
};

TEST_F(PolicyGameTest, FenholtsPoliciesExcludeOnlyOtherVotablePolicies) {
  const std::map<int, XMLInfo> votable = VotablePolicies();
  ASSERT_GE(votable.size(), 6u);  // more than one period's worth
  for (const auto& [id, tag] : votable) {
    EXPECT_FALSE(tag.GetName().empty()) << id;
    for (const ObjInfo& excluded : ReadObjInfoList(tag, "exclude", "vote")) {
      EXPECT_EQ(votable.count(excluded.a_objInfoID), 1u) << id << " excludes " << excluded.a_objInfoID;
      EXPECT_NE(excluded.a_objInfoID, id);
    }
  }
  EXPECT_GE(Sheets().GetGameplayConstantInt("gameplay", "policyVoteInterval"), 1);
}

TEST_F(PolicyGameTest, ARichHouseholdIsHeardAndTheCityVotesOnItsPolicies) {
  // A household of modest means: the month end leaves the policies alone.
  m_scene->EndOfMonth();
  EXPECT_FALSE(Rich().IsInfluenceUnlocked());
  EXPECT_TRUE(Rich().m_votables.empty());

  MakeRich();
  m_scene->EndOfMonth();
  ASSERT_TRUE(Rich().IsInfluenceUnlocked());
  const std::vector<int>& quests = Bundle().a_questM->GetRequestedQuests();
  EXPECT_NE(std::find(quests.begin(), quests.end(), 98331), quests.end());
  EXPECT_EQ(Bundle().a_ui->m_topDash->GetLauncher(UITopDash::kInfluence)->a_back->getOpacity(), 255);
  ASSERT_FALSE(Rich().m_votables.empty());
  for (const auto& [id, votable] : Rich().m_votables) EXPECT_EQ(VotablePolicies().count(id), 1u) << id;

  // The month start gives influence from the household's wealth.
  m_scene->StartNewMonth();
  EXPECT_GT(Rich().m_influence[kInfluenceBase], 0.0f);
  EXPECT_GT(Rich().GetInfluenceImpact(), 0.0f);

  // The player speaks for one policy; in the vote month the town agrees.
  const int policy = Rich().m_votables.begin()->first;
  ASSERT_TRUE(Rich().SetVotableStance(policy, kStanceFor));
  Rich().m_votables[policy].a_votableOpinion = 1.0f;
  Rich().m_nextVoteMonth = Clock().GetTotalMonth();
  People().m_issues.clear();
  m_scene->EndOfMonth();
  EXPECT_EQ(Rich().GetPolicies().count(policy), 1u);
  const std::string name = Sheets().GetTagInfo(true, ObjInfo(policy)).GetName();
  EXPECT_EQ(NoticesWith("Policy Enacted: " + name + " (100.00% support)"), 1u);

  // A saved game keeps the policies, the votables, the stances and the
  // unlocked influence.
  Rich().m_votableStances[Rich().m_votables.begin()->first] = kStanceAgainst;
  const std::map<int, int> levels = Rich().m_policyLevels;
  const std::map<int, int> stances = Rich().m_votableStances;
  const std::map<int, VotableStack> votables = Rich().m_votables;
  const int nextVote = Rich().m_nextVoteMonth;
  ASSERT_TRUE(m_scene->SaveGameToDirectory("Councillor"));
  ASSERT_TRUE(LoadGame("Councillor"));
  EXPECT_TRUE(Rich().IsInfluenceUnlocked());
  EXPECT_EQ(Rich().m_influenceUnlocked, 1);
  EXPECT_EQ(Rich().m_policyLevels, levels);
  EXPECT_EQ(Rich().m_votableStances, stances);
  EXPECT_EQ(Rich().m_nextVoteMonth, nextVote);
  ASSERT_EQ(Rich().m_votables.size(), votables.size());
  for (const auto& [id, votable] : votables) {
    EXPECT_FLOAT_EQ(Rich().m_votables[id].a_votableOpinion, votable.a_votableOpinion) << id;
    EXPECT_EQ(Rich().m_votables[id].a_votableDirection, votable.a_votableDirection) << id;
  }
  // The loaded game's prices follow the policy voted in.
  GameData fresh;
  Sheets().BuildPolicyEffects(fresh, levels);
  EXPECT_EQ(Bundle().a_gameData->m_policyEffects, fresh.m_policyEffects);
}

}  // namespace
