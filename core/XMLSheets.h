#pragma once
// The data store: every data sheet of the game (and of the language folder
// and the active mods) loaded into memory, each active record indexed by its
// id once per kind and once over all kinds, the translations and the key map.
//
// Ids are unique over all kinds. A record takes part only when its
// ("stats", "active") value is 1. Sheets of a mod patch the records they share
// with the game; the game's own duplicates are kept out and listed.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/ObjInfo.h"
#include "core/VersionFiles.h"
#include "core/XMLInfo.h"

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
class XMLNode;
}  // namespace tinyxml2

struct DataTables;
struct OptionsData;
class RandUnit;
class RecordIndex;
class ArtFolderScanner;

inline constexpr const char* kKeyMapPath = "data/keyMap.xml";
inline constexpr const char* kCurrencyBasePath = "data/currencyBase.txt";
inline constexpr const char* kModOutputFolder = "modOutput/";
// The tag record of the gameplay constants.
inline constexpr int kGameplayConstantsID = 3000;
// The life stages in order; stage n ends at ("character", word + "Months").
inline constexpr std::array<const char*, 6> kLifeStages = {"baby", "child", "adultYoung", "adultOld", "senior",
                                                          "ancient"};

// The record kinds in loading and indexing order.
enum XMLKind : int {
  kKindEncounter,
  kKindWare,
  kKindSite,
  kKindEducation,
  kKindQuest,
  kKindPerk,
  kKindCity,
  kKindJob,
  kKindContract,
  kKindActivity,
  kKindTag,
  kKindBusiness,
  kKindRestate,
  kKindStatus,
  kKindPassion,
  kKindCount
};

struct XMLKindInfo {
  const char* folder;      // relative to the parent path, e.g. "data/wares"
  const char* kind;        // the records' element name
  const char* notFound;    // logged by the typed lookup with warn; empty when it has none
};
const std::array<XMLKindInfo, kKindCount>& GetXMLKinds();

class XMLSheets {
 public:
  using DocumentList = std::vector<std::unique_ptr<tinyxml2::XMLDocument>>;

  // An empty store with the key map document "data/keyMap.xml" loaded.
  XMLSheets();
  ~XMLSheets();
  XMLSheets(const XMLSheets&) = delete;
  XMLSheets& operator=(const XMLSheets&) = delete;

  // The whole building sequence: the game's data, the language folder, the
  // translations, the currency file, then the active mods ("modTypeCities"
  // first, then the city's own mod folders when cityID is not 0, then every
  // other accepted type).
  void BuildWithMods(const OptionsData& options, int cityID, ArtFolderScanner* textures);

  // The game's data, the language folder, the translations and the currency file.
  void InitAllAvailableData(const OptionsData& options);
  // Loads the fifteen data folders under parentPath ("" or a folder ending in
  // "/") and indexes (or, for a mod, merges) their records.
  void AddAllXmlsFromParentPath(bool isMod, bool dump, const std::string& parentPath);
  void IndexDocuments(int kindIndex, const std::vector<tinyxml2::XMLDocument*>& docs, bool isMod, bool dump,
                      const std::string& kind);
  void MergeModXml(int kindIndex, tinyxml2::XMLDocument* doc, bool isMod, bool dump, const std::string& kind);
  // Appends the non-empty lines of parentPath + "data/currencyBase.txt" to "data/currency.txt".
  void BuildCurrencyFile(const std::string& parentPath);
  // Parses every ".xml" file of the folder; the documents go to owner. A file
  // that does not parse is logged and left out of the result.
  std::vector<tinyxml2::XMLDocument*> LoadXmlDocuments(const std::string& folder, DocumentList& owner);

