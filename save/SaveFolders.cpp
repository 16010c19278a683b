#include "save/SaveFolders.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "core/DebugLog.h"
#include "core/TextConv.h"
#include "save/BackgroundSave.h"

namespace {

// Folders inside a folder being removed are followed at most this deep.
constexpr int kMaxRemoveDepth = 16;

// The lines a background save keeps for the main thread to log.
thread_local std::vector<std::string>* t_keptSaveLines = nullptr;

std::function<void(const std::string&)>& SaveStepObserver() {
  static std::function<void(const std::string&)> observer;
  return observer;
}

bool IsForbidden(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte < 0x20 || byte == 0x7f) return true;
  return std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos;
}

std::string UpperAscii(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Device names that some systems keep for themselves, also with an extension.
bool IsReservedDeviceName(const std::string& name) {
  const std::string stem = UpperAscii(name.substr(0, name.find('.')));
  if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL") return true;
  return stem.size() == 4 && (stem.compare(0, 3, "COM") == 0 || stem.compare(0, 3, "LPT") == 0) &&
         std::isdigit(static_cast<unsigned char>(stem[3]));
}

}  // namespace

std::string CutUtf8(const std::string& text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  std::size_t end = maxBytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

namespace {

// One entry of a folder, never a path.
bool IsPlainEntryName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

// The process id at the end of "<head>.<pid>", with the head; none when the
// name does not end so.
std::optional<std::pair<std::string, pid_t>> SplitProcessSuffix(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot + 1 >= name.size() || name.size() - dot > 10) return std::nullopt;
  pid_t process = 0;
  for (std::size_t i = dot + 1; i < name.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return std::nullopt;
    process = process * 10 + (name[i] - '0');
  }
  return std::make_pair(name.substr(0, dot), process);
}

// A folder beside a slot that a save passes through: ".<slot>.<stage>.<pid>".
struct StageEntry {
  std::string name;
  std::string slot;
  std::string stage;
  pid_t process = 0;
};

std::optional<StageEntry> ParseStageName(const std::string& name) {
  if (name.size() < 2 || name[0] != '.') return std::nullopt;
  const auto split = SplitProcessSuffix(name);
  if (!split) return std::nullopt;
  const std::string& head = split->first;
  const std::size_t dot = head.rfind('.');
  if (dot == std::string::npos || dot < 2) return std::nullopt;
  const std::string stage = head.substr(dot + 1);
  if (stage != kStageWriting && stage != kStageWhole && stage != kStageReplaced) return std::nullopt;
  return StageEntry{name, head.substr(1, dot - 1), stage, split->second};
}

// A temporary file that a save of an older version of the game left inside
// a save folder: "<file>.saving.<pid>".
std::optional<pid_t> ParseTemporaryFileName(const std::string& name) {
  const auto split = SplitProcessSuffix(name);
  constexpr std::string_view kSuffix = ".saving";
  if (!split || split->first.size() <= kSuffix.size() ||
      split->first.compare(split->first.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0) {
    return std::nullopt;
  }
  return split->second;
}

// The program file a process runs; empty when it cannot be told.
std::string ProgramOf(const std::string& process) {
  char path[4096];
  const ssize_t length = ::readlink(("/proc/" + process + "/exe").c_str(), path, sizeof path - 1);
  return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

// Whether another run of this game with that process id runs now (this
// run's own leftovers are of earlier saves, none of which runs any more). A
// killed save's process id may have gone to another program since, after a
// restart most of all: a process that runs another program file (or one of
// another user, whose program cannot be read) writes no save of ours. Where
// no process can be looked into, any process of the id counts.
bool OtherProcessRuns(pid_t process) {
  if (process <= 0 || process == ::getpid()) return false;
  if (::kill(process, 0) != 0 && errno != EPERM) return false;
  const std::string ours = ProgramOf("self");
  return ours.empty() || ProgramOf(std::to_string(process)) == ours;
}

bool WriteAllAndSync(int fd, const std::string& bytes, std::string& error) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0) {
      if (errno == EINTR) continue;
      error = std::strerror(errno);
      return false;
    }
    done += static_cast<std::size_t>(written);
  }
  if (::fsync(fd) != 0) {
    error = std::strerror(errno);
    return false;
  }
  return true;
}

