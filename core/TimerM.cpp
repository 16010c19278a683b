#include "core/TimerM.h"

#include <algorithm>
#include <chrono>
#include <climits>

#include "core/DebugLog.h"
#include "platform/engine/Clock.h"

bool TimerM::IntervalPassed(int periodMs, const std::string& name) {
  const std::int64_t now = engine::utils::getTimeInMicroseconds();
  auto [it, isNew] = m_marks.try_emplace(name, 0);
  if (!isNew) {
    const std::int64_t elapsedMs = (now - it->second) / 1000;
    if (elapsedMs <= periodMs) return false;
  }
  it->second = now;
  return true;
}

namespace {

// The time since the name's mark in the unit, and the mark moved to now; 0
// for a name without a mark, which gets one.
int LapOn(std::map<std::string, std::int64_t>& marks, std::int64_t now, int unit, const std::string& name) {
  auto [it, isNew] = marks.try_emplace(name, now);
  if (isNew) return 0;
  const std::int64_t elapsedMicros = now - it->second;
  it->second = now;
  std::int64_t value = 0;
  switch (unit) {
    case TimerM::kMilliseconds:
      value = elapsedMicros / 1000;
      break;
    case TimerM::kMicroseconds:
      value = elapsedMicros;
      break;
    case TimerM::kSeconds:
      value = elapsedMicros / 1000000;
      break;
    default:
      break;
  }
  // A lap in microseconds longer than about 35 minutes does not fit an int.
  return static_cast<int>(std::min<std::int64_t>(value, INT_MAX));
}

std::int64_t SteadyMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

int TimerM::Lap(int unit, const std::string& name) {
  return LapOn(m_marks, engine::utils::getTimeInMicroseconds(), unit, name);
}

int TimerM::Lap(int unit, bool logIt, const std::string& name) {
  const int value = Lap(unit, name);
  if (logIt) DebugLogInt(name, value);
  return value;
}

int TimerM::RealLap(int unit, bool logIt, const std::string& name) {
  const int value = LapOn(m_realMarks, SteadyMicros(), unit, name);
  if (logIt) DebugLogInt(name, value);
  return value;
}
