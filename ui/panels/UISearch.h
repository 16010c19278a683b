#pragma once
// The search panel: jobs, sites and property for a person.
//
// TODO(ui/panels): the panel itself; opening and closing are tracked so far.
#include "ui/framework/UIParent.h"

class UISearch : public UIParent {
 public:
  // Shows the panel for the person.
  void OpenSearch(int personID) {
    m_personID = personID;
    SetVisible(true);
  }
  // Hides the panel and clears it.
  void CloseSearch() {
    SetVisible(false);
    ClearUIParent();
  }
  int m_personID = 0;
};
