#pragma once
// The tutorial checklist.
//
// TODO(ui/hud): the checklist completes this panel.
#include "ui/framework/UIParent.h"

class UITutorial : public UIParent {
 public:
  // TODO(ui/hud): shows the checklist.
  void OpenTutorial() {}
  // TODO(ui/hud): while the checklist is visible, rebuilds its rows of the
  // tutorial quests and starts the quest that follows them once all are done.
  void RefreshTutorialList() {}
};
