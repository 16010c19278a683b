// What an action asks (experience, age and circumstances, wares, police,
// child care) and what it gives or costs (money, spawned wares, experience,
// the utilities an item uses), as the boxes tell them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TextConv.h"
#include "finance/EconomyM.h"
#include "people/PeopleM.h"
#include "tests/ui/info/InfoBoxFixture.h"
#include "world/GameData.h"

namespace {

using namespace infobox;
using Names = std::vector<std::string>;

// Fixture over InfoBoxTest. Requirements builds a record's requirement icons for a given person,
// and Name reads a record's display name.
class RequirementsOutcomesTest : public InfoBoxTest {
 protected:
  InfoIcons Requirements(int actionID, const std::shared_ptr<Person>& person) {
    return Builder().GetRequirementsIcons(Record(actionID), person);
  }
  std::string Name(int id) { return Record(id).GetName(); }
};

TEST_F(RequirementsOutcomesTest, ARecordWithNoneOfTheKeysHasNoRowsAndACurrentJobAloneGivesTheAgeRow) {
  // kSocialTea carries no requirement keys, so it gives no rows.
  EXPECT_EQ(IconNames(Requirements(kSocialTea, Member())), Names{});
  const InfoIcons icons = Requirements(kJobOnly, Member());
  // A record that asks only for a current job still yields a single age icon.
  ASSERT_EQ(IconNames(icons), (Names{"UIIconAge"}));
  // Nobody holds the fish seller's job: the block is red, and the text ends without a line break.
  EXPECT_EQ(icons.front().a_tip, T("ageLimitTip") + "\n\n@RED@[" + T("currentJobTip") + "]\n" +
                                     PadTextToWidth(" " + Name(kKnownJob), "") + "\n@@");
}

TEST_F(RequirementsOutcomesTest, TheOldestAgeCountsToTheLastMonthOfThatYear) {
  // The maximum-age line shows 30 years and 11 months and closes with the colour terminator "@@".
  const std::string line = PadTextToWidth(T("maximum"), Sheets().FormatAge(30 * 12 + 11)) + "@@";
  const struct {
    int ageMonths;
    const char* colour;
  } cases[] = {{30 * 12 + 11, "@BLUE@"}, {31 * 12, "@RED@"}, {20 * 12, "@BLUE@"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ageMonths);
    const std::string tip = TipOf(Requirements(kUnderThirtyOne, NewMember(c.ageMonths)), "UIIconAge");
    // The colour marker must sit directly before the maximum line.
    EXPECT_NE(tip.find(c.colour + line), std::string::npos) << tip;
  }
}

TEST_F(RequirementsOutcomesTest, ExperienceShowsWhatIsMissingOrThatPracticeQualifies) {
  const std::shared_ptr<Person> person = NewMember(25 * 12);
  // A 25-year-old with no hours fails: the tip opens red at 0.00 % qualified.
  const std::string missing = TipOf(Requirements(kNeedsExperience, person), "UIIconRequirementsFail");
  ASSERT_FALSE(missing.empty());
  EXPECT_EQ(missing.rfind("@RED@" + T("qualifiedPercent", "PERCENT", "0.00"), 0), 0u) << missing;
  // The experience text sits after the dashed separator with its bracketed header.
  EXPECT_NE(missing.find("------------\n " + T("xpRequireTip") + "\n\n[" + T("experienceReqTitle") + "]\n"),
            std::string::npos)
      << missing;
  EXPECT_EQ(missing.back(), '\n');  // the experience text keeps its line breaks

  // Fifty hours at it qualify whatever the experience.
  person->m_experience.m_hoursSpentByActivity[kNeedsExperience] = 50;
  // After 50 hours at the activity the pass icon shows blue 100.00 %, naming the hours, then the
  // separator.
  const std::string practised = TipOf(Requirements(kNeedsExperience, person), "UIIconRequirementsPass");
  EXPECT_EQ(practised.rfind("@BLUE@" + T("qualifiedPercent", "PERCENT", "100.00") + " (" +
                                T("qualifiedFromPreviousHours", "HOURS", "50") + ")@@\n------------\n",
                            0),
            0u)
      << practised;
}

TEST_F(RequirementsOutcomesTest, WareSharesShowAndPropertySharesNever) {
  // Wares are listed with their share in braces and a count ("x2"). The property requirement
  // follows under its own header with "x1" and no share.
  const std::string tip = TipOf(Builder().GetWareRequirementsIcons(Record(kNeedsWares), "action"), "UIIconAbility");
  EXPECT_EQ(tip, T("requireItemTagsTip") + "\n\n[" + T("needItemsTitle") + "]\n" +
                     PadTextToWidth(" " + Name(kKnownWare) + " {50%}", "x2") + "\n[" + T("needRestateTitle") + "]\n" +
                     PadTextToWidth(" " + Name(57201), "x1") + "\n");
  // A record with no wares gives no icon.
  EXPECT_EQ(IconNames(Builder().GetWareRequirementsIcons(Record(kSocialTea), "action")), Names{});
}

TEST_F(RequirementsOutcomesTest, PoliceAndChildCareRowsLoseTheirTrailingLineBreaks) {
  const std::string police = TipOf(Requirements(kPoliceReport, Member()), "UIIconPoliceBadge");
  // The police chance is read from the game data and printed as a whole percentage.
  const float chance = GetPoliceRecoveryChance(Bundle().a_gameData) * 100.0f;
  // The city's policies on crime follow the chance.
  EXPECT_EQ(police.rfind("The police may help.\n\n" + PadTextToWidth(T("chance"), FloatToString(chance, 0) + "%") + "@@", 0),
            0u)
      << police;
  // The trailing line break is trimmed, as the test's name says.
  EXPECT_NE(police.back(), '\n');
  EXPECT_EQ(TipOf(Requirements(kBabyCare, Member()), "UIIconPacifier"), T("requireChildCareTip"));
}

TEST_F(RequirementsOutcomesTest, NoMoneyNoMoneyRowWhateverTheVariance) {
  // With no money change there is no row, even though the record has a variance.
  EXPECT_EQ(IconNames(Builder().GetMoneyChangeIcons(Record(kFreeButVolatile), Member(), "action")), Names{});
  const InfoIcons paid = Builder().GetMoneyChangeIcons(Record(kPaidWork), Member(), "action");
  ASSERT_EQ(IconNames(paid), (Names{"UIIconIncome"}));
  EXPECT_EQ(paid.front().a_tip.rfind(T("changeMoneyTip") + "\n\n", 0), 0u);
  // The money tip opens with its text and a blank line, and ends without a break.
  EXPECT_NE(paid.front().a_tip.back(), '\n');
}

TEST_F(RequirementsOutcomesTest, AChildLearnsLessAndABabyNothing) {
  const std::string title = "[" + T("experiencePerHourTitle") + "]\n";
  const std::string adult =
      TipOf(Builder().GetExperienceGainIcons(Record(kLessons), NewMember(30 * 12), "action", "experiencePerHourTitle"),
            "UIIconExperience");
  // An adult learns at the record's full 50 % share, shown as "+3" an hour.
  EXPECT_EQ(adult,
            T("xpGainTip") + "\n\n" + title + PadTextToWidth(" " + Name(kKnownExperience) + " {50%}", "+3") + "\n");
  const std::string baby =
      TipOf(Builder().GetExperienceGainIcons(Record(kLessons), NewMember(0), "action", "experiencePerHourTitle"),
            "UIIconExperience");
  // A baby keeps the "+3" but its share falls to 0 %, and a red note says learning is cut by 100
  // %.
  EXPECT_EQ(baby, T("xpGainTip") + "\n\n" + title + PadTextToWidth(" " + Name(kKnownExperience) + " {0%}", "+3") +
                      "\n\n@RED@" + T("xpChildReduce", "PERCENT", "100"));
}

TEST_F(RequirementsOutcomesTest, TheSpawnDesireGrowsWithTheHousehold) {
  // Saves the member ids and restores them at the end, because the loop overwrites them.
  const std::vector<int> household = People().m_personIDs;
  ASSERT_GE(household.size(), 1u);
  const struct {
    std::size_t members;
    const char* desire;  // "" for no line
  } cases[] = {{1, ""}, {2, "+0"}, {3, "+1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.members);
    // Fills the household with copies of the first id to reach the wanted size.
    People().m_personIDs.assign(c.members, household.front());
    const std::string tip = TipOf(Builder().GetSpawnIcons(Record(kSmokeEels), "action"), "UIIconHouseholdAssets");
    ASSERT_EQ(tip.rfind(T("itemSpawnTip") + "\n\n[" + T("spawnItemsTitle") + "]\n", 0), 0u) << tip;
    const std::string line = PadTextToWidth(T("itemSpawnAutoActionDesire"), c.desire);
    // The desire line must appear exactly when the case's desire text is non-empty.
    EXPECT_EQ(tip.find(line) != std::string::npos, *c.desire != '\0') << tip;
    EXPECT_NE(tip.back(), '\n');
  }
  People().m_personIDs = household;
}

TEST_F(RequirementsOutcomesTest, AnOutcomesSpawnReadsTheAutomaticSwitchesFromTheAction) {
  const std::string tip =
      TipOf(Builder().GetSpawnIcons(Record(kOutcomeRecord), "goal1outcome1"), "UIIconHouseholdAssets");
  EXPECT_NE(tip.find(PadTextToWidth(" " + Name(kKnownWare), "x2")), std::string::npos) << tip;
  // The automatic-ignore switch reads "yes" for this outcome.
  EXPECT_NE(tip.find(PadTextToWidth(T("itemSpawnAutoActionIgnore"), T("yes"))), std::string::npos) << tip;
}

TEST_F(RequirementsOutcomesTest, AUtilityCostsItsBaseCostTimesTheShareForAMonthOfHours) {
  // The lamp ware uses exactly one utility while owned.
  const InfoIcons icons = Builder().GetPassiveConsumptionIcons(Sheets().GetWareInfo(false, ObjInfo(kLampWare)));
  ASSERT_EQ(icons.size(), 1u);
  const XMLInfo utility = Sheets().GetTagInfo(false, ObjInfo(kCheapUtility));
  EXPECT_EQ(icons.front().a_icon, "HexagonBlank");                                      // a utility without a picture
  // The base figure is run through GetInflatedPrice, so the row follows inflation.
  const long long cost = Bundle().a_economyM->GetInflatedPrice(utility, 10 * 728 / 2);  // 3640 cents
  EXPECT_EQ(icons.front().a_tip,
            T("itemUtilityUsed", "UTILITYNAME", "Cheap oil") + "\n\n" +
                PadTextToWidth(T("consumptionCostPassive"), Bundle().a_gameData->FormatMoney(cost, true, false)));
}

}  // namespace
