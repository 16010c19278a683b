/*
 * Converts id-keyed maps to record lists and folds lists into totals. SumObjInfoByID builds on
 * Weighted and FloatMapToObjInfoList, so each entry it returns carries its id's weighted sum as
 * its probability. MergeObjInfoList and SortOnePerID both keep list order among equal entries, so
 * the same input always gives the same output.
 */
#include "business/ObjInfoLists.h"

#include <algorithm>

namespace {

// Amount times probability in single precision: amount 3 at probability 0.5 weighs 1.5.
float Weighted(const ObjInfo& entry) { return static_cast<float>(entry.a_amount) * entry.a_probability; }

}  // namespace

std::vector<ObjInfo> MapToObjInfoList(const std::map<int, int>& values) {
  std::vector<ObjInfo> list;
  list.reserve(values.size());
  for (const auto& [id, value] : values) {
    ObjInfo entry(id);
    entry.a_amount = value;
    list.push_back(entry);
  }
  return list;
}

std::vector<ObjInfo> FloatMapToObjInfoList(const std::map<int, float>& values) {
  std::vector<ObjInfo> list;
  list.reserve(values.size());
  for (const auto& [id, value] : values) {
    ObjInfo entry(id);
    entry.a_probability = value;
    list.push_back(entry);
  }
  return list;
}

std::vector<ObjInfo> SumObjInfoByID(const std::vector<ObjInfo>& list) {
  std::map<int, float> sums;
  // The map joins repeated ids and iterates in key order, so the result is sorted by id with one
  // entry each.
  for (const ObjInfo& entry : list) sums[entry.a_objInfoID] += Weighted(entry);
  return FloatMapToObjInfoList(sums);
}

std::vector<ObjInfo> MergeObjInfoList(const std::vector<ObjInfo>& list) {
  std::vector<ObjInfo> merged;
  for (const ObjInfo& entry : list) {
    // A linear search of the entries kept so far. Entries with one id but different amounts stay
    // separate, each with its own probability.
    const auto same = std::find_if(merged.begin(), merged.end(), [&](const ObjInfo& held) {
      return held.a_objInfoID == entry.a_objInfoID && held.a_amount == entry.a_amount;
    });
    if (same == merged.end()) {
      merged.push_back(entry);
    } else {
      same->a_probability += entry.a_probability;
    }
  }
  return merged;
}

float SumObjInfoWeighted(const std::vector<ObjInfo>& list) {
  float sum = 0.0f;
  for (const ObjInfo& entry : list) sum += Weighted(entry);
  return sum;
}

void SortOnePerID(std::vector<ObjInfo>& list) {
  // Being stable keeps entries with equal ids in list order, which is what lets std::unique keep
  // the first of them.
  std::stable_sort(list.begin(), list.end(),
                   [](const ObjInfo& a, const ObjInfo& b) { return a.a_objInfoID < b.a_objInfoID; });
  list.erase(std::unique(list.begin(), list.end(),
                         [](const ObjInfo& a, const ObjInfo& b) { return a.a_objInfoID == b.a_objInfoID; }),
             list.end());
}
