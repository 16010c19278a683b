#pragma once
// Test hooks: frames stepped by hand on the engine clock (integer µs), with a
// headless view or a real (hidden) window, input injection through the real
// dispatch path, and the draw and listener introspection.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/Input.h"
#include "platform/engine/Types.h"

namespace engine {
class Scene;
class Image;
}  // namespace engine

namespace engine::testing {

class Runner {
 public:
  virtual ~Runner();
  Runner(const Runner&) = delete;
  Runner& operator=(const Runner&) = delete;

  // Exactly one frame; the engine clock advances by dt first.
  void step(double dt = 1.0 / 60.0);
  void runFrames(int frames, double dt = 1.0 / 60.0);
  // Frames until `done` holds, at most `frames` of them; whether it held.
  // What a test waits to see (a window drawn, a picture decoded on another
  // thread) comes in its own time on a busy machine: the count is a bound,
  // never the wait itself. No frame runs when it holds already.
  bool runFramesUntil(const std::function<bool()>& done, int frames, double dt = 1.0 / 60.0);
  // runWithScene plus the frames until the scene is running (one, unless it
  // holds the switch while it gets ready).
  void runScene(Scene* scene);

  Director* director() const { return Director::getInstance(); }
  Input& input() const { return Input::getInstance(); }
  std::int64_t nowMicros() const;
  // (node, camera) pairs of the last frame, in draw order.
  const std::vector<Renderer::DrawRecordEntry>& drawRecord() const;
  std::vector<Node*> drawnNodes() const;

 protected:
  Runner() = default;
  void start(GLView* view);
};

// No window and no drawing; w and h may be 0.
class HeadlessRunner : public Runner {
 public:
  HeadlessRunner(float width, float height, const Size& monitorSize = Size(1920.0f, 1080.0f));
};

// A real GLFW window and the GL renderer; ok() is false when no display can
// be opened. The window is hidden, unless a test reads what it shows.
class WindowRunner : public Runner {
 public:
  enum class Window { kHidden, kShown };
  WindowRunner(int width, int height, Window window = Window::kHidden);
  bool ok() const { return m_ok; }
  // The frame drawn now, read back (top row first).
  Image* capture();
  // What the shown window shows on the screen once the frame drawn last has
  // gone to it (as the next frame would send it first): RGBA8, top row
  // first; empty for a hidden window or off X.
  std::vector<unsigned char> readWindow();

 private:
  bool m_ok = false;
  int m_width = 0, m_height = 0;
};

}  // namespace engine::testing
