// A firm's equipment and stock: which assets serve which job, how well the
// premises and each job are fitted out, the wear of the furnishing and of
// the assets a job uses, the inputs a job consumes, automatic supply and
// the sale of stock.
#include <algorithm>
#include <set>

#include "business/CityCatalogue.h"
#include "business/FirmM.h"
#include "business/FirmStack.h"
#include "business/FirmTypes.h"
#include "business/StackM.h"
#include "business/StaffStack.h"
#include "core/RandUnit.h"
#include "core/TextConv.h"
#include "core/XMLSheets.h"
#include "finance/EconomyM.h"
#include "finance/PFM.h"
#include "people/RelationM.h"

namespace {

// Each 120 hours of a job's work count as one unit of its tag needs: 240 hours give 2 units.
constexpr float kHoursPerTagUnit = 120.0f;
// The start of each job's minimum over its tag ratios, so a job needing no tag clamps to 1.0.
constexpr float kNoTagNeed = 9999.0f;
// The floor of a job's furnishing efficiency, reached when a tag it needs has no ratio.
constexpr float kMinJobFurnishing = 0.1f;
// Furnishing wears from use at this share of the work hours.
constexpr float kFurnishingUseShare = 0.08f;
constexpr float kRestockUsageShare = 0.8f;

bool ListHasID(const std::vector<ObjInfo>& list, int id) {
  return std::any_of(list.begin(), list.end(), [id](const ObjInfo& entry) { return entry.a_objInfoID == id; });
}

}  // namespace

// ---- Furnishing ----

void FirmStack::UpdateAssetTagPower() {
  // The table is rebuilt from scratch: for each job key, each asset tag the job needs maps to the
  // keys of assets whose power list has that tag. Without a business record or sheets the old
  // table stays.
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (a_businessObjInfoID == 0 || !sheets) return;
  m_assetTagTable.clear();
  for (const auto& [jobID, job] : m_jobs) {
    const std::vector<ObjInfo> needs =
        sheets->GetCachedSubList(a_businessObjInfoID, job.a_jobInfoID, "SPECIAL", "ASSETTAG");
    // Jobs needing no tag get no entry, and UseJobAssets then skips them.
    if (needs.empty()) continue;
    for (const auto& [key, asset] : m_stock.m_assets) {
      const std::vector<ObjInfo> power = sheets->GetCachedObjInfoList(asset.a_objInfo.a_objInfoID, "tags", "power");
      // The set keeps a tag listed twice in a job's needs from adding the same asset key twice.
      std::set<int> shared;
      for (const ObjInfo& need : needs) {
        if (ListHasID(power, need.a_objInfoID)) shared.insert(need.a_objInfoID);
      }
      for (int tag : shared) m_assetTagTable[jobID][tag].push_back(key);
    }
  }
}

// total grows by the job's units, hours / 120, whether or not it has tags; each tag need grows by
// amount × probability × units, so 240 hours and a tag of amount 1, probability 0.5 add 1.0 to the
// need and 2 to total.
void FirmStack::AddJobTagNeeds(const XMLInfo& business, std::map<int, float>& need, int jobRecordID, float hours,
                               float& total) const {
  total += hours / kHoursPerTagUnit;
  if (!m_infoGen.a_xmlSheets) return;
  for (const ObjInfo& entry :
       m_infoGen.a_xmlSheets->GetCachedSubList(business.GetObjInfoID(), jobRecordID, "SPECIAL", "ASSETTAG")) {
    need[entry.a_objInfoID] += static_cast<float>(entry.a_amount) * entry.a_probability * (hours / kHoursPerTagUnit);
  }
}

