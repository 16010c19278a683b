#pragma once
// The stock market panel.
//
// TODO(ui/panels): the panel itself; a window for the person so far.
#include <string>

#include "ui/framework/UIParent.h"

class UIStocks : public UIParent {
 public:
  void CreateLayout() override {
    UIParent::CreateLayout();
    BuildPlainWindow("UIBackStocks", "panelTitleStocks");
  }
  void SetVisible(bool visible) override {
    UIParent::SetVisible(visible);
    UpdateTopBarButtons();
  }
  void RefreshTab() override {
    if (IsUIParentVisible()) ++m_refreshes;
  }
  // Shows the panel for the person.
  void OpenStocks(int personID) {
    m_personID = personID;
    ClearContent();
    Open();
  }
  // Opens on the tab with the company chosen (0 none).
  // TODO(ui/panels): the stock market's tabs; the window opens for the selected person, keeping both.
  void OpenStocks(const std::string& tab, int companyID) {
    OpenStocks(0);
    m_openedTab = tab;
    m_shownID = companyID;
  }
  // Hides the panel and clears it.
  void CloseStocks() {
    SetVisible(false);
    ClearContent();
  }
  // When visible and showing that id, rebuilds the current tab.
  void RefreshStocksTab(int id) {
    if (IsUIParentVisible() && id == m_shownID) RefreshTab();
  }
  // TODO(ui/panels): the trade rows of the chosen company; nothing yet.
  void RefreshTrade() {}
  int m_personID = 0;
  int m_shownID = 0;
  std::string m_openedTab;
  int m_refreshes = 0;
};