  // Typed lookups: the record with the key's id in that kind, or the default
  // XMLInfo. With warn, a miss logs "ERROR: Product data not found" and the
  // kind's own line, each with the id.
  XMLInfo FindProductData(int kindIndex, bool warn, const ObjInfo& key) const;
  XMLInfo GetWareInfo(bool warn, const ObjInfo& key) const { return FindProductData(kKindWare, warn, key); }
  XMLInfo GetSiteInfo(bool warn, const ObjInfo& key) const { return FindProductData(kKindSite, warn, key); }
  XMLInfo GetEduInfo(bool warn, const ObjInfo& key) const { return FindProductData(kKindEducation, warn, key); }
  XMLInfo GetQuestInfo(bool warn, const ObjInfo& key) const { return FindProductData(kKindQuest, warn, key); }
  XMLInfo GetCityInfo(bool warn, const ObjInfo& key) const { return FindProductData(kKindCity, warn, key); }
  XMLInfo GetJobInfo(bool warn, const ObjInfo& key) const { return FindProductData(kKindJob, warn, key); }
  XMLInfo GetContractInfo(bool warn, const ObjInfo& key) const { return FindProductData(kKindContract, warn, key); }
  XMLInfo GetActionInfo(bool warn, const ObjInfo& key) const { return FindProductData(kKindActivity, warn, key); }
  XMLInfo GetTagInfo(bool warn, const ObjInfo& key) const { return FindProductData(kKindTag, warn, key); }
  XMLInfo GetBusinessInfo(bool warn, const ObjInfo& key) const { return FindProductData(kKindBusiness, warn, key); }
  XMLInfo GetRestateInfo(bool warn, const ObjInfo& key) const { return FindProductData(kKindRestate, warn, key); }
  XMLInfo GetStatusInfo(bool warn, const ObjInfo& key) const { return FindProductData(kKindStatus, warn, key); }
  XMLInfo GetPassionInfo(bool warn, const ObjInfo& key) const { return FindProductData(kKindPassion, warn, key); }
  // The sheet the record was read from ("data/passions/more.xml"), for
  // error lines; "" for a record of no loaded sheet.
  std::string GetRecordFile(const XMLInfo& record) const;
  // The record with the key's id in any kind; a miss logs
  // "ERROR: Available data not found" with the id and adds nothing.
  XMLInfo GetAvailableData(const ObjInfo& key) const;

  std::map<int, XMLInfo> GetAllWares() const { return m_kindIndex[kKindWare]; }
  std::map<int, XMLInfo> GetAllTags() const { return m_kindIndex[kKindTag]; }
  std::map<int, XMLInfo> GetAllAvailableData() const { return AllAvailableData; }
  // Every indexed record of one kind, by id.
  const std::map<int, XMLInfo>& GetKindIndex(int kindIndex) const { return m_kindIndex[kindIndex]; }
  // The list (section, key) of the record followed by the members of every
  // group it names under groupKey (key + "Group" when empty): each group is a
  // tag whose section "group" lists members under key; their probabilities are
  // multiplied by the group entry's. A cond other than 0 keeps only the
  // entries (and members) whose condition, cut to an integer, equals it.
  // Groups are opened one level deep.
  std::vector<ObjInfo> GetObjInfoListWithGroups(const XMLInfo& record, int cond, const std::string& section,
                                                const std::string& key, const std::string& groupKey = "") const;
  // Tags whose ("stats", key) equals the value / whose text is not empty.
  std::map<int, XMLInfo> GetTagsWithStat(int value, const std::string& key) const;
  std::map<int, XMLInfo> GetTagsWithStatText(const std::string& key) const;
  // One "WARNING Duplicate detected <id>" line per record of the game's data
  // left out as a duplicate.
  const std::vector<std::string>& GetDuplicateWarnings() const { return m_duplicateWarnings; }
  tinyxml2::XMLDocument* GetKeyMapDoc() const { return m_keyMapDoc.get(); }
  // A number that changes whenever a record is added or patched or a list is
  // cached, never repeated in one run (not by another store either): a typed
  // cache of what the records say reads them again once it differs.
  std::uint64_t GetContentStamp() const { return m_contentStamp; }

  // ---- Gameplay constants ----
  // The tag record 3000 holds the balance values of the whole game. Every call
  // looks the record up anew: without it, each call logs
  // "ERROR: No TagInfo found" and values read 0, lists empty.
  XMLInfo GetGameplayConstantsInfo() const;
  float GetGameplayConstant(const std::string& section, const std::string& key) const;
  // The constant as a whole number, through the checked conversion.
  int GetGameplayConstantInt(const std::string& section, const std::string& key) const;
  // The grouped list (section, key) of the constants record.
  std::vector<ObjInfo> GetGameplayConstantList(const std::string& section, const std::string& key) const;

