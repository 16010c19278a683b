/*
 * Tests the options store against a real file in a scratch working folder. Each test starts from a
 * copy of the default options and an emptied debug log, then drives OptionsFile setters and
 * getters. It checks both the values in memory and what a second OptionsFile reads back from disk.
 * Several tests corrupt, block or replace the file to check three things: defaults are restored, a
 * failed write leaves the old file, and a broken file mid-run does not lose the settings held in
 * memory. Log lines are counted by exact text, so changing a message's wording breaks these
 * assertions.
 */
#include "core/OptionsFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>

#include "core/DebugLog.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = boost::filesystem;

// Counts whole lines equal to the text, not substrings, so the expected message must match the
// logged wording exactly.
int CountLines(const std::string& path, const std::string& line) {
  const auto lines = ReadFileLines(path, false);
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

class OptionsFileTest : public ::testing::Test {
 protected:
  // Copies the default options into the scratch folder and empties the debug log, so every test
  // starts from the same settings with log counts at zero.
  void SetUp() override {
    m_dir.copyFromSource(kOptionsDefaultPath);
    ClearFile(kDebugLogPath);
  }
  ScopedWorkDir m_dir;
};

TEST_F(OptionsFileTest, TypedValuesRoundTripThroughTheFile) {
  OptionsFile options;
  options.SetOptionInt("display", "resolutionX", 1600);
  options.SetOptionFloat("display", "uiScale", 1.5f, 2);
  options.SetOptionText("display", "languageFolder", "jp");
  // The int is read back as a float, and the float saved with a final argument of 2 reads back as
  // the text "1.50", so that argument sets the decimals kept.
  EXPECT_EQ(options.GetOptionFloat("display", "resolutionX"), 1600.0f);
  EXPECT_EQ(options.GetOptionText("display", "uiScale"), "1.50");
  EXPECT_EQ(options.GetOptionText("display", "languageFolder"), "jp");

  OptionsFile reopened;  // what is on disk
  // A second instance already sees the values, so each of these setters writes the file before
  // returning.
  EXPECT_EQ(reopened.GetOptionFloat("display", "resolutionX"), 1600.0f);
  EXPECT_FLOAT_EQ(reopened.GetOptionFloat("display", "uiScale"), 1.5f);
}

// The play time is counted in memory: the file is written with the next
// setting changed, or when the options go at the program's end, and a read of
// the file in between does not take the newer count back.
TEST_F(OptionsFileTest, AValueChangedInMemoryOnlyIsWrittenWithTheNextChangeOrAtTheEnd) {
  {
    OptionsFile options;
    const std::string before = ReadWholeFile(kOptionsPath);
    // The unsaved setter changes only memory: the file text stays exactly as it was, and
    // HasUnsavedChanges reports the pending value.
    options.SetOptionFloatUnsaved("gameplay", "appRunTime", 0.5f, 8);
    EXPECT_TRUE(options.HasUnsavedChanges());
    EXPECT_EQ(ReadWholeFile(kOptionsPath), before);
    EXPECT_EQ(options.GetOptionText("display", "languageFolder"), "en");  // reads the file again
    // The text read reloaded the file, yet the pending 0.5 survives it.
    EXPECT_EQ(options.GetOptionFloat("gameplay", "appRunTime"), 0.5f);
    // A saving setter writes the whole document, pending values included, and clears the unsaved
    // flag, so a fresh instance then reads 0.5.
    options.SetOptionInt("display", "resolutionX", 1600);
    EXPECT_FALSE(options.HasUnsavedChanges());
    EXPECT_EQ(OptionsFile().GetOptionFloat("gameplay", "appRunTime"), 0.5f);

    options.SetOptionFloatUnsaved("gameplay", "appRunTime", 0.75f, 8);
    EXPECT_EQ(OptionsFile().GetOptionFloat("gameplay", "appRunTime"), 0.5f);
  }
  // Leaving the scope destroyed the instance, which wrote the pending 0.75; the resolution saved
  // earlier is kept beside it.
  OptionsFile reopened;
  EXPECT_EQ(reopened.GetOptionFloat("gameplay", "appRunTime"), 0.75f);
  EXPECT_EQ(reopened.GetOptionFloat("display", "resolutionX"), 1600.0f);
}

TEST_F(OptionsFileTest, SettingAKeyOfAMissingGroupAppendsGroupAndKey) {
  // The file has only a display group: setting a key in a group that does not exist appends the
  // group after display, as the root's last child.
  WriteTextFile(kOptionsPath, "<options><display><uiScale>1.00</uiScale></display></options>");
  OptionsFile options;
  options.SetOptionInt("gameplay", "firstTimeEver", 0);
  tinyxml2::XMLDocument onDisk;
  ASSERT_EQ(onDisk.LoadFile(kOptionsPath), tinyxml2::XML_SUCCESS);
  const tinyxml2::XMLElement* last = onDisk.RootElement()->LastChildElement();
  ASSERT_NE(last, nullptr);
  EXPECT_STREQ(last->Name(), "gameplay");
  EXPECT_STREQ(last->FirstChildElement("firstTimeEver")->GetText(), "0");
  EXPECT_STREQ(onDisk.RootElement()->FirstChildElement()->Name(), "display");
}

TEST_F(OptionsFileTest, MissingAndInvalidValuesReadNeutral) {
  WriteTextFile(kOptionsPath, "<options><display><uiScale></uiScale><bad>abc</bad></display></options>");
  OptionsFile options;
  EXPECT_EQ(options.GetOptionFloat("display", "nothing"), 0.0f);
  EXPECT_EQ(options.GetOptionFloat("nogroup", "nothing"), 0.0f);
  EXPECT_EQ(options.GetOptionText("display", "nothing"), "");
  // Absent keys or groups read as 0 or empty text without logging; only present but unparsable
  // text (the empty uiScale and "abc") logs, once per read, hence 2.
  EXPECT_EQ(CountLines(kDebugLogPath, "ERROR: ValidateFloatText not valid"), 0);
  EXPECT_EQ(options.GetOptionFloat("display", "uiScale"), 0.0f);
  EXPECT_EQ(options.GetOptionFloat("display", "bad"), 0.0f);
  EXPECT_EQ(CountLines(kDebugLogPath, "ERROR: ValidateFloatText not valid"), 2);
}

TEST_F(OptionsFileTest, ReadCValuesToTextKeepsFileOrderAndReportsMissingGroup) {
  OptionsFile options;
  // Returns the group's key/text pairs in file order; the count and the pairs checked come from
  // the default file copied at set-up.
  const auto bindings = ReadCValuesToText("keyBindings", options.GetDocument());
  ASSERT_EQ(bindings.size(), 28u);
  EXPECT_EQ(bindings[0], (std::pair<std::string, std::string>{"keySpeedUp", "PLUS"}));
  EXPECT_EQ(bindings[3], (std::pair<std::string, std::string>{"keySelectCharPrev", "PG_DOWN"}));
  EXPECT_TRUE(ReadCValuesToText("nothing", options.GetDocument()).empty());
  EXPECT_EQ(CountLines(kDebugLogPath, "ERROR: ReadCValuesToText does not exist"), 1);
}

TEST_F(OptionsFileTest, BlankMissingOrMalformedFileIsRestoredFromTheDefault) {
  // Each case leaves the options file unusable in a different way; a null content means the file
  // is removed and not rewritten.
  const struct {
    const char* name;
    const char* content;  // null: no file at all
  } cases[] = {{"missing", nullptr}, {"empty", ""}, {"blank", "  \n"}, {"malformed", "<options><display>"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the file restored by the previous case and clears the log, so each case starts clean
    // and the warning is counted per case.
    fs::remove(kOptionsPath);
    if (c.content) WriteTextFile(kOptionsPath, c.content);
    ClearFile(kDebugLogPath);
    OptionsFile options;
    EXPECT_EQ(options.GetOptionFloat("display", "resolutionX"), 1280.0f);
    // Recovery copies the default file over the options path byte for byte, and 1280 is the
    // resolution read back after that restore.
    EXPECT_EQ(ReadWholeFile(kOptionsPath), ReadWholeFile(kOptionsDefaultPath));
    EXPECT_EQ(CountLines(kDebugLogPath, "WARNING: m_xmlOptions is blank, copying optionsDefault.xml"), 1);
  }
}

TEST_F(OptionsFileTest, WhenTheDefaultsCannotBeCopiedTheyAreKeptAndWrittenWhole) {
  // A pipe where the options belong: copying over it would block the start.
  ASSERT_EQ(::mkfifo(kOptionsPath, 0600), 0);
  {
    OptionsFile options;
    EXPECT_EQ(options.GetOptionFloat("display", "resolutionX"), 1280.0f);
    // The expected line ends with the system's reason for the failed copy, so this count depends
    // on that wording.
    EXPECT_EQ(CountLines(kDebugLogPath, "ERROR: could not copy data/optionsDefault.xml: Operation not supported"), 1);
    options.SetOptionInt("gameplay", "appRunTime", 3);
  }
  // The save replaced the pipe with a regular file.
  ASSERT_TRUE(fs::is_regular_file(kOptionsPath));
  OptionsFile reopened;
  EXPECT_EQ(reopened.GetOptionFloat("gameplay", "appRunTime"), 3.0f);
  // Everything else is the defaults', not lost to a file of one setting.
  EXPECT_EQ(reopened.GetOptionFloat("display", "resolutionX"), 1280.0f);
  EXPECT_EQ(reopened.GetOptionText("display", "languageFolder"), "en");
  // Key bindings are present too: the whole kept default document was written, not only the group
  // changed.
  EXPECT_FALSE(reopened.GetOptionText("keyBindings", "keySpeedUp").empty());
}

TEST_F(OptionsFileTest, AFailedWriteLeavesTheFileWhole) {
  OptionsFile options;
  const std::string before = ReadWholeFile(kOptionsPath);
  ASSERT_FALSE(before.empty());
  // Block the temporary file: the write cannot happen.
  fs::create_directory(TemporaryPathFor(kOptionsPath, ".tmp"));
  options.SetOptionInt("display", "resolutionX", 1600);
  // The original file is untouched, so a failed save does not truncate it, while the new value
  // stays in memory.
  EXPECT_EQ(ReadWholeFile(kOptionsPath), before);
  EXPECT_EQ(options.GetOptionFloat("display", "resolutionX"), 1600.0f);  // kept in memory
  const std::string log = ReadWholeFile(kDebugLogPath);
  EXPECT_NE(log.find("ERROR: could not write options file"), std::string::npos);
}

TEST_F(OptionsFileTest, AFileBrokenWhileRunningDoesNotLoseTheSettingsAtTheNextChange) {
  OptionsFile options;
  options.SetOptionText("display", "languageFolder", "de");
  WriteTextFile(kOptionsPath, "<options><display>");  // edited by hand and left broken
  // The getter's reload fails on the broken file, keeps the in-memory document with "de", and logs
  // one warning naming the path.
  EXPECT_EQ(options.GetOptionText("display", "languageFolder"), "de");
  EXPECT_EQ(CountLines(kDebugLogPath,
                       "WARNING: options file could not be read again, keeping the settings in memory: " +
                           std::string(kOptionsPath)),
            1);
  // The next save writes the kept document over the broken file, so the reopened file holds the
  // defaults, "de" and the new value.
  options.SetOptionInt("gameplay", "appRunTime", 3);
  OptionsFile reopened;
  EXPECT_EQ(reopened.GetOptionFloat("display", "resolutionX"), 1280.0f);
  EXPECT_EQ(reopened.GetOptionText("display", "languageFolder"), "de");
  EXPECT_EQ(reopened.GetOptionFloat("gameplay", "appRunTime"), 3.0f);

  // A file changed on disk and still sound is what a text read sees.
  WriteTextFile(kOptionsPath, "<options><display><languageFolder>jp</languageFolder></display></options>");
  // The parsable file replaces the in-memory document at this read, so the "de" kept in memory
  // gives way to it.
  EXPECT_EQ(options.GetOptionText("display", "languageFolder"), "jp");
}

TEST_F(OptionsFileTest, DocumentHelpersWithoutRootStayNeutralAndSettersWork) {
  // A document with no root element: reads give empty text or 0 and path checks are false; the
  // writers create every element on the path they need.
  tinyxml2::XMLDocument doc;
  EXPECT_EQ(ReadDocText("a", "b", doc), "");
  EXPECT_EQ(ReadDocFloat("a", "b", doc), 0.0f);
  EXPECT_FALSE(HasDocPath1("a", doc));
  WriteDocInt("a", "b", 7, doc);
  EXPECT_TRUE(HasDocPath2("a", "b", doc));
  EXPECT_EQ(ReadDocText("a", "b", doc), "7");
  EnsureDocPath("a", "c", "d", "e", doc);
  EXPECT_TRUE(HasDocPath4("a", "c", "d", "e", doc));
  // The digit in each HasDocPath name is the path depth; a path under "a/b" that was never made is
  // false.
  EXPECT_FALSE(HasDocPath3("a", "b", "x", doc));
}

}  // namespace
