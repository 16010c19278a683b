// City policies put to the vote: unlocking influence, the weight of the
// household's influence, the stances' push on the opinions, the vote with
// its notices, the next period's votables and the saved manager.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "actions/QuestM.h"
#include "core/RandGen.h"
#include "finance/EconomyTypes.h"
#include "finance/PFM.h"
#include "finance/RichM.h"
#include "people/IssueStack.h"
#include "people/PeopleM.h"
#include "tests/core/ArchiveRoundTrip.h"
#include "tests/core/SheetStoreFixture.h"
#include "tests/save/OldPatchArchive.h"
#include "world/Counter.h"
#include "world/GameData.h"

namespace {

constexpr int kLamps = 5201;        // shop prices x 0.9 a level
constexpr int kFreeSchool = 5202;   // excludes kSchoolFees
constexpr int kSchoolFees = 5203;   // excludes kFreeSchool
constexpr int kHarbourDues = 5204;  // excludes kLamps
constexpr int kFirstPlain = 5205;   // 5205 .. 5212: votable, no exclusions
constexpr int kLastPlain = 5212;
constexpr int kNotVotable = 5220;           // a policy with effects that is never put to the vote
constexpr long long kBaseline = 100000000;  // net worth that unlocks influence, without an economy
constexpr int kInterval = 3;

std::string Votable(int id, const std::string& name, const std::string& sections = "") {
  return "<tag><id>" + std::to_string(id) + "</id><stats active=\"1\" votable=\"1\"/><desc name=\"" + name + "\"/>" +
         sections + "</tag>";
}
std::string Excludes(int id) { return "<exclude><vote id=\"" + std::to_string(id) + "\"/></exclude>"; }

std::vector<int> VotableIds() {
  std::vector<int> ids = {kLamps, kFreeSchool, kSchoolFees, kHarbourDues};
  for (int id = kFirstPlain; id <= kLastPlain; ++id) ids.push_back(id);
  return ids;
}

class PolicyVoteTest : public SheetStoreTest {
 protected:
  void SetUp() override {
    SheetStoreTest::SetUp();
    WriteConstants("policyVoteInterval=\"" + std::to_string(kInterval) + "\"");
    WriteTags("effects", Tag(5016, "Shop prices", "", "cityXer=\"1\" defaultXer=\"1\""));
    std::string policies =
        Votable(kLamps, "Boardwalk lamps", R"(<policyEffects><xer id="5016" prob="0.9"/></policyEffects>)") +
        Votable(kFreeSchool, "Free schooling", Excludes(kSchoolFees)) +
        Votable(kSchoolFees, "School fees", Excludes(kFreeSchool)) +
        Votable(kHarbourDues, "Harbour dues", Excludes(kLamps)) +
        Tag(kNotVotable, "Standing order", R"(<policyEffects><xer id="5016" prob="2"/></policyEffects>)");
    for (int id = kFirstPlain; id <= kLastPlain; ++id) policies += Votable(id, "Plain " + std::to_string(id));
    WriteTags("policies", policies);
    BuildWorld();
  }
  void TearDown() override {
    m_people.reset();
    SheetStoreTest::TearDown();
  }

  static void WriteConstants(const std::string& gameplay) {
    WriteTags("constants", Tag(3000, "Gameplay constants", "<gameplay " + gameplay + "/>"));
  }

  void BuildWorld() {
    Build();
    m_people = std::make_unique<PeopleM>();
    m_data = GameData();
    m_store->BuildPolicyEffects(m_data, {});
    m_clock.months = 3;
    m_clock.year = 1;
    m_bundle = InfoGen();
    m_bundle.a_xmlSheets = m_store.get();
    m_bundle.a_gameData = &m_data;
    m_bundle.a_counter = &m_clock;
    m_bundle.a_randGen = &m_rand;
    m_bundle.a_peopleM = m_people.get();
    m_bundle.a_pfm = &m_pfm;
    m_bundle.a_questM = &m_quests;
    m_pfm.SetInfoGen(m_bundle);
    m_quests.SetInfoGen(m_bundle);
    Reseed(1);
    ResetManager();
  }
  // A manager as a new game has it.
  void ResetManager() {
    m_rich = RichM();
    m_rich.SetInfoGen(m_bundle);
  }
  void Reseed(int seed) {
    for (int stream = 0; stream < RandGen::kStreamCount; ++stream) m_rand.GetStream(stream).Reseed(seed * 10 + stream);
  }

