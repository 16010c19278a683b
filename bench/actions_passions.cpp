// The end of an activity for a member in 1 and in 6 passions: every passion
// with a goal moves its outcome weights (punt practice), and, for the goal's
// own action, the first run of the month decides the outcome while the
// further runs of that month only move the weights.
#include <benchmark/benchmark.h>

#include <vector>

#include "actions/PassionM.h"
#include "bench/world_support.h"
#include "people/PeopleM.h"

namespace {

constexpr int kPuntRacing = 33005;
constexpr int kPuntPractice = 70309;
constexpr int kRegatta = 70311;

// n passions of punt racing with goal 1 for the bench game's first member;
// they go again when the benchmark is done.
class Passions {
 public:
  explicit Passions(int count) : m_passions(TheBenchGame().scene->infoGen.a_peopleM->m_passionM) {
    m_member = TheBenchGame().scene->infoGen.a_peopleM->m_personIDs.front();
    for (int i = 0; i < count; ++i) {
      const int id = m_passions.CreatePassion(m_member, kPuntRacing);
      m_passions.ChooseGoal(id, 1);
      m_ids.push_back(id);
    }
  }
  ~Passions() {
    for (int id : m_ids) m_passions.RemovePassion(id);
  }
  PassionM& Manager() { return m_passions; }
  int Member() const { return m_member; }

 private:
  PassionM& m_passions;
  int m_member = 0;
  std::vector<int> m_ids;
};

void BM_PassionPracticeEnds(benchmark::State& state) {
  Passions passions(static_cast<int>(state.range(0)));
  for (auto _ : state) passions.Manager().ProcessActivityEffectOnPassions(passions.Member(), kPuntPractice);
}
BENCHMARK(BM_PassionPracticeEnds)->Arg(1)->Arg(6);

// After the month's first regatta every further one is the repeat that
// decides nothing more.
void BM_PassionGoalRepeatEnds(benchmark::State& state) {
  Passions passions(static_cast<int>(state.range(0)));
  passions.Manager().ProcessActivityEffectOnPassions(passions.Member(), kRegatta);
  for (auto _ : state) passions.Manager().ProcessActivityEffectOnPassions(passions.Member(), kRegatta);
}
BENCHMARK(BM_PassionGoalRepeatEnds)->Arg(1)->Arg(6);

}  // namespace
