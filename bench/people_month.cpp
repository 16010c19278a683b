// The household's month: floorspace and overcrowding, stock checks, every
// member's month (statuses, potentials, education, birthdays), the usage
// bill and the home services; the relation and staff events before and after
// it; and the monthly status steps of one person.
#include <benchmark/benchmark.h>

#include <list>

#include "bench/world_support.h"
#include "business/StaffStack.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "people/RelationM.h"
#include "world/Counter.h"

namespace {

// Each run is one household month; the members are put back, with the timer paused, so that only
// the month itself is measured.
void BM_HouseholdMonth(benchmark::State& state) {
  PeopleM& people = *TheBenchGame().scene->infoGen.a_peopleM;
  for (auto _ : state) {
    people.m_issues.clear();  // the month end empties them first
    people.MonthlyHouseholdUpdate();
    state.PauseTiming();
    KeepMembersGrownUp(people);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_HouseholdMonth);

void BM_PersonStatusMonth(benchmark::State& state) {
  PeopleM& people = *TheBenchGame().scene->infoGen.a_peopleM;
  Experience& experience = people.GetPerson(people.m_personIDs.front())->m_experience;
  for (auto _ : state) {
    // Every run starts from the same three statuses and four potential ones, so decay and
    // emergence in one run cannot change what the next run measures.
    state.PauseTiming();
    experience.m_statuses = {{12301, {3, 3}}, {12401, {2}}, {12701, {1, 1, 1}}};
    experience.m_potentialStatuses = {{12301, 0.2f}, {12401, 0.1f}, {12701, 0.3f}, {12801, 0.05f}};
    people.m_issues.clear();
    state.ResumeTiming();
    // The potential statuses decay before the monthly step and emerge after it; education and the
    // death chance follow.
    experience.DecayPotentialStatuses();
    experience.MonthlyStatusUpdate();
    experience.EmergePotentialStatuses();
    experience.MonthlyEducation();
    experience.CheckDeathChance();
  }
}
BENCHMARK(BM_PersonStatusMonth);

// Twenty kept characters and a firm of ten staff.
void BM_RelationAndStaffEvents(benchmark::State& state) {
  const InfoGen& bundle = TheBenchGame().scene->infoGen;
  RelationM& relations = *bundle.a_relationM;
  PeopleM& people = *bundle.a_peopleM;
  // Twenty characters, with ids 900000 to 900019, aged 300 to 680 months in steps of 20.
  for (int id = 0; id < 20; ++id) {
    CharStack character;
    character.a_charID = 900000 + id;
    character.a_name = {"Kit", "Marsh"};
    character.a_ageMonths = 300 + id * 20;
    relations.m_charStacks[character.a_charID] = character;
  }
  // Called once all twenty are in the map, so the relations cover every one of them.
  relations.InitPersonRelations();
  // Ten staff of firm 7001, with ids 910000 to 910009, each on the same job, wage and 160 base
  // hours.
  for (int id = 0; id < 10; ++id) {
    StaffStack member;
    member.a_charID = 910000 + id;
    member.a_name = {"Sam", "Eel"};
    member.a_firmID = 7001;
    member.a_staffJobObjInfoID = 30001;
    member.a_staffWage = 200000;
    member.a_staffWageRequest = 200000;
    member.a_staffBaseHours = 160;
    relations.m_staff[7001].push_back(member);
  }
  // A copy taken before timing, so each run starts from the same ten staff whatever the events did
  // to the list.
  const std::list<StaffStack> staff = relations.m_staff[7001];
  for (auto _ : state) {
    people.m_issues.clear();
    relations.MonthlyPersonEvents();
    relations.MonthlyStaffEvents();
    state.PauseTiming();
    relations.m_staff[7001] = staff;
    // Every character goes back to 300 months, so after the first run all twenty share one age.
    for (auto& [id, character] : relations.m_charStacks) character.a_ageMonths = 300;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RelationAndStaffEvents);

void BM_WantedFloorspace(benchmark::State& state) {
  PeopleM& people = *TheBenchGame().scene->infoGen.a_peopleM;
  const int first = people.m_personIDs.front();
  // The shortfall is asked for the first member only; DoNotOptimize keeps the call from being
  // dropped.
  for (auto _ : state) benchmark::DoNotOptimize(people.GetFloorspaceShortfall(first));
}
BENCHMARK(BM_WantedFloorspace);

}  // namespace