  int MonthIndex() const { return m_clock.GetTotalMonth(); }
  // Influence unlocked, the votables up, and this month the vote.
  void VoteNow(const std::map<int, VotableStack>& votables) {
    m_rich.a_richMLevel = 1;
    m_rich.m_votables = votables;
    m_rich.m_nextVoteMonth = MonthIndex();
    m_rich.ProcessPolicyVotes();
  }
  // Influence unlocked, the votables up, and the vote some months away.
  void MonthBeforeTheVote(const std::map<int, VotableStack>& votables) {
    m_rich.a_richMLevel = 1;
    m_rich.m_votables = votables;
    m_rich.m_nextVoteMonth = MonthIndex() + 2;
    m_rich.ProcessPolicyVotes();
  }
  std::vector<std::string> Notices() const {
    std::vector<std::string> texts;
    for (const IssueStack& issue : m_people->m_issues) texts.push_back(issue.a_issueDescription);
    return texts;
  }
  bool Logged(const std::string& part) {
    const std::vector<std::string> lines = TakeLines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(part) != std::string::npos; });
  }

  GameData m_data;
  Counter m_clock;
  RandGen m_rand;
  PFM m_pfm;
  QuestM m_quests;
  std::unique_ptr<PeopleM> m_people;
  InfoGen m_bundle;
  RichM m_rich;
};

TEST_F(PolicyVoteTest, InfluenceWeighsTheStancesLogarithmically) {
  struct Case {
    std::map<int, float> influence;
    float impact;
  };
  const std::vector<Case> cases = {
      {{}, 0.0f},                               // no influence yet
      {{{kInfluenceNetWorth, 5000.0f}}, 0.0f},  // only the shown influence: the base one counts
      {{{kInfluenceBase, 0.0f}}, 0.0f},         //
      {{{kInfluenceBase, -300.0f}}, 0.0f},      //
      {{{kInfluenceBase, 50.0f}}, 0.0f},        // below 100 it would be negative
      {{{kInfluenceBase, 100.0f}}, 0.0f},       //
      {{{kInfluenceBase, 1000.0f}}, 0.01f},     //
      {{{kInfluenceBase, 10000.0f}}, 0.02f},    //
      {{{kInfluenceBase, 100000.0f}}, 0.03f}};  //
  for (const Case& c : cases) {
    m_rich.m_influence = c.influence;
    EXPECT_FLOAT_EQ(m_rich.GetInfluenceImpact(), c.impact)
        << (c.influence.empty() ? -1.0f : c.influence.begin()->second);
  }
}

TEST_F(PolicyVoteTest, NothingHappensUntilTheHouseholdIsRichEnough) {
  m_pfm.m_cashAmtCents = kBaseline - 1;
  m_rich.ProcessPolicyVotes();
  EXPECT_EQ(m_rich.a_richMLevel, 0);
  EXPECT_FALSE(m_rich.IsInfluenceUnlocked());
  EXPECT_TRUE(m_rich.m_votables.empty());
  EXPECT_EQ(m_rich.m_nextVoteMonth, 0);
  EXPECT_TRUE(m_quests.GetRequestedQuests().empty());
}

