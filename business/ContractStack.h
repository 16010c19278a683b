#pragma once
// A customer's order for a firm: for a number of months the firm puts a fixed
// number of hours of given jobs into it each month; it pays milestones every
// six months and a final payout at its end. Months are month indexes.
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <map>

#include "core/ArchivePatch.h"

struct ContractStack {
  // Months since the offer was made / months left until the end.
  int GetMonthsElapsed(int month) const { return month - a_contractStartMonth; }
  int GetMonthsRemaining(int month) const { return a_contractStartMonth + a_contractLengthMonths - month; }
  // The month of the next milestone: every six months from the start, the
  // start itself for a month before it; 0 when none is left before the end.
  int GetNextMilestoneMonth(int month) const;
  // Hours still owed this month, in all and by job record.
  int GetRemainingHours() const;
  std::map<int, int> GetRemainingHoursByJob() const;
  // The sum of the progress marks (on track up, behind down).
  float GetTotalProgress() const;

  int a_contractInfoID = 0;  // the "contract" record (its kind)
  int a_contractID = 0;      // from the shared id counter; key in the firm's maps
  int a_contractLengthMonths = 0;
  int a_contractStartMonth = 0;  // month index of the offer
  float a_contractRandomiser = 0.0f;
  long long a_contractRemainingPayout = 0;
  long long a_contractFinalPayout = 0;
  long long a_contractMilestonePayout = 0;
  std::map<int, int> m_monthlyJobHours;   // job record -> hours every month
  std::map<int, int> m_requiredJobHours;  // job record -> hours this month
  std::map<int, int> m_doneJobHours;      // job record -> hours put in this month
  std::map<int, float> m_progressMarks;   // brand source (on track, behind) -> summed marks

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    BindPatch(archive, kPatch);
    archive& make_nvp("a_contractInfoID", a_contractInfoID);
    archive& make_nvp("a_contractID", a_contractID);
    archive& make_nvp("a_contractLengthMonths", a_contractLengthMonths);
    archive& make_nvp("a_contractStartMonth", a_contractStartMonth);
    archive& make_nvp("a_contractRandomiser", a_contractRandomiser);
    archive& make_nvp("a_contractRemainingPayout", a_contractRemainingPayout);
    archive& make_nvp("a_contractFinalPayout", a_contractFinalPayout);
    archive& make_nvp("a_contractMilestonePayout", a_contractMilestonePayout);
    archive& make_nvp("m_monthlyJobHours", m_monthlyJobHours);
    archive& make_nvp("m_requiredJobHours", m_requiredJobHours);
    archive& make_nvp("m_doneJobHours", m_doneJobHours);
    archive& make_nvp("m_progressMarks", m_progressMarks);
  }
  static constexpr int kPatch = 0;
};
