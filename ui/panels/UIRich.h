#pragma once
// The influence panel: city policies and the household's influence.
//
// TODO(ui/panels): the panel itself; opening and closing are tracked so far.
#include "ui/framework/UIParent.h"

class UIRich : public UIParent {
 public:
  // Shows the panel for the person.
  void OpenRich(int personID) {
    m_personID = personID;
    SetVisible(true);
  }
  // Hides the panel and clears it.
  void CloseRich() {
    SetVisible(false);
    ClearUIParent();
  }
  int m_personID = 0;
};
