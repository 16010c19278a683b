#include "business/FirmM.h"

#include <algorithm>

#include "core/TextConv.h"
#include "world/Counter.h"

void FirmM::AddInventoryToFirm(int firmID, const AssetStack& asset) {
  const auto firm = m_firms.find(firmID);
  if (firm == m_firms.end()) return;
  for (auto& [id, held] : firm->second.m_stock.m_inventory) {
    if (held.a_objInfo.a_objInfoID == asset.a_objInfo.a_objInfoID) {
      held.a_assetAmt += asset.a_assetAmt;
      held.a_buyPriceCents += asset.a_buyPriceCents;
      return;
    }
  }
  firm->second.m_stock.m_inventory[asset.a_propertyID] = asset;
}

void FirmM::RefreshFirmAssets(int firmID) {
  const auto firm = m_firms.find(firmID);
  if (firm == m_firms.end() || firm->second.a_businessObjInfoID == 0) return;
  firm->second.UpdateFurnishing();
  firm->second.UpdateAssetTagPower();
}

void FirmM::AddFirmIncome(int firmID, int moneyType, long long amount) {
  const auto firm = m_firms.find(firmID);
  if (firm == m_firms.end()) return;
  firm->second.m_incomeBook.AddIncome(moneyType, CurrentMonthIndex(), static_cast<double>(amount));
}

void FirmM::AddFirmExpense(int firmID, int moneyType, long long amount) {
  const auto firm = m_firms.find(firmID);
  if (firm == m_firms.end()) return;
  firm->second.m_incomeBook.AddExpense(moneyType, CurrentMonthIndex(), static_cast<double>(amount));
}

int FirmM::CurrentMonthIndex() const { return m_infoGen.a_counter ? m_infoGen.a_counter->GetTotalMonth() : 0; }

void FirmM::AddAwarenessChange(int firmID, int sourceID, float value) {
  const auto it = m_firms.find(firmID);
  if (it == m_firms.end()) return;
  FirmStack& firm = it->second;
  // The better known a brand already is, the less a gain adds; a loss is whole.
  if (firm.m_brandAwareness > 0.0f && value > 0.0f) value *= std::max(0.0f, 1.0f - firm.m_brandAwareness * 0.75f);
  firm.m_pendingAwarenessChanges[sourceID] += value;
}

void FirmM::SetFirmName(int firmID, const std::string& name) {
  const auto firm = m_firms.find(firmID);
  if (firm != m_firms.end()) firm->second.a_firmName = StripColourMarkup(name);
}
