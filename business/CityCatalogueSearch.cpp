// Searching the city catalogue by a typed text, the sites of an activity
// ending, and which property types suit a business.
#include <algorithm>
#include <functional>

#include "business/CityCatalogue.h"
#include "core/TextConv.h"
#include "core/XMLSheets.h"

namespace {

using Lookup = std::function<XMLInfo(const ObjInfo&)>;

bool NameMatches(const XMLInfo& record, const std::string& text) { return ContainsIgnoreCase(text, record.GetName()); }

// True when the name of any record the list names (found with the lookup)
// holds the text.
bool AnyNameMatches(const std::vector<ObjInfo>& list, const Lookup& lookup, const std::string& text) {
  // Looks records up one at a time and stops at the first whose name matches.
  return std::any_of(list.begin(), list.end(), [&](const ObjInfo& entry) { return NameMatches(lookup(entry), text); });
}

// Only the activity's likes count, not its dislikes or what it leaves alone.
std::vector<ObjInfo> LikedPreferences(const XMLInfo& activity) {
  std::vector<ObjInfo> liked;
  for (const ObjInfo& entry : ReadObjInfoList(activity, "action", "pref")) {
    // Both the amount and the probability must be positive; an entry with either at zero or below
    // is left out.
    if (entry.a_amount > 0 && entry.a_probability > 0.0f) liked.push_back(entry);
  }
  return liked;
}

// Compares every pair of entries; an empty list on either side gives false.
bool SharesAnyID(const std::vector<ObjInfo>& a, const std::vector<ObjInfo>& b) {
  return std::any_of(a.begin(), a.end(), [&](const ObjInfo& x) {
    return std::any_of(b.begin(), b.end(), [&](const ObjInfo& y) { return x.a_objInfoID == y.a_objInfoID; });
  });
}

}  // namespace

// Tries each check in turn and returns at the first match; the record's own name is tested even
// when there are no sheets, but every list check needs them.
bool CityCatalogue::PassesSearchFilter(const XMLInfo& record, const std::string& text) const {
  const XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (NameMatches(record, text)) return true;
  if (!sheets) return false;
  const int id = record.GetObjInfoID();
  const Lookup tag = [sheets](const ObjInfo& e) { return sheets->GetTagInfo(true, e); };
  const Lookup ware = [sheets](const ObjInfo& e) { return sheets->GetWareInfo(true, e); };
  const Lookup job = [sheets](const ObjInfo& e) { return sheets->GetJobInfo(true, e); };
  const Lookup course = [sheets](const ObjInfo& e) { return sheets->GetEduInfo(true, e); };
  const Lookup activity = [sheets](const ObjInfo& e) { return sheets->GetActionInfo(true, e); };
  const Lookup anyRecord = [sheets](const ObjInfo& e) { return sheets->GetAvailableData(e); };
  const auto plain = [&record](const char* section, const char* key) { return ReadObjInfoList(record, section, key); };
  const auto cached = [sheets](int recordID, const char* section, const char* key) {
    return sheets->GetCachedObjInfoList(recordID, section, key);
  };

  if (AnyNameMatches(plain("tags", "industry"), tag, text)) return true;
  // xpReq entries are resolved through GetAvailableData rather than through a lookup of one fixed
  // kind.
  if (AnyNameMatches(cached(id, "requires", "xpReq"), anyRecord, text)) return true;
  if (AnyNameMatches(cached(id, "action", "xpGain"), tag, text)) return true;
  if (AnyNameMatches(plain("action", "pref"), tag, text)) return true;
  if (AnyNameMatches(plain("action", "wareTagReq"), tag, text)) return true;
  if (AnyNameMatches(plain("action", "wareReq"), ware, text)) return true;
  if (AnyNameMatches(plain("action", "wareTagRemove"), tag, text)) return true;
  if (AnyNameMatches(plain("action", "wareRemove"), ware, text)) return true;
  if (AnyNameMatches(ReadList(record, "work", "job"), job, text)) return true;
  if (AnyNameMatches(ReadList(record, "education", "course"), course, text)) return true;
  // For each offered activity, its name, its liked preferences and its cached xpGain tags all
  // count; that xpGain list is keyed by the activity's id, not the record's.
  for (const ObjInfo& entry : ReadList(record, "activities", "activity")) {
    const XMLInfo offered = activity(entry);
    if (NameMatches(offered, text)) return true;
    if (AnyNameMatches(LikedPreferences(offered), tag, text)) return true;
    if (AnyNameMatches(cached(entry.a_objInfoID, "action", "xpGain"), tag, text)) return true;
  }
  if (AnyNameMatches(ReadList(record, "purchases", "assetTag"), tag, text)) return true;
  if (AnyNameMatches(ReadList(record, "purchases", "asset"), ware, text)) return true;
  if (AnyNameMatches(ReadList(record, "home", "activity"), activity, text)) return true;
  if (AnyNameMatches(plain("tags", "propertyType"), tag, text)) return true;
  // The record's "tip" stat text is the last thing tried.
  return ContainsIgnoreCase(text, record.GetStatText("tip"));
}

