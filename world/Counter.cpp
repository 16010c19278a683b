#include "world/Counter.h"

#include "core/DebugLog.h"

void Counter::AdvanceTick() {
  ++uniCount;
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
