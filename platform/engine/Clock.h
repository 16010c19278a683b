#pragma once
// The engine clock: monotonic, integer microseconds. The window back end reads
// the system's steady clock; the headless back end advances it by each step.
#include <cstdint>

namespace engine {

class Clock {
 public:
  static std::int64_t nowMicros();
  // Switch to a manual clock (headless) or back to the system clock.
  static void setManual(bool manual);
  static bool isManual();
  static void advanceMicros(std::int64_t micros);
};

namespace utils {
std::int64_t getTimeInMilliseconds();
std::int64_t getTimeInMicroseconds();
}  // namespace utils

}  // namespace engine
