#pragma once
// Save folders: one folder a save under "saves/". A save name becomes a path,
// and names can come from translated texts, so a name is only ever used when
// it is a single plain folder name.
#include <string>

inline constexpr const char* kSavesFolder = "saves";

// True for a name that names one folder inside "saves/": not empty, not "."
// or "..", no "/" or "\" and no control characters.
bool IsSaveFolderName(const std::string& name);
// The text made into a save folder name: separators and control characters
// become "_"; an empty result, "." or ".." gives `fallback`.
std::string MakeSaveFolderName(const std::string& text, const std::string& fallback);
// "saves/" + name.
std::string GetSaveFolderPath(const std::string& name);
