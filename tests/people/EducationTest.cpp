// Education: study hours, enrolling with a fee or a loan (and refusals that
// cost nothing), performance month by month to completion or expulsion,
// follow-up enrolments and the school warning.
#include <gtest/gtest.h>

#include "actions/AutoPlay.h"
#include "core/XMLSheets.h"
#include "finance/PFM.h"
#include "tests/people/LifeFixture.h"
#include "tests/support/FakeUserStats.h"
#include "world/AchieveM.h"
#include "world/Counter.h"
#include "world/MoodM.h"

namespace {

// Builds on LifeTest's household and bundle; NextMonth moves the clock before the monthly step, as
// a passing month does.
class EducationTest : public LifeTest {
 protected:
  // The monthly steps of education with the clock a month further each time.
  void NextMonth(Experience& experience) {
    ++Clock().months;
    experience.MonthlyEducation();
  }
  static std::list<ActionProblem> NoProblems() { return {}; }
};

TEST_F(EducationTest, StudyHoursOfARecord) {
  StartLife();
  const struct {
    int education, required, maximum;
  } cases[] = {{45901, 120, 240}, {45902, 10, 20}, {45002, 60, 120}, {45999, 120, 240}};
  for (const auto& c : cases) {
    const XMLInfo record = Sheets().GetEduInfo(false, ObjInfo(c.education));
    EXPECT_EQ(GetMaxStudyHours(record, false), c.required) << c.education;
    EXPECT_EQ(GetMaxStudyHours(record, true), c.maximum) << c.education;
  }
}

// Enrols at site 77, position 123. The 10000-cent fee is paid from cash, a note is logged, mood 7
// rises to 20, and an auto-play entry linked to the enrolment id is added.
TEST_F(EducationTest, ACourseStudiedAtTheRequiredHoursCompletesWithHalfMarks) {
  StartLife();
  const auto person = AddMember(1, 300, "Ada", "Reed");
  Experience& experience = person->m_experience;
  PFM& pfm = *Bundle().a_pfm;
  const long long cash = pfm.m_cashAmtCents;
  std::list<ActionProblem> problems;
  const EduStack enrolment = experience.EnrolInEducation(45901, 77, 123, problems);
  EXPECT_TRUE(problems.empty());
  ASSERT_GT(enrolment.a_eduID, 0);
  EXPECT_EQ(enrolment.a_eduEnrolMonth, Clock().GetTotalMonth());
  EXPECT_EQ(pfm.m_cashAmtCents, cash - 10000);  // the fee
  EXPECT_TRUE(HasNote("Ada Reed has enrolled in Test course."));
  EXPECT_EQ(Bundle().a_moodM->GetMood(7), 20.0f);
  EXPECT_TRUE(experience.IsEnrolledIn(45901));
  EXPECT_EQ(experience.GetEnrolmentsAtSite(77).size(), 1u);
  EXPECT_TRUE(People().IsAnyoneEnrolledAtSite(77));
  EXPECT_FALSE(People().IsAnyoneEnrolledAtSite(78));
  ASSERT_EQ(People().m_autoPlay->m_personToAutoStacks[person->m_objectID].size(), 1u);
  EXPECT_EQ(People().m_autoPlay->m_personToAutoStacks[person->m_objectID].front().a_relatedFinID, enrolment.a_eduID);

  // This runs in the enrolment month, so no performance is counted yet.
  experience.MonthlyEducation();  // the month of enrolment moves nothing
  for (int month = 1; month <= 12; ++month) {
    SCOPED_TRACE(month);
    ASSERT_TRUE(experience.IsEnrolledIn(45901));
    // Studying exactly the required 120 hours each month keeps performance at 0.5. After twelve
    // months the course completes with 50%, a balance of 500, status 12902, mood 4 at 24, the
    // completion stat, and the auto-play entry gone.
    experience.m_enrolments.at(enrolment.a_eduID).m_eduTicksCompleted = 120;
    NextMonth(experience);
    if (month < 12) {
      EXPECT_EQ(experience.m_enrolments.at(enrolment.a_eduID).m_eduPerformance, 0.5f);
    }
  }
  EXPECT_FALSE(experience.IsEnrolled());
  EXPECT_EQ(experience.GetXPBook().GetBalance(45901), 500);
  EXPECT_TRUE(HasNote("Ada Reed has completed Test course with 50.00%."));
  EXPECT_EQ(experience.GetStatusLevel(12902), 1);  // its status on completion
  EXPECT_EQ(Bundle().a_moodM->GetMood(4), 24.0f);
  EXPECT_EQ(Bundle().a_achieveM->m_pendingStats["stat_edu_complete"], 1);
  EXPECT_TRUE(People().m_autoPlay->m_personToAutoStacks[person->m_objectID].empty());
}

TEST_F(EducationTest, NoStudyIsAWarningAndThenExpulsion) {
  StartLife();
  const auto person = AddMember(1, 300, "Ada", "Reed");
  Experience& experience = person->m_experience;
  std::list<ActionProblem> problems;
  const int id = experience.EnrolInEducation(45901, 77, 123, problems).a_eduID;
  experience.MonthlyEducation();
  // Clearing the issues lets the notice counts below start from zero.
  People().m_issues.clear();
  NextMonth(experience);
  // With no study, performance falls by 1/6 each month: 0.5, 1/3, 1/6. The warning comes only at
  // 1/6, and the next month reaches 0 and expels with no XP.
  EXPECT_FLOAT_EQ(experience.m_enrolments.at(id).m_eduPerformance, 1.0f / 3.0f);
  EXPECT_EQ(NoticesWith("falling behind"), 0u);
  NextMonth(experience);
  EXPECT_FLOAT_EQ(experience.m_enrolments.at(id).m_eduPerformance, 1.0f / 6.0f);
  ASSERT_EQ(NoticesWith("falling behind"), 1u);
  const IssueStack& warning = People().m_issues.back();
  EXPECT_EQ(warning.a_issueImage, "UIIconEducationStudy");
  EXPECT_EQ(warning.a_issueTabToOpen, "TabCurrentEducations");
  EXPECT_EQ(warning.a_issueSiteID, 77);
  EXPECT_EQ(warning.a_issueTooltip, "Performance: 16.67%");
  NextMonth(experience);
  EXPECT_FALSE(experience.IsEnrolled());
  EXPECT_EQ(NoticesWith("has been expelled from Test course"), 1u);
  EXPECT_EQ(experience.GetXPBook().GetBalance(45901), 0);
}

// Above the required 120 hours, performance rises by up to 1/12 at the 240 maximum, with 180
// giving half that. Below it, the fall is twice as steep: 60 hours costs 1/12.
TEST_F(EducationTest, MoreStudyRaisesPerformanceAndMaximumStudyByAMonthsShare) {
  StartLife();
  Experience& experience = AddMember(1, 300)->m_experience;
  std::list<ActionProblem> problems;
  const int id = experience.EnrolInEducation(45901, 0, -1, problems).a_eduID;
  const struct {
    int hours;
    float performance;
  } months[] = {{240, 0.5f + 1.0f / 12.0f}, {180, 0.5f + 1.0f / 12.0f + 0.5f / 12.0f}, {60, 0.5f + 0.5f / 12.0f}};
  for (const auto& month : months) {
    experience.m_enrolments.at(id).m_eduTicksCompleted = month.hours;
    NextMonth(experience);
    EXPECT_FLOAT_EQ(experience.m_enrolments.at(id).m_eduPerformance, month.performance) << month.hours;
    // Studied hours are reset to 0 after each month is counted.
    EXPECT_EQ(experience.m_enrolments.at(id).m_eduTicksCompleted, 0);
  }
}

TEST_F(EducationTest, ARefusedEnrolmentPaysNothingAndBooksNoLoan) {
  StartLife();
  const auto person = AddMember(1, 300);
  Experience& experience = person->m_experience;
  PFM& pfm = *Bundle().a_pfm;
  std::list<ActionProblem> problems;
  ASSERT_GT(experience.EnrolInEducation(45901, 0, -1, problems).a_eduID, 0);
  const long long cash = pfm.m_cashAmtCents;
  const std::size_t debts = pfm.m_debtInvM.m_debts.size();

  // Twice in the same course, with a loan waiting.
  pfm.m_debtInvM.m_pendingEducationLoan.a_instrumentObjInfoID = 70108;
  EXPECT_EQ(experience.EnrolInEducation(45901, 0, -1, problems).a_eduID, 0);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems.front().a_problemString, "Already enrolled in this course.");
  EXPECT_TRUE(HasNote("Already enrolled in this course."));
  EXPECT_EQ(pfm.m_debtInvM.m_debts.size(), debts);
  EXPECT_EQ(pfm.m_cashAmtCents, cash);
  EXPECT_EQ(pfm.m_debtInvM.m_pendingEducationLoan.a_instrumentObjInfoID, 70108);
  EXPECT_EQ(experience.m_educationLoansTaken, 0);
  // The pending loan is reset so the later refusals cannot be paid by it.
  pfm.m_debtInvM.m_pendingEducationLoan = Instrument{};

