#pragma once
// The relations panel: a person's relations by kind, with their history and
// the filters.
//
// TODO(ui/panels): the panel itself; a window that tracks the rebuilds it was
// asked for so far.
#include <string>

#include "ui/framework/UIParent.h"

class UIRelations : public UIParent {
 public:
  void CreateLayout() override {
    UIParent::CreateLayout();
    BuildPlainWindow("UIBackRelations", "panelTitleRelations");
  }
  // Shows the panel for the person.
  void OpenRelations(int personID) {
    m_personID = personID;
    ClearContent();
    Open();
  }
  // Hides the panel and clears it.
  void CloseRelations() {
    SetVisible(false);
    ClearContent();
  }
  // When visible and showing the person (0: the shown one), rebuilds it on
  // the tab ("" the current one).
  void RefreshRelations(int personID, const std::string& /*tab*/) {
    if (IsUIParentVisible() && (personID == 0 || personID == m_personID)) ++m_refreshes;
  }

  int m_personID = 0;
  int m_refreshes = 0;
};
