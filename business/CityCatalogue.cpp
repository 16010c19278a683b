// Building the city catalogue and the data store's derived tables.
#include "business/CityCatalogue.h"

#include "actions/PassionM.h"
#include "business/ObjInfoLists.h"
#include "core/OptionsData.h"
#include "core/XMLSheets.h"
#include "core/XmlValue.h"
#include "world/GameData.h"

namespace {

// The record as a list entry: amount 1, probability 1.0, cond 1.0.
ObjInfo EntryOf(int id) { return ObjInfo(id); }

// Keeps duplicates; where a list must hold one entry per id, the caller runs SortOnePerID on it
// afterwards.
void Append(std::vector<ObjInfo>& into, const std::vector<ObjInfo>& list) {
  into.insert(into.end(), list.begin(), list.end());
}

}  // namespace

// Only called during BuildCityCatalogue, after it has checked that a data store exists, so the
// store pointer is not tested here.
std::vector<ObjInfo> CityCatalogue::ReadList(const XMLInfo& record, const std::string& section,
                                             const std::string& key) const {
  return m_infoGen.a_xmlSheets->GetObjInfoListWithGroups(record, 0, section, key);
}

// The order matters: the city lists are read first, then every site's offers are gathered, then
// the lists are reduced to one entry per id. The records, wares and businesses are cached next,
// and then the passions. Without a data store nothing is built and the lists keep whatever they
// held.
void CityCatalogue::BuildCityCatalogue() {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return;
  // A store the program keeps from an earlier game still holds that game's tables.
  sheets->ClearDerivedTables();
  // The loop logs are emptied so that each build reports every job-tree loop afresh, once per job
  // and text.
  m_reportedLoops.clear();
  m_loopReports.clear();
  ReadCityLists();
  GatherSiteOffers();
  // Sites and passions may list the same offer several times, so each list is sorted by id and
  // reduced to one entry per id before anything is cached from it.
  SortOnePerID(m_cityActivities);
  SortOnePerID(m_cityJobs);
  SortOnePerID(m_cityRestates);
  SortOnePerID(m_playerBusiness);
  SortOnePerID(m_cityEducations);
  SortOnePerID(m_playerPassions);
  CacheAllRecords();
  CacheWares();
  // Each job's education requirement is stored once, because the job list has already been reduced
  // to one entry per id.
  for (const ObjInfo& job : m_cityJobs) {
    sheets->SetJobEducationRequirement(job.a_objInfoID,
                                       sheets->GetEducationRequirements(sheets->GetJobInfo(true, job)));
  }
  for (const ObjInfo& business : m_playerBusiness) CacheBusiness(business);
  for (const auto& [id, tag] : sheets->GetAllTags()) {
    // The stat is truncated before the comparison, so a salesTax of 0.9 becomes 0 and does not
    // mark the tag, while 1.5 does.
    if (TruncateToInt(tag.GetStat("salesTax")) >= 1) sheets->AddSalesTaxFinType(id);
  }
  CachePassions();
  // These four work values of the gameplay constants record are cached for the hour's efficiency
  // reads.
  for (const char* key : {"minEfficiency", "subEfficiencyOffset", "efficiencyOffset", "superEfficiencyOffset"}) {
    sheets->CacheFloat(kGameplayConstantsID, "work", key);
  }
  sheets->CacheAgeGroupMonths();
}

void CityCatalogue::ReadCityLists() {
  // Without game data the city id is 0.
  const int cityID = m_infoGen.a_gameData ? m_infoGen.a_gameData->a_customData.a_cityObjInfoID : 0;
  const XMLInfo city = m_infoGen.a_xmlSheets->GetCityInfo(true, ObjInfo(cityID));
  m_siteSpawns = ReadList(city, "siteSpawns", "site");
  m_siteFixed = ReadList(city, "siteFixed", "site");
  m_playerBusiness = ReadList(city, "playerBusiness", "business");
  m_playerPassions = ReadList(city, "playerPassions", "passion");
  // These four lists are emptied here because GatherSiteOffers only appends to them.
  m_cityActivities.clear();
  m_cityJobs.clear();
  m_cityEducations.clear();
  m_cityRestates.clear();
}

