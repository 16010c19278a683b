#pragma once
// A property: a home or premises offered for sale or for rent, owned by the
// household or rented by it. Its head is the property as an owned item: its
// "restate" record, the site and tile it stands on, its unique id (the key it
// is stored under everywhere) and the price asked (a sale offer) or paid (an
// owned property).
#include <algorithm>
#include <boost/serialization/base_object.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>
#include <map>
#include <string>

#include "business/AssetStack.h"
#include "core/ArchivePatch.h"
#include "core/ArchiveRange.h"

// What the property is to the household (a_houseType).
inline constexpr int kHouseTypeForRent = 1;
inline constexpr int kHouseTypeRented = 2;
inline constexpr int kHouseTypeForSale = 3;
inline constexpr int kHouseTypeOwned = 4;

// Who lives or works there (a_occupantState).
inline constexpr int kOccupantEmpty = 0;
inline constexpr int kOccupantHousehold = 1;
inline constexpr int kOccupantTenant = 2;
inline constexpr int kOccupantBusiness = 3;

struct HouseStack : AssetStack {
  int a_houseType = 0;
  int a_houseSaleState = 0;  // 1 while the household offers it for sale
  int a_houseRentState = 0;  // 1 while the household looks for a tenant for it
  int a_ownedRentOutMonthsRemaining = 0;  // of the tenant's lease
  int a_ownedRentOutMonthsTotal = 0;
  int a_leaseMonthsMax = 0;  // the lease of a rent offer or a rented home
  int a_housePlayerOwnedOrRentedMonths = 0;  // counted at each month end
  std::string houseAddress;
  int a_occupantState = kOccupantEmpty;
  float a_houseFloorspace = 0.0f;
  int a_houseSeed = 0;
  long long m_offerBuyPrice = 0;     // this month's buyer's offer for an owned property on the market
  long long m_currentRentPrice = 0;  // asked, paid by the household, or paid by its tenant, a month
  int weeksSinceChange = 0;
  std::map<int, AssetStack> m_fixedAssets;  // fixed items left here, by their ids

  // What buying costs on top of the price: 3 % of the price paid.
  long long GetPurchaseFees() const { return static_cast<long long>(static_cast<double>(a_buyPriceCents) * 0.03); }
  // A tenth of a percent of the price paid, times the factor.
  long long GetPropertyTax(float factor) const {
    return static_cast<long long>(static_cast<double>(a_buyPriceCents) * 0.001 * static_cast<double>(factor));
  }
  // One month's rent, and one more for every whole four months of the lease
  // left, at most four months' rent; nothing once the lease has run out.
  long long GetBreakLeaseCost() const {
    const int remaining = a_leaseMonthsMax - a_housePlayerOwnedOrRentedMonths;
    if (remaining < 0) return 0;
    const int months = std::min(remaining / 4, 3) + 1;
    return static_cast<long long>(months) * m_currentRentPrice;
  }
  long long GetOfferBuyPrice() const { return m_offerBuyPrice; }
  long long GetCurrentRentPrice() const { return m_currentRentPrice; }
  void SetCurrentRentPrice(long long cents) { m_currentRentPrice = cents; }

  // The property as an owned item first (the asset part), then its own
  // fields.
  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    const int patch = BindPatch(archive, kPatch);
    archive& make_nvp("a_houseAsset", boost::serialization::base_object<AssetStack>(*this));
    // A property's price is never below 0, where an item's may be.
    if constexpr (Archive::is_loading::value) {
      HoldLoadedValue(archive, "a_buyPriceCents", a_buyPriceCents, kPriceRange);
    }
    archive& make_nvp("houseAddress", houseAddress);
    archive& make_nvp("a_occupantState", a_occupantState);
    BindHeld(archive, "m_currentRentPrice", m_currentRentPrice, kPriceRange);
    BindHeld(archive, "weeksSinceChange", weeksSinceChange, kMonthCountRange);
    BindHeld(archive, "a_leaseMonthsMax", a_leaseMonthsMax, kMonthCountRange);
    BindHeld(archive, "a_housePlayerOwnedOrRentedMonths", a_housePlayerOwnedOrRentedMonths, kMonthCountRange);
    archive& make_nvp("a_houseType", a_houseType);
    BindHeld(archive, "m_offerBuyPrice", m_offerBuyPrice, kPriceRange);
    BindHeld(archive, "a_houseFloorspace", a_houseFloorspace, kFigureRange);
    archive& make_nvp("a_houseSeed", a_houseSeed);
    archive& make_nvp("a_houseSaleState", a_houseSaleState);
    archive& make_nvp("a_houseRentState", a_houseRentState);
    BindHeld(archive, "a_ownedRentOutMonthsRemaining", a_ownedRentOutMonthsRemaining, kMonthCountRange);
    BindHeld(archive, "a_ownedRentOutMonthsTotal", a_ownedRentOutMonthsTotal, kMonthCountRange);
    if (patch >= kPatchFixedAssets) archive& make_nvp("m_fixedAssets", m_fixedAssets);
  }

  static constexpr int kPatchFixedAssets = 1;  // m_fixedAssets
  static constexpr int kPatch = kPatchFixedAssets;
};
