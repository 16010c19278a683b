// Automatic play's candidates and weights: a candidate is created once and
// found again by its keys, added only with a priority, removed by its keys
// (firm candidates stay), scored in place; the weights of priority levels,
// a person's own weights and the data's defaults; automatic play off; and
// the saved candidates and weights of every version.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/AutoPlay.h"
#include "finance/PFM.h"
#include "tests/actions/ActionFixture.h"
#include "tests/core/ArchiveRoundTrip.h"

namespace {

// The fixture gives short paths to the household's automatic play and to the candidate list of the
// fixture's adult or of another given person.
class AutoPlayTest : public ActionFixture {
 protected:
  AutoPlay& Auto() { return *People().m_autoPlay; }
  std::vector<AutoStack>& Candidates(const std::shared_ptr<Person>& person = nullptr) {
    return Auto().m_personToAutoStacks[(person ? person : m_adult)->m_objectID];
  }
  int Id() const { return m_adult->m_objectID; }
};

TEST_F(AutoPlayTest, ACandidateIsCreatedOnceAndFoundAgainByItsKeys) {
  // Existed starts true, so the false below shows that the call cleared it.
  bool existed = true;
  const int counter = m_pfm->m_nextValidFinID;
  const AutoStack made = Auto().CreateAutoStack(kAutoActivity, Id(), 11, 70104, 70104, 57, 0, existed);
  EXPECT_FALSE(existed);
  EXPECT_EQ(made.a_autoStackID, counter + 1);  // the household's id counter
  EXPECT_EQ(made.a_restateID, 57);
  EXPECT_EQ(made.a_priority, 0);
  // A count of -1 marks a candidate that has never been scored.
  EXPECT_EQ(made.a_lastUniCount, -1);  // never scored
  EXPECT_TRUE(made.a_desireComponents.empty());
  EXPECT_TRUE(Candidates().empty());  // not added

  EXPECT_FALSE(Auto().AddAutoStack(Id(), 2, made));
  // Existed is set false first, so the true below shows that the call set it.
  existed = false;
  const AutoStack found = Auto().CreateAutoStack(kAutoActivity, Id(), 11, 70104, 70104, 99, 0, existed);
  EXPECT_TRUE(existed);
  EXPECT_EQ(found.a_autoStackID, made.a_autoStackID);
  EXPECT_EQ(found.a_priority, 2);
  EXPECT_EQ(found.a_restateID, 57);  // the property takes no part in the match
  EXPECT_EQ(Auto().GetAutoStack(Id(), made.a_autoStackID).a_actionObjInfoID, 70104);
  // An unknown id gives back an empty candidate whose id is 0.
  EXPECT_EQ(Auto().GetAutoStack(Id(), 12345).a_autoStackID, 0);

  // Another kind, site or firm is another candidate.
  Auto().CreateAutoStack(kAutoFirmActivity, Id(), 11, 70104, 70104, 0, 0, existed);
  EXPECT_FALSE(existed);
  Auto().CreateAutoStack(kAutoActivity, Id(), 11, 70104, 70104, 0, 8, existed);
  // The same keys with firm 8 instead of 0 make a new candidate.
  EXPECT_FALSE(existed);
}

TEST_F(AutoPlayTest, AddingChangesAnEqualCandidateAndNeedsAPriorityAndAnAction) {
  bool existed = false;
  AutoStack shopping = Auto().CreateAutoStack(kAutoShopping, Id(), 5, 20101, 0, 0, 0, existed);
  shopping.a_autoItemAmt = 3;
  EXPECT_FALSE(Auto().AddAutoStack(Id(), 0, shopping));  // priority 0: not added
  EXPECT_TRUE(Candidates().empty());
  AutoStack noAction = shopping;
  noAction.a_actionObjInfoID = 0;
  // A candidate with no action is not added, even at a nonzero priority.
  EXPECT_FALSE(Auto().AddAutoStack(Id(), 1, noAction));
  EXPECT_TRUE(Candidates().empty());

  // The return value tells whether an existing candidate was changed, so a first add returns false
  // although the candidate is stored.
  EXPECT_FALSE(Auto().AddAutoStack(Id(), 1, shopping));
  shopping.a_autoItemAmt = 6;
  shopping.a_siteID = 5;
  // The changed amount makes the stored candidate differ, so it is updated in place with both the
  // new priority and the new amount.
  EXPECT_TRUE(Auto().AddAutoStack(Id(), 3, shopping));
  ASSERT_EQ(Candidates().size(), 1u);
  EXPECT_EQ(Candidates()[0].a_priority, 3);
  EXPECT_EQ(Candidates()[0].a_autoItemAmt, 6);
  EXPECT_TRUE(Auto().AddAutoStack(Id(), 0, shopping));  // priority 0 sets it to 0
  EXPECT_EQ(Candidates()[0].a_priority, 0);
}

TEST_F(AutoPlayTest, RemovingByKeysLeavesFirmCandidates) {
  // CreateAndAddAutoStack takes the kind, person, site, action, related id and priority in one
  // call.
  Auto().CreateAndAddAutoStack(kAutoWork, Id(), 3, 30001, 41, 2);
  bool existed = false;
  AutoStack firms = Auto().CreateAutoStack(kAutoFirmJob, Id(), 3, 30001, 41, 0, 9, existed);
  Auto().AddAutoStack(Id(), 1, firms);
  Auto().CreateAndAddAutoStack(kAutoWork, Id(), 3, 30001, 41, 2);  // the same again: its priority only
  ASSERT_EQ(Candidates().size(), 2u);

  // The work candidate matches site, action and related id; the firm's candidate has the same keys
  // but stays.
  Auto().RemoveAutoStack(Id(), 3, 30001, 41);
  ASSERT_EQ(Candidates().size(), 1u);
  EXPECT_EQ(Candidates()[0].a_firmID, 9);
  // A second removal finds no firmless match, so the firm's candidate is still there.
  Auto().RemoveAutoStack(Id(), 3, 30001, 41);
  EXPECT_EQ(Candidates().size(), 1u);
}

TEST_F(AutoPlayTest, AScoringIsWrittenOnEveryMatchingCandidate) {
  Auto().CreateAndAddAutoStack(kAutoActivity, Id(), 11, 70104, 70104, 2);
  Auto().CreateAndAddAutoStack(kAutoFirmActivity, Id(), 11, 70104, 70104, 3);  // same keys, another kind
  Auto().CreateAndAddAutoStack(kAutoActivity, Id(), 12, 70104, 70104, 2);      // another site
  Clock().uniCount = 0x100000005LL;
  // The keys are site, action, related id and firm; the first two candidates match them despite
  // their different kinds, and the third, at site 12, does not.
  Auto().SetLastDesire(Id(), 11, 70104, 70104, 0, 42.5f);
  Auto().SetDesireComponent(Id(), 11, 70104, 70104, 0, 4021, -3.0f);
  Auto().SetLastProblemText(Id(), 11, 70104, 70104, 0, "Too far");
  for (int i : {0, 1}) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(Candidates()[i].a_lastCalculatedDesire, 42.5f);
    EXPECT_EQ(Candidates()[i].a_lastUniCount, 5);  // the low 32 bits
    EXPECT_EQ(Candidates()[i].a_desireComponents, (std::map<int, float>{{4021, -3.0f}}));
    EXPECT_EQ(Candidates()[i].a_lastDesireProblemString, "Too far");
  }
  EXPECT_EQ(Candidates()[2].a_lastUniCount, -1);
  Auto().ClearDesireState(Id(), 11, 70104, 70104, 0);
  EXPECT_TRUE(Candidates()[0].a_desireComponents.empty());
  EXPECT_TRUE(Candidates()[0].a_lastDesireProblemString.empty());
  // Clearing resets the parts and the problem text but not the last desire.
  EXPECT_FLOAT_EQ(Candidates()[0].a_lastCalculatedDesire, 42.5f);  // kept
}

