#pragma once
// The end-of-month summary: the household's notices and the month's figures.
//
// TODO(ui/hud): the summary's notices and figures; a window with its title so far.
#include "ui/framework/UIParent.h"

class UISummary : public UIParent {
 public:
  void CreateLayout() override {
    UIParent::CreateLayout();
    BuildPlainWindow("UIBackSummary", "panelTitleSummary");
  }
  void SetVisible(bool visible) override {
    UIParent::SetVisible(visible);
    UpdateTopBarButtons();
  }
  void RefreshTab() override {}
  // Shows the summary in front.
  void OpenSummary() {
    ++m_timesOpened;
    ClearContent();
    Open();
  }
  int m_timesOpened = 0;
};
