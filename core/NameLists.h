#pragma once
// People's name lists and the developer routines that clean name lists in
// place. A name list is a text file under "extraData/namesPeople", one name a
// line; a mod may add lists (a list the game has itself comes from the game).
#include <string>
#include <utility>

class RandUnit;

inline constexpr const char* kNamesPeopleFolder = "extraData/namesPeople";
inline constexpr const char* kRoadTypesPath = "data/namesRoadTypes.txt";

// One name drawn from the list file (a plain file name, found in the game's
// folder or an active mod's): the line at draw mod the number of names. A list
// found nowhere logs "ERROR: Could not find names for file name" and gives ""
// without a draw.
std::string PickNameFromFile(RandUnit& stream, const std::string& fileName);

// Rewrites a people's name list keeping the lines that can be names (not
// empty; no ".", digit, "/", "http" or "nameLabel"), sorted by byte value
// without duplicates. Returns (lines read, lines kept before duplicates went).
// A file that cannot be read, or whose cleaned copy cannot be written, is
// left as it is, with an error line, and gives (0, 0).
std::pair<int, int> CleanName(const std::string& path);
// Rewrites a road-name list keeping, in order, the lines that name a road type
// of "data/namesRoadTypes.txt" (any letter case) and are 4 to 24 bytes long;
// lines of another length are logged. Returns (lines read, lines kept); an
// unreadable or unwritable file is left as it is and gives (0, 0).
std::pair<int, int> LoadRoadNames(const std::string& path);
// folder + name when that file exists, else folder + name + extension when
// that exists, else "". Only a plain file name is looked for.
std::string FindExistingFile(const std::string& folder, const std::string& name, const std::string& extension);
