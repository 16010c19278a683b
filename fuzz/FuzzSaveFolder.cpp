#include "fuzz/FuzzSaveFolder.h"

#include <unistd.h>

#include <boost/filesystem.hpp>
#include <cstdlib>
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

void EnterFuzzWorkFolder(bool withContent) {
  std::string folder = (fs::temp_directory_path() / "quillmarsh-fuzz-XXXXXX").string();
  if (!::mkdtemp(folder.data())) throw std::runtime_error("no work folder");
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
