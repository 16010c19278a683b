#include "world/UIDebug.h"

#include "core/DebugLog.h"
#include "core/TextConv.h"
#include "core/TimerM.h"

void UIDebug::StartProfile(const std::string& name) {
  if (m_infoGen.a_timerM) m_infoGen.a_timerM->Lap(TimerM::kMicroseconds, name);
}

void UIDebug::AddProfileTime(bool skip, const std::string& name) {
  const int elapsed = m_infoGen.a_timerM ? m_infoGen.a_timerM->Lap(TimerM::kMicroseconds, name) : 0;
  if (skip) return;
  m_times[name] += static_cast<float>(elapsed);
  m_total += static_cast<float>(elapsed);
  ++m_counts[name];
}

void UIDebug::PrintProfile(const std::string& name) {
  const float time = m_times[name];
  const std::string seconds = FloatToString(time / 1000000.0, 3);
  // A profile of nothing but zero-length sections has no shares.
  const std::string share = FloatToString(m_total > 0.0f ? time * 100.0 / m_total : 0.0, 0);
  DebugLog(PadTextToWidth(name, seconds) + " " + " (" + share + "%)" + " " + " " + IntToString(m_counts[name]));
}

void UIDebug::PrintAndClearProfile() {
  DebugLog("=============================");
  for (const auto& [name, time] : m_times) PrintProfile(name);
  m_times.clear();
  m_counts.clear();
  m_total = 0.0f;
}
