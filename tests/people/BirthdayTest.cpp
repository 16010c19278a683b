// Birthdays and puberty: when they come, puberty's change and its reversal,
// statuses forced by a pool below zero, the choices and how they are
// counted; the death risk of statuses and the monthly warning.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "business/CityCatalogue.h"
#include "tests/people/LifeFixture.h"
#include "world/MoodM.h"

namespace {

// Runs birthday, puberty and death-risk tests on a started life, with statuses from Sheets() and
// risks from the city catalogue.
class BirthdayTest : public LifeTest {
 protected:
  std::shared_ptr<Person> AddChild(int ageMonths) {
    const auto child = AddMember(2, ageMonths, "Bo", "Reed");
    // Six preferences, 10005 among them, so puberty has light ones to change and one weighty one
    // it must leave alone.
    child->m_charStack.m_preferences = {{10010, 1}, {10020, -1}, {10030, 2}, {10040, -2}, {10050, 1}, {10005, 1}};
    return child;
  }
};

TEST_F(BirthdayTest, BirthdaysComeOnceAYearFromTheAgeOfFive) {
  StartLife();
  const auto child = AddChild(59);
  Experience& experience = child->m_experience;
  // A default choice has a_uniqueID 0, so two such markers left as they are mean UpdatePuberty
  // held no birthday.
  const BirthdayStack marker{};
  const struct {
    int age;
    bool birthday;
  } ages[] = {{59, false}, {60, true}, {61, false}, {71, false}, {72, true}, {48, false}};
  for (const auto& c : ages) {
    child->m_charStack.a_ageMonths = c.age;
    experience.m_birthdayChoices = {marker, marker};
    experience.UpdatePuberty();
    // Either a new list size or a front with a real id shows the markers were replaced.
    const bool emptied =
        experience.m_birthdayChoices.size() != 2u || experience.m_birthdayChoices.front().a_uniqueID != 0;
    EXPECT_EQ(emptied, c.birthday) << c.age;
  }
}

TEST_F(BirthdayTest, PubertyChangesAPreferenceAndOffersItBack) {
  StartLife();
  const auto child = AddChild(12 * 12);
  Experience& experience = child->m_experience;
  // Ages 12 to 16 each change exactly one preference pair; at 17 nothing changes.
  for (int years = 12; years <= 17; ++years) {
    SCOPED_TRACE(years);
    child->m_charStack.a_ageMonths = years * 12;
    const std::map<int, int> before = child->m_charStack.m_preferences;
    experience.UpdatePuberty();
    if (years > 16) {
      EXPECT_TRUE(experience.m_pubertyChanges.empty());
      EXPECT_EQ(child->m_charStack.m_preferences, before);
      continue;
    }
    ASSERT_EQ(experience.m_pubertyChanges.size(), 1u);
    const BirthdayStack& change = experience.m_pubertyChanges.front();
    EXPECT_TRUE(change.m_isPubertyChange);
    // Work (10005) and space (10090) are never changed by puberty.
    for (int id : {change.a_changePrefObjInfoID, change.a_changePrefObjInfoIDSecond}) {
      EXPECT_NE(id, 10005);
      EXPECT_NE(id, 10090);
    }
    EXPECT_NE(child->m_charStack.m_preferences, before);
    // The reversal swaps the two and each direction takes the other's size.
    const BirthdayStack& reversal = experience.m_birthdayChoices.front();
    EXPECT_TRUE(reversal.m_isPubertyChange);
    EXPECT_EQ(reversal.a_changePrefObjInfoID, change.a_changePrefObjInfoIDSecond);
    EXPECT_EQ(reversal.a_changePrefObjInfoIDSecond, change.a_changePrefObjInfoID);
    EXPECT_EQ(reversal.a_changePrefDirection,
              (change.a_changePrefDirection > 0 ? 1 : -1) * std::abs(change.a_changePrefDirectionSecond));
    EXPECT_EQ(reversal.a_changePrefDirectionSecond,
              (change.a_changePrefDirectionSecond > 0 ? 1 : -1) * std::abs(change.a_changePrefDirection));
  }
}

TEST_F(BirthdayTest, APreferenceChoiceStaysWithinTheLevelsAndNeverReachesZero) {
  StartLife();
  const auto child = AddChild(8 * 12);
  // Levels sit at the edges and next to zero, so any move outside ±3 or onto 0 would show up.
  child->m_charStack.m_preferences = {{10010, 3}, {10020, -3}, {10030, 1}, {10040, -1}, {10090, 2}, {10005, -2}};
  Experience& experience = child->m_experience;
  int made = 0;
  for (int n = 0; n < 200; ++n) {
    // Each call yields a choice with a positive id, either of type 0, which is skipped, or of type
    // 1, a preference pair.
    const BirthdayStack choice = experience.MakePreferenceBirthdayChoice();
    EXPECT_GT(choice.a_uniqueID, 0);
    if (choice.a_changeType == 0) continue;
    ++made;
    ASSERT_EQ(choice.a_changeType, 1);
    EXPECT_NE(choice.a_changePrefObjInfoID, choice.a_changePrefObjInfoIDSecond);
    EXPECT_EQ(std::abs(choice.a_changePrefDirection), 1);
    // The two moves go opposite ways, so their product is negative, as with +1 against -1 or -2.
    EXPECT_LT(choice.a_changePrefDirection * choice.a_changePrefDirectionSecond, 0);
    const CharStack& character = child->m_charStack;
    for (const auto& [id, direction] :
         {std::pair{choice.a_changePrefObjInfoID, choice.a_changePrefDirection},
          std::pair{choice.a_changePrefObjInfoIDSecond, choice.a_changePrefDirectionSecond}}) {
      // GetPreferenceAfterChange gives the level each move would leave, which must stay within ±3
      // and skip 0.
      const int after = character.GetPreferenceAfterChange(id, direction, 0);
      EXPECT_GE(after, -3);
      EXPECT_LE(after, 3);
      EXPECT_NE(after, 0);
    }
    // A weighty preference (work, space) moves against a light one only by two steps of it.
    const bool firstWeighty = choice.a_changePrefObjInfoID == 10090 || choice.a_changePrefObjInfoID == 10005;
    const bool secondWeighty =
        choice.a_changePrefObjInfoIDSecond == 10090 || choice.a_changePrefObjInfoIDSecond == 10005;
    // A light first preference never pairs with a weighty second one.
    if (!firstWeighty) {
      EXPECT_FALSE(secondWeighty);
    }
    // A weighty first moved by 1 goes against a light second moved by 2; every other pair moves by
    // 1 and 1.
    EXPECT_EQ(std::abs(choice.a_changePrefDirectionSecond), firstWeighty && !secondWeighty ? 2 : 1);
  }
  // More than half of the 200 draws must yield a pair.
  EXPECT_GT(made, 100);
}

TEST_F(BirthdayTest, PoolsBelowZeroForceBadStatuses) {
  StartLife();
  const auto child = AddChild(10 * 12);
  Experience& experience = child->m_experience;
  // Nothing is forced while both pools are at zero or above.
  EXPECT_TRUE(experience.GetForcedBirthdayStatuses(0, 0, {}).empty());
  Bundle().a_moodM->m_moods.clear();
  experience.m_healthPoints = 0.0f;
  experience.m_happinessPoints = 0.0f;
  experience.UpdatePuberty();
  // With both pools at zero, mood 4 is set to 15 and no offered choice is forced.
  EXPECT_EQ(Bundle().a_moodM->GetMood(4), 15.0f);
  for (const BirthdayStack& choice : experience.m_birthdayChoices) EXPECT_FALSE(choice.a_changeForced);

  // Health at -150: only bad statuses whose health cost is below -150's
  // distance from zero may come, and only while the pool stays below zero.
  const std::map<int, float> forced = experience.GetForcedBirthdayStatuses(-150, 500, {{12101, 0.1f}});
  ASSERT_FALSE(forced.empty());
  int health = -150;
  // Walks the map in id order, adding each cost's distance to the pool: from -150, a cost of -30
  // would leave -120, and the pool must stay below zero after every status.
  for (const auto& [status, weight] : forced) {
    const int cost = static_cast<int>(Sheets().GetStatusInfo(false, ObjInfo(status)).GetStat("healthCost"));
    EXPECT_LT(cost, 0);
    EXPECT_LT(health - cost, 0) << status;
    health -= cost;
    // The weight passed in for 12101, 0.1, comes back doubled to 0.2.
    if (status == 12101) {
      EXPECT_FLOAT_EQ(weight, 0.2f);
    }
  }
  EXPECT_EQ(forced.count(12011), 0u);  // its cost of -200 would lift the pool above zero

  experience.m_healthPoints = -150.0f;
  Bundle().a_moodM->m_moods.clear();
  child->m_charStack.a_ageMonths = 10 * 12;
  // Ten years is a birthday age, so UpdatePuberty runs one again; with health at -150, mood 4
  // stays 0 and one offered choice is a forced status (type 2).
  experience.UpdatePuberty();
  EXPECT_EQ(Bundle().a_moodM->GetMood(4), 0.0f);
  const auto forcedChoice = std::find_if(experience.m_birthdayChoices.begin(), experience.m_birthdayChoices.end(),
                                         [](const BirthdayStack& choice) { return choice.a_changeForced; });
  ASSERT_NE(forcedChoice, experience.m_birthdayChoices.end());
  EXPECT_EQ(forcedChoice->a_changeType, 2);
}

TEST_F(BirthdayTest, StatusChoicesComeFromThePotentialsInTheirRange) {
  StartLife();
  Experience& experience = AddChild(8 * 12)->m_experience;
  // Content (2) and Curious (3) may be offered; New in town never; Gloomy is bad.
  experience.m_potentialStatuses = {{12301, 0.1f}, {12801, 0.1f}, {12501, 0.9f}, {12401, 0.4f}};
  std::set<int> offered;
  for (int n = 0; n < 100; ++n) {
    // In the range 1 to 5 over 100 draws, only 12301 and 12801 may appear, never 12501 or 12401.
    const BirthdayStack choice = experience.MakeStatusBirthdayChoice(1, 5);
    if (choice.a_changeType == 2) offered.insert(choice.a_changePrefObjInfoID);
  }
  EXPECT_EQ(offered, (std::set<int>{12301, 12801}));
  experience.m_potentialStatuses = {{12401, 0.4f}};
  // With no potential in range the choice is empty (type 0), but it still carries a positive id.
  const BirthdayStack none = experience.MakeStatusBirthdayChoice(1, 5);
  EXPECT_EQ(none.a_changeType, 0);
  EXPECT_GT(none.a_uniqueID, 0);

  // No choice is offered twice in a birthday.
  experience.m_potentialStatuses = {{12301, 0.1f}};
  // A whole birthday at eight years with one potential status offers that status only once.
  experience.UpdatePuberty();
  int content = 0;
  for (const BirthdayStack& choice : experience.m_birthdayChoices) {
    content += choice.a_changeType == 2 && choice.a_changePrefObjInfoID == 12301 ? 1 : 0;
  }
  EXPECT_EQ(content, 1);
}

TEST_F(BirthdayTest, TakenChoicesAreCounted) {
  StartLife();
  Experience& experience = AddChild(8 * 12)->m_experience;
  BirthdayStack preference;
  preference.a_changeType = 1;
  BirthdayStack puberty = preference;
  puberty.m_isPubertyChange = true;
  BirthdayStack status;
  status.a_changeType = 2;
  const std::map<int, BirthdayStack> offered = {{1, preference}, {2, puberty}, {3, status}};
  TakeLines();
  // Id 9 is not among those offered, so it logs a warning and is skipped.
  experience.ApplyBirthdayChoices({1, 2, 3, 9}, offered);
  // Of the two type-1 choices only one is counted, and m_isPubertyChange is the only thing that
  // sets them apart.
  EXPECT_EQ(experience.m_lifetimePrefChanges, 1);
  EXPECT_EQ(experience.m_lifetimeStatusChanges, 1);
  EXPECT_TRUE(HasLine(TakeLines(), "WARNING: Selected birthday does not exist"));
}

TEST_F(BirthdayTest, DeathRiskGrowsWithEveryLevelFromItsDeathLevel) {
  StartLife();
  const CityCatalogue& catalogue = *Bundle().a_cityCatalogue;
  const struct {
    int status;
    std::list<int> levels;
    float risk;
  } cases[] = {{12906, {5}, 0.0f},  {12906, {5, 5}, 0.002f}, {12906, {5, 5, 5}, 0.004f},
               {12907, {5}, 0.01f}, {12301, {3}, 0.0f},      {12999, {1}, 0.0f}};
  // For 12906 at level 5, one level carries no risk and each further level adds 0.002, so two give
  // 0.002 and three 0.004. 12907 carries 0.01 from its first level, and 12301 and 12999 carry
  // none.
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(catalogue.GetDeathRisk(c.status, c.levels), c.risk) << c.status << " " << c.levels.size();
  }
  // IsPreferenceTag is also false for 12999.
  EXPECT_TRUE(catalogue.IsPreferenceTag(10005));   // weighty
  EXPECT_FALSE(catalogue.IsPreferenceTag(10010));  // light
  EXPECT_FALSE(catalogue.IsPreferenceTag(12999));
}

