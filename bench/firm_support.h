/*
 * Builds the firm with the game's own managers, taking every ID from the household's finance
 * counter, and returns the new firm's ID.
 */
#pragma once
// A working smokery for the benchmarks: its own shed with a kiln, crates, a
// store of eel and alder wood, and two smokers, open.
#include "business/FirmM.h"
#include "finance/HouseStack.h"
#include "finance/PFM.h"
#include "finance/RestateM.h"
#include "people/RelationM.h"
#include "world/InfoGen.h"

inline constexpr int kBenchSmokery = 32001;
inline constexpr int kBenchSmoker = 30002;

inline int FoundBenchSmokery(const InfoGen& bundle) {
  FirmM& firms = *bundle.a_firmM;
  PFM& finance = *bundle.a_pfm;
  HouseStack shed;
  shed.a_propertyID = finance.GetNextValidFinID();
  shed.a_objInfo = ObjInfo(57201);
  // The shed goes into the owned property before CreateFirm, because the firm is set up on that
  // property's ID.
  bundle.a_restateM->AddOwnedRestate(shed, 500000);
  FirmStack prepared;
  prepared.a_businessObjInfoID = kBenchSmokery;
  prepared.a_houseStackID = shed.a_propertyID;
  prepared.m_defaultJob = kBenchSmoker;
  const int id = firms.CreateFirm(prepared).a_firmID;
  // Two assets are added with no amount, then two stores of 1,000,000 each.
  for (int ware : {20401, 20409}) {
    AssetStack asset;
    asset.a_objInfo = ObjInfo(ware);
    asset.a_propertyID = finance.GetNextValidFinID();
    firms.AddAssetToFirm(id, asset);
  }
  for (int ware : {20501, 20504}) {
    AssetStack store;
    store.a_objInfo = ObjInfo(ware);
    store.a_propertyID = finance.GetNextValidFinID();
    store.a_assetAmt = 1000000;
    firms.AddInventoryToFirm(id, store);
  }
  // Two staff on the smoker job, at wage 150000 with 160 base and current hours, go under the
  // firm's ID in the relation manager's staff table.
  for (int k = 0; k < 2; ++k) {
    StaffStack member;
    member.a_charID = finance.GetNextValidFinID();
    member.a_firmID = id;
    member.a_staffJobObjInfoID = kBenchSmoker;
    member.a_staffWage = 150000;
    member.a_staffBaseHours = 160;
    member.a_staffHours = 160;
    bundle.a_relationM->m_staff[id].push_back(member);
  }
  // Opening and refreshing the assets come last, once all assets, stores and staff are in place.
  firms.SetFirmOpenState(id, 1);
  firms.RefreshFirmAssets(id);
  return id;
}
