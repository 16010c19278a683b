/*
 * Unit tests pin down the text helpers: number formatting and parsing, UTF-8 counting, trimming,
 * padding, splitting, replacing, colour-markup stripping and word wrapping. The parsing tests use
 * LogCaptureTest so each case can collect the alert lines a failed parse prints, and TakeLines
 * empties the capture between cases. The padding tests also switch the global g_languageScript,
 * which changes how wide characters are counted, and set it back to 0 afterwards. Wrapping is
 * checked against a fixed table and against random texts built from a fixed seed.
 */
#include "core/TextConv.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "core/DebugLog.h"
#include "tests/core/LogCapture.h"

namespace {

using Lines = std::vector<std::string>;

class TextConvTest : public LogCaptureTest {};

TEST(TextConv, NumbersToText) {
  EXPECT_EQ(IntToString(-1234), "-1234");
  EXPECT_EQ(IntToString(INT_MIN), "-2147483648");
  EXPECT_EQ(LongLongToString(123456789012LL), "123456789012");
  EXPECT_EQ(LongLongToString(LLONG_MIN), "-9223372036854775808");
  EXPECT_EQ(FloatToString(2.5, 2), "2.50");
  EXPECT_EQ(FloatToString(3.0, 0), "3");
  EXPECT_EQ(FloatToString(-0.25, 1), "-0.2");  // the stream's own rounding (to even)
}

TEST(TextConv, FloatToStringAutoDecimalsPicksDecimalsBySignedValue) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {0.0005f, "0.0005"}, {0.005f, "0.005"}, {0.05f, "0.05"}, {0.5f, "0.5"},
      {12.7f, "13"},       {1.0f, "1"},       {-3.0f, "-3.0000"}, {0.0f, "0.0000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FloatToStringAutoDecimals(c.value), c.text) << c.value;
  }
}

struct ParseCase {
  std::string text;
  long long value;
  std::string alert;  // the console line expected, empty for none
};

// A zero result raises an alert unless the text is exactly "0", so "00", " 0" and "0.0" alert even
// though they read as zero. Leading blanks and a sign are read, and junk after the digits is
// ignored. Values past the int range clamp, so 99999999999 gives INT_MAX.
TEST_F(TextConvTest, StringToIntReadsLeadingIntegerAndAlertsOnZero) {
  const std::string alert = "ALERT MYLEXICAL FAILED STRINGTOINT: ";
  const std::vector<ParseCase> cases = {
      {"0", 0, ""},
      {"0.0", 0, alert + "0.0"},
      {"12abc", 12, ""},
      {"abc", 0, alert + "abc"},
      {"", 0, alert},
      {"00", 0, alert + "00"},
      {" 0", 0, alert + " 0"},
      {"  -42", -42, ""},
      {"+7", 7, ""},
      {"99999999999", INT_MAX, ""},
      {"-99999999999", INT_MIN, ""},
  };
  for (const ParseCase& c : cases) {
    // One loop runs every case, so the trace names the text that failed.
    SCOPED_TRACE("text '" + c.text + "'");
    EXPECT_EQ(StringToInt(c.text), c.value);
    // TakeLines both reads and clears the capture, so each case sees only its own alert.
    EXPECT_EQ(TakeLines(), c.alert.empty() ? Lines{} : Lines{c.alert});
  }
}

