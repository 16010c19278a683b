#include "world/TickTiming.h"

bool AdvanceTickAccumulator(float gameSpeed, int elapsedMs, int& accumulatorMs) {
  if (!(gameSpeed > 0.0f)) return false;
  const float tickMs = 1000.0f / gameSpeed;
  if (!(5.0f * tickMs > static_cast<float>(elapsedMs))) return false;
  accumulatorMs = static_cast<int>(static_cast<float>(accumulatorMs) + static_cast<float>(elapsedMs));
  if (static_cast<float>(accumulatorMs) > tickMs) {
    accumulatorMs = static_cast<int>(static_cast<float>(accumulatorMs) - tickMs);
    return true;
  }
  return false;
}
