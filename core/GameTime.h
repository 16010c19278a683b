#pragma once
// The calendar of a game. One tick is one game hour; a month is 728 hours
// (26 x 28 and 8 x 91, so the household's consumption periods divide it
// exactly) and a year is 12 months.

inline constexpr int kHoursPerMonth = 728;
inline constexpr int kMonthsPerYear = 12;
inline constexpr int kHoursPerYear = kMonthsPerYear * kHoursPerMonth;
// Taxes are paid at the end of this month of the year.
inline constexpr int kTaxMonth = 6;

// The last year of the clock: far beyond any life the game plays, so that
// month indexes and hours of the game stay far inside an int.
inline constexpr int kMostYear = 10000;
// The last month index (month + 12 x year) of the clock.
inline constexpr int kMostMonthIndex = kMostYear * kMonthsPerYear + kMonthsPerYear;
