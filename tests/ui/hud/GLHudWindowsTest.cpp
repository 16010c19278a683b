// The real program under Xvfb, played through an input script: at the end
// of the first month the summary opens with the month's notices, the
// household statement's launcher opens its book, and the music button mutes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "platform/engine/Image.h"
#include "tests/core/DataStoreFixture.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/ScreenProbe.h"
#include "tests/support/TempDir.h"

namespace {

constexpr float kHudW = 1280.0f;
constexpr float kHudH = 720.0f;
constexpr float kHudScale = kHudH / 1080.0f;

engine::Vec2 HudOnBar(float x, float y) { return engine::Vec2(0.62f * kHudW + x * kHudScale, 0.98f * kHudH + y * kHudScale); }
std::string At(const engine::Vec2& p) {
  return std::to_string(static_cast<int>(p.x)) + " " + std::to_string(static_cast<int>(p.y));
}
double BoxChange(const engine::Image& a, const engine::Image& b, const engine::Vec2& at, int halfWidth,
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

TEST(GLHudWindows, TheMonthEndsInTheSummaryTheStatementShowsItsBookAndMusicMutes) {
  if (!GLRequired()) GTEST_SKIP() << "runs under Xvfb only";
  ScopedWorkDir dir;
  PrepareProgramFolder();
  const engine::Vec2 fastest = HudOnBar(438.75f + 4.0f * 40.0f, -65.0f);
  const engine::Vec2 statement = HudOnBar(130.0f + 4.0f * 48.75f, -39.0f);
  const engine::Vec2 music = HudOnBar(478.75f, -24.5f);
  WriteTextFile("steps.txt", "wait 60\nsettle 600\nscreenshot start.png\n"
                             "click " + At(fastest) + "\nwait 900\nsettle 600\nscreenshot monthend.png\n"
                             "key ESCAPE\nwait 5\nclick " + At(statement) +
                             "\nwait 10\nsettle 600\nscreenshot statement.png\n"
                             "click " + At(music) + "\nwait 10\nsettle 600\nscreenshot muted.png\nwait 1\nquit\n");
  const std::string command =
      std::string("QUILLMARSH_SEED=7 QUILLMARSH_SCRIPT=steps.txt ") + QM_GAME_BINARY + " > console.txt 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << ReadWholeFile("console.txt");
  engine::Image start, monthEnd, book, muted;
  ASSERT_TRUE(start.initWithImageFile("start.png")) << ReadWholeFile("console.txt");
  ASSERT_TRUE(monthEnd.initWithImageFile("monthend.png"));
  ASSERT_TRUE(book.initWithImageFile("statement.png"));
  ASSERT_TRUE(muted.initWithImageFile("muted.png"));
  EXPECT_EQ(LinesStartingWith(ReadFileLines(kDebugLogPath, false), "ERROR: "), std::vector<std::string>{});

  // The summary hangs from (0.45, 0.85) of the window: its title and first
  // notices stand where the map was.
  const engine::Vec2 summaryTop(0.45f * kHudW, 0.85f * kHudH - 60.0f);
  EXPECT_GT(BoxChange(start, monthEnd, summaryTop, 150, 12), 5000.0);
  // The statement is wider than the summary: its sheet's first rows cover
  // the map right of the summary.
  const engine::Vec2 sheet(0.5f * kHudW + 250.0f, 0.85f * kHudH - 120.0f);
  EXPECT_GT(BoxChange(monthEnd, book, sheet, 25, 15), 5000.0);
  // The muted music button is struck through.
  EXPECT_GT(BoxChange(book, muted, music, 10, 10), 500.0);
}

}  // namespace
