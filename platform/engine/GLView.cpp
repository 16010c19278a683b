#include "platform/engine/GLView.h"

#include <GLFW/glfw3.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/engine/Console.h"
#include "platform/engine/Director.h"
#include "platform/engine/Input.h"

namespace engine {
namespace {
GLContextAttrs g_contextAttrs;
bool g_glfwReady = false;

bool EnsureGlfw() {
  if (g_glfwReady) return true;
  glfwSetErrorCallback([](int code, const char* text) { log("GLFW error %d: %s", code, text); });
  g_glfwReady = glfwInit() == GLFW_TRUE;
  return g_glfwReady;
}

void OnKey(GLFWwindow*, int key, int /*scancode*/, int action, int mods) {
  if (action == GLFW_REPEAT) return;  // a held key counts as one press
  Input::getInstance().queueGlfwKey(key, mods, action == GLFW_PRESS);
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
  view->m_frameSize = Size(static_cast<float>(width), static_cast<float>(height));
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
  }
  view->m_frameSize = Size(static_cast<float>(width), static_cast<float>(height));
  view->autorelease();
  return view;
}

bool GLViewImpl::initWindow(const std::string& title, int width, int height, bool fullScreen, bool resizable) {
  if (!EnsureGlfw()) return false;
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
  glfwWindowHint(GLFW_RESIZABLE, resizable ? GLFW_TRUE : GLFW_FALSE);
  GLFWmonitor* monitor = fullScreen ? glfwGetPrimaryMonitor() : nullptr;
  m_window = glfwCreateWindow(width, height, title.c_str(), monitor, nullptr);
  if (!m_window) return false;
  if (!fullScreen) glfwSetWindowPos(m_window, 0, 0);
  glfwMakeContextCurrent(m_window);
  glfwSwapInterval(0);  // the director paces frames itself
  glfwSetInputMode(m_window, GLFW_LOCK_KEY_MODS, GLFW_TRUE);
  glfwSetKeyCallback(m_window, OnKey);
  glfwSetWindowFocusCallback(m_window, OnFocus);
  glfwSetWindowIconifyCallback(m_window, OnIconify);
  m_focused = glfwGetWindowAttrib(m_window, GLFW_FOCUSED) == GLFW_TRUE;
  return true;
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

void GLViewImpl::pollEvents() {
  if (m_window) glfwPollEvents();
}

void GLViewImpl::beginFrame() {
  if (!m_window) return;
  int w = 0, h = 0;
  glfwGetFramebufferSize(m_window, &w, &h);
  glViewport(0, 0, w, h);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void GLViewImpl::swapBuffers() {
  if (m_window) glfwSwapBuffers(m_window);
}

bool GLViewImpl::windowShouldClose() const { return m_window && glfwWindowShouldClose(m_window); }

void GLViewImpl::end() {
  if (m_window) {
    glfwDestroyWindow(m_window);
    m_window = nullptr;
  }
}

}  // namespace engine
