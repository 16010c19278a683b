#pragma once
// Dates of the game's months as the player reads them. Month index 0 is the
// December before the game's first January; the first year comes from the
// data's start conditions.
#include <string>

class XMLSheets;

// The calendar year of year 0 of the game ("startMillenium" + "startYear"),
// or its short form without the millennium; 0 without a data store.
int FirstCalendarYear(const XMLSheets* sheets, bool shortForm);
// The calendar year of the month index.
int CalendarYearOf(const XMLSheets* sheets, int monthIndex, bool shortForm);
// The month's name and its calendar year ("March 2021"; short: "Mar '21").
std::string DateText(XMLSheets* sheets, int monthIndex, bool shortForm);
