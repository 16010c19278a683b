#pragma once
// The end-of-month summary: the household's notices and the month's figures.
//
// TODO(ui/hud): the summary window completes this panel.
#include "ui/framework/UIParent.h"

class UISummary : public UIParent {
 public:
  // TODO(ui/hud): builds the summary; shown and counted so far.
  void OpenSummary() {
    ++m_timesOpened;
    SetVisible(true);
  }
  int m_timesOpened = 0;
};
