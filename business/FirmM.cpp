// The firm manager: creating and removing firms, lookups and the fronts
// through which everyone else changes a firm.
#include "business/FirmM.h"

#include <algorithm>

#include "actions/AutoPlay.h"
#include "business/CityCatalogue.h"
#include "core/CheckedMath.h"
#include "core/DebugLog.h"
#include "core/TextConv.h"
#include "core/VersionFiles.h"
#include "core/XMLSheets.h"
#include "finance/EconomyM.h"
#include "finance/PFM.h"
#include "people/PeopleM.h"
#include "save/SaveFolders.h"
#include "world/Counter.h"

namespace {

// Saves before this version did not keep whether the month's supply hours were taken.
constexpr float kLastVersionWithoutSupplyHours = 0.5299f;

}  // namespace

// A pointer into m_firms, valid until that map changes; nullptr for an unknown id, which the
// fronts below check before changing anything.
FirmStack* FirmM::Find(int firmID) {
  const auto it = m_firms.find(firmID);
  return it == m_firms.end() ? nullptr : &it->second;
}

const FirmStack* FirmM::Find(int firmID) const {
  const auto it = m_firms.find(firmID);
  return it == m_firms.end() ? nullptr : &it->second;
}

// Month 0 when no counter is bound.
int FirmM::CurrentMonthIndex() const { return m_infoGen.a_counter ? m_infoGen.a_counter->GetTotalMonth() : 0; }

// ---- Lifecycle ----

FirmStack& FirmM::CreateFirm(FirmStack firm) {
  firm.m_infoGen = m_infoGen;
  // Without personal finance the id is the highest key plus one: firms 1 and 4 give 5, an empty
  // map gives 1. Removed firms are not consulted here.
  firm.a_firmID = m_infoGen.a_pfm ? m_infoGen.a_pfm->GetNextValidFinID()
                                  : (m_firms.empty() ? 1 : m_firms.rbegin()->first + 1);
  const std::string title = m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->Translate("businessTitle") : "";
  // Without sheets the title is empty and the name is the id alone.
  firm.a_firmName = StripColourMarkup(title + std::to_string(firm.a_firmID));
  // Assigning into the map slot overwrites any firm already under that id; the returned reference
  // points into m_firms.
  FirmStack& stored = m_firms[firm.a_firmID];
  stored = firm;
  return stored;
}

void FirmM::RemoveFirm(int firmID) {
  const auto it = m_firms.find(firmID);
  if (it == m_firms.end()) return;
  const int year = m_infoGen.a_counter ? m_infoGen.a_counter->year : 0;
  // The book is trimmed before the copy, so the removed firm keeps only the trimmed history; the
  // year is 0 without a counter.
  it->second.m_incomeBook.TrimHistory(CurrentMonthIndex(), year);
  // Replaces any earlier removed firm of the same id; after the erase Find no longer sees it, but
  // FindBook still does.
  m_removedFirms[firmID] = it->second;
  m_firms.erase(it);
}

void FirmM::InitFirmsOnLoadFromVersion(float saveVersion) {
  for (auto& [id, firm] : m_firms) {
    // A loaded firm gets the current bundle before any update uses it; furnishing is only rebuilt
    // when a business type is set.
    firm.m_infoGen = m_infoGen;
    if (firm.a_businessObjInfoID != 0) {
      firm.UpdateFurnishing();
      firm.UpdateAssetTagPower();
    }
  }
  // A second pass refreshes asset tag power for every firm, including those without a business
  // type.
  for (auto& [id, firm] : m_firms) firm.UpdateAssetTagPower();
  for (auto& [id, firm] : m_removedFirms) firm.m_infoGen = m_infoGen;
  // Versions compare by whole ten-thousandths: as floats 0.5299 might not.
  if (CompareVersions(saveVersion, kLastVersionWithoutSupplyHours) <= 0) {
    for (auto& [id, firm] : m_firms) firm.m_isAutoSupplyHoursTaken = true;
  }
  // Runs last, once every firm has its bundle.
  RefreshBrandingActivities();
}

// ---- Lookups ----

JobStack FirmM::GetFirmJob(int firmID, int jobID) const {
  const FirmStack* firm = Find(firmID);
  return firm ? firm->GetJob(jobID) : JobStack{};
}

std::vector<FirmStack> FirmM::GetFirmsAtSite(int siteID) const {
  std::vector<FirmStack> found;
  for (const auto& [id, firm] : m_firms) {
    // Copies are returned, so changing them does not change the manager's firms.
    if (firm.a_siteID == siteID) found.push_back(firm);
  }
  return found;
}

