#include "tools/DevFiles.h"

#include <algorithm>
#include <boost/filesystem.hpp>
#include <fstream>
#include <vector>

#include "core/DebugLog.h"
#include "core/FolderListing.h"
#include "core/ModFiles.h"
#include "core/NameLists.h"
#include "save/SaveFolders.h"
#include "world/MapClass.h"

namespace fs = boost::filesystem;

namespace {

constexpr const char* kTextExtension = ".txt";
// How every text archive begins (the city layers in "data/cities").
constexpr const char* kArchiveSignature = "22 serialization::archive";

// Longer than ".txt" and ending in it, exact case.
bool EndsWithTxt(const std::string& name) {
  const std::string extension = kTextExtension;
  return name.size() > extension.size() &&
         name.compare(name.size() - extension.size(), extension.size(), extension) == 0;
}

// True when the file's first bytes are the text.
bool BeginsWith(const std::string& path, const std::string& text) {
  std::ifstream in(path, std::ios::binary);
  std::string start(text.size(), '\0');
  return in.read(start.data(), static_cast<std::streamsize>(start.size())) && start == text;
}

}  // namespace

std::string FindListedFile(const std::string& folder, const std::string& name) {
  if (!IsPlainName(name)) return {};
  for (const std::string& listed :
       ListDirectoryFiles(folder, name.size() >= 3 ? name.substr(name.size() - 3) : name, false)) {
    if (fs::path(listed).filename().string() == name) return folder + "/" + name;
  }
  return {};
}

std::string ResolvePeopleNameList(const std::string& fileName) {
  if (!IsPlainName(fileName)) {
    DebugLogText("ERROR: Rejected name list, not a plain file name", fileName);
    return {};
  }
  const std::string found = ResolveModFile(fileName, "extraData", "namesPeople", true);
  if (found.empty()) return {};
  // The list is rewritten: it must be a file its own folder lists.
  return FindListedFile(fs::path(found).parent_path().string(), fileName);
}

std::string ResolveRoadNameFile(const std::string& typedName) {
  if (!IsPlainName(typedName)) {
    DebugLogText("ERROR: Rejected road-name file, not a plain file name", typedName);
    return {};
  }
  // Road names are text lists: the city data and the map layers beside them
  // would be emptied by a cleaning.
  const std::string found =
      FindListedFile(kCityFilesFolder, EndsWithTxt(typedName) ? typedName : typedName + kTextExtension);
  if (found.empty()) return {};
  if (BeginsWith(found, kArchiveSignature)) {
    DebugLogText("ERROR: Refused to clean a city layer as road names", found);
    return {};
  }
  return found;
}

std::string CityFilePathForName(const std::string& typedName) {
  const std::string name = EndsWithTxt(typedName) ? typedName : typedName + kTextExtension;
  // A city file's name follows the rule of save folder names: a plain name
  // every system can hold.
  if (typedName.empty() || !IsSaveFolderName(name)) {
    DebugLogText("ERROR: Rejected city file name, not a plain file name", ShownSaveName(typedName));
    return {};
  }
  if (!AcceptPlainName(kCityFilesFolder, name, "city file")) return {};
  return std::string(kCityFilesFolder) + "/" + name;
}

ArchiveResult WriteCityFile(const MapClass& layer, const std::string& path) {
  std::string text;
  ArchiveResult result = WriteArchiveText(layer, text);
  if (!result) return result;
  return WriteFileAtomically(path, text);
}
