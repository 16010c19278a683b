// Property in a new game of the shipped content: the new month's review of
// the household's properties with the market's fresh offers, for Fenholt's
// sites and for ten times as many; and the household's net worth, which
// prices every property it owns.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/world_support.h"
#include "finance/PFM.h"
#include "finance/RestateM.h"
#include "world/MapM.h"

namespace {

// Copies of every site of the city on the same tiles, taken away again at the end.
class ExtraSites {
 public:
  ExtraSites(MapSites& sites, int copies) : m_sites(sites) {
    const std::map<int, Site> city = sites.m_sites;
    for (int n = 0; n < copies; ++n) {
      for (const auto& [id, site] : city) m_added.push_back(sites.CreateSite(site.a_siteIntPos, site.a_siteObjInfoID));
    }
  }
  ~ExtraSites() {
    for (int id : m_added) m_sites.RemoveSite(id);
  }
  ExtraSites(const ExtraSites&) = delete;
  ExtraSites& operator=(const ExtraSites&) = delete;

 private:
  MapSites& m_sites;
  std::vector<int> m_added;
};

// The household owns a few properties, one of them let, so the review has
// empty properties and a tenant to see to.
void OwnSomeProperties(const InfoGen& bundle) {
  RestateM& restate = *bundle.a_restateM;
  if (!restate.m_ownedRestates.empty()) return;
  const Site site = bundle.a_mapM->m_mapSites.m_sites.begin()->second;
  for (int n = 0; n < 3; ++n) {
    HouseStack house;
    restate.CreateRestate(house, site, kHouseTypeOwned, 1.0f, ObjInfo(57101), "Bench Row");
    restate.AddOwnedRestate(house, 3600000);
  }
  auto it = restate.m_ownedRestates.begin();
  (++it)->second.a_occupantState = kOccupantTenant;
  it->second.a_ownedRentOutMonthsRemaining = 1000000;
}

// Arg: how many times the city's sites.
void BM_PropertyReview(benchmark::State& state) {
  const InfoGen& bundle = TheBenchGame().scene->infoGen;
  OwnSomeProperties(bundle);
  const ExtraSites extra(bundle.a_mapM->m_mapSites, static_cast<int>(state.range(0)) - 1);
  RestateM& restate = *bundle.a_restateM;
  for (auto _ : state) restate.ReviewPlayerRestates();
  state.counters["offers"] =
      static_cast<double>(restate.m_restatesForRent.size() + restate.m_restatesForSale.size());
  state.counters["sites"] = static_cast<double>(bundle.a_mapM->m_mapSites.m_sites.size());
}
BENCHMARK(BM_PropertyReview)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

void BM_GetNetWorth(benchmark::State& state) {
  const InfoGen& bundle = TheBenchGame().scene->infoGen;
  OwnSomeProperties(bundle);
  const PFM& pfm = *bundle.a_pfm;
  for (auto _ : state) benchmark::DoNotOptimize(pfm.GetNetWorth());
}
BENCHMARK(BM_GetNetWorth)->Unit(benchmark::kMicrosecond);

}  // namespace
