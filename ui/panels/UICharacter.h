#pragma once
// The character sheet of a person.
//
// TODO(ui/panels): the panel itself; opening and closing are tracked so far.
#include "ui/framework/UIParent.h"

class UICharacter : public UIParent {
 public:
  // Shows the panel for the person.
  void OpenCharacter(int personID) {
    m_personID = personID;
    SetVisible(true);
  }
  // Hides the panel and clears it.
  void CloseCharacter() {
    SetVisible(false);
    ClearUIParent();
  }
  int m_personID = 0;
};
