#pragma once
// A saved game: the folder "saves/<name>" with five files.
//
// A save holds the game at the moment it names, so that the game loaded from
// it plays on exactly as the game that never left did, with four pieces of
// presentation state for the player's comfort that a loaded game starts
// afresh and that two runs of one game never share: the seconds played
// (GameData a_playTime, real time), how far the notes ticker had got (each
// note's a_isShown) and the music's moods and the songs it played lately
// (MoodM m_moods, m_recentSongs), which move on the real seconds of the
// music, not on the game's hours; and the order the tutorial's lessons last
// stood in front (NotesM m_lessonsInFront), which a loaded game keeps but
// which moves on with what the screen shows, shown afresh after a load. The
// round-trip tests compare saves byte for byte but for these.
//
//   "misc.txt"     text archive of the twenty saved objects of the bundle
//   "pathM.txt"    text archive of the path graph
//   "mods.txt"     the active mods when the game was saved
//   "unique.txt"   which game and which map edits the folder belongs to
//   "version.txt"  the version of the game that wrote the save
//
// Saving writes the whole folder beside the slot first and puts it in the
// slot's place in one step (save/SaveFolders.h), so a save that fails or is
// killed leaves the slot's last save as it was. Loading reads only regular
// files inside the folder, into objects it makes and owns, and hands them
// over only when everything was read.
#include <memory>
#include <string>
#include <vector>

#include "save/SaveArchive.h"
#include "save/SaveFolders.h"
#include "world/InfoGen.h"

class SavedRecordLog;
class XMLSheets;

inline constexpr const char* kSavePathFile = "pathM.txt";
inline constexpr const char* kSaveModsFile = "mods.txt";
inline constexpr const char* kSaveUniqueFile = "unique.txt";
inline constexpr const char* kSaveVersionFile = "version.txt";

// The twenty saved objects of a game and its path graph, each made here and
// owned here alone until a game scene takes it; the members bear the names
// of the bundle's slots.
struct SavedObjects {
  SavedObjects();
  ~SavedObjects();
  SavedObjects(const SavedObjects&) = delete;
  SavedObjects& operator=(const SavedObjects&) = delete;

  std::unique_ptr<GameData> a_gameData;
  std::unique_ptr<Counter> a_counter;
  std::unique_ptr<RandGen> a_randGen;
  std::unique_ptr<GOM> a_gom;
  std::unique_ptr<PeopleM> a_peopleM;
  std::unique_ptr<MapM> a_mapM;
  std::unique_ptr<EventM> a_eventM;
  std::unique_ptr<QuestM> a_questM;
  std::unique_ptr<StackM> a_stackM;
  std::unique_ptr<JobM> a_jobM;
  std::unique_ptr<PFM> a_pfm;
  std::unique_ptr<EconomyM> a_economyM;
  std::unique_ptr<NotesM> a_notesM;
  std::unique_ptr<RestateM> a_restateM;
  std::unique_ptr<FirmM> a_firmM;
  std::unique_ptr<MarketM> a_marketM;
  std::unique_ptr<MoodM> a_moodM;
  std::unique_ptr<RelationM> a_relationM;
  std::unique_ptr<RichM> a_richM;
  std::unique_ptr<AchieveM> a_achieveM;
  std::unique_ptr<PathM> a_pathM;
};

// A bundle of the objects' twenty saved slots (the others empty), to write
// them again or look at them.
SimContext SavedObjectsBundle(SavedObjects& objects);

// Writes the twenty saved objects of the bundle (GameData first, AchieveM
// last) as one archive text, each through a pointer of its own class. A null
// slot is written as a null pointer.
ArchiveResult SaveInfoGen(const SimContext& bundle, std::string& text);
// Reads the twenty objects of such an archive text, each into an object made
// here (the path graph is left alone). The objects must be empty. On failure
// the reason names the object being read, and every object made is freed:
// the objects are empty again. A value read that the rules cannot hold is
// set right, with a line in `log` when one is given. With `values`, every
// value read is listed there with its place in the text (for tools that
// edit a save's numbers).
ArchiveResult LoadSavedObjects(const std::string& text, SavedObjects& objects, SavedRecordLog* log = nullptr,
                               std::vector<SaveIArchive::ReadValue>* values = nullptr);
