#pragma once
// A popup window of the in-game layer's pool: every decision or notice the
// simulation raises is built into one. A popup is free exactly when it is
// hidden; the pool hands the first free one out and never shrinks.
//
// TODO(ui/popups): the rest of the building kit (answer buttons, entry
// fields, choice rows) and the builders of every decision and notice
// complete this class; opening, closing, texts, the close button and the
// alert work.
#include <string>

#include "business/StaffStack.h"
#include "people/CharStack.h"
#include "platform/engine/Types.h"
#include "ui/framework/UIParent.h"

namespace engine {
class Label;
namespace ui {
class Layout;
}
}  // namespace engine

class UIPopup : public UIParent {
 public:
  // The root at the window's centre, the "UIBackPopup" backdrop hanging from
  // it (draggable), and the content, extra and button layouts.
  void CreateLayout() override;
  // Hides, clears and forgets a drag; when the mouse is over the node, the
  // click counts as taken by the interface.
  void CloseUIParent(int unused = 0) override;

  // Opens the popup empty, in front, at its place of the cascade; an
  // earlier popup of the same non-empty id closes.
  void OpenPopup(const std::string& sound, const std::string& popupID, const engine::Vec2& offset);
  // Back to the free state: hidden, no id, no content, not modal.
  void ClosePopup();
  // The text (wrapped at 36 characters unless kept as is) hanging from the
  // top of the content; the cursor moves below it.
  engine::Label* AddPopupText(engine::Vec2& cursor, bool keepAsIs, const std::string& text);
  // A button that only closes the popup.
  std::shared_ptr<UIButton> AddPopupCloseButton(const std::string& title, const engine::Vec2& relativePosition);
  // A translated tip, with a picture when one is named, once per game through UI::ShowAlertOnce.
  void CreateAlertPopup(int objectID, bool isModal, const std::string& popupName, const std::string& textKey,
                        const std::string& image);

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

  engine::ui::Layout* GetContentLayout() const { return m_contentLayout; }
  engine::ui::Layout* GetButtonLayout() const { return m_buttonLayout; }

  int m_popupIndex = 0;     // the popup's key in the pool; fixes its place in the cascade
  std::string m_popupID;    // the builder's name and its object's id; empty while free
  bool m_isModal = false;   // while visible, no game tick runs
  bool m_closeAtMonthEnd = false;
  int m_questID = 0;        // the quest whose stage it shows; 0 for others
  std::string m_shownFor;   // what the popup was last filled with

 private:
  static std::string IntText(int value) { return std::to_string(value); }

  engine::ui::Layout* m_contentLayout = nullptr;
  engine::ui::Layout* m_buttonLayout = nullptr;
  engine::ui::Layout* m_extraLayout = nullptr;
};
