// The character record: random characters, preferences, life stages,
// fertility, relations, copies, the off-map catch-up and the saved fields.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "business/JobM.h"
#include "core/RandGen.h"
#include "core/RandUnit.h"
#include "people/CharStack.h"
#include "people/PeopleIds.h"
#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"
#include "tests/core/ArchiveRoundTrip.h"
#include "tests/people/CharacterSheets.h"
#include "ui/framework/UIFactory.h"
#include "world/Counter.h"
#include "world/InfoGen.h"

namespace {

// Writes the default character sheets before each test; TearDown clears the autorelease pool so
// sprites made by the copy test are freed before the store is torn down.
class CharStackTest : public CharacterSheetsTest {
 protected:
  void SetUp() override {
    CharacterSheetsTest::SetUp();
    WriteCharacterSheets();
  }
  void TearDown() override {
    engine::AutoreleasePool::getInstance().clear();
    CharacterSheetsTest::TearDown();
  }
};

TEST_F(CharStackTest, RandomCharactersHaveTheirAgeSexLooksAndPreferences) {
  const XMLSheets& sheets = BuildCharacters();
  // Forty seeds. Odd seeds pass age 0 and even seeds pass -1, which the check below shows gives
  // 216 months.
  for (int seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    RandUnit stream(seed);
    CharStack character;
    character.CreateRandomCharacter(sheets, stream, 4801, seed % 2 == 0 ? -1 : 0);
    EXPECT_EQ(character.a_ageMonths, seed % 2 == 0 ? 216 : 0);
    // Sex is stored as an X count, 1 or 2, and a new character is not pregnant (-1).
    EXPECT_TRUE(character.a_XChromosomes == 1 || character.a_XChromosomes == 2);
    EXPECT_EQ(character.a_pregnantMonths, -1);
    // Every part with a chance of 1 is there, the beard (chance 0) never.
    for (int part : {89911, 89916, 89921, 89926, 89936, 89951})
      EXPECT_EQ(character.m_bodyStack.a_chosenParts.count(part), 1u);
    EXPECT_EQ(character.m_bodyStack.a_chosenParts.count(89961), 0u);
    const engine::Color3B skin = character.m_bodyStack.GetPartColour(89911);
    // Skin is one of the two colours listed under name group 4801, hair one of the two hair tags,
    // and the beard shares the hair's colour.
    EXPECT_TRUE(skin == engine::Color3B(250, 220, 200) || skin == engine::Color3B(90, 60, 40));
    const engine::Color3B hair = character.m_bodyStack.GetPartColour(89951);
    EXPECT_TRUE(hair == engine::Color3B(180, 80, 40) || hair == engine::Color3B(20, 20, 20));
    EXPECT_EQ(character.m_bodyStack.GetPartColour(89961), hair);
    // Defaults kept (clamped); the three without one: a dislike, a like, a dislike in drawn order.
    EXPECT_EQ(character.GetPreference(10005), -1);
    EXPECT_EQ(character.GetPreference(10090), -3);
    int dislikes = 0, likes = 0;
    for (int id : {10010, 10020, 10030}) {
      const int level = character.GetPreference(id);
      dislikes += level == -1;
      likes += level == 1;
    }
    // Counting levels rather than ids keeps the check independent of which of the three got the
    // like.
    EXPECT_EQ(dislikes, 2);
    EXPECT_EQ(likes, 1);
    // The stored fertility must match a fresh calculation from the same sheets.
    EXPECT_EQ(character.m_fertility, character.CalculateFertility(sheets));
  }
}

TEST_F(CharStackTest, RandomCityCharactersGetANameFromTheirCity) {
  CopySourceTree("extraData");
  // City 55001 is active and names 4801 as its last-name group.
  WriteRecords("data/cities", "city",
               "<city><id>55001</id><stats active=\"1\"/><fileNames><lastName id=\"4801\"/></fileNames></city>");
  WriteTags("names", Tag(4802, "Names", "",
                         "fileName=\"FHLastNames.txt\" male=\"FHFirstNamesM.txt\" "
                         "female=\"FHFirstNamesF.txt\""));
  // The colours sheet's 4801 is the city's name group; give it the name lists.
  WriteTags("colours", Tag(4801, "Names", "<colours><skin id=\"4851\"/></colours>",
                           "fileName=\"FHLastNames.txt\" male=\"FHFirstNamesM.txt\" female=\"FHFirstNamesF.txt\"") +
                           Tag(4851, "Fair", "", "skinRGB=\"250,220,200\""));
  const XMLSheets& sheets = BuildCharacters();
  RandUnit stream(3);
  // Age 300 asks for a character in that year of life, so every result lies in [300, 312).
  // Whatever the preset, each stored preference is non-zero and within -3..3.
  for (int preset = 0; preset <= 5; ++preset) {
    const CharStack character = CreateRandomCityCharacter(sheets, stream, 55001, 300, preset);
    EXPECT_FALSE(character.a_name.first.empty());
    EXPECT_FALSE(character.a_name.second.empty());
    EXPECT_GE(character.a_ageMonths, 300);
    EXPECT_LT(character.a_ageMonths, 312);
    EXPECT_EQ(character.a_presetID, preset);
    for (const auto& [id, level] : character.m_preferences) {
      EXPECT_NE(level, 0);
      EXPECT_GE(level, -3);
      EXPECT_LE(level, 3);
    }
  }
  EXPECT_FALSE(HasLineStartingWith(TakeLines(), "ERROR: "));
}

TEST_F(CharStackTest, PresetsPlaceStrongPreferences) {
  const struct {
    int preset;
    std::vector<int> counts;
  } presets[] = {{0, {0, 0, 0}}, {1, {2, 0, 0}}, {2, {2, 2, 0}}, {3, {2, 2, 1}},
                 {4, {2, 2, 2}}, {5, {2, 3, 3}}, {6, {}},        {-1, {}}};
  // Presets 0 to 5 map to count lists; 6 and -1 get an empty list.
  for (const auto& p : presets) EXPECT_EQ(GetPreferenceCountsForPreset(p.preset), p.counts) << p.preset;

  // Preset 5 with four candidates: three +3, one -3, nothing weaker.
  RandUnit stream(11);
  // With preset 5's counts {2, 3, 3} on four candidates, three end at +3 and one at -3, and no
  // weaker level is left.
  std::map<int, int> preferences = {{1, 1}, {2, -1}, {3, 1}, {4, -1}};
  GenerateRandomPreferences(GetPreferenceCountsForPreset(5), preferences, stream);
  EXPECT_EQ(std::count_if(preferences.begin(), preferences.end(), [](auto& p) { return p.second == 3; }), 3);
  EXPECT_EQ(std::count_if(preferences.begin(), preferences.end(), [](auto& p) { return p.second == -3; }), 1);

  // Preset 1 on five: two +1 and two -1 placed, one keeps its level.
  std::map<int, int> five = {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}};
  GenerateRandomPreferences(GetPreferenceCountsForPreset(1), five, stream);
  EXPECT_EQ(std::count_if(five.begin(), five.end(), [](auto& p) { return p.second == 2; }), 1);
  EXPECT_EQ(std::count_if(five.begin(), five.end(), [](auto& p) { return p.second == 1; }), 2);
}

