// What text costs a frame in the GL back end (Mesa llvmpipe under Xvfb): a
// panel's worth of interface labels at 1280x720 (interface scale 0.67, row
// text to titles) drawn frame after frame unchanged, with a few counters
// changing their text every frame, and with a tooltip-like group scaling
// through its opening sizes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "platform/engine/Scene.h"
#include "platform/engine/testing/HeadlessRunner.h"

namespace {

using namespace engine;

constexpr float kUiScale = 720.0f / 1080.0f;
const char* const kFontPath = "fonts/sofiapro-light.otf";

// 240 labels in rows and columns: small row text, normal text and titles.
std::vector<Label*> AddPanelLabels(Node* parent) {
  static const char* const kTexts[] = {"Sleep", "Community", "-3.20 mk", "School teacher", "Priority 4: -20",
                                       "Reed-school", "window's view", "Total 1,234.56 mk"};
  static const float kSizes[] = {33.0f, 48.0f, 72.0f};
  std::vector<Label*> labels;
  for (int i = 0; i < 240; ++i) {
    Label* label = Label::createWithTTF(TTFConfig(kFontPath, kSizes[i % 7 == 0 ? 2 : (i % 3 == 0 ? 1 : 0)]),
                                        kTexts[i % 8]);
    label->setAnchorPoint(Vec2(0.0f, 0.5f));
    label->setColor(Color3B::BLACK);
    label->setScale(0.5f * kUiScale);
    label->setPosition(static_cast<float>(10 + (i % 6) * 210), static_cast<float>(20 + (i / 6) * 17));
    parent->addChild(label);
    labels.push_back(label);
  }
  return labels;
}

bool OpenWindow(benchmark::State& state, engine::testing::WindowRunner& runner) {
  if (!runner.ok()) {
    state.SkipWithError("no window could be opened");
    return false;
  }
  runner.director()->getRenderer()->setDrawRecordEnabled(false);
  return true;
}

bool HaveDisplay(benchmark::State& state) {
  if (std::getenv("DISPLAY")) return true;
  state.SkipWithError("no display (run under xvfb-run)");
  return false;
}

void BM_GLFramePanelLabels(benchmark::State& state) {
  if (!HaveDisplay(state)) return;
  engine::testing::WindowRunner runner(1280, 720);
  if (!OpenWindow(state, runner)) return;
  Scene* scene = Scene::create();
  AddPanelLabels(scene);
  runner.runScene(scene);
  for (auto _ : state) runner.step();
  state.SetItemsProcessed(state.iterations() * 240);
}
BENCHMARK(BM_GLFramePanelLabels)->Unit(benchmark::kMicrosecond);

void BM_GLFramePanelLabelsCounting(benchmark::State& state) {
  if (!HaveDisplay(state)) return;
  engine::testing::WindowRunner runner(1280, 720);
  if (!OpenWindow(state, runner)) return;
  Scene* scene = Scene::create();
  const std::vector<Label*> labels = AddPanelLabels(scene);
  runner.runScene(scene);
  long long amount = 123456;
  for (auto _ : state) {
    for (std::size_t i = 0; i < labels.size(); i += 12) {
      labels[i]->setString(std::to_string(amount / 100) + "." + std::to_string(10 + amount % 90) + " mk");
      amount += 7;
    }
    runner.step();
  }
  state.SetItemsProcessed(state.iterations() * 240);
}
BENCHMARK(BM_GLFramePanelLabelsCounting)->Unit(benchmark::kMicrosecond);

// The group's scale goes through twelve opening steps over and over, as a
// tooltip or a hovered button does.
void BM_GLFramePanelLabelsScaling(benchmark::State& state) {
  if (!HaveDisplay(state)) return;
  engine::testing::WindowRunner runner(1280, 720);
  if (!OpenWindow(state, runner)) return;
  Scene* scene = Scene::create();
  Node* group = Node::create();
  scene->addChild(group);
  AddPanelLabels(group);
  runner.runScene(scene);
  int step = 0;
  for (auto _ : state) {
    group->setScale(0.4f + 0.05f * static_cast<float>(step++ % 12));
    runner.step();
  }
  state.SetItemsProcessed(state.iterations() * 240);
}
BENCHMARK(BM_GLFramePanelLabelsScaling)->Unit(benchmark::kMicrosecond);

}  // namespace
