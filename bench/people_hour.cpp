// A person's hourly step: statuses, need decay, the front action and the
// automatic choice; the statuses' hourly effects alone; the household's work
// of the 26th and 28th hours (passive consumption, home services, the wear
// of items); and the preference weights the automatic choice asks for.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/world_support.h"
#include "people/PeopleM.h"
#include "people/Person.h"

namespace {

// Three statuses at a few levels, as a grown-up of a real game carries them.
void GiveStatuses(Experience& experience) {
  experience.m_statuses = {{12301, {3, 3}}, {12401, {2}}, {12701, {1, 1, 1}}};
  experience.Setup();
}

void BM_PersonHour(benchmark::State& state) {
  const auto person = FirstMember();
  GiveStatuses(person->m_experience);
  for (auto _ : state) {
    // Keep the needs off their floor, where every hour would spill over.
    if (person->m_needs.m_needs.at(1101) < 100.0f) {
      for (auto& [need, value] : person->m_needs.m_needs) value = 750.0f;
    }
    person->UpdateVGO();
  }
}
BENCHMARK(BM_PersonHour);

void BM_StatusHour(benchmark::State& state) {
  const auto person = FirstMember();
  GiveStatuses(person->m_experience);
  for (auto _ : state) {
    if (person->m_needs.m_needs.at(1101) < 100.0f) {
      for (auto& [need, value] : person->m_needs.m_needs) value = 750.0f;
    }
    person->m_experience.Update();
  }
}
BENCHMARK(BM_StatusHour);

// The household's items and services on the hours that have them (the bench
// household holds a dozen items, a few each for the members, two services).
void BM_HouseholdItemsAndServices(benchmark::State& state) {
  PeopleM& people = *TheBenchGame().scene->infoGen.a_peopleM;
  HouseholdSnapshot household(people);
  for (auto _ : state) {
    people.ConsumeHouseholdPassive();
    people.m_homeService.UpdateServices();
    people.DecayHouseholdAssets();
    people.DecayPersonAssets();
    people.ConsumePersonPassive();
    state.PauseTiming();
    household.Restore();  // what the services made goes again
    state.ResumeTiming();
  }
}
BENCHMARK(BM_HouseholdItemsAndServices);

void BM_PreferenceMultipliers(benchmark::State& state) {
  const auto person = FirstMember();
  std::vector<ObjInfo> preferences;
  for (int id : {10005, 10010, 10020, 10030, 10040, 10050, 10060, 10090}) preferences.emplace_back(id);
  for (auto _ : state) benchmark::DoNotOptimize(person->GetPreferenceMultipliers(preferences));
}
BENCHMARK(BM_PreferenceMultipliers);

}  // namespace
