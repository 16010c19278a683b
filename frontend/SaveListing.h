#pragma once
// What the save, load and delete screens decide, apart from their widgets:
// which saves a page shows and where, which typed names are refused, and how
// a save's mods differ from the active ones.
#include <string>
#include <vector>

#include "platform/engine/Types.h"
#include "save/SaveGame.h"

class XMLSheets;

// The saves newest first; saves of the same time by name, so the order a
// player sees is stable.
std::vector<SaveListEntry> SavesNewestFirst(std::vector<SaveListEntry> saves);
// The saves of one page (perPage a page, the first page 0).
std::vector<SaveListEntry> SavesOnPage(const std::vector<SaveListEntry>& newestFirst, int page, int perPage);
// The last page of that many saves: 0 for none.
int LastSavePage(int count, int perPage);
// Where the row of that place on its page sits from the list's first row:
// three columns int(400 x scale) apart, then the next line 40 x scale lower.
engine::Vec2 SaveRowOffset(int indexOnPage, float scale);

// The typed name without the blanks around it.
std::string TrimSaveName(const std::string& typed);
// True for a name that cannot be a save's folder: the save code's plain-name
// rule (separators, the characters some systems refuse, dots only, a dot or
// blank at the end, device names, too long).
bool HasIllegalFileNameChars(const std::string& name);

// The active mods a save lacks and the save's mods that are not active, each
// in its own list's order; the order of the mods is not compared.
struct ModsDifference {
  std::vector<std::string> notInSave;
  std::vector<std::string> notInActive;
  bool Empty() const { return notInSave.empty() && notInActive.empty(); }
};
ModsDifference CompareSaveMods(const std::vector<std::string>& active, const std::vector<std::string>& saved);
// A mod folder's display name: the first line of its "modName.txt" in the
// local or Workshop mods, "No Name Mod" when there is none.
std::string ModDisplayName(const std::string& folder);
// The report lines of the difference: "notInSaveFile: A,B\n" and
// "notInActiveMods: C\n" (translated), each only when its list has mods.
std::string ModsReportText(XMLSheets& sheets, const ModsDifference& difference);