// Returns for each tag the whole units of power the firm should hold, from the hours its jobs are
// expected to take.
std::map<int, int> FirmStack::GetFurnishing() const {
  std::map<int, int> result;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  CityCatalogue* catalogue = m_infoGen.a_cityCatalogue;
  if (!sheets || !catalogue || a_businessObjInfoID == 0) return result;
  const XMLInfo business = Business();
  std::map<int, int> staffHours =
      m_infoGen.a_relationM ? m_infoGen.a_relationM->GetStaffHoursByJob(a_firmID) : std::map<int, int>{};
  for (const auto& [job, hours] : catalogue->GetDefaultJobStaffing(business, m_defaultJob, 1.0f)) staffHours[job] += 0;
  for (const auto& [job, hours] : GetActiveContractWorkByJob()) staffHours[job] += 0;
  // The same brand scale as the hours chance, 0 outside the manager, so default staffing then
  // expects no hours and only contract hours count.
  const float scale = InManager() ? m_brandAwareness * 0.8f + 0.2f : 0.0f;
  std::map<int, int> expected = catalogue->GetDefaultJobStaffing(business, m_defaultJob, scale);
  std::map<int, std::map<int, int>> contractHours;
  for (const auto& [id, contract] : m_activeContracts) contractHours[id] = contract.m_monthlyJobHours;
  for (const auto& [job, hours] : catalogue->GetContractHoursByJob(business, contractHours)) expected[job] += hours;
  std::map<int, float> need;
  float total = 0.0f;
  // Jobs whose outsourced flag is 0 are counted by expected hours, the others only by the staff
  // hours actually held, when at least 1.
  for (const auto& [job, hours] : expected) {
    if (GetJobByInfoID(job).a_jobOutsourced == 0) {
      AddJobTagNeeds(business, need, job, static_cast<float>(hours), total);
    }
  }
  for (const auto& [job, hours] : staffHours) {
    if (GetJobByInfoID(job).a_jobOutsourced != 0 && hours >= 1) {
      AddJobTagNeeds(business, need, job, static_cast<float>(hours), total);
    }
  }
  // The business's furnish tags scale with the units of all counted jobs: 3 units and a furnish
  // entry of amount 2, probability 1 need 6.
  for (const ObjInfo& entry : sheets->GetCachedObjInfoList(a_businessObjInfoID, "tags", "furnish")) {
    need[entry.a_objInfoID] += static_cast<float>(entry.a_amount) * entry.a_probability * total;
  }
  // A need below 2 counts as 1, so one asset of power 1 covers it.
  for (const auto& [tag, value] : need) result[tag] = std::max(1, value < 2.0f ? 1 : static_cast<int>(value));
  return result;
}

// A job's efficiency is the lowest ratio among the tags it needs, a missing ratio counting 0, then
// clamped to 0.1..1: ratios 0.6 and 0.9 give 0.6.
void FirmStack::UpdateFurnishing() {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (a_businessObjInfoID == 0 || !sheets) return;
  const std::map<int, float> ratio =
      m_infoGen.a_firmM ? m_infoGen.a_firmM->GetFurnishingRatios(a_firmID) : std::map<int, float>{};
  const auto ratioOf = [&ratio](int tag) {
    const auto it = ratio.find(tag);
    return it == ratio.end() ? 0.0f : it->second;
  };
  for (const auto& [id, job] : m_jobs) {
    float efficiency = kNoTagNeed;
    for (const ObjInfo& tag :
         sheets->GetCachedSubList(a_businessObjInfoID, job.a_jobInfoID, "SPECIAL", "ASSETTAG")) {
      efficiency = std::min(efficiency, ratioOf(tag.a_objInfoID));
    }
    // A firm id below 1 gets full efficiency for every job whatever its ratios.
    if (a_firmID < 1) efficiency = 1.0f;
    m_jobFurnishEfficiency[job.a_jobInfoID] = std::clamp(efficiency, kMinJobFurnishing, 1.0f);
  }
  // Fit-out is the lowest ratio among the furnish tags, capped at 1 and not floored here; JobM
  // floors it where it is used.
  float fitout = 1.0f;
  for (const ObjInfo& tag : sheets->GetCachedObjInfoList(a_businessObjInfoID, "tags", "furnish")) {
    fitout = std::min(fitout, ratioOf(tag.a_objInfoID));
  }
  a_firmFitoutEfficiency = fitout;
}

