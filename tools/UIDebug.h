#pragma once
// The developer panel with the frame profiler: named stretches of the frame
// are timed with the game's stopwatches and printed to the log on request.
// Its window is a hidden root layout on the layer and a hidden text field
// (placeholder "Debug") in the middle of the game scene.
#include <map>
#include <string>

#include "ui/framework/UIParent.h"

namespace engine::ui {
class TextField;
}  // namespace engine::ui

class UIDebug : public UIParent {
 public:
  // The hidden root layout on the layer and the hidden text field on the game scene.
  void CreateLayout() override;
  // Hides the panel and its field.
  void CloseUIParent(int unused = 0) override;
  void DeleteUIParent() override;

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
  engine::ui::TextField* GetTextField() const { return m_textField; }

 private:
  engine::ui::TextField* m_textField = nullptr;
  std::map<std::string, float> m_times;  // microseconds
  std::map<std::string, int> m_counts;
  float m_total = 0.0f;
};
