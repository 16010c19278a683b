/*
 * Keeps a holder's items in separate maps: single assets whose condition wears down, inventory
 * entries that count units of a ware, items taken by burglars, and usage by tag. Inventory is
 * looked up by ware through a linear scan, because the maps are keyed by property id. Whether
 * someone may use an asset is judged against the ware's power tags from the data sheets. Stolen
 * items come back through random draws on a stream, with odds that follow the city's crime policy.
 */
#include "business/Stockpile.h"

#include <algorithm>
#include <set>

#include "core/CheckedMath.h"
#include "core/RandUnit.h"
#include "core/XMLSheets.h"
#include "finance/EconomyM.h"
#include "people/IssueStack.h"
#include "people/PeopleM.h"
#include "world/GameData.h"

namespace {

// Also the floor of the divisor in GetPoliceRecoveryChance, so the chance never exceeds 1.
constexpr float kBaseRecoveryChance = 0.25f;
constexpr float kGiveUpChance = 0.5f;
constexpr const char* kHouseholdItemTagEvent = "QUESTHOUSEHOLDITEMTAG";

// The first inventory entry of the ware, in key order.
std::map<int, AssetStack>::iterator FindInventoryEntry(std::map<int, AssetStack>& inventory, int wareID) {
  return std::find_if(inventory.begin(), inventory.end(),
                      [wareID](const auto& held) { return held.second.a_objInfo.a_objInfoID == wareID; });
}

std::vector<ObjInfo> PowerList(const XMLSheets* sheets, int wareID) {
  return sheets ? sheets->GetCachedObjInfoList(wareID, "tags", "power") : std::vector<ObjInfo>{};
}

// Draws once for each stolen entry: reported ones come back by the chance,
// the others (and those not found) are given up with even odds. Returns the
// entries that came back, by key; what came back or was given up leaves the map.
std::map<int, AssetStack> DrawRecoveries(std::map<int, AssetStack>& stolen, float chance, RandUnit& stream) {
  std::map<int, AssetStack> found;
  std::vector<int> dropped;
  // An unreported item makes only one draw, because the && stops before RandFloat; a reported item
  // that misses recovery draws again to be given up, so the number of draws taken from the stream
  // depends on the reports.
  for (const auto& [key, item] : stolen) {
    if (item.a_isReportedStolen && chance > stream.RandFloat()) {
      found[key] = item;
      dropped.push_back(key);
    } else if (stream.RandFloat() < kGiveUpChance) {
      dropped.push_back(key);
    }
  }
  // Keys are erased after the loop, since erasing inside the range-for would invalidate its
  // iterator.
  for (int key : dropped) stolen.erase(key);
  return found;
}

}  // namespace

AssetStack Stockpile::GetAsset(int propertyID) const {
  const auto it = m_assets.find(propertyID);
  return it == m_assets.end() ? AssetStack{} : it->second;
}

std::vector<AssetStack> Stockpile::GetAssetsOfType(int wareID) const {
  std::vector<AssetStack> found;
  for (const auto& [key, asset] : m_assets) {
    if (asset.a_objInfo.a_objInfoID == wareID) found.push_back(asset);
  }
  return found;
}

bool Stockpile::ChangeCondition(int propertyID, float change) {
  const auto it = m_assets.find(propertyID);
  if (it == m_assets.end()) return false;
  it->second.a_condition += change;
  // Example: condition 0.5 with change -0.4995 leaves 0.0005, which is at or below 0.001, so the
  // asset is erased and true is returned.
  if (it->second.a_condition > kWornOutCondition) return false;
  m_assets.erase(it);
  return true;
}

void Stockpile::AddInventory(const AssetStack& entry) {
  // One entry a ware: units join the first entry of the ware, so a stock that
  // somehow holds two never counts the added units twice.
  const auto held = FindInventoryEntry(m_inventory, entry.a_objInfo.a_objInfoID);
  if (held != m_inventory.end()) {
    // The sum saturates and then stops at kMostAmount (2^24): 16,777,200 held plus 100 added gives
    // 16,777,216.
    held->second.a_assetAmt = std::min(SaturatingIntAdd(held->second.a_assetAmt, entry.a_assetAmt), kMostAmount);
    return;
  }
  m_inventory[entry.a_propertyID] = entry;
}

void Stockpile::RemoveInventory(int wareID, int units) {
  const auto held = FindInventoryEntry(m_inventory, wareID);
  if (held == m_inventory.end()) return;
  held->second.a_assetAmt -= units;
  // Taking more units than are held removes the entry instead of leaving a negative count.
  if (held->second.a_assetAmt <= 0) m_inventory.erase(held);
}

int Stockpile::GetInventoryAmount(int wareID) const {
  for (const auto& [key, entry] : m_inventory) {
    if (entry.a_objInfo.a_objInfoID == wareID) return entry.a_assetAmt;
  }
  return 0;
}

bool Stockpile::IsUsableByPower(const AssetStack& asset, int personID, const XMLSheets* sheets) {
  static const std::vector<ObjInfo> kOpenToAll;  // no power entries
  return IsUsableByPower(asset, personID,
                         sheets ? sheets->CachedObjInfoList(asset.a_objInfo.a_objInfoID, "tags", "power") : kOpenToAll);
}

