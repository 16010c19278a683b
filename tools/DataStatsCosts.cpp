// What one position of a job costs a business, estimated from the data and
// the city catalogue: the inputs it uses, the wear of its assets and the
// utilities those assets consume. The utilities are the firms' own pricing
// (business/UtilityCosts.h), so the report shows what contracts charge. The
// asset sum runs through single precision and is cut to whole units at every
// step, as the utility sum is.
#include "business/CityCatalogue.h"
#include "business/UtilityCosts.h"
#include "core/CheckedMath.h"
#include "core/XMLSheets.h"
#include "core/XmlValue.h"
#include "tools/DataStatsM.h"

namespace {

// What a buyer pays for the ware: its shop price, which is negative for a
// purchase, negated.
long long WarePurchaseCost(const XMLInfo& ware) { return TruncateToInt64(-ware.GetFloat("shop", "money")); }

// total + term, through single precision and cut to a whole number.
long long AddCutToWhole(long long total, float term) { return TruncateToInt64(term + static_cast<float>(total)); }

}  // namespace

long long DataStatsM::TagBaseCost(int tagID) const { return UtilityTagBaseCost(*m_infoGen.a_xmlSheets, tagID); }

long long DataStatsM::GetInventoryCost(const XMLInfo& business, const XMLInfo& job) const {
  const XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return 0;
  long long total = 0;
  for (const ObjInfo& input :
       sheets->GetCachedSubList(business.GetObjInfoID(), job.GetObjInfoID(), "SPECIAL", "INPUT")) {
    const XMLInfo ware = sheets->GetWareInfo(true, ObjInfo(input.a_objInfoID));
    const long long units = SaturatingMul(WarePurchaseCost(ware), input.a_amount);
    total = SaturatingAdd(total, TruncateToInt64(static_cast<float>(units) * input.a_probability));
  }
  return total;
}

std::vector<ObjInfo> DataStatsM::CheapestAssets(const XMLInfo& business, const XMLInfo& job) const {
  CityCatalogue* catalogue = m_infoGen.a_cityCatalogue;
  return catalogue ? catalogue->GetCheapestAssetsForBusiness(business, job, false) : std::vector<ObjInfo>{};
}

long long DataStatsM::GetAssetCost(const XMLInfo& business, const XMLInfo& job) const {
  return AssetCostOf(CheapestAssets(business, job));
}

long long DataStatsM::GetConsumptionCost(const XMLInfo& business, const XMLInfo& job) const {
  return JobConsumptionCost(m_infoGen.a_xmlSheets, m_infoGen.a_cityCatalogue, business, job);
}

long long DataStatsM::AssetCostOf(const std::vector<ObjInfo>& cheapest) const {
  const XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return 0;
  long long total = 0;
  for (const ObjInfo& asset : cheapest) {
    const XMLInfo ware = sheets->GetWareInfo(true, ObjInfo(asset.a_objInfoID));
    const long long cost = SaturatingMul(WarePurchaseCost(ware), asset.a_amount);
    // Wear spreads the price over the ware's life; only a ware that also
    // wears with use weighs it by how often the job uses it.
    float share = 1.0f;
    const long long decayHours = TruncateToInt64(ware.GetStat("decayHours"));
    if (decayHours > 0) share = 1.0f / static_cast<float>(decayHours);
    const long long usageHours = TruncateToInt64(ware.GetStat("usageHours"));
    if (usageHours > 0) share = 1.0f / static_cast<float>(usageHours) * share * asset.a_probability;
    total = AddCutToWhole(total, static_cast<float>(cost) * share);
  }
  return total;
}

long long DataStatsM::ConsumptionCostOf(const std::vector<ObjInfo>& cheapest) const {
  const XMLSheets* sheets = m_infoGen.a_xmlSheets;
  return sheets ? ConsumptionCostOfAssets(*sheets, cheapest) : 0;
}