TEST_F(CharStackTest, PreferenceSteppingSkipsZeroAndDoesNotClamp) {
  CharStack character;
  // Id 2 is absent and reads as 0; id 3 sits at the top of the range so stepping past it shows no
  // clamping.
  character.m_preferences = {{1, -1}, {3, 3}, {4, 2}};
  const struct {
    int id, steps, start, expected;
  } cases[] = {
      {1, 1, 0, 1},    // stored -1 up once: over 0 to +1
      {2, -2, 0, -2},  // absent (0) down twice
      {3, 1, 0, 4},    // 3 up once: 4, callers clamp
      {4, -3, 0, -2},  // 2, 1, -1, -2
      {4, 1, -3, -2},  // the given start level wins over the stored one
      {4, 0, 0, 2},    // no steps: the stored level
  };
  for (const auto& c : cases) {
    EXPECT_EQ(character.GetPreferenceAfterChange(c.id, c.steps, c.start), c.expected)
        << c.id << " " << c.steps << " " << c.start;
  }
  // ClampPreference brings 7 down to 3, and on an absent id it inserts nothing.
  character.m_preferences[5] = 7;
  character.ClampPreference(5);
  character.ClampPreference(6);
  EXPECT_EQ(character.GetPreference(5), 3);
  EXPECT_EQ(character.m_preferences.count(6), 0u);
}