  // ---- Life stages ----
  // "baby", "child", "adultYoung", "adultOld", "senior", "ancient" (0..5) end
  // at the months ("character", stage + "Months") of the constants record.
  // Fills the table of the six stages' months, by index.
  void CacheAgeGroupMonths();
  // The stage's months read afresh from the constants record; any other word
  // logs "WARNING: ageGroup not specified" and gives 0.
  int GetAgeGroupMonths(const std::string& stage) const;
  // The months of stage 0..5 as cached by CacheAgeGroupMonths; 0 before that.
  int GetCachedAgeGroupMonths(int stage) const;

  // ---- Action records ----
  // True when the action's money type ("action", "finType") is one of the
  // sales-tax money types the city catalogue listed; false without one.
  bool HasListedFinType(const XMLInfo& action) const;
  // How much the action brings people together: the sum over its
  // ("action", "pref") entries of amount x the tag's ("stats", "meetPeople");
  // the square root of a positive sum, otherwise the sum itself.
  float GetMeetPeopleValue(const XMLInfo& action) const;

  // ---- Derived tables ----
  // Filled by the city catalogue when a game is set up or loaded, read by the
  // simulation and the panels. Readers never fail: an absent entry reads as
  // 0, an empty text or an empty list. Lists are copied out.
  // Empties every derived table, so that a store shared by one game after
  // another holds only what the newest game's catalogue put in (the lists
  // append, and a game of another city offers other things).
  void ClearDerivedTables();
  // Record id -> the record's name.
  void SetCatalogueText(int id, const std::string& text);
  std::string GetCatalogueText(int id) const;
  // Tag id -> the wares whose ("tags", "power") list names it (duplicates kept).
  void AddPowerTagWare(int tagID, const ObjInfo& entry);
  std::vector<ObjInfo> GetPowerTagWares(int tagID) const;
  // [ware id][tag id] -> amount x probability of the ware's consumption of the tag.
  void SetTagConsumption(int wareID, int tagID, float value);
  float GetTagConsumption(int wareID, int tagID) const;
  // Experience id -> the records that require it / that give it (duplicates kept).
  void AddXpRequiredBy(int id, const ObjInfo& entry);
  void AddXpGainedFrom(int id, const ObjInfo& entry);
  std::vector<ObjInfo> GetXpRequiredBy(int id) const;
  std::vector<ObjInfo> GetXpGainedFrom(int id) const;
  // Offered record id -> the sites that offer it; site id -> what it offers.
  // Each entry once: an entry whose id the list holds already is not added.
  void AddOfferedAt(int id, const ObjInfo& site);
  void AddSiteOffer(int siteID, const ObjInfo& entry);
  std::vector<ObjInfo> GetOfferedAt(int id) const;
  std::vector<ObjInfo> GetSiteOffers(int siteID) const;
  // Potential or status id -> the records that raise or give it, each once.
  void AddGrantedBy(int id, const ObjInfo& entry);
  std::vector<ObjInfo> GetGrantedBy(int id) const;
  // Id -> the player businesses the catalogue lists it under, each once.
  void AddBusinessByEntry(int id, const ObjInfo& entry);
  std::vector<ObjInfo> GetBusinessesByEntry(int id) const;
  // The money types that carry sales tax.
  void AddSalesTaxFinType(int tagID);
  const std::vector<int>& GetSalesTaxFinTypes() const { return m_salesTaxFinTypes; }
  // Job id -> months of education and experience the job asks for.
  void SetJobEducationRequirement(int jobID, int months);
  int GetJobEducationRequirement(int jobID) const;
  // [business id][job id] -> the catalogue's two per-job figures.
  void SetBusinessJobBase(int businessID, int jobID, int value);
  void SetBusinessJobTotal(int businessID, int jobID, int value);
  int GetBusinessJobBase(int businessID, int jobID) const;
  int GetBusinessJobTotal(int businessID, int jobID) const;
  // [record id][section][key] -> the record's value, kept only when not 0.
  void CacheFloat(int id, const std::string& section, const std::string& key);
  float GetCachedFloat(int id, const std::string& section, const std::string& key) const;
  // [record id][section][key] -> the record's grouped list; caching the same
  // list twice appends it twice.
  void CacheObjInfoList(int id, const std::string& section, const std::string& key);
  std::vector<ObjInfo> GetCachedObjInfoList(int id, const std::string& section, const std::string& key) const;
  // The same list in place, an empty one when none is cached: for lookups
  // in loops over many items.
  const std::vector<ObjInfo>& CachedObjInfoList(int id, const std::string& section, const std::string& key) const;
  // [business id][job id][section][key] -> a list the catalogue works out
  // (section "SPECIAL"); adding to a list appends.
  void AddCachedSubList(int businessID, int jobID, const std::string& section, const std::string& key,
                        const std::vector<ObjInfo>& list);
  std::vector<ObjInfo> GetCachedSubList(int businessID, int jobID, const std::string& section,
                                        const std::string& key) const;

