// The property market: the monthly offers drawn from the sites' spawn lists,
// offers made for a search or a site's action, and how one property is made
// from its "restate" record.
#include <algorithm>

#include "business/StackM.h"
#include "core/DebugLog.h"
#include "core/RandGen.h"
#include "core/TextConv.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "core/XmlValue.h"
#include "finance/EconomyM.h"
#include "finance/PFM.h"
#include "finance/RestateM.h"
#include "world/MapM.h"

namespace {

// How far the economy's growth moves the number of offers, and the most it may.
constexpr float kOfferGrowthWeight = 5.0f;
// The lift is kept within plus or minus this value, so the offer chances are scaled by 0.7 at
// least and by 1.3 at most.
constexpr float kOfferGrowthLimit = 0.3f;
// Floor space grows by up to a quarter of the scale, or shrinks by up to a third.
constexpr double kFloorspaceGrowth = 0.25;
// With a variance scale of 1, floor space ends between 0.67 and 1.25 times the sheet's value. For
// example, 100 that grows with a draw of 0.4 becomes 110, and 100 that shrinks with the same draw
// becomes 86.8.
constexpr double kFloorspaceShrink = 0.33;
// House numbers run from 1 to this value, for a non-negative draw.
constexpr int kHouseNumbers = 900;
// The number of fresh numbers tried before an address already in use is kept.
constexpr int kAddressRetries = 5;
// The lease length used when the record gives no "leaseMin" of 1 or more.
constexpr int kDefaultLeaseMonths = 12;
// No lease is longer than a hundred years, whatever a sheet says.
constexpr int kLongestLeaseMonths = 1200;
// An offer made for an action appears with this chance, for sale and for rent.
constexpr float kActionOfferChance = 0.75f;

// Turns one draw into its share of kRandRange, so that it can be compared directly with a chance.
float Fraction(RandUnit& stream) { return static_cast<float>(stream.RandInt()) / static_cast<float>(kRandRange); }

}  // namespace

// ---- The monthly offers ----

void RestateM::SpawnSaleOffers() { SpawnOffers(true); }

// Each wrapper clears and refills only its own market map.
void RestateM::SpawnRentOffers() { SpawnOffers(false); }

// Growth above the neutral rate lowers the chances and growth below raises them. Growth 0.04 over
// neutral gives a lift of 0.2 and a factor of 0.8. Growth 0.1 over gives 0.5, which is clamped to
// 0.3 for a factor of 0.7.
float RestateM::GetOfferEconomyFactor() const {
  const EconomyM* economy = m_infoGen.a_economyM;
  // Without an economy, the offers keep the chances listed in the sheets.
  if (!economy) return 1.0f;
  const float lift = std::clamp(kOfferGrowthWeight * (economy->m_economicGrowth - economy->m_neutralRate),
                                -kOfferGrowthLimit, kOfferGrowthLimit);
  return 1.0f - lift;
}

void RestateM::SpawnOffers(bool forSale) {
  std::map<int, HouseStack>& offers = forSale ? m_restatesForSale : m_restatesForRent;
  // The old month's offers are dropped before the checks below, so a missing sheet, stream or map
  // leaves the market empty.
  offers.clear();
  const XMLSheets* sheets = m_infoGen.a_xmlSheets;
  RandUnit* economy = Stream(kRandEconomy);
  if (!sheets || !economy || !m_infoGen.a_mapM) return;
  const float factor = GetOfferEconomyFactor();
  // The loop walks a copy of the site map, in ascending site ID, so offers made along the way
  // cannot disturb it.
  const std::map<int, Site> sites = m_infoGen.a_mapM->m_mapSites.m_sites;
  for (const auto& [siteID, site] : sites) {
    const XMLInfo siteRecord = sheets->GetSiteInfo(false, ObjInfo(site.a_siteObjInfoID));
    for (const ObjInfo& entry : sheets->GetObjInfoListWithGroups(siteRecord, 0, "spawn", "restate", "restateGroup")) {
      const XMLInfo record = RestateRecord(entry.a_objInfoID, false);
      const ObjInfo action = record.GetObjInfo("special", forSale ? "actionBuy" : "actionRent");
      // A record with no buy or rent action never appears in that market.
      if (action.a_objInfoID == 0) continue;
      // For example, an entry chance of 0.5, an action chance of 0.8 and a factor of 0.9 give
      // 0.36, so the offer appears when the draw's fraction is below 0.36.
      const float chance = entry.a_probability * action.a_probability * factor;
      // Written as a negation, so a NaN chance is skipped as well.
      if (!(chance > Fraction(*economy))) continue;
      // CreateOffer and CreateRentOffer store the offer in the market map themselves, so this
      // local copy is discarded.
      HouseStack offer;
      if (forSale) {
        CreateOffer(offer, site, ObjInfo(entry.a_objInfoID));
      } else {
        CreateRentOffer(offer, site, ObjInfo(entry.a_objInfoID));
      }
    }
  }
}

