/*
 * Tests of the debug log and the text-file readers it comes with. Each log call is checked twice:
 * as a console line, captured through engine::setLogSink, and as a line appended to kDebugLogPath.
 * The readers ReadFileLines, ReadFileText, ReadFileLinesKept and WhyFileNotReadable are checked on
 * line ends, missing files, files that are not regular and the kMaxTextFileBytes cap. They are
 * also checked on reading a kept file again after it changed. Every test runs inside the fixture's
 * ScopedWorkDir, so relative paths such as kDebugLogPath resolve inside it.
 */
#include "core/DebugLog.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Console.h"
#include "tests/support/TempDir.h"

namespace {

// One log call with its expected console line and file line; the file line is given without its
// newline, which the loop adds.
struct LogCase {
  const char* name;
  std::function<void()> call;
  std::string console;
  std::string file;
};

class DebugLogTest : public ::testing::Test {
 protected:
  // The sink lambda captures this, so TearDown resets it to nullptr before the fixture and its
  // m_console are destroyed.
  void SetUp() override {
    engine::setLogSink([this](const std::string& line) { m_console.push_back(line); });
  }
  void TearDown() override { engine::setLogSink(nullptr); }
  ScopedWorkDir m_dir;
  std::vector<std::string> m_console;
};

TEST_F(DebugLogTest, ConsoleAndFileFormsOfEveryVariant) {
  // The console writes floats with six decimals and the file with four. DebugLogInt2 writes ints
  // as plain numbers on the console but as floats in the file. Text with percent signs goes out
  // unchanged, not read as a printf format.
  const std::vector<LogCase> cases = {
      {"text", [] { DebugLog("Month ending, processing stuff"); }, "Month ending, processing stuff",
       "Month ending, processing stuff"},
      {"value text", [] { DebugLogText("ALERT", "abc"); }, "ALERT: abc", "ALERT: abc"},
      {"int", [] { DebugLogInt("Count", -12); }, "Count: -12", "Count: -12"},
      {"long long", [] { DebugLogLongLong("Cents", 123456789012LL); }, "Cents: 123456789012",
       "Cents: 123456789012"},
      {"float", [] { DebugLogFloat("Speed", 1.5f); }, "Speed: 1.500000", "Speed: 1.5000"},
      {"float2", [] { DebugLogFloat2("Size", 1280.0f, 0.25f); }, "Size: 1280.000000 0.250000",
       "Size: 1280.0000 0.2500"},
      {"int2", [] { DebugLogInt2("Pos", 3, -4); }, "Pos: 3 -4", "Pos: 3.0000 -4.0000"},
      {"int3", [] { DebugLogInt3("Colour", engine::Color3B(255, 128, 0)); }, "Colour: 255 128 0",
       "Colour: 255 128 0"},
      {"percent is text, not a format", [] { DebugLog("100% %s %d %n done"); }, "100% %s %d %n done",
       "100% %s %d %n done"},
  };
  for (const LogCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied per case so the file holds only this case's line.
    ClearFile(kDebugLogPath);
    m_console.clear();
    c.call();
    // ASSERT rather than EXPECT, so m_console[0] is never read when no line arrived.
    ASSERT_EQ(m_console.size(), 1u);
    EXPECT_EQ(m_console[0], c.console);
    EXPECT_EQ(ReadWholeFile(kDebugLogPath), c.file + "\n");
  }
}

TEST_F(DebugLogTest, LinesAreAppendedInOrder) {
  ClearFile(kDebugLogPath);
  DebugLog("one");
  DebugLog("two");
  EXPECT_EQ(ReadWholeFile(kDebugLogPath), "one\ntwo\n");
}

TEST_F(DebugLogTest, ReadFileLinesHandlesEmptyLinesAndCrLf) {
  // CRLF ends lose their "\r"; the second argument true drops empty lines, false keeps them.
  WriteTextFile("lines.txt", "a\r\n\r\nb\r\n");
  EXPECT_EQ(ReadFileLines("lines.txt", false), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(ReadFileLines("lines.txt", true), (std::vector<std::string>{"a", "b"}));
  WriteTextFile("unix.txt", "a\n\nb\n");
  EXPECT_EQ(ReadFileLines("unix.txt", false), (std::vector<std::string>{"a", "", "b"}));
}

TEST_F(DebugLogTest, ReadFileTextTrimsTrailingLineEndsInBothModes) {
  // In both modes the trailing newlines are cut, including the empty last line.
  WriteTextFile("text.txt", "a\nb\n\n");
  EXPECT_EQ(ReadFileText("text.txt", false), "a\nb");
  EXPECT_EQ(ReadFileText("text.txt", true), "a\nb");
}

TEST_F(DebugLogTest, OnlyRegularFilesAreReadAndOnlyUpToTheCap) {
  // A pipe would block the reader, a device never ends: neither is opened.
  ASSERT_EQ(::mkfifo("pipe.txt", 0600), 0);
  boost::filesystem::create_symlink("/dev/zero", "zero.txt");
  boost::filesystem::create_directory("folder.txt");
  for (const char* path : {"pipe.txt", "zero.txt", "folder.txt"}) {
    m_console.clear();
    EXPECT_TRUE(ReadFileLines(path, false).empty()) << path;
    EXPECT_EQ(m_console, std::vector<std::string>{"ERROR: File not read, not a regular file: " + std::string(path)});
  }
  // One line past the cap: read up to the cap, and said so.
  WriteTextFile("long.txt", "first\n" + std::string(kMaxTextFileBytes, 'x'));
  m_console.clear();
  const std::vector<std::string> lines = ReadFileLines("long.txt", false);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "first");
  EXPECT_EQ(lines[1].size(), kMaxTextFileBytes - 6);
  EXPECT_EQ(m_console, std::vector<std::string>{"ERROR: File longer than " + std::to_string(kMaxTextFileBytes) +
                                                " bytes, read up to there: long.txt"});
  // The optional second argument replaces kMaxTextFileBytes as the size limit.
  EXPECT_EQ(WhyFileNotReadable("long.txt", 10), "larger than 10 bytes");
  EXPECT_EQ(WhyFileNotReadable("missing.txt"), "missing");
  EXPECT_EQ(WhyFileNotReadable("long.txt"), "larger than " + std::to_string(kMaxTextFileBytes) + " bytes");
}

TEST_F(DebugLogTest, MissingFilesReadEmptyAndClearFileCreatesThem) {
  EXPECT_TRUE(ReadFileLines("missing.txt", false).empty());
  EXPECT_EQ(ReadFileText("missing.txt", false), "");
  // ClearFile creates a missing file as an empty one, and AppendLineToFile then adds a line ending
  // in a newline.
  ClearFile("made.txt");
  EXPECT_TRUE(boost::filesystem::exists("made.txt"));
  EXPECT_EQ(ReadWholeFile("made.txt"), "");
  AppendLineToFile("x", "made.txt");
  EXPECT_EQ(ReadWholeFile("made.txt"), "x\n");
}

// A kept file is read again whenever it changed: rewritten in place at the
// same size, replaced by another file, reached through another working
// folder, or removed.
TEST_F(DebugLogTest, KeptLinesFollowEveryChangeOfTheFile) {
  // Opening with "w" truncates and rewrites the existing file, so its inode stays the same.
  const auto write = [](const std::string& path, const std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs(text.c_str(), file);
    std::fclose(file);
  };
  // Written long ago as far as its stamp tells, so that it is kept.
  const auto settle = [](const std::string& path) {
    // Sets both the access and the modification stamp 60 seconds back; utimensat with AT_FDCWD
    // takes the path relative to the working folder.
    struct timespec stamps[2] {};
    ::clock_gettime(CLOCK_REALTIME, &stamps[0]);
    stamps[0].tv_sec -= 60;
    stamps[1] = stamps[0];
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), stamps, 0), 0);
  };
  write("kept.txt", "one\n");
  settle("kept.txt");
  EXPECT_EQ(ReadFileLinesKept("kept.txt", false), std::vector<std::string>{"one"});
  EXPECT_EQ(ReadFileLinesKept("kept.txt", false), std::vector<std::string>{"one"});
  write("kept.txt", "two\n");  // the same size and inode
  // Neither this rewrite nor the next is settled, and both keep the size of the text before. The
  // new text is still returned each time, so size and inode alone do not keep the old lines.
  EXPECT_EQ(ReadFileLinesKept("kept.txt", false), std::vector<std::string>{"two"});
  write("kept.txt", "owt\n");  // the same size, the same tick of the file system's clock
  EXPECT_EQ(ReadFileLinesKept("kept.txt", false), std::vector<std::string>{"owt"});
  write("kept.txt", "two\n");
  settle("kept.txt");
  EXPECT_EQ(ReadFileLinesKept("kept.txt", false), std::vector<std::string>{"two"});
  // Once settled, repeated reads keep returning the same lines.
  EXPECT_EQ(ReadFileLinesKept("kept.txt", false), std::vector<std::string>{"two"});
  write("other.txt", "six\n");
  settle("other.txt");
  // The rename puts a different file under the same name, and its text is what the next read
  // returns.
  ASSERT_EQ(std::rename("other.txt", "kept.txt"), 0);
  EXPECT_EQ(ReadFileLinesKept("kept.txt", false), std::vector<std::string>{"six"});
  ASSERT_EQ(::mkdir("inner", 0755), 0);
  write("inner/kept.txt", "ten\n");
  // The same relative name now reaches inner/kept.txt; after going back, the outer file's text
  // returns, so kept lines depend on the folder the name resolves in.
  ASSERT_EQ(::chdir("inner"), 0);
  EXPECT_EQ(ReadFileLinesKept("kept.txt", false), std::vector<std::string>{"ten"});
  ASSERT_EQ(::chdir(".."), 0);
  EXPECT_EQ(ReadFileLinesKept("kept.txt", false), std::vector<std::string>{"six"});
  ASSERT_EQ(std::remove("kept.txt"), 0);
  // A removed file reads as empty, not as its last kept lines.
  EXPECT_TRUE(ReadFileLinesKept("kept.txt", false).empty());
}

