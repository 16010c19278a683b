// The developer popups that write files from typed names: cleaning people's
// name lists (one country, every country), cleaning a road-name file, and
// writing a map layer as a city file that the game reads back. Typed names
// are taken only as plain file names of their folder: a hostile name touches
// nothing outside it, and a failed write never ends the game.
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <string>
#include <vector>

#include "core/DebugLog.h"
#include "core/ModFiles.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/TextField.h"
#include "save/SaveArchive.h"
#include "tests/ui/framework/LayerFixture.h"
#include "tools/DevFiles.h"
#include "ui/hud/UITopDash.h"
#include "ui/popups/UIPopup.h"
#include "world/MapClass.h"
#include "world/MapM.h"

namespace fs = boost::filesystem;

namespace {

// EXPECT rather than ASSERT, so a file that cannot be read records the failure and returns
// whatever was read, which the caller's comparison then fails on.
std::string ReadAll(const std::string& path) {
  std::string bytes;
  EXPECT_TRUE(ReadFileBytes(path, bytes)) << path;
  return bytes;
}

// A 3 by 2 layer holding 1 to 6 in row order, with its range set to match those values.
MapClass SmallLayer() {
  MapClass layer;
  layer.m_size = v2i(3, 2);
  layer.m_values = {1, 2, 3, 4, 5, 6};
  layer.rangeMax = 6;
  layer.rangeMin = 1;
  return layer;
}

// The typed names a hostile or careless developer may give: none may reach
// a file outside the folder.
const std::vector<std::string> kHostileNames = {
    "",       "../../outside", "../outside.txt", "a/b",    "/etc/passwd", "\\..\\outside",
    "sub/..", "con",           "NUL.txt",        "x\x01y", "name*?",
};

class DevFilesTest : public LayerTest {
 protected:
  // Every test gets a file beside the working folder: a working folder /tmp/run gives
  // /tmp/run-outside.txt, holding "keep me\n", so a test can prove no typed name reached it.
  void SetUp() override {
    LayerTest::SetUp();
    // A file beside the game's folders that no name may reach.
    m_outside = (fs::current_path().parent_path() / (fs::current_path().filename().string() + "-outside.txt")).string();
    WriteTextFile(m_outside, "keep me\n");
  }
  // The error code overload lets a file that is already gone pass without a throw; the file is
  // removed before the base fixture tears down.
  void TearDown() override {
    boost::system::error_code ignored;
    fs::remove(m_outside, ignored);
    LayerTest::TearDown();
  }

  UIPopup& Popup() { return *Ui().GetFreePopup(); }
  std::string LastNote() {
    const auto& notes = Ui().m_topDash->GetNotes();
    return notes.empty() ? "" : notes.front().a_noteString;
  }
  // Walks the notes from the front, newest first, and puts each one at the start of the result, so
  // the n newest come back oldest first: notes C, B, A give {A, B, C}.
  std::vector<std::string> Notes(std::size_t n) {
    std::vector<std::string> texts;
    for (const NoteStack& note : Ui().m_topDash->GetNotes()) {
      if (texts.size() == n) break;
      texts.insert(texts.begin(), note.a_noteString);
    }
    return texts;
  }

