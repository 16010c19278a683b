#pragma once
// Test support for the data store's derived data: small sheets written into
// the test's own working folder, and a store built from them.
#include <boost/filesystem.hpp>
#include <memory>
#include <string>

#include "core/OptionsData.h"
#include "core/XMLSheets.h"
#include "tests/core/LogCapture.h"

class SheetStoreTest : public LogCaptureTest {
 protected:
  // Writes the file, making its folders first.
  static void WriteFile(const std::string& path, const std::string& text) {
    const boost::filesystem::path folder = boost::filesystem::path(path).parent_path();
    if (!folder.empty()) boost::filesystem::create_directories(folder);
    WriteTextFile(path, text);
  }
  // A sheet of tag records in "data/misc".
  static void WriteTags(const std::string& name, const std::string& records) {
    WriteFile("data/misc/" + name + ".xml", "<tags>" + records + "</tags>");
  }
  // A sheet of records of one kind in its folder ("data/jobs", "job").
  static void WriteRecords(const std::string& folder, const std::string& kind, const std::string& records) {
    WriteFile(folder + "/" + kind + "s.xml", "<" + kind + "s>" + records + "</" + kind + "s>");
  }
  // English texts: the inner elements of one group.
  static void WriteTexts(const std::string& entries) {
    WriteFile("modsLanguages/en/texts.xml", "<texts><all>" + entries + "</all></texts>");
  }
  // A tag record: id, active, name, then the given sections.
  static std::string Tag(int id, const std::string& name, const std::string& sections = "",
                         const std::string& stats = "") {
    return "<tag><id>" + std::to_string(id) + "</id><stats active=\"1\" " + stats + "/><desc name=\"" + name + "\"/>" +
           sections + "</tag>";
  }
  // Builds the store from the working folder's sheets and forgets the build's log lines.
  XMLSheets& Build() {
    m_store = std::make_unique<XMLSheets>();
    m_store->InitAllAvailableData(OptionsData{});
    TakeLines();
    return *m_store;
  }
  std::unique_ptr<XMLSheets> m_store;
};
