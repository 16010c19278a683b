#include "save/SaveFolders.h"

#include <algorithm>
#include <boost/filesystem/operations.hpp>
#include <boost/filesystem/path.hpp>
#include <cctype>
#include <string_view>
#include <vector>

#include "core/DebugLog.h"
#include "core/TextConv.h"

namespace {

bool IsForbidden(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte < 0x20 || byte == 0x7f) return true;
  return std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos;
}

std::string UpperAscii(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Device names that some systems keep for themselves, also with an extension.
bool IsReservedDeviceName(const std::string& name) {
  const std::string stem = UpperAscii(name.substr(0, name.find('.')));
  if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL") return true;
  return stem.size() == 4 && (stem.compare(0, 3, "COM") == 0 || stem.compare(0, 3, "LPT") == 0) &&
         std::isdigit(static_cast<unsigned char>(stem[3]));
}

// The text cut to at most maxBytes bytes without splitting a UTF-8 character.
std::string CutUtf8(const std::string& text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  std::size_t end = maxBytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

}  // namespace

bool IsSaveFolderName(const std::string& name) {
  if (name.empty() || name == "." || name == ".." || name.size() > kMaxSaveNameBytes) return false;
  if (std::any_of(name.begin(), name.end(), IsForbidden)) return false;
  if (name.back() == ' ' || name.back() == '.') return false;
  return !IsReservedDeviceName(name);
}

std::string MakeSaveFolderName(const std::string& text, const std::string& fallback) {
  std::string name = text;
  for (char& c : name) {
    if (IsForbidden(c)) c = '_';
  }
  // Room for a slot number after the name.
  name = CutUtf8(name, kMaxSaveNameBytes - 4);
  while (!name.empty() && (name.back() == ' ' || name.back() == '.')) name.pop_back();
  return IsSaveFolderName(name) ? name : fallback;
}

std::string ShownSaveName(const std::string& name) {
  std::string shown = name.size() > kMaxSaveNameBytes ? CutUtf8(name, kMaxSaveNameBytes) + "..." : name;
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  return shown;
}

std::string GetSaveFolderPath(const std::string& name) { return std::string(kSavesFolder) + "/" + name; }

bool IsSaveFolderInside(const std::string& name) {
  namespace fs = boost::filesystem;
  if (!IsSaveFolderName(name)) return false;
  boost::system::error_code error;
  const fs::path folder(GetSaveFolderPath(name));
  if (fs::is_symlink(fs::symlink_status(folder, error))) return false;
  const fs::path root = fs::weakly_canonical(fs::path(kSavesFolder), error);
  if (error) return false;
  const fs::path resolved = fs::weakly_canonical(folder, error);
  if (error) return false;
  return resolved.parent_path() == root && resolved.filename() == fs::path(name);
}

bool DeleteSaveFolder(const std::string& name) {
  namespace fs = boost::filesystem;
  if (!IsSaveFolderInside(name)) {
    DebugLogText("ERROR: Not a save of the saves folder, nothing removed", ShownSaveName(name));
    return false;
  }
  const std::string folder = GetSaveFolderPath(name);
  boost::system::error_code error;
  if (!fs::is_directory(fs::symlink_status(folder, error)) ||
      !fs::is_regular_file(fs::symlink_status(folder + "/" + kSaveMiscFile, error))) {
    DebugLogText("ERROR: Not a save folder (no misc.txt), nothing removed", folder);
    return false;
  }
  DebugLogText("Removing directory", folder);
  fs::remove_all(folder, error);
  if (error) {
    DebugLogText("ERROR: Save folder could not be removed", folder + " (" + error.message() + ")");
    return false;
  }
  return true;
}

float ReadSaveGameVersion(const std::string& saveName) {
  if (!IsSaveFolderName(saveName)) {
    DebugLogText("ERROR: Not a save folder name", saveName);
    return 0.0001f;
  }
  const std::vector<std::string> lines = ReadFileLines(GetSaveFolderPath(saveName) + "/version.txt", true);
  if (lines.empty()) return 0.0001f;
  return StringToFloat(lines.front());
}
