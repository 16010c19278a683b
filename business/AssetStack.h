#pragma once
// One owned thing: a single asset with its own condition (a bed, a boat, a
// smoking kiln) or an inventory entry counting units of a ware.
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <cstdint>
#include <map>

#include "core/ArchivePatch.h"
#include "core/ArchiveRange.h"
#include "core/ObjInfo.h"

struct AssetStack {
  ObjInfo a_objInfo;            // its ware; a firm's head entry holds the business record
  int a_assetPersonID = 0;      // the person who owns it; 0 a household or firm item
  int a_siteID = 0;             // the site it stands at, when it stands on the map
  int a_siteIntPos = -1;        // that site's tile, -1 none
  int a_propertyID = 0;         // unique id, and its key in its stockpile
  long long a_buyPriceCents = 0;  // paid for this one item (purchases book negative amounts)
  float a_condition = 1.0f;     // worn out at 0.001 or below
  int a_assetAmt = 1;           // units held (inventory entries)
  bool a_isReportedStolen = false;
  std::map<int, int> m_assetUsers;  // person id -> uses this month by household members

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    const int patch = BindPatch(archive, kPatch);
    archive& make_nvp("a_objInfo", a_objInfo);
    // An item is one of its ware (an inventory entry counts its units in
    // a_assetAmt): the rules make no other amount.
    if constexpr (Archive::is_loading::value) HoldLoadedValue(archive, "a_amount", a_objInfo.a_amount, kOneItem);
    archive& make_nvp("a_siteID", a_siteID);
    BindHeld(archive, "a_siteIntPos", a_siteIntPos, kTileRange);
    archive& make_nvp("a_propertyID", a_propertyID);
    BindHeld(archive, "a_buyPriceCents", a_buyPriceCents, kMoneyRange);
    BindHeld(archive, "a_condition", a_condition, kConditionRange);
    BindHeld(archive, "a_assetAmt", a_assetAmt, kAmountRange);
    archive& make_nvp("a_assetPersonID", a_assetPersonID);
    BindHeldValues(archive, "a_assetIntMap", m_assetUsers, kAmountRange);
    if (patch >= kPatchReportedStolen) archive& make_nvp("a_isReportedStolen", a_isReportedStolen);
  }

  static constexpr SavedRange<std::int64_t> kOneItem{1, 1};
  // An item's condition: new at 1, worn by use and age, mended back to 1;
  // nothing of the rules makes more of it.
  static constexpr SavedRange<float> kConditionRange{0.0f, 1.0f};
  static constexpr int kPatchReportedStolen = 1;  // a_isReportedStolen
  static constexpr int kPatch = kPatchReportedStolen;
};
