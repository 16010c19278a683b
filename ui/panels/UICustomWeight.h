#pragma once
// The action-weights panel of a person's automatic play.
//
// TODO(ui/panels): the panel itself; a window with its title so far.
#include "ui/framework/UIParent.h"

class UICustomWeight : public UIParent {
 public:
  void CreateLayout() override {
    UIParent::CreateLayout();
    BuildPlainWindow("UIBackAutoWeights", "panelTitleCustomWeight");
  }
  void RefreshTab() override {}
  // When visible, rebuilds the weights of the person.
  // TODO(ui/panels): the rebuild; counted so far.
  void RefreshCustomWeight(int /*personID*/) {
    if (IsUIParentVisible()) ++m_refreshes;
  }
  int m_refreshes = 0;
};
