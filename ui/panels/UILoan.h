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
};
