// The top bar of a running game: the speed buttons, the cash label counting
// toward the household's cash, the date and hours left, the latest payments
// tip, and the six window launchers.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/OptionsData.h"
#include "core/TextConv.h"
#include "core/XMLSheets.h"
#include "finance/PFM.h"
#include "finance/RichM.h"
#include "platform/engine/Action.h"
#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "tests/ui/framework/LayerFixture.h"
#include "ui/framework/UIButton.h"
#include "ui/hud/UIStatement.h"
#include "ui/hud/UISummary.h"
#include "ui/hud/UITopDash.h"
#include "ui/panels/UIAssets.h"
#include "ui/panels/UIRich.h"
#include "ui/panels/UIStocks.h"
#include "world/Counter.h"
#include "world/GameData.h"
#include "scene/TileEngine.h"

namespace {

// Bar reaches the running game's top bar, Middle gives the screen centre of a button's back sprite
// for clicks, and Money formats cents the same way the bar does, so texts can be compared exactly.
class TopBarTest : public LayerTest {
 protected:
  UITopDash& Bar() { return *Ui().m_topDash; }
  engine::Vec2 Middle(const std::shared_ptr<UIButton>& button) { return ScreenMiddle(button->a_back); }
  std::string Money(long long cents) { return Bundle().a_gameData->FormatMoney(cents, true, false); }
};

TEST_F(TopBarTest, TheSpeedButtonsSetTheTopBarsSpeedsAndLightTheirOwn) {
  const auto& buttons = Bar().GetSpeedButtons();
  std::vector<int> speeds;
  for (const auto& [speed, button] : buttons) speeds.push_back(speed);
  // The buttons iterate in ascending speed, and the same list backs the speed keys.
  EXPECT_EQ(speeds, (std::vector<int>{0, 2, 6, 24, 72}));
  EXPECT_EQ(speeds, Ui().m_gameSpeeds);  // the speed keys step through the same speeds

  // The clicks go out of order, so each button is checked after a button that is not its neighbour
  // was lit.
  for (int speed : {24, 2, 72, 6}) {
    SCOPED_TRACE(speed);
    Click(Middle(buttons.at(speed)));
    EXPECT_FALSE(m_scene->infoGen.a_counter->m_isPaused);
    EXPECT_EQ(m_scene->infoGen.a_counter->m_gameSpeed, static_cast<float>(speed));
    EXPECT_EQ(Bundle().a_gameData->a_lastGameSpeed, speed);
    for (const auto& [other, button] : buttons) {
      // Only the clicked button is full white, and every other button is tinted 127 grey.
      const engine::Color3B tint = other == speed ? engine::Color3B(255, 255, 255) : engine::Color3B(127, 127, 127);
      EXPECT_EQ(button->a_back->getColor(), tint) << other;
    }
  }
  // Speed 0 pauses the game but keeps 6, the last speed clicked in the loop, as the speed the game
  // goes back to.
  Click(Middle(buttons.at(0)));
  EXPECT_TRUE(m_scene->infoGen.a_counter->m_isPaused);
  EXPECT_EQ(m_scene->infoGen.a_counter->m_gameSpeed, 6.0f);  // the speed stays for the next resume
  EXPECT_EQ(buttons.at(0)->a_back->getColor(), engine::Color3B(255, 255, 255));
}

TEST_F(TopBarTest, TheCashCountsTowardItsTargetAndPausingShowsItExactly) {
  UITopDash& bar = Bar();
  const long long cash = Bundle().a_pfm->m_cashAmtCents;
  bar.UpdateCashLabel(cash, true);
  EXPECT_EQ(bar.GetCashLabel()->getString(), Money(cash));

  // Each step closes 60 % of the way, at least a cent.
  const struct {
    long long change;
    std::vector<long long> steps;
  } cases[] = {{2, {1, 1}}, {1, {1}}, {-1, {-1}}, {-2, {-1, -1}}, {100, {60, 24, 9, 4, 1, 1, 1}}};
  // For a change of 100 the steps are 60, then 24 (60 % of the 40 left), then 9 of 16, 4 of 7, 1
  // of 3 and 1 of 2, and the last cent is forced by the one-cent minimum, making a total of 100.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    // Showing the cash at once resets the shown value, so each case counts from the same start,
    // and setting only the target starts the count.
    bar.UpdateCashLabel(cash, true);
    bar.m_cashTarget = cash + c.change;
    std::vector<long long> steps;
    // The 20-step cap ends the loop if the count never reaches its target, and the step list then
    // shows how it stalled.
    for (int i = 0; i < 20 && bar.GetCashShown() != bar.m_cashTarget; ++i) {
      const long long before = bar.GetCashShown();
      bar.StepCashLabel();
      steps.push_back(bar.GetCashShown() - before);
    }
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(bar.GetCashLabel()->getString(), Money(cash + c.change));
  }

