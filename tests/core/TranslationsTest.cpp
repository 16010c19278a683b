// Translations: English under the chosen language, missing keys, placeholders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/OptionsData.h"
#include "core/XMLSheets.h"
#include "tests/core/DataStoreFixture.h"

namespace {

namespace fs = boost::filesystem;
using Lines = std::vector<std::string>;

class TranslationsTest : public DataStoreFixtureTest {
 protected:
  // Each call loads every sheet for the given language folder into m_store. The tests then drop
  // the loading output with TakeLines before checking.
  void Build(const std::string& language) {
    OptionsData options;
    options.a_languageFolder = language;
    m_store.InitAllAvailableData(options);
  }
  XMLSheets m_store;
};

TEST_F(TranslationsTest, ChosenLanguageOverEnglish) {
  Build("de");
  // Loading prints lines. They are discarded so the last check sees only what Translate and the
  // overwrites print.
  TakeLines();
  EXPECT_EQ(m_store.Translate("hello"), "Hallo");
  EXPECT_EQ(m_store.Translate("onlyEnglish"), "Only in English");  // falls back to English
  EXPECT_EQ(m_store.Translate("tabbed"), "Tabbedtext");            // tabs removed
  EXPECT_EQ(m_store.Translate("groupWithText"), "Group text");     // a group is an entry too
  EXPECT_EQ(m_store.Translate("general"), "");                     // with no text of its own
  EXPECT_EQ(TakeLines(), Lines{});  // the chosen language overwrites English silently
}

TEST_F(TranslationsTest, EnglishChosenLoadsTwiceWithoutWarnings) {
  Build("en");
  const Lines lines = TakeLines();
  // With English chosen, the English folder is loaded both as the base and as the chosen language,
  // and the second load raises no overwrite warnings.
  EXPECT_EQ(LinesStartingWith(lines, "Loading doc: modsLanguages/en/").size(), 2u);
  EXPECT_FALSE(HasLineStartingWith(lines, "WARNING"));
  EXPECT_EQ(m_store.Translate("hello"), "Hello");
}

TEST_F(TranslationsTest, NoLanguageOrAMissingOneLeavesEnglish) {
  // Each language gets a fresh store. An empty folder name and a folder that does not exist both
  // leave the English texts in place.
  for (const char* language : {"", "xx"}) {
    XMLSheets store;
    OptionsData options;
    options.a_languageFolder = language;
    store.InitAllAvailableData(options);
    EXPECT_EQ(store.Translate("hello"), "Hello") << language;
  }
  EXPECT_FALSE(HasLineStartingWith(TakeLines(), "ERROR: Rejected"));  // a missing folder is no error
}

TEST_F(TranslationsTest, MissingKeyWarnsOnceAndReadsEmpty) {
  Build("");
  TakeLines();
  // The placeholder arguments are ignored for a missing key. The warning appears only on the first
  // request.
  EXPECT_EQ(m_store.Translate("noSuchKey", "X", "y"), "");
  EXPECT_EQ(TakeLines(), Lines{"WARNING: translation does not exist: noSuchKey"});
  EXPECT_EQ(m_store.Translate("noSuchKey"), "");
  EXPECT_EQ(TakeLines(), Lines{});
  EXPECT_EQ(m_store.GetTranslations().count("noSuchKey"), 0u);  // asking adds no entry
}

// Each pair replaces its placeholder only in text that came from the translation. A value put in
// is never searched by later pairs, but text left by an earlier pair still is, so PERSON then NAME
// turn PERSONNAME into PN.
TEST_F(TranslationsTest, PlaceholdersAreFilledFromTheTextOnly) {
  Build("");
  const struct {
    const char* key;
    std::vector<std::string> pairs;  // placeholder, value, ...
    const char* text;
  } cases[] = {
      {"twice", {"PERSONNAME", "Ada"}, "Ada meets Ada"},
      {"greeting", {"PERSONNAME", "Ada", "MONEY", "$5"}, "Good day, Ada. You have $5."},
      {"greeting", {"NOTTHERE", "x"}, "Good day, PERSONNAME. You have MONEY."},
      {"greeting", {"", "ignored", "MONEY", "$5"}, "Good day, PERSONNAME. You have $5."},
      // A value holding a later placeholder stays as it is (a person named MONEY).
      {"greeting", {"PERSONNAME", "MONEY", "MONEY", "$5"}, "Good day, MONEY. You have $5."},
      {"greeting", {"PERSONNAME", "PERSONNAME", "PERSONNAME", "x"}, "Good day, PERSONNAME. You have MONEY."},
      {"twice", {"PERSON", "P", "NAME", "N"}, "PN meets PN"},
      {"twice", {"NAME", "N", "PERSONNAME", "x"}, "PERSONN meets PERSONN"},  // pairs apply in order
      {"greeting", {"a", "1", "b", "2", "c", "3", ".", "!"}, "Good d1y, PERSONNAME! You h1ve MONEY!"},
  };
  for (const auto& c : cases) {
    // Padding to eight fills the unused slots with empty strings. An empty placeholder is skipped,
    // so shorter lists behave as if fewer arguments were given.
    std::vector<std::string> p = c.pairs;
    p.resize(8);
    EXPECT_EQ(m_store.Translate(c.key, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]), c.text);
  }
}

TEST_F(TranslationsTest, EnglishOverwritesAreReportedForEntriesAndGroups) {
  // The extra sheet holds hello twice, inside a group and as an empty element, on top of the
  // shipped entry. Each overwrite is reported under its own A or B label, and the empty text read
  // last wins.
  WriteTextFile("modsLanguages/en/zz_more.xml",
                "<texts><other><hello>Hi\tthere</hello></other><hello/><onlyHere>Here</onlyHere></texts>");
  Build("");
  const Lines lines = TakeLines();
  EXPECT_TRUE(HasLine(lines, "WARNING: Translation overwriting existing translation A: hello"));
  EXPECT_TRUE(HasLine(lines, "WARNING: Translation overwriting existing translation B: hello"));
  EXPECT_EQ(m_store.Translate("hello"), "");  // the group element came last, with no text
  EXPECT_EQ(m_store.Translate("onlyHere"), "Here");
}

TEST_F(TranslationsTest, ASheetWithoutARootAddsNothingAndIsReported) {
  // Neither file has a root element. Only the empty file's error is checked, and the shipped texts
  // still load.
  WriteTextFile("modsLanguages/en/empty.xml", "");
  WriteTextFile("modsLanguages/en/comment.xml", "<!-- nothing -->");
  Build("");
  const Lines lines = TakeLines();
  EXPECT_TRUE(HasLineStartingWith(lines, "ERROR: Could not read xml file, skipping it: modsLanguages/en/empty.xml"));
  EXPECT_EQ(m_store.Translate("hello"), "Hello");
}

}  // namespace
