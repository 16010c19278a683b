#pragma once
// A saved game: the folder "saves/<name>" with five files.
//
//   "misc.txt"     text archive of the twenty saved objects of the bundle
//   "pathM.txt"    text archive of the path graph
//   "mods.txt"     the active mods when the game was saved
//   "unique.txt"   which game and which map edits the folder belongs to
//   "version.txt"  the version of the game that wrote the save
//
// Saving writes every file to a temporary file in the folder first and
// renames them over the old ones only when all were written, so a save that
// fails leaves the folder's last save as it was. Loading reads into fresh
// objects and hands them over only when everything was read.
#include <memory>
#include <string>

#include "save/SaveArchive.h"
#include "world/InfoGen.h"

class XMLSheets;

inline constexpr const char* kSavePathFile = "pathM.txt";
inline constexpr const char* kSaveModsFile = "mods.txt";
inline constexpr const char* kSaveUniqueFile = "unique.txt";
inline constexpr const char* kSaveVersionFile = "version.txt";

// Writes the twenty saved objects of the bundle (GameData first, AchieveM
// last) as one archive text. A null slot is written as a null pointer.
ArchiveResult SaveInfoGen(const InfoGen& bundle, std::string& text);
// Reads the twenty objects of an archive text into the bundle's twenty
// slots, each a new object. The slots must be empty; on failure the objects
// read so far stay in the slots for DeleteSavedObjects.
ArchiveResult LoadInfoGen(InfoGen& bundle, const std::string& text);
// Deletes the objects of the twenty saved slots and the path graph, and
// empties the slots.
void DeleteSavedObjects(InfoGen& bundle);

// The texts of "mods.txt" (the active mods without empty lines, each ended by
// "\n", then one more "\n"), "unique.txt" and "version.txt".
std::string MakeModsText(const std::string& activeModsPath);
std::string MakeUniqueText(const std::string& uniqueID, int terrainEdits, int pathEdits);
std::string MakeVersionText(float version);

// What a save folder's "unique.txt" says against the running game.
struct UniqueCheck {
  bool uniqueMismatch = false;  // another game, another terrain, or no readable file
  bool pathMismatch = false;    // another game, other path edits, or no readable file
};
UniqueCheck CheckUniqueFile(const std::string& path, const std::string& uniqueID, int terrainEdits, int pathEdits);

// Why a save's version keeps it from loading: "" when it may load.
// "saveNewerVersion" when a later version of the game wrote it;
// "incompatibleSave" when a version the game no longer reads wrote it.
std::string CheckSaveVersion(float saveVersion, float gameVersion);

// A game read from a save folder, not yet handed to a game scene.
struct LoadedSave {
  LoadedSave() = default;
  LoadedSave(const LoadedSave&) = delete;
  LoadedSave& operator=(const LoadedSave&) = delete;
  ~LoadedSave() { DeleteSavedObjects(objects); }

  InfoGen objects;          // the twenty saved slots and the path graph
  bool pathsRebuilt = false;  // the path graph was damaged: it is to be built again
};

// The outcome of a save or a load: on failure the translation key of the
// player's message, its two values, and the reason for the debug log.
struct SaveOutcome {
  bool ok = false;
  std::string messageKey;  // "saveFailed", "loadFailed", "saveNewerVersion", ...
  std::string reason;
  std::string saveVersion;  // the versions, for the version messages
  std::string gameVersion;
  explicit operator bool() const { return ok; }
};

// The player's message of a failed save or load: the translation of its key
// with SAVENAME, SAVEVERSION and GAMEVERSION filled.
std::string TranslateOutcome(XMLSheets& sheets, const SaveOutcome& outcome, const std::string& saveName);

// Writes the running game to "saves/<name>" (see the top of this file); the
// play time since the timer "SavedPlayTime" was last marked is added first.
SaveOutcome SaveGameFolder(InfoGen& bundle, const std::string& saveName);
// Reads "saves/<name>" after checking the name and the save's version: the
// twenty objects and the path graph, checked to fit together. Nothing of a
// running game is touched.
SaveOutcome LoadGameFolder(const std::string& saveName, std::unique_ptr<LoadedSave>& loaded);
