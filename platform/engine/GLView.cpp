#include "platform/engine/GLView.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/engine/Console.h"
#include "platform/engine/Cores.h"
#include "platform/engine/Director.h"
#include "platform/engine/HeapReserve.h"
#include "platform/engine/Input.h"
#include "platform/engine/Renderer.h"

// GLFW's X11 and GLX handles, as glfw3native.h declares them: that header
// and Xlib's would bring Xlib's macros (None, Status, True) into the files
// built with this one. A GLXWindow is an X id.
extern "C" {
struct _XDisplay;
_XDisplay* glfwGetX11Display(void);
unsigned long glfwGetGLXWindow(GLFWwindow* window);
}
using CopySubBufferFunction = void (*)(_XDisplay*, unsigned long, int, int, int, int);

namespace engine {

const char* const GLViewImpl::EVENT_WINDOW_FOCUSED = "glview_window_focused";
const char* const GLViewImpl::EVENT_WINDOW_UNFOCUSED = "glview_window_unfocused";

namespace {
GLContextAttrs g_contextAttrs;
bool g_glfwReady = false;
bool g_windowsHidden = false;
Size g_headlessMonitor(1920.0f, 1080.0f);
// More boxes than this go to the window in one swap: each copy is a round
// trip to the window system.
constexpr std::size_t kMostBoxesCopied = 16;

// Mesa's software rasterizer has a second path for shaders as simple as
// ours, and it draws our pictures slower than its general one: the frame
// showing the month's summary took 11 ms on it instead of 7. It is read when
// the first window opens; a setting of the player's own stays.
void PreferTheSoftwareRasterizersGeneralPath() { setenv("LP_PERF", "no_linear", 0); }

// The same rasterizer draws with one thread a core the program may run on, by
// default. Those cores also run the game's own thread and the window system,
// so the thread whose share of a frame waits for a busy core holds the whole
// frame up; cut into one share more, a frame's drawing ends sooner: at
// 1920x1080 on two cores, 6 of 18 month ends had a frame over 16.7 ms instead
// of 13. Read when the first window opens; a setting of the player's own stays.
void GiveTheSoftwareRasterizerAThreadMore() {
  const cpu_set_t usable = UsableCores();
  if (CPU_COUNT(&usable) == 0) return;
  constexpr int kMostThreads = 16;  // the rasterizer's own limit
  const int threads = std::min(CPU_COUNT(&usable) + 1, kMostThreads);
  setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 0);
}

bool EnsureGlfw() {
  if (g_glfwReady) return true;
  PreferTheSoftwareRasterizersGeneralPath();
  GiveTheSoftwareRasterizerAThreadMore();
  glfwSetErrorCallback([](int code, const char* text) { log("GLFW error %d: %s", code, text); });
  g_glfwReady = glfwInit() == GLFW_TRUE;
  return g_glfwReady;
}

GLView* ViewOf(GLFWwindow* window) { return static_cast<GLView*>(glfwGetWindowUserPointer(window)); }

void OnKey(GLFWwindow*, int key, int /*scancode*/, int action, int mods) {
  Input::getInstance().queueGlfwKey(key, mods, action);
}

void OnChar(GLFWwindow*, unsigned int codepoint) { Input::getInstance().injectChar(static_cast<char32_t>(codepoint)); }

void OnCursor(GLFWwindow* window, double x, double y) {
  const Vec2 p = ViewOf(window)->windowToDesign(x, y);
  Input::getInstance().injectMouseMove(p.x, p.y);
}

void OnButton(GLFWwindow* window, int button, int action, int) {
  if (button < 0 || button > 2) return;
  double x = 0, y = 0;
  glfwGetCursorPos(window, &x, &y);
  const Vec2 p = ViewOf(window)->windowToDesign(x, y);
  const auto b = static_cast<EventMouse::MouseButton>(button);  // GLFW: 0 left, 1 right, 2 middle
  if (action == GLFW_PRESS) {
    Input::getInstance().injectMouseDown(b, p.x, p.y);
  } else {
    Input::getInstance().injectMouseUp(b, p.x, p.y);
  }
}

void OnScroll(GLFWwindow*, double dx, double dy) {
  // GLFW: dy > 0 is the wheel turned away from the user; ours is < 0.
  Input::getInstance().injectScroll(static_cast<float>(-dy), static_cast<float>(dx));
}

void OnFocus(GLFWwindow*, int focused) { Input::getInstance().queueFocus(focused == GLFW_TRUE); }

void OnIconify(GLFWwindow*, int iconified) { Input::getInstance().queueIconify(iconified == GLFW_TRUE); }
}  // namespace

bool IsHeadlessRequested() {
  const char* value = std::getenv("QUILLMARSH_HEADLESS");
  return value && std::strcmp(value, "1") == 0;
}

void GLView::setGLContextAttrs(GLContextAttrs& attrs) { g_contextAttrs = attrs; }
GLContextAttrs GLView::getGLContextAttrs() { return g_contextAttrs; }

void GLView::setFrameSize(float width, float height) { m_frameSize = Size(width, height); }

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
  m_designSize = Size(width, height);
  m_policy = policy;
}

