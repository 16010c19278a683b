// Booking money: one transfer of the household through every book it
// reaches (cash, statement, taxable, log and coin note), the same for a
// firm's money, and one amount into a book.
#include <benchmark/benchmark.h>

#include "bench/world_support.h"
#include "business/FirmM.h"
#include "finance/IncomeSt.h"
#include "finance/PFM.h"

namespace {

void BM_AddTransaction(benchmark::State& state) {
  const InfoGen& bundle = TheBenchGame().scene->infoGen;
  PFM& pfm = *bundle.a_pfm;
  const int firmID = static_cast<int>(state.range(0));
  if (firmID > 0) bundle.a_firmM->m_firms[firmID].a_firmID = firmID;
  long long amount = 1;
  for (auto _ : state) {
    // Income and payment by turns, so the cash stays put.
    pfm.AddTransaction(amount % 2 ? 4500 : -4500, 2151, true, firmID, 0);
    ++amount;
  }
  bundle.a_firmM->m_firms.erase(firmID);
}
BENCHMARK(BM_AddTransaction)->Arg(0)->Arg(7001);

void BM_IncomeBookAdd(benchmark::State& state) {
  IncomeSt book;
  int month = 0;
  for (auto _ : state) {
    book.AddIncome(2041 + (month % 20), month / 50, 12.75);
    ++month;
  }
}
BENCHMARK(BM_IncomeBookAdd);

}  // namespace
