/*
 * Tests TimerM, which keeps a mark per name and answers either whether a period has passed since
 * that mark or how long ago it was, restarting the mark on each firing or reading. The fixture
 * switches the engine clock to manual in SetUp and back in TearDown, so only AdvanceMs and
 * advanceMicros move engine time and each result is exact. RealLap is checked against wall time
 * instead.
 */
#include "core/TimerM.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/DebugLog.h"
#include "platform/engine/Clock.h"
#include "tests/core/LogCapture.h"

namespace {

// The timers read the engine clock; a manual clock lets each test step time.
class TimerMTest : public LogCaptureTest {
 protected:
  void SetUp() override {
    LogCaptureTest::SetUp();
    engine::Clock::setManual(true);
  }
  void TearDown() override {
    engine::Clock::setManual(false);
    LogCaptureTest::TearDown();
  }
  // Milliseconds become whole microseconds, so 12.7 ms is 12700 µs, and a millisecond lap of it
  // reads 12.
  static void AdvanceMs(double ms) { engine::Clock::advanceMicros(static_cast<std::int64_t>(ms * 1000)); }
  TimerM m_timers;
};

TEST_F(TimerMTest, IntervalFiresFirstTimeThenAfterMoreThanThePeriod) {
  // A name never seen before fires at once.
  EXPECT_TRUE(m_timers.IntervalPassed(1000, "X"));
  EXPECT_FALSE(m_timers.IntervalPassed(1000, "X"));
  AdvanceMs(1000);
  EXPECT_FALSE(m_timers.IntervalPassed(1000, "X"));
  AdvanceMs(1);
  EXPECT_TRUE(m_timers.IntervalPassed(1000, "X"));
  EXPECT_FALSE(m_timers.IntervalPassed(1000, "X"));  // counted again from the firing
}

// For a 64 ms period the table shows 64.999 ms still short and 65 ms enough. Each case uses a
// fresh TimerM so its first call sets the mark.
TEST_F(TimerMTest, IntervalNeedsStrictlyMoreThanThePeriod) {
  const struct {
    double afterMs;
    bool fires;
  } cases[] = {{63.0, false}, {64.0, false}, {64.999, false}, {65.0, true}, {500.0, true}};
  for (const auto& c : cases) {
    TimerM timers;
    ASSERT_TRUE(timers.IntervalPassed(64, "TEInput"));
    AdvanceMs(c.afterMs);
    EXPECT_EQ(timers.IntervalPassed(64, "TEInput"), c.fires) << c.afterMs << " ms";
  }
}

TEST_F(TimerMTest, LateTimerDoesNotCatchUp) {
  // After a 1000 ms gap the timer fires once and restarts from that firing. A 96 ms period
  // therefore does not fire again 50 ms later to make up the missed periods.
  ASSERT_TRUE(m_timers.IntervalPassed(96, "UpdateUI"));
  AdvanceMs(1000);
  EXPECT_TRUE(m_timers.IntervalPassed(96, "UpdateUI"));
  EXPECT_FALSE(m_timers.IntervalPassed(96, "UpdateUI"));
  AdvanceMs(50);
  EXPECT_FALSE(m_timers.IntervalPassed(96, "UpdateUI"));
}

TEST_F(TimerMTest, NamesAreIndependent) {
  EXPECT_TRUE(m_timers.IntervalPassed(100, "A"));
  AdvanceMs(60);
  EXPECT_TRUE(m_timers.IntervalPassed(100, "B"));
  AdvanceMs(60);
  EXPECT_TRUE(m_timers.IntervalPassed(100, "A"));
  EXPECT_FALSE(m_timers.IntervalPassed(100, "B"));
}

// The first reading of a name gives 0, and each reading restarts the mark. So after 3900 ms the
// 900 ms remainder is lost, and the next 1200 ms reads 1, not 2.
TEST_F(TimerMTest, LapRestartsOnEveryReadingInEachUnit) {
  EXPECT_EQ(m_timers.Lap(TimerM::kSeconds, "P"), 0);
  AdvanceMs(3900);
  EXPECT_EQ(m_timers.Lap(TimerM::kSeconds, "P"), 3);
  AdvanceMs(1200);
  EXPECT_EQ(m_timers.Lap(TimerM::kSeconds, "P"), 1);

  EXPECT_EQ(m_timers.Lap(TimerM::kMilliseconds, "M"), 0);
  AdvanceMs(12.7);
  EXPECT_EQ(m_timers.Lap(TimerM::kMilliseconds, "M"), 12);
  EXPECT_EQ(m_timers.Lap(TimerM::kMicroseconds, "U"), 0);
  engine::Clock::advanceMicros(1234);
  EXPECT_EQ(m_timers.Lap(TimerM::kMicroseconds, "U"), 1234);
}

// Lap and IntervalPassed share one mark per name.
TEST_F(TimerMTest, LapOfAnIntervalNameMeasuresFromItsLastFiring) {
  ASSERT_TRUE(m_timers.IntervalPassed(1000, "Shared"));
  AdvanceMs(250);
  EXPECT_EQ(m_timers.Lap(TimerM::kMilliseconds, "Shared"), 250);
}

// With the flag set, a "name: value" line is logged. The third call, with the flag false, logs
// nothing.
TEST_F(TimerMTest, LapWithLogFlagWritesNameAndValue) {
  m_timers.Lap(TimerM::kMicroseconds, true, "FM Worked");
  engine::Clock::advanceMicros(42);
  EXPECT_EQ(m_timers.Lap(TimerM::kMicroseconds, true, "FM Worked"), 42);
  m_timers.Lap(TimerM::kMicroseconds, false, "FM Worked");
  EXPECT_EQ(TakeLines(), (std::vector<std::string>{"FM Worked: 0", "FM Worked: 42"}));
}

// RealLap keeps marks of its own. The 30 ms sleep shows in RealLap but not in Lap, and 500 ms of
// engine time shows in Lap but not in RealLap.
TEST_F(TimerMTest, RealLapsMeasureWorkWhileTheEngineClockStandsStill) {
  // Set-up runs within one frame: headless, the engine clock does not move.
  m_timers.Lap(TimerM::kMilliseconds, "Setup");
  EXPECT_EQ(m_timers.RealLap(TimerM::kMilliseconds, false, "Setup"), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_EQ(m_timers.Lap(TimerM::kMilliseconds, "Setup"), 0);
  const int real = m_timers.RealLap(TimerM::kMilliseconds, true, "Setup");
  EXPECT_GE(real, 30);
  EXPECT_LT(real, 5000);
  EXPECT_EQ(TakeLines(), (std::vector<std::string>{"Setup: " + std::to_string(real)}));
  // Its own marks: an engine-clock lap of the name leaves the real one alone.
  AdvanceMs(500);
  EXPECT_EQ(m_timers.Lap(TimerM::kMilliseconds, "Setup"), 500);
  EXPECT_LT(m_timers.RealLap(TimerM::kMilliseconds, false, "Setup"), 500);
}

}  // namespace
