#pragma once
// The items of a household, person or firm.
//
// TODO(business): stolen items, usage, decay and the stock rules.
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "business/AssetStack.h"

class RandUnit;
class XMLSheets;

// A quest event raised by a stock's items: its name and up to five integers.
struct TagEvent {
  std::string a_eventName;
  int a_values[5] = {};
};

struct Stockpile {
  // The asset under its id, a default asset (id 0) when there is none.
  AssetStack GetAsset(int propertyID) const {
    const auto it = m_assets.find(propertyID);
    return it == m_assets.end() ? AssetStack{} : it->second;
  }
  // Stolen items may come back to their owner.
  // TODO(business): theft and recovery; nothing is stolen yet.
  void RecoverStolen(const std::string& /*ownerName*/, RandUnit* /*stream*/, const XMLSheets* /*sheets*/) {}
  // The quest events of the items' tags.
  // TODO(business): the tag totals of the items; none yet.
  std::vector<TagEvent> GetTagTotals() const { return {}; }

  std::map<int, AssetStack> m_assets;     // by a_propertyID
  std::map<int, AssetStack> m_inventory;  // by a_propertyID
  std::map<int, float> m_usage;           // tag id -> usage of the month
};