// Points left are the offset 6 minus each level times its preference weight. With 10005 at 3 (3 x
// 2 = 6) and 10010 at -1 (-1 x 1) the result is 6 - 6 + 1 = 1. With 10005 and 10090 at 3 and 10010
// at 1 it is 6 - 13 = -7.
TEST_F(CharStackTest, PreferencePointsCountLevelTimesWeight) {
  const XMLSheets& sheets = BuildCharacters();
  EXPECT_EQ(GetPreferencePointsLeft(sheets, {}), 6);
  EXPECT_EQ(GetPreferencePointsLeft(sheets, {{10005, 3}, {10010, -1}}), 6 - 6 + 1);
  EXPECT_EQ(GetPreferencePointsLeft(sheets, {{10005, 3}, {10090, 3}, {10010, 1}}), -7);
}

TEST_F(CharStackTest, LifeStagesByMonths) {
  const XMLSheets& sheets = BuildCharacters();
  const struct {
    int age;
    const char* stage;
    bool child, young, old, senior;
  } cases[] = {
      {0, "baby", false, false, false, false},         {E0 - 1, "baby", false, false, false, false},
      {E0, "child", true, false, false, false},        {E1 - 1, "child", true, false, false, false},
      {E1, "adultYoung", false, true, false, false},   {E2, "adultOld", false, false, true, false},
      {E3, "senior", false, false, false, true},       {E4, "ancient", false, false, false, false},
      {E5 - 1, "ancient", false, false, false, false}, {E5, "", false, false, false, false},
  };
  // From E5 on no stage applies and the name is empty; the baby and ancient stages have no
  // predicate here.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.age);
    CharStack character;
    character.a_ageMonths = c.age;
    EXPECT_EQ(character.GetLifeStageName(sheets), c.stage);
    EXPECT_EQ(IsChildAge(sheets, c.age), c.child);
    EXPECT_EQ(IsAdultYoungAge(sheets, c.age, false), c.young);
    EXPECT_EQ(IsAdultOldAge(sheets, c.age), c.old);
    EXPECT_EQ(IsSeniorAge(sheets, c.age), c.senior);
  }
  // With the flag set, the young-adult test also holds at E4, but still not below E1.
  EXPECT_TRUE(IsAdultYoungAge(sheets, E4, true));
  EXPECT_FALSE(IsAdultYoungAge(sheets, E1 - 1, true));

  // Progress is 0 up to E0 and grows linearly to 1 at E1: (96 - 36) / 120 = 0.5 at the midpoint
  // 96.
  EXPECT_EQ(GetChildhoodProgress(sheets, E0 - 1), 0.0f);
  EXPECT_EQ(GetChildhoodProgress(sheets, E0), 0.0f);
  EXPECT_FLOAT_EQ(GetChildhoodProgress(sheets, (E0 + E1) / 2), 0.5f);
  EXPECT_EQ(GetChildhoodProgress(sheets, E1), 1.0f);
  EXPECT_EQ(GetSpriteScaleForAge(sheets, 0), 0.45f);
  // At E0 the scale is 36 x 0.00347 + 0.25 = 0.37492, and at E1 it is 1.
  EXPECT_EQ(GetSpriteScaleForAge(sheets, E0), static_cast<float>(E0 * 0.00347 + 0.25));
  EXPECT_EQ(GetSpriteScaleForAge(sheets, E1), 1.0f);
  // 12 minus the months past the last birthday: 24 gives 12, 25 gives 11.
  EXPECT_EQ(GetMonthsToBirthday(24), 12);
  EXPECT_EQ(GetMonthsToBirthday(25), 11);
}

