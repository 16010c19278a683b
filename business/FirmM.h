#pragma once
// The household's businesses: every firm by id, the firms that were closed
// or sold (kept for their books) and the applicants of the hiring panel. The
// manager creates and removes firms, drives their hour and their month, and
// is the only way in which actions, panels and other managers change a firm.
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/vector.hpp>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "business/FirmStack.h"
#include "business/StaffStack.h"
#include "core/ArchivePatch.h"
#include "core/ArchiveRange.h"
#include "world/InfoGen.h"

class SavedRecordLog;
struct ActionProblem;
struct PlayerAction;
struct XMLInfo;

// Whether the job record is contract work (its ("work", "contract") list has
// entries); the firm panel marks such jobs.
bool IsContractJob(const XMLInfo& job);

class FirmM {
 public:
  void SetInfoGen(const SimContext& infoGen) { m_infoGen = infoGen; }

  // ---- Lifecycle ----
  // Gives the prepared firm the bundle, the next id of the shared id counter
  // and the name "businessTitle" + id, stores it and returns the stored firm.
  FirmStack& CreateFirm(FirmStack firm);
  // Moves the firm, its books trimmed to this month, to the removed firms.
  void RemoveFirm(int firmID);
  // After a load: furnishing and asset tags again, the supply hours of saves
  // before that field (by the version of the game that wrote the save) and
  // the activities the businesses no longer offer.
  void InitFirmsOnLoadFromVersion(float saveVersion);
  // The books and contracts of a loaded save's firms, running and removed,
  // set right, each mended record with an "ERROR: " line: a firm's id that
  // is not its key, months of its book outside 0..the current month, pending
  // income and expenses and a sale offer outside the saved money range; a
  // contract of no months or of more than kMostContractMonths, offered in a
  // month not yet played, or beyond the hours a firm's contracts may hold
  // is dropped, its payouts, hours and marks held to their ranges.
  void CheckLoadedFirms(int currentMonthIndex, SavedRecordLog& log);
  // Longer than any contract the game offers, far shorter than a game.
  static constexpr int kMostContractMonths = 1200;
  // The applicants drawn for a job.
  static constexpr int kMostApplicants = 5;
  // The hours of one job of a contract in a month, and of all the contracts
  // of a firm together: far beyond any business, and their sums stay ints.
  static constexpr int kMostContractJobHours = 1 << 20;
  static constexpr long long kMostFirmContractHours = 1LL << 28;
  // Every this many hours a firm settles its pending money into the books
  // and books its branding for the hours to come.
  static constexpr int kUpkeepHours = 91;

  // ---- Lookups: a firm id the manager lacks gives the default ----
  FirmStack GetFirm(int firmID) const {
    const auto it = m_firms.find(firmID);
    return it == m_firms.end() ? FirmStack{} : it->second;
  }
  JobStack GetFirmJob(int firmID, int jobID) const;
  std::vector<FirmStack> GetFirmsAtSite(int siteID) const;
  FirmStack GetFirmByHouse(int propertyID) const;
  int GetFirmIDByHouse(int propertyID) const { return GetFirmByHouse(propertyID).a_firmID; }
  std::vector<int> GetClosedFirmIDs() const;
  // True also for an id no firm has.
  bool IsFirmSetUp(int firmID) const;
  bool FirmHasActivity(int firmID, int tagID) const;
  // What the household's firms are worth without their premises.
  long long GetTotalFirmsValue() const;
  long long GetFirmAssetValue(int firmID, int assetKey) const;
  long long GetFirmInventoryValue(int firmID, int wareID) const;
  std::map<int, int> GetFirmPowerTags(int firmID) const;
  std::map<int, int> GetFirmFurnishing(int firmID) const;
  // Tag -> supply / need of the firm's furnishing tags.
  std::map<int, float> GetFurnishingRatios(int firmID) const;
  float GetReputationPayoutFactor(int firmID) const;
  // The firm's active contract of the id, else its offer; a default contract
  // (and an error line) when it has neither.
  ContractStack GetFirmContract(int firmID, int contractID) const;