// The same, reading the archive from a stream of `bytes` bytes (a save's
// "misc.txt" read a piece at a time, FileChunkBuffer).
ArchiveResult LoadSavedObjects(std::streambuf& input, std::size_t bytes, SavedObjects& objects,
                               SavedRecordLog* log = nullptr, std::vector<SaveIArchive::ReadValue>* values = nullptr);

// Sets right the records of loaded objects that the rules cannot hold,
// dropping or mending each with an "ERROR: " line that names `file` (the
// save's "misc.txt"), the record and the key: the clock (its date and tick
// count agreeing, as the economy's history tells), the firms' books and
// contracts, the household's share holdings and lots, the listed companies'
// figures against their own history books and the economy's price levels,
// growths and central-bank rate against its history. Returns how many were mended.
int CheckSavedRecords(SavedObjects& objects, const std::string& file);
int CheckSavedRecords(SavedObjects& objects, SavedRecordLog& log);
// The checks for money, once the data store is read (the job sheets say
// what an hour pays): every money record of a loaded game held to what its
// own books, prices, dates and rules make, each amount beyond with its
// "ERROR: " line and set to what the rules make of it (save/SavedMoney.cpp):
// jobs' pay (an agreed pay to the wage the job offers its member), staff
// wages (at most what the job offers the member under the most generous
// wage policy, set to what it offers for the member's hours), wages owed (the
// month's hours worked at the pay), savings and investments (what
// everything the household took in could grow to at the records' rates; an
// investment's earnings at what its record pays), properties' prices,
// offers and rents (a rent at most what the property is let for), the
// income book's lifetime (at least its months), the listed companies'
// industry weights (their type's), debts and their fixed rates (and the ids of debts,
// savings and investments, each its key), a running firm's unsettled sales
// (what its jobs' hours sell for) and its contracts' payouts (their agreed
// value), the utilities each stock used since the last bill (what its
// users' hours, items and premises use in the month so far), the taxable
// and tax books (what the household's income book shows) and the cash
// (what that book shows came in). `game` holds the
// data store and has been handed to the economy, the jobs, the firms and
// the properties.
// Returns how many were held.
int HoldMoneyToSavedPrices(const SimContext& game, SavedRecordLog& log);
// Every check of a save read into objects, the money's too, with the data
// store: what a loaded game would set right.
int CheckSavedRecords(SavedObjects& objects, SavedRecordLog& log, XMLSheets& sheets);

// The texts of "mods.txt" (the active mods without empty lines, each ended by
// "\n", then one more "\n"), "unique.txt" and "version.txt".
std::string MakeModsText(const std::string& activeModsPath);
// "unique.txt" also names the path graph its folder's "pathM.txt" holds, by
// the graph's stamp (a fourth line that older games neither write nor read).
std::string MakeUniqueText(const std::string& uniqueID, int terrainEdits, int pathEdits, const std::string& pathStamp);
std::string MakeVersionText(float version);

// What a save folder's "unique.txt" (its text; empty when missing) says
// against the running game.
struct UniqueCheck {
  bool uniqueMismatch = false;  // another game, other terrain or path edits, or no readable file
  bool pathMismatch = false;    // another graph, or no stamp of one
};
UniqueCheck CheckUniqueText(const std::string& text, const std::string& uniqueID, int terrainEdits, int pathEdits,
                            const std::string& pathStamp);

// The path graph's stamp: a digest of its map size and every connection, in
// 32 hexadecimal digits. Two graphs that differ in anything get different
// stamps (the chance that they do not is one in 2^128), so a folder whose
// "unique.txt" carries the running graph's stamp already holds that graph in
// its "pathM.txt", whichever game or session wrote it.
std::string PathGraphStamp(const PathM& paths);

// Why a save's version keeps it from loading: "" when it may load.
// "saveNewerVersion" when a later version of the game wrote it;
// "incompatibleSave" when a version the game no longer reads wrote it.
std::string CheckSaveVersion(float saveVersion, float gameVersion);

