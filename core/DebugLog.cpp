#include "core/DebugLog.h"

#include <boost/filesystem/operations.hpp>
#include <boost/filesystem/path.hpp>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <mutex>
#include <utility>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/TextConv.h"
#include "platform/engine/Console.h"

namespace {

std::string Fixed6(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.6f", value);
  return buffer;
}

// "debugLog.txt" of the working folder, kept open from line to line instead
// of opened and closed for each. Every line goes to the file in one write
// with nothing held back in a buffer, so a crash loses no line. The file is
// opened again when the name no longer leads to the open file: the working
// folder changed, or the file was removed or replaced. Emptying it in place
// (ClearFile) needs nothing: lines are appended at its end whatever it holds.
class LogFile {
 public:
  void AppendLine(const std::string& line) {
    if (m_fd >= 0 && !StillTheNamedFile()) Close();
    if (m_fd < 0 && !Open()) return;  // lost, as a line the disk refuses is
    std::string text = line;
    text += '\n';
    for (std::size_t written = 0; written < text.size();) {
      const ssize_t n = ::write(m_fd, text.data() + written, text.size() - written);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return;
      written += static_cast<std::size_t>(n);
    }
  }

 private:
  bool StillTheNamedFile() const {
    struct stat named {};
    return ::stat(kDebugLogPath, &named) == 0 && named.st_dev == m_device && named.st_ino == m_inode;
  }
  bool Open() {
    m_fd = ::open(kDebugLogPath, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (m_fd < 0) return false;
    struct stat opened {};
    if (::fstat(m_fd, &opened) != 0) {
      Close();
      return false;
    }
    m_device = opened.st_dev;
    m_inode = opened.st_ino;
    return true;
  }
  void Close() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
  }

  int m_fd = -1;
  dev_t m_device = 0;
  ino_t m_inode = 0;
};

// The console and the file can differ in how numbers are written.
void WriteLine(const std::string& consoleLine, const std::string& fileLine) {
  engine::log("%s", consoleLine.c_str());
  // Never destroyed, so that lines logged while the program winds down still land.
  static LogFile* const file = new LogFile();
  file->AppendLine(fileLine);
}

}  // namespace

void DebugLog(const std::string& text) { WriteLine(text, text); }

void DebugLogText(const std::string& text, const std::string& value) {
  // A value from outside (an option, a name in a file) can be megabytes:
  // its start is enough to know it by.
  constexpr std::size_t kMostValueBytes = 1024;
  if (value.size() > kMostValueBytes) {
    std::size_t end = kMostValueBytes;
    while (end > 0 && (static_cast<unsigned char>(value[end]) & 0xC0) == 0x80) --end;
    const std::string line =
        text + ": " + value.substr(0, end) + "... (" + std::to_string(value.size()) + " bytes in all)";
    WriteLine(line, line);
    return;
  }
  const std::string line = text + ": " + value;
  WriteLine(line, line);
}

void DebugLogInt(const std::string& text, int value) {
  WriteLine(text + ": " + std::to_string(value), text + ": " + IntToString(value));
}

void DebugLogLongLong(const std::string& text, long long value) {
  const std::string line = text + ": " + LongLongToString(value);
  WriteLine(line, line);
}

void DebugLogFloat(const std::string& text, float value) {
  WriteLine(text + ": " + Fixed6(value), text + ": " + FloatToString(value, 4));
}

void DebugLogFloat2(const std::string& text, float a, float b) {
  WriteLine(text + ": " + Fixed6(a) + " " + Fixed6(b),
            text + ": " + FloatToString(a, 4) + " " + FloatToString(b, 4));
}

void DebugLogInt2(const std::string& text, int a, int b) {
  WriteLine(text + ": " + std::to_string(a) + " " + std::to_string(b),
            text + ": " + FloatToString(static_cast<double>(a), 4) + " " +
                FloatToString(static_cast<double>(b), 4));
}

void DebugLogInt3(const std::string& text, engine::Color3B colour) {
  const std::string line = text + ": " + IntToString(colour.r) + " " + IntToString(colour.g) +
                           " " + IntToString(colour.b);
  WriteLine(line, line);
}

void ClearFile(const std::string& path) {
  std::ofstream file(path, std::ios::out | std::ios::trunc);
}

void AppendLineToFile(const std::string& text, const std::string& path) {
  std::ofstream file(path, std::ios::out | std::ios::app);
  if (!file) return;
  file << text << '\n';
}