  // Pausing in the middle of a count shows the exact cash at once.
  bar.UpdateCashLabel(0, true);
  bar.m_cashTarget = cash;
  // One step from 0 toward the cash leaves the shown value in between, which the assertion
  // confirms before the pause.
  bar.StepCashLabel();
  ASSERT_NE(bar.GetCashShown(), cash);
  // The game is running before the pause, so going to speed 0 is a real pause that snaps the label
  // to the exact cash.
  bar.SetGameSpeed(6);
  bar.SetGameSpeed(0);
  EXPECT_EQ(bar.GetCashShown(), cash);
  EXPECT_EQ(bar.GetCashLabel()->getString(), Money(cash));
  EXPECT_TRUE(m_scene->infoGen.a_counter->m_isPaused);
}

TEST_F(TopBarTest, LongAmountsAreDrawnSmallerAndGrowWhileCounting) {
  UITopDash& bar = Bar();
  // A cash of -12345600 cents formats to 14 letters, which is long enough to be drawn at 0.9.
  bar.UpdateCashLabel(-12345600, true);
  ASSERT_EQ(Utf8Length(bar.GetCashLabel()->getString()), 14) << bar.GetCashLabel()->getString();
  bar.StepCashLabel();
  EXPECT_FLOAT_EQ(bar.GetCashScale(), 0.9f);
  // A target 10 cents away starts a count, and counting swells the scale by 1.1.
  bar.m_cashTarget = -12345610;
  bar.StepCashLabel();
  EXPECT_FLOAT_EQ(bar.GetCashScale(), 0.9f * 1.1f);
}

// However long the amount, and while it swells counting, it stays inside
// the cash tray of the bar (210 wide in the bar's art, 194 of it for text);
// a short one keeps its size.
TEST_F(TopBarTest, TheCashStaysInsideItsTray) {
  UITopDash& bar = Bar();
  engine::Label* label = bar.GetCashLabel();
  // The tray's 194 art units are scaled by the UI scale, and 0.01 allows for float rounding.
  const float room = 194.0f * Bundle().a_optionsData->a_uiScale;
  // Steps up to 60 frames, stopping once the label has no running actions, so the swell has ended
  // before the width is measured.
  const auto settle = [&] {
    for (int i = 0; i < 60 && label->getNumberOfRunningActions() > 0; ++i) Step();
  };
  // The amounts run from a short positive one to 15-digit amounts of both signs.
  for (const long long cents : {12345LL, -12345600LL, 123456789012345LL, -987654321098765LL}) {
    SCOPED_TRACE(cents);
    bar.UpdateCashLabel(cents, true);
    bar.StepCashLabel();
    settle();
    EXPECT_LE(label->getContentSize().width * label->getScale(), room + 0.01f);
    bar.m_cashTarget = cents - 10;  // counting
    bar.StepCashLabel();
    settle();
    EXPECT_LE(label->getContentSize().width * label->getScale(), room + 0.01f);
  }
  bar.UpdateCashLabel(12345, true);
  bar.StepCashLabel();
  settle();
  // A short amount is not shrunk to fit, so its scale is the cash scale times 0.5 times the UI
  // scale.
  EXPECT_FLOAT_EQ(label->getScale(), bar.GetCashScale() * 0.5f * Bundle().a_optionsData->a_uiScale);
}