  // ---- Education requirement estimate ----
  // The months of preparation a record's ("requires", "xpReq") list asks for:
  // the longest education it names, plus the experience it names (160 points
  // a month) averaged over the experience entries' probabilities.
  int GetEducationRequirements(const XMLInfo& record) const;

  // ---- Names, preferences and looks of new characters ----
  // One of the city's name tags, drawn by weight from its grouped
  // ("fileNames", "lastName") list with one draw of the stream; ObjInfo(0)
  // when the city lists none.
  ObjInfo ChooseLastNameFile(int cityID, RandUnit& stream) const;
  // (first name, last name) from the name tag's lists: the last name from
  // its "fileName" list, then the first name from its "female" list for sex
  // 2 and its "male" list otherwise. Tag 0 gives two empty names and draws
  // nothing.
  std::pair<std::string, std::string> GetFirstNames(int sex, RandUnit& stream, const ObjInfo& nameTag) const;
  // Tag id -> the "default" level (cut to a whole number) of every tag whose
  // "preference" stat is not 0, in id order.
  std::map<int, int> GetPreferenceDefaults() const;
  // One of the tags whose "bodyType" stat is the given value, drawn with r
  // (0..1) by its "male" or "female" weight for the sex (a tag with neither
  // weight suits everyone at 1); the default record when none suits.
  XMLInfo PickBodyType(int bodyType, int sex, float r) const;

  // ---- Policy effects and industry weights ----
  // Rewrites the game data's policy effects (every tag with a "cityXer" stat
  // starting at its "defaultXer") and industry inflation adjustments from the
  // standing policies of the constants record, then the voted policies in
  // ascending id, each at its level: "policyEffects" lists "mod" (added,
  // times the level), "xer" (a factor, to the power of the level) and
  // "industry" (added whatever the level).
  void BuildPolicyEffects(DataTables& tables, std::map<int, int> policyLevels) const;
  // Rewrites the game data's industry weights: every industry tag at 0, plus
  // the city's grouped ("economics", "industryWeightMod") list.
  void BuildIndustryWeights(DataTables& tables, const XMLInfo& city) const;

  // ---- Texts of numbers: preference levels, ages, durations, titles, months ----
  // Game time: a month has 728 hours, a year 12 months.
  // The word for a preference level -3..3 (fractions fall to the band nearer
  // 0); full gives the long form, otherwise the short one.
  std::string PreferenceLevelText(float level, bool full);
  // "ageDisplay" with YEARS and MONTHS.
  std::string FormatAge(int ageMonths);
  // Years, months and hours that are not 0, or the hours alone when
  // hoursOnly; a century or more shows the lifetime symbol.
  std::string FormatDuration(int hours, bool hoursOnly);
  // Sex 1 "maleTitle", 2 "femaleTitle", otherwise nothing.
  std::string GetGenderTitle(int sex);
  // Month 1..12 (any month count maps onto the calendar; 0 is December); a
  // negative month logs "ERROR: Month not accounted for" and gives nothing.
  std::string GetMonthName(int month, bool shortName);

