#pragma once
// The designer tables of the data, written at the end of game set-up.
//
// TODO(tools): the statistics tables (firms, jobs, experience, wares, statuses,
// floor wealth, id map) complete this class.
#include "core/XMLInfo.h"
#include "world/InfoGen.h"

class DataStatsM {
 public:
  void SetInfoGen(const InfoGen& infoGen) { m_infoGen = infoGen; }
  // TODO(tools): writes the tables; nothing is written yet.
  void WriteDataReports() {}
  // The cost in cents of the utilities one hour of the job uses at a firm of
  // the business (the consumed items' tags' "baseCost" times their amounts).
  // TODO(tools): the consumption tables; no utility cost is known yet.
  long long GetConsumptionCost(const XMLInfo& /*business*/, const XMLInfo& /*job*/) const { return 0; }

 private:
  InfoGen m_infoGen;
};
