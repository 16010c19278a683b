#include "ui/info/UIInfoBuilder.h"

#include "core/TextConv.h"
#include "core/XMLSheets.h"
#include "world/Counter.h"

std::string UIInfoBuilder::GetStartYear(int monthIndex, bool shortForm) const {
  if (monthIndex == -1) monthIndex = m_infoGen.a_counter ? m_infoGen.a_counter->GetTotalMonth() : 0;
  const int yearsPassed = monthIndex == 0 ? -1 : (monthIndex - 1) / 12;
  const XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const int millennium = sheets ? static_cast<int>(sheets->GetGameplayConstant("startConditions", "startMillenium")) : 0;
  const int startYear = sheets ? static_cast<int>(sheets->GetGameplayConstant("startConditions", "startYear")) : 0;
  return IntToString((shortForm ? 0 : millennium) + startYear + yearsPassed);
}

std::string UIInfoBuilder::GetDateString(int monthIndex, bool shortForm) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const std::string month = sheets ? sheets->GetMonthName(monthIndex, shortForm) : "";
  return month + " " + GetStartYear(monthIndex, shortForm);
}
