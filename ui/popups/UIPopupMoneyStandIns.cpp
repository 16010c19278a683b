// Stand-ins for the money popups the assets panel opens: each asks a plain
// yes or no and does the whole thing on yes.
// TODO(ui/popups): the real sale, repayment and withdrawal popups replace this file.
#include <list>

#include "business/AssetStack.h"
#include "core/XMLSheets.h"
#include "finance/DebtInvM.h"
#include "finance/PFM.h"
#include "people/PeopleM.h"
#include "ui/popups/UIPopup.h"
#include "world/GameData.h"

namespace popupstandins {

// Formats cents through the game data; without it, the bare number of cents is shown.
std::string MoneyText(const InfoGen& bundle, long long cents) {
  return bundle.a_gameData ? bundle.a_gameData->FormatMoney(cents, true, false) : std::to_string(cents);
}

}  // namespace popupstandins

// Accept sells the household item by id and always closes; whether the item still exists is left
// to SellHouseholdAsset.
void UIPopup::CreateSellAssetStackHouseholdPopup(int assetID, long long valueCents) {
  OpenPopup("sfxClickButton1", "CreateSellAssetStackHouseholdPopup" + IntText(assetID), engine::Vec2());
  engine::Vec2 cursor;
  AddPopupText(cursor, false, Text("sellItemQuestion", "MONEY", popupstandins::MoneyText(m_infoGen, valueCents)));
  FitBackdrop(cursor);
  OnAnswer(AddPopupButton(Text("accept"), kLeft), [this, assetID] {
    if (m_infoGen.a_peopleM) m_infoGen.a_peopleM->SellHouseholdAsset(assetID);
    ClosePopup();
  });
  AddPopupCloseButton(Text("cancel"), kRight);
}

void UIPopup::CreateRepayDebtPopup(int debtID) {
  PFM* pfm = m_infoGen.a_pfm;
  // Nothing opens for an unknown debt or when there is no finance manager.
  if (!pfm || pfm->m_debtInvM.m_debts.count(debtID) == 0) return;
  const long long owed = pfm->m_debtInvM.m_debts.at(debtID).a_instrumentPrinciple;
  OpenPopup("sfxClickButton1", "CreateRepayDebtPopup" + IntText(debtID), engine::Vec2());
  engine::Vec2 cursor;
  AddPopupText(cursor, false, Text("repayDebtQuestion", "MONEY", popupstandins::MoneyText(m_infoGen, owed)));
  FitBackdrop(cursor);
  // The debt is looked up again on accept, and the principal standing then is repaid in full. A
  // refused repayment still closes the popup, and its problems are dropped.
  OnAnswer(AddPopupButton(Text("accept"), kLeft), [this, debtID] {
    PFM* finance = m_infoGen.a_pfm;
    if (finance && finance->m_debtInvM.m_debts.count(debtID) != 0) {
      std::list<ActionProblem> problems;
      finance->m_debtInvM.RepayDebtIfAffordable(debtID, problems,
                                                finance->m_debtInvM.m_debts.at(debtID).a_instrumentPrinciple);
    }
    ClosePopup();
  });
  AddPopupCloseButton(Text("cancel"), kRight);
}

void UIPopup::CreateRetrieveInvestmentPopup(int investmentID) {
  PFM* pfm = m_infoGen.a_pfm;
  // Nothing opens for an unknown investment or when there is no finance manager.
  if (!pfm || pfm->m_debtInvM.m_investments.count(investmentID) == 0) return;
  const long long principal = pfm->m_debtInvM.m_investments.at(investmentID).a_instrumentPrinciple;
  OpenPopup("sfxClickButton1", "CreateRetrieveInvestmentPopup" + IntText(investmentID), engine::Vec2());
  engine::Vec2 cursor;
  AddPopupText(cursor, false,
               Text("withdrawInvestmentQuestion", "MONEY", popupstandins::MoneyText(m_infoGen, principal)));
  FitBackdrop(cursor);
  // Accept does nothing but close when the investment has gone since the popup opened.
  OnAnswer(AddPopupButton(Text("accept"), kLeft), [this, investmentID] {
    PFM* finance = m_infoGen.a_pfm;
    if (finance && finance->m_debtInvM.m_investments.count(investmentID) != 0) {
      // The investment is copied before RemoveInvestment, so its principal and info id can still
      // be read for the transaction.
      const Instrument investment = finance->m_debtInvM.m_investments.at(investmentID);
      // Taken out early: the principal comes back, the earnings are forfeit.
      finance->m_debtInvM.RemoveInvestment(investmentID);
      // The principal is recorded as one transaction tagged with the investment's info id.
      finance->AddTransaction(investment.a_instrumentPrinciple, investment.a_instrumentObjInfoID, false, 0, 0);
    }
    ClosePopup();
  });
  AddPopupCloseButton(Text("cancel"), kRight);
}
