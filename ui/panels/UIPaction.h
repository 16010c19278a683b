#pragma once
// The action panel of one person: its queue, needs and items.
//
// TODO(ui/panels): the panel itself (rows, need bars, arrows) completes this class.
#include "ui/framework/UIParent.h"

class UIPaction : public UIParent {
 public:
  explicit UIPaction(int personID) : m_personID(personID) {}

  // TODO(ui/panels): a floating arrow over the health (1) or happiness (2) bar.
  void ShowNeedChangeArrow(float /*amount*/, int /*kind*/) {}
  // TODO(ui/panels): flashes a need bar red (1) or blue (2).
  void FlashNeedBar(int /*needID*/, int /*kind*/) {}

  // TODO(ui/panels): rebuilds the row of the person's items; counted so far.
  void CreateItemRow() { ++m_itemRowBuilds; }
  // TODO(ui/panels): the item buttons of the row; none yet.
  bool HasItemButton(int /*assetID*/) const { return false; }

  int m_personID = 0;
  int m_itemRowBuilds = 0;
  bool m_refresh = false;  // rebuild the rows at the next update
};
