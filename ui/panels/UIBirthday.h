#pragma once
// The birthday panel: the points a person spends on a birthday. The clock
// waits while it is open.
//
// TODO(ui/panels): the panel itself; a window with its title so far.
#include "ui/framework/UIParent.h"

class UIBirthday : public UIParent {
 public:
  void CreateLayout() override {
    UIParent::CreateLayout();
    BuildPlainWindow("UIBackBirthday", "panelTitleBirthday");
  }
  // Opens the panel for the person and builds its content.
  // TODO(ui/panels): the birthday points; until the panel can take the
  // choice the birthday is passed over, so the clock never waits for it.
  void OpenBirthday(int personID);
};
