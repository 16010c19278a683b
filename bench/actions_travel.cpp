// The rules and the journeys of actions: every reason checked for a typical
// activity at a site (age, experience, interval, wares, property, money,
// babies, the queue), one tick of a journey along a long route, and one tick
// of a household of 4 that keeps travelling between two far sites (the route
// searches included).
#include <benchmark/benchmark.h>

#include <list>
#include <memory>
#include <vector>

#include "actions/ActionFact.h"
#include "bench/world_support.h"
#include "world/GOM.h"
#include "world/MapM.h"
#include "world/PathM.h"

namespace {

// Eel fishing at the fish market: needs, preferences, experience, a potential.
constexpr int kFishing = 70104;
constexpr int kFishMarket = 21001;
constexpr int kTeaHouse = 21006;

int FirstSiteOf(int kind) {
  const std::vector<int> found = TheBenchGame().scene->infoGen.a_mapM->m_mapSites.GetSiteIDsOfType(kind);
  return found.empty() ? 0 : found.front();
}

void BM_CheckActionRequirements(benchmark::State& state) {
  const InfoGen& bundle = TheBenchGame().scene->infoGen;
  const auto person = FirstMember();
  const int site = FirstSiteOf(kFishMarket);
  std::list<ActionProblem> problems;
  for (auto _ : state) {
    problems.clear();
    benchmark::DoNotOptimize(bundle.a_peopleM->m_actionFact->CheckActionRequirements(
        person->m_objectID, kFishing, site, kFishing, &problems, 0, 0, 0, 0, kActionGen, ActionCheckOptions{}));
  }
}
BENCHMARK(BM_CheckActionRequirements);

// A route of the tiles of the map's middle row, back and forth.
std::list<int> LongRoute(int tiles) {
  const MapM& map = *TheBenchGame().scene->infoGen.a_mapM;
  const int width = map.m_mapSize.x;
  const int row = map.m_mapSize.y / 2;
  std::list<int> route;
  for (int k = 0; k < tiles; ++k) {
    const int column = (k / width) % 2 == 0 ? k % width : width - 1 - k % width;
    route.push_back(row * width + column);
  }
  return route;
}

void BM_TravelStep(benchmark::State& state) {
  const auto person = FirstMember();
  VGOCommon& movement = person->m_common;
  PlayerAction journey;
  journey.a_actionType = kActionMove;
  const std::list<int> route = LongRoute(160);
  for (auto _ : state) {
    if (movement.m_route.path.size() < 32) {
      state.PauseTiming();
      movement.m_route.path = route;
      movement.m_route.dest = -1;
      movement.m_travelTimeTicks = 0.0f;
      state.ResumeTiming();
    }
    person->m_actionM.TravelTick(journey);
  }
  movement.m_route.path.clear();
  movement.UpdateCurrentSpeed({});
}
BENCHMARK(BM_TravelStep);

// The bench game's household grown to 4, each member going to and fro
// between the fish market and the tea house.
void BM_HouseholdTravellingTick(benchmark::State& state) {
  const InfoGen& bundle = TheBenchGame().scene->infoGen;
  PeopleM& people = *bundle.a_peopleM;
  std::vector<std::shared_ptr<Person>> added;
  while (people.m_personIDs.size() < 4) {
    CharStack character;
    character.a_ageMonths = kBenchMemberAgeMonths;
    character.a_name = {"Kit", "Marsh"};
    added.push_back(people.CreatePerson(character, 20, 15));
  }
  std::vector<std::shared_ptr<Person>> members;
  for (int id : people.m_personIDs) members.push_back(people.GetPerson(id, false));
  const int sites[] = {FirstSiteOf(kFishMarket), FirstSiteOf(kTeaHouse)};
  unsigned next = 0;
  for (auto _ : state) {
    for (const auto& person : members) {
      if (person->m_actionM.m_actions.empty()) {
        std::list<ActionProblem> problems;
        ActionCheckOptions options;
        options.checkMoney = false;
        person->m_actionM.AddAction(people.m_actionFact->CheckActionRequirements(
                                        person->m_objectID, 70107, sites[next++ % 2], 70107, &problems, 0, 1, 0, 0,
                                        kActionGen, options),
                                    true);
      }
      person->m_actionM.UpdatePlayerActions();
    }
    state.PauseTiming();
    for (const auto& person : members) {
      for (auto& [need, value] : person->m_needs.m_needs) value = 500.0f;
    }
    state.ResumeTiming();
  }
  for (const auto& person : added) person->RemoveFromHousehold(false);
  bundle.a_gom->ProcessRemovals();
}
BENCHMARK(BM_HouseholdTravellingTick);

}  // namespace
