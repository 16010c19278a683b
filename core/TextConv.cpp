#include "core/TextConv.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <iomanip>
#include <locale>
#include <sstream>

#include "core/DebugLog.h"

int g_languageScript = 0;

namespace {

bool IsContinuationByte(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Bytes that belong to colour markup: '@' and '#' toggle an inside flag and
// count themselves; every byte seen while the flag is on counts too.
int MarkupBytes(const std::string& text) {
  int count = 0;
  bool inside = false;
  for (char byte : text) {
    if (byte == '@' || byte == '#') {
      inside = !inside;
      ++count;
    } else if (inside) {
      ++count;
    }
  }
  return count;
}

// Extra columns of a text in the two-column layouts: half of its surplus bytes.
int WideColumns(const std::string& text) {
  if (g_languageScript != 3 && g_languageScript != 4) return 0;
  const double surplus = static_cast<double>(text.size()) - static_cast<double>(Utf8Length(text));
  return static_cast<int>(surplus * 0.5);
}

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

// ---------------------------------------------------------------------------
// Number to text

// Numbers are written with std::to_chars, which never looks at the locale
// and is many times quicker than a stream: the reports and panels write
// thousands of them.
std::string IntToString(int value) { return LongLongToString(value); }

std::string LongLongToString(long long value) {
  std::array<char, 24> digits{};
  const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc()) {
    DebugLogLongLong("ALERT MYLEXICAL FAILED LONGLONGINTTOSTRING", value);
    return {};
  }
  return std::string(digits.data(), end);
}

std::string FloatToString(double value, int decimals) {
  const int precision = decimals < 0 ? 0 : decimals;
  // The largest double has 309 digits before the point.
  std::array<char, 512> text{};
  const auto [end, error] =
      std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, precision);
  if (error == std::errc()) return std::string(text.data(), end);
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out << std::fixed << std::setprecision(precision) << value;
  return out.str();
}

std::string FloatToStringAutoDecimals(float value) {
  const double x = value;
  int decimals = 0;
  if (x < 0.001) {
    decimals = 4;
  } else if (x < 0.01) {
    decimals = 3;
  } else if (x < 0.1) {
    decimals = 2;
  } else if (x < 1.0) {
    decimals = 1;
  }
  return FloatToString(x, decimals);
}

// ---------------------------------------------------------------------------
// Text to number. The C library's readers are used with base 10; the program
// never changes the C locale, so "." is the decimal mark.

int StringToInt(const std::string& text) {
  if (text == "0") return 0;
  errno = 0;
  long long value = std::strtoll(text.c_str(), nullptr, 10);
  if (value > INT_MAX) value = INT_MAX;
  if (value < INT_MIN) value = INT_MIN;
  if (value == 0) DebugLogText("ALERT MYLEXICAL FAILED STRINGTOINT", text);
  return static_cast<int>(value);
}

long long StringToLongLong(const std::string& text) {
  if (text == "0") return 0;
  errno = 0;
  const long long value = std::strtoll(text.c_str(), nullptr, 10);
  if (errno == ERANGE || value == 0) {
    DebugLogText("ALERT MYLEXICAL FAILED STRINGTOLONGLONGINT", text);
    return 0;
  }
  return value;
}

float StringToFloat(const std::string& text) {
  if (text == "0") return 0.0f;
  const float value = static_cast<float>(std::strtod(text.c_str(), nullptr));
  if (value == 0.0f) DebugLogText("ALERT MYLEXICAL FAILED STRINGTOFLOAT", text);
  return value;
}

// ---------------------------------------------------------------------------
// Measuring and cutting

int Utf8Length(const std::string& text) {
  int count = 0;
  for (char byte : text) {
    if (byte == '\0') break;
    if (!IsContinuationByte(static_cast<unsigned char>(byte))) ++count;
  }
  return count;
}

std::string Utf8Prefix(const std::string& text, int n) {
  if (n <= 0) return {};
  int characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!IsContinuationByte(static_cast<unsigned char>(text[i]))) {
      if (characters == n) return text.substr(0, i);
      ++characters;
    }
  }
  return text;
}

std::string TrimTrailingChar(std::string& text, const std::string& chars) {
  if (!chars.empty()) {
    while (!text.empty() && text.back() == chars[0]) text.pop_back();
  }
  return text;
}

