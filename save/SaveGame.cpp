#include "save/SaveGame.h"

#include <algorithm>
#include <boost/filesystem/operations.hpp>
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

// The twenty saved slots in the order of "misc.txt", one pass for saving and
// loading alike.
template <class Archive, class Bundle>
void BindSavedSlots(Archive& archive, Bundle& bundle) {
  archive& bundle.a_gameData;
  archive& bundle.a_counter;
  archive& bundle.a_randGen;
  archive& bundle.a_gom;
  archive& bundle.a_peopleM;
  archive& bundle.a_mapM;
  archive& bundle.a_eventM;
  archive& bundle.a_questM;
  archive& bundle.a_stackM;
  archive& bundle.a_jobM;
  archive& bundle.a_pfm;
  archive& bundle.a_economyM;
  archive& bundle.a_notesM;  // where the in-game layer stood: the notes keep its layout
  archive& bundle.a_restateM;
  archive& bundle.a_firmM;
  archive& bundle.a_marketM;
  archive& bundle.a_moodM;
  archive& bundle.a_relationM;
  archive& bundle.a_richM;
  archive& bundle.a_achieveM;
}

// The names of the saved slots that are empty, for the error line.
std::string EmptySavedSlots(const InfoGen& bundle) {
  const std::pair<const void*, const char*> slots[] = {
      {bundle.a_gameData, "GameData"}, {bundle.a_counter, "Counter"},   {bundle.a_randGen, "RandGen"},
      {bundle.a_gom, "GOM"},           {bundle.a_peopleM, "PeopleM"},   {bundle.a_mapM, "MapM"},
      {bundle.a_eventM, "EventM"},     {bundle.a_questM, "QuestM"},     {bundle.a_stackM, "StackM"},
      {bundle.a_jobM, "JobM"},         {bundle.a_pfm, "PFM"},           {bundle.a_economyM, "EconomyM"},
      {bundle.a_notesM, "NotesM"},     {bundle.a_restateM, "RestateM"}, {bundle.a_firmM, "FirmM"},
      {bundle.a_marketM, "MarketM"},   {bundle.a_moodM, "MoodM"},       {bundle.a_relationM, "RelationM"},
      {bundle.a_richM, "RichM"},       {bundle.a_achieveM, "AchieveM"},
  };
  std::string empty;
  for (const auto& [object, name] : slots) {
    if (!object) empty += empty.empty() ? name : std::string(", ") + name;
  }
  return empty;
}

// The graph of the save, kept only when it fits the saved map; a damaged
// one is logged and built again at set-up.
std::unique_ptr<PathM> ReadPathFile(const std::string& path, const v2i& mapSize) {
  std::string text;
  ArchiveResult result = ReadFileBytes(path, text);
  auto paths = std::make_unique<PathM>();
  if (result && !paths->LoadFromText(text, mapSize, result.error)) result.ok = false;
  if (result) return paths;
  DebugLogText("ERROR: Path graph of the save could not be read, building it again", path + " (" + result.error + ")");
  return nullptr;
}

SaveOutcome Failed(const std::string& messageKey, const std::string& reason) {
  SaveOutcome outcome;
  outcome.messageKey = messageKey;
  outcome.reason = reason;
  return outcome;
}

// One file of a save, written to its temporary file first.
struct PendingFile {
  std::string path;
  std::string text;
  std::string temporary;
};

// Writes every file's temporary; then, only when all were written, renames
// them over the old files. On failure no temporary file is left and the old
// files are as they were.
ArchiveResult ReplaceFilesTogether(std::vector<PendingFile>& files) {
  ArchiveResult result;
  for (PendingFile& file : files) {
    file.temporary = WriteTemporaryFile(file.path, file.text, ".saving", &result.error);
    if (file.temporary.empty()) {
      result.error = file.path + ": " + result.error;
      for (const PendingFile& written : files) {
        if (!written.temporary.empty()) std::remove(written.temporary.c_str());
      }
      return result;
    }
  }
  for (const PendingFile& file : files) {
    std::string error;
    if (!CommitTemporaryFile(file.temporary, file.path, &error) && result.error.empty()) {
      result.error = file.path + ": " + error;
    }
  }
  result.ok = result.error.empty();
  return result;
}

}  // namespace

