// The data store's derived data: the gameplay constants, the life stages and
// the tables the city catalogue fills once per game so that the hourly
// simulation never parses XML.
#include <algorithm>
#include <cmath>

#include "core/DebugLog.h"
#include "core/XMLSheets.h"
#include "core/XmlValue.h"

namespace {

// The value under key in map, or the fallback when there is none; nothing is inserted.
template <class Map, class Key>
typename Map::mapped_type FindOr(const Map& map, const Key& key, typename Map::mapped_type fallback = {}) {
  // Uses find rather than operator[], so the map can stay const and a missed key leaves it
  // unchanged. The result is returned by value: a copy of the stored item, or the fallback.
  const auto found = map.find(key);
  return found == map.end() ? fallback : found->second;
}

// Appends the entry unless the list already holds one with its id (the first stays).
void AppendOnce(std::vector<ObjInfo>& list, const ObjInfo& entry) {
  // A linear scan over the list, so adding n distinct ids to one list costs about n²/2 comparisons
  // in all. Only the id is compared: a later entry with the same id but another amount or
  // probability is dropped.
  const bool listed =
      std::any_of(list.begin(), list.end(), [&](const ObjInfo& held) { return held.a_objInfoID == entry.a_objInfoID; });
  if (!listed) list.push_back(entry);
}

}  // namespace

// ---- Gameplay constants ----

XMLInfo XMLSheets::GetGameplayConstantsInfo() const { return GetTagInfo(true, ObjInfo(kGameplayConstantsID)); }

// Each of the three gameplay-constant getters fetches the constants record afresh through
// GetGameplayConstantsInfo and reads only the one value or list asked for.
float XMLSheets::GetGameplayConstant(const std::string& section, const std::string& key) const {
  return GetGameplayConstantsInfo().GetFloat(section, key);
}

int XMLSheets::GetGameplayConstantInt(const std::string& section, const std::string& key) const {
  return GetGameplayConstantsInfo().GetInt(section, key);
}

// Read at group level 0, in the same way as the city's and the policies' lists elsewhere in the
// store.
std::vector<ObjInfo> XMLSheets::GetGameplayConstantList(const std::string& section, const std::string& key) const {
  return GetObjInfoListWithGroups(GetGameplayConstantsInfo(), 0, section, key);
}

// ---- Life stages ----

void XMLSheets::CacheAgeGroupMonths() {
  // Stage index i stores the truncated float under the "character" section key kLifeStages[i] +
  // "Months". It must run after ClearDerivedTables, which empties m_ageGroupMonths, and before
  // GetCachedAgeGroupMonths is used; otherwise that getter answers 0.
  const XMLInfo constants = GetGameplayConstantsInfo();
  for (int stage = 0; stage < static_cast<int>(kLifeStages.size()); ++stage) {
    m_ageGroupMonths[stage] =
        TruncateToInt(constants.GetFloat("character", std::string(kLifeStages[stage]) + "Months"));
  }
}

// Reads the data on every call rather than the cache. Only names that match a kLifeStages word
// exactly (case included) are looked up; any other name logs a warning and gives 0.
int XMLSheets::GetAgeGroupMonths(const std::string& stage) const {
  for (const char* word : kLifeStages) {
    if (stage == word) return TruncateToInt(GetGameplayConstant("character", stage + "Months"));
  }
  DebugLogText("WARNING: ageGroup not specified", stage);
  return 0;
}

// A stage index with nothing cached gives 0 rather than inserting a key.
int XMLSheets::GetCachedAgeGroupMonths(int stage) const {
  const auto found = m_ageGroupMonths.find(stage);
  return found == m_ageGroupMonths.end() ? 0 : found->second;
}

// ---- Action records ----

bool XMLSheets::HasListedFinType(const XMLInfo& action) const {
  // A finType of 0 is treated as "none" and always answers false, even if 0 had been added to the
  // sales-tax list.
  const int finType = TruncateToInt(action.GetFloat("action", "finType"));
  if (finType == 0) return false;
  return std::find(m_salesTaxFinTypes.begin(), m_salesTaxFinTypes.end(), finType) != m_salesTaxFinTypes.end();
}

// Each "pref" entry adds its amount times its tag's meetPeople stat. A positive sum is
// square-rooted, while zero or a negative sum is returned as is. For example, amounts 2 and 1 with
// meetPeople 1.5 and 1 give 3 + 1 = 4, which becomes 2; a sum of 0.25 becomes 0.5.
float XMLSheets::GetMeetPeopleValue(const XMLInfo& action) const {
  float sum = 0.0f;
  for (const ObjInfo& entry : ReadObjInfoList(action, "action", "pref")) {
    sum += static_cast<float>(entry.a_amount) * GetTagInfo(true, entry).GetStat("meetPeople");
  }
  return sum > 0.0f ? std::sqrt(sum) : sum;
}