// Unlike StringToInt, out-of-range text reads as 0 with an alert instead of clamping. A decimal
// part is cut toward zero, so -12.9 gives -12, while 0.5 gives 0 and so alerts.
TEST_F(TextConvTest, StringToLongLongIsExactOverTheWholeRange) {
  const std::string alert = "ALERT MYLEXICAL FAILED STRINGTOLONGLONGINT: ";
  const std::vector<ParseCase> cases = {
      {"0", 0, ""},
      {"123456789012", 123456789012LL, ""},
      {"9007199254740993", 9007199254740993LL, ""},  // 2^53 + 1: a double would lose the 1
      {"9223372036854775807", LLONG_MAX, ""},
      {"-9223372036854775808", LLONG_MIN, ""},
      {"9223372036854775808", 0, alert + "9223372036854775808"},
      {"-99999999999999999999", 0, alert + "-99999999999999999999"},
      {"12.9", 12, ""},
      {"-12.9", -12, ""},
      {"0.5", 0, alert + "0.5"},
      {"abc", 0, alert + "abc"},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE("text '" + c.text + "'");
    EXPECT_EQ(StringToLongLong(c.text), c.value);
    EXPECT_EQ(TakeLines(), c.alert.empty() ? Lines{} : Lines{c.alert});
  }
}

// As with the integer parsers, only the exact text "0" may read as zero without an alert. Two
// alerts in a row are collected in order by one TakeLines.
TEST_F(TextConvTest, StringToFloatReadsLeadingNumber) {
  const std::string alert = "ALERT MYLEXICAL FAILED STRINGTOFLOAT: ";
  EXPECT_EQ(StringToFloat("0"), 0.0f);
  EXPECT_TRUE(TakeLines().empty());
  EXPECT_EQ(StringToFloat("1.5kg"), 1.5f);
  EXPECT_EQ(StringToFloat(" -2.5e1"), -25.0f);
  EXPECT_FLOAT_EQ(StringToFloat("0.9215"), 0.9215f);
  EXPECT_TRUE(TakeLines().empty());
  EXPECT_EQ(StringToFloat("x1"), 0.0f);
  EXPECT_EQ(StringToFloat("0.0"), 0.0f);
  EXPECT_EQ(TakeLines(), (Lines{alert + "x1", alert + "0.0"}));
}

// The alert goes to kDebugLogPath with a line end as well as to the capture. The file is cleared
// first so that only this alert is in it.
TEST_F(TextConvTest, AlertsAlsoReachTheLogFile) {
  ClearFile(kDebugLogPath);
  StringToInt("0.0");
  EXPECT_EQ(ReadWholeFile(kDebugLogPath), "ALERT MYLEXICAL FAILED STRINGTOINT: 0.0\n");
}

// Continuation bytes are not counted, so the two-byte é counts once. Utf8Prefix cuts on character
// boundaries: two characters of the nine-byte text are its first six bytes.
TEST(TextConv, Utf8LengthAndPrefixCountCharactersNotBytes) {
  const std::string japanese = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E";  // three characters, nine bytes
  EXPECT_EQ(Utf8Length("\xC3\xA9"), 1);                                  // é
  EXPECT_EQ(Utf8Length(japanese), 3);
  EXPECT_EQ(Utf8Length(std::string("ab\0cd", 5)), 2);  // stops at a zero byte
  EXPECT_EQ(Utf8Prefix(japanese, 2), japanese.substr(0, 6));
  EXPECT_EQ(Utf8Prefix("a\xC3\xA9z", 2), "a\xC3\xA9");
  // A count past the end returns the whole text, and a count of zero returns empty.
  EXPECT_EQ(Utf8Prefix("short", 16), "short");
  EXPECT_EQ(Utf8Prefix("abc", 0), "");
}

TEST(TextConv, TrimTrailingCharRemovesEveryTrailingCopyInPlace) {
  std::string text = "a\n\n";
  EXPECT_EQ(TrimTrailingChar(text, "\n"), "a");
  EXPECT_EQ(text, "a");
  // Removal stops at the first byte that is not the trim byte. With chars "\nb" only '\n' is
  // trimmed, so the 'b' stays.
  std::string other = "ab\n\n";
  EXPECT_EQ(TrimTrailingChar(other, "\nb"), "ab");  // only the first byte of chars counts
}

