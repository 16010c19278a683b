#pragma once
// The shopping panel: what a person can buy at a site.
//
// TODO(ui/panels): the panel itself; a window with its title so far.
#include "ui/framework/UIParent.h"

class UIShopping : public UIParent {
 public:
  void CreateLayout() override {
    UIParent::CreateLayout();
    BuildPlainWindow("UIBackShopping", "panelTitleShopping");
  }
  void RefreshTab() override {}
  // When visible, rebuilds the panel for the person in its current state
  // (-1, -1: the shown site and firm).
  // TODO(ui/panels): the rebuild; counted so far.
  void RefreshShopping(int /*personID*/, int /*siteID*/, int /*firmID*/) {
    if (IsUIParentVisible()) ++m_refreshes;
  }
  int m_refreshes = 0;
};
