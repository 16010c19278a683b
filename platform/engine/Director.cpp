#include "platform/engine/Director.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/engine/AudioEngine.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Font.h"
#include "platform/engine/FrameLog.h"
#include "platform/engine/GLProgram.h"
#include "platform/engine/GLView.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/Input.h"
#include "platform/engine/InputScript.h"
#include "platform/engine/Scene.h"

namespace engine {
namespace {
// The longest a scene is waited for by frames stepped by hand.
constexpr std::chrono::seconds kMostHeldTime{3};
}  // namespace

Director* Director::getInstance() {
  static Director director;
  return &director;
}

Director::~Director() {
  // At program exit: let go of scenes while the rest of the director still exists.
  m_nextScene.reset();
  m_runningScene.reset();
  m_sceneStack.clear();
}

void Director::setOpenGLView(GLView* view) { m_view = view; }

Size Director::getWinSize() const {
  if (!m_view) return Size::ZERO;
  const Size design = m_view->getDesignResolutionSize();
  return design == Size::ZERO ? m_view->getFrameSize() : design;
}

void Director::runWithScene(Scene* scene) {
  if (!scene || m_runningScene || m_nextScene) return;
  pushScene(scene);
}

void Director::pushScene(Scene* scene) {
  if (!scene) return;
  m_sceneStack.emplace_back(scene);
  m_nextScene = scene;
}

void Director::replaceScene(Scene* scene) {
  if (!scene) return;
  if (m_sceneStack.empty()) {
    runWithScene(scene);
    return;
  }
  m_sceneStack.back() = scene;
  m_nextScene = scene;
}

void Director::popScene() {
  if (m_sceneStack.empty()) return;
  m_sceneStack.pop_back();
  if (m_sceneStack.empty()) {
    end();
    return;
  }
  m_nextScene = m_sceneStack.back();
}

void Director::setNextScene() {
  RefPtr<Scene> outgoing = m_runningScene;
  RefPtr<Scene> incoming = m_nextScene;
  m_nextScene.reset();
  const std::size_t incomingIndex = m_sceneStack.empty() ? 0 : m_sceneStack.size() - 1;
  if (outgoing == incoming) {
    // The same scene from another stack entry (a popped or replaced duplicate):
    // it keeps running, but from the entry now on top.
    m_runningIndex = incomingIndex;
    return;
  }
  if (outgoing) {
    if (outgoing->isRunning()) outgoing->onExit();
    // A scene whose stack entry was replaced or popped is also cleaned up
    // (actions stop, schedules go, listeners stay); one only covered by a
    // push is not, whatever else happened in the same frame.
    const bool covered = m_runningIndex < m_sceneStack.size() && m_sceneStack[m_runningIndex] == outgoing;
    if (!covered) outgoing->cleanup();
  }
  m_runningScene = incoming;
  m_runningIndex = incomingIndex;
  if (incoming && !incoming->isRunning()) incoming->onEnter();
  if (outgoing) m_heapReserve.markDue();  // what the last scene built has taken some of it
}

bool Director::isNextSceneReady() {
  // Only a window shows a held frame; headless, nothing waits.
  if (!m_renderer.isGL()) return true;
  if (Clock::isManual()) {
    // Frames stepped by hand pass no time of their own (tests, benchmarks):
    // the scene is waited for here, as the frames a window holds would.
    // Each asking stands for a frame of its own, one a frame interval as a
    // window's held frames would ask.
    const auto until = std::chrono::steady_clock::now() + kMostHeldTime;
    const auto interval = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(m_animationInterval));
    for (;;) {
      if (m_nextScene->isReadyToShow() || m_frameStart >= until) break;
      std::this_thread::sleep_until(m_frameStart + interval);
      m_frameStart = std::chrono::steady_clock::now();
    }
    return true;
  }
  if (m_nextScene->isReadyToShow() || ++m_heldFrames > Scene::kMostHeldFrames) {
    m_heldFrames = 0;
    return true;
  }
  return false;
}

