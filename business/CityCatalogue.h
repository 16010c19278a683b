#pragma once
// What the current city offers: the sites it spawns or always has, the jobs,
// courses, activities and property types of those sites, the businesses the
// player may found and the passions there are. Built once at every game
// set-up, never saved; while it is built it fills the data store's derived
// tables, so that the hour and the month read cached lists and values instead
// of searching the XML.
//
// Business types and job trees: doing a job generates hours of other jobs
// (its "jobGen" sub-jobs, amounts multiplied down the tree), contracts ask
// for jobs ("contractJobGen"), and a business may add entries of its own to
// any job ("jobExtras", cond = the job or contract id).
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "business/Stockpile.h"
#include "core/ObjInfo.h"
#include "core/XMLInfo.h"
#include "world/InfoGen.h"

// Orders list entries by record id alone.
struct ObjInfoByID {
  bool operator()(const ObjInfo& a, const ObjInfo& b) const { return a.a_objInfoID < b.a_objInfoID; }
};

class CityCatalogue {
 public:
  void SetInfoGen(const SimContext& infoGen) { m_infoGen = infoGen; }

  // Fills the lists and the data store's derived tables for the city.
  void BuildCityCatalogue();

  std::vector<ObjInfo> GetPlayerPassions() const { return m_playerPassions; }
  // Courses, jobs and activities of the city in one list, sorted, one per id.
  std::vector<ObjInfo> GetAllActionObjects() const;
  // The city's ("stats", "currencyCountry"); "US" when the usdOnly option is on.
  std::string GetCurrencyCountry() const;

  // ---- Search ----
  // A record passes when the text occurs, ignoring case, in its name or in
  // the name of anything it is linked to: its industries, the experience it
  // asks for and gives, the tags it likes, the wares and tags it needs or
  // uses up, its jobs, courses and activities (with what those like and
  // teach), what it buys, its home activities and property types, or its
  // tip. An empty text passes every record.
  bool PassesSearchFilter(const XMLInfo& record, const std::string& text) const;
  // A business by its name, its default jobs, the property types it needs
  // and its industries.
  bool PassesBusinessFilter(const XMLInfo& business, const std::string& text) const;
  // The catalogue's entries whose records pass, in catalogue order. Sites
  // are the spawned ones only: the fixed sites are not searched.
  std::vector<ObjInfo> GetFilteredJobs(const std::string& text) const;
  std::vector<ObjInfo> GetFilteredSites(const std::string& text) const;
  std::vector<ObjInfo> GetFilteredRestates(const std::string& text) const;
  std::vector<ObjInfo> GetFilteredBusinesses(const std::string& text) const;
  // Spawned and fixed sites -> the activity they offer whose ("action",
  // "ending") is exactly the ending; the last such activity of a site.
  std::map<ObjInfo, int, ObjInfoByID> GetSiteActivities(const std::string& ending) const;
  // True when the property has a type the business asks for; a business that
  // asks for none fits no property.
  bool IsPropertyTypeSuitable(const XMLInfo& restate, const XMLInfo& business) const;
  // Every property type record, by id, that lists the tag as a type.
  std::vector<ObjInfo> GetRestatesWithPropertyType(int tagID) const;

  // ---- Business types and job trees ----
  // The record's ("business", key) list and the business's ("jobExtras", key)
  // entries whose cond is the record's id, both with groups.
  std::vector<ObjInfo> GetJobGenList(int businessID, const XMLInfo& record, const std::string& key) const;
  // Appends the job's sub-jobs, depth first, each right before its own: an
  // entry's amount is its probability x the parent's hours x its amount,
  // truncated, and its probability becomes 1. With withContractAny the
  // "contractAnyGen" lists are followed too. The expansion stops below a
  // multiplier above 10000, at a job already on the path, and at the depth
  // and size caps; with logLoop such a stop is logged once per job.
  void GetSubJobs(const XMLInfo& business, const XMLInfo& job, std::vector<ObjInfo>& out, float multiplier,
                  bool logLoop, bool withContractAny);
  // The loop lines logged so far (each job and text once), in order; the
  // designer reports head the id map with them.
  const std::vector<std::string>& GetLoopReports() const { return m_loopReports; }
  // The same following only "contractAnyGen", and always logging.
  void GetSubJobsForContractJob(const XMLInfo& business, const XMLInfo& job, std::vector<ObjInfo>& out,
                                float multiplier, bool flag);
  // The default jobs, their trees, the contracts' jobs and their trees;
  // unsorted, a job may occur several times.
  std::vector<ObjInfo> GetAllBusinessJobs(const XMLInfo& business);
  // The job (amount 1) and its tree at its default hours; with withContracts
  // the jobs of every contract as well. A firm keeps exactly these jobs.
  std::vector<ObjInfo> GetBusinessDefaultJobs(const XMLInfo& business, int jobID, bool withContracts);
  // The contract's cached jobs and their contract sub-jobs.
  std::vector<ObjInfo> GetContractJobs(const XMLInfo& business, int contractID);
  // Asset tags of every job of the business and its "furnish" tags, sorted, one per id.
  std::vector<ObjInfo> GetBusinessAssetTags(const XMLInfo& business);
  // The wares a firm of the business may buy as assets, sorted, one per id.
  std::vector<ObjInfo> GetBusinessAssetItems(const XMLInfo& business);
  // The input wares of every job of the business, sorted, one per id.
  std::vector<ObjInfo> GetBusinessInputs(const XMLInfo& business);
  std::vector<ObjInfo> GetJobAssetTags(const XMLInfo& business, const XMLInfo& job, bool withSubJobs);
  // For each asset tag of the job, the cheapest ware with power in it (the
  // first of equal price), with the tag's probability.
  std::vector<ObjInfo> GetCheapestAssetsForBusiness(const XMLInfo& business, const XMLInfo& job, bool withSubJobs);
  std::vector<ObjInfo> GetJobInputs(const XMLInfo& business, const XMLInfo& job);
  // Job id -> hours of the default job's tree, scaled.
  std::map<int, int> GetDefaultJobStaffing(const XMLInfo& business, int jobID, float scale);
  // Job id -> hours the contracts generate. contractHours: contract id ->
  // its monthly base hours by job id.
  std::map<int, int> GetContractHoursByJob(const XMLInfo& business,
                                           const std::map<int, std::map<int, int>>& contractHours);
  // Whether the job's performance moves the firm's reputation.
  bool IsReputationJob(const XMLInfo& business, int jobID) const;
  // ("work", "maxContracts"); 5 when that is 0 and the business takes contracts.
  int GetMaxContracts(const XMLInfo& business) const;
  // The mean of the contracts' total job hours, 0 without contracts.
  int GetAverageContractHours(const XMLInfo& business);

