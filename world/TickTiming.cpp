#include "world/TickTiming.h"

#include <algorithm>

bool AdvanceTickAccumulator(float gameSpeed, int elapsedMs, int& accumulatorMs) {
  if (!(gameSpeed > 0.0f)) return false;
  const float tickMs = 1000.0f / gameSpeed;
  const float mostMs = kMostTicksKept * tickMs;
  const float stallMs = std::max(mostMs, kShortestStallMs);
  if (!(stallMs > static_cast<float>(elapsedMs))) return false;
  accumulatorMs = static_cast<int>(static_cast<float>(accumulatorMs) + static_cast<float>(elapsedMs));
  bool due = false;
  if (static_cast<float>(accumulatorMs) > tickMs) {
    accumulatorMs = static_cast<int>(static_cast<float>(accumulatorMs) - tickMs);
    due = true;
  }
  // A speed faster than the frame rate leaves time over every frame. Kept
  // without bound, that backlog would later run a slower speed at one tick a
  // frame for as long as it lasts; like a stall, time beyond the most a frame
  // may bring is dropped.
  if (static_cast<float>(accumulatorMs) > mostMs) accumulatorMs = static_cast<int>(mostMs);
  return due;
}