// Each asset that powers a furnish tag wears by its decay rate over periodHours and its usage rate
// over 8% of workHours, both times the summed probabilities of those tags: decay rate 0.001, 100
// hours and share 0.5 give 0.05.
void FirmStack::WearFurnishing(float periodHours, float workHours) {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  StackM* wares = m_infoGen.a_stackM;
  if (!sheets || !wares) return;
  const std::vector<ObjInfo> furnish = sheets->GetCachedObjInfoList(a_businessObjInfoID, "tags", "furnish");
  if (furnish.empty()) return;
  // The loop walks a copy because ChangeCondition and ReplaceExpiredAssets may change
  // m_stock.m_assets.
  const std::map<int, AssetStack> assets = m_stock.m_assets;
  for (const auto& [key, asset] : assets) {
    const int ware = asset.a_objInfo.a_objInfoID;
    const std::vector<ObjInfo> power = sheets->GetCachedObjInfoList(ware, "tags", "power");
    float share = 0.0f;
    bool shares = false;
    for (const ObjInfo& entry : furnish) {
      if (!ListHasID(power, entry.a_objInfoID)) continue;
      share += entry.a_probability;
      shares = true;
    }
    if (!shares) continue;
    const float decay = wares->GetDecayRate(ware) * periodHours * share;
    const float use = wares->GetUsageRate(ware) * workHours * kFurnishingUseShare * share;
    bool removed = false;
    if (decay != 0.0f) removed = m_stock.ChangeCondition(key, -decay) || removed;
    // Use wear is skipped once decay has removed the asset.
    if (use != 0.0f && !removed) removed = m_stock.ChangeCondition(key, -use);
    if (removed) {
      ReplaceExpiredAssets(ware);
    } else {
      m_infoGen.View().MarkDirty(ViewKind::FirmInventory, a_firmID);
    }
  }
}

// ---- Inputs and asset wear ----

std::vector<ObjInfo> FirmStack::GetJobInputs(const XMLInfo& job, std::vector<std::string>& problems) const {
  // Returns every input of the job whether held or not; each short input appends one line with the
  // missing count, so holding 3 of 5 gives "2x …". problems is appended to, not cleared.
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return {};
  const std::vector<ObjInfo> inputs =
      sheets->GetCachedSubList(a_businessObjInfoID, job.GetObjInfoID(), "SPECIAL", "INPUT");
  for (const ObjInfo& entry : inputs) {
    const int held = m_stock.GetInventoryAmount(entry.a_objInfoID);
    if (held >= entry.a_amount) continue;
    const std::string name = sheets->GetWareInfo(false, ObjInfo(entry.a_objInfoID)).GetName();
    problems.push_back(std::to_string(entry.a_amount - held) + "x " +
                       sheets->Translate("noObjectAvailable", "OBJECTNAME", name));
  }
  return inputs;
}

// Each input is used with its probability per call; the units are outputHours × the amount
// truncated to int, so 3 hours of an input of amount 2 remove 6.
void FirmStack::UseJobInputs(int jobID, int outputHours) {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  RandUnit* stream = Stream();
  if (outputHours <= 0 || !sheets || !stream) return;
  const int record = GetJob(jobID).a_jobInfoID;
  for (const ObjInfo& entry : sheets->GetCachedSubList(a_businessObjInfoID, record, "SPECIAL", "INPUT")) {
    if (!stream->Chance(entry.a_probability)) continue;
    const int units = outputHours * static_cast<int>(entry.a_amount);
    // Usage is recorded for restocking only while auto inventory is on.
    if (a_firmAutoInventoryEnabled) m_inventoryUsageSinceLastSupply[entry.a_objInfoID] += units;
    m_stock.RemoveInventory(entry.a_objInfoID, units);
  }
  m_infoGen.View().MarkDirty(ViewKind::FirmInventory, a_firmID);
}

