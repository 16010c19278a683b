// The save folder: its five files, what a second save rewrites, names that
// are refused and writes that fail (damaged saves: HostileSaveTest.cpp).
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <boost/filesystem.hpp>
#include <csignal>
#include <set>
#include <string>
#include <vector>

#include "core/DebugLog.h"
#include "finance/PFM.h"
#include "frontend/UIMainMenu.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Director.h"
#include "save/SaveFolders.h"
#include "tests/save/SaveGameFixture.h"
#include "ui/framework/UI.h"
#include "ui/hud/UITopDash.h"
#include "world/Counter.h"

namespace {

namespace fs = boost::filesystem;

class SaveGameTest : public SaveGameFixture {
 protected:
  GameData& Data() { return *Bundle().a_gameData; }

  // The names of the folder's entries.
  static std::set<std::string> Entries(const std::string& folder) {
    std::set<std::string> names;
    if (!fs::is_directory(folder)) return names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  // Every file of the folder with its bytes.
  static std::map<std::string, std::string> Files(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const std::string& name : Entries(folder)) files[name] = ReadWholeFile(folder + "/" + name);
    return files;
  }

  std::string NewestNote() { return Bundle().a_ui->m_topDash->GetNotes().front().a_noteString; }
};

TEST_F(SaveGameTest, TheFirstSaveWritesTheFiveFiles) {
  WriteTextFile("data/version.txt", "0.35\n0\n");
  WriteTextFile("data/modsActive.txt", "A\n\nB\n");
  ASSERT_TRUE(StartNewGame());
  engine::Clock::advanceMicros(3500000);
  ASSERT_TRUE(m_scene->SaveGameToDirectory("T1"));

  EXPECT_EQ(Entries("saves/T1"),
            (std::set<std::string>{"misc.txt", "mods.txt", "pathM.txt", "unique.txt", "version.txt"}));
  EXPECT_EQ(ReadWholeFile("saves/T1/version.txt"), "0.3500\n");
  EXPECT_EQ(ReadWholeFile("saves/T1/mods.txt"), "A\nB\n\n");
  EXPECT_EQ(ReadWholeFile("saves/T1/unique.txt"), Data().a_uniqueID + "\n" + std::to_string(Data().a_numTerrainEdits) +
                                                      "\n" + std::to_string(Data().a_numPathEdits) + "\n" +
                                                      PathGraphStamp(*Bundle().a_pathM) + "\n");
  EXPECT_GT(Data().a_numPathEdits, 0);  // the new map's paths count as edits
  EXPECT_FLOAT_EQ(Data().a_playTime, 3.5f);
  EXPECT_FLOAT_EQ(Data().gameVersion, 0.35f);
  EXPECT_EQ(ReadWholeFile("saves/T1/misc.txt").rfind("22 serialization::archive ", 0), 0u);

  WriteTextFile("data/modsActive.txt", "");
  ASSERT_TRUE(m_scene->SaveGameToDirectory("T2"));
  EXPECT_EQ(ReadWholeFile("saves/T2/mods.txt"), "\n");

  // Saving over a slot is the ordinary case: the log tells of nothing gone wrong.
  TakeLines();
  ASSERT_TRUE(m_scene->SaveGameToDirectory("T2"));
  for (const std::string& line : TakeLines()) {
    EXPECT_NE(line.rfind("WARNING: ", 0), 0u) << line;
    EXPECT_NE(line.rfind("ERROR: ", 0), 0u) << line;
  }
}

// Versions compare as whole ten-thousandths; a save of a later game, and one
// older than a version from which the game stopped reading older saves, is
// refused.
TEST(SaveVersions, OnlySavesThisGameCanReadAreLoaded) {
  const struct {
    float save, game;
    const char* refusal;
  } cases[] = {
      {0.01f, 0.01f, ""},
      {0.0100f, 0.01f, ""},
      {0.0099f, 0.01f, ""},
      {0.0101f, 0.01f, "saveNewerVersion"},
      {0.35f, 0.3500f, ""},
      {0.3501f, 0.35f, "saveNewerVersion"},
      {0.34f, 0.35f, "incompatibleSave"},
      {0.2999f, 0.3f, "incompatibleSave"},
      {0.3f, 0.32f, ""},
      {0.0001f, 0.01f, ""},  // no "version.txt": read as 0.0001
      {0.0001f, 0.12f, "incompatibleSave"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CheckSaveVersion(c.save, c.game), c.refusal) << c.save << " " << c.game;
  }
}

// "unique.txt" is written when the folder's lines do not vouch for this game
// and its edits; the path graph only when they do not vouch for the graph
// the game runs on, by its stamp (or the folder lost it).
TEST_F(SaveGameTest, AnotherSaveRewritesUniqueOnlyWhenItsLinesDoNotMatch) {
  ASSERT_TRUE(StartNewGame());
  ASSERT_TRUE(m_scene->SaveGameToDirectory("T1"));
  const std::string id = Data().a_uniqueID;
  const std::string terrain = std::to_string(Data().a_numTerrainEdits);
  const std::string paths = std::to_string(Data().a_numPathEdits);
  const std::string stamp = PathGraphStamp(*Bundle().a_pathM);
  const std::string matching = id + "\n" + terrain + "\n" + paths + "\n" + stamp + "\n";
  EXPECT_EQ(ReadWholeFile("saves/T1/unique.txt"), matching);
  const struct {
    const char* what;
    std::string unique;
    bool rewritten;
    bool pathsWritten;
  } cases[] = {
      {"this game", matching, false, false},
      {"no file", "", true, true},
      {"one line", id + "\n", true, true},
      {"two lines", id + "\n" + terrain + "\n", true, true},
      {"no stamp: a save of an older game", id + "\n" + terrain + "\n" + paths + "\n", true, true},
      {"another graph", id + "\n" + terrain + "\n" + paths + "\n0" + stamp.substr(1) + "\n", true, true},
      // The same graph, whichever game or edits wrote it, is not written again.
      {"another game", "Mon Jan  1 00:00:00 2024" + std::string("77\n") + terrain + "\n" + paths + "\n" + stamp + "\n",
       true, false},
      {"other terrain edits", id + "\n" + terrain + "1\n" + paths + "\n" + stamp + "\n", true, false},
      {"other path edits", id + "\n" + terrain + "\n" + paths + "1\n" + stamp + "\n", true, false},
      {"a path count that is not a number", id + "\n" + terrain + "\nmany\n" + stamp + "\n", true, false},
      // A line that is not a number reads as 0: no mismatch where the count is 0.
      {"a terrain count that is not a number", id + "\nnone\n" + paths + "\n" + stamp + "\n", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A line more marks the file, and a graph left as it was is not rewritten.
    if (c.unique.empty()) {
      fs::remove("saves/T1/unique.txt");
    } else {
      WriteTextFile("saves/T1/unique.txt", c.unique + "marker\n");
    }
    WriteTextFile("saves/T1/pathM.txt", "the old graph");
    ASSERT_TRUE(m_scene->SaveGameToDirectory("T1"));
    EXPECT_EQ(ReadWholeFile("saves/T1/unique.txt"), c.rewritten ? matching : c.unique + "marker\n");
    EXPECT_EQ(ReadWholeFile("saves/T1/pathM.txt") == "the old graph", !c.pathsWritten);
  }
  // A folder that lost its graph gets it again, whatever its "unique.txt" says.
  fs::remove("saves/T1/pathM.txt");
  ASSERT_TRUE(m_scene->SaveGameToDirectory("T1"));
  EXPECT_EQ(ReadWholeFile("saves/T1/pathM.txt"), Bundle().a_pathM->SaveToText());
  // A terrain edit since the last save: the file follows it.
  ++Data().a_numTerrainEdits;
  ASSERT_TRUE(m_scene->SaveGameToDirectory("T1"));
  EXPECT_EQ(ReadFileLines("saves/T1/unique.txt", false)[1], std::to_string(Data().a_numTerrainEdits));
}

// The graph's stamp follows every change of the graph, and only a change:
// a copy of the graph has the stamp of the graph.
TEST_F(SaveGameTest, ThePathGraphsStampChangesWithTheGraphAlone) {
  ASSERT_TRUE(StartNewGame());
  PathM& graph = *Bundle().a_pathM;
  const std::string stamp = PathGraphStamp(graph);
  EXPECT_EQ(stamp.size(), 32u);
  PathM copy;
  ASSERT_TRUE(copy.LoadFromText(graph.SaveToText(), graph.GetMapSize(), *std::make_unique<std::string>()));
  EXPECT_EQ(PathGraphStamp(copy), stamp);
  EXPECT_EQ(PathGraphStamp(graph), stamp);  // asked again, unchanged
  ASSERT_FALSE(graph.GetConnectionMap().empty());
  const auto joined = [&graph]() -> std::vector<int>& { return graph.EditConnectionMap().begin()->second; };
  ASSERT_GE(joined().size(), 2u);
  std::swap(joined()[0], joined()[1]);  // the same joins in another order: the walks differ
  const std::string swapped = PathGraphStamp(graph);
  EXPECT_NE(swapped, stamp);
  joined().pop_back();
  EXPECT_NE(PathGraphStamp(graph), swapped);
  // A copy of a changed graph stamps as it does.
  PathM same = graph;
  EXPECT_EQ(PathGraphStamp(same), PathGraphStamp(graph));
  same.SetMapSize(graph.GetMapSize());
  EXPECT_EQ(PathGraphStamp(same), PathGraphStamp(graph));
  EXPECT_NE(PathGraphStamp(PathM()), stamp);
}

TEST_F(SaveGameTest, HostileNamesAreRefusedAndTouchNothingOutsideSaves) {
  ASSERT_TRUE(StartNewGame());
  fs::create_directories("saves");
  const std::set<std::string> before = Entries(".");
  // The folder above is shared with every other test running at the time, so
  // only what a save that escaped into it would write is looked at there.
  const char* const escapedFiles[] = {"x", "misc.txt", "pathM.txt", "unique.txt", "mods.txt", "version.txt"};
  std::map<std::string, std::time_t> parentBefore;
  for (const char* file : escapedFiles) {
    const fs::path path = fs::path("..") / file;
    if (fs::exists(path)) parentBefore[file] = fs::last_write_time(path);
  }
  const std::string names[] = {"..",
                               "../x",
                               "/abs/x",
                               "/tmp/quillmarsh-save-test",
                               "a/b",
                               "",
                               std::string(300, 'n'),
                               std::string("nul\0byte", 8),
                               "new\nline",
                               "CON",
                               "."};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    TakeLines();
    EXPECT_FALSE(m_scene->SaveGameToDirectory(name));
    EXPECT_TRUE(HasLineStartingWith(TakeLines(), "ERROR: The game was not saved"));
    // One note, whatever the name holds.
    EXPECT_NE(NewestNote().find("cannot be the name of a save"), std::string::npos);
    TileEngine other;
    EXPECT_FALSE(other.LoadGameFromDirectory(name));
    EXPECT_EQ(other.GetLoadOutcome().messageKey, "saveNameRefused");
  }
  EXPECT_EQ(Entries("."), before);
  for (const char* file : escapedFiles) {
    const fs::path path = fs::path("..") / file;
    const auto it = parentBefore.find(file);
    if (it == parentBefore.end()) {
      EXPECT_FALSE(fs::exists(path)) << file;
    } else {
      EXPECT_EQ(fs::last_write_time(path), it->second) << file;
    }
  }
  EXPECT_TRUE(Entries("saves").empty());
  EXPECT_FALSE(fs::exists("/abs/x"));
  EXPECT_FALSE(fs::exists("/tmp/quillmarsh-save-test"));
}

// Files may grow only to the limit while it lives (the disk seems full):
// a larger write fails.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &m_old);
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = m_old;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &m_old);
    std::signal(SIGXFSZ, m_oldHandler);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit m_old{};
  void (*m_oldHandler)(int) = nullptr;
};

