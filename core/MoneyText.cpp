#include "core/MoneyText.h"

#include <cmath>
#include <cstdint>

#include "core/OptionsData.h"
#include "core/SmallFunctions.h"
#include "core/TextConv.h"
#include "core/VersionFiles.h"

namespace {

const OptionsData* g_indicatorOptions = nullptr;

constexpr int kMaxDecimals = 18;  // 10^18 still fits 64 bits
constexpr int kMaxSignSymbols = 100;

std::uint64_t PowerOfTen(int n) {
  std::uint64_t result = 1;
  for (int i = 0; i < n; ++i) result *= 10;
  return result;
}

}  // namespace

std::string GroupThousands(const std::string& digits) {
  const std::size_t size = digits.size();
  std::string grouped;
  grouped.reserve(size + size / 3);
  for (std::size_t i = 0; i < size; ++i) {
    if (i != 0 && (size - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

std::string GroupedNumberText(double value, int decimals) {
  const std::string text = FloatToString(value, decimals);
  const std::size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
  std::size_t end = start;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  return text.substr(0, start) + GroupThousands(text.substr(start, end - start)) + text.substr(end);
}

namespace {

// A blank that joins what stands on either side of it into one word: drawn
// as a space, never a place to break a line (U+00A0 in UTF-8).
constexpr const char* kNoBreakSpace = "\xC2\xA0";

// The symbol with the blanks on its number's side (its front when it
// follows the number, its end when it comes first) made no-break spaces.
std::string JoinedToNumber(const std::string& symbol, bool after) {
  // The blanks between the figure and its unit never break a line: "0.00 mk"
  // wraps whole or not at all, wherever it stands in a text.
  std::string joined;
  std::size_t i = 0;
  if (after) {
    for (; i < symbol.size() && symbol[i] == ' '; ++i) joined += kNoBreakSpace;
    return joined + symbol.substr(i);
  }
  std::size_t end = symbol.size();
  while (end > 0 && symbol[end - 1] == ' ') --end;
  joined = symbol.substr(0, end);
  for (i = end; i < symbol.size(); ++i) joined += kNoBreakSpace;
  return joined;
}

}  // namespace

std::string FormatMoneyText(long long value, int decimals, bool abbreviate, const std::string& symbol,
                            int direction) {
  if (direction != -1 && direction != 1) return {};
  const int n = decimals < 0 ? 0 : (decimals > kMaxDecimals ? kMaxDecimals : decimals);
  const bool negative = value < 0;
  // In unsigned arithmetic the most negative value has a magnitude too.
  const std::uint64_t magnitude =
      negative ? std::uint64_t{0} - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  const std::uint64_t unit = PowerOfTen(n);
  const std::uint64_t whole = magnitude / unit;
  const std::uint64_t fraction = magnitude % unit;

  std::string number = GroupThousands(std::to_string(whole));
  if (n != 0) {
    const std::string fractionDigits = std::to_string(fraction);
    number += '.';
    number.append(static_cast<std::size_t>(n) - fractionDigits.size(), '0');
    number += fractionDigits;
  }

  if (abbreviate) {
    const int digitCount = magnitude == 0 ? 0 : static_cast<int>(std::to_string(magnitude).size());
    if (digitCount >= n + 6) {
      std::string digits = number;
      RemoveChars(digits, ",.");
      if (digitCount > n + 9) {
        number = GroupThousands(digits.substr(0, static_cast<std::size_t>(digitCount - (n + 6)))) + "M";
      } else {
        number = GroupThousands(digits.substr(0, static_cast<std::size_t>(digitCount - (n + 3)))) + "K";
      }
    }
  }

  std::string text = negative ? "-" : "";
  if (direction == -1) {
    text += JoinedToNumber(symbol, false);
    text += number;
  } else {
    text += number;
    text += JoinedToNumber(symbol, true);
  }
  return text;
}

long long ConvertMoney(long long value, double rate, long long denomination) {
  if (denomination < 1) denomination = 1;
  if (rate == 1.0 && denomination == 1) return value;  // exact, whatever the size
  const double shown = std::round(static_cast<double>(value) * rate / static_cast<double>(denomination));
  // 2^63 is exactly representable; anything at or beyond it (or NaN) is clamped.
  constexpr double kLimit = 9223372036854775808.0;
  if (!(shown < kLimit)) return shown != shown ? 0 : INT64_MAX;
  if (!(shown >= -kLimit)) return INT64_MIN;
  return static_cast<long long>(shown);
}

std::string FormatMoneyInCurrency(long long value, long long denomination, bool abbreviate,
                                  const std::string& currencyCode, bool withSymbol) {
  int direction = -1;
  int decimals = 2;
  double rate = 1.0;
  std::string symbol = "$";
  ReadCurrency(currencyCode, direction, decimals, rate, symbol);
  return FormatMoneyText(ConvertMoney(value, rate, denomination), decimals, abbreviate,
                         withSymbol ? symbol : std::string(), direction);
}

std::string SignedNumberText(int type, float value, int decimals) {
  std::string text = value > 0.0f ? "+" : "";
  if (type == 1) {
    const double whole = std::trunc(static_cast<double>(value));
    const int clamped = whole >= 2147483647.0 ? INT32_MAX : (whole <= -2147483648.0 ? INT32_MIN : static_cast<int>(whole));
    text += IntToString(clamped);
  } else if (type == 2) {
    text += FloatToString(value, decimals);
  }
  return text;
}

std::pair<std::string, std::string> GetColourTagsForValue(int direction, double value) {
  if (direction == 0) return {};
  const char* better = direction >= 1 ? "@BLUE@" : "@RED@";
  const char* worse = direction >= 1 ? "@RED@" : "@BLUE@";
  if (value > 0) return {better, "@@"};
  if (value < 0) return {worse, "@@"};
  return {"@GREY@", "@@"};
}

std::string SignSymbolsText(int direction, float value) {
  if (IsDebugDisplay()) return FloatToString(value, 3);
  // One sign for each started unit, the unit's last bits of float error not counted.
  double count = CeilRounded(std::fabs(static_cast<double>(value)));
  if (count == 0.0) return "@GREY@o@@";
  if (!(count <= kMaxSignSymbols)) count = kMaxSignSymbols;  // also catches NaN
  const auto [open, close] = GetColourTagsForValue(direction, value);
  return open + std::string(static_cast<std::size_t>(count), value > 0.0f ? '+' : '-') + close;
}

std::string SignedColouredNumberText(long long value) {
  if (IsDebugDisplay()) return FloatToString(static_cast<double>(value), 3);
  if (value == 0) return "@GREY@0@@";
  const auto [open, close] = GetColourTagsForValue(1, static_cast<double>(value));
  return open + (value > 0 ? "+" : "") + LongLongToString(value) + close;
}

void SetIndicatorOptions(const OptionsData* options) { g_indicatorOptions = options; }

bool IsDebugDisplay() { return g_indicatorOptions != nullptr && g_indicatorOptions->a_isDebug; }
