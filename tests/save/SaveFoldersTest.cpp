// Save folder names: a name is used only as one folder under "saves/", and
// only a save's own folder is ever removed.
#include "save/SaveFolders.h"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <string>
#include <vector>

#include "platform/engine/Console.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = boost::filesystem;

TEST(SaveFolders, OnlyPlainFolderNamesOfASafeLength) {
  const struct {
    std::string name;
    bool valid;
  } cases[] = {
      {"Autosave0", true},
      {"Mein Spiel 3", true},
      {"..0", true},
      {".hidden", true},
      {"Spielstand \xc3\xbc", true},  // UTF-8 letters
      {std::string(kMaxSaveNameBytes, 'a'), true},
      {"", false},
      {".", false},
      {"..", false},
      {"../x", false},
      {"/abs/x", false},
      {"a/b", false},
      {"a\\b", false},
      {"tab\there", false},
      {"new\nline", false},
      {std::string("nul\0byte", 8), false},
      {std::string(300, 'a'), false},
      {std::string(kMaxSaveNameBytes + 1, 'a'), false},
      {"C:saves", false},
      {"what?", false},
      {"a*b", false},
      {"ends with a blank ", false},
      {"ends with a dot.", false},
      {"CON", false},
      {"nul", false},
      {"Com1", false},
      {"LPT9.txt", false},
      {"COM", true},
      {"CONSOLE", true},
      // What an interrupted save leaves beside its slot is never a save.
      {".Mine.saving.4711", false},
      {".Mine.saved.4711", false},
      {".Mine.replaced.12", false},
      {"Mine.saving.4711", true},
      {".Mine.kept.4711", true},
      {".Mine.saving.x", true},
  };
  // Streaming the name into the failure message shows which case broke, since one loop runs every
  // case.
  for (const auto& c : cases) EXPECT_EQ(IsSaveFolderName(c.name), c.valid) << c.name;
}

TEST(SaveFolders, TranslatedTextsBecomeSafeNames) {
  const struct {
    std::string text;
    std::string name;
  } cases[] = {
      {"Autosave", "Autosave"},
      {"../../etc", ".._.._etc"},
      {"Sauve/garde", "Sauve_garde"},
      {"C:\\saves", "C__saves"},
      {"", "autosave"},
      {"..", "autosave"},
      {".", "autosave"},
      {"NUL", "autosave"},
      {"Quick save. ", "Quick save"},
      {std::string(200, 'q'), std::string(kMaxSaveNameBytes - 4, 'q')},
  };
  for (const auto& c : cases) {
    // The second argument is the name used when nothing usable is left of the text, as with "",
    // ".", ".." and the device name "NUL" in the cases above.
    const std::string name = MakeSaveFolderName(c.text, "autosave");
    EXPECT_EQ(name, c.name) << c.text;
    // Each name that is made must also pass IsSaveFolderName, so no translated text can produce a
    // name the check would refuse.
    EXPECT_TRUE(IsSaveFolderName(name)) << c.text;
  }
  // A cut never splits a character: 48 two-byte characters fill 96 bytes.
  std::string umlauts;
  // Sixty two-byte characters make 120 bytes, more than the limit allows.
  for (int i = 0; i < 60; ++i) umlauts += "\xc3\xbc";
  const std::string cut = MakeSaveFolderName(umlauts, "autosave");
  // 96 is an even count of bytes, so the cut falls between two characters rather than inside one.
  EXPECT_EQ(cut.size(), 96u);
  EXPECT_EQ(GetSaveFolderPath("Autosave2"), "saves/Autosave2");
}

TEST(SaveFolders, RefusedNamesAreShownOnOneShortLine) {
  const struct {
    std::string name;
    std::string shown;
  } cases[] = {
      {"Mein Spiel", "Mein Spiel"},
      {"new\nline", "new?line"},
      {std::string("nul\0byte", 8), "nul?byte"},
      {"tab\there\x7f", "tab?here?"},
      {std::string(300, 'n'), std::string(kMaxSaveNameBytes, 'n') + "..."},
  };
  // Control bytes such as newline, tab, NUL and 0x7f each become one '?', and a name longer than
  // kMaxSaveNameBytes is cut there and followed by "...".
  for (const auto& c : cases) EXPECT_EQ(ShownSaveName(c.name), c.shown);
}

