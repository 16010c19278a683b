#pragma once
// A plain-text summary of the running game for unattended runs: one
// "key: value" a line, so scripts and tests can check a long headless run
// without a window. Asked for with QUILLMARSH_REPORT=FILE and written when
// the game is torn down (at the latest when the program ends).
//
// The keys stay as they are; later parts of the game add lines of their own.
//   date: <month index>
//   cash: <cents>
//   netWorth: <cents>
//   members: <n>
//   member: <id>; age <months>; activity <record id>; jobs <n>; education <record id or 0>; statuses <n>
//   firms: <n>
//   firm: <id>; business <record id>; premises <record id or 0>; open <0 or 1>; staff <n>; fittings <n>;
//         stock <units>; contracts <n>; salesMonths <n>   (salesMonths: the months with settled sales)
//   properties: <n>
//   debts: <n>
//   transactions: <n>
//   wages: <cents>                          (the household's wages paid out, over the game)
//   rent: <cents>                           (the rent the household paid, over the game)
//   activity: <record id>; hours <n>      (the household's hours by activity, over the game)
//   pendingBirthdays: <n>                   (birthdays whose choices wait for the player)
#include <string>

#include "world/InfoGen.h"

// The report of the game the bundle holds.
std::string BuildGameReport(const SimContext& infoGen);
// Writes the report to the file QUILLMARSH_REPORT names, when it names one;
// a file that cannot be written is logged and the game goes on.
void WriteGameReportIfAsked(const SimContext& infoGen);
