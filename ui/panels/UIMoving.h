#pragma once
// The moving panel: property to rent, buy or move into.
//
// TODO(ui/panels): the panel itself; a window with its title so far.
#include "ui/framework/UIParent.h"

class UIMoving : public UIParent {
 public:
  void CreateLayout() override {
    UIParent::CreateLayout();
    BuildPlainWindow("UIBackMoving", "panelTitleMoving");
  }
  void RefreshTab() override {
    if (IsUIParentVisible()) ++m_refreshes;
  }
  // When visible and the id is 0 or the one shown, rebuilds the current tab.
  void RefreshMovingTab(int id) {
    if (IsUIParentVisible() && (id == 0 || id == m_shownID)) RefreshTab();
  }
  int m_shownID = 0;
  int m_refreshes = 0;
};