// ---- Derived tables ----

void XMLSheets::ClearDerivedTables() {
  // Empties every derived table before the catalogue fills them again. The Add and Cache methods
  // append, so a refill without this would duplicate entries, or keep the stale first entry where
  // AppendOnce is used.
  m_catalogueTexts.clear();
  m_powerTagWares.clear();
  m_tagConsumption.clear();
  m_xpRequiredBy.clear();
  m_xpGainedFrom.clear();
  m_offeredAt.clear();
  m_siteOffers.clear();
  m_grantedBy.clear();
  m_businessesByEntry.clear();
  m_salesTaxFinTypes.clear();
  m_ageGroupMonths.clear();
  m_jobEducationRequirement.clear();
  m_businessJobBase.clear();
  m_businessJobTotal.clear();
  m_cachedFloats.clear();
  m_cachedLists.clear();
  m_cachedSubLists.clear();
  // What was read of the cached lists is gone with them.
  RenewContentStamp();
}

// Overwrites any earlier text for the id. GetCatalogueText gives an empty string for an id never
// set.
void XMLSheets::SetCatalogueText(int id, const std::string& text) { m_catalogueTexts[id] = text; }

std::string XMLSheets::GetCatalogueText(int id) const { return FindOr(m_catalogueTexts, id); }

// Appends without an id check, unlike AddOfferedAt and the other AppendOnce adders, so the same
// ware can appear twice.
void XMLSheets::AddPowerTagWare(int tagID, const ObjInfo& entry) { m_powerTagWares[tagID].push_back(entry); }

std::vector<ObjInfo> XMLSheets::GetPowerTagWares(int tagID) const { return FindOr(m_powerTagWares, tagID); }

// Nested as ware, then tag, then value. A later call for the same pair overwrites the earlier
// value.
void XMLSheets::SetTagConsumption(int wareID, int tagID, float value) { m_tagConsumption[wareID][tagID] = value; }

// Two lookups, either of which can miss; a miss at either level gives 0 and nothing is inserted.
float XMLSheets::GetTagConsumption(int wareID, int tagID) const {
  const auto ware = m_tagConsumption.find(wareID);
  return ware == m_tagConsumption.end() ? 0.0f : FindOr(ware->second, tagID);
}

// Both xp adders keep duplicates and keep the order of the calls.
void XMLSheets::AddXpRequiredBy(int id, const ObjInfo& entry) { m_xpRequiredBy[id].push_back(entry); }

void XMLSheets::AddXpGainedFrom(int id, const ObjInfo& entry) { m_xpGainedFrom[id].push_back(entry); }

std::vector<ObjInfo> XMLSheets::GetXpRequiredBy(int id) const { return FindOr(m_xpRequiredBy, id); }

std::vector<ObjInfo> XMLSheets::GetXpGainedFrom(int id) const { return FindOr(m_xpGainedFrom, id); }

// The first entry with a given site id is kept for each id. A second call naming the same site is
// ignored, whatever its other fields hold.
void XMLSheets::AddOfferedAt(int id, const ObjInfo& site) { AppendOnce(m_offeredAt[id], site); }

void XMLSheets::AddSiteOffer(int siteID, const ObjInfo& entry) { AppendOnce(m_siteOffers[siteID], entry); }

std::vector<ObjInfo> XMLSheets::GetOfferedAt(int id) const { return FindOr(m_offeredAt, id); }

std::vector<ObjInfo> XMLSheets::GetSiteOffers(int siteID) const { return FindOr(m_siteOffers, siteID); }

void XMLSheets::AddGrantedBy(int id, const ObjInfo& entry) { AppendOnce(m_grantedBy[id], entry); }

std::vector<ObjInfo> XMLSheets::GetGrantedBy(int id) const { return FindOr(m_grantedBy, id); }

void XMLSheets::AddBusinessByEntry(int id, const ObjInfo& entry) { AppendOnce(m_businessesByEntry[id], entry); }

std::vector<ObjInfo> XMLSheets::GetBusinessesByEntry(int id) const { return FindOr(m_businessesByEntry, id); }

// Duplicates are kept. HasListedFinType only asks whether a type is present, so they do not change
// its answer.
void XMLSheets::AddSalesTaxFinType(int tagID) { m_salesTaxFinTypes.push_back(tagID); }

void XMLSheets::SetJobEducationRequirement(int jobID, int months) { m_jobEducationRequirement[jobID] = months; }

