// The real program in developer mode in a window under Xvfb, played through
// an input script: the top bar's editor button opens the map editor and its
// map tab's "Set Roads" lays the roads layer over the map; the screenshots
// show the window and the overlay drawn.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "core/DebugLog.h"
#include "core/OptionsFile.h"
#include "platform/engine/Image.h"
#include "tests/core/DataStoreFixture.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/ScreenProbe.h"
#include "tests/support/TempDir.h"

namespace {

// The window of a first run and the interface scale the game gives it.
constexpr float kEditorRunW = 1280.0f;
constexpr float kEditorRunH = 720.0f;
constexpr float kEditorScale = kEditorRunH / 1080.0f;

// The editor's button on the top bar (hung from (0.62, 0.98) of the window,
// the button's top at -6.5, 48 pixels at 0.75).
engine::Vec2 EditorButton() {
  return engine::Vec2(0.62f * kEditorRunW + 598.75f * kEditorScale,
                      0.98f * kEditorRunH - (6.5f + 18.0f) * kEditorScale);
}
// The editor window hangs from (0.15, 0.9) of the window; its tabs start at
// (-179, -48.5) and its tool column at (-195, -113.5) from there.
engine::Vec2 EditorAt(float x, float y) {
  return engine::Vec2(0.15f * kEditorRunW + x * kEditorScale, 0.9f * kEditorRunH + y * kEditorScale);
}
engine::Vec2 MapTab() { return EditorAt(-179.0f, -48.5f); }
// The second button of the tool column ("Set Roads"), 36 high and 1.05 apart.
engine::Vec2 SetRoads() { return EditorAt(-195.0f + 40.0f, -113.5f - 36.0f * 1.05f); }

std::string Click(const engine::Vec2& at) {
  return "click " + std::to_string(static_cast<int>(at.x)) + " " + std::to_string(static_cast<int>(at.y)) + "\n";
}

double BoxChange(const engine::Image& a, const engine::Image& b, const engine::Vec2& at, int half) {
  double sum = 0.0;
  for (int dy = -half; dy <= half; dy += 2) {
    for (int dx = -half; dx <= half; dx += 2) {
      const engine::Vec2 p(at.x + static_cast<float>(dx), at.y + static_cast<float>(dy));
      sum += Difference(MeanAround(a, p, 0), MeanAround(b, p, 0));
    }
  }
  return sum;
}

TEST(GLMapEditor, TheTopBarOpensTheEditorWhoseRoadsLayerShowsOverTheMap) {
  if (!GLRequired()) GTEST_SKIP() << "runs under Xvfb only";
  ScopedWorkDir dir;
  PrepareProgramFolder();
  {
    OptionsFile options;  // made from the defaults
    options.SetOptionInt("gameplay", "isDevMode", 1);
  }
  const engine::Vec2 mapMiddle(0.62f * kEditorRunW, 0.45f * kEditorRunH);
  WriteTextFile("steps.txt", "wait 60\nsettle 600\nscreenshot before.png\n" + Click(EditorButton()) + "wait 10\nsettle 600\n" +
                                 Click(MapTab()) + "wait 10\nsettle 600\nscreenshot window.png\n" + Click(SetRoads()) +
                                 "wait 30\nsettle 600\nscreenshot overlay.png\n" + Click(mapMiddle) + "wait 5\nquit\n");
  const std::string command =
      std::string("QUILLMARSH_SEED=7 QUILLMARSH_SCRIPT=steps.txt ") + QM_GAME_BINARY + " > console.txt 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << ReadWholeFile("console.txt");
  engine::Image before;
  engine::Image window;
  engine::Image overlay;
  ASSERT_TRUE(before.initWithImageFile("before.png")) << ReadWholeFile("console.txt");
  ASSERT_TRUE(window.initWithImageFile("window.png"));
  ASSERT_TRUE(overlay.initWithImageFile("overlay.png"));
  const std::vector<std::string> log = ReadFileLines(kDebugLogPath, false);
  EXPECT_EQ(LinesStartingWith(log, "ERROR: "), std::vector<std::string>{});
  EXPECT_TRUE(HasLine(log, "Entering road edit mode"));

  // The window and its tool column stand where the map was.
  EXPECT_GT(BoxChange(before, window, EditorAt(-150.0f, -200.0f), 30), 1500.0);
  // The roads layer lies over the map: its middle changed, the window aside.
  EXPECT_GT(BoxChange(window, overlay, mapMiddle, 60), 1500.0);
}

}  // namespace
