// The decisions about a household firm: a buyer's offer, closing it for good,
// and the warning before closing a firm that still owes work this month.
#include "business/FirmM.h"
#include "core/TextConv.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "platform/engine/ui/Layout.h"
#include "ui/popups/UIPopup.h"
#include "scene/AudioM.h"

// The makers of the popups built here, by the names they open them under.
const PopupMaker kFirmAcceptSale{"CreateFirmAcceptSalePopup"};
const PopupMaker kFirmCloseConfirm{"CreateFirmCloseConfirmPopup"};
const PopupMaker kFirmReputationHit{"CreateFirmWarningReputationHit"};

namespace popup_firm {

constexpr float kFirmRowGap = 32.5f;
constexpr float kFirmRowHalf = 35.0f;
constexpr float kPercent = 100.0f;

}  // namespace popup_firm

void UIPopup::CreateFirmAcceptSalePopup(int firmID) {
  using namespace popup_firm;
  OpenDecision("sfxClickButton2", kFirmAcceptSale.Id(firmID));
  const FirmStack firm = m_infoGen.a_firmM ? m_infoGen.a_firmM->GetFirm(firmID) : FirmStack{};
  const bool exists = m_infoGen.a_firmM && m_infoGen.a_firmM->m_firms.count(firmID) > 0;
  const float s = UIScale();
  engine::Vec2 cursor;
  if (!exists) {
    AddPopupText(cursor, false, Text("notOwnedAnymore"));
    FitBackdrop(cursor);
  } else if (firm.a_firmSaleState != 1) {
    AddPopupText(cursor, false, Text("nothingToDo"));
    FitBackdrop(cursor);
  } else if (firm.a_firmOfferBuyPrice > 0) {
    AddPopupText(cursor, false, Text("confirmSaleForPrice", "MONEY", Money(firm.a_firmOfferBuyPrice)));
    // The firm's row, its middle half a row below the text; the extra layout
    // hangs from the top, the content a gap lower.
    cursor.y -= kFirmRowHalf * s;
    AddFirmButton(firmID, cursor + (m_contentLayout ? m_contentLayout->getPosition() : engine::Vec2()));
    cursor.y -= (kFirmRowHalf + kFirmRowGap) * s;
    FitBackdrop(cursor);
    OnAnswer(AddPopupButton(Text("yes"), kLeft), [this, firmID] {
      // The rules look at the firm again: gone, off the market or without
      // an offer now, it is not sold and the popup closes with a note.
      if (m_infoGen.a_firmM) m_infoGen.a_firmM->AcceptFirmSaleOffer(firmID);
      ClosePopup();
      if (m_infoGen.a_ui) m_infoGen.a_ui->RefreshForSelectedPerson();
    });
    AddRemoveFirmFromMarketButton(firmID);
  } else {
    AddPopupText(cursor, false, Text("objectNoOffersThisMonth", "OBJECT", firm.a_firmName));
    AddRemoveFirmFromMarketButton(firmID);
  }
  AddPopupCloseButton(Text("cancel"), kRight);
}

void UIPopup::CreateFirmCloseConfirmPopup(int firmID) {
  OpenDecision("sfxClickGentle4", kFirmCloseConfirm.Id(firmID));
  const FirmStack firm = m_infoGen.a_firmM ? m_infoGen.a_firmM->GetFirm(firmID) : FirmStack{};
  engine::Vec2 cursor;
  AddPopupText(cursor, false, Text("firmClosePermanentTip", "FIRMNAME", firm.a_firmName));
  FitBackdrop(cursor);
  OnAnswer(AddPopupButton(Text("accept"), kLeft), [this, firmID] {
    FirmM* firms = m_infoGen.a_firmM;
    if (firms && firms->m_firms.count(firmID) > 0) {
      firms->CloseFirmPermanently(firmID);
    } else {
      PushNoteText(Text("notOwnedAnymore"), true);
    }
    ClosePopup();
  });
  AddPopupCloseButton(Text("cancel"), kRight);
}

void UIPopup::CreateFirmWarningReputationHit(int firmID) {
  using namespace popup_firm;
  OpenDecision("sfxNotifyNegative3", kFirmReputationHit.Id(firmID));
  const FirmStack firm = m_infoGen.a_firmM ? m_infoGen.a_firmM->GetFirm(firmID) : FirmStack{};
  const float change = m_infoGen.a_firmM ? m_infoGen.a_firmM->GetClosingReputationChange(firmID) : 0.0f;
  engine::Vec2 cursor;
  AddPopupText(cursor, false,
               Text("firmCloseReputationHit", "FIRMNAME", firm.a_firmName) + "\n" + Text("reputationTitle") + " " +
                   FloatToString(change * kPercent, 2) + "%");
  FitBackdrop(cursor);
  OnAnswer(AddPopupButton(Text("accept"), kLeft), [this, firmID, change] {
    // A firm closed or sold since the warning opened is left alone.
    const bool closed = m_infoGen.a_firmM && m_infoGen.a_firmM->CloseBusyFirm(firmID, change);
    if (closed && m_infoGen.a_audioM) m_infoGen.a_audioM->PlayUISound("sfxClickGentle4");
    ClosePopup();
  });
  AddPopupCloseButton(Text("cancel"), kRight);
}
