#pragma once
// The passion panel: the household's passions, goals and their outcomes.
//
// TODO(ui/panels): the panel itself (tabs, goals, participants).
#include "ui/framework/UIParent.h"

class UIPassion : public UIParent {
 public:
  // Rebuilds the open tab when the panel is visible.
  // TODO(ui/panels): the rebuild; only counted so far.
  void RefreshTab() override {
    if (IsUIParentVisible()) ++m_refreshCount;
  }
  int m_refreshCount = 0;
};