// ---- One property ----

void RestateM::CreateRestate(HouseStack& out, const Site& site, int houseType, float varianceScale,
                             ObjInfo restateRecord, std::string streetName) {
  const XMLInfo record = RestateRecord(restateRecord.a_objInfoID, true);
  float floorspace = record.GetFloat("property", "floorspace");
  RandUnit* economy = Stream(kRandEconomy);
  // With "noVariance" set, or without an economy stream, floor space stays exactly as the sheet
  // gives it.
  if (record.GetFloat("property", "noVariance") == 0.0f && economy) {
    // Growing or shrinking are equally likely. A second draw sets how far, scaled by
    // varianceScale.
    const bool grows = Fraction(*economy) < 0.5f;
    const double amount = static_cast<double>(Fraction(*economy)) * static_cast<double>(varianceScale);
    const double factor = grows ? 1.0 + amount * kFloorspaceGrowth : 1.0 - amount * kFloorspaceShrink;
    floorspace = static_cast<float>(static_cast<double>(floorspace) * factor);
  }

  HouseStack house;
  house.a_objInfo = ObjInfo(restateRecord.a_objInfoID);
  house.a_houseType = houseType;
  // Without a PFM the ID is 0, and callers that check the ID store nothing.
  house.a_propertyID = m_infoGen.a_pfm ? m_infoGen.a_pfm->GetNextValidFinID() : 0;
  house.a_siteID = site.a_siteID;
  house.a_siteIntPos = site.a_siteIntPos;
  house.a_houseFloorspace = floorspace;
  // The house is not yet in any map, so the address check cannot collide with itself.
  house.houseAddress = MakeAddress(record, streetName);
  // Prices are taken after floor space and address are set. An owned house gets no price here.
  if (houseType == kHouseTypeForRent) house.m_currentRentPrice = GetPrice(house, true, "");
  if (houseType == kHouseTypeForSale) house.a_buyPriceCents = GetPrice(house, true, "");
  // out is written once, at the end, with the whole house.
  out = house;
}

std::string RestateM::MakeAddress(const XMLInfo& record, const std::string& streetName) {
  // A record without an address takes the street name as it stands, with no check for reuse.
  if (record.GetFloat("property", "noAddress") != 0.0f) return streetName;
  RandUnit* economy = Stream(kRandEconomy);
  auto numbered = [&]() {
    // Without a stream every number is 1.
    const int number = (economy ? economy->RandInt() % kHouseNumbers : 0) + 1;
    // An empty street name leaves the number on its own.
    return streetName.empty() ? IntToString(number) : IntToString(number) + " " + streetName;
  };
  std::string address = numbered();
  // Five tries for an address of its own; after that two houses share one.
  for (int retry = 0; retry < kAddressRetries && IsAddressUsed(address); ++retry) {
    DebugLogText("Address already used, trying again", address);
    address = numbered();
  }
  return address;
}

bool RestateM::IsAddressUsed(const std::string& address) const {
  // Addresses must differ across all four maps: offers for sale and for rent, and owned and rented
  // homes.
  for (const auto* houses : {&m_restatesForSale, &m_restatesForRent, &m_ownedRestates, &m_rentedRestates}) {
    for (const auto& [id, house] : *houses) {
      if (house.houseAddress == address) return true;
    }
  }
  return false;
}

void RestateM::CreateOffer(HouseStack& out, const Site& site, ObjInfo restateRecord) {
  // Without a map the street name is empty.
  const std::string street = m_infoGen.a_mapM ? m_infoGen.a_mapM->m_mapSites.GetSiteLocationName(site.a_siteID) : "";
  CreateRestate(out, site, kHouseTypeForSale, 1.0f, restateRecord, street);
  // A house with ID 0 is still returned in out but is never listed.
  if (out.a_propertyID != 0) m_restatesForSale[out.a_propertyID] = out;
}

void RestateM::CreateRentOffer(HouseStack& out, const Site& site, ObjInfo restateRecord) {
  RollLeaseMonths(out, site, restateRecord);
  if (out.a_propertyID != 0) m_restatesForRent[out.a_propertyID] = out;
}

