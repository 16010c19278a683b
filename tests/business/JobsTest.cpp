// Held jobs, their terms and the worker's efficiency, on a new game of the
// shipped content with jobs of the tests' own.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "actions/AutoPlay.h"
#include "core/XMLSheets.h"
#include "people/PeopleM.h"
#include "tests/business/JobsFixture.h"
#include "ui/framework/UI.h"
#include "ui/hud/UITopDash.h"
#include "world/Counter.h"
#include "world/GameData.h"
#include "world/MapM.h"

namespace {

// ---- Efficiency and performance ----

TEST_F(JobsTest, EfficiencyFollowsTheBandsOfTheExperience) {
  // The shipped constants: 0.2 at no experience, +0.5, +0.3 and +0.3 past
  // the default levels 2000, 6000 and 10000.
  const struct {
    long long points;
    float efficiency;
  } cases[] = {{0, 0.2f}, {1000, 0.45f}, {1999, 0.69975f}, {2000, 0.8f}, {6000, 1.18f}, {12000, 1.3f}};
  for (const auto& c : cases) {
    EXPECT_NEAR(Jobs().GetJobEfficiency(30001, Book(30001, c.points)), c.efficiency, 1e-5) << c.points;
  }
  // Entries weighted 1 and 3 at 0.2 and 1.3.
  IncomeSt both = Book(30912, 12000);
  EXPECT_NEAR(Jobs().GetJobEfficiency(30903, both), (0.2f + 3 * 1.3f) / 4, 1e-5);
  // A record that trains nothing is done fully able.
  EXPECT_FLOAT_EQ(Jobs().GetJobEfficiency(30901, IncomeSt{}), 1.0f);
}

TEST_F(JobsTest, PayRatioAndTheExpectedPerformance) {
  ASSERT_EQ(Jobs().GetJobBasePay(30901), 2000);
  JobStack job = MakeJobStack(1, 30901, 0);
  job.a_jobAgreedPayCents = 2400;
  EXPECT_FLOAT_EQ(Jobs().GetPayRatio(2400, IncomeSt{}, 30901), 1.2f);
  EXPECT_NEAR(Jobs().GetBasePerformance(job, IncomeSt{}), 0.55f, 1e-6);
  // No base pay: nothing is expected of the pay.
  job.a_jobInfoID = 30904;
  EXPECT_FLOAT_EQ(Jobs().GetPayRatio(2400, IncomeSt{}, 30904), 1.0f);
  EXPECT_FLOAT_EQ(Jobs().GetBasePerformance(job, IncomeSt{}), 0.5f);
  // A growing economy lowers the bar.
  Bundle().a_economyM->m_economicGrowth = Bundle().a_economyM->m_neutralRate + 0.04f;
  EXPECT_NEAR(Jobs().GetBasePerformance(job, IncomeSt{}), 0.5f - 0.25f * 0.2f, 1e-5);
}

TEST_F(JobsTest, TheEconomyFactorIsHeldWithinAThirdEitherWay) {
  EconomyM& economy = *Bundle().a_economyM;
  const struct {
    float aboveNeutral;
    float factor;
  } cases[] = {{0.0f, 0.0f}, {0.03f, 0.15f}, {0.06f, 0.3f}, {0.2f, 0.3f}, {-0.06f, -0.3f}, {-0.5f, -0.3f}};
  for (const auto& c : cases) {
    economy.m_economicGrowth = economy.m_neutralRate + c.aboveNeutral;
    EXPECT_NEAR(Jobs().GetEconomyFactor(), c.factor, 1e-5) << c.aboveNeutral;
  }
}

TEST_F(JobsTest, PerformanceGrowsSlowerTheHigherItIs) {
  JobStack job = MakeJobStack(1, 30901, 0);
  job.a_jobPerformance = 1.0f;
  EXPECT_FLOAT_EQ(Jobs().GetHourPerformanceGain(job, *m_adult), 0.0002f);
  job.a_jobPerformance = 2.0f;
  EXPECT_FLOAT_EQ(Jobs().GetHourPerformanceGain(job, *m_adult), 0.0f);
}

TEST_F(JobsTest, WorkHourRollsFollowTheEfficiency) {
  const JobStack slow = MakeJobStack(1, 30902, 0);  // efficiency 0.2 without experience
  const JobStack able = MakeJobStack(2, 30901, 0);  // efficiency 1
  int lost = 0;
  for (int n = 0; n < 2000; ++n) {
    const int roll = Jobs().RollWorkHour(slow, IncomeSt{}, 0);
    ASSERT_TRUE(roll == -1 || roll == 0);
    lost += roll == -1;
    ASSERT_EQ(Jobs().RollWorkHour(able, IncomeSt{}, 0), 0);
  }
  EXPECT_NEAR(lost / 2000.0, 0.8, 0.04);
  // 1.3 at the top: three hours in ten gain one.
  int gained = 0;
  for (int n = 0; n < 2000; ++n) gained += Jobs().RollWorkHour(slow, Book(30902, 20000), 0) == 1;
  EXPECT_NEAR(gained / 2000.0, 0.3, 0.04);
}

// ---- Terms ----

TEST_F(JobsTest, OfferedWagesFollowTheSkillAndTheSeed) {
  // Without a spread: 0.4 e + 0.6 of the base pay below full ability, e above.
  EXPECT_EQ(Jobs().GetOfferedWage(30902, IncomeSt{}, -1), 1360);        // e 0.2
  EXPECT_NEAR(Jobs().GetOfferedWage(30902, Book(30902, 20000), -1), 2600, 1);  // e 1.3
  // The same job id spreads the pay the same way; a base of 3000 by about 100.
  const long long first = Jobs().GetOfferedWage(30905, IncomeSt{}, 41);
  EXPECT_EQ(Jobs().GetOfferedWage(30905, IncomeSt{}, 41), first);
  std::set<long long> wages;
  for (int seed = 0; seed < 200; ++seed) {
    const long long wage = Jobs().GetOfferedWage(30905, IncomeSt{}, seed);
    EXPECT_NEAR(static_cast<double>(wage), 3000.0, 500.0);
    wages.insert(wage);
  }
  EXPECT_GT(wages.size(), 50u);
}

TEST_F(JobsTest, TheWagePolicyMovesBasePay) {
  GameData& game = *Bundle().a_gameData;
  game.m_policyEffects[kPolicyBasePay] = 1.5f;
  EXPECT_EQ(Jobs().GetJobBasePay(30901), 2500);
  // A cut beyond the pay (as where the job's industry's prices have fallen
  // far below the general level the cut follows) leaves none, never less.
  game.m_policyEffects[kPolicyBasePay] = -2.0f;
  EXPECT_EQ(Jobs().GetJobBasePay(30901), 0);
  // A city whose policies say nothing of wages pays the record's pay.
  game.m_policyEffects.erase(kPolicyBasePay);
  EXPECT_EQ(Jobs().GetJobBasePay(30901), 2000);
}

TEST_F(JobsTest, EmploymentTypesAndHoursFollowTheRecord) {
  XMLSheets& sheets = Sheets();
  const auto record = [&sheets](int id) { return sheets.GetJobInfo(true, ObjInfo(id)); };
  std::set<int> partHours;
  std::set<int> casualHours;
  for (int n = 0; n < 300; ++n) {
    ASSERT_EQ(Jobs().RollEmploymentType(record(30901)), kJobTypeFullTime);
    ASSERT_EQ(Jobs().RollEmploymentType(record(30906)), kJobTypePartTime);
    ASSERT_EQ(Jobs().RollEmploymentType(record(30907)), kJobTypeCasual);
    partHours.insert(Jobs().GetMonthlyHours(record(30906), kJobTypePartTime));
    casualHours.insert(Jobs().GetMonthlyHours(record(30907), kJobTypeCasual));
  }
  EXPECT_GE(*partHours.begin(), 48);
  EXPECT_LE(*partHours.rbegin(), 112);
  EXPECT_GE(*casualHours.begin(), 60);
  EXPECT_LE(*casualHours.rbegin(), 120);
  EXPECT_GT(casualHours.size(), 10u);
  EXPECT_EQ(Jobs().GetMonthlyHours(record(30901), kJobTypeFullTime), 160);
  EXPECT_EQ(Jobs().GetMonthlyHours(record(30905), kJobTypeFullTime), 240);  // hoursXer 1.5
  // The shipped shares: a mix of full time, part time and casual.
  std::set<int> types;
  for (int n = 0; n < 300; ++n) types.insert(Jobs().RollEmploymentType(record(30011)));
  EXPECT_EQ(types, (std::set<int>{kJobTypeFullTime, kJobTypePartTime}));
}

TEST_F(JobsTest, AnUnqualifiedApplicantIsNeverHired) {
  EXPECT_FLOAT_EQ(Jobs().GetHireChance(AdultID(), 30901), 0.8f);
  EXPECT_FLOAT_EQ(Jobs().GetHireChance(AdultID(), 30908), 0.0f);
  EXPECT_FLOAT_EQ(Jobs().GetHireChance(987654, 30908), 0.8f);  // nobody: the plain chance
}

TEST_F(JobsTest, EveryMonthTheCityOffersFreshJobsAtItsSites) {
  Jobs().GenerateCityJobs();
  const std::map<int, JobStack> first = Jobs().m_openJobs;
  ASSERT_FALSE(first.empty());
  const MapM& map = *Bundle().a_mapM;
  for (const auto& [id, job] : first) {
    EXPECT_EQ(id, job.a_jobID);
    const auto site = map.m_mapSites.m_sites.find(job.a_jobSiteID);
    ASSERT_NE(site, map.m_mapSites.m_sites.end());
    const XMLInfo record = Sheets().GetSiteInfo(false, ObjInfo(site->second.a_siteObjInfoID));
    const std::vector<ObjInfo> offered = Sheets().GetObjInfoListWithGroups(record, 0, "work", "job");
    EXPECT_TRUE(std::any_of(offered.begin(), offered.end(),
                            [&job](const ObjInfo& entry) { return entry.a_objInfoID == job.a_jobInfoID; }))
        << job.a_jobInfoID;
    EXPECT_GT(job.a_jobHoursAllowed, 0);
    EXPECT_GT(job.a_jobBasePayCents, 0);
  }
  Jobs().GenerateCityJobs();
  EXPECT_TRUE(std::none_of(Jobs().m_openJobs.begin(), Jobs().m_openJobs.end(),
                           [&first](const auto& entry) { return first.count(entry.first) > 0; }));
}

TEST_F(JobsTest, ASearchOpensVacanciesWhereTheJobIsOfferedOrSaysThereAreNone) {
  const std::vector<JobStack> found = Jobs().FindVacancies(30014);
  ASSERT_FALSE(found.empty());
  for (const JobStack& job : found) {
    EXPECT_EQ(job.a_jobInfoID, 30014);
    EXPECT_EQ(Jobs().GetOpenJob(job.a_jobID).a_jobSiteID, job.a_jobSiteID);
  }
  // No kind of site offers the test clerk.
  EXPECT_TRUE(Jobs().FindVacancies(30901).empty());
  const auto& notes = Bundle().a_ui->m_topDash->GetNotes();
  ASSERT_FALSE(notes.empty());
  EXPECT_EQ(notes.front().a_noteString, "Nobody in town is looking for a Test clerk right now.");
}

// ---- Held jobs ----

TEST_F(JobsTest, StartingCountsThePartOfTheMonthGone) {
  const struct {
    int hour;
    int allowed;
    int overtime;
    int worked;
  } cases[] = {{364, 160, 0, 80}, {727, 160, 0, 159}, {0, 160, 0, 0}, {700, 160, 20, 160}};
  for (const auto& c : cases) {
    Jobs().m_personJobs.clear();
    Clock().hours = c.hour;
    JobStack job = OpenJob(30901, c.allowed);
    job.a_jobHoursOvertime = c.overtime;
    Jobs().StartJob(AdultID(), job);
    EXPECT_EQ(Held(job.a_jobID).a_jobHoursWorked, c.worked) << "hour " << c.hour;
  }
}

TEST_F(JobsTest, StartingAgreesPayAndPerformanceAndQuittingUndoesTheWorkEntry) {
  JobStack job = OpenJob(30902);
  Jobs().StartJob(AdultID(), job);
  const JobStack held = Held(job.a_jobID);
  EXPECT_EQ(held.a_jobAgreedPayCents, Jobs().GetOfferedWage(30902, m_adult->m_experience.m_experienceBook, job.a_jobID));
  EXPECT_NEAR(held.a_jobPerformance, Jobs().GetBasePerformance(held, m_adult->m_experience.m_experienceBook) + 0.05f,
              1e-6);
  EXPECT_EQ(Jobs().FindJob(job.a_jobID).a_jobID, job.a_jobID);  // still open, found there
  Jobs().RemoveOpenJob(job.a_jobID);
  EXPECT_EQ(Jobs().FindJob(job.a_jobID).a_jobInfoID, 30902);  // now found among the held jobs

  const auto workEntry = [this, &job]() {
    for (const AutoStack& c : People().m_autoPlay->m_personToAutoStacks[AdultID()]) {
      if (c.a_autoActivityType == kAutoWork && c.a_relatedFinID == job.a_jobID) return c.a_priority;
    }
    return -1;
  };
  EXPECT_EQ(workEntry(), 2);
  EXPECT_TRUE(Jobs().PersonHasJobOf(AdultID(), {ObjInfo(30902)}));

  Jobs().QuitJob(AdultID(), job.a_jobID + 1000);  // not held: nothing changes
  EXPECT_EQ(workEntry(), 2);
  Jobs().QuitJob(AdultID(), job.a_jobID);
  EXPECT_EQ(workEntry(), 0);
  EXPECT_EQ(Held(job.a_jobID).a_jobID, 0);
  EXPECT_FALSE(Jobs().PersonHasJobOf(AdultID(), {ObjInfo(30902)}));
}

TEST_F(JobsTest, AWorkHourIsCappedButStillBuildsPerformance) {
  Clock().hours = 0;
  JobStack job = OpenJob(30901, 2);
  Jobs().StartJob(AdultID(), job);
  float performance = Held(job.a_jobID).a_jobPerformance;
  for (int hour = 0; hour < 3; ++hour) {
    Jobs().WorkHour(AdultID(), job.a_jobID);
    EXPECT_GT(Held(job.a_jobID).a_jobPerformance, performance);
    performance = Held(job.a_jobID).a_jobPerformance;
  }
  EXPECT_EQ(Held(job.a_jobID).a_jobHoursWorked, 2);
  EXPECT_EQ(m_adult->m_experience.m_hoursSpentByActivity[30901], 3);
  EXPECT_EQ(Jobs().GetPersonRemainingHours(AdultID()), 0);
  // Allowed hours lowered below those worked: the remaining hours go negative.
  Jobs().m_personJobs[AdultID()][0].a_jobHoursAllowed = 1;
  EXPECT_EQ(Jobs().GetPersonRemainingHours(AdultID()), -1);
  EXPECT_EQ(Held(job.a_jobID).GetRemainingHours(), 0);
}

TEST_F(JobsTest, TheNextReviewComesEveryTwelveMonths) {
  JobStack job;
  const struct {
    int worked;
    int now;
    int review;
  } cases[] = {{13, 100, 111}, {0, 100, 112}, {12, 100, 112}, {11, 50, 51}};
  for (const auto& c : cases) {
    job.a_jobWorkedMonths = c.worked;
    EXPECT_EQ(job.GetNextReviewMonth(c.now), c.review) << c.worked;
  }
}

}  // namespace
