#pragma once
// The tutorial checklist.
//
// TODO(ui/hud): the checklist completes this panel.
#include "ui/framework/UIParent.h"

class UITutorial : public UIParent {
 public:
  // TODO(ui/hud): shows the checklist.
  void OpenTutorial() {}
};
