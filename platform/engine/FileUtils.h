#pragma once
// Files relative to the working folder; no search paths. Every path has "\"
// turned into "/" first.
//
// The game's data was written for a file system blind to case, so a path
// that does not exist as written is looked for again with every part of it
// compared without case (ASCII letters only), each in its own folder; the
// first time a path is found that way the console says so.
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

// The text with its ASCII letters lowered: how file and font names are
// compared blind to case.
std::string Lowered(std::string text);

class FileUtils {
 public:
  static FileUtils* getInstance();
  static std::string normalizePath(const std::string& path);

  // "" (the working folder); only logged by the game.
  std::string getDefaultResourceRootPath() const { return ""; }
  bool isFileExist(const std::string& path) const;
  bool isDirectoryExist(const std::string& path) const;
  // The normalised path when the file exists (as found, its case perhaps
  // differing from the one asked for), otherwise "".
  std::string fullPathForFilename(const std::string& path) const;
  std::string getStringFromFile(const std::string& path) const;
  std::vector<unsigned char> getDataFromFile(const std::string& path) const;
  bool writeStringToFile(const std::string& text, const std::string& path) const;

 private:
  // The existing entry the normalised path names, exactly or without case;
  // "" when there is none.
  std::string resolve(const std::string& normalized) const;
  // The entry of the folder whose name equals the name without case.
  std::string findInFolder(const std::string& folder, const std::string& name) const;

  struct FolderListing {
    long long modified = -1;  // nanoseconds; the listing is read again when it changes
    std::map<std::string, std::string> byLoweredName;
  };
  mutable std::map<std::string, FolderListing> m_listings;
  mutable std::set<std::string> m_reportedFallbacks;
};

}  // namespace engine
