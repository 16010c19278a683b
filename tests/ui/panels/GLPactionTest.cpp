// The real program in a window under Xvfb, played through an input script:
// a member's action panel draws at the top left and follows the member the
// player selects, and its automatic-actions button opens the automatic
// actions panel at the right.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/engine/Image.h"
#include "tests/core/DataStoreFixture.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/ScreenProbe.h"
#include "tests/support/TempDir.h"

namespace {

constexpr float kW = 1280.0f;
constexpr float kH = 720.0f;
constexpr float kScale = kH / 1080.0f;

// The action panel hangs from (0.125, 0.98) of the window; its rows start
// 188.5 units left of that.
engine::Vec2 OnPanel(float x, float y) { return engine::Vec2(0.125f * kW + x * kScale, 0.98f * kH + y * kScale); }
engine::Vec2 NameLabel() { return OnPanel(-188.5f + 90.0f, -24.375f); }
engine::Vec2 AutoActionsButton() { return OnPanel(-188.5f + 32.0f, -230.75f); }
// Inside the panel's backdrop, right of the queue, where no row draws.
engine::Vec2 PanelPaper() { return OnPanel(150.0f, -200.0f); }
// The automatic actions panel hangs from (0.85, 0.85) of the window, kept on
// screen; its first row starts 130 units below that, and its frame ends under
// its last row (a new household has few).
engine::Vec2 AutoPanelPaper() { return engine::Vec2(std::min(0.85f * kW, kW - 410.0f * kScale), 0.85f * kH - 140.0f * kScale); }
// The second member's card along the bottom.
engine::Vec2 SecondCard() { return engine::Vec2(0.5f * kW + 30.0f * kScale, 0.05f * kH + 24.0f * kScale); }

double BoxDifference(const engine::Image& a, const engine::Image& b, const engine::Vec2& at, int half) {
  double sum = 0.0;
  for (int dy = -half; dy <= half; ++dy) {
    for (int dx = -half; dx <= half; ++dx) {
      const engine::Vec2 p(at.x + static_cast<float>(dx), at.y + static_cast<float>(dy));
      sum += Difference(MeanAround(a, p, 0), MeanAround(b, p, 0));
    }
  }
  return sum;
}

std::string ClickLine(const engine::Vec2& at) {
  return "click " + std::to_string(static_cast<int>(at.x)) + " " + std::to_string(static_cast<int>(at.y)) + "\n";
}

TEST(GLPaction, ThePanelFollowsTheSelectedMemberAndOpensItsAutomaticActions) {
  if (!GLRequired()) GTEST_SKIP() << "runs under Xvfb only";
  ScopedWorkDir dir;
  PrepareProgramFolder();
  WriteTextFile("steps.txt", "wait 60\nsettle 600\nscreenshot first.png\n" + ClickLine(SecondCard()) +
                                 "wait 10\nsettle 600\nscreenshot second.png\n" + ClickLine(AutoActionsButton()) +
                                 "wait 10\nsettle 600\nscreenshot auto.png\nwait 1\nquit\n");
  const std::string command =
      std::string("QUILLMARSH_SEED=7 QUILLMARSH_SCRIPT=steps.txt ") + QM_GAME_BINARY + " > console.txt 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << ReadWholeFile("console.txt");
  engine::Image first;
  engine::Image second;
  engine::Image autoPanel;
  ASSERT_TRUE(first.initWithImageFile("first.png")) << ReadWholeFile("console.txt");
  ASSERT_TRUE(second.initWithImageFile("second.png"));
  ASSERT_TRUE(autoPanel.initWithImageFile("auto.png"));
  EXPECT_EQ(LinesStartingWith(ReadFileLines(kDebugLogPath, false), "ERROR: "), std::vector<std::string>{});

  // The panel's paper is drawn: a pale, even backdrop over the map.
  const Colour paper = MeanAround(first, PanelPaper(), 3);
  EXPECT_GT((paper.r + paper.g + paper.b) / 3.0, 180.0);
  // Another member selected: another name heads the panel.
  EXPECT_GT(BoxDifference(first, second, NameLabel(), 12), 500.0);
  // The automatic actions panel opened over the map.
  EXPECT_GT(BoxDifference(second, autoPanel, AutoPanelPaper(), 10), 2000.0);
}

}  // namespace
