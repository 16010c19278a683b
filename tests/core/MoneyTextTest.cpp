/*
 * Checks the text helpers for money and indicator numbers. FormatMoneyText turns an integer count
 * of smallest units into grouped text with a decimal point, optional K or M abbreviation, and a
 * currency symbol placed before or after the figure. ConvertMoney scales amounts by a rate and a
 * denomination. GameData::FormatMoney and FormatMoneyInCurrency route amounts through the currency
 * lines read from data/currency.txt. The sign, colour-tag and symbol-run helpers build tagged
 * indicator text, and the debug test shows they read the OptionsData given to SetIndicatorOptions
 * at each call.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "core/MoneyText.h"
#include "core/OptionsData.h"
#include "core/TextConv.h"
#include "core/VersionFiles.h"
#include "tests/core/LogCapture.h"
#include "world/GameData.h"

namespace {

class MoneyTextTest : public LogCaptureTest {};

// One FormatMoneyText case: the amount in smallest units, whether to abbreviate, and the exact
// text expected.
struct MoneyCase {
  long long value;
  bool abbreviate;
  std::string text;
};

TEST(MoneyText, DollarsWithTwoDecimalsSymbolBefore) {
  // Decimals 2 and direction -1 put "$" before the figure, with any minus ahead of it.
  // Abbreviation starts at 100,000 whole units and truncates: 12345678 is 123,456.78, giving
  // "$123K". From a billion whole units it switches to M: 123456789012 is 1,234,567,890.12, giving
  // "$1,234M". Both LLONG_MAX and LLONG_MIN print in full.
  const MoneyCase cases[] = {
      {12345, false, "$123.45"},
      {5, false, "$0.05"},
      {-5, false, "-$0.05"},
      {0, false, "$0.00"},
      {100000000, false, "$1,000,000.00"},
      {9999999, true, "$99,999.99"},
      {10000000, true, "$100K"},
      {12345678, true, "$123K"},
      {99999999999, true, "$999,999K"},
      {100000000000, true, "$1,000M"},
      {123456789012, true, "$1,234M"},
      {-12345678, true, "-$123K"},
      {0, true, "$0.00"},
      {LLONG_MAX, false, "$92,233,720,368,547,758.07"},
      {LLONG_MIN, false, "-$92,233,720,368,547,758.08"},
      {LLONG_MIN, true, "-$92,233,720,368M"},
  };
  for (const MoneyCase& c : cases) {
    EXPECT_EQ(FormatMoneyText(c.value, 2, c.abbreviate, "$", -1), c.text)
        << c.value << (c.abbreviate ? " abbreviated" : "");
  }
}

TEST(MoneyText, WholeUnitsSymbolAfter) {
  // With 0 decimals and direction 1 the symbol follows the figure, and its leading blank becomes a
  // no-break space. 123456789 stays in K because it is below a billion.
  const MoneyCase cases[] = {
      {2500, false, "2,500\xC2\xA0kr"},  {99999, true, "99,999\xC2\xA0kr"},    {100000, true, "100K\xC2\xA0kr"},
      {-2500, false, "-2,500\xC2\xA0kr"}, {1234567890, true, "1,234M\xC2\xA0kr"}, {123456789, true, "123,456K\xC2\xA0kr"},
  };
  for (const MoneyCase& c : cases) {
    EXPECT_EQ(FormatMoneyText(c.value, 0, c.abbreviate, " kr", 1), c.text) << c.value;
  }
}

TEST(MoneyText, DecimalsDirectionAndSymbolEdges) {
  // An empty symbol leaves the bare number; 3 decimals put the point three digits from the right,
  // so 12345 reads 12.345.
  EXPECT_EQ(FormatMoneyText(12345, 3, false, "", -1), "12.345");
  EXPECT_EQ(FormatMoneyText(12345, 2, false, "", 1), "123.45");
  EXPECT_EQ(FormatMoneyText(2500, -1, false, "$", -1), "$2,500");  // no negative decimals
  // Leading zeros fill out all 18 decimals, so 7 becomes 0. followed by seventeen zeros and a 7.
  EXPECT_EQ(FormatMoneyText(7, 18, false, "", 1), "0.000000000000000007");
  // Only directions -1 and 1 place a symbol; 0 and 2 both give empty text.
  EXPECT_EQ(FormatMoneyText(12345, 2, false, "$", 0), "");
  EXPECT_EQ(FormatMoneyText(12345, 2, false, "$", 2), "");
}

TEST(MoneyText, GroupThousands) {
  const std::pair<std::string, std::string> cases[] = {
      {"1234567", "1,234,567"}, {"123", "123"}, {"1234", "1,234"}, {"123456", "123,456"}, {"", ""}, {"0", "0"},
  };
  // Commas go in every three digits from the right; strings of three or fewer digits, and the
  // empty string, come back unchanged.
  for (const auto& [digits, grouped] : cases) EXPECT_EQ(GroupThousands(digits), grouped) << digits;
}

// A floorspace of ten thousand reads "10,007.00", as money does, not "10007.00".
TEST(MoneyText, GroupedNumberTextGroupsTheWholePartOnly) {
  struct Case {
    double value;
    int decimals;
    std::string text;
  };
  const Case cases[] = {{10007.0, 2, "10,007.00"}, {20000.0, 2, "20,000.00"}, {999.5, 2, "999.50"},
                        {-1234567.25, 2, "-1,234,567.25"}, {1234.0, 0, "1,234"}, {0.0, 2, "0.00"},
                        {-0.5, 1, "-0.5"}};
  // The sign stays in front and only the whole part is grouped: -1234567.25 reads "-1,234,567.25".
  for (const Case& c : cases) EXPECT_EQ(GroupedNumberText(c.value, c.decimals), c.text) << c.value;
  // NaN is not grouped; the result is the same text FloatToString gives for it.
  EXPECT_EQ(GroupedNumberText(std::nan(""), 2), FloatToString(std::nan(""), 2));
}

TEST(MoneyText, ConvertMoneyRoundsHalfAwayFromZeroAndGuards) {
  // The value is multiplied by the rate, divided by the denomination and rounded half away from
  // zero: 3 × 1.5 = 4.5 becomes 5, and -4.5 becomes -5.
  EXPECT_EQ(ConvertMoney(3, 1.5, 1), 5);
  EXPECT_EQ(ConvertMoney(-3, 1.5, 1), -5);
  EXPECT_EQ(ConvertMoney(123456789, 1.0, 1000), 123457);
  // This value is 2^53 + 1, which a double cannot hold exactly.
  EXPECT_EQ(ConvertMoney(9007199254740993LL, 1.0, 1), 9007199254740993LL);  // exact without conversion
  EXPECT_EQ(ConvertMoney(500, 1.0, 0), 500);                                  // a denomination of 0 counts as 1
  // A product past the long long range clamps to LLONG_MAX or LLONG_MIN.
  EXPECT_EQ(ConvertMoney(LLONG_MAX, 10.0, 1), LLONG_MAX);
  EXPECT_EQ(ConvertMoney(LLONG_MIN, 10.0, 1), LLONG_MIN);
}

// The rate and denomination are applied before formatting. The second argument shows the symbol
// and the third abbreviates. 3 × 1.5 = 4.5 rounds to 5, giving $0.05, and 123456789 / 1000 rounds
// to 123457, giving $1,234.57.
TEST_F(MoneyTextTest, GameDataFormatMoneyUsesTheGameCurrency) {
  GameData data;
  data.m_currencyRate = 1.5;
  EXPECT_EQ(data.FormatMoney(3, true, false), "$0.05");
  EXPECT_EQ(data.FormatMoney(3, false, false), "0.05");
  data.m_currencyRate = 1.0;
  data.a_denomination = 1000;
  EXPECT_EQ(data.FormatMoney(123456789, true, false), "$1,234.57");

  // The fields are read as code, name, symbol, rate, decimals and direction.
  WriteTextFile("data/currency.txt", "SE,Swedish Krona, kr,1,2,1\n");
  data.a_denomination = 1;
  data.LoadCurrency("SE");
  EXPECT_EQ(data.FormatMoney(2500, true, false), "25.00\xC2\xA0kr");
  // 1234567890 is 12,345,678.90 whole units, below a billion, so it abbreviates to thousands.
  EXPECT_EQ(data.FormatMoney(-1234567890, true, true), "-12,345K\xC2\xA0kr");
  EXPECT_EQ(data.FormatMoney(2500, false, false), "25.00");
}

TEST_F(MoneyTextTest, FormatMoneyInCurrencyReadsTheCurrencyLine) {
  WriteTextFile("data/currency.txt",
                "US,United States Dollar,$,1,2,-1\n"
                "JP,Japanese Yen,\xC2\xA5,1.5,0,-1\n"
                "SE,Swedish Krona, kr,10,2,1\n");
  // The second argument is a divisor against the line's rate: SE with rate 10 and divisor 10
  // leaves 12345 as it is.
  EXPECT_EQ(FormatMoneyInCurrency(12345, 1, false, "US", true), "$123.45");
  EXPECT_EQ(FormatMoneyInCurrency(12345, 1, false, "JP", true), "\xC2\xA5" "18,518");  // 18517.5 rounds up
  EXPECT_EQ(FormatMoneyInCurrency(12345, 10, false, "SE", true), "123.45\xC2\xA0kr");
  // 12345 × 10 = 123450, which is 1,234.50 whole units. That is under the 100,000 threshold, so
  // abbreviation changes nothing, and no symbol is added.
  EXPECT_EQ(FormatMoneyInCurrency(12345, 1, true, "SE", false), "1,234.50");
  EXPECT_EQ(FormatMoneyInCurrency(12345, 1, false, "ZZ", true), "$123.45");  // unknown: dollars
}

TEST(MoneyText, SignedNumberText) {
  // Mode 1 truncates toward zero and prefixes "+" only for positives: 2.9 gives +2 and -3.7 gives
  // -3.
  EXPECT_EQ(SignedNumberText(1, 2.9f, 0), "+2");
  EXPECT_EQ(SignedNumberText(2, -0.5f, 1), "-0.5");
  EXPECT_EQ(SignedNumberText(2, 1.25f, 2), "+1.25");
  EXPECT_EQ(SignedNumberText(1, -3.7f, 0), "-3");
  EXPECT_EQ(SignedNumberText(1, 0.0f, 0), "0");
  // Mode 3 gives only the sign: "+" for a positive value and empty text for a negative one.
  EXPECT_EQ(SignedNumberText(3, 5.0f, 0), "+");
  EXPECT_EQ(SignedNumberText(3, -5.0f, 0), "");
  // An out-of-range float clamps to INT_MAX.
  EXPECT_EQ(SignedNumberText(1, 1e12f, 0), "+2147483647");
}

TEST(MoneyText, ColourTagsForValue) {
  using Tags = std::pair<std::string, std::string>;
  // Direction 0 gives no tags. Direction 1 colours positive values blue and negative ones red,
  // direction -1 swaps the two, and zero is grey either way.
  EXPECT_EQ(GetColourTagsForValue(0, 5.0), Tags("", ""));
  EXPECT_EQ(GetColourTagsForValue(1, 5.0), Tags("@BLUE@", "@@"));
  EXPECT_EQ(GetColourTagsForValue(2, -5.0), Tags("@RED@", "@@"));
  EXPECT_EQ(GetColourTagsForValue(1, 0.0), Tags("@GREY@", "@@"));
  EXPECT_EQ(GetColourTagsForValue(-1, 5.0), Tags("@RED@", "@@"));
  EXPECT_EQ(GetColourTagsForValue(-1, -5.0), Tags("@BLUE@", "@@"));
  EXPECT_EQ(GetColourTagsForValue(-1, 0.0), Tags("@GREY@", "@@"));
}

TEST(MoneyText, SignSymbolsText) {
  const struct {
    int direction;
    float value;
    const char* text;
  } cases[] = {
      {1, 2.2f, "@BLUE@+++@@"}, {-1, 0.4f, "@RED@+@@"}, {1, -1.0f, "@RED@-@@"}, {1, 0.0f, "@GREY@o@@"},
      {0, -2.5f, "---"},        {0, 0.0f, "@GREY@o@@"}, {-1, -3.0f, "@BLUE@---@@"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SignSymbolsText(c.direction, c.value), c.text) << c.direction << " " << c.value;
  }
  // Out-of-scale values from data stay a readable run.
  EXPECT_EQ(SignSymbolsText(0, 1e9f), std::string(100, '+'));
  // Counts worked out in float: the error of their last bits starts no unit.
  EXPECT_EQ(SignSymbolsText(0, 0.1f * 20.0f), "++");
  EXPECT_EQ(SignSymbolsText(1, (1.1f - 1.0f) * 10.0f), "@BLUE@+@@");
  EXPECT_EQ(SignSymbolsText(1, 0.05f * 100.0f), "@BLUE@+++++@@");
  EXPECT_EQ(SignSymbolsText(1, 1e-7f), "@GREY@o@@");
}

TEST(MoneyText, SignedColouredNumberText) {
  EXPECT_EQ(SignedColouredNumberText(-12), "@RED@-12@@");
  EXPECT_EQ(SignedColouredNumberText(7), "@BLUE@+7@@");
  EXPECT_EQ(SignedColouredNumberText(0), "@GREY@0@@");
  // The value 2^53 + 1 keeps every digit, so it is printed from the integer.
  EXPECT_EQ(SignedColouredNumberText(9007199254740993LL), "@BLUE@+9007199254740993@@");
}

TEST(MoneyText, DebugDisplayShowsPlainNumbers) {
  OptionsData options;
  // The helpers keep this pointer and read a_isDebug at each call. With debug on they print the
  // raw value to three decimals with no tags.
  SetIndicatorOptions(&options);
  EXPECT_EQ(SignSymbolsText(1, 2.2f), "@BLUE@+++@@");
  options.a_isDebug = true;  // toggled during play: the texts follow at once
  EXPECT_EQ(SignSymbolsText(1, 2.2f), "2.200");
  EXPECT_EQ(SignSymbolsText(1, 0.0f), "0.000");
  EXPECT_EQ(SignedColouredNumberText(-12), "-12.000");
  // Clearing the pointer before the local options goes away keeps later tests from reading it.
  SetIndicatorOptions(nullptr);
  EXPECT_EQ(SignedColouredNumberText(-12), "@RED@-12@@");
}

}  // namespace

TEST(MoneyText, AFigureAndItsUnitNeverBreakApart) {
  // The blanks on the figure's side of the symbol become no-break spaces.
  EXPECT_EQ(FormatMoneyText(0, 2, false, " mk", 1), "0.00\xC2\xA0mk");
  EXPECT_EQ(FormatMoneyText(500, 2, false, "kr ", -1), "kr\xC2\xA0" "5.00");
  EXPECT_EQ(FormatMoneyText(500, 2, false, "$", -1), "$5.00");
  // However a text holding it wraps (in lines no narrower than the figure
  // with its unit, "4,000.00 mk"), the unit never begins a line.
  const std::string text = "Credit to spend on it: 0.00 / " + FormatMoneyText(400000, 2, false, " mk", 1);
  // Width 11 is the length of "4,000.00 mk". Every wrapped line is checked, and rfind with
  // position 0 tests only whether a line starts with "mk".
  for (int width = 11; width <= 44; ++width) {
    for (const std::string& line : SplitString(WrapText(text, width), "\n")) {
      EXPECT_NE(line.rfind("mk", 0), 0u) << "width " << width << ": " << WrapText(text, width);
    }
  }
}
