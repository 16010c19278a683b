/*
 * Runs the game's frame loop and opens web addresses with an outside program. run takes a frame
 * budget and an input script from the environment, puts the clock on manual when headless or
 * scripted, and calls the delegate's launch hook. It then loops the director's mainLoop, sleeping
 * out each frame's remaining interval when a window exists. openURL percent-encodes the address,
 * checks its scheme, records it and starts the opener with posix_spawnp. Started process ids go
 * into one shared record; they are reaped without blocking at each openURL, or with blocking in
 * waitForURLOpeners.
 */
#include "platform/engine/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cctype>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/engine/AudioEngine.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Console.h"
#include "platform/engine/Director.h"
#include "platform/engine/FrameLog.h"
#include "platform/engine/GLView.h"
#include "platform/engine/InputScript.h"

extern char** environ;

namespace engine {

namespace {

// Shared by the static URL methods. opened keeps every accepted address, including ones recorded
// while headless and ones whose opener failed to start.
struct URLOpening {
  std::vector<std::string> opened;
  std::string program;           // "" = xdg-open
  std::vector<pid_t> running;    // started openers not yet waited for
};

URLOpening& Opening() {
  static URLOpening opening;
  return opening;
}

// Reaps the openers that have ended, so none lingers as a zombie.
void ReapOpeners(bool wait) {
  auto& running = Opening().running;
  for (auto it = running.begin(); it != running.end();) {
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the child still runs, and the pid is kept. Any other
    // result erases it, whether the child's pid or -1 for an error.
    const pid_t done = ::waitpid(*it, &status, wait ? 0 : WNOHANG);
    it = done == 0 ? it + 1 : running.erase(it);
  }
}

bool HasScheme(const std::string& url) {
  const std::size_t colon = url.find(':');
  if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0]))) return false;
  for (std::size_t i = 1; i < colon; ++i) {
    const char c = url[i];
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
  }
  return true;
}

}  // namespace

Application* Application::s_instance = nullptr;

// The most recently constructed instance wins; the destructor clears the pointer only while it
// still points at this object.
Application::Application() { s_instance = this; }

Application::~Application() {
  if (s_instance == this) s_instance = nullptr;
}

Application* Application::getInstance() { return s_instance; }

int Application::run(long long frameBudget) {
  // The environment is read only when no positive budget was passed. A value atoll cannot parse
  // gives 0, which means no limit.
  if (frameBudget <= 0) {
    if (const char* frames = std::getenv("QUILLMARSH_FRAMES")) frameBudget = std::atoll(frames);
  }
  Director* director = Director::getInstance();
  director->reset();
  const bool headless = IsHeadlessRequested();
  if (const char* script = std::getenv("QUILLMARSH_SCRIPT"); script && *script) {
    InputScript::getInstance().loadFile(script);
  }
  // A script counts frames: each frame then passes one frame's time, however
  // long the machine takes to draw it, so a script plays the same game on a
  // busy machine as on an idle one (the clock's ticks, the interface's timers
  // and every animation alike).
  Clock::setManual(headless || InputScript::getInstance().isActive());

  FrameLog::getInstance().openFromEnvironment();
  initGLContextAttrs();
  if (!applicationDidFinishLaunching()) {
    FrameLog::getInstance().close();
    director->reset();
    return 1;
  }

  long long frames = 0;
  while (!director->isEnding()) {
    const auto frameStart = std::chrono::steady_clock::now();
    const bool windowless = !director->getOpenGLView() || director->getOpenGLView()->isHeadless();
    // On a manual clock, each frame advances by exactly one animation interval.
    director->mainLoop(Clock::isManual() ? director->getAnimationInterval() : -1.0);
    // With a budget of 3, the third mainLoop calls end, and the while test stops the loop.
    if (frameBudget > 0 && ++frames >= frameBudget) director->end();
    if (!windowless) {
      const auto interval = std::chrono::duration<double>(director->getAnimationInterval());
      const auto spent = std::chrono::steady_clock::now() - frameStart;
      // At 1/60 s per frame, a frame that took 10 ms sleeps about 6.7 ms. Windowless runs never
      // sleep.
      if (spent < interval) std::this_thread::sleep_for(interval - spent);
    }
  }
  director->reset();
  FrameLog::getInstance().close();
  experimental::AudioEngine::end();
  Clock::setManual(false);
  return 0;
}

std::string Application::encodeURL(const std::string& url) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string out;
  for (const char c : url) {
    const auto byte = static_cast<unsigned char>(c);
    // Printable ASCII from 0x21 to 0x7E is kept, except the listed characters. '%' is kept too, so
    // an address that is already encoded passes unchanged.
    const bool plain = byte > 0x20 && byte < 0x7F && std::string("\"<>\\^`{|}").find(c) == std::string::npos;
    if (plain) {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      // A space becomes "%20" and byte 0xC3 becomes "%C3", in uppercase hex.
      out += kHex[byte & 0x0F];
    }
  }
  return out;
}

bool Application::openURL(const std::string& url) {
  URLOpening& opening = Opening();
  ReapOpeners(false);
  const std::string encoded = encodeURL(url);
  if (!HasScheme(encoded)) {
    log("engine: not an address, not opened: %s", encoded.c_str());
    return false;
  }
  // Recorded before spawning, so the address stays listed even when the opener then fails to
  // start.
  opening.opened.push_back(encoded);
  // Only the default opener is skipped when headless; a program set with setURLOpener still runs.
  if (opening.program.empty() && IsHeadlessRequested()) return true;
  const std::string program = opening.program.empty() ? "xdg-open" : opening.program;
  std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>(encoded.c_str()), nullptr};
  pid_t pid = 0;
  // posix_spawnp searches PATH; a nonzero return means the program could not be started. argv's
  // strings outlive the call.
  if (::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
    log("engine: could not start %s to open %s", program.c_str(), encoded.c_str());
    return false;
  }
  opening.running.push_back(pid);
  return true;
}

const std::vector<std::string>& Application::getOpenedURLs() { return Opening().opened; }

void Application::clearOpenedURLs() { Opening().opened.clear(); }

void Application::setURLOpener(const std::string& program) { Opening().program = program; }

void Application::waitForURLOpeners() { ReapOpeners(true); }

}  // namespace engine
