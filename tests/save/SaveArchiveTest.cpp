// The capped archive reader: whatever a file holds, reading it fails cleanly
// instead of allocating what a count in it asks for.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <boost/serialization/map.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>
#include <map>
#include <string>
#include <vector>

#include "core/ArchivePatch.h"
#include "core/DebugLog.h"
#include "save/SaveArchive.h"
#include "tests/support/TempDir.h"

namespace {

struct Sample {
  std::vector<int> numbers;
  std::map<int, std::string> names;
  std::string note;

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    BindPatch(archive, 0);
    archive& numbers& names& note;
  }
};

Sample Filled() {
  Sample sample;
  sample.numbers = {1, -2, 3};
  sample.names = {{4, "four"}, {5, "with a\nline break"}};
  sample.note = "a note";
  return sample;
}

std::string Written(const Sample& sample) {
  std::string text;
  EXPECT_TRUE(WriteArchiveText(sample, text));
  return text;
}

TEST(SaveArchive, ReadsBackWhatWasWritten) {
  Sample loaded;
  ASSERT_TRUE(ReadArchiveText(Written(Filled()), loaded));
  EXPECT_EQ(loaded.numbers, Filled().numbers);
  EXPECT_EQ(loaded.names, Filled().names);
  EXPECT_EQ(loaded.note, "a note");
}

// Replaces the first occurrence of `from` after the header.
std::string Tampered(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from, text.find("serialization::archive") + 25);
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

TEST(SaveArchive, DamagedTextsFailWithoutAllocatingWhatTheyAskFor) {
  const std::string good = Written(Filled());
  // Element counts and text lengths of billions in a text of a few dozen
  // bytes; a cut text; a signature that is not the library's; a patch of a
  // later game.
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"vector count", Tampered(good, " 3 0 1 -2 3", " 3000000000 0 1 -2 3")},
      {"map count", Tampered(good, " 2 0 0 0 4", " 4000000000 0 0 0 4")},
      {"text length", Tampered(good, "6 a note", "4000000000 a note")},
      {"other signature", "22 serialization::archivX" + good.substr(25)},
      {"cut", good.substr(0, good.size() / 2)},
      {"empty", ""},
      {"garbage", "\x01\x02 not an archive at all"},
      {"huge signature", "4000000000 serialization::archive" + good.substr(25)},
      {"newer patch", Tampered(good, " 0 0 0 3 ", " 0 0 7 3 ")},
      {"negative patch", Tampered(good, " 0 0 0 3 ", " 0 0 -1 3 ")},
  };
  for (const auto& c : cases) {
    Sample loaded;
    const ArchiveResult result = ReadArchiveText(c.text, loaded);
    EXPECT_FALSE(result) << c.name;
    EXPECT_FALSE(result.error.empty()) << c.name;
  }
}

// A file read a piece at a time gives what the same text in memory gives:
// the archive's values across the pieces' ends, and where the reader stands
// after any seek, its end included.
TEST(SaveArchive, AFileReadAPieceAtATimeReadsAsTheTextInMemory) {
  ScopedWorkDir dir;
  Sample big = Filled();
  for (int n = 0; n < 40000; ++n) big.numbers.push_back(n * 7919 - 100000);
  big.note = std::string(70000, 'n');  // a text longer than one piece
  const std::string text = Written(big);
  ASSERT_GT(text.size(), 3u * 64u * 1024u);
  WriteTextFile("big.txt", text);
  const int fd = ::open("big.txt", O_RDONLY);
  ASSERT_GE(fd, 0);
  {
    FileChunkBuffer pieces(fd, text.size());
    Sample loaded;
    const ArchiveResult read =
        ReadArchive(pieces, text.size(), [&loaded](SaveIArchive& archive) { archive >> loaded; });
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(loaded.numbers, big.numbers);
    EXPECT_EQ(loaded.note, big.note);
  }
  FileChunkBuffer pieces(fd, text.size());
  std::istream in(&pieces);
  EXPECT_EQ(static_cast<std::size_t>(in.seekg(0, std::ios::end).tellg()), text.size());
  EXPECT_EQ(in.get(), std::char_traits<char>::eof());
  in.clear();
  for (const std::size_t at : {std::size_t{0}, std::size_t{65535}, std::size_t{65536}, text.size() - 1, std::size_t{100}}) {
    in.seekg(static_cast<std::streamoff>(at));
    EXPECT_EQ(static_cast<std::size_t>(in.tellg()), at);
    EXPECT_EQ(in.get(), static_cast<unsigned char>(text[at])) << at;
    EXPECT_EQ(static_cast<std::size_t>(in.tellg()), at + 1);
  }
  ::close(fd);
}

