#pragma once
// A staff member (or applicant) of a firm: a character with the firm, the job,
// the wage, the hours and the experience gathered in the firm.
//
// TODO(business): applicants, performance and the staff member's remaining
// fields complete this record.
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
};