void CityCatalogue::GatherSiteOffers() {
  const XMLSheets& sheets = *m_infoGen.a_xmlSheets;
  // Spawned sites come first, then fixed ones. A site that appears in both lists appends its
  // offers twice, and the later sort removes the extra entries.
  for (const std::vector<ObjInfo>* sites : {&m_siteSpawns, &m_siteFixed}) {
    for (const ObjInfo& entry : *sites) {
      const XMLInfo site = sheets.GetSiteInfo(true, entry);
      const int siteID = entry.a_objInfoID;
      AddSiteOffers(siteID, m_cityJobs, ReadList(site, "work", "job"));
      AddSiteOffers(siteID, m_cityRestates, ReadList(site, "spawn", "restate"));
      AddSiteOffers(siteID, m_cityEducations, ReadList(site, "education", "course"));
      AddSiteOffers(siteID, m_cityActivities, ReadList(site, "activities", "activity"));
    }
  }
  // The property types are still unsorted at this point, so a type offered at two sites adds its
  // home activities twice until the sort in BuildCityCatalogue.
  const std::vector<ObjInfo> restates = m_cityRestates;
  for (const ObjInfo& restate : restates) {
    Append(m_cityActivities, ReadList(sheets.GetRestateInfo(true, restate), "home", "activity"));
  }
  // A passion's activities and courses join the city lists, but they are not indexed as any site's
  // offers.
  for (const ObjInfo& entry : m_playerPassions) {
    const XMLInfo passion = sheets.GetPassionInfo(true, entry);
    Append(m_cityActivities, ReadList(passion, "activities", "activity"));
    Append(m_cityActivities, ReadList(passion, "home", "activity"));
    Append(m_cityEducations, ReadList(passion, "education", "course"));
  }
}

void CityCatalogue::AddSiteOffers(int siteID, std::vector<ObjInfo>& into, const std::vector<ObjInfo>& list) {
  Append(into, list);
  IndexSiteOffers(siteID, list);
}

void CityCatalogue::IndexSiteOffers(int siteID, const std::vector<ObjInfo>& list) {
  // The store's index keeps each site and each offer once.
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  for (const ObjInfo& entry : list) {
    // The index works in both directions: the offer records which site offers it, and the site
    // records each offer it has.
    sheets->AddOfferedAt(entry.a_objInfoID, EntryOf(siteID));
    sheets->AddSiteOffer(siteID, EntryOf(entry.a_objInfoID));
  }
}

void CityCatalogue::CacheAllRecords() {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  for (const auto& [id, record] : sheets->GetAllAvailableData()) {
    if (record.GetObjInfoID() <= 0) continue;  // an id once asked for and not found
    const std::string name = record.GetName();
    // Only records that have a name get catalogue text.
    if (!name.empty()) sheets->SetCatalogueText(id, name);
    CacheRecordData(record);
  }
}

// First the record's floats and lists are cached. Then reverse indexes are built from those cached
// lists: experience to the records that require it or give it, and each potential or status to the
// records that grant it. The reverse indexes read the cache, so they must come after the lists are
// cached.
void CityCatalogue::CacheRecordData(const XMLInfo& record) {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const int id = record.GetObjInfoID();
  for (const char* key : {"subEffective", "effective", "superEffective"}) sheets->CacheFloat(id, "stats", key);
  static const std::pair<const char*, const char*> kLists[] = {
      {"action", "xpGain"},        {"requires", "xpReq"},       {"requires", "currentJob"},  {"action", "pref"},
      {"action", "need"},          {"action", "potential"},     {"action", "status"},        {"action", "wareTagReq"},
      {"action", "wareTagRemove"}, {"action", "wareReq"},       {"action", "wareRemove"},    {"action", "restateReq"},
      {"action", "restateRemove"}};
  for (const auto& [section, key] : kLists) sheets->CacheObjInfoList(id, section, key);
  sheets->CacheFloat(id, "action", "freezeNeeds");
  for (const ObjInfo& entry : sheets->GetCachedObjInfoList(id, "requires", "xpReq")) {
    sheets->AddXpRequiredBy(entry.a_objInfoID, EntryOf(id));
  }
  for (const ObjInfo& entry : sheets->GetCachedObjInfoList(id, "action", "xpGain")) {
    sheets->AddXpGainedFrom(entry.a_objInfoID, EntryOf(id));
  }
  for (const char* key : {"potential", "status"}) {
    for (const ObjInfo& entry : sheets->GetCachedObjInfoList(id, "action", key)) {
      sheets->AddGrantedBy(entry.a_objInfoID, EntryOf(id));
    }
  }
}

