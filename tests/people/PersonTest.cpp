// The person on the map: creation, the hourly update with the automatic
// choice, preference weights and effects, need decay and need changes,
// leaving the household, preferences after a load.
#include <gtest/gtest.h>

#include "actions/AutoPlay.h"
#include "platform/engine/Sprite.h"
#include "tests/people/HouseholdFixture.h"
#include "world/Counter.h"
#include "world/GOM.h"
#include "scene/InputM.h"
#include "tests/support/PlayerCandidates.h"

namespace {

using PersonTest = HouseholdTest;

TEST_F(PersonTest, CreationPlacesDrawsAndStartsThePerson) {
  Start();
  CharStack character;
  character.a_ageMonths = 300;
  character.a_name = {"Ada", "Reed"};
  character.m_bodyStack.a_chosenParts = {{89911, 89101}, {89916, 89161}, {89951, 89511}};
  character.m_preferences = {{10010, 2}, {10020, -1}};
  const auto person = People().CreatePerson(character, 3, 1);
  ASSERT_TRUE(person);
  EXPECT_TRUE(HasLine(TakeLines(), "Create Person PixPos: 175.000000 39.000000"));
  EXPECT_EQ(person->m_pos, v2i(3, 1));
  EXPECT_EQ(person->m_sprite->getPosition(), engine::Vec2(175, 39));
  EXPECT_EQ(person->m_charStack.a_charID, person->m_objectID);
  EXPECT_EQ(People().m_personIDs.back(), person->m_objectID);
  // Face, eyes, hair and its back layer hang under the person's sprite, on its camera.
  EXPECT_EQ(person->m_sprite->getChildrenCount(), 4u);
  for (engine::Node* layer : person->m_sprite->getChildren()) {
    EXPECT_EQ(layer->getCameraMask(), person->m_sprite->getCameraMask());
  }
  for (int need : {1101, 1103, 1111}) {
    EXPECT_EQ(person->m_needs.m_needs.at(need), 750.0f);
    EXPECT_EQ(person->m_needs.m_needsSecond.at(need), 1000.0f);
  }
  // A preference loved (2) becomes a need; a dislike does not.
  EXPECT_EQ(person->m_needs.m_needs.at(10010), 750.0f);
  EXPECT_EQ(person->m_needs.m_needs.count(10020), 0u);
  EXPECT_EQ(person->m_experience.m_healthPoints, 1000.0f);
  EXPECT_EQ(person->m_experience.m_happinessPoints, 1000.0f);
  // The points a person starts with are its first month's starting state, not a change of it.
  EXPECT_TRUE(person->m_experience.m_pointTotals.empty());
  EXPECT_TRUE(person->m_experience.m_pointTotalsByCause.empty());
}

TEST_F(PersonTest, PreferenceWeightsByLevel) {
  Start();
  const auto person = AddMember(2, 300);
  person->m_charStack.m_preferences = {{1, 3}, {2, -2}, {3, 1}, {4, 0}, {5, -3}, {6, 2}, {7, -1}};
  std::vector<ObjInfo> asked;
  for (int id = 1; id <= 8; ++id) {
    ObjInfo entry(id);
    entry.a_amount = id * 10;
    asked.push_back(entry);
  }
  const std::vector<ObjInfo> weights = person->GetPreferenceMultipliers(asked);
  const float expected[] = {1.5f, -1.25f, 1.0f, -1.0f, -1.5f, 1.25f, -1.0f, -1.0f};  // 8 is absent
  ASSERT_EQ(weights.size(), 8u);
  for (std::size_t i = 0; i < weights.size(); ++i) {
    EXPECT_EQ(weights[i].a_probability, expected[i]) << i;
    EXPECT_EQ(weights[i].a_objInfoID, asked[i].a_objInfoID);
    EXPECT_EQ(weights[i].a_amount, asked[i].a_amount);
    EXPECT_EQ(weights[i].a_cond, 1.0);
  }
}

TEST_F(PersonTest, StrongPreferenceEffectsOnlyForThoseWhoLoveIt) {
  Start();
  const auto person = AddMember(2, 300);
  ObjInfo company(10060);  // base: fun 20, happiness 2 x 0.5; strong: happiness 5
  company.a_amount = 2;
  const struct {
    int level;
    float fun, happiness;
  } cases[] = {
      {1, 40.0f, 2.0f},    {2, 50.0f, 12.5f},   {3, 60.0f, 13.0f},
      {-1, -40.0f, -2.0f}, {-2, -50.0f, -2.5f}, {-3, -60.0f, -3.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    person->m_charStack.m_preferences[10060] = c.level;
    const std::map<int, float> effects = person->GetActionEffects(company);
    EXPECT_FLOAT_EQ(effects.at(1105), c.fun);
    EXPECT_FLOAT_EQ(effects.at(1152), c.happiness);
  }
}

TEST_F(PersonTest, NeedDecayByPreferenceAndAge) {
  Start();
  const auto person = AddMember(1, 300);
  // Hunger decays 5 an hour; a baby's needs at half that (babyNeedsDecayRate 0.5).
  const struct {
    int age, level;
    float rate;
  } cases[] = {{300, 0, 5.0f}, {300, 2, 5.0f}, {300, 3, 10.0f}, {300, -3, 5.0f},
               {35, 0, 2.5f},  {35, 3, 5.0f},  {36, 0, 5.0f}};
  for (const auto& c : cases) {
    person->m_charStack.a_ageMonths = c.age;
    person->m_charStack.m_preferences[1101] = c.level;
    EXPECT_EQ(person->GetNeedDecayRate(1101), c.rate) << c.age << " " << c.level;
  }
  EXPECT_EQ(person->GetNeedDecayRate(4242), 0.0f);
}

TEST_F(PersonTest, NeedChangesBuildPotentials) {
  Start();
  const auto person = AddMember(1, 300);
  person->m_experience.m_potentialStatuses.clear();
  person->OnNeedChanged(1101, 0.0f);
  EXPECT_TRUE(person->m_experience.m_potentialStatuses.empty());
  // Hunger at zero: Malnourished 100 x 0.02, here for a fall of 500 (factor 0.5).
  person->OnNeedChanged(1101, -500.0f);
  EXPECT_FLOAT_EQ(person->m_experience.m_potentialStatuses.at(12101), 1.0f);
  // Kept full it works the other way (amount -100, prob 0.01).
  person->OnNeedChanged(1101, 1000.0f);
  EXPECT_FLOAT_EQ(person->m_experience.m_potentialStatuses.at(12101), 0.0f);
  EXPECT_FLOAT_EQ(person->m_experience.m_pointTotalsByCause.at(12101).at(1101), 0.0f);
}

TEST_F(PersonTest, TheHourlyStepDecaysNeedsAndTriesAnActionEveryFiveHours) {
  // Without candidates the player gave it an adult of the household has nothing to choose.
  Start();
  const auto person = AddMember(1, 300);
  const float hunger = person->m_needs.m_needs.at(1101);
  // Nothing is ever proposed: the next try comes five hours later.
  const int expected[] = {5, 4, 3, 2, 1, 5, 4};
  for (int hour = 0; hour < 7; ++hour) {
    person->UpdateVGO();
    EXPECT_EQ(person->m_decisionCooldown, expected[hour]) << hour;
  }
  EXPECT_EQ(person->m_needs.m_needs.at(1101), hunger - 7 * 5.0f);

  // With automatic play off the game pauses and the idle alert moves on.
  People().m_autoPlay->m_disableAutoAction[person->m_objectID] = true;
  person->m_decisionCooldown = 0;
  m_scene->infoGen.a_counter->m_isPaused = false;
  Bundle().a_inputM->m_autoModeAlertState = 0;
  person->UpdateVGO();
  EXPECT_TRUE(m_scene->infoGen.a_counter->m_isPaused);
  EXPECT_EQ(Bundle().a_inputM->m_autoModeAlertState, 1);
  EXPECT_EQ(person->m_decisionCooldown, 5);
}

TEST_F(PersonTest, AnIdlePersonQueuesWhatAutomaticPlayChooses) {
  Start();
  const auto person = AddMember(1, 300);
  player_candidates::SetUpEveryday(Bundle(), person->m_objectID);  // the everyday round a player sets up
  person->MoveToHomeTile();  // the meal is at home
  person->m_needs.m_needs[1101] = 50.0f;  // hungry
  person->UpdateVGO();
  ASSERT_EQ(person->m_actionM.m_actions.size(), 1u);
  EXPECT_EQ(person->m_actionM.m_actions.front().a_actionObjInfoID, 70131);
  EXPECT_EQ(person->m_actionM.m_actions.front().a_actionPassTicks, 0);  // it starts in the next hour
  EXPECT_EQ(person->m_decisionCooldown, 0);
  person->UpdateVGO();
  EXPECT_GT(person->m_needs.m_needs.at(1101), 200.0f);  // the meal
}

TEST_F(PersonTest, LeavingTheHouseholdWithOrWithoutBeingKept) {
  Start();
  const auto stays = AddMember(2, 300, "Ada");
  const auto leaves = AddMember(1, 300, "Bo");
  const auto gone = AddMember(1, 300, "Cy");
  leaves->m_experience.AddXP(5001, 120.0f);
  leaves->m_experience.m_hoursSpentByActivity[70001] = 30;
  leaves->m_experience.AddStatus(12301, 2);
  Clock().months = 5;

  leaves->RemoveFromHousehold(true);
  EXPECT_FALSE(People().GetPerson(leaves->m_objectID, false));
  EXPECT_TRUE(Bundle().a_gom->GetRemovalQueue().back() == leaves->m_objectID);
  ASSERT_EQ(Relations().m_charStacks.count(leaves->m_objectID), 1u);
  const CharStack& kept = Relations().m_charStacks.at(leaves->m_objectID);
  EXPECT_EQ(kept.a_transferTotalMonth, 5);
  EXPECT_EQ(kept.m_startingExperience.at(5001), 120);
  EXPECT_EQ(kept.a_startingQualifiedJobsAndActivities.at(70001), 30);
  EXPECT_EQ(kept.a_transferStatuses.at(12301), std::list<int>{2});
  EXPECT_TRUE(kept.GetSprites().empty());
  // The others think less of the one who left, and see a stranger now.
  EXPECT_FLOAT_EQ(stays->m_charStack.m_relationValues.at(leaves->m_objectID), -0.2f);
  EXPECT_EQ(stays->m_charStack.m_acquaintances.at(leaves->m_objectID), 4103);

  gone->RemoveFromHousehold(false);
  EXPECT_FALSE(People().GetPerson(gone->m_objectID, false));
  EXPECT_EQ(Relations().m_charStacks.count(gone->m_objectID), 0u);

  // The registry takes both off the map at the next frame.
  Bundle().a_gom->ProcessRemovals();
  EXPECT_FALSE(Bundle().a_gom->GetObject(leaves->m_objectID));
  EXPECT_EQ(leaves->m_sprite, nullptr);
}

TEST_F(PersonTest, PreferencesNewInTheDataGetALikeOrDislikeAfterALoad) {
  Start();
  const auto person = AddMember(1, 300);
  person->m_charStack.m_preferences = {{10005, 3}};
  person->InitAfterLoad();
  const std::map<int, int> defaults = Sheets().GetPreferenceDefaults();
  for (const auto& [id, level] : defaults) {
    const int now = person->m_charStack.GetPreference(id);
    if (id == 10005) {
      EXPECT_EQ(now, 3);
    } else {
      EXPECT_TRUE(now == 1 || now == -1) << id;
    }
  }
}

}  // namespace