  // A course for those in a job the person does not hold.
  problems.clear();
  EXPECT_EQ(experience.EnrolInEducation(45111, 0, -1, problems).a_eduID, 0);
  EXPECT_EQ(problems.size(), 1u);
  EXPECT_EQ(pfm.m_cashAmtCents, cash);
  // Too little money.
  problems.clear();
  // 5000 cents is below this course's price; after each refusal the single first enrolment is
  // still the only one.
  pfm.m_cashAmtCents = 5000;
  EXPECT_EQ(experience.EnrolInEducation(45201, 0, -1, problems).a_eduID, 0);
  EXPECT_EQ(problems.front().a_problemString, "Not enough money.");
  EXPECT_EQ(pfm.m_cashAmtCents, 5000);
  EXPECT_EQ(experience.m_enrolments.size(), 1u);
}

TEST_F(EducationTest, AWaitingLoanPaysForTheCourse) {
  StartLife();
  FakeUserStats steam;
  // Steam must be active with fake user stats attached for the loan achievement to be unlocked.
  m_options.a_steamActive = 1;
  Bundle().a_achieveM->SetUserStats(&steam);
  Experience& experience = AddMember(1, 300)->m_experience;
  PFM& pfm = *Bundle().a_pfm;
  pfm.m_cashAmtCents = 100;  // the loan, not the cash, pays
  Instrument& pending = pfm.m_debtInvM.m_pendingEducationLoan;
  pending.a_instrumentObjInfoID = 70108;
  pending.a_instalmentType = 1;
  const std::size_t debts = pfm.m_debtInvM.m_debts.size();
  std::list<ActionProblem> problems;
  ASSERT_GT(experience.EnrolInEducation(45201, 0, -1, problems).a_eduID, 0);
  EXPECT_EQ(pfm.m_cashAmtCents, 100);
  ASSERT_EQ(pfm.m_debtInvM.m_debts.size(), debts + 1);
  const Instrument& loan = pfm.m_debtInvM.m_debts.rbegin()->second;
  // The loan covers the 120000-cent price, starts repaying after 24 months and runs 120 months;
  // the pending loan is cleared and the loan count rises to 1.
  EXPECT_EQ(loan.a_instrumentPrinciple, 120000);
  EXPECT_EQ(loan.a_instrumentDelayStartMonths, 24);
  EXPECT_EQ(loan.a_instrumentTotalMonths, 120);
  EXPECT_EQ(loan.a_instrumentObjInfoID, 70108);
  EXPECT_EQ(pending.a_instrumentObjInfoID, 0);
  EXPECT_EQ(experience.m_educationLoansTaken, 1);
  EXPECT_EQ(steam.unlocked.count("ach_edu_loan"), 1u);
  // The fake stats live on this test's stack, so they are detached before they go out of scope.
  Bundle().a_achieveM->SetUserStats(nullptr);
}

