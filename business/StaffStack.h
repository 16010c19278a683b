#pragma once
// A staff member (or applicant) of a firm: a character with the firm, the job,
// the wage, the hours and the experience gathered in the firm. Hired staff
// live in the relations' staff register, applicants with the firm manager.
#include <boost/serialization/base_object.hpp>
#include <boost/serialization/nvp.hpp>

#include "core/ArchivePatch.h"
#include "core/ArchiveRange.h"
#include "finance/IncomeSt.h"
#include "people/CharStack.h"

struct StaffStack : public CharStack {
  int a_firmID = 0;
  int a_currentJobID = 0;
  int a_staffJobObjInfoID = 0;       // the job's record
  IncomeSt m_staffExperience;        // experience by type and month
  long long a_staffWage = 0;         // cents a month
  long long a_staffWageRequest = 0;  // the wage the member wants
  int a_staffHours = 0;              // hours this month
  int a_staffBaseHours = 0;          // contracted hours a month
  int a_staffStartMonth = 0;         // month index of hiring

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    // The character first, then the staff record's own patch.
    archive& make_nvp("CharStack", boost::serialization::base_object<CharStack>(*this));
    const int patch = BindPatch(archive, kPatch);
    archive& make_nvp("a_firmID", a_firmID);
    archive& make_nvp("a_staffBook", m_staffExperience);
    archive& make_nvp("a_currentJobID", a_currentJobID);
    archive& make_nvp("a_staffJobObjInfoID", a_staffJobObjInfoID);
    BindHeld(archive, "a_staffWage", a_staffWage, kPriceRange);
    BindHeld(archive, "a_staffHours", a_staffHours, kMonthHoursRange);
    BindHeld(archive, "a_staffBaseHours", a_staffBaseHours, kMonthHoursRange);
    BindHeld(archive, "a_staffWageRequest", a_staffWageRequest, kPriceRange);
    // The character's body once more; the same values, read over the first.
    archive& make_nvp("m_bodyStack", m_bodyStack);
    if (patch >= kPatchStartMonth) BindHeld(archive, "a_staffStartMonth", a_staffStartMonth, kMonthIndexRange);
  }

  static constexpr int kPatchStartMonth = 1;  // a_staffStartMonth
  static constexpr int kPatch = kPatchStartMonth;
};
