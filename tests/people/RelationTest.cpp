// Relations between people: compatibility, topics and scores, relation
// kinds, changes between members and kept characters, conversations, the
// monthly person events, passions' relation changes, replacing a person.
#include <gtest/gtest.h>

#include "actions/PassionM.h"
#include "core/RandGen.h"
#include "finance/PFM.h"
#include "finance/RestateM.h"
#include "people/RelationM.h"
#include "tests/people/LifeFixture.h"
#include "world/Counter.h"

namespace {

// Adds two helpers on top of LifeTest. Keep stores a character in the relation manager's
// kept-character map and reruns InitPersonRelations so members get a kind toward it. ValueToward
// reads one person's relation value toward another.
class RelationTest : public LifeTest {
 protected:
  // A character kept off the map, known to every member as a stranger.
  CharStack& Keep(int id, int ageMonths, int transferMonth) {
    // Built locally and stored by assignment, so the reference Keep returns points at the map
    // entry, not at this local.
    CharStack character;
    character.a_charID = id;
    character.a_name = {"Kit", "Marsh"};
    character.a_ageMonths = ageMonths;
    character.a_transferTotalMonth = transferMonth;
    Relations().m_charStacks[id] = character;
    // Runs after the insert so the new id is among the characters whose default kinds get set up.
    Relations().InitPersonRelations();
    // Looked up again so the caller edits the stored character; inserting other keys later does
    // not invalidate a reference to an existing map element.
    return Relations().m_charStacks[id];
  }
  // An absent entry reads as 0, and find never inserts the way operator[] would, so a check cannot
  // create the value it is checking.
  static float ValueToward(const Person& person, int other) {
    const auto& values = person.m_charStack.m_relationValues;
    const auto it = values.find(other);
    return it == values.end() ? 0.0f : it->second;
  }
};

// Needs no fixture. Each row is two preference levels for preference 10010 and the points
// expected. Shared extremes score most whichever their sign (3,3 and -3,-3 both give 6), opposed
// extremes least (3,-3 gives -6), and any level outside -3..3, such as 4 or -4, scores 0.
TEST(CompatibilityTest, TwoLevelsScoreByTheirSumAndDifference) {
  const struct {
    int a, b, points;
  } cases[] = {
      {3, 3, 6},   {-3, -3, 6}, {3, 2, 4},  {-2, -3, 4}, {2, 2, 2},   {3, 1, 2},  {3, -3, -6},
      {3, -2, -4}, {2, -2, -3}, {3, 0, -2}, {2, -1, -2}, {1, -1, -1}, {2, 0, -1}, {1, 0, 1},
      {0, 0, 1},   {1, 1, 1},   {-1, 0, 1}, {4, 4, 0},   {0, -4, 0},
  };
  // Both levels are streamed on failure so the failing row can be identified.
  for (const auto& c : cases)
    EXPECT_EQ(GetPreferenceLevelCompatibility(c.a, c.b, 10010), c.points) << c.a << " " << c.b;
}

TEST_F(RelationTest, TopicsAndScoresFromPreferences) {
  StartLife();
  RelationM& relations = Relations();
  // Drains earlier log lines so the warning checked below can only come from this call.
  TakeLines();
  // Only the first person's preferences are keyed. 10040, held only by the second, gets no entry.
  // 10020, missing from the second, scores as against level 0 (1 and 0 give 1). 10030 at level 7
  // scores 0 and logs a warning.
  const std::map<int, int> points =
      relations.GetPreferenceCompatibility({{10010, 3}, {10020, 1}, {10030, 7}}, {{10010, -3}, {10040, 2}});
  EXPECT_EQ(points, (std::map<int, int>{{10010, -6}, {10020, 1}, {10030, 0}}));  // only the first person's
  EXPECT_TRUE(HasLine(TakeLines(), "WARNING: pref diff not covered: 10030"));
  // Only the first topic, the one scoring -6, takes the 0.25 passed in. The other two come out at
  // 1.0, with amount 1 and cond 1.0 on the second.
  const std::vector<ObjInfo> topics = relations.PreferencesToObjInfos(0.25f, points);
  ASSERT_EQ(topics.size(), 3u);
  EXPECT_EQ(topics[0].a_probability, 0.25f);
  EXPECT_EQ(topics[1].a_probability, 1.0f);
  EXPECT_EQ(topics[2].a_probability, 1.0f);
  EXPECT_EQ(topics[1].a_amount, 1);
  EXPECT_EQ(topics[1].a_cond, 1.0);

  // Weights shaped like GetPreferenceMultipliers output: +1 toward 10010 and -1 toward 10020.
  std::vector<ObjInfo> weighted = {ObjInfo(10010), ObjInfo(10020)};
  weighted[0].a_probability = 1.0f;
  weighted[1].a_probability = -1.0f;
  // (3 x 1 + 1 x -1) / (3 + 1) = 0.5: 0.5 + 0.25.
  EXPECT_FLOAT_EQ(relations.GetPreferenceScore({{10010, 3}, {10020, 1}}, weighted), 0.75f);
  // With no held preference among the weighted ones, the score is 0.5.
  EXPECT_FLOAT_EQ(relations.GetPreferenceScore({{10050, 3}}, weighted), 0.5f);  // nothing to weigh
}

TEST_F(RelationTest, MembersAndKeptCharactersGetTheirDefaultKinds) {
  StartLife();
  const auto a = AddMember(1, 300);
  const auto b = AddMember(2, 300);
  Keep(9001, 300, 0);
  a->m_charStack.m_acquaintances[9001] = 4105;  // a kind already set stays
  b->m_charStack.m_acquaintances[9001] = 0;     // 0 counts as none
  // A set kind (4105) survives. A 0 kind is replaced by the stranger default 4103. Members get
  // 4101 toward each other and no entry toward themselves.
  Relations().InitPersonRelations();
  EXPECT_EQ(a->m_charStack.m_acquaintances.at(b->m_objectID), 4101);
  EXPECT_EQ(b->m_charStack.m_acquaintances.at(a->m_objectID), 4101);
  EXPECT_EQ(a->m_charStack.m_acquaintances.at(9001), 4105);
  EXPECT_EQ(b->m_charStack.m_acquaintances.at(9001), 4103);
  EXPECT_EQ(a->m_charStack.m_acquaintances.count(a->m_objectID), 0u);
}

TEST_F(RelationTest, AChangeReachesBothSides) {
  StartLife();
  RelationM& relations = Relations();
  const auto a = AddMember(1, 300);
  const auto b = AddMember(2, 300);
  CharStack& kept = Keep(9001, 300, 0);
  // The struct form carries cause 77, preference 10010 and 0.2. Both directions move by 0.2, and
  // the change record is stored on the kept character's side too.
  relations.ChangeRelation(a->m_objectID, 9001, RelationChange{77, 10010, 0.2f});
  EXPECT_FLOAT_EQ(ValueToward(*a, 9001), 0.2f);
  EXPECT_FLOAT_EQ(kept.m_relationValues.at(a->m_objectID), 0.2f);
  EXPECT_EQ(kept.m_relationChanges.at(a->m_objectID).back().a_changePrefObjInfoID, 10010);
  // The five-argument form takes cause, preference (0 here) and amount. The change shows on b's
  // side toward a as well.
  relations.ChangeRelation(a->m_objectID, b->m_objectID, 78, 0, -0.1f);
  EXPECT_FLOAT_EQ(ValueToward(*b, a->m_objectID), -0.1f);
  // A kept character cannot start a change, and nobody changes toward itself.
  relations.ChangeRelation(9001, a->m_objectID, 79, 0, 1.0f);
  // Still 0.2, so the call started by the kept character was ignored.
  EXPECT_FLOAT_EQ(ValueToward(*a, 9001), 0.2f);
  // Clears the log so the two warning lines come from the self-change alone.
  TakeLines();
  relations.ChangeRelation(a->m_objectID, a->m_objectID, 80, 0, 1.0f);
  const std::vector<std::string> lines = TakeLines();
  EXPECT_TRUE(HasLine(lines, "WARNING: Person changing relations with themselves: " + std::to_string(a->m_objectID)));
  EXPECT_TRUE(HasLine(lines, "Cause: 80"));
  // The refused self-change stores no value toward oneself.
  EXPECT_EQ(a->m_charStack.m_relationValues.count(a->m_objectID), 0u);
  // At -0.1 b is not liked. After adding 0.6 the value is 0.5 and b is liked, so the liking
  // threshold lies above -0.1 and at most 0.5.
  EXPECT_TRUE(relations.LikesPerson(a->m_objectID, b->m_objectID) == false);
  relations.ChangeRelation(a->m_objectID, b->m_objectID, 78, 0, 0.6f);
  EXPECT_TRUE(relations.LikesPerson(a->m_objectID, b->m_objectID));
  // The kept character sits at 0.2 and is not liked, so the threshold is above 0.2.
  EXPECT_FALSE(relations.LikesPerson(a->m_objectID, 9001));
}

TEST_F(RelationTest, AConversationMattersLessBetweenGoodFriends) {
  StartLife();
  const auto a = AddMember(1, 300);
  const auto b = AddMember(2, 300);
  a->m_charStack.m_preferences = {{10010, 3}};  // the only topic: 3 and 2 score 4
  b->m_charStack.m_preferences = {{10010, 2}};
  // Good friends (1.0) gain 0.03 from the same talk that gives 0.3 or -1.0 a gain of 0.06. Each
  // talk records cause 1246 and the topic 10010.
  const struct { float relation, change; } cases[] = {{1.0f, 0.03f}, {0.3f, 0.06f}, {-1.0f, 0.06f}};
  for (const auto& c : cases) {
    // Reset before each row so the changes do not accumulate across cases.
    a->m_charStack.m_relationValues[b->m_objectID] = c.relation;
    Relations().HaveConversation(a->m_objectID, b->m_objectID, 0.5f);
    EXPECT_FLOAT_EQ(ValueToward(*a, b->m_objectID), c.relation + c.change) << c.relation;
    const RelationChange& last = a->m_charStack.m_relationChanges.at(b->m_objectID).back();
    EXPECT_EQ(last.a_changeCause, 1246);
    EXPECT_EQ(last.a_changePrefObjInfoID, 10010);
  }
  // A bad talk hurts less between enemies: 3 against -3 scores -6.
  b->m_charStack.m_preferences = {{10010, -3}};
  a->m_charStack.m_relationValues[b->m_objectID] = -1.0f;
  Relations().HaveConversation(a->m_objectID, b->m_objectID, 1.0f);
  // -6 points × 0.015 × 0.5 is a fall of 0.045, leaving -1.045. The value is not held at -1 here.
  EXPECT_FLOAT_EQ(ValueToward(*a, b->m_objectID), -1.0f - 6 * 0.015f * 0.5f);
}

TEST_F(RelationTest, MeetingsFollowTheRelationKind) {
  StartLife();
  const auto a = AddMember(1, 300);
  const auto b = AddMember(2, 300);
  a->m_charStack.m_preferences = {{10010, 3}};
  b->m_charStack.m_preferences = {{10010, 3}};
  Experience& experience = a->m_experience;
  experience.m_potentialStatuses.clear();
  // No kind, no meeting.
  a->m_charStack.m_acquaintances.erase(b->m_objectID);
  // With no kind recorded toward b, Interact returns false and books no potential status.
  EXPECT_FALSE(Relations().Interact(b->m_objectID, a->m_objectID));
  EXPECT_TRUE(experience.m_potentialStatuses.empty());
  // Household (4101): talks half the time; Content's potential 1 x 0.01 % every time.
  a->m_charStack.m_acquaintances[b->m_objectID] = 4101;
  int talks = 0;
  // Interact returns whether a talk happened. The 150 to 250 window around 200 allows for chance
  // over 400 tries.
  for (int n = 0; n < 400; ++n) talks += Relations().Interact(b->m_objectID, a->m_objectID) ? 1 : 0;
  EXPECT_GT(talks, 150);
  EXPECT_LT(talks, 250);
  // The potential grows by 0.0001 on every meeting, talk or not, so 400 calls give 0.04. The same
  // amount is booked under cause 4101, the kind.
  EXPECT_NEAR(experience.m_potentialStatuses.at(12301), 400 * 0.0001f, 1e-5f);
  EXPECT_NEAR(experience.m_pointTotalsByCause.at(12301).at(4101), 400 * 0.0001f, 1e-5f);
  // About two hundred talks leave exactly ten records toward b, so the change history is bounded
  // at ten.
  EXPECT_EQ(a->m_charStack.m_relationChanges.at(b->m_objectID).size(), 10u);

  // Members meet those on their own tile only.
  a->m_charStack.m_relationValues[b->m_objectID] = 0.0f;
  b->m_charStack.m_relationValues[a->m_objectID] = 0.0f;
  const float before = 0.0f;
  // One tile to the right of a, so the two are not on the same tile.
  b->m_pos = v2i(a->m_pos.x + 1, a->m_pos.y);
  for (int n = 0; n < 20; ++n) Relations().InteractWithHousehold(a->m_objectID);
  EXPECT_EQ(ValueToward(*b, a->m_objectID), before);
  b->m_pos = a->m_pos;
  for (int n = 0; n < 20; ++n) Relations().InteractWithHousehold(a->m_objectID);
  // A rise here needs at least one of the twenty rounds to produce a talk.
  EXPECT_GT(ValueToward(*b, a->m_objectID), before);
}

TEST_F(RelationTest, HouseholdStabilityIsTheMeanOfThePairs) {
  StartLife();
  // Clears the ids so only the three members added below take part in the pairs.
  People().m_personIDs.clear();  // three members of this test's own
  const auto a = AddMember(1, 300);
  const auto b = AddMember(2, 300);
  const auto c = AddMember(1, 300);
  for (const auto& person : {a, b, c}) {
    person->m_charStack.m_relationValues.clear();
    person->m_experience.m_potentialStatuses.clear();
  }
  // One direction per pair: a-b 0.2, a-c 0.4, b-c 0.6. Their mean, 0.4, is the logged stability.
  a->m_charStack.m_relationValues[b->m_objectID] = 0.2f;
  a->m_charStack.m_relationValues[c->m_objectID] = 0.4f;
  b->m_charStack.m_relationValues[c->m_objectID] = 0.6f;
  // A home with room for them.
  HouseStack home;
  home.a_propertyID = 901;
  // Ample floorspace, so overcrowding adds no relation changes to this month.
  home.a_houseFloorspace = 1000.0f;
  Bundle().a_restateM->m_rentedRestates[901] = home;
  People().SetCurrentHome(901);
  // Drains the log so the stability line comes from this month's events.
  TakeLines();
  Relations().MonthlyPersonEvents();
  EXPECT_TRUE(HasLine(TakeLines(), "householdStability: 0.400000"));
  // Content by 1 x 0.4 x 0.01 and Gloomy by -1 x 0.4 x 0.01 (never below 0).
  for (const auto& person : {a, b, c}) {
    EXPECT_FLOAT_EQ(person->m_experience.m_potentialStatuses.at(12301), 0.004f);
    EXPECT_EQ(person->m_experience.m_potentialStatuses.at(12401), 0.0f);
    EXPECT_FLOAT_EQ(person->m_experience.m_pointTotalsByCause.at(12301).at(1251), 0.004f);
  }
}

TEST_F(RelationTest, OvercrowdingSoursTheRelationsThatWereGood) {
  StartLife();
  People().m_personIDs.clear();
  const auto a = AddMember(1, 300);
  const auto b = AddMember(2, 300);
  // a starts at 0.5 toward b, and b has no value toward a.
  a->m_charStack.m_relationValues = {{b->m_objectID, 0.5f}};
  b->m_charStack.m_relationValues.clear();
  HouseStack home;
  home.a_propertyID = 902;
  home.a_houseFloorspace = 5.0f;
  Bundle().a_restateM->m_rentedRestates[902] = home;
  People().SetCurrentHome(902);
  Bundle().a_pfm->m_cashAmtCents = 9LL * 2500000;  // two members want 5 x 1.41 x 3 + 7.5 = 28.7
  const float shortfall = People().GetFloorspaceShortfall(a->m_objectID);
  ASSERT_GT(shortfall, 0.0f);
  Relations().MonthlyPersonEvents();
  // Each side falls by shortfall × 0.005 × 0.5 with cause 1241. a ends at 0.5 plus that amount; b
  // goes from 0 to the same negative amount.
  const float change = -shortfall * 0.005f * 0.5f;
  EXPECT_FLOAT_EQ(ValueToward(*a, b->m_objectID), 0.5f + change);
  EXPECT_FLOAT_EQ(ValueToward(*b, a->m_objectID), change);
  EXPECT_EQ(a->m_charStack.m_relationChanges.at(b->m_objectID).back().a_changeCause, 1241);
}

TEST_F(RelationTest, OldKeptCharactersDieAYearAfterTheyLeft) {
  StartLife();
  const auto member = AddMember(1, 300);
  const int now = Clock().GetTotalMonth();
  const int ancient = 780 + 12 * 1000;  // a monthly chance of 1
  // 9001 left exactly twelve months ago and 9002 eleven. Only 9001 dies, so at least twelve months
  // since leaving are needed.
  Keep(9001, ancient, now - 12);
  Keep(9002, ancient, now - 11);
  Keep(9003, 300, now - 24);  // below the senior age: never
  // Gives the member a value toward 9001 so its removal from members' maps can be checked.
  member->m_charStack.m_relationValues[9001] = 0.3f;
  People().m_issues.clear();
  Relations().MonthlyPersonEvents();
  EXPECT_EQ(Relations().m_charStacks.count(9001), 0u);
  EXPECT_EQ(Relations().m_charStacks.count(9002), 1u);
  EXPECT_EQ(Relations().m_charStacks.count(9003), 1u);
  EXPECT_EQ(member->m_charStack.m_relationValues.count(9001), 0u);
  EXPECT_EQ(member->m_charStack.m_acquaintances.count(9001), 0u);
  ASSERT_EQ(NoticesWith("Your acquaintance Kit Marsh has died"), 1u);
  EXPECT_EQ(People().m_issues.back().a_issueImage, "UIIconGrave");
  // The survivor still ages one month in the same pass.
  EXPECT_EQ(Relations().m_charStacks.at(9002).a_ageMonths, ancient + 1);

  // The cause is one of the statuses that can kill; the draw is taken in any case.
  RandUnit& people = Bundle().a_randGen->GetStream(kRandPeople);
  // Records the stream's call count so the test can require exactly one draw.
  const int calls = people.calls;
  const int cause = Relations().ChooseRandomDeathCause();
  EXPECT_EQ(people.calls, calls + 1);
  // The chosen cause's status has a deathLevel of at least 1.
  EXPECT_GE(static_cast<int>(Sheets().GetStatusInfo(false, ObjInfo(cause)).GetStat("deathLevel")), 1);
}

TEST_F(RelationTest, RejectedMeetingsAreNoticedWithTheMembersName) {
  StartLife();
  const auto member = AddMember(1, 300, "Ada", "Reed");
  // Three entries are listed but only one notice is expected: the member's, naming it and its
  // count of 3.
  Relations().a_rejectedMeetings = {{member->m_objectID, 3}, {4242, 2}, {People().m_personIDs.front(), 0}};
  People().m_issues.clear();
  Relations().MonthlyPersonEvents();
  ASSERT_EQ(NoticesWith("Strangers turned down"), 1u);
  EXPECT_EQ(NoticesWith("Strangers turned down Ada Reed 3 times this month."), 1u);
  // The monthly events empty the rejected-meeting map after reporting.
  EXPECT_TRUE(Relations().a_rejectedMeetings.empty());
}

TEST_F(RelationTest, APassionsOutcomeChangesEveryPairOfItsParticipants) {
  StartLife();
  const auto a = AddMember(1, 300);
  const auto b = AddMember(2, 300);
  const auto c = AddMember(1, 300);
  for (const auto& person : {a, b, c}) person->m_charStack.m_relationValues.clear();
  PassionStack passion;
  passion.a_passionObjInfoID = 33901;
  passion.m_chosenGoal = 1;
  // Listed out of order; every pair, c toward a included, still changes.
  passion.m_participants = {c->m_objectID, a->m_objectID, b->m_objectID};
  People().m_passionM.m_passions[5] = passion;
  // Goal 1, outcome 2 (not goal 2, outcome 1).
  Relations().ApplyPassionRelationChanges(5, 2);
  EXPECT_FLOAT_EQ(ValueToward(*a, b->m_objectID), 0.1f);
  EXPECT_FLOAT_EQ(ValueToward(*a, c->m_objectID), 0.1f);
  EXPECT_FLOAT_EQ(ValueToward(*b, c->m_objectID), 0.1f);
  EXPECT_FLOAT_EQ(ValueToward(*c, a->m_objectID), 0.1f);
  // The change is recorded with the passion's cause 70107.
  EXPECT_EQ(a->m_charStack.m_relationChanges.at(b->m_objectID).back().a_changeCause, 70107);
  // An outcome without a change changes nothing; so does an unknown passion.
  Relations().ApplyPassionRelationChanges(5, 3);
  TakeLines();
  Relations().ApplyPassionRelationChanges(77, 2);
  EXPECT_FLOAT_EQ(ValueToward(*a, b->m_objectID), 0.1f);
  // The key puts the goal before the outcome. This is why outcome 2 under chosen goal 1 reads the
  // "goal1outcome2" change.
  EXPECT_EQ(GetGoalOutcomeKey(1, 2), "goal1outcome2");
}

TEST_F(RelationTest, AReplacedPersonHandsOverWhatMembersThoughtOfIt) {
  StartLife();
  const auto member = AddMember(1, 300);
  Keep(9001, 300, 0);
  member->m_charStack.m_relationValues[9001] = 0.7f;
  member->m_charStack.AddRelationChange(9001, 1, 0, 0.0f);
  // The member's value toward 9001 moves to 9002. The old value, change history and kind are
  // dropped, and the kept 9001 itself is removed.
  Relations().ReplacePerson(9001, 9002);
  EXPECT_FLOAT_EQ(member->m_charStack.m_relationValues.at(9002), 0.7f);
  EXPECT_EQ(member->m_charStack.m_relationValues.count(9001), 0u);
  EXPECT_EQ(member->m_charStack.m_relationChanges.count(9001), 0u);
  EXPECT_EQ(member->m_charStack.m_acquaintances.count(9001), 0u);
  EXPECT_TRUE(Relations().m_charStacks.empty());
  EXPECT_TRUE(Relations().GetCharStackIDs().empty());
  // Meeting preferences.
  RelationWeightStack weights = Relations().GetRelationWeights(member->m_objectID);
  // A member's defaults: a meeting age range of 25 to 25 and two sexes.
  EXPECT_EQ(weights.a_meetAgeRange, (std::pair<int, int>{25, 25}));
  EXPECT_EQ(weights.a_meetSexes.size(), 2u);
  weights.a_minCompatibility = 4;
  Relations().SetRelationWeights(member->m_objectID, weights);
  // ClampRelationWeights brings a minimum compatibility of 4 down to 1.
  Relations().ClampRelationWeights();
  EXPECT_EQ(Relations().GetRelationWeights(member->m_objectID).a_minCompatibility, 1);
}

}  // namespace
