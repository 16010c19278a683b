/*
 * Builds and serves the in-memory data store. A parent path's fifteen kind folders are parsed into
 * documents owned per kind, each given a RecordIndex and its file path. Every record whose
 * ("stats", "active") is 1 is then filed by id in its kind's map and in the all-kinds map, with
 * hash tables pointing into both. A record whose id is already filed is patched into the document
 * that holds it when it comes from a mod, and is listed as a duplicate otherwise. Each parent's
 * currency lines are appended to the shared currency file, and the content stamp moves on with
 * every merged document.
 */
#include "core/XMLSheets.h"

#include <tinyxml2.h>

#include <atomic>
#include <boost/filesystem.hpp>

#include "core/DebugLog.h"
#include "core/FolderListing.h"
#include "core/ModFiles.h"
#include "core/OptionsData.h"
#include "core/TextConv.h"
#include "core/XmlValue.h"

namespace fs = boost::filesystem;

namespace {

// Indexed by XMLKind, so the order must stay that of the enum; an empty notFound means the typed
// lookup logs only its general line.
const std::array<XMLKindInfo, kKindCount> kKinds = {{
    {"data/encounters", "encounter", ""},
    {"data/wares", "ware", "ERROR: No WareInfo found"},
    {"data/sites", "site", "ERROR: No SiteInfo found"},
    {"data/educations", "education", "ERROR: No EduInfo found"},
    {"data/quests", "quest", "ERROR: No QuestInfo found"},
    {"data/perks", "perk", ""},
    {"data/cities", "city", "ERROR: No CityInfo found"},
    {"data/jobs", "job", "ERROR: No JobInfo found"},
    {"data/contracts", "contract", "ERROR: No ContractInfo found"},
    {"data/activities", "activity", "ERROR: No ActionInfo found"},
    {"data/misc", "tag", "ERROR: No TagInfo found"},
    {"data/business", "business", "ERROR: No BusinessInfo found"},
    {"data/restate", "restate", "ERROR: No RestateInfo found"},
    {"data/status", "status", "ERROR: No StatusInfo found"},
    {"data/passions", "passion", "ERROR: No PassionInfo found"},
}};

}  // namespace

const std::array<XMLKindInfo, kKindCount>& GetXMLKinds() { return kKinds; }

XMLSheets::XMLSheets() : m_keyMapDoc(std::make_unique<tinyxml2::XMLDocument>()) {
  RenewContentStamp();
  const std::string unreadable = WhyFileNotReadable(kKeyMapPath);
  // A missing key map is silent and leaves the document empty; any other reason is logged and
  // nothing is loaded.
  if (unreadable.empty()) {
    m_keyMapDoc->LoadFile(kKeyMapPath);
  } else if (unreadable != "missing") {
    DebugLogText("ERROR: Key map not read, " + unreadable, kKeyMapPath);
  }
}

XMLSheets::~XMLSheets() = default;

void XMLSheets::RenewContentStamp() {
  // Shared by every store; the first stamp is 1, so the 0 a store starts with is never handed out.
  static std::atomic<std::uint64_t> lastStamp{0};
  m_contentStamp = ++lastStamp;
}

void XMLSheets::BuildWithMods(const OptionsData& options, int cityID, ArtFolderScanner* textures) {
  InitAllAvailableData(options);
  const std::vector<std::string> mods = ReadActiveModNames();
  AddModFolders(mods, {"modTypeCities"}, textures, options);
  if (cityID != 0) AddCityModFolders(cityID, textures, options);
  AddModFolders(mods, {"", "modTypeGeneral", "modTypeCountry", "modTypeGameplay"}, textures, options);
}

void XMLSheets::InitAllAvailableData(const OptionsData& options) {
  // The game's own data: not a mod, so repeated ids become duplicate warnings, and dump has no
  // effect because it is only checked for mods.
  AddAllXmlsFromParentPath(false, true, "");
  AddLanguagesPath(options.a_languageFolder);
  LoadTranslations(true, "en");
  LoadTranslations(false, options.a_languageFolder);
  // The lines of the game's data and the language folder went in above; start
  // again from the game's own lines so that only they and the mods' remain.
  ClearFile(kCurrencyPath);
  BuildCurrencyFile("");
  DebugLogInt("Init AllAvailableDataSize", static_cast<int>(AllAvailableData.size()));
}

