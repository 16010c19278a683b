#pragma once
// A firm job's panel with the contracts a firm is offered.
//
// TODO(ui/panels): the panel itself; a window with its title so far.
#include "ui/framework/UIParent.h"

class UIFirmJob : public UIParent {
 public:
  void CreateLayout() override {
    UIParent::CreateLayout();
    BuildPlainWindow("UIBackFirmJob", "panelTitleFirmJob");
  }
  // When visible on its contracts tab for that person and firm, rebuilds the contracts.
  // TODO(ui/panels): the contracts; counted so far.
  void RefreshContractsTab(int personID, int /*siteID*/, int firmID) {
    if (IsUIParentVisible() && personID == m_personID && firmID == m_firmID) ++m_refreshes;
  }
  int m_personID = 0;
  int m_firmID = 0;
  int m_refreshes = 0;
};
