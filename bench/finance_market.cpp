// The share market's month-end step with its new month's history: every
// company's earnings, equity and price, bankruptcies and new listings, the
// dividends and the books; with the shipped number of companies and with ten
// times as many. And the market's part of a save, with the companies of a
// long game gone bankrupt (kept for ever).
#include <benchmark/benchmark.h>

#include <boost/archive/text_oarchive.hpp>
#include <iterator>
#include <map>
#include <sstream>
#include <vector>

#include "bench/world_support.h"
#include "finance/MarketM.h"

namespace {

void BM_MarketMonth(benchmark::State& state) {
  MarketM& market = *TheBenchGame().scene->infoGen.a_marketM;
  const MarketM shipped = market;
  std::vector<Masset> types;
  for (const auto& [id, company] : market.m_listedMassets) types.push_back(company);
  const int extra = static_cast<int>(shipped.m_listedMassets.size()) * (static_cast<int>(state.range(0)) - 1);
  for (int i = 0; i < extra && !types.empty(); ++i) {
    Masset created;
    market.CreateMasset(created, types[static_cast<std::size_t>(i) % types.size()].m_companyType, 24);
  }
  // The market as it started, put back every ten game years so the month
  // measured stays a month of a young market.
  const MarketM start = market;
  int months = 0;
  for (auto _ : state) {
    market.EndOfMonth();
    market.RecordMonthlyHistory();
    if (++months % 120 == 0) {
      state.PauseTiming();
      market = start;
      state.ResumeTiming();
    }
  }
  state.counters["companies"] = static_cast<double>(start.m_listedMassets.size());
  market = shipped;
}
BENCHMARK(BM_MarketMonth)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

void BM_SaveMarket(benchmark::State& state) {
  MarketM market = *TheBenchGame().scene->infoGen.a_marketM;
  const std::map<int, Masset> listed = market.m_listedMassets;
  for (int i = 0; i < state.range(0) && !listed.empty(); ++i) {
    Masset gone = std::next(listed.begin(), i % static_cast<int>(listed.size()))->second;
    gone.massetID = 1000000 + i;
    gone.isBankrupt = true;
    market.m_delistedMassets[gone.massetID] = gone;
  }
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::ostringstream out;
    {
      boost::archive::text_oarchive archive(out);
      archive << market;
    }
    bytes = out.str().size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["companies"] = static_cast<double>(market.m_listedMassets.size() + market.m_delistedMassets.size());
  state.counters["save_kb"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_SaveMarket)->Arg(0)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
