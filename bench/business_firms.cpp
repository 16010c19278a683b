// The firms' hour for 1, 10 and 100 smokeries with two staff each, one
// firm's month end and its contracts' month, in the bench game of the
// shipped content.
#include <benchmark/benchmark.h>

#include <map>

#include "bench/firm_support.h"
#include "bench/world_support.h"
#include "business/FirmM.h"
#include "finance/HouseStack.h"
#include "finance/PFM.h"
#include "finance/RestateM.h"
#include "people/RelationM.h"
#include "world/Counter.h"

namespace {

// Replaces the bench game's firms by `count` working smokeries.
void FoundSmokeries(const InfoGen& bundle, int count) {
  FirmM& firms = *bundle.a_firmM;
  for (const auto& [id, firm] : firms.m_firms) bundle.a_relationM->m_staff.erase(id);
  firms.m_firms.clear();
  for (int n = 0; n < count; ++n) FoundBenchSmokery(bundle);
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
