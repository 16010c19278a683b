// Loading the game's data sheets into the store and looking records up.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <tinyxml2.h>

#include <map>
#include <string>
#include <vector>

#include "core/FolderListing.h"
#include "core/OptionsData.h"
#include "core/XMLSheets.h"
#include "tests/core/DataStoreFixture.h"

namespace {

using Lines = std::vector<std::string>;

// The base fixture supplies the sheet files under data and the captured log that these tests read
// through TakeLines.
class XMLSheetsTest : public DataStoreFixtureTest {
 protected:
  // Returns the ids of an index in ascending order, as std::map iterates its keys, so the
  // expectations do not depend on load order.
  std::vector<int> Ids(const std::map<int, XMLInfo>& index) {
    std::vector<int> ids;
    for (const auto& entry : index) ids.push_back(entry.first);
    return ids;
  }
  // Default options; only the currency test sets a language folder.
  OptionsData m_options;  // no language folder
};

TEST_F(XMLSheetsTest, IndexesActiveRecordsOfEachFolderOwnKindOnly) {
  XMLSheets store;
  // InitAllAvailableData reads every sheet folder and fills the index. Its log is taken once and
  // searched below.
  store.InitAllAvailableData(m_options);
  const Lines lines = TakeLines();

  // 102 is inactive, 150 is a site in the wares folder, 105 sits in a sheet that does not parse.
  EXPECT_EQ(Ids(store.GetAllAvailableData()), (std::vector<int>{101, 103, 104, 201, 401, 402, 501, 3000}));
  // The ware index holds only ware records. 150, a site placed in the wares folder, is in no index
  // at all.
  EXPECT_EQ(Ids(store.GetAllWares()), (std::vector<int>{101, 103, 104}));
  EXPECT_EQ(Ids(store.GetKindIndex(kKindSite)), (std::vector<int>{201}));
  // The logged size matches the eight ids above.
  EXPECT_TRUE(HasLine(lines, "Init AllAvailableDataSize: 8"));

  const XMLInfo eel = store.GetWareInfo(false, ObjInfo(101));
  EXPECT_EQ(eel.GetObjInfoID(), 101);
  EXPECT_EQ(eel.a_kind, "ware");
  // The index entry's ObjInfo is built from the id alone, so amount, probability and condition
  // keep ObjInfo's defaults.
  EXPECT_EQ(eel.a_objInfo, ObjInfo(101));  // index entries carry the defaults
  EXPECT_EQ(eel.GetName(), "Smoked eel");
  EXPECT_EQ(eel.GetStat("price"), 250.0f);

  // Duplicates: the first record loaded keeps the id, in its own kind or another.
  EXPECT_EQ(store.GetWareInfo(false, ObjInfo(103)).GetName(), "Reed basket");
  // 101 is already taken by a ware, so the site with that id was never indexed and the site lookup
  // finds nothing.
  EXPECT_EQ(store.GetSiteInfo(false, ObjInfo(101)).GetObjInfoID(), 0);
  // The warnings appear in the order the duplicates were met.
  EXPECT_EQ(store.GetDuplicateWarnings(), (Lines{"WARNING Duplicate detected 103", "WARNING Duplicate detected 101"}));
  EXPECT_FALSE(HasLineStartingWith(lines, "WARNING Duplicate"));  // listed, not logged

  // The broken sheet is reported and skipped; the files load in name order.
  EXPECT_TRUE(HasLineStartingWith(lines, "ERROR: Could not read xml file, skipping it: data/wares/broken.xml ("));
  // The broken sheet is announced as loading before its read fails, so it still appears in this
  // list.
  const Lines loading = LinesStartingWith(lines, "Loading doc: data/wares/");
  EXPECT_EQ(loading, (Lines{"Loading doc: data/wares/broken.xml", "Loading doc: data/wares/wares.xml",
                            "Loading doc: data/wares/wares_more.xml"}));
}

TEST_F(XMLSheetsTest, TypedLookupsLogTwoLinesOnlyWhenAskedToWarn) {
  XMLSheets store;
  store.InitAllAvailableData(m_options);
  // Discards the loading lines so that each case sees only its own.
  TakeLines();
  using Lookup = XMLInfo (XMLSheets::*)(bool, const ObjInfo&) const;
  const struct {
    Lookup lookup;
    int id;
    int found;
    const char* message;
  } cases[] = {
      {&XMLSheets::GetWareInfo, 101, 101, ""},
      {&XMLSheets::GetWareInfo, 201, 0, "ERROR: No WareInfo found"},  // a site's id is no ware
      {&XMLSheets::GetSiteInfo, 999, 0, "ERROR: No SiteInfo found"},
      {&XMLSheets::GetEduInfo, 999, 0, "ERROR: No EduInfo found"},
      {&XMLSheets::GetQuestInfo, 999, 0, "ERROR: No QuestInfo found"},
      {&XMLSheets::GetCityInfo, 501, 501, ""},
      {&XMLSheets::GetCityInfo, 999, 0, "ERROR: No CityInfo found"},
      {&XMLSheets::GetJobInfo, 999, 0, "ERROR: No JobInfo found"},
      {&XMLSheets::GetContractInfo, 999, 0, "ERROR: No ContractInfo found"},
      {&XMLSheets::GetActionInfo, 999, 0, "ERROR: No ActionInfo found"},
      {&XMLSheets::GetTagInfo, 3000, 3000, ""},
      {&XMLSheets::GetTagInfo, 0, 0, "ERROR: No TagInfo found"},
      {&XMLSheets::GetBusinessInfo, 999, 0, "ERROR: No BusinessInfo found"},
      {&XMLSheets::GetRestateInfo, 999, 0, "ERROR: No RestateInfo found"},
      {&XMLSheets::GetStatusInfo, 999, 0, "ERROR: No StatusInfo found"},
      {&XMLSheets::GetPassionInfo, 999, 0, "ERROR: No PassionInfo found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.message) + " " + std::to_string(c.id));
    ObjInfo key(c.id);
    key.a_amount = 5;  // only the id of the key counts
    key.a_probability = 0.5f;
    // The quiet call stays silent whether or not the id is found.
    const XMLInfo quiet = (store.*c.lookup)(false, key);
    EXPECT_EQ(quiet.GetObjInfoID(), c.found);
    EXPECT_EQ(TakeLines(), Lines{});
    const XMLInfo loud = (store.*c.lookup)(true, key);
    EXPECT_EQ(loud.GetObjInfoID(), c.found);
    if (c.found) {
      // A found record carries ObjInfo(id) with its defaults, not the key's amount 5 and
      // probability 0.5.
      EXPECT_EQ(loud.a_objInfo, ObjInfo(c.id));
      EXPECT_EQ(TakeLines(), Lines{});
    } else {
      // A miss returns an empty XMLInfo, with no document and no kind.
      EXPECT_EQ(loud.a_xmlDoc, nullptr);
      EXPECT_EQ(loud.a_kind, "");
      const std::string id = std::to_string(c.id);
      // A loud miss logs the generic line first, then the getter's own line, both ending in the
      // id.
      EXPECT_EQ(TakeLines(), (Lines{"ERROR: Product data not found: " + id, std::string(c.message) + ": " + id}));
    }
  }
}

TEST_F(XMLSheetsTest, AvailableDataOfAMissingIdAddsNoEmptyRecord) {
  XMLSheets store;
  store.InitAllAvailableData(m_options);
  TakeLines();
  // GetAvailableData looks across all kinds, so a site and a tag are both found by id.
  EXPECT_EQ(store.GetAvailableData(ObjInfo(201)).a_kind, "site");
  EXPECT_EQ(store.GetAvailableData(ObjInfo(3000)).a_kind, "tag");
  for (int call = 0; call < 2; ++call) {
    EXPECT_EQ(store.GetAvailableData(ObjInfo(777)).GetObjInfoID(), 0);
    EXPECT_EQ(TakeLines(), Lines{"ERROR: Available data not found: 777"});  // every time
  }
  // The miss leaves the index as it was: 777 is not added and the size stays at eight.
  EXPECT_EQ(store.GetAllAvailableData().count(777), 0u);
  EXPECT_EQ(store.GetAllAvailableData().size(), 8u);
}

TEST_F(XMLSheetsTest, GroupsAddTheirMembersWithMultipliedProbabilities) {
  namespace fs = boost::filesystem;
  // Tag 12 groups three wareReq members and a nested group 13. Tag 13's member 11 must not appear,
  // since groups are opened one level only. Tag 14 holds no wareReq at all.
  WriteTextFile("data/misc/groups.xml", R"(<tags>
      <tag><id>12</id><stats active="1"/><group>
        <wareReq id="8" prob="1"/><wareReq id="9" prob="0.4" amt="3"/><wareReq id="10" cond="2"/>
        <wareReqGroup id="13"/></group></tag>
      <tag><id>13</id><stats active="1"/><group><wareReq id="11"/></group></tag>
      <tag><id>14</id><stats active="1"/><group><other id="15"/></group></tag></tags>)");
  fs::create_directories("data/activities");
  // Activity 70 has two direct entries and three wareReqGroup references: 12 at 0.5, the
  // member-less 14, and 99, which is no tag. Its mine entries are not read by the default group
  // key.
  WriteTextFile("data/activities/a.xml", R"(<activities><activity><id>70</id><stats active="1"/><action>
      <wareReq id="7" prob="0.5"/><wareReq id="9" cond="2"/>
      <wareReqGroup id="12" prob="0.5"/><wareReqGroup id="14"/><wareReqGroup id="99"/>
      <mine id="16"/><mineSet id="12" prob="0.25"/></action></activity></activities>)");
  XMLSheets store;
  store.InitAllAvailableData(m_options);
  TakeLines();
  // Looked up loudly, but 70 exists, so this call adds no line.
  const XMLInfo action = store.GetActionInfo(true, ObjInfo(70));
  auto entries = [&](const std::vector<ObjInfo>& list) {
    std::vector<std::pair<int, float>> found;
    for (const ObjInfo& e : list) found.emplace_back(e.a_objInfoID, e.a_probability);
    return found;
  };
  using Entries = std::vector<std::pair<int, float>>;
  // The direct entries, then each group's members in order; groups are opened one level only.
  const std::vector<ObjInfo> list = store.GetObjInfoListWithGroups(action, 0, "action", "wareReq");
  // Each member's probability is its own times the group's: 1 x 0.5 = 0.5 for 8, 0.4 x 0.5 = 0.2
  // for 9, and the default 1 x 0.5 = 0.5 for 10.
  EXPECT_EQ(entries(list), (Entries{{7, 0.5f}, {9, 1.0f}, {8, 0.5f}, {9, 0.2f}, {10, 0.5f}}));
  EXPECT_EQ(list[3].a_amount, 3);  // amounts stay
  // A group id that is no tag is reported by the tag lookup and adds nothing.
  EXPECT_EQ(TakeLines(), (Lines{"ERROR: Product data not found: 99", "ERROR: No TagInfo found: 99"}));
  // A condition filters the direct entries and the members, not the groups.
  EXPECT_EQ(entries(store.GetObjInfoListWithGroups(action, 2, "action", "wareReq")), (Entries{{9, 1.0f}, {10, 0.5f}}));
  // An explicit group key; the members are still read under the key.
  EXPECT_EQ(entries(store.GetObjInfoListWithGroups(action, 0, "action", "wareReq", "mineSet")),
            (Entries{{7, 0.5f}, {9, 1.0f}, {8, 0.25f}, {9, 0.1f}, {10, 0.25f}}));
  // Discards whatever the calls above logged.
  TakeLines();
}

TEST_F(XMLSheetsTest, TagsByStatValueAndByStatText) {
  XMLSheets store;
  store.InitAllAvailableData(m_options);
  // The stat value is matched against each tag's salesTax; 402 matches 2 through its child
  // element.
  EXPECT_EQ(Ids(store.GetTagsWithStat(1, "salesTax")), std::vector<int>{401});
  EXPECT_EQ(Ids(store.GetTagsWithStat(2, "salesTax")), std::vector<int>{402});  // child element form
  EXPECT_EQ(Ids(store.GetTagsWithStat(0, "salesTax")), std::vector<int>{3000});
  // meetPeople matches only 401.
  EXPECT_EQ(Ids(store.GetTagsWithStatText("meetPeople")), std::vector<int>{401});
  // The text form lists 401 and 402 but not 3000, which matched value 0 above.
  EXPECT_EQ(Ids(store.GetTagsWithStatText("salesTax")), (std::vector<int>{401, 402}));
}

TEST_F(XMLSheetsTest, CurrencyFileHoldsBaseLinesThenModLinesAndIsRebuiltEachTime) {
  // The general mod is active, so its currency lines follow the base lines.
  SetActiveMods("general\n");
  m_options.a_languageFolder = "de";  // its own currency lines do not stay
  const Lines expected = {"# code, name, symbol, rate, decimals, direction", "US,US Dollar,$,1,2,-1",
                          "MR,Marsh Reed, reeds,1,0,1", "GB,Pound,£,1,2,-1"};
  // Building twice and getting the same four lines both times shows the file is rewritten on each
  // build, not appended to.
  for (int build = 0; build < 2; ++build) {
    XMLSheets store;
    store.BuildWithMods(m_options, 0, nullptr);
    EXPECT_EQ(ReadFileLines(kCurrencyPath, false), expected);
  }
  // The log names the base currency file that was read.
  EXPECT_TRUE(HasLine(TakeLines(), "currencyPath: data/currencyBase.txt"));
}

TEST_F(XMLSheetsTest, KeyMapDocumentIsLoadedByTheConstructor) {
  WriteTextFile(kKeyMapPath, "<keyMap><keyBindings><keyQuickSave>F5</keyQuickSave></keyBindings></keyMap>");
  XMLSheets store;
  // The constructor alone loads the key map; neither InitAllAvailableData nor a build has run.
  ASSERT_NE(store.GetKeyMapDoc()->RootElement(), nullptr);
  EXPECT_STREQ(store.GetKeyMapDoc()->RootElement()->FirstChildElement("keyBindings")->FirstChildElement()->GetText(),
               "F5");
  EXPECT_TRUE(store.GetAllAvailableData().empty());  // nothing else until built
}

TEST_F(XMLSheetsTest, ListingMatchesTheLastThreeCharactersOfEachPath) {
  namespace fs = boost::filesystem;
  // A folder named like a sheet, to check that only files are listed.
  fs::create_directories("listing/sub.xml");
  fs::create_directories("listing/inner");
  // The files are written in no particular order, yet the expected lists are in name order. The
  // file inside inner is not expected, since only the top level is listed.
  for (const char* name : {"b.xml", "a.xml", "b.xml.bak", "cxml", "A.XML", "inner/deep.xml", "x"}) {
    WriteTextFile(std::string("listing/") + name, "");
  }
  const struct {
    const char* extension;
    bool namesOnly;
    Lines expected;
  } cases[] = {
      // The folder "sub.xml" is no file to read.
      {"xml", false, {"listing/a.xml", "listing/b.xml", "listing/cxml"}},
      {"xml", true, {"a", "b", ""}},  // the last four characters go, even without a dot
      {"bak", true, {"b.xml"}},
      {"XML", false, {"listing/A.XML"}},
  };
  // The match is on the last three characters and is case-sensitive. cxml passes, b.xml.bak passes
  // only for bak, and A.XML only for XML. With names only, the last four characters are cut, so
  // cxml leaves an empty name.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.extension) + (c.namesOnly ? " names" : " paths"));
    EXPECT_EQ(ListDirectoryFiles("listing", c.extension, c.namesOnly), c.expected);
  }
  fs::create_directories("short");
  WriteTextFile("short/xml", "");
  EXPECT_EQ(ListDirectoryFiles("short", "xml", true), Lines{"xml"});  // a name shorter than four stays whole
  // A folder that does not exist gives an empty list.
  EXPECT_TRUE(ListDirectoryFiles("no-such-folder", "xml", false).empty());
  // ListFolderEntries gives the subfolders only, in name order.
  EXPECT_EQ(ListFolderEntries("listing"), (Lines{"inner", "sub.xml"}));

  // A pipe, a device and links out of the folder are left out, each with an
  // error line; a link to a file inside the folder is read.
  TakeLines();
  // Adds entries that are not plain files inside the folder: a named pipe, a link to a device, a
  // file link and a folder link that lead outside, and a file link back inside.
  ASSERT_EQ(::mkfifo("listing/pipe.xml", 0600), 0);
  fs::create_symlink("/dev/zero", "listing/zero.xml");
  fs::create_directories("elsewhere/folder");
  WriteTextFile("elsewhere/out.xml", "");
  fs::create_symlink(fs::absolute("elsewhere/out.xml"), "listing/out.xml");
  fs::create_directory_symlink(fs::absolute("elsewhere/folder"), "listing/outFolder");
  fs::create_symlink(fs::absolute("listing/a.xml"), "listing/same.xml");
  // Of the new entries only same.xml is listed, since its target lies within the folder.
  EXPECT_EQ(ListDirectoryFiles("listing", "xml", false),
            (Lines{"listing/a.xml", "listing/b.xml", "listing/cxml", "listing/same.xml"}));
  // The outside folder link is not listed as a subfolder either.
  EXPECT_EQ(ListFolderEntries("listing"), (Lines{"inner", "sub.xml"}));
  const Lines lines = TakeLines();
  // The sub.xml folder is reported as well, since its name ends in xml.
  for (const char* refused : {"listing/out.xml", "listing/pipe.xml", "listing/sub.xml", "listing/zero.xml"}) {
    EXPECT_TRUE(HasLine(lines, std::string("ERROR: Rejected file, not a regular file inside its folder: ") + refused))
        << refused;
  }
  EXPECT_TRUE(HasLine(lines, "ERROR: Rejected folder, it leads out of its parent folder: listing/outFolder"));
  EXPECT_TRUE(ListFolderEntries("no-such-folder").empty());
}

}  // namespace
