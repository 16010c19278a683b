#pragma once
// Money and signed-number texts. Money is int64 cents; "," groups thousands
// and "." marks decimals whatever the currency or language. Indicators are
// coloured with the rich-text tags "@BLUE@", "@RED@", "@GREY@" ... "@@".
#include <string>
#include <utility>

struct OptionsData;

// The money text of a value already in shown units: sign, symbol and number
// (direction -1) or sign, number and symbol (direction 1); any other
// direction gives "". `decimals` digits follow the "."; with `abbreviate`
// a whole part of six to nine digits becomes thousands with "K" and one of
// ten or more digits millions with "M", truncated and without decimals.
std::string FormatMoneyText(long long value, int decimals, bool abbreviate, const std::string& symbol,
                            int direction);
// value * rate / denomination in the given currency of "data/currency.txt"
// ($, 2 decimals, rate 1, symbol before when the code is unknown), rounded
// half away from zero, as FormatMoneyText.
std::string FormatMoneyInCurrency(long long value, long long denomination, bool abbreviate,
                                  const std::string& currencyCode, bool withSymbol);
// Rounds value * rate / denomination half away from zero (a denomination below
// 1 counts as 1; results beyond the 64-bit range are clamped).
long long ConvertMoney(long long value, double rate, long long denomination);
// "," before every group of three digits from the right: "1234567" gives "1,234,567".
std::string GroupThousands(const std::string& digits);
// A figure shown to the player that is not money (floorspace, amounts): the
// value with `decimals` decimals, its whole part grouped by thousands
// ("10,007.00"); a value that is no number reads as FloatToString gives it.
std::string GroupedNumberText(double value, int decimals);

// "+" before a positive value, then type 1: the value truncated to an integer,
// type 2: the value with `decimals` decimals; any other type: the sign alone.
std::string SignedNumberText(int type, float value, int decimals);
// Opening and closing tag: none for direction 0; for direction >= 1 blue above
// 0, red below, grey at 0; for direction < 0 red and blue swapped.
std::pair<std::string, std::string> GetColourTagsForValue(int direction, double value);
// ceil(|value|) "+" or "-" signs (at most 100) in the tags of the direction,
// |value| rounded to four decimals first (0.1f x 20 gives two signs, not
// three); "@GREY@o@@" for 0; in the debug display the value with 3 decimals.
std::string SignSymbolsText(int direction, float value);
// The value with "+" before a positive one in the tags of direction 1,
// "@GREY@0@@" for 0; in the debug display the value with 3 decimals.
std::string SignedColouredNumberText(long long value);

// The indicator texts follow the options' debug switch (a_isDebug) of this
// record; none registered means the normal display. The main menu registers
// its options record (and clears it before deleting the record).
void SetIndicatorOptions(const OptionsData* options);
bool IsDebugDisplay();
