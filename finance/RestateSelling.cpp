// Who owns or occupies a property: selling at the month's offer, letting to
// the tenant who applied, giving a property up, moving the household or its
// business out, fixed items, and the property effects of actions.
#include <algorithm>
#include <cmath>

#include "actions/AutoPlay.h"
#include "business/FirmM.h"
#include "core/CentsMath.h"
#include "core/CheckedMath.h"
#include "core/DebugLog.h"
#include "core/SmallFunctions.h"
#include "core/TextConv.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "finance/MoneyType.h"
#include "finance/PFM.h"
#include "finance/RestateM.h"
#include "people/PeopleM.h"
#include "world/MapM.h"

namespace {

// The fee is booked as a negative amount. For example, 20,000,000 cents paid gives −600,000 cents,
// whatever the sale price.
constexpr double kSaleFeeShare = -0.03;
// A property an action builds is the household's at 90 % of its market value,
// to three significant digits.
constexpr double kBuiltValueShare = 0.9;
constexpr int kBuiltValueDigits = 3;
// With half the usual variance, built floor space ends between 0.835 and 1.125 times the sheet's
// value.
constexpr float kBuiltVarianceScale = 0.5f;

}  // namespace

// ---- Selling and letting ----

void RestateM::SellRestate(int propertyID) {
  if (m_ownedRestates.count(propertyID) == 0) {
    DebugLogInt("WARNING: Sale of a property the household does not own", propertyID);
    PushErrorNote(Text("propertyNotOwned"));
    return;
  }
  // Eviction comes first: it leaves the fixed items in the house and marks it empty, so the house
  // removed below takes the items with it.
  EvictOccupants(propertyID);
  const HouseStack house = GetOwnedRestate(propertyID);
  PushNote(Text("soldProperty", "HOUSEADDRESS", house.houseAddress));
  m_infoGen.View().PlaySound("sfxAwardCoin");
  if (PFM* pfm = m_infoGen.a_pfm) {
    // The taxable amount is the offer price less the price paid. For example, 180,000 less 150,000
    // books 30,000.
    pfm->BookTaxableAmount(SaturatingSub(house.m_offerBuyPrice, house.a_buyPriceCents), kMoneyTypeProperty);
    pfm->AddTransaction(house.m_offerBuyPrice, kMoneyTypeProperty, false, 0, 0);
    // The fees are 3 % of the price once paid, not of the sale price.
    pfm->AddTransaction(TruncateCents(static_cast<double>(house.a_buyPriceCents) * kSaleFeeShare),
                        kMoneyTypePropertyFees, true, 0, 0);
    // Debts secured on this property are repaid after the proceeds are booked.
    pfm->m_debtInvM.RepayDebtsSecuredOn(propertyID);
  }
  // The occupant is already empty, so the household is not moved out a second time here.
  RemoveOwnedRestate(propertyID);
}

void RestateM::RentOutRestate(int propertyID) {
  const auto it = m_ownedRestates.find(propertyID);
  if (it == m_ownedRestates.end()) {
    DebugLogInt("WARNING: Letting a property the household does not own", propertyID);
    PushErrorNote(Text("propertyNotOwned"));
    return;
  }
  // The property stays in the owned map; only its states change.
  it->second.a_houseRentState = 0;
  it->second.a_occupantState = kOccupantTenant;
  PushNote(Text("rentedProperty", "HOUSEADDRESS", it->second.houseAddress));
}

// ---- Leaving ----

void RestateM::RemoveOwnedRestate(int propertyID) { RemovePlayerRestate(m_ownedRestates, propertyID); }

void RestateM::RemoveRentedRestate(int propertyID) { RemovePlayerRestate(m_rentedRestates, propertyID); }

void RestateM::RemovePlayerRestate(std::map<int, HouseStack>& houses, int propertyID) {
  const auto it = houses.find(propertyID);
  // Only a household is moved out here. A business occupant is left as it is.
  if (it != houses.end() && it->second.a_occupantState == kOccupantHousehold) MoveHouseholdOut(propertyID);
  // Erasing by key does nothing when the ID is absent, and the panels are refreshed either way.
  houses.erase(propertyID);
  RefreshPropertyPanels();
  m_infoGen.View().MarkDirty(ViewKind::SelectedPerson);
}

void RestateM::EvictOccupants(int propertyID) {
  // Only the household's own properties are searched.
  HouseStack* house = FindPlayerRestate(propertyID);
  if (!house) {
    DebugLogInt("ERROR: Restate not found", propertyID);
    return;
  }
  if (house->a_occupantState == kOccupantHousehold) {
    MoveHouseholdOut(propertyID);
    PushNote(Text("removePlayerFromProperty", "HOUSEADDRESS", house->houseAddress));
  } else if (house->a_occupantState == kOccupantBusiness) {
    MoveBusinessOut(*house);
  }
}

void RestateM::MoveHouseholdOut(int propertyID) {
  PeopleM* people = m_infoGen.a_peopleM;
  // Automated actions tied to this property are removed before anything else changes.
  if (people && people->m_autoPlay) people->m_autoPlay->RemoveAutoStacksOfRestate(propertyID);
  // Fixed items are left while the property can still be found, and before the home is cleared.
  LeaveFixedAssets(propertyID);
  if (people) people->SetCurrentHome(0);
  // The household was here even if it called another place its home.
  SetOccupantState(propertyID, kOccupantEmpty);
}

