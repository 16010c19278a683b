// The household's month: floorspace and overcrowding, stock checks, every
// member's month, the usage bill and the home services.
#include <benchmark/benchmark.h>

#include "bench/world_support.h"
#include "people/PeopleM.h"
#include "people/Person.h"

namespace {

void BM_HouseholdMonth(benchmark::State& state) {
  PeopleM& people = *TheBenchGame().scene->infoGen.a_peopleM;
  for (auto _ : state) {
    people.m_issues.clear();  // the month end empties them first
    people.MonthlyHouseholdUpdate();
    state.PauseTiming();
    for (int id : people.m_personIDs) people.GetPerson(id)->m_charStack.a_ageMonths = 300;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_HouseholdMonth);

void BM_WantedFloorspace(benchmark::State& state) {
  PeopleM& people = *TheBenchGame().scene->infoGen.a_peopleM;
  const int first = people.m_personIDs.front();
  for (auto _ : state) benchmark::DoNotOptimize(people.GetFloorspaceShortfall(first));
}
BENCHMARK(BM_WantedFloorspace);

}  // namespace
