#pragma once
// The loan panel: borrowing, deposits and investments. The clock waits while it is open.
//
// TODO(ui/panels): the panel itself; a window with its title so far.
#include "ui/framework/UIParent.h"

class UILoan : public UIParent {
 public:
  void CreateLayout() override {
    UIParent::CreateLayout();
    BuildPlainWindow("UIBackLoan", "panelTitleLoan");
  }
  // Opens the window of the activity's "instrument" (1 a loan, 2 a mortgage,
  // 3 a fixed investment, 4 an education loan, 5 savings).
  // TODO(ui/panels): the window of each instrument; the panel opens empty,
  // keeping the activity.
  void OpenForAction(int actionRecordID) {
    m_actionRecordID = actionRecordID;
    ClearContent();
    Open();
  }

  int m_actionRecordID = 0;  // the activity that opened the panel
};
