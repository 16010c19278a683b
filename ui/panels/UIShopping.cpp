#include "ui/panels/UIShopping.h"

#include <algorithm>

#include "actions/ActionFact.h"
#include "business/FirmM.h"
#include "core/DebugLog.h"
#include "core/XMLSheets.h"
#include "finance/EconomyM.h"
#include "finance/MoneyType.h"
#include "ui/info/UIInfoBuilder.h"
#include "world/MapM.h"

namespace {

// Nothing to buy with: the panel was never handed the game's managers.
constexpr const char* kNoShop = "ERROR: No shop to buy from";

}  // namespace

std::vector<ObjInfo> UIShopping::GetShopWares(int siteID) const {
  const XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets || !m_infoGen.a_mapM) return {};
  const Site site = m_infoGen.a_mapM->m_mapSites.GetSite(siteID);
  const XMLInfo record = sheets->GetSiteInfo(false, ObjInfo(site.a_siteObjInfoID));
  std::vector<ObjInfo> wares;
  for (const ObjInfo& tag : sheets->GetObjInfoListWithGroups(record, 0, "purchases", "assetTag")) {
    const std::vector<ObjInfo> tagged = sheets->GetPowerTagWares(tag.a_objInfoID);
    wares.insert(wares.end(), tagged.begin(), tagged.end());
  }
  const std::vector<ObjInfo> single = sheets->GetObjInfoListWithGroups(record, 0, "purchases", "asset");
  wares.insert(wares.end(), single.begin(), single.end());
  const auto byID = [](const ObjInfo& a, const ObjInfo& b) { return a.a_objInfoID < b.a_objInfoID; };
  std::stable_sort(wares.begin(), wares.end(), byID);
  const auto sameID = [](const ObjInfo& a, const ObjInfo& b) { return a.a_objInfoID == b.a_objInfoID; };
  wares.erase(std::unique(wares.begin(), wares.end(), sameID), wares.end());
  return wares;
}

int UIShopping::GetPlaceRecordID(int siteID, int firmID) const {
  if (firmID > 0) {
    if (!m_infoGen.a_firmM) return 0;
    const auto firm = m_infoGen.a_firmM->m_firms.find(firmID);
    return firm == m_infoGen.a_firmM->m_firms.end() ? 0 : firm->second.a_businessObjInfoID;
  }
  if (siteID > 0 && m_infoGen.a_mapM) return m_infoGen.a_mapM->m_mapSites.GetSite(siteID).a_siteObjInfoID;
  DebugLog("ERROR: No firm or site specified?!");
  return 0;
}

PlayerAction UIShopping::CreateBuyAction(int personID, int siteID, int wareID, int amount,
                                         std::list<ActionProblem>* problems, int firmID,
                                         const std::string& actionType) const {
  const XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets || !m_infoGen.a_uiInfoBuilder) {
    if (problems) problems->push_back(ActionProblem{kNoShop});
    return PlayerAction{};
  }
  const XMLInfo ware = sheets->GetWareInfo(true, ObjInfo(wareID));
  const long long price = m_infoGen.a_economyM ? m_infoGen.a_economyM->GetInflatedValue(ware, "shop", "money")
                                               : static_cast<long long>(ware.GetFloat("shop", "money"));
  const long long money = -(price * static_cast<long long>(amount));
  const XMLInfo place = sheets->GetAvailableData(ObjInfo(GetPlaceRecordID(siteID, firmID)));
  // Money, the buy action's interval and the person's own requirements are all checked.
  PlayerAction action =
      m_infoGen.a_uiInfoBuilder->ResolveSpecialAction(personID, siteID, place, wareID, money, problems, 0, firmID,
                                                      actionType, "purchases", "actionBuy", ActionCheckOptions{});
  action.a_secondImage = ActionFact::RegistryImageName(ware, "icon");
  action.a_actionAmt = amount;
  if (firmID >= 1) {
    if (actionType == kActionFirmBuyAsset) action.a_actionFinTypeOverride = kMoneyTypeFirmAssets;
    if (actionType == kActionFirmBuyInventory) action.a_actionFinTypeOverride = kMoneyTypeFirmInventory;
  }
  return action;
}
