#pragma once
// The experience panel: a person's experience and qualifications.
//
// TODO(ui/panels): the panel itself; a window with its title so far.
#include <string>

#include "ui/framework/UIParent.h"

class UIQual : public UIParent {
 public:
  void CreateLayout() override {
    UIParent::CreateLayout();
    BuildPlainWindow("UIBackExperience", "panelTitleQual");
  }
  void RefreshTab() override {}
  // When visible, rebuilds the panel for the person on the tab.
  // TODO(ui/panels): the rebuild; counted so far.
  void RefreshQual(int /*personID*/, const std::string& /*tab*/) {
    if (IsUIParentVisible()) ++m_refreshes;
  }
  int m_refreshes = 0;
};
