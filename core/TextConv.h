#pragma once
// Number <-> text conversion and small text helpers. Never throws: failures are
// logged with an "ALERT MYLEXICAL FAILED" line and give an empty text or 0.
//
// Texts are byte strings holding UTF-8. Where a function counts characters it
// counts the bytes that are not continuation bytes (0x80..0xBF).
#include <string>
#include <vector>

// The language layout code: 0 by default, 3 for the "jp" language folder, 4 for
// "zh_CN". Set once by the main menu at start-up; the fixed-width texts count
// a multi-byte character as two columns when it is 3 or 4.
extern int g_languageScript;

// ---- Number to text ----
std::string IntToString(int value);
std::string LongLongToString(long long value);
// Fixed-point text with exactly `decimals` digits after the point.
std::string FloatToString(double value, int decimals);
// FloatToString with 4 decimals below 0.001, 3 below 0.01, 2 below 0.1, 1 below
// 1 and none otherwise (signed comparison: every negative value gets 4).
std::string FloatToStringAutoDecimals(float value);

// ---- Text to number ----
// "0" gives 0 silently; any other text is read as its leading integer (blanks
// skipped, optional sign, the rest ignored), and a result of 0 logs
// "ALERT MYLEXICAL FAILED STRINGTOINT". Values beyond int are clamped.
int StringToInt(const std::string& text);
// As StringToInt for 64-bit integers ("12.9" gives 12). A number outside the
// 64-bit range, like a result of 0, logs
// "ALERT MYLEXICAL FAILED STRINGTOLONGLONGINT" and gives 0.
long long StringToLongLong(const std::string& text);
// "0" gives 0 silently; otherwise the text's leading decimal number as a float,
// and a result of 0 logs "ALERT MYLEXICAL FAILED STRINGTOFLOAT".
float StringToFloat(const std::string& text);

// ---- Measuring and cutting ----
// Number of UTF-8 characters, up to the first zero byte.
int Utf8Length(const std::string& text);
// The first n characters, multi-byte sequences kept whole.
std::string Utf8Prefix(const std::string& text, int n);
// Removes every trailing byte equal to chars[0], in place; returns the result.
std::string TrimTrailingChar(std::string& text, const std::string& chars);
// The text without the blanks (spaces, tabs, line ends) at either end.
std::string TrimBlanks(const std::string& text);

// ---- Padding ----
// left + fill repeated (width - visible(left) - visible(right)) times + right.
// Colour markup between '@' or '#' in the right text is not visible.
std::string PadTextToWidthWith(const std::string& left, const std::string& right,
                               const std::string& fill, int width);
// A label and a value on one line of 36 columns.
std::string PadTextToWidth(const std::string& left, const std::string& right);
// A word that tags the name after it on one line: "Hate: " before "Cooking",
// "St: " before a status. Every such tag ends in a colon and a blank.
std::string NameTag(const std::string& word);

// The text without the rich-text markup a name the player typed must not
// carry into a note: colour tags between '@' ("@RED@", "@@"), shades of
// digits between '#' ("#3#"), the run separator '^', and any '@' left over.
std::string StripColourMarkup(const std::string& text);

// ---- Splitting, replacing, searching ----
// Pieces between the delimiter bytes (only delimiter[0] is used). Empty pieces
// between two delimiters or before a leading one are kept; a trailing
// delimiter gives no empty last piece; an empty text gives no piece.
std::vector<std::string> SplitString(const std::string& text, const std::string& delimiter);
// Every occurrence of `from` replaced by `to`, left to right, never re-reading
// an inserted `to`. An empty `from` leaves the text as it is.
std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to);
// True when `search` occurs in `text`, both lower-cased (A-Z only). Note the
// order: the first argument is sought in the second.
bool ContainsIgnoreCase(const std::string& search, const std::string& text);
// Removes, in place, every byte that occurs in chars; returns the result.
std::string RemoveChars(std::string& text, const std::string& chars);
// The text without its tab characters (the indentation of XML texts).
std::string WithoutTabs(std::string text);

// ---- Wrapping ----
// Inserts "\n" so that lines hold about `width` visible characters, breaking at
// the last blank of the line where there is one. Bytes from a markup delimiter
// to the next one (both included) are copied and not counted.
std::string WrapText(const std::string& text, int width, const std::string& markupDelimiters = "");
// WrapText with width 80, cut into lines; every line but the last keeps its "\n".
std::vector<std::string> WrapTextToLines(const std::string& text,
                                         const std::string& markupDelimiters = "");
