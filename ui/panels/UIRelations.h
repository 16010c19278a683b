#pragma once
// The relations panel: a person's relations by kind, with their history and
// the filters.
//
// TODO(ui/panels): the panel itself; opening, closing and the rebuilds it
// was asked for are tracked so far.
#include <string>

#include "ui/framework/UIParent.h"

class UIRelations : public UIParent {
 public:
  // Shows the panel for the person.
  void OpenRelations(int personID) {
    m_personID = personID;
    SetVisible(true);
  }
  // Hides the panel and clears it.
  void CloseRelations() {
    SetVisible(false);
    ClearUIParent();
  }
  // When visible and showing the person, rebuilds it on the tab ("" the current one).
  void RefreshRelations(int personID, const std::string& /*tab*/) {
    if (IsUIParentVisible() && personID == m_personID) ++m_refreshes;
  }

  int m_personID = 0;
  int m_refreshes = 0;
};
