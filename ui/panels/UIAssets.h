#pragma once
// The household assets panel.
//
// TODO(ui/panels): the panel itself; opening and closing are tracked so far.
#include "ui/framework/UIParent.h"

class UIAssets : public UIParent {
 public:
  // Shows the panel for the person.
  void OpenAssets(int personID) {
    m_personID = personID;
    SetVisible(true);
  }
  // Hides the panel and clears it.
  void CloseAssets() {
    SetVisible(false);
    ClearUIParent();
  }
  int m_personID = 0;
};
