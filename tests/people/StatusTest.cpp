// Statuses: levels gained and taken off, their notes, potentials scaled by
// the constants, emergence (also when the potential cannot fall), the derived
// tables, forced activities, money, the monthly decay and the emergence notice.
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cmath>

#include "actions/QuestM.h"
#include "finance/PFM.h"
#include "tests/people/LifeFixture.h"
#include "world/GameData.h"

namespace {

class StatusTest : public LifeTest {
 protected:
  // Sets the constants' "potentialStatusXer" before the game starts.
  void SetPotentialXer(const std::string& value) {
    // The edit replaces the exact text potentialStatusXer="1", so the data file must still hold
    // the value 1 when this runs, and StartLife must come after it for the new value to be read.
    EditDataFile("data/misc/gameplayConstants.xml", "potentialStatusXer=\"1\"", "potentialStatusXer=\"" + value + "\"");
  }
};

TEST_F(StatusTest, LevelsAreAddedAtTheBackAndTakenOffFromTheFront) {
  StartLife();
  Experience& experience = AddMember(1, 300)->m_experience;
  // Each row gives the months passed to AddStatus, the count it must return and the levels left.
  // Traced: +6 gives {6}; +6 appends {6, 6}; −8 takes the 6 at the front and 2 from the next,
  // leaving {4} and returning 8; −10 finds only 4 and returns 4; −3 on nothing returns 0; +2 gives
  // {2}; +0 returns 0 and changes nothing.
  const struct {
    int months, result;
    std::list<int> left;
  } steps[] = {
      {6, 6, {6}}, {6, 6, {6, 6}}, {-8, 8, {4}}, {-10, 4, {}}, {-3, 0, {}}, {2, 2, {2}}, {0, 0, {2}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.months);
    // The return is the size of what was really added or taken off, never the size asked for.
    EXPECT_EQ(experience.AddStatus(12901, step.months), step.result);
    if (step.left.empty()) {
      // A status whose list empties loses its key entirely rather than keeping an empty list.
      EXPECT_EQ(experience.m_statuses.count(12901), 0u);
    } else {
      EXPECT_EQ(experience.m_statuses.at(12901), step.left);
    }
  }
  // A removal asked for as a positive number is refused.
  TakeLines();
  // RemoveStatusEffect wants negative ticks; a positive 3 takes nothing off, returns 0 and logs
  // the value negated.
  EXPECT_EQ(experience.RemoveStatusEffect(12901, 3), 0);
  EXPECT_TRUE(HasLine(TakeLines(), "WARNING: RemoveStatusEffect ticks remaining -ve: -3"));
  // The refused call leaves the single level of 2 months untouched.
  EXPECT_EQ(experience.m_statuses.at(12901), std::list<int>{2});
  // Every gain starts the quest of statuses.
  const std::vector<int>& quests = Bundle().a_questM->GetRequestedQuests();
  // The gains in the table with positive months are the two sixes and the two, so three requests;
  // the add of 0 and the removals request nothing.
  EXPECT_EQ(std::count(quests.begin(), quests.end(), 97901), 3 + 1);  // and the starting "New in town"
}

TEST_F(StatusTest, NotesTellOfGainsAndOfMonthsTakenOff) {
  StartLife();
  const auto person = AddMember(1, 300, "Ada", "Reed");
  Experience& experience = person->m_experience;
  // The signed a_amount tells SetStatusAndNotify whether to add or take off months.
  auto entry = [](int months) {
    ObjInfo status(12901);
    status.a_amount = months;
    return status;
  };
  experience.SetStatusAndNotify(entry(-3));  // nothing to take off: no note
  // The "less" note appears only when months were actually taken off, so an empty status stays
  // silent.
  EXPECT_FALSE(HasNote("Ada Reed: less Test drain"));
  experience.SetStatusAndNotify(entry(4));
  EXPECT_TRUE(HasNote("Ada Reed: Test drain"));
  experience.SetStatusAndNotify(entry(-10));  // ends it, and says so
  EXPECT_TRUE(HasNote("Ada Reed: less Test drain"));
  // After the −10 the 4 months are gone, so no level remains.
  EXPECT_EQ(experience.GetStatusLevel(12901), 0);
}

TEST_F(StatusTest, PotentialsScaleWithTheConstantAndStopAtZero) {
  SetPotentialXer("2");
  StartLife();
  Experience& experience = AddMember(1, 300)->m_experience;
  // Both tables are cleared so that only this test's changes show up under the status and its
  // causes.
  experience.m_potentialStatuses.clear();
  experience.m_pointTotalsByCause.clear();
  // With the constant at 2 the change of 0.1 becomes 0.2.
  experience.AddPotentialStatus(12901, 5, 0.1f);
  EXPECT_FLOAT_EQ(experience.m_potentialStatuses.at(12901), 0.2f);
  experience.m_potentialStatuses[12901] = 0.3f;
  // The scaled change is −2.0, but the potential stops at 0 and the cause books only the −0.3
  // really applied.
  experience.AddPotentialStatus(12901, 6, -1.0f);
  EXPECT_EQ(experience.m_potentialStatuses.at(12901), 0.0f);
  EXPECT_FLOAT_EQ(experience.m_pointTotalsByCause.at(12901).at(6), -0.3f);
  // A change of zero books no entry for its cause.
  experience.AddPotentialStatus(12901, 7, 0.0f);
  EXPECT_EQ(experience.m_pointTotalsByCause.at(12901).count(7), 0u);
}

TEST_F(StatusTest, APotentialEmergesAndFallsByThreeQuarters) {
  StartLife();
  Experience& experience = AddMember(1, 300)->m_experience;
  experience.m_potentialStatuses[12901] = 0.004f;
  int count = 0;
  // count is passed by reference and adds up over all 200 calls, so a single emergence in any of
  // them would fail the check.
  for (int n = 0; n < 200; ++n) experience.EmergeStatus(12901, count, 0.004f);
  EXPECT_EQ(count, 0);  // too small to ever emerge

  experience.m_potentialStatuses[12901] = 1.0f;
  experience.EmergeStatus(12901, count, 1.0f);
  ASSERT_GE(count, 1);
  // Every emergence adds one level, so the level equals the count.
  EXPECT_EQ(experience.GetStatusLevel(12901), count);
  EXPECT_EQ(experience.m_statuses.at(12901).front(), 6);  // its "length"
  // With the constant at 1, each emergence cuts at least three quarters off the potential of 1,
  // leaving no more than 0.25.
  EXPECT_LE(experience.m_potentialStatuses.at(12901), 0.25f + 1e-6f);
  // The drop is booked under cause 1226, at least 0.75 in all.
  EXPECT_LT(experience.m_pointTotalsByCause.at(12901).at(1226), -0.75f + 1e-6f);
}

TEST_F(StatusTest, APotentialThatCannotFallEmergesOnce) {
  // With potential changes scaled to nothing a potential of 1 would give a
  // level with every try.
  SetPotentialXer("0");
  StartLife();
  Experience& experience = AddMember(1, 300)->m_experience;
  experience.m_potentialStatuses[12901] = 1.0f;
  int count = 0;
  experience.EmergeStatus(12901, count, 1.0f);
  // With the drop scaled to nothing the potential stays at 1, yet only one level emerges instead
  // of one on each try.
  EXPECT_EQ(count, 1);
  EXPECT_EQ(experience.GetStatusLevel(12901), 1);
  EXPECT_EQ(experience.m_potentialStatuses.at(12901), 1.0f);
}

TEST_F(StatusTest, ASlowlyFallingPotentialEmergesAtMostTenTimesAMonth) {
  SetPotentialXer("0.0001");
  StartLife();
  Experience& experience = AddMember(1, 300)->m_experience;
  experience.m_potentialStatuses[12901] = 1.0f;
  int count = 0;
  experience.EmergeStatus(12901, count, 1.0f);
  // Each emergence lowers the potential only by a tiny scaled amount, so it stays near 1 and the
  // cap of ten levels ends the month.
  EXPECT_EQ(count, 10);
  EXPECT_EQ(experience.GetStatusLevel(12901), 10);
}

TEST_F(StatusTest, DecayFactorsMultiplyAndPreferencesWeigh) {
  StartLife();
  const auto person = AddMember(1, 300);
  Experience& experience = person->m_experience;
  const float base = person->GetNeedDecayRate(1105);
  experience.AddStatus(12901, 6);
  experience.AddStatus(12901, 6);  // factor 0.5 at level 2
  // The multiplier is the product of the factors of the statuses held, 0.25 here.
  EXPECT_FLOAT_EQ(experience.GetDecayMultiplier(1105), 0.25f);
  // The need's decay rate is its base rate times that multiplier.
  EXPECT_FLOAT_EQ(person->GetNeedDecayRate(1105), base * 0.25f);
  experience.AddStatus(12901, -6);
  experience.AddStatus(12902, 2);  // two statuses at level 1
  // With each status at level 1 the product again comes to 0.25.
  EXPECT_FLOAT_EQ(experience.GetDecayMultiplier(1105), 0.25f);
  // A need that no held status weighs keeps the neutral multiplier of 1.
  EXPECT_EQ(experience.GetDecayMultiplier(1101), 1.0f);

  // Test calm weighs fishing 2 x 0.5; fishing's base effect is fun 15.
  ObjInfo fishing(10010);
  // The amount of 2 multiplies the activity's effect.
  fishing.a_amount = 2;
  const auto effects = experience.GetStatusEffects({fishing});
  // The table is keyed by need, then by status: weight 2 × 0.5 = 1.0, times the amount 2, times
  // fun 15, gives 30.
  EXPECT_FLOAT_EQ(effects.at(1105).at(12902), 1.0f * 2.0f * 15.0f);
  const std::vector<ObjInfo> entries = person->GetStatusEffectObjInfos({fishing});
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].a_objInfoID, 1105);
  // The flattened form carries the summed effect for need 1105 in a_probability.
  EXPECT_FLOAT_EQ(entries[0].a_probability, 30.0f);
  // An activity that no held status weighs gives an empty table.
  EXPECT_TRUE(experience.GetStatusEffects({ObjInfo(10020)}).empty());
}

