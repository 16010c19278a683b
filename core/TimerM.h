#pragma once
// Named interval timers and stopwatches on the engine clock (so headless
// stepping drives them). A name is created on first use; interval timers and
// laps share one table, so callers keep the two kinds under different names.
#include <cstdint>
#include <map>
#include <string>

class TimerM {
 public:
  // Lap units.
  static constexpr int kMilliseconds = 0;
  static constexpr int kMicroseconds = 1;
  static constexpr int kSeconds = 2;

  // True when strictly more than `periodMs` whole milliseconds have passed
  // since the name last fired; a new name fires at once. Firing marks now; a
  // late timer does not catch up.
  bool IntervalPassed(int periodMs, const std::string& name);
  // A stopwatch that restarts on every reading: 0 at the first call for a
  // name, afterwards the time since the last mark in the unit (0 ms, 1 us,
  // 2 s), truncated.
  int Lap(int unit, const std::string& name);
  // The same, and with `logIt` the line "name: value" in the debug log.
  int Lap(int unit, bool logIt, const std::string& name);
  // The same stopwatch on the system's steady clock, for work done within one
  // frame such as a game's set-up: the engine clock stands still meanwhile
  // (headless, it moves only when a frame is stepped). Its names are apart
  // from the engine clock's.
  int RealLap(int unit, bool logIt, const std::string& name);

 private:
  std::map<std::string, std::int64_t> m_marks;      // engine clock, microseconds
  std::map<std::string, std::int64_t> m_realMarks;  // steady clock, microseconds
};
