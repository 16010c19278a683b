#pragma once
// Runs the frames: input, scheduler, scene switch, drawing, autorelease drain.
#include <cstdint>
#include <vector>

#include "platform/engine/EventDispatcher.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Types.h"

namespace engine {

class GLView;
class Scene;

class Director {
 public:
  static Director* getInstance();

  GLView* getOpenGLView() const { return m_view.get(); }
  void setOpenGLView(GLView* view);
  Size getWinSize() const;
  Size getVisibleSize() const { return getWinSize(); }

  void setAnimationInterval(double seconds) { m_animationInterval = seconds; }
  double getAnimationInterval() const { return m_animationInterval; }
  void stopAnimation() { m_animating = false; }
  void startAnimation() { m_animating = true; }
  bool isAnimating() const { return m_animating; }

  // Scene stack. Switches take effect at the frame's switch point.
  void runWithScene(Scene* scene);
  void pushScene(Scene* scene);
  void replaceScene(Scene* scene);
  void popScene();
  void end() { m_ending = true; }
  bool isEnding() const { return m_ending; }
  Scene* getRunningScene() const { return m_runningScene.get(); }
  std::size_t getSceneStackSize() const { return m_sceneStack.size(); }

  Scheduler* getScheduler() { return &m_scheduler; }
  EventDispatcher* getEventDispatcher() { return &m_eventDispatcher; }
  std::uint64_t getTotalFrames() const { return m_totalFrames; }
  float getDeltaTime() const { return m_deltaTime; }

  // One frame. dtSeconds < 0 reads the clock; otherwise the (manual) clock
  // advances by exactly that step first.
  void mainLoop(double dtSeconds = -1.0);
  // Drops every scene, listener and schedule and the window: back to a fresh director.
  void reset();

 private:
  Director() = default;
  void setNextScene();

  RefPtr<GLView> m_view;
  std::vector<RefPtr<Scene>> m_sceneStack;
  RefPtr<Scene> m_runningScene;
  RefPtr<Scene> m_nextScene;
  bool m_sendCleanupToScene = false;
  Scheduler m_scheduler;
  EventDispatcher m_eventDispatcher;
  double m_animationInterval = 1.0 / 60.0;
  bool m_animating = true;
  bool m_ending = false;
  std::uint64_t m_totalFrames = 0;
  float m_deltaTime = 0.0f;
  std::int64_t m_lastFrameMicros = -1;
};

}  // namespace engine
