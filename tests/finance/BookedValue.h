#pragma once
// What a book holds for a code in a month, for the tests of the economy's
// history books.
#include "finance/IncomeSt.h"

// The amount booked under the code in the month; 0 when nothing was.
inline double Booked(const IncomeSt& book, int month, int code) {
  return static_cast<double>(book.GetMonthPeriod(month).GetIncome(code));
}
