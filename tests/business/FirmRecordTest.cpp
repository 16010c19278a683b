// A firm on its own: its defaults, its jobs and hours, its brand with the
// history of changes, the month's hours review, and the manager's lookups,
// fronts, activity switches and load rules that need no running game.
#include <gtest/gtest.h>

#include <sstream>

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/filesystem.hpp>

#include "business/FirmM.h"
#include "business/FirmTypes.h"
#include "tests/core/DataStoreFixture.h"
#include "tests/core/LogCapture.h"

namespace {

// Scans the captured log lines for one that contains the text anywhere in it. With no lines at
// all, the answer is false.
bool Logged(const std::vector<std::string>& lines, const std::string& text) {
  for (const std::string& line : lines) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

// Builds a bare job record. Only its id, its job record (a_jobInfoID) and the allowed, worked and
// overtime hours are set, so every other field keeps the JobStack default that the tests compare
// against.
JobStack MakeJob(int id, int record, int allowed, int worked = 0, int overtime = 0) {
  JobStack job;
  job.a_jobID = id;
  job.a_jobInfoID = record;
  job.a_jobHoursAllowed = allowed;
  job.a_jobHoursWorked = worked;
  job.a_jobHoursOvertime = overtime;
  return job;
}

TEST(FirmRecordTest, ANewFirmStartsClosedWithoutPremisesOrBusinessAndAQuarterReputation) {
  const FirmStack firm;
  EXPECT_EQ(firm.m_brandReputation, 0.25f);
  EXPECT_EQ(firm.m_brandAwareness, 0.0f);
  EXPECT_TRUE(firm.a_firmNormalJobEnabled);
  EXPECT_TRUE(firm.a_firmContractJobEnabled);
  EXPECT_FALSE(firm.a_firmAutoInventoryEnabled);
  EXPECT_FALSE(firm.a_firmAutoAssetEnabled);
  EXPECT_EQ(firm.a_openState, 0);
  EXPECT_EQ(firm.a_houseStackID, 0);
  EXPECT_EQ(firm.a_businessObjInfoID, 0);
  EXPECT_FALSE(firm.IsSetUp());
  const StaffStack staff;
  // The six integer ids and hours are checked through one sum, and the expected 0 is what the
  // default of 0 in each gives.
  EXPECT_EQ(staff.a_firmID + staff.a_currentJobID + staff.a_staffJobObjInfoID + staff.a_staffHours +
                staff.a_staffBaseHours + staff.a_staffStartMonth,
            0);
  EXPECT_EQ(staff.a_staffWage, 0);
  EXPECT_EQ(staff.a_staffWageRequest, 0);
  EXPECT_TRUE(staff.m_staffExperience.GetMonthPeriods().empty());
}

TEST(FirmRecordTest, HoursAllowedGoToEveryJobOfTheRecordOrMakeANewFirmJob) {
  FirmStack firm;
  firm.a_firmID = 9;
  firm.a_siteID = 77;
  firm.m_jobs[5] = MakeJob(5, 30002, 10);
  firm.m_jobs[8] = MakeJob(8, 30002, 20);
  // Both jobs of record 30002 get the 4 hours: 10 becomes 14 and 20 becomes 24. The call returns
  // 8, the same job that GetJobByInfoID picks for the record.
  EXPECT_EQ(firm.AddJobHoursAllowed(30002, 4), 8);
  EXPECT_EQ(firm.m_jobs[5].a_jobHoursAllowed, 14);
  EXPECT_EQ(firm.m_jobs[8].a_jobHoursAllowed, 24);
  EXPECT_EQ(firm.GetJobByInfoID(30002).a_jobID, 8);

  // A record the firm has no job of: a job with 0 hours that only exists.
  EXPECT_EQ(firm.AddJobHoursAllowed(30003, 0), 0);
  // The made job takes its site from the firm's a_siteID (77), is of the firm type and has no base
  // pay. Creating it made AddJobHoursAllowed return 0.
  const JobStack made = firm.GetJobByInfoID(30003);
  EXPECT_GT(made.a_jobID, 0);
  EXPECT_EQ(made.a_jobHoursAllowed, 0);
  EXPECT_EQ(made.a_jobSiteID, 77);
  EXPECT_EQ(made.a_jobType, kJobTypeFirm);
  EXPECT_EQ(made.a_jobBasePayCents, 0);
  // An id the firm does not hold yields a default job, whose id of 0 marks it as missing.
  EXPECT_EQ(firm.GetJob(12345).a_jobID, 0);
}

// Deriving from LogCaptureTest is what lets these tests read the log lines through TakeLines.
class FirmLogTest : public LogCaptureTest {};

TEST_F(FirmLogTest, WorkedHoursNeverPassTheHoursAllowed) {
  FirmStack firm;
  firm.m_jobs[5] = MakeJob(5, 30002, 10, 8);
  firm.m_jobs[6] = MakeJob(6, 30003, 4, 0, 2);
  // Job 5 has 10 allowed and 8 worked, so adding 7 would give 15 and is capped at 10. The
  // remaining 6 then comes only from job 6: 4 allowed plus 2 overtime, with none worked.
  firm.ChangeJobIDHoursWorked(5, 7);
  EXPECT_EQ(firm.m_jobs[5].a_jobHoursWorked, 10);
  EXPECT_EQ(firm.GetRemainingJobHours(), 6);
  // Emptying the capture first means the warning check sees only what the unknown id 99 logs.
  TakeLines();
  firm.ChangeJobIDHoursWorked(99, 1);
  EXPECT_TRUE(Logged(TakeLines(), "WARNING: ChangeJobIDHoursWorked not found"));
}

TEST(FirmRecordTest, ReputationStaysWithinItsBoundsWhileTheHistoryKeepsTheAskedChange) {
  const struct {
    float start;
    float change;
    float expected;
  } cases[] = {{2.0f, 0.5f, 2.0f}, {0.01f, -0.3f, 0.01f}, {0.25f, 0.1f, 0.35f}, {1.0f, -0.5f, 0.5f}};
  for (const auto& c : cases) {
    FirmStack firm;
    firm.m_brandReputation = c.start;
    firm.ChangeBrandReputation(c.change, 4051);
    EXPECT_FLOAT_EQ(firm.m_brandReputation, c.expected) << c.start << " " << c.change;
    ASSERT_EQ(firm.m_reputationHistory.size(), 1u);
    EXPECT_FLOAT_EQ(firm.m_reputationHistory.front().a_brandChange, c.change);
  }
  FirmStack firm;
  // After −1.0 the awareness rests on kMinAwareness. Adding 3.0 then gives 3.01, which is why the
  // expectation is 3.01 and not 3.0.
  firm.ChangeBrandAwareness(-1.0f, 4091);
  EXPECT_FLOAT_EQ(firm.m_brandAwareness, kMinAwareness);
  firm.ChangeBrandAwareness(3.0f, 4086);
  EXPECT_FLOAT_EQ(firm.m_brandAwareness, 3.01f);  // no upper bound
  firm.ChangeBrandAwareness(1e30f, 4086);
  EXPECT_FLOAT_EQ(firm.m_brandAwareness, kMostAwareness);  // but the most a save holds
}

TEST(FirmRecordTest, TheHistoryKeepsTenEntriesAndSumsOneSourcesChangesOfAMonth) {
  FirmStack firm;
  // Eleven different sources each add an entry. The newest (11) is at the front, and source 1, the
  // oldest, is the one dropped to keep ten.
  for (int source = 1; source <= 11; ++source) firm.ChangeBrandReputation(0.001f, source);
  ASSERT_EQ(firm.m_reputationHistory.size(), 10u);
  EXPECT_EQ(firm.m_reputationHistory.front().a_brandObjInfoID, 11);
  EXPECT_EQ(firm.m_reputationHistory.back().a_brandObjInfoID, 2);

  FirmStack same;
  // The same source twice in one month merges into a single entry: 0.1 + 0.2 = 0.3.
  same.ChangeBrandAwareness(0.1f, 4086);
  same.ChangeBrandAwareness(0.2f, 4086);
  ASSERT_EQ(same.m_awarenessHistory.size(), 1u);
  EXPECT_FLOAT_EQ(same.m_awarenessHistory.front().a_brandChange, 0.3f);
}

TEST(FirmRecordTest, MonthEndDecaysTheBrandThenMarksTheHoursOfAnOpenFirm) {
  const struct {
    const char* what;
    int open;
    int allowed;
    int worked;
    float reputation;  // after the 3 % decay of 0.25 (0.2425)
  } cases[] = {
      {"a quarter missed", 1, 100, 75, 0.2425f - 0.05f},
      {"every hour worked", 1, 100, 100, 0.2425f + 0.036f},
      {"no hours allowed", 1, 0, 0, 0.2425f},
      {"closed", 0, 100, 75, 0.2425f},
  };
  for (const auto& c : cases) {
    FirmStack firm;
    firm.a_openState = c.open;
    // The allowed and worked hours are split over two jobs so that the review works on their
    // totals. For 100 allowed and 75 worked, job 5 gets 50/37 and job 6 gets 50/38.
    firm.m_jobs[5] = MakeJob(5, 30002, c.allowed / 2, c.worked / 2, 0);
    firm.m_jobs[6] = MakeJob(6, 30003, c.allowed - c.allowed / 2, c.worked - c.worked / 2, 0);
    firm.EndOfMonth();
    EXPECT_NEAR(firm.m_brandReputation, c.reputation, 1e-6) << c.what;
    // An open firm's hours start again; a closed one keeps them.
    EXPECT_EQ(firm.m_jobs[5].a_jobHoursAllowed, c.open ? 0 : c.allowed / 2) << c.what;
  }
}

TEST(FirmRecordTest, AnAwarenessGainIsDampedByTheAwarenessWonAndALossIsWhole) {
  const struct {
    float awareness;
    float change;
    float pending;
  } cases[] = {{0.5f, 0.1f, 0.0625f}, {2.0f, 0.1f, 0.0f}, {0.0f, 0.1f, 0.1f}, {1.0f, -0.1f, -0.1f}};
  for (const auto& c : cases) {
    FirmM firms;
    firms.m_firms[3].a_firmID = 3;
    firms.m_firms[3].m_brandAwareness = c.awareness;
    firms.AddAwarenessChange(3, 7, c.change);
    // The call for firm 4 must not create a map entry as a side effect; the count check below
    // proves it.
    firms.AddAwarenessChange(4, 7, c.change);  // no such firm: nothing
    EXPECT_FLOAT_EQ(firms.m_firms[3].m_pendingAwarenessChanges[7], c.pending) << c.awareness;
    EXPECT_EQ(firms.m_firms.count(4), 0u);
  }
}

TEST(FirmRecordTest, AnActivitySwitchedOnTwiceIsListedAndPaidForOnce) {
  FirmM firms;
  firms.m_firms[3].a_firmID = 3;
  // Switching 4531 on a second time leaves one listing, so the two records seen afterwards are
  // 4531 and 4532.
  firms.SetFirmActivity(3, 4531, 1);
  firms.SetFirmActivity(3, 4531, 1);
  firms.SetFirmActivity(3, 4532, 1);
  EXPECT_EQ(firms.m_firms[3].m_activities.size(), 2u);
  EXPECT_TRUE(firms.FirmHasActivity(3, 4531));
  // A state other than 0 or 1 leaves the activity as it was; only the following 0 removes it.
  firms.SetFirmActivity(3, 4531, 7);  // neither on nor off
  firms.SetFirmActivity(3, 4531, 0);
  EXPECT_FALSE(firms.FirmHasActivity(3, 4531));
  EXPECT_TRUE(firms.FirmHasActivity(3, 4532));
  // An unknown firm id creates no record.
  firms.SetFirmActivity(8, 4531, 1);
  EXPECT_EQ(firms.m_firms.count(8), 0u);
}

TEST(FirmRecordTest, SetUpNeedsPremisesAndABusinessTypeAndAnUnknownFirmCountsAsSetUp) {
  FirmM firms;
  firms.m_firms[1].a_houseStackID = 5;                                  // no business
  firms.m_firms[2].a_businessObjInfoID = 32001;                         // no premises
  firms.m_firms[3].a_houseStackID = 5;
  firms.m_firms[3].a_businessObjInfoID = 32001;
  EXPECT_FALSE(firms.IsFirmSetUp(1));
  EXPECT_FALSE(firms.IsFirmSetUp(2));
  EXPECT_TRUE(firms.IsFirmSetUp(3));
  // Firm 4 does not exist and still counts as set up.
  EXPECT_TRUE(firms.IsFirmSetUp(4));
  // All three stored firms have the default a_openState of 0, so all are listed as closed, in
  // ascending id order, whether set up or not.
  EXPECT_EQ(firms.GetClosedFirmIDs(), (std::vector<int>{1, 2, 3}));
}

TEST(FirmRecordTest, ARemovedFirmLeavesTheLookupsAndKeepsItsBooksAmongTheRemoved) {
  FirmM firms;
  firms.m_firms[3].a_firmID = 3;
  firms.m_firms[3].a_firmName = "Eel & Sons";
  // An unknown id leaves the map as it was.
  firms.RemoveFirm(99);
  EXPECT_EQ(firms.m_firms.size(), 1u);
  firms.RemoveFirm(3);
  // After removal, the lookup returns a default record with id 0, while the full record, name
  // included, is kept among the removed.
  EXPECT_EQ(firms.GetFirm(3).a_firmID, 0);
  ASSERT_EQ(firms.m_removedFirms.count(3), 1u);
  EXPECT_EQ(firms.m_removedFirms[3].a_firmName, "Eel & Sons");
}

TEST(FirmRecordTest, TypedNamesLoseTheirColourMarkup) {
  FirmM firms;
  firms.m_firms[3].a_firmID = 3;
  // Each @…@ marker is stripped, and the spaces between the words stay.
  firms.SetFirmName(3, "@RED@Eel @GREEN@House");
  EXPECT_EQ(firms.m_firms[3].a_firmName, "Eel House");
}

TEST(FirmRecordTest, AnAssetUnderAKeyTheFirmHoldsReplacesTheOldOne) {
  FirmM firms;
  firms.m_firms[3].a_firmID = 3;
  AssetStack kiln;
  kiln.a_propertyID = 40;
  kiln.a_objInfo = ObjInfo(20401);
  // Assets are keyed by a_propertyID (40 here). The second add under the same key overwrites the
  // first rather than adding a second entry.
  firms.AddAssetToFirm(3, kiln);
  kiln.a_objInfo = ObjInfo(20402);
  firms.AddAssetToFirm(3, kiln);
  ASSERT_EQ(firms.m_firms[3].m_stock.m_assets.size(), 1u);
  EXPECT_EQ(firms.m_firms[3].m_stock.m_assets[40].a_objInfo.a_objInfoID, 20402);
}

// Versions compare by whole ten-thousandths, so 0.5299 read as a float is
// "at most 0.5299" and 0.53 is not.
TEST(FirmRecordTest, SavesUpToVersion5299TakeTheMonthsSupplyHoursAsTaken) {
  const struct {
    float version;
    bool taken;
  } cases[] = {{0.0001f, true}, {0.5298f, true}, {0.5299f, true}, {0.53f, false}, {0.5301f, false}, {1.2f, false}};
  for (const auto& c : cases) {
    FirmM firms;
    firms.m_firms[3].a_firmID = 3;
    firms.m_firms[4].a_firmID = 4;
    // The version alone decides the mark, and both firms receive the same value.
    firms.InitFirmsOnLoadFromVersion(c.version);
    EXPECT_EQ(firms.m_firms[3].m_isAutoSupplyHoursTaken, c.taken) << c.version;
    EXPECT_EQ(firms.m_firms[4].m_isAutoSupplyHoursTaken, c.taken) << c.version;
  }
}

TEST(FirmRecordTest, TheManagerSavesItsFirmsTheRemovedOnesAndTheApplicants) {
  FirmM firms;
  FirmStack& firm = firms.m_firms[3];
  firm.a_firmID = 3;
  firm.m_jobs[5] = MakeJob(5, 30002, 10, 4);
  firm.m_activities.push_back(ObjInfo(4531));
  firm.ChangeBrandReputation(0.1f, 4051);
  firm.m_pendingIncome[2517] = 1234;
  firm.m_isAutoSupplyHoursTaken = true;
  firms.m_removedFirms[2].a_firmName = "Old Eel";
  StaffStack applicant;
  applicant.a_charID = 17;
  firms.m_applicants[3][30002].push_back(applicant);
  std::stringstream stream;
  {
    // The output archive lives in its own block so that it is destroyed, and finishes its writing,
    // before the input archive reads the same stream.
    boost::archive::text_oarchive out(stream);
    out << firms;
  }
  // A default-constructed manager is filled entirely from the stream. Each check below covers one
  // saved part: jobs, activities, reputation history, pending income, the supply-hours mark,
  // removed firms and applicants.
  FirmM loaded;
  {
    boost::archive::text_iarchive in(stream);
    in >> loaded;
  }
  const FirmStack& back = loaded.m_firms.at(3);
  EXPECT_EQ(back.m_jobs.at(5).a_jobHoursWorked, 4);
  EXPECT_EQ(back.m_activities.size(), 1u);
  EXPECT_EQ(back.m_reputationHistory.size(), 1u);
  EXPECT_EQ(back.m_pendingIncome.at(2517), 1234);
  EXPECT_TRUE(back.m_isAutoSupplyHoursTaken);
  EXPECT_EQ(loaded.m_removedFirms.at(2).a_firmName, "Old Eel");
  EXPECT_EQ(loaded.m_applicants.at(3).at(30002).front().a_charID, 17);
}

}  // namespace
