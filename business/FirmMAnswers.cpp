// The player's answers about a firm: a buyer's offer, taking the firm off the
// market and closing a firm that still owes work. Each looks at the firm when
// the player answers, so a firm sold or closed in the meantime is left alone.
#include "business/FirmM.h"
#include "business/FirmTypes.h"
#include "core/XMLSheets.h"
#include "people/NotesM.h"

namespace firm_answers {

// Closing while work is owed costs this much reputation.
constexpr float kBusyClosingReputation = -0.1f;

void PushFirmError(const SimContext& bundle, const std::string& key) {
  if (bundle.a_notesM && bundle.a_xmlSheets) bundle.a_notesM->PushErrorNote(bundle.a_xmlSheets->Translate(key));
}

}  // namespace firm_answers

bool FirmM::AcceptFirmSaleOffer(int firmID) {
  FirmStack* firm = Find(firmID);
  if (!firm) {
    firm_answers::PushFirmError(m_infoGen, "notOwnedAnymore");
    return false;
  }
  if (firm->a_firmSaleState != 1 || firm->a_firmOfferBuyPrice <= 0) {
    firm_answers::PushFirmError(m_infoGen, "nothingToDo");
    return false;
  }
  firm->SellFirm();
  RemoveFirm(firmID);
  return true;
}

bool FirmM::TakeFirmOffMarket(int firmID) {
  FirmStack* firm = Find(firmID);
  if (!firm || firm->a_firmSaleState != 1) {
    firm_answers::PushFirmError(m_infoGen, firm ? "nothingToDo" : "notOwnedAnymore");
    return false;
  }
  firm->a_firmSaleState = 0;
  if (m_infoGen.a_notesM && m_infoGen.a_xmlSheets) {
    m_infoGen.a_notesM->PushNote(2, m_infoGen.a_xmlSheets->Translate("firmNotForSale"), "", "");
  }
  return true;
}

float FirmM::GetClosingReputationChange(int firmID) const {
  const FirmStack* firm = Find(firmID);
  if (!firm) return 0.0f;
  return firm->GetRemainingJobHours() - firm->GetActiveContractWork() > 0 ? firm_answers::kBusyClosingReputation
                                                                          : 0.0f;
}

bool FirmM::CloseBusyFirm(int firmID, float change) {
  FirmStack* firm = Find(firmID);
  if (!firm) {
    firm_answers::PushFirmError(m_infoGen, "notOwnedAnymore");
    return false;
  }
  if (change != 0.0f) firm->ChangeBrandReputation(change, kBrandSourceHoursMissed);
  SetFirmOpenState(firmID, 0);
  return true;
}
