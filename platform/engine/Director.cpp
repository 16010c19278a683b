#include "platform/engine/Director.h"

#include "platform/engine/Clock.h"
#include "platform/engine/GLView.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"

namespace engine {

Director* Director::getInstance() {
  static Director director;
  return &director;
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
  m_sendCleanupToScene = false;
  m_sceneStack.emplace_back(scene);
  m_nextScene = scene;
}

void Director::replaceScene(Scene* scene) {
  if (!scene) return;
  if (m_sceneStack.empty()) {
    runWithScene(scene);
    return;
  }
  m_sendCleanupToScene = true;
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
  m_sendCleanupToScene = true;
  m_nextScene = m_sceneStack.back();
}

void Director::setNextScene() {
  RefPtr<Scene> outgoing = m_runningScene;
  RefPtr<Scene> incoming = m_nextScene;
  m_nextScene.reset();
  if (outgoing == incoming) return;
  if (outgoing) {
    if (outgoing->isRunning()) outgoing->onExit();
    if (m_sendCleanupToScene) outgoing->cleanup();
  }
  m_runningScene = incoming;
  if (incoming && !incoming->isRunning()) incoming->onEnter();
}

void Director::mainLoop(double dtSeconds) {
  if (dtSeconds >= 0.0) Clock::advanceMicros(static_cast<std::int64_t>(dtSeconds * 1e6 + 0.5));
  if (m_view) m_view->pollEvents();
  if (m_view && m_view->windowShouldClose()) end();

  // 1. Input
  Input::getInstance().dispatchQueued();

  // 2. Clock
  const std::int64_t now = Clock::nowMicros();
  m_deltaTime = m_lastFrameMicros < 0 ? 0.0f : static_cast<float>(now - m_lastFrameMicros) / 1e6f;
  m_lastFrameMicros = now;

  // 3. Scheduler
  if (m_animating) m_scheduler.update(m_deltaTime);

  // 5. Scene switch
  if (m_nextScene) setNextScene();

  // 6. Draw
  if (m_animating && m_view) {
    m_view->beginFrame();
    m_view->swapBuffers();
  }

  // 7. Autorelease drain
  AutoreleasePool::getInstance().clear();
  ++m_totalFrames;
}

void Director::reset() {
  if (m_runningScene && m_runningScene->isRunning()) m_runningScene->onExit();
  for (auto& scene : m_sceneStack) scene->cleanup();
  m_runningScene.reset();
  m_nextScene.reset();
  m_sceneStack.clear();
  m_scheduler.clear();
  m_eventDispatcher.removeAllEventListeners();
  Input::getInstance().clear();
  AutoreleasePool::getInstance().clear();
  if (m_view) m_view->end();
  m_view.reset();
  m_ending = false;
  m_animating = true;
  m_totalFrames = 0;
  m_lastFrameMicros = -1;
}

}  // namespace engine
