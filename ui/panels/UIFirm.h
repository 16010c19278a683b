#pragma once
// The firm panel: a household firm with its staff, inventory and options.
//
// TODO(ui/panels): the panel itself completes this class; a window that
// keeps its refresh queue and the firm it shows so far.
#include <string>
#include <utility>
#include <vector>

#include "ui/framework/UIParent.h"

class IncomeSt;

class UIFirm : public UIParent {
 public:
  void CreateLayout() override {
    UIParent::CreateLayout();
    BuildPlainWindow("UIBackFirm", "panelTitleFirm");
  }
  void ClearContent() override {}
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
  // A refresh of the whole panel at its next update (no duplicates).
  void QueueFirmRefresh(int firmID) {
    for (const auto& [queued, staff] : m_refreshQueue) {
      if (queued == firmID && staff == 0) return;
    }
    m_refreshQueue.emplace_back(firmID, 0);
  }
  // Builds the panel on the firm.
  // TODO(ui/panels): the pages; the firm it shows so far.
  void RefreshFirm(int firmID) { m_shownFirmID = firmID; }
  // TODO(ui/panels): each of these redraws its part when the panel shows the firm; nothing yet.
  void RefreshMeasureBars(int /*firmID*/) {}
  void UpdateAutoPriority(int /*firmID*/, int /*personID*/, int /*autoStackID*/) {}
  void RefreshActivities(int /*firmID*/) {}

  // How much work an hour of a worker of that experience gets done at the
  // firm's job (the worker's skill times the firm's furnishing and fit-out),
  // and the text that explains it; with a name, a lead sentence first.
  std::pair<float, std::string> GetWorkEfficiencyTip(int firmID, int jobInfoID, const IncomeSt& experience,
                                                     const std::string& name) const;

  int m_shownFirmID = 0;
  int m_inventoryRefreshes = 0;
  int m_incomeRefreshes = 0;
  std::vector<std::pair<int, int>> m_refreshQueue;
};
