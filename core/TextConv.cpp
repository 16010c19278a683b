#include "core/TextConv.h"

#include <iomanip>
#include <locale>
#include <sstream>

#include "core/DebugLog.h"

std::string IntToString(int value) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out << value;
  if (!out) {
    DebugLogInt("ALERT MYLEXICAL FAILED INTTOSTRING", value);
    return {};
  }
  return out.str();
}

std::string LongLongToString(long long value) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out << value;
  if (!out) {
    DebugLogLongLong("ALERT MYLEXICAL FAILED LONGLONGINTTOSTRING", value);
    return {};
  }
  return out.str();
}

std::string FloatToString(double value, int decimals) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out << std::fixed << std::setprecision(decimals < 0 ? 0 : decimals) << value;
  return out.str();
}

std::string TrimTrailingChar(std::string& text, const std::string& chars) {
  if (!chars.empty()) {
    while (!text.empty() && text.back() == chars[0]) text.pop_back();
  }
  return text;
}