TEST(SaveArchive, FilesAreReadOnlyWhenTheyAreRegularAndNotTooLarge) {
  ScopedWorkDir dir;
  std::string bytes;
  EXPECT_EQ(ReadFileBytes("missing.txt", bytes).error, "missing");
  boost::filesystem::create_directory("folder.txt");
  EXPECT_EQ(ReadFileBytes("folder.txt", bytes).error, "not a regular file");
  WriteTextFile("big.txt", std::string(100, 'x'));
  EXPECT_FALSE(ReadFileBytes("big.txt", bytes, 99));
  ASSERT_TRUE(ReadFileBytes("big.txt", bytes, 100));
  EXPECT_EQ(bytes.size(), 100u);
}

TEST(SaveArchive, AFailedWriteKeepsTheOldFile) {
  ScopedWorkDir dir;
  ASSERT_TRUE(WriteFileAtomically("misc.txt", "old"));
  EXPECT_EQ(ReadWholeFile("misc.txt"), "old");
  boost::filesystem::create_directory(TemporaryPathFor("misc.txt", ".saving"));  // blocks the write
  const ArchiveResult result = WriteFileAtomically("misc.txt", "new");
  EXPECT_FALSE(result);
  EXPECT_FALSE(result.error.empty());
  EXPECT_EQ(ReadWholeFile("misc.txt"), "old");
  EXPECT_NE(TemporaryPathFor("misc.txt", ".saving"), "misc.txt.saving");  // the process's own
}

// The fewest values an element can take, which bounds how many elements the
// bytes left of a file can hold: a class at its oldest patch if that has
// fewer fields, its collections empty, its strings one value.
struct Grown {
  static constexpr int kPatchMore = 1;  // b, c
  static constexpr int kPatch = kPatchMore;
  int a = 0;
  int b = 0;
  int c = 0;
  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    const int patch = BindPatch(archive, kPatch);
    archive& a;
    if (patch >= kPatchMore) archive& b& c;
  }
};

struct Replaced {
  static constexpr int kPatchList = 1;  // three numbers replaced by one list
  static constexpr int kPatch = kPatchList;
  std::vector<int> values = {1, 2, 3, 4};
  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    const int patch = BindPatch(archive, kPatch);
    if (patch < kPatchList) {
      BindUnkept(archive, "first", 0);
      BindUnkept(archive, "second", 0);
      BindUnkept(archive, "third", 0);
    } else {
      archive& values;
    }
  }
};

struct Nested {
  Grown grown;
  Sample sample;
  std::map<int, Grown> more = {{1, Grown{}}, {2, Grown{}}};
  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    BindPatch(archive, 0);
    archive& grown& sample& more;
  }
};

TEST(SaveArchive, AnElementTakesAtLeastTheFewestValuesOfAnyPatch) {
  EXPECT_EQ(FewestArchiveTokens<int>(), 1u);
  EXPECT_EQ(FewestArchiveTokens<std::string>(), 1u);
  EXPECT_EQ(FewestArchiveTokens<Grown>(), 2u);                 // patch 0: the patch and a
  EXPECT_EQ(FewestArchiveTokens<Replaced>(), 2u);              // patch 1: the patch and the list's count
  EXPECT_EQ(FewestArchiveTokens<Sample>(), 4u);                // the patch, two counts, the note
  EXPECT_EQ(FewestArchiveTokens<Nested>(), 1u + 2u + 4u + 1u);  // the patch, its parts, the map's count
  EXPECT_EQ((FewestArchiveTokens<std::pair<const int, Grown>>()), 3u);
}

TEST(SaveArchive, ACountOfMoreElementsThanTheBytesLeftCanHoldIsRefusedAtOnce) {
  std::vector<Grown> many(50);
  std::string text;
  ASSERT_TRUE(WriteArchiveText(many, text));
  // Fifty elements of at least two values each, each value a character and a
  // blank: at least 200 bytes; claimed as ten thousand, they cannot fit.
  std::vector<Grown> loaded;
  const ArchiveResult refused = ReadArchiveText(Tampered(text, " 50 ", " 10000 "), loaded);
  EXPECT_FALSE(refused);
  EXPECT_NE(refused.error.find("element count 10000 of "), std::string::npos) << refused.error;
  EXPECT_NE(refused.error.find("Grown cannot fit in the "), std::string::npos) << refused.error;
  // The real count reads back.
  ASSERT_TRUE(ReadArchiveText(text, loaded));
  EXPECT_EQ(loaded.size(), 50u);
}

}  // namespace
