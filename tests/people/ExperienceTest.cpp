// The experience book: points with the difficulty, statuses carried in from
// a character, the statuses' hourly effects, preferences that become needs,
// and the saved fields of every version.
#include <gtest/gtest.h>

#include <boost/serialization/library_version_type.hpp>
#include <boost/serialization/list.hpp>
#include <boost/serialization/map.hpp>

#include "core/RandGen.h"
#include "tests/core/ArchiveRoundTrip.h"
#include "tests/people/LifeFixture.h"
#include "world/GameData.h"

namespace {

using ExperienceTest = LifeTest;

// Each case sets the points-change modifier and books one change with cause 77. The expected
// difference from the raw amount is |amount| × (modifier − 1), booked under cause 5211. With
// modifier 0.5, +10 gives −5, so the pool ends at 5, and −10 also gives −5, so the pool ends at
// −15.
TEST_F(ExperienceTest, PointChangesCarryTheDifficultyAdjustment) {
  StartLife();
  const auto person = AddMember(1, 300);
  Experience& experience = person->m_experience;
  const struct {
    float modifier, amount, pool, ownCause, difficulty;
  } cases[] = {
      {0.5f, 10.0f, 5.0f, 10.0f, -5.0f},                                         // a gain shrinks
      {0.5f, -10.0f, -15.0f, -10.0f, -5.0f},                                     // a loss grows
      {1.5f, 10.0f, 15.0f, 10.0f, 5.0f},                                         // the other way round
      {1.5f, -10.0f, -5.0f, -10.0f, 5.0f},   {1.0f, 10.0f, 10.0f, 10.0f, 0.0f},  // neutral: nothing booked for it
      {0.5f, 0.0f, 0.0f, 0.0f, 0.0f},                                            // no change at all
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.modifier);
    SCOPED_TRACE(c.amount);
    // The modifier lives in the shared game data, so it is set once per case before both the
    // health pass and the happiness pass read it.
    Bundle().a_gameData->a_customData.a_pointsChangeModifier = c.modifier;
    for (const bool health : {true, false}) {
      // This is the totals key under which the test expects health or happiness bookings.
      const int stat = health ? 1151 : 1152;
      // Both pools and both totals maps are reset so that each pass is measured from zero and
      // earlier cases leave no bookings behind.
      experience.m_healthPoints = 0.0f;
      experience.m_happinessPoints = 0.0f;
      experience.m_pointTotals.clear();
      experience.m_pointTotalsByCause.clear();
      if (health) {
        experience.ChangeHealth(c.amount, 77, true);
      } else {
        experience.ChangeHappiness(c.amount, 77, true);
      }
      EXPECT_FLOAT_EQ(health ? experience.m_healthPoints : experience.m_happinessPoints, c.pool);
      // A zero change books nothing at all, so the per-cause checks below would only read back
      // defaults and are skipped.
      if (c.amount == 0.0f) {
        EXPECT_TRUE(experience.m_pointTotals.empty());
        continue;
      }
      // operator[] inserts a zero for a missing key, so a missing own-cause booking shows up as 0
      // against the expected amount.
      EXPECT_FLOAT_EQ(experience.m_pointTotalsByCause[stat][77], c.ownCause);
      if (c.difficulty == 0.0f) {
        // count is used here rather than operator[] so that the check does not itself create the
        // inner entry it says is absent.
        EXPECT_EQ(experience.m_pointTotalsByCause[stat].count(5211), 0u);
      } else {
        EXPECT_FLOAT_EQ(experience.m_pointTotalsByCause[stat][5211], c.difficulty);
      }
      // The stat's total equals the pool, which is the own cause plus the adjustment: 10 + (−5) =
      // 5 in the first case.
      EXPECT_FLOAT_EQ(experience.m_pointTotals[stat], c.pool);
    }
  }
}

// Carried statuses are lists of remaining months, and the months since the transfer are taken off
// each entry. Entries that are used up go, and an empty list removes the status. Starting from {3,
// 7}, 5 months away leaves {2}, 8 months leaves nothing, and −2 leaves the list unchanged.
TEST_F(ExperienceTest, ACharactersStatusesLoseTheMonthsItSpentAway) {
  StartLife();
  const struct {
    int monthsAway;
    std::list<int> left;
  } cases[] = {{0, {3, 7}}, {5, {2}}, {8, {}}, {-2, {3, 7}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.monthsAway);
    CharStack character;
    character.a_name = {"Bo", "Reed"};
    // The transfer month is placed monthsAway months before the current clock month.
    character.a_transferTotalMonth = Clock().GetTotalMonth() - c.monthsAway;
    character.a_transferStatuses[12901] = {3, 7};
    character.m_startingExperience = {{30001, 250}, {30002, 0}};
    character.a_startingQualifiedJobsAndActivities = {{30001, 50}};
    // Creating the person from the character applies the elapsed months and copies in the starting
    // experience.
    const auto person = People().CreatePerson(character, 20, 15);
    const Experience& experience = person->m_experience;
    if (c.left.empty()) {
      EXPECT_EQ(experience.m_statuses.count(12901), 0u);
    } else {
      EXPECT_EQ(experience.m_statuses.at(12901), c.left);
    }
    // Starting experience becomes book balances, including a zero balance, and the qualified jobs
    // become hours by activity.
    EXPECT_EQ(experience.m_experienceBook.GetBalance(30001), 250);
    EXPECT_EQ(experience.m_experienceBook.GetBalance(30002), 0);
    EXPECT_EQ(experience.m_hoursSpentByActivity.at(30001), 50);
  }
}

