// The real-estate manager's records: lookups, setters, storing what the
// household bought or rented, prices and the worth of what it owns.
#include "finance/RestateM.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>
#include <utility>

#include "core/CheckedMath.h"
#include "core/DebugLog.h"
#include "core/RandGen.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "core/XmlValue.h"
#include "finance/EconomyM.h"
#include "finance/EconomyTypes.h"
#include "finance/PFM.h"
#include "people/NotesM.h"
#include "people/PeopleM.h"
#include "world/GameData.h"

namespace {

// A record's prices are in thousands of cents.
constexpr long long kPriceUnitCents = 1000;
// Fixed items add this share of their value to a month's rent.
constexpr float kFixedAssetRentShare = 1.0f / 240.0f;
// The spread of a varied price: a twenty-fifth of the price.
constexpr long long kPriceVarianceDivisor = 25;
// The far end of a price's draw: eight deviations.
constexpr double kMostPriceDraw = 1.0 + 8.0 / static_cast<double>(kPriceVarianceDivisor);
// The most a policy's effect makes of prices and rents: doubling them (the
// policies of the data stay far inside).
constexpr float kMostPricePolicy = 2.0f;

}  // namespace

// ---- Lookups and setters ----

HouseStack RestateM::GetPlayerRestate(int propertyID) const {
  if (const auto it = m_ownedRestates.find(propertyID); it != m_ownedRestates.end()) return it->second;
  return Find(m_rentedRestates, propertyID);
}

HouseStack* RestateM::FindPlayerRestate(int propertyID) {
  if (auto it = m_ownedRestates.find(propertyID); it != m_ownedRestates.end()) return &it->second;
  if (auto it = m_rentedRestates.find(propertyID); it != m_rentedRestates.end()) return &it->second;
  return nullptr;
}

void RestateM::SetOccupantState(int propertyID, int state) {
  if (HouseStack* house = FindPlayerRestate(propertyID)) house->a_occupantState = state;
}

void RestateM::SetOwnedOccupantState(int propertyID, int state) {
  if (auto it = m_ownedRestates.find(propertyID); it != m_ownedRestates.end()) it->second.a_occupantState = state;
}

void RestateM::SetRentState(int propertyID, int state) {
  if (auto it = m_ownedRestates.find(propertyID); it != m_ownedRestates.end()) it->second.a_houseRentState = state;
}

void RestateM::SetOfferBuyPrice(int propertyID, long long cents) {
  const auto it = m_ownedRestates.find(propertyID);
  if (it != m_ownedRestates.end()) it->second.m_offerBuyPrice = MoneyBounds::Held(cents, Bounds().propertyPrice);
}

void RestateM::SetTenantLease(int propertyID, long long rentCents, int monthsRemaining, int monthsTotal) {
  const auto it = m_ownedRestates.find(propertyID);
  if (it == m_ownedRestates.end()) return;
  it->second.m_currentRentPrice = MoneyBounds::Held(rentCents, Bounds().monthRent);
  it->second.a_ownedRentOutMonthsRemaining = monthsRemaining;
  it->second.a_ownedRentOutMonthsTotal = monthsTotal;
}

void RestateM::SetSaleState(int propertyID, int state) {
  const auto it = m_ownedRestates.find(propertyID);
  if (it == m_ownedRestates.end()) {
    DebugLogInt("ERROR: trying to change sale state but don't own restate", propertyID);
    return;
  }
  it->second.a_houseSaleState = state;
}

void RestateM::AddOwnedRestate(HouseStack house, long long priceCents) {
  house.a_buyPriceCents = MoneyBounds::Held(priceCents, Bounds().propertyPrice);
  house.a_houseType = kHouseTypeOwned;
  house.a_housePlayerOwnedOrRentedMonths = 0;
  m_ownedRestates[house.a_propertyID] = house;
}

void RestateM::AddRentedRestate(HouseStack house, long long rentCents) {
  house.m_currentRentPrice = MoneyBounds::Held(rentCents, Bounds().monthRent);
  house.a_houseType = kHouseTypeRented;
  house.a_housePlayerOwnedOrRentedMonths = 0;
  m_rentedRestates[house.a_propertyID] = house;
}

// ---- Prices and values ----

long long RestateM::GetPrice(const HouseStack& house, bool withVariance, std::string priceKey) const {
  return PriceAtPolicy(house, withVariance, std::move(priceKey), std::nullopt);
}

long long RestateM::GetMostRent(const HouseStack& house) const {
  const long long rent = PriceAtPolicy(house, false, "rentK", kMostPricePolicy);
  return MoneyBounds::Held(MoneyFromDouble(static_cast<double>(rent) * kMostPriceDraw), Bounds().monthRent);
}

long long RestateM::GetMostPrice(const HouseStack& house) const {
  return PriceAtPolicy(house, false, "buyK", kMostPricePolicy);
}

// A buyer offers the varied price, or nine tenths of it: never more.
long long RestateM::GetMostSaleOffer(const HouseStack& house) const {
  return MoneyBounds::Held(MoneyFromDouble(static_cast<double>(GetMostPrice(house)) * kMostPriceDraw),
                           Bounds().propertyPrice);
}

