#include "save/SaveGame.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

#include "actions/EventM.h"
#include "actions/QuestM.h"
#include "business/FirmM.h"
#include "business/JobM.h"
#include "business/StackM.h"
#include "core/DebugLog.h"
#include "core/ModFiles.h"
#include "core/RandGen.h"
#include "core/TextConv.h"
#include "core/TimerM.h"
#include "core/VersionFiles.h"
#include "core/XMLSheets.h"
#include "finance/EconomyM.h"
#include "finance/MarketM.h"
#include "finance/PFM.h"
#include "finance/RestateM.h"
#include "finance/RichM.h"
#include "people/NotesM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "people/RelationM.h"
#include "save/SaveFolders.h"
#include "world/AchieveM.h"
#include "world/Counter.h"
#include "world/GOM.h"
#include "world/GameData.h"
#include "world/MapM.h"
#include "world/MoodM.h"
#include "world/PathM.h"

namespace {

// The twenty saved slots in the order of "misc.txt", with their classes'
// names: one list for writing the bundle's pointers and for reading into the
// loader's own objects.
template <class Slots, class Visit>
void ForEachSavedSlot(Slots& slots, Visit&& visit) {
  visit(slots.a_gameData, "GameData");
  visit(slots.a_counter, "Counter");
  visit(slots.a_randGen, "RandGen");
  visit(slots.a_gom, "GOM");
  visit(slots.a_peopleM, "PeopleM");
  visit(slots.a_mapM, "MapM");
  visit(slots.a_eventM, "EventM");
  visit(slots.a_questM, "QuestM");
  visit(slots.a_stackM, "StackM");
  visit(slots.a_jobM, "JobM");
  visit(slots.a_pfm, "PFM");
  visit(slots.a_economyM, "EconomyM");
  visit(slots.a_notesM, "NotesM");  // where the in-game layer stood: the notes keep its layout
  visit(slots.a_restateM, "RestateM");
  visit(slots.a_firmM, "FirmM");
  visit(slots.a_marketM, "MarketM");
  visit(slots.a_moodM, "MoodM");
  visit(slots.a_relationM, "RelationM");
  visit(slots.a_richM, "RichM");
  visit(slots.a_achieveM, "AchieveM");
}

// The names of the saved slots that are empty, for the error line.
std::string EmptySavedSlots(const InfoGen& bundle) {
  std::string empty;
  ForEachSavedSlot(bundle, [&empty](const auto* slot, const char* name) {
    if (!slot) empty += empty.empty() ? name : std::string(", ") + name;
  });
  return empty;
}

// Frees the objects: the notes and the persons before the managers they
// were read beside.
void FreeSavedObjects(SavedObjects& objects) {
  objects.a_notesM.reset();
  objects.a_gom.reset();
  objects.a_peopleM.reset();
  ForEachSavedSlot(objects, [](auto& slot, const char*) { slot.reset(); });
  objects.a_pathM.reset();
}

// The small text files of a save are read whole up to this size.
constexpr std::size_t kMaxSmallSaveFileBytes = 64u * 1024u;
// A tile's entry of the path graph (its index, its count and six neighbours)
// takes about a hundred bytes of text; twice that leaves room for joins the
// map adds.
constexpr std::size_t kPathBytesPerTile = 256;

std::string WithoutEdgeBlanks(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The save's version: the first line of its "version.txt" that is not
// empty, a positive number; the reason when it is not there or not one.
std::string ReadSaveVersion(const FolderHandle& folder, float& version) {
  std::string text;
  const std::string error = ReadFileInside(folder, kSaveVersionFile, kMaxSmallSaveFileBytes, text);
  if (!error.empty()) return error;
  for (const std::string& line : SplitString(text, "\n")) {
    const std::string trimmed = WithoutEdgeBlanks(line);
    if (trimmed.empty()) continue;
    char* end = nullptr;
    const float value = std::strtof(trimmed.c_str(), &end);
    if (end != trimmed.c_str() + trimmed.size() || !std::isfinite(value) || value <= 0.0f) break;
    version = value;
    return {};
  }
  return "no version number in it";
}

// The graph of the save, kept only when it fits the saved map; a damaged
// one is logged and built again at set-up.
std::unique_ptr<PathM> ReadSavedPaths(const FolderHandle& folder, const std::string& shownFolder, const v2i& mapSize) {
  const long long tiles = static_cast<long long>(mapSize.x) * static_cast<long long>(mapSize.y);
  std::string text;
  std::string error = ReadFileInside(folder, kSavePathFile, MaxArchiveBytesForMap(tiles, kPathBytesPerTile), text);
  auto paths = std::make_unique<PathM>();
  if (error.empty() && paths->LoadFromText(text, mapSize, error)) return paths;
  DebugLogText("ERROR: Path graph of the save could not be read, building it again",
               shownFolder + "/" + kSavePathFile + " (" + error + ")");
  return nullptr;
}

SaveOutcome Failed(const std::string& messageKey, const std::string& reason) {
  SaveOutcome outcome;
  outcome.messageKey = messageKey;
  outcome.reason = reason;
  return outcome;
}

// One file of a save.
struct SaveFile {
  const char* name;
  std::string text;
};

// Writes the save's files into the new folder `staged` beside the slot.
bool WriteStagedFolder(const FolderHandle& saves, const std::string& staged, const std::vector<SaveFile>& files,
                       std::string& error) {
  ObserveSaveStep("make folder");
  if (::mkdirat(saves.Fd(), staged.c_str(), 0755) != 0) {
    error = staged + ": " + std::strerror(errno);
    return false;
  }
  const FolderHandle folder = OpenFolderInside(saves, staged);
  if (!folder.IsOpen()) {
    error = staged + ": " + std::strerror(errno);
    return false;
  }
  for (const SaveFile& file : files) {
    ObserveSaveStep(std::string("write ") + file.name);
    if (!WriteFileInside(folder, file.name, file.text, error)) return false;
  }
  SyncFolder(folder);
  return true;
}

}  // namespace

SavedObjects::SavedObjects() = default;

SavedObjects::~SavedObjects() { FreeSavedObjects(*this); }

ArchiveResult SaveInfoGen(const InfoGen& bundle, std::string& text) {
  ArchiveResult result;
  try {
    std::ostringstream out;
    {
      boost::archive::text_oarchive archive(out);
      InfoGen slots = bundle;  // the archive binds the pointers; the objects are only read
      ForEachSavedSlot(slots, [&archive](auto*& slot, const char*) { archive& slot; });
    }
    text = out.str();
    result.ok = true;
  } catch (const std::exception& failure) {
    result.error = failure.what();
  }
  return result;
}

ArchiveResult LoadSavedObjects(const std::string& text, SavedObjects& objects) {
  bool empty = true;
  ForEachSavedSlot(objects, [&empty](const auto& slot, const char*) { empty = empty && !slot; });
  if (!empty) {
    ArchiveResult refused;
    refused.error = "the objects to read into are not empty";
    return refused;
  }
  const char* reading = "the header";
  ArchiveResult result = ReadArchive(text, [&objects, &reading](SaveIArchive& archive) {
    ForEachSavedSlot(objects, [&archive, &reading](auto& slot, const char* name) {
      using Object = typename std::remove_reference_t<decltype(slot)>::element_type;
      reading = name;
      slot = std::make_unique<Object>();
      archive.LoadThroughPointer(*slot);
    });
  });
  if (!result) {
    result.error = std::string("reading ") + reading + ": " + result.error;
    FreeSavedObjects(objects);
  }
  return result;
}

std::string MakeModsText(const std::string& activeModsPath) {
  std::string text;
  for (const std::string& line : ReadFileLines(activeModsPath, true)) text += line + "\n";
  return text + "\n";
}

std::string MakeUniqueText(const std::string& uniqueID, int terrainEdits, int pathEdits) {
  return uniqueID + "\n" + IntToString(terrainEdits) + "\n" + IntToString(pathEdits) + "\n";
}

std::string MakeVersionText(float version) { return FloatToString(version, 4) + "\n"; }

UniqueCheck CheckUniqueText(const std::string& text, const std::string& uniqueID, int terrainEdits, int pathEdits) {
  UniqueCheck check;
  std::vector<std::string> lines = SplitString(text, "\n");
  for (std::string& line : lines) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
  }
  // A missing line cannot vouch for anything: it counts as a mismatch.
  if (lines.size() < 3 || lines[0] != uniqueID) {
    check.uniqueMismatch = true;
    check.pathMismatch = true;
    return check;
  }
  if (StringToInt(lines[1]) != terrainEdits) {
    check.uniqueMismatch = true;
    DebugLogInt("Existing num terrain edits not matching, saving unique.txt", terrainEdits);
  }
  if (StringToInt(lines[2]) != pathEdits) {
    check.pathMismatch = true;
    DebugLogInt("Existing num path edits not matching, saving pathM", pathEdits);
  }
  return check;
}

