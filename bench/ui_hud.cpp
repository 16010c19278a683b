// The game screen's recurring costs: a note pushed (about seventy places of
// the game push them, a coin note with every payment), one 48 ms step of the
// ticker over a full list of notes, the dashboard's 96 ms update and the
// rebuild of the character selector. Each frame ends by freeing the widgets
// it let go, as the frame loop does, and so does each run here.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/world_support.h"
#include "ui/framework/UI.h"
#include "ui/hud/UIDash.h"
#include "ui/hud/UITopDash.h"

namespace {

void BM_PushNote(benchmark::State& state) {
  UITopDash& bar = *TheBenchGame().scene->infoGen.a_ui->m_topDash;
  for (auto _ : state) {
    bar.PushNote(4, "@BLUE@Wages and pay 50.00 mk@@", "sfxCoin1", "sfxCoin");
    EndBenchFrame();
  }
}
BENCHMARK(BM_PushNote);

void BM_TickerStep(benchmark::State& state) {
  UITopDash& bar = *TheBenchGame().scene->infoGen.a_ui->m_topDash;
  for (int i = 0; i < 50; ++i) bar.PushNote(2, "The harbour market opens early today " + std::to_string(i), "", "");
  int pushed = 0;
  for (auto _ : state) {
    bar.UpdateNoteDisplay();
    // Keeps a backlog: the ticker always has notes to weigh.
    if (++pushed % 8 == 0) bar.PushNote(2, "Another note of the backlog", "", "");
    EndBenchFrame();
  }
}
BENCHMARK(BM_TickerStep);

void BM_DashboardUpdate(benchmark::State& state) {
  UIDash& dash = *TheBenchGame().scene->infoGen.a_ui->m_dash;
  for (auto _ : state) {
    dash.Update();
    EndBenchFrame();
  }
}
BENCHMARK(BM_DashboardUpdate);

void BM_CharSelectRebuild(benchmark::State& state) {
  UIDash& dash = *TheBenchGame().scene->infoGen.a_ui->m_dash;
  for (auto _ : state) {
    dash.RebuildCharSelect();
    EndBenchFrame();
  }
}
BENCHMARK(BM_CharSelectRebuild);

}  // namespace
