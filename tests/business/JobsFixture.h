/*
 * A gtest fixture that writes the tests' job records into the data folder before the game starts,
 * so they load with the shipped content. After Start it pins growth to the neutral rate, clears
 * industry growth and adds one adult. Helpers wrap the started game's job manager, build
 * experience books and shape open jobs for the tests.
 */
#pragma once
// A new game of the shipped content with a few jobs of the tests' own, a
// neutral economy (growth at its neutral rate, no industry moving), and an
// adult member.
#include <memory>
#include <string>

#include "business/JobM.h"
#include "tests/core/DataStoreFixture.h"
#include "finance/EconomyM.h"
#include "finance/IncomeSt.h"
#include "tests/people/HouseholdFixture.h"

// The records differ only in their employment and requirement terms: no pay (30904), a 1.5 hours
// multiplier (30905), part-time (30906), neither flag (30907), one large requirement (30908), and
// twenty-one low-chance requirements (30909).
const char* const kTestJobs = R"(<?xml version="1.0" encoding="UTF-8"?>
<jobs>
  <job><id>30901</id><stats active="1"/><desc name="Test clerk"/><employment money="2000" fullTime="1"/></job>
  <job><id>30902</id><stats active="1"/><desc name="Test weigher"/><employment money="2000" fullTime="1"/>
    <action><xpGain id="30902" amt="1"/></action></job>
  <job><id>30903</id><stats active="1"/><desc name="Two stats"/><employment money="1000"/>
    <action><xpGain id="30911" amt="1"/><xpGain id="30912" amt="3"/></action></job>
  <job><id>30904</id><stats active="1"/><desc name="Volunteer"/><employment fullTime="1"/></job>
  <job><id>30905</id><stats active="1"/><desc name="Long shifts"/><employment money="3000" fullTime="1" hoursXer="1.5"/></job>
  <job><id>30906</id><stats active="1"/><desc name="Part timer"/><employment money="1000" partTime="1"/></job>
  <job><id>30907</id><stats active="1"/><desc name="Odd jobs"/><employment money="1000"/></job>
  <job><id>30908</id><stats active="1"/><desc name="Nobody trains for it"/><employment money="1000" fullTime="1"/>
    <requires><xpReq id="30999" amt="500"/></requires></job>
  <job><id>30909</id><stats active="1"/><desc name="Never enough"/><employment money="1000" fullTime="1"/>
    <requires><xpReq id="30931" amt="100" prob="0.01"/><xpReq id="30932" amt="100" prob="0.01"/><xpReq id="30933" amt="100" prob="0.01"/><xpReq id="30934" amt="100" prob="0.01"/><xpReq id="30935" amt="100" prob="0.01"/><xpReq id="30936" amt="100" prob="0.01"/><xpReq id="30937" amt="100" prob="0.01"/><xpReq id="30938" amt="100" prob="0.01"/><xpReq id="30939" amt="100" prob="0.01"/><xpReq id="30940" amt="100" prob="0.01"/><xpReq id="30941" amt="100" prob="0.01"/><xpReq id="30942" amt="100" prob="0.01"/><xpReq id="30943" amt="100" prob="0.01"/><xpReq id="30944" amt="100" prob="0.01"/><xpReq id="30945" amt="100" prob="0.01"/><xpReq id="30946" amt="100" prob="0.01"/><xpReq id="30947" amt="100" prob="0.01"/><xpReq id="30948" amt="100" prob="0.01"/><xpReq id="30949" amt="100" prob="0.01"/><xpReq id="30950" amt="100" prob="0.01"/><xpReq id="30951" amt="100" prob="0.01"/></requires></job>
</jobs>
)";

class JobsTest : public HouseholdTest {
 protected:
  void SetUp() override {
    HouseholdTest::SetUp();
    // The file must be written before Start, or the jobs are not loaded.
    WriteTextFile("data/jobs/jobsTest.xml", kTestJobs);
    Start();
    EconomyM& economy = *Bundle().a_economyM;
    // Set after Start, on the started game's economy, so that economy factors in the tests begin
    // at zero.
    economy.m_economicGrowth = economy.m_neutralRate;
    economy.m_industryGrowth.clear();
    m_adult = AddMember(1, 300, "Ada", "Reed");
  }

  JobM& Jobs() { return *Bundle().a_jobM; }
  static IncomeSt Book(int statID, long long points) {
    IncomeSt book;
    // Zero points leave the book empty rather than holding an entry of zero.
    if (points != 0) book.AddIncome(statID, 1, static_cast<double>(points));
    return book;
  }
  // A full-time job of the record as a person would take it from the open jobs.
  JobStack OpenJob(int jobInfoID, int hours = kFullTimeHours, int type = kJobTypeFullTime) {
    // The job is added at site 0 and stays in the open list; tests that need it gone remove it
    // themselves.
    JobStack job = Jobs().AddOpenJob(0, jobInfoID);
    job.a_jobType = type;
    job.a_jobHoursAllowed = hours;
    return job;
  }
  int AdultID() const { return m_adult->m_objectID; }
  // Looks the job up among the adult's held jobs; a job not held comes back with an id of 0.
  JobStack Held(int jobID) { return Jobs().GetPersonJob(AdultID(), jobID); }

  std::shared_ptr<Person> m_adult;
};