float GLView::getScaleX() const {
  if (m_designSize.width <= 0.0f || m_designSize.height <= 0.0f || m_frameSize.width <= 0.0f) return 1.0f;
  const float sx = m_frameSize.width / m_designSize.width, sy = m_frameSize.height / m_designSize.height;
  return m_policy == ResolutionPolicy::EXACT_FIT ? sx : std::min(sx, sy);
}

float GLView::getScaleY() const {
  if (m_designSize.width <= 0.0f || m_designSize.height <= 0.0f || m_frameSize.height <= 0.0f) return 1.0f;
  const float sx = m_frameSize.width / m_designSize.width, sy = m_frameSize.height / m_designSize.height;
  return m_policy == ResolutionPolicy::EXACT_FIT ? sy : std::min(sx, sy);
}

Rect GLView::getViewPortRect() const {
  if (m_designSize.width <= 0.0f || m_designSize.height <= 0.0f) return Rect(Vec2::ZERO, m_frameSize);
  const float w = m_designSize.width * getScaleX(), h = m_designSize.height * getScaleY();
  return Rect((m_frameSize.width - w) * 0.5f, (m_frameSize.height - h) * 0.5f, w, h);
}

Vec2 GLView::windowToDesign(double windowX, double windowY) const {
  const Rect vp = getViewPortRect();
  const float x = static_cast<float>(windowX) - vp.origin.x;
  const float y = m_frameSize.height - static_cast<float>(windowY) - vp.origin.y;
  return Vec2(x / getScaleX(), y / getScaleY());
}

Size GLView::getMonitorSize() const { return g_headlessMonitor; }

void GLView::setHeadlessMonitorSize(const Size& size) { g_headlessMonitor = size; }

void GLViewImpl::setWindowsHidden(bool hidden) { g_windowsHidden = hidden; }

GLViewImpl* GLViewImpl::createHeadless(const std::string& title, const Size& frameSize) {
  auto* view = new GLViewImpl();
  view->m_title = title;
  view->m_frameSize = frameSize;
  view->autorelease();
  return view;
}

GLViewImpl* GLViewImpl::createWithRect(const std::string& title, Rect rect, float /*frameZoomFactor*/,
                                       bool resizable) {
  auto* view = new GLViewImpl();
  view->m_title = title;
  int width = static_cast<int>(rect.size.width), height = static_cast<int>(rect.size.height);
  if (!IsHeadlessRequested()) {
    if (width <= 0 || height <= 0) {
      log("engine: window size %dx%d is unusable, opening 1280x720", width, height);
      width = 1280;
      height = 720;
    }
    if (!view->initWindow(title, width, height, false, resizable)) {
      log("%s", "engine: could not open a window, running headless");
    }
  }
  view->m_frameSize = Size(static_cast<float>(std::max(0, width)), static_cast<float>(std::max(0, height)));
  view->autorelease();
  return view;
}

GLViewImpl* GLViewImpl::createWithFullScreen(const std::string& title) {
  auto* view = new GLViewImpl();
  view->m_title = title;
  int width = 1920, height = 1080;
  if (!IsHeadlessRequested() && EnsureGlfw()) {
    if (GLFWmonitor* monitor = glfwGetPrimaryMonitor()) {
      if (const GLFWvidmode* mode = glfwGetVideoMode(monitor)) {
        width = mode->width;
        height = mode->height;
      }
    }
    if (!view->initWindow(title, width, height, true, false)) {
      log("%s", "engine: could not open a full-screen window, running headless");
    }
  } else {
    width = static_cast<int>(g_headlessMonitor.width);
    height = static_cast<int>(g_headlessMonitor.height);
  }
  view->m_frameSize = Size(static_cast<float>(width), static_cast<float>(height));
  view->autorelease();
  return view;
}

