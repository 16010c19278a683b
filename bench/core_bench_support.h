#pragma once
// Core benchmarks that log or read files run in a scratch working folder
// (removed at exit), and their console lines are dropped so the report stays
// readable (the file append of every log line is still measured).
#include <boost/filesystem.hpp>

#include "platform/engine/Console.h"

class CoreBenchFolder {
 public:
  CoreBenchFolder() {
    namespace fs = boost::filesystem;
    m_previous = fs::current_path();
    m_folder = fs::temp_directory_path() / fs::unique_path("quillmarsh-bench-%%%%-%%%%");
    fs::create_directories(m_folder / "data");
    fs::current_path(m_folder);
    engine::setLogSink([](const std::string&) {});
  }
  ~CoreBenchFolder() {
    boost::system::error_code ignored;
    boost::filesystem::current_path(m_previous, ignored);
    boost::filesystem::remove_all(m_folder, ignored);
  }
  void Enter() const { boost::filesystem::current_path(m_folder); }

 private:
  boost::filesystem::path m_previous;
  boost::filesystem::path m_folder;
};

inline void EnterCoreBenchFolder() {
  static CoreBenchFolder folder;
  // The content benchmarks of the same run work in their own folder: each entry comes back here.
  folder.Enter();
}