std::string CheckSaveVersion(float saveVersion, float gameVersion) {
  if (CompareVersions(saveVersion, gameVersion) > 0) return kSaveNewerKey;
  // The versions from which the game no longer reads older saves.
  for (const float breaking : {0.115f, 0.1205f, 0.1301f, 0.1501f, 0.1701f, 0.24f, 0.3f, 0.33f, 0.35f}) {
    if (CompareVersions(gameVersion, breaking) >= 0 && CompareVersions(saveVersion, breaking) < 0) {
      return kSaveIncompatibleKey;
    }
  }
  return {};
}

SaveOutcome SaveGameFolder(InfoGen& bundle, const std::string& saveName) {
  if (!IsSaveFolderName(saveName)) {
    return Failed(kSaveNameRefusedKey, "not a save folder name: " + ShownSaveName(saveName));
  }
  if (!bundle.a_gameData || !bundle.a_pathM || !EmptySavedSlots(bundle).empty()) {
    return Failed(kSaveFailedKey, "no running game to save");
  }
  GameData& data = *bundle.a_gameData;
  TimerM* timers = bundle.a_timerM;
  if (timers) {
    const float seconds = static_cast<float>(timers->Lap(TimerM::kMilliseconds, "SavedPlayTime")) / 1000.0f;
    DebugLogFloat("SaveGameToDirectory PlayTime", seconds);
    data.a_playTime += seconds;
    DebugLogFloat("Total PlayTime", data.a_playTime);
    timers->RealLap(TimerM::kMilliseconds, false, "SaveGameToDirectory");
  }

  std::string error;
  const FolderHandle saves = OpenSavesFolder(true, error);
  if (!saves.IsOpen()) return Failed(kSaveFailedKey, error);
  TidySaveSlot(saves, saveName);
  const EntryKind slot = KindOfEntry(saves, saveName);
  if (slot != EntryKind::kMissing && slot != EntryKind::kFolder) {
    return Failed(kSaveNotAFolderKey, "a link or a file stands where the save's folder belongs; it is left as it is");
  }
  DebugLog(slot == EntryKind::kMissing ? "Savegame directory created" : "WARNING: Savegame directory not created");

  std::string unique;
  ReadFileInside(OpenFolderInside(saves, saveName), kSaveUniqueFile, kMaxSmallSaveFileBytes, unique);
  const UniqueCheck check = CheckUniqueText(unique, data.a_uniqueID, data.a_numTerrainEdits, data.a_numPathEdits);

  data.gameVersion = ReadGameVersion();
  std::vector<SaveFile> files;
  files.push_back({kSaveMiscFile, ""});
  const ArchiveResult written = SaveInfoGen(bundle, files.back().text);
  if (!written) return Failed(kSaveFailedKey, "the game could not be written: " + written.error);
  files.push_back({kSaveModsFile, MakeModsText(kModsActivePath)});
  // The path graph is written with every save: an edit count alone cannot
  // tell whether the graph in the folder is this game's.
  if (check.pathMismatch) DebugLog("Resaving pathM");
  files.push_back({kSavePathFile, bundle.a_pathM->SaveToText()});
  // A "unique.txt" that vouches for this game is carried over as it is.
  if (check.uniqueMismatch || check.pathMismatch) {
    files.push_back({kSaveUniqueFile, MakeUniqueText(data.a_uniqueID, data.a_numTerrainEdits, data.a_numPathEdits)});
  }
  files.push_back({kSaveVersionFile, MakeVersionText(data.gameVersion)});

  const std::string staged = SaveStageName(saveName, kStageWriting, ::getpid());
  if (!WriteStagedFolder(saves, staged, files, error) || !PlaceSaveFolder(saves, staged, saveName, true, error)) {
    std::string ignored;
    RemoveEntryInside(saves, staged, ignored);
    return Failed(kSaveFailedKey, "the save could not be written, the last save there is kept: " + error);
  }
  if (timers) {
    DebugLogInt("SaveGameToDirectory milliseconds", timers->RealLap(TimerM::kMilliseconds, false, "SaveGameToDirectory"));
  }
  SaveOutcome outcome;
  outcome.ok = true;
  return outcome;
}

