#pragma once
// The firms of the household and the city, with their applicants.
//
// TODO(business): firms with their jobs, staff, contracts, stock and books,
// their hourly work and their month complete this manager.
#include <boost/serialization/library_version_type.hpp>  // list.hpp needs it first
#include <boost/serialization/list.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "business/AssetStack.h"
#include "business/BrandHist.h"
#include "business/JobStack.h"
#include "business/Stockpile.h"
#include "core/ObjInfo.h"
#include "finance/IncomeSt.h"
#include "save/ArchivePatch.h"
#include "world/InfoGen.h"

// One firm.
struct FirmStack {
  int a_firmID = 0;
  std::string a_firmName;
  int a_businessObjInfoID = 0;  // the business type, 0 none
  Stockpile m_stock;            // its assets and inventory
  std::map<int, int> m_lastItemUse;  // item id -> the firm's last recorded use
  int a_siteID = 0;                  // where the firm works
  int a_siteIntPos = -1;             // that site's tile
  int a_houseStackID = 0;            // the property that houses it, 0 none
  int a_openState = 0;               // 1 open, 0 closed
  IncomeSt m_incomeBook;             // the firm's own money by its real types
  int m_defaultJob = 0;              // the firm's main job record, 0 none chosen
  float m_brandAwareness = 0.0f;     // how well known the brand is
  float m_brandReputation = 0.25f;   // how well regarded the brand is
  // Brand changes by source collected until the firm's next upkeep.
  std::map<int, float> m_pendingReputationChanges;
  std::map<int, float> m_pendingAwarenessChanges;

  // The month end of one firm: awareness, reputation, upkeep, contracts.
  // TODO(business): the firm's month end; nothing yet.
  void EndOfMonth() {}
  // TODO(business): each job's furnishing efficiency and the firm's asset-tag
  // power table; nothing yet.
  void UpdateFurnishing() {}
  void UpdateAssetTagPower() {}

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    const int patch = BindPatch(archive, kPatch);
    // The firm as an asset: its id, business type and site.
    AssetStack asset;
    asset.a_propertyID = a_firmID;
    asset.a_objInfo = ObjInfo(a_businessObjInfoID);
    asset.a_siteID = a_siteID;
    asset.a_siteIntPos = a_siteIntPos;
    archive& make_nvp("a_firmAsset", asset);
    if constexpr (Archive::is_loading::value) {
      a_firmID = asset.a_propertyID;
      a_businessObjInfoID = asset.a_objInfo.a_objInfoID;
      a_siteID = asset.a_siteID;
      a_siteIntPos = asset.a_siteIntPos;
    }
    // TODO(business): every field below that names no member stands in with
    // its default until the firm keeps it.
    archive& make_nvp("a_firmBook", m_incomeBook);
    archive& make_nvp("a_firmStockpile", m_stock);
    archive& make_nvp("a_firmName", a_firmName);
    archive& make_nvp("a_houseStackID", a_houseStackID);
    BindUnkept(archive, "a_jobs", std::map<int, JobStack>{});
    archive& make_nvp("m_brandAwareness", m_brandAwareness);
    archive& make_nvp("m_brandReputation", m_brandReputation);
    BindUnkept(archive, "a_reputationHistory", std::list<BrandHist>{});
    BindUnkept(archive, "a_awarenessHistory", std::list<BrandHist>{});
    BindUnkept(archive, "a_activities", std::vector<ObjInfo>{});
    BindUnkept(archive, "a_offeredContracts", std::map<int, int>{});
    BindUnkept(archive, "a_activeContracts", std::map<int, int>{});
    archive& make_nvp("a_openState", a_openState);
    BindUnkept(archive, "a_lastOpenMonth", 0);
    archive& make_nvp("m_defaultJob", m_defaultJob);
    BindUnkept(archive, "m_pendingIncome", std::map<int, long long>{});
    BindUnkept(archive, "m_pendingExpenses", std::map<int, long long>{});
    BindUnkept(archive, "a_accumulatedFitoutHours", 0);
    BindUnkept(archive, "a_newContractsFlag", false);
    BindUnkept(archive, "a_jobFurnishing", std::map<int, float>{});
    BindUnkept(archive, "a_firmOfferBuyPrice", 0LL);
    BindUnkept(archive, "a_firmSaleState", 0);
    BindUnkept(archive, "a_firmFitoutEfficiency", 0.0f);
    BindUnkept(archive, "a_firmNormalJobEnabled", true);
    BindUnkept(archive, "a_firmContractJobEnabled", true);
    archive& make_nvp("m_pendingReputation", m_pendingReputationChanges);
    archive& make_nvp("m_pendingAwareness", m_pendingAwarenessChanges);
    BindUnkept(archive, "a_firmAutoInventoryEnabled", false);
    if (patch >= kPatchInventoryUsage) archive& make_nvp("m_inventoryUsageSinceLastSupply", m_lastItemUse);
    if (patch >= kPatchContractWeighting) BindUnkept(archive, "a_contractWeighting", std::map<int, float>{});
    if (patch >= kPatchAutoSupplyHours) BindUnkept(archive, "m_isAutoSupplyHoursTaken", false);
    if (patch >= kPatchAutoAssets) BindUnkept(archive, "a_firmAutoAssetEnabled", false);
  }

  static constexpr int kPatchInventoryUsage = 1;     // m_inventoryUsageSinceLastSupply
  static constexpr int kPatchContractWeighting = 2;  // a_contractWeighting
  static constexpr int kPatchAutoSupplyHours = 3;    // m_isAutoSupplyHoursTaken
  static constexpr int kPatchAutoAssets = 4;         // a_firmAutoAssetEnabled
  static constexpr int kPatch = kPatchAutoAssets;
};