TEST_F(StatusTest, TheStatusWithTheLargestIdForcesItsActivity) {
  StartLife();
  const auto person = AddMember(1, 300);
  Experience& experience = person->m_experience;
  experience.AddStatus(12904, 3);
  // A single status with an activity forces it at once.
  EXPECT_EQ(person->m_actionM.m_forcedActivity, 70105);
  experience.AddStatus(12903, 3);
  // 12903 is smaller than 12904, so adding it leaves 12904's activity in force.
  EXPECT_EQ(person->m_actionM.m_forcedActivity, 70105);
  experience.AddStatus(12904, -3);
  // Once 12904 is gone, 12903 is the largest id left, and its activity takes over.
  EXPECT_EQ(person->m_actionM.m_forcedActivity, 70102);
  experience.AddStatus(12903, -3);
  // With no such status held, no activity is forced and the value is 0.
  EXPECT_EQ(person->m_actionM.m_forcedActivity, 0);
}

TEST_F(StatusTest, TheMonthCostsMoneyByLevelAndAgesEveryLevel) {
  StartLife();
  const auto person = AddMember(1, 300);
  Experience& experience = person->m_experience;
  experience.m_potentialStatuses.clear();
  // Setting the map by hand bypasses AddStatus, so Setup must rebuild the derived tables from it;
  // the 0.5 on the next line shows it did.
  experience.m_statuses = {{12905, {5, 1, 3}}, {12901, {1}}};
  experience.Setup();
  EXPECT_FLOAT_EQ(experience.GetDecayMultiplier(1105), 0.5f);
  PFM& pfm = *Bundle().a_pfm;
  const long long cash = pfm.m_cashAmtCents;
  experience.MonthlyStatusUpdate();
  EXPECT_EQ(pfm.m_cashAmtCents, cash - 3000);
  // Every level loses a month: {5, 1, 3} becomes {4, 0, 2}, and the level that reached 0 is
  // dropped.
  EXPECT_EQ(experience.m_statuses.at(12905), (std::list<int>{4, 2}));
  // 12901's only level of 1 month runs out, and the key goes with it.
  EXPECT_EQ(experience.m_statuses.count(12901), 0u);
  EXPECT_EQ(experience.GetDecayMultiplier(1105), 1.0f);  // rebuilt once a level ended
  EXPECT_EQ(person->m_isDead, 0);
}