  // ---- Contracts ----
  // What the contract's work is worth before the reputation factor: the
  // wages, inputs and utilities of its monthly hours and their follow-on
  // jobs, each scaled by its "business" constant, times its length and the
  // game's revenue modifier. 0 for a firm the manager lacks.
  long long GetContractPayout(int firmID, const ContractStack& contract);
  // The offer becomes active (once, whatever is called twice) and its kind
  // is offered more often from now on.
  void AcceptContract(int firmID, const ContractStack& offer);

  // ---- Fronts ----
  void AddAssetToFirm(int firmID, const AssetStack& asset);
  // Merges into the entry of the same ware (amounts and prices added).
  void AddInventoryToFirm(int firmID, const AssetStack& asset);
  void SellFirmInventory(int firmID, int wareID);
  void SellFirmAsset(int firmID, int assetKey);
  void SetFirmLocation(int firmID, int siteID, int tileIndex, int propertyID);
  void SetFirmJobSite(int firmID, int siteID);
  void SetFirmOpenState(int firmID, int state);
  void SetFirmSaleState(int firmID, int state);
  // Names the firm as the player typed it, without colour markup.
  void SetFirmName(int firmID, const std::string& name);
  void ChangeJobIDHoursWorked(int firmID, int jobID, int hours);
  void SetJobOutsourced(int firmID, int jobID, int flag);
  void GenerateFirmJobs(int firmID, int jobID, int hours);
  void UseJobInputs(int firmID, int jobID, int hours);
  void UseJobAssets(int firmID, int jobID);
  void ApplyJobReputation(int firmID, int jobID, float efficiency);
  void PruneFirmJobs(int firmID, bool flag);
  // Furnishing and asset tags anew when the business type is set.
  void RefreshFirmAssets(int firmID);
  void ReportAllStolen();
  // Books money of the firm into its own book this month (a closed or sold
  // firm's kept book); personal finance calls these for every transfer that
  // names the firm, once it knows the firm keeps a book.
  void AddFirmIncome(int firmID, int moneyType, long long amount);
  void AddFirmExpense(int firmID, int moneyType, long long amount);
  bool KeepsBookOf(int firmID) const;
  // The name of the firm, or of the closed or sold one whose book is kept.
  std::string GetKeptFirmName(int firmID) const;

  // ---- Applicants and hiring ----
  // The applicants for the job record at the firm: up to five drawn
  // characters who meet the job's requirements, kept until hired; an empty
  // list is drawn again, and every list is drawn anew each month.
  std::vector<StaffStack> GenerateApplicants(int firmID, int jobRecordID);
  // A copy of the applicant of that character id; a default one when none.
  StaffStack GetApplicant(int firmID, int jobRecordID, int charID) const;
  // The applicant joins the firm's staff from this month on.
  void HireApplicant(int firmID, int jobRecordID, int charID);

  // ---- Hour and month ----
  void Worked();
  void NewMonthUpdate();
  void UpdateJobsDoable();
  void ChangeFirmJobIDDoable(int firmID, const JobStack& job);
  void CheckWorkProblems(int firmID, const XMLInfo& job, std::list<ActionProblem>& problems,
                         std::vector<AssetStack>& assets, std::vector<ObjInfo>& inputs, int remainingHours);
  std::vector<AssetStack> CheckJobAssets(int firmID, const XMLInfo& job, std::list<ActionProblem>& problems);
  void ApplyPassiveConsumption();
  PlayerAction MakeWorkAction(int personID, int firmID, std::list<ActionProblem>& problems, const JobStack& job);
  std::vector<ObjInfo> GetJobExtras(const XMLInfo& business, const JobStack& job) const;
  long long GetJobRevenue(int firmID, const XMLInfo& business, const JobStack& job, int hours);
  // The most `hours` of the firm's job sell for at today's prices: every
  // product of the job sold, at the firm's reputation and activities as they
  // stand. Draws nothing.
  long long GetMostJobRevenue(const FirmStack& firm, const JobStack& job, int hours) const;