TEST_F(DebugLogTest, TheFileHoldsEveryLineAfterAnAbruptEnd) {
  ClearFile(kDebugLogPath);
  DebugLog("before");
  // The child process logs and dies at once: no destructor, no exit handler
  // and no buffer flush runs.
  EXPECT_DEATH(
      {
        for (int i = 0; i < 100; ++i) DebugLogInt("line", i);
        std::abort();
      },
      "");
  // The death block ran in a child process that aborted without flushing. All 101 lines are there,
  // so each line was written to the file when it was logged.
  const std::vector<std::string> lines = ReadFileLines(kDebugLogPath, false);
  ASSERT_EQ(lines.size(), 101u);
  EXPECT_EQ(lines.front(), "before");
  EXPECT_EQ(lines.back(), "line: 99");
}

TEST_F(DebugLogTest, LinesFollowTheWorkingFolderAndARemovedFile) {
  ClearFile(kDebugLogPath);
  DebugLog("first folder");
  {
    // A nested ScopedWorkDir sends the log into its own folder; when it ends, logging goes on in
    // the first folder's file.
    ScopedWorkDir other;
    DebugLog("second folder");
    EXPECT_EQ(ReadWholeFile(kDebugLogPath), "second folder\n");
  }
  DebugLog("first again");
  EXPECT_EQ(ReadWholeFile(kDebugLogPath), "first folder\nfirst again\n");
  // A removed log file is created again, and an emptied one is written from its start.
  boost::filesystem::remove(kDebugLogPath);
  DebugLog("after removal");
  EXPECT_EQ(ReadWholeFile(kDebugLogPath), "after removal\n");
  ClearFile(kDebugLogPath);
  DebugLog("after emptying");
  EXPECT_EQ(ReadWholeFile(kDebugLogPath), "after emptying\n");
}

// A value from outside can be megabytes (a language folder option of 2 MB
// was logged in full at every use): only its start is logged, with its size.
TEST_F(DebugLogTest, AHugeValueIsLoggedByItsStartAndSize) {
  // 2 MiB, that is 2097152 bytes; only the first 1024 bytes are logged, followed by the total
  // size.
  const std::string huge(2 * 1024 * 1024, 'x');
  DebugLogText("ERROR: Rejected language folder name", huge);
  ASSERT_EQ(m_console.size(), 1u);
  EXPECT_EQ(m_console.front(), "ERROR: Rejected language folder name: " + std::string(1024, 'x') +
                                   "... (2097152 bytes in all)");
  // A UTF-8 letter across the cut is not split.
  m_console.clear();
  // The two-byte letter takes bytes 1023 and 1024, across the 1024-byte cut, so the cut moves back
  // to 1023. The total is 1023 + 2 + 5000 = 6025 bytes.
  DebugLogText("name", std::string(1023, 'a') + "\xc3\xbc" + std::string(5000, 'b'));
  ASSERT_EQ(m_console.size(), 1u);
  EXPECT_EQ(m_console.front(), "name: " + std::string(1023, 'a') + "... (6025 bytes in all)");
}

}  // namespace