void CityCatalogue::CacheWares() {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  // For each ware, every power tag indexes the tag to the ware, using the power's probability. Its
  // consumption becomes amount × probability; for example, an amount of 2 with a probability of
  // 0.5 gives 1.0.
  for (const auto& [id, ware] : sheets->GetAllWares()) {
    for (const ObjInfo& power : ReadObjInfoList(ware, "tags", "power")) {
      ObjInfo entry = EntryOf(id);
      entry.a_probability = power.a_probability;
      sheets->AddPowerTagWare(power.a_objInfoID, entry);
    }
    sheets->CacheObjInfoList(id, "tags", "power");
    sheets->CacheObjInfoList(id, "tags", "consumption");
    for (const ObjInfo& use : ReadList(ware, "tags", "consumption")) {
      sheets->SetTagConsumption(id, use.a_objInfoID, static_cast<float>(use.a_amount) * use.a_probability);
    }
    sheets->CacheFloat(id, "stats", "usageHours");
    sheets->CacheFloat(id, "stats", "decayHours");
  }
}

// The business's jobs are sorted and reduced to one per id, so each job maps to the business and
// caches its four "SPECIAL" sub-lists only once. Each contract caches its own job list under
// "CONTRACTJOBGEN".
void CityCatalogue::CacheBusiness(const ObjInfo& entry) {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const XMLInfo business = sheets->GetBusinessInfo(true, entry);
  const int businessID = entry.a_objInfoID;
  std::vector<ObjInfo> jobs = GetAllBusinessJobs(business);
  SortOnePerID(jobs);
  static const std::pair<const char*, const char*> kJobLists[] = {
      {"assetTag", "ASSETTAG"}, {"input", "INPUT"}, {"jobGen", "JOBGEN"}, {"contractAnyGen", "CONTRACTANYGEN"}};
  for (const ObjInfo& job : jobs) {
    sheets->AddBusinessByEntry(job.a_objInfoID, entry);
    const XMLInfo record = sheets->GetJobInfo(true, job);
    for (const auto& [key, kind] : kJobLists) {
      sheets->AddCachedSubList(businessID, job.a_objInfoID, "SPECIAL", kind, GetJobGenList(businessID, record, key));
    }
  }
  for (const ObjInfo& contract : ReadObjInfoList(business, "work", "contract")) {
    const XMLInfo record = sheets->GetContractInfo(true, contract);
    sheets->AddCachedSubList(businessID, contract.a_objInfoID, "SPECIAL", "CONTRACTJOBGEN",
                             GetJobGenList(businessID, record, "contractJobGen"));
  }
  sheets->CacheObjInfoList(businessID, "tags", "furnish");
  sheets->CacheObjInfoList(businessID, "jobExtras", "incomeGen");
  sheets->CacheObjInfoList(businessID, "brand", "advert");
  // The contract lists above feed the average contract hours read here.
  CacheDefaultJobHours(business);
}

