#pragma once
// The home services panel. The clock waits while it is open.
//
// TODO(ui/panels): the panel itself; a window with its title so far.
#include "ui/framework/UIParent.h"

class UIServices : public UIParent {
 public:
  void CreateLayout() override {
    UIParent::CreateLayout();
    BuildPlainWindow("UIBackService", "panelTitleServices");
  }
  void RefreshTab() override {}
  // Opens the panel for the activity that offers the services.
  // TODO(ui/panels): the services' rows; the panel opens empty, keeping the activity.
  void OpenServices(int actionRecordID) {
    m_actionRecordID = actionRecordID;
    ClearContent();
    Open();
  }

  int m_actionRecordID = 0;  // the activity that opened the panel
};