class FirmM {
 public:
  void SetInfoGen(const InfoGen& infoGen) { m_infoGen = infoGen; }

  // The firms' hourly work, once a tick.
  // TODO(business): work, production and sales of every firm; nothing yet.
  void Worked() {}
  // The new-month step of every firm.
  // TODO(business): the firms' new month; nothing yet.
  void NewMonthUpdate() {}
  // Re-applies the firms' assets after a load.
  // TODO(business): furnishing and asset-tag power of loaded firms; nothing yet.
  void InitFirmsOnLoad() {}
  // The first firm housed in the property (a default one when none), and its id (0).
  FirmStack GetFirmByHouse(int propertyID) const {
    for (const auto& [id, firm] : m_firms) {
      if (firm.a_houseStackID == propertyID) return firm;
    }
    return FirmStack{};
  }
  int GetFirmIDByHouse(int propertyID) const { return GetFirmByHouse(propertyID).a_firmID; }
  // Moves the firm to the site, tile and property; nothing for an unknown firm.
  void SetFirmLocation(int firmID, int siteID, int tileIndex, int propertyID) {
    const auto it = m_firms.find(firmID);
    if (it == m_firms.end()) return;
    it->second.a_siteID = siteID;
    it->second.a_siteIntPos = tileIndex;
    it->second.a_houseStackID = propertyID;
  }
  // Opens (1) or closes (0) the firm.
  // TODO(business): what opening and closing does to the firm's work and notes.
  void SetFirmOpenState(int firmID, int state) {
    if (auto it = m_firms.find(firmID); it != m_firms.end()) it->second.a_openState = state;
  }
  // A copy of the firm, a default one (id 0) when there is none.
  FirmStack GetFirm(int firmID) const {
    const auto it = m_firms.find(firmID);
    return it == m_firms.end() ? FirmStack{} : it->second;
  }
  // Names the firm as the player typed it, without colour markup; nothing
  // for an unknown firm.
  void SetFirmName(int firmID, const std::string& name);
  // Books money of the firm into its own book this month; nothing for an
  // unknown firm. Personal finance calls these for every transfer of a firm.
  void AddFirmIncome(int firmID, int moneyType, long long amount);
  void AddFirmExpense(int firmID, int moneyType, long long amount);
  // Collects an awareness change of the source for the firm's next upkeep;
  // a gain is damped by the awareness already won. Nothing for an unknown firm.
  void AddAwarenessChange(int firmID, int sourceID, float value);
  // What the household's firms are worth, with or without their premises.
  // TODO(business): each firm's value (its stock, brand and jobs); nothing so far.
  long long GetTotalFirmsValue(bool /*withProperty*/) const { return 0; }
  // Adds the entry to the firm's inventory, merging it into an entry of the
  // same item (amounts and prices added); nothing for an unknown firm.
  void AddInventoryToFirm(int firmID, const AssetStack& asset);
  // Recomputes the firm's furnishing and asset-tag power when its business
  // type is set.
  void RefreshFirmAssets(int firmID);
  // Copies of the firms working at the site, in firm-id order.
  std::vector<FirmStack> GetFirmsAtSite(int siteID) const {
    std::vector<FirmStack> found;
    for (const auto& [id, firm] : m_firms) {
      if (firm.a_siteID == siteID) found.push_back(firm);
    }
    return found;
  }

  std::map<int, FirmStack> m_firms;       // by firm id
  std::map<int, int> m_firmApplicants;    // job applicants, dropped at every month end

  // TODO(business): the removed firms and the applicants (map firm id ->
  // job id -> vector of StaffStack) stand in empty until the manager keeps them.
  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    BindPatch(archive, kPatch);
    archive& boost::serialization::make_nvp("m_firms", m_firms);
    BindUnkept(archive, "m_removedFirms", std::map<int, int>{});
    BindUnkept(archive, "m_applicants", std::map<int, int>{});
  }
  static constexpr int kPatch = 0;

 private:
  int CurrentMonthIndex() const;

  InfoGen m_infoGen;
};
