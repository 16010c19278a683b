#pragma once
// The influence panel: city policies and the household's influence.
//
// TODO(ui/panels): the panel itself; a window for the person so far.
#include "ui/framework/UIParent.h"

class UIRich : public UIParent {
 public:
  void CreateLayout() override {
    UIParent::CreateLayout();
    BuildPlainWindow("UIBackRich", "panelTitleRich");
  }
  void SetVisible(bool visible) override {
    UIParent::SetVisible(visible);
    UpdateTopBarButtons();
  }
  void RefreshTab() override {}
  // Shows the panel for the person.
  void OpenRich(int personID) {
    m_personID = personID;
    ClearContent();
    Open();
  }
  // Hides the panel and clears it.
  void CloseRich() {
    SetVisible(false);
    ClearContent();
  }
  int m_personID = 0;
};
