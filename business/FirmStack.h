#pragma once
// One business of the household: its premises and business type, its jobs,
// its stock, its books, its brand and its branding activities. The firm
// manager keeps the firms and is the only way others change them.
#include <boost/serialization/library_version_type.hpp>  // list.hpp needs it first
#include <boost/serialization/list.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>
#include <list>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "business/AssetStack.h"
#include "business/BrandHist.h"
#include "business/ContractStack.h"
#include "business/FirmTypes.h"
#include "business/JobStack.h"
#include "business/Stockpile.h"
#include "core/ArchivePatch.h"
#include "core/ArchiveRange.h"
#include "core/ObjInfo.h"
#include "finance/IncomeSt.h"
#include "world/InfoGen.h"

struct StaffStack;

// The better known a brand already is, the less a gain of awareness adds (none
// from 4/3 on); a loss is whole.
float DampAwarenessGain(float gain, float awareness);
// A brand change weighed by how far the brand already stands (its reputation,
// or for an activity's reputation its awareness): a high standing gains
// little more and has much to lose.
float WeighBrandChange(float change, float standing);

struct XMLInfo;
class RandUnit;

struct FirmStack {
  // ---- Record and jobs ----
  // A copy of the job with the id / the last job (in id order) of the job
  // record; a default job when there is none.
  JobStack GetJob(int jobID) const;
  JobStack GetJobByInfoID(int jobRecordID) const;
  // Adds the hours to every job of the record and returns the last one's id;
  // a record the firm has no job of gets a new firm job with those hours
  // allowed, and 0 is returned.
  int AddJobHoursAllowed(int jobRecordID, int hours);
  // Adds worked hours, never past the hours allowed.
  void ChangeJobIDHoursWorked(int jobID, int hours);
  // Hours still to work this month over every job.
  int GetRemainingJobHours() const;
  int GetFreeContractSlots() const;
  int GetActiveContractWork() const;
  std::map<int, int> GetActiveContractWorkByJob() const;
  // (contract id, hours taken) of the output hours of a job record: the
  // first active contract (in id order) still owing hours of it takes them.
  std::pair<int, int> AddContractWork(int jobRecordID, int hours);
  // This month's offers (up to three) from the business's contract kinds.
  void GenerateContractOffers();
  // The month end: completed contracts pay and go, those too far behind
  // fail, the others start their next month.
  void MonthlyContracts();
  // The contract's required hours go to the firm's jobs for the month.
  void StartContractMonth(int contractID);
  // Pays the final payout when completed (never a negative one) and drops it.
  void FinishContract(const ContractStack& contract, bool completed);
  // A contract's work may call for other jobs ("CONTRACTANYGEN"): their
  // hours go to the firm's jobs and to the contract's required hours.
  void AddContractFollowOnHours(int contractID, int jobRecordID, int hours);

  // ---- Hour ----
  void Hour();
  // One hour of the staff member's work; true when a job took it.
  bool StaffWorked(StaffStack& staff);
  // Books output hours of the job: to a contract first, otherwise as sales.
  void GenerateJobs(int jobID, int hours);
  // Pays the pending income and expenses through the owner's finance.
  void SettleAccounts();

  // ---- Furnishing ----
  void UpdateAssetTagPower();
  std::map<int, int> GetFurnishing() const;
  void AddJobTagNeeds(const XMLInfo& business, std::map<int, float>& need, int jobRecordID, float hours,
                      float& total) const;
  void UpdateFurnishing();
  void WearFurnishing(float periodHours, float workHours);

  // ---- Stock ----
  std::vector<ObjInfo> GetJobInputs(const XMLInfo& job, std::vector<std::string>& problems) const;
  void UseJobInputs(int jobID, int outputHours);
  void UseJobAssets(int jobID);
  void ReplaceExpiredAssets(int wareID);
  void TakeAutoSupplyHours();
  void AutoPurchaseInventory();
  void SellInventory(int wareID);
  void SellAsset(int assetKey);

  // ---- Brand ----
  void ChangeBrandReputation(float change, int source);
  void ChangeBrandAwareness(float change, int source);
  void ApplyJobReputation(float performance, int jobID);
  void ApplyActivities(float hours);
  void ApplyPendingBrandChanges();
  float GetActivitiesSalesMod() const;

