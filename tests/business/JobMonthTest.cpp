// The month end of held jobs, the work and study hours of shifts, and the
// working past of made-up characters.
#include <gtest/gtest.h>

#include <algorithm>
#include <boost/filesystem.hpp>
#include <set>
#include <string>
#include <vector>

#include "actions/ActionM.h"
#include "actions/QuestM.h"
#include "core/XMLSheets.h"
#include "people/PeopleM.h"
#include "tests/business/JobsFixture.h"
#include "tests/save/OldPatchArchive.h"
#include "ui/framework/UI.h"
#include "ui/popups/UIPopup.h"
#include "world/Counter.h"

namespace {

class JobMonthTest : public JobsTest {
 protected:
  // A held job of the record with the hours worked and its performance a
  // given distance above (or below) what it expects.
  JobStack Hold(int jobInfoID, int allowed, int worked, float aboveBase, int type = kJobTypeFullTime) {
    // Hours are reset before the job is opened, so each held job starts from the same clock.
    Clock().hours = 0;
    JobStack job = OpenJob(jobInfoID, allowed, type);
    Jobs().StartJob(AdultID(), job);
    // StartJob appends to the person's list, so back() is the job just started. Hold returns a
    // copy, and later edits through m_personJobs don't reach it, which lets tests compare against
    // the starting values.
    JobStack& held = Jobs().m_personJobs[AdultID()].back();
    held.a_jobHoursWorked = worked;
    // Performance is set relative to GetBasePerformance on the adult's experience book, so
    // aboveBase is the margin over what the job expects. The firing test shows a margin of 0 is
    // kept and -0.01 is let go.
    held.a_jobPerformance = Jobs().GetBasePerformance(held, m_adult->m_experience.m_experienceBook) + aboveBase;
    return held;
  }
  std::vector<int> Quests() { return Bundle().a_questM->GetRequestedQuests(); }
  // A popup counts only while its parent is visible, so closed popups with the same ID don't
  // match.
  bool IsPopupOpen(const std::string& popupID) {
    for (const auto& [index, popup] : Bundle().a_ui->GetPopups()) {
      if (popup->IsUIParentVisible() && popup->m_popupID == popupID) return true;
    }
    return false;
  }
  void ClosePopups() {
    for (const auto& [index, popup] : Bundle().a_ui->GetPopups()) popup->ClosePopup();
  }
  // Counts every copy of the ID, so a quest requested twice gives 2 rather than 1.
  int QuestCount(int id) {
    const std::vector<int> quests = Quests();
    return static_cast<int>(std::count(quests.begin(), quests.end(), id));
  }
};

TEST_F(JobMonthTest, ShortHoursCostPerformanceWithANotice) {
  // 100 of 160 allowed hours worked, 1.0 above base so the shortfall can't also fire the holder.
  const JobStack job = Hold(30901, 160, 100, 1.0f);
  Jobs().m_personJobs[AdultID()][0].a_jobHoursOvertime = 30;  // unworked overtime costs nothing
  Jobs().EndOfMonth();
  const JobStack after = Held(job.a_jobID);
  // Sixty missed hours are expected to cost exactly 0.18 performance, with the unworked overtime
  // adding nothing.
  EXPECT_NEAR(after.a_jobPerformance, job.a_jobPerformance - 0.18f, 1e-5);
  EXPECT_EQ(NoticesWith("missed work hours"), 1u);
  EXPECT_EQ(QuestCount(kQuestWorkHoursShort), 1);
  EXPECT_EQ(after.a_jobWorkedMonths, 1);
  EXPECT_EQ(after.a_jobHoursWorked, 0);  // the new month's hours
  // A full month costs nothing.
  Jobs().m_personJobs[AdultID()][0].a_jobHoursWorked = 160;
  Jobs().EndOfMonth();
  // After a month with all 160 hours booked, performance must match the previous month's value.
  EXPECT_NEAR(Held(job.a_jobID).a_jobPerformance, after.a_jobPerformance, 1e-6);
}

TEST_F(JobMonthTest, AHolderBelowWhatTheJobExpectsIsFired) {
  // Both jobs get full hours, so only the performance margin decides which one is kept.
  const JobStack kept = Hold(30901, 160, 160, 0.0f);  // exactly the base: kept
  const JobStack poor = Hold(30902, 160, 160, -0.01f);
  const float happiness = m_adult->m_experience.m_happinessPoints;
  Jobs().EndOfMonth();
  EXPECT_EQ(Held(kept.a_jobID).a_jobID, kept.a_jobID);
  EXPECT_EQ(Held(poor.a_jobID).a_jobID, 0);
  EXPECT_EQ(NoticesWith("was let go as Test weigher"), 1u);
  // The notices' pictures are among the game's art.
  for (const IssueStack& issue : People().m_issues) {
    // Each issue's image name must resolve to a png under art/ui, relative to the working
    // directory.
    EXPECT_TRUE(boost::filesystem::exists("art/ui/" + issue.a_issueImage + ".png")) << issue.a_issueImage;
  }
  // Being let go is expected to lower the adult's happiness.
  EXPECT_LT(m_adult->m_experience.m_happinessPoints, happiness);
}

// Both jobs fall short by the same margin, yet only one is ended per month end.
TEST_F(JobMonthTest, TwoJobsFallingShortEndOneAMonth) {
  const JobStack first = Hold(30901, 160, 160, -0.1f);
  const JobStack second = Hold(30902, 160, 160, -0.1f);
  Jobs().EndOfMonth();
  EXPECT_EQ(Held(first.a_jobID).a_jobID, first.a_jobID);
  // The job started later is the one ended first; the earlier job goes at the next month end.
  EXPECT_EQ(Held(second.a_jobID).a_jobID, 0);  // the later one goes first
  Jobs().EndOfMonth();
  EXPECT_EQ(Held(first.a_jobID).a_jobID, 0);
}

TEST_F(JobMonthTest, AYearlyReviewAsksThePlayerAndChangesNothingUntilAnswered) {
  const JobStack job = Hold(30901, 160, 160, 0.5f);
  // The expected popup ID joins the adult ID and job ID with a single space after the fixed
  // prefix.
  const std::string popupID = "CreatePerformanceReviewPopup" + std::to_string(AdultID()) + " " +
                              std::to_string(job.a_jobID);
  for (int month = 1; month <= 24; ++month) {
    // EndOfMonth resets worked hours to 0, and a short month costs performance, so the hours are
    // restored before every month end.
    Jobs().m_personJobs[AdultID()][0].a_jobHoursWorked = 160;
    const float before = Held(job.a_jobID).a_jobPerformance;
    Jobs().EndOfMonth();
    EXPECT_EQ(Held(job.a_jobID).a_jobPerformance, before) << month;
    // Integer division gives the expected notice count: 0 for months 1–11, 1 for months 12–23, and
    // 2 at month 24.
    EXPECT_EQ(NoticesWith("performance review"), static_cast<std::size_t>(month / 12)) << month;
    const bool asked = month % 12 == 0;
    EXPECT_EQ(IsPopupOpen(popupID), asked) << month;
    // Closing the popup without answering keeps the next year's check limited to a new popup.
    if (asked) ClosePopups();
  }
  // The review popups were closed, never answered, so no review month was recorded.
  EXPECT_EQ(Held(job.a_jobID).a_jobLastPerformanceReviewMonth, 0);
  EXPECT_EQ(QuestCount(kQuestJobSettled), 1);  // at the fourth month end only
  // The first performance review issue must name the adult and the held job as its person and
  // property.
  const auto review = std::find_if(People().m_issues.begin(), People().m_issues.end(), [](const IssueStack& issue) {
    return issue.a_issueType == kIssuePerformanceReview;
  });
  ASSERT_NE(review, People().m_issues.end());
  EXPECT_EQ(review->a_issuePersonID, AdultID());
  EXPECT_EQ(review->a_issuePropertyID, job.a_jobID);
}

TEST_F(JobMonthTest, AHolderFiredInTheTwelfthMonthGetsNoReview) {
  const JobStack job = Hold(30901, 160, 160, -0.1f);
  // With eleven months already worked, this month end would be the twelfth, but the performance
  // below base fires the holder first.
  Jobs().m_personJobs[AdultID()][0].a_jobWorkedMonths = 11;
  Jobs().EndOfMonth();
  EXPECT_EQ(Held(job.a_jobID).a_jobID, 0);
  EXPECT_EQ(NoticesWith("performance review"), 0u);
}

TEST_F(JobMonthTest, CasualHoursAreDrawnAgainEachMonth) {
  // The casual job is held first, so it is index 0 in m_personJobs and the full-time job is index
  // 1.
  const JobStack job = Hold(30907, 80, 80, 1.0f, kJobTypeCasual);
  const JobStack full = Hold(30901, 160, 160, 1.0f);
  std::set<int> hours;
  for (int month = 0; month < 20; ++month) {
    // Each month books exactly the hours drawn for the casual job, and 160 for the full-time job.
    Jobs().m_personJobs[AdultID()][0].a_jobHoursWorked = Held(job.a_jobID).a_jobHoursAllowed;
    Jobs().m_personJobs[AdultID()][1].a_jobHoursWorked = 160;
    Jobs().EndOfMonth();
    const JobStack casual = Held(job.a_jobID);
    // Every draw must fall within 60 to 120 hours, and worked hours must start again at 0.
    EXPECT_GE(casual.a_jobHoursAllowed, 60);
    EXPECT_LE(casual.a_jobHoursAllowed, 120);
    EXPECT_EQ(casual.a_jobHoursWorked, 0);
    hours.insert(casual.a_jobHoursAllowed);
  }
  // More than two distinct values over twenty draws shows the casual hours are redrawn, while the
  // full-time job keeps 160.
  EXPECT_GT(hours.size(), 2u);
  EXPECT_EQ(Held(full.a_jobID).a_jobHoursAllowed, 160);
  EXPECT_TRUE(HasLineStartingWith(TakeLines(), "Casual job setting random hours: "));
}

// ---- Shifts ----

class ShiftTest : public JobMonthTest {
 protected:
  // A work shift of the held job at the front of the queue.
  void QueueShift(const JobStack& job, int ticks) {
    // The shift is pushed to the front, so it runs before anything else already queued.
    PlayerAction shift;
    shift.a_actionType = kActionWork;
    shift.a_actionObjInfoID = job.a_jobInfoID;
    shift.a_actionTagID = job.a_jobID;
    shift.a_actionTicks = ticks;
    m_adult->m_actionM.m_actions.push_front(shift);
  }
  // One UpdatePlayerActions call; the shift tests treat each call as one hour of work.
  void Tick() { m_adult->m_actionM.UpdatePlayerActions(); }
};

TEST_F(ShiftTest, AShiftIsPaidAndBookedHourByHour) {
  const JobStack job = Hold(30901, 160, 0, 1.0f);
  QueueShift(job, 3);
  for (int hour = 0; hour < 3; ++hour) Tick();
  EXPECT_EQ(Held(job.a_jobID).a_jobHoursWorked, 3);
  // Three hours accrue three times the agreed hourly pay, while m_workedThisMonth reads 1, not 3.
  EXPECT_EQ(m_adult->m_accruedWages, 3 * job.a_jobAgreedPayCents);
  EXPECT_EQ(m_adult->m_workedThisMonth, 1);
  // After its three ticks the work action must have left the front of the queue.
  EXPECT_TRUE(m_adult->m_actionM.m_actions.empty() ||
              m_adult->m_actionM.GetFrontAction().a_actionType != kActionWork);
}

TEST_F(ShiftTest, AShiftEndsAtOnceUnpaidWhenItCannotBeBooked) {
  const struct {
    const char* what;
    int type;
    int worked;
    const char* logged;
  } cases[] = {{"the month's hours used up", kJobTypeFullTime, 160, ""},
               {"a firm's job held as a city job", kJobTypeFirm, 0, "ERROR: JobType not accounted for: 4"},
               {"a type nobody knows", 9, 0, "ERROR: JobType not accounted for: 9"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Jobs and accrued wages are cleared so each case starts with a single fresh job and no pay.
    Jobs().m_personJobs.clear();
    m_adult->m_accruedWages = 0;
    const JobStack job = Hold(30901, 160, c.worked, 1.0f, c.type);
    m_adult->m_actionM.m_actions.clear();
    QueueShift(job, 8);
    // Drains earlier log lines so only this tick's output is checked.
    TakeLines();
    Tick();
    EXPECT_EQ(m_adult->m_accruedWages, 0);
    EXPECT_EQ(Held(job.a_jobID).a_jobHoursWorked, c.worked);
    EXPECT_TRUE(m_adult->m_actionM.m_actions.empty()) << "the shift still runs";
    const std::vector<std::string> lines = TakeLines();
    // The first case checks no log line; the other two expect the JobType error with the type
    // number.
    if (*c.logged) {
      EXPECT_TRUE(HasLineStartingWith(lines, c.logged));
    }
  }
}

TEST_F(ShiftTest, AShiftForAJobNotHeldLogsAndEnds) {
  // Job 4242 is built but never started, so the shift refers to a job the adult doesn't hold.
  QueueShift(MakeJobStack(4242, 30901, 0), 8);
  TakeLines();
  Tick();
  EXPECT_TRUE(HasLineStartingWith(TakeLines(), "ERROR: JobStack not found for ActionWork: 4242"));
  EXPECT_TRUE(m_adult->m_actionM.m_actions.empty());
  EXPECT_EQ(m_adult->m_accruedWages, 0);
}

TEST_F(ShiftTest, AStudyShiftWithoutItsEnrolmentEndsAtOnce) {
  PlayerAction shift;
  shift.a_actionType = kActionStudy;
  shift.a_actionObjInfoID = 45101;
  // No enrolment for this study is set up, so the shift is expected to leave the queue after one
  // tick.
  shift.a_actionTagID = 77;
  shift.a_actionTicks = 8;
  m_adult->m_actionM.m_actions.push_front(shift);
  Tick();
  EXPECT_TRUE(m_adult->m_actionM.m_actions.empty());
}

// ---- Starting experience ----

TEST_F(JobsTest, AStartingGrantIsAtLeast99AndACoursesFadeBooks99) {
  // The booked amount is points times multiplier, raised to at least 99. For example, 1000 × 0.5
  // books 500, while 10 × 0.5 = 5 and -300 × 0.8 both book 99.
  const struct {
    int points;
    float multiplier;
    long long booked;
  } cases[] = {{10, 0.5f, 99}, {1, 0.5f, 99}, {1000, 1.0f, 1000}, {1000, 0.5f, 500}, {-300, 0.8f, 99}, {-1, 0.5f, 99}};
  for (const auto& c : cases) {
    // Each case starts from a fresh book holding 1000 on ID 45001.
    IncomeSt book = Book(45001, 1000);
    Jobs().AddStartXP(book, 45001, c.points, c.multiplier);
    EXPECT_EQ(book.GetBalance(45001), 1000 + c.booked) << c.points << " x " << c.multiplier;
  }
}

TEST_F(JobsTest, AJobWithoutRequirementsGivesOnlyItsOwnExperience) {
  std::vector<ObjInfo> chain;
  int months = 0;
  // Ten years past working age: rate 0.5, up to 6000 x 1.25 x 0.5 points.
  const int age = (16 + 10) * 12;
  for (int n = 0; n < 20; ++n) {
    chain.clear();
    const IncomeSt book = Jobs().MakeJobExperience(age, Sheets().GetJobInfo(true, ObjInfo(30001)), chain, months, true);
    const auto balances = book.GetBalances();
    ASSERT_EQ(balances.size(), 1u);
    EXPECT_GE(book.GetBalance(30001), 99 + 99);  // the walk's own tenth and the years
    EXPECT_LE(book.GetBalance(30001), 3749 + 749);
    // The chain holds only the target job itself.
    EXPECT_EQ(chain.size(), 1u);
    EXPECT_EQ(chain[0].a_objInfoID, 30001);
  }
}

TEST_F(JobsTest, ACareerIsWalkedBackUntilTheCharacterQualifies) {
  for (int n = 0; n < 10; ++n) {
    std::vector<ObjInfo> chain;
    int months = 0;
    const IncomeSt book =
        Jobs().MakeJobExperience(40 * 12, Sheets().GetJobInfo(true, ObjInfo(30016)), chain, months, false);
    // The engineer needs the degree and six months as an assistant.
    EXPECT_GE(book.GetBalance(45301), 99);
    EXPECT_GE(book.GetBalance(30015), 99);
    ASSERT_GE(chain.size(), 2u);
    EXPECT_EQ(chain[0].a_objInfoID, 30016);
    // Earlier jobs never pay more than what they led to.
    long long cap = static_cast<long long>(Sheets().GetJobInfo(true, chain[0]).GetFloat("employment", "money"));
    for (const ObjInfo& step : chain) {
      const auto pay = static_cast<long long>(Sheets().GetJobInfo(true, step).GetFloat("employment", "money"));
      EXPECT_LE(pay, cap) << step.a_objInfoID;
      cap = pay;
    }
    // Walking back must account for some months of the character's past.
    EXPECT_GT(months, 0);
  }
}

TEST_F(JobsTest, AWalkThatNeverQualifiesGivesUpWithOneWarning) {
  // Twenty-one needs each worth a hundredth: twenty attempts never qualify.
  std::vector<ObjInfo> chain;
  int months = 0;
  TakeLines();
  Jobs().MakeJobExperience(30 * 12, Sheets().GetJobInfo(true, ObjInfo(30909)), chain, months, false);
  const std::vector<std::string> lines = TakeLines();
  // Exactly one warning is logged when the attempts run out.
  EXPECT_EQ(LinesStartingWith(lines, "WARNING: NUMTIMES Reached Zero").size(), 1u);
}

TEST_F(JobsTest, TheStartingHouseholdComesWithAWorkingPast) {
  // The new game's first member, 25: qualified by the past of a job it could
  // have held, the job itself counting 100 hours.
  const auto first = People().GetPerson(People().GetPersonIDs().front(), false);
  // The first ID in GetPersonIDs belongs to the new game's member, not the fixture's adult.
  ASSERT_NE(first, m_adult);
  const std::map<int, int>& qualified = first->m_charStack.a_startingQualifiedJobsAndActivities;
  ASSERT_FALSE(qualified.empty());
  // At least one qualified entry carries 100 hours.
  EXPECT_TRUE(std::any_of(qualified.begin(), qualified.end(), [](const auto& entry) { return entry.second == 100; }));
}

}  // namespace

namespace {

TEST(JobStackArchiveTest, AHeldJobKeepsItsTermsAndOlderSavesStillLoad) {
  JobStack job = MakeJobStack(8, 30001, 21005);
  job.a_jobType = kJobTypePartTime;
  job.a_jobPerformance = 0.61f;
  job.a_jobBasePayCents = 1500;
  job.a_jobAgreedPayCents = 1720;
  job.a_jobWorkedMonths = 13;
  job.a_jobDoable = 1;
  job.a_jobOutsourced = 1;
  job.m_appliedPersonIDs = {4, 9};
  job.a_jobLastPerformanceReviewMonth = 12;
  job.a_jobHoursAllowed = 96;
  job.a_jobHoursWorked = 40;
  // Every patch from 0 through kPatch is reloaded. The review month survives only from
  // kPatchReviewMonth on and reads 0 for older saves.
  for (int patch = 0; patch <= JobStack::kPatch; ++patch) {
    SCOPED_TRACE(patch);
    JobStack loaded;
    ASSERT_TRUE(ReloadAtPatch(job, patch, loaded));
    EXPECT_EQ(std::vector<long long>({loaded.a_jobType, loaded.a_jobBasePayCents, loaded.a_jobAgreedPayCents,
                                      loaded.a_jobWorkedMonths, loaded.a_jobDoable, loaded.a_jobOutsourced,
                                      loaded.a_jobHoursAllowed, loaded.a_jobHoursWorked}),
              std::vector<long long>({2, 1500, 1720, 13, 1, 1, 96, 40}));
    EXPECT_FLOAT_EQ(loaded.a_jobPerformance, 0.61f);
    EXPECT_EQ(loaded.m_appliedPersonIDs, (std::vector<int>{4, 9}));
    EXPECT_EQ(loaded.a_jobLastPerformanceReviewMonth, patch >= JobStack::kPatchReviewMonth ? 12 : 0);
  }
}

}  // namespace