TEST_F(EducationTest, CompletingASchoolEntersTheNextOne) {
  StartLife();
  const auto child = AddMember(2, 5 * 12, "Bo", "Reed");
  Experience& experience = child->m_experience;
  std::list<ActionProblem> problems;
  experience.EnrolInEducation(45002, 31, 620, problems);
  // With faster XP the school completes at the next monthly step, and the child moves on to 45001
  // at the same site and position.
  m_options.a_fasterXP = true;  // every enrolment completes at the next step
  People().m_issues.clear();
  NextMonth(experience);
  ASSERT_EQ(experience.m_enrolments.size(), 1u);
  const EduStack& next = experience.m_enrolments.begin()->second;
  EXPECT_EQ(next.a_eduObjInfoID, 45001);
  EXPECT_EQ(next.a_eduSiteID, 31);
  EXPECT_EQ(next.a_eduSiteIntPos, 620);
  EXPECT_EQ(NoticesWith("Bo Reed goes on to Marsh primary school."), 1u);
  // Nothing was studied: 0.5 - 2/24 of performance, as whole points.
  EXPECT_EQ(experience.GetXPBook().GetBalance(45002), 416);
}

TEST_F(EducationTest, ACourseWithoutALengthMovesAWholeStepAMonth) {
  StartLife();
  Experience& experience = AddMember(1, 300)->m_experience;
  std::list<ActionProblem> problems;
  // 45902 has no length, so one month counts as the whole course: half the 10 hours gives -0.5 and
  // a warning, while the full 10 hours completes with 500.
  const int failing = experience.EnrolInEducation(45902, 0, -1, problems).a_eduID;
  experience.m_enrolments.at(failing).m_eduTicksCompleted = 5;  // half the hours
  NextMonth(experience);
  EXPECT_FLOAT_EQ(experience.m_enrolments.at(failing).m_eduPerformance, -0.5f);
  EXPECT_EQ(NoticesWith("falling behind in Test crash course"), 1u);
  experience.QuitEducation(failing);

  const int passing = experience.EnrolInEducation(45902, 0, -1, problems).a_eduID;
  experience.m_enrolments.at(passing).m_eduTicksCompleted = 10;
  NextMonth(experience);
  EXPECT_FALSE(experience.IsEnrolled());
  EXPECT_EQ(experience.GetXPBook().GetBalance(45902), 500);
}

