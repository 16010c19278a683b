#pragma once
// The builder of detail boxes, list rows and action buttons, and of the date
// texts every window writes the same way.
//
// TODO(ui/info): the detail boxes and rows complete this class.
#include <string>

#include "world/InfoGen.h"

class UIInfoBuilder {
 public:
  void SetInfoGen(const InfoGen& infoGen) { m_infoGen = infoGen; }

  // The calendar year of a month index (-1: now): "startMillenium" +
  // "startYear" + the years passed; the short form leaves out the millennium.
  std::string GetStartYear(int monthIndex, bool shortForm) const;
  // The month's name (short names in the short form), a blank and its year.
  std::string GetDateString(int monthIndex, bool shortForm) const;

 private:
  InfoGen m_infoGen;
};
