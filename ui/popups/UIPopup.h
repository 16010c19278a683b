#pragma once
// A popup window of the pool of the in-game layer.
//
// TODO(ui/popups): the popup's layout and the builders of every decision and
// notice complete this class.
#include "ui/framework/UIParent.h"

class UIPopup : public UIParent {
 public:
  // Returns the popup to the free pool: hidden and cleared.
  void ClosePopup() {
    SetVisible(false);
    ClearUIParent();
    m_closeAtMonthEnd = false;
  }
  bool IsModal() const override { return m_isModal; }

  bool m_closeAtMonthEnd = false;
  bool m_isModal = false;
};
