#pragma once
// The business types a household may found a firm of.
//
// TODO(ui/panels): the panel itself; a window with its title so far.
#include "ui/framework/UIParent.h"

class UIFirmType : public UIParent {
 public:
  void CreateLayout() override {
    UIParent::CreateLayout();
    BuildPlainWindow("UIBackFirmType", "panelTitleFirmType");
  }
  void RefreshTab() override {}
};
