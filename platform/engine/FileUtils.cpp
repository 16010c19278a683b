#include "platform/engine/FileUtils.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>

namespace engine {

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
  return !path.empty() && ::stat(normalizePath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
  struct stat st {};
  return !path.empty() && ::stat(normalizePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string FileUtils::fullPathForFilename(const std::string& path) const {
  return isFileExist(path) ? normalizePath(path) : std::string();
}

std::string FileUtils::getStringFromFile(const std::string& path) const {
  if (!isFileExist(path)) return std::string();
  std::ifstream in(normalizePath(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& path) const {
  if (!isFileExist(path)) return {};
  std::ifstream in(normalizePath(path), std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& path) const {
  std::ofstream out(normalizePath(path), std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace engine
