#include "world/Counter.h"

#include <string>

#include "core/DebugLog.h"
#include "core/SavedRecordLog.h"

namespace {

template <class T>
void HoldLoadedClockValue(const char* key, T& value, T lowest, T highest, SavedRecordLog& log) {
  if (value >= lowest && value <= highest) return;
  const T held = value < lowest ? lowest : highest;
  log.Error("Counter", key,
            std::to_string(value) + " is not " + std::to_string(lowest) + ".." + std::to_string(highest) + ", set to " +
                std::to_string(held));
  value = held;
}

}  // namespace

void Counter::AdvanceTick() {
  uniCount = kTickIndexRange.OneOn(uniCount);
  minutes += 60;
  if (minutes >= 60) {
    ++hours;
    minutes = 0;
  }
  if (hours >= kHoursPerMonth) {
    ++months;
    hours = 0;
  }
  if (months > kMonthsPerYear) {
    ++year;
    months = 1;
  }
}

void Counter::FastForward(int ticks) {
  DebugLogInt("Fast Fowarding", ticks);
  for (int i = 0; i < ticks; ++i) AdvanceTick();
}

void Counter::CheckLoaded(SavedRecordLog& log) {
  HoldLoadedClockValue("uniCount", uniCount, kTickIndexRange.lowest, kTickIndexRange.highest, log);
  HoldLoadedClockValue("hours", hours, 0, kLastHourOfMonth, log);
  HoldLoadedClockValue("minutes", minutes, 0, 59, log);
  HoldLoadedClockValue("months", months, 1, kMonthsPerYear, log);
  HoldLoadedClockValue("year", year, 0, kMostYear, log);
}
