#pragma once
// A fresh folder for one test, made the working folder while the test runs, so
// that "debugLog.txt" and "data/..." of parallel tests never meet.
#include <boost/filesystem.hpp>

#include <string>

class ScopedWorkDir {
 public:
  ScopedWorkDir() {
    namespace fs = boost::filesystem;
    m_previous = fs::current_path();
    m_path = fs::temp_directory_path() / fs::unique_path("quillmarsh-test-%%%%-%%%%-%%%%");
    fs::create_directories(m_path / "data");
    fs::current_path(m_path);
  }
  ~ScopedWorkDir() {
    namespace fs = boost::filesystem;
    boost::system::error_code ignored;
    fs::current_path(m_previous, ignored);
    fs::remove_all(m_path, ignored);
  }
  ScopedWorkDir(const ScopedWorkDir&) = delete;
  ScopedWorkDir& operator=(const ScopedWorkDir&) = delete;

  const boost::filesystem::path& path() const { return m_path; }
  // Copies a file of the repository (e.g. "data/optionsDefault.xml") into the same place here.
  void copyFromSource(const std::string& relative) const {
    namespace fs = boost::filesystem;
    fs::create_directories((m_path / relative).parent_path());
    fs::copy_file(fs::path(QM_SOURCE_DIR) / relative, m_path / relative, fs::copy_options::overwrite_existing);
  }

 private:
  boost::filesystem::path m_previous;
  boost::filesystem::path m_path;
};

// Writes text to a file (binary, exactly as given).
void WriteTextFile(const std::string& path, const std::string& text);
// The whole file as bytes; empty when missing.
std::string ReadWholeFile(const std::string& path);
