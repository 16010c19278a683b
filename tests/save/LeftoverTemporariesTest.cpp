// A run killed while it wrote a file through a temporary (the options, the
// active mods, a report, a city file) leaves "<file><suffix>.<process id>"
// beside it, and one killed while it saved leaves the save's folder being
// written beside its slot: the next start removes what stopped runs left,
// and only that.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <boost/filesystem.hpp>
#include <string>
#include <vector>

#include "core/DebugLog.h"
#include "tests/world/WholeGameFixture.h"

namespace {

namespace fs = boost::filesystem;

// The process id of a program that has ended.
std::string EndedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return std::to_string(child);
}

using LeftoverTemporariesTest = WholeGameTest;

TEST_F(LeftoverTemporariesTest, AStartRemovesWhatStoppedRunsLeftAndKeepsTheRest) {
  const std::string ended = EndedProcess();
  const std::string running = std::to_string(::getpid());
  fs::create_directories("reports");
  fs::create_directories("data/cities");
  const std::vector<std::string> leftovers = {
      "data/options.xml.tmp." + ended,
      "data/modsActive.txt.tmp." + ended,
      "data/cities/Harbour.txt.saving." + ended,
      "reports/idmap.txt.writing." + ended,
  };
  const std::vector<std::string> kept = {
      "data/options.xml.tmp." + running,  // a program still running writes it
      "data/notes.tmp.x" + ended,         // not a temporary's name
      "data/.tmp." + ended,               // no file it belongs to
      "data/options.xml.old." + ended,    // not a suffix of the game's
  };
  for (const std::string& path : leftovers) WriteTextFile(path, "<half written");
  for (const std::string& path : kept) WriteTextFile(path, "kept");
  // A save killed as it wrote the autosave's folder, and one whose process id
  // another program (this test's parent) runs under now.
  const std::vector<std::string> stagedSaves = {
      "saves/.Autosave2.saving." + ended,
      "saves/.Autosave3.saving." + std::to_string(::getppid()),
  };
  for (const std::string& folder : stagedSaves) {
    fs::create_directories(folder);
    WriteTextFile(folder + "/misc.txt", "<half written");
  }
  fs::create_directories("saves/Autosave3");
  WriteTextFile("saves/Autosave3/misc.txt", "kept");

  ASSERT_EQ(Run(10, ""), 0);
  for (const std::string& path : leftovers) EXPECT_FALSE(fs::exists(path)) << path;
  for (const std::string& path : stagedSaves) EXPECT_FALSE(fs::exists(path)) << path;
  for (const std::string& path : kept) EXPECT_TRUE(fs::exists(path)) << path;
  EXPECT_EQ(ReadWholeFile("saves/Autosave3/misc.txt"), "kept");
  const std::vector<std::string> lines = ReadFileLines(kDebugLogPath, false);
  EXPECT_EQ(LinesStartingWith(lines, "Removed what a stopped run left of a file being written").size(),
            leftovers.size());
  EXPECT_EQ(LinesStartingWith(lines, "Removed what an interrupted save left").size(), stagedSaves.size());
  // The options were made afresh from the defaults and the run went on.
  EXPECT_TRUE(fs::exists("data/options.xml"));
  EXPECT_EQ(lines.back(), "Deleting AppDelegate");
}

}  // namespace
