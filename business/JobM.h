#pragma once
// The jobs of the city: the open jobs and the jobs each person holds.
//
// TODO(business): job generation, the month end of held jobs and the job
// lookups complete this manager.
#include "world/InfoGen.h"

class JobM {
 public:
  void SetInfoGen(const InfoGen& infoGen) { m_infoGen = infoGen; }

  // Rebuilds the city's open jobs (a new game and every month end).
  // TODO(business): generates the jobs of the city's sites; none yet.
  void GenerateCityJobs() {}
  // The month end of every held job.
  // TODO(business): reviews, pay and performance of held jobs; nothing yet.
  void EndOfMonth() {}

 private:
  InfoGen m_infoGen;
};
