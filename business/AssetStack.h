#pragma once
// An owned item or stock entry.
//
// TODO(business): the item's remaining fields and rules.
#include <map>

#include "core/ObjInfo.h"

struct AssetStack {
  ObjInfo a_objInfo;  // its ware
  int a_assetPersonID = 0;
  int a_siteID = 0;
  int a_siteIntPos = -1;
  int a_propertyID = 0;  // unique id and key in its stockpile
  long long a_buyPriceCents = 0;
  float a_condition = 1.0f;
  int a_assetAmt = 1;
  bool a_isReportedStolen = false;
  std::map<int, int> a_usesByPerson;
};
