// The quest manager's share of the hot paths, with the shipped quests and
// every fixed-id stage of the game running at once (the most a game holds):
// the hourly timer event, an event some objectives wait for but none meets,
// the household's tag totals, and the quest update when nothing is to finish.
#include <benchmark/benchmark.h>

#include "actions/QuestM.h"
#include "bench/world_support.h"

namespace {

// A quest manager of the bench game's data with every tutorial stage started;
// no interface, so no popups open.
QuestM RunningQuests() {
  InfoGen bundle = TheBenchGame().scene->infoGen;
  bundle.a_ui = nullptr;
  bundle.a_audioM = nullptr;
  QuestM quests;
  quests.SetInfoGen(bundle);
  quests.InitQuestTypes();
  for (int record : kTutorialQuests) quests.CreateQuest(record, 0);
  for (int record : {kQuestLowCash, kQuestHighCash, kQuestWorkHoursShort, kBurglaryQuest, kQuestInfluence, 97009}) {
    quests.CreateQuest(record, 0);
  }
  return quests;
}

void BM_QuestHourlyTimer(benchmark::State& state) {
  QuestM quests = RunningQuests();
  for (auto _ : state) benchmark::DoNotOptimize(quests.QuestEvent("QUESTTIMER", 0, 1));
}
BENCHMARK(BM_QuestHourlyTimer);

void BM_QuestEventAwaitedNotMet(benchmark::State& state) {
  QuestM quests = RunningQuests();
  // Stages wait for a next click, but this one names no running stage.
  for (auto _ : state) benchmark::DoNotOptimize(quests.QuestEvent("QUESTCLICKNEXT", 0, 1, 999999));
}
BENCHMARK(BM_QuestEventAwaitedNotMet);

void BM_QuestHouseholdTagTotals(benchmark::State& state) {
  QuestM quests = RunningQuests();
  // A refresh of the household's tags raises one event a tag.
  for (auto _ : state) {
    for (int tag = 4101; tag < 4121; ++tag) benchmark::DoNotOptimize(quests.QuestEvent("QUESTHOUSEHOLDITEMTAG", tag, 3));
  }
}
BENCHMARK(BM_QuestHouseholdTagTotals);

void BM_QuestUpdateIdle(benchmark::State& state) {
  QuestM quests = RunningQuests();
  for (auto _ : state) quests.UpdateQuests();
}
BENCHMARK(BM_QuestUpdateIdle);

}  // namespace
