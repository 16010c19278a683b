#pragma once
// The job operations a firm's work needs from the jobs manager.
//
// TODO(business): completed by the jobs issue: JobM::RollWorkHour (job,
// experience book, firm id) replaces RollWorkHour, and JobM's own efficiency
// with the experience stats' thresholds stands behind GetFirmJobEfficiency.
#include "business/JobStack.h"
#include "world/InfoGen.h"

class IncomeSt;

// How able the experience makes a worker at the job record: 1 fully able.
float GetFirmJobEfficiency(const InfoGen& infoGen, int jobRecordID, const IncomeSt& experience);
// The extra (+1), missing (-1) or plain (0) output hour of one work hour: the
// worker's efficiency, at a firm scaled by its furnishing (at least 0.35)
// and fit-out (at least 0.5), less 1 is the chance of either.
int RollWorkHour(const InfoGen& infoGen, const JobStack& job, const IncomeSt& experience, int firmID);
