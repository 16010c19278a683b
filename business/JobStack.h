#pragma once
// A job at a site or firm.
//
// TODO(business): the job's type, pay, hours and performance.
struct JobStack {
  int a_jobID = 0;
  int a_jobObjInfoID = 0;
  int a_jobSiteID = 0;
  int a_jobFirmID = 0;
  // This month's hours: what the job allows, the overtime on top, and what
  // has been worked.
  int a_jobHoursAllowed = 0;
  int a_jobHoursOvertime = 0;
  int a_jobHoursWorked = 0;
};
