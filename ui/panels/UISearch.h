#pragma once
// The search panel: jobs, sites and property for a person.
//
// TODO(ui/panels): the panel itself; a window for the person and its tab so far.
#include <string>

#include "ui/framework/UIParent.h"

class UISearch : public UIParent {
 public:
  void CreateLayout() override {
    UIParent::CreateLayout();
    BuildPlainWindow("UIBackSearch", "panelTitleSearch");
  }
  void SetVisible(bool visible) override {
    UIParent::SetVisible(visible);
    UpdateTopBarButtons();
  }
  void RefreshTab() override {
    if (IsUIParentVisible()) ++m_refreshes;
  }
  // Shows the panel for the person.
  void OpenSearch(int personID) {
    m_personID = personID;
    ClearContent();
    Open();
  }
  // Hides the panel and clears it.
  void CloseSearch() {
    SetVisible(false);
    ClearContent();
  }
  // When visible, rebuilds the current tab for the person with the filter.
  void RefreshSearchTab(int personID) {
    if (IsUIParentVisible() && personID == m_personID) RefreshTab();
  }
  // When visible, builds the panel of the person on the tab.
  void RefreshSearch(int personID, const std::string& tab) {
    if (!IsUIParentVisible()) return;
    m_personID = personID;
    m_currentTab = tab;
    RefreshTab();
  }
  // The row of a property type with its property-search action for the
  // person; the cursor moves below it.
  // TODO(ui/panels): the search panel's property-type rows; nothing is built yet.
  void CreateRestateSearch(int /*personID*/, int /*restateID*/, engine::Node* /*parent*/, engine::Vec2& /*cursor*/) {}
  int m_personID = 0;
  std::string m_currentTab;
  int m_refreshes = 0;
};
