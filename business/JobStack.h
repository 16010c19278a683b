#pragma once
// A job at a site or firm: its type (full time, part time, casual or a
// firm's own job), hourly pay, the month's hours and the holder's performance.
#include <algorithm>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/vector.hpp>
#include <vector>

#include "business/JobTypes.h"
#include "core/ArchivePatch.h"
#include "core/ArchiveRange.h"

// The figures a yearly review was first offered with, kept with the job so
// that the review reopened later (from the month's summary, after a load)
// shows and applies what the player was first shown, though the economy and
// the person have moved on since. Month 0: no review offered.
struct JobReviewOffer {
  int a_month = 0;  // the month index the review was held in
  float a_performance = 0.0f;
  float a_minimumPerformance = 0.0f;
  float a_payRatio = 1.0f;
  long long a_agreedPayCents = 0;
  float a_bonusRate = 0.0f;
  float a_raiseRate = 0.0f;
  long long a_bonusCents = 0;
  long long a_newWageCents = 0;

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    BindPatch(archive, kPatch);
    BindHeld(archive, "a_month", a_month, kMonthIndexRange);
    BindInRange(archive, "a_performance", a_performance, -kMostShare, kMostShare);
    BindInRange(archive, "a_minimumPerformance", a_minimumPerformance, -kMostShare, kMostShare);
    BindInRange(archive, "a_payRatio", a_payRatio, -kMostShare, kMostShare);
    BindMoney(archive, "a_agreedPayCents", a_agreedPayCents);
    BindInRange(archive, "a_bonusRate", a_bonusRate, -kMostShare, kMostShare);
    BindInRange(archive, "a_raiseRate", a_raiseRate, -kMostShare, kMostShare);
    BindMoney(archive, "a_bonusCents", a_bonusCents);
    BindMoney(archive, "a_newWageCents", a_newWageCents);
  }

  static constexpr float kMostShare = 1.0e6f;  // a share or ratio no review comes near
  static constexpr int kPatch = 0;
};

struct JobStack {
  int a_jobID = 0;      // unique among open, held and firm jobs
  int a_jobInfoID = 0;  // the "job" record
  int a_jobSiteID = 0;
  // This month's hours: what the job allows, the overtime on top, and what
  // has been worked (never above the allowed hours).
  int a_jobHoursAllowed = 0;
  int a_jobHoursOvertime = 0;
  int a_jobHoursWorked = 0;
  int a_jobType = 0;
  float a_jobPerformance = kJobStartPerformance;  // 1.0: a fully satisfying worker
  long long a_jobBasePayCents = 0;    // an hour, when the job was created
  long long a_jobAgreedPayCents = 0;  // an hour, agreed when the job was taken
  int a_jobWorkedMonths = 0;          // month ends passed in the job
  int a_jobDoable = 0;                // a firm's job that can be worked now
  int a_jobOutsourced = 0;            // a firm's job whose missing hours are bought
  std::vector<int> m_appliedPersonIDs;  // in order of application
  int a_jobLastPerformanceReviewMonth = 0;
  JobReviewOffer m_reviewOffer;  // the last yearly review as it was offered

  int GetHoursAllowed() const { return a_jobHoursAllowed; }
  int GetRemainingHours() const {
    return std::max(0, a_jobHoursOvertime + a_jobHoursAllowed - a_jobHoursWorked);
  }
  // The month index of the next yearly review.
  int GetNextReviewMonth(int monthIndex) const {
    return monthIndex - a_jobWorkedMonths % kMonthsBetweenReviews + kMonthsBetweenReviews;
  }

  // Saves before the job kept its type, pay, performance and months wrote
  // those fields' defaults in their places, so they load as they were.
  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    const int patch = BindPatch(archive, kPatch);
    archive& make_nvp("a_jobInfoID", a_jobInfoID);
    archive& make_nvp("a_jobSiteID", a_jobSiteID);
    archive& make_nvp("a_jobID", a_jobID);
    BindHeld(archive, "a_jobHoursAllowed", a_jobHoursAllowed, kHourCountRange);
    BindHeld(archive, "a_jobHoursWorked", a_jobHoursWorked, kHourCountRange);
    BindHeld(archive, "a_jobHoursOvertime", a_jobHoursOvertime, kHourCountRange);
    archive& make_nvp("a_jobType", a_jobType);
    BindHeld(archive, "a_jobPerformance", a_jobPerformance, kFigureRange);
    BindHeld(archive, "a_jobBasePayCents", a_jobBasePayCents, kPriceRange);
    BindHeld(archive, "a_jobWorkedMonths", a_jobWorkedMonths, kMonthCountRange);
    archive& make_nvp("a_jobDoable", a_jobDoable);
    archive& make_nvp("a_jobOutsourced", a_jobOutsourced);
    archive& make_nvp("a_jobPersonIDs", m_appliedPersonIDs);
    BindHeld(archive, "a_jobAgreedPayCents", a_jobAgreedPayCents, kPriceRange);
    if (patch >= kPatchReviewMonth) {
      BindHeld(archive, "a_jobLastPerformanceReviewMonth", a_jobLastPerformanceReviewMonth, kMonthIndexRange);
    }
    if (patch >= kPatchReviewOffer) archive& make_nvp("m_reviewOffer", m_reviewOffer);
  }

  static constexpr int kPatchReviewMonth = 1;  // a_jobLastPerformanceReviewMonth
  static constexpr int kPatchReviewOffer = 2;  // m_reviewOffer
  static constexpr int kPatch = kPatchReviewOffer;
};

// A job of the record at the site with the id; every other field its default.
inline JobStack MakeJobStack(int jobID, int jobInfoID, int siteID) {
  JobStack job;
  job.a_jobID = jobID;
  job.a_jobInfoID = jobInfoID;
  job.a_jobSiteID = siteID;
  return job;
}
