#pragma once
// The year-old save of the fixtures with its objects changed, written as
// "saves/<name>" of the working folder with its path graph and the game's
// version, as a test needs a save with one thing in it or one thing wrong.
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <functional>
#include <string>

#include "save/SaveGame.h"
#include "tests/support/TempDir.h"

// The save of the folder `source` (ending in "/") with its objects changed.
inline void WriteChangedSave(const std::string& source, const std::string& name,
                             const std::function<void(SavedObjects&)>& change) {
  namespace fs = boost::filesystem;
  SavedObjects objects;
  const ArchiveResult read = LoadSavedObjects(ReadWholeFile(source + "misc.txt"), objects);
  ASSERT_TRUE(read) << read.error;
  if (change) change(objects);
  std::string misc;
  const ArchiveResult written = SaveInfoGen(SavedObjectsBundle(objects), misc);
  ASSERT_TRUE(written) << written.error;
  fs::create_directories("saves/" + name);
  WriteTextFile("saves/" + name + "/misc.txt", misc);
  fs::copy_file(source + "pathM.txt", "saves/" + name + "/pathM.txt");
  fs::copy_file("data/version.txt", "saves/" + name + "/version.txt");
}

inline void WriteChangedYearOldSave(const std::string& name, const std::function<void(SavedObjects&)>& change) {
  WriteChangedSave(std::string(QM_SOURCE_DIR) + "/tests/fixtures/saves/YearOld/", name, change);
}
