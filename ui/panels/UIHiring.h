#pragma once
// The hiring panel: applicants for a firm's jobs and its staff.
//
// TODO(ui/panels): the panel itself; a window with its title so far.
#include "ui/framework/UIParent.h"

class UIHiring : public UIParent {
 public:
  void CreateLayout() override {
    UIParent::CreateLayout();
    BuildPlainWindow("UIBackHiring", "panelTitleHiring");
  }
  void RefreshTab() override {}
  // When visible for that person and (0: any) site and firm, rebuilds the current tab.
  // TODO(ui/panels): the rebuild; counted so far.
  void RefreshHiring(int personID, int siteID, int firmID) {
    if (!IsUIParentVisible() || personID != m_personID) return;
    if ((siteID == 0 || siteID == m_siteID) && (firmID == 0 || firmID == m_firmID)) ++m_refreshes;
  }
  // Fills the hiring tab for the person.
  // TODO(ui/panels): the applicants; nothing yet.
  void ShowHiringTab(int /*personID*/) {}
  int m_personID = 0;
  int m_siteID = 0;
  int m_firmID = 0;
  int m_refreshes = 0;
};