TEST_F(CharStackTest, FertilityByAgeAndSex) {
  const XMLSheets& sheets = BuildCharacters();
  const struct {
    int sex, age, pregnant;
    float expected;
  } cases[] = {
      {1, E1 - 1, -1, 0.0f},
      {1, E1, -1, 1.0f},
      {1, E2, -1, 0.8f},
      {1, E3, -1, 0.5f},
      {1, (E3 + E4) / 2, -1, 0.35f},
      {1, E4, -1, 0.2f},
      {1, E5 + 50, -1, 0.2f},
      {2, E0, -1, 0.0f},
      {2, E1, -1, 0.9f},
      {2, (E1 + E2) / 2, -1, 0.7f},
      {2, E2, -1, 0.5f},
      {2, E3, -1, 0.0f},
      {2, E1, 1, 0.0f},
      {2, E1, 0, 0.9f},
      {0, E1, -1, 0.0f},
      {3, E1, -1, 0.0f},
  };
  for (const auto& c : cases) {
    CharStack character;
    character.a_XChromosomes = c.sex;
    character.a_ageMonths = c.age;
    character.a_pregnantMonths = c.pregnant;
    EXPECT_NEAR(character.CalculateFertility(sheets), c.expected, 1e-6) << c.sex << " " << c.age;
  }
}

TEST_F(CharStackTest, FertilityOfAStageWithoutMonthsDividesByNothing) {
  // Young adulthood ends where childhood ends: a span of 0.
  WriteTags("constants", Tag(3000, "Constants",
                             "<character babyMonths=\"36\" childMonths=\"156\" adultYoungMonths=\"156\" "
                             "adultOldMonths=\"156\" seniorMonths=\"960\" ancientMonths=\"1200\"/>"));
  const XMLSheets& sheets = BuildCharacters();
  // At age 156 both sexes sit on the empty young-adult span, and the result must stay a finite
  // number.
  for (int sex : {1, 2}) {
    CharStack character;
    character.a_XChromosomes = sex;
    character.a_ageMonths = 156;
    const float fertility = character.CalculateFertility(sheets);
    EXPECT_TRUE(std::isfinite(fertility)) << sex;
  }
}

TEST_F(CharStackTest, NamesIconsAndTheMissingNameWarning) {
  CharStack character;
  character.a_name = {"Ada", "Reed"};
  EXPECT_EQ(character.GetFullName(), "Ada Reed");
  EXPECT_TRUE(TakeLines().empty());
  character.a_name.second.clear();
  // An empty last name still gets the separating space and logs the warning.
  EXPECT_EQ(character.GetFullName(), "Ada ");
  EXPECT_TRUE(HasLine(TakeLines(), "WARNING: Either first or last name doesn't exist"));
  EXPECT_EQ(GetGenderIcon(1), "UIIconXY");
  EXPECT_EQ(GetGenderIcon(2), "UIIconXX");
  // Any sex value other than 1 or 2 gets an empty icon name.
  EXPECT_EQ(GetGenderIcon(0), "");
}

TEST_F(CharStackTest, RelationsKeepTheSumAndTheLastTenChanges) {
  CharStack character;
  // Eleven changes of 0.1 toward character 7, with causes 101 to 111.
  for (int i = 1; i <= 11; ++i) character.AddRelationChange(7, 100 + i, 0, 0.1f);
  const std::list<RelationChange> changes = character.GetRelationChanges(7);
  // Only the last ten changes are kept (causes 102 to 111), but the sum keeps all eleven: 1.1.
  ASSERT_EQ(changes.size(), 10u);
  EXPECT_EQ(changes.front().a_changeCause, 102);
  EXPECT_EQ(changes.back().a_changeCause, 111);
  EXPECT_NEAR(character.m_relationValues.at(7), 1.1f, 1e-5);
  EXPECT_TRUE(character.GetRelationChanges(8).empty());
  // Asking about an unknown character returns an empty list without creating an entry.
  EXPECT_EQ(character.m_relationChanges.count(8), 0u);
}

