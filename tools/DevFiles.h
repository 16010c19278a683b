#pragma once
// The files the developer tools rewrite or write from names typed into their
// popups: people's name lists, road-name lists and city files. A typed name
// is only ever one plain file name; a list is rewritten only when its folder's
// own listing holds it (a regular file directly inside the folder, not a link
// leading out), and a new file is written only inside its folder. Every file
// is replaced whole through a temporary file, so a failed write leaves it as
// it was and never ends the program.
#include <string>

#include "save/SaveArchive.h"

class MapClass;

inline constexpr const char* kCityFilesFolder = "data/cities";
// The kinds of a country's people's name lists, in the order they are cleaned.
inline constexpr const char* kPeopleNameKinds[] = {"FirstNamesF", "FirstNamesM", "LastNames"};

// The file of that name when the folder's listing holds it: the folder + "/"
// + name; "" for a name that is not one plain file name or a file the
// listing does not hold.
std::string FindListedFile(const std::string& folder, const std::string& name);
// A people's name list (a file name such as "FHLastNames.txt") from the
// game's name folder or, when the game has none of that name, from the first
// active mod that has it; "" when none lists it.
std::string ResolvePeopleNameList(const std::string& fileName);
// The road-name list of a typed name in "data/cities": the name, with ".txt"
// added unless it ends so; "" when that is no file the folder lists, or is
// a city layer (a text archive) rather than a list.
std::string ResolveRoadNameFile(const std::string& typedName);

// The city file a typed name asks for: "data/cities/" + the name, with
// ".txt" added unless the name is longer than four characters and ends in
// ".txt" (exact case). "" for a name that cannot be a file of that folder: an
// empty name, separators, "..", control or reserved characters, or a link
// leading out of the folder.
std::string CityFilePathForName(const std::string& typedName);
// Writes the layer as a city file: a text archive holding the one layer.
ArchiveResult WriteCityFile(const MapClass& layer, const std::string& path);
