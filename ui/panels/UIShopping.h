#pragma once
// The shopping panel: what a person can buy at a site.
//
// TODO(ui/panels): the panel itself; a window with its title so far.
#include <list>
#include <string>

#include "actions/ActionProblem.h"
#include "actions/PlayerAction.h"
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

  // The purchase of the amount of the ware at the site by the person, or for
  // the firm ("ActionFirmBuyInventory"), with the reasons it cannot be bought
  // appended to problems.
  // TODO(ui/panels): the price, stock and money checks of the shopping panel;
  // so far the purchase is built unchecked, for one hour at the site.
  static PlayerAction CreateBuyAction(int /*personID*/, int siteID, int wareID, int amount,
                                      std::list<ActionProblem>& /*problems*/, int firmID,
                                      const std::string& buyType) {
    PlayerAction action;
    action.a_actionType = buyType;
    action.a_actionXMLSubType = "actionBuy";
    action.a_actionSiteID = siteID;
    action.a_actionTagID = wareID;
    action.a_actionAmt = amount;
    action.a_actionFirmID = firmID;
    action.a_actionTicks = 1;
    return action;
  }
};
