#pragma once
// The items of a household, person or firm.
//
// TODO(business): stolen items, usage, decay and the stock rules.
#include <map>

#include "business/AssetStack.h"

struct Stockpile {
  std::map<int, AssetStack> m_assets;     // by a_propertyID
  std::map<int, AssetStack> m_inventory;  // by a_propertyID
  std::map<int, float> m_usage;           // tag id -> usage of the month
};
