#pragma once
// Save folders: one folder a save under "saves/". A save name becomes a path,
// and names come from typed texts and translations, so a name is only ever
// used when it is a plain folder name.
//
// A save, a load, a listing or a removal opens the saves folder once (a
// "saves" that is a link the player made, to keep the saves on another disk,
// is followed there and only there) and reaches everything inside it through
// that open folder by plain names: a save's folder is opened only when it is a
// folder itself, and a file in it only when it is a regular file itself, so
// no link, device or pipe inside the saves folder leads a read or a write
// anywhere else.
//
// A save is written whole into a folder of its own beside its slot first
// (".<name>.saving.<process id>") and then put in the slot's place in one
// step, so a save killed at any moment leaves the slot's old save or its new
// one. What a killed save leaves behind is tidied away when the game starts,
// when the slot is next saved or loaded and when the saves are listed.
#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

inline constexpr const char* kSavesFolder = "saves";
// The file every save folder holds; a folder without it is not a save.
inline constexpr const char* kSaveMiscFile = "misc.txt";
// The longest save name, in bytes: room for a translated name with a slot
// number, far below what any file system allows.
inline constexpr std::size_t kMaxSaveNameBytes = 100;

// True for a name that names one folder inside "saves/" on any system: not
// empty, not "." or "..", at most kMaxSaveNameBytes bytes, no control
// characters, no separators and none of : * ? " < > |, no blank or dot at the
// end, not a name that some systems reserve for devices (CON, PRN, AUX, NUL,
// COM0..9, LPT0..9, with or without an extension, in any case), and not the
// name of what an interrupted save leaves behind.
bool IsSaveFolderName(const std::string& name);
// The text cut to at most maxBytes bytes without splitting a UTF-8 character.
std::string CutUtf8(const std::string& text, std::size_t maxBytes);
// The text made into a save folder name: characters a name may not hold
// become "_", a name too long is cut (whole UTF-8 characters, leaving room for
// a slot number); an unusable result gives `fallback`.
std::string MakeSaveFolderName(const std::string& text, const std::string& fallback);
// The name as messages and log lines show it: control characters (a typed
// line break, a NUL) become "?" and a name too long for a save is cut with
// "...", so a refused name cannot split a note or flood the log.
std::string ShownSaveName(const std::string& name);
// "saves/" + name, as messages and log lines show a save.
std::string GetSaveFolderPath(const std::string& name);

// ---- Folders opened once, files reached by plain names ----

// An open file descriptor; closed with the handle.
class OpenDescriptor {
 public:
  OpenDescriptor() = default;
  explicit OpenDescriptor(int fd) : m_fd(fd) {}
  OpenDescriptor(OpenDescriptor&& other) noexcept;
  OpenDescriptor& operator=(OpenDescriptor&& other) noexcept;
  OpenDescriptor(const OpenDescriptor&) = delete;
  OpenDescriptor& operator=(const OpenDescriptor&) = delete;
  ~OpenDescriptor();

  bool IsOpen() const { return m_fd >= 0; }
  int Fd() const { return m_fd; }

 private:
  int m_fd = -1;
};

// An open folder.
class FolderHandle : public OpenDescriptor {
 public:
  using OpenDescriptor::OpenDescriptor;
};

// An open regular file, and its size when it was opened.
class FileHandle : public OpenDescriptor {
 public:
  FileHandle() = default;
  FileHandle(int fd, std::size_t bytes) : OpenDescriptor(fd), m_bytes(bytes) {}
  std::size_t Bytes() const { return m_bytes; }

 private:
  std::size_t m_bytes = 0;
};

// What an entry of a folder is, its links not followed.
enum class EntryKind { kMissing, kFolder, kRegularFile, kOther };
EntryKind KindOfEntry(const FolderHandle& folder, const std::string& name);

// Opens the saves folder, with `create` making it first when it is missing;
// not open, with the reason in `error`, when it cannot be.
FolderHandle OpenSavesFolder(bool create, std::string& error);
// Opens the folder of that plain name inside `parent`, only when the entry is
// a folder itself (not a link to one).
FolderHandle OpenFolderInside(const FolderHandle& parent, const std::string& name);
// The names of the folder's entries (not "." and "..").
std::vector<std::string> FolderEntries(const FolderHandle& folder);

