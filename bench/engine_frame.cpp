// Engine frame costs: a map-sized scene of 5,000 sprites over a few textures,
// headless (scene graph: transforms, colours, sorting, draw list) and in the
// GL back end (draw: batching and upload, Mesa llvmpipe under Xvfb), and 1,000
// running actions.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Action.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Director.h"
#include "platform/engine/GLView.h"
#include "platform/engine/Image.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/testing/HeadlessRunner.h"

namespace {

using namespace engine;

// Four 50x39 tile pictures made in memory.
std::vector<Texture2D*> MakeTextures() {
  std::vector<Texture2D*> textures;
  for (int t = 0; t < 4; ++t) {
    std::vector<unsigned char> pixels(50 * 39 * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
      pixels[i] = static_cast<unsigned char>(60 * t);
      pixels[i + 1] = static_cast<unsigned char>(i % 251);
      pixels[i + 2] = 120;
      pixels[i + 3] = 255;
    }
    Image image;
    image.initWithRawData(pixels.data(), pixels.size(), 50, 39, true);
    textures.push_back(Director::getInstance()->getTextureCache()->addImage(&image, "bench/tile" + std::to_string(t)));
  }
  return textures;
}

// 5,000 sprites on hex positions, under a map root; textures in runs of rows
// as a map draws them.
Scene* MakeMapScene(int sprites) {
  const std::vector<Texture2D*> textures = MakeTextures();
  Scene* scene = Scene::create();
  Node* map = Node::create();
  const int columns = 100;
  for (int i = 0; i < sprites; ++i) {
    const int c = i % columns, r = i / columns;
    Sprite* s = Sprite::createWithTexture(textures[static_cast<std::size_t>((r / 13) % 4)]);
    s->setPosition(50.0f * c * 0.25f + (r % 2) * 6.0f, 39.0f * r * 0.25f);
    s->setScale(0.25f);
    map->addChild(s);
  }
  scene->addChild(map);
  return scene;
}

void BM_HeadlessFrame5000Sprites(benchmark::State& state) {
  engine::testing::HeadlessRunner runner(1280, 720);
  runner.director()->getRenderer()->setDrawRecordEnabled(false);
  runner.runScene(MakeMapScene(5000));
  for (auto _ : state) runner.step();
  state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_HeadlessFrame5000Sprites)->Unit(benchmark::kMicrosecond);

// A route's arrows added under a map of 5,000 sprites, each below the last
// one added (as a path drawn from its end), then the frame that draws them.
void BM_RouteArrowsUnderTheMap(benchmark::State& state) {
  engine::testing::HeadlessRunner runner(1280, 720);
  runner.director()->getRenderer()->setDrawRecordEnabled(false);
  Scene* scene = MakeMapScene(5000);
  runner.runScene(scene);
  Node* map = scene->getChildren().front();
  const auto arrows = static_cast<int>(state.range(0));
  for (auto _ : state) {
    std::vector<Node*> added;
    for (int i = 0; i < arrows; ++i) {
      Node* arrow = Node::create();
      map->addChild(arrow, -i);
      added.push_back(arrow);
    }
    runner.step();
    state.PauseTiming();
    for (Node* arrow : added) map->removeChild(arrow);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RouteArrowsUnderTheMap)->Arg(40)->Unit(benchmark::kMicrosecond);

// A 1280x720 window to draw in, or none when no display or window is there
// (the benchmark is skipped with the reason).
std::unique_ptr<engine::testing::WindowRunner> OpenWindow(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display (run under xvfb-run)");
    return nullptr;
  }
  auto runner = std::make_unique<engine::testing::WindowRunner>(1280, 720);
  if (!runner->ok()) {
    state.SkipWithError("no window could be opened");
    return nullptr;
  }
  return runner;
}

void BM_GLFrame5000Sprites(benchmark::State& state) {
  const auto window = OpenWindow(state);
  if (!window) return;
  engine::testing::WindowRunner& runner = *window;
  runner.director()->getRenderer()->setDrawRecordEnabled(false);
  runner.runScene(MakeMapScene(5000));
  for (auto _ : state) runner.step();
  state.counters["drawCalls"] = runner.director()->getRenderer()->getDrawCallCount();
  state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_GLFrame5000Sprites)->Unit(benchmark::kMillisecond);

// A list window's frame drawn whole: 40 rows, each a backdrop, an icon of
// one of seven pictures and eight letters, the pictures switching as a
// window draws them (backdrop, icon, letters, next row).
void BM_GLFrameOfAListWindow(benchmark::State& state) {
  const auto window = OpenWindow(state);
  if (!window) return;
  engine::testing::WindowRunner& runner = *window;
  runner.director()->getRenderer()->setDrawRecordEnabled(false);
  const std::vector<Texture2D*> tiles = MakeTextures();
  std::vector<Texture2D*> icons;
  for (int t = 0; t < 8; ++t) {
    std::vector<unsigned char> pixels(24 * 24 * 4, static_cast<unsigned char>(30 * t));
    Image image;
    image.initWithRawData(pixels.data(), pixels.size(), 24, 24, true);
    icons.push_back(Director::getInstance()->getTextureCache()->addImage(&image, "bench/icon" + std::to_string(t)));
  }
  Scene* scene = Scene::create();
  for (int row = 0; row < 40; ++row) {
    const float y = 20.0f + 16.0f * static_cast<float>(row);
    Sprite* back = Sprite::createWithTexture(tiles[0]);
    back->setScale(8.0f, 0.4f);
    back->setPosition(640.0f, y);
    scene->addChild(back);
    Sprite* icon = Sprite::createWithTexture(icons[static_cast<std::size_t>(1 + row % 7)]);
    icon->setScale(0.5f);
    icon->setPosition(460.0f, y);
    scene->addChild(icon);
    for (int letter = 0; letter < 8; ++letter) {
      Sprite* s = Sprite::createWithTexture(icons[0]);
      s->setScale(0.4f);
      s->setPosition(500.0f + 12.0f * static_cast<float>(letter), y);
      scene->addChild(s);
    }
  }
  runner.runScene(scene);
  Renderer* renderer = runner.director()->getRenderer();
  for (auto _ : state) {
    renderer->forceNextFrame();
    runner.step();
  }
  state.counters["drawCalls"] = renderer->getDrawCallCount();
  state.counters["quads"] = renderer->getQuadCount();
}
BENCHMARK(BM_GLFrameOfAListWindow)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_Actions1000(benchmark::State& state) {
  engine::testing::HeadlessRunner runner(1280, 720);
  Scene* scene = Scene::create();
  for (int i = 0; i < 1000; ++i) {
    Node* node = Node::create();
    scene->addChild(node);
    MoveBy* bob = MoveBy::create(1.0f, Vec2(0, 20));
    node->runAction(RepeatForever::create(Sequence::create(EaseIn::create(bob, 2.0f), bob->reverse(), nullptr)));
  }
  runner.runScene(scene);
  ActionManager* actions = runner.director()->getActionManager();
  for (auto _ : state) actions->update(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Actions1000)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// One mouse move through the dispatcher with 40 node-bound listeners spread
// over a 5,000-sprite map and two cameras.
void BM_MouseMoveDispatch(benchmark::State& state) {
  engine::testing::HeadlessRunner runner(1280, 720);
  runner.director()->getRenderer()->setDrawRecordEnabled(false);
  Scene* scene = MakeMapScene(5000);
  Camera* mapCamera = Camera::createPerspective(60.0f, 1280.0f / 720.0f, 1.0f, 10000.0f);
  mapCamera->setCameraFlag(CameraFlag::USER1);
  scene->addChild(mapCamera);
  scene->getChildren().front()->setCameraMask(2);
  int heard = 0;
  const auto& tiles = scene->getChildren().front()->getChildren();
  for (int i = 0; i < 40; ++i) {
    auto* listener = EventListenerMouse::create();
    listener->onMouseMove = [&heard](EventMouse*) { ++heard; };
    runner.director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, tiles[static_cast<std::size_t>(i) * 120]);
  }
  runner.runScene(scene);
  EventDispatcher* dispatcher = runner.director()->getEventDispatcher();
  for (auto _ : state) {
    EventMouse move(EventMouse::MouseEventType::MOUSE_MOVE);
    move.setCursorPosition(100, 100);
    dispatcher->dispatchEvent(&move);
  }
  benchmark::DoNotOptimize(heard);
}
BENCHMARK(BM_MouseMoveDispatch)->Unit(benchmark::kMicrosecond);

}  // namespace
