// Mod folders, their descriptor files and the list of active mods.
#include <algorithm>

#include <boost/filesystem.hpp>

#include "core/DebugLog.h"
#include "core/FolderListing.h"
#include "core/ModFiles.h"
#include "core/TextConv.h"
#include "frontend/UIModMenu.h"

namespace {

// The language lives in a function-local static that SetModTextLanguage writes and every later
// ReadModText reads; it starts as "en", which means no translated copy is looked for.
std::string& ModTextLanguage() {
  static std::string language = "en";
  return language;
}

// The translated copy of a local mod's folder: the part before "modsLocal",
// "modsLanguages/<language>/", then the rest from "modsLocal" on.
std::string ModLanguageVariant(const std::string& path) {
  const std::string& language = ModTextLanguage();
  // An empty language, "en", or a language IsPlainName rejects leaves the path as given, so the
  // language text is only spliced into a path when it is a plain name.
  if (language.empty() || language == "en" || !IsPlainName(language)) return path;
  // The search starts at index 1, so a path that begins with the local folder name has no prefix
  // and keeps its own text. For example, with language "de", ".../game/modsLocal/MyMod" becomes
  // ".../game/modsLanguages/de/modsLocal/MyMod".
  const std::size_t at = path.find(kModsLocalFolder, 1);
  if (at == std::string::npos) return path;
  const std::string variant = path.substr(0, at) + "modsLanguages/" + language + "/" + path.substr(at);
  boost::system::error_code error;
  // If the translated copy is absent, or the existence check fails and sets the error code, the
  // original path is used.
  return boost::filesystem::exists(variant, error) ? variant : path;
}

}  // namespace

void UIModMenu::SetModTextLanguage(const std::string& language) { ModTextLanguage() = language; }

// The lines always come from kModsActivePath, whatever target names; target only chooses where the
// result is written.
void UIModMenu::WriteActiveMods(const std::vector<std::string>& add, const std::vector<std::string>& remove,
                                const std::string& target) {
  std::vector<std::string> lines;
  for (const std::string& line : ReadFileLines(kModsActivePath, true)) {
    // Removal matches whole lines exactly. A name that is both removed and added ends up at the
    // end: with "A B C", remove {B} and add {B}, the result is "A C B".
    if (std::find(remove.begin(), remove.end(), line) == remove.end()) lines.push_back(line);
  }
  for (const std::string& name : add) {
    // A name becomes a path under the mod roots: only a plain folder name is kept.
    if (!IsPlainName(name)) {
      DebugLogText("ERROR: Rejected mod folder name, not a plain folder name", name);
      continue;
    }
    // A name already present, or repeated in add, is appended only once, so the list has no
    // duplicates from this call.
    if (std::find(lines.begin(), lines.end(), name) == lines.end()) lines.push_back(name);
  }
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  const std::string path = target.empty() ? std::string(kModsActivePath) : target;
  // The extra "\n" adds the closing empty line. A failed write is only logged; the caller is not
  // told.
  if (!ReplaceFileText(path, text + "\n", ".tmp")) DebugLogText("ERROR: could not write the active mods", path);
}

std::vector<ModStack> UIModMenu::ScanModFolder(const std::string& root, const std::string& filter,
                                               const std::string& source) {
  std::vector<ModStack> mods;
  // An empty root gives an empty list without any folder listing.
  if (root.empty()) return mods;
  for (const std::string& name : ListFolderEntries(root)) {
    // Entries IsPlainName rejects never become mods, so every a_modFolder is a plain name.
    if (!IsPlainName(name)) continue;
    ModStack mod;
    mod.a_modFolder = name;
    mod.a_modPath = root + "/" + name;
    mod.a_modSource = source;
    mod.a_modType = ReadModType(mod.a_modPath);
    const std::vector<std::string> info = ReadFileLines(mod.a_modPath + "/modInfo.txt", false);
    // The priority is the first line of "modInfo.txt", and 0 when that file gives no lines.
    mod.a_modPriority = info.empty() ? 0 : StringToInt(info.front());
    // "ALL" keeps every mod; "HIDDEN" keeps none, even a mod whose type text is "HIDDEN"; any
    // other filter keeps only exact type matches.
    if (filter == "ALL" || (filter != "HIDDEN" && mod.a_modType == filter)) mods.push_back(mod);
  }
  return mods;
}

std::vector<ModStack> UIModMenu::CollectMods(const std::string& filter) {
  // Workshop mods come first and local mods after, and callers depend on this order. Later entries
  // win in BuildModNameMap, and the first match wins in SortByPriority.
  std::vector<ModStack> mods = ScanModFolder(GetCustomWorkshopPath(), filter, kSourceWorkshop);
  boost::system::error_code error;
  // On failure current_path returns an empty path, so the local root becomes the relative folder
  // name on its own.
  const boost::filesystem::path working = boost::filesystem::current_path(error);
  const std::vector<ModStack> local =
      ScanModFolder((working / kModsLocalFolder).string(), filter, kSourceLocal);
  mods.insert(mods.end(), local.begin(), local.end());
  return mods;
}

std::string UIModMenu::ReadModType(const std::string& modPath) {
  const std::string type = ReadFileText(modPath + "/modType.txt", false);
  return type.empty() ? "modTypeGeneral" : type;
}

std::string UIModMenu::ReadModText(const std::string& path, bool isFile, const std::string& fileName) {
  const std::string folder = ModLanguageVariant(path);
  const std::string name = fileName.empty() ? "modName.txt" : fileName;
  // With isFile the path is the file itself, fileName is ignored, and the translated copy is
  // looked for on the file path.
  const std::string file = isFile ? folder : folder + "/" + name;
  const std::vector<std::string> lines = ReadFileLines(file, true);
  // A file with no lines gives "No Name Mod", even when it is a description file.
  if (lines.empty()) return kNoNameMod;
  // Names give only their first line; other files are read again whole, so a description keeps its
  // line breaks.
  if (isFile || name == "modName.txt") return lines.front();
  return ReadFileText(file, false);
}
