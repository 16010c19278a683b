/*
 * Turns a game month index into the player's calendar year and date text. DateText takes the month
 * name from the data store, and its year from CalendarYearOf, which adds the whole years passed to
 * FirstCalendarYear.
 */
#include "core/CalendarText.h"

#include "core/GameTime.h"
#include "core/TextConv.h"
#include "core/XMLSheets.h"

int FirstCalendarYear(const XMLSheets* sheets, bool shortForm) {
  if (!sheets) return 0;
  const int millennium = sheets->GetGameplayConstantInt("startConditions", "startMillenium");
  const int startYear = sheets->GetGameplayConstantInt("startConditions", "startYear");
  return (shortForm ? 0 : millennium) + startYear;
}

int CalendarYearOf(const XMLSheets* sheets, int monthIndex, bool shortForm) {
  // Month 0 falls in the year before year 0, and months 1 to kMonthsPerYear stay in year 0.
  const int yearsPassed = monthIndex == 0 ? -1 : (monthIndex - 1) / kMonthsPerYear;
  return FirstCalendarYear(sheets, shortForm) + yearsPassed;
}

std::string DateText(XMLSheets* sheets, int monthIndex, bool shortForm) {
  const std::string month = sheets ? sheets->GetMonthName(monthIndex, shortForm) : "";
  const int year = CalendarYearOf(sheets, monthIndex, shortForm);
  if (!shortForm) return month + " " + IntToString(year);
  // The short year carries its apostrophe: "Jan '31" never reads as the 31st of January.
  const int twoDigits = ((year % 100) + 100) % 100;
  return month + " '" + (twoDigits < 10 ? "0" : "") + IntToString(twoDigits);
}
