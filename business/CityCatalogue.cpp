#include "business/CityCatalogue.h"

#include "core/GameData.h"
#include "core/XMLSheets.h"

void CityCatalogue::BuildCityCatalogue() {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return;
  sheets->CacheAgeGroupMonths();
  const int cityID = m_infoGen.a_gameData ? m_infoGen.a_gameData->a_customData.a_cityObjInfoID : 0;
  const XMLInfo city = sheets->GetCityInfo(false, ObjInfo(cityID));
  m_fixedSites = sheets->GetObjInfoListWithGroups(city, 0, "siteFixed", "site");
}

float CityCatalogue::GetFloorspaceDesireOffset(const Stockpile& stock) const {
  float product = 1.0f;
  if (!m_infoGen.a_xmlSheets) return product;
  for (const auto& [id, asset] : stock.m_assets) {
    const float offset = m_infoGen.a_xmlSheets->GetWareInfo(false, asset.a_objInfo).GetStat("floorspaceDesireOffset");
    if (offset != 0.0f) product *= offset;
  }
  return product;
}

float CityCatalogue::GetFloorspaceUse(const Stockpile& stock) const {
  float use = 0.0f;
  if (!m_infoGen.a_xmlSheets) return use;
  for (const auto* items : {&stock.m_assets, &stock.m_inventory}) {
    for (const auto& [id, asset] : *items) {
      use += m_infoGen.a_xmlSheets->GetWareInfo(false, asset.a_objInfo).GetStat("floorspace") *
             static_cast<float>(asset.a_assetAmt);
    }
  }
  return use;
}