void RestateM::RollLeaseMonths(HouseStack& out, const Site& site, ObjInfo restateRecord) {
  const std::string street = m_infoGen.a_mapM ? m_infoGen.a_mapM->m_mapSites.GetSiteLocationName(site.a_siteID) : "";
  CreateRestate(out, site, kHouseTypeForRent, 1.0f, restateRecord, street);
  // The lease is set after CreateRestate, because CreateRestate overwrites the whole of out.
  out.a_leaseMonthsMax = RollLeaseLength(RestateRecord(restateRecord.a_objInfoID, false));
}

// A multiple of "leaseMin" from leaseMin up to leaseMax - leaseMin; 12 months
// without a minimum.
int RestateM::RollLeaseLength(const XMLInfo& record) {
  // Both values are truncated, then clamped to between 0 and 1200 months.
  const int minimum = std::clamp(TruncateToInt(record.GetFloat("property", "leaseMin")), 0, kLongestLeaseMonths);
  const int maximum = std::clamp(TruncateToInt(record.GetFloat("property", "leaseMax")), 0, kLongestLeaseMonths);
  if (minimum < 1) return kDefaultLeaseMonths;
  // For example, leaseMin 6 and leaseMax 30 give 4 steps, so k is 0 to 3 and the lease is 6, 12,
  // 18 or 24. A leaseMax below twice the minimum gives fewer than 1 step and the minimum itself.
  const int steps = (maximum - minimum) / minimum;
  int k = 0;
  RandUnit* economy = Stream(kRandEconomy);
  if (steps >= 1 && economy) k = economy->RandInt() % steps;
  return minimum * (k + 1);
}

// ---- Offers for actions ----

void RestateM::CreateOfferForAction(int restateRecordID, const Site& site, std::vector<HouseStack>& out) {
  // out is appended to, not cleared, so one record may add none, one or two offers.
  const XMLInfo record = RestateRecord(restateRecordID, true);
  RandUnit* people = Stream(kRandPeople);
  if (!people) return;
  // The chance is drawn only when the action exists, so a missing action leaves the people stream
  // untouched.
  if (record.GetObjInfo("special", "actionBuy").a_objInfoID != 0 && Fraction(*people) < kActionOfferChance) {
    HouseStack offer;
    // CreateOffer also lists the offer in m_restatesForSale, so offers made for actions join the
    // month's market.
    CreateOffer(offer, site, ObjInfo(restateRecordID));
    out.push_back(offer);
  }
  if (record.GetObjInfo("special", "actionRent").a_objInfoID != 0 && Fraction(*people) < kActionOfferChance) {
    HouseStack offer;
    CreateRentOffer(offer, site, ObjInfo(restateRecordID));
    out.push_back(offer);
  }
}

void RestateM::SpawnOffersFromGroup(std::vector<HouseStack>& out, const Site& site) {
  // out holds only this site's new offers.
  out.clear();
  if (!m_infoGen.a_xmlSheets) return;
  const XMLInfo siteRecord = m_infoGen.a_xmlSheets->GetSiteInfo(false, ObjInfo(site.a_siteObjInfoID));
  for (const ObjInfo& entry :
       m_infoGen.a_xmlSheets->GetObjInfoListWithGroups(siteRecord, 0, "spawn", "restate", "restateGroup")) {
    CreateOfferForAction(entry.a_objInfoID, site, out);
  }
}

void RestateM::SearchForRestate(std::vector<HouseStack>& out, int restateRecordID) {
  out.clear();
  if (!m_infoGen.a_stackM) return;
  const std::vector<Site> sites =
      m_infoGen.a_stackM->PickSpawnSites(restateRecordID, "spawn", "restate", "restateGroup");
  for (const Site& site : sites) {
    std::vector<HouseStack> offered = GetSaleOffersAtSite(site.a_siteID);
    const std::vector<HouseStack> forRent = GetRentOffersAtSite(site.a_siteID);
    offered.insert(offered.end(), forRent.begin(), forRent.end());
    // Existing offers for sale and for rent both count: a site that already offers this record
    // gets no new one.
    const bool hasType = std::any_of(offered.begin(), offered.end(), [&](const HouseStack& house) {
      return house.a_objInfo.a_objInfoID == restateRecordID;
    });
    // out gathers only offers made by this search, not the existing ones found above.
    if (!hasType) CreateOfferForAction(restateRecordID, site, out);
  }
  if (out.empty()) {
    PushNote(Text("searchNoPropertyFound", "REALESTATETYPE", RestateRecord(restateRecordID, false).GetName()));
  }
}
