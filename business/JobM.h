#pragma once
// The jobs of the city: the open jobs and the jobs each person holds.
//
// TODO(business): job generation, the month end of held jobs and the job
// lookups complete this manager.
#include <vector>

#include "core/ObjInfo.h"
#include "world/InfoGen.h"

class IncomeSt;
struct XMLInfo;

class JobM {
 public:
  void SetInfoGen(const InfoGen& infoGen) { m_infoGen = infoGen; }

  // Rebuilds the city's open jobs (a new game and every month end).
  // TODO(business): generates the jobs of the city's sites; none yet.
  void GenerateCityJobs() {}
  // The month end of every held job.
  // TODO(business): reviews, pay and performance of held jobs; nothing yet.
  void EndOfMonth() {}
  // The experience of having worked the job from working age to the age
  // (months capped at 240, growing with gain); appends the job itself and
  // then the records it qualifies for to the list; the months worked go to
  // monthsWorked.
  // TODO(business): the job's experience gains and the records it qualifies
  // for; the job itself and the months so far.
  void MakeJobExperience(IncomeSt& book, int ageMonths, const XMLInfo& job, std::vector<ObjInfo>& qualifying,
                         int& monthsWorked, bool gain);
  // The pay per hour against the job's base pay ("employment"/"money"); 1
  // when the base pay is 0.
  // TODO(business): the base pay scaled by the experience's efficiency.
  float GetPayRatio(long long payPerHour, const IncomeSt& experience, int jobID) const;
  // 500 + 60 x a standard normal draw of the people stream when random, else
  // the entry's amount.
  int RandomStartXP(const ObjInfo& entry, bool random);

 private:
  InfoGen m_infoGen;
};
