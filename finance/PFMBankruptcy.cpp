// Bankruptcy: a debt that had to be paid was not, so what the household has
// is sold at forced prices, in a fixed order, repaying debts from the cash
// after every sale until none remains; what still remains is written off.
#include <map>
#include <string>

#include "business/AssetStack.h"
#include "business/FirmM.h"
#include "business/Stockpile.h"
#include "core/CheckedMath.h"
#include "core/DebugLog.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "core/XmlValue.h"
#include "finance/EconomyM.h"
#include "finance/MarketM.h"
#include "finance/MoneyType.h"
#include "finance/PFM.h"
#include "finance/RestateM.h"
#include "people/IssueStack.h"
#include "people/NotesM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "world/Counter.h"

namespace {

// Forced sales fetch a share of the asset's value: shares 70% of their market price, firms,
// properties and investments half. For example, a share priced at 1,000 cents sells for 700.
constexpr double kForcedShareShare = 0.7;
constexpr double kForcedFirmShare = 0.5;
constexpr double kForcedPropertyShare = 0.5;
constexpr double kForcedInvestmentShare = 0.5;

}  // namespace

// Assets are sold in a fixed order: shares, firms, properties, investments, the household
// stockpile, then each person's stockpile. Each step returns true once no debt is left, and the ||
// and !done checks then skip every later step. The final repayment and write-off always run. The
// bankruptcy finishes within this call, so m_isBankrupt is cleared and the month is stored in
// m_lastBankruptMonth.
void PFM::DeclareBankruptcy() {
  DebugLog("Begin Bankruptcy");
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  // Without the sheets, the note text is empty.
  PushBankruptcyNote(sheets ? sheets->Translate("bankruptBegin") : "");

  // Each step runs only while debts remain.
  bool done = ForceSellShares();
  done = done || ForceSellFirms();
  done = done || ForceSellProperties();
  done = done || ForceSellInvestments();
  // Stockpiles are reached only through the people manager; without it, the selling ends with the
  // investments.
  if (!done && m_infoGen.a_peopleM) done = ForceSellStockpile(m_infoGen.a_peopleM->m_householdStock);
  if (!done && m_infoGen.a_peopleM) {
    // People are taken in the order GetPersonIDs gives. Once done is set, the loop keeps going but
    // sells nothing more.
    for (int id : m_infoGen.a_peopleM->GetPersonIDs()) {
      const auto person = m_infoGen.a_peopleM->GetPerson(id, false);
      if (person && !done) done = ForceSellStockpile(person->m_stockpile);
    }
  }
  // Any cash the sales raised is applied once more before the write-off, so only debts the cash
  // cannot cover are removed.
  m_debtInvM.RepayAllDebtsFromCash();
  WriteOffRemainingDebts();

  PushBankruptcyNote(sheets ? sheets->Translate("bankruptComplete") : "");
  const IssueStack notice =
      IssueStack::Create(sheets ? sheets->Translate("bankruptMonthlySummary") : "", "UIIconBankrupt", "", "", 0);
  if (m_infoGen.a_peopleM) m_infoGen.a_peopleM->AddIssue(notice, true);
  m_isBankrupt = false;
  m_lastBankruptMonth = CurrentMonthIndex();
  m_infoGen.View().MarkDirty(ViewKind::SelectedPerson);
  DebugLog("Finished declaring bankruptcy");
}

// This runs after every single sale. It is true only when the debt list is empty, which is the
// signal each forced sale passes up to stop selling.
bool PFM::SettleDebts() {
  m_debtInvM.RepayAllDebtsFromCash();
  return m_debtInvM.m_debts.empty();
}

void PFM::PushBankruptcyNote(const std::string& text) const {
  // The note has priority 2 and the bankruptcy sound; it is dropped without a notes manager.
  if (m_infoGen.a_notesM) m_infoGen.a_notesM->PushNote(2, text, "sfxBankrupt", "");
}

bool PFM::ForceSellShares() {
  MarketM* market = m_infoGen.a_marketM;
  if (!market) return false;
  // The holdings are copied because selling can change m_sharesHeld while the loop walks the copy.
  const std::map<int, int> holdings = market->m_sharesHeld;
  for (const auto& [id, quantity] : holdings) {
    DebugLogInt("Force selling stock", id);
    // The price is per share and truncated: 1,000 cents times 0.7 is 700, and 30 shares then book
    // 21,000, with the product saturating instead of overflowing.
    const long long price = TruncateToInt64(static_cast<double>(market->GetMasset(id).massetCents) * kForcedShareShare);
    // The shares fetch their forced price: without it the household would
    // lose them and repay nothing.
    if (market->AddShares(id, -quantity, price)) {
      // Only an accepted sale books money, but debts are still checked after a refused one.
      AddTransaction(SaturatingMul(price, quantity), kMoneyTypeShareTrade, false, 0, 0);
    }
    if (SettleDebts()) return true;
  }
  return false;
}

