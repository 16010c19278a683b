// The month's drawing of the city's open jobs, for the shipped city and for
// ten times its sites, and one hour of work at a held job.
#include <benchmark/benchmark.h>

#include <map>

#include "actions/ActionM.h"
#include "bench/world_support.h"
#include "business/JobM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "world/MapM.h"

namespace {

void BM_GenerateCityJobs(benchmark::State& state) {
  const InfoGen& bundle = TheBenchGame().scene->infoGen;
  std::map<int, Site>& sites = bundle.a_mapM->m_mapSites.m_sites;
  const std::map<int, Site> shipped = sites;
  // Copies of every site under new ids: the city grown n times over.
  int nextID = shipped.empty() ? 1 : shipped.rbegin()->first + 1;
  for (int copy = 1; copy < state.range(0); ++copy) {
    for (const auto& [id, site] : shipped) {
      Site more = site;
      more.a_siteID = nextID;
      sites[nextID++] = more;
    }
  }
  for (auto _ : state) {
    bundle.a_jobM->GenerateCityJobs();
    benchmark::DoNotOptimize(bundle.a_jobM->m_openJobs.size());
  }
  state.counters["sites"] = static_cast<double>(sites.size());
  state.counters["openJobs"] = static_cast<double>(bundle.a_jobM->m_openJobs.size());
  sites = shipped;
  bundle.a_jobM->GenerateCityJobs();
}
BENCHMARK(BM_GenerateCityJobs)->Arg(1)->Arg(10);

// One hour of a shift at a city job: the wage, the hour booked, performance
// and the hours spent; in the middle of the shift (argument 3: the progress
// animation may play) and at its last hour (7).
void BM_WorkJobHour(benchmark::State& state) {
  const InfoGen& bundle = TheBenchGame().scene->infoGen;
  PeopleM& people = *bundle.a_peopleM;
  const auto person = people.GetPerson(people.m_personIDs.front());
  JobM& jobs = *bundle.a_jobM;
  JobStack job = jobs.AddOpenJob(0, 30014);
  job.a_jobType = kJobTypeFullTime;
  job.a_jobHoursAllowed = 1 << 30;  // never used up
  jobs.StartJob(person->m_objectID, job);
  jobs.RemoveOpenJob(job.a_jobID);
  PlayerAction shift;
  shift.a_actionType = kActionWork;
  shift.a_actionObjInfoID = 30014;
  shift.a_actionTagID = job.a_jobID;
  shift.a_actionTicks = 8;
  shift.a_actionPassTicks = static_cast<int>(state.range(0));
  for (auto _ : state) {
    person->m_actionM.WorkJobHour(shift);
    benchmark::DoNotOptimize(person->m_accruedWages);
  }
  jobs.QuitJob(person->m_objectID, job.a_jobID);
}
BENCHMARK(BM_WorkJobHour)->Arg(3)->Arg(7);

}  // namespace
