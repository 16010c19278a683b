/*
 * Helpers for the save, load and delete screens. They order and page save entries, work out each
 * row's offset, and compare and report mod lists. Only ModDisplayName and ModsReportText reach mod
 * files and translations.
 */
#include "frontend/SaveListing.h"

#include <algorithm>
#include <cmath>

#include "core/ModFiles.h"
#include "core/TextConv.h"
#include "core/XMLSheets.h"
#include "frontend/UIModMenu.h"
#include "save/SaveFolders.h"

// Sorts the copy taken by value; saves with the same time fall back to name order.
std::vector<SaveListEntry> SavesNewestFirst(std::vector<SaveListEntry> saves) {
  std::sort(saves.begin(), saves.end(), [](const SaveListEntry& a, const SaveListEntry& b) {
    return a.time != b.time ? a.time > b.time : a.name < b.name;
  });
  return saves;
}

// 25 saves at 10 a page give (24) / 10 = 2, so pages 0 to 2; 20 saves give 1.
int LastSavePage(int count, int perPage) { return count <= 0 || perPage <= 0 ? 0 : (count - 1) / perPage; }

std::vector<SaveListEntry> SavesOnPage(const std::vector<SaveListEntry>& newestFirst, int page, int perPage) {
  std::vector<SaveListEntry> shown;
  if (page < 0 || perPage <= 0) return shown;
  // A page past the end starts beyond the size and yields an empty list.
  const std::size_t first = static_cast<std::size_t>(page) * static_cast<std::size_t>(perPage);
  for (std::size_t i = first; i < newestFirst.size() && i < first + static_cast<std::size_t>(perPage); ++i) {
    shown.push_back(newestFirst[i]);
  }
  return shown;
}

engine::Vec2 SaveRowOffset(int indexOnPage, float scale) {
  constexpr int kColumns = 3;
  const float step = std::trunc(scale * 400.0f);
  return engine::Vec2(static_cast<float>(indexOnPage % kColumns) * step,
                      -static_cast<float>(indexOnPage / kColumns) * 40.0f * scale);
}

std::string TrimSaveName(const std::string& typed) { return TrimBlanks(typed); }

bool HasIllegalFileNameChars(const std::string& name) { return !IsSaveFolderName(name); }

ModsDifference CompareSaveMods(const std::vector<std::string>& active, const std::vector<std::string>& saved) {
  ModsDifference difference;
  for (const std::string& mod : active) {
    // Each active mod missing from the save is reported, duplicates included; the search is linear
    // in each list.
    if (std::find(saved.begin(), saved.end(), mod) == saved.end()) difference.notInSave.push_back(mod);
  }
  for (const std::string& mod : saved) {
    if (std::find(active.begin(), active.end(), mod) == active.end()) difference.notInActive.push_back(mod);
  }
  return difference;
}

std::string ModDisplayName(const std::string& folder) {
  const std::string path = ResolveModFolderFile("modName.txt", folder);
  if (path.empty()) return UIModMenu::kNoNameMod;
  return UIModMenu::ReadModText(path, true, "");
}

std::string ModsReportText(XMLSheets& sheets, const ModsDifference& difference) {
  std::string report;
  auto line = [&](const char* key, const std::vector<std::string>& mods) {
    if (mods.empty()) return;
    std::string names;
    // Names are joined by a comma without a space.
    for (const std::string& mod : mods) names += (names.empty() ? "" : ",") + ModDisplayName(mod);
    report += sheets.Translate(key) + ": " + names + "\n";
  };
  line("notInSaveFile", difference.notInSave);
  line("notInActiveMods", difference.notInActive);
  return report;
}
