#pragma once
// A working folder holding a copy of the game's content, made once for all
// data store benchmarks (building the store writes "data/currency.txt" and
// "debugLog.txt", which must not land in the source tree).
#include <boost/filesystem.hpp>

#include <memory>
#include <string>

#include "core/XMLSheets.h"
#include "frontend/OptionsData.h"
#include "platform/engine/Console.h"

// Removes the folder when the program ends.
struct ContentWorkFolder {
  boost::filesystem::path previous;
  boost::filesystem::path work;
  ~ContentWorkFolder() {
    boost::system::error_code ignored;
    boost::filesystem::current_path(previous, ignored);
    boost::filesystem::remove_all(work, ignored);
  }
};

inline void EnterContentWorkFolder() {
  namespace fs = boost::filesystem;
  static ContentWorkFolder folder;
  if (!folder.work.empty()) return;
  folder.previous = fs::current_path();
  folder.work = fs::temp_directory_path() / fs::unique_path("quillmarsh-bench-%%%%-%%%%");
  const fs::path& work = folder.work;
  for (const char* folder : {"data", "modsLanguages", "modsLocal"}) {
    const fs::path from = fs::path(QM_SOURCE_DIR) / folder;
    for (fs::recursive_directory_iterator it(from), end; it != end; ++it) {
      const fs::path to = work / folder / fs::relative(it->path(), from);
      if (fs::is_directory(it->path())) {
        fs::create_directories(to);
      } else {
        fs::create_directories(to.parent_path());
        fs::copy_file(it->path(), to, fs::copy_options::overwrite_existing);
      }
    }
  }
  fs::remove(work / "data/options.xml");
  fs::current_path(work);
  // The console copy of the log would drown the results; the file still gets every line.
  engine::setLogSink([](const std::string&) {});
}

// The store built from the shipped content in English, as a new game builds it.
inline std::unique_ptr<XMLSheets> BuildShippedStore() {
  EnterContentWorkFolder();
  OptionsData options;
  options.a_languageFolder = "en";
  auto built = std::make_unique<XMLSheets>();
  built->BuildWithMods(options, 0, nullptr);
  return built;
}
