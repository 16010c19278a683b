#pragma once
// Files relative to the working folder; no search paths. Every path has "\"
// turned into "/" first.
#include <string>
#include <vector>

namespace engine {

class FileUtils {
 public:
  static FileUtils* getInstance();
  static std::string normalizePath(const std::string& path);

  // "" (the working folder); only logged by the game.
  std::string getDefaultResourceRootPath() const { return ""; }
  bool isFileExist(const std::string& path) const;
  bool isDirectoryExist(const std::string& path) const;
  // The normalised path when the file exists, otherwise "".
  std::string fullPathForFilename(const std::string& path) const;
  std::string getStringFromFile(const std::string& path) const;
  std::vector<unsigned char> getDataFromFile(const std::string& path) const;
  bool writeStringToFile(const std::string& text, const std::string& path) const;
};

}  // namespace engine