ArchiveResult SaveInfoGen(const InfoGen& bundle, std::string& text) {
  ArchiveResult result;
  try {
    std::ostringstream out;
    {
      boost::archive::text_oarchive archive(out);
      InfoGen slots = bundle;  // the archive binds the pointers; the objects are only read
      BindSavedSlots(archive, slots);
    }
    text = out.str();
    result.ok = true;
  } catch (const std::exception& failure) {
    result.error = failure.what();
  }
  return result;
}

ArchiveResult LoadInfoGen(InfoGen& bundle, const std::string& text) {
  ArchiveResult result;
  InfoGen none;
  if (EmptySavedSlots(bundle) != EmptySavedSlots(none)) {
    result.error = "the slots to read into are not empty";
    return result;
  }
  try {
    std::istringstream in(text);
    SaveIArchive archive(in, text.size());
    BindSavedSlots(archive, bundle);
    result.ok = true;
  } catch (const std::exception& failure) {
    result.error = failure.what();
  }
  return result;
}

void DeleteSavedObjects(InfoGen& bundle) {
  const auto drop = [](auto*& slot) {
    delete slot;
    slot = nullptr;
  };
  // The persons of the registry refer to the other managers only through
  // their bundle, which is not handed out before a game is set up.
  drop(bundle.a_notesM);
  drop(bundle.a_gom);
  drop(bundle.a_peopleM);
  drop(bundle.a_gameData);
  drop(bundle.a_counter);
  drop(bundle.a_randGen);
  drop(bundle.a_mapM);
  drop(bundle.a_eventM);
  drop(bundle.a_questM);
  drop(bundle.a_stackM);
  drop(bundle.a_jobM);
  drop(bundle.a_pfm);
  drop(bundle.a_economyM);
  drop(bundle.a_restateM);
  drop(bundle.a_firmM);
  drop(bundle.a_marketM);
  drop(bundle.a_moodM);
  drop(bundle.a_relationM);
  drop(bundle.a_richM);
  drop(bundle.a_achieveM);
  drop(bundle.a_pathM);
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

UniqueCheck CheckUniqueFile(const std::string& path, const std::string& uniqueID, int terrainEdits, int pathEdits) {
  UniqueCheck check;
  const std::vector<std::string> lines = ReadFileLines(path, false);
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
  if (CompareVersions(saveVersion, gameVersion) > 0) return "saveNewerVersion";
  // The versions from which the game no longer reads older saves.
  for (const float breaking : {0.115f, 0.1205f, 0.1301f, 0.1501f, 0.1701f, 0.24f, 0.3f, 0.33f, 0.35f}) {
    if (CompareVersions(gameVersion, breaking) >= 0 && CompareVersions(saveVersion, breaking) < 0) {
      return "incompatibleSave";
    }
  }
  return {};
}

SaveOutcome SaveGameFolder(InfoGen& bundle, const std::string& saveName) {
  namespace fs = boost::filesystem;
  if (!IsSaveFolderInside(saveName)) {
    return Failed("saveNameRefused", "not a save folder name: " + ShownSaveName(saveName));
  }
  if (!bundle.a_gameData || !bundle.a_pathM || !EmptySavedSlots(bundle).empty()) {
    return Failed("saveFailed", "no running game to save");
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

  const std::string folder = GetSaveFolderPath(saveName);
  boost::system::error_code error;
  if (fs::create_directories(folder, error)) {
    DebugLog("Savegame directory created");
  } else if (!error && fs::is_directory(folder)) {
    DebugLog("WARNING: Savegame directory not created");
  } else {
    return Failed("saveFailed", "the folder could not be made: " + folder + " (" + error.message() + ")");
  }

  const UniqueCheck check =
      CheckUniqueFile(folder + "/" + kSaveUniqueFile, data.a_uniqueID, data.a_numTerrainEdits, data.a_numPathEdits);

  data.gameVersion = ReadGameVersion();
  std::vector<PendingFile> files(3);
  files[0].path = folder + "/" + kSaveMiscFile;
  ArchiveResult written = SaveInfoGen(bundle, files[0].text);
  if (!written) return Failed("saveFailed", "the game could not be written: " + written.error);
  files[1].path = folder + "/" + kSaveModsFile;
  files[1].text = MakeModsText(kModsActivePath);
  // The path graph is written with every save: an edit count alone cannot
  // tell whether the graph in the folder is this game's.
  if (check.pathMismatch) DebugLog("Resaving pathM");
  files[2].path = folder + "/" + kSavePathFile;
  files[2].text = bundle.a_pathM->SaveToText();
  if (check.uniqueMismatch || check.pathMismatch) {
    files.push_back({folder + "/" + kSaveUniqueFile,
                     MakeUniqueText(data.a_uniqueID, data.a_numTerrainEdits, data.a_numPathEdits), ""});
  }
  files.push_back({folder + "/" + kSaveVersionFile, MakeVersionText(data.gameVersion), ""});

  written = ReplaceFilesTogether(files);
  if (!written) return Failed("saveFailed", "a file could not be written, the last save there is kept: " + written.error);
  if (timers) {
    DebugLogInt("SaveGameToDirectory milliseconds", timers->RealLap(TimerM::kMilliseconds, false, "SaveGameToDirectory"));
  }
  SaveOutcome outcome;
  outcome.ok = true;
  return outcome;
}

SaveOutcome LoadGameFolder(const std::string& saveName, std::unique_ptr<LoadedSave>& loaded) {
  loaded.reset();
  if (!IsSaveFolderInside(saveName)) {
    return Failed("saveNameRefused", "not a save folder name: " + ShownSaveName(saveName));
  }
  const std::string folder = GetSaveFolderPath(saveName);
  if (!boost::filesystem::is_directory(folder)) return Failed("loadFailed", "no such save: " + folder);

  const float saveVersion = ReadSaveGameVersion(saveName);
  const float gameVersion = ReadGameVersion();
  const std::string refusal = CheckSaveVersion(saveVersion, gameVersion);
  if (!refusal.empty()) {
    SaveOutcome outcome = Failed(refusal, "the save's version " + FloatToString(saveVersion, 4) +
                                              " against the game's " + FloatToString(gameVersion, 4));
    outcome.saveVersion = VersionToText(saveVersion);
    outcome.gameVersion = VersionToText(gameVersion);
    return outcome;
  }

  auto save = std::make_unique<LoadedSave>();
  std::string text;
  ArchiveResult result = ReadFileBytes(folder + "/" + kSaveMiscFile, text);
  if (result) result = LoadInfoGen(save->objects, text);
  if (!result) return Failed("loadFailed", folder + "/" + kSaveMiscFile + ": " + result.error);
  const std::string empty = EmptySavedSlots(save->objects);
  if (!empty.empty()) return Failed("loadFailed", folder + "/" + kSaveMiscFile + " holds no " + empty);

  std::unique_ptr<PathM> paths = ReadPathFile(folder + "/" + kSavePathFile, save->objects.a_gameData->a_mapSize);
  save->pathsRebuilt = !paths;
  save->objects.a_pathM = paths ? paths.release() : new PathM();
  loaded = std::move(save);
  SaveOutcome outcome;
  outcome.ok = true;
  return outcome;
}

std::string TranslateOutcome(XMLSheets& sheets, const SaveOutcome& outcome, const std::string& saveName) {
  return sheets.Translate(outcome.messageKey.empty() ? "loadFailed" : outcome.messageKey, "SAVENAME",
                          ShownSaveName(saveName),
                          "SAVEVERSION", outcome.saveVersion, "GAMEVERSION", outcome.gameVersion);
}