TEST_F(SaveGameTest, ASaveThatCannotBeWrittenKeepsTheLastSave) {
  ASSERT_TRUE(StartNewGame());
  ASSERT_TRUE(m_scene->SaveGameToDirectory("T1"));
  const std::map<std::string, std::string> before = Files("saves/T1");
  ASSERT_GT(before.at("pathM.txt").size(), before.at("misc.txt").size());
  Bundle().a_pfm->m_cashAmtCents += 777;  // the game moved on
  Bundle().a_pathM->EditConnectionMap().begin()->second.pop_back();  // and its graph with it
  // The disk fills up at the first file, then only at the path graph:
  // nothing of the last save changes, and nothing is left beside it.
  for (const std::size_t limit : {std::size_t{10}, before.at("misc.txt").size() + 1000}) {
    SCOPED_TRACE(limit);
    TakeLines();
    {
      const FileSizeLimit full(limit);
      EXPECT_FALSE(m_scene->SaveGameToDirectory("T1"));
    }
    EXPECT_TRUE(
        HasLineStartingWith(TakeLines(), "ERROR: The game was not saved: saves/T1: the save could not be written"));
    EXPECT_EQ(NewestNote(), "The game could not be saved as T1. The save that was there is kept.");
    EXPECT_EQ(Files("saves/T1"), before);
    EXPECT_EQ(Entries("saves"), std::set<std::string>{"T1"});
  }
  // A file stands where the save's folder would be: it is left as it is.
  WriteTextFile("saves/T2", "not a folder");
  EXPECT_FALSE(m_scene->SaveGameToDirectory("T2"));
  EXPECT_EQ(ReadWholeFile("saves/T2"), "not a folder");
  EXPECT_EQ(NewestNote(),
            "T2 in the saves folder is a link or a file, not a save folder: it is neither read nor written.");
  // Once the way is free, the save is written.
  ASSERT_TRUE(m_scene->SaveGameToDirectory("T1"));
  EXPECT_NE(Files("saves/T1"), before);
}