SaveOutcome LoadGameFolder(const std::string& saveName, std::unique_ptr<LoadedSave>& loaded) {
  loaded.reset();
  if (!IsSaveFolderName(saveName)) {
    return Failed(kSaveNameRefusedKey, "not a save folder name: " + ShownSaveName(saveName));
  }
  std::string error;
  const FolderHandle saves = OpenSavesFolder(false, error);
  if (!saves.IsOpen()) return Failed(kSaveMissingKey, error);
  RecoverSaveSlot(saves, saveName);
  const EntryKind slot = KindOfEntry(saves, saveName);
  if (slot == EntryKind::kMissing) return Failed(kSaveMissingKey, "there is no such save");
  if (slot != EntryKind::kFolder) return Failed(kSaveNotAFolderKey, "not a folder but a link or a file; not read");
  const FolderHandle folder = OpenFolderInside(saves, saveName);
  if (!folder.IsOpen()) return Failed(kSaveNotAFolderKey, std::string("not opened: ") + std::strerror(errno));

  auto save = std::make_unique<LoadedSave>();
  error = ReadSaveVersion(folder, save->version);
  if (!error.empty()) return Failed(kSaveIncompleteKey, std::string(kSaveVersionFile) + ": " + error);
  const float gameVersion = ReadGameVersion();
  const std::string refusal = CheckSaveVersion(save->version, gameVersion);
  if (!refusal.empty()) {
    SaveOutcome outcome = Failed(refusal, "the save's version " + FloatToString(save->version, 4) +
                                              " against the game's " + FloatToString(gameVersion, 4));
    outcome.saveVersion = VersionToText(save->version);
    outcome.gameVersion = VersionToText(gameVersion);
    return outcome;
  }

  std::string text;
  error = ReadFileInside(folder, kSaveMiscFile, kMaxArchiveBytes, text);
  if (!error.empty()) return Failed(kSaveIncompleteKey, std::string(kSaveMiscFile) + ": " + error);
  const ArchiveResult result = LoadSavedObjects(text, save->objects);
  if (!result) return Failed(kSaveIncompleteKey, std::string(kSaveMiscFile) + ": " + result.error);

  save->objects.a_pathM = ReadSavedPaths(folder, GetSaveFolderPath(saveName), save->objects.a_gameData->a_mapSize);
  save->pathsRebuilt = !save->objects.a_pathM;
  if (save->pathsRebuilt) save->objects.a_pathM = std::make_unique<PathM>();
  loaded = std::move(save);
  SaveOutcome outcome;
  outcome.ok = true;
  return outcome;
}

