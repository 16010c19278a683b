#include "core/TimerM.h"

#include <algorithm>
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

int TimerM::Lap(int unit, const std::string& name) {
  const std::int64_t now = engine::utils::getTimeInMicroseconds();
  auto [it, isNew] = m_marks.try_emplace(name, now);
  if (isNew) return 0;
  const std::int64_t elapsedMicros = now - it->second;
  it->second = now;
  std::int64_t value = 0;
  switch (unit) {
    case kMilliseconds:
      value = elapsedMicros / 1000;
      break;
    case kMicroseconds:
      value = elapsedMicros;
      break;
    case kSeconds:
      value = elapsedMicros / 1000000;
      break;
    default:
      break;
  }
  // A lap in microseconds longer than about 35 minutes does not fit an int.
  return static_cast<int>(std::min<std::int64_t>(value, INT_MAX));
}

int TimerM::Lap(int unit, bool logIt, const std::string& name) {
  const int value = Lap(unit, name);
  if (logIt) DebugLogInt(name, value);
  return value;
}
