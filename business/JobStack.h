#pragma once
// A job at a site or firm.
//
// TODO(business): the job's type, pay, hours and performance.
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/vector.hpp>
#include <vector>

#include "save/ArchivePatch.h"

struct JobStack {
  int a_jobID = 0;
  int a_jobObjInfoID = 0;
  int a_jobSiteID = 0;
  int a_jobFirmID = 0;  // TODO(business): not among the saved fields
  // This month's hours: what the job allows, the overtime on top, and what
  // has been worked.
  int a_jobHoursAllowed = 0;
  int a_jobHoursOvertime = 0;
  int a_jobHoursWorked = 0;

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    const int patch = BindPatch(archive, kPatch);
    archive& make_nvp("a_jobInfoID", a_jobObjInfoID);
    archive& make_nvp("a_jobSiteID", a_jobSiteID);
    archive& make_nvp("a_jobID", a_jobID);
    archive& make_nvp("a_jobHoursAllowed", a_jobHoursAllowed);
    archive& make_nvp("a_jobHoursWorked", a_jobHoursWorked);
    archive& make_nvp("a_jobHoursOvertime", a_jobHoursOvertime);
    // TODO(business): type, performance, pay, months worked, the doable and
    // outsourced states and the persons doing the job stand in with their
    // defaults until the job keeps them.
    BindUnkept(archive, "a_jobType", 0);
    BindUnkept(archive, "a_jobPerformance", 0.25f);
    BindUnkept(archive, "a_jobBasePayCents", 0LL);
    BindUnkept(archive, "a_jobWorkedMonths", 0);
    BindUnkept(archive, "a_jobDoable", 0);
    BindUnkept(archive, "a_jobOutsourced", 0);
    BindUnkept(archive, "a_jobPersonIDs", std::vector<int>{});
    BindUnkept(archive, "a_jobAgreedPayCents", 0LL);
    if (patch >= kPatchReviewMonth) BindUnkept(archive, "a_jobLastPerformanceReviewMonth", 0);
  }

  static constexpr int kPatchReviewMonth = 1;  // a_jobLastPerformanceReviewMonth
  static constexpr int kPatch = kPatchReviewMonth;
};
