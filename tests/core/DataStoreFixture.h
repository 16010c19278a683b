#pragma once
// Test support for the data store: a copy of a fixture tree (or of the shipped
// content) in the test's own working folder, with the log lines captured.
#include <boost/filesystem.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "core/DebugLog.h"
#include "tests/core/LogCapture.h"

// Copies QM_SOURCE_DIR/relative (a folder) into the working folder under
// target (default: the same relative path), folders and files alike.
inline void CopySourceTree(const std::string& relative, const std::string& target = "") {
  namespace fs = boost::filesystem;
  const fs::path from = fs::path(QM_SOURCE_DIR) / relative;
  const fs::path to = fs::current_path() / (target.empty() ? relative : target);
  fs::create_directories(to);
  for (fs::recursive_directory_iterator it(from), end; it != end; ++it) {
    const fs::path destination = to / fs::relative(it->path(), from);
    if (fs::is_directory(it->path())) {
      fs::create_directories(destination);
    } else {
      fs::copy_file(it->path(), destination, fs::copy_options::overwrite_existing);
    }
  }
}

inline bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

inline bool HasLineStartingWith(const std::vector<std::string>& lines, const std::string& start) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.rfind(start, 0) == 0; });
}

inline std::vector<std::string> LinesStartingWith(const std::vector<std::string>& lines, const std::string& start) {
  std::vector<std::string> found;
  for (const std::string& line : lines) {
    if (line.rfind(start, 0) == 0) found.push_back(line);
  }
  return found;
}

// The fixture tree tests/fixtures/datastore copied into the working folder.
class DataStoreFixtureTest : public LogCaptureTest {
 protected:
  void SetUp() override {
    LogCaptureTest::SetUp();
    CopySourceTree("tests/fixtures/datastore", ".");
  }
  void SetActiveMods(const std::string& lines) { WriteTextFile("data/modsActive.txt", lines); }
};