TEST_F(StatusTest, PotentialsDecayByLifeStageAndTheBadStatusDifficulty) {
  StartLife();
  // A modifier of 1.5 adds half of a bad status's change again.
  Bundle().a_gameData->a_customData.a_badStatusModifier = 1.5f;
  const auto young = AddMember(1, 300);  // adultYoung: -20 %
  const auto old = AddMember(1, 600);    // adultOld: the default -10 %
  for (const auto& person : {young, old}) {
    Experience& experience = person->m_experience;
    experience.m_potentialStatuses = {{12901, 0.5f}, {12902, 0.1f}};
    experience.m_pointTotalsByCause.clear();
    experience.DecayPotentialStatuses();
  }
  // A bad status: the change and half of it again for the difficulty.
  EXPECT_FLOAT_EQ(young->m_experience.m_potentialStatuses.at(12901), 0.5f - 0.2f - 0.1f);
  // The two parts are booked apart: the difficulty's share under 5211, the life stage's under
  // 1221.
  EXPECT_FLOAT_EQ(young->m_experience.m_pointTotalsByCause.at(12901).at(5211), -0.1f);
  EXPECT_FLOAT_EQ(young->m_experience.m_pointTotalsByCause.at(12901).at(1221), -0.2f);
  // Old: −0.1 and half of it again, −0.05.
  EXPECT_FLOAT_EQ(old->m_experience.m_potentialStatuses.at(12901), 0.5f - 0.1f - 0.05f);
  // A good one only by its own percentage.
  EXPECT_FLOAT_EQ(young->m_experience.m_potentialStatuses.at(12902), 0.2f);
  // A good status books nothing under the difficulty cause.
  EXPECT_EQ(young->m_experience.m_pointTotalsByCause.at(12902).count(5211), 0u);
  // A status without intervals neither decays nor emerges (no division by 0).
  Experience& experience = young->m_experience;
  experience.m_potentialStatuses = {{12903, 0.4f}};
  experience.DecayPotentialStatuses();
  experience.EmergePotentialStatuses();
  // The potential of 0.4 is left as it was by both steps.
  EXPECT_FLOAT_EQ(experience.m_potentialStatuses.at(12903), 0.4f);
}