  std::string m_outside;
};

// ---- City files ----

TEST_F(DevFilesTest, ATypedNameBecomesOneCityFileOfTheFolder) {
  struct Case {
    const char* typed;
    const char* path;
  };
  // A name without ".txt" gets ".txt" added; ".txt" is matched in lower case only, so "MyCity.TXT"
  // gets a second extension, and a bare ".txt" is kept as a name and given one.
  for (const Case& c : std::vector<Case>{{"MyCity", "data/cities/MyCity.txt"},
                                         {"MyCity.txt", "data/cities/MyCity.txt"},
                                         {"MyCity.TXT", "data/cities/MyCity.TXT.txt"},
                                         {".txt", "data/cities/.txt.txt"},
                                         {"a.txt", "data/cities/a.txt"}}) {
    EXPECT_EQ(CityFilePathForName(c.typed), c.path) << c.typed;
  }
  // Every hostile or careless name gives no path at all rather than a cleaned-up one.
  for (const std::string& name : kHostileNames) EXPECT_EQ(CityFilePathForName(name), "") << name;
  // The popup's field holds 40 characters; a longer name is no name of a file here.
  EXPECT_EQ(CityFilePathForName(std::string(300, 'a')), "");
  // ".." typed names the harmless file "...txt" inside the folder.
  EXPECT_EQ(CityFilePathForName(".."), "data/cities/...txt");
}

TEST_F(DevFilesTest, ACityFileIsReadBackAsTheLayerItWrote) {
  const MapClass layer = SmallLayer();
  // The write must succeed before the text is read, or the checks below would read a missing file.
  ASSERT_TRUE(WriteCityFile(layer, "data/cities/small.txt"));
  const std::string text = ReadAll("data/cities/small.txt");
  // The archive's header, the layer's patch 1 and its size as a record of its own.
  EXPECT_EQ(text.rfind("22 serialization::archive ", 0), 0u) << text;
  EXPECT_NE(text.find(" 0 0 1 0 0 0 3 2 6 1 6 "), std::string::npos) << text;
  MapClass read;
  // Read back from the written text, the layer must give the same size, values and range.
  ASSERT_TRUE(ReadArchiveText(text, read));
  EXPECT_EQ(read.m_size, layer.m_size);
  EXPECT_EQ(read.m_values, layer.m_values);
  EXPECT_EQ(read.rangeMax, 6);
  EXPECT_EQ(read.rangeMin, 1);
}

TEST_F(DevFilesTest, TheFirstCityFilesWithTheSizeAsTwoBareNumbersStillLoad) {
  // A file in the earlier layout, written straight in the old form, must still load as the same 3
  // by 2 layer.
  WriteTextFile("data/cities/old.txt", "22 serialization::archive 18 0 0 0 3 2 6 1 6 0 1 2 3 4 5 6\n");
  MapClass read;
  ASSERT_TRUE(ReadArchiveFile("data/cities/old.txt", read));
  EXPECT_EQ(read.m_size, v2i(3, 2));
  EXPECT_EQ(read.m_values, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  // And every layer Fenholt ships.
  const XMLInfo city = Bundle().a_xmlSheets->GetCityInfo(true, ObjInfo(55991));
  for (const char* key : {"roads", "pt", "density", "water"}) {
    MapClass layer;
    LoadCityMapFile(key, city, layer, v2i(64, 64));
    EXPECT_EQ(layer.m_values.size(), 64u * 64u) << key;
  }
}

TEST_F(DevFilesTest, TheExportPopupWritesTheLayerAsItWasWhenOpenedAndAsksBeforeReplacing) {
  MapClass& roads = Bundle().a_mapM->m_mapSpawn.m_roadLayer;
  // A copy taken at opening, so the edit below can be told apart from what was saved.
  const MapClass atOpening = roads;
  UIPopup& popup = Popup();
  popup.CreateSerialiseMapClassPopup(roads);
  roads.m_values[0] = 77;  // an edit while the popup is open does not reach the file
  popup.m_textField->setString("Exported");
  std::string confirmed;
  // The popup writes the copy taken at opening; the layer's later edit does not reach the file.
  EXPECT_TRUE(popup.OnClickSerialiseMapClass(atOpening, confirmed));
  EXPECT_EQ(LastNote(), "Saved to data/cities/Exported.txt");
  MapClass read;
  ASSERT_TRUE(ReadArchiveFile("data/cities/Exported.txt", read));
  EXPECT_EQ(read.m_values, atOpening.m_values);

  // Through the popup's own button: the file exists, so the first click asks
  // and the second of the same name replaces it.
  UIPopup& again = Popup();
  again.CreateSerialiseMapClassPopup(SmallLayer());
  again.m_textField->setString("Exported");
  engine::Node* save = again.GetButtonLayout()->getChildren().front();
  // The first Save on an existing name keeps the popup open, asks, and leaves the file as it was.
  Click(ScreenMiddle(save));
  EXPECT_TRUE(again.IsUIParentVisible());
  EXPECT_EQ(LastNote(), "data/cities/Exported.txt exists: press Save again to replace it.");
  ASSERT_TRUE(ReadArchiveFile("data/cities/Exported.txt", read));
  EXPECT_EQ(read.m_values, atOpening.m_values);
  // A second Save of the same name replaces the file and closes the popup.
  Click(ScreenMiddle(save));
  EXPECT_FALSE(again.IsUIParentVisible());
  ASSERT_TRUE(ReadArchiveFile("data/cities/Exported.txt", read));
  EXPECT_EQ(read.m_values, SmallLayer().m_values);
}

TEST_F(DevFilesTest, AnExportedLayerIsReadBackByTheCityThatNamesIt) {
  MapClass& roads = Bundle().a_mapM->m_mapSpawn.m_roadLayer;
  // Two values are changed, one of them negative, so the file read back can only match if it is
  // the exported layer.
  roads.m_values[5] = 2;
  roads.m_values[6] = -1;
  const MapClass exported = roads;
  UIPopup& popup = Popup();
  popup.CreateSerialiseMapClassPopup(roads);
  popup.m_textField->setString("fenholtRoads");  // the file Fenholt names for its roads
  std::string confirmed;
  // The game already ships this file, so the first Save only asks and the second writes.
  EXPECT_FALSE(popup.OnClickSerialiseMapClass(exported, confirmed));  // it exists: asked first
  EXPECT_TRUE(popup.OnClickSerialiseMapClass(exported, confirmed));
  MapClass read;
  // Loaded through the city's own entry, the exported layer must come back as it was written.
  LoadCityMapFile("roads", Bundle().a_xmlSheets->GetCityInfo(true, ObjInfo(55991)), read, v2i(64, 64));
  EXPECT_EQ(read.m_size, exported.m_size);
  EXPECT_EQ(read.m_values, exported.m_values);
}

TEST_F(DevFilesTest, CancelAndRefusedNamesWriteNothingAndAFailedWriteKeepsThePopupOpen) {
  // Entries in the city folder are counted first, so any file left behind by a refused name would
  // show in the final count.
  const std::size_t before = std::distance(fs::directory_iterator("data/cities"), fs::directory_iterator());
  UIPopup& popup = Popup();
  popup.CreateSerialiseMapClassPopup(SmallLayer());
  std::string confirmed;
  // Each hostile name is refused without writing.
  for (const std::string& name : kHostileNames) {
    popup.m_textField->setString(name);
    EXPECT_FALSE(popup.OnClickSerialiseMapClass(SmallLayer(), confirmed)) << name;
  }
  EXPECT_EQ(ReadAll(m_outside), "keep me\n");
  EXPECT_FALSE(fs::exists("data/outside.txt"));
  // A folder in the file's place: the write fails, nothing ends.
  fs::create_directories("data/cities/Blocked.txt");
  popup.m_textField->setString("Blocked");
  EXPECT_FALSE(popup.OnClickSerialiseMapClass(SmallLayer(), confirmed));  // asks first: the name exists
  EXPECT_FALSE(popup.OnClickSerialiseMapClass(SmallLayer(), confirmed));
  // A failed write gives an error note naming the path, and the folder is left as it was.
  EXPECT_EQ(LastNote().rfind("ERROR: data/cities/Blocked.txt could not be written", 0), 0u) << LastNote();
  EXPECT_TRUE(fs::is_directory("data/cities/Blocked.txt"));
  // Cancel.
  engine::Node* cancel = popup.GetButtonLayout()->getChildren().back();
  Click(ScreenMiddle(cancel));
  EXPECT_FALSE(popup.IsUIParentVisible());
  // Only the blocking folder was added to the city folder.
  EXPECT_EQ(static_cast<std::size_t>(std::distance(fs::directory_iterator("data/cities"), fs::directory_iterator())),
            before + 1);  // the blocking folder only
}

// ---- Name lists ----

TEST_F(DevFilesTest, OneCountrysListsAreCleanedWithANoteEachAndMissingOnesSaySo) {
  // Six lines are tested: "J.", "Bob2" and the empty line fail; the three forms of Anna pass; the
  // duplicate "Anna" is dropped on writing, while "anna" is kept as a different case.
  WriteTextFile("extraData/namesPeople/TTFirstNamesF.txt", "Anna\nanna\nAnna\nJ.\nBob2\n\n");
  WriteTextFile("extraData/namesPeople/TTLastNames.txt", "Reed\nMarsh\n");
  Popup().CleanNameLists("TT");
  // The lists are handled in the order female first names, male first names, last names; a missing
  // list is named by its file name alone.
  EXPECT_EQ(Notes(3), (std::vector<std::string>{
                          "Cleaned extraData/namesPeople/TTFirstNamesF.txt Tested: 6 Passed: 3",
                          "ERROR: TTFirstNamesM.txt not found",
                          "Cleaned extraData/namesPeople/TTLastNames.txt Tested: 2 Passed: 2",
                      }));
  // Written back sorted by byte: "Anna" comes before "anna", "Marsh" before "Reed".
  EXPECT_EQ(ReadAll("extraData/namesPeople/TTFirstNamesF.txt"), "Anna\nanna\n");
  EXPECT_EQ(ReadAll("extraData/namesPeople/TTLastNames.txt"), "Marsh\nReed\n");
}

TEST_F(DevFilesTest, TheOneCountryPopupCleansTheTypedCodeAndCloses) {
  WriteTextFile("extraData/namesPeople/TTLastNames.txt", "Reed\nMarsh\nReed\n");
  UIPopup& popup = Popup();
  // The popup is opened with the code already in its field, and its first button cleans and
  // closes.
  popup.CreateCleanPeopleNamesPopup("TT");
  EXPECT_EQ(popup.m_popupID, "CreateCleanPeopleNamesPopup");
  EXPECT_EQ(popup.m_textField->getString(), "TT");
  Click(ScreenMiddle(popup.GetButtonLayout()->getChildren().front()));
  EXPECT_FALSE(popup.IsUIParentVisible());
  // The repeated "Reed" is dropped and the rest sorted.
  EXPECT_EQ(ReadAll("extraData/namesPeople/TTLastNames.txt"), "Marsh\nReed\n");
}

TEST_F(DevFilesTest, EveryCountryIsCleanedOnceForEachOfItsFiles) {
  fs::remove_all("extraData/namesPeople");
  fs::create_directories("extraData/namesPeople");
  // Codes are the first two letters of each file name, so "Xnotes.txt" gives the code "Xn", which
  // has no lists.
  WriteTextFile("extraData/namesPeople/TTFirstNamesF.txt", "B\nA\n");
  WriteTextFile("extraData/namesPeople/TTFirstNamesM.txt", "C\n");
  WriteTextFile("extraData/namesPeople/TTLastNames.txt", "D\n");
  WriteTextFile("extraData/namesPeople/Xnotes.txt", "no country\n");
  const std::size_t notes = Ui().m_topDash->GetNotes().size();
  Popup().OnClickCleanAllPeopleNames();
  // TT is cleaned once for each of its three files, and Xn once, so four runs of three notes give
  // 12.
  EXPECT_EQ(Ui().m_topDash->GetNotes().size(), notes + 12);
  EXPECT_EQ(ReadAll("extraData/namesPeople/TTFirstNamesF.txt"), "A\nB\n");
  EXPECT_EQ(Notes(3),
            (std::vector<std::string>{"ERROR: XnFirstNamesF.txt not found", "ERROR: XnFirstNamesM.txt not found",
                                      "ERROR: XnLastNames.txt not found"}));
}

TEST_F(DevFilesTest, AHostileCountryCodeCleansNothingOutsideTheNameFolder) {
  // A file one folder above the name lists, which a code such as "../" would reach if it were
  // joined in as typed.
  WriteTextFile("extraData/FirstNamesF.txt", "9\n");
  for (const std::string& code : {std::string("../"), std::string("/"), std::string("../../"), std::string("..\\"),
                                  std::string("\n"), std::string("")}) {
    Popup().CleanNameLists(code);
    // Every hostile code, the empty one included, ends with an error note.
    EXPECT_EQ(LastNote().rfind("ERROR: ", 0), 0u) << code;
  }
  EXPECT_EQ(ReadAll("extraData/FirstNamesF.txt"), "9\n");
  EXPECT_EQ(ReadAll(m_outside), "keep me\n");
}

TEST_F(DevFilesTest, ARoadNameFileIsFoundWithOrWithoutItsExtension) {
  WriteTextFile("data/namesRoadTypes.txt", "Street\nLane\n");
  // Both names resolve to the same file in the city folder.
  for (const char* typed : {"testRoads", "testRoads.txt"}) {
    // The list is written again for each case, so the second case starts from the same five lines.
    WriteTextFile("data/cities/testRoads.txt", "Main Street\nSt\nOld Lane\nNowhere\n" + std::string(25, 'x') + "\n");
    UIPopup& popup = Popup();
    popup.CreateCleanRoadNamesPopup();
    popup.m_textField->setString(typed);
    Click(ScreenMiddle(popup.GetButtonLayout()->getChildren().front()));
    EXPECT_FALSE(popup.IsUIParentVisible()) << typed;
    // Of five lines only "Main Street" and "Old Lane" pass; "St", "Nowhere" and the 25-letter line
    // fail.
    EXPECT_EQ(LastNote(), "Cleaned data/cities/testRoads.txt. Tested: 5 Passed: 2") << typed;
    EXPECT_EQ(ReadAll("data/cities/testRoads.txt"), "Main Street\nOld Lane\n\n");
  }
}

TEST_F(DevFilesTest, ARoadNameFileFoundNowhereLeavesThePopupOpenAndHostileNamesReachNothing) {
  UIPopup& popup = Popup();
  popup.CreateCleanRoadNamesPopup();
  // A name found nowhere keeps the popup open and names what was typed.
  popup.m_textField->setString("noSuchRoads");
  Click(ScreenMiddle(popup.GetButtonLayout()->getChildren().front()));
  EXPECT_TRUE(popup.IsUIParentVisible());
  EXPECT_EQ(LastNote(), "ERROR: noSuchRoads not found");
  for (const std::string& name : kHostileNames) {
    popup.m_textField->setString(name);
    EXPECT_FALSE(popup.OnClickCleanRoadNames()) << name;
  }
  EXPECT_EQ(ReadAll(m_outside), "keep me\n");
  // A path that climbs out of the folder resolves to nothing.
  EXPECT_EQ(ResolveRoadNameFile("../../data/version"), "");
  // Only ".txt" lists are road names; a city layer is no list either.
  EXPECT_EQ(ResolveRoadNameFile("cities.xml"), "");
  EXPECT_EQ(ResolveRoadNameFile("fenholtRoads"), "");
  // A plain ".txt" list in the city folder resolves.
  EXPECT_EQ(ResolveRoadNameFile("fenholtStreets"), "data/cities/fenholtStreets.txt");
}

TEST_F(DevFilesTest, AListLinkedFromOutsideTheFolderIsNotRewritten) {
  // A road list that links out of the folder resolves to nothing.
  fs::create_symlink(m_outside, "data/cities/linked.txt");
  EXPECT_EQ(ResolveRoadNameFile("linked"), "");
  fs::create_symlink(m_outside, "extraData/namesPeople/LKLastNames.txt");
  // A name list that links out of the folder must not have its target rewritten.
  Popup().CleanNameLists("LK");
  EXPECT_EQ(ReadAll(m_outside), "keep me\n");
}

}  // namespace
