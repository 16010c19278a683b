#pragma once
// The designer tables of the data, written at the end of game set-up.
//
// TODO(tools): the statistics tables (firms, jobs, experience, wares, statuses,
// floor wealth, id map) complete this class.
#include "world/InfoGen.h"

class DataStatsM {
 public:
  void SetInfoGen(const InfoGen& infoGen) { m_infoGen = infoGen; }
  // TODO(tools): writes the tables; nothing is written yet.
  void WriteDataReports() {}

 private:
  InfoGen m_infoGen;
};
