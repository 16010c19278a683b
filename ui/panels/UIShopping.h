#pragma once
// The shopping panel: what a person can buy at a site, and what a firm can
// buy for its premises and its work. Its purchases are built by the rules'
// one builder (business/Shopping.h), as automatic play's are.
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
  // Opens the panel on the site's wares for the person (the actions panel's shop button).
  // TODO(ui/panels): the site's wares; the window with its title so far.
  void OpenShopping(int personID, int siteID) {
    m_shownPersonID = personID;
    m_shownSiteID = siteID;
    Open();
  }
  int m_shownPersonID = 0;
  int m_shownSiteID = 0;

  // The shop's wares, the place record and the purchase, for the panel's
  // bundle (see business/Shopping.h).
  std::vector<ObjInfo> GetShopWares(int siteID) const;
  int GetPlaceRecordID(int siteID, int firmID) const;
  PlayerAction CreateBuyAction(int personID, int siteID, int wareID, int amount, std::list<ActionProblem>* problems,
                               int firmID, const std::string& actionType) const;
};
