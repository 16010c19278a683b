// The frame profiler: sections timed on the engine clock, printed with their
// share and count and cleared by F10; and its hidden developer window.
#include <gtest/gtest.h>

#include "core/TextConv.h"
#include "platform/engine/Director.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/TextField.h"
#include "tests/world/GameFixture.h"
#include "ui/framework/UI.h"
#include "tools/UIDebug.h"

namespace {

// Profiler reaches the debug UI of the game that StartGame set up, so it is only valid after a
// successful start. Time wraps one timed section around a clock step of a known length.
class ProfilerTest : public GameFixture {
 protected:
  UIDebug& Profiler() { return *Bundle().a_ui->m_debug; }
  // The engine clock advances by exactly micros between start and add, so each section's time is
  // known. With skip set, the test below expects no count to be added: TE Update stays at 1 after
  // its skipped 9-second call.
  void Time(const std::string& section, int micros, bool skip = false) {
    Profiler().StartProfile(section);
    engine::Clock::advanceMicros(micros);
    Profiler().AddProfileTime(skip, section);
  }
};

TEST_F(ProfilerTest, ASectionPrintsItsSecondsShareAndCountAndF10ClearsThem) {
  ASSERT_TRUE(StartGame());
  // This clears whatever the game start recorded, so the shares and counts below come from these
  // calls alone.
  Profiler().PrintAndClearProfile();
  for (const int micros : {1500, 2500, 2000}) Time("FM Worked", micros);
  Time("TE Update", 2000);
  Time("TE Update", 9000000, true);  // skipped: only its stopwatch restarts
  TakeLines();
  // FM Worked gets 1500 + 2500 + 2000 µs = 0.006 s in 3 calls. TE Update counts 0.002 s, so the
  // total is 0.008 s and FM Worked's share is 6/8 = 75%.
  Profiler().PrintProfile("FM Worked");
  EXPECT_EQ(TakeLines(), std::vector<std::string>{PadTextToWidth("FM Worked", "0.006") + "  (75%)  3"});
  EXPECT_EQ(Profiler().GetCounts().at("TE Update"), 1);

  // This prints a separator line, then one line per section (three lines here). TE Update's line
  // shows 0.002 s of 0.008 s = 25%.
  Profiler().PrintAndClearProfile();
  const auto lines = TakeLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "=============================");
  EXPECT_EQ(lines[2], PadTextToWidth("TE Update", "0.002") + "  (25%)  1");
  EXPECT_TRUE(Profiler().GetTimes().empty());
  EXPECT_FLOAT_EQ(Profiler().GetTotal(), 0.0f);
  // After the clear, times and total are zero, so a single 1 ms section makes up the whole total
  // and prints 100%.
  Time("FM Worked", 1000);
  Profiler().PrintProfile("FM Worked");
  EXPECT_EQ(TakeLines(), std::vector<std::string>{PadTextToWidth("FM Worked", "0.001") + "  (100%)  1"});
}

TEST_F(ProfilerTest, ItsWindowIsAHiddenDebugFieldInTheMiddleOfTheGame) {
  ASSERT_TRUE(StartGame());
  UIDebug& profiler = Profiler();
  EXPECT_FALSE(profiler.IsUIParentVisible());
  engine::ui::Layout* root = profiler.GetRoot();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->getParent(), Bundle().a_ui);
  EXPECT_FALSE(root->isVisible());
  EXPECT_TRUE(root->isCascadeOpacityEnabled());
  engine::ui::TextField* field = profiler.GetTextField();
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->getParent(), m_scene);
  EXPECT_EQ(field->getLocalZOrder(), 99);
  EXPECT_FALSE(field->isVisible());
  EXPECT_EQ(field->getPlaceHolder(), "Debug");
  EXPECT_FLOAT_EQ(field->getScale(), 2.0f);
  EXPECT_EQ(field->getCursorChar(), '|');
  EXPECT_TRUE(field->isCursorEnabled());
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  EXPECT_EQ(field->getPosition(), engine::Vec2(window.width * 0.5f, window.height * 0.5f));

  // Both nodes are made visible first, so the checks below show that CloseUIParent hides the field
  // as well as the layout.
  profiler.SetVisible(true);
  field->setVisible(true);
  profiler.CloseUIParent();
  EXPECT_FALSE(profiler.IsUIParentVisible());
  EXPECT_FALSE(field->isVisible());
  // Teardown takes both nodes away.
  field->retain();
  // Retaining both nodes keeps them alive after DeleteUIParent detaches them, so their parents can
  // still be read. The releases at the end balance the retains.
  root->retain();
  profiler.DeleteUIParent();
  EXPECT_EQ(profiler.GetTextField(), nullptr);
  EXPECT_EQ(field->getParent(), nullptr);
  EXPECT_EQ(root->getParent(), nullptr);
  field->release();
  root->release();
}

}  // namespace