  // ---- The player's answers ----
  // Each looks at the firm when the player answers. Sells the firm at the
  // buyer's offer; false, with an error note, when the firm is gone, off the
  // market or without an offer this month.
  bool AcceptFirmSaleOffer(int firmID);
  // Takes the firm off the sale market (its offer stays); false, with an
  // error note, when it was not on it.
  bool TakeFirmOffMarket(int firmID);
  // What closing the firm now costs its reputation: -0.1 while its jobs have
  // more hours left this month than its active contracts account for, else 0.
  float GetClosingReputationChange(int firmID) const;
  // What cancelling the contract now does to the firm's reputation: its
  // progress marks less the 0.1 of a contract on track, so 0 or less in
  // ordinary play.
  float GetCancelReputationChange(int firmID, int contractID) const;
  // Ends the active contract without its final payout: its outstanding
  // hours count as worked (up to each job's allowed hours) and the brand
  // takes the change shown. False, changing nothing, when the firm or the
  // active contract is gone.
  bool CancelContract(int firmID, int contractID, float reputationChange);
  // Closes the firm, taking the reputation change the player was warned of;
  // false, with an error note, when the firm is gone.
  bool CloseBusyFirm(int firmID, float change);

  // ---- Closing and branding ----
  void CloseFirmPermanently(int firmID);
  // Collects an awareness change for the next upkeep; a gain is damped by
  // the awareness already won.
  void AddAwarenessChange(int firmID, int sourceID, float value);
  // 1 switches the activity on (once), 0 off.
  void SetFirmActivity(int firmID, int tagID, int state);
  long long GetBrandingCost(int firmID, int tagID) const;
  float GetBusinessJobScale(const XMLInfo& business, int jobRecordID) const;
  void RefreshBrandingActivities();

  std::map<int, FirmStack> m_firms;         // by firm id
  std::map<int, FirmStack> m_removedFirms;  // closed or sold, kept for their books
  // Firm id -> job record -> the applicants for that job.
  std::map<int, std::map<int, std::vector<StaffStack>>> m_applicants;

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    const int patch = BindPatch(archive, kPatch);
    archive& make_nvp("m_firms", m_firms);
    if (patch >= kPatchRemovedFirms) {
      archive& make_nvp("m_removedFirms", m_removedFirms);
      BindShortLists<StaffStack>(archive, "m_applicants", m_applicants, kMostApplicants, false);
    } else {
      BindUnkept(archive, "m_removedFirms", std::map<int, int>{});
      BindUnkept(archive, "m_applicants", std::map<int, int>{});
    }
  }
  static constexpr int kPatchRemovedFirms = 1;  // m_removedFirms, m_applicants with their records
  static constexpr int kPatch = kPatchRemovedFirms;

 private:
  FirmStack* Find(int firmID);
  IncomeSt* FindBook(int firmID);
  const FirmStack* Find(int firmID) const;
  int CurrentMonthIndex() const;
  void RunUpkeep(FirmStack& firm);
  void RunStaffWork();
  // One applicant for the job, a default one (character id 0) when the
  // drawn character fails the job's requirements.
  StaffStack DrawApplicant(int firmID, const XMLInfo& job);
  // Working age plus months into working life, at least the study the job
  // asks for, plus 0..11 months.
  int DrawApplicantAge(const XMLInfo& job);
  bool MeetsJobRequirements(const XMLInfo& job, const StaffStack& applicant) const;
  // Every six months of an active contract, but not at its end, pays a milestone.
  void PayMilestones(FirmStack& firm, int month);
  // Wages, inputs and utilities of `hours` hours of the job record (and its
  // follow-on jobs at `share` hours per hour) for the business.
  struct ContractCosts {
    long long wages = 0;
    long long inputs = 0;
    long long utilities = 0;
  };
  void AddJobCosts(const XMLInfo& business, int jobRecordID, double hours, ContractCosts& costs);

  SimContext m_infoGen;
};