long long RestateM::PriceAtPolicy(const HouseStack& house, bool withVariance, std::string priceKey,
                                  std::optional<float> policyEffect) const {
  const XMLInfo record = RestateRecord(house.a_objInfo.a_objInfoID, true);
  if (priceKey.empty()) {
    if (house.a_houseType == kHouseTypeForRent || house.a_houseType == kHouseTypeRented) priceKey = "rentK";
    if (house.a_houseType == kHouseTypeForSale || house.a_houseType == kHouseTypeOwned) priceKey = "buyK";
  }
  const long long value =
      m_infoGen.a_economyM ? m_infoGen.a_economyM->GetInflatedValue(record, "property", priceKey) : 0;
  // A sheet's value (and a save's price level) may be anything: the price
  // stops at the most money there is rather than overflows.
  const long long base = MoneyTimes(value, kPriceUnitCents);
  float ratio = 1.0f;
  const float recordFloorspace = record.GetFloat("property", "floorspace");
  if (recordFloorspace > 0.0f) ratio = house.a_houseFloorspace / recordFloorspace;
  // Sheets may hold any number: conversions stay defined (NaN is worth nothing).
  long long price = MoneyFromDouble(static_cast<float>(base) * ratio);

  const bool rent = priceKey == "rentK";
  const bool buy = priceKey == "buyK";
  if (rent || buy) {
    const float policy =
        policyEffect ? *policyEffect
                     : (m_infoGen.a_gameData
                            ? m_infoGen.a_gameData->GetPolicyEffect(rent ? kPolicyRents : kPolicyPropertyPrices)
                            : 0.0f);
    price = MoneyFromDouble(static_cast<float>(price) * policy);
    const long long fixed = GetFixedAssetsValue(house);
    if (rent) price = MoneyFromDouble(static_cast<float>(fixed) * kFixedAssetRentShare + static_cast<float>(price));
    if (buy) price = AddMoney(price, fixed);
  }
  if (withVariance) {
    const long long spread = std::llabs(price) / kPriceVarianceDivisor;
    RandUnit* people = Stream(kRandPeople);
    if (people) price = MoneyFromDouble(static_cast<double>(price) + people->RandNormal(0.0, spread));
  }
  // A rent or a price stops at the most a property's rent or price comes to
  // at today's prices, whatever a sheet or a property's floor space gives.
  if (rent) price = MoneyBounds::Held(price, Bounds().monthRent);
  if (buy) price = MoneyBounds::Held(price, Bounds().propertyPrice);
  return price;
}

MoneyBounds RestateM::Bounds() const {
  return m_infoGen.a_economyM ? m_infoGen.a_economyM->GetMoneyBounds() : MoneyBounds{};
}

long long RestateM::GetFixedAssetsValue(const HouseStack& house) const {
  std::map<int, AssetStack> items = house.m_fixedAssets;
  if (house.a_occupantState == kOccupantHousehold && m_infoGen.a_peopleM) {
    for (const auto& [id, item] : m_infoGen.a_peopleM->m_householdStock.m_assets) {
      if (IsFixedAsset(item)) items[id] = item;
    }
  }
  long long value = 0;
  for (const auto& [id, item] : items) {
    value = AddMoney(value, MoneyFromDouble(-static_cast<float>(item.a_buyPriceCents) * item.a_condition));
  }
  return value;
}

long long RestateM::GetPropertyEquity(bool subtractDebts) const {
  const std::map<int, Instrument>* debts = m_infoGen.a_pfm ? &m_infoGen.a_pfm->m_debtInvM.m_debts : nullptr;
  long long equity = 0;
  for (const auto& [id, house] : m_ownedRestates) {
    equity = AddMoney(equity, GetPrice(house, false, "buyK"));
    if (!subtractDebts || !debts) continue;
    // Every debt secured on the property counts against it, each once.
    for (const auto& [debtID, debt] : *debts) {
      const std::vector<int>& secured = debt.m_securedOnIDs;
      if (std::find(secured.begin(), secured.end(), id) != secured.end()) {
        equity = SubMoney(equity, debt.a_instrumentPrinciple);
      }
    }
  }
  return equity;
}

// ---- Services ----

RandUnit* RestateM::Stream(int index) const {
  return m_infoGen.a_randGen ? &m_infoGen.a_randGen->GetStream(index) : nullptr;
}

std::string RestateM::Text(const std::string& key, const std::string& placeholder1, const std::string& value1,
                           const std::string& placeholder2, const std::string& value2) const {
  if (!m_infoGen.a_xmlSheets) return key;
  return m_infoGen.a_xmlSheets->Translate(key, placeholder1, value1, placeholder2, value2);
}

void RestateM::PushNote(const std::string& text) const {
  if (m_infoGen.a_notesM) m_infoGen.a_notesM->PushNote(2, text, "", "");
}

void RestateM::PushErrorNote(const std::string& text) const {
  if (m_infoGen.a_notesM) m_infoGen.a_notesM->PushErrorNote(text);
}

std::string RestateM::FormatMoney(long long cents) const {
  return m_infoGen.a_gameData ? m_infoGen.a_gameData->FormatMoney(cents, true, false) : std::to_string(cents);
}

XMLInfo RestateM::RestateRecord(int recordID, bool warn) const {
  return m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->GetRestateInfo(warn, ObjInfo(recordID)) : XMLInfo{};
}

bool RestateM::IsFixedAsset(const AssetStack& item) const {
  return m_infoGen.a_xmlSheets &&
         m_infoGen.a_xmlSheets->GetWareInfo(false, item.a_objInfo).GetStat("fixedAsset") != 0.0f;
}
