#pragma once
// Save folders: one folder a save under "saves/". A save name becomes a path,
// and names come from typed texts and translations, so a name is only ever
// used when it is a plain folder name, and the folder it names is used only
// when it really lies inside "saves/".
#include <cstddef>
#include <string>

inline constexpr const char* kSavesFolder = "saves";
// The file every save folder holds; a folder without it is not a save.
inline constexpr const char* kSaveMiscFile = "misc.txt";
// The longest save name, in bytes: room for a translated name with a slot
// number, far below what any file system allows.
inline constexpr std::size_t kMaxSaveNameBytes = 100;

// True for a name that names one folder inside "saves/" on any system: not
// empty, not "." or "..", at most kMaxSaveNameBytes bytes, no control
// characters, no separators and none of : * ? " < > |, no blank or dot at the
// end, and not a name that some systems reserve for devices (CON, PRN, AUX,
// NUL, COM0..9, LPT0..9, with or without an extension, in any case).
bool IsSaveFolderName(const std::string& name);
// The text made into a save folder name: characters a name may not hold
// become "_", a name too long is cut (whole UTF-8 characters, leaving room for
// a slot number); an unusable result gives `fallback`.
std::string MakeSaveFolderName(const std::string& text, const std::string& fallback);
// The name as messages and log lines show it: control characters (a typed
// line break, a NUL) become "?" and a name too long for a save is cut with
// "...", so a refused name cannot split a note or flood the log.
std::string ShownSaveName(const std::string& name);
// "saves/" + name.
std::string GetSaveFolderPath(const std::string& name);
// True when the name is a save folder name and "saves/<name>", with every
// link resolved, is a folder directly inside "saves/" (or does not exist
// yet): a link that leads out of "saves/" is refused.
bool IsSaveFolderInside(const std::string& name);
// Removes the save: only a folder inside "saves/" that holds "misc.txt" (so
// a folder that is no save, or a name that leads elsewhere, is left alone).
// False, logged, when nothing was removed.
bool DeleteSaveFolder(const std::string& name);
// The first non-empty line of "saves/<name>/version.txt"; 0.0001 when missing.
// The name must be a single folder name: anything else is logged as an error
// and read as missing.
float ReadSaveGameVersion(const std::string& saveName);
