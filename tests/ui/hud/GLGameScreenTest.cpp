// The real program in a window under Xvfb, played through an input script:
// clicking a speed button runs the clock at that speed (its button lights,
// the pause button dims, the hours left in the month go down), clicking a
// member's card selects that member, and the screenshots show the game screen.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "platform/engine/Image.h"
#include "tests/core/DataStoreFixture.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/ScreenProbe.h"
#include "tests/support/TempDir.h"

namespace {

// The window of a first run and the interface scale the game gives it.
constexpr float kFirstRunW = 1280.0f;
constexpr float kFirstRunH = 720.0f;
constexpr float kScale = kFirstRunH / 1080.0f;

// The top bar hangs from (0.62, 0.98) of the window.
engine::Vec2 OnBar(float x, float y) {
  return engine::Vec2(0.62f * kFirstRunW + x * kScale, 0.98f * kFirstRunH + y * kScale);
}
engine::Vec2 SpeedButton(int place) { return OnBar(438.75f + 40.0f * static_cast<float>(place), -65.0f); }
// The rim of a speed button below its sign, where the tint shows.
engine::Vec2 SpeedButtonRim(int place) { return SpeedButton(place) + engine::Vec2(0.0f, -7.0f); }
engine::Vec2 HoursLeft() { return OnBar(-16.25f, -60.125f); }
// The strip of paper along the top of the member's card, above the portrait:
// the action slot's icon changes with what the member does, the strip never.
// Three members' cards start at (-86, 0, 86) from the middle of the window.
engine::Vec2 CardPaper(int place) {
  const float left = 0.5f * kFirstRunW + static_cast<float>(86 * (place - 1));
  return engine::Vec2(left + 30.0f * kScale, 0.05f * kFirstRunH + 24.0f * kScale);
}
double Brightness(const Colour& c) { return (c.r + c.g + c.b) / 3.0; }
double BrightnessAt(const engine::Image& shot, const engine::Vec2& at) { return Brightness(MeanAround(shot, at, 1)); }
// The sum of the colour differences of two pictures in a box around a point.
double BoxDifference(const engine::Image& a, const engine::Image& b, const engine::Vec2& at, int halfWidth,
                     int halfHeight) {
  double sum = 0.0;
  for (int dy = -halfHeight; dy <= halfHeight; ++dy) {
    for (int dx = -halfWidth; dx <= halfWidth; ++dx) {
      const engine::Vec2 p(at.x + static_cast<float>(dx), at.y + static_cast<float>(dy));
      sum += Difference(MeanAround(a, p, 0), MeanAround(b, p, 0));
    }
  }
  return sum;
}

TEST(GLGameScreen, SpeedButtonsRunTheClockAndACardSelectsItsMember) {
  if (!GLRequired()) GTEST_SKIP() << "runs under Xvfb only";
  ScopedWorkDir dir;
  PrepareProgramFolder();
  const engine::Vec2 fast = SpeedButton(3);  // 24 hours a second
  const engine::Vec2 card = CardPaper(1);
  // The first lesson's frame comes in over the top bar for three seconds
  // before it rests on the cash: the buttons are looked at after that.
  WriteTextFile("steps.txt", "wait 240\nsettle 600\nscreenshot paused.png\n"
                             "click " + std::to_string(static_cast<int>(fast.x)) + " " +
                             std::to_string(static_cast<int>(fast.y)) + "\nwait 90\nsettle 600\nscreenshot running.png\n"
                             "click " + std::to_string(static_cast<int>(card.x)) + " " +
                             std::to_string(static_cast<int>(card.y)) + "\nwait 10\nsettle 600\nscreenshot selected.png\n"
                             "wait 1\nquit\n");
  const std::string command =
      std::string("QUILLMARSH_SEED=7 QUILLMARSH_SCRIPT=steps.txt ") + QM_GAME_BINARY + " > console.txt 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << ReadWholeFile("console.txt");
  engine::Image paused;
  engine::Image running;
  engine::Image selected;
  ASSERT_TRUE(paused.initWithImageFile("paused.png")) << ReadWholeFile("console.txt");
  ASSERT_TRUE(running.initWithImageFile("running.png"));
  ASSERT_TRUE(selected.initWithImageFile("selected.png"));
  ASSERT_EQ(paused.getWidth(), static_cast<int>(kFirstRunW));
  EXPECT_EQ(LinesStartingWith(ReadFileLines(kDebugLogPath, false), "ERROR: "), std::vector<std::string>{});

  // Paused at the start: the pause button is lit, the others dimmed.
  const engine::Vec2 pauseRim = SpeedButtonRim(0);
  const engine::Vec2 fastRim = SpeedButtonRim(3);
  EXPECT_GT(BrightnessAt(paused, pauseRim), BrightnessAt(paused, fastRim) + 30.0);
  // After the click the clicked speed is lit and the hours left went down.
  EXPECT_GT(BrightnessAt(running, fastRim), BrightnessAt(running, pauseRim) + 30.0);
  EXPECT_GT(BoxDifference(paused, running, HoursLeft(), 25, 8), 2000.0);

  // The first member is selected at the start; the click selects the second.
  EXPECT_GT(BrightnessAt(running, CardPaper(0)), BrightnessAt(running, card) + 60.0);
  EXPECT_GT(BrightnessAt(selected, card), BrightnessAt(selected, CardPaper(0)) + 60.0);
}

}  // namespace
