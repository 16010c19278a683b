#pragma once
// Small number and list helpers shared by many subsystems.
#include <algorithm>
#include <iterator>
#include <list>
#include <string>
#include <vector>

// 10 to the power n in 32-bit integers: 1 for n <= 0, at most 10^9.
int Pow10(int n);
// The absolute value; the most negative value gives the largest positive one.
long long AbsLongLong(long long value);
// The value truncated to an integer and cut to its first `digits` significant
// digits, the rest zero (12345 with 2 gives 12000). At most 9 digits are cut.
double TruncateToSignificantDigits(int digits, double value);
// The smallest whole number at or above the value once it is rounded to four
// decimals: a count worked out in floating point (0.1f x 20 is 2.0000000298)
// does not gain one for the error in its last bits.
double CeilRounded(double value);

// True when the list holds the value.
template <class List, class Value>
bool Contains(const List& list, const Value& value) {
  return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

// The element at n modulo the length; "" for an empty list. Callers pass a
// random draw as n.
std::string PickFromList(const std::list<std::string>& texts, unsigned n);
std::string PickFromVector(const std::vector<std::string>& texts, unsigned n);

// The entry at n modulo the size in ascending key order; a default record for
// an empty map. Works with any map of record id to data lookup result.
template <class InfoMap>
typename InfoMap::mapped_type PickFromInfoMap(const InfoMap& infos, unsigned n) {
  if (infos.empty()) return typename InfoMap::mapped_type{};
  auto it = infos.begin();
  std::advance(it, n % infos.size());
  return it->second;
}

// The entries, in order, whose a_objInfoID occurs in no element of keys.
template <class ObjInfoList>
ObjInfoList ObjInfosWithoutIDs(const ObjInfoList& keys, const ObjInfoList& entries) {
  ObjInfoList result;
  for (const auto& entry : entries) {
    const bool listed = std::any_of(keys.begin(), keys.end(),
                                    [&entry](const auto& key) { return key.a_objInfoID == entry.a_objInfoID; });
    if (!listed) result.push_back(entry);
  }
  return result;
}

// The entries, in order, whose a_objInfoID occurs in keys.
template <class ObjInfoList>
ObjInfoList ObjInfosWithIDs(const ObjInfoList& keys, const ObjInfoList& entries) {
  ObjInfoList result;
  for (const auto& entry : entries) {
    const bool listed = std::any_of(keys.begin(), keys.end(),
                                    [&entry](const auto& key) { return key.a_objInfoID == entry.a_objInfoID; });
    if (listed) result.push_back(entry);
  }
  return result;
}
