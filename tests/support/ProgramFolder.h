#pragma once
// The working folder of the real program started by a test: the shipped data
// copied (the program writes its options into it, made fresh from the
// defaults), every other content folder linked.
#include <boost/filesystem.hpp>

#include "tests/core/DataStoreFixture.h"

inline void PrepareProgramFolder() {
  namespace fs = boost::filesystem;
  CopySourceTree("data");
  fs::remove("data/options.xml");
  for (const char* folder : {"art", "shaders", "modsLanguages", "extraData", "fonts", "audio"}) {
    const fs::path from = fs::path(QM_SOURCE_DIR) / folder;
    if (fs::exists(from)) fs::create_symlink(from, folder);
  }
}
