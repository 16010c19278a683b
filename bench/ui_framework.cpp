// The interface framework's per-event and per-update costs: a tooltip's rich
// text built from a tagged text (on every showing), the question whether the
// mouse is over a window (on every mouse move), and the layer's 96 ms update
// of every panel and popup.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/world_support.h"
#include "platform/engine/testing/HeadlessRunner.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RichText.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIFactory.h"
#include "ui/hud/UISummary.h"
#include "ui/panels/UISearch.h"
#include "ui/popups/UIPopup.h"

namespace {

void BM_FactoryTooltipText(benchmark::State& state) {
  engine::testing::HeadlessRunner runner(1280, 720);
  OptionsData options;
  UIFactory factory;
  factory.InitFonts(nullptr, &options, nullptr, nullptr);
  std::string text;
  for (int line = 0; line < 12; ++line) text += "Bakery wages^@BLUE@#120#+$1,234.00@@^ a month\n";
  engine::ui::Layout* parent = engine::ui::Layout::create();
  parent->retain();
  for (auto _ : state) {
    engine::ui::RichText* rich = factory.CreateRichText(parent, false, text, "Mono", engine::Vec2(0.0f, -5.0f));
    benchmark::DoNotOptimize(rich->getFragments().size());
    parent->removeAllChildren();
    runner.step();
  }
  parent->release();
}
BENCHMARK(BM_FactoryTooltipText);

void BM_PointOverInterface(benchmark::State& state) {
  BenchGame& game = TheBenchGame();
  UI& ui = *game.scene->infoGen.a_ui;
  ui.m_summary->OpenSummary();
  ui.m_search->OpenSearch(0);
  for (int i = 0; i < 4; ++i) ui.GetFreePopup()->OpenPopup("", "bench" + std::to_string(i), engine::Vec2());
  float x = 0.0f;
  for (auto _ : state) {
    x = x > 1270.0f ? 0.0f : x + 7.0f;
    benchmark::DoNotOptimize(ui.IsPointOverInterface(engine::Vec2(x, 360.0f)));
  }
  ui.CloseAllWindows();
}
BENCHMARK(BM_PointOverInterface);

void BM_LayerUpdate(benchmark::State& state) {
  UI& ui = *TheBenchGame().scene->infoGen.a_ui;
  for (auto _ : state) ui.UpdatePanels();
}
BENCHMARK(BM_LayerUpdate);

}  // namespace
