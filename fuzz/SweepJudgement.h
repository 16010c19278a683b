#pragma once
// What the save sweep (fuzz/SaveSweep.cpp) holds against a case's game
// beyond crashes and sanitizer reports: its money after the months played,
// beside the unchanged save's after the same months; and the edges of the
// values the loader takes without a line, found by halving.
//
// Plain numbers and texts only, so the judgement is tested without the game.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The months the sweep plays a case, and the unchanged save beside it.
inline constexpr int kSweepMonthsPlayed = 2;

// Whether a number of the save, by its place ("PFM m_taxableBook ..."),
// is one of the figures paid out at tax time, a milestone or a maturity: of
// the tax books, the debts, savings, investments and offers, or the firms'
// books. A case of one is played past the next tax time.
bool PaidAtTaxTime(const std::string& record);

// The month turns that take a game saved in the given month of its year
// (1..12) past the next tax time, the end of month 6, and its settlement;
// at least kSweepMonthsPlayed.
int MonthsPastTaxTime(int month);

// One debt of the household: its record and what it owes.
struct SweepDebt {
  int record = 0;
  long long principal = 0;
};

// The household's money after a case's months, and what it holds beside it
// (shown in the report, not judged).
struct SweepMoney {
  long long cash = 0;
  long long netWorth = 0;
  std::map<int, SweepDebt> debts;  // by the debt's id
  long long items = 0;  // the items of the household's and its members' stocks
  long long jobs = 0;   // the jobs its members hold

  long long LargestDebt() const;
  // The figures in one line of text and back (the case's process hands
  // them to the sweep this way); false when the text is not such a line.
  std::string Line() const;
  static bool FromLine(const std::string& line, SweepMoney& money);
};

// How far a case's money may stray from the unchanged save's before it is
// a problem: a damaged number that loads with no line may change how the
// household fares, even a lot (a firm's sales lost, a debt repaid early),
// but not a hundredfold.
inline constexpr long long kMostTimesUnchanged = 100;
// Below this a figure of the unchanged save counts as this much (cents):
// a household with next to nothing is not held to a hundred times nothing.
inline constexpr long long kLeastMoneyJudged = 10'000;

// What is wrong with the money of a case that loaded, beside the unchanged
// save's after the same months (a number set right with its line plays as
// the save would have, as one the loader took as it was), one text a fault
// (none: nothing is wrong). The cash and the net worth are judged by their
// size, either sign: each at most kMostTimesUnchanged times what it was in
// the unchanged save, or, where that was near zero, times a hundredth of the
// unchanged household's largest figure (so such a figure may end anywhere up
// to that largest figure). The debts the unchanged save does not make are a
// fault, and so is a debt it makes grown beyond the same bound: a debt's
// counterpart there is the debt of its id, or else one of its record left
// without a counterpart of its own.
std::vector<std::string> JudgeMoney(const SweepMoney& unchanged, const SweepMoney& played);

// ---- The loader's edges ----

// The highest (or, downward, the lowest) value of a number that the loader
// takes with no line, from its value in the save (which it takes) toward
// the end of the 64-bit range, found by halving; `takes` loads the save with
// the number written as the given text. The text of the edge, or nothing
// when the loader takes the range's end itself (the type's limit, a case of
// its own) or when the save's value is no such number.
// Whole numbers search the 64-bit integers; a number written with a point,
// an exponent or "nan"/"inf" searches the finite doubles, and its edge is
// written in the shortest text that reads back to it (a float's when the
// loader takes that).
std::optional<std::string> LoaderEdge(const std::string& original, bool upward,
                                      const std::function<bool(const std::string&)>& takes);
