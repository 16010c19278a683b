/*
 * Builds purchases: the wares a shop site sells, the record whose buy action governs a purchase,
 * and the purchase action itself. CreateBuyAction prices the ware, finds the place record through
 * GetPlaceRecordID and hands the checks to the ActionFact under PeopleM. It then stamps the ware's
 * icon, the amount and, for a firm, the money type. Every function reads the managers through the
 * SimContext bundle and returns an empty or zero result when one it needs is absent.
 */
#include "business/Shopping.h"

#include <algorithm>

#include "actions/ActionFact.h"
#include "business/FirmM.h"
#include "core/CheckedMath.h"
#include "core/DebugLog.h"
#include "core/XMLSheets.h"
#include "finance/EconomyM.h"
#include "finance/MoneyType.h"
#include "people/PeopleM.h"
#include "world/MapM.h"

namespace {

// Nothing to buy with: the game's managers are not there.
constexpr const char* kNoShopToBuyFrom = "ERROR: No shop to buy from";

}  // namespace

std::vector<ObjInfo> GetShopWares(const SimContext& bundle, int siteID) {
  const XMLSheets* sheets = bundle.a_xmlSheets;
  if (!sheets || !bundle.a_mapM) return {};
  const Site site = bundle.a_mapM->m_mapSites.GetSite(siteID);
  const XMLInfo record = sheets->GetSiteInfo(false, ObjInfo(site.a_siteObjInfoID));
  std::vector<ObjInfo> wares;
  // Tagged wares come first: each "assetTag" entry expands through GetPowerTagWares into the wares
  // carrying that tag.
  for (const ObjInfo& tag : sheets->GetObjInfoListWithGroups(record, 0, "purchases", "assetTag")) {
    const std::vector<ObjInfo> tagged = sheets->GetPowerTagWares(tag.a_objInfoID);
    wares.insert(wares.end(), tagged.begin(), tagged.end());
  }
  const std::vector<ObjInfo> single = sheets->GetObjInfoListWithGroups(record, 0, "purchases", "asset");
  wares.insert(wares.end(), single.begin(), single.end());
  const auto byID = [](const ObjInfo& a, const ObjInfo& b) { return a.a_objInfoID < b.a_objInfoID; };
  // The stable sort keeps tag wares ahead of the single wares of the same id, so unique keeps the
  // tag-derived ObjInfo. For example, id 7 from a tag and id 7 from "asset" leave only the first.
  std::stable_sort(wares.begin(), wares.end(), byID);
  const auto sameID = [](const ObjInfo& a, const ObjInfo& b) { return a.a_objInfoID == b.a_objInfoID; };
  wares.erase(std::unique(wares.begin(), wares.end(), sameID), wares.end());
  return wares;
}

int GetPlaceRecordID(const SimContext& bundle, int siteID, int firmID) {
  // A firm id above 0 decides alone: an unknown firm gives 0 and never falls back to the site.
  if (firmID > 0) {
    if (!bundle.a_firmM) return 0;
    const auto firm = bundle.a_firmM->m_firms.find(firmID);
    return firm == bundle.a_firmM->m_firms.end() ? 0 : firm->second.a_businessObjInfoID;
  }
  if (siteID > 0 && bundle.a_mapM) return bundle.a_mapM->m_mapSites.GetSite(siteID).a_siteObjInfoID;
  // Reached as well when siteID is positive but the map manager is absent.
  DebugLog("ERROR: No firm or site specified?!");
  return 0;
}

PlayerAction CreateBuyAction(const SimContext& bundle, int personID, int siteID, int wareID, int amount,
                             std::list<ActionProblem>* problems, int firmID, const std::string& actionType) {
  const XMLSheets* sheets = bundle.a_xmlSheets;
  // The action rules live under PeopleM, so without PeopleM the purchase cannot be checked.
  const ActionFact* rules = bundle.a_peopleM ? bundle.a_peopleM->m_actionFact.get() : nullptr;
  if (!sheets || !rules) {
    if (problems) problems->push_back(ActionProblem{kNoShopToBuyFrom});
    return PlayerAction{};
  }
  const XMLInfo ware = sheets->GetWareInfo(true, ObjInfo(wareID));
  // Without the economy manager the raw ("shop", "money") float is converted uninflated.
  const long long price = bundle.a_economyM ? bundle.a_economyM->GetInflatedValue(ware, "shop", "money")
                                            : MoneyFromDouble(ware.GetFloat("shop", "money"));
  // Money is an outflow, so it is negative: a price of 250 for an amount of 3 gives -750.
  const long long money = -MoneyTimes(price, amount);
  // With neither firm nor site this looks up record 0.
  const XMLInfo place = sheets->GetAvailableData(ObjInfo(GetPlaceRecordID(bundle, siteID, firmID)));
  // Money, the buy action's interval and the person's own requirements are all checked.
  PlayerAction action = rules->ResolveSpecialAction(personID, siteID, place, wareID, money, problems, 0, firmID,
                                                    actionType, "purchases", "actionBuy", ActionCheckOptions{});
  action.a_secondImage = ActionFact::RegistryImageName(ware, "icon");
  action.a_actionAmt = amount;
  // The money type is overridden only for a firm purchase of one of the two firm action types; any
  // other type keeps the action's own.
  if (firmID >= 1) {
    if (actionType == kActionFirmBuyAsset) action.a_actionFinTypeOverride = kMoneyTypeFirmAssets;
    if (actionType == kActionFirmBuyInventory) action.a_actionFinTypeOverride = kMoneyTypeFirmInventory;
  }
  return action;
}
