// The yearly job review's numbers, what refuses its answers, and the answer
// the player gives.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "business/PerformanceReview.h"
#include "finance/MoneyType.h"
#include "finance/PFM.h"
#include "people/NotesM.h"
#include "tests/business/JobsFixture.h"
#include "world/Counter.h"
#include "world/GameData.h"

namespace job_review_test {

TEST(PerformanceReviewTerms, BonusAndRaiseFollowTheIndustryAndAreCutToTheCent) {
  const struct {
    long long pay;
    int hours;
    double g;
    double bonusRate, raiseRate;
    long long bonus, wage;
  } cases[] = {
      // 20.00 an hour, 160 hours: a year's pay is 38,400.00 and its bonus
      // 2,304.00; the raise rate held as a float lies just below 0.08, so
      // 20.00 raised is 21.59, not 21.60.
      {2000, 160, 0.0, 0.06, 0.08, 230400, 2159},
      // A collapsed industry: both rates at least 0.5 %, a float just below it.
      {2000, 160, -1.0, 0.005, 0.005, 19200, 2009},
      {2000, 160, -2.0, 0.005, 0.005, 19200, 2009},
      {2000, 160, 0.5, 0.09, 0.12, 345600, 2239},
      {1999, 170, 0.0, 0.06, 0.08, 244677, 2158},  // 244,677.59 and 2,158.92, cut
      {0, 160, 0.0, 0.06, 0.08, 0, 0},              // no pay, no money
      {2000, 0, 0.0, 0.06, 0.08, 0, 2159},
      {50000, 200, 0.0, 0.06, 0.08, 7200000, 53999},  // 500.00 an hour: 1,200,000.00 a year
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.pay) + " " + std::to_string(c.hours) + " " + std::to_string(c.g));
    const ReviewMoney money = PerformanceReview::PriceReview(c.pay, c.hours, c.g);
    EXPECT_FLOAT_EQ(money.bonusRate, static_cast<float>(c.bonusRate));
    EXPECT_FLOAT_EQ(money.raiseRate, static_cast<float>(c.raiseRate));
    EXPECT_EQ(money.bonusCents, c.bonus);
    EXPECT_EQ(money.newWageCents, c.wage);
  }
}

