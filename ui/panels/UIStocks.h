#pragma once
// The stock market panel.
//
// TODO(ui/panels): the panel itself; opening and closing are tracked so far.
#include "ui/framework/UIParent.h"

class UIStocks : public UIParent {
 public:
  // Shows the panel for the person.
  void OpenStocks(int personID) {
    m_personID = personID;
    SetVisible(true);
  }
  // Hides the panel and clears it.
  void CloseStocks() {
    SetVisible(false);
    ClearUIParent();
  }
  int m_personID = 0;
};