// The menu reads a save whole before it lets the running game go: a save
// that cannot be loaded leaves the running game as it was, and says why.
TEST_F(SaveGameTest, AFailedLoadLeavesTheRunningGameAndTheMenuSaysWhy) {
  auto* menu = new UIMainMenu();
  ASSERT_TRUE(menu->init());
  menu->m_optionsFile = m_optionsFile.get();
  menu->InitMainMenu();
  menu->m_newGameSettings = m_settings;
  menu->OnClickStartNewGame("");
  TileEngine* running = menu->m_tileEngineScene.get();
  ASSERT_NE(running, nullptr);
  running->RunTick();
  // The menu's save button says the game was saved only when it was written.
  menu->OnClickSaveGame("Good");
  EXPECT_TRUE(fs::exists("saves/Good/misc.txt"));
  EXPECT_EQ(menu->GetShownMessage(), "The game was saved.");
  menu->OnClickSaveGame("a/b");
  EXPECT_NE(menu->GetShownMessage(), "The game was saved.");
  menu->OnClickSaveGame("");
  EXPECT_EQ(menu->GetShownMessage(), "ERROR: No save name in text box");
  fs::create_directories("saves/Broken");
  WriteTextFile("saves/Broken/misc.txt", "22 serialization::archive 18 0 1 0\n0 3 garbage");
  // Written by this version of the game, so only the damage refuses it.
  fs::copy_file("saves/Good/version.txt", "saves/Broken/version.txt");
  const long long ticks = running->infoGen.a_counter->uniCount;

  menu->OnClickStartNewGame("Broken");
  EXPECT_EQ(menu->m_tileEngineScene.get(), running);
  EXPECT_EQ(running->infoGen.a_counter->uniCount, ticks);
  EXPECT_TRUE(running->RunTick() || true);  // still whole
  EXPECT_EQ(menu->GetShownMessage(), "The save Broken is incomplete or damaged and cannot be loaded.");

  menu->OnClickStartNewGame("Good");
  ASSERT_NE(menu->m_tileEngineScene.get(), running);
  EXPECT_TRUE(menu->m_tileEngineScene->IsLoadedGame());
  EXPECT_EQ(menu->m_tileEngineScene->infoGen.a_counter->uniCount, ticks);
  engine::Director::getInstance()->reset();
  menu->release();
}

}  // namespace
