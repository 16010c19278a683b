#pragma once
// A working folder holding a copy of the game's content, made once for all
// data store benchmarks (building the store writes "data/currency.txt" and
// "debugLog.txt", which must not land in the source tree).
#include <tinyxml2.h>

#include <boost/filesystem.hpp>
#include <memory>
#include <set>
#include <string>

#include "core/OptionsData.h"
#include "core/XMLSheets.h"
#include "platform/engine/Console.h"
#include "world/CityIds.h"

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

// Copies the source tree's folder `name` (a plain name, such as "data") into
// the folder `into`, replacing files already there.
inline void CopySourceFolder(const std::string& name, const boost::filesystem::path& into) {
  namespace fs = boost::filesystem;
  const fs::path from = fs::path(QM_SOURCE_DIR) / name;
  for (fs::recursive_directory_iterator it(from), end; it != end; ++it) {
    const fs::path to = into / name / fs::relative(it->path(), from);
    if (fs::is_directory(it->path())) {
      fs::create_directories(to);
    } else {
      fs::create_directories(to.parent_path());
      fs::copy_file(it->path(), to, fs::copy_options::overwrite_existing);
    }
  }
}

inline void EnterContentWorkFolder() {
  namespace fs = boost::filesystem;
  static ContentWorkFolder folder;
  // Other benchmarks may have moved elsewhere since the folder was made: come back to it.
  if (!folder.work.empty()) {
    fs::current_path(folder.work);
    return;
  }
  folder.previous = fs::current_path();
  folder.work = fs::temp_directory_path() / fs::unique_path("quillmarsh-bench-%%%%-%%%%");
  const fs::path& work = folder.work;
  for (const char* folder : {"data", "modsLanguages", "modsLocal", "extraData"}) CopySourceFolder(folder, work);
  fs::remove(work / "data/options.xml");
  fs::current_path(work);
  // The console copy of the log would drown the results; the file still gets every line.
  engine::setLogSink([](const std::string&) {});
}

// Copies the source tree's folder `name` ("art", "shaders") into the content
// work folder, once for the whole program: every benchmark's game finds it
// there.
inline void CopyIntoContentWorkFolder(const std::string& name) {
  static std::set<std::string> copied;
  EnterContentWorkFolder();
  if (copied.insert(name).second) CopySourceFolder(name, boost::filesystem::current_path());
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

// The shipped store, built once for every benchmark that reads it.
inline XMLSheets& ShippedStore() {
  static std::unique_ptr<XMLSheets> store = BuildShippedStore();
  EnterContentWorkFolder();
  return *store;
}

// The id of Fenholt, the shipped city.
inline constexpr int kFenholt = kCityFenholt;

// The shipped store with every record of every sheet repeated times - 1 more
// times under new ids (id + n x 100000, above every shipped id), each sheet
// that many times as long. Built in a folder of its own beside the content
// work folder, which stays the working folder afterwards.
inline std::unique_ptr<XMLSheets> BuildStoreTimesLarger(int times) {
  namespace fs = boost::filesystem;
  EnterContentWorkFolder();
  const fs::path content = fs::current_path();
  const fs::path larger = content / ("larger" + std::to_string(times));
  fs::create_directories(larger);
  for (const char* folder : {"data", "modsLanguages"}) {
    for (fs::recursive_directory_iterator it(content / folder), end; it != end; ++it) {
      const fs::path to = larger / folder / fs::relative(it->path(), content / folder);
      if (fs::is_directory(it->path())) {
        fs::create_directories(to);
        continue;
      }
      fs::create_directories(to.parent_path());
      tinyxml2::XMLDocument doc;
      const bool isSheet = it->path().extension() == ".xml" && it->path().parent_path() != content / "data" &&
                           folder == std::string("data") && doc.LoadFile(it->path().string().c_str()) == 0 &&
                           doc.RootElement();
      if (!isSheet) {
        fs::copy_file(it->path(), to, fs::copy_options::overwrite_existing);
        continue;
      }
      tinyxml2::XMLElement* root = doc.RootElement();
      std::vector<tinyxml2::XMLElement*> records;
      for (auto* record = root->FirstChildElement(); record; record = record->NextSiblingElement()) {
        if (record->FirstChildElement("id")) records.push_back(record);
      }
      for (int n = 1; n < times; ++n) {
        for (tinyxml2::XMLElement* record : records) {
          tinyxml2::XMLNode* copy = record->DeepClone(&doc);
          tinyxml2::XMLElement* id = copy->ToElement()->FirstChildElement("id");
          id->SetText(id->IntText() + n * 100000);
          root->InsertEndChild(copy);
        }
      }
      doc.SaveFile(to.string().c_str());
    }
  }
  fs::current_path(larger);
  OptionsData options;
  options.a_languageFolder = "en";
  auto built = std::make_unique<XMLSheets>();
  built->BuildWithMods(options, 0, nullptr);
  fs::current_path(content);
  return built;
}