// The hours left swell while the clock runs; a long text of them (a
// language with a long word for hours) stays inside the date tray, as the
// cash does in its own, and a short one swells in full.
TEST_F(TopBarTest, TheHoursLeftStayInsideTheirTrayWhileTheClockRuns) {
  UITopDash& bar = Bar();
  Counter& clock = *Bundle().a_counter;
  engine::Label* label = bar.GetTimeLeftLabel();
  const float scale = Bundle().a_optionsData->a_uiScale;
  const float room = 194.0f * scale;
  // Advances the action manager itself by 20 × 0.05 s = 1 s, without drawing frames.
  const auto settle = [] {
    for (int i = 0; i < 20; ++i) engine::Director::getInstance()->getActionManager()->update(0.05f);
  };
  // The pulse only swells while the clock runs, and the clock is paused again at the end.
  clock.m_isPaused = false;
  for (const std::string& text : {std::string("728h"), std::string("728 hours left in this month of the year")}) {
    SCOPED_TRACE(text);
    label->setString(text);
    bar.PulseTimeLeftLabel();
    EXPECT_LE(label->getContentSize().width * label->getScale(), room + 0.01f);
    settle();
    bar.PulseTimeLeftLabel();
    settle();
    EXPECT_LE(label->getContentSize().width * label->getScale(), room + 0.01f);
  }
  label->setString("728h");
  bar.PulseTimeLeftLabel();
  settle();
  // A short text ends at 0.6 times the UI scale, the full swell with no shrinking.
  EXPECT_FLOAT_EQ(label->getScale(), 0.6f * scale);
  clock.m_isPaused = true;
}

TEST_F(TopBarTest, TheLastHourOfAMonthLeavesOneHourAndTheTurnBringsAllBack) {
  Counter& clock = *Bundle().a_counter;
  XMLSheets& sheets = *Bundle().a_xmlSheets;
  // A month is 728 hours, as the label after the turn shows, so hour 727 leaves 1.
  clock.hours = 727;
  Bar().UpdateDateLabels();
  EXPECT_EQ(Bar().GetTimeLeftLabel()->getString(), sheets.FormatDuration(1, true));

  // The month turns in the game's own tick.
  const int month = clock.months;
  // The fastest speed brings the turn within the 200-step cap.
  Bar().SetGameSpeed(72);
  for (int i = 0; i < 200 && clock.months == month; ++i) Step();
  ASSERT_NE(clock.months, month);
  EXPECT_EQ(Bar().GetTimeLeftLabel()->getString(), sheets.FormatDuration(728, true));
  // When the turn lands on month 0, the expected year is one less than 2030 plus the clock's year.
  EXPECT_EQ(Bar().GetDateLabel()->getString(),
            sheets.GetMonthName(clock.months, false) + ", " + std::to_string(2030 + clock.year - (clock.months == 0)));
}

TEST_F(TopBarTest, TheLatestPaymentsListTheNewestFirstWithTheirCounts) {
  PFM& pfm = *Bundle().a_pfm;
  // Two payments are made for object 2101: one of -300 and a later one of -1200 for a count of 4.
  pfm.m_transactions.push_back(Transaction{-300, 1, 2101});
  pfm.m_transactions.push_back(Transaction{-1200, 4, 2101});
  const std::string text = Bar().RecentTransactionsText();
  const std::string name = Bundle().a_xmlSheets->GetAvailableData(ObjInfo(2101)).GetName();
  ASSERT_FALSE(name.empty());
  // The newest payment comes first, with its count and its amount each, -1200 / 4 = -300, in
  // brackets, and the single payment has no count. Only this prefix is compared.
  const std::string expected = "[" + Bundle().a_xmlSheets->Translate("recentTransactions") + "]\n" +
                               PadTextToWidth(" " + name + " (x4)", Money(-1200) + " (" + Money(-300) + ")") + "\n" +
                               PadTextToWidth(" " + name, Money(-300)) + "\n";
  EXPECT_EQ(text.substr(0, expected.size()), expected);
}

