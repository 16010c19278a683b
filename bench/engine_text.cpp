// Text and interface costs: a label's layout on every setString (counters and
// clocks change text each frame), a tooltip-sized rich text laid out anew
// (tooltips rebuild on hover), and a press routed among a few hundred
// widgets.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "platform/engine/Scene.h"
#include "platform/engine/testing/HeadlessRunner.h"
#include "platform/engine/ui/CheckBox.h"
#include "platform/engine/ui/RichText.h"

namespace {

using namespace engine;

// The label belongs to no scene, so retain holds it alive through the loop until the release at
// the end. Its two strings differ only in their last digits, and i++ & 1 alternates between them
// as 0, 1, 0, 1, so every setString is a real change that must be laid out again. Reading the
// content size keeps the layout's result in use.
void BM_LabelSetString(benchmark::State& state) {
  engine::testing::HeadlessRunner runner(1280, 720);
  Label* label = Label::createWithTTF(TTFConfig("fonts/sofiapro-light.otf", 48.0f), "");
  label->retain();
  const std::string texts[2] = {"Cash: $12,345.67  Day 14, 08:00", "Cash: $12,345.68  Day 14, 09:00"};
  std::size_t i = 0;
  for (auto _ : state) {
    label->setString(texts[i++ & 1]);
    benchmark::DoNotOptimize(label->getContentSize());
  }
  label->release();
}
BENCHMARK(BM_LabelSetString);

// A whole RichText is built, formatted and dropped each iteration, boxed to the 900x400 size it is
// given.
void BM_RichTextTooltip(benchmark::State& state) {
  engine::testing::HeadlessRunner runner(1280, 720);
  const std::string line = "Bakery wages          $1,234.00";
  for (auto _ : state) {
    ui::RichText* text = ui::RichText::create();
    text->ignoreContentAdaptWithSize(false);
    text->setContentSize(Size(900, 400));
    // Twelve lines, each a text element followed by a newline element, give 24 elements to format.
    for (int l = 0; l < 12; ++l) {
      text->pushBackElement(ui::RichElementText::create(l, Color3B(20, 20, 20), 255, line, "fonts/Inconsolata.ttf", 48));
      text->pushBackElement(ui::RichElementNewLine::create(0, Color3B(20, 20, 20), 255));
    }
    text->formatText();
    benchmark::DoNotOptimize(text->getFragments().size());
    runner.step();  // lets the autoreleased text go
  }
}
BENCHMARK(BM_RichTextTooltip);

// 300 check boxes in a grid of 30 columns by 10 rows, 40 units apart. The press at (620, 220) hits
// the spot of box 165: column 15 (20 + 15 * 40 = 620), row 5 (20 + 5 * 40 = 220).
void BM_PressAmongWidgets(benchmark::State& state) {
  engine::testing::HeadlessRunner runner(1280, 720);
  Scene* scene = Scene::create();
  for (int i = 0; i < 300; ++i) {
    ui::CheckBox* box = ui::CheckBox::create();
    box->ignoreContentAdaptWithSize(false);
    box->setContentSize(Size(30, 30));
    box->setPosition(static_cast<float>(20 + (i % 30) * 40), static_cast<float>(20 + (i / 30) * 40));
    scene->addChild(box);
  }
  runner.runScene(scene);
  for (auto _ : state) {
    // Each iteration injects a down and an up at that spot, then steps a frame.
    runner.input().injectMouseDown(EventMouse::MouseButton::BUTTON_LEFT, 620, 220);
    runner.input().injectMouseUp(EventMouse::MouseButton::BUTTON_LEFT, 620, 220);
    runner.step();
  }
}
BENCHMARK(BM_PressAmongWidgets);

}  // namespace