// The month's status steps keep what a record says between months: a mod
// patched in later is read by the next month all the same.
TEST_F(StatusTest, AStatusPatchedAfterAMonthIsReadAgain) {
  StartLife();
  const auto person = AddMember(1, 600);
  Experience& experience = person->m_experience;
  XMLSheets& sheets = *Bundle().a_xmlSheets;
  // Builds a mod record holding just the given decay element and patches it into the loaded record
  // of 12902.
  const auto decayAfterPatch = [&](const char* decay) {
    tinyxml2::XMLDocument mod;
    const std::string text = std::string("<status><id>12902</id>") + decay + "</status>";
    ASSERT_EQ(mod.Parse(text.c_str()), tinyxml2::XML_SUCCESS);
    sheets.PatchRecordFromMod(sheets.GetStatusInfo(true, ObjInfo(12902)).a_xmlDoc, mod.FirstChildElement("status"),
                              "status");
  };
  experience.m_potentialStatuses = {{12902, 0.1f}};
  experience.DecayPotentialStatuses();
  EXPECT_FLOAT_EQ(experience.m_potentialStatuses.at(12902), 0.2f);  // 10 % a month
  decayAfterPatch(R"(<decay interval="1" default="30"/>)");
  experience.m_potentialStatuses = {{12902, 0.1f}};
  experience.DecayPotentialStatuses();
  // Interval 1 with default 30 adds 0.3 to the 0.1, and this month reads the patched values.
  EXPECT_FLOAT_EQ(experience.m_potentialStatuses.at(12902), 0.4f);
  decayAfterPatch(R"(<decay interval="0" default="30"/>)");  // no interval: no decay
  // The 0.4 left by the previous month is kept, so a change would show.
  experience.DecayPotentialStatuses();
  EXPECT_FLOAT_EQ(experience.m_potentialStatuses.at(12902), 0.4f);
}

TEST_F(StatusTest, AnEmergedStatusIsNoticedWithItsChancesWithinAYear) {
  StartLife();
  const auto person = AddMember(1, 300, "Ada", "Reed");
  Experience& experience = person->m_experience;
  experience.m_statuses.clear();
  // Only one potential, and it is certain, so any notice must come from 12901.
  experience.m_potentialStatuses = {{12901, 1.0f}};
  // Earlier issues are dropped so that exactly one new one can be counted.
  People().m_issues.clear();
  experience.MonthlyStatusUpdate();
  ASSERT_EQ(People().m_issues.size(), 1u);
  const IssueStack& notice = People().m_issues.back();
  const int levels = experience.GetStatusLevel(12901);
  EXPECT_EQ(notice.a_issueType, 12);
  EXPECT_EQ(notice.a_issueObjInfoID, 12901);
  EXPECT_EQ(notice.a_issuePropertyID, person->m_objectID);
  EXPECT_EQ(notice.a_issueImage, "StatusTestDrain");
  EXPECT_EQ(notice.a_issueDescription,
            levels > 1 ? "Ada Reed: Test drain x" + std::to_string(levels) : std::string("Ada Reed: Test drain"));
  // rfind from position 0 is a prefix check; a potential of 1 gives a chance of 100.00% before.
  EXPECT_EQ(notice.a_issueTooltip.rfind("Chance within a year before: 100.00%\nChance within a year now: ", 0), 0u);
  // The same description also goes out as a note.
  EXPECT_TRUE(HasNote(notice.a_issueDescription));
}

TEST(YearlyChanceTest, MonthlyPotentialsAsChancesWithinAYear) {
  const struct {
    float potential, percent;
  } cases[] = {{0.0f, 0.0f},
               {-0.5f, 0.0f},
               {0.5f, 100.0f * (1.0f - std::pow(0.5f, 12.0f))},
               {0.1f, 100.0f * (1.0f - std::pow(0.9f, 12.0f))},
               {1.0f, 100.0f},
               {2.5f, 100.0f}};
  // A monthly chance p becomes 1 − (1 − p)^12 in percent; 0.5 gives 100 × (1 − 0.5^12) ≈ 99.976.
  // Zero and negative values give 0, and 1 or more gives 100.
  for (const auto& c : cases) EXPECT_FLOAT_EQ(YearlyChancePercent(c.potential), c.percent) << c.potential;
}

}  // namespace
