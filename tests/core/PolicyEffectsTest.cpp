// Policy effects, industry inflation adjustments and industry weights built
// into the game data from the policies in force and the city record.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/XMLSheets.h"
#include "tests/core/SheetStoreFixture.h"
#include "world/GameData.h"

namespace {

using Lines = std::vector<std::string>;
using Table = std::map<int, float>;

// Writes the effects and policies sheets before each test; tests add a constants sheet naming
// standing policies, build the store, then call BuildPolicyEffects or BuildIndustryWeights on a
// GameData.
class PolicyEffectsTest : public SheetStoreTest {
 protected:
  void SetUp() override {
    SheetStoreTest::SetUp();
    // Records with cityXer start at their defaultXer, and the three with industry="1" are the
    // industries the weights list always holds.
    WriteTags("effects", Tag(5001, "Travel costs", "", "cityXer=\"1\" defaultXer=\"1\"") +
                             Tag(5002, "Crime", "", "cityXer=\"1\" defaultXer=\"0.1\"") +
                             Tag(5003, "Rates", "", "cityXer=\"1\"") +  // no default: 0
                             Tag(1531, "General", "", "industry=\"1\"") + Tag(1532, "Fishing", "", "industry=\"1\"") +
                             Tag(1533, "Reed", "", "industry=\"1\""));
    // Worked cases below: a mod adds 0.05 per level, an xer multiplies by 1.1 per level, and an
    // industry entry adds 0.01 whatever the level. 5103 multiplies an effect id with no record,
    // and 5104 and 5105 both touch 5001 to show their order.
    WriteTags("policies",
              Tag(5101, "Boardwalks",
                  "<policyEffects><xer id=\"5001\" prob=\"1.1\"/><mod id=\"5001\" prob=\"0.05\"/></policyEffects>") +
                  Tag(5102, "Patrols",
                      "<policyEffects><mod id=\"5002\" amt=\"-1\" prob=\"0.03\"/>"
                      "<industry id=\"1532\" prob=\"0.01\"/></policyEffects>") +
                  Tag(5103, "New tax", "<policyEffects><xer id=\"5999\" prob=\"2\"/></policyEffects>") +
                  Tag(5104, "Double fares", "<policyEffects><xer id=\"5001\" amt=\"2\"/></policyEffects>") +
                  Tag(5105, "Fare levy", "<policyEffects><mod id=\"5001\" amt=\"1\"/></policyEffects>"));
  }
  // Each policy element in the government section is a standing policy, and its amt is its level,
  // as the cases show.
  void WriteConstants(const std::string& government) {
    WriteTags("constants", Tag(3000, "Gameplay constants", "<government>" + government + "</government>"));
  }
  // Made on first use and kept across calls; TakeLines drops what construction logged, so later
  // log checks see only the build calls.
  GameData& Data() {
    if (!m_data) m_data = std::make_unique<GameData>();
    TakeLines();
    return *m_data;
  }
  std::unique_ptr<GameData> m_data;
};

// ASSERT failures return only from this helper; EXPECT_FLOAT_EQ allows a few ulps, so computed
// products such as 1.331 match.
void ExpectTable(const Table& actual, const Table& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (const auto& [id, value] : expected) {
    ASSERT_EQ(actual.count(id), 1u) << id;
    EXPECT_FLOAT_EQ(actual.at(id), value) << id;
  }
}

TEST_F(PolicyEffectsTest, WithoutPoliciesEffectsAreTheDefaults) {
  WriteConstants("");
  XMLSheets& store = Build();
  GameData& data = Data();
  data.m_policyEffects[7] = 3.0f;  // whatever was there goes
  // Stale entries in both maps are cleared by the build, so the result holds only the sheet
  // defaults.
  data.m_industryModifiers[1532] = 1.0f;
  store.BuildPolicyEffects(data, {});
  // 5003 has no defaultXer yet still gets an entry, at 0.
  ExpectTable(data.m_policyEffects, {{5001, 1.0f}, {5002, 0.1f}, {5003, 0.0f}});
  EXPECT_TRUE(data.m_industryModifiers.empty());
  EXPECT_EQ(TakeLines(), Lines{});
}

TEST_F(PolicyEffectsTest, ModifiersAddThenMultipliersScaleAtTheLevel) {
  // Standing policy 5102 at level 1 applies in every case: its mod takes 0.03 from crime's 0.1
  // default, giving 0.07, and it gives industry 1532 its 0.01.
  WriteConstants("<policy id=\"5102\" amt=\"1\"/>");
  XMLSheets& store = Build();
  GameData& data = Data();
  const struct {
    std::map<int, int> voted;
    Table effects;
    Table industry;
    const char* why;
  } cases[] = {
      {{}, {{5001, 1.0f}, {5002, 0.07f}, {5003, 0.0f}}, {{1532, 0.01f}}, "the standing policy alone"},
      {{{5101, 2}}, {{5001, 1.331f}, {5002, 0.07f}, {5003, 0.0f}}, {{1532, 0.01f}}, "(1 + 2 x 0.05) x 1.1 x 1.1"},
      {{{5101, 1}}, {{5001, 1.155f}, {5002, 0.07f}, {5003, 0.0f}}, {{1532, 0.01f}}, "(1 + 0.05) x 1.1"},
      {{{5101, 3}}, {{5001, 1.15 * 1.331f}, {5002, 0.07f}, {5003, 0.0f}}, {{1532, 0.01f}}, "level 3"},
      {{{5101, 0}}, {{5001, 1.0f}, {5002, 0.07f}, {5003, 0.0f}}, {{1532, 0.01f}}, "level 0 changes nothing"},
      {{{5102, 0}}, {{5001, 1.0f}, {5002, 0.07f}, {5003, 0.0f}}, {{1532, 0.02f}}, "but its industry adjustment counts"},
      {{{5102, 2}}, {{5001, 1.0f}, {5002, 0.01f}, {5003, 0.0f}}, {{1532, 0.02f}}, "standing and voted add up"},
      {{{5103, 1}},
       {{5001, 1.0f}, {5002, 0.07f}, {5003, 0.0f}, {5999, 0.0f}},
       {{1532, 0.01f}},
       "a multiplier on an id without an entry leaves it at 0"},
      {{{5104, 1}, {5105, 1}},
       {{5001, 3.0f}, {5002, 0.07f}, {5003, 0.0f}},
       {{1532, 0.01f}},
       "voted policies in ascending id: 1 x 2 + 1"},
  };
  // The same GameData is rebuilt case after case without a reset, so each case also checks that a
  // build discards the previous values.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    store.BuildPolicyEffects(data, c.voted);
    ExpectTable(data.m_policyEffects, c.effects);
    ExpectTable(data.m_industryModifiers, c.industry);
    EXPECT_EQ(TakeLines(), Lines{});
  }
  // The last case's values remain, and GetPolicyEffect reads that same map.
  EXPECT_FLOAT_EQ(data.GetPolicyEffect(5001), 3.0f);
}