TEST(PerformanceReviewTerms, AnAnswerIsRefusedWhenItWouldNotLeavePerformanceAboveTheMinimum) {
  // Computed in float so it matches exactly what performance minus the bonus cost gives for 0.7.
  const float justAbove = 0.7f - 0.2f;  // the bonus leaves exactly the minimum
  const struct {
    const char* name;
    float performance, minimum, payRatio;
    bool bonusLow, raiseLow, overpaid;
  } cases[] = {
      {"well above", 1.0f, 0.5f, 1.0f, false, false, false},
      {"a quarter above", 0.75f, 0.5f, 1.0f, false, true, false},
      {"an eighth above", 0.625f, 0.5f, 1.0f, true, true, false},
      {"exactly 0.2 above", 0.7f, justAbove, 1.0f, true, true, false},
      {"a float more than 0.2 above", 0.7f, std::nextafter(justAbove, 0.0f), 1.0f, false, true, false},
      {"the float nearest 1.1 is above 1.1", 1.0f, 0.5f, 1.1f, false, false, true},
      {"the float below it is not", 1.0f, 0.5f, std::nextafter(1.1f, 0.0f), false, false, false},
      {"both reasons", 0.6f, 0.5f, 1.5f, true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ReviewRefusals refusals = PerformanceReview::Refusals(c.performance, c.minimum, c.payRatio);
    EXPECT_EQ(refusals.bonusTooLow, c.bonusLow);
    EXPECT_EQ(refusals.raiseTooLow, c.raiseLow);
    EXPECT_EQ(refusals.raiseOverpaid, c.overpaid);
  }
}

class JobReviewTest : public JobsTest {
 protected:
  // A job of 20.00 an hour and 160 hours, held for a year, its performance
  // that far above what it expects.
  JobStack& HoldForAYear(float aboveBase) {
    Clock().hours = 0;
    JobStack open = OpenJob(30901, 160);
    Jobs().StartJob(AdultID(), open);
    JobStack& held = Jobs().m_personJobs[AdultID()].back();
    // An agreed pay of 2000 and 160 hours make the review's money equal to PriceReview's first
    // case.
    held.a_jobAgreedPayCents = 2000;
    // Twelve worked months make the job due for its yearly review.
    held.a_jobWorkedMonths = 12;
    held.a_jobPerformance = Jobs().GetBasePerformance(held, m_adult->m_experience.m_experienceBook) + aboveBase;
    return held;
  }
  bool Noted(const std::string& text) {
    for (const NoteStack& note : Bundle().a_notesM->GetNotes()) {
      // Only an exact match of the whole translated note counts.
      if (note.a_noteString == text) return true;
    }
    return false;
  }
  std::string Name() { return m_adult->m_charStack.GetFullName(); }
};

TEST_F(JobReviewTest, TheReviewShowsTheJobsNumbersAndTheReasonsOfEachAnswer) {
  const struct {
    float above;
    std::size_t bonusReasons, raiseReasons;
  } cases[] = {{1.0f, 0, 0}, {0.3f, 0, 1}, {0.1f, 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.above);
    Jobs().m_personJobs.clear();
    const JobStack& job = HoldForAYear(c.above);
    const PerformanceReview review = Jobs().GetPerformanceReview(AdultID(), job);
    EXPECT_EQ(review.jobID, job.a_jobID);
    EXPECT_FLOAT_EQ(review.performance, job.a_jobPerformance);
    // The minimum reported by the review is the base performance the fixture measured from.
    EXPECT_FLOAT_EQ(review.minimumPerformance, job.a_jobPerformance - c.above);
    EXPECT_EQ(review.money.bonusCents, 230400);  // a neutral economy
    EXPECT_EQ(review.money.newWageCents, 2159);  // 20.00 raised by 8 % held as a float
    EXPECT_EQ(review.bonusProblems.size(), c.bonusReasons);
    EXPECT_EQ(review.raiseProblems.size(), c.raiseReasons);
    if (c.bonusReasons > 0) {
      EXPECT_EQ(review.bonusProblems.front().a_problemString, Sheets().Translate("performanceReviewTooLow"));
    }
    // The compliment never carries a refusal reason here.
    EXPECT_TRUE(review.ProblemsOf(kReviewCompliment).empty());
    EXPECT_FALSE(review.reviewedThisMonth);
  }
}

TEST_F(JobReviewTest, EachAnswerTradesPerformanceForItsMoneyOnceAMonth) {
  const struct {
    const char* choice;
    float change;
    long long wage, cash;
    std::string note;
  } cases[] = {
      {kReviewCompliment, 0.1f, 2000, 0, "performanceReviewIncreased"},
      {kReviewBonus, -0.2f, 2000, 230400, ""},
      {kReviewRaise, -0.4f, 2159, 0, "performanceReviewWageIncrease"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.choice);
    Jobs().m_personJobs.clear();
    JobStack& job = HoldForAYear(1.0f);
    const int jobID = job.a_jobID;
    const float before = job.a_jobPerformance;
    const PerformanceReview review = Jobs().GetPerformanceReview(AdultID(), job);
    // Cash and this month's wage income are captured before answering, so only the answer's money
    // is measured.
    const long long cash = Bundle().a_pfm->m_cashAmtCents;
    const long long wages =
        Bundle().a_pfm->m_statementBook.GetMonthPeriod(Clock().GetTotalMonth()).GetIncome(kMoneyTypeWages);
    EXPECT_TRUE(Jobs().AnswerPerformanceReview(review, c.choice));
    const JobStack after = Held(jobID);
    EXPECT_FLOAT_EQ(after.a_jobPerformance, before + c.change);
    EXPECT_EQ(after.a_jobAgreedPayCents, c.wage);
    // Any accepted answer records the current month as the review month; that is what blocks a
    // second answer.
    EXPECT_EQ(after.a_jobLastPerformanceReviewMonth, Clock().GetTotalMonth());
    EXPECT_EQ(Bundle().a_pfm->m_cashAmtCents - cash, c.cash);
    EXPECT_EQ(Bundle().a_pfm->m_statementBook.GetMonthPeriod(Clock().GetTotalMonth()).GetIncome(kMoneyTypeWages) -
                  wages,
              c.cash);
    // The compliment note fills only PERSONNAME. The raise note also fills NEWWAGE with the
    // formatted 2159, and the bonus case checks no note.
    if (c.note == "performanceReviewIncreased") {
      EXPECT_TRUE(Noted(Sheets().Translate(c.note, "PERSONNAME", Name())));
    } else if (!c.note.empty()) {
      EXPECT_TRUE(Noted(Sheets().Translate(c.note, "PERSONNAME", Name(), "NEWWAGE",
                                           Bundle().a_gameData->FormatMoney(2159, true, false))));
    }
    // Answered: a second answer this month, from another popup, changes nothing.
    EXPECT_FALSE(Jobs().AnswerPerformanceReview(review, c.choice));
    EXPECT_FLOAT_EQ(Held(jobID).a_jobPerformance, before + c.change);
    EXPECT_TRUE(Jobs().GetPerformanceReview(AdultID(), Held(jobID)).reviewedThisMonth);
  }
}

TEST_F(JobReviewTest, ARefusedAnswerOrAJobNoLongerHeldChangesNothing) {
  JobStack& job = HoldForAYear(0.1f);
  const int jobID = job.a_jobID;
  const float before = job.a_jobPerformance;
  const PerformanceReview review = Jobs().GetPerformanceReview(AdultID(), job);
  // With only 0.1 above base, the raise, the bonus and an unknown choice are all refused, and the
  // review month stays 0.
  EXPECT_FALSE(Jobs().AnswerPerformanceReview(review, kReviewRaise));
  EXPECT_FALSE(Jobs().AnswerPerformanceReview(review, kReviewBonus));
  EXPECT_FALSE(Jobs().AnswerPerformanceReview(review, "unknown"));
  EXPECT_FLOAT_EQ(Held(jobID).a_jobPerformance, before);
  EXPECT_EQ(Held(jobID).a_jobLastPerformanceReviewMonth, 0);
  // Quit since the review was shown: no raise, no note, no performance.
  JobStack raised = Held(jobID);
  // A copy with performance 1.0 higher gives a review with no refusals, so only the quit can stop
  // the raise.
  raised.a_jobPerformance = before + 1.0f;
  const PerformanceReview good = Jobs().GetPerformanceReview(AdultID(), raised);
  Jobs().QuitJob(AdultID(), jobID);
  const std::size_t notes = Bundle().a_notesM->GetNotes().size();
  EXPECT_FALSE(Jobs().AnswerPerformanceReview(good, kReviewRaise));
  // The refused answer after quitting must add no note.
  EXPECT_EQ(Bundle().a_notesM->GetNotes().size(), notes);
}

}  // namespace job_review_test
