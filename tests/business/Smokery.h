#pragma once
// A working smokery founded in a running game: an owned shed, a kiln,
// storage crates, a store of eel and alder wood, and staff. Of the rules
// alone, for the tests of the rules and of the view alike.
#include "business/FirmM.h"
#include "finance/HouseStack.h"
#include "finance/PFM.h"
#include "finance/RestateM.h"
#include "people/RelationM.h"
#include "world/Counter.h"
#include "world/InfoGen.h"
#include "world/MapM.h"

namespace firm_test {

constexpr int kSmokery = 32001;
constexpr int kSmoker = 30002;
constexpr int kKiln = 20401;
constexpr int kCrates = 20409;
constexpr int kEel = 20501;
constexpr int kAlder = 20504;

// A smokery in an owned shed with a kiln, crates and a store of eel and
// alder wood, open, with the staff given, in the game of the bundle. Given a
// site of the map, the shed stands there and the firm works from it.
inline FirmStack& FoundSmokeryIn(const InfoGen& bundle, int staffCount, int siteID = 0) {
  PFM& finance = *bundle.a_pfm;
  FirmM& firms = *bundle.a_firmM;
  HouseStack shed;
  shed.a_propertyID = finance.GetNextValidFinID();
  shed.a_objInfo = ObjInfo(57201);
  shed.a_occupantState = kOccupantBusiness;
  shed.houseAddress = "2 Eel Quay";
  // Room for the year's store of eel and wood: stock beyond the floorspace draws burglars.
  shed.a_houseFloorspace = 20000.0f;
  shed.a_siteID = siteID;
  bundle.a_restateM->AddOwnedRestate(shed, 500000);
  FirmStack prepared;
  prepared.a_businessObjInfoID = kSmokery;
  prepared.a_houseStackID = shed.a_propertyID;
  prepared.m_defaultJob = kSmoker;
  const int id = firms.CreateFirm(prepared).a_firmID;
  if (siteID != 0) {
    firms.SetFirmLocation(id, siteID, bundle.a_mapM->m_mapSites.GetSite(siteID).a_siteIntPos, shed.a_propertyID);
  }
  for (int ware : {kKiln, kCrates}) {
    AssetStack asset;
    asset.a_objInfo = ObjInfo(ware);
    asset.a_propertyID = finance.GetNextValidFinID();
    firms.AddAssetToFirm(id, asset);
  }
  for (int ware : {kEel, kAlder}) {
    AssetStack store;
    store.a_objInfo = ObjInfo(ware);
    store.a_propertyID = finance.GetNextValidFinID();
    store.a_assetAmt = 100000;
    firms.AddInventoryToFirm(id, store);
  }
  for (int n = 0; n < staffCount; ++n) {
    StaffStack member;
    member.a_charID = finance.GetNextValidFinID();
    member.a_name = {"Wil", "Marsh"};
    member.a_firmID = id;
    member.a_staffJobObjInfoID = kSmoker;
    member.a_staffWage = 150000;
    member.a_staffWageRequest = 150000;
    member.a_staffBaseHours = 160;
    member.a_staffHours = 160;
    member.a_staffStartMonth = bundle.a_counter->GetTotalMonth();
    bundle.a_relationM->m_staff[id].push_back(member);
  }
  firms.SetFirmOpenState(id, 1);
  firms.RefreshFirmAssets(id);
  return firms.m_firms.at(id);
}

}  // namespace firm_test
