#pragma once
// The statement window (household, experience and hours statements).
//
// TODO(ui/hud): the statements complete this panel.
#include "ui/framework/UIParent.h"

class UIStatement : public UIParent {
 public:
  // Hides the window and clears its rows.
  void CloseStatement() {
    SetVisible(false);
    ClearUIParent();
  }
};
