#pragma once
// What a book holds for a code in a month, for the tests of the economy's
// history books.
#include "finance/IncomeSt.h"

// The amount booked under the code in the month; 0 when nothing was.
inline double Booked(const IncomeSt& book, int month, int code) {
  const auto period = book.GetMonthPeriod(month);
  const auto it = period.find(code);
  return it == period.end() ? 0.0 : it->second;
}