TEST_F(PolicyVoteTest, ReachingTheBaselineUnlocksInfluenceAndPutsTheFirstPoliciesUp) {
  m_pfm.m_cashAmtCents = kBaseline;
  m_rich.ProcessPolicyVotes();
  EXPECT_EQ(m_rich.a_richMLevel, 1);
  EXPECT_EQ(m_rich.m_influenceUnlocked, 1);
  EXPECT_EQ(m_quests.GetRequestedQuests(), (std::vector<int>{98331}));
  EXPECT_EQ(m_rich.m_nextVoteMonth, MonthIndex() + kInterval);
  // Nothing was voted on yet: no level, no notice; five votable policies are up to be enacted.
  EXPECT_TRUE(m_rich.m_policyLevels.empty());
  EXPECT_TRUE(Notices().empty());
  ASSERT_EQ(m_rich.m_votables.size(), 5u);
  const std::vector<int> votable = VotableIds();
  for (const auto& [id, v] : m_rich.m_votables) {
    EXPECT_NE(std::find(votable.begin(), votable.end(), id), votable.end()) << id;
    EXPECT_EQ(v.a_votableDirection, kVoteEnact) << id;
  }
  // Once unlocked it stays so, and the quest starts only once.
  m_pfm.m_cashAmtCents = 0;
  m_rich.ProcessPolicyVotes();
  EXPECT_EQ(m_rich.a_richMLevel, 1);
  EXPECT_EQ(m_quests.GetRequestedQuests().size(), 1u);
}

TEST_F(PolicyVoteTest, StancesPushTheOpinionsByTheImpactEachMonth) {
  struct Case {
    int stance;  // 2: no entry at all
    float baseInfluence;
    float opinion;
  };
  const std::vector<Case> cases = {{kStanceFor, 1000.0f, 0.51f},  {kStanceAgainst, 1000.0f, 0.49f},
                                   {kStanceNone, 1000.0f, 0.5f},  {2, 1000.0f, 0.5f},
                                   {kStanceFor, 10000.0f, 0.52f}, {kStanceFor, 0.0f, 0.5f},
                                   {kStanceAgainst, 100.0f, 0.5f}};
  for (const Case& c : cases) {
    m_rich.m_influence = {{kInfluenceBase, c.baseInfluence}};
    m_rich.m_votableStances.clear();
    if (c.stance != 2) m_rich.m_votableStances[kLamps] = c.stance;
    MonthBeforeTheVote({{kLamps, {0.5f, kVoteEnact}}});
    EXPECT_FLOAT_EQ(m_rich.m_votables[kLamps].a_votableOpinion, c.opinion)
        << "stance " << c.stance << ", influence " << c.baseInfluence;
    EXPECT_EQ(m_rich.m_votables.size(), 1u);  // no vote this month
  }
  // Opinions are not held within -1..1.
  m_rich.m_influence = {{kInfluenceBase, 10000.0f}};
  m_rich.m_votableStances = {{kLamps, kStanceFor}};
  MonthBeforeTheVote({{kLamps, {1.0f, kVoteEnact}}});
  EXPECT_FLOAT_EQ(m_rich.m_votables[kLamps].a_votableOpinion, 1.02f);
}

TEST_F(PolicyVoteTest, APassedVoteChangesTheLevelAndPostsANotice) {
  struct Case {
    int direction;
    int levelBefore;  // 0: not in force
    float opinion;
    int levelAfter;  // 0: not in force
    std::vector<std::string> notices;
  };
  const std::vector<Case> cases = {
      {kVoteEnact, 0, 1.0f, 1, {"Policy Enacted: Boardwalk lamps (100.00% support)"}},
      {kVoteEnact, 2, 1.0f, 3, {"Policy Enacted: Boardwalk lamps (100.00% support)"}},
      {kVoteRepeal, 2, 1.0f, 1, {"Policy Repealed: Boardwalk lamps (100.00% support)"}},
      {kVoteRepeal, 1, 1.0f, 0, {"Policy Repealed: Boardwalk lamps (100.00% support)"}},  // erased at 0
      {kVoteEnact, 0, -1.0f, 0, {}},  // opinion -1 never passes, and a failed vote posts nothing
      {kVoteRepeal, 2, -1.0f, 2, {}},
  };
  for (const Case& c : cases) {
    m_people->m_issues.clear();
    m_rich.m_policyLevels.clear();
    if (c.levelBefore > 0) m_rich.m_policyLevels[kLamps] = c.levelBefore;
    VoteNow({{kLamps, {c.opinion, c.direction}}});
    const auto level = m_rich.m_policyLevels.find(kLamps);
    if (c.levelAfter == 0) {
      EXPECT_EQ(level, m_rich.m_policyLevels.end()) << c.direction << " from " << c.levelBefore;
    } else {
      ASSERT_NE(level, m_rich.m_policyLevels.end()) << c.direction << " from " << c.levelBefore;
      EXPECT_EQ(level->second, c.levelAfter);
    }
    EXPECT_EQ(Notices(), c.notices) << c.direction << " from " << c.levelBefore << ", opinion " << c.opinion;
  }
}

