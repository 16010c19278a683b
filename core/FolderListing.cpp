#include "core/FolderListing.h"

#include <boost/filesystem.hpp>

#include <algorithm>

namespace fs = boost::filesystem;

namespace {

struct Entry {
  std::string name;
  bool isDirectory = false;
};

// Never throws: an unreadable folder lists what could be read.
std::vector<Entry> SortedEntries(const std::string& folder) {
  std::vector<Entry> entries;
  boost::system::error_code error;
  if (!fs::is_directory(folder, error)) return entries;
  fs::directory_iterator it(folder, error);
  const fs::directory_iterator end;
  while (!error && it != end) {
    boost::system::error_code statusError;
    entries.push_back({it->path().filename().string(), fs::is_directory(it->path(), statusError)});
    it.increment(error);
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
  return entries;
}

}  // namespace

std::vector<std::string> ListDirectoryFiles(const std::string& folder, const std::string& extension, bool namesOnly) {
  std::vector<std::string> found;
  for (const Entry& entry : SortedEntries(folder)) {
    const std::string path = (fs::path(folder) / entry.name).string();
    if (path.size() < 3 || path.compare(path.size() - 3, 3, extension) != 0) continue;
    if (namesOnly) {
      found.push_back(entry.name.size() < 4 ? entry.name : entry.name.substr(0, entry.name.size() - 4));
    } else {
      found.push_back(path);
    }
  }
  return found;
}

std::vector<std::string> ListFolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (const Entry& entry : SortedEntries(folder)) {
    if (entry.isDirectory) names.push_back(entry.name);
  }
  return names;
}