std::string TrimBlanks(const std::string& text) {
  constexpr const char* kBlanks = " \t\r\n";
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// ---------------------------------------------------------------------------
// Padding

std::string PadTextToWidthWith(const std::string& left, const std::string& right,
                               const std::string& fill, int width) {
  const int visibleLeft = Utf8Length(left) + WideColumns(left);
  const int visibleRight = Utf8Length(right) - MarkupBytes(right) + WideColumns(right);
  const int k = width - visibleLeft - visibleRight;
  std::string result = left;
  if (k > 0) {
    result.reserve(left.size() + fill.size() * static_cast<std::size_t>(k) + right.size());
    for (int i = 0; i < k; ++i) result += fill;
  }
  result += right;
  return result;
}

std::string PadTextToWidth(const std::string& left, const std::string& right) {
  std::string line = PadTextToWidthWith(left, right, " ", 36);
  // A label that fills its line still keeps a blank before its value: run
  // together they read as one word ("contract30,471.69 mk").
  if (!left.empty() && !right.empty() && line.size() == left.size() + right.size()) line.insert(left.size(), " ");
  return line;
}

std::string NameTag(const std::string& word) { return word + ": "; }

// ---------------------------------------------------------------------------
// Splitting, replacing, searching

std::vector<std::string> SplitString(const std::string& text, const std::string& delimiter) {
  std::vector<std::string> pieces;
  if (delimiter.empty()) {
    if (!text.empty()) pieces.push_back(text);
    return pieces;
  }
  const char mark = delimiter[0];
  std::string piece;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == mark) {
      pieces.push_back(std::move(piece));
      piece.clear();
    } else {
      piece += text[i];
      if (i + 1 == text.size()) pieces.push_back(std::move(piece));
    }
  }
  return pieces;
}

std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to) {
  if (from.empty()) return text;
  std::string result;
  result.reserve(text.size());
  std::size_t start = 0;
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, start)) {
    result.append(text, start, at - start);
    result += to;
    start = at + from.size();
  }
  result.append(text, start, std::string::npos);
  return result;
}

bool ContainsIgnoreCase(const std::string& search, const std::string& text) {
  if (search.empty()) return true;
  std::string lowerSearch = search;
  std::string lowerText = text;
  for (char& c : lowerSearch) c = LowerAscii(c);
  for (char& c : lowerText) c = LowerAscii(c);
  return lowerText.find(lowerSearch) != std::string::npos;
}

std::string RemoveChars(std::string& text, const std::string& chars) {
  std::erase_if(text, [&chars](char c) { return chars.find(c) != std::string::npos; });
  return text;
}

std::string WithoutTabs(std::string text) {
  std::erase(text, '\t');
  return text;
}

// ---------------------------------------------------------------------------
// Wrapping

std::string WrapText(const std::string& text, int width, const std::string& markupDelimiters) {
  if (static_cast<long long>(text.size()) <= width) return text;

  const auto isDelimiter = [&markupDelimiters](char c) {
    return markupDelimiters.find(c) != std::string::npos;
  };
  const std::size_t size = text.size();
  std::string out;
  out.reserve(size + size / 16 + 1);

  long long count = 0;           // visible characters of the current line
  std::size_t lineStart = 0;     // text index where the current line begins
  bool haveBreak = false;        // a blank of the current line to break at
  std::size_t breakAt = 0;       // its index in the text
  std::size_t breakOut = 0;      // and in the output
  std::size_t i = 0;
  while (i < size) {
    const char byte = text[i];
    if (isDelimiter(byte)) {
      // Markup runs to the next delimiter (included) and takes no room.
      std::size_t end = i + 1;
      while (end < size && !isDelimiter(text[end])) ++end;
      end = end < size ? end + 1 : size;
      out.append(text, i, end - i);
      i = end;
      continue;
    }
    if (byte == '\n') {
      out += '\n';
      count = 1;  // the line end counts for the new line
      lineStart = i + 1;
      haveBreak = false;
      ++i;
      continue;
    }
    const bool startsCharacter = !IsContinuationByte(static_cast<unsigned char>(byte));
    if (byte == ' ') {
      haveBreak = true;
      breakAt = i;
      breakOut = out.size();
    }
    // Lines are only broken between characters, never inside one.
    if (startsCharacter && count > width) {
      if (haveBreak && breakAt >= lineStart) {
        // Cut back to the blank, make it the line end, and walk the words
        // after it again on the new line.
        out.resize(breakOut);
        out += '\n';
        count = 1;
        lineStart = breakAt + 1;
        i = breakAt + 1;
        haveBreak = false;
        continue;
      }
      // No blank on this line: break right before this character.
      out += '\n';
      count = 0;
      lineStart = i;
      haveBreak = false;
    }
    out += byte;
    if (startsCharacter) ++count;
    ++i;
  }
  return out;
}

std::vector<std::string> WrapTextToLines(const std::string& text, const std::string& markupDelimiters) {
  const std::string wrapped = WrapText(text, 80, markupDelimiters);
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < wrapped.size()) {
    const std::size_t end = wrapped.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(wrapped.substr(start));
      break;
    }
    lines.push_back(wrapped.substr(start, end + 1 - start));
    start = end + 1;
  }
  return lines;
}

std::string StripColourMarkup(const std::string& text) {
  std::string plain;
  plain.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '^') continue;
    if (c == '@') {
      // A tag runs to the next '@'; a lone '@' goes on its own.
      const std::size_t close = text.find('@', i + 1);
      if (close != std::string::npos) i = close;
      continue;
    }
    if (c == '#') {
      std::size_t end = i + 1;
      while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
      if (end > i + 1 && end < text.size() && text[end] == '#') {
        i = end;
        continue;
      }
    }
    plain.push_back(c);
  }
  return plain;
}
