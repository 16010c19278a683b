#pragma once
// The transfer panel: items moved between the household and its members.
//
// TODO(ui/panels): the panel itself completes this class; a window that
// counts the rebuilds it was asked for so far.
#include "ui/framework/UIParent.h"

class UITransfer : public UIParent {
 public:
  void CreateLayout() override {
    UIParent::CreateLayout();
    BuildPlainWindow("UIBackTransfer", "panelTitleTransfer");
  }
  // Rebuilds the transfer lists for the shown person.
  void RefreshTab() override { ++m_refreshes; }
  void RefreshIfVisible() override {
    if (IsUIParentVisible()) RefreshTab();
  }

  int m_refreshes = 0;
};