  // ---- Month ----
  void EndOfMonth();
  void MonthlyHoursReview(float scale);
  void ApplyJobVolatility(float scale);
  void SetOpenState(int state);
  void PruneJobs();
  void ReviewSaleOffers();
  long long GetFirmValue(bool withProperty) const;
  // The most this month's offer for the firm can be (ReviewSaleOffers).
  long long GetMostSaleOffer() const;
  void SellFirm();

  // A firm works only once it has premises and a business type.
  bool IsSetUp() const { return a_houseStackID > 0 && a_businessObjInfoID != 0; }

  // The firm as an owned item: its id, business type, site and tile.
  int a_firmID = 0;
  int a_businessObjInfoID = 0;  // the business type, 0 none
  int a_siteID = 0;
  int a_siteIntPos = -1;
  int a_houseStackID = 0;  // the property that houses it, 0 none
  int a_openState = 0;     // 1 open, 0 closed
  int a_lastOpenMonth = 0;
  std::string a_firmName;
  int a_firmSaleState = 0;            // 1 offered for sale
  long long a_firmOfferBuyPrice = 0;  // this month's offer, 0 none
  std::map<int, float> m_jobFurnishEfficiency;  // job record -> 0.1..1.0
  float a_firmFitoutEfficiency = 0.0f;
  bool a_firmNormalJobEnabled = true;
  bool a_firmContractJobEnabled = true;
  SimContext m_infoGen;  // never saved
  IncomeSt m_incomeBook;
  std::map<int, long long> m_pendingIncome;   // money type -> earned since the last settlement
  std::map<int, long long> m_pendingExpense;  // money type -> spent since then (positive)
  int a_accumulatedFitoutHours = 0;
  Stockpile m_stock;
  bool a_firmAutoInventoryEnabled = false;
  bool a_firmAutoAssetEnabled = false;
  std::map<int, int> m_inventoryUsageSinceLastSupply;  // ware -> units used since the last purchase
  bool m_isAutoSupplyHoursTaken = false;
  // Job id -> asset tag -> keys of the assets carrying it; rebuilt, never saved.
  std::map<int, std::map<int, std::vector<int>>> m_assetTagTable;
  std::map<int, JobStack> m_jobs;  // by job id
  int m_defaultJob = 0;            // the main job record, 0 none chosen
  std::map<int, ContractStack> m_offeredContracts;  // this month's offers, by contract id
  std::map<int, ContractStack> m_activeContracts;   // accepted, by contract id
  bool a_newContractsFlag = false;
  std::map<int, float> a_contractWeighting;
  std::list<BrandHist> m_reputationHistory;  // newest first, at most 10
  std::list<BrandHist> m_awarenessHistory;
  float m_brandAwareness = 0.0f;
  float m_brandReputation = 0.25f;
  // What the rules hold the brand in (a firm not started yet has none).
  static constexpr SavedRange<float> kAwarenessRange{0.0f, kMostAwareness};
  static constexpr SavedRange<float> kReputationRange{0.0f, kMaxReputation};
  std::map<int, float> m_pendingReputationChanges;  // source -> change until the next upkeep
  std::map<int, float> m_pendingAwarenessChanges;
  std::vector<ObjInfo> m_activities;  // branding activities switched on, each a "tag" record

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
    BindFirmBook(archive);
    archive& make_nvp("a_firmStockpile", m_stock);
    archive& make_nvp("a_firmName", a_firmName);
    archive& make_nvp("a_houseStackID", a_houseStackID);
    archive& make_nvp("a_jobs", m_jobs);
    BindHeld(archive, "m_brandAwareness", m_brandAwareness, kAwarenessRange);
    BindHeld(archive, "m_brandReputation", m_brandReputation, kReputationRange);
    BindShortLists<BrandHist>(archive, "a_reputationHistory", m_reputationHistory, kBrandHistoryLength, false);
    BindShortLists<BrandHist>(archive, "a_awarenessHistory", m_awarenessHistory, kBrandHistoryLength, false);
    archive& make_nvp("a_activities", m_activities);
    if (patch >= kPatchContracts) {
      archive& make_nvp("a_offeredContracts", m_offeredContracts);
      archive& make_nvp("a_activeContracts", m_activeContracts);
    } else {
      BindUnkept(archive, "a_offeredContracts", std::map<int, int>{});
      BindUnkept(archive, "a_activeContracts", std::map<int, int>{});
    }
    archive& make_nvp("a_openState", a_openState);
    BindHeld(archive, "a_lastOpenMonth", a_lastOpenMonth, kMonthIndexRange);
    archive& make_nvp("m_defaultJob", m_defaultJob);
    archive& make_nvp("m_pendingIncome", m_pendingIncome);
    archive& make_nvp("m_pendingExpenses", m_pendingExpense);
    BindHeld(archive, "a_accumulatedFitoutHours", a_accumulatedFitoutHours, kHourCountRange);
    archive& make_nvp("a_newContractsFlag", a_newContractsFlag);
    BindHeldValues(archive, "a_jobFurnishing", m_jobFurnishEfficiency, kFigureRange);
    archive& make_nvp("a_firmOfferBuyPrice", a_firmOfferBuyPrice);
    archive& make_nvp("a_firmSaleState", a_firmSaleState);
    BindHeld(archive, "a_firmFitoutEfficiency", a_firmFitoutEfficiency, kFigureRange);
    archive& make_nvp("a_firmNormalJobEnabled", a_firmNormalJobEnabled);
    archive& make_nvp("a_firmContractJobEnabled", a_firmContractJobEnabled);
    BindHeldValues(archive, "m_pendingReputation", m_pendingReputationChanges, kFigureRange);
    BindHeldValues(archive, "m_pendingAwareness", m_pendingAwarenessChanges, kFigureRange);
    archive& make_nvp("a_firmAutoInventoryEnabled", a_firmAutoInventoryEnabled);
    if (patch >= kPatchInventoryUsage) {
      BindHeldValues(archive, "m_inventoryUsageSinceLastSupply", m_inventoryUsageSinceLastSupply, kAmountRange);
    }
    if (patch >= kPatchContractWeighting) {
      BindHeldValues(archive, "a_contractWeighting", a_contractWeighting, kFigureRange);
    }
    if (patch >= kPatchAutoSupplyHours) archive& make_nvp("m_isAutoSupplyHoursTaken", m_isAutoSupplyHoursTaken);
    if (patch >= kPatchAutoAssets) archive& make_nvp("a_firmAutoAssetEnabled", a_firmAutoAssetEnabled);
  }

  // A book a load refuses names its firm: a save holds a book for every firm.
  template <class Archive>
  void BindFirmBook(Archive& archive) {
    if constexpr (Archive::is_loading::value) {
      try {
        archive& boost::serialization::make_nvp("a_firmBook", m_incomeBook);
      } catch (const std::exception& failure) {
        throw std::runtime_error("firm " + std::to_string(a_firmID) + " a_firmBook: " + failure.what());
      }
    } else {
      archive& boost::serialization::make_nvp("a_firmBook", m_incomeBook);
    }
  }

  static constexpr int kPatchInventoryUsage = 1;     // m_inventoryUsageSinceLastSupply
  static constexpr int kPatchContractWeighting = 2;  // a_contractWeighting
  static constexpr int kPatchAutoSupplyHours = 3;    // m_isAutoSupplyHoursTaken
  static constexpr int kPatchAutoAssets = 4;         // a_firmAutoAssetEnabled
  static constexpr int kPatchContracts = 5;          // m_offeredContracts, m_activeContracts with their records
  static constexpr int kPatch = kPatchContracts;

 private:
  // Services through the firm's bundle; null when the firm has none.
  int MonthIndex() const;
  long long TickCount() const;
  RandUnit* Stream() const;
  XMLInfo Business() const;
  bool InManager() const;
  void PushNote(int priority, const std::string& text, const std::string& sound) const;
  void QueuePanelRefresh() const;
  void FileFirmNotice(const std::string& description, const std::string& image, int type) const;
  ContractStack MakeContractOffer(int kindID, float chance) const;
  // Milestone and final payouts from the contract's value and the reputation.
  void SetContractPayouts(ContractStack& contract) const;
  // Marks the month's progress; true when the contract fell too far behind.
  bool ReviewContractMonth(ContractStack& contract, int month) const;
  void ReportContractEnd(const ContractStack& contract, const std::string& textKey, int notePriority) const;
  static void RecordBrandChange(std::list<BrandHist>& history, float change, int source, int month);
};
