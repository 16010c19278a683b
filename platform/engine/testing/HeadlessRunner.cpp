/*
 * Drives the engine's single Director by hand for tests. start puts the clock in manual mode,
 * installs a view and turns on the renderer's draw record; after that, each frame is one mainLoop
 * call with an explicit dt. The two runners differ only in the view they build before start: a
 * headless view measured against a given monitor size, or a GLFW window whose pixels can be read
 * back from the X server. Construction resets the Director before building its view, and
 * destruction resets it again and puts the clock back to automatic, so the engine state belongs to
 * one runner at a time.
 */
#include "platform/engine/testing/HeadlessRunner.h"

#include <cstdlib>
#include <string>

#include "platform/engine/Clock.h"
#include "platform/engine/GLView.h"
#include "platform/engine/Image.h"
#include "platform/engine/Scene.h"
#include "platform/engine/WindowPixels.h"

namespace engine::testing {

Runner::~Runner() {
  Director::getInstance()->reset();
  Clock::setManual(false);
}

void Runner::start(GLView* view) {
  Director* director = Director::getInstance();
  // With the clock manual, engine time moves only by the dt each step passes in.
  Clock::setManual(true);
  director->setOpenGLView(view);
  // drawRecord and drawnNodes read the entries that this switch turns on.
  director->getRenderer()->setDrawRecordEnabled(true);
}

void Runner::step(double dt) { Director::getInstance()->mainLoop(dt); }

void Runner::runFrames(int frames, double dt) {
  for (int i = 0; i < frames; ++i) step(dt);
}

bool Runner::runFramesUntil(const std::function<bool()>& done, int frames, double dt) {
  for (int i = 0; i < frames; ++i) {
    // done is checked before every step and once after the last. With frames = 3 that is up to
    // four checks; with frames = 0 this only returns done().
    if (done()) return true;
    step(dt);
  }
  return done();
}

void Runner::runScene(Scene* scene) {
  Director* director = Director::getInstance();
  director->runWithScene(scene);
  // A scene getting its first view ready holds the switch for a few frames.
  for (int frame = 0; frame <= Scene::kMostHeldFrames; ++frame) {
    step();
    // Stops at the first frame on which the scene is running. If it still is not running after
    // kMostHeldFrames + 1 steps, runScene returns without saying so.
    if (director->getRunningScene() == scene) break;
  }
}

std::int64_t Runner::nowMicros() const { return Clock::nowMicros(); }

const std::vector<Renderer::DrawRecordEntry>& Runner::drawRecord() const {
  return Director::getInstance()->getRenderer()->getDrawRecord();
}

std::vector<Node*> Runner::drawnNodes() const {
  std::vector<Node*> nodes;
  // Copies each entry's node, keeping the draw order.
  for (const auto& entry : drawRecord()) nodes.push_back(entry.node);
  return nodes;
}

HeadlessRunner::HeadlessRunner(float width, float height, const Size& monitorSize) {
  // The monitor size is set before the Director reset and the view creation that follow.
  GLView::setHeadlessMonitorSize(monitorSize);
  Director::getInstance()->reset();
  GLViewImpl* view = GLViewImpl::createHeadless("Quillmarsh", Size(width, height));
  view->setDesignResolutionSize(width, height, ResolutionPolicy::SHOW_ALL);
  start(view);
}

WindowRunner::WindowRunner(int width, int height, Window window) : m_width(width), m_height(height) {
  Director::getInstance()->reset();
  // The hidden flag is set only around this creation and cleared at 178, so windows created later
  // are shown.
  GLViewImpl::setWindowsHidden(window == Window::kHidden);
  // Ignore QUILLMARSH_HEADLESS here: this runner exists to open a window.
  GLViewImpl* view = nullptr;
  {
    const char* saved = std::getenv("QUILLMARSH_HEADLESS");
    // The value is copied before unsetenv, because the pointer getenv returned may not stay valid
    // once the environment changes. setenv with overwrite then puts back the same value.
    const std::string keep = saved ? saved : "";
    if (saved) unsetenv("QUILLMARSH_HEADLESS");
    view = GLViewImpl::createWithRect("Quillmarsh", Rect(0, 0, static_cast<float>(width), static_cast<float>(height)));
    if (saved) setenv("QUILLMARSH_HEADLESS", keep.c_str(), 1);
  }
  GLViewImpl::setWindowsHidden(false);
  view->setDesignResolutionSize(static_cast<float>(width), static_cast<float>(height), ResolutionPolicy::SHOW_ALL);
  // False when createWithRect still produced a headless view, as happens when no display can be
  // opened.
  m_ok = !view->isHeadless();
  start(view);
}

Image* WindowRunner::capture() { return Director::getInstance()->captureFrame(); }

std::vector<unsigned char> WindowRunner::readWindow() {
  Director* director = Director::getInstance();
  // Presenting first sends the frame drawn last to the window, so the read sees it.
  director->presentPendingFrame();
  const auto* view = dynamic_cast<const GLViewImpl*>(director->getOpenGLView());
  // A view that is not a GLViewImpl has no window to read, so the result is an empty vector.
  return view ? ReadWindowPixels(view->getWindow(), m_width, m_height) : std::vector<unsigned char>();
}

}  // namespace engine::testing
