#pragma once
// The relations panel: a person's relations, their history and the filters.
//
// TODO(ui/panels): the panel itself completes this class; it records the
// persons it was asked to rebuild.
#include <string>
#include <vector>

#include "ui/framework/UIParent.h"

class UIRelations : public UIParent {
 public:
  // When visible and showing the person, rebuilds it on the tab ("" the current one).
  void RefreshRelations(int personID, const std::string& /*tab*/) {
    if (IsUIParentVisible() && personID == m_shownPersonID) ++m_refreshes;
  }
  void CloseRelations() {
    SetVisible(false);
    ClearUIParent();
  }

  int m_shownPersonID = 0;
  int m_refreshes = 0;
};
