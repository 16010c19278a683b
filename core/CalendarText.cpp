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
  const int yearsPassed = monthIndex == 0 ? -1 : (monthIndex - 1) / kMonthsPerYear;
  return FirstCalendarYear(sheets, shortForm) + yearsPassed;
}

std::string DateText(XMLSheets* sheets, int monthIndex, bool shortForm) {
  const std::string month = sheets ? sheets->GetMonthName(monthIndex, shortForm) : "";
  return month + " " + IntToString(CalendarYearOf(sheets, monthIndex, shortForm));
}