TEST_F(PolicyVoteTest, TheNoticeShowsTheRealSupportWithinNoughtToAHundred) {
  // The share once read (support x 0.1 + 0.5) x 100, 50 to 60 % whatever the
  // vote; it is the support itself, held within 0..100 %.
  struct Case {
    float opinion;
    const char* text;
  };
  const std::vector<Case> cases = {{1.0f, "Policy Enacted: Boardwalk lamps (100.00% support)"},
                                   {0.5f, "Policy Enacted: Boardwalk lamps (75.00% support)"},
                                   {-0.5f, "Policy Enacted: Boardwalk lamps (25.00% support)"},
                                   {-0.9f, "Policy Enacted: Boardwalk lamps (5.00% support)"},
                                   {1.6f, "Policy Enacted: Boardwalk lamps (100.00% support)"}};
  for (const Case& c : cases) {
    // Votes that fail say nothing: vote again until one passes.
    m_people->m_issues.clear();
    for (int attempt = 0; attempt < 500 && m_people->m_issues.empty(); ++attempt)
      VoteNow({{kLamps, {c.opinion, kVoteEnact}}});
    ASSERT_EQ(m_people->m_issues.size(), 1u) << c.opinion;
    const IssueStack& notice = m_people->m_issues.front();
    EXPECT_EQ(notice.a_issueDescription, c.text);
    EXPECT_EQ(notice.a_issueImage, "UIIconPolicy");
    EXPECT_EQ(notice.a_issueType, kIssuePolicyVote);
  }
}

TEST_F(PolicyVoteTest, AVoteMonthVotesReplacesTheVotablesAndRebuildsThePolicyEffects) {
  EXPECT_FLOAT_EQ(m_data.GetPolicyEffect(5016), 1.0f);
  m_rich.m_votableStances = {{kLamps, kStanceFor}, {kFreeSchool, kStanceAgainst}};
  VoteNow({{kLamps, {1.0f, kVoteEnact}}, {kFreeSchool, {-1.0f, kVoteEnact}}});
  EXPECT_EQ(m_rich.m_policyLevels, (std::map<int, int>{{kLamps, 1}}));
  EXPECT_FLOAT_EQ(m_data.GetPolicyEffect(5016), 0.9f);  // the enacted policy is in force at once
  EXPECT_EQ(m_rich.m_nextVoteMonth, MonthIndex() + kInterval);
  EXPECT_TRUE(m_rich.m_votableStances.empty());  // stances were on the old votables
  EXPECT_FALSE(m_rich.m_votables.empty());
  // The months up to the next vote only move opinions.
  const std::map<int, VotableStack> up = m_rich.m_votables;
  for (int month = 1; month < kInterval; ++month) {
    ++m_clock.months;
    m_rich.ProcessPolicyVotes();
    EXPECT_EQ(m_rich.m_votables.size(), up.size());
    EXPECT_EQ(m_rich.m_nextVoteMonth, MonthIndex() + kInterval - month);
  }
}