// A default job's base is its listed hours plus the truncated hours of its sub-jobs, without
// following "contractAnyGen". For example, 100 hours with sub-jobs of 50 and 20 gives a base of
// 170. With 5 contracts averaging 40 hours, the total is 200 + 170 = 370.
void CityCatalogue::CacheDefaultJobHours(const XMLInfo& business) {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const int businessID = business.GetObjInfoID();
  // Every default job of the business adds the same contract hours to its total.
  const int contractHours = GetMaxContracts(business) * GetAverageContractHours(business);
  for (const ObjInfo& entry : ReadObjInfoList(business, "work", "jobDefault")) {
    int hours = static_cast<int>(entry.a_amount);
    std::vector<ObjInfo> subJobs;
    GetSubJobs(business, JobRecord(entry), subJobs, static_cast<float>(hours), true, false);
    for (const ObjInfo& sub : subJobs) hours += static_cast<int>(sub.a_amount);
    sheets->SetBusinessJobBase(businessID, entry.a_objInfoID, hours);
    sheets->SetBusinessJobTotal(businessID, entry.a_objInfoID, contractHours + hours);
  }
}

void CityCatalogue::CachePassions() {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  for (const ObjInfo& entry : m_playerPassions) {
    const int id = entry.a_objInfoID;
    sheets->CacheObjInfoList(id, "activities", "activity");
    sheets->CacheObjInfoList(id, "home", "activity");
    sheets->CacheObjInfoList(id, "education", "course");
    const XMLInfo passion = sheets->GetPassionInfo(true, entry);
    // Each outcome of each goal caches its experience gain under the key that GetGoalOutcomeKey
    // builds from the goal and the outcome.
    for (int goal : GetPassionGoalList(passion)) {
      for (int outcome : GetGoalOutcomeList(passion, goal)) {
        sheets->CacheObjInfoList(id, GetGoalOutcomeKey(goal, outcome), "xpGain");
      }
    }
  }
}

// An id that is both a course and a job, or both a job and an activity, appears only once in the
// result.
std::vector<ObjInfo> CityCatalogue::GetAllActionObjects() const {
  std::vector<ObjInfo> all = m_cityEducations;
  Append(all, m_cityJobs);
  Append(all, m_cityActivities);
  SortOnePerID(all);
  return all;
}

std::string CityCatalogue::GetCurrencyCountry() const {
  // The usdOnly option takes precedence even when there is no data store. Without a store or game
  // data the result is an empty string.
  if (m_infoGen.a_optionsData && m_infoGen.a_optionsData->a_usdOnly) return "US";
  if (!m_infoGen.a_xmlSheets || !m_infoGen.a_gameData) return "";
  const int cityID = m_infoGen.a_gameData->a_customData.a_cityObjInfoID;
  return m_infoGen.a_xmlSheets->GetCityInfo(true, ObjInfo(cityID)).GetStatText("currencyCountry");
}

// ---- Statuses and preferences ----

float CityCatalogue::GetDeathRisk(int statusID, const std::list<int>& levels) const {
  if (!m_infoGen.a_xmlSheets) return 0.0f;
  const XMLInfo status = m_infoGen.a_xmlSheets->GetStatusInfo(false, ObjInfo(statusID));
  const int level = static_cast<int>(levels.size());
  // The death level is truncated to an int. For example, with a deathLevel of 3, a deathRisk of
  // 0.02 and four levels, the risk is (4 − 3 + 1) × 0.02 = 0.04. With two levels it is 0.
  const int deathLevel = static_cast<int>(status.GetStat("deathLevel"));
  if (level < deathLevel) return 0.0f;
  return static_cast<float>(level - deathLevel + 1) * status.GetStat("deathRisk");
}

bool CityCatalogue::IsPreferenceTag(int tagID) const {
  if (!m_infoGen.a_xmlSheets) return false;
  // The stat is truncated before the comparison, so a preference of 1.9 counts as 1 and the tag is
  // not a preference tag.
  return static_cast<int>(m_infoGen.a_xmlSheets->GetTagInfo(false, ObjInfo(tagID)).GetStat("preference")) >= 2;
}
