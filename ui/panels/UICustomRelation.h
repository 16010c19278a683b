#pragma once
// The relation-filter panel.
//
// TODO(ui/panels): the panel itself; a window with its title so far.
#include "ui/framework/UIParent.h"

class UICustomRelation : public UIParent {
 public:
  void CreateLayout() override {
    UIParent::CreateLayout();
    BuildPlainWindow("UIBackCustomRelation", "panelTitleCustomRelation");
  }
  void RefreshTab() override {}
  // When visible, rebuilds the filters of the person.
  // TODO(ui/panels): the rebuild; counted so far.
  void RefreshCustomRelation(int /*personID*/) {
    if (IsUIParentVisible()) ++m_refreshes;
  }
  int m_refreshes = 0;
};
