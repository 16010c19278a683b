// The economy of a new game with the shipped content: its month-end step
// (growth, industry cycles, the bank, redenomination) with the new month's
// history, and the inflated price that every priced read asks for.
#include <benchmark/benchmark.h>

#include <map>

#include "bench/world_support.h"
#include "core/XMLSheets.h"
#include "finance/EconomyM.h"

namespace {

// The economy as the game set it up, put back every ten game years so the
// month measured stays a month of a young game (prices a hundredfold would
// redenominate, growth could wander off).
struct EconomyState {
  explicit EconomyState(const EconomyM& economy)
      : growth(economy.m_economicGrowth),
        rate(economy.m_reserveInterestRate),
        levels(economy.m_industryPriceLevels),
        growths(economy.m_industryGrowth) {}
  void Restore(EconomyM& economy) const {
    economy.m_economicGrowth = growth;
    economy.m_reserveInterestRate = rate;
    economy.m_industryPriceLevels = levels;
    economy.m_industryGrowth = growths;
  }
  float growth;
  float rate;
  std::map<int, float> levels;
  std::map<int, float> growths;
};

void BM_EconomyMonth(benchmark::State& state) {
  EconomyM& economy = *TheBenchGame().scene->infoGen.a_economyM;
  const EconomyState start(economy);
  int months = 0;
  for (auto _ : state) {
    economy.EndOfMonth();
    economy.RecordMonthlyHistory();
    if (++months % 120 == 0) start.Restore(economy);
  }
  start.Restore(economy);
}
BENCHMARK(BM_EconomyMonth);

// A ware with an industry (policy 5016 too) and the gameplay constants (no
// industry, no policy), read as the game reads them again and again.
void BM_GetInflatedPrice(benchmark::State& state) {
  const InfoGen& bundle = TheBenchGame().scene->infoGen;
  const EconomyM& economy = *bundle.a_economyM;
  const XMLInfo eel = bundle.a_xmlSheets->GetWareInfo(true, ObjInfo(20101));
  const XMLInfo constants = bundle.a_xmlSheets->GetGameplayConstantsInfo();
  for (auto _ : state) {
    benchmark::DoNotOptimize(economy.GetInflatedPrice(eel, -650));
    benchmark::DoNotOptimize(economy.GetInflatedPrice(constants, 100));
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_GetInflatedPrice);

}  // namespace