  // ---- Value texts: lists of records as aligned label and value columns ----
  // Every list builder gives "" for an empty list; otherwise "[header]\n"
  // (when the header is not empty) and one line per entry. Names are the
  // records' ("desc", "name"). "@RED@", "@BLUE@" ... "@@" colour a line.
  //
  // One line whose value is chosen by includeNumType: -1 none, 0 the amount,
  // 1 "x" and the amount, 2 the signed amount, 3 "LVL " and the amount,
  // 4 the amount as a duration in hours; 6 coloured sign symbols, 7 sign
  // symbols, 8 the value with 2 decimals, 9 a duration: these four multiply
  // the probability in. Probabilities other than 1 (or all, with
  // showProbability) are noted after the name as " {25%}".
  std::string FormatValueText(const ObjInfo& entry, int includeNumType, bool showProbability,
                              const std::string& prefix, float mult);
  std::string ObjInfoListText(const std::vector<ObjInfo>& list, int includeNumType, float mult, bool showProbability,
                              const std::string& header, const std::string& prefix);
  std::string ObjInfoListWithGroupsText(const XMLInfo& record, int includeNumType, float mult, bool showProbability,
                                        const std::string& header, const std::string& section,
                                        const std::string& key, const std::string& prefix);
  // The general line: signMode 1 "+" before a positive value, 2 "x"; valueKind
  // 0 a number (whole when decimals is -1, else with the probability and that
  // many decimals), 1 a duration; colourDirection other than 0 colours the
  // line by the sign of direction x value. An entry of id 0 shows the label
  // when one is given.
  std::string ValueLineText(const ObjInfo& entry, bool showProbability, int signMode, int decimals,
                            int colourDirection, int valueKind, const std::string& prefix, const std::string& label,
                            float mult);
  std::string ObjInfoNamesText(const std::vector<ObjInfo>& list, bool showProbability, int signMode, int decimals,
                               int colourDirection, int valueKind, const std::string& header,
                               const std::string& prefix, const std::string& label, float mult);
  std::string ObjInfoNamesWithGroupsText(const XMLInfo& record, const std::string& header,
                                         const std::string& section, const std::string& key, float mult,
                                         bool showProbability, int signMode, int decimals, int colourDirection,
                                         int valueKind, const std::string& prefix);
  // Money in cents (amount x probability x mult) in the given currency.
  std::string MoneyValueText(long long denomination, const ObjInfo& entry, const std::string& currency,
                             const std::string& prefix, float mult);
  std::string MoneyListText(const std::vector<ObjInfo>& list, long long denomination, float mult,
                            const std::string& currency, const std::string& header, const std::string& prefix);
  // Consequences: the record's ("stats", "consequence") is the direction that
  // decides which sign shows in which colour.
  // Sign symbols; a direction of 0 takes each record's own.
  std::string ConsequenceSymbolsText(const std::vector<ObjInfo>& list, int direction, const std::string& header,
                                     const std::string& prefix, float mult);
  // A signed percentage with 2 decimals.
  std::string ConsequencePercentText(const std::vector<ObjInfo>& list, const std::string& header,
                                     const std::string& prefix, float mult);
  // Amounts in months, as durations.
  std::string ConsequenceDurationText(const std::vector<ObjInfo>& list, bool useConsequence,
                                      const std::string& header, const std::string& prefix);
  // Preferences, each with the person's level word (levels by tag id).
  std::string ConsequencePreferenceText(const std::vector<ObjInfo>& list, const std::map<int, int>& levels,
                                        float mult, float directionScale, const std::string& header,
                                        const std::string& prefix);
  // Two lines an experience: its name, then "xpContributionTip" with its
  // AMOUNT and PERCENT.
  std::string XpContributionText(const std::vector<ObjInfo>& list, const std::string& header);

  // Translations.
  // Merges "modsLanguages/<language>/"'s own data sheets as a mod.
  void AddLanguagesPath(const std::string& language);
  // Adds the language sheets of "modsLanguages/<language>/" to the translations;
  // with warn, a key that is already there is reported.
  void LoadTranslations(bool warn, const std::string& language);
  // The key's text with each non-empty placeholder replaced by its value. The
  // placeholders are only sought in the text itself, never inside a value put
  // in by an earlier pair. A missing key is reported once and reads as empty;
  // it is not added to the translations.
  std::string Translate(const std::string& key, const std::string& placeholder1 = "",
                        const std::string& value1 = "", const std::string& placeholder2 = "",
                        const std::string& value2 = "", const std::string& placeholder3 = "",
                        const std::string& value3 = "", const std::string& placeholder4 = "",
                        const std::string& value4 = "");
  const std::map<std::string, std::string>& GetTranslations() const { return m_translations; }