// A narrower test than PassesSearchFilter: only the name, default jobs, required property types
// and industry tags count.
bool CityCatalogue::PassesBusinessFilter(const XMLInfo& business, const std::string& text) const {
  if (NameMatches(business, text)) return true;
  const XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return false;
  const Lookup tag = [sheets](const ObjInfo& e) { return sheets->GetTagInfo(true, e); };
  const Lookup job = [sheets](const ObjInfo& e) { return sheets->GetJobInfo(true, e); };
  return AnyNameMatches(ReadObjInfoList(business, "work", "jobDefault"), job, text) ||
         AnyNameMatches(ReadObjInfoList(business, "tags", "reqPropertyType"), tag, text) ||
         AnyNameMatches(ReadObjInfoList(business, "tags", "industry"), tag, text);
}

// kindIndex picks both how each entry's record is found and which filter it must pass; the entries
// that pass keep their order.
std::vector<ObjInfo> CityCatalogue::FilterRecords(const std::vector<ObjInfo>& entries, int kindIndex,
                                                  const std::string& text) const {
  std::vector<ObjInfo> result;
  const XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return result;
  for (const ObjInfo& entry : entries) {
    const XMLInfo record = sheets->FindProductData(kindIndex, true, entry);
    const bool passes =
        kindIndex == kKindBusiness ? PassesBusinessFilter(record, text) : PassesSearchFilter(record, text);
    if (passes) result.push_back(entry);
  }
  return result;
}

std::vector<ObjInfo> CityCatalogue::GetFilteredJobs(const std::string& text) const {
  return FilterRecords(m_cityJobs, kKindJob, text);
}

std::vector<ObjInfo> CityCatalogue::GetFilteredSites(const std::string& text) const {
  return FilterRecords(m_siteSpawns, kKindSite, text);
}

std::vector<ObjInfo> CityCatalogue::GetFilteredRestates(const std::string& text) const {
  return FilterRecords(m_cityRestates, kKindRestate, text);
}

std::vector<ObjInfo> CityCatalogue::GetFilteredBusinesses(const std::string& text) const {
  return FilterRecords(m_playerBusiness, kKindBusiness, text);
}

// Maps each site to an offered activity whose ending equals the text exactly; spawn sites are
// scanned before fixed ones, and insert_or_assign lets the last match seen for a site replace
// earlier ones.
std::map<ObjInfo, int, ObjInfoByID> CityCatalogue::GetSiteActivities(const std::string& ending) const {
  std::map<ObjInfo, int, ObjInfoByID> result;
  const XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return result;
  for (const std::vector<ObjInfo>* sites : {&m_siteSpawns, &m_siteFixed}) {
    for (const ObjInfo& siteEntry : *sites) {
      const XMLInfo site = sheets->GetSiteInfo(true, siteEntry);
      for (const ObjInfo& offered : ReadList(site, "activities", "activity")) {
        if (sheets->GetActionInfo(true, offered).GetText("action", "ending") == ending) {
          result.insert_or_assign(siteEntry, offered.a_objInfoID);
        }
      }
    }
  }
  return result;
}

// True when any property type of the restate is one the business requires; a business that
// requires none suits no restate.
bool CityCatalogue::IsPropertyTypeSuitable(const XMLInfo& restate, const XMLInfo& business) const {
  return SharesAnyID(ReadObjInfoList(restate, "tags", "propertyType"),
                     ReadObjInfoList(business, "tags", "reqPropertyType"));
}

// Scans every restate in the sheets' index for one whose property types include the tag.
std::vector<ObjInfo> CityCatalogue::GetRestatesWithPropertyType(int tagID) const {
  std::vector<ObjInfo> result;
  const XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return result;
  for (const auto& [id, restate] : sheets->GetKindIndex(kKindRestate)) {
    const std::vector<ObjInfo> types = ReadObjInfoList(restate, "tags", "propertyType");
    const bool names =
        std::any_of(types.begin(), types.end(), [tagID](const ObjInfo& e) { return e.a_objInfoID == tagID; });
    if (names) result.push_back(restate.a_objInfo);
  }
  return result;
}
