#include "fuzz/FuzzSaveFolder.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <boost/filesystem.hpp>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "core/DebugLog.h"
#include "core/VersionFiles.h"
#include "platform/engine/Console.h"

namespace fs = boost::filesystem;

namespace {

constexpr const char* kFileMark = "=== ";
constexpr const char* kSaveFiles[] = {"misc.txt", "pathM.txt", "mods.txt", "unique.txt", "version.txt"};

bool IsSaveFile(const std::string& name) {
  for (const char* file : kSaveFiles) {
    if (name == file) return true;
  }
  return false;
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path.string(), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path.string(), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace

namespace {

constexpr const char* kWorkFolderPrefix = "quillmarsh-fuzz-";
constexpr const char* kOwnerFile = "owner.pid";

// The work folder of this process, removed at its exit.
std::string& OwnWorkFolder() {
  static std::string folder;
  return folder;
}

// The write end of the pipe the folder's watcher reads; the process holds it
// until it ends.
int& WatcherPipe() {
  static int fd = -1;
  return fd;
}

void RemoveOwnWorkFolder() {
  const std::string& folder = OwnWorkFolder();
  if (folder.empty()) return;
  // The watcher is told the folder is seen to here, so that it never removes
  // a name another process may have made again since.
  if (WatcherPipe() >= 0) {
    // A watcher killed before us must not turn this exit into a SIGPIPE.
    ::signal(SIGPIPE, SIG_IGN);
    const char done[] = "removed\n";
    [[maybe_unused]] const ssize_t told = ::write(WatcherPipe(), done, sizeof done - 1);
  }
  boost::system::error_code ignored;
  fs::current_path(fs::temp_directory_path(), ignored);
  fs::remove_all(folder, ignored);
}

// libFuzzer ends a run at a timeout, a crash, an interrupt or the memory
// limit with _Exit, which runs no exit handlers, and a kill runs none either.
// A small shell of its own (in a process group of its own, so that the
// terminal's Ctrl-C leaves it be) reads a pipe this process holds open: the
// pipe closes however the process ends (and the children it forked, which
// hold it too), and unless the process said it removed the folder itself,
// the shell removes it. The next start's tidy stays for a watcher that could
// not start.
void WatchOwnWorkFolder(const std::string& folder) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  const char* script = "trap '' HUP INT TERM; IFS= read -r told || rm -rf -- \"$1\"";
  const char* argv[] = {"sh", "-c", script, "quillmarsh-fuzz-watcher", folder.c_str(), nullptr};
  pid_t watcher = 0;
  const int failed = ::posix_spawn(&watcher, "/bin/sh", &actions, &attributes, const_cast<char* const*>(argv), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  ::close(ends[0]);
  if (failed != 0) {
    ::close(ends[1]);
    return;
  }
  WatcherPipe() = ends[1];
}

// A work folder whose process has ended: its owner is gone (a crash or a
// kill leaves the folder behind; the next run tidies it), or, in a folder of
// an older run that names no owner, an hour has passed since it was made.
bool IsLeftBehind(const fs::path& folder) {
  boost::system::error_code error;
  const std::string owner = ReadFile(folder / kOwnerFile);
  if (owner.empty()) {
    const std::time_t made = fs::last_write_time(folder, error);
    return !error && std::time(nullptr) - made > 3600;
  }
  const long pid = std::strtol(owner.c_str(), nullptr, 10);
  return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

void TidyLeftWorkFolders() {
  boost::system::error_code error;
  for (fs::directory_iterator it(fs::temp_directory_path(), error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(kWorkFolderPrefix, 0) != 0 || !fs::is_directory(it->symlink_status())) continue;
    if (!IsLeftBehind(it->path())) continue;
    boost::system::error_code ignored;
    fs::remove_all(it->path(), ignored);
  }
}

}  // namespace

void EnterFuzzWorkFolder(bool withContent) {
  TidyLeftWorkFolders();
  std::string folder = (fs::temp_directory_path() / (std::string(kWorkFolderPrefix) + "XXXXXX")).string();
  if (!::mkdtemp(folder.data())) throw std::runtime_error("no work folder");
  WriteFile(fs::path(folder) / kOwnerFile, std::to_string(::getpid()));
  OwnWorkFolder() = folder;
  WatchOwnWorkFolder(folder);
  std::atexit(RemoveOwnWorkFolder);
  if (withContent) {
    for (const char* content : {"data", "modsLanguages", "extraData"}) {
      const std::string command = std::string("cp -r '") + QM_SOURCE_DIR + "/" + content + "' '" + folder + "/'";
      if (std::system(command.c_str()) != 0) throw std::runtime_error("could not copy " + std::string(content));
    }
    fs::remove(fs::path(folder) / "data/options.xml");
  }
  const std::string version = ReadFile(fs::path(QM_SOURCE_DIR) / kVersionPath);
  fs::create_directories(fs::path(folder) / "data");
  WriteFile(fs::path(folder) / kVersionPath, version);
  fs::create_directories(fs::path(folder) / "saves");
  // QUILLMARSH_FUZZ_LOG=1 keeps the log, to see what an input does.
  const bool keepLog = std::getenv("QUILLMARSH_FUZZ_LOG") != nullptr;
  if (!keepLog) fs::create_symlink("/dev/null", fs::path(folder) / kDebugLogPath);
  if (::chdir(folder.c_str()) != 0) throw std::runtime_error("cannot enter " + folder);
  if (!keepLog) engine::setLogSink([](const std::string&) {});
}

void WriteFuzzSaveFolder(const std::string& name, const std::uint8_t* data, std::size_t size) {
  const fs::path folder = fs::path("saves") / name;
  boost::system::error_code ignored;
  fs::remove_all(folder, ignored);
  fs::create_directories(folder);
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::string mark = std::string("\n") + kFileMark;
  std::size_t at = input.rfind(kFileMark, 0) == 0 ? 0 : input.find(mark);
  if (at != std::string::npos && at > 0) ++at;
  while (at != std::string::npos && at < input.size()) {
    const std::size_t nameStart = at + std::char_traits<char>::length(kFileMark);
    const std::size_t nameEnd = input.find('\n', nameStart);
    if (nameEnd == std::string::npos) break;
    const std::size_t next = input.find(mark, nameEnd);
    const std::size_t end = next == std::string::npos ? input.size() : next;
    const std::string file = input.substr(nameStart, nameEnd - nameStart);
    if (IsSaveFile(file)) WriteFile(folder / file, end > nameEnd ? input.substr(nameEnd + 1, end - nameEnd - 1) : "");
    at = next == std::string::npos ? next : next + 1;
  }
}
