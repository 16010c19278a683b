#pragma once
// Turning maps into record lists and lists into totals.
#include <map>
#include <vector>

#include "core/ObjInfo.h"

// One entry a key, in key order: amount = the value, probability 1.0.
std::vector<ObjInfo> MapToObjInfoList(const std::map<int, int>& values);
// One entry a key, in key order: amount 1, probability = the value.
std::vector<ObjInfo> FloatMapToObjInfoList(const std::map<int, float>& values);
// Amount x probability summed by id, as FloatMapToObjInfoList of the sums.
std::vector<ObjInfo> SumObjInfoByID(const std::vector<ObjInfo>& list);
// In list order; an entry whose id and amount match an earlier one adds its
// probability to that one instead of standing on its own.
std::vector<ObjInfo> MergeObjInfoList(const std::vector<ObjInfo>& list);
// The sum of amount x probability.
float SumObjInfoWeighted(const std::vector<ObjInfo>& list);
// Sorted by id, one entry an id: of several with one id the first in the
// list is kept, so the same data always gives the same list.
void SortOnePerID(std::vector<ObjInfo>& list);
