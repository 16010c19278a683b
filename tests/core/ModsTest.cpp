// Mods: which folders load, how their records patch the game's, and how
// single files resolve through them.
#include <gtest/gtest.h>
#include <tinyxml2.h>
#include <unistd.h>

#include <boost/archive/text_oarchive.hpp>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "core/ModFiles.h"
#include "core/OptionsData.h"
#include "core/XMLSheets.h"
#include "core/XmlValue.h"
#include "tests/core/DataStoreFixture.h"
#include "world/MapClass.h"

namespace {

namespace fs = boost::filesystem;
using Lines = std::vector<std::string>;

// Adds to the data-store fixture a few readers for the built records and the default options that
// every build is given.
class ModsTest : public DataStoreFixtureTest {
 protected:
  // Gives the ids of a section's entries under the key, in their order in the merged record, so
  // the tests can check both merge order and replace.
  std::vector<int> ListIds(const XMLInfo& info, const std::string& section, const std::string& key) {
    std::vector<int> ids;
    for (const ObjInfo& entry : ReadObjInfoList(info, section, key)) ids.push_back(entry.a_objInfoID);
    return ids;
  }
  // Gives the folder names alone, dropping the paths that FindActiveModFolders pairs with them.
  std::vector<std::string> Names(const std::vector<std::pair<std::string, std::string>>& folders) {
    std::vector<std::string> names;
    for (const auto& entry : folders) names.push_back(entry.first);
    return names;
  }
  // The absolute path of modsLocal in the test's working folder, as it appears in log lines and in
  // returned folder paths.
  std::string Local() { return (fs::current_path() / "modsLocal").string(); }
  OptionsData m_options;
};

TEST_F(ModsTest, ModRecordsPatchAddAndReplaceInLoadOrder) {
  // cityPack (a city mod) loads before the others whatever its place in the list.
  SetActiveMods("general\nlater\ncityPack\nnoType\noddType\n\nmissing\n");
  XMLSheets store;
  // City id 0 names no city, so only the mods in the active list are loaded.
  store.BuildWithMods(m_options, 0, nullptr);
  // The log is taken once here so that several checks can read the same lines.
  const Lines lines = TakeLines();

  const XMLInfo eel = store.GetWareInfo(true, ObjInfo(101));
  EXPECT_EQ(eel.GetStat("price"), 350.0f);           // attributes: the mod loaded last wins
  EXPECT_EQ(eel.GetStat("cityPrice"), 1.0f);         // added by the city mod, kept by the rest
  EXPECT_EQ(eel.GetStat("weight"), 2.0f);            // a child element without replace: the first stays
  EXPECT_EQ(ListIds(eel, "tags", "consumption"), (std::vector<int>{403, 404}));  // replace="1" drops the game's
  EXPECT_EQ(eel.GetImage("icon"), "ModEel");         // a new section is added whole
  EXPECT_EQ(eel.GetText("note", "x"), "");           // sections before the id are not merged
  EXPECT_EQ(eel.GetName(), "Smoked eel");

  EXPECT_EQ(store.GetWareInfo(true, ObjInfo(110)).GetName(), "Eel pie");         // a record of the mod's own
  EXPECT_EQ(store.GetWareInfo(true, ObjInfo(111)).GetName(), "Mod without a type");
  EXPECT_EQ(store.GetWareInfo(false, ObjInfo(112)).GetObjInfoID(), 0);           // type not accepted
  EXPECT_EQ(store.GetWareInfo(true, ObjInfo(102)).GetName(), "Restored boot");   // inactive in the game: added
  EXPECT_EQ(store.GetWareInfo(true, ObjInfo(103)).GetName(), "Reed basket");     // inactive patches do nothing
  EXPECT_EQ(store.GetSiteInfo(true, ObjInfo(201)).GetName(), "Fish market");     // another kind's id: skipped
  EXPECT_TRUE(HasLine(lines, "ERROR: Mod record id belongs to a record of another kind, record skipped: 201"));
  // The mods' own records add no duplicate warnings; the two warnings come from the game's sheets.
  EXPECT_TRUE(store.GetDuplicateWarnings().size() == 2u);  // only the game's own duplicates

  // The order of these lines is the load order: the city mod first, then the rest in list order.
  EXPECT_EQ(LinesStartingWith(lines, "Adding mod folder: "),
            (Lines{"Adding mod folder: cityPack", "Adding mod folder: general", "Adding mod folder: later",
                   "Adding mod folder: noType"}));
  // Folder paths are absolute and end in a slash.
  EXPECT_TRUE(HasLine(lines, "Mod folder path: " + Local() + "/general/"));
}

// With only general active, the whole game sheet that a mod patched is written under modOutput as
// <patched id>.xml. It keeps general's price of 300 and also holds the records the mod did not
// touch.
TEST_F(ModsTest, PatchedSheetsAreWrittenToModOutputByRecordId) {
  SetActiveMods("general\n");
  XMLSheets store;
  store.BuildWithMods(m_options, 0, nullptr);
  tinyxml2::XMLDocument dumped;
  ASSERT_EQ(dumped.LoadFile("modOutput/101.xml"), tinyxml2::XML_SUCCESS);
  // The whole patched sheet of the game, other records included.
  const tinyxml2::XMLElement* first = FindRecordElement("ware", "id", &dumped, 101);
  ASSERT_NE(first, nullptr);
  EXPECT_STREQ(first->FirstChildElement("stats")->Attribute("price"), "300");
  EXPECT_NE(FindRecordElement("ware", "id", &dumped, 103), nullptr);
  // Records that mods add, whether new ids like 110 or ids the game has inactive like 102, write
  // no file.
  EXPECT_FALSE(fs::exists("modOutput/110.xml"));  // added records patch nothing
  EXPECT_FALSE(fs::exists("modOutput/102.xml"));
}

TEST_F(ModsTest, ReplaceKeepsOnlyTheReplacingEntryAndTheOnesAfterIt) {
  // Mod entries before the replacing one are removed with the game's.
  fs::create_directories("modsLocal/lists/data/wares");
  // The game's entries and the mod's entry 405, which comes before the replacing 406, are all
  // removed, while 407 after it is kept.
  WriteTextFile("modsLocal/lists/data/wares/lists.xml", R"(<wares><ware><id>101</id><stats active="1"/>
      <tags><consumption id="405"/><consumption id="406" replace="1"/><consumption id="407"/></tags></ware></wares>)");
  SetActiveMods("lists\n");
  XMLSheets store;
  store.BuildWithMods(m_options, 0, nullptr);
  EXPECT_EQ(ListIds(store.GetWareInfo(true, ObjInfo(101)), "tags", "consumption"), (std::vector<int>{406, 407}));
}

// When one mod sheet lists id 120 twice, the first record is kept, so its name stays "First", and
// the second is skipped with an error.
TEST_F(ModsTest, ASheetRepeatingItsOwnNewIdIsNotMergedIntoItself) {
  fs::create_directories("modsLocal/twice/data/wares");
  WriteTextFile("modsLocal/twice/data/wares/twice.xml", R"(<wares>
      <ware><id>120</id><stats active="1" price="1"><weight>1</weight></stats><desc name="First"/></ware>
      <ware><id>120</id><stats active="1" price="2"><weight>2</weight></stats></ware></wares>)");
  SetActiveMods("twice\n");
  XMLSheets store;
  store.BuildWithMods(m_options, 0, nullptr);
  EXPECT_EQ(store.GetWareInfo(true, ObjInfo(120)).GetName(), "First");
  EXPECT_TRUE(HasLine(TakeLines(), "ERROR: Mod sheet repeats an id of its own, record skipped: 120"));
}

TEST_F(ModsTest, LanguageFolderSheetsPatchAsAModAndModsHaveLanguageVersions) {
  SetActiveMods("general\n");
  // The language folder's sheets patch the records as a mod would, and each active mod's language
  // copy is read from modsLanguages/<language>/modsLocal/<mod>/.
  m_options.a_languageFolder = "de";
  XMLSheets store;
  store.BuildWithMods(m_options, 0, nullptr);
  const Lines lines = TakeLines();
  EXPECT_EQ(store.GetWareInfo(true, ObjInfo(101)).GetName(), "Räucheraal");
  EXPECT_EQ(store.GetWareInfo(true, ObjInfo(110)).GetName(), "Aalpastete");
  EXPECT_TRUE(HasLine(lines, "Adding languages path: modsLanguages/de/"));
  EXPECT_TRUE(HasLine(lines, "languageModLocalPath: " + fs::current_path().string() +
                                 "/modsLanguages/de/modsLocal/general/"));

  // The language folder's own patches are not written to modOutput.
  fs::remove_all("modOutput");
  // With no active mods the language patches still apply, but nothing is written and modOutput is
  // not created at all.
  SetActiveMods("");
  XMLSheets languageOnly;
  languageOnly.BuildWithMods(m_options, 0, nullptr);
  EXPECT_EQ(languageOnly.GetWareInfo(true, ObjInfo(101)).GetName(), "Räucheraal");
  EXPECT_FALSE(fs::exists("modOutput"));
}

TEST_F(ModsTest, CityModFoldersLoadWithoutBeingActive) {
  XMLSheets store;
  // City 501 loads the cityPack folder even though no mod list names it, and the price becomes 275
  // instead of the game's 250.
  store.BuildWithMods(m_options, 501, nullptr);
  EXPECT_EQ(store.GetWareInfo(true, ObjInfo(101)).GetStat("price"), 275.0f);
  XMLSheets noCity;
  noCity.BuildWithMods(m_options, 0, nullptr);
  EXPECT_EQ(noCity.GetWareInfo(true, ObjInfo(101)).GetStat("price"), 250.0f);
}

TEST_F(ModsTest, AnActiveModTheCityAlsoNamesLoadsOnce) {
  // cityPack is a city mod and city 501 names it: two passes of the build meet it.
  WriteTextFile("modsLocal/cityPack/data/wares/city.xml", R"(<wares><ware><id>101</id><stats active="1" price="275"/>
      <tags><consumption id="408"/></tags></ware></wares>)");
  SetActiveMods("cityPack\n");
  XMLSheets store;
  store.BuildWithMods(m_options, 501, nullptr);
  // The game's 401 and 402 are followed by 408 once, so the city pass meets cityPack again but
  // does not load it twice.
  EXPECT_EQ(ListIds(store.GetWareInfo(true, ObjInfo(101)), "tags", "consumption"), (std::vector<int>{401, 402, 408}));
  const Lines lines = TakeLines();
  EXPECT_EQ(LinesStartingWith(lines, "Adding mod folder: "), Lines{"Adding mod folder: cityPack"});
  EXPECT_TRUE(HasLine(lines, "Mod folder already loaded, skipping: cityPack"));
}

TEST_F(ModsTest, ActiveFoldersByTypeAndPlace) {
  const Lines mods = {"general", "later", "cityPack", "noType", "oddType", "missing"};
  const struct {
    Lines types;
    Lines expected;
  } cases[] = {
      {{"modTypeCities"}, {"cityPack"}},
      {{"", "modTypeGeneral", "modTypeCountry", "modTypeGameplay"}, {"general", "later", "noType"}},
      {{}, {"general", "later", "cityPack", "noType", "oddType"}},
      {{"modTypeGameplay"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.types.empty() ? std::string("any type") : c.types.front());
    // An empty type list accepts every folder that exists, and the listed types admit noType
    // through the "" entry but leave out oddType. The result keeps the order of the mod list and
    // drops missing folders.
    EXPECT_EQ(Names(FindActiveModFolders(Local(), c.types, mods)), c.expected);
  }
  EXPECT_EQ(TakeLines(), Lines{});  // missing folders are skipped silently
}

TEST_F(ModsTest, AModInBothPlacesLoadsOnceFromItsLocalFolder) {
  const std::string workshop = (fs::current_path() / "workshop").string();
  fs::create_directories(workshop + "/general/data/wares");
  fs::create_directories(workshop + "/steamOnly/data/wares");
  WriteTextFile(workshop + "/general/modType.txt", "modTypeGeneral");
  WriteTextFile(workshop + "/general/data/wares/steam.xml",
                R"(<wares><ware><id>101</id><stats active="1"/><tags><consumption id="409"/></tags></ware></wares>)");
  WriteTextFile(workshop + "/steamOnly/data/wares/steam.xml",
                R"(<wares><ware><id>130</id><stats active="1"/><desc name="From the Workshop"/></ware></wares>)");
  // The Workshop path is taken from this file, which makes the mods under workshop visible to the
  // lookups.
  WriteTextFile(kModWorkshopPathFile, workshop + "\n");

  // general appears twice in the list and in both places, yet it is returned once, from modsLocal,
  // while steamOnly comes only from the Workshop.
  const auto folders = FindActiveModFolders(Local(), {}, {"general", "steamOnly", "general"});
  ASSERT_EQ(folders.size(), 2u);
  EXPECT_EQ(folders[0], std::make_pair(std::string("steamOnly"), workshop + "/steamOnly/"));
  EXPECT_EQ(folders[1], std::make_pair(std::string("general"), Local() + "/general/"));

  SetActiveMods("general\nsteamOnly\ngeneral\n");
  XMLSheets store;
  store.BuildWithMods(m_options, 0, nullptr);
  EXPECT_EQ(store.GetWareInfo(true, ObjInfo(130)).GetName(), "From the Workshop");
  // One load of general: its list entries are not doubled, and the Workshop copy is not used.
  EXPECT_EQ(ListIds(store.GetWareInfo(true, ObjInfo(101)), "tags", "consumption"), (std::vector<int>{403, 404}));
}

TEST_F(ModsTest, NamesThatLeaveTheirFolderAreRejectedAndLoadingGoesOn) {
  const std::string outside = (fs::current_path() / "outside").string();
  fs::create_directories(outside + "/data/wares");
  WriteTextFile(outside + "/data/wares/evil.xml",
                R"(<wares><ware><id>666</id><stats active="1"/></ware></wares>)");
  // A folder name that is plain but links outside modsLocal is caught only after the path is
  // resolved, and the error shows the resolved path.
  fs::create_symlink(outside, "modsLocal/linked");
  fs::create_directories("modsLanguages/de/modsLocal");
  // Each bad entry is rejected and logged, and loading goes on with the rest, so noType's record
  // 111 still loads.
  SetActiveMods("../outside\n" + outside + "\nlinked\n..\nnoType\n");
  // The language folder goes through the same name check; once it is rejected, no language path is
  // added.
  m_options.a_languageFolder = "../outside";
  XMLSheets store;
  store.BuildWithMods(m_options, 0, nullptr);
  const Lines lines = TakeLines();
  EXPECT_EQ(store.GetWareInfo(false, ObjInfo(666)).GetObjInfoID(), 0);
  EXPECT_EQ(store.GetWareInfo(true, ObjInfo(111)).GetName(), "Mod without a type");  // the good one still loads
  EXPECT_TRUE(HasLine(lines, "ERROR: Rejected mod folder name, not a plain folder name: ../outside"));
  EXPECT_TRUE(HasLine(lines, "ERROR: Rejected mod folder name, not a plain folder name: " + outside));
  EXPECT_TRUE(HasLine(lines, "ERROR: Rejected mod folder name, not a plain folder name: .."));
  EXPECT_TRUE(HasLine(lines, "ERROR: Rejected mod folder outside " + Local() + ": " + Local() + "/linked/"));
  EXPECT_TRUE(HasLineStartingWith(lines, "ERROR: Rejected language folder name, not a plain name inside "));
  EXPECT_FALSE(HasLineStartingWith(lines, "Adding languages path"));

  const struct {
    const char* name;
    bool plain;
  } names[] = {{"general", true}, {"zh_CN", true}, {"", false}, {".", false}, {"..", false},
               {"a/b", false},    {"a\\b", false}, {"/etc", false}, {"..a", true}};
  // Empty, ".", "..", any name with a slash or a backslash, and an absolute path are rejected.
  // "..a" passes, since only the exact dot names are refused.
  for (const auto& c : names) EXPECT_EQ(IsPlainName(c.name), c.plain) << c.name;
}

TEST_F(ModsTest, SingleFilesComeFromTheGameFirstThenTheFirstListedMod) {
  for (const char* mod : {"later", "general"}) {
    fs::create_directories(std::string("modsLocal/") + mod + "/data/cities");
    WriteTextFile(std::string("modsLocal/") + mod + "/data/cities/streets.txt", mod);
    WriteTextFile(std::string("modsLocal/") + mod + "/data/cities/cities.xml", mod);
  }
  SetActiveMods("later\ngeneral\n");
  // The game's own copy comes first: data/cities/cities.xml is used even though both mods have
  // one.
  EXPECT_EQ(ResolveModFile("cities.xml", "data", "cities", true), "data/cities/cities.xml");
  EXPECT_EQ(TakeLines(), Lines{});
  // A file missing from the game comes from the first listed mod that has it, here later, and that
  // lookup is logged.
  EXPECT_EQ(ResolveModFile("streets.txt", "data", "cities", true), "modsLocal/later/data/cities/streets.txt");
  EXPECT_EQ(TakeLines(), Lines{"File exists in mod folder, loading: modsLocal/later/data/cities/streets.txt"});
  // When the last argument is false, mods are not searched, so a file found only in a mod gives
  // "".
  EXPECT_EQ(ResolveModFile("streets.txt", "data", "cities", false), "");
  // An empty subfolder looks directly in the top folder, giving data/currencyBase.txt.
  EXPECT_EQ(ResolveModFile("currencyBase.txt", "data", "", true), "data/currencyBase.txt");
  EXPECT_EQ(ResolveModFile("nowhere.txt", "data", "cities", true), "");
  EXPECT_EQ(ResolveModFile("", "data", "cities", true), "");
  EXPECT_EQ(TakeLines(), Lines{});  // with no Workshop folder known, nothing is tried there
  // A name that holds a path is refused and logged before anything is looked up.
  EXPECT_EQ(ResolveModFile("../wares/wares.xml", "data", "cities", true), "");
  EXPECT_EQ(TakeLines(), Lines{"ERROR: Rejected file name, not a plain file name: ../wares/wares.xml"});

  // Looks in the root of the named mod folder. A missing mod, or a name such as "..", gives "".
  EXPECT_EQ(ResolveModFolderFile("modType.txt", "general"), "modsLocal/general/modType.txt");
  EXPECT_EQ(ResolveModFolderFile("modType.txt", "missing"), "");
  EXPECT_EQ(ResolveModFolderFile("modType.txt", ".."), "");
}

TEST_F(ModsTest, WorkshopFilesComeAfterTheLocalCopyOfTheSameMod) {
  const std::string workshop = (fs::current_path() / "workshop").string();
  fs::create_directories(workshop + "/general/data/cities");
  fs::create_directories(workshop + "/steamOnly/data/cities");
  WriteTextFile(workshop + "/general/data/cities/streets.txt", "steam");
  WriteTextFile(workshop + "/steamOnly/data/cities/streets.txt", "steam");
  WriteTextFile(kModWorkshopPathFile, workshop);
  fs::create_directories("modsLocal/general/data/cities");
  WriteTextFile("modsLocal/general/data/cities/streets.txt", "local");
  SetActiveMods("steamOnly\ngeneral\n");
  // steamOnly comes first in the list and exists only in the Workshop, so its Workshop copy is
  // used and the steam-folder line is logged.
  EXPECT_EQ(ResolveModFile("streets.txt", "data", "cities", true), workshop + "/steamOnly/data/cities/streets.txt");
  EXPECT_EQ(TakeLines(), Lines{"File exists in steam folder, loading: " + workshop + "/steamOnly/data/cities/streets.txt"});
  SetActiveMods("general\nsteamOnly\n");
  // With general listed first, its local copy is used and the Workshop copy of general is passed
  // over.
  EXPECT_EQ(ResolveModFile("streets.txt", "data", "cities", true), "modsLocal/general/data/cities/streets.txt");
  EXPECT_EQ(ResolveModFolderFile("streets.txt", "steamOnly"), "");  // the file must sit in the mod folder itself
  WriteTextFile(workshop + "/steamOnly/modInfo.txt", "x");
  EXPECT_EQ(ResolveModFolderFile("modInfo.txt", "steamOnly"), workshop + "/steamOnly/modInfo.txt");
}

// GetWorkshopContentPath climbs from the given folder to a parent named steamapps and returns the
// Workshop content folder under it. The climb is limited: seven levels below steamapps is too deep
// and gives "".
TEST_F(ModsTest, WorkshopFolderIsFoundByClimbingToSteamapps) {
  const fs::path root = fs::current_path();
  fs::create_directories(root / "steamapps/common/Quillmarsh/bin");
  const std::string content = (root / "steamapps/workshop/content/0").string();
  EXPECT_EQ(GetWorkshopContentPath((root / "steamapps/common/Quillmarsh").string()), content);
  EXPECT_EQ(GetWorkshopContentPath((root / "steamapps/common/Quillmarsh/bin").string()), content);
  EXPECT_EQ(GetWorkshopContentPath((root / "a/b/c/d/e/f/g").string()), "");
  EXPECT_EQ(GetWorkshopContentPath((root / "steamapps/1/2/3/4/5/6/7").string()), "");  // too deep

  // Without the path file, the result is "" and nothing is logged. With a file naming a missing
  // folder, a warning is logged, after the leading empty line is passed over; a folder that exists
  // is returned.
  EXPECT_EQ(GetCustomWorkshopPath(), "");
  EXPECT_EQ(TakeLines(), Lines{});
  WriteTextFile(kModWorkshopPathFile, "\n" + (root / "missing").string() + "\n");
  EXPECT_EQ(GetCustomWorkshopPath(), "");
  EXPECT_EQ(TakeLines(), Lines{"WARNING: Could not find custom steam workshop path"});
  WriteTextFile(kModWorkshopPathFile, root.string());
  EXPECT_EQ(GetCustomWorkshopPath(), root.string());

  // Moving the working folder under steamapps makes the result the content folder found by
  // climbing, not the test root named in the file.
  fs::current_path(root / "steamapps/common/Quillmarsh");
  EXPECT_EQ(GetCustomWorkshopPath(), content);
  // Returns to the test folder so the fixture's later steps and cleanup run where they began.
  fs::current_path(root);
}

// A layer written the way the game writes city files.
void WriteLayer(const std::string& path, int columns, int rows, std::vector<int> values) {
  MapClass layer;
  layer.m_size = {columns, rows};
  layer.m_values = std::move(values);
  // The range fields are saved with the layer, and the test checks that rangeMax comes back as 2.
  layer.rangeMax = 2;
  layer.rangeMin = 0;
  std::ofstream out(path);
  boost::archive::text_oarchive archive(out);
  archive << layer;
}

// City 501's record names a file for each layer key. Each load that fails must leave the layer's
// values as they were and log why, and a file that cannot be read must never throw out of
// LoadCityMapFile.
TEST_F(ModsTest, CityLayersLoadThroughModsAndBrokenFilesLeaveTheLayerAlone) {
  WriteLayer("data/cities/testRoads.txt", 3, 2, {0, 1, 2, 2, 1, 0});
  fs::create_directories("modsLocal/cityPack/data/cities");
  WriteLayer("modsLocal/cityPack/data/cities/modTransit.txt", 1, 1, {2});
  WriteTextFile("data/cities/brokenLayer.txt", "22 serialization::archive 19 0 0 0 3 x");
  WriteLayer("data/cities/unevenLayer.txt", 3, 3, {1, 2});
  // Four billion values in a file of a few bytes: refused before any is made.
  WriteTextFile("data/cities/hugeLayer.txt", "22 serialization::archive 18 0 0 0 3 2 2 0 4000000000 0 1 2");
  // Six values padded to a megabyte: more than a map of six tiles can hold.
  WriteTextFile("data/cities/paddedLayer.txt",
                "22 serialization::archive 18 0 0 0 3 2 2 0 6 0 1 2 2 1 0" + std::string(1024 * 1024, ' '));
  SetActiveMods("cityPack\n");
  XMLSheets store;
  store.InitAllAvailableData(m_options);
  const XMLInfo city = store.GetCityInfo(true, ObjInfo(501));
  // Drops the build's log lines, so only the layer loads are checked.
  TakeLines();

  MapClass roads;
  // The file is in the game's data/cities folder and its 3 by 2 size matches the map, so the six
  // values and the range load.
  LoadCityMapFile("roads", city, roads, v2i(3, 2));
  EXPECT_EQ(roads.m_size.x, 3);
  EXPECT_EQ(roads.m_size.y, 2);
  EXPECT_EQ(roads.m_values, (std::vector<int>{0, 1, 2, 2, 1, 0}));
  EXPECT_EQ(roads.rangeMax, 2);

  MapClass transit;
  // The file is only in cityPack, so it is found through the mod and the lookup is logged.
  LoadCityMapFile("pt", city, transit, v2i(1, 1));
  EXPECT_EQ(transit.m_values, std::vector<int>{2});
  EXPECT_EQ(TakeLines(), Lines{"File exists in mod folder, loading: modsLocal/cityPack/data/cities/modTransit.txt"});

  const struct {
    const char* key;
    v2i mapSize;
    Lines log;
  } failures[] = {
      {"water", {3, 2}, {"File could not be found in base game, modsLocal or Steam workshop folder, ignoring: noWater.txt"}},
      {"density",
       {3, 2},
       {"ERROR: Rejected file name, not a plain file name: ../escape.txt",
        "File could not be found in base game, modsLocal or Steam workshop folder, ignoring: ../escape.txt"}},
      {"missingKey", {3, 2}, {"File could not be found in base game, modsLocal or Steam workshop folder, ignoring: "}},
      {"uneven", {3, 3}, {"ERROR: City map file size does not match its values, ignoring: data/cities/unevenLayer.txt"}},
      // A well-formed layer of another map: transposed, and one column short.
      {"roads", {2, 3}, {"ERROR: City map file size does not match the map, ignoring: data/cities/testRoads.txt (3 x 2, map 2 x 3)"}},
      {"roads", {4, 2}, {"ERROR: City map file size does not match the map, ignoring: data/cities/testRoads.txt (3 x 2, map 4 x 2)"}},
  };
  for (const auto& c : failures) {
    SCOPED_TRACE(c.key);
    // Each case starts from a copy of the loaded roads layer, so an unchanged m_values shows that
    // the layer was left alone.
    MapClass layer = roads;
    LoadCityMapFile(c.key, city, layer, c.mapSize);
    EXPECT_EQ(layer.m_values, roads.m_values);
    EXPECT_EQ(TakeLines(), c.log);
  }
  MapClass layer = roads;
  // The file ends in "x" where a number is expected, and the read error is caught and logged with
  // a reason in parentheses.
  LoadCityMapFile("broken", city, layer, v2i(3, 2));  // nothing thrown
  EXPECT_EQ(layer.m_values, roads.m_values);
  EXPECT_TRUE(HasLineStartingWith(TakeLines(), "ERROR: City map file could not be read, ignoring: data/cities/brokenLayer.txt ("));
  // The 30 bytes that name a class by its id where an object begins.
  WriteTextFile("data/cities/brokenLayer.txt", "22 serialization::archive 18 1");
  LoadCityMapFile("broken", city, layer, v2i(3, 2));
  EXPECT_EQ(layer.m_values, roads.m_values);
  EXPECT_TRUE(HasLineStartingWith(TakeLines(),
                                  "ERROR: City map file could not be read, ignoring: data/cities/brokenLayer.txt ("));
  // The stated element count is refused before any storage is made for it, and the log shows the
  // count.
  LoadCityMapFile("huge", city, layer, v2i(3, 2));
  EXPECT_EQ(layer.m_values, roads.m_values);
  EXPECT_TRUE(HasLineStartingWith(
      TakeLines(), "ERROR: City map file could not be read, ignoring: data/cities/hugeLayer.txt (element count 4000000000"));
  // The file is larger than a layer for six tiles can be, so it is refused on its size.
  LoadCityMapFile("padded", city, layer, v2i(3, 2));
  EXPECT_EQ(layer.m_values, roads.m_values);
  EXPECT_TRUE(HasLineStartingWith(
      TakeLines(), "ERROR: City map file could not be read, ignoring: data/cities/paddedLayer.txt (larger than "));
}

}  // namespace