namespace {

// WhyFileNotReadable of a file's status.
std::string WhyNotReadable(const struct stat& status, std::uintmax_t maxBytes) {
  if (!S_ISREG(status.st_mode)) return "not a regular file";
  if (static_cast<std::uintmax_t>(status.st_size) > maxBytes) return "larger than " + std::to_string(maxBytes) + " bytes";
  return {};
}

}  // namespace

std::string WhyFileNotReadable(const std::string& path, std::uintmax_t maxBytes) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return "missing";
  return WhyNotReadable(status, maxBytes);
}

namespace {

// The file's bytes up to the cap and one more (to tell whether it goes on),
// by plain calls: a save reads two small files in its frame. Gives the reason
// it was not read ("missing" for a file whose status cannot be had), or
// nothing. Only a regular file is opened: a pipe would block the reader, and
// opening some devices does something.
std::string ReadCappedFile(const std::string& path, std::string& text) {
  constexpr auto kAnySize = static_cast<std::uintmax_t>(-1);
  std::string why = WhyFileNotReadable(path, kAnySize);
  if (!why.empty()) return why;
  // Not blocking, and checked again once open: the name may have been
  // swapped for something else in between.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return "missing";
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    why = std::strerror(errno);
  } else {
    why = WhyNotReadable(status, kAnySize);
  }
  if (why.empty()) {
    text.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(static_cast<std::uintmax_t>(status.st_size),
                                                                   kMaxTextFileBytes)) +
                1);
    std::size_t got = 0;
    while (got < text.size()) {
      const ssize_t read = ::read(fd, text.data() + got, text.size() - got);
      if (read < 0 && errno == EINTR) continue;
      if (read <= 0) break;
      got += static_cast<std::size_t>(read);
    }
    text.resize(got);
  }
  ::close(fd);
  return why;
}

}  // namespace

std::vector<std::string> ReadFileLines(const std::string& path, bool skipEmpty) {
  std::vector<std::string> lines;
  std::string text;
  const std::string why = ReadCappedFile(path, text);
  if (why == "missing") return lines;
  if (!why.empty()) {
    DebugLogText("ERROR: File not read, " + why, path);
    return lines;
  }
  if (text.size() > kMaxTextFileBytes) {
    text.resize(static_cast<std::size_t>(kMaxTextFileBytes));
    DebugLogText("ERROR: File longer than " + std::to_string(kMaxTextFileBytes) + " bytes, read up to there", path);
  }
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() && skipEmpty) continue;
    lines.push_back(std::move(line));
  }
  return lines;
}

namespace {

struct KeptFile {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  struct timespec modified {};
  struct timespec changed {};
  bool settled = false;  // changed long enough before it was read for its status to tell a change
  std::vector<std::string> lines;

  bool SameStatus(const struct stat& status) const {
    return settled && status.st_dev == device && status.st_ino == inode && status.st_size == size &&
           status.st_mtim.tv_sec == modified.tv_sec && status.st_mtim.tv_nsec == modified.tv_nsec &&
           status.st_ctim.tv_sec == changed.tv_sec && status.st_ctim.tv_nsec == changed.tv_nsec;
  }
  // The file system stamps changes with a coarse clock: a file rewritten at
  // the same size within one tick of being read would look unchanged, so a
  // file changed in the last seconds before it was read is read again next
  // time too.
  void TakeStatus(const struct stat& status, const struct timespec& readAt) {
    constexpr time_t kSettleSeconds = 2;
    settled = readAt.tv_sec - status.st_mtim.tv_sec > kSettleSeconds;
    device = status.st_dev;
    inode = status.st_ino;
    size = status.st_size;
    modified = status.st_mtim;
    changed = status.st_ctim;
  }
};

}  // namespace

std::vector<std::string> ReadFileLinesKept(const std::string& path, bool skipEmpty) {
  static std::mutex guard;
  static auto* const kept = new std::map<std::pair<std::string, bool>, KeptFile>();
  struct timespec readAt {};
  ::clock_gettime(CLOCK_REALTIME, &readAt);
  struct stat status {};
  // Not a regular file: read as ReadFileLines reads it, with its error line.
  if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return ReadFileLines(path, skipEmpty);
  const std::lock_guard<std::mutex> lock(guard);
  KeptFile& file = (*kept)[{path, skipEmpty}];
  if (!file.SameStatus(status)) {
    // The status is taken before reading: a change while reading is seen
    // at the next call.
    file.lines = ReadFileLines(path, skipEmpty);
    file.TakeStatus(status, readAt);
  }
  return file.lines;
}