bool Stockpile::IsUsableByPower(const AssetStack& asset, int personID, const std::vector<ObjInfo>& power) {
  // A person already among the users keeps access even when the limit is reached.
  if (asset.m_assetUsers.count(personID) > 0) return true;
  const auto users = static_cast<long long>(asset.m_assetUsers.size());
  // Example: with a power amount of 2 and users {5, 7}, person 5 passes the first check, while
  // person 9 fails because 2 >= 2.
  return std::none_of(power.begin(), power.end(), [users](const ObjInfo& entry) { return users >= entry.a_amount; });
}

std::map<int, AssetStack> Stockpile::GetUsableByPower(int personID, const XMLSheets* sheets) const {
  std::map<int, AssetStack> usable;
  AddUsableByPower(personID, sheets, usable);
  return usable;
}

void Stockpile::AddUsableByPower(int personID, const XMLSheets* sheets, std::map<int, AssetStack>& items) const {
  for (const auto& [key, asset] : m_assets) {
    if (IsUsableByPower(asset, personID, sheets)) items.try_emplace(key, asset);
  }
}

std::vector<TagEvent> Stockpile::GetTagTotals(const XMLSheets* sheets) const {
  std::map<int, int> totals;
  for (const auto& [key, asset] : m_assets) {
    for (const ObjInfo& entry : PowerList(sheets, asset.a_objInfo.a_objInfoID)) {
      // Each entry's amount is cut to an int before it is summed per tag id.
      totals[entry.a_objInfoID] += static_cast<int>(entry.a_amount);
    }
  }
  std::vector<TagEvent> events;
  for (const auto& [tag, total] : totals) {
    TagEvent event;
    event.a_eventName = kHouseholdItemTagEvent;
    event.a_values[0] = tag;
    event.a_values[1] = total;
    event.a_values[4] = -1;
    events.push_back(event);
  }
  return events;
}

void Stockpile::ReportStolen() {
  for (auto* stolen : {&m_stolenAssets, &m_stolenInventory}) {
    for (auto& [key, item] : *stolen) item.a_isReportedStolen = true;
  }
}

void Stockpile::RecoverStolen(const GameData* gameData, RandUnit* stream, XMLSheets* sheets, PeopleM* people,
                              int ownerFirmID, const std::string& locationName) {
  if (!stream) return;
  // One chance serves both maps; assets are drawn before inventory, which fixes the order of draws
  // on the stream.
  const float chance = GetPoliceRecoveryChance(gameData);
  const std::map<int, AssetStack> assets = DrawRecoveries(m_stolenAssets, chance, *stream);
  const std::map<int, AssetStack> inventory = DrawRecoveries(m_stolenInventory, chance, *stream);
  std::string names;
  for (const auto& [key, item] : assets) {
    m_assets[key] = item;
    if (sheets) names += sheets->GetWareInfo(true, item.a_objInfo).GetName() + ",";
  }
  for (const auto& [key, item] : inventory) {
    // Recovered inventory merges into an existing entry of the ware rather than returning under
    // its old key.
    AddInventory(item);
    if (sheets) names += sheets->GetWareInfo(true, item.a_objInfo).GetName() + ",";
  }
  // Items are restored even when no notice can be written for lack of sheets or people.
  if (assets.empty() && inventory.empty()) return;
  if (!sheets || !people) return;
  while (!names.empty() && names.back() == ',') names.pop_back();
  IssueStack notice;
  notice.a_issueDescription = sheets->Translate("itemRecovered", "LOCATIONNAME", locationName, "ITEMNAME", names);
  notice.a_issueTooltip = sheets->Translate("clickView");
  notice.a_issueImage = "UIIconPoliceBadge";
  if (ownerFirmID > 0) {
    notice.a_issueFirmID = ownerFirmID;
    notice.a_issueType = kIssueFirmNotice;
  } else {
    notice.a_issueType = kIssueHouseholdItems;
    notice.a_issueTabToOpen = "TabHouseholdAssets";
  }
  people->AddIssue(notice, true);
}

long long Stockpile::GetTotalValue(const EconomyM* economy) const {
  if (!economy) return 0;
  long long total = 0;
  // Each sale value is added with saturation, so the total stops at the type's end instead of
  // overflowing.
  for (const auto& [key, asset] : m_assets) total = SaturatingAdd(total, economy->GetAssetSaleValue(asset));
  for (const auto& [key, entry] : m_inventory) {
    total = SaturatingAdd(total, economy->GetInventorySaleValue(entry.a_objInfo.a_objInfoID, entry.a_assetAmt));
  }
  return total;
}

void MergeStockMaps(std::map<int, AssetStack>& target, const std::map<int, AssetStack>& source) {
  target.insert(source.begin(), source.end());
}

float GetPoliceRecoveryChance(const GameData* gameData) {
  const float crime = gameData ? gameData->GetPolicyEffect(kPolicyEffectCrime) : 0.0f;
  // Example: crime 0.5 gives 0.25 / 0.5 = 0.5; crime 0.1, or no game data, gives 0.25 / 0.25 =
  // 1.0.
  return kBaseRecoveryChance / std::max(kBaseRecoveryChance, crime);
}