bool RemoveEntryAt(int folder, const std::string& name, int depth, std::string& error) {
  struct stat entry {};
  if (::fstatat(folder, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno == ENOENT) return true;
    error = name + ": " + std::strerror(errno);
    return false;
  }
  if (S_ISDIR(entry.st_mode)) {
    if (depth >= kMaxRemoveDepth) {
      error = name + ": folders too deep";
      return false;
    }
    const FolderHandle inner(::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!inner.IsOpen()) {
      error = name + ": " + std::strerror(errno);
      return false;
    }
    for (const std::string& child : FolderEntries(inner)) {
      if (!RemoveEntryAt(inner.Fd(), child, depth + 1, error)) return false;
    }
  }
  if (::unlinkat(folder, name.c_str(), S_ISDIR(entry.st_mode) ? AT_REMOVEDIR : 0) != 0 && errno != ENOENT) {
    error = name + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

bool RenameInside(const FolderHandle& folder, const std::string& from, const std::string& to, std::string& error) {
  if (::renameat(folder.Fd(), from.c_str(), folder.Fd(), to.c_str()) == 0) return true;
  error = "renaming " + from + " to " + to + ": " + std::strerror(errno);
  return false;
}

// The file system cannot do this kind of rename at all.
bool RenameFlagUnsupported(int error) { return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP; }

void RemoveLoggedInside(const FolderHandle& folder, const std::string& name, const std::string& where) {
  std::string error;
  if (RemoveEntryInside(folder, name, error)) {
    SaveLogText("Removed what an interrupted save left", where + "/" + name);
  } else {
    SaveLogText("WARNING: What an interrupted save left could not be removed",
                 where + "/" + name + " (" + error + ")");
  }
}

// A slot that a killed save left without its folder gets back the whole new
// folder, or else the old one; the stage taken is dropped from `stages`.
void RestoreSlotFromStages(const FolderHandle& saves, const std::string& slot, std::vector<StageEntry>& stages) {
  if (KindOfEntry(saves, slot) != EntryKind::kMissing) return;
  for (const char* wanted : {kStageWhole, kStageReplaced}) {
    for (auto it = stages.begin(); it != stages.end(); ++it) {
      if (it->stage != wanted || KindOfEntry(saves, it->name) != EntryKind::kFolder) continue;
      std::string error;
      if (RenameInside(saves, it->name, slot, error)) {
        SaveLogText(it->stage == kStageWhole ? "WARNING: An interrupted save was completed"
                                              : "WARNING: An interrupted save was undone, the save before it is kept",
                     GetSaveFolderPath(slot));
        SyncFolder(saves);
        stages.erase(it);
        return;
      }
      SaveLogText("ERROR: An interrupted save could not be put back", GetSaveFolderPath(slot) + " (" + error + ")");
    }
  }
}

// The stages of the slot that no running program is working on.
std::vector<StageEntry> AbandonedStages(const std::vector<std::string>& entries, const std::string& slot) {
  std::vector<StageEntry> stages;
  for (const std::string& entry : entries) {
    const std::optional<StageEntry> stage = ParseStageName(entry);
    if (stage && stage->slot == slot && !OtherProcessRuns(stage->process)) stages.push_back(*stage);
  }
  return stages;
}

void TidySlotAmong(const FolderHandle& saves, const std::string& slot, const std::vector<std::string>& entries) {
  std::vector<StageEntry> stages = AbandonedStages(entries, slot);
  RestoreSlotFromStages(saves, slot, stages);
  for (const StageEntry& stage : stages) RemoveLoggedInside(saves, stage.name, kSavesFolder);
  const FolderHandle folder = OpenFolderInside(saves, slot);
  if (!folder.IsOpen()) return;
  for (const std::string& entry : FolderEntries(folder)) {
    const std::optional<pid_t> process = ParseTemporaryFileName(entry);
    if (process && !OtherProcessRuns(*process)) RemoveLoggedInside(folder, entry, GetSaveFolderPath(slot));
  }
}

// Entries of the slot's old folder that the new one does not hold (a
// "unique.txt" that still vouches for the game, a player's own files) go
// with the save: before the swap a regular file is linked into the new
// folder, so that no moment leaves it in the old folder alone; after it
// whatever else is left is moved over. Temporary files of older saves stay
// behind and go with the old folder.
void CarryEntriesOver(const FolderHandle& from, const FolderHandle& to, bool linkFilesOnly) {
  for (const std::string& entry : FolderEntries(from)) {
    if (ParseTemporaryFileName(entry) || KindOfEntry(to, entry) != EntryKind::kMissing) continue;
    if (linkFilesOnly) {
      if (KindOfEntry(from, entry) == EntryKind::kRegularFile) {
        ::linkat(from.Fd(), entry.c_str(), to.Fd(), entry.c_str(), 0);
      }
      continue;
    }
    if (::renameat(from.Fd(), entry.c_str(), to.Fd(), entry.c_str()) != 0) {
      SaveLogText("WARNING: An entry of the replaced save folder was not carried over",
                   entry + " (" + std::strerror(errno) + ")");
    }
  }
  SyncFolder(to);
}

}  // namespace

bool IsSaveFolderName(const std::string& name) {
  if (name.empty() || name == "." || name == ".." || name.size() > kMaxSaveNameBytes) return false;
  if (std::any_of(name.begin(), name.end(), IsForbidden)) return false;
  if (name.back() == ' ' || name.back() == '.') return false;
  return !IsReservedDeviceName(name) && !ParseStageName(name);
}

std::string MakeSaveFolderName(const std::string& text, const std::string& fallback) {
  std::string name = text;
  for (char& c : name) {
    if (IsForbidden(c)) c = '_';
  }
  // Room for a slot number after the name.
  name = CutUtf8(name, kMaxSaveNameBytes - 4);
  while (!name.empty() && (name.back() == ' ' || name.back() == '.')) name.pop_back();
  return IsSaveFolderName(name) ? name : fallback;
}

std::string ShownSaveName(const std::string& name) {
  std::string shown = name.size() > kMaxSaveNameBytes ? CutUtf8(name, kMaxSaveNameBytes) + "..." : name;
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  return shown;
}

std::string GetSaveFolderPath(const std::string& name) { return std::string(kSavesFolder) + "/" + name; }

// ---- Folders opened once ----

OpenDescriptor::OpenDescriptor(OpenDescriptor&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

OpenDescriptor& OpenDescriptor::operator=(OpenDescriptor&& other) noexcept {
  if (this != &other) {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = std::exchange(other.m_fd, -1);
  }
  return *this;
}

OpenDescriptor::~OpenDescriptor() {
  if (m_fd >= 0) ::close(m_fd);
}

EntryKind KindOfEntry(const FolderHandle& folder, const std::string& name) {
  if (!folder.IsOpen() || !IsPlainEntryName(name)) return EntryKind::kOther;
  struct stat entry {};
  if (::fstatat(folder.Fd(), name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0) {
    return errno == ENOENT ? EntryKind::kMissing : EntryKind::kOther;
  }
  if (S_ISDIR(entry.st_mode)) return EntryKind::kFolder;
  if (S_ISREG(entry.st_mode)) return EntryKind::kRegularFile;
  return EntryKind::kOther;
}

FolderHandle OpenSavesFolder(bool create, std::string& error) {
  // The one place a link is followed: the player's own "saves" link.
  const auto open = [] { return FolderHandle(::open(kSavesFolder, O_RDONLY | O_DIRECTORY | O_CLOEXEC)); };
  // Made only when missing: every autosave asks for it.
  FolderHandle saves = open();
  if (!saves.IsOpen() && create && errno == ENOENT) {
    if (::mkdir(kSavesFolder, 0755) != 0 && errno != EEXIST) {
      error = std::string("the saves folder could not be made: ") + std::strerror(errno);
      return FolderHandle();
    }
    saves = open();
  }
  if (!saves.IsOpen()) {
    error = errno == ENOENT ? "there is no saves folder"
                            : std::string("the saves folder could not be opened: ") + std::strerror(errno);
  }
  return saves;
}

FolderHandle OpenFolderInside(const FolderHandle& parent, const std::string& name) {
  if (!parent.IsOpen() || !IsPlainEntryName(name)) return FolderHandle();
  return FolderHandle(::openat(parent.Fd(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

std::vector<std::string> FolderEntries(const FolderHandle& folder) {
  std::vector<std::string> names;
  if (!folder.IsOpen()) return names;
  // The listing takes a handle of its own and closes it.
  const int copy = ::openat(folder.Fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (copy < 0) return names;
  DIR* listing = ::fdopendir(copy);
  if (!listing) {
    ::close(copy);
    return names;
  }
  while (const dirent* entry = ::readdir(listing)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(listing);
  std::sort(names.begin(), names.end());
  return names;
}

long long ModifiedTimeInside(const FolderHandle& folder, const std::string& name) {
  struct stat entry {};
  if (!folder.IsOpen() || !IsPlainEntryName(name) ||
      ::fstatat(folder.Fd(), name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0) {
    return 0;
  }
  return static_cast<long long>(entry.st_mtime);
}

std::string OpenFileInside(const FolderHandle& folder, const std::string& name, std::size_t maxBytes,
                           FileHandle& file) {
  file = FileHandle();
  if (!folder.IsOpen() || !IsPlainEntryName(name)) return "not a regular file inside its folder";
  struct stat before {};
  if (::fstatat(folder.Fd(), name.c_str(), &before, AT_SYMLINK_NOFOLLOW) != 0) {
    return errno == ENOENT ? "missing" : std::strerror(errno);
  }
  // Only a regular file is opened: a link is not followed, and opening a
  // device or a pipe could block or do something of its own.
  if (!S_ISREG(before.st_mode)) return "not a regular file inside its folder";
  const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
  if (static_cast<std::uintmax_t>(before.st_size) > maxBytes) return tooLarge;
  const int fd = ::openat(folder.Fd(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  struct stat now {};
  // The entry may have been replaced between the look and the opening.
  if (::fstat(fd, &now) != 0 || !S_ISREG(now.st_mode) || now.st_ino != before.st_ino ||
      now.st_dev != before.st_dev) {
    ::close(fd);
    return "not a regular file inside its folder";
  }
  if (static_cast<std::uintmax_t>(now.st_size) > maxBytes) {
    ::close(fd);
    return tooLarge;
  }
  file = FileHandle(fd, static_cast<std::size_t>(now.st_size));
  return {};
}

std::string ReadFileInside(const FolderHandle& folder, const std::string& name, std::size_t maxBytes,
                           std::string& bytes) {
  bytes.clear();
  FileHandle file;
  const std::string refused = OpenFileInside(folder, name, maxBytes, file);
  if (!refused.empty()) return refused;
  bytes.resize(file.Bytes());
  std::size_t done = 0;
  std::string error;
  while (done < bytes.size()) {
    const ssize_t got = ::read(file.Fd(), bytes.data() + done, bytes.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) error = std::strerror(errno);
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  bytes.resize(done);  // a file that shrank meanwhile is read as it is now
  if (!error.empty()) bytes.clear();
  return error;
}

bool WriteFileInside(const FolderHandle& folder, const std::string& name, const std::string& bytes,
                     std::string& error) {
  if (!folder.IsOpen() || !IsPlainEntryName(name)) {
    error = name + ": not a file name";
    return false;
  }
  const int fd = ::openat(folder.Fd(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = name + ": " + std::strerror(errno);
    return false;
  }
  std::string reason;
  bool ok = WriteAllAndSync(fd, bytes, reason);
  if (::close(fd) != 0 && ok) {
    ok = false;
    reason = std::strerror(errno);
  }
  if (ok) return true;
  ::unlinkat(folder.Fd(), name.c_str(), 0);
  error = name + ": " + reason;
  return false;
}

bool RemoveEntryInside(const FolderHandle& folder, const std::string& name, std::string& error) {
  if (!folder.IsOpen() || !IsPlainEntryName(name)) {
    error = name + ": not an entry of the folder";
    return false;
  }
  return RemoveEntryAt(folder.Fd(), name, 0, error);
}

void SyncFolder(const FolderHandle& folder) {
  if (folder.IsOpen()) ::fsync(folder.Fd());
}

// ---- Replacing a save in one step ----

std::string SaveStageName(const std::string& slot, const char* stage, pid_t process) {
  return "." + slot + "." + stage + "." + std::to_string(process);
}

bool PlaceSaveFolder(const FolderHandle& saves, const std::string& staged, const std::string& slot, bool allowSwap,
                     std::string& error) {
  const EntryKind kind = KindOfEntry(saves, slot);
  if (kind == EntryKind::kMissing) {
    ObserveSaveStep("place");
    if (::renameat2(saves.Fd(), staged.c_str(), saves.Fd(), slot.c_str(), RENAME_NOREPLACE) != 0) {
      if (!RenameFlagUnsupported(errno) || !RenameInside(saves, staged, slot, error)) {
        if (error.empty()) error = "placing the save: " + std::string(std::strerror(errno));
        return false;
      }
    }
    SyncFolder(saves);
    return true;
  }
  if (kind != EntryKind::kFolder) {
    error = "a link or a file stands where the save's folder belongs";
    return false;
  }
  CarryEntriesOver(OpenFolderInside(saves, slot), OpenFolderInside(saves, staged), true);
  std::string old = staged;
  if (allowSwap) {
    ObserveSaveStep("swap");
    if (::renameat2(saves.Fd(), staged.c_str(), saves.Fd(), slot.c_str(), RENAME_EXCHANGE) != 0) {
      if (!RenameFlagUnsupported(errno)) {
        error = "swapping the save in: " + std::string(std::strerror(errno));
        return false;
      }
      allowSwap = false;
    }
  }
  if (!allowSwap) {
    // In three renames: a kill between them leaves the whole new folder or
    // the old one beside the slot, and TidySaveSlot puts it back.
    const std::string whole = SaveStageName(slot, kStageWhole, ::getpid());
    old = SaveStageName(slot, kStageReplaced, ::getpid());
    ObserveSaveStep("mark whole");
    if (!RenameInside(saves, staged, whole, error)) return false;
    ObserveSaveStep("move old aside");
    if (!RenameInside(saves, slot, old, error)) {
      std::string ignored;
      RenameInside(saves, whole, staged, ignored);
      return false;
    }
    SyncFolder(saves);
    ObserveSaveStep("place");
    if (!RenameInside(saves, whole, slot, error)) {
      std::string ignored;
      RenameInside(saves, old, slot, ignored);
      RenameInside(saves, whole, staged, ignored);
      return false;
    }
  }
  SyncFolder(saves);
  ObserveSaveStep("carry over");
  CarryEntriesOver(OpenFolderInside(saves, old), OpenFolderInside(saves, slot), false);
  ObserveSaveStep("remove old");
  std::string removal;
  if (!RemoveEntryInside(saves, old, removal)) {
    SaveLogText("WARNING: The replaced save could not be removed", GetSaveFolderPath(old) + " (" + removal + ")");
  }
  return true;
}

void RecoverSaveSlot(const FolderHandle& saves, const std::string& slot) {
  if (!IsSaveFolderName(slot)) return;
  std::vector<StageEntry> stages = AbandonedStages(FolderEntries(saves), slot);
  RestoreSlotFromStages(saves, slot, stages);
}

void TidySaveSlot(const FolderHandle& saves, const std::string& slot) {
  if (!IsSaveFolderName(slot)) return;
  TidySlotAmong(saves, slot, FolderEntries(saves));
}

void TidySavesFolder() {
  std::string error;
  const FolderHandle saves = OpenSavesFolder(false, error);
  if (saves.IsOpen()) TidyAllSaveSlots(saves);
}

void TidyAllSaveSlots(const FolderHandle& saves) {
  const std::vector<std::string> entries = FolderEntries(saves);
  std::set<std::string> slots;
  for (const std::string& entry : entries) {
    const std::optional<StageEntry> stage = ParseStageName(entry);
    if (stage) {
      slots.insert(stage->slot);
    } else if (KindOfEntry(saves, entry) == EntryKind::kFolder) {
      slots.insert(entry);
    }
  }
  for (const std::string& slot : slots) {
    if (IsSaveFolderName(slot)) {
      TidySlotAmong(saves, slot, entries);
      continue;
    }
    // No save could ever be named so: only what was left beside it goes.
    for (const StageEntry& stage : AbandonedStages(entries, slot)) RemoveLoggedInside(saves, stage.name, kSavesFolder);
  }
}

void SaveLogText(const std::string& text, const std::string& value) {
  const std::string line = value.empty() ? text : text + ": " + value;
  if (t_keptSaveLines) {
    t_keptSaveLines->push_back(line);
  } else {
    DebugLog(line);
  }
}

SaveLogKeeper::SaveLogKeeper() : m_outer(t_keptSaveLines) { t_keptSaveLines = &m_lines; }

SaveLogKeeper::~SaveLogKeeper() { t_keptSaveLines = m_outer; }

void SetSaveStepObserver(std::function<void(const std::string&)> observer) { SaveStepObserver() = std::move(observer); }

void ObserveSaveStep(const std::string& step) {
  if (SaveStepObserver()) SaveStepObserver()(step);
}

// ---- Removing a save ----

bool DeleteSaveFolder(const std::string& name) {
  WaitForBackgroundSave();
  if (!IsSaveFolderName(name)) {
    DebugLogText("ERROR: Not a save of the saves folder, nothing removed", ShownSaveName(name));
    return false;
  }
  std::string error;
  const FolderHandle saves = OpenSavesFolder(false, error);
  const std::string shown = GetSaveFolderPath(name);
  const EntryKind kind = KindOfEntry(saves, name);
  if (kind == EntryKind::kMissing) {
    DebugLogText("ERROR: No such save, nothing removed", shown);
    return false;
  }
  if (kind != EntryKind::kFolder) {
    DebugLogText("ERROR: Not a save folder but a link or a file, nothing removed", shown);
    return false;
  }
  const FolderHandle folder = OpenFolderInside(saves, name);
  if (!folder.IsOpen() || KindOfEntry(folder, kSaveMiscFile) != EntryKind::kRegularFile) {
    DebugLogText("ERROR: Not a save folder (no misc.txt), nothing removed", shown);
    return false;
  }
  DebugLogText("Removing directory", shown);
  if (!RemoveEntryInside(saves, name, error)) {
    DebugLogText("ERROR: Save folder could not be removed", shown + " (" + error + ")");
    return false;
  }
  SyncFolder(saves);
  return true;
}

float ReadSaveGameVersion(const std::string& saveName) {
  if (!IsSaveFolderName(saveName)) {
    DebugLogText("ERROR: Not a save folder name", saveName);
    return 0.0001f;
  }
  const std::vector<std::string> lines = ReadFileLines(GetSaveFolderPath(saveName) + "/version.txt", true);
  if (lines.empty()) return 0.0001f;
  return StringToFloat(lines.front());
}
