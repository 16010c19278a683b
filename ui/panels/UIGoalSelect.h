#pragma once
// The choice of a passion's goal.
//
// TODO(ui/panels): the panel itself; a window with its title so far.
#include "ui/framework/UIParent.h"

class UIGoalSelect : public UIParent {
 public:
  void CreateLayout() override {
    UIParent::CreateLayout();
    BuildPlainWindow("UIBackGoalSelect", "panelTitleGoalSelect");
  }
};