  // ---- List and stock measures ----
  // Tag id -> the "power" the assets give it: every asset counts once.
  std::map<int, int> GetPowerByTag(const std::map<int, AssetStack>& assets) const;
  // One entry per item whose ware has the stat: amount = units, probability =
  // the stat; with merge, a ware's later items add their stat to its entry.
  std::vector<ObjInfo> GetStockStatValues(const std::map<int, AssetStack>& stock, const std::string& statKey,
                                          bool merge) const;
  // The floorspace the stock's assets and inventory take.
  float GetFloorspaceUse(const Stockpile& stock) const;
  // The product of the "floorspaceDesireOffset" of the assets, 1.0 for none.
  float GetFloorspaceDesireOffset(const Stockpile& stock) const;

  // ---- Statuses and preferences ----
  // The monthly chance to die of the status at the level the list's length
  // gives: (L - "deathLevel" + 1) x "deathRisk", 0 below "deathLevel".
  float GetDeathRisk(int statusID, const std::list<int>& levels) const;
  // Whether the tag's "stats"/"preference" is 2 or more.
  bool IsPreferenceTag(int tagID) const;

  std::vector<ObjInfo> m_cityActivities;
  std::vector<ObjInfo> m_cityJobs;
  std::vector<ObjInfo> m_cityEducations;
  std::vector<ObjInfo> m_siteSpawns;  // as the city lists them
  // The city's ("siteFixed", "site") list: site kind, column in the
  // probability, row in the condition; as listed.
  std::vector<ObjInfo> m_siteFixed;
  std::vector<ObjInfo> m_cityRestates;
  std::vector<ObjInfo> m_playerBusiness;
  std::vector<ObjInfo> m_playerPassions;

 private:
  struct Expansion;

  void ReadCityLists();
  void GatherSiteOffers();
  void CacheAllRecords();
  void CacheWares();
  void CacheBusiness(const ObjInfo& entry);
  void CacheDefaultJobHours(const XMLInfo& business);
  void CachePassions();
  void CacheRecordData(const XMLInfo& record);
  void IndexSiteOffers(int siteID, const std::vector<ObjInfo>& list);
  // Appends the list to the catalogue list and indexes it as the site's offers.
  void AddSiteOffers(int siteID, std::vector<ObjInfo>& into, const std::vector<ObjInfo>& list);
  std::vector<ObjInfo> ReadList(const XMLInfo& record, const std::string& section, const std::string& key) const;
  // The entries whose records (of the data store's kind) pass the search;
  // businesses by their own filter.
  std::vector<ObjInfo> FilterRecords(const std::vector<ObjInfo>& entries, int kindIndex,
                                     const std::string& text) const;
  void ExpandSubJobs(Expansion& expansion, const XMLInfo& job, std::vector<ObjInfo>& out, float multiplier);
  // Stops the expansion's remaining branches from reporting; the first cut
  // is reported (with logLoop) under the job that shows it.
  void CutExpansion(Expansion& expansion, int jobID);
  // Logs the line once per job and text.
  void ReportLoop(int jobID, const std::string& what);
  std::vector<ObjInfo> CachedSubList(int businessID, int jobID, const std::string& kind) const;
  XMLInfo JobRecord(const ObjInfo& entry) const;

  SimContext m_infoGen;
  std::set<std::pair<int, std::string>> m_reportedLoops;
  std::vector<std::string> m_loopReports;
};
