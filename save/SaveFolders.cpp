#include "save/SaveFolders.h"

namespace {

bool IsForbidden(char c) { return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }

}  // namespace

bool IsSaveFolderName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    if (IsForbidden(c)) return false;
  }
  return true;
}

std::string MakeSaveFolderName(const std::string& text, const std::string& fallback) {
  std::string name = text;
  for (char& c : name) {
    if (IsForbidden(c)) c = '_';
  }
  return IsSaveFolderName(name) ? name : fallback;
}

std::string GetSaveFolderPath(const std::string& name) { return std::string(kSavesFolder) + "/" + name; }
