#pragma once
// The program's version file ("data/version.txt": line 1 the version with four
// decimals, line 2 the debug flag) and the currency lines of
// "data/currency.txt". A save's own "version.txt" is read by the save folders.
#include <string>

inline constexpr const char* kVersionPath = "data/version.txt";
// Rebuilt by every build of the data store from the currencyBase files.
inline constexpr const char* kCurrencyPath = "data/currency.txt";

// The first line of "data/version.txt" as a number; 0 when missing or empty.
float ReadGameVersion();
// Whether the second line of "data/version.txt" is a number other than 0.
bool ReadDebugFlag();
// "v", the first four characters of the version with four decimals, ".", the
// next two: 0.9215 gives "v0.92.15".
std::string VersionToText(float version);

// Versions carry four decimals. Compare them by their whole ten-thousandths so
// that float rounding can never misorder two versions: -1, 0 or 1.
long long VersionKey(float version);
int CompareVersions(float a, float b);

// The last line of "data/currency.txt" that begins with the two-letter code
// (comment lines begin with "#") sets the outputs from its last four
// comma-separated fields: symbol, rate, decimals, direction (-1 symbol before
// the number, 1 after). Lines with fewer fields are skipped; without a match
// the outputs keep their values.
void ReadCurrency(const std::string& code, int& direction, int& decimals, double& rate, std::string& symbol);
