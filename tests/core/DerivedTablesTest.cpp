// Weighted choice from record lists, the action-record tests and the derived
// tables the city catalogue fills.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/RecordHelpers.h"
#include "core/XMLSheets.h"
#include "tests/core/ObjInfoLists.h"
#include "tests/core/SheetStoreFixture.h"

namespace {

using Lines = std::vector<std::string>;
using Entries = std::vector<std::pair<int, float>>;

// The cases are consistent with a target of r times the total weight. For oneThree the total is 4,
// so r 0.26 gives 1.04, past the first sum of 1.0, and the second entry is picked. With weights 2
// and -1 the total is 1 and the target 0.5, which the first sum already reaches. With zero weights
// the target is 0, which the first sum of 0 reaches.
TEST(PickWeightedObjInfoTest, PicksTheFirstEntryWhoseRunningSumReachesTheTarget) {
  const std::vector<ObjInfo> oneThree = {WeightedEntry(11, 1.0f), WeightedEntry(12, 3.0f)};
  const struct {
    std::vector<ObjInfo> list;
    float r;
    int picked;
  } cases[] = {
      {oneThree, 0.25f, 11},  // target 1.0 equals the first running sum
      {oneThree, 0.26f, 12},
      {oneThree, 0.0f, 11},  // r = 0 always takes the first
      {oneThree, 1.0f, 12},
      {{WeightedEntry(11, 0.0f), WeightedEntry(12, 0.0f)}, 0.7f, 11},  // no weight at all: the first
      {{WeightedEntry(11, 2.0f), WeightedEntry(12, -1.0f)}, 0.5f, 11},
      {{WeightedEntry(11, -1.0f)}, 0.5f, 0},  // the running sum never reaches -0.5
      {{}, 0.5f, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "r " << c.r << " picked " << c.picked);
    const ObjInfo picked = PickWeightedObjInfo(c.list, c.r);
    EXPECT_EQ(picked.a_objInfoID, c.picked);
    // When nothing is picked, the whole result equals a default ObjInfo(0), not just its id.
    if (c.picked == 0) {
      EXPECT_EQ(picked, ObjInfo(0));  // amount 1, probability 1, condition 1
    }
  }
  // The entry itself comes back, amount and condition included.
  ObjInfo rich = WeightedEntry(13, 2.0f, 7);
  rich.a_cond = 3.0;
  // The total is 3, so r 0.9 gives a target of 2.7, reached only by the second running sum of 3.
  // The full equality check shows the entry comes back unchanged.
  EXPECT_EQ(PickWeightedObjInfo({WeightedEntry(11, 1.0f), rich}, 0.9f), rich);
}

// The tags give meetPeople values to three tags and none to 10020, and tag 4401 is a group holding
// ware 20102 at probability 0.5. Three activities follow: Sing has ages, a money type, preferences
// and ware needs; Argue has the unemployed and robbed flags; Idle has both age limits at 0. Build
// makes m_store, which Action reads by id.
class DerivedTablesTest : public SheetStoreTest {
 protected:
  void SetUp() override {
    SheetStoreTest::SetUp();
    WriteTags("tags", Tag(10010, "Fishing", "", "meetPeople=\"1\"") + Tag(10040, "Music", "", "meetPeople=\"4\"") +
                          Tag(10060, "Company", "", "meetPeople=\"-2\"") + Tag(10020, "Reading") +
                          Tag(4401, "Something to eat", "<group><wareReq id=\"20102\" prob=\"0.5\"/></group>"));
    WriteRecords("data/activities", "activity",
                 "<activity><id>70001</id><stats active=\"1\"/><desc name=\"Sing\"/>"
                 "<action minAgeAction=\"6\" maxAgeAction=\"17\" finType=\"2101\" usageHours=\"2.5\">"
                 "<pref id=\"10040\" amt=\"2\"/><pref id=\"10010\" amt=\"1\"/>"
                 "<wareReq id=\"20101\"/><wareReqGroup id=\"4401\" prob=\"0.5\"/></action></activity>"
                 "<activity><id>70002</id><stats active=\"1\"/><desc name=\"Argue\"/>"
                 "<action mustBeUnemployed=\"1\" mustBeRobbed=\"1\" finType=\"2151\" zero=\"0\">"
                 "<pref id=\"10060\" amt=\"2\"/><pref id=\"10020\" amt=\"3\"/><pref id=\"999\"/></action></activity>"
                 "<activity><id>70003</id><stats active=\"1\"/><desc name=\"Idle\"/>"
                 "<action minAgeAction=\"0\" maxAgeAction=\"0\"/></activity>");
    Build();
  }
  XMLInfo Action(int id) { return m_store->GetActionInfo(true, ObjInfo(id)); }
};

// Ages are in months: Sing's 6 to 17 years is 72 to 216 months. 71 is under the minimum, and the
// maximum is exceeded only from 216 on. Idle's limits of 0 never reject any age.
TEST_F(DerivedTablesTest, ActionRecordsSetAgeEmploymentAndRobberyConditions) {
  const XMLInfo sing = Action(70001);
  const XMLInfo argue = Action(70002);
  const XMLInfo idle = Action(70003);
  const XMLInfo none;  // no record: no condition
  const struct {
    const XMLInfo* action;
    int age;
    bool underMin;
    bool overMax;
  } ages[] = {
      {&sing, 71, true, false},   {&sing, 72, false, false},  // six years
      {&sing, 215, false, false},                             // 17 years and 11 months: still allowed
      {&sing, 216, false, true},  {&idle, 0, false, false},  {&idle, 5000, false, false}, {&none, 0, false, false},
  };
  for (const auto& c : ages) {
    SCOPED_TRACE(testing::Message() << c.action->GetObjInfoID() << " at " << c.age);
    EXPECT_EQ(IsUnderMinAgeAction(*c.action, c.age), c.underMin);
    EXPECT_EQ(IsOverMaxAgeAction(*c.action, c.age), c.overMax);
  }
  // Argue, with mustBeUnemployed set, passes only when the second argument is false. Sing and an
  // empty record have no flag and pass either way.
  EXPECT_TRUE(PassesMustBeUnemployed(sing, true));
  EXPECT_TRUE(PassesMustBeUnemployed(argue, false));
  EXPECT_FALSE(PassesMustBeUnemployed(argue, true));
  EXPECT_TRUE(PassesMustBeUnemployed(none, true));
  const struct {
    int robbed;
    int now;
    bool passes;
  } robberies[] = {{30, 31, true}, {30, 30, false}, {30, 32, false}, {31, 30, false}, {-99, 5, false}};
  for (const auto& c : robberies) {
    SCOPED_TRACE(testing::Message() << c.robbed << " " << c.now);
    EXPECT_EQ(PassesMustBeRobbed(argue, c.robbed, c.now), c.passes);
    EXPECT_TRUE(PassesMustBeRobbed(sing, c.robbed, c.now));
  }
  // None of the condition checks above logs a line.
  EXPECT_EQ(TakeLines(), Lines{});
}

TEST_F(DerivedTablesTest, SalesTaxIsOnlyForListedMoneyTypes) {
  XMLSheets& store = *m_store;
  // Only a listed money type matches. Idle has no finType, and even a listed 0 does not match it.
  // The listed types come back in the order they were added, 0 included.
  EXPECT_FALSE(store.HasListedFinType(Action(70001)));  // nothing listed yet
  store.AddSalesTaxFinType(2101);
  store.AddSalesTaxFinType(0);
  EXPECT_TRUE(store.HasListedFinType(Action(70001)));
  EXPECT_FALSE(store.HasListedFinType(Action(70002)));
  EXPECT_FALSE(store.HasListedFinType(Action(70003)));  // no money type, even with 0 listed
  EXPECT_EQ(store.GetSalesTaxFinTypes(), (std::vector<int>{2101, 0}));
}

TEST_F(DerivedTablesTest, MeetPeopleIsTheRootOfAPositiveSumAndTheSumOtherwise) {
  XMLSheets& store = *m_store;
  // The sum is each preference's amt times its tag's meetPeople. Sing's 9 is positive, so its
  // square root 3 is returned; Argue's -4 is returned as it is.
  EXPECT_FLOAT_EQ(store.GetMeetPeopleValue(Action(70001)), 3.0f);  // 2 x 4 + 1 x 1 = 9
  // Clears the captured lines, so the next check sees only its own.
  TakeLines();
  // 2 x -2 + 3 x 0, and a preference that is no tag adds nothing but its error lines.
  EXPECT_FLOAT_EQ(store.GetMeetPeopleValue(Action(70002)), -4.0f);
  // Tag 10020 has no meetPeople and counts as 0; the id 999 logs both lines in this order.
  EXPECT_EQ(TakeLines(), (Lines{"ERROR: Product data not found: 999", "ERROR: No TagInfo found: 999"}));
  EXPECT_FLOAT_EQ(store.GetMeetPeopleValue(Action(70003)), 0.0f);
}

TEST_F(DerivedTablesTest, CachedFloatsKeepOnlyValuesOtherThanZero) {
  XMLSheets& store = *m_store;
  store.CacheFloat(70001, "action", "usageHours");
  store.CacheFloat(70002, "action", "zero");
  EXPECT_FLOAT_EQ(store.GetCachedFloat(70001, "action", "usageHours"), 2.5f);
  // A cached value of zero reads back as 0, the same as a key that was never cached; a lookup is
  // matched on id, section and attribute together.
  EXPECT_EQ(store.GetCachedFloat(70002, "action", "zero"), 0.0f);
  EXPECT_EQ(store.GetCachedFloat(70001, "action", "never"), 0.0f);
  EXPECT_EQ(store.GetCachedFloat(70001, "other", "usageHours"), 0.0f);
  EXPECT_EQ(store.GetCachedFloat(5, "action", "usageHours"), 0.0f);
  EXPECT_EQ(TakeLines(), Lines{});
  // The unknown id 777 is still looked up, and only its error line results.
  store.CacheFloat(777, "action", "usageHours");  // a record of any kind, looked up with its error line
  EXPECT_EQ(TakeLines(), Lines{"ERROR: Available data not found: 777"});
}

TEST_F(DerivedTablesTest, CachedListsAreGroupedAndGrowWhenCachedAgain) {
  XMLSheets& store = *m_store;
  store.CacheObjInfoList(70001, "action", "wareReq");
  // The direct need 20101 keeps probability 1. The group 4401 adds its member 20102 at 0.5 times
  // the group's 0.5, that is 0.25.
  EXPECT_EQ(ProbabilitiesOf(store.GetCachedObjInfoList(70001, "action", "wareReq")),
            (Entries{{20101, 1.0f}, {20102, 0.25f}}));
  store.CacheObjInfoList(70001, "action", "wareReq");
  // Caching the same key again appends the two entries a second time instead of replacing them.
  EXPECT_EQ(store.GetCachedObjInfoList(70001, "action", "wareReq").size(), 4u);
  EXPECT_TRUE(store.GetCachedObjInfoList(70001, "action", "pref").empty());
  EXPECT_TRUE(store.GetCachedObjInfoList(70009, "action", "wareReq").empty());

  const std::vector<ObjInfo> first = {WeightedEntry(1, 1.0f)};
  const std::vector<ObjInfo> second = {WeightedEntry(2, 0.5f), WeightedEntry(1, 1.0f)};
  // Sub-lists append in call order across calls and keep repeated ids. A lookup that differs in
  // business, job or key finds nothing.
  store.AddCachedSubList(32001, 30001, "SPECIAL", "INPUT", first);
  store.AddCachedSubList(32001, 30001, "SPECIAL", "INPUT", second);
  EXPECT_EQ(ProbabilitiesOf(store.GetCachedSubList(32001, 30001, "SPECIAL", "INPUT")),
            (Entries{{1, 1.0f}, {2, 0.5f}, {1, 1.0f}}));
  for (const auto& [business, job, key] :
       {std::tuple{32001, 30002, "INPUT"}, std::tuple{32002, 30001, "INPUT"}, std::tuple{32001, 30001, "JOBGEN"}}) {
    EXPECT_TRUE(store.GetCachedSubList(business, job, "SPECIAL", key).empty());
  }
  EXPECT_EQ(TakeLines(), Lines{});
}

// Each reverse index is checked through member pointers. Where eachOnce is set, a repeated id is
// dropped and the first entry with its 0.5 stays. Otherwise every entry is kept in the order
// added. Ids 40 and 41 never share entries.
TEST_F(DerivedTablesTest, ReverseIndexesKeepDuplicatesOrEachIdOnceAsTheirRuleSays) {
  XMLSheets& store = *m_store;
  using Add = void (XMLSheets::*)(int, const ObjInfo&);
  using Get = std::vector<ObjInfo> (XMLSheets::*)(int) const;
  const struct {
    const char* table;
    Add add;
    Get get;
    bool eachOnce;
  } tables[] = {
      {"power tag wares", &XMLSheets::AddPowerTagWare, &XMLSheets::GetPowerTagWares, false},
      {"required by", &XMLSheets::AddXpRequiredBy, &XMLSheets::GetXpRequiredBy, false},
      {"gained from", &XMLSheets::AddXpGainedFrom, &XMLSheets::GetXpGainedFrom, false},
      {"offered at", &XMLSheets::AddOfferedAt, &XMLSheets::GetOfferedAt, true},
      {"site offers", &XMLSheets::AddSiteOffer, &XMLSheets::GetSiteOffers, true},
      {"granted by", &XMLSheets::AddGrantedBy, &XMLSheets::GetGrantedBy, true},
      {"businesses", &XMLSheets::AddBusinessByEntry, &XMLSheets::GetBusinessesByEntry, true},
  };
  for (const auto& t : tables) {
    SCOPED_TRACE(t.table);
    EXPECT_TRUE((store.*t.get)(40).empty());
    (store.*t.add)(40, WeightedEntry(7, 0.5f));
    (store.*t.add)(40, WeightedEntry(8, 1.0f));
    (store.*t.add)(40, WeightedEntry(7, 0.9f));  // the same id again, with another probability
    (store.*t.add)(41, WeightedEntry(7, 1.0f));
    const Entries expected = t.eachOnce ? Entries{{7, 0.5f}, {8, 1.0f}} : Entries{{7, 0.5f}, {8, 1.0f}, {7, 0.9f}};
    EXPECT_EQ(ProbabilitiesOf((store.*t.get)(40)), expected);
    EXPECT_EQ(ProbabilitiesOf((store.*t.get)(41)), (Entries{{7, 1.0f}}));
    EXPECT_TRUE((store.*t.get)(42).empty());
  }
}

// Setting a value again replaces it; any key never set reads as "" or 0.
TEST_F(DerivedTablesTest, ValueTablesReadBackWhatWasSetAndZeroOtherwise) {
  XMLSheets& store = *m_store;
  store.SetCatalogueText(20101, "Smoked eel");
  store.SetCatalogueText(20101, "Smoked eel, fresh");  // set again: replaced
  EXPECT_EQ(store.GetCatalogueText(20101), "Smoked eel, fresh");
  EXPECT_EQ(store.GetCatalogueText(20102), "");
  store.SetTagConsumption(20101, 1101, 300.0f);
  EXPECT_EQ(store.GetTagConsumption(20101, 1101), 300.0f);
  EXPECT_EQ(store.GetTagConsumption(20101, 1103), 0.0f);
  EXPECT_EQ(store.GetTagConsumption(20102, 1101), 0.0f);
  store.SetJobEducationRequirement(30003, 24);
  EXPECT_EQ(store.GetJobEducationRequirement(30003), 24);
  EXPECT_EQ(store.GetJobEducationRequirement(30004), 0);
  store.SetBusinessJobBase(32001, 30001, 160);
  store.SetBusinessJobTotal(32001, 30001, 480);
  EXPECT_EQ(store.GetBusinessJobBase(32001, 30001), 160);
  EXPECT_EQ(store.GetBusinessJobTotal(32001, 30001), 480);
  EXPECT_EQ(store.GetBusinessJobBase(32001, 30002), 0);
  EXPECT_EQ(store.GetBusinessJobTotal(32002, 30001), 0);
}

}  // namespace
