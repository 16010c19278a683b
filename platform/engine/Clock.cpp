/*
 * Keeps one process-wide clock that reads either steady_clock or a manual counter. Switching to
 * manual seeds the counter from system time, so readings do not jump, and advanceMicros then moves
 * only the manual counter. The utils helpers read the same clock.
 */
#include "platform/engine/Clock.h"

#include <chrono>

namespace engine {
namespace {
bool g_manual = false;
std::int64_t g_manualMicros = 0;

std::int64_t SystemMicros() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

std::int64_t Clock::nowMicros() { return g_manual ? g_manualMicros : SystemMicros(); }

void Clock::setManual(bool manual) {
  // Seeded only on the switch from system to manual, so a repeated setManual(true) does not rewind
  // time.
  if (manual && !g_manual) g_manualMicros = SystemMicros();
  g_manual = manual;
}

bool Clock::isManual() { return g_manual; }

void Clock::advanceMicros(std::int64_t micros) {
  // Ignored on the system clock and for zero or negative steps, so the clock never runs backwards.
  if (g_manual && micros > 0) g_manualMicros += micros;
}

namespace utils {
std::int64_t getTimeInMilliseconds() { return Clock::nowMicros() / 1000; }
std::int64_t getTimeInMicroseconds() { return Clock::nowMicros(); }
}  // namespace utils

}  // namespace engine
