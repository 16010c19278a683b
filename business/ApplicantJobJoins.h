#pragma once
// The job terms an applicant is drawn with, from the jobs manager.
//
// TODO(business): completed by the jobs issue: JobM::RollEmploymentType (job),
// JobM::GetMonthlyHours (job, type), JobM::MakeJobExperience (age, job,
// chain, months used, gain) returning the book, and JobM::GetOfferedWage
// (job id, experience, seed) replace these four.
#include <vector>

#include "core/ObjInfo.h"
#include "finance/IncomeSt.h"
#include "world/InfoGen.h"

struct XMLInfo;

// 1 full time, 2 part time, 3 casual; full time until the jobs draw it.
int RollApplicantEmploymentType(const InfoGen& infoGen, const XMLInfo& job);
// The month's hours of the employment type; a full-time month scaled by the
// job's ("employment", "hoursXer") until the jobs draw part-time and casual hours.
int GetApplicantMonthlyHours(const InfoGen& infoGen, const XMLInfo& job, int type);
// The experience a character of that age brings to the job: for now the
// experience the job asks for.
IncomeSt MakeApplicantExperience(const InfoGen& infoGen, int ageMonths, const XMLInfo& job);
// The hourly wage the job offers a worker of that experience; the job's base
// pay until the jobs spread it by experience and seed.
long long GetApplicantOfferedWage(const InfoGen& infoGen, int jobRecordID, const IncomeSt& experience, int seed);