TEST_F(TopBarTest, OneLauncherWindowIsOpenAtATimeAndItsLauncherSitsLower) {
  UITopDash& bar = Bar();
  // An open window's launcher sits 16.25 art units lower, scaled by the UI scale.
  const float drop = 16.25f * m_options.a_uiScale;
  const auto y = [&](int launcher) { return bar.GetLauncher(launcher)->a_back->getPositionY(); };
  const float home = bar.GetLauncherHome(UITopDash::kAssets).y;

  Click(Middle(bar.GetLauncher(UITopDash::kStocks)));
  EXPECT_TRUE(Ui().m_stocks->IsUIParentVisible());
  EXPECT_FLOAT_EQ(y(UITopDash::kStocks), home - drop);

  // Opening a second window closes the first and sends its launcher back home.
  Click(Middle(bar.GetLauncher(UITopDash::kAssets)));
  EXPECT_FALSE(Ui().m_stocks->IsUIParentVisible());
  EXPECT_TRUE(Ui().m_assets->IsUIParentVisible());
  EXPECT_FLOAT_EQ(y(UITopDash::kAssets), home - drop);
  EXPECT_FLOAT_EQ(y(UITopDash::kStocks), home);

  Click(Middle(bar.GetLauncher(UITopDash::kAssets)));  // the open window's launcher closes it
  EXPECT_FALSE(Ui().m_assets->IsUIParentVisible());
  EXPECT_FLOAT_EQ(y(UITopDash::kAssets), home);

  Click(Middle(bar.GetLauncher(UITopDash::kSummary)));
  EXPECT_TRUE(Ui().m_summary->IsUIParentVisible());
  // The right-button click on the finance launcher opens the household statement in place of the
  // summary.
  bar.ClickLauncher(UITopDash::kFinance, true);  // the right button: the tax book
  EXPECT_FALSE(Ui().m_summary->IsUIParentVisible());
  ASSERT_TRUE(Ui().GetHouseholdStatement()->IsUIParentVisible());
  EXPECT_FLOAT_EQ(y(UITopDash::kFinance), home - drop);
  bar.ClickLauncher(UITopDash::kFinance, true);
  EXPECT_FALSE(Ui().GetHouseholdStatement()->IsUIParentVisible());
  EXPECT_FLOAT_EQ(y(UITopDash::kFinance), home);
}

TEST_F(TopBarTest, InfluenceStaysGreyedWithItsProgressUntilItIsUnlocked) {
  UITopDash& bar = Bar();
  RichM& rich = *Bundle().a_richM;
  PFM& pfm = *Bundle().a_pfm;
  rich.a_richMLevel = 0;
  bar.UpdateInfluenceLauncher();
  // At level 0 the launcher is greyed to opacity 63, and a click opens nothing.
  EXPECT_EQ(bar.GetLauncher(UITopDash::kInfluence)->a_back->getOpacity(), 63);
  bar.ClickLauncher(UITopDash::kInfluence, false);
  EXPECT_FALSE(Ui().m_rich->IsUIParentVisible());

  // Progress runs on past the threshold: a household twelve times past it, waiting for the month's end to
  // unlock influence, reads 1200% on the greyed launcher.
  XMLSheets& sheets = *Bundle().a_xmlSheets;
  const long long threshold = pfm.GetNetWorthBaseline();
  const std::vector<std::pair<long long, std::string>> cases = {
      {threshold / 2, "50%"}, {threshold, "100%"}, {threshold * 12, "1200%"}};
  for (const auto& [worth, shown] : cases) {
    // Cash is shifted by the gap, so net worth equals the case's worth. Twelve times the threshold
    // reads 1200%.
    pfm.m_cashAmtCents += worth - pfm.GetNetWorth();
    EXPECT_NE(bar.InfluenceLauncherTip().find(sheets.Translate("progressToUnlockInfluence", "PERCENT", shown)),
              std::string::npos)
        << bar.InfluenceLauncherTip();
  }

  // Level 1 unlocks it, with full opacity, and the click opens the window.
  rich.a_richMLevel = 1;
  bar.UpdateInfluenceLauncher();
  EXPECT_EQ(bar.GetLauncher(UITopDash::kInfluence)->a_back->getOpacity(), 255);
  bar.ClickLauncher(UITopDash::kInfluence, false);
  EXPECT_TRUE(Ui().m_rich->IsUIParentVisible());
}

}  // namespace
