#pragma once
// The firm panel: a household firm with its staff, inventory and options.
//
// TODO(ui/panels): the panel itself completes this class; it keeps its
// refresh queue and the firm it shows.
#include <utility>
#include <vector>

#include "ui/framework/UIParent.h"

class UIFirm : public UIParent {
 public:
  // Rebuilds the inventory and floorspace parts when the panel shows the firm.
  void RefreshInventory(int firmID) {
    if (IsUIParentVisible() && firmID == m_shownFirmID) ++m_inventoryRefreshes;
  }
  // Rebuilds the income figures when the panel shows the firm.
  void RefreshIncome(int firmID) {
    if (IsUIParentVisible() && firmID == m_shownFirmID) ++m_incomeRefreshes;
  }
  // (firm id, staff member id) pairs drained at the next update.
  void QueueRefresh(int firmID, int staffID) { m_refreshQueue.emplace_back(firmID, staffID); }

  int m_shownFirmID = 0;
  int m_inventoryRefreshes = 0;
  int m_incomeRefreshes = 0;
  std::vector<std::pair<int, int>> m_refreshQueue;
};