// The last-write time (seconds since 1970) of the entry of that plain name,
// its links not followed; 0 when it cannot be read.
long long ModifiedTimeInside(const FolderHandle& folder, const std::string& name);
// Why the file of that plain name inside the folder cannot be read, "" when
// it was read into `bytes`: "missing", "not a regular file inside its folder"
// (a link, a folder, a device, a pipe: never opened), "larger than N bytes",
// or the system's reason.
std::string ReadFileInside(const FolderHandle& folder, const std::string& name, std::size_t maxBytes,
                           std::string& bytes);
// The same checks, the file opened to be read a piece at a time (a save's
// "misc.txt", which a damaged save can make hundreds of megabytes long).
std::string OpenFileInside(const FolderHandle& folder, const std::string& name, std::size_t maxBytes,
                           FileHandle& file);
// Writes a new file of that plain name inside the folder, flushed to the
// disk; an entry of that name must not exist. False with the reason.
bool WriteFileInside(const FolderHandle& folder, const std::string& name, const std::string& bytes, std::string& error);
// Removes the entry of that plain name: a link or file itself (a link is
// never followed), a folder with everything in it. False with the reason.
bool RemoveEntryInside(const FolderHandle& folder, const std::string& name, std::string& error);
// Flushes the folder's entries to the disk.
void SyncFolder(const FolderHandle& folder);

// ---- Replacing a save in one step ----

// The names of what a save of a slot passes through beside the slot: the
// folder being written (".<slot>.saving.<pid>"), the same folder once whole
// (".<slot>.saved.<pid>") and the slot's old folder moved aside
// (".<slot>.replaced.<pid>"); the last two only where the file system cannot
// swap two folders in one step.
inline constexpr const char* kStageWriting = "saving";
inline constexpr const char* kStageWhole = "saved";
inline constexpr const char* kStageReplaced = "replaced";
std::string SaveStageName(const std::string& slot, const char* stage, pid_t process);

// Puts the whole save folder `staged` (beside the slot) in the slot's place:
// a missing slot becomes it; an existing one is swapped with it in one step,
// or, where the file system cannot swap, through the whole and replaced
// stages; then the old folder is removed. With `allowSwap` false the stages
// are used (tests of file systems that cannot swap). False with the reason
// when the slot was left as it was.
bool PlaceSaveFolder(const FolderHandle& saves, const std::string& staged, const std::string& slot, bool allowSwap,
                     std::string& error);
// A slot that a killed save left without its folder (only where the file
// system cannot swap) gets back the killed save's whole new folder, or else
// its old one; nothing is removed.
void RecoverSaveSlot(const FolderHandle& saves, const std::string& slot);
// Tidies what killed saves left of the slot, unless their process still
// runs: RecoverSaveSlot first, then every other folder left beside the slot
// goes, and so do temporary files ("<file>.saving.<pid>", of older versions
// of the game) inside the slot's folder. Each removal is logged.
void TidySaveSlot(const FolderHandle& saves, const std::string& slot);
// TidySaveSlot for every slot that has something left behind.
void TidyAllSaveSlots(const FolderHandle& saves);
// TidyAllSaveSlots in the saves folder, when there is one: at the game's
// start, so that what killed saves left goes before anything looks at it.
void TidySavesFolder();

// ---- The debug log of a save ----

// A line of the save's debug log ("text: value", or the text alone for an
// empty value): logged at once, or kept while a SaveLogKeeper of this thread
// lives. The debug log belongs to the main thread: a save written on another
// thread keeps its lines for the main thread to log when it collects it.
void SaveLogText(const std::string& text, const std::string& value);
class SaveLogKeeper {
 public:
  SaveLogKeeper();
  ~SaveLogKeeper();
  SaveLogKeeper(const SaveLogKeeper&) = delete;
  SaveLogKeeper& operator=(const SaveLogKeeper&) = delete;
  std::vector<std::string>& Lines() { return m_lines; }

 private:
  std::vector<std::string> m_lines;
  std::vector<std::string>* m_outer;
};

// Sees the name of each step of a save that changes the disk just before it
// is taken ("write misc.txt", "swap", ...): tests end the process there to
// show that a save killed at any moment leaves a whole save. Null for none.
void SetSaveStepObserver(std::function<void(const std::string&)> observer);
void ObserveSaveStep(const std::string& step);

// ---- Removing a save ----

// Removes the save: only a folder (not a link) of the saves folder that
// holds a regular "misc.txt" (so a folder that is no save, or a name that
// leads elsewhere, is left alone). False, logged, when nothing was removed.
bool DeleteSaveFolder(const std::string& name);
// The first non-empty line of "saves/<name>/version.txt"; 0.0001 when missing.
// The name must be a single folder name: anything else is logged as an error
// and read as missing.
float ReadSaveGameVersion(const std::string& saveName);
