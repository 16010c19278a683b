#pragma once
// The automatic-play panel: a person's automatic actions and weights.
//
// TODO(ui/panels): the panel itself completes this class; a window that
// records the persons it was asked to rebuild so far.
#include <vector>

#include "ui/framework/UIParent.h"

class UIAutoPlay : public UIParent {
 public:
  void CreateLayout() override {
    UIParent::CreateLayout();
    BuildPlainWindow("UIBackAutoplay", "panelTitleAutoPlay");
  }
  // Rebuilds the list of the person's automatic actions (0: the selected person).
  void RefreshAutoPlay(int personID) { m_refreshedFor.push_back(personID); }

  // Rebuilds the panel when it shows the person.
  void RebuildAutoPlay(int personID) { m_rebuiltFor.push_back(personID); }

  std::vector<int> m_refreshedFor;
  std::vector<int> m_rebuiltFor;
};