TEST_F(PolicyVoteTest, ExcludedPoliciesNeverComeUpAndAPickExcludesItsRivals) {
  int bothLampsAndDues = 0;
  for (int seed = 1; seed <= 120; ++seed) {
    Reseed(seed);
    // Free schooling in force: school fees are excluded while it is.
    ResetManager();
    m_rich.m_policyLevels = {{kFreeSchool, 1}};
    VoteNow({});
    EXPECT_EQ(m_rich.m_votables.count(kSchoolFees), 0u) << "seed " << seed;
    // Nothing in force: picking one of the two rivals takes the other out of
    // the candidates; a pick does not take out what was chosen before it.
    ResetManager();
    VoteNow({});
    EXPECT_EQ(m_rich.m_votables.size(), 5u) << "seed " << seed;
    EXPECT_LE(m_rich.m_votables.count(kFreeSchool) + m_rich.m_votables.count(kSchoolFees), 1u) << "seed " << seed;
    EXPECT_EQ(m_rich.m_votables.count(kNotVotable), 0u);
    if (m_rich.m_votables.count(kLamps) && m_rich.m_votables.count(kHarbourDues)) ++bothLampsAndDues;
  }
  EXPECT_GT(bothLampsAndDues, 0);  // the lamps came up before the harbour dues excluded them
}

TEST_F(PolicyVoteTest, FiveRepealsLeaveNoRoomForPoliciesToEnact) {
  int periodsWithFiveRepeals = 0;
  for (int seed = 1; seed <= 150; ++seed) {
    Reseed(seed);
    ResetManager();
    for (int id : VotableIds()) m_rich.m_policyLevels[id] = 1;
    VoteNow({});
    int repeals = 0;
    int enacts = 0;
    for (const auto& [id, v] : m_rich.m_votables) (v.a_votableDirection == kVoteRepeal ? repeals : enacts) += 1;
    if (repeals >= 5) {
      ++periodsWithFiveRepeals;
      EXPECT_EQ(enacts, 0) << "seed " << seed;
    } else {
      EXPECT_LE(enacts, 5 - repeals) << "seed " << seed;
    }
    // The exclusions of the policies in force hold for enacting them again.
    for (int excluded : {kLamps, kFreeSchool, kSchoolFees}) {
      const auto v = m_rich.m_votables.find(excluded);
      if (v != m_rich.m_votables.end()) {
        EXPECT_EQ(v->second.a_votableDirection, kVoteRepeal) << excluded;
      }
    }
  }
  EXPECT_GT(periodsWithFiveRepeals, 0);
}

TEST_F(PolicyVoteTest, ANewVotableStartsWithTheTownLeaningByThePolicysLevel) {
  // A policy already at level 2: the town leans against raising it again
  // (enact opinions around -0.2) and towards lowering it (repeal opinions
  // around +0.2).
  std::vector<float> enact;
  std::vector<float> repeal;
  for (int seed = 1; seed <= 300; ++seed) {
    Reseed(seed);
    ResetManager();
    m_rich.m_policyLevels = {{kFirstPlain, 2}};
    VoteNow({});
    const auto v = m_rich.m_votables.find(kFirstPlain);
    if (v == m_rich.m_votables.end()) continue;
    (v->second.a_votableDirection == kVoteEnact ? enact : repeal).push_back(v->second.a_votableOpinion);
  }
  const auto mean = [](const std::vector<float>& values) {
    double sum = 0.0;
    for (float value : values) sum += value;
    return values.empty() ? 0.0 : sum / static_cast<double>(values.size());
  };
  ASSERT_GT(enact.size(), 20u);
  ASSERT_GT(repeal.size(), 20u);
  EXPECT_NEAR(mean(enact), -0.2, 0.05);
  EXPECT_NEAR(mean(repeal), 0.2, 0.05);
}