void XMLSheets::AddAllXmlsFromParentPath(bool isMod, bool dump, const std::string& parentPath) {
  DebugLogText("Adding all xmls from parent path", parentPath);
  std::array<std::vector<tinyxml2::XMLDocument*>, kKindCount> loaded;
  for (int k = 0; k < kKindCount; ++k) {
    const std::string folder = parentPath + kKinds[k].folder;
    // A mod's or language's folders are read only from inside it.
    if (!parentPath.empty() && !StaysInsideFolder(parentPath, folder, "data folder")) continue;
    loaded[k] = LoadXmlDocuments(folder, m_kindDocs[k]);
  }
  for (int k = 0; k < kKindCount; ++k) IndexDocuments(k, loaded[k], isMod, dump, kKinds[k].kind);
  BuildCurrencyFile(parentPath);
}

void XMLSheets::IndexDocuments(int kindIndex, const std::vector<tinyxml2::XMLDocument*>& docs, bool isMod, bool dump,
                               const std::string& kind) {
  for (tinyxml2::XMLDocument* doc : docs) MergeModXml(kindIndex, doc, isMod, dump, kind);
}

void XMLSheets::MergeModXml(int kindIndex, tinyxml2::XMLDocument* doc, bool isMod, bool dump,
                            const std::string& kind) {
  // Renewed once per document, even when no record in it is added or patched.
  RenewContentStamp();
  for (const ObjInfo& candidate : FindRecordsWithStatValue(1, kind, "stats", "active", doc)) {
    const int id = candidate.a_objInfoID;
    if (id <= 0) {
      // An id that does not read as a number was logged by its reader already.
      DebugLogInt("ERROR: Record id is not above 0, record skipped", id);
      continue;
    }
    // Checked over all kinds, which keeps ids unique across kinds: the first record loaded with an
    // id stays, and later ones can only patch it.
    if (!m_allLookup.count(id)) {
      XMLInfo entry;
      entry.a_objInfo = ObjInfo(id);
      entry.a_xmlDoc = doc;
      entry.a_kind = kind;
      AddIndexEntry(kindIndex, entry);
    } else if (isMod) {
      const auto base = m_kindIndex[kindIndex].find(id);
      // A mod may patch only a record of the same kind; this id's record lives in another kind's
      // index.
      if (base == m_kindIndex[kindIndex].end()) {
        DebugLogInt("ERROR: Mod record id belongs to a record of another kind, record skipped", id);
        continue;
      }
      // The mod's record is written into the base record's document, so every XMLInfo already
      // pointing at that document reads the patched record.
      PatchRecordFromMod(base->second.a_xmlDoc, FindRecordElement(kind, "id", doc, id), kind);
      if (dump) {
        boost::system::error_code error;
        fs::create_directories(kModOutputFolder, error);
        // The whole merged base document is saved under the patched id, e.g. "modOutput/1234.xml";
        // a later patch of the same id overwrites the file.
        const std::string path = std::string(kModOutputFolder) + IntToString(id) + ".xml";
        if (base->second.a_xmlDoc->SaveFile(path.c_str()) != tinyxml2::XML_SUCCESS) {
          DebugLogText("WARNING: Could not write merged sheet", path);
        }
      }
    } else {
      m_duplicateWarnings.push_back("WARNING Duplicate detected " + IntToString(id));
    }
  }
}

void XMLSheets::AddIndexEntry(int kindIndex, const XMLInfo& entry) {
  const int id = entry.GetObjInfoID();
  // Assignment yields a reference into the map node; std::map nodes never move, so the stored
  // pointers stay valid as entries are added.
  m_kindLookup[kindIndex][id] = &(m_kindIndex[kindIndex][id] = entry);
  m_allLookup[id] = &(AllAvailableData[id] = entry);
}

void XMLSheets::BuildCurrencyFile(const std::string& parentPath) {
  const std::string source = parentPath + kCurrencyBasePath;
  DebugLogText("currencyPath", source);
  boost::system::error_code error;
  if (!fs::exists(source, error)) return;
  if (!parentPath.empty() && !StaysInsideFolder(parentPath, source, "mod file")) return;
  // Lines keep their file order; since ReadCurrency takes the last match, a later parent's line
  // for a code overrides an earlier one.
  for (const std::string& line : ReadFileLines(source, true)) AppendLineToFile(line, kCurrencyPath);
}

