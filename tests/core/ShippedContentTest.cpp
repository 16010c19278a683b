// The game's own content, loaded the way the game loads it and checked for
// the mistakes the store would only skip quietly: duplicate ids, records of
// the wrong kind, dangling references, names and texts missing, constants
// missing, city layers that do not load.
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/FolderListing.h"
#include "core/HexGeometry.h"
#include "core/ModFiles.h"
#include "core/NameLists.h"
#include "core/OptionsData.h"
#include "core/RandUnit.h"
#include "core/TextConv.h"
#include "core/XMLSheets.h"
#include "core/XmlValue.h"
#include "platform/engine/Image.h"
#include "tests/core/DataStoreFixture.h"
#include "world/CityIds.h"
#include "world/GameData.h"
#include "world/MapClass.h"
#include "scene/TextureM.h"

namespace {

namespace fs = boost::filesystem;
using Lines = std::vector<std::string>;

// Fixture for checks on the game's shipped content. SetUp copies the content folders into the
// working directory, so tests that rewrite files there, such as the active-mod list, change only
// the copies. ProblemLines reads the log that LogCaptureTest captures.
class ShippedContentTest : public LogCaptureTest {
 protected:
  void SetUp() override {
    LogCaptureTest::SetUp();
    CopySourceTree("data");
    CopySourceTree("modsLanguages");
    CopySourceTree("modsLocal");
    CopySourceTree("extraData");
    // With the copied options.xml and currency.txt removed, every build in these tests sees
    // neither file, whatever the source tree holds.
    fs::remove("data/options.xml");
    fs::remove("data/currency.txt");
  }
  // The store as the main menu builds it, with the default options.
  void Build(XMLSheets& store, const std::string& language = "en") {
    // Default-constructed options with only the language folder set. Tests that compare languages
    // build a separate store for each.
    OptionsData options;
    options.a_languageFolder = language;
    store.BuildWithMods(options, 0, nullptr);
  }
  // Drains the captured log through TakeLines, so each call sees only the lines logged since the
  // last drain, and keeps those that begin with ERROR, WARNING, ALERT or BUG. A test that calls
  // TakeLines itself first leaves the build's lines unchecked.
  std::vector<std::string> ProblemLines() {
    std::vector<std::string> problems;
    for (const std::string& line : TakeLines()) {
      for (const char* start : {"ERROR", "WARNING", "ALERT", "BUG"}) {
        // rfind at position 0 can only match at the very start, so this is a prefix test:
        // "WARNING: x" is kept and "note: WARNING" is not. No line starts with two of the four
        // words, so none is pushed twice.
        if (line.rfind(start, 0) == 0) problems.push_back(line);
      }
    }
    return problems;
  }
};

// English build of the whole content: no problem line, no duplicate-id warning, and at least one
// indexed record of every kind from 0 to kKindCount − 1.
TEST_F(ShippedContentTest, BuildsWithoutAProblemLineOrADuplicate) {
  XMLSheets store;
  Build(store);
  EXPECT_EQ(ProblemLines(), Lines{});
  EXPECT_EQ(store.GetDuplicateWarnings(), Lines{});
  for (int k = 0; k < kKindCount; ++k) {
    EXPECT_FALSE(store.GetKindIndex(k).empty()) << "no record of kind " << GetXMLKinds()[k].kind;
  }
}

// Every sheet of every data folder, parsed on its own.
struct Sheet {
  std::string path;
  std::string kind;
  // tinyxml2::XMLDocument cannot be copied, so holding it by unique_ptr lets a Sheet be moved into
  // the vector.
  std::unique_ptr<tinyxml2::XMLDocument> doc;
};

// Parses every .xml file in each kind's folder directly with tinyxml2, outside the store, so the
// tests can compare raw records with what the store indexed. Failures are EXPECTs, so a sheet that
// fails to parse is still returned and the walk goes on.
std::vector<Sheet> LoadShippedSheets() {
  std::vector<Sheet> sheets;
  for (const XMLKindInfo& kind : GetXMLKinds()) {
    const Lines paths = ListDirectoryFiles(kind.folder, "xml", false);
    // An empty folder is reported, but the other kinds still load.
    EXPECT_FALSE(paths.empty()) << "no sheet in " << kind.folder;
    for (const std::string& path : paths) {
      Sheet sheet{path, kind.kind, std::make_unique<tinyxml2::XMLDocument>()};
      EXPECT_EQ(sheet.doc->LoadFile(path.c_str()), tinyxml2::XML_SUCCESS) << path;
      sheets.push_back(std::move(sheet));
    }
  }
  return sheets;
}

// Checks each raw record against the rules the store relies on, then against the store's own
// lookup of the same id.
TEST_F(ShippedContentTest, RecordsFollowTheRecordRules) {
  XMLSheets store;
  Build(store);
  // One set spans all sheets and kinds, so an id used once in one folder and once in another still
  // counts as a duplicate.
  std::set<int> seen;
  for (const Sheet& sheet : LoadShippedSheets()) {
    const tinyxml2::XMLElement* root = sheet.doc->RootElement();
    ASSERT_NE(root, nullptr) << sheet.path;
    for (const tinyxml2::XMLElement* record = root->FirstChildElement(); record;
         record = record->NextSiblingElement()) {
      // Every failure below carries the sheet path and the record's line in that sheet.
      SCOPED_TRACE(sheet.path + " line " + std::to_string(record->GetLineNum()));
      // Only the folder's own kind is ever indexed.
      EXPECT_EQ(record->Name(), sheet.kind);
      const tinyxml2::XMLElement* idElement = record->FirstChildElement();
      ASSERT_NE(idElement, nullptr);
      // The id must be the record's first child element, not merely one of them.
      EXPECT_STREQ(idElement->Name(), "id") << "the id comes first";
      const std::string idText = ReadElementText(idElement);
      const int id = StringToInt(idText);
      // A round trip through StringToInt and IntToString must give back the same text. Any form
      // that does not print back identically, such as one with leading zeros or trailing
      // characters, fails.
      EXPECT_EQ(IntToString(id), idText) << "the id is a plain integer";
      EXPECT_GT(id, 0);
      // insert returns false as its second member when the id is already in the set.
      EXPECT_TRUE(seen.insert(id).second) << "id " << id << " used twice";
      const tinyxml2::XMLElement* stats = record->FirstChildElement("stats");
      ASSERT_NE(stats, nullptr);
      // Attribute returns null when active is absent, and EXPECT_STREQ reports that as a mismatch.
      EXPECT_STREQ(stats->Attribute("active"), "1") << "id " << id;
      // Looks the same id up in the built store. A record the parser accepts but the store does
      // not index under this kind, or indexes without a name, fails here.
      const XMLInfo info = store.GetAvailableData(ObjInfo(id));
      EXPECT_EQ(info.a_kind, sheet.kind);
      EXPECT_FALSE(info.GetName().empty()) << "id " << id << " has no name";
      // Colours and positions keep their forms.
      for (const tinyxml2::XMLElement* section = record->FirstChildElement(); section;
           section = section->NextSiblingElement()) {
        for (const tinyxml2::XMLAttribute* a = section->FirstAttribute(); a; a = a->Next()) {
          const std::string name = a->Name();
          // An attribute whose name ends in RGB must hold three comma-separated integers from 0 to
          // 255; a made-up fillRGB="10,20,300" fails on 300. The size() > 3 test leaves an
          // attribute named just RGB unchecked.
          if (name.size() > 3 && name.compare(name.size() - 3, 3, "RGB") == 0) {
            const Lines parts = SplitString(a->Value(), ",");
            // ASSERT returns from the whole test, so the first colour with the wrong number of
            // parts ends the walk over all remaining sheets.
            ASSERT_EQ(parts.size(), 3u) << name;
            for (const std::string& part : parts) {
              EXPECT_GE(StringToInt(part), 0);
              EXPECT_LE(StringToInt(part), 255);
            }
          }
          if (name.size() > 3 && name.compare(name.size() - 3, 3, "VEC") == 0) {
            // Positions are only counted as two parts; their values are not checked.
            EXPECT_EQ(SplitString(a->Value(), ",").size(), 2u) << name;
          }
        }
      }
    }
  }
  // Catches anything logged by the build or by the store lookups above.
  EXPECT_EQ(ProblemLines(), Lines{});
}

// The attributes that name a record by its id rather than holding a number.
const std::map<std::string, std::set<std::string>> kReferenceAttributes = {
    {"shop", {"finType"}},     {"action", {"finType"}}, {"effects", {"finType", "forceActivity"}},
    {"homeService", {"finType", "purchaseType"}},       {"gameplay", {"relationsHouseholdDefault", "relationsStrangerDefault"}},
};

TEST_F(ShippedContentTest, EveryReferenceNamesAnExistingRecord) {
  XMLSheets store;
  Build(store);
  // Drains the build's log without checking it; the build test covers that.
  TakeLines();
  const std::map<int, XMLInfo> all = store.GetAllAvailableData();
  const std::map<int, XMLInfo> tags = store.GetAllTags();
  int references = 0;
  for (const Sheet& sheet : LoadShippedSheets()) {
    for (const tinyxml2::XMLElement* record = sheet.doc->RootElement()->FirstChildElement(); record;
         record = record->NextSiblingElement()) {
      // The record's id text labels the trace only.
      const std::string recordId = ReadElementText(record->FirstChildElement("id"));
      for (const tinyxml2::XMLElement* section = record->FirstChildElement(); section;
           section = section->NextSiblingElement()) {
        SCOPED_TRACE(sheet.path + " record " + recordId + " section " + section->Name());
        // List entries: every element inside a section that gives an id.
        for (const tinyxml2::XMLElement* entry = section->FirstChildElement(); entry;
             entry = entry->NextSiblingElement()) {
          // An entry counts as a reference when it has an id attribute or an id child element;
          // other elements in the section are skipped.
          if (!entry->Attribute("id") && !entry->FirstChildElement("id")) continue;
          // The attribute form is used when both are present.
          const int id = entry->Attribute("id") ? ReadIdAttribute(entry) : ValidateIntText(entry->FirstChildElement("id"));
          const std::string key = entry->Name();
          ++references;
          EXPECT_EQ(all.count(id), 1u) << key << " names missing record " << id;
          // A key ending in Group names a tag, not a record of its own list. An entry
          // <wareReqGroup id="4401"/> must name a tag, and that tag's group section must hold
          // wareReq entries: the key minus its five-letter suffix.
          if (key.size() > 5 && key.compare(key.size() - 5, 5, "Group") == 0) {
            EXPECT_EQ(tags.count(id), 1u) << key << " names " << id << ", which is no tag";
            // The group's members stand under the list's own key.
            const std::string listKey = key.substr(0, key.size() - 5);
            EXPECT_FALSE(ReadObjInfoList(store.GetTagInfo(false, ObjInfo(id)), "group", listKey).empty())
                << key << " names group " << id << ", which has no " << listKey << " members";
          }
        }
        const auto named = kReferenceAttributes.find(section->Name());
        if (named == kReferenceAttributes.end()) continue;
        for (const std::string& attribute : named->second) {
          // Absent attributes are skipped. A present one is parsed with StringToInt and must name
          // an existing record.
          if (!section->Attribute(attribute.c_str())) continue;
          ++references;
          EXPECT_EQ(all.count(StringToInt(section->Attribute(attribute.c_str()))), 1u) << attribute;
        }
      }
    }
  }
  // A floor on the number of references seen, so the test cannot pass by walking nothing, for
  // instance when no sheet loaded.
  EXPECT_GT(references, 100);  // the walk above really looked at the content
}

// Reads the record with id 3000 as the constants tag. Checks that every listed key is present in
// its section, then that the values relate sensibly.
TEST_F(ShippedContentTest, GameplayConstantsHoldEveryValueTheGameReads) {
  XMLSheets store;
  Build(store);
  const XMLInfo constants = store.GetTagInfo(true, ObjInfo(3000));
  // ASSERT stops the test unless the lookup returned record 3000 itself.
  ASSERT_EQ(constants.GetObjInfoID(), 3000);
  // Maps each section to the keys that must have non-empty text.
  const std::map<std::string, Lines> values = {
      {"character",
       {"babyMonths", "childMonths", "adultYoungMonths", "adultOldMonths", "seniorMonths", "ancientMonths",
        "preferencePointOffset", "pubertyStartAge", "pubertyEndAge", "minAgeWarnSchoolEnrolled",
        "maxAgeWarnSchoolEnrolled", "potentialStatusXer"}},
      {"gameplay",
       {"workingAge", "babyNeedsDecayRate", "xpDecayRate", "relationsHouseholdDefault", "relationsStrangerDefault",
        "overcrowdingMinimumWealth"}},
      {"stockMarket", {"disableStockMarket"}},
      {"startConditions", {"money"}},
  };
  for (const auto& [section, keys] : values) {
    for (const std::string& key : keys) {
      EXPECT_FALSE(constants.GetText(section, key).empty()) << section << "/" << key;
    }
  }
  // Maps each section to the keys that must hold at least one entry when read as an ObjInfo list.
  const std::map<std::string, Lines> lists = {
      {"character", {"pubertyExclusion"}},
      {"gameplay", {"overcrowding", "householdRelations"}},
      {"startConditions", {"restate", "loan", "inventory", "potential", "status"}},
      {"government", {"policy"}},
  };
  for (const auto& [section, keys] : lists) {
    for (const std::string& key : keys) {
      EXPECT_FALSE(ReadObjInfoList(constants, section, key).empty()) << section << "/" << key;
    }
  }

  // Values that make a sensible game.
  float previous = 0.0f;
  // Each life stage must end strictly after the one before, and the first after 0. Made-up ends of
  // 24, 156 and 216 pass; two equal neighbours fail.
  for (const char* stage : {"baby", "child", "adultYoung", "adultOld", "senior", "ancient"}) {
    const float months = constants.GetFloat("character", std::string(stage) + "Months");
    EXPECT_GT(months, previous) << stage << " ends after the stage before it";
    previous = months;
  }
  // workingAge is in years and the stage ends are in months, hence × 12. A workingAge of 14 gives
  // 168, which must exceed childMonths − 12 and stay below adultYoungMonths.
  const float working = constants.GetFloat("gameplay", "workingAge") * 12;
  EXPECT_GT(working, constants.GetFloat("character", "childMonths") - 12);
  EXPECT_LT(working, constants.GetFloat("character", "adultYoungMonths"));
  EXPECT_LE(constants.GetFloat("character", "pubertyStartAge"), constants.GetFloat("character", "pubertyEndAge"));
  EXPECT_GT(constants.GetFloat("startConditions", "money"), 0.0f);
  EXPECT_GT(constants.GetFloat("gameplay", "xpDecayRate"), 0.0f);
  // xpDecayRate must lie strictly between 0 and 1.
  EXPECT_LT(constants.GetFloat("gameplay", "xpDecayRate"), 1.0f);
  // Each starting home must resolve through GetRestateInfo to a record with its own id.
  for (const ObjInfo& home : ReadObjInfoList(constants, "startConditions", "restate")) {
    EXPECT_EQ(store.GetRestateInfo(true, home).GetObjInfoID(), home.a_objInfoID);
  }
  for (const char* key : {"relationsHouseholdDefault", "relationsStrangerDefault"}) {
    // The two relation defaults hold tag ids read as floats. Each is cast to int to look the tag
    // up, and that tag's interactProb must be positive.
    EXPECT_GT(store.GetTagInfo(true, ObjInfo(static_cast<int>(constants.GetFloat("gameplay", key)))).GetStat("interactProb"),
              0.0f)
        << key;
  }
  EXPECT_EQ(ProblemLines(), Lines{});
}

// For every city, its four map layers must load at the size its picture gives. Its street-name
// file must resolve and hold at least ten lines, and its two-letter currency country must appear
// in the currency file.
TEST_F(ShippedContentTest, CitiesHaveTheirLayersStreetsAndCurrency) {
  XMLSheets store;
  Build(store);
  // Read once; every city's code is searched for in these lines.
  const std::vector<std::string> currencies = ReadFileLines(kCurrencyPath, true);
  for (const auto& [id, city] : store.GetKindIndex(kKindCity)) {
    SCOPED_TRACE(city.GetName());
    // Every layer has the map's size, which the city picture gives.
    TextureM art;
    // The texture paths come from the art folders scanned here under the source tree.
    art.ScanArtFolders(std::string(QM_SOURCE_DIR) + "/");
    int width = 0;
    int height = 0;
    ASSERT_TRUE(engine::Image::readPngSize(art.GetTexturePath(city.GetText("image", "default")), width, height));
    // The map size in hexes is the picture's pixel size divided by kHexWidth across and
    // kHexRowStep down. Integer division drops any partial hex.
    const v2i size(width / kHexWidth, height / kHexRowStep);
    for (const char* key : {"roads", "pt", "density", "water"}) {
      MapClass layer;
      // Each layer is loaded at that size, and must keep it and pass IsWellFormed.
      LoadCityMapFile(key, city, layer, size);
      EXPECT_EQ(layer.m_size, size) << key;
      EXPECT_TRUE(layer.IsWellFormed()) << key;
    }
    const std::string streets = ResolveModFile(city.GetText("roadNames", "fileNames"), "data", "cities", true);
    ASSERT_FALSE(streets.empty());
    EXPECT_GE(ReadFileLines(streets, true).size(), 10u);
    const std::string code = city.GetStatText("currencyCountry");
    ASSERT_EQ(code.size(), 2u);
    // The code must start a line and be followed directly by a comma, as "FH," starts "FH,Fenholt
    // Mark, mk,1,2,1".
    EXPECT_TRUE(std::any_of(currencies.begin(), currencies.end(),
                            [&](const std::string& line) { return line.rfind(code + ",", 0) == 0; }))
        << code;
  }
  EXPECT_EQ(ProblemLines(), Lines{});
}

// Draws names for each city, then checks the preference defaults and body-part variants. RandUnit
// is seeded with 2, so the draws repeat from run to run.
TEST_F(ShippedContentTest, ANewCharacterGetsANamePreferencesAndLooks) {
  XMLSheets store;
  Build(store);
  TakeLines();
  RandUnit stream(2);
  for (const auto& [cityID, city] : store.GetKindIndex(kKindCity)) {
    SCOPED_TRACE(city.GetName());
    // Groups are expanded, so the two or more last-name tags may include group members.
    const std::vector<ObjInfo> nameTags = store.GetObjInfoListWithGroups(city, 0, "fileNames", "lastName");
    ASSERT_GE(nameTags.size(), 2u);
    // Forty draws per city from the one stream, which runs on across cities. Each city's draws
    // therefore depend on the cities before it in index order.
    for (int i = 0; i < 40; ++i) {
      const ObjInfo nameTag = store.ChooseLastNameFile(cityID, stream);
      ASSERT_NE(nameTag.a_objInfoID, 0);
      for (int sex : {1, 2}) {
        // Both sexes draw from the same name tag.
        const auto [first, last] = store.GetFirstNames(sex, stream, nameTag);
        EXPECT_FALSE(first.empty());
        EXPECT_FALSE(last.empty());
      }
    }
  }
  const std::map<int, int> preferences = store.GetPreferenceDefaults();
  EXPECT_GE(preferences.size(), 5u);
  // Every default preference level must lie between −3 and 3.
  for (const auto& [id, level] : preferences) {
    EXPECT_GE(level, -3) << id;
    EXPECT_LE(level, 3) << id;
  }
  // Every part the character art draws has a variant for each sex, except
  // that women have no beard and the back hair comes with the hair.
  for (int part : {89911, 89916, 89921, 89926, 89936, 89951, 89961}) {
    for (int sex : {1, 2}) {
      SCOPED_TRACE(testing::Message() << part << " sex " << sex);
      const XMLInfo partTag = store.GetTagInfo(true, ObjInfo(part));
      // Sex 1 reads spawnPartMale and sex 2 reads spawnPartFemale.
      const float chance = partTag.GetStat(sex == 1 ? "spawnPartMale" : "spawnPartFemale");
      for (float r : {0.0f, 0.5f, 1.0f}) {
        const XMLInfo variant = store.PickBodyType(part, sex, r);
        // At r of 0, 0.5 and 1, the pick must give a variant exactly when the part's spawn chance
        // for that sex is positive, and none when it is zero.
        EXPECT_EQ(variant.GetObjInfoID() != 0, chance > 0.0f);
        if (variant.GetObjInfoID() != 0) {
          // A picked variant must have a char image that HasImage finds.
          EXPECT_TRUE(HasImage(variant.GetText("image", "char")));
        }
      }
    }
  }
  EXPECT_EQ(ProblemLines(), Lines{});
}

TEST_F(ShippedContentTest, NameListsAreLongAndCleanAndStreetNamesNameRoadTypes) {
  const Lines lists = ListDirectoryFiles(kNamesPeopleFolder, "txt", false);
  // At least nine people-name lists.
  EXPECT_GE(lists.size(), 9u);
  for (const std::string& path : lists) {
    SCOPED_TRACE(path);
    // The file's contents are saved first, so the check after CleanName proves the routine left
    // the file unchanged.
    const std::string before = ReadWholeFile(path);
    EXPECT_GE(ReadFileLines(path, true).size(), 200u);
    // The cleaning routine keeps every line, so nothing in them is no name.
    const auto [tested, passed] = CleanName(path);
    EXPECT_EQ(tested, passed);
    EXPECT_EQ(ReadWholeFile(path), before);
  }
  XMLSheets store;
  Build(store);
  TakeLines();
  // Only tags with a fileName stat are checked. For those, each of fileName, male and female that
  // is set must resolve to a file in the namesPeople folder of extraData.
  for (const auto& [id, tag] : store.GetAllTags()) {
    for (const char* key : {"fileName", "male", "female"}) {
      const std::string file = tag.GetStatText(key);
      if (file.empty() || tag.GetStatText("fileName").empty()) continue;
      EXPECT_FALSE(ResolveModFile(file, "extraData", "namesPeople", false).empty()) << id << " " << file;
    }
  }
  for (const auto& [id, city] : store.GetKindIndex(kKindCity)) {
    const std::string streets = ResolveModFile(city.GetText("roadNames", "fileNames"), "data", "cities", false);
    const std::size_t count = ReadFileLines(streets, true).size();
    // LoadRoadNames returns two counts. Both must equal the file's line count, so every street
    // line is kept.
    EXPECT_EQ(LoadRoadNames(streets), std::make_pair(static_cast<int>(count), static_cast<int>(count))) << streets;
  }
  EXPECT_EQ(ProblemLines(), Lines{});
}

// Builds industry weights for one city and the standing policy effects, then votes in each policy
// alone to see that it moves something.
TEST_F(ShippedContentTest, PoliciesAndIndustriesFillTheirTables) {
  XMLSheets store;
  Build(store);
  GameData data;
  store.BuildIndustryWeights(data, store.GetCityInfo(true, ObjInfo(kCityFenholt)));
  // An empty map votes in no policy, so this is the baseline.
  store.BuildPolicyEffects(data, {});
  const std::map<int, XMLInfo> industries = store.GetTagsWithStatText("industry");
  EXPECT_GE(industries.size(), 4u);
  // Every weighted id must be an industry tag with a positive weight.
  for (const auto& [id, weight] : data.GetNormalisedWeights()) {
    EXPECT_EQ(industries.count(id), 1u) << id << " is weighted but no industry";
    EXPECT_GT(weight, 0.0f) << id;
  }
  const std::map<int, XMLInfo> effects = store.GetTagsWithStatText("cityXer");
  EXPECT_GE(effects.size(), 4u);
  EXPECT_EQ(data.m_policyEffects.size(), effects.size());  // policies act on effect tags only
  std::map<int, float> defaults;
  // Collects each effect tag's defaultXer; the baseline effects must differ from these.
  for (const auto& [id, tag] : effects) defaults[id] = tag.GetStat("defaultXer");
  EXPECT_NE(data.m_policyEffects, defaults);  // the standing policies change something
  EXPECT_FALSE(data.m_industryModifiers.empty());
  // Every policy, voted in at level 1, changes the effects or the industries.
  std::map<int, int> none;
  // Only tags with a mod, xer or industry entry under policyEffects count as policies here.
  for (const auto& [id, tag] : store.GetAllTags()) {
    if (ReadObjInfoList(tag, "policyEffects", "mod").empty() && ReadObjInfoList(tag, "policyEffects", "xer").empty() &&
        ReadObjInfoList(tag, "policyEffects", "industry").empty()) {
      continue;
    }
    SCOPED_TRACE(tag.GetName());
    GameData voted;
    // A fresh GameData for each policy voted at level 1, so no vote carries over. It must change
    // the effects or the industry modifiers relative to the baseline, and keep one effect per
    // effect tag.
    store.BuildPolicyEffects(voted, {{id, 1}});
    EXPECT_TRUE(voted.m_policyEffects != data.m_policyEffects || voted.m_industryModifiers != data.m_industryModifiers);
    EXPECT_EQ(voted.m_policyEffects.size(), effects.size());
  }
  EXPECT_EQ(ProblemLines(), Lines{});
}

// Reads the base currency file of the copied data folder; lines starting with # are comments.
TEST_F(ShippedContentTest, CurrencyLinesHaveTheirFourFields) {
  int currencies = 0;
  for (const std::string& line : ReadFileLines("data/currencyBase.txt", true)) {
    if (line[0] == '#') continue;
    SCOPED_TRACE(line);
    ++currencies;
    // Fields are counted from the end, so the last four are symbol, rate, decimals and direction,
    // and commas earlier in the line do not shift them. "FH,Fenholt Mark, mk,1,2,1" has six
    // fields: symbol " mk", rate 1, 2 decimals, direction 1.
    const Lines fields = SplitString(line, ",");
    ASSERT_GE(fields.size(), 4u);
    const std::size_t n = fields.size();
    EXPECT_FALSE(fields[n - 4].empty());                      // symbol
    EXPECT_GT(StringToFloat(fields[n - 3]), 0.0f);            // rate
    EXPECT_GE(StringToInt(fields[n - 2] + " "), 0);           // decimals
    // The direction must be 1 or −1.
    EXPECT_EQ(std::abs(StringToInt(fields[n - 1])), 1);       // direction
  }
  // At least three currency lines besides comments.
  EXPECT_GE(currencies, 3);
}

TEST_F(ShippedContentTest, EnglishHoldsEveryTextKeyOnceAndOtherLanguagesNameEveryRecord) {
  XMLSheets store;
  Build(store);
  // A translation key defined twice logs an overwriting warning during the build. TakeLines also
  // drains the build log, so the ProblemLines call below sees only lines logged by the Translate
  // calls.
  EXPECT_FALSE(HasLineStartingWith(TakeLines(), "WARNING: Translation overwriting"));
  for (const auto& [key, text] : store.GetTranslations()) {
    // Groups hold entries and no text of their own; every entry has a text.
    if (text.empty()) continue;
    // No text may contain a tab.
    EXPECT_EQ(text.find('\t'), std::string::npos) << key;
  }
  // The texts the game's code asks for so far.
  const Lines keys = {"languageName", "allergic", "allergicShort", "hate", "hateShort", "dislike", "dislikeShort",
                      "neutral", "neutralShort", "like", "likeShort", "love", "loveShort", "addicted",
                      "addictedShort", "ageDisplay", "timeYearsTranslate", "timeMonthsTranslate",
                      "timeHoursTranslate", "lifetimeSymbol", "maleTitle", "femaleTitle", "january", "december",
                      "januaryShort", "decemberShort", "baby", "child", "adultYoung", "adultOld", "senior",
                      "ancient", "xpContributionTip", "actionRemovedNoHours", "notEnoughHoursMonth",
                      "babyHelpless", "alreadyQueuedPerson", "alreadyQueuedAnyone", "cannotAfford",
                      "cannotAffordDebtAdded"};
  for (const std::string& key : keys) EXPECT_FALSE(store.Translate(key).empty()) << key;
  // Translate with name/value pairs replaces each placeholder word: YEARS with 17 and MONTHS with
  // 11.
  EXPECT_EQ(store.Translate("ageDisplay", "YEARS", "17", "MONTHS", "11"), "17 years, 11 months");
  EXPECT_EQ(ProblemLines(), Lines{});

  // Record names are English in the game's data; every other language folder
  // renames every record in its own data sheets.
  for (const std::string& language : ListFolderEntries(kModsLanguagesFolder)) {
    if (language == "en") continue;
    SCOPED_TRACE(language);
    // Both stores are built afresh for each language. Every record id the English build knows must
    // have a non-empty name in the translated build.
    XMLSheets english;
    Build(english, "en");
    XMLSheets translated;
    Build(translated, language);
    for (const auto& [id, info] : english.GetAllAvailableData()) {
      const std::string name = translated.GetAvailableData(ObjInfo(id)).GetName();
      EXPECT_FALSE(name.empty()) << id;
    }
    // Covers both builds of this language, since nothing drained the log after them.
    EXPECT_EQ(ProblemLines(), Lines{});
  }
}

// Turns on one mod through the active-mod list and compares the result with a build that has none.
TEST_F(ShippedContentTest, TheExampleModChangesOneRecordAndAddsOne) {
  WriteTextFile(kModsActivePath, "fenholtSeafood\n");
  XMLSheets store;
  Build(store);
  EXPECT_EQ(ProblemLines(), Lines{});
  XMLSheets plain;
  // The active list is read when a store is built, so it is emptied before the plain build.
  WriteTextFile(kModsActivePath, "");
  Build(plain);
  // The mod adds exactly one record.
  EXPECT_EQ(store.GetAllAvailableData().size(), plain.GetAllAvailableData().size() + 1);
  EXPECT_EQ(plain.GetWareInfo(true, ObjInfo(20101)).GetFloat("shop", "money"), -650.0f);
  // The mod changes record 20101's shop money from −650 to −780.
  EXPECT_EQ(store.GetWareInfo(true, ObjInfo(20101)).GetFloat("shop", "money"), -780.0f);
  EXPECT_EQ(store.GetWareInfo(true, ObjInfo(20101)).GetName(), "Smoked eel");  // the rest stays
  // Record 20104 is the one the mod adds, checked by its name.
  EXPECT_EQ(store.GetWareInfo(true, ObjInfo(20104)).GetName(), "Pickled samphire");
  EXPECT_EQ(ProblemLines(), Lines{});
}

TEST_F(ShippedContentTest, KeyMapListsEveryBindableActionWithAKnownDefault) {
  XMLSheets store;
  // The key map needs no build: a default-constructed store already hands out the document.
  const tinyxml2::XMLDocument* keyMap = store.GetKeyMapDoc();
  ASSERT_NE(keyMap->RootElement(), nullptr);
  const tinyxml2::XMLElement* bindings = keyMap->RootElement()->FirstChildElement("keyBindings");
  ASSERT_NE(bindings, nullptr);
  std::set<std::string> actions;
  for (const tinyxml2::XMLElement* e = bindings->FirstChildElement(); e; e = e->NextSiblingElement()) {
    // Each binding must hold a default key text, and no action may appear twice.
    EXPECT_FALSE(ReadElementText(e).empty()) << e->Name();
    EXPECT_TRUE(actions.insert(e->Name()).second) << e->Name() << " twice";
  }
  // These actions must be among the bindings.
  for (const char* action : {"keySpeedUp", "keySpeedDown", "keySelectCharNext", "keySelectCharPrev", "keyQuickSave",
                             "keySelectChar1", "keySelectChar9", "keyScrollUp", "keyOpenInfluenceWindow"}) {
    EXPECT_EQ(actions.count(action), 1u) << action;
  }
  // keySpeedUp defaults to PLUS.
  EXPECT_STREQ(bindings->FirstChildElement("keySpeedUp")->GetText(), "PLUS");
}

}  // namespace
