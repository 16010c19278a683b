#pragma once
// The window: a GLFW + OpenGL 3.3 core window, or the headless back end (no
// window, no drawing) when QUILLMARSH_HEADLESS is 1 or a test asks for it.
#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/Types.h"

struct GLFWwindow;

namespace engine {

struct GLContextAttrs {
  int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8;
  int depthBits = 24, stencilBits = 8, multisamplingCount = 0;
};

// True when QUILLMARSH_HEADLESS=1.
bool IsHeadlessRequested();

class GLView : public Ref {
 public:
  static void setGLContextAttrs(GLContextAttrs& attrs);
  static GLContextAttrs getGLContextAttrs();

  Size getFrameSize() const { return m_frameSize; }
  virtual void setFrameSize(float width, float height);
  void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
  Size getDesignResolutionSize() const { return m_designSize; }
  ResolutionPolicy getResolutionPolicy() const { return m_policy; }
  // Design pixels per window pixel is 1 / this; letterboxed when aspects differ.
  float getScaleX() const;
  float getScaleY() const;
  // The design area inside the frame, in window pixels from the bottom-left.
  Rect getViewPortRect() const;
  // A window position (GLFW: top-left origin) in design pixels, bottom-left origin.
  Vec2 windowToDesign(double windowX, double windowY) const;
  virtual void setCursorVisible(bool visible) { m_cursorVisible = visible; }
  bool isCursorVisible() const { return m_cursorVisible; }
  bool isWindowFocused() const { return m_focused; }
  void setWindowFocused(bool focused) { m_focused = focused; }
  const std::string& getTitle() const { return m_title; }
  // GL: the primary monitor's current mode. Headless: configurable.
  virtual Size getMonitorSize() const;
  static void setHeadlessMonitorSize(const Size& size);

  virtual bool isHeadless() const = 0;
  virtual void pollEvents() = 0;
  virtual bool windowShouldClose() const = 0;
  virtual void swapBuffers() = 0;
  // Framebuffer size in pixels (0x0 headless).
  virtual void getFramebufferSize(int& width, int& height) const = 0;
  virtual void end() = 0;

 protected:
  GLView() = default;
  std::string m_title;
  Size m_frameSize;
  Size m_designSize;
  ResolutionPolicy m_policy = ResolutionPolicy::SHOW_ALL;
  bool m_cursorVisible = true;
  bool m_focused = true;
};

class GLViewImpl : public GLView {
 public:
  static const char* const EVENT_WINDOW_FOCUSED;
  static const char* const EVENT_WINDOW_UNFOCUSED;

  static GLViewImpl* createWithRect(const std::string& title, Rect rect, float frameZoomFactor = 1.0f,
                                    bool resizable = false);
  static GLViewImpl* createWithFullScreen(const std::string& title);
  // A view without a window whatever the environment says (tests).
  static GLViewImpl* createHeadless(const std::string& title, const Size& frameSize);
  // New windows open hidden (tests read frames back without showing them).
  static void setWindowsHidden(bool hidden);
  ~GLViewImpl() override;

  void setFrameSize(float width, float height) override;
  void setCursorVisible(bool visible) override;
  Size getMonitorSize() const override;
  bool isHeadless() const override { return m_window == nullptr; }
  void pollEvents() override;
  bool windowShouldClose() const override;
  void swapBuffers() override;
  void getFramebufferSize(int& width, int& height) const override;
  void end() override;
  GLFWwindow* getWindow() const { return m_window; }

 private:
  GLViewImpl() = default;
  bool initWindow(const std::string& title, int width, int height, bool fullScreen, bool resizable);
  void findCopyToWindow();
  bool copyRedrawnBoxesToWindow();
  GLFWwindow* m_window = nullptr;
  // glXCopySubBufferMESA and what it takes, when the window system has it.
  void (*m_copySubBuffer)() = nullptr;
  void* m_display = nullptr;
  unsigned long m_drawable = 0;
};

}  // namespace engine
