#pragma once
// The game clock: ticks, hours of the month, months and years (core/GameTime.h
// has the calendar), and whether it runs and how fast. The game scene reads
// the speed and the pause to run the ticks; neither is saved with the clock
// (the speed is kept in the game data).
#include <boost/serialization/nvp.hpp>

#include "core/ArchivePatch.h"
#include "core/ArchiveRange.h"
#include "core/GameTime.h"

class SavedRecordLog;

class Counter {
 public:
  static constexpr int kHoursPerMonth = ::kHoursPerMonth;
  static constexpr int kLastHourOfMonth = kHoursPerMonth - 1;
  static constexpr int kMonthsPerYear = ::kMonthsPerYear;

  // months + year * 12.
  int GetTotalMonth() const { return months + year * kMonthsPerYear; }
  // True at the month's last hour, when the tick runs the month end first.
  bool IsLastHourOfMonth() const { return hours == kLastHourOfMonth; }

  // Moves the clock on by one tick: uniCount + 1, 60 minutes carried into an
  // hour, 728 hours into a month, 12 months into a year. Runs no monthly step.
  void AdvanceTick();
  // Moves the clock on by `ticks` ticks without simulating them; a count below
  // 1 does nothing. Logs "Fast Fowarding" with the count.
  void FastForward(int ticks);
  // A loaded clock set right: each of its values outside its range (hours
  // 0..727, minutes 0..59, months 1..12, year 0..kMostYear, ticks from 0)
  // is set to the nearest end of it, with an "ERROR: " line.
  void CheckLoaded(SavedRecordLog& log);
  // A loaded clock's date set to agree with its tick count, or the tick
  // count with the date, with an "ERROR: " line for each value set: the
  // date stands when the month the save's books last booked (`bookedMonth`,
  // -1 when they booked none) agrees with it, the tick count when the books
  // agree with it alone; with neither, the earlier, which widens no bound
  // that grows with the months played.
  void HoldDateToTicks(int bookedMonth, SavedRecordLog& log);
  // The tick count of the date: the ticks of the months before it (the
  // game begins at the first hour of month 1 of year 0) and its hours.
  long long TicksOfDate() const {
    return static_cast<long long>(GetTotalMonth() - 1) * kHoursPerMonth + static_cast<long long>(hours);
  }

  static constexpr int kMostYear = ::kMostYear;
  static constexpr SavedRange<int> kSeasonRange{0, 4};

  long long uniCount = 0;  // ticks since the game began
  int minutes = 0;
  int hours = 0;   // 0..727 within the month
  int months = 1;  // 1..12
  int year = 0;
  int season = 1;  // kept in the save; the clock does not advance it
  // Not saved: a game starts paused, at the speed the scene gives it.
  bool m_isPaused = true;
  float m_gameSpeed = 1.0f;  // ticks a second

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    BindPatch(archive, kPatch);
    archive& make_nvp("uniCount", uniCount);
    archive& make_nvp("hours", hours);
    archive& make_nvp("minutes", minutes);
    archive& make_nvp("months", months);
    archive& make_nvp("year", year);
    BindHeld(archive, "season", season, kSeasonRange);
  }

  static constexpr int kPatch = 0;
};
