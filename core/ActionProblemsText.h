#pragma once
// The reasons an action cannot be done, as red lines under which a separator
// closes the block. Any list of problems whose entries carry the translated
// reason in a_problemString serves.
#include <algorithm>
#include <string>
#include <vector>

// The line that parts the entries of a tooltip.
inline constexpr const char* kTipSeparator = "------------\n";

// A reason found by two checks (a ware both needed and used up) is said once.
template <class ProblemList>
std::string ActionProblemsText(const ProblemList& problems) {
  if (problems.empty()) return {};
  std::string text;
  std::size_t size = std::char_traits<char>::length(kTipSeparator);
  for (const auto& problem : problems) size += problem.a_problemString.size() + 9;  // "@RED@" and "@@\n"
  text.reserve(size);
  std::vector<const std::string*> said;
  for (const auto& problem : problems) {
    const std::string& reason = problem.a_problemString;
    const auto same = [&reason](const std::string* earlier) { return *earlier == reason; };
    if (std::find_if(said.begin(), said.end(), same) != said.end()) continue;
    said.push_back(&reason);
    text.append("@RED@").append(reason).append("@@\n");
  }
  text.append(kTipSeparator);
  return text;
}
