// The yearly job review: what each answer is worth, what refuses it, and the
// answer the player gives. The rates are held in single precision, as the
// review shows them, and the money is cut to the cent: 8 % held as a float
// lies just below 0.08, so a raise on 20.00 is 21.59.
#include <algorithm>
#include <cmath>

#include "business/JobM.h"
#include "business/PerformanceReview.h"
#include "core/CentsMath.h"
#include "core/DebugLog.h"
#include "core/XMLSheets.h"
#include "finance/EconomyM.h"
#include "finance/MoneyType.h"
#include "finance/PFM.h"
#include "people/NotesM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "world/GameData.h"

namespace job_review {

constexpr double kBonusRate = 0.06;
constexpr double kRaiseRate = 0.08;
constexpr float kLeastRate = 0.005f;
constexpr double kOverpaidRatio = 1.1;
constexpr double kIndustryWeight = 8.0;
constexpr int kMonthsInYear = 12;

// (1 + g) times the rate, worked in double and held as a float; at least
// the least rate.
float HeldRate(double industryFactor, double rate) {
  const float held = static_cast<float>((1.0 + industryFactor) * rate);
  return held < kLeastRate ? kLeastRate : held;
}

}  // namespace job_review

ReviewMoney PerformanceReview::PriceReview(long long agreedPayCents, int monthlyHours, double industryFactor) {
  using namespace job_review;
  ReviewMoney money;
  money.bonusRate = HeldRate(industryFactor, kBonusRate);
  money.raiseRate = HeldRate(industryFactor, kRaiseRate);
  // A year's pay in whole cents (in double, exact to 2^53 and never
  // overflowing), then a single-precision product with the bonus rate; the
  // new wage is a double product with the held raise rate.
  const double yearPay = static_cast<double>(agreedPayCents) * static_cast<double>(monthlyHours) * kMonthsInYear;
  money.bonusCents = TruncateCents(SingleCents(yearPay * static_cast<double>(money.bonusRate)));
  money.newWageCents =
      TruncateCents(static_cast<double>(agreedPayCents) * (1.0 + static_cast<double>(money.raiseRate)));
  return money;
}

ReviewRefusals PerformanceReview::Refusals(float performance, float minimumPerformance, float payRatio) {
  ReviewRefusals refusals;
  refusals.bonusTooLow = performance + kReviewBonusChange <= minimumPerformance;
  refusals.raiseTooLow = performance + kReviewRaiseChange <= minimumPerformance;
  refusals.raiseOverpaid = static_cast<double>(payRatio) > job_review::kOverpaidRatio;
  return refusals;
}

const std::list<ActionProblem>& PerformanceReview::ProblemsOf(const std::string& choice) const {
  static const std::list<ActionProblem> kNone;
  if (choice == kReviewBonus) return bonusProblems;
  if (choice == kReviewRaise) return raiseProblems;
  return kNone;
}

JobReviewOffer PerformanceReview::Offer(const PerformanceReview& review, int month) {
  JobReviewOffer offer;
  offer.a_month = month;
  offer.a_performance = review.performance;
  offer.a_minimumPerformance = review.minimumPerformance;
  offer.a_payRatio = review.payRatio;
  offer.a_agreedPayCents = review.agreedPayCents;
  offer.a_bonusRate = review.money.bonusRate;
  offer.a_raiseRate = review.money.raiseRate;
  offer.a_bonusCents = review.money.bonusCents;
  offer.a_newWageCents = review.money.newWageCents;
  return offer;
}

bool JobM::IsReviewOfferOpen(const JobStack& job) const {
  // Held at a month's end, it stands in the month after (its summary lists
  // it) until answered; the next year's review replaces it.
  const int month = job.m_reviewOffer.a_month;
  return month > 0 && month + 1 >= CurrentMonthIndex() && job.a_jobLastPerformanceReviewMonth < month;
}

