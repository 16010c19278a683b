#pragma once
// The developer panel with the frame profiler: named stretches of the frame
// are timed with the game's stopwatches and printed to the log on request.
//
// TODO(world): the panel's hidden text field completes it; the profiler works.
#include <map>
#include <string>

#include "ui/framework/UIParent.h"

class UIDebug : public UIParent {
 public:
  // Starts a section: a lap of its stopwatch.
  void StartProfile(const std::string& name);
  // Ends a section: its time since the start and its count grow, unless skip.
  void AddProfileTime(bool skip, const std::string& name);
  // Logs one line for the section: seconds, share of the total and count.
  void PrintProfile(const std::string& name);
  // Logs the separator and every section in name order, then clears them.
  void PrintAndClearProfile();

  const std::map<std::string, float>& GetTimes() const { return m_times; }
  const std::map<std::string, int>& GetCounts() const { return m_counts; }
  float GetTotal() const { return m_total; }

 private:
  std::map<std::string, float> m_times;  // microseconds
  std::map<std::string, int> m_counts;
  float m_total = 0.0f;
};