// A status acts once per Update according to its level, which is the number of entries in its
// list: {6, 6, 6} is level 3 and {6} is level 1.
TEST_F(ExperienceTest, StatusesActEveryHourByTheirLevel) {
  StartLife();
  const auto person = AddMember(1, 300);
  Experience& experience = person->m_experience;
  person->m_needs.m_needs[1105] = 500.0f;
  // Test drain: fun +20 a level with probability 1: 60 at level 3.
  experience.m_statuses[12901] = {6, 6, 6};
  experience.m_statuses[12401] = {3};  // Gloomy: Exhausted's potential 1 x 0.001 % an hour
  // This is cleared so that the potential read below is only what this Update added.
  experience.m_potentialStatuses.clear();
  experience.Update();
  EXPECT_FLOAT_EQ(person->m_needs.m_needs.at(1105), 560.0f);
  // Gloomy at level 1 adds 0.00001 to the potential of 12201 and books the same amount under cause
  // 12401 in that potential's totals.
  EXPECT_FLOAT_EQ(experience.m_potentialStatuses.at(12201), 0.00001f);
  EXPECT_FLOAT_EQ(experience.m_pointTotalsByCause.at(12201).at(12401), 0.00001f);
  // Each entry draws once an hour.
  experience.m_statuses = {{12901, {6}}};
  // The people stream counts its draws, so the test can check how many random calls a single
  // Update makes.
  RandUnit& people = Bundle().a_randGen->GetStream(kRandPeople);
  const int calls = people.calls;
  person->m_needs.m_needs[1105] = 500.0f;
  experience.Update();
  // The single entry makes one draw, and at level 1 the need goes from 500 to 500 + 20 = 520.
  EXPECT_EQ(people.calls, calls + 1);
  EXPECT_FLOAT_EQ(person->m_needs.m_needs.at(1105), 520.0f);
  EXPECT_EQ(experience.GetStatusLevel(12901), 1);
  // A status the person does not have reads as level 0.
  EXPECT_EQ(experience.GetStatusLevel(12999), 0);
}

// Here a preference of 3 adds a need starting at 750, with a second value of 1000. Lowering the
// preference to 1 removes the need from both maps.
TEST_F(ExperienceTest, StrongPreferencesBecomeNeedsAndGoAgain) {
  StartLife();
  const auto person = AddMember(1, 300);
  Experience& experience = person->m_experience;
  VGONeeds& needs = person->m_needs;
  experience.SetPreference(10050, 3);
  EXPECT_EQ(needs.m_needs.at(10050), 750.0f);
  EXPECT_EQ(needs.m_needsSecond.at(10050), 1000.0f);
  // The need's value is changed first, so the next check shows that a later preference change
  // leaves an existing need untouched.
  needs.m_needs[10050] = 200.0f;
  experience.SetPreference(10050, 5);  // already a need: stays as it is; stored clamped
  EXPECT_EQ(needs.m_needs.at(10050), 200.0f);
  EXPECT_EQ(person->m_charStack.GetPreference(10050), 3);
  experience.SetPreference(10050, 1);
  EXPECT_EQ(needs.m_needs.count(10050), 0u);
  EXPECT_EQ(needs.m_needsSecond.count(10050), 0u);
  // The data's own needs are preferences too; a mild taste for them keeps them.
  experience.SetPreference(1101, -1);
  EXPECT_EQ(needs.m_needs.count(1101), 1u);
  // Without needs, only the preference.
  needs.m_hasNeeds = false;
  experience.SetPreference(10020, 3);
  EXPECT_EQ(needs.m_needs.count(10020), 0u);
  EXPECT_EQ(person->m_charStack.GetPreference(10020), 3);
}