PerformanceReview JobM::GetPerformanceReview(int personID, const JobStack& job) const {
  PerformanceReview review;
  review.personID = personID;
  review.jobID = job.a_jobID;
  review.jobRecordID = job.a_jobInfoID;
  review.performance = job.a_jobPerformance;
  review.agreedPayCents = job.a_jobAgreedPayCents;
  review.reviewedThisMonth = job.a_jobLastPerformanceReviewMonth >= CurrentMonthIndex();
  const auto person = m_infoGen.a_peopleM ? m_infoGen.a_peopleM->GetPerson(personID, false) : nullptr;
  if (!person || job.a_jobInfoID <= 0) return review;
  if (IsReviewOfferOpen(job)) {
    const JobReviewOffer& offer = job.m_reviewOffer;
    review.performance = offer.a_performance;
    review.agreedPayCents = offer.a_agreedPayCents;
    review.payRatio = offer.a_payRatio;
    review.minimumPerformance = offer.a_minimumPerformance;
    review.money = ReviewMoney{offer.a_bonusRate, offer.a_raiseRate, offer.a_bonusCents, offer.a_newWageCents};
  } else {
    const IncomeSt& experience = person->m_experience.m_experienceBook;
    review.payRatio = GetPayRatio(job.a_jobAgreedPayCents, experience, job.a_jobInfoID);
    DebugLogFloat("Performance review wageRatio of current wage", review.payRatio);
    review.minimumPerformance = GetBasePerformance(job, experience);
    const double industry =
        m_infoGen.a_economyM ? m_infoGen.a_economyM->GetIndustryModifier(job.a_jobInfoID, job_review::kIndustryWeight)
                             : 0.0;
    review.money = PerformanceReview::PriceReview(job.a_jobAgreedPayCents,
                                                  job.a_jobHoursAllowed + job.a_jobHoursOvertime, industry);
  }
  const ReviewRefusals refusals =
      PerformanceReview::Refusals(review.performance, review.minimumPerformance, review.payRatio);
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const auto reason = [sheets](const char* key) { return ActionProblem{sheets ? sheets->Translate(key) : key}; };
  if (refusals.bonusTooLow) review.bonusProblems.push_back(reason("performanceReviewTooLow"));
  if (refusals.raiseTooLow) review.raiseProblems.push_back(reason("performanceReviewTooLow"));
  if (refusals.raiseOverpaid) review.raiseProblems.push_back(reason("performanceReviewOverpaid"));
  return review;
}

bool JobM::AnswerPerformanceReview(const PerformanceReview& review, const std::string& choice) {
  JobStack* job = FindPersonJob(review.personID, review.jobID);
  // Quit, fired or already answered since the review was shown: nothing to answer.
  if (!job || job->a_jobLastPerformanceReviewMonth >= CurrentMonthIndex()) return false;
  const bool known = choice == kReviewCompliment || choice == kReviewBonus || choice == kReviewRaise;
  if (!known || !review.ProblemsOf(choice).empty()) return false;
  const auto person = m_infoGen.a_peopleM ? m_infoGen.a_peopleM->GetPerson(review.personID, false) : nullptr;
  if (person) ApplyReviewAnswer(*person, *job, review, choice);
  job->a_jobLastPerformanceReviewMonth = CurrentMonthIndex();
  return true;
}

void JobM::ApplyReviewAnswer(const Person& person, JobStack& job, const PerformanceReview& review,
                             const std::string& choice) {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  NotesM* notes = m_infoGen.a_notesM;
  const std::string name = person.m_charStack.GetFullName();
  if (choice == kReviewCompliment) {
    if (sheets && notes) notes->PushNote(2, sheets->Translate("performanceReviewIncreased", "PERSONNAME", name), "", "");
    job.a_jobPerformance += kReviewComplimentChange;
  } else if (choice == kReviewBonus) {
    // The money manager notes the payment itself.
    if (review.money.bonusCents != 0 && m_infoGen.a_pfm) {
      m_infoGen.a_pfm->AddTransaction(review.money.bonusCents, kMoneyTypeWages, false, 0, 0);
    }
    job.a_jobPerformance += kReviewBonusChange;
  } else {
    job.a_jobAgreedPayCents = MoneyBounds::Held(review.money.newWageCents, MostHourPay());
    const std::string wage =
        m_infoGen.a_gameData ? m_infoGen.a_gameData->FormatMoney(review.money.newWageCents, true, false) : "";
    if (sheets && notes) {
      notes->PushNote(2, sheets->Translate("performanceReviewWageIncrease", "PERSONNAME", name, "NEWWAGE", wage), "",
                      "");
    }
    job.a_jobPerformance += kReviewRaiseChange;
  }
  RefreshPersonPanels(person.m_objectID);
}
