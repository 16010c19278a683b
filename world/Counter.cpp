/*
 * Moves the game clock on one tick at a time and repairs a loaded clock. AdvanceTick carries hours
 * into months and months into years. FastForward repeats that step without simulating anything.
 * CheckLoaded clamps each saved field into its range. HoldDateToTicks makes the date and the tick
 * count agree, using the month the save's books last booked to choose which one stands.
 */
#include "world/Counter.h"

#include <string>

#include "core/DebugLog.h"
#include "core/SavedRecordLog.h"

namespace {

// A value outside the range is moved to the nearer end and logged; for example, minutes 75 becomes
// 59 with an error line.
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
  // A tick is a whole hour. From any minutes of 0 or more the carry fires, so minutes end at 0.
  minutes += 60;
  if (minutes >= 60) {
    ++hours;
    minutes = 0;
  }
  // Hour 727 plus one reaches 728, which starts the next month at hour 0.
  if (hours >= kHoursPerMonth) {
    ++months;
    hours = 0;
  }
  // Month 12 plus one reaches 13, which becomes month 1 of the next year.
  if (months > kMonthsPerYear) {
    ++year;
    months = 1;
  }
}

void Counter::FastForward(int ticks) {
  DebugLogInt("Fast Fowarding", ticks);
  // A count below 1 leaves the loop unrun.
  for (int i = 0; i < ticks; ++i) AdvanceTick();
}

void Counter::CheckLoaded(SavedRecordLog& log) {
  HoldLoadedClockValue("uniCount", uniCount, kTickIndexRange.lowest, kTickIndexRange.highest, log);
  // Hours run 0..727 within the month; months run 1..12.
  HoldLoadedClockValue("hours", hours, 0, kLastHourOfMonth, log);
  HoldLoadedClockValue("minutes", minutes, 0, 59, log);
  HoldLoadedClockValue("months", months, 1, kMonthsPerYear, log);
  HoldLoadedClockValue("year", year, 0, kMostYear, log);
}

void Counter::HoldDateToTicks(int bookedMonth, SavedRecordLog& log) {
  const long long dated = TicksOfDate();
  // A clock whose date and tick count already agree is left as it is, with nothing logged.
  if (uniCount == dated) return;
  const int dateMonth = GetTotalMonth();
  // For example, 9000 ticks give 9000 / 728 = 12 whole months, so tick month 13.
  const int tickMonth = static_cast<int>(uniCount / kHoursPerMonth) + 1;
  // A save is made in the month its books last booked, or in the next
  // before its first booking.
  const auto booked = [bookedMonth](int month) { return bookedMonth == month || bookedMonth == month - 1; };
  // The date stands when the books agree with it (the hour within the
  // month is the date's: the month's turn comes at its last hour); the tick
  // count when they agree with it alone; with neither, the earlier.
  const bool byTicks = booked(tickMonth) && !booked(dateMonth);
  // The date is chosen only when the ticks are not, so both flags are never set together.
  const bool byDate = !byTicks && booked(dateMonth);
  const std::string date = "month " + std::to_string(months) + " of year " + std::to_string(year) + ", hour " +
                           std::to_string(hours);
  // With neither side confirmed by the books, whichever gives fewer ticks wins; here that is the
  // date.
  if (byDate || (!byTicks && dated < uniCount)) {
    log.Error("Counter", "uniCount",
              std::to_string(uniCount) + " ticks does not agree with the date (" + date + ")" +
                  ", set to the date's ticks, " + (byDate ? "which the books agree with, " : "the earlier, ") +
                  std::to_string(dated));
    uniCount = dated;
    return;
  }
  const std::string why = byTicks ? "which the books agree with" : "the earlier";
  // Continuing the example, tick month 13 gives year 1, month 1, and hour 9000 - 8736 = 264.
  const int newYear = (tickMonth - 1) / kMonthsPerYear;
  const int newMonths = (tickMonth - 1) % kMonthsPerYear + 1;
  const int newHours = static_cast<int>(uniCount % kHoursPerMonth);
  // Only fields that actually change are set and logged.
  const auto set = [&](const char* key, int& value, int held) {
    if (value == held) return;
    log.Error("Counter", key,
              std::to_string(value) + " does not agree with the tick count " + std::to_string(uniCount) + " (" + date +
                  "), set to what the tick count makes, " + why + ", " + std::to_string(held));
    value = held;
  };
  set("year", year, newYear);
  set("months", months, newMonths);
  set("hours", hours, newHours);
}
