#pragma once
// Building and reading lists of record references in tests.
#include <utility>
#include <vector>

#include "core/ObjInfo.h"

// A reference to the record with the given probability and amount.
inline ObjInfo WeightedEntry(int id, float probability, long long amount = 1) {
  ObjInfo entry(id);
  entry.a_probability = probability;
  entry.a_amount = amount;
  return entry;
}

// The (record id, probability) of every entry, in order.
inline std::vector<std::pair<int, float>> ProbabilitiesOf(const std::vector<ObjInfo>& list) {
  std::vector<std::pair<int, float>> found;
  for (const ObjInfo& e : list) found.emplace_back(e.a_objInfoID, e.a_probability);
  return found;
}

// The (record id, amount) of every entry, in order.
inline std::vector<std::pair<int, long long>> AmountsOf(const std::vector<ObjInfo>& list) {
  std::vector<std::pair<int, long long>> found;
  for (const ObjInfo& e : list) found.emplace_back(e.a_objInfoID, e.a_amount);
  return found;
}