TEST_F(CharStackTest, CopiesNeverShareDrawnLayers) {
  const XMLSheets& sheets = BuildCharacters();
  UIFactory factory;
  RandUnit stream(5);
  CharStack original;
  original.CreateRandomCharacter(sheets, stream, 4801, 300);
  engine::Node* parent = engine::Node::create();
  parent->retain();
  original.BuildSprites(sheets, factory, parent, 1.0f);
  const std::size_t layers = parent->getChildrenCount();
  ASSERT_GT(layers, 0u);

  // Copy construction and assignment both carry the data over but never the drawn sprites.
  CharStack copy(original);
  EXPECT_TRUE(copy.GetSprites().empty());
  EXPECT_EQ(copy.m_bodyStack.a_chosenParts, original.m_bodyStack.a_chosenParts);
  CharStack assigned;
  assigned = original;
  EXPECT_TRUE(assigned.GetSprites().empty());

  // Rebuilding the copy's layers on another parent leaves the original's alone.
  engine::Node* other = engine::Node::create();
  other->retain();
  // The copy builds its own layers on the second parent, the same count as the original's.
  copy.RebuildSprites(sheets, factory, other, 1.0f);
  EXPECT_EQ(parent->getChildrenCount(), layers);
  EXPECT_EQ(other->getChildrenCount(), layers);
  // Assigning keeps the target's own layers.
  copy = original;
  // Assigning the original into a copy that already has layers keeps those layers.
  EXPECT_EQ(copy.GetSprites().size(), layers);
  // Rebuilding the original replaces only its own children on its own parent.
  original.RebuildSprites(sheets, factory, parent, 1.0f);
  EXPECT_EQ(parent->getChildrenCount(), layers);
  EXPECT_EQ(other->getChildrenCount(), layers);
  copy.RemoveSprites();
  // RemoveSprites takes the layers off the parent they were added to.
  EXPECT_EQ(other->getChildrenCount(), 0u);
  original.RemoveSprites();
  parent->release();
  other->release();
}

TEST_F(CharStackTest, OffMapCatchUpAppliesOnlyTheMonthsSinceTheLastOne) {
  WriteRecords("data/jobs", "job", "<job><id>31001</id><stats active=\"1\"/></job>");
  XMLSheets& sheets = BuildCharacters();
  Counter clock;
  RandGen rand;
  JobM jobs;
  InfoGen bundle;
  bundle.a_xmlSheets = &sheets;
  bundle.a_counter = &clock;
  bundle.a_randGen = &rand;
  bundle.a_jobM = &jobs;
  // The job manager reads the sheets, clock and random generator from this bundle.
  jobs.SetInfoGen(bundle);

  CharStack kept;
  kept.a_ageMonths = 300;
  // Leaving in the current month means the first catch-up has no months to apply.
  kept.a_transferTotalMonth = clock.GetTotalMonth();
  kept.m_startingExperience[5001] = 1000;
  kept.a_startingQualifiedJobsAndActivities[31001] = 50;

  // The month it left: nothing gained, nothing lost.
  kept.UpdateOffMapMonth(bundle);
  EXPECT_EQ(kept.m_startingExperience.at(5001), 1000);

  // Three monthly catch-ups lose 10 % each month, never the growing month count.
  int expected = 1000;
  for (int month = 1; month <= 3; ++month) {
    ++clock.months;
    kept.UpdateOffMapMonth(bundle);
    // Each month takes off xpDecayRate 0.1 and truncates: 1000, 900, 810, 729.
    expected = static_cast<int>(std::trunc(static_cast<float>(expected) * 0.9f));
    EXPECT_EQ(kept.m_startingExperience.at(5001), expected) << month;
  }
  // Two months at once are applied as two.
  clock.months += 2;
  kept.UpdateOffMapMonth(bundle);
  // Two months apply 0.9 squared to 729: 729 x 0.81 = 590.49, truncated to 590.
  EXPECT_EQ(kept.m_startingExperience.at(5001),
            static_cast<int>(std::trunc(static_cast<float>(expected) * std::pow(0.9f, 2.0f))));
  // Called again in the same month: nothing more.
  const int now = kept.m_startingExperience.at(5001);
  kept.UpdateOffMapMonth(bundle);
  EXPECT_EQ(kept.m_startingExperience.at(5001), now);
}

