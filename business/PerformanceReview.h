#pragma once
// A yearly job review as the player sees it: the numbers that decide it and
// the three answers with the reasons that refuse them. Worked out once when
// the review is shown, so an answer applies what the player read.
#include <list>
#include <string>

#include "actions/ActionProblem.h"
#include "business/JobStack.h"

// The answers, under the keys the review's choice rows use.
inline constexpr const char* kReviewCompliment = "schmooze";
inline constexpr const char* kReviewBonus = "acceptBonus";
inline constexpr const char* kReviewRaise = "requestRaise";

// What each answer does to the job's performance.
inline constexpr float kReviewComplimentChange = 0.1f;
inline constexpr float kReviewBonusChange = -0.2f;
inline constexpr float kReviewRaiseChange = -0.4f;

// The money of a review: a year's pay times the bonus rate, and the wage
// raised by the raise rate, both cut to the cent. The rates are held in
// single precision.
struct ReviewMoney {
  float bonusRate = 0.0f;
  float raiseRate = 0.0f;
  long long bonusCents = 0;
  long long newWageCents = 0;
};

// Which answers the job's standing refuses.
struct ReviewRefusals {
  bool bonusTooLow = false;
  bool raiseTooLow = false;
  bool raiseOverpaid = false;
};

struct PerformanceReview {
  int personID = 0;
  int jobID = 0;
  int jobRecordID = 0;
  bool reviewedThisMonth = false;
  float performance = 0.0f;
  float minimumPerformance = 0.0f;
  float payRatio = 1.0f;
  long long agreedPayCents = 0;
  ReviewMoney money;
  std::list<ActionProblem> bonusProblems;
  std::list<ActionProblem> raiseProblems;

  // The terms of a wage and its monthly hours when the job's industry grows
  // by g (weighted growth times 8): rates (1 + g) x 6 % and 8 %, at least
  // 0.5 %.
  static ReviewMoney PriceReview(long long agreedPayCents, int monthlyHours, double industryFactor);
  // An answer is refused while performance after it would not stay above
  // the minimum, and a raise too while the pay is above 1.1 of what is
  // expected.
  static ReviewRefusals Refusals(float performance, float minimumPerformance, float payRatio);
  // The reasons that refuse the answer of the key; none for an unknown key.
  const std::list<ActionProblem>& ProblemsOf(const std::string& choice) const;
  // The figures of the review as the job keeps them, held in the month given.
  static JobReviewOffer Offer(const PerformanceReview& review, int month);
};
