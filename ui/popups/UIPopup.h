#pragma once
// A popup window of the pool of the in-game layer.
//
// TODO(ui/popups): the popup's layout and the builders of every decision and
// notice complete this class.
#include <string>

#include "business/StaffStack.h"
#include "people/CharStack.h"
#include "ui/framework/UIParent.h"

class UIPopup : public UIParent {
 public:
  // Returns the popup to the free pool: hidden and cleared.
  void ClosePopup() {
    SetVisible(false);
    ClearUIParent();
    m_closeAtMonthEnd = false;
  }
  bool IsModal() const override { return m_isModal; }

  // The notice that a child has grown up ("childGrownUp"), the puberty notice
  // ("pubertyPopup") and the name-change fields of a new baby.
  // TODO(ui/popups): the popups' layouts; the request is only recorded.
  void CreateBabyToGrownupPopup(const CharStack& character) {
    m_shownFor = "childGrownUp " + IntText(character.a_charID);
  }
  void CreatePubertyPopup(const CharStack& character) { m_shownFor = "pubertyPopup " + IntText(character.a_charID); }
  void CreateNameChangePopup(int personID) { m_shownFor = "setNewName " + IntText(personID); }
  // The notice that an item wore out, and a staff member's request for more pay.
  void CreateExpiredAssetPopup(int wareID) { m_shownFor = "expiredAsset " + IntText(wareID); }
  void CreateStaffWageRequestPopup(const StaffStack& staff) {
    m_shownFor = "staffWageRequest " + IntText(staff.a_charID);
  }
  // A buyer's offer, a tenant's application, a tenant's renewal and the
  // renewal of the household's own lease, for the property. Real estate gives
  // the default answer itself until these ask the player.
  void CreateRestateAcceptSalePopup(int propertyID) { m_shownFor = "restateAcceptSale " + IntText(propertyID); }
  void CreateRestateAcceptTenantPopup(int propertyID) { m_shownFor = "restateAcceptTenant " + IntText(propertyID); }
  void CreateRestateRenewTenantPopup(int propertyID) { m_shownFor = "restateRenewTenant " + IntText(propertyID); }
  void RenewLeasePopup(int propertyID) { m_shownFor = "renewLease " + IntText(propertyID); }

  bool m_closeAtMonthEnd = false;
  bool m_isModal = false;
  std::string m_shownFor;  // what the popup was last filled with

 private:
  static std::string IntText(int value) { return std::to_string(value); }
};
