// The gameplay constants record and the life stages read from it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/XMLSheets.h"
#include "tests/core/SheetStoreFixture.h"

namespace {

using Lines = std::vector<std::string>;

// Writes a "constants" sheet in which tag 3000 carries the given character attributes and a
// gameplay section, and tag 4001 is a group that the gameplay section's overcrowdingGroup entry
// points to.
class GameplayConstantsTest : public SheetStoreTest {
 protected:
  void WriteConstants(const std::string& character) {
    WriteTags("constants",
              Tag(3000, "Gameplay constants",
                  "<character " + character +
                      "/>"
                      "<gameplay workingAge=\"16\"><xpDecay>0.02</xpDecay>"
                      "<overcrowding id=\"12201\" prob=\"0.002\"/><overcrowdingGroup id=\"4001\" prob=\"0.5\"/>"
                      "</gameplay>") +
                  Tag(4001, "Crowding troubles", "<group><overcrowding id=\"12202\" prob=\"0.5\"/></group>"));
  }
};

// Tag 3000 has a workingAge attribute and an xpDecay child element, and both read as numbers. A
// key that is absent gives 0.
TEST_F(GameplayConstantsTest, ValuesAndGroupedListsComeFromTag3000) {
  WriteConstants("babyMonths=\"36\"");
  XMLSheets& store = Build();
  EXPECT_EQ(store.GetGameplayConstantsInfo().GetObjInfoID(), 3000);
  EXPECT_EQ(store.GetGameplayConstant("gameplay", "workingAge"), 16.0f);
  EXPECT_EQ(store.GetGameplayConstant("gameplay", "xpDecay"), 0.02f);  // child element form
  EXPECT_EQ(store.GetGameplayConstant("gameplay", "missing"), 0.0f);
  // The list holds the direct entry 12201, then the members of group 4001, each with its
  // probability multiplied by the group entry's: 0.5 times 0.5 gives 0.25.
  const std::vector<ObjInfo> list = store.GetGameplayConstantList("gameplay", "overcrowding");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].a_objInfoID, 12201);
  EXPECT_EQ(list[1].a_objInfoID, 12202);
  EXPECT_FLOAT_EQ(list[1].a_probability, 0.25f);  // the group's members scaled by the group entry
  EXPECT_EQ(TakeLines(), Lines{});
}

// Without tag 3000, every read returns 0 or an empty list and logs the same two error lines.
TEST_F(GameplayConstantsTest, WithoutTheRecordEveryReadLogsAndGivesNothing) {
  WriteTags("other", Tag(4001, "Something else"));
  XMLSheets& store = Build();
  const Lines missing = {"ERROR: Product data not found: 3000", "ERROR: No TagInfo found: 3000"};
  EXPECT_EQ(store.GetGameplayConstant("gameplay", "workingAge"), 0.0f);
  EXPECT_EQ(TakeLines(), missing);
  EXPECT_EQ(store.GetGameplayConstant("gameplay", "workingAge"), 0.0f);
  EXPECT_EQ(TakeLines(), missing);  // on every call, not once
  EXPECT_TRUE(store.GetGameplayConstantList("gameplay", "overcrowding").empty());
  EXPECT_EQ(TakeLines(), missing);
  EXPECT_EQ(store.GetAgeGroupMonths("child"), 0);
  EXPECT_EQ(TakeLines(), missing);
}

// The six stage lengths are read as whole months. The cache keeps them by index, from baby at 0 to
// ancient at 5.
TEST_F(GameplayConstantsTest, LifeStagesEndAtTheirMonths) {
  WriteConstants(
      "babyMonths=\"36.9\" childMonths=\"156\" adultYoungMonths=\"420\" adultOldMonths=\"780\" seniorMonths=\"960\" "
      "ancientMonths=\"1200\"");
  XMLSheets& store = Build();
  // Before CacheAgeGroupMonths runs, the cache gives 0.
  EXPECT_EQ(store.GetCachedAgeGroupMonths(0), 0);  // nothing cached before it is asked for
  store.CacheAgeGroupMonths();
  const struct {
    const char* stage;
    int index;
    int months;
  } cases[] = {{"baby", 0, 36},  // cut toward zero
               {"child", 1, 156},  {"adultYoung", 2, 420}, {"adultOld", 3, 780},
               {"senior", 4, 960}, {"ancient", 5, 1200}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stage);
    EXPECT_EQ(store.GetAgeGroupMonths(c.stage), c.months);
    EXPECT_EQ(store.GetCachedAgeGroupMonths(c.index), c.months);
  }
  // An index past the six stages gives 0.
  EXPECT_EQ(store.GetCachedAgeGroupMonths(6), 0);
  EXPECT_EQ(TakeLines(), Lines{});
  // Stage names must match exactly: "Baby" in another case, an unknown "teen" and an empty name
  // each give 0 and a warning naming the word.
  for (const char* word : {"Baby", "teen", ""}) {
    EXPECT_EQ(store.GetAgeGroupMonths(word), 0);
    EXPECT_EQ(TakeLines(), Lines{"WARNING: ageGroup not specified: " + std::string(word)});
  }
}

}  // namespace
