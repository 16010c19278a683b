#pragma once
// The career planner, opened by the city explorer buttons.
//
// TODO(ui/panels): the planner itself; a window that keeps its tab so far.
#include <string>

#include "ui/framework/UIParent.h"

namespace engine::ui {
class Layout;
}

class UIPlanner : public UIParent {
 public:
  void CreateLayout() override;
  void RefreshTab() override {}
  void RefreshIfVisible() override {}
  // Empties the three content nodes and forgets both chosen entries.
  void ResetChoices();
  // When visible, builds the planner on the tab.
  void CreatePlanner(const std::string& tab) {
    if (IsUIParentVisible()) m_tab = tab;
  }

  std::string m_tab;
  int m_chosenEntry = 0;
  int m_chosenTarget = 0;

 private:
  engine::ui::Layout* m_content[3] = {nullptr, nullptr, nullptr};
};
