/*
 * Finds, reads and writes files relative to the working folder. normalizePath turns "\" into "/"
 * and drops leading "./". isFileExist, isDirectoryExist and fullPathForFilename pass that result
 * through resolve, which returns the path unchanged when stat finds it. Otherwise resolve rebuilds
 * the path part by part, using findInFolder to match names without case. findInFolder keeps one
 * listing per folder and reads it again whenever the folder's modification time changes. A missing
 * file reads as empty, and writes skip the case lookup.
 */
#include "platform/engine/FileUtils.h"

#include <dirent.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "platform/engine/Console.h"

namespace engine {

// Only A to Z change; bytes of multi-byte UTF-8 characters are above 'Z' and pass through
// unchanged.
std::string Lowered(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

namespace {

// An empty path counts as missing without calling stat.
bool StatPath(const std::string& path, struct stat& st) { return !path.empty() && ::stat(path.c_str(), &st) == 0; }

}  // namespace

FileUtils* FileUtils::getInstance() {
  static FileUtils instance;
  return &instance;
}

std::string FileUtils::normalizePath(const std::string& path) {
  std::string out = path;
  for (char& c : out) {
    if (c == '\\') c = '/';
  }
  while (out.size() > 2 && out[0] == '.' && out[1] == '/') out.erase(0, 2);
  return out;
}

bool FileUtils::isFileExist(const std::string& path) const {
  struct stat st {};
  return StatPath(resolve(normalizePath(path)), st) && S_ISREG(st.st_mode);
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
  struct stat st {};
  return StatPath(resolve(normalizePath(path)), st) && S_ISDIR(st.st_mode);
}

std::string FileUtils::fullPathForFilename(const std::string& path) const {
  const std::string found = resolve(normalizePath(path));
  struct stat st {};
  return StatPath(found, st) && S_ISREG(st.st_mode) ? found : std::string();
}

std::string FileUtils::resolve(const std::string& normalized) const {
  struct stat st {};
  // An existing path, or "", comes back as given and is never logged.
  if (normalized.empty() || StatPath(normalized, st)) return normalized;
  // Part by part: each part that does not exist as written is looked up
  // without case in the folder found so far.
  std::string found = normalized[0] == '/' ? "/" : "";
  std::size_t start = normalized[0] == '/' ? 1 : 0;
  // After the last part, start is set past the end, which ends the loop; empty parts from "//" or
  // a trailing "/" are skipped.
  while (start <= normalized.size()) {
    const std::size_t slash = normalized.find('/', start);
    const std::string part = normalized.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    start = slash == std::string::npos ? normalized.size() + 1 : slash + 1;
    if (part.empty() || part == ".") continue;
    std::string next = found + part;
    // ".." is kept as written; for "Data/IMG.png" with only "data/img.png" on disk, "Data" maps to
    // "data/", then "IMG.png" is matched in "data/".
    if (part != ".." && !StatPath(next, st)) {
      // An empty found means the working folder, listed as ".".
      const std::string match = findInFolder(found.empty() ? "." : found, part);
      if (match.empty()) return std::string();
      next = found + match;
    }
    found = next + (slash == std::string::npos ? "" : "/");
  }
  // insert reports false for a path already logged, so each fallback is logged once.
  if (m_reportedFallbacks.insert(normalized).second) {
    log("engine: %s not found as written, using %s", normalized.c_str(), found.c_str());
  }
  return found;
}

std::string FileUtils::findInFolder(const std::string& folder, const std::string& name) const {
  struct stat st {};
  if (!StatPath(folder, st) || !S_ISDIR(st.st_mode)) return std::string();
  const long long modified = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  // operator[] creates a listing with modified -1, so the first lookup of a folder always reads
  // it.
  FolderListing& listing = m_listings[folder];
  if (listing.modified != modified) {
    listing.byLoweredName.clear();
    listing.modified = modified;
    if (DIR* dir = ::opendir(folder.c_str())) {
      while (const dirent* entry = ::readdir(dir)) {
        const std::string entryName = entry->d_name;
        if (entryName == "." || entryName == "..") continue;
        // Of two names that differ only in case, the first listed stands.
        listing.byLoweredName.emplace(Lowered(entryName), entryName);
      }
      ::closedir(dir);
    }
  }
  const auto it = listing.byLoweredName.find(Lowered(name));
  return it == listing.byLoweredName.end() ? std::string() : it->second;
}

std::string FileUtils::getStringFromFile(const std::string& path) const {
  const std::string file = fullPathForFilename(path);
  if (file.empty()) return std::string();
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& path) const {
  const std::string file = fullPathForFilename(path);
  if (file.empty()) return {};
  std::ifstream in(file, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& path) const {
  // Only backslashes and leading "./" are fixed here; the folder is not matched without case. The
  // result is false when opening or writing fails.
  std::ofstream out(normalizePath(path), std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace engine
