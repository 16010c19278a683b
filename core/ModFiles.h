#pragma once
// Finding mod folders and resolving single files through the active mods.
//
// A mod is a folder under "modsLocal" or under the Workshop content folder.
// "data/modsActive.txt" lists the active mod folder names, one a line, in the
// player's order. Names read from files (mod names, language folders, file
// names in city records) are outside input: each is accepted only as a single
// plain name whose path stays inside its folder.
#include <string>
#include <utility>
#include <vector>

inline constexpr const char* kModsActivePath = "data/modsActive.txt";
inline constexpr const char* kModWorkshopPathFile = "data/modWorkshopPath.txt";
inline constexpr const char* kModsLocalFolder = "modsLocal";
inline constexpr const char* kModsLanguagesFolder = "modsLanguages";
// The game's number in the Workshop content folder's path. Not registered with
// Steam yet, so no real Workshop folder carries it.
inline constexpr int kWorkshopAppID = 0;

// True for a name that names one entry of a folder: not empty, not "." or "..",
// no "/" or "\", no NUL.
bool IsPlainName(const std::string& name);
// True when path, with symbolic links resolved as far as it exists, lies inside
// root (resolved the same way).
bool IsPathUnderRoot(const std::string& root, const std::string& path);
// IsPlainName and IsPathUnderRoot(root, root/name) together; a name that fails
// logs "ERROR: Rejected <what> name, not a plain name inside <root>: <name>".
bool AcceptPlainName(const std::string& root, const std::string& name, const std::string& what);

// True when path does not exist or lies inside root, so that a folder or
// file of a mod is read only from the mod itself; a path that leads out
// (through a link) logs "ERROR: Rejected <what>, it leads out of <root>: <path>".
bool StaysInsideFolder(const std::string& root, const std::string& path, const std::string& what);

// The active mod names of "data/modsActive.txt", empty lines left out.
std::vector<std::string> ReadActiveModNames();

// (mod name, folder path ending in "/") of every mod of the list whose folder
// exists and whose "modType.txt" is one of types (any type when types is
// empty): Workshop folders first, then local ones. A mod present in both
// places is taken once, from its local folder.
std::vector<std::pair<std::string, std::string>> FindActiveModFolders(const std::string& localRoot,
                                                                      const std::vector<std::string>& types,
                                                                      const std::vector<std::string>& mods);
// The start folder's ancestor named "steamapps" (its parent and at most five
// more are tried) + "/workshop/content/" + the game's number; empty when none.
std::string GetWorkshopContentPath(const std::string& startFolder);
// GetWorkshopContentPath of the working folder, else the first non-empty line
// of "data/modWorkshopPath.txt" when that folder exists; empty when neither.
std::string GetCustomWorkshopPath();

// folder/[subFolder/]file from the game's own folders, else from the first
// active mod that has it (its local copy before its Workshop copy); empty
// when none has it.
std::string ResolveModFile(const std::string& file, const std::string& folder, const std::string& subFolder,
                           bool searchMods);
// The file inside one mod folder (local, then Workshop); empty when none.
std::string ResolveModFolderFile(const std::string& file, const std::string& modFolder);
