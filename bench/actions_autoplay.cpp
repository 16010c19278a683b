// Automatic choice: one member scoring 50 and 500 candidates, and a whole
// hour of a household of four and of eight in which every member, idle, chooses its
// next action from the candidates a player gives an everyday household.
#include <benchmark/benchmark.h>

#include <vector>

#include "actions/AutoPlay.h"
#include "bench/world_support.h"
#include "tests/support/PlayerCandidates.h"
#include "core/XMLSheets.h"
#include "world/Counter.h"
#include "world/MapM.h"

namespace {

// The member's candidates replaced by count site activities: the activities
// a player gives an everyday household, over the map's sites, each pair once.
class Candidates {
 public:
  Candidates(AutoPlay& autoPlay, int personID, int count) : m_autoPlay(autoPlay), m_personID(personID) {
    m_kept = autoPlay.m_personToAutoStacks[personID];
    const InfoGen& bundle = TheBenchGame().scene->infoGen;
    std::vector<int> activities;
    for (const auto& entry : player_candidates::kRound) activities.push_back(entry.a_activity);
    std::vector<int> sites;
    for (const auto& [id, site] : bundle.a_mapM->m_mapSites.m_sites) sites.push_back(id);
    std::vector<AutoStack>& listed = autoPlay.m_personToAutoStacks[personID];
    listed.clear();
    for (int i = 0; i < count; ++i) {
      bool existed = false;
      const int site = sites[static_cast<std::size_t>(i) / activities.size() % sites.size()];
      const int activity = activities[static_cast<std::size_t>(i) % activities.size()];
      AutoStack candidate = autoPlay.CreateAutoStack(kAutoActivity, personID, site, activity, i, 0, 0, existed);
      candidate.a_priority = 1 + i % 4;
      listed.push_back(candidate);
    }
  }
  ~Candidates() { m_autoPlay.m_personToAutoStacks[m_personID] = m_kept; }

 private:
  AutoPlay& m_autoPlay;
  int m_personID;
  std::vector<AutoStack> m_kept;
};

void BM_ChooseNextAction(benchmark::State& state) {
  PeopleM& people = *TheBenchGame().scene->infoGen.a_peopleM;
  const int personID = people.m_personIDs.front();
  Candidates candidates(*people.m_autoPlay, personID, static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(people.m_autoPlay->ChooseNextAction(personID));
}
BENCHMARK(BM_ChooseNextAction)->Arg(50)->Arg(500);

// One hour of a household of four or eight with every member idle and ready
// to choose, so that every choice runs in the tick. Goal: within 1 % of a
// 16.7 ms frame for eight members.
void BM_WorldTickAllChoosing(benchmark::State& state) {
  TileEngine& scene = *TheBenchGame(static_cast<int>(state.range(0))).scene;
  PeopleM& people = *scene.infoGen.a_peopleM;
  Counter& clock = *scene.infoGen.a_counter;
  HouseholdSnapshot household(people);
  for (int id : people.m_personIDs) {
    if (!people.m_autoPlay->m_personToAutoStacks.contains(id)) player_candidates::SetUpEveryday(scene.infoGen, id);
  }
  for (auto _ : state) {
    state.PauseTiming();
    for (int id : people.m_personIDs) {
      const auto person = people.GetPerson(id, false);
      person->m_actionM.m_actions.clear();
      person->m_decisionCooldown = 0;
    }
    clock.uniCount = 1;
    clock.hours = 1;
    state.ResumeTiming();
    benchmark::DoNotOptimize(scene.RunTick());
    state.PauseTiming();
    household.Restore();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_WorldTickAllChoosing)->Arg(4)->Arg(8);

}  // namespace