std::string XMLSheets::GetRecordFile(const XMLInfo& record) const {
  const auto found = m_documentFiles.find(record.a_xmlDoc);
  return found == m_documentFiles.end() ? std::string() : found->second;
}

std::vector<tinyxml2::XMLDocument*> XMLSheets::LoadXmlDocuments(const std::string& folder, DocumentList& owner) {
  std::vector<tinyxml2::XMLDocument*> loaded;
  for (const std::string& path : ListDirectoryFiles(folder, "xml", false)) {
    DebugLogText("Loading doc", path);
    const std::string unreadable = WhyFileNotReadable(path);
    if (!unreadable.empty()) {
      DebugLogText("ERROR: Could not read xml file, skipping it", path + " (" + unreadable + ")");
      continue;
    }
    auto doc = std::make_unique<tinyxml2::XMLDocument>();
    if (doc->LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS) {
      // Sheets may come from mods: a broken one is reported and left out.
      DebugLogText("ERROR: Could not read xml file, skipping it", path + " (" + doc->ErrorStr() + ")");
      continue;
    }
    // The raw pointer is taken before the unique_ptr moves into owner; the document itself stays
    // put, so pointers and map keys remain valid as owner grows.
    m_documentFiles[doc.get()] = path;
    m_recordIndexes.push_back(std::make_unique<RecordIndex>(*doc));
    // Attaching lets Locate find records and remember values through the index instead of
    // searching the document.
    m_recordIndexes.back()->AttachTo(*doc);
    loaded.push_back(doc.get());
    owner.push_back(std::move(doc));
  }
  return loaded;
}

XMLInfo XMLSheets::FindProductData(int kindIndex, bool warn, const ObjInfo& key) const {
  const auto& lookup = m_kindLookup[kindIndex];
  const auto found = lookup.find(key.a_objInfoID);
  if (found != lookup.end()) return *found->second;
  if (warn) {
    DebugLogInt("ERROR: Product data not found", key.a_objInfoID);
    // Tests for a non-empty message by its first character.
    if (*kKinds[kindIndex].notFound) DebugLogInt(kKinds[kindIndex].notFound, key.a_objInfoID);
  }
  return XMLInfo();
}

XMLInfo XMLSheets::GetAvailableData(const ObjInfo& key) const {
  const auto found = m_allLookup.find(key.a_objInfoID);
  if (found != m_allLookup.end()) return *found->second;
  DebugLogInt("ERROR: Available data not found", key.a_objInfoID);
  return XMLInfo();
}

std::vector<ObjInfo> XMLSheets::GetObjInfoListWithGroups(const XMLInfo& record, int cond, const std::string& section,
                                                         const std::string& key, const std::string& groupKey) const {
  auto read = [&](const XMLInfo& from, const std::string& fromSection) {
    // A cond of 0 means no filtering, so it cannot pick out only the entries whose condition is 0.
    return cond == 0 ? ReadObjInfoList(from, fromSection, key) : ReadObjInfoListWithCond(from, fromSection, key, cond);
  };
  std::vector<ObjInfo> list = read(record, section);
  // Group entries are read without the cond filter; for key "item" the default group key is
  // "itemGroup".
  for (const ObjInfo& group : ReadObjInfoList(record, section, groupKey.empty() ? key + "Group" : groupKey)) {
    // Looked up with warn, so a group id that is no tag logs both lines and adds no members.
    const XMLInfo tag = GetTagInfo(true, ObjInfo(group.a_objInfoID));
    for (ObjInfo member : read(tag, "group")) {
      // A group entry of probability 0.5 and a member of 0.4 give the member 0.2.
      member.a_probability *= group.a_probability;
      list.push_back(member);
    }
  }
  return list;
}

std::map<int, XMLInfo> XMLSheets::GetTagsWithStat(int value, const std::string& key) const {
  std::map<int, XMLInfo> tags;
  for (const auto& [id, info] : m_kindIndex[kKindTag]) {
    // A missing stat reads 0, so a value of 0 matches every tag without the stat.
    if (info.GetStat(key) == static_cast<float>(value)) tags.emplace(id, info);
  }
  return tags;
}

std::map<int, XMLInfo> XMLSheets::GetTagsWithStatText(const std::string& key) const {
  std::map<int, XMLInfo> tags;
  for (const auto& [id, info] : m_kindIndex[kKindTag]) {
    if (!info.GetStatText(key).empty()) tags.emplace(id, info);
  }
  return tags;
}