void RestateM::MoveBusinessOut(HouseStack& house) {
  FirmM* firms = m_infoGen.a_firmM;
  // Without a firm manager an empty firm is used, and only its name reaches the note.
  const FirmStack firm = firms ? firms->GetFirmByHouse(house.a_propertyID) : FirmStack{};
  if (firms) {
    firms->SetFirmLocation(firm.a_firmID, 0, 0, 0);
    firms->SetFirmOpenState(firm.a_firmID, 0);
  }
  // The house is changed directly, not by ID as on the household path.
  house.a_occupantState = kOccupantEmpty;
  PushNote(Text("removeBusinessFromProperty", "HOUSEADDRESS", house.houseAddress, "BUSINESS", firm.a_firmName));
}

void RestateM::RefreshPropertyPanels() const { m_infoGen.View().MarkDirty(ViewKind::HouseholdProperties); }

// ---- Fixed items ----

void RestateM::LeaveFixedAssets(int propertyID) {
  HouseStack* house = FindPlayerRestate(propertyID);
  PeopleM* people = m_infoGen.a_peopleM;
  // Without a property to hold them the items stay with the household.
  if (!house || !people) return;
  // The loop walks a copy, so items can be erased from the stock while it runs.
  const std::map<int, AssetStack> items = people->m_householdStock.m_assets;
  for (const auto& [id, item] : items) {
    if (!IsFixedAsset(item)) continue;
    // Each item keeps the key it had in the household stock.
    house->m_fixedAssets[id] = item;
    people->m_householdStock.m_assets.erase(id);
  }
}

void RestateM::TakeFixedAssets(int propertyID) {
  HouseStack* house = FindPlayerRestate(propertyID);
  PeopleM* people = m_infoGen.a_peopleM;
  if (!house || !people) return;
  // Items return keyed by their own a_propertyID.
  for (const auto& [id, item] : house->m_fixedAssets) people->m_householdStock.m_assets[item.a_propertyID] = item;
  // Clearing the items stops a second take from adding them again.
  house->m_fixedAssets.clear();
}

void RestateM::GetOccupancyWarnings(std::list<ActionProblem>& problems, const HouseStack& house) const {
  if (house.a_occupantState == kOccupantHousehold) problems.push_back(ActionProblem{Text("playerLivingHere")});
  if (house.a_occupantState == kOccupantBusiness) problems.push_back(ActionProblem{Text("playerBusinessHere")});
}

// ---- Property effects of actions ----

void RestateM::SpawnRestateFromAction(int siteID, const XMLInfo& actionRecord, const std::string& section) {
  if (!m_infoGen.a_mapM) return;
  const MapSites& sites = m_infoGen.a_mapM->m_mapSites;
  const Site site = sites.GetSite(siteID);
  const std::string street = sites.GetSiteLocationName(siteID);
  for (const ObjInfo& entry : ReadObjInfoList(actionRecord, section, "restateSpawn")) {
    HouseStack house;
    CreateRestate(house, site, kHouseTypeOwned, kBuiltVarianceScale, entry, street);
    if (house.a_propertyID == 0) continue;
    // For example, a market value of 123,456 gives 111,110.4, truncated to 111,110 and cut to
    // three significant digits, 111,000.
    const double value = static_cast<double>(GetPrice(house, false, "buyK")) * kBuiltValueShare;
    house.a_buyPriceCents = MoneyFromDouble(TruncateToSignificantDigits(kBuiltValueDigits, std::trunc(value)));
    house.a_houseType = kHouseTypeOwned;
    m_ownedRestates[house.a_propertyID] = house;
    PushNote(Text("propertyConstructed", "HOUSEADDRESS", house.houseAddress));
  }
}

void RestateM::RemoveRestateFromAction(int siteID, const XMLInfo& actionRecord, const std::string& section) {
  for (const ObjInfo& entry : ReadObjInfoList(actionRecord, section, "restateRemove")) {
    // The owned list is fetched again after each removal. The loop stops early when no matching
    // property is left.
    for (long long n = 0; n < entry.a_amount; ++n) {
      const std::vector<HouseStack> owned = GetOwnedRestatesAtSite(siteID);
      const auto found = std::find_if(owned.begin(), owned.end(), [&](const HouseStack& house) {
        return house.a_objInfo.a_objInfoID == entry.a_objInfoID;
      });
      if (found == owned.end()) break;
      // A household living there is moved out. A business is not.
      RemoveOwnedRestate(found->a_propertyID);
    }
  }
}

void RestateM::GetRequiredRestates(std::vector<int>& out, int siteID, const std::vector<ObjInfo>& requirements,
                                   std::list<ActionProblem>& problems) const {
  const std::vector<HouseStack> owned = GetOwnedRestatesAtSite(siteID);
  // Each requirement walks the owned properties afresh: one property may meet
  // two requirements of one action.
  for (const ObjInfo& requirement : requirements) {
    // For example, a requirement of 3 with 2 matching properties puts both IDs in out and reports
    // "x1".
    long long missing = requirement.a_amount;
    for (const HouseStack& house : owned) {
      if (missing <= 0) break;
      if (house.a_objInfo.a_objInfoID != requirement.a_objInfoID) continue;
      out.push_back(house.a_propertyID);
      --missing;
    }
    if (missing > 0) {
      const std::string name = RestateRecord(requirement.a_objInfoID, false).GetName();
      problems.push_back(ActionProblem{PadTextToWidth(Text("noObjectAvailable", "OBJECTNAME", name),
                                                      "x" + LongLongToString(missing))});
    }
  }
}
