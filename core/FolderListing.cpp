/*
 * Lists one folder's entries through a single helper that reads them without throwing and sorts
 * them by name. One lister keeps regular files whose path ends in the extension, the other keeps
 * sub-folders. Both join each name to the folder and check it with IsPathUnderRoot, logging and
 * dropping any entry that leads out of the folder.
 */
#include "core/FolderListing.h"

#include <boost/filesystem.hpp>

#include <algorithm>

#include "core/DebugLog.h"
#include "core/ModFiles.h"

namespace fs = boost::filesystem;

namespace {

// An entry's name with its status as seen after following links; a link whose target cannot be
// read gets both flags false.
struct Entry {
  std::string name;
  bool isDirectory = false;
  bool isRegularFile = false;
};

// Never throws: an unreadable folder lists what could be read.
std::vector<Entry> SortedEntries(const std::string& folder) {
  std::vector<Entry> entries;
  boost::system::error_code error;
  if (!fs::is_directory(folder, error)) return entries;
  fs::directory_iterator it(folder, error);
  const fs::directory_iterator end;
  // Iteration stops at the first error, so a folder that fails midway still returns the entries
  // read before it.
  while (!error && it != end) {
    boost::system::error_code statusError;
    const fs::file_status status = fs::status(it->path(), statusError);  // links followed
    entries.push_back({it->path().filename().string(), fs::is_directory(status), fs::is_regular_file(status)});
    it.increment(error);
  }
  // Plain string order compares bytes, so "B.xml" comes before "a.xml" on every platform.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
  return entries;
}

}  // namespace

std::vector<std::string> ListDirectoryFiles(const std::string& folder, const std::string& extension, bool namesOnly) {
  std::vector<std::string> found;
  for (const Entry& entry : SortedEntries(folder)) {
    const std::string path = (fs::path(folder) / entry.name).string();
    if (path.size() < 3 || path.compare(path.size() - 3, 3, extension) != 0) continue;
    // Folders may come from mods: a device, a pipe or a link out of the
    // folder would hang the reader or read what is not the mod's.
    if (!entry.isRegularFile || !IsPathUnderRoot(folder, path)) {
      DebugLogText("ERROR: Rejected file, not a regular file inside its folder", path);
      continue;
    }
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
    if (!entry.isDirectory) continue;
    const std::string path = (fs::path(folder) / entry.name).string();
    if (!IsPathUnderRoot(folder, path)) {
      DebugLogText("ERROR: Rejected folder, it leads out of its parent folder", path);
      continue;
    }
    names.push_back(entry.name);
  }
  return names;
}
