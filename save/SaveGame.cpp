#include "save/SaveGame.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <ostream>
#include <stdexcept>
#include <streambuf>
#include <type_traits>
#include <utility>
#include <vector>

#include "actions/EventM.h"
#include "actions/QuestM.h"
#include "business/FirmM.h"
#include "business/JobM.h"
#include "business/StaffStack.h"
#include "business/StackM.h"
#include "core/DebugLog.h"
#include "core/ModFiles.h"
#include "core/RandGen.h"
#include "core/SavedRecordLog.h"
#include "core/TextConv.h"
#include "core/TimerM.h"
#include "core/VersionFiles.h"
#include "core/XMLSheets.h"
#include "finance/DebtInvM.h"
#include "finance/EconomyM.h"
#include "finance/HouseStack.h"
#include "finance/Instrument.h"
#include "finance/MarketM.h"
#include "finance/PFM.h"
#include "finance/RestateM.h"
#include "finance/RichM.h"
#include "people/NotesM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "people/RelationM.h"
#include "save/ArchiveNumbers.h"
#include "save/BackgroundSave.h"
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
std::string EmptySavedSlots(const SimContext& bundle) {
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

// Why the objects of a save cannot belong to one game: the map's size is not
// the game's (the game's is checked against its city at set-up). Empty when
// they agree.
std::string WhySavedObjectsDisagree(const SavedObjects& objects) {
  const v2i& game = objects.a_gameData->a_mapSize;
  const v2i& map = objects.a_mapM->m_mapSize;
  if (map.x == game.x && map.y == game.y) return {};
  return "MapM m_mapSize " + std::to_string(map.x) + " x " + std::to_string(map.y) + " is not GameData a_mapSize " +
         std::to_string(game.x) + " x " + std::to_string(game.y);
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

// An output buffer that appends to a text in pieces of 64 KB, so an archive
// text grows without the copies of a string stream.
class SaveTextBuffer : public std::streambuf {
 public:
  explicit SaveTextBuffer(std::string& text) : m_text(text) { setp(m_buffer, m_buffer + sizeof m_buffer); }
  ~SaveTextBuffer() override { Drain(); }
  SaveTextBuffer(const SaveTextBuffer&) = delete;
  SaveTextBuffer& operator=(const SaveTextBuffer&) = delete;

 protected:
  int sync() override {
    Drain();
    return 0;
  }
  int_type overflow(int_type c) override {
    Drain();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* bytes, std::streamsize count) override {
    if (count > epptr() - pptr()) {
      Drain();
      if (count >= static_cast<std::streamsize>(sizeof m_buffer)) {
        m_text.append(bytes, static_cast<std::size_t>(count));
        return count;
      }
    }
    std::memcpy(pptr(), bytes, static_cast<std::size_t>(count));
    pbump(static_cast<int>(count));
    return count;
  }

 private:
  void Drain() {
    m_text.append(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    setp(m_buffer, m_buffer + sizeof m_buffer);
  }

  std::string& m_text;
  char m_buffer[64 * 1024];
};

SaveOutcome Failed(const std::string& messageKey, const std::string& reason) {
  SaveOutcome outcome;
  outcome.messageKey = messageKey;
  outcome.reason = reason;
  return outcome;
}

// Writes the save's files into the new folder `staged` beside the slot.
bool WriteStagedFolder(const FolderHandle& saves, const std::string& staged, const std::vector<SaveFileText>& files,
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
  for (const SaveFileText& file : files) {
    ObserveSaveStep(std::string("write ") + file.name);
    if (!WriteFileInside(folder, file.name, file.text, error)) return false;
  }
  SyncFolder(folder);
  return true;
}

}  // namespace

SavedObjects::SavedObjects() = default;

SavedObjects::~SavedObjects() { FreeSavedObjects(*this); }

SimContext SavedObjectsBundle(SavedObjects& objects) {
  SimContext bundle;
  bundle.a_gameData = objects.a_gameData.get();
  bundle.a_counter = objects.a_counter.get();
  bundle.a_randGen = objects.a_randGen.get();
  bundle.a_gom = objects.a_gom.get();
  bundle.a_peopleM = objects.a_peopleM.get();
  bundle.a_mapM = objects.a_mapM.get();
  bundle.a_eventM = objects.a_eventM.get();
  bundle.a_questM = objects.a_questM.get();
  bundle.a_stackM = objects.a_stackM.get();
  bundle.a_jobM = objects.a_jobM.get();
  bundle.a_pfm = objects.a_pfm.get();
  bundle.a_economyM = objects.a_economyM.get();
  bundle.a_notesM = objects.a_notesM.get();
  bundle.a_restateM = objects.a_restateM.get();
  bundle.a_firmM = objects.a_firmM.get();
  bundle.a_marketM = objects.a_marketM.get();
  bundle.a_moodM = objects.a_moodM.get();
  bundle.a_relationM = objects.a_relationM.get();
  bundle.a_richM = objects.a_richM.get();
  bundle.a_achieveM = objects.a_achieveM.get();
  bundle.a_pathM = objects.a_pathM.get();
  return bundle;
}

ArchiveResult SaveInfoGen(const SimContext& bundle, std::string& text) {
  ArchiveResult result;
  try {
    // Written straight into the text, room made for a save as large as the
    // last: the archive is taken in the frame of the save.
    static std::size_t lastBytes = 0;
    text.clear();
    text.reserve(lastBytes + lastBytes / 8);
    {
      SaveTextBuffer buffer(text);
      std::ostream out(&buffer);
      out.imbue(ArchiveNumberLocale());
      {
        boost::archive::text_oarchive archive(out);
        SimContext slots = bundle;  // the archive binds the pointers; the objects are only read
        ForEachSavedSlot(slots, [&archive](auto*& slot, const char*) { archive& slot; });
      }
      out.flush();
      if (!out) throw std::runtime_error("the archive text could not be written");
    }
    lastBytes = text.size();
    result.ok = true;
  } catch (const std::exception& failure) {
    result.error = failure.what();
  }
  return result;
}

ArchiveResult LoadSavedObjects(const std::string& text, SavedObjects& objects, SavedRecordLog* log,
                               std::vector<SaveIArchive::ReadValue>* values) {
  TextViewBuffer buffer(text);
  return LoadSavedObjects(buffer, text.size(), objects, log, values);
}

ArchiveResult LoadSavedObjects(std::streambuf& input, std::size_t bytes, SavedObjects& objects, SavedRecordLog* log,
                               std::vector<SaveIArchive::ReadValue>* values) {
  bool empty = true;
  ForEachSavedSlot(objects, [&empty](const auto& slot, const char*) { empty = empty && !slot; });
  if (!empty) {
    ArchiveResult refused;
    refused.error = "the objects to read into are not empty";
    return refused;
  }
  const char* reading = "the header";
  ArchiveResult result = ReadArchive(
      input, bytes,
      [&objects, &reading, values](SaveIArchive& archive) {
        archive.RecordValuesRead(values);
        ForEachSavedSlot(objects, [&archive, &reading](auto& slot, const char* name) {
          using Object = typename std::remove_reference_t<decltype(slot)>::element_type;
          reading = name;
          const SaveIArchive::RecordScope record(archive, name);
          slot = std::make_unique<Object>();
          archive.LoadThroughPointer(*slot);
        });
      },
      log);
  if (!result) {
    result.error = std::string("reading ") + reading + ": " + result.error;
    FreeSavedObjects(objects);
  }
  return result;
}

int CheckSavedRecords(SavedObjects& objects, SavedRecordLog& log, XMLSheets& sheets) {
  const int before = log.Errors();
  CheckSavedRecords(objects, log);
  SimContext game = SavedObjectsBundle(objects);
  game.a_xmlSheets = &sheets;
  if (objects.a_economyM) objects.a_economyM->SetInfoGen(game);
  if (objects.a_jobM) objects.a_jobM->SetInfoGen(game);
  if (objects.a_firmM) objects.a_firmM->SetInfoGen(game);
  if (objects.a_restateM) objects.a_restateM->SetInfoGen(game);
  HoldMoneyToSavedPrices(game, log);
  return log.Errors() - before;
}

int CheckSavedRecords(SavedObjects& objects, const std::string& file) {
  SavedRecordLog log(file);
  return CheckSavedRecords(objects, log);
}

int CheckSavedRecords(SavedObjects& objects, SavedRecordLog& log) {
  const int before = log.Errors();
  // The clock first: the firms' months are held to the months it has reached.
  if (objects.a_counter) {
    objects.a_counter->CheckLoaded(log);
    // The economy books its history at each new month: the month it booked
    // last tells whether the date or the tick count is the save's.
    const IncomeSt* history = objects.a_economyM ? &objects.a_economyM->GetPriceHistory() : nullptr;
    const bool booked = history && !history->GetMonthPeriods().empty();
    objects.a_counter->HoldDateToTicks(booked ? history->GetMonthPeriods().rbegin()->first : -1, log);
  }
  const int currentMonth = objects.a_counter ? objects.a_counter->GetTotalMonth() : 0;
  if (objects.a_firmM) objects.a_firmM->CheckLoadedFirms(currentMonth, log);
  if (objects.a_marketM) {
    objects.a_marketM->CheckLoadedShares(log);
    objects.a_marketM->CheckLoadedCompanyFigures(currentMonth, log);
  }
  if (objects.a_economyM) objects.a_economyM->CheckLoaded(currentMonth, log);
  // The money is held to the save's prices once the data store is read
  // (HoldMoneyToSavedPrices): the job sheets say what an hour pays.
  return log.Errors() - before;
}

std::string MakeModsText(const std::string& activeModsPath) {
  std::string text;
  for (const std::string& line : ReadFileLinesKept(activeModsPath, true)) text += line + "\n";
  return text + "\n";
}

std::string MakeUniqueText(const std::string& uniqueID, int terrainEdits, int pathEdits, const std::string& pathStamp) {
  return uniqueID + "\n" + IntToString(terrainEdits) + "\n" + IntToString(pathEdits) + "\n" + pathStamp + "\n";
}

std::string MakeVersionText(float version) { return FloatToString(version, 4) + "\n"; }

UniqueCheck CheckUniqueText(const std::string& text, const std::string& uniqueID, int terrainEdits, int pathEdits,
                            const std::string& pathStamp) {
  UniqueCheck check;
  std::vector<std::string> lines = SplitString(text, "\n");
  for (std::string& line : lines) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
  }
  // The stamp alone tells whether the folder holds the running graph: it
  // differs for every other graph, where an edit count repeats across games
  // and across sessions that edited one game differently.
  if (lines.size() < 4 || lines[3] != pathStamp) {
    check.pathMismatch = true;
    SaveLogText("Existing path graph not matching, saving pathM", pathStamp);
  }
  // A missing line cannot vouch for anything: it counts as a mismatch.
  if (lines.size() < 3 || lines[0] != uniqueID) {
    check.uniqueMismatch = true;
    return check;
  }
  if (StringToInt(lines[1]) != terrainEdits) {
    check.uniqueMismatch = true;
    SaveLogText("Existing num terrain edits not matching, saving unique.txt", IntToString(terrainEdits));
  }
  if (StringToInt(lines[2]) != pathEdits) {
    check.uniqueMismatch = true;
    SaveLogText("Existing num path edits not matching, saving unique.txt", IntToString(pathEdits));
  }
  return check;
}

namespace {

// Two independent 64-bit lanes of one digest.
struct SaveDigest {
  std::uint64_t product = 1469598103934665603ULL;
  std::uint64_t mix = 0x9E3779B97F4A7C15ULL;

  // A whole word a step: the graph's tens of thousands of numbers are
  // stamped at every save.
  void Add(std::int64_t value) {
    const auto bits = static_cast<std::uint64_t>(value);
    product = (product ^ bits) * 1099511628211ULL;
    product ^= product >> 29;
    std::uint64_t z = mix + bits + 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    mix = (z ^ (z >> 31)) + (mix << 6) + (mix >> 2);
  }
  std::string Hex() const {
    char text[33];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(product),
                  static_cast<unsigned long long>(mix));
    return text;
  }
};

// The graph last copied for a save, by its stamp: the copy is made again
// only when the graph changed. The main thread's alone.
struct SavedPathCopy {
  std::string stamp;
  std::shared_ptr<const PathM> paths;
};

SavedPathCopy& LastSavedPathCopy() {
  static SavedPathCopy copy;
  return copy;
}

std::shared_ptr<const PathM> PathCopyFor(const PathM& paths, const std::string& stamp) {
  SavedPathCopy& last = LastSavedPathCopy();
  if (last.paths && last.stamp == stamp) return last.paths;
  auto copy = std::make_shared<PathM>();
  copy->SetMapSize(paths.GetMapSize());
  copy->EditConnectionMap() = paths.GetConnectionMap();
  last.stamp = stamp;
  last.paths = std::move(copy);
  return last.paths;
}

std::string DigestPathGraph(const PathM& paths) {
  SaveDigest digest;
  digest.Add(paths.GetMapSize().x);
  digest.Add(paths.GetMapSize().y);
  digest.Add(static_cast<std::int64_t>(paths.GetConnectionMap().size()));
  for (const auto& [tile, joined] : paths.GetConnectionMap()) {
    digest.Add(tile);
    digest.Add(static_cast<std::int64_t>(joined.size()));
    for (const int other : joined) digest.Add(other);
  }
  return digest.Hex();
}

}  // namespace

