// What the save, load and delete screens decide apart from their widgets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/SaveListing.h"
#include "tests/core/DataStoreFixture.h"

namespace {

// Builds an entry with only a name and a time set; every other field keeps its default.
SaveListEntry Save(const std::string& name, long long time) {
  SaveListEntry entry;
  entry.name = name;
  entry.time = time;
  return entry;
}

// Reduces a list to its names, so a whole order can be checked with one vector comparison.
std::vector<std::string> Names(const std::vector<SaveListEntry>& saves) {
  std::vector<std::string> names;
  for (const SaveListEntry& save : saves) names.push_back(save.name);
  return names;
}

TEST(SaveListing, NewestFirstWithSavesOfOneTimeByName) {
  // Times 400, 300, 300 and 100: the two saves at 300 come out as a then b although b was given
  // first, so ties go by name.
  const std::vector<SaveListEntry> saves = {Save("old", 100), Save("b", 300), Save("new", 400), Save("a", 300)};
  EXPECT_EQ(Names(SavesNewestFirst(saves)), (std::vector<std::string>{"new", "a", "b", "old"}));
}

TEST(SaveListing, ThirtyAPageAndTheThirtyFirstAloneOnPageTwo) {
  std::vector<SaveListEntry> saves;
  // Times run from 1000 down to 970, so s0 is the newest and s30 the oldest.
  for (int i = 0; i < 31; ++i) saves.push_back(Save("s" + std::to_string(i), 1000 - i));
  const struct {
    int count;
    int lastPage;
  } cases[] = {{0, 0}, {1, 0}, {30, 0}, {31, 1}, {60, 1}, {61, 2}};
  // Pages count from zero, and every case fits (count - 1) / 30: 31 saves give page 1 and 61 give
  // page 2, while no saves still give page 0, not -1.
  for (const auto& c : cases) EXPECT_EQ(LastSavePage(c.count, 30), c.lastPage) << c.count;
  const std::vector<SaveListEntry> newest = SavesNewestFirst(saves);
  EXPECT_EQ(SavesOnPage(newest, 0, 30).size(), 30u);
  ASSERT_EQ(SavesOnPage(newest, 1, 30).size(), 1u);
  EXPECT_EQ(SavesOnPage(newest, 1, 30).front().name, "s30");  // the oldest
  EXPECT_TRUE(SavesOnPage(newest, 2, 30).empty());
  // A page before the first yields no saves rather than reading before the list.
  EXPECT_TRUE(SavesOnPage(newest, -1, 30).empty());
}

TEST(SaveListing, RowsFillThreeColumnsThenTheNextLine) {
  const struct {
    int index;
    float scale;
    float x;
    float y;
  } cases[] = {{0, 1.0f, 0.0f, 0.0f},    {1, 1.0f, 400.0f, 0.0f},  {2, 1.0f, 800.0f, 0.0f},
               {3, 1.0f, 0.0f, -40.0f},  {29, 1.0f, 800.0f, -360.0f}, {1, 0.667f, 266.0f, 0.0f},
               {4, 0.5f, 200.0f, -20.0f}};
  for (const auto& c : cases) {
    const engine::Vec2 at = SaveRowOffset(c.index, c.scale);
    EXPECT_FLOAT_EQ(at.x, c.x) << c.index;
    EXPECT_FLOAT_EQ(at.y, c.y) << c.index;
  }
}

TEST(SaveListing, TypedNamesAreTrimmedAndHostileNamesRefused) {
  // Spaces and tabs go from both ends, and a name of blanks alone ends up empty, which the next
  // check refuses.
  EXPECT_EQ(TrimSaveName("  Mine \t"), "Mine");
  EXPECT_EQ(TrimSaveName("   "), "");
  const struct {
    std::string name;
    bool refused;
  } cases[] = {{"Mine", false},        {"My game 2", false},   {"", true},          {".", true},
               {"..", true},           {"...", true},          {"../x", true},      {"/abs", true},
               {"a/b", true},          {"a\\b", true},         {"a:b", true},       {"what?", true},
               {"trail.", true},       {"trail ", true},       {"CON", true},       {"lpt1.txt", true},
               {std::string(300, 'x'), true}, {std::string("a\nb"), true}, {"Autosave0", false}};
  // Refused: empty and dot-only names, any path separator, colon and question mark, a trailing dot
  // or space, device names with or without an extension, 300 characters and a newline; Autosave0
  // passes.
  for (const auto& c : cases) EXPECT_EQ(HasIllegalFileNameChars(c.name), c.refused) << c.name;
}

TEST(SaveListing, ModsDifferInEitherDirectionButNotByOrder) {
  const struct {
    std::vector<std::string> active;
    std::vector<std::string> saved;
    std::vector<std::string> notInSave;
    std::vector<std::string> notInActive;
  } cases[] = {
      {{"a", "b"}, {"a", "b"}, {}, {}},
      {{"a", "b"}, {"b", "a"}, {}, {}},
      {{"a", "b", "c"}, {"a"}, {"b", "c"}, {}},
      {{}, {"x", "y"}, {}, {"x", "y"}},
      {{"a", "z"}, {"y", "a"}, {"z"}, {"y"}},
  };
  // Each list holds what one side has and the other lacks, so the same mods in another order
  // differ in nothing; Empty() holds only when both lists are empty.
  for (const auto& c : cases) {
    const ModsDifference difference = CompareSaveMods(c.active, c.saved);
    EXPECT_EQ(difference.notInSave, c.notInSave);
    EXPECT_EQ(difference.notInActive, c.notInActive);
    EXPECT_EQ(difference.Empty(), c.notInSave.empty() && c.notInActive.empty());
  }
}

class ModsReportTest : public LogCaptureTest {};

TEST_F(ModsReportTest, NamesJoinedByCommasWithoutSpaceAndUnknownModsAreNoNameMod) {
  CopySourceTree("data");
  CopySourceTree("modsLanguages");
  boost::filesystem::create_directories("modsLocal/reeds");
  // The file has a leading blank line and a second line, yet the report shows only More Reeds.
  WriteTextFile("modsLocal/reeds/modName.txt", "\nMore Reeds\nsecond line\n");
  boost::filesystem::create_directories("modsLocal/boats");
  WriteTextFile("modsLocal/boats/modName.txt", "Boats");
  XMLSheets sheets;
  OptionsData options;
  options.a_languageFolder = "en";
  sheets.InitAllAvailableData(options);
  ModsDifference difference;
  difference.notInSave = {"reeds", "boats"};
  difference.notInActive = {"gone"};
  // Each side gets its translated heading and one line, with names joined by a bare comma; gone
  // has no folder and reads No Name Mod.
  EXPECT_EQ(ModsReportText(sheets, difference),
            sheets.Translate("notInSaveFile") + ": More Reeds,Boats\n" + sheets.Translate("notInActiveMods") +
                ": No Name Mod\n");
  // A difference with nothing in it gives no text at all, not even the headings.
  EXPECT_EQ(ModsReportText(sheets, ModsDifference{}), "");
}

}  // namespace