// For each asset tag the job needs, with its probability, one asset is picked at random among
// those the tag table maps for this job; the table is keyed as m_jobs is.
void FirmStack::UseJobAssets(int jobID) {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  RandUnit* stream = Stream();
  if (!sheets || !stream) return;
  const int record = GetJob(jobID).a_jobInfoID;
  for (const ObjInfo& entry : sheets->GetCachedSubList(a_businessObjInfoID, record, "SPECIAL", "ASSETTAG")) {
    if (!stream->Chance(entry.a_probability)) continue;
    const auto job = m_assetTagTable.find(jobID);
    if (job == m_assetTagTable.end()) continue;
    const auto keys = job->second.find(entry.a_objInfoID);
    if (keys == job->second.end() || keys->second.empty()) continue;
    const int key = keys->second[static_cast<std::size_t>(stream->RandInt()) % keys->second.size()];
    const auto asset = m_stock.m_assets.find(key);
    // The table changes only when UpdateAssetTagPower runs, so a key can outlive its asset; such a
    // pick is skipped.
    if (asset == m_stock.m_assets.end()) continue;
    const int ware = asset->second.a_objInfo.a_objInfoID;
    // The ware's consumption per hour of use goes to the usage bill.
    for (const ObjInfo& use : sheets->GetCachedObjInfoList(ware, "tags", "consumption")) {
      // Consumption is tallied into m_stock.m_usage for EndOfMonth to bill.
      m_stock.m_usage[use.a_objInfoID] += sheets->GetTagConsumption(ware, use.a_objInfoID);
    }
    const float rate = m_infoGen.a_stackM ? m_infoGen.a_stackM->GetUsageRate(ware) : 0.0f;
    // A ware with no usage rate adds consumption but never wears.
    if (rate == 0.0f) continue;
    if (m_stock.ChangeCondition(key, -rate)) {
      ReplaceExpiredAssets(ware);
    } else {
      m_infoGen.View().MarkDirty(ViewKind::FirmInventory, a_firmID);
    }
  }
}

// The expiry is always reported; a replacement is bought only with auto assets on, the supply
// hours taken and a finance manager present, at the ware's inflated shop price, full condition and
// a new finance id.
void FirmStack::ReplaceExpiredAssets(int wareID) {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return;
  const XMLInfo ware = sheets->GetWareInfo(false, ObjInfo(wareID));
  m_infoGen.View().MarkDirty(ViewKind::FirmInventory, a_firmID);
  PushNote(1, sheets->Translate("expiredPersonAsset", "ASSETNAME", ware.GetName(), "PERSONNAME", a_firmName),
           "sfxError2");
  if (!a_firmAutoAssetEnabled || !m_isAutoSupplyHoursTaken || !m_infoGen.a_pfm) return;
  const long long price = m_infoGen.a_economyM ? m_infoGen.a_economyM->GetInflatedValue(ware, "shop", "money") : 0;
  AssetStack asset;
  asset.a_objInfo = ObjInfo(wareID);
  asset.a_condition = 1.0f;
  asset.a_buyPriceCents = price;
  asset.a_propertyID = m_infoGen.a_pfm->GetNextValidFinID();
  // The manager stores it in the firm it holds, which may be this one.
  const int firmID = a_firmID;
  // The id, name and context are copied before the manager's calls, so the steps after them do not
  // read this object's members.
  const std::string name = a_firmName;
  const SimContext bundle = m_infoGen;
  if (bundle.a_firmM && bundle.a_firmM->m_firms.count(firmID) != 0) {
    bundle.a_firmM->AddAssetToFirm(firmID, asset);
    bundle.a_firmM->RefreshFirmAssets(firmID);
  } else {
    // A firm the manager does not hold gets the asset straight into its own stock.
    m_stock.m_assets[asset.a_propertyID] = asset;
  }
  bundle.a_pfm->AddTransaction(price, static_cast<int>(ware.GetFloat("shop", "finType")), true, firmID, 0);
  bundle.View().MarkDirty(ViewKind::Firm, firmID);
  PushNote(2, sheets->Translate("autoPurchaseFirm", "ASSETNAME", ware.GetName(), "PERSONNAME", name), "");
}

// ---- Automatic supply ----

void FirmStack::TakeAutoSupplyHours() {
  // Hours are taken at most once while m_isAutoSupplyHoursTaken is set, and only with some auto
  // supply on: 20 hours from the first staff member on the default job holding more than 20; one
  // with exactly 20 is passed over.
  if (m_isAutoSupplyHoursTaken || (!a_firmAutoInventoryEnabled && !a_firmAutoAssetEnabled)) return;
  if (m_infoGen.a_relationM) {
    const auto staff = m_infoGen.a_relationM->m_staff.find(a_firmID);
    if (staff != m_infoGen.a_relationM->m_staff.end()) {
      for (StaffStack& member : staff->second) {
        if (member.a_staffJobObjInfoID != m_defaultJob || member.a_staffHours <= kAutoSupplyHours) continue;
        member.a_staffHours -= kAutoSupplyHours;
        m_isAutoSupplyHoursTaken = true;
        return;
      }
    }
  }
  // Without such a member the flag stays unset, so the automatic purchases do nothing.
  PushNote(2, "No one doing base job to auto supply", "sfxError8");
}