// XP arrives as floats, but the book holds whole points and keeps fractions until they add up.
// Five additions of 0.3 make 1.5, so the balance is 1 and 0.5 waits. Adding 2.5 more makes 4.0, so
// the balance is 4.
TEST_F(ExperienceTest, ExperienceFractionsWaitForAWholePoint) {
  StartLife();
  const auto person = AddMember(1, 300);
  Experience& experience = person->m_experience;
  for (int n = 0; n < 5; ++n) experience.AddXP(70101, 0.3f);
  EXPECT_EQ(experience.GetXPBook().GetBalance(70101), 1);
  experience.AddXP(70101, 2.5f);
  EXPECT_EQ(experience.GetXPBook().GetBalance(70101), 4);
  // The interview offset accumulates (0.15 + 0.15 = 0.3) until it is cleared back to zero.
  experience.AddJobInterviewSuccessOffset(0.15f);
  experience.AddJobInterviewSuccessOffset(0.15f);
  EXPECT_FLOAT_EQ(experience.GetJobInterviewSuccessOffset(), 0.3f);
  experience.ClearJobInterviewSuccessOffset();
  EXPECT_EQ(experience.GetJobInterviewSuccessOffset(), 0.0f);
}

// The fields of the book as version 2 wrote them.
struct ExperienceVersion2 {
  IncomeSt book;
  float happiness = 7.0f, health = 8.0f;
  std::map<int, EduStack> enrolments;
  std::map<int, std::list<int>> statuses = {{12301, {2}}};
  std::map<int, float> potentials = {{12301, 0.25f}};
  std::list<BirthdayStack> choices;
  std::map<int, float> totals;
  std::map<int, std::map<int, float>> byCause;
  // warned (9) is expected to load into m_lastWarnedEducationAge, and happiness (7) into
  // m_happinessPoints.
  int loans = 1, prefChanges = 2, statusChanges = 3, warned = 9;
  std::list<BirthdayStack> puberty;

  template <class Archive>
  void serialize(Archive& archive, const unsigned int) {
    // Boost text archives read fields back in the order they were written, so this order must
    // match what Experience reads for version 2. The leading patch int stands where Experience
    // keeps its saved version.
    int patch = 2;
    archive& patch& book& happiness& health& enrolments& statuses& potentials& choices& totals& byCause& loans&
        prefChanges& statusChanges& warned& puberty;
  }
};

// A current save is written from one member and loaded into another. Then a version-2 save is
// loaded to check the defaults of fields added later.
TEST_F(ExperienceTest, SavedBooksOfEveryVersionLoad) {
  StartLife();
  const auto person = AddMember(1, 300);
  Experience& experience = person->m_experience;
  experience.m_hoursSpentByActivity[70101] = 12;
  experience.m_jobInterviewSuccessOffset = 0.3f;
  experience.m_lastWarnedEducationAge = 7;
  experience.m_statuses[12401] = {1, 2};
  EduStack enrolment;
  enrolment.a_eduID = 5;
  enrolment.m_eduPerformance = 0.75f;
  enrolment.a_eduEnrolMonth = 14;
  experience.m_enrolments[5] = enrolment;
  BirthdayStack choice;
  choice.a_changeType = 1;
  choice.a_changePrefDirection = -2;
  experience.m_birthdayChoices.push_back(choice);

  const auto copy = AddMember(2, 300);
  LoadFromText(SaveToText(experience), copy->m_experience);
  const Experience& loaded = copy->m_experience;
  EXPECT_EQ(loaded.m_hoursSpentByActivity, experience.m_hoursSpentByActivity);
  EXPECT_EQ(loaded.m_jobInterviewSuccessOffset, 0.3f);
  EXPECT_EQ(loaded.m_lastWarnedEducationAge, 7);
  EXPECT_EQ(loaded.m_statuses, experience.m_statuses);
  EXPECT_EQ(loaded.m_enrolments.at(5).m_eduPerformance, 0.75f);
  EXPECT_EQ(loaded.m_enrolments.at(5).a_eduEnrolMonth, 14);
  EXPECT_EQ(loaded.m_birthdayChoices.front().a_changePrefDirection, -2);

  // Before version 3 there were no hours by activity, before 4 no interview bonus.
  const auto old = AddMember(1, 300);
  // This is cleared so that the empty check below shows the version-2 load adds no hours, whatever
  // the new member started with.
  old->m_experience.m_hoursSpentByActivity.clear();
  LoadFromText(SaveToText(ExperienceVersion2{}), old->m_experience);
  EXPECT_TRUE(old->m_experience.m_hoursSpentByActivity.empty());
  // Fields that version 2 lacks come back as zero, while its own values (9, 7 and the 12301
  // status) load into their fields.
  EXPECT_EQ(old->m_experience.m_jobInterviewSuccessOffset, 0.0f);
  EXPECT_EQ(old->m_experience.m_lastWarnedEducationAge, 9);
  EXPECT_EQ(old->m_experience.m_happinessPoints, 7.0f);
  EXPECT_EQ(old->m_experience.m_statuses.at(12301), std::list<int>{2});
}

}  // namespace
