#pragma once
// The calendar of a game. One tick is one game hour; a month is 728 hours
// (26 x 28 and 8 x 91, so the household's consumption periods divide it
// exactly) and a year is 12 months.

inline constexpr int kHoursPerMonth = 728;
inline constexpr int kMonthsPerYear = 12;
inline constexpr int kHoursPerYear = kMonthsPerYear * kHoursPerMonth;