void FirmStack::AutoPurchaseInventory() {
  if (!a_firmAutoInventoryEnabled || !m_isAutoSupplyHoursTaken) return;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  CityCatalogue* catalogue = m_infoGen.a_cityCatalogue;
  if (!sheets || !catalogue) return;
  std::vector<int> restock;
  for (const ObjInfo& input : catalogue->GetBusinessInputs(Business())) {
    const int ware = input.a_objInfoID;
    const int held = m_stock.GetInventoryAmount(ware);
    const int usual = static_cast<int>(sheets->GetWareInfo(false, ObjInfo(ware)).GetFloat("shop", "defaultAmt"));
    const auto used = m_inventoryUsageSinceLastSupply.find(ware);
    const int usage = used == m_inventoryUsageSinceLastSupply.end() ? 0 : used->second;
    // Usage 100 with 70 held restocks since 80 > 70; a default amount of 10 with 15 held restocks
    // since 15 < 20.
    if (static_cast<float>(usage) * kRestockUsageShare > static_cast<float>(held) || held < 2 * usual) {
      restock.push_back(ware);
    }
  }
  // The purchase reads this firm's usage; the manager's copy is the one it changes.
  const FirmStack snapshot = *this;
  for (int ware : restock) {
    if (m_infoGen.a_relationM) m_infoGen.a_relationM->FirmAutoPurchase(snapshot, m_defaultJob, ware);
  }
  // Usage is cleared even when nothing was restocked or no relation manager exists.
  m_inventoryUsageSinceLastSupply.clear();
}

// ---- Sales of stock ----

void FirmStack::SellInventory(int wareID) {
  if (!m_infoGen.a_xmlSheets || !m_infoGen.a_pfm) return;
  const XMLInfo ware = m_infoGen.a_xmlSheets->GetWareInfo(false, ObjInfo(wareID));
  const int units = m_stock.GetInventoryAmount(wareID);
  const long long value =
      m_infoGen.a_economyM ? m_infoGen.a_economyM->GetInventorySaleValue(wareID, units) : 0;
  int firstUnits = 0;
  for (const auto& [key, entry] : m_stock.m_inventory) {
    if (entry.a_objInfo.a_objInfoID == wareID) {
      firstUnits = entry.a_assetAmt;
      break;
    }
  }
  m_stock.RemoveInventory(wareID, firstUnits);
  // The sale is booked under the ware's shop finType.
  m_infoGen.a_pfm->AddTransaction(value, static_cast<int>(ware.GetFloat("shop", "finType")), true, a_firmID, 0);
  m_infoGen.View().MarkDirty(ViewKind::FirmInventory, a_firmID);
}

void FirmStack::SellAsset(int assetKey) {
  const auto asset = m_stock.m_assets.find(assetKey);
  // Only assets with a positive finance id can be sold; the panel refresh below is queued even
  // when nothing is sold.
  if (asset != m_stock.m_assets.end() && asset->second.a_propertyID > 0 && m_infoGen.a_xmlSheets &&
      m_infoGen.a_pfm) {
    const XMLInfo ware = m_infoGen.a_xmlSheets->GetWareInfo(false, asset->second.a_objInfo);
    const long long value = m_infoGen.a_economyM ? m_infoGen.a_economyM->GetAssetSaleValue(asset->second) : 0;
    m_stock.m_assets.erase(asset);
    // Furnishing and the tag table are recomputed so no job still counts the sold asset.
    UpdateFurnishing();
    UpdateAssetTagPower();
    m_infoGen.a_pfm->AddTransaction(value, static_cast<int>(ware.GetFloat("shop", "finType")), true, a_firmID, 0);
  }
  QueuePanelRefresh();
}