TEST_F(EducationTest, SchoolAgeWithoutASchoolIsNoticedOnceAYear) {
  StartLife();
  const auto child = AddMember(2, 6 * 12, "Bo", "Reed");
  Experience& experience = child->m_experience;
  People().m_issues.clear();
  const struct {
    int age;
    std::size_t warnings;
  } months[] = {{72, 1}, {73, 1}, {83, 1}, {84, 2}, {15 * 12, 3}, {16 * 12, 3}};
  for (const auto& month : months) {
    child->m_charStack.a_ageMonths = month.age;
    experience.MonthlyEducation();
    EXPECT_EQ(NoticesWith("is of school age but goes to no school"), month.warnings) << month.age;
  }
  // Enrolled children are not warned.
  const auto pupil = AddMember(1, 8 * 12, "Cy", "Reed");
  std::list<ActionProblem> problems;
  pupil->m_experience.EnrolInEducation(45001, 0, -1, problems);
  pupil->m_experience.MonthlyEducation();
  EXPECT_EQ(NoticesWith("Cy Reed is of school age"), 0u);
}

TEST_F(EducationTest, QuittingRemovesTheEnrolmentAndItsStudyCandidate) {
  StartLife();
  const auto person = AddMember(1, 300);
  Experience& experience = person->m_experience;
  std::list<ActionProblem> problems;
  const int id = experience.EnrolInEducation(45101, 5, 9, problems).a_eduID;
  // An unknown enrolment id leaves everything as it was.
  experience.QuitEducation(id + 1000);  // unknown: nothing
  EXPECT_TRUE(experience.IsEnrolledIn(45101));
  experience.QuitEducation(id);
  EXPECT_FALSE(experience.IsEnrolled());
  // Quitting also removes the auto-play entry that enrolling added.
  EXPECT_TRUE(People().m_autoPlay->m_personToAutoStacks[person->m_objectID].empty());
}

}  // namespace
