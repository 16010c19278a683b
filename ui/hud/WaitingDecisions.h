#pragma once
// The questions of the rules that wait for an answer when a game is saved
// come back when it is loaded. The questions themselves are windows and are
// not kept; the month's notices are, with the records they ask about: a
// notice whose question is still open (a review not given, a lease not
// renewed, an offer or an application not answered) opens it again, as a
// click on its row of the monthly summary does.
#include "world/InfoGen.h"

struct IssueStack;
class UI;

// True when the notice asks a question that is still open.
bool IsDecisionWaiting(const InfoGen& bundle, const IssueStack& issue);

// Opens again every question of the month's notices that is still open, in
// the order of the notices; with the month's summary shown, they wait for it
// to close, as the questions of a month's turn do.
void ReopenWaitingDecisions(UI& ui);
