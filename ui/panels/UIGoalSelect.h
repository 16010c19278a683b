#pragma once
// A window of its own for choosing a passion's goal. Goals are chosen on the
// passion panel's goal tab, so nothing opens it; it keeps its place among
// the panels (set-up, updates, closing all, any window open).
#include "ui/framework/UIParent.h"

class UIGoalSelect : public UIParent {
 public:
  void CreateLayout() override;

  engine::Node* m_upperLayout = nullptr;
  engine::Node* m_lowerLayout = nullptr;
};
