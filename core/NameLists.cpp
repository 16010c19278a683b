/*
 * Picks random people's names from list files, and rewrites name lists in place for developers.
 * PickNameFromFile finds a list through ResolveModFile, so the game's copy comes before an active
 * mod's, and then draws one line. CleanName and LoadRoadNames share one pattern: ReadLines takes
 * the whole file, a line filter builds the new text in memory, and ReplaceListText swaps it in at
 * the end. Nothing is written until every line has been judged.
 */
#include "core/NameLists.h"

#include <algorithm>
#include <boost/filesystem.hpp>
#include <boost/filesystem/fstream.hpp>
#include <vector>

#include "core/DebugLog.h"
#include "core/ModFiles.h"
#include "core/RandUnit.h"
#include "core/SmallFunctions.h"
#include "core/TextConv.h"

namespace fs = boost::filesystem;

namespace {

// Every line of the file; false when it cannot be opened.
bool ReadLines(const std::string& path, std::vector<std::string>& lines) {
  boost::system::error_code error;
  // Only a regular file is opened; a folder or pipe is reported as unreadable instead.
  if (!fs::is_regular_file(fs::path(path), error)) return false;
  // Binary mode keeps the bytes as they are, so a line from a file with CRLF endings keeps its
  // "\r".
  fs::ifstream in(fs::path(path), std::ios::binary);
  if (!in) return false;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // Reaching the end of the file sets only eof and fail, so a full read returns true; bad marks a
  // read error.
  return !in.bad();
}

// The cleaned list replaces the file whole (see ReplaceFileText): a failed
// write never leaves a list empty or half written.
bool ReplaceListText(const std::string& path, const std::string& text) {
  return ReplaceFileText(path, text + "\n", ".cleaning");
}

bool CanBeName(const std::string& line) {
  if (line.empty()) return false;
  // Example: "Anna" is kept, while "Anna2", "J. Smith" and "a/b" are dropped.
  return line.find("nameLabel") == std::string::npos && line.find('.') == std::string::npos &&
         line.find_first_of("0123456789") == std::string::npos && line.find("http") == std::string::npos &&
         line.find('/') == std::string::npos;
}

}  // namespace

std::string PickNameFromFile(RandUnit& stream, const std::string& fileName) {
  const std::string path = ResolveModFile(fileName, "extraData", "namesPeople", true);
  if (path.empty()) {
    DebugLogText("ERROR: Could not find names for file name", fileName);
    return {};
  }
  const std::vector<std::string> names = ReadFileLines(path, true);
  // The draw happens even when the file holds no lines.
  return PickFromVector(names, static_cast<unsigned>(stream.RandInt()));
}

std::pair<int, int> CleanName(const std::string& path) {
  std::vector<std::string> lines;
  if (!ReadLines(path, lines)) {
    DebugLogText("ERROR: Could not read name list, left as it is", path);
    return {0, 0};
  }
  std::vector<std::string> kept;
  for (const std::string& line : lines) {
    if (CanBeName(line)) kept.push_back(line);
  }
  // passed is taken before sort and unique, so duplicate names still count in it.
  const int tested = static_cast<int>(lines.size());
  const int passed = static_cast<int>(kept.size());
  // Sorting first is needed because unique removes only neighbouring repeats.
  std::sort(kept.begin(), kept.end());
  kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
  std::string text;
  for (const std::string& name : kept) text += name + "\n";
  TrimTrailingChar(text, "\n");
  // On a failed write the original file stays, and the (0, 0) counts say nothing was cleaned.
  if (!ReplaceListText(path, text)) {
    DebugLogText("ERROR: Could not write cleaned name list, left as it is", path);
    return {0, 0};
  }
  DebugLog("Cleaned " + path + " Tested: " + IntToString(tested) + " Passed: " + IntToString(passed));
  return {tested, passed};
}

std::pair<int, int> LoadRoadNames(const std::string& path) {
  std::vector<std::string> lines;
  if (!ReadLines(path, lines)) {
    DebugLogText("ERROR: Could not read road names, left as they are", path);
    return {0, 0};
  }
  // With no road types read, no line matches, and every line is dropped.
  const std::vector<std::string> roadTypes = ReadFileLines(kRoadTypesPath, true);
  int kept = 0;
  std::string text;
  for (const std::string& line : lines) {
    const bool namesRoadType = std::any_of(roadTypes.begin(), roadTypes.end(),
                                           [&](const std::string& type) { return ContainsIgnoreCase(type, line); });
    // Lengths are in bytes, so a 24-letter name written in letters outside ASCII can fail.
    if (line.size() < 4 || line.size() > 24) {
      DebugLogText("Line failed check, removing", line);
      continue;
    }
    // Lines of a fitting length that name no road type are dropped without a log line.
    if (!namesRoadType) continue;
    text += line + "\n";
    ++kept;
  }
  if (!ReplaceListText(path, text)) {
    DebugLogText("ERROR: Could not write cleaned road names, left as they are", path);
    return {0, 0};
  }
  // The first count includes every line read, dropped ones too.
  return {static_cast<int>(lines.size()), kept};
}

std::string FindExistingFile(const std::string& folder, const std::string& name, const std::string& extension) {
  // The name is typed in by hand and the file it finds is rewritten: it must
  // name a file of the folder itself.
  if (!IsPlainName(name) || !IsPlainName(name + extension)) {
    DebugLogText("ERROR: Rejected file name, not a plain file name", name);
    return {};
  }
  boost::system::error_code error;
  // The folder is joined without a separator, so it must end with one: folder "saves/", name
  // "city" and extension ".xml" try "saves/city", then "saves/city.xml".
  std::string candidate = folder + name;
  if (!fs::exists(candidate, error)) candidate = folder + name + extension;
  // An error while checking counts as not existing.
  return fs::exists(candidate, error) ? candidate : std::string();
}