bool GLViewImpl::initWindow(const std::string& title, int width, int height, bool fullScreen, bool resizable) {
  if (!EnsureGlfw()) return false;
  KeepFreedMemoryForReuse();
  glfwDefaultWindowHints();
  glfwWindowHint(GLFW_RED_BITS, g_contextAttrs.redBits);
  glfwWindowHint(GLFW_GREEN_BITS, g_contextAttrs.greenBits);
  glfwWindowHint(GLFW_BLUE_BITS, g_contextAttrs.blueBits);
  glfwWindowHint(GLFW_ALPHA_BITS, g_contextAttrs.alphaBits);
  glfwWindowHint(GLFW_DEPTH_BITS, g_contextAttrs.depthBits);
  glfwWindowHint(GLFW_STENCIL_BITS, g_contextAttrs.stencilBits);
  glfwWindowHint(GLFW_SAMPLES, g_contextAttrs.multisamplingCount);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
  glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
  glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
  glfwWindowHint(GLFW_RESIZABLE, resizable ? GLFW_TRUE : GLFW_FALSE);
  glfwWindowHint(GLFW_VISIBLE, g_windowsHidden ? GLFW_FALSE : GLFW_TRUE);
  GLFWmonitor* monitor = fullScreen ? glfwGetPrimaryMonitor() : nullptr;
  m_window = glfwCreateWindow(width, height, title.c_str(), monitor, nullptr);
  if (!m_window) return false;
  if (!fullScreen && !g_windowsHidden) glfwSetWindowPos(m_window, 0, 0);
  glfwMakeContextCurrent(m_window);
  glfwSwapInterval(0);  // the director paces frames itself
  glfwSetWindowUserPointer(m_window, static_cast<GLView*>(this));
  glfwSetInputMode(m_window, GLFW_LOCK_KEY_MODS, GLFW_TRUE);
  glfwSetKeyCallback(m_window, OnKey);
  glfwSetCharCallback(m_window, OnChar);
  glfwSetCursorPosCallback(m_window, OnCursor);
  glfwSetMouseButtonCallback(m_window, OnButton);
  glfwSetScrollCallback(m_window, OnScroll);
  glfwSetWindowFocusCallback(m_window, OnFocus);
  glfwSetWindowIconifyCallback(m_window, OnIconify);
  // A window uncovered or resized shows the next frame whole, even when the
  // scene has not changed.
  glfwSetWindowRefreshCallback(m_window, [](GLFWwindow*) { Director::getInstance()->getRenderer()->forceNextFrame(); });
  m_focused = glfwGetWindowAttrib(m_window, GLFW_FOCUSED) == GLFW_TRUE;
  Director::getInstance()->getRenderer()->initGL();
  int framebufferWidth = 0, framebufferHeight = 0;
  glfwGetFramebufferSize(m_window, &framebufferWidth, &framebufferHeight);
  GLFWwindow* window = m_window;
  Director::getInstance()->getRenderer()->probeKeptBackBuffer([window] { glfwSwapBuffers(window); },
                                                              framebufferWidth, framebufferHeight);
  findCopyToWindow();
  return true;
}

void GLViewImpl::findCopyToWindow() {
  m_copySubBuffer = nullptr;
  if (!glfwExtensionSupported("GLX_MESA_copy_sub_buffer")) return;
  _XDisplay* display = glfwGetX11Display();
  const unsigned long drawable = glfwGetGLXWindow(m_window);
  const GLFWglproc copy = glfwGetProcAddress("glXCopySubBufferMESA");
  if (!display || drawable == 0 || !copy) return;
  m_display = display;
  m_drawable = drawable;
  m_copySubBuffer = copy;
}

GLViewImpl::~GLViewImpl() { end(); }

void GLViewImpl::setFrameSize(float width, float height) {
  GLView::setFrameSize(width, height);
  if (m_window) {
    int w = 0, h = 0;
    glfwGetWindowSize(m_window, &w, &h);
    if (w != static_cast<int>(width) || h != static_cast<int>(height)) {
      glfwSetWindowSize(m_window, static_cast<int>(width), static_cast<int>(height));
    }
  }
}

void GLViewImpl::setCursorVisible(bool visible) {
  GLView::setCursorVisible(visible);
  if (m_window) glfwSetInputMode(m_window, GLFW_CURSOR, visible ? GLFW_CURSOR_NORMAL : GLFW_CURSOR_HIDDEN);
}

Size GLViewImpl::getMonitorSize() const {
  if (m_window) {
    if (GLFWmonitor* monitor = glfwGetPrimaryMonitor()) {
      if (const GLFWvidmode* mode = glfwGetVideoMode(monitor)) {
        return Size(static_cast<float>(mode->width), static_cast<float>(mode->height));
      }
    }
  }
  return GLView::getMonitorSize();
}

void GLViewImpl::pollEvents() {
  if (m_window) glfwPollEvents();
}

void GLViewImpl::swapBuffers() {
  if (m_window && !copyRedrawnBoxesToWindow()) glfwSwapBuffers(m_window);
}

bool GLViewImpl::copyRedrawnBoxesToWindow() {
  // A frame drawn in part into a back buffer that keeps the frame shown
  // (Mesa's software rasterizer) reaches the window box by box: a swap copies
  // the whole window through the window system, 2 ms a frame at 1920x1080
  // on the cores that draw the next one.
  if (!m_copySubBuffer) return false;
  const std::vector<Rect> boxes = Director::getInstance()->getRenderer()->getBoxesRedrawnInBackBuffer();
  if (boxes.empty() || boxes.size() > kMostBoxesCopied) return false;
  const auto copy = reinterpret_cast<CopySubBufferFunction>(m_copySubBuffer);
  for (const Rect& box : boxes) {
    copy(static_cast<_XDisplay*>(m_display), m_drawable, static_cast<int>(box.origin.x),
         static_cast<int>(box.origin.y), static_cast<int>(box.size.width), static_cast<int>(box.size.height));
  }
  return true;
}

void GLViewImpl::getFramebufferSize(int& width, int& height) const {
  width = height = 0;
  if (m_window) glfwGetFramebufferSize(m_window, &width, &height);
}

bool GLViewImpl::windowShouldClose() const { return m_window && glfwWindowShouldClose(m_window); }

void GLViewImpl::end() {
  if (m_window) {
    Director::getInstance()->getRenderer()->shutdownGL();
    glfwDestroyWindow(m_window);
    m_window = nullptr;
  }
}

}  // namespace engine
