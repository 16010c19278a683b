#pragma once
// The designer reports: plain-text tables of the loaded data (mods included),
// as the data store and the current city's catalogue see it, written at the
// end of every game set-up into the "reports/" folder of the working folder.
// Nothing in the game reads them back. The consumption-cost estimate is the
// firms' own pricing of a contract's utilities (business/UtilityCosts.h).
//
// Every report is built in memory from scratch (the object keeps no state of
// its own) and replaces its file whole: a failed write logs an "ERROR: " line
// and leaves the file as it was; the game goes on either way.
#include <map>
#include <string>
#include <vector>

#include "core/ObjInfo.h"
#include "core/XMLInfo.h"
#include "world/InfoGen.h"

inline constexpr const char* kReportsFolder = "reports/";
inline constexpr const char* kIdMapReport = "idmap.txt";
inline constexpr const char* kFirmReport = "statsFirm.txt";
inline constexpr const char* kJobReport = "statsJob.txt";
inline constexpr const char* kXPReport = "statsXP.txt";
inline constexpr const char* kWareReport = "statsWares.txt";
inline constexpr const char* kStatusReport = "statsStatus.txt";
inline constexpr const char* kFloorWealthReport = "statsFloorWealth.txt";

class DataStatsM {
 public:
  // Record id -> the records whose list names it, in the order collected.
  using ListUsers = std::map<int, std::vector<ObjInfo>>;

  // Of the bundle the reports read the data store and the city catalogue.
  void SetInfoGen(const InfoGen& infoGen) { m_infoGen = infoGen; }

  // Writes every report: the statistics first (firms, jobs, experience,
  // wares, statuses, floorspace and wealth), then the id map, whose head
  // holds the data cross-checks and the job-data loops the firm report met.
  void WriteDataReports();

  void WriteFirmStats();
  void WriteJobStats();
  void WriteXPStats();
  void WriteWareStats();
  void WriteStatusStats();
  void WriteFloorWealthStats();

  // The reports' texts, as their files hold them less the closing "\n".
  // The id map heads its warnings with the catalogue's job-data loop lines
  // found so far, so it is built after the firm report.
  std::string IdMapText();
  std::string FirmStatsText();
  std::string JobStatsText();
  std::string XPStatsText();
  std::string WareStatsText();
  std::string StatusStatsText();
  std::string FloorWealthStatsText();

  // ---- Cost estimates of one position of a job at a business ----
  // In the money unit of the wares' prices (a purchase price is negative, so
  // a ware sold for money lowers the estimate). From the data and the
  // catalogue alone; no firm is involved.
  // The input wares the job uses (the catalogue's input list of the pair).
  long long GetInventoryCost(const XMLInfo& business, const XMLInfo& job) const;
  // The wear of the cheapest assets the job needs, over their decay and
  // usage hours.
  long long GetAssetCost(const XMLInfo& business, const XMLInfo& job) const;
  // The utilities those assets consume: their "consumption" and
  // "consumptionPassive" tags at the tags' "baseCost" (JobConsumptionCost).
  long long GetConsumptionCost(const XMLInfo& business, const XMLInfo& job) const;

  // ---- Pieces of the reports ----
  // One job block of the firm report: the job's row, its generated jobs'
  // rows, the total row and the income to expense ratio. incomeGen maps a job
  // id to the income of one hour of it.
  std::string GetFirmIncomeExpense(const XMLInfo& business, const ObjInfo& job, std::map<int, long long>& incomeGen);
  // Appends, for every record of the map and every entry of its grouped
  // list (section, key), the record to the users of the entry's id.
  void CollectListUsers(const std::map<int, XMLInfo>& records, ListUsers& users, const std::string& section,
                        const std::string& key) const;
  // Per listed id a heading (id and name) and its users four names a line.
  std::string FormatListUsers(const ListUsers& users) const;
  // How likely a person meets a job's requirements (its "xpReq" list): a
  // course counts by how much of it is asked for, experience by its
  // probability; marked with "!" runs when below 1 and not 0, "-" when a
  // course is asked for in an amount of 0.
  std::string QualificationText(const std::vector<ObjInfo>& requirements) const;
  // "prefix:" and one piece an entry (amount, probability, the name's start)
  // ending every 24 columns from column 34.
  std::string FormatObjInfoList(const std::vector<ObjInfo>& list, const std::string& prefix) const;

 private:
  // The name of the record with the id, whatever its kind.
  std::string RecordName(int id) const;
  // The two asset estimates over the catalogue's cheapest wares of a pair.
  long long AssetCostOf(const std::vector<ObjInfo>& cheapest) const;
  long long ConsumptionCostOf(const std::vector<ObjInfo>& cheapest) const;
  std::vector<ObjInfo> CheapestAssets(const XMLInfo& business, const XMLInfo& job) const;
  // A tag's ("stats", "baseCost"), cut to a whole number.
  long long TagBaseCost(int tagID) const;
  // Every record of the data, any kind, by ascending id.
  std::vector<const XMLInfo*> AllRecords() const;
  // What the job-data loops the catalogue met so far add to the id map.
  std::string LoopLinesText() const;
  // The id map's checks: load warnings, self references, education
  // availability and passions' unfounded activities, one warning each.
  std::vector<std::string> DataWarnings(const std::vector<const XMLInfo*>& records) const;
  void AddSelfReferenceWarnings(const std::vector<const XMLInfo*>& records, std::vector<std::string>& warnings) const;
  void AddEducationWarnings(std::vector<std::string>& warnings) const;
  void AddPassionWarnings(std::vector<std::string>& warnings) const;
  // One id-map line: category and name, then floorspace and pay.
  std::string IdMapLine(const XMLInfo& record) const;
  // The firm report's block of one business.
  std::string FirmBlock(const XMLInfo& business);
  // Job id -> the sites that offer it, as the job report lists them.
  std::map<int, std::string> SitesByJob() const;
  std::string JobRow(const XMLInfo& job) const;
  std::string WareRow(const XMLInfo& ware);

  InfoGen m_infoGen;
};