// Fills every saved field with a distinct value, writes the record to text and reads it into a
// fresh record.
TEST_F(CharStackTest, TheRecordSavesEveryFieldButTheLayers) {
  CharStack character;
  character.a_name = {"Ada", "Reed"};
  character.a_ageMonths = 301;
  character.a_presetID = 3;
  character.a_charID = 42;
  character.a_XChromosomes = 2;
  character.a_pregnantMonths = 4;
  character.a_pregnantShooter = 43;
  character.m_fertility = 0.25f;
  character.m_preferences = {{10005, -2}};
  character.m_floatMap = {{1, 2.5f}};
  character.m_bodyStack.a_chosenParts = {{89911, 89101}};
  character.m_bodyStack.SetPartColour(89951, engine::Color3B(1, 2, 3));
  character.m_startingExperience = {{5001, 700}};
  character.a_transferTotalMonth = 30;
  character.a_startingQualifiedJobsAndActivities = {{31001, 100}};
  character.a_transferStatuses = {{12301, {2, 3}}};
  character.AddRelationChange(43, kCauseHousehold, kPreferenceWork, 0.25f);
  character.m_acquaintances = {{44, 4103}};
  character.a_offMapUpdatedMonth = 33;

  CharStack loaded;
  LoadFromText(SaveToText(character), loaded);
  EXPECT_EQ(loaded.a_name, character.a_name);
  EXPECT_EQ(loaded.a_ageMonths, 301);
  EXPECT_EQ(loaded.a_presetID, 3);
  EXPECT_EQ(loaded.a_charID, 42);
  EXPECT_EQ(loaded.a_XChromosomes, 2);
  EXPECT_EQ(loaded.a_pregnantMonths, 4);
  EXPECT_EQ(loaded.a_pregnantShooter, 43);
  EXPECT_EQ(loaded.m_fertility, 0.25f);
  EXPECT_EQ(loaded.m_preferences, character.m_preferences);
  EXPECT_EQ(loaded.m_floatMap, character.m_floatMap);
  EXPECT_EQ(loaded.m_bodyStack.a_chosenParts, character.m_bodyStack.a_chosenParts);
  // The hair colour set on 89951 is read back through the beard, so the shared colour survives
  // loading.
  EXPECT_EQ(loaded.m_bodyStack.GetPartColour(89961), engine::Color3B(1, 2, 3));
  EXPECT_EQ(loaded.m_startingExperience, character.m_startingExperience);
  EXPECT_EQ(loaded.a_transferTotalMonth, 30);
  EXPECT_EQ(loaded.a_startingQualifiedJobsAndActivities, character.a_startingQualifiedJobsAndActivities);
  EXPECT_EQ(loaded.a_transferStatuses, character.a_transferStatuses);
  EXPECT_EQ(loaded.m_relationValues, character.m_relationValues);
  ASSERT_EQ(loaded.GetRelationChanges(43).size(), 1u);
  // The relation change added with kPreferenceWork reads back with preference id 10005.
  EXPECT_EQ(loaded.GetRelationChanges(43).front().a_changePrefObjInfoID, 10005);
  EXPECT_EQ(loaded.m_acquaintances, character.m_acquaintances);
  EXPECT_EQ(loaded.a_offMapUpdatedMonth, 33);
}

TEST_F(CharStackTest, LifetimePotentialsSumEachStagesBuildUp) {
  // 12301 emerges every month at 10 by default and 20 in childhood; 12401's emerge interval is 0,
  // so it yields no potential.
  WriteRecords("data/status", "status",
               "<status><id>12301</id><stats active=\"1\"/><emerge interval=\"1\" default=\"10\" child=\"20\"/>"
               "<decay interval=\"0\" default=\"0\"/></status>"
               "<status><id>12401</id><stats active=\"1\"/><emerge interval=\"0\"/></status>");
  const XMLSheets& sheets = BuildCharacters();
  CharStack character;
  character.a_ageMonths = E0 + 2;  // all of babyhood and two months of childhood
  const std::map<int, float> potentials = character.GetLifetimeStatusPotentials(sheets);
  ASSERT_EQ(potentials.count(12301), 1u);
  EXPECT_EQ(potentials.count(12401), 0u);
  // Per stage: the level grows by interval x rate each month and is summed
  // before it grows: baby 10 x (0 + 1 + ... + 35), child 20 x (0 + 1).
  const float baby = 10.0f * (35.0f * 36.0f / 2.0f);
  const float child = 20.0f * 1.0f;
  EXPECT_FLOAT_EQ(potentials.at(12301), (baby + child) / 100.0f);
}

}  // namespace