FirmStack FirmM::GetFirmByHouse(int propertyID) const {
  for (const auto& [id, firm] : m_firms) {
    // The first firm in id order on that house; a default firm when none, whose id
    // GetFirmIDByHouse then returns.
    if (firm.a_houseStackID == propertyID) return firm;
  }
  return FirmStack{};
}

std::vector<int> FirmM::GetClosedFirmIDs() const {
  std::vector<int> ids;
  for (const auto& [id, firm] : m_firms) {
    // Open state 0 counts as closed.
    if (firm.a_openState == 0) ids.push_back(id);
  }
  return ids;
}

bool FirmM::IsFirmSetUp(int firmID) const {
  const FirmStack* firm = Find(firmID);
  return !firm || firm->IsSetUp();
}

bool FirmM::FirmHasActivity(int firmID, int tagID) const {
  const FirmStack* firm = Find(firmID);
  if (!firm) return false;
  return std::any_of(firm->m_activities.begin(), firm->m_activities.end(),
                     [tagID](const ObjInfo& entry) { return entry.a_objInfoID == tagID; });
}

long long FirmM::GetTotalFirmsValue() const {
  long long total = 0;
  // Each firm's value goes through AddMoney rather than a plain sum.
  for (const auto& [id, firm] : m_firms) total = AddMoney(total, firm.GetFirmValue(false));
  return total;
}

long long FirmM::GetFirmAssetValue(int firmID, int assetKey) const {
  const FirmStack* firm = Find(firmID);
  // Without an economy manager every asset is worth 0.
  if (!firm || !m_infoGen.a_economyM) return 0;
  return m_infoGen.a_economyM->GetAssetSaleValue(firm->m_stock.GetAsset(assetKey));
}

long long FirmM::GetFirmInventoryValue(int firmID, int wareID) const {
  const FirmStack* firm = Find(firmID);
  if (!firm || !m_infoGen.a_economyM) return 0;
  return m_infoGen.a_economyM->GetInventorySaleValue(wareID, firm->m_stock.GetInventoryAmount(wareID));
}

std::map<int, int> FirmM::GetFirmPowerTags(int firmID) const {
  const FirmStack* firm = Find(firmID);
  if (!firm || !m_infoGen.a_cityCatalogue) return {};
  return m_infoGen.a_cityCatalogue->GetPowerByTag(firm->m_stock.m_assets);
}

std::map<int, int> FirmM::GetFirmFurnishing(int firmID) const {
  const FirmStack* firm = Find(firmID);
  return firm ? firm->GetFurnishing() : std::map<int, int>{};
}

std::map<int, float> FirmM::GetFurnishingRatios(int firmID) const {
  std::map<int, float> ratios;
  const std::map<int, int> power = GetFirmPowerTags(firmID);
  // Example: a need of 4 for tag 7 with power 3 gives 0.75; a tag without power gives 0, as does a
  // need of 0 or less, which avoids dividing. Tags with power but no need are left out.
  for (const auto& [tag, need] : GetFirmFurnishing(firmID)) {
    const auto supplied = power.find(tag);
    const float have = supplied == power.end() ? 0.0f : static_cast<float>(supplied->second);
    ratios[tag] = need > 0 ? have / static_cast<float>(need) : 0.0f;
  }
  return ratios;
}

float FirmM::GetReputationPayoutFactor(int firmID) const {
  const FirmStack* firm = Find(firmID);
  // Reputation r maps to 0.7 + 0.4 r, so 0.5 gives 0.9; an unknown firm gives 0.
  return firm ? firm->m_brandReputation * 0.4f + 0.7f : 0.0f;
}

// ---- Fronts ----

void FirmM::AddAssetToFirm(int firmID, const AssetStack& asset) {
  FirmStack* firm = Find(firmID);
  if (!firm) {
    DebugLogInt("WARNING: Could not find firm", firmID);
    return;
  }
  // Keyed by the asset's property id, so an asset with an existing key replaces the old one.
  firm->m_stock.m_assets[asset.a_propertyID] = asset;
}

void FirmM::AddInventoryToFirm(int firmID, const AssetStack& asset) {
  FirmStack* firm = Find(firmID);
  // Units join the ware's entry; the entry keeps the price it was bought at.
  if (firm) firm->m_stock.AddInventory(asset);
}

void FirmM::SellFirmInventory(int firmID, int wareID) {
  if (FirmStack* firm = Find(firmID)) firm->SellInventory(wareID);
}

void FirmM::SellFirmAsset(int firmID, int assetKey) {
  if (FirmStack* firm = Find(firmID)) firm->SellAsset(assetKey);
}

