#pragma once
// The character sheet of a person.
//
// TODO(ui/panels): the sheet itself; a window for the person so far.
#include "ui/framework/UIParent.h"

class UICharacter : public UIParent {
 public:
  void CreateLayout() override {
    UIParent::CreateLayout();
    BuildPlainWindow("UIBackCharacter", "panelTitleCharacter");
  }
  // Shows the panel for the person.
  void OpenCharacter(int personID) {
    m_personID = personID;
    ClearContent();
    Open();
  }
  // Hides the panel and clears it.
  void CloseCharacter() {
    SetVisible(false);
    ClearContent();
  }
  // Rebuilds the sheet when visible for that person (0: the shown one).
  // TODO(ui/panels): the rebuild; counted so far.
  void RefreshCharacter(int personID) {
    if (IsUIParentVisible() && (personID == 0 || personID == m_personID)) ++m_refreshes;
  }
  int m_personID = 0;
  int m_refreshes = 0;
};