bool PFM::ForceSellFirms() {
  FirmM* firms = m_infoGen.a_firmM;
  if (!firms) return false;
  // The firm map is copied because RemoveFirm erases from the live map; each firm is looked up
  // again and skipped if it is gone.
  const std::map<int, FirmStack> owned = firms->m_firms;
  for (const auto& [id, copy] : owned) {
    DebugLogInt("Force selling firm", id);
    const auto found = firms->m_firms.find(id);
    if (found != firms->m_firms.end()) {
      FirmStack& firm = found->second;
      // The offer is set before SellFirm so the sale books the forced price. For example, a firm
      // valued at 200,000 fetches 100,000.
      firm.a_firmOfferBuyPrice =
          TruncateToInt64(static_cast<double>(firm.GetFirmValue(true)) * kForcedFirmShare);
      firm.SellFirm();
      firms->RemoveFirm(id);
    }
    if (SettleDebts()) return true;
  }
  return false;
}

bool PFM::ForceSellProperties() {
  RestateM* restate = m_infoGen.a_restateM;
  if (!restate) return false;
  const std::map<int, HouseStack> owned = restate->m_ownedRestates;
  for (const auto& [id, house] : owned) {
    DebugLogInt("Force selling real estate", house.a_objInfo.a_objInfoID);
    // The price comes from the copied house, and the count check skips a property no longer owned.
    const long long price = restate->GetPrice(house, false, "buyK");
    if (restate->m_ownedRestates.count(id) != 0) {
      restate->SetOfferBuyPrice(id, TruncateToInt64(static_cast<double>(price) * kForcedPropertyShare));
      restate->SellRestate(id);
    }
    if (SettleDebts()) return true;
  }
  return false;
}

bool PFM::ForceSellInvestments() {
  // Each investment is credited at half its principal, booked under the instrument's own ObjInfo
  // id, then removed.
  const std::map<int, Instrument> investments = m_debtInvM.m_investments;
  for (const auto& [id, investment] : investments) {
    DebugLogInt("Force selling investment", investment.a_instrumentObjInfoID);
    AddTransaction(TruncateToInt64(static_cast<double>(investment.a_instrumentPrinciple) * kForcedInvestmentShare),
                   investment.a_instrumentObjInfoID, false, 0, 0);
    m_debtInvM.RemoveInvestment(id);
    if (SettleDebts()) return true;
  }
  return false;
}

bool PFM::ForceSellStockpile(Stockpile& stock) {
  const EconomyM* economy = m_infoGen.a_economyM;
  const XMLSheets* sheets = m_infoGen.a_xmlSheets;
  // Assets with no positive sale value, or with no economy manager to value them, are skipped and
  // stay in the stockpile. Sold ones are erased from the live stockpile, while the loop walks the
  // copy.
  const std::map<int, AssetStack> assets = stock.m_assets;
  for (const auto& [key, asset] : assets) {
    const long long value = economy ? economy->GetAssetSaleValue(asset) : 0;
    if (value <= 0) continue;
    const int wareID = asset.a_objInfo.a_objInfoID;
    DebugLogInt("Force selling asset", wareID);
    const XMLInfo ware = sheets ? sheets->GetWareInfo(false, ObjInfo(wareID)) : XMLInfo{};
    // The money type is the ware's shop finType stat.
    AddTransaction(value, TruncateToInt(ware.GetFloat("shop", "finType")), false, 0, 0);
    stock.m_assets.erase(key);
    if (SettleDebts()) return true;
  }
  return false;
}

// Every debt still left is noted with its principal and then removed. A debt secured on the
// current home also evicts the household: the home is removed from the owned properties if still
// owned, otherwise from the rented ones.
void PFM::WriteOffRemainingDebts() {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  RestateM* restate = m_infoGen.a_restateM;
  const int homeID = m_infoGen.a_peopleM ? m_infoGen.a_peopleM->m_currentHomeStackID : 0;
  const std::map<int, Instrument> debts = m_debtInvM.m_debts;
  for (const auto& [id, debt] : debts) {
    const std::string name = sheets ? sheets->GetAvailableData(ObjInfo(debt.a_instrumentObjInfoID)).GetName() : "";
    PushBankruptcyNote((sheets ? sheets->Translate("bankruptRemoveUnpayable") : "") + ": " + name + " " +
                       FormatMoney(debt.a_instrumentPrinciple));
    for (int securedOn : debt.m_securedOnIDs) {
      // Eviction is considered only when there is a real-estate manager and a home id above zero.
      if (!restate || homeID <= 0) continue;
      const HouseStack home = restate->GetPlayerRestate(homeID);
      if (home.a_propertyID <= 0 || home.a_propertyID != securedOn) continue;
      PushBankruptcyNote((sheets ? sheets->Translate("evicted") : "") + ": " + home.houseAddress);
      // A home still owned at this point would be lost the same way.
      if (restate->m_ownedRestates.count(securedOn) != 0) {
        restate->RemoveOwnedRestate(securedOn);
      } else {
        restate->RemoveRentedRestate(securedOn);
      }
    }
    m_debtInvM.RemoveDebt(id);
  }
}
