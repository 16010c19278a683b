// Names for new characters from the city's name tags and lists, preference
// defaults, body types, and the developer routines that clean name lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <boost/filesystem.hpp>
#include <map>
#include <string>
#include <vector>

#include "core/NameLists.h"
#include "core/RandUnit.h"
#include "core/RecordHelpers.h"
#include "core/SmallFunctions.h"
#include "core/XMLSheets.h"
#include "tests/core/DataStoreFixture.h"
#include "tests/core/SheetStoreFixture.h"

namespace {

namespace fs = boost::filesystem;
using Lines = std::vector<std::string>;

// The folder the name lists are read from; SetUp writes its lists here.
const std::string kNames = "extraData/namesPeople/";

// The names of the folder's entries, sorted.
Lines ListFolder(const std::string& folder) {
  Lines names;
  // Lists the entry names so a test can show that CleanName leaves no temporary file beside a
  // list.
  for (fs::directory_iterator it(folder), end; it != end; ++it) names.push_back(it->path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class NameListsTest : public SheetStoreTest {
 protected:
  // Writes the lists before each test calls Build(). The last-name list holds a blank line and the
  // female list uses CRLF endings. Empty.txt holds only blank lines.
  void SetUp() override {
    SheetStoreTest::SetUp();
    WriteFile(kNames + "TTLastNames.txt", "Reedwell\n\nMarsh\nHollow\n");
    WriteFile(kNames + "TTFirstNamesM.txt", "Aldric\nBram\n");
    WriteFile(kNames + "TTFirstNamesF.txt", "Ada\r\nBea\r\nCel\r\n");
    WriteFile(kNames + "Empty.txt", "\n\n");
    // Tag 4801 names all three lists. 4802 names a female list that doesn't exist, 4803 points its
    // last names outside the folder, 4804 needs a list only a mod supplies, and group 4810 holds
    // 4802 and 4803.
    WriteTags("names", Tag(4801, "Townsfolk", "",
                           "fileName=\"TTLastNames.txt\" male=\"TTFirstNamesM.txt\" female=\"TTFirstNamesF.txt\"") +
                           Tag(4802, "Islanders", "",
                               "fileName=\"TTLastNames.txt\" male=\"TTFirstNamesM.txt\" female=\"None.txt\"") +
                           Tag(4803, "Wanderers", "", "fileName=\"../outside.txt\" male=\"Empty.txt\"") +
                           Tag(4804, "Modfolk", "", "fileName=\"MODLastNames.txt\" male=\"TTFirstNamesM.txt\"") +
                           Tag(4810, "Newcomers", "<group><lastName id=\"4802\"/><lastName id=\"4803\"/></group>"));
    // City 55001 weighs tag 4801 at 3 and group 4810 at 0.5; city 55002 has no fileNames at all.
    WriteRecords("data/cities", "city",
                 "<city><id>55001</id><stats active=\"1\"/><desc name=\"Town\"/><fileNames roads=\"r.txt\">"
                 "<lastName id=\"4801\" prob=\"3\"/><lastNameGroup id=\"4810\" prob=\"0.5\"/></fileNames></city>"
                 "<city><id>55002</id><stats active=\"1\"/><desc name=\"Nameless\"/></city>");
    // This file sits outside the names folder, so any name read from it through tag 4803 would
    // show an escape from the folder.
    WriteFile("outside.txt", "Secret\n");
  }
};

// Two streams at the same point in their sequence give the same next draws.
bool SameState(RandUnit a, RandUnit b) {
  // Both arguments are copies, so comparing three draws leaves the caller's streams where they
  // were.
  for (int i = 0; i < 3; ++i) {
    if (a.RandInt() != b.RandInt()) return false;
  }
  return true;
}

TEST_F(NameListsTest, TheCitysNameTagIsDrawnByWeightWithOneDraw) {
  XMLSheets& store = Build();
  RandUnit stream(77);
  for (int i = 0; i < 20; ++i) {
    // The copy replays the one draw ChooseLastNameFile should make. Each member of the group
    // counts its prob of 0.5, for a total weight of 4. For example, r = 0.8 gives 3.2, which falls
    // between 3 and 3.5 and so picks 4802.
    RandUnit twin = stream;
    const float r = static_cast<float>(twin.RandInt()) / 120000.0f;
    // 4801 weighs 3, the group's two members 0.5 each.
    const int expected = r * 4.0f <= 3.0f ? 4801 : (r * 4.0f <= 3.5f ? 4802 : 4803);
    EXPECT_EQ(store.ChooseLastNameFile(55001, stream).a_objInfoID, expected);
    // The streams still match, so exactly one draw was used.
    EXPECT_TRUE(SameState(stream, twin));
  }
  std::map<int, int> counts;
  // Shares of 3/4, 1/8 and 1/8 over 4000 draws expect about 3000, 500 and 500.
  for (int i = 0; i < 4000; ++i) ++counts[store.ChooseLastNameFile(55001, stream).a_objInfoID];
  EXPECT_NEAR(counts[4801], 3000, 150);
  EXPECT_NEAR(counts[4802], 500, 100);
  EXPECT_NEAR(counts[4803], 500, 100);
  EXPECT_EQ(TakeLines(), Lines{});

  // A city without name tags still draws once and gives none.
  RandUnit twin = stream;
  twin.RandInt();
  // City 55002 has no tags, yet it still uses one draw and returns ObjInfo(0).
  EXPECT_EQ(store.ChooseLastNameFile(55002, stream), ObjInfo(0));
  EXPECT_TRUE(SameState(stream, twin));
  EXPECT_EQ(store.ChooseLastNameFile(55999, stream), ObjInfo(0));
  // An unknown city logs two errors, one for the missing record and one for the missing city info.
  EXPECT_EQ(TakeLines(), (Lines{"ERROR: Product data not found: 55999", "ERROR: No CityInfo found: 55999"}));
}

TEST_F(NameListsTest, NamesComeLastNameFirstFromTheListsOfTheSex) {
  XMLSheets& store = Build();
  const Lines last = {"Reedwell", "Marsh", "Hollow"};  // the empty line is no name
  const struct {
    int sex;
    Lines first;
  } cases[] = {{1, {"Aldric", "Bram"}}, {2, {"Ada", "Bea", "Cel"}}, {0, {"Aldric", "Bram"}}, {3, {"Aldric", "Bram"}}};
  RandUnit stream(5);
  for (const auto& c : cases) {
    for (int i = 0; i < 6; ++i) {
      SCOPED_TRACE(testing::Message() << "sex " << c.sex << " draw " << i);
      RandUnit twin = stream;
      // The last name is drawn before the first, while the returned pair puts the first name
      // first.
      const std::string lastName = PickFromVector(last, static_cast<unsigned>(twin.RandInt()));
      const std::string firstName = PickFromVector(c.first, static_cast<unsigned>(twin.RandInt()));
      EXPECT_EQ(store.GetFirstNames(c.sex, stream, ObjInfo(4801)), std::make_pair(firstName, lastName));
      EXPECT_TRUE(SameState(stream, twin));
    }
  }
  EXPECT_EQ(TakeLines(), Lines{});

  // Tag 0: no names and no draw.
  RandUnit untouched = stream;
  // Tag 0 returns an empty pair without drawing.
  EXPECT_EQ(store.GetFirstNames(1, stream, ObjInfo(0)), std::make_pair(std::string(), std::string()));
  EXPECT_TRUE(SameState(stream, untouched));
  EXPECT_EQ(TakeLines(), Lines{});
}

TEST_F(NameListsTest, AMissingOrRefusedListGivesAnEmptyNameWithoutADraw) {
  XMLSheets& store = Build();
  RandUnit stream(9);
  RandUnit twin = stream;
  twin.RandInt();  // only the last name is drawn
  // The female list None.txt is missing, so the first name is empty and only one draw is used. The
  // last name still comes from TTLastNames.txt.
  const auto [first, last] = store.GetFirstNames(2, stream, ObjInfo(4802));
  EXPECT_EQ(first, "");
  EXPECT_FALSE(last.empty());
  EXPECT_TRUE(SameState(stream, twin));
  EXPECT_EQ(TakeLines(), Lines{"ERROR: Could not find names for file name: None.txt"});

  // A file name from the data may only name a list inside the folder.
  twin = stream;
  twin.RandInt();  // the (empty) first-name list still draws
  // The last-name path is refused before any read. Empty.txt has no names, so the first name is
  // empty too.
  EXPECT_EQ(store.GetFirstNames(1, stream, ObjInfo(4803)), std::make_pair(std::string(), std::string()));
  EXPECT_TRUE(SameState(stream, twin));
  EXPECT_EQ(TakeLines(), (Lines{"ERROR: Rejected file name, not a plain file name: ../outside.txt",
                                "ERROR: Could not find names for file name: ../outside.txt"}));
  // An unknown tag logs the two lookup errors, then one error for each list it tried, each with an
  // empty file name.
  EXPECT_EQ(store.GetFirstNames(1, stream, ObjInfo(4999)), std::make_pair(std::string(), std::string()));
  EXPECT_EQ(TakeLines(),
            (Lines{"ERROR: Product data not found: 4999", "ERROR: No TagInfo found: 4999",
                   "ERROR: Could not find names for file name: ", "ERROR: Could not find names for file name: "}));
}

TEST_F(NameListsTest, AnActiveModMayAddAList) {
  // Listing the mod as active lets its modsLocal copy of the names folder supply MODLastNames.txt;
  // this has to be written before Build().
  WriteFile("data/modsActive.txt", "names\n");
  WriteFile("modsLocal/names/extraData/namesPeople/MODLastNames.txt", "Fromthemod\n");
  XMLSheets& store = Build();
  RandUnit stream(3);
  // Both the tag path and a direct PickNameFromFile find the list that only the mod provides.
  EXPECT_EQ(store.GetFirstNames(1, stream, ObjInfo(4804)).second, "Fromthemod");
  EXPECT_EQ(PickNameFromFile(stream, "MODLastNames.txt"), "Fromthemod");
}

TEST_F(NameListsTest, PreferenceDefaultsOfEveryPreferenceTag) {
  WriteTags("preferences", Tag(10001, "Fishing", "", "preference=\"1\" default=\"2\"") +
                               Tag(10002, "Space", "", "preference=\"2\"") +
                               Tag(10003, "No preference", "", "default=\"3\"") +
                               Tag(10004, "Work", "", "preference=\"-1\" default=\"-2.7\""));
  XMLSheets& store = Build();
  // Only tags carrying a preference attribute appear, even with a negative value like 10004's. A
  // missing default becomes 0, and -2.7 truncates toward zero to -2.
  EXPECT_EQ(store.GetPreferenceDefaults(), (std::map<int, int>{{10001, 2}, {10002, 0}, {10004, -2}}));
}

TEST_F(NameListsTest, BodyTypesAreDrawnByTheWeightOfTheSex) {
  WriteTags("body", Tag(1001, "Crop", "", "bodyType=\"89951\" male=\"0.5\"") +                // men only
                        Tag(1002, "Mop", "", "bodyType=\"89951\"") +                          // everyone, weight 1
                        Tag(1003, "Bun", "", "bodyType=\"89951\" male=\"0\" female=\"2\"") +  // women only
                        Tag(1004, "Stubble", "", "bodyType=\"89961\" male=\"1\""));
  XMLSheets& store = Build();
  const struct {
    int bodyType;
    int sex;
    float r;
    int picked;
  } cases[] = {
      {89951, 1, 0.0f, 1001}, {89951, 1, 1.0f / 3.0f, 1001}, {89951, 1, 0.34f, 1002}, {89951, 1, 1.0f, 1002},
      {89951, 2, 0.3f, 1002}, {89951, 2, 0.5f, 1003},        {89951, 0, 0.5f, 1002},  // any other sex: all at 1
      {89951, 0, 0.9f, 1003}, {89961, 2, 0.5f, 0},           {89999, 1, 0.5f, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bodyType << " sex " << c.sex << " r " << c.r);
    const XMLInfo picked = store.PickBodyType(c.bodyType, c.sex, c.r);
    EXPECT_EQ(picked.GetObjInfoID(), c.picked);
    if (c.picked) {
      EXPECT_EQ(picked.a_kind, "tag");
    } else {
      EXPECT_EQ(picked.a_xmlDoc, nullptr);
    }
  }
}

class CleanNamesTest : public LogCaptureTest {};

TEST_F(CleanNamesTest, KeepsSortedUniqueLinesThatCanBeNames) {
  fs::create_directories("lists");
  WriteTextFile("lists/AUFirstNamesF.txt", "Anna\nanna\nBob2\n\nAnna\n");
  // The pair is (lines tested, lines passed). Passed counts the duplicate Anna, but the file keeps
  // one copy, sorted case-sensitively by byte.
  EXPECT_EQ(CleanName("lists/AUFirstNamesF.txt"), std::make_pair(5, 3));
  EXPECT_EQ(ReadWholeFile("lists/AUFirstNamesF.txt"), "Anna\nanna\n");  // upper case sorts first
  EXPECT_EQ(TakeLines(), Lines{"Cleaned lists/AUFirstNamesF.txt Tested: 5 Passed: 3"});

  WriteTextFile(
      "lists/mixed.txt",
      "Zo\xC3\xAB\nDr. Who\nhttps\nup/down\nnameLabel\nO'Neil\nAnn-Marie\nSt Clair\nAl\nRene9\nnamelabel\nAl");
  // Seven of the twelve lines pass, including both copies of Al. "Dr. Who", "https", "up/down",
  // "nameLabel" and "Rene9" fail, while apostrophes, hyphens and inner spaces pass.
  EXPECT_EQ(CleanName("lists/mixed.txt"), std::make_pair(12, 7));
  EXPECT_EQ(ReadWholeFile("lists/mixed.txt"), "Al\nAnn-Marie\nO'Neil\nSt Clair\nZo\xC3\xAB\nnamelabel\n");
  // Rewritten in place: nothing is left beside it.
  EXPECT_EQ(ListFolder("lists"), (Lines{"AUFirstNamesF.txt", "mixed.txt"}));

  WriteTextFile("lists/none.txt", "1\n2\n");
  EXPECT_EQ(CleanName("lists/none.txt"), std::make_pair(2, 0));
  // With no line passing, the list is rewritten as a single newline.
  EXPECT_EQ(ReadWholeFile("lists/none.txt"), "\n");
}

TEST_F(CleanNamesTest, AListThatCannotBeReadOrRewrittenIsLeftAsItIs) {
  // A missing list returns (0, 0), logs an error and is not created; a directory with a list's
  // name is left as it is.
  EXPECT_EQ(CleanName("missing.txt"), std::make_pair(0, 0));
  EXPECT_FALSE(fs::exists("missing.txt"));
  EXPECT_EQ(TakeLines(), Lines{"ERROR: Could not read name list, left as it is: missing.txt"});
  fs::create_directories("folder.txt");
  EXPECT_EQ(CleanName("folder.txt"), std::make_pair(0, 0));
  EXPECT_TRUE(fs::is_directory("folder.txt"));
  TakeLines();

  // The cleaned copy cannot be written beside the list: the list keeps its lines.
  WriteTextFile("names.txt", "Bob2\nAnna\n");
  // A directory at the temporary path from TemporaryPathFor blocks the cleaned copy, so the list
  // is never replaced and its text survives.
  fs::create_directories(TemporaryPathFor("names.txt", ".cleaning"));
  EXPECT_EQ(CleanName("names.txt"), std::make_pair(0, 0));
  EXPECT_EQ(ReadWholeFile("names.txt"), "Bob2\nAnna\n");
  EXPECT_EQ(TakeLines(), Lines{"ERROR: Could not write cleaned name list, left as it is: names.txt"});
  WriteTextFile("roads.txt", "Mill Road\n");
  fs::create_directories(TemporaryPathFor("roads.txt", ".cleaning"));
  // LoadRoadNames behaves the same way: blocked, it returns (0, 0) and leaves the file; a missing
  // file is not created.
  EXPECT_EQ(LoadRoadNames("roads.txt"), std::make_pair(0, 0));
  EXPECT_EQ(ReadWholeFile("roads.txt"), "Mill Road\n");
  EXPECT_EQ(LoadRoadNames("no-roads.txt"), std::make_pair(0, 0));
  EXPECT_FALSE(fs::exists("no-roads.txt"));
}

TEST_F(CleanNamesTest, RoadNamesKeepTheirOrderWhenTheyNameARoadType) {
  WriteTextFile("data/namesRoadTypes.txt", "Road\n\nLane\nQuay\n");
  WriteTextFile("streets.txt",
                "Mill Road\nAbc\nHarbour View\nEel lane\nA very long road name that goes on\nRd\nMill Road\nQUAY\n"
                "Fourteen Lanes And Roads!\n");
  // Every kept line holds one of the road types, whatever its case (Eel lane, QUAY). Kept lines
  // stay in input order, and the duplicate Mill Road stays. The rewritten file ends with an empty
  // line. Harbour View is dropped without a log line, while the other four removals are logged.
  EXPECT_EQ(LoadRoadNames("streets.txt"), std::make_pair(9, 4));
  EXPECT_EQ(ReadWholeFile("streets.txt"), "Mill Road\nEel lane\nMill Road\nQUAY\n\n");
  EXPECT_EQ(
      TakeLines(),
      (Lines{"Line failed check, removing: Abc", "Line failed check, removing: A very long road name that goes on",
             "Line failed check, removing: Rd", "Line failed check, removing: Fourteen Lanes And Roads!"}));
}

TEST_F(CleanNamesTest, FindsTheFileWithOrWithoutItsExtension) {
  fs::create_directories("data/cities");
  WriteTextFile("data/cities/SanJoseRoadNames.txt", "");
  WriteTextFile("data/cities/Plain", "");
  const struct {
    const char* name;
    const char* found;
  } cases[] = {{"SanJoseRoadNames", "data/cities/SanJoseRoadNames.txt"},
               {"SanJoseRoadNames.txt", "data/cities/SanJoseRoadNames.txt"},
               {"Plain", "data/cities/Plain"},
               {"Other", ""},
               {"", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The name is tried as given and with ".txt" added; a name found in neither form, including
    // the empty name, gives "".
    EXPECT_EQ(FindExistingFile("data/cities/", c.name, ".txt"), c.found);
  }
  // A typed name never leads out of the folder, even to a file that exists.
  WriteTextFile("data/secret.txt", "");
  // "../secret" is refused and logged even though data/secret.txt exists.
  EXPECT_EQ(FindExistingFile("data/cities/", "../secret", ".txt"), "");
  EXPECT_TRUE(HasLine(TakeLines(), "ERROR: Rejected file name, not a plain file name: ../secret"));
}

}  // namespace