TEST_F(PolicyVoteTest, AVoteIntervalThatIsNoNumberOfMonthsVotesEveryMonthAndSaysWhere) {
  for (const char* interval : {"policyVoteInterval=\"0\"", "policyVoteInterval=\"-4\"", ""}) {
    WriteConstants(interval);
    BuildWorld();
    VoteNow({});
    EXPECT_EQ(m_rich.m_nextVoteMonth, MonthIndex() + 1) << interval;
    EXPECT_TRUE(Logged("ERROR: data/misc/gameplayConstants.xml, record 3000, key gameplay/policyVoteInterval"))
        << interval;
  }
}

TEST_F(PolicyVoteTest, TheStanceIsTakenOnlyOnAVotableAndOnlyAsForNoneOrAgainst) {
  m_rich.m_votables = {{kLamps, {}}};
  EXPECT_TRUE(m_rich.SetVotableStance(kLamps, kStanceAgainst));
  EXPECT_EQ(m_rich.GetVotableStance(kLamps), kStanceAgainst);
  EXPECT_FALSE(m_rich.SetVotableStance(kLamps, 7));
  EXPECT_FALSE(m_rich.SetVotableStance(kFreeSchool, kStanceFor));
  EXPECT_EQ(m_rich.GetVotableStance(kLamps), kStanceAgainst);
  EXPECT_EQ(m_rich.GetVotableStance(kFreeSchool), kStanceNone);
  EXPECT_TRUE(Logged("ERROR: "));
}

TEST_F(PolicyVoteTest, TheSavedManagerKeepsItsVotesAndOlderSavesLoad) {
  RichM saved;
  saved.a_richMLevel = 1;
  saved.m_policyLevels = {{kLamps, 2}};
  saved.m_votables = {{kFreeSchool, {-0.25f, kVoteEnact}}, {kLamps, {0.125f, kVoteRepeal}}};
  saved.m_votableStances = {{kFreeSchool, kStanceFor}};
  saved.m_nextVoteMonth = 40;
  saved.m_influence = {{kInfluenceNetWorth, 12.0f}, {kInfluenceBase, 12.0f}};

  RichM loaded;
  LoadFromText(SaveToText(saved), loaded);
  EXPECT_EQ(loaded.a_richMLevel, 1);
  EXPECT_EQ(loaded.m_influenceUnlocked, 1);  // the month start goes on taking influence after a load
  EXPECT_EQ(loaded.m_policyLevels, saved.m_policyLevels);
  ASSERT_EQ(loaded.m_votables.size(), 2u);
  EXPECT_FLOAT_EQ(loaded.m_votables[kFreeSchool].a_votableOpinion, -0.25f);
  EXPECT_EQ(loaded.m_votables[kLamps].a_votableDirection, kVoteRepeal);
  EXPECT_EQ(loaded.m_votableStances, saved.m_votableStances);
  EXPECT_EQ(loaded.m_nextVoteMonth, 40);
  EXPECT_EQ(loaded.m_influence, saved.m_influence);

  // Older games kept neither votables, stances nor the vote month (patch 1
  // added the wealth level); their policy levels and influence load.
  struct Level {
    int patch;
    int level;
  };
  for (const Level& old : {Level{0, 0}, Level{RichM::kPatchWealthLevel, 1}}) {
    RichM from;
    ASSERT_TRUE(ReloadAtPatch(saved, old.patch, from)) << old.patch;
    EXPECT_EQ(from.a_richMLevel, old.level) << old.patch;
    EXPECT_EQ(from.m_influenceUnlocked, old.level) << old.patch;
    EXPECT_EQ(from.m_policyLevels, saved.m_policyLevels) << old.patch;
    EXPECT_TRUE(from.m_votables.empty()) << old.patch;
    EXPECT_TRUE(from.m_votableStances.empty()) << old.patch;
    EXPECT_EQ(from.m_nextVoteMonth, 0) << old.patch;
    EXPECT_EQ(from.m_influence, saved.m_influence) << old.patch;
  }
}

}  // namespace
