#pragma once
// The passion panel: the household's passions, goals and their outcomes.
//
// TODO(ui/panels): the panel itself (tabs, goals, participants).
#include <map>
#include <string>

#include "ui/framework/UIParent.h"

class UIPassion : public UIParent {
 public:
  void CreateLayout() override {
    UIParent::CreateLayout();
    BuildPlainWindow("UIBackPassion", "panelTitlePassion");
  }
  // Rebuilds the open tab when the panel is visible.
  // TODO(ui/panels): the rebuild; only counted so far.
  void RefreshTab() override {
    if (IsUIParentVisible()) ++m_refreshCount;
  }
  // The panel opens on the goal outcomes next time.
  void SetTabGoalOutcomes() { m_nextTab = "TabGoalOutcomes"; }
  // Forgets the passions the panel has shown (a goal changed).
  // TODO(ui/panels): the panel's maps of shown passions; only the chances so far.
  void ClearPassionMaps() { m_outcomeChances.clear(); }

  int m_refreshCount = 0;
  std::string m_nextTab;
  int m_passionID = 0;                    // the passion shown
  std::map<int, float> m_outcomeChances;  // outcome -> chance shown, from the passions
};
