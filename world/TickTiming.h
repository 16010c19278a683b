#pragma once
// When the next game hour is due. One tick lasts 1000 / speed milliseconds;
// speeds are ticks a second.

// The game speeds of the top bar and the speed keys.
inline constexpr int kSpeedPause = 0;
inline constexpr int kSpeedSlow = 2;
inline constexpr int kSpeedNormal = 6;
inline constexpr int kSpeedFast = 24;
inline constexpr int kSpeedFastest = 72;

// A frame of this many ticks' worth or more is a stall; the accumulator never
// keeps more than this many ticks' worth.
inline constexpr float kMostTicksKept = 5.0f;
// Above the fastest speed five ticks' worth is shorter than a frame, and every
// frame would count as a stall: a stall is never shorter than five ticks at
// the fastest speed (69.4 ms), so faster speeds run one tick a frame.
inline constexpr float kShortestStallMs = kMostTicksKept * 1000.0f / static_cast<float>(kSpeedFastest);

// Adds the frame's elapsed milliseconds to the accumulator and reports whether
// a tick falls due. A frame of five ticks' worth or more (a stall; see
// kShortestStallMs for speeds above the fastest) is dropped whole; a due tick takes one tick's worth off the accumulator, so at most one
// tick falls due a frame and the rest waits, up to five ticks' worth (what
// lies beyond is dropped, so a faster speed leaves no backlog that would run a
// slower one at one tick a frame). Comparisons are strict: exactly one tick's
// worth is not yet a tick. A speed of 0 or below adds nothing.
bool AdvanceTickAccumulator(float gameSpeed, int elapsedMs, int& accumulatorMs);
