// The game clock and the timing of ticks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/core/ArchiveRoundTrip.h"
#include "tests/core/LogCapture.h"
#include "world/Counter.h"
#include "world/TickTiming.h"

namespace {

// Feeds frames of the given lengths and returns the 1-based frame numbers
// on which a tick fell due, with the accumulator left at the end.
struct FrameRun {
  std::vector<int> tickFrames;
  int accumulator = 0;
};
FrameRun RunFrames(float speed, const std::vector<int>& frames, int accumulator = 0) {
  FrameRun run;
  run.accumulator = accumulator;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    if (AdvanceTickAccumulator(speed, frames[i], run.accumulator)) run.tickFrames.push_back(static_cast<int>(i) + 1);
  }
  return run;
}

TEST(TickTiming, FramesAndSpeedsTable) {
  const struct {
    const char* name;
    float speed;
    std::vector<int> frames;
    std::vector<int> tickFrames;
    int accumulatorAfter;
  } cases[] = {
      // 11 frames of 16 ms hold 176 > 166.67: the first tick, 9 ms kept.
      {"normal, 16 ms frames", kSpeedNormal, std::vector<int>(11, 16), {11}, 9},
      {"normal, 10 frames are not enough", kSpeedNormal, std::vector<int>(10, 16), {}, 160},
      // 5 ticks' worth is 833.3 ms: 834 is a stall and dropped whole.
      {"normal, stall dropped", kSpeedNormal, {834}, {}, 0},
      {"normal, long frame kept", kSpeedNormal, {833}, {1}, 666},
      // At most one tick a frame: the rest waits for the following frames.
      {"normal, one tick a frame after a long one", kSpeedNormal, {833, 0, 0, 0, 0}, {1, 2, 3, 4}, 165},
      {"slow", kSpeedSlow, {250, 250, 1}, {3}, 1},
      {"fast", kSpeedFast, {16, 16, 16}, {3}, 6},
      {"fastest, one tick every 16 ms frame", kSpeedFastest, std::vector<int>(6, 16), {1, 2, 3, 4, 5, 6}, 12},
      // 13.9 ms a tick: frames of 69 ms and more are stalls at the fastest speed.
      {"fastest, 70 ms frame dropped", kSpeedFastest, {70}, {}, 0},
      // Faster than the frame rate: one tick a frame, not a stall every frame.
      {"1000 a second, one tick every 16 ms frame", 1000.0f, std::vector<int>(6, 16), {1, 2, 3, 4, 5, 6}, 5},
      {"312 a second, one tick every 17 ms frame", 312.0f, std::vector<int>(4, 17), {1, 2, 3, 4}, 16},
      {"1000 a second, 40 ms frames (25 a second)", 1000.0f, {40, 40}, {1, 2}, 5},
      {"1000 a second, 70 ms frame dropped", 1000.0f, {70}, {}, 0},
      // Exactly one tick's worth is not yet a tick.
      {"exact tick length is not enough", 10.0f, {100, 1}, {2}, 1},
      {"first frame of 0 ms", kSpeedNormal, {0}, {}, 0},
      {"paused speed adds nothing", 0.0f, {16, 16}, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const FrameRun run = RunFrames(c.speed, c.frames);
    EXPECT_EQ(run.tickFrames, c.tickFrames);
    EXPECT_EQ(run.accumulator, c.accumulatorAfter);
  }
}

TEST(TickTiming, AccumulatorSurvivesASpeedChange) {
  int accumulator = 0;
  for (int i = 0; i < 10; ++i) ASSERT_FALSE(AdvanceTickAccumulator(kSpeedNormal, 16, accumulator));
  ASSERT_EQ(accumulator, 160);
  // The speed changes but the accumulator keeps its 160 ms: at Fast a tick is
  // 41.7 ms, so the next frame gives one tick and leaves 134.
  EXPECT_TRUE(AdvanceTickAccumulator(kSpeedFast, 16, accumulator));
  EXPECT_EQ(accumulator, 134);
}

TEST(TickTiming, AnHourAtTheFastestSpeedLeavesNoBacklogForASlowerSpeed) {
  // At the fastest speed every 16 ms frame runs its tick of 13.9 ms and leaves
  // 2 ms over: an hour of that would once have run the next minute of Normal
  // speed at one tick a frame.
  int accumulator = 0;
  for (int frame = 0; frame < 60 * 60 * 60; ++frame) {
    ASSERT_TRUE(AdvanceTickAccumulator(kSpeedFastest, 16, accumulator)) << frame;
  }
  EXPECT_LE(accumulator, 69);  // five ticks' worth at most
  int ticks = 0;
  for (int frame = 0; frame < 60; ++frame) ticks += AdvanceTickAccumulator(kSpeedNormal, 16, accumulator) ? 1 : 0;
  EXPECT_EQ(ticks, 6);  // a second at Normal runs Normal's 6 ticks
}

Counter ClockAt(int hours, int months, int year) {
  Counter clock;
  clock.hours = hours;
  clock.months = months;
  clock.year = year;
  return clock;
}

TEST(Counter, StartsAtTheFirstHourOfTheFirstMonth) {
  const Counter clock;
  EXPECT_EQ(clock.uniCount, 0);
  EXPECT_EQ(clock.minutes, 0);
  EXPECT_EQ(clock.hours, 0);
  EXPECT_EQ(clock.months, 1);
  EXPECT_EQ(clock.year, 0);
  EXPECT_EQ(clock.season, 1);
  EXPECT_EQ(clock.GetTotalMonth(), 1);
}

TEST(Counter, TickCarriesHoursMonthsAndYears) {
  const struct {
    const char* name;
    Counter before;
    int hours, months, year;
  } cases[] = {
      {"within a month", ClockAt(5, 2, 0), 6, 2, 0},
      {"last hour rolls into the next month", ClockAt(727, 2, 0), 0, 3, 0},
      {"month 12 of year 3 rolls into month 1 of year 4", ClockAt(727, 12, 3), 0, 1, 4},
      {"hour 726 stays in the month", ClockAt(726, 12, 3), 727, 12, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Counter clock = c.before;
    clock.AdvanceTick();
    EXPECT_EQ(clock.uniCount, c.before.uniCount + 1);
    EXPECT_EQ(clock.minutes, 0);
    EXPECT_EQ(clock.hours, c.hours);
    EXPECT_EQ(clock.months, c.months);
    EXPECT_EQ(clock.year, c.year);
  }
}

TEST(Counter, AMonthIs728HoursAndAYearTwelveMonths) {
  Counter clock;
  for (int i = 0; i < Counter::kHoursPerMonth; ++i) clock.AdvanceTick();
  EXPECT_EQ(clock.hours, 0);
  EXPECT_EQ(clock.months, 2);
  for (int i = 0; i < 11 * Counter::kHoursPerMonth; ++i) clock.AdvanceTick();
  EXPECT_EQ(clock.months, 1);
  EXPECT_EQ(clock.year, 1);
  EXPECT_EQ(clock.uniCount, 12LL * 728);
  EXPECT_EQ(clock.GetTotalMonth(), 13);
}

class CounterLogTest : public LogCaptureTest {};

TEST_F(CounterLogTest, FastForwardMovesTheClockAndLogsTheCount) {
  Counter clock = ClockAt(5, 2, 0);
  clock.uniCount = 100;
  clock.FastForward(728);
  EXPECT_EQ(clock.hours, 5);
  EXPECT_EQ(clock.months, 3);
  EXPECT_EQ(clock.year, 0);
  EXPECT_EQ(clock.uniCount, 828);
  EXPECT_EQ(TakeLines(), std::vector<std::string>{"Fast Fowarding: 728"});

  for (int count : {0, -5}) {
    Counter still = ClockAt(5, 2, 0);
    still.FastForward(count);
    EXPECT_EQ(still.uniCount, 0);
    EXPECT_EQ(still.hours, 5);
  }
}

TEST(Counter, SavedFieldsRoundTrip) {
  Counter clock = ClockAt(311, 7, 4);
  clock.uniCount = 123456789012LL;
  clock.season = 3;
  Counter loaded;
  LoadFromText(SaveToText(clock), loaded);
  EXPECT_EQ(loaded.uniCount, clock.uniCount);
  EXPECT_EQ(loaded.hours, 311);
  EXPECT_EQ(loaded.months, 7);
  EXPECT_EQ(loaded.year, 4);
  EXPECT_EQ(loaded.season, 3);
}

}  // namespace
