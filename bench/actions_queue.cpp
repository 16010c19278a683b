// One tick of the action queues of a household of 4 and of 12: every member
// advances its front action (an everyday activity, so needs change and meals
// are paid at their start), and a member whose queue ran empty gets its next
// activity as the automatic choice would give it.
#include <benchmark/benchmark.h>

#include <list>
#include <memory>
#include <vector>

#include "actions/ActionFact.h"
#include "bench/world_support.h"
#include "finance/PFM.h"
#include "world/GOM.h"

namespace {

// Everyday activities of one, two and eight hours, one paid.
constexpr int kRound[] = {70131, 70132, 70102, 70103};

// The bench game's household grown to n members; the added ones leave again
// when the benchmark is done.
class Household {
 public:
  explicit Household(int members) : m_bundle(TheBenchGame().scene->infoGen) {
    PeopleM& people = *m_bundle.a_peopleM;
    while (static_cast<int>(people.m_personIDs.size()) < members) {
      CharStack character;
      character.a_ageMonths = kBenchMemberAgeMonths;
      character.a_name = {"Kit", "Marsh"};
      m_added.push_back(people.CreatePerson(character, 20, 15));
    }
    for (int id : people.m_personIDs) m_members.push_back(people.GetPerson(id, false));
  }
  ~Household() {
    for (const auto& person : m_added) person->RemoveFromHousehold(false);
    m_bundle.a_gom->ProcessRemovals();
  }
  const std::vector<std::shared_ptr<Person>>& Members() const { return m_members; }
  // The next everyday activity for a member whose queue is empty.
  void Refill(const std::shared_ptr<Person>& person) {
    std::list<ActionProblem> problems;
    const int activity = kRound[m_next++ % 4];
    person->m_actionM.AddAction(
        m_bundle.a_peopleM->m_actionFact->CheckActionRequirements(person->m_objectID, activity, 0, activity,
                                                                  &problems, 0, 0, 0, 0, kActionGen, {}),
        true);
  }

 private:
  const InfoGen& m_bundle;
  std::vector<std::shared_ptr<Person>> m_added;
  std::vector<std::shared_ptr<Person>> m_members;
  unsigned m_next = 0;
};

void BM_ActionQueueTick(benchmark::State& state) {
  Household household(static_cast<int>(state.range(0)));
  PFM& pfm = *TheBenchGame().scene->infoGen.a_pfm;
  for (auto _ : state) {
    for (const auto& person : household.Members()) {
      if (person->m_actionM.m_actions.empty()) household.Refill(person);
      person->m_actionM.UpdatePlayerActions();
    }
    state.PauseTiming();
    // Keep the meals paid for and the needs off their bounds.
    if (pfm.m_cashAmtCents < 100000) pfm.m_cashAmtCents = 100000000;
    for (const auto& person : household.Members()) {
      for (auto& [need, value] : person->m_needs.m_needs) value = 500.0f;
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ActionQueueTick)->Arg(4)->Arg(12);

}  // namespace
