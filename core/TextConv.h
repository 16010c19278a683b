#pragma once
// Number <-> text conversion and small text helpers. Never throws: failures are
// logged with an "ALERT MYLEXICAL FAILED" line and give an empty text or 0.
#include <string>

std::string IntToString(int value);
std::string LongLongToString(long long value);
// Fixed-point text with exactly `decimals` digits after the point.
std::string FloatToString(double value, int decimals);
// Removes every trailing byte equal to chars[0], in place; returns the result.
std::string TrimTrailingChar(std::string& text, const std::string& chars);