// Gives 0 months for a job with no requirement set.
int XMLSheets::GetJobEducationRequirement(int jobID) const { return FindOr(m_jobEducationRequirement, jobID); }

// Both business-job setters overwrite per business and job. The getters below answer 0 when either
// level is missing.
void XMLSheets::SetBusinessJobBase(int businessID, int jobID, int value) {
  m_businessJobBase[businessID][jobID] = value;
}

void XMLSheets::SetBusinessJobTotal(int businessID, int jobID, int value) {
  m_businessJobTotal[businessID][jobID] = value;
}

int XMLSheets::GetBusinessJobBase(int businessID, int jobID) const {
  const auto business = m_businessJobBase.find(businessID);
  return business == m_businessJobBase.end() ? 0 : FindOr(business->second, jobID);
}

int XMLSheets::GetBusinessJobTotal(int businessID, int jobID) const {
  const auto business = m_businessJobTotal.find(businessID);
  return business == m_businessJobTotal.end() ? 0 : FindOr(business->second, jobID);
}

// Only nonzero values are stored. GetCachedFloat's 0 fallback therefore stands both for "never
// cached" and for "cached as zero", and the map holds only records that have a value.
void XMLSheets::CacheFloat(int id, const std::string& section, const std::string& key) {
  const float value = GetAvailableData(ObjInfo(id)).GetFloat(section, key);
  if (value != 0.0f) m_cachedFloats[id][section][key] = value;
}

// Three nested lookups (id, section, key); a miss at any of them gives 0.
float XMLSheets::GetCachedFloat(int id, const std::string& section, const std::string& key) const {
  const auto record = m_cachedFloats.find(id);
  if (record == m_cachedFloats.end()) return 0.0f;
  const auto sectionFound = record->second.find(section);
  if (sectionFound == record->second.end()) return 0.0f;
  return FindOr(sectionFound->second, key);
}

namespace {

// Returns a copy; an unknown section or key gives an empty list.
std::vector<ObjInfo> FindList(const std::map<std::string, std::map<std::string, std::vector<ObjInfo>>>& lists,
                              const std::string& section, const std::string& key) {
  const auto sectionFound = lists.find(section);
  if (sectionFound == lists.end()) return {};
  return FindOr(sectionFound->second, key);
}

}  // namespace

// The stamp is renewed first because the cached lists are about to change. The list is appended,
// not replaced, so caching the same id, section and key twice doubles its entries.
void XMLSheets::CacheObjInfoList(int id, const std::string& section, const std::string& key) {
  RenewContentStamp();
  const std::vector<ObjInfo> list = GetObjInfoListWithGroups(GetAvailableData(ObjInfo(id)), 0, section, key);
  std::vector<ObjInfo>& cached = m_cachedLists[id][section][key];
  cached.insert(cached.end(), list.begin(), list.end());
}

// Returns a copy, which the caller may keep after the cache changes.
std::vector<ObjInfo> XMLSheets::GetCachedObjInfoList(int id, const std::string& section, const std::string& key) const {
  const auto record = m_cachedLists.find(id);
  return record == m_cachedLists.end() ? std::vector<ObjInfo>() : FindList(record->second, section, key);
}

// Returns a reference into m_cachedLists so that hot callers avoid a copy. The reference dies with
// ClearDerivedTables. Any miss returns the shared static empty list.
const std::vector<ObjInfo>& XMLSheets::CachedObjInfoList(int id, const std::string& section,
                                                         const std::string& key) const {
  static const std::vector<ObjInfo> kNone;
  const auto record = m_cachedLists.find(id);
  if (record == m_cachedLists.end()) return kNone;
  const auto sectionFound = record->second.find(section);
  if (sectionFound == record->second.end()) return kNone;
  const auto list = sectionFound->second.find(key);
  return list == sectionFound->second.end() ? kNone : list->second;
}

// Appends under business, job, section and key; repeated calls accumulate.
void XMLSheets::AddCachedSubList(int businessID, int jobID, const std::string& section, const std::string& key,
                                 const std::vector<ObjInfo>& list) {
  std::vector<ObjInfo>& cached = m_cachedSubLists[businessID][jobID][section][key];
  cached.insert(cached.end(), list.begin(), list.end());
}

// Four levels deep; a miss at any level gives an empty copy.
std::vector<ObjInfo> XMLSheets::GetCachedSubList(int businessID, int jobID, const std::string& section,
                                                 const std::string& key) const {
  const auto business = m_cachedSubLists.find(businessID);
  if (business == m_cachedSubLists.end()) return {};
  const auto job = business->second.find(jobID);
  return job == business->second.end() ? std::vector<ObjInfo>() : FindList(job->second, section, key);
}
