#pragma once
#include <chrono>
// Runs the frames: input, clock, scheduler, actions, scene switch, drawing,
// autorelease drain. Owns the scene stack, scheduler, action manager, event
// dispatcher, renderer and texture cache.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Action.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/HeapReserve.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/Types.h"

namespace engine {

class GLView;
class Image;
class Label;
class Scene;

class Director {
 public:
  static Director* getInstance();
  ~Director();

  GLView* getOpenGLView() const { return m_view.get(); }
  void setOpenGLView(GLView* view);
  // The design size (0x0 possible headless).
  Size getWinSize() const;
  Size getVisibleSize() const { return getWinSize(); }
  Vec2 getVisibleOrigin() const { return Vec2::ZERO; }

  void setAnimationInterval(double seconds) { m_animationInterval = seconds; }
  double getAnimationInterval() const { return m_animationInterval; }
  // While stopped nothing is updated, stepped or drawn; events are still polled.
  void stopAnimation() { m_animating = false; }
  void startAnimation() { m_animating = true; }
  bool isAnimating() const { return m_animating; }
  // GL: frames a second, the frame time and the draw calls and quads of the
  // frame, in the window's bottom-left corner. Headless: only the flag.
  void setDisplayStats(bool show) { m_displayStats = show; }
  bool isDisplayStats() const { return m_displayStats; }
  // The overlay's text as last shown ("" before it was ever shown).
  std::string getDisplayStatsText() const;
  // Whether anything sees what a frame draws: a window, or the draw record
  // a test keeps. Without either nothing is drawn, and what only shows on
  // the screen (laying windows out, sprites of passing effects) need not be
  // made either.
  bool isFrameSeen() const { return m_renderer.isGL() || m_renderer.isDrawRecordEnabled(); }

  // Scene stack. Switches take effect at the frame's switch point.
  void runWithScene(Scene* scene);
  void pushScene(Scene* scene);
  void replaceScene(Scene* scene);
  void popScene();
  // Stops the loop at the end of the frame.
  void end() { m_ending = true; }
  bool isEnding() const { return m_ending; }
  Scene* getRunningScene() const { return m_runningScene.get(); }
  // The scene a switch waits to show, while it gets ready (Scene::isReadyToShow).
  Scene* getSceneGettingReady() const { return m_nextScene.get(); }
  std::size_t getSceneStackSize() const { return m_sceneStack.size(); }
  Scene* getSceneAt(std::size_t index) const { return index < m_sceneStack.size() ? m_sceneStack[index].get() : nullptr; }

  Scheduler* getScheduler() { return &m_scheduler; }
  ActionManager* getActionManager() { return &m_actionManager; }
  EventDispatcher* getEventDispatcher() { return &m_eventDispatcher; }
  Renderer* getRenderer() { return &m_renderer; }
  TextureCache* getTextureCache() { return &m_textureCache; }
  HeapReserve& getHeapReserve() { return m_heapReserve; }
  std::uint64_t getTotalFrames() const { return m_totalFrames; }
  float getDeltaTime() const { return m_deltaTime; }
  // When the frame running began, by the steady clock (not the engine clock,
  // which tests step by hand): what a frame's work is measured against.
  std::chrono::steady_clock::time_point getFrameStart() const { return m_frameStart; }

  // One frame. dtSeconds < 0 reads the clock; otherwise the (manual) clock
  // advances by exactly that step first.
  void mainLoop(double dtSeconds = -1.0);
  // GL: the running scene drawn now and read back (RGBA8, top row first);
  // null headless.
  Image* captureFrame();
  // Drops every scene, listener, action, schedule, cache and the window: back
  // to a fresh director.
  void reset();
  // Shows the frame drawn last, if it has not gone to the window yet: the
  // next frame does it first; a test reading the window does it now.
  void presentPendingFrame();

 private:
  Director() = default;
  void setNextScene();
  // Whether the next scene may show now; false holds the frame on screen.
  bool isNextSceneReady();
  void drawScene();
  void drawStats();
  Image* readBackFrame();
  // The scene drawn now and read back, even while frames are unseen.
  Image* drawSeenAndReadBack();

  RefPtr<GLView> m_view;
  std::vector<RefPtr<Scene>> m_sceneStack;
  RefPtr<Scene> m_runningScene;
  RefPtr<Scene> m_nextScene;
  std::size_t m_runningIndex = 0;  // the stack entry the running scene came from
  int m_heldFrames = 0;            // frames the next scene has kept the last one on screen
  Scheduler m_scheduler;
  ActionManager m_actionManager;
  EventDispatcher m_eventDispatcher;
  Renderer m_renderer;
  TextureCache m_textureCache;
  HeapReserve m_heapReserve;
  double m_animationInterval = 1.0 / 60.0;
  bool m_animating = true;
  bool m_ending = false;
  bool m_displayStats = false;
  bool m_presentPending = false;  // a frame drawn waits to go to the window
  std::uint64_t m_totalFrames = 0;
  float m_deltaTime = 0.0f;
  std::int64_t m_lastFrameMicros = -1;
  std::chrono::steady_clock::time_point m_frameStart;
  // The stats overlay: its label, and the frames counted since its text was
  // last set.
  RefPtr<Label> m_statsLabel;
  std::int64_t m_statsSinceMicros = -1;
  int m_statsFrames = 0;
};

}  // namespace engine