TEST_F(PolicyEffectsTest, MissingPolicyOrConstantsAreLoggedAndAddNothing) {
  // No record 3000 and a voted policy with no record: each miss logs two errors, constants first,
  // and the effects stay at the defaults.
  WriteTags("constants", Tag(4000, "No constants here"));
  XMLSheets& store = Build();
  GameData& data = Data();
  store.BuildPolicyEffects(data, {{5201, 3}});
  ExpectTable(data.m_policyEffects, {{5001, 1.0f}, {5002, 0.1f}, {5003, 0.0f}});
  EXPECT_EQ(TakeLines(), (Lines{"ERROR: Product data not found: 3000", "ERROR: No TagInfo found: 3000",
                                "ERROR: Product data not found: 5201", "ERROR: No TagInfo found: 5201"}));
}

TEST_F(PolicyEffectsTest, IndustryWeightsListEveryIndustryAndTheCitysWeights) {
  WriteConstants("");
  // The city applies this group's weights scaled by its prob of 2: 0.5 x 2 gives 1533 a weight of
  // 1.
  WriteTags("groups", Tag(4701, "Marsh trades", "<group><industryWeightMod id=\"1533\" prob=\"0.5\"/></group>"));
  // City 55001 gives 1532 a prob of 1.5 and an amt of 2, which add to 3.5; 55002 has no economics
  // section at all.
  WriteRecords("data/cities", "city",
               "<city><id>55001</id><stats active=\"1\"/><desc name=\"Fenholt\"/><economics>"
               "<industryWeightMod id=\"1532\" prob=\"1.5\"/><industryWeightMod id=\"1532\" amt=\"2\"/>"
               "<industryWeightMod id=\"5001\" prob=\"0.25\"/><industryWeightModGroup id=\"4701\" prob=\"2\"/>"
               "</economics></city>"
               "<city><id>55002</id><stats active=\"1\"/><desc name=\"Plain\"/></city>");
  XMLSheets& store = Build();
  GameData& data = Data();
  // A stale entry the build must drop.
  data.m_industryWeights[9] = 1.0f;
  store.BuildIndustryWeights(data, store.GetCityInfo(true, ObjInfo(55001)));
  // 1532: 1.5 + 2; 5001 is no industry but is added all the same.
  ExpectTable(data.m_industryWeights, {{1531, 0.0f}, {1532, 3.5f}, {1533, 1.0f}, {5001, 0.25f}});
  // Each weight is divided by the sum 0 + 3.5 + 1 + 0.25 = 4.75.
  ExpectTable(data.GetNormalisedWeights(),
              {{1531, 0.0f}, {1532, 3.5f / 4.75f}, {1533, 1.0f / 4.75f}, {5001, 0.25f / 4.75f}});

  // A city without weights: every industry at 0, and no division by their zero sum.
  store.BuildIndustryWeights(data, store.GetCityInfo(true, ObjInfo(55002)));
  // Every industry still gets an entry at 0; 5001 appears only while the city names it.
  ExpectTable(data.m_industryWeights, {{1531, 0.0f}, {1532, 0.0f}, {1533, 0.0f}});
  EXPECT_EQ(TakeLines(), Lines{});
  ExpectTable(data.GetNormalisedWeights(), {{1531, 0.0f}, {1532, 0.0f}, {1533, 0.0f}});
  // The warning comes from normalising, not from the build, and only once per call.
  EXPECT_EQ(TakeLines(), Lines{"WARNING: Industry weights sum to 0, every industry weight read as 0"});
  data.m_industryWeights.clear();
  // An empty map normalises to an empty map without the warning.
  EXPECT_TRUE(data.GetNormalisedWeights().empty());
  EXPECT_EQ(TakeLines(), Lines{});
}

}  // namespace
