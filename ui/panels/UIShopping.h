#pragma once
// The shopping panel: what a person can buy at a site, and what a firm can
// buy for its premises and its work. Every purchase of the game, clicked in
// the panel, on a shortcut or made by automatic play, is built here.
//
// TODO(ui/panels): the panel itself (tag filters, the paged ware rows with
// their quantities and clicks, the firm states); a window with its title so far.
#include <list>
#include <string>
#include <vector>

#include "actions/ActionProblem.h"
#include "actions/PlayerAction.h"
#include "core/ObjInfo.h"
#include "ui/framework/UIParent.h"

class UIShopping : public UIParent {
 public:
  void CreateLayout() override {
    UIParent::CreateLayout();
    BuildPlainWindow("UIBackShopping", "panelTitleShopping");
  }
  void RefreshTab() override {}
  // When visible, rebuilds the panel for the person in its current state
  // (-1, -1: the shown site and firm).
  // TODO(ui/panels): the rebuild; counted so far.
  void RefreshShopping(int /*personID*/, int /*siteID*/, int /*firmID*/) {
    if (IsUIParentVisible()) ++m_refreshes;
  }
  int m_refreshes = 0;

  // The wares a shop site sells: its "assetTag" wares and its "asset" wares
  // under "purchases", by ware id, each once.
  std::vector<ObjInfo> GetShopWares(int siteID) const;
  // The record that names a purchase's buy action: the firm's business, else
  // the site's own record; 0 (logged) with neither.
  int GetPlaceRecordID(int siteID, int firmID) const;
  // The purchase of the amount of the ware at the site by the person, or for
  // the firm ("ActionFirmBuyAsset", "ActionFirmBuyInventory"), with every
  // reason it cannot be made now appended to problems. Callers queue it only
  // when problems stays empty.
  PlayerAction CreateBuyAction(int personID, int siteID, int wareID, int amount, std::list<ActionProblem>* problems,
                               int firmID, const std::string& actionType) const;
};
