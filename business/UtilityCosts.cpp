/*
 * Prices the utilities a job's fittings draw by summing, for each asset, the base cost of every
 * tag it consumes. Each base cost is scaled by the tag's probability and, for active consumption,
 * also by the asset's probability.
 */
#include "business/UtilityCosts.h"

#include "business/CityCatalogue.h"
#include "core/XMLSheets.h"
#include "core/XmlValue.h"

namespace {

// total + term, through single precision and cut to a whole number.
long long AddUtilityTerm(long long total, float term) { return TruncateToInt64(term + static_cast<float>(total)); }

}  // namespace

long long UtilityTagBaseCost(const XMLSheets& sheets, int tagID) {
  return TruncateToInt(sheets.GetTagInfo(true, ObjInfo(tagID)).GetStat("baseCost"));
}

long long ConsumptionCostOfAssets(const XMLSheets& sheets, const std::vector<ObjInfo>& assets) {
  long long total = 0;
  for (const ObjInfo& asset : assets) {
    const XMLInfo ware = sheets.GetWareInfo(true, ObjInfo(asset.a_objInfoID));
    for (const ObjInfo& use : sheets.GetObjInfoListWithGroups(ware, 0, "tags", "consumption")) {
      // Example: baseCost 10, tag probability 0.5 and asset probability 2 give a term of 10.0,
      // which AddUtilityTerm adds to the total.
      const float term =
          static_cast<float>(UtilityTagBaseCost(sheets, use.a_objInfoID)) * use.a_probability * asset.a_probability;
      total = AddUtilityTerm(total, term);
    }
    for (const ObjInfo& use : sheets.GetObjInfoListWithGroups(ware, 0, "tags", "consumptionPassive")) {
      // Passive tags leave out the asset's probability.
      total = AddUtilityTerm(total, static_cast<float>(UtilityTagBaseCost(sheets, use.a_objInfoID)) * use.a_probability);
    }
  }
  return total;
}

long long JobConsumptionCost(const XMLSheets* sheets, CityCatalogue* catalogue, const XMLInfo& business,
                             const XMLInfo& job) {
  if (!catalogue) return 0;
  const std::vector<ObjInfo> assets = catalogue->GetCheapestAssetsForBusiness(business, job, false);
  // The catalogue is queried before the sheets are checked; without sheets the result is 0.
  return sheets ? ConsumptionCostOfAssets(*sheets, assets) : 0;
}
