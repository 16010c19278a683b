// The firms' hour for 1, 10 and 100 smokeries with two staff each, one
// firm's month end and its contracts' month, in the bench game of the
// shipped content.
#include <benchmark/benchmark.h>

#include <map>

#include "bench/world_support.h"
#include "business/FirmM.h"
#include "finance/HouseStack.h"
#include "finance/PFM.h"
#include "finance/RestateM.h"
#include "people/RelationM.h"
#include "world/Counter.h"

namespace {

constexpr int kSmokery = 32001;
constexpr int kSmoker = 30002;

// Replaces the bench game's firms by `count` working smokeries, each in its
// own shed with a kiln, crates, a store of supplies and two smokers.
void FoundSmokeries(const InfoGen& bundle, int count) {
  FirmM& firms = *bundle.a_firmM;
  PFM& finance = *bundle.a_pfm;
  for (const auto& [id, firm] : firms.m_firms) bundle.a_relationM->m_staff.erase(id);
  firms.m_firms.clear();
  for (int n = 0; n < count; ++n) {
    HouseStack shed;
    shed.a_propertyID = finance.GetNextValidFinID();
    shed.a_objInfo = ObjInfo(57201);
    bundle.a_restateM->AddOwnedRestate(shed, 500000);
    FirmStack prepared;
    prepared.a_businessObjInfoID = kSmokery;
    prepared.a_houseStackID = shed.a_propertyID;
    prepared.m_defaultJob = kSmoker;
    const int id = firms.CreateFirm(prepared).a_firmID;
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
    for (int k = 0; k < 2; ++k) {
      StaffStack member;
      member.a_charID = finance.GetNextValidFinID();
      member.a_firmID = id;
      member.a_staffJobObjInfoID = kSmoker;
      member.a_staffWage = 150000;
      member.a_staffBaseHours = 160;
      member.a_staffHours = 160;
      bundle.a_relationM->m_staff[id].push_back(member);
    }
    firms.SetFirmOpenState(id, 1);
    firms.RefreshFirmAssets(id);
  }
}

// One tick of the firms' work at an hour without periodic upkeep; the firms
// and staff go back after each run so that every run works full hours.
void BM_FirmsWorked(benchmark::State& state) {
  const InfoGen& bundle = TheBenchGame().scene->infoGen;
  FoundSmokeries(bundle, static_cast<int>(state.range(0)));
  const std::map<int, FirmStack> firms = bundle.a_firmM->m_firms;
  const auto staff = bundle.a_relationM->m_staff;
  for (auto _ : state) {
    bundle.a_counter->uniCount = 1;
    bundle.a_firmM->Worked();
    state.PauseTiming();
    bundle.a_firmM->m_firms = firms;
    bundle.a_relationM->m_staff = staff;
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FirmsWorked)->Arg(1)->Arg(10)->Arg(100);

// One smokery's month end after a month of work: brand, hours review, stock
// check, settlement and the usage bill.
void BM_FirmEndOfMonth(benchmark::State& state) {
  const InfoGen& bundle = TheBenchGame().scene->infoGen;
  FoundSmokeries(bundle, 1);
  for (int tick = 0; tick < 200; ++tick) {
    bundle.a_counter->uniCount = tick;
    bundle.a_firmM->Worked();
  }
  const FirmStack worked = bundle.a_firmM->m_firms.begin()->second;
  for (auto _ : state) {
    FirmStack& firm = bundle.a_firmM->m_firms.begin()->second;
    firm.EndOfMonth();
    state.PauseTiming();
    firm = worked;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirmEndOfMonth);

// One smokery's contracts over a month turn: the month-end review of its
// active contracts (their hours handed to its jobs again), then the new
// month's offers and milestones.
void BM_FirmContractsMonth(benchmark::State& state) {
  const InfoGen& bundle = TheBenchGame().scene->infoGen;
  FoundSmokeries(bundle, 1);
  FirmStack& founded = bundle.a_firmM->m_firms.begin()->second;
  founded.m_brandAwareness = 1.0f;
  for (int n = 0; n < 5; ++n) {
    founded.GenerateContractOffers();
    bundle.a_firmM->AcceptContract(founded.a_firmID, founded.m_offeredContracts.begin()->second);
  }
  const FirmStack prepared = founded;
  for (auto _ : state) {
    FirmStack& firm = bundle.a_firmM->m_firms.begin()->second;
    firm.MonthlyContracts();
    bundle.a_firmM->NewMonthUpdate();
    state.PauseTiming();
    firm = prepared;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirmContractsMonth);

}  // namespace
