#pragma once
// The transfer panel: items moved between the household and its members.
//
// TODO(ui/panels): the panel itself completes this class; it counts the
// rebuilds it was asked for.
#include "ui/framework/UIParent.h"

class UITransfer : public UIParent {
 public:
  // Rebuilds the transfer lists for the shown person.
  void RefreshTab() override { ++m_refreshes; }

  int m_refreshes = 0;
};
