/*
 * Reads the program's version and debug flag from the version file, turns a version into display
 * text and into an integer key for ordering, and fills currency settings from the currency file.
 * Every function opens its file anew and keeps no state.
 */
#include "core/VersionFiles.h"

#include <cmath>
#include <vector>

#include "core/DebugLog.h"
#include "core/TextConv.h"

float ReadGameVersion() {
  float first = 0.0f;
  bool haveFirst = false;
  // Every line is parsed but only the first value is kept; a file without lines leaves 0.
  for (const std::string& line : ReadFileLinesKept(kVersionPath, false)) {
    const float value = StringToFloat(line);
    if (!haveFirst) {
      first = value;
      haveFirst = true;
    }
  }
  return first;
}

bool ReadDebugFlag() {
  const std::vector<std::string> lines = ReadFileLines(kVersionPath, false);
  if (lines.size() < 2) return false;
  return StringToFloat(lines[1]) != 0.0f;
}

std::string VersionToText(float version) {
  const std::string digits = FloatToString(version, 4);
  const std::string head = digits.substr(0, 4);
  const std::string tail = digits.size() > 4 ? digits.substr(4, 2) : std::string();
  return "v" + head + "." + tail;
}

// The float is widened to double before scaling, so the product itself is not rounded in float:
// 0.9215f gives 9215.
long long VersionKey(float version) { return std::llround(static_cast<double>(version) * 10000.0); }

int CompareVersions(float a, float b) {
  const long long ka = VersionKey(a);
  const long long kb = VersionKey(b);
  return ka < kb ? -1 : (ka > kb ? 1 : 0);
}

void ReadCurrency(const std::string& code, int& direction, int& decimals, double& rate, std::string& symbol) {
  for (const std::string& line : ReadFileLines(kCurrencyPath, true)) {
    if (line[0] == '#') continue;
    if (line.size() < 2 || code.size() != 2 || line.compare(0, 2, code) != 0) continue;
    const std::vector<std::string> fields = SplitString(line, ",");
    if (fields.size() < 4) continue;  // not a currency line: never read fields that are not there
    const std::size_t n = fields.size();
    // Fields are counted from the end, so for code "AB" the line "AB,Name,$,1.1,2,-1" gives symbol
    // "$", rate 1.1, decimals 2 and direction -1, whatever fields come before them.
    symbol = fields[n - 4];
    rate = StringToFloat(fields[n - 3]);
    decimals = StringToInt(fields[n - 2]);
    direction = StringToInt(fields[n - 1]);
  }
}
