#include "platform/engine/Application.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/engine/Clock.h"
#include "platform/engine/Director.h"
#include "platform/engine/GLView.h"
#include "platform/engine/InputScript.h"

namespace engine {

Application* Application::s_instance = nullptr;

Application::Application() { s_instance = this; }

Application::~Application() {
  if (s_instance == this) s_instance = nullptr;
}

Application* Application::getInstance() { return s_instance; }

int Application::run(long long frameBudget) {
  if (frameBudget <= 0) {
    if (const char* frames = std::getenv("QUILLMARSH_FRAMES")) frameBudget = std::atoll(frames);
  }
  Director* director = Director::getInstance();
  director->reset();
  const bool headless = IsHeadlessRequested();
  Clock::setManual(headless);

  if (const char* script = std::getenv("QUILLMARSH_SCRIPT"); script && *script) {
    InputScript::getInstance().loadFile(script);
  }

  initGLContextAttrs();
  if (!applicationDidFinishLaunching()) {
    director->reset();
    return 1;
  }

  long long frames = 0;
  while (!director->isEnding()) {
    const auto frameStart = std::chrono::steady_clock::now();
    const bool windowless = !director->getOpenGLView() || director->getOpenGLView()->isHeadless();
    director->mainLoop(Clock::isManual() ? director->getAnimationInterval() : -1.0);
    if (frameBudget > 0 && ++frames >= frameBudget) director->end();
    if (!windowless) {
      const auto interval = std::chrono::duration<double>(director->getAnimationInterval());
      const auto spent = std::chrono::steady_clock::now() - frameStart;
      if (spent < interval) std::this_thread::sleep_for(interval - spent);
    }
  }
  director->reset();
  Clock::setManual(false);
  return 0;
}

}  // namespace engine
