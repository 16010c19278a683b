#pragma once
// The relations panel: a person's relations by kind, with their history.
//
// TODO(ui/panels): the panel itself; opening and closing are tracked so far.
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
  int m_personID = 0;
};