std::vector<SaveListEntry> ListSaves() {
  std::vector<SaveListEntry> list;
  std::string error;
  const FolderHandle saves = OpenSavesFolder(false, error);
  if (!saves.IsOpen()) return list;
  TidyAllSaveSlots(saves);
  const float gameVersion = ReadGameVersion();
  for (const std::string& name : FolderEntries(saves)) {
    if (!IsSaveFolderName(name)) continue;
    const FolderHandle folder = OpenFolderInside(saves, name);
    if (KindOfEntry(folder, kSaveMiscFile) != EntryKind::kRegularFile) {
      DebugLogText("WARNING: Missing misc.txt in saves folder, ignoring", GetSaveFolderPath(name));
      continue;
    }
    SaveListEntry entry;
    entry.name = name;
    entry.time = ModifiedTimeInside(folder, kSaveMiscFile);
    if (!ReadSaveVersion(folder, entry.version).empty()) {
      entry.version = 0.0f;
      entry.refusal = kSaveIncompleteKey;
    } else {
      entry.refusal = CheckSaveVersion(entry.version, gameVersion);
    }
    list.push_back(entry);
  }
  return list;
}

std::string TranslateOutcome(XMLSheets& sheets, const SaveOutcome& outcome, const std::string& saveName) {
  return sheets.Translate(outcome.messageKey.empty() ? kSaveIncompleteKey : outcome.messageKey, "SAVENAME",
                          ShownSaveName(saveName), "SAVEVERSION", outcome.saveVersion, "GAMEVERSION",
                          outcome.gameVersion);
}
