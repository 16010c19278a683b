#pragma once
// A job at a site or firm.
//
// TODO(business): the job's type, pay, hours and performance.
struct JobStack {
  int a_jobID = 0;
  int a_jobObjInfoID = 0;
  int a_jobSiteID = 0;
  int a_jobFirmID = 0;
};