void Director::drawScene() {
  // Without a window nothing is drawn, and with no record kept nothing reads
  // what would have been: the scene graph is not walked at all.
  if (!isFrameSeen()) return;
  int fbWidth = 0, fbHeight = 0;
  Rect viewport;
  if (m_view) {
    m_view->getFramebufferSize(fbWidth, fbHeight);
    const Size frame = m_view->getFrameSize();
    const Rect vp = m_view->getViewPortRect();
    const float kx = frame.width > 0.0f ? static_cast<float>(fbWidth) / frame.width : 1.0f;
    const float ky = frame.height > 0.0f ? static_cast<float>(fbHeight) / frame.height : 1.0f;
    viewport = Rect(vp.origin.x * kx, vp.origin.y * ky, vp.size.width * kx, vp.size.height * ky);
  }
  DeferredDeleteGuard guard;
  m_renderer.clearFrame(fbWidth, fbHeight, viewport);
  m_renderer.renderScene(m_runningScene.get());
  if (m_displayStats && m_renderer.isGL()) drawStats();
}

void Director::drawStats() {
  // The text changes twice a second: often enough to read, rarely enough
  // not to cost a label layout every frame.
  constexpr std::int64_t kRefreshMicros = 500000;
  const std::int64_t now = Clock::nowMicros();
  ++m_statsFrames;
  if (!m_statsLabel) {
    Label* label = Label::createWithTTF("", "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", 16.0f);
    label->setAnchorPoint(Vec2(0.0f, 0.0f));
    label->setPosition(Vec2(8.0f, 8.0f));
    m_statsLabel = label;
    m_statsSinceMicros = now;
    m_statsFrames = 0;
  }
  if (now - m_statsSinceMicros >= kRefreshMicros) {
    const double seconds = static_cast<double>(now - m_statsSinceMicros) / 1e6;
    char text[128];
    std::snprintf(text, sizeof text, "%.1f fps  %.2f ms  %d draws  %d quads", m_statsFrames / seconds,
                  seconds * 1000.0 / std::max(1, m_statsFrames), m_renderer.getDrawCallCount(),
                  m_renderer.getQuadCount());
    m_statsLabel->setString(text);
    m_statsSinceMicros = now;
    m_statsFrames = 0;
  }
  Camera* camera = m_runningScene ? m_runningScene->getDefaultCamera() : nullptr;
  m_renderer.renderOverlay(m_statsLabel.get(), camera);
}

std::string Director::getDisplayStatsText() const { return m_statsLabel ? m_statsLabel->getString() : std::string(); }

Image* Director::readBackFrame() {
  if (!m_renderer.isGL() || !m_view) return nullptr;
  int width = 0, height = 0;
  m_view->getFramebufferSize(width, height);
  auto* image = new Image();
  image->initWithPixels(m_renderer.readFramebuffer(width, height), width, height, true);
  image->autorelease();
  return image;
}

Image* Director::drawSeenAndReadBack() {
  // A picture asked for is looked at, whatever the frames around it.
  const bool unseen = m_renderer.areFramesUnseen();
  m_renderer.setFramesUnseen(false);
  drawScene();
  Image* frame = readBackFrame();
  m_renderer.setFramesUnseen(unseen);
  return frame;
}

Image* Director::captureFrame() {
  if (!m_renderer.isGL() || !m_view) return nullptr;
  m_renderer.forceNextFrame();
  Image* frame = drawSeenAndReadBack();
  // This frame was drawn but never shown: the next one is drawn and swapped
  // whatever it holds.
  m_renderer.forceNextFrame();
  return frame;
}

