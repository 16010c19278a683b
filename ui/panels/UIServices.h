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
};
