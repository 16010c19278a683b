// The index of a sheet's records: it finds exactly the record a scan of the
// sheet finds, stays right when mods patch records, and each build of a
// store has its own.
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/OptionsData.h"
#include "core/XMLSheets.h"
#include "core/XmlValue.h"
#include "tests/core/DataStoreFixture.h"

namespace {

using Lines = std::vector<std::string>;

// What FindRecordElement finds by scanning, the index set aside for the call.
tinyxml2::XMLElement* ScanFor(const std::string& kind, tinyxml2::XMLDocument& doc, int id) {
  void* index = doc.GetUserData();
  doc.SetUserData(nullptr);
  tinyxml2::XMLElement* found = FindRecordElement(kind, "id", &doc, id);
  doc.SetUserData(index);
  return found;
}

class RecordIndexTest : public DataStoreFixtureTest {};

TEST_F(RecordIndexTest, FindsWhatAScanFindsWithoutReadingEveryId) {
  // Repeated ids (the first counts, active or not), an id that is no number
  // (read as 0), a record without an id, two kinds in one sheet.
  tinyxml2::XMLDocument doc;
  ASSERT_EQ(doc.Parse(R"(<sheet>
      <ware><id>5</id><stats active="0"/><desc name="first five"/></ware>
      <ware><id>eel</id><desc name="no number"/></ware>
      <ware><desc name="no id"/></ware>
      <ware><id>5</id><stats active="1"/><desc name="second five"/></ware>
      <site><id>5</id><desc name="a site"/></site>
      <ware><id> 7 </id><desc name="seven"/></ware>
    </sheet>)"),
            tinyxml2::XML_SUCCESS);
  RecordIndex index(doc);
  index.AttachTo(doc);
  TakeLines();
  for (const auto& [kind, id] : std::vector<std::tuple<std::string, int>>{
           {"ware", 5}, {"ware", 0}, {"ware", 7}, {"site", 5}, {"ware", 6}, {"site", 7}, {"quest", 5}}) {
    SCOPED_TRACE(kind + " " + std::to_string(id));
    EXPECT_EQ(FindRecordElement(kind, "id", &doc, id), ScanFor(kind, doc, id));
  }
  EXPECT_STREQ(FindRecordElement("ware", "id", &doc, 5)->FirstChildElement("desc")->Attribute("name"), "first five");
  // The id that is no number was read once, when the index was made, not at every lookup.
  const Lines lines = TakeLines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "ERROR: ValidateIntText not valid"), 3);  // the scans only
  FindRecordElement("ware", "id", &doc, 7);
  EXPECT_TRUE(TakeLines().empty());
}

TEST_F(RecordIndexTest, LookupsAfterModPatchesFindThePatchedRecords) {
  SetActiveMods("general\nlater\ncityPack\nnoType\n");
  XMLSheets store;
  store.BuildWithMods(OptionsData{}, 0, nullptr);
  // Every record of the store, patched or added by a mod, is the one a scan of its sheet finds.
  const std::map<int, XMLInfo> all = store.GetAllAvailableData();
  ASSERT_GT(all.size(), 5u);
  for (const auto& [id, info] : all) {
    SCOPED_TRACE(id);
    ASSERT_NE(info.a_xmlDoc, nullptr);
    const tinyxml2::XMLElement* found = FindRecordElement(info.a_kind, "id", info.a_xmlDoc, id);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found, ScanFor(info.a_kind, *info.a_xmlDoc, id));
  }
  const XMLInfo eel = store.GetWareInfo(true, ObjInfo(101));
  EXPECT_EQ(eel.GetStat("price"), 350.0f);    // patched by the mod loaded last
  EXPECT_EQ(eel.GetImage("icon"), "ModEel");  // a section a mod added
  EXPECT_EQ(store.GetWareInfo(true, ObjInfo(110)).GetName(), "Eel pie");  // a mod's own record
}

TEST_F(RecordIndexTest, AValueReadBeforeAModPatchReadsPatchedAfterIt) {
  // Set-up reads records (the city's) between the game's data and the mods.
  XMLSheets store;
  store.InitAllAvailableData(OptionsData{});
  const XMLInfo eel = store.GetWareInfo(true, ObjInfo(101));
  EXPECT_EQ(eel.GetStat("price"), 250.0f);
  EXPECT_EQ(ReadObjInfoList(eel, "tags", "consumption").front().a_objInfoID, 401);
  EXPECT_EQ(eel.GetText("image", "icon"), "");
  store.AddModFolders({"general", "later"}, {}, nullptr, OptionsData{});
  EXPECT_EQ(eel.GetStat("price"), 350.0f);
  EXPECT_EQ(ReadObjInfoList(eel, "tags", "consumption").front().a_objInfoID, 403);
  EXPECT_EQ(eel.GetText("image", "icon"), "ModEel");
}

TEST_F(RecordIndexTest, EachBuildOfAStoreFindsItsOwnRecords) {
  // The menu rebuilds its store while the game's lives on: the new one holds
  // the mod, the old one is untouched by it, and the new one still reads
  // right after the old one is gone.
  auto before = std::make_unique<XMLSheets>();
  before->BuildWithMods(OptionsData{}, 0, nullptr);
  SetActiveMods("later\n");
  XMLSheets rebuilt;
  rebuilt.BuildWithMods(OptionsData{}, 0, nullptr);

  const XMLInfo old = before->GetWareInfo(true, ObjInfo(101));
  const XMLInfo patched = rebuilt.GetWareInfo(true, ObjInfo(101));
  EXPECT_NE(old.a_xmlDoc, patched.a_xmlDoc);
  EXPECT_EQ(old.GetStat("price"), 250.0f);
  EXPECT_EQ(patched.GetStat("price"), 350.0f);
  before.reset();
  EXPECT_EQ(rebuilt.GetWareInfo(true, ObjInfo(101)).GetStat("price"), 350.0f);
  EXPECT_EQ(rebuilt.GetWareInfo(true, ObjInfo(104)).GetName(), "Peat brick");
  EXPECT_EQ(rebuilt.GetWareInfo(false, ObjInfo(999)).GetObjInfoID(), 0);
}

TEST_F(RecordIndexTest, MissesLogTheSameLinesAsBefore) {
  XMLSheets store;
  store.BuildWithMods(OptionsData{}, 0, nullptr);
  TakeLines();
  EXPECT_EQ(store.GetWareInfo(false, ObjInfo(999)).a_xmlDoc, nullptr);
  EXPECT_TRUE(TakeLines().empty());
  EXPECT_EQ(store.GetWareInfo(true, ObjInfo(999)).GetObjInfoID(), 0);
  EXPECT_EQ(TakeLines(), (Lines{"ERROR: Product data not found: 999", "ERROR: No WareInfo found: 999"}));
  EXPECT_EQ(store.GetSiteInfo(true, ObjInfo(101)).GetObjInfoID(), 0);  // a ware's id is no site's
  EXPECT_EQ(TakeLines(), (Lines{"ERROR: Product data not found: 101", "ERROR: No SiteInfo found: 101"}));
  EXPECT_EQ(store.GetAvailableData(ObjInfo(999)).GetObjInfoID(), 0);
  EXPECT_EQ(TakeLines(), (Lines{"ERROR: Available data not found: 999"}));
}

}  // namespace