void FirmM::SetFirmLocation(int firmID, int siteID, int tileIndex, int propertyID) {
  FirmStack* firm = Find(firmID);
  if (!firm) return;
  firm->a_siteID = siteID;
  firm->a_siteIntPos = tileIndex;
  firm->a_houseStackID = propertyID;
}

void FirmM::SetFirmJobSite(int firmID, int siteID) {
  FirmStack* firm = Find(firmID);
  if (!firm) return;
  // Every job of the firm moves to the new site, then the firm's auto-play stacks follow when
  // people and auto-play are present.
  for (auto& [id, job] : firm->m_jobs) job.a_jobSiteID = siteID;
  PeopleM* people = m_infoGen.a_peopleM;
  if (people && people->m_autoPlay) people->m_autoPlay->MoveAutoStacksOfFirm(firmID, siteID);
}

void FirmM::SetFirmOpenState(int firmID, int state) {
  if (FirmStack* firm = Find(firmID)) firm->SetOpenState(state);
}

void FirmM::SetFirmSaleState(int firmID, int state) {
  if (FirmStack* firm = Find(firmID)) firm->a_firmSaleState = state;
}

void FirmM::SetFirmName(int firmID, const std::string& name) {
  // Typed names go through the same markup stripping as the name CreateFirm gives.
  if (FirmStack* firm = Find(firmID)) firm->a_firmName = StripColourMarkup(name);
}

void FirmM::ChangeJobIDHoursWorked(int firmID, int jobID, int hours) {
  if (FirmStack* firm = Find(firmID)) firm->ChangeJobIDHoursWorked(jobID, hours);
}

void FirmM::SetJobOutsourced(int firmID, int jobID, int flag) {
  FirmStack* firm = Find(firmID);
  // The count check keeps operator[] from creating a job entry for an unknown job id.
  if (firm && firm->m_jobs.count(jobID) != 0) firm->m_jobs[jobID].a_jobOutsourced = flag;
}

void FirmM::GenerateFirmJobs(int firmID, int jobID, int hours) {
  if (FirmStack* firm = Find(firmID)) firm->GenerateJobs(jobID, hours);
}

void FirmM::UseJobInputs(int firmID, int jobID, int hours) {
  if (FirmStack* firm = Find(firmID)) firm->UseJobInputs(jobID, hours);
}

void FirmM::UseJobAssets(int firmID, int jobID) {
  if (FirmStack* firm = Find(firmID)) firm->UseJobAssets(jobID);
}

void FirmM::ApplyJobReputation(int firmID, int jobID, float efficiency) {
  if (FirmStack* firm = Find(firmID)) firm->ApplyJobReputation(efficiency, jobID);
}

void FirmM::PruneFirmJobs(int firmID, bool /*flag*/) {
  if (FirmStack* firm = Find(firmID)) firm->PruneJobs();
}

void FirmM::RefreshFirmAssets(int firmID) {
  FirmStack* firm = Find(firmID);
  // Only a firm with a business type is refreshed, as in the load pass.
  if (!firm || firm->a_businessObjInfoID == 0) return;
  firm->UpdateFurnishing();
  firm->UpdateAssetTagPower();
}

void FirmM::ReportAllStolen() {
  for (auto& [id, firm] : m_firms) firm.m_stock.ReportStolen();
}

IncomeSt* FirmM::FindBook(int firmID) {
  if (FirmStack* firm = Find(firmID)) return &firm->m_incomeBook;
  // A closed or sold firm's debts are still paid: its kept book takes them.
  const auto removed = m_removedFirms.find(firmID);
  return removed == m_removedFirms.end() ? nullptr : &removed->second.m_incomeBook;
}

bool FirmM::KeepsBookOf(int firmID) const {
  // True for running and removed firms alike, matching where FindBook looks.
  return m_firms.count(firmID) != 0 || m_removedFirms.count(firmID) != 0;
}

std::string FirmM::GetKeptFirmName(int firmID) const {
  if (const FirmStack* firm = Find(firmID)) return firm->a_firmName;
  const auto removed = m_removedFirms.find(firmID);
  // An empty name for an id kept nowhere.
  return removed == m_removedFirms.end() ? std::string() : removed->second.a_firmName;
}

void FirmM::AddFirmIncome(int firmID, int moneyType, long long amount) {
  // The amount is booked as a double under the current month, month 0 without a counter; an id
  // with no running or kept book is ignored.
  if (IncomeSt* book = FindBook(firmID)) book->AddIncome(moneyType, CurrentMonthIndex(), static_cast<double>(amount));
}

void FirmM::AddFirmExpense(int firmID, int moneyType, long long amount) {
  if (IncomeSt* book = FindBook(firmID)) book->AddExpense(moneyType, CurrentMonthIndex(), static_cast<double>(amount));
}