std::string ReadFileText(const std::string& path, bool skipEmpty) {
  std::string text;
  for (const std::string& line : ReadFileLines(path, skipEmpty)) {
    text += line;
    text += '\n';
  }
  TrimTrailingChar(text, "\n");
  return text;
}

std::string TemporaryPathFor(const std::string& path, const std::string& suffix) {
  return path + suffix + "." + std::to_string(static_cast<long long>(::getpid()));
}

namespace {

// The process id of a temporary file's name, 0 when the name is not one.
long long TemporaryFileProcess(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot + 1 == name.size() || name.size() - dot > 12) return 0;
  long long process = 0;
  for (std::size_t at = dot + 1; at < name.size(); ++at) {
    if (name[at] < '0' || name[at] > '9') return 0;
    process = process * 10 + (name[at] - '0');
  }
  const std::string base = name.substr(0, dot);
  for (const char* suffix : kTemporarySuffixes) {
    const std::size_t length = std::strlen(suffix);
    if (base.size() > length && base.compare(base.size() - length, length, suffix) == 0) return process;
  }
  return 0;
}

bool IsProcessRunning(long long process) {
  if (process == static_cast<long long>(::getpid())) return true;
  if (process <= 0 || process > 0x3fffffff) return false;
  return ::kill(static_cast<pid_t>(process), 0) == 0 || errno == EPERM;
}

int RemoveLeftoverTemporariesIn(const boost::filesystem::path& folder, int depth) {
  namespace fs = boost::filesystem;
  constexpr int kMostDepth = 5;
  int removed = 0;
  boost::system::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    const fs::file_status status = entry->symlink_status(error);
    if (error) break;
    if (fs::is_directory(status)) {
      if (depth < kMostDepth) removed += RemoveLeftoverTemporariesIn(entry->path(), depth + 1);
      continue;
    }
    if (!fs::is_regular_file(status)) continue;
    const long long process = TemporaryFileProcess(entry->path().filename().string());
    if (process == 0 || IsProcessRunning(process)) continue;
    boost::system::error_code removeError;
    if (fs::remove(entry->path(), removeError)) {
      DebugLogText("Removed what a stopped run left of a file being written", entry->path().string());
      ++removed;
    }
  }
  return removed;
}

}  // namespace

int RemoveLeftoverTemporaries(const std::string& folder) {
  boost::system::error_code error;
  // The folder itself may be a link the player made; nothing inside it is followed.
  if (!boost::filesystem::is_directory(boost::filesystem::status(folder, error))) return 0;
  return RemoveLeftoverTemporariesIn(folder, 0);
}

namespace {

// Writes every byte and flushes it to the disk; false (with the reason) on
// the first failure.
bool WriteAndSync(int fd, const std::string& text, std::string& reason) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
    if (written < 0) {
      if (errno == EINTR) continue;
      reason = std::strerror(errno);
      return false;
    }
    done += static_cast<std::size_t>(written);
  }
  if (::fsync(fd) != 0) {
    reason = std::strerror(errno);
    return false;
  }
  return true;
}

// After a rename the folder's entry reaches the disk only with the folder.
void SyncFolderOf(const std::string& path) {
  const std::string folder = boost::filesystem::path(path).parent_path().string();
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string WriteTemporaryFile(const std::string& path, const std::string& text, const std::string& temporarySuffix,
                               std::string* error) {
  // The temporary name carries the process id: two programs in one folder
  // never write into each other's temporary file.
  const std::string temporary = TemporaryPathFor(path, temporarySuffix);
  std::string reason;
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  bool ok = fd >= 0;
  if (!ok) reason = std::strerror(errno);
  if (ok) {
    ok = WriteAndSync(fd, text, reason);
    if (::close(fd) != 0 && ok) {
      ok = false;
      reason = std::strerror(errno);
    }
  }
  if (ok) return temporary;
  if (fd >= 0) ::unlink(temporary.c_str());
  if (error) *error = reason;
  return {};
}

bool CommitTemporaryFile(const std::string& temporary, const std::string& path, std::string* error) {
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    if (error) *error = std::strerror(errno);
    ::unlink(temporary.c_str());
    return false;
  }
  SyncFolderOf(path);
  return true;
}

bool ReplaceFileText(const std::string& path, const std::string& text, const std::string& temporarySuffix,
                     std::string* error) {
  const std::string temporary = WriteTemporaryFile(path, text, temporarySuffix, error);
  return !temporary.empty() && CommitTemporaryFile(temporary, path, error);
}