TEST_F(AutoPlayTest, PriorityLevelsWeighAsThePersonsWeightsSay) {
  const struct {
    int level;
    float weight;
  } cases[] = {{1, 100.0f}, {2, 60.0f}, {3, 20.0f}, {4, -20.0f}, {0, -1000.0f}, {-2, -1000.0f}, {5, 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_FLOAT_EQ(Auto().GetPriorityWeight(m_adult, c.level), c.weight);
  }
  AutoWeightStack mine;
  mine.a_priorityWeights[1] = 7.0f;
  mine.a_distanceWeighting = 0.5f;
  Auto().m_personToAutoWeights[Id()] = mine;
  EXPECT_FLOAT_EQ(Auto().GetPriorityWeight(m_adult, 1), 7.0f);
  EXPECT_FLOAT_EQ(Auto().GetAutoWeightStack(Id()).a_distanceWeighting, 0.5f);
  // A person with no weights of their own gets the defaults, with distance at 1.
  EXPECT_FLOAT_EQ(Auto().GetAutoWeightStack(Id() + 1).a_distanceWeighting, 1.0f);
}

TEST_F(AutoPlayTest, AMemberWithAutomaticPlayOffAndNothingQueuedIsIdle) {
  EXPECT_FALSE(Auto().HasIdleManualPerson());
  Auto().m_disableAutoAction[Id()] = true;
  EXPECT_TRUE(Auto().HasIdleManualPerson());
  Queue(70905);
  EXPECT_FALSE(Auto().HasIdleManualPerson());
  // The flag of someone outside the household is not counted, so nobody is idle.
  Auto().m_disableAutoAction[4242] = true;  // nobody of the household
  EXPECT_FALSE(Auto().HasIdleManualPerson());
}

// The candidates' fields as the first saves wrote them: the candidates alone.
struct AutoPlayPatch0 {
  std::map<int, std::vector<AutoStack>> candidates;
  template <class Archive>
  void serialize(Archive& archive, const unsigned int) {
    int patch = 0;
    // A patch number of 0 written ahead of the candidates gives the earliest layout, so loading
    // this must leave every later field empty.
    archive& patch& candidates;
  }
};

TEST_F(AutoPlayTest, SavedCandidatesAndWeightsOfEveryVersionLoad) {
  bool existed = false;
  AutoStack candidate = Auto().CreateAutoStack(kAutoShopping, Id(), 5, 20101, 3, 57, 9, existed);
  candidate.a_autoItemObjInfoID = 20101;
  candidate.a_autoItemActionType = kActionPersonBuy;
  candidate.a_autoItemAmt = 4;
  Auto().AddAutoStack(Id(), 2, candidate);
  Auto().SetDesireComponent(Id(), 5, 20101, 3, 9, 4006, 12.0f);
  Auto().SetLastDesire(Id(), 5, 20101, 3, 9, 30.0f);
  Auto().SetLastProblemText(Id(), 5, 20101, 3, 9, "None left");
  Auto().m_disableAutoAction[Id()] = true;
  Auto().m_personToRemovedHouseholdStacks[Id()] = {candidate};
  AutoWeightStack weights;
  weights.a_eduHoursWeighting = 2.5f;
  weights.a_priorityWeights[2] = 33.0f;
  Auto().m_personToAutoWeights[Id()] = weights;
  Auto().m_personToRemovedPassionStacks[Id()][20101] = candidate;

  AutoPlay loaded;
  // The whole object is saved to text and loaded into a fresh AutoPlay, so every field checked
  // below came through the archive.
  LoadFromText(SaveToText(Auto()), loaded);
  ASSERT_EQ(loaded.m_personToAutoStacks[Id()].size(), 1u);
  const AutoStack& back = loaded.m_personToAutoStacks[Id()][0];
  EXPECT_EQ(back.a_autoStackID, candidate.a_autoStackID);
  EXPECT_EQ(back.a_autoActivityType, kAutoShopping);
  EXPECT_EQ(back.a_restateID, 57);
  EXPECT_EQ(back.a_firmID, 9);
  EXPECT_EQ(back.a_autoItemActionType, kActionPersonBuy);
  EXPECT_EQ(back.a_autoItemAmt, 4);
  EXPECT_EQ(back.a_desireComponents, (std::map<int, float>{{4006, 12.0f}}));
  EXPECT_FLOAT_EQ(back.a_lastCalculatedDesire, 30.0f);
  EXPECT_EQ(back.a_lastDesireProblemString, "None left");
  EXPECT_TRUE(loaded.IsAutoPlayOff(Id()));
  EXPECT_EQ(loaded.m_personToRemovedHouseholdStacks[Id()].size(), 1u);
  EXPECT_FLOAT_EQ(loaded.m_personToAutoWeights[Id()].a_eduHoursWeighting, 2.5f);
  EXPECT_FLOAT_EQ(loaded.m_personToAutoWeights[Id()].a_priorityWeights[2], 33.0f);
  EXPECT_EQ(loaded.m_personToRemovedPassionStacks[Id()].count(20101), 1u);

  // A save from before automatic play could be turned off keeps the rest empty.
  AutoPlayPatch0 old;
  old.candidates[Id()] = {candidate};
  AutoPlay fromOld;
  // Only the candidates come back from the oldest layout; the off flags, weights and put-aside
  // lists stay empty.
  LoadFromText(SaveToText(old), fromOld);
  EXPECT_EQ(fromOld.m_personToAutoStacks[Id()].size(), 1u);
  EXPECT_TRUE(fromOld.m_disableAutoAction.empty());
  EXPECT_TRUE(fromOld.m_personToAutoWeights.empty());
  EXPECT_TRUE(fromOld.m_personToRemovedPassionStacks.empty());
}

using AutoPlayDefaultsTest = ActionFixture;

TEST_F(AutoPlayDefaultsTest, AMemberWithoutWeightsOfItsOwnHasTheUsualOnes) {
  AutoPlay& autoPlay = *People().m_autoPlay;
  const struct {
    int level;
    float weight;
  } levels[] = {{0, AutoPlay::kNoPriorityWeight}, {1, 100.0f}, {2, 60.0f}, {3, 20.0f}, {4, -20.0f}, {5, 0.0f}};
  for (const auto& level : levels) EXPECT_FLOAT_EQ(autoPlay.GetPriorityWeight(m_adult, level.level), level.weight);
  const AutoWeightStack weights = autoPlay.GetAutoWeightStack(m_adult->m_objectID);
  for (const float multiplier : {weights.a_currentNeedsWeighting, weights.a_afterActionNeedsWeighting,
                                 weights.a_distanceWeighting, weights.a_statusWeighting, weights.a_jobHoursWeighting,
                                 weights.a_eduHoursWeighting}) {
    EXPECT_FLOAT_EQ(multiplier, 1.0f);
  }
  // Reading the weights returns the defaults without storing an entry for the person.
  EXPECT_TRUE(autoPlay.m_personToAutoWeights.empty());
}

}  // namespace