std::string PathGraphStamp(const PathM& paths) {
  // Walking the whole graph took a tenth of a save's frame; it seldom changes.
  static std::mutex lastLock;
  static std::uint64_t lastRevision = 0;
  static std::string lastStamp;
  {
    const std::lock_guard<std::mutex> lock(lastLock);
    if (lastRevision == paths.GetRevision()) return lastStamp;
  }
  const std::string stamp = DigestPathGraph(paths);
  const std::lock_guard<std::mutex> lock(lastLock);
  lastRevision = paths.GetRevision();
  lastStamp = stamp;
  return stamp;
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

SaveOutcome SnapshotGame(SimContext& bundle, const std::string& saveName, SaveSnapshot& snapshot) {
  if (!IsSaveFolderName(saveName)) {
    return Failed(kSaveNameRefusedKey, "not a save folder name: " + ShownSaveName(saveName));
  }
  if (!bundle.a_gameData || !bundle.a_pathM || !EmptySavedSlots(bundle).empty()) {
    return Failed(kSaveFailedKey, "no running game to save");
  }
  GameData& data = *bundle.a_gameData;
  if (TimerM* timers = bundle.a_timerM) {
    const float seconds = static_cast<float>(timers->Lap(TimerM::kMilliseconds, "SavedPlayTime")) / 1000.0f;
    DebugLogFloat("SaveGameToDirectory PlayTime", seconds);
    data.a_playTime += seconds;
    DebugLogFloat("Total PlayTime", data.a_playTime);
  }
  std::string error;
  snapshot.saves = OpenSavesFolder(true, error);
  if (!snapshot.saves.IsOpen()) return Failed(kSaveFailedKey, error);
  snapshot.saveName = saveName;
  data.gameVersion = ReadGameVersion();
  snapshot.files.clear();
  snapshot.files.push_back({kSaveMiscFile, ""});
  const ArchiveResult written = SaveInfoGen(bundle, snapshot.files.back().text);
  if (!written) return Failed(kSaveFailedKey, "the game could not be written: " + written.error);
  snapshot.files.push_back({kSaveModsFile, MakeModsText(kModsActivePath)});
  snapshot.files.push_back({kSaveVersionFile, MakeVersionText(data.gameVersion)});
  snapshot.uniqueID = data.a_uniqueID;
  snapshot.terrainEdits = data.a_numTerrainEdits;
  snapshot.pathEdits = data.a_numPathEdits;
  snapshot.pathStamp = PathGraphStamp(*bundle.a_pathM);
  snapshot.paths = PathCopyFor(*bundle.a_pathM, snapshot.pathStamp);
  snapshot.tick = bundle.a_counter ? bundle.a_counter->uniCount : 0;
  SaveOutcome outcome;
  outcome.ok = true;
  return outcome;
}

SaveOutcome WriteSaveSnapshot(const SaveSnapshot& snapshot) {
  const auto started = std::chrono::steady_clock::now();
  const FolderHandle& saves = snapshot.saves;
  const std::string& saveName = snapshot.saveName;
  TidySaveSlot(saves, saveName);
  const EntryKind slot = KindOfEntry(saves, saveName);
  if (slot != EntryKind::kMissing && slot != EntryKind::kFolder) {
    return Failed(kSaveNotAFolderKey, "a link or a file stands where the save's folder belongs; it is left as it is");
  }
  // A slot that is there already is simply replaced: nothing to warn about.
  if (slot == EntryKind::kMissing) SaveLogText("Savegame directory created", "");

  const FolderHandle old = OpenFolderInside(saves, saveName);
  std::string unique;
  ReadFileInside(old, kSaveUniqueFile, kMaxSmallSaveFileBytes, unique);
  UniqueCheck check =
      CheckUniqueText(unique, snapshot.uniqueID, snapshot.terrainEdits, snapshot.pathEdits, snapshot.pathStamp);
  // A stamp that vouches for a graph the folder no longer holds vouches for nothing.
  if (!check.pathMismatch && KindOfEntry(old, kSavePathFile) != EntryKind::kRegularFile) check.pathMismatch = true;

  std::vector<SaveFileText> files = snapshot.files;
  // The folder's graph and its "unique.txt" go on together into the new
  // folder (PlaceSaveFolder carries over what the new folder lacks), so the
  // stamp always names the graph beside it.
  if (check.pathMismatch) {
    SaveLogText("Resaving pathM", "");
    files.push_back({kSavePathFile, snapshot.paths ? snapshot.paths->SaveToText() : PathM().SaveToText()});
  }
  if (check.uniqueMismatch || check.pathMismatch) {
    files.push_back({kSaveUniqueFile, MakeUniqueText(snapshot.uniqueID, snapshot.terrainEdits, snapshot.pathEdits,
                                                     snapshot.pathStamp)});
  }

  std::string error;
  const std::string staged = SaveStageName(saveName, kStageWriting, ::getpid());
  if (!WriteStagedFolder(saves, staged, files, error) || !PlaceSaveFolder(saves, staged, saveName, true, error)) {
    std::string ignored;
    RemoveEntryInside(saves, staged, ignored);
    return Failed(kSaveFailedKey, "the save could not be written, the last save there is kept: " + error);
  }
  const auto milliseconds =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
  SaveLogText("SaveGameToDirectory milliseconds", std::to_string(milliseconds));
  SaveOutcome outcome;
  outcome.ok = true;
  return outcome;
}

SaveOutcome SaveGameFolder(SimContext& bundle, const std::string& saveName) {
  WaitForBackgroundSave();
  SaveSnapshot snapshot;
  const SaveOutcome made = SnapshotGame(bundle, saveName, snapshot);
  if (!made) return made;
  return WriteSaveSnapshot(snapshot);
}

SaveOutcome LoadGameFolder(const std::string& saveName, std::unique_ptr<LoadedSave>& loaded) {
  WaitForBackgroundSave();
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

  // Read a piece at a time: the memory a load takes follows what the game
  // keeps of the save, not the size of its file.
  FileHandle misc;
  error = OpenFileInside(folder, kSaveMiscFile, kMaxArchiveBytes, misc);
  if (!error.empty()) return Failed(kSaveIncompleteKey, std::string(kSaveMiscFile) + ": " + error);
  FileChunkBuffer input(misc.Fd(), misc.Bytes());
  // One log for the values set right while reading and the records the
  // checks after it drop or mend: one count, one limit of lines.
  save->miscFile = GetSaveFolderPath(ShownSaveName(saveName)) + "/" + kSaveMiscFile;
  SavedRecordLog log(save->miscFile);
  const ArchiveResult result = LoadSavedObjects(input, misc.Bytes(), save->objects, &log);
  if (!result) return Failed(kSaveIncompleteKey, std::string(kSaveMiscFile) + ": " + result.error);
  error = WhySavedObjectsDisagree(save->objects);
  if (!error.empty()) return Failed(kSaveIncompleteKey, std::string(kSaveMiscFile) + ": " + error);
  CheckSavedRecords(save->objects, log);

  save->objects.a_pathM = ReadSavedPaths(folder, GetSaveFolderPath(saveName), save->objects.a_gameData->a_mapSize);
  save->pathsRebuilt = !save->objects.a_pathM;
  if (save->pathsRebuilt) save->objects.a_pathM = std::make_unique<PathM>();
  loaded = std::move(save);
  SaveOutcome outcome;
  outcome.ok = true;
  return outcome;
}

std::vector<SaveListEntry> ListSaves() {
  WaitForBackgroundSave();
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