// A game read from a save folder, not yet handed to a game scene.
struct LoadedSave {
  SavedObjects objects;       // the twenty saved objects and the path graph
  float version = 0.0f;       // the version of the game that wrote the save
  bool pathsRebuilt = false;  // the path graph was damaged: it is to be built again
  std::string miscFile;       // its "misc.txt" as the lines about it name it
};

// The player's messages of a save or a load that did not happen, one a true
// reason.
inline constexpr const char* kSaveFailedKey = "saveFailed";              // a file could not be written
inline constexpr const char* kSaveNameRefusedKey = "saveNameRefused";    // not a plain folder name
inline constexpr const char* kSaveMissingKey = "saveMissing";            // no such save
inline constexpr const char* kSaveNotAFolderKey = "saveNotAFolder";      // a link or file in the save's place
inline constexpr const char* kSaveIncompleteKey = "saveIncomplete";      // a file missing, damaged or not a file
inline constexpr const char* kSaveNewerKey = "saveNewerVersion";         // written by a newer game
inline constexpr const char* kSaveIncompatibleKey = "incompatibleSave";  // by a version no longer read
inline constexpr const char* kSaveOtherMapKey = "saveOtherMap";          // its city's map is another now

// The outcome of a save or a load: on failure the translation key of the
// player's message, its two values, and the reason for the debug log.
struct SaveOutcome {
  bool ok = false;
  std::string messageKey;  // one of the keys above
  std::string reason;
  std::string saveVersion;  // the versions, for the version messages
  std::string gameVersion;
  explicit operator bool() const { return ok; }
};

// The player's message of a failed save or load: the translation of its key
// with SAVENAME, SAVEVERSION and GAMEVERSION filled.
std::string TranslateOutcome(XMLSheets& sheets, const SaveOutcome& outcome, const std::string& saveName);

// One file of a save with all its bytes.
struct SaveFileText {
  const char* name;
  std::string text;
};

// Everything a save writes, taken from the running game on the main thread
// in one go, so that writing it needs nothing of the game and the game may
// play on meanwhile: the saves folder (opened, so a later change of the
// working folder cannot move the save elsewhere), the files' texts and a
// copy of the path graph with its stamp, written only when the slot's folder
// does not already hold that graph.
struct SaveSnapshot {
  std::string saveName;
  FolderHandle saves;
  std::vector<SaveFileText> files;  // "misc.txt", "mods.txt", "version.txt"
  std::string uniqueID;
  int terrainEdits = 0;
  int pathEdits = 0;
  std::string pathStamp;
  std::shared_ptr<const PathM> paths;  // never changed once made, so threads may share it
  long long tick = 0;                  // the clock's tick count in the save
};

// Takes the snapshot of the running game for the save of that name (the
// play time since the timer "SavedPlayTime" was last marked is added first).
// Only the main thread, and with no save being written (WaitForBackgroundSave).
SaveOutcome SnapshotGame(SimContext& bundle, const std::string& saveName, SaveSnapshot& snapshot);
// Writes the snapshot to its folder (see the top of this file): on any
// thread, one save at a time; the debug lines go through SaveLogText.
SaveOutcome WriteSaveSnapshot(const SaveSnapshot& snapshot);

// Writes the running game to "saves/<name>" at once (SnapshotGame, then
// WriteSaveSnapshot), after any save being written in the background.
SaveOutcome SaveGameFolder(SimContext& bundle, const std::string& saveName);
// Reads "saves/<name>" after checking the name, the folder, its files and
// the save's version: the twenty objects and the path graph, checked to fit
// together. Nothing of a running game is touched.
SaveOutcome LoadGameFolder(const std::string& saveName, std::unique_ptr<LoadedSave>& loaded);

// One save of the load screen's list.
struct SaveListEntry {
  std::string name;
  float version = 0.0f;  // 0 when "version.txt" cannot be read
  std::string refusal;   // why its version or files keep it from loading (a message key), "" when they do not
  long long time = 0;    // the last-write time of its "misc.txt" (seconds since 1970): when it was saved
};
// The saves of the saves folder, by name: every folder (not a link) holding
// a "misc.txt" (a folder without one is logged and left out). What killed
// saves left behind is tidied away first.
std::vector<SaveListEntry> ListSaves();