void Director::mainLoop(double dtSeconds) {
  m_frameStart = std::chrono::steady_clock::now();
  FrameLog::getInstance().beginFrame();
  if (dtSeconds >= 0.0) Clock::advanceMicros(static_cast<std::int64_t>(dtSeconds * 1e6 + 0.5));
  if (m_view) m_view->pollEvents();
  if (m_view && m_view->windowShouldClose()) end();

  // 1. Input (the script queues its steps for this frame first).
  InputScript::getInstance().beforeInput();
  Input::getInstance().dispatchQueued();

  // 2. Clock
  const std::int64_t now = Clock::nowMicros();
  m_deltaTime = m_lastFrameMicros < 0 ? 0.0f : static_cast<float>(now - m_lastFrameMicros) / 1e6f;
  m_lastFrameMicros = now;

  if (m_animating) {
    // 3. Scheduler, 4. actions
    m_scheduler.update(m_deltaTime);
    m_actionManager.update(m_deltaTime);
  }
  // Sound keeps going while the animation is stopped (a minimised window).
  experimental::AudioEngine::update();

  // The frame drawn last goes to the window now, its drawing having gone on
  // during the pause between frames and this frame's rules.
  presentPendingFrame();

  // 5. Scene switch, once the next scene can show whole; until then the
  // frame on screen stays.
  const bool holding = m_nextScene && !isNextSceneReady();
  if (holding) {
    m_renderer.holdFrame();
    FrameLog::getInstance().mark("held");
  }
  if (m_nextScene && !holding) setNextScene();

  // 6. Draw: a frame that is the one on screen is neither drawn nor swapped
  // (a screenshot reads the back buffer, and the statistics change by
  // themselves, so those frames are always drawn).
  if (m_animating && !holding) {
    const bool screenshot = InputScript::getInstance().wantsScreenshot();
    if (screenshot || m_displayStats) m_renderer.forceNextFrame();
    if (screenshot) {
      InputScript::getInstance().saveScreenshot(drawSeenAndReadBack());
    } else {
      drawScene();
    }
    if (m_view && m_renderer.wasFrameDrawn()) {
      m_presentPending = true;
      // A frame drawn whole (a scene's first, a window uncovered) shows at
      // once; one drawn in part is rasterized behind the next frame's rules.
      if (m_renderer.wasFrameDrawnWhole()) {
        presentPendingFrame();
      } else {
        m_renderer.startRasterizing();
      }
    }
  }

  // 7. Autorelease drain
  AutoreleasePool::getInstance().clear();
  // The heap's reserve is kept behind the frame, but not while the next
  // scene gets ready: what it finds in then would only add to the wait.
  if (!holding && m_renderer.isGL()) m_heapReserve.keepIfDue();
  ++m_totalFrames;
  FrameLog::getInstance().endFrame(m_renderer, m_animating && m_renderer.wasFrameDrawn());
}

void Director::presentPendingFrame() {
  if (!m_presentPending) return;
  m_presentPending = false;
  if (!m_view) return;
  m_view->swapBuffers();
}

void Director::reset() {
  {
    DeferredDeleteGuard guard;
    m_statsLabel.reset();  // before the fonts go
    if (m_runningScene && m_runningScene->isRunning()) m_runningScene->onExit();
    for (auto& scene : m_sceneStack) scene->cleanup();
    m_runningScene.reset();
    m_nextScene.reset();
    m_sceneStack.clear();
    m_scheduler.clear();
    m_actionManager.clear();
    m_eventDispatcher.removeAllEventListeners();
    Input::getInstance().clear();
    InputScript::getInstance().clear();
    AutoreleasePool::getInstance().clear();
  }
  m_textureCache.removeAllTextures();
  FontFreeType::purgeAll();
  GLProgramCache::getInstance()->reset();
  if (m_view) m_view->end();
  m_view.reset();
  m_renderer.setDrawRecordEnabled(false);
  m_ending = false;
  m_animating = true;
  m_displayStats = false;
  m_statsSinceMicros = -1;
  m_statsFrames = 0;
  m_totalFrames = 0;
  m_runningIndex = 0;
  m_heldFrames = 0;
  m_presentPending = false;
  m_lastFrameMicros = -1;
}

}  // namespace engine
