#pragma once
// The household assets panel: household items, debts, the current home.
//
// TODO(ui/panels): the panel itself (tabs, item rows, debts, the home); a
// window that tracks what it was asked to rebuild so far.
#include <string>
#include <vector>

#include "ui/framework/UIParent.h"

class UIAssets : public UIParent {
 public:
  void CreateLayout() override {
    UIParent::CreateLayout();
    BuildPlainWindow("UIBackAssets", "panelTitleAssets");
  }
  void SetVisible(bool visible) override {
    UIParent::SetVisible(visible);
    UpdateTopBarButtons();
  }
  void RefreshTab() override {
    if (IsUIParentVisible()) ++m_tabRefreshes;
  }
  // Shows the panel for the person.
  void OpenAssets(int personID) {
    m_personID = personID;
    ClearContent();
    Open();
  }
  // Hides the panel and clears it.
  void CloseAssets() {
    SetVisible(false);
    ClearContent();
  }
  // Rebuilds the item's row when the panel shows "TabHouseholdAssets".
  void RefreshAssetRow(int assetID, bool /*flag*/) {
    if (IsUIParentVisible() && m_currentTab == "TabHouseholdAssets") m_refreshedRows.push_back(assetID);
  }
  // Builds the panel on the tab.
  void RefreshAssets(const std::string& tab) { m_currentTab = tab; }
  // Rebuilds the panel when it is visible on that tab.
  void RefreshTabIfShown(const std::string& tab) {
    if (IsUIParentVisible() && m_currentTab == tab) ++m_tabRefreshes;
  }

  int m_personID = 0;
  std::string m_currentTab;
  std::vector<int> m_refreshedRows;
  int m_tabRefreshes = 0;
};
