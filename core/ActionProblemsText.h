#pragma once
// The reasons an action cannot be done, as red lines under which a separator
// closes the block. Any list of problems whose entries carry the translated
// reason in a_problemString serves.
#include <string>

// The line that parts the entries of a tooltip.
inline constexpr const char* kTipSeparator = "------------\n";

template <class ProblemList>
std::string ActionProblemsText(const ProblemList& problems) {
  if (problems.empty()) return {};
  std::string text;
  for (const auto& problem : problems) text += "@RED@" + problem.a_problemString + "@@\n";
  return text + kTipSeparator;
}