// Inside the saves folder a save's folder is opened only when it is a folder
// itself, by its plain name: a link to a folder elsewhere is not one.
TEST(SaveFolders, OnlyAFolderItselfIsOpenedInsideTheSavesFolder) {
  ScopedWorkDir dir;
  fs::create_directories("saves/Mine");
  fs::create_directories("elsewhere");
  // An absolute link from inside saves to a folder elsewhere, which must not count as a folder.
  fs::create_directory_symlink(fs::absolute("elsewhere"), "saves/Linked");
  // A relative link whose target is itself inside saves is still only a link, so it is reported as
  // kOther as well.
  fs::create_directory_symlink("Mine", "saves/LinkedInside");
  WriteTextFile("saves/File", "x");
  std::string error;
  const FolderHandle saves = OpenSavesFolder(false, error);
  ASSERT_TRUE(saves.IsOpen()) << error;
  EXPECT_EQ(KindOfEntry(saves, "Mine"), EntryKind::kFolder);
  EXPECT_EQ(KindOfEntry(saves, "NotYetMade"), EntryKind::kMissing);
  EXPECT_EQ(KindOfEntry(saves, "Linked"), EntryKind::kOther);
  EXPECT_EQ(KindOfEntry(saves, "LinkedInside"), EntryKind::kOther);
  EXPECT_EQ(KindOfEntry(saves, "File"), EntryKind::kRegularFile);
  EXPECT_TRUE(OpenFolderInside(saves, "Mine").IsOpen());
  // Links, files, missing entries, dot entries, the empty name and any name with a separator are
  // all refused, including "Mine/..", which would lead back to saves itself.
  for (const char* name : {"Linked", "LinkedInside", "File", "NotYetMade", "..", ".", "", "../elsewhere", "Mine/.."}) {
    EXPECT_FALSE(OpenFolderInside(saves, name).IsOpen()) << name;
  }
}

// A folder counts as a save only when it holds misc.txt; a folder without one, a link, a missing
// name and a path that leaves saves are each refused.
TEST(SaveFolders, OnlyAFolderHoldingASaveIsRemoved) {
  ScopedWorkDir dir;
  fs::create_directories("saves/Real");
  WriteTextFile("saves/Real/misc.txt", "x");
  WriteTextFile("saves/Real/other.txt", "y");
  fs::create_directories("saves/NoSave");
  WriteTextFile("saves/NoSave/keep.txt", "z");
  fs::create_directories("elsewhere");
  WriteTextFile("elsewhere/misc.txt", "x");
  fs::create_directory_symlink(fs::absolute("elsewhere"), "saves/Linked");
  WriteTextFile("saves/misc.txt", "x");

  // Each refusal logs its true reason.
  const struct {
    const char* name;
    const char* reason;
  } refused[] = {
      {"NoSave", "ERROR: Not a save folder (no misc.txt), nothing removed: saves/NoSave"},
      {"Linked", "ERROR: Not a save folder but a link or a file, nothing removed: saves/Linked"},
      {"Missing", "ERROR: No such save, nothing removed: saves/Missing"},
      {"..", "ERROR: Not a save of the saves folder, nothing removed: .."},
      {".", "ERROR: Not a save of the saves folder, nothing removed: ."},
      {"", "ERROR: Not a save of the saves folder, nothing removed: "},
      {"../elsewhere", "ERROR: Not a save of the saves folder, nothing removed: ../elsewhere"},
  };
  std::vector<std::string> lines;
  // Log lines are gathered here so that each refusal can be matched against exactly one expected
  // line.
  engine::setLogSink([&lines](const std::string& line) { lines.push_back(line); });
  for (const auto& c : refused) {
    // Clearing the lines before each case keeps one refusal's line from being counted against the
    // next case.
    lines.clear();
    EXPECT_FALSE(DeleteSaveFolder(c.name)) << c.name;
    EXPECT_EQ(lines, std::vector<std::string>{c.reason}) << c.name;
  }
  // The sink captures the local vector by reference, so it is removed before the vector goes out
  // of scope.
  engine::setLogSink(nullptr);
  EXPECT_TRUE(fs::exists("saves/NoSave/keep.txt"));
  EXPECT_TRUE(fs::exists("elsewhere/misc.txt"));
  // misc.txt lying directly in saves survives, because only the named folder's own misc.txt
  // qualifies it.
  EXPECT_TRUE(fs::exists("saves/misc.txt"));
  // Real holds misc.txt, so it is removed together with its other file.
  EXPECT_TRUE(DeleteSaveFolder("Real"));
  EXPECT_FALSE(fs::exists("saves/Real"));
}

}  // namespace