// Tabs, carriage returns and line ends count as blanks. Inner blanks stay, and an all-blank text
// trims to empty.
TEST(TextConv, TrimBlanksTakesTheBlanksOffBothEndsOnly) {
  EXPECT_EQ(TrimBlanks(" everyone ate well"), "everyone ate well");
  EXPECT_EQ(TrimBlanks("\t a b \r\n"), "a b");
  EXPECT_EQ(TrimBlanks("   "), "");
  EXPECT_EQ(TrimBlanks(""), "");
}

// Width is counted in visible columns. @…@ colour tags and #x# shade tags in the right text are
// not counted, but markup in the left text is. A multi-byte letter counts as one column. The fill
// is repeated once per free column whatever its length, so "-=" over three free columns gives
// three pairs.
TEST(TextConv, PadTextToWidth) {
  const struct {
    const char* name;
    std::string left, right, fill;
    int width;
    std::string expected;
  } cases[] = {
      {"colour markup is not visible", "Wage", "@BLUE@+5@@", " ", 36,
       "Wage" + std::string(30, ' ') + "@BLUE@+5@@"},
      {"no room, no fill", "A", "B", ".", 1, "AB"},
      {"fill of several characters repeats whole", "A", "B", "-=", 5, "A-=-=-=B"},
      {"hash markup", "A", "#x#5", ".", 4, "A..#x#5"},
      {"accented letters count once", "\xC3\xA9t\xC3\xA9", "1", ".", 6, "\xC3\xA9t\xC3\xA9..1"},
      {"markup in the left text is counted", "@@", "1", ".", 4, "@@.1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the case with a blank fill and width 36 is also run through PadTextToWidth, matching
    // the blank-filled 36-column layout that PadTextToWidth gives in the next test.
    if (c.fill == " " && c.width == 36) {
      EXPECT_EQ(PadTextToWidth(c.left, c.right), c.expected);
    }
    EXPECT_EQ(PadTextToWidthWith(c.left, c.right, c.fill, c.width), c.expected);
  }
}

// PadTextToWidth, unlike PadTextToWidthWith, adds one blank when label and value leave no free
// column. For example, 30 + 6 = 36 columns still gets a blank, and so does a label longer than the
// width. An empty label with a one-column value gets 35 blanks.
TEST(TextConv, ALabelFillingItsTipLineKeepsABlankBeforeItsValue) {
  const std::string exact(30, 'a');  // with a value of six columns, no room is left
  EXPECT_EQ(PadTextToWidth(exact, "123456"), exact + " 123456");
  const std::string longer = "Still to be paid for this contract";
  EXPECT_EQ(PadTextToWidth(longer, "30,471.69 mk"), longer + " 30,471.69 mk");
  EXPECT_EQ(PadTextToWidth(exact, "12345"), exact + " 12345");  // one column of room: one blank, as before
  EXPECT_EQ(PadTextToWidth("", "1"), std::string(35, ' ') + "1");
  EXPECT_EQ(PadTextToWidthWith(exact, "123456", ".", 36), exact + "123456");  // the designer tables keep theirs
}

TEST(TextConv, PadTextCountsWideCharactersTwiceInJapaneseAndChineseLayouts) {
  const std::string left = "\xE6\x97\xA5\xE6\x9C\xAC";  // two characters, six bytes
  // Under script 0 the two characters take two columns, so fill = 10 - 2 - 1 = 7. Under scripts 3
  // and 4 each takes two, so fill = 10 - 4 - 1 = 5.
  for (int layout : {0, 3, 4}) {
    g_languageScript = layout;
    const int fill = layout == 0 ? 10 - 2 - 1 : 10 - 4 - 1;
    EXPECT_EQ(PadTextToWidthWith(left, "1", ".", 10), left + std::string(fill, '.') + "1") << layout;
  }
  // g_languageScript is global, so it is reset for the tests that follow.
  g_languageScript = 0;
}

// An empty text gives no pieces, and a trailing delimiter adds no empty last piece. A leading or
// doubled delimiter does add one, so "," alone gives one empty piece.
TEST(TextConv, SplitString) {
  const struct {
    std::string text, delimiter;
    Lines pieces;
  } cases[] = {
      {"a,b", ",", {"a", "b"}},
      {"", ",", {}},
      {"a,,b", ",", {"a", "", "b"}},
      {",a", ",", {"", "a"}},
      {"a,", ",", {"a"}},
      {",", ",", {""}},
      {"a;b,c", ",;", {"a;b", "c"}},  // only the first byte is a delimiter
      {"abc", ",", {"abc"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SplitString(c.text, c.delimiter), c.pieces) << "'" << c.text << "'";
  }
}

// Matches are taken left to right without overlap, so replacing "aa" in "aaa" gives "ba". An empty
// search text changes nothing.
TEST(TextConv, ReplaceAll) {
  EXPECT_EQ(ReplaceAll("MONEY for MONEY", "MONEY", "$5"), "$5 for $5");
  EXPECT_EQ(ReplaceAll("aXb", "X", "XX"), "aXXb");  // an inserted text is not searched again
  EXPECT_EQ(ReplaceAll("aaa", "aa", "b"), "ba");
  EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
  EXPECT_EQ(ReplaceAll("abc", "z", "x"), "abc");
}

// @name@ tags, the closing @@, #digits# shade tags and the ^ separator are removed. A '#' that
// forms no shade stays, while a trailing lone '@' goes, as in "Bo@".
TEST(TextConv, TypedNamesLoseTheirColourMarkup) {
  const struct {
    const char* typed;
    const char* kept;
  } cases[] = {
      {"Ada Reed", "Ada Reed"},
      {"@RED@Ada@@", "Ada"},
      {"@BLUE@#3#Bo", "Bo"},          // a shade after a tag
      {"Eel^Traders", "EelTraders"},  // the run separator
      {"Bo@", "Bo"},                  // a lone '@' cannot open a tag in a note
      {"a@b@c", "ac"},
      {"No. #1 Eels", "No. #1 Eels"},  // a '#' that makes no shade stays
      {"#12#Pip#", "Pip#"},
      {"@@@@", ""},
      {"Åsa Rökström", "Åsa Rökström"},
  };
  for (const auto& c : cases) EXPECT_EQ(StripColourMarkup(c.typed), c.kept) << c.typed;
}

// The needle comes first and the haystack second. An empty needle is found in any text, even an
// empty one.
TEST(TextConv, ContainsIgnoreCaseSeeksFirstArgumentInSecond) {
  EXPECT_TRUE(ContainsIgnoreCase("ABC", "xxabcxx"));
  EXPECT_FALSE(ContainsIgnoreCase("xxabcxx", "ABC"));
  EXPECT_TRUE(ContainsIgnoreCase("", "anything"));
  EXPECT_TRUE(ContainsIgnoreCase("", ""));
  EXPECT_FALSE(ContainsIgnoreCase("a", ""));
  EXPECT_TRUE(ContainsIgnoreCase("Street", "Main STREET"));
}

// Every byte listed in the second argument is removed wherever it appears, and the string is
// changed through its reference as well as returned.
TEST(TextConv, RemoveCharsWorksInPlace) {
  std::string money = "1,234.56";
  EXPECT_EQ(RemoveChars(money, ",."), "123456");
  EXPECT_EQ(money, "123456");
}

// Width counts characters, not bytes, and a line may reach width + 1 before it breaks. For
// example, 25 'w' at width 10 give lines of 11, 11 and 3, and 13 é at width 5 give 6, 6 and 1. The
// delimiters name the markup sign whose tags go uncounted. An unclosed tag copies the rest of the
// text without further breaks.
TEST(TextConv, WrapTextTable) {
  const std::string e = "\xC3\xA9";  // é
  std::string accents;
  for (int i = 0; i < 13; ++i) accents += e;
  auto repeat = [](const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
  };
  const struct {
    const char* name;
    std::string text;
    int width;
    std::string delimiters;
    std::string expected;
  } cases[] = {
      {"fits in bytes", std::string(35, 'x'), 36, "", std::string(35, 'x')},
      {"break at last blank", "aaaa bbbb cccc", 10, "", "aaaa bbbb\ncccc"},
      {"own line end restarts the count", "aaaa\nbbbb cccc dd", 10, "", "aaaa\nbbbb cccc\ndd"},
      {"long second line is broken within itself", "aaaa bbbb\ncccccccccccccccc", 10, "",
       "aaaa bbbb\ncccccccccc\ncccccc"},
      {"markup is not counted", "@RED@aaaa@@ bbbb cccc", 10, "@", "@RED@aaaa@@ bbbb\ncccc"},
      {"markup without delimiters is counted", "@RED@aaaa@@ bbbb cccc", 10, "",
       "@RED@aaaa@@\nbbbb cccc"},
      {"unclosed markup copies the rest uncounted", "aaaa bbbb @cccc dddd eeee", 10, "@",
       "aaaa bbbb @cccc dddd eeee"},
      {"characters, not bytes, and never split", accents, 5, "",
       repeat(e, 6) + "\n" + repeat(e, 6) + "\n" + repeat(e, 1)},
      {"word without blanks", std::string(25, 'w'), 10, "",
       std::string(11, 'w') + "\n" + std::string(11, 'w') + "\n" + "www"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WrapText(c.text, c.width, c.delimiters), c.expected);
  }
}

// Whatever the text, wrapping loses or repeats no character and no line runs
// past width + 1 characters.
TEST(TextConv, WrapTextKeepsEveryCharacterAndBoundsLines) {
  const std::vector<std::string> words = {"a", "bb", "ccc", "dddddd", "eeeeeeeeeeee",
                                          "fffffffffffffffffffffffffff", "\xE6\x97\xA5\xE6\x9C\xAC",
                                          "\n", "  "};
  // The fixed seed makes all 200 rounds the same on every run, so a failure can be replayed.
  unsigned state = 12345;
  auto next = [&state] {
    state = state * 1103515245u + 12345u;
    return (state >> 16) & 0x7fff;
  };
  // Blanks and line ends are dropped before comparing, since wrapping turns blanks into line ends.
  // Every other character must survive in order.
  auto strip = [](const std::string& s) {
    std::string r;
    for (char c : s) {
      if (c != ' ' && c != '\n') r += c;
    }
    return r;
  };
  for (int round = 0; round < 200; ++round) {
    std::string text;
    const int count = 1 + static_cast<int>(next() % 30);
    for (int i = 0; i < count; ++i) {
      if (!text.empty()) text += ' ';
      text += words[next() % words.size()];
    }
    for (int width : {5, 10, 30, 36}) {
      const std::string wrapped = WrapText(text, width);
      SCOPED_TRACE("width " + std::to_string(width) + " text '" + text + "'");
      EXPECT_EQ(strip(wrapped), strip(text));
      for (const std::string& line : SplitString(wrapped, "\n")) {
        EXPECT_LE(Utf8Length(line), width + 1) << "line '" << line << "'";
      }
    }
  }
}

// Each line keeps its own "\n", and a trailing line end makes no empty last line. The two
// 50-letter words are broken at their blank, with the line end kept on the first piece.
TEST(TextConv, WrapTextToLinesKeepsLineEnds) {
  EXPECT_EQ(WrapTextToLines("abc\ndef"), (Lines{"abc\n", "def"}));
  EXPECT_EQ(WrapTextToLines("abc\n"), (Lines{"abc\n"}));
  EXPECT_EQ(WrapTextToLines(""), Lines{});
  const std::string words = std::string(50, 'a') + " " + std::string(50, 'b');
  EXPECT_EQ(WrapTextToLines(words), (Lines{std::string(50, 'a') + "\n", std::string(50, 'b')}));
}

}  // namespace
