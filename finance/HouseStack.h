#pragma once
// A property: a home or other real estate owned, rented or on offer.
//
// TODO(finance): the property's remaining fields (lease, prices, tenants).
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>
#include <map>
#include <string>

#include "business/AssetStack.h"
#include "save/ArchivePatch.h"

struct HouseStack {
  int a_propertyID = 0;
  int a_objInfoID = 0;  // its "restate" record
  int a_siteID = 0;
  int a_siteIntPos = -1;
  float a_houseFloorspace = 0.0f;
  int a_houseType = 0;  // 2: rented by the household
  int a_housePlayerOwnedOrRentedMonths = 0;
  int a_occupantState = 0;  // 1: the household lives here
  std::string houseAddress;
  long long m_currentRentPrice = 0;

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    const int patch = BindPatch(archive, kPatch);
    // The property as an asset: its id, record, site and tile.
    AssetStack asset;
    asset.a_propertyID = a_propertyID;
    asset.a_objInfo = ObjInfo(a_objInfoID);
    asset.a_siteID = a_siteID;
    asset.a_siteIntPos = a_siteIntPos;
    archive& make_nvp("a_houseAsset", asset);
    if constexpr (Archive::is_loading::value) {
      a_propertyID = asset.a_propertyID;
      a_objInfoID = asset.a_objInfo.a_objInfoID;
      a_siteID = asset.a_siteID;
      a_siteIntPos = asset.a_siteIntPos;
    }
    archive& make_nvp("houseAddress", houseAddress);
    archive& make_nvp("a_occupantState", a_occupantState);
    archive& make_nvp("m_currentRentPrice", m_currentRentPrice);
    // TODO(finance): the lease, offer price, seed, sale and rent states and
    // the rented-out months stand in with their defaults until the property
    // keeps them.
    BindUnkept(archive, "weeksSinceChange", 0);
    BindUnkept(archive, "a_leaseMonthsMax", 0);
    archive& make_nvp("a_housePlayerOwnedOrRentedMonths", a_housePlayerOwnedOrRentedMonths);
    archive& make_nvp("a_houseType", a_houseType);
    BindUnkept(archive, "m_offerBuyPrice", 0LL);
    archive& make_nvp("a_houseFloorspace", a_houseFloorspace);
    BindUnkept(archive, "a_houseSeed", 0);
    BindUnkept(archive, "a_houseSaleState", 0);
    BindUnkept(archive, "a_houseRentState", 0);
    BindUnkept(archive, "a_ownedRentOutMonthsRemaining", 0);
    BindUnkept(archive, "a_ownedRentOutMonthsTotal", 0);
    if (patch >= kPatchFixedAssets) BindUnkept(archive, "m_fixedAssets", std::map<int, AssetStack>{});
  }

  static constexpr int kPatchFixedAssets = 1;  // m_fixedAssets
  static constexpr int kPatch = kPatchFixedAssets;
};
