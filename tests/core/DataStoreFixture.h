#pragma once
// Test support for the data store: a copy of a fixture tree (or of the shipped
// content) in the test's own working folder, with the log lines captured.
#include <boost/filesystem.hpp>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "core/DebugLog.h"
#include "tests/core/LogCapture.h"

// Copies QM_SOURCE_DIR/relative (a folder) into the working folder under
// target (default: the same relative path), folders and files alike. Plain
// reads and writes: a test's copy needs no sync to the disk, and hundreds of
// tests make one.
inline void CopySourceTree(const std::string& relative, const std::string& target = "") {
  namespace fs = boost::filesystem;
  const fs::path from = fs::path(QM_SOURCE_DIR) / relative;
  const fs::path to = fs::current_path() / (target.empty() ? relative : target);
  fs::create_directories(to);
  const std::string prefix = from.string() + "/";
  for (fs::recursive_directory_iterator it(from), end; it != end; ++it) {
    const fs::path destination = to / it->path().string().substr(prefix.size());
    if (it->status().type() == fs::directory_file) {
      fs::create_directory(destination);
    } else {
      std::ifstream in(it->path().string(), std::ios::binary);
      std::ofstream out(destination.string(), std::ios::binary | std::ios::trunc);
      out << in.rdbuf();
    }
  }
}

// Links QM_SOURCE_DIR/relative (a folder of content the test only reads: the
// art, the name lists, the sounds) into the working folder under the same
// name, in place of a copy. A test that writes into such a folder copies it.
inline void LinkSourceTree(const std::string& relative) {
  namespace fs = boost::filesystem;
  const fs::path parent = fs::path(relative).parent_path();
  if (!parent.empty()) fs::create_directories(parent);
  fs::create_symlink(fs::path(QM_SOURCE_DIR) / relative, relative);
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