  // Mods.
  // Loads the data sheets of every mod of the list whose type is accepted (any
  // type when types is empty), then the mod's version in the language folder.
  // A mod this store has loaded already is skipped.
  void AddModFolders(const std::vector<std::string>& mods, const std::vector<std::string>& types,
                     ArtFolderScanner* textures, const OptionsData& options);
  // The mod folders named by the city record's ("modsCities", "modFolder") list.
  void AddCityModFolders(int cityID, ArtFolderScanner* textures, const OptionsData& options);
  // Merges a mod's record into the record of the same id and kind in baseDoc.
  void PatchRecordFromMod(tinyxml2::XMLDocument* baseDoc, const tinyxml2::XMLElement* modRecord,
                          const std::string& kind);
  // Appends a copy of modNode (and, recursively, its children) to target; an
  // element carrying replace="1" first removes target's children of its name.
  void PatchElement(tinyxml2::XMLDocument* baseDoc, const tinyxml2::XMLNode* modNode, tinyxml2::XMLElement* target);

 private:
  // Files an entry in the kind's index and in AllAvailableData.
  void AddIndexEntry(int kindIndex, const XMLInfo& entry);
  // Draws a content stamp no store of this run has had.
  void RenewContentStamp();

  std::uint64_t m_contentStamp = 0;

  std::unique_ptr<tinyxml2::XMLDocument> m_keyMapDoc;
  std::array<std::map<int, XMLInfo>, kKindCount> m_kindIndex;
  std::array<DocumentList, kKindCount> m_kindDocs;
  std::vector<std::unique_ptr<RecordIndex>> m_recordIndexes;  // one a loaded sheet, hung on it
  std::map<const tinyxml2::XMLDocument*, std::string> m_documentFiles;  // the path each sheet was read from
  DocumentList m_translationDocs;
  std::map<std::string, std::string> m_translations;
  // Missing keys already reported, up to kMaxReportedMissingKeys; past that
  // each is reported every time rather than the set growing without end.
  std::set<std::string> m_reportedMissingKeys;
  static constexpr std::size_t kMaxReportedMissingKeys = 4096;
  std::map<int, XMLInfo> AllAvailableData;
  // The same entries by id in hash tables, so that a lookup takes the same
  // time however many records the store holds; they point into the maps above,
  // whose entries never move or go.
  std::array<std::unordered_map<int, const XMLInfo*>, kKindCount> m_kindLookup;
  std::unordered_map<int, const XMLInfo*> m_allLookup;
  std::vector<std::string> m_duplicateWarnings;
  std::set<std::string> m_loadedModNames;  // each mod loads once per build

  // Derived tables, filled when the store is built and by the city catalogue.
  using ObjInfoList = std::vector<ObjInfo>;
  using ListsByKey = std::map<std::string, std::map<std::string, ObjInfoList>>;  // [section][key]
  std::map<int, std::string> m_catalogueTexts;
  std::map<int, ObjInfoList> m_powerTagWares;
  std::map<int, std::map<int, float>> m_tagConsumption;
  std::map<int, ObjInfoList> m_xpRequiredBy;
  std::map<int, ObjInfoList> m_xpGainedFrom;
  std::map<int, ObjInfoList> m_offeredAt;
  std::map<int, ObjInfoList> m_siteOffers;
  std::map<int, ObjInfoList> m_grantedBy;
  std::map<int, ObjInfoList> m_businessesByEntry;
  std::vector<int> m_salesTaxFinTypes;
  std::map<int, int> m_ageGroupMonths;  // life stage 0..5 -> months
  std::map<int, int> m_jobEducationRequirement;
  std::map<int, std::map<int, int>> m_businessJobBase;
  std::map<int, std::map<int, int>> m_businessJobTotal;
  std::map<int, std::map<std::string, std::map<std::string, float>>> m_cachedFloats;
  std::map<int, ListsByKey> m_cachedLists;
  std::map<int, std::map<int, ListsByKey>> m_cachedSubLists;
};
