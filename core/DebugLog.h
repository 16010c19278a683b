#pragma once
// The debug log: every line goes to the engine's console and is appended to
// "debugLog.txt" in the working folder, which stays open between lines; each
// line is written through at once, so an abrupt end loses none. Plus the
// small text-file helpers.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Types.h"

inline constexpr const char* kDebugLogPath = "debugLog.txt";

void DebugLog(const std::string& text);
void DebugLogText(const std::string& text, const std::string& value);
void DebugLogInt(const std::string& text, int value);
void DebugLogLongLong(const std::string& text, long long value);
void DebugLogFloat(const std::string& text, float value);
void DebugLogFloat2(const std::string& text, float a, float b);
void DebugLogInt2(const std::string& text, int a, int b);
void DebugLogInt3(const std::string& text, engine::Color3B colour);

// Truncates (or creates) the file so that it exists and is empty.
void ClearFile(const std::string& path);
// Appends text and one "\n", creating the file when missing.
void AppendLineToFile(const std::string& text, const std::string& path);
// The biggest text file the game reads whole (sheets, lists, options): far
// above any real one, far below what would strain the memory.
inline constexpr std::uintmax_t kMaxTextFileBytes = 32u * 1024u * 1024u;
// Why the file cannot be read as a file of the game: "missing", "not a
// regular file" (a folder, a device, a pipe; links are followed) or "larger
// than N bytes"; empty when it can.
std::string WhyFileNotReadable(const std::string& path, std::uintmax_t maxBytes = kMaxTextFileBytes);
// The file's lines without line ends ("\r\n" reads as "\n"); empty when
// missing. A file that is not a regular file is not opened, and reading stops
// after kMaxTextFileBytes; both log an "ERROR: " line with the path.
std::vector<std::string> ReadFileLines(const std::string& path, bool skipEmpty);
// ReadFileLines of a small file read again and again (at every save): the
// lines are kept and read again only when the file's status (device, inode,
// size, change times) is not what it was, or when it had changed in the
// seconds before it was read, so a settled file costs one status call. A
// missing file is never kept.
std::vector<std::string> ReadFileLinesKept(const std::string& path, bool skipEmpty);
// The lines joined with "\n", trailing line ends removed.
std::string ReadFileText(const std::string& path, bool skipEmpty);
// Replaces the file's content with text: written to a temporary file beside
// it (TemporaryPathFor), flushed to the disk and renamed over it, so that an
// interrupted or failed write never leaves the file empty or half written.
// False, with the reason in `error` when given, when the file could not be
// replaced (it is then as it was, and the temporary file is gone).
bool ReplaceFileText(const std::string& path, const std::string& text, const std::string& temporarySuffix,
                     std::string* error = nullptr);
// The two halves of ReplaceFileText, for writers that replace several files
// together: the text goes to the temporary file of the path, flushed to the
// disk (its path is returned; "" and nothing left behind on failure), and the
// commit renames it over the path (on failure the temporary file goes).
std::string WriteTemporaryFile(const std::string& path, const std::string& text, const std::string& temporarySuffix,
                               std::string* error = nullptr);
bool CommitTemporaryFile(const std::string& temporary, const std::string& path, std::string* error = nullptr);
// The temporary file of a path for this process: path + suffix + "." + the
// process id, so that two programs in one folder never share one.
std::string TemporaryPathFor(const std::string& path, const std::string& suffix);
// The suffixes the game's writers give their temporary files (every caller
// of ReplaceFileText, WriteTemporaryFile and TemporaryPathFor uses one of
// these), and the folders under which they write through temporaries: what
// a killed run left there is found and removed at the next start.
inline constexpr const char* kTemporarySuffixes[] = {".tmp", ".saving", ".workshop", ".writing", ".cleaning"};
inline constexpr const char* kTemporaryFolders[] = {"data", "reports", "extraData", "modsLocal"};
// Removes, under the folder (links not followed, a few folders deep), every
// regular file named <file><suffix>.<process id> with one of the suffixes
// whose process is no longer running, and logs each; the temporaries of a
// running program (another copy of the game in the same folder) are left.
// Returns how many went.
int RemoveLeftoverTemporaries(const std::string& folder);
