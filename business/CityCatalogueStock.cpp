// Measures over stocks: power by tag, per-item stat values, floorspace.
#include "business/CityCatalogue.h"
#include "business/ObjInfoLists.h"
#include "core/XMLSheets.h"

// Adds up each asset's cached "power" amounts per tag id; the number of items in a stack
// (a_assetAmt) plays no part.
std::map<int, int> CityCatalogue::GetPowerByTag(const std::map<int, AssetStack>& assets) const {
  std::map<int, int> power;
  const XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return power;
  for (const auto& [key, asset] : assets) {
    for (const ObjInfo& entry : sheets->GetCachedObjInfoList(asset.a_objInfo.a_objInfoID, "tags", "power")) {
      power[entry.a_objInfoID] += static_cast<int>(entry.a_amount);
    }
  }
  return power;
}

// Gives one entry per stack with a nonzero stat: its amount is the stack's a_assetAmt and its
// probability the stat value. With merge on, a later stack of the same ware only adds its stat
// value to the earlier entry, leaving that entry's amount unchanged.
std::vector<ObjInfo> CityCatalogue::GetStockStatValues(const std::map<int, AssetStack>& stock,
                                                       const std::string& statKey, bool merge) const {
  std::vector<ObjInfo> values;
  const XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return values;
  for (const auto& [key, item] : stock) {
    const int wareID = item.a_objInfo.a_objInfoID;
    const float value = sheets->GetWareInfo(false, item.a_objInfo).GetStat(statKey);
    if (value == 0.0f) continue;
    bool merged = false;
    if (merge) {
      for (ObjInfo& held : values) {
        if (held.a_objInfoID != wareID) continue;
        held.a_probability += value;
        merged = true;
      }
    }
    if (merged) continue;
    ObjInfo entry(wareID);
    entry.a_amount = item.a_assetAmt;
    entry.a_probability = value;
    values.push_back(entry);
  }
  return values;
}

float CityCatalogue::GetFloorspaceUse(const Stockpile& stock) const {
  return SumObjInfoWeighted(GetStockStatValues(stock.m_assets, "floorspace", true)) +
         SumObjInfoWeighted(GetStockStatValues(stock.m_inventory, "floorspace", true));
}

// Stacks are not merged, so each one's offset multiplies in: 0.8 and 0.5 give 0.4, and no such
// stat at all gives 1.
float CityCatalogue::GetFloorspaceDesireOffset(const Stockpile& stock) const {
  float product = 1.0f;
  for (const ObjInfo& entry : GetStockStatValues(stock.m_assets, "floorspaceDesireOffset", false)) {
    product *= entry.a_probability;
  }
  return product;
}