TEST_F(BirthdayTest, TheMonthlyWarningSumsTheRisks) {
  StartLife();
  const auto person = AddMember(1, 300, "Ada", "Reed");
  Experience& experience = person->m_experience;
  People().m_issues.clear();
  experience.m_statuses = {{12301, {3}}};
  // 12301 at level 3 carries no risk, as in the catalogue test, so no issue is added.
  experience.CheckDeathChance();
  EXPECT_TRUE(People().m_issues.empty());
  experience.m_statuses = {{12907, {5}}, {12908, {5}}, {12301, {3}}};
  experience.CheckDeathChance();
  ASSERT_EQ(People().m_issues.size(), 1u);
  const IssueStack& warning = People().m_issues.back();
  // The risks add up: 12907's 0.01 and 12908's 0.02 make 3%, printed with two decimals, and only
  // the risky statuses are named in the tooltip.
  EXPECT_EQ(warning.a_issueDescription, "Ada Reed may die this month (3.00% chance).");
  EXPECT_EQ(warning.a_issueImage, "UIIconWarning");
  EXPECT_TRUE(warning.a_issueSuperImportant);
  EXPECT_EQ(warning.a_issueType, 1);
  EXPECT_NE(warning.a_issueTooltip.find("Test frail"), std::string::npos);
  EXPECT_NE(warning.a_issueTooltip.find("Test feverish"), std::string::npos);
  EXPECT_EQ(warning.a_issueTooltip.find("Content"), std::string::npos);
  EXPECT_EQ(person->m_isDead, 0);  // a warning does not kill
}

}  // namespace
