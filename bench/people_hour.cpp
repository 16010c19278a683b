// A person's hourly step: statuses, need decay, the front action and the
// automatic choice; and the preference weights the automatic choice asks for.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/world_support.h"
#include "people/PeopleM.h"
#include "people/Person.h"

namespace {

std::shared_ptr<Person> FirstMember() {
  PeopleM& people = *TheBenchGame().scene->infoGen.a_peopleM;
  return people.GetPerson(people.m_personIDs.front());
}

void BM_PersonHour(benchmark::State& state) {
  const auto person = FirstMember();
  for (auto _ : state) {
    // Keep the needs off their floor, where every hour would spill over.
    if (person->m_needs.m_needs.at(1101) < 100.0f) {
      for (auto& [need, value] : person->m_needs.m_needs) value = 750.0f;
    }
    person->UpdateVGO();
  }
}
BENCHMARK(BM_PersonHour);

void BM_PreferenceMultipliers(benchmark::State& state) {
  const auto person = FirstMember();
  std::vector<ObjInfo> preferences;
  for (int id : {10005, 10010, 10020, 10030, 10040, 10050, 10060, 10090}) preferences.emplace_back(id);
  for (auto _ : state) benchmark::DoNotOptimize(person->GetPreferenceMultipliers(preferences));
}
BENCHMARK(BM_PreferenceMultipliers);

}  // namespace
