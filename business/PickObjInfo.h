#pragma once
// Picking one entry of a list of record references by a random draw.
#include <vector>

#include "core/ObjInfo.h"

// The element at index modulo the size; a default ObjInfo (id 0) for an empty list.
inline ObjInfo PickObjInfo(const std::vector<ObjInfo>& list, unsigned index) {
  if (list.empty()) return ObjInfo();
  return list[index % list.size()];
}
