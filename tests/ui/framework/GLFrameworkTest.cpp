// The interface drawn in a real window (GL back end under Xvfb): a panel with
// its close button, a tooltip and a chart's lines land where the layer puts
// them, in their pictures' colours.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>

#include "platform/engine/Image.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/testing/HeadlessRunner.h"
#include "tests/support/ScreenProbe.h"
#include "tests/world/GLGameFixture.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIChart.h"
#include "ui/framework/UITooltip.h"
#include "ui/hud/UISummary.h"
#include "world/Counter.h"
#include "scene/MyCam.h"

namespace {

Colour Of(int r, int g, int b) {
  return Colour{static_cast<double>(r), static_cast<double>(g), static_cast<double>(b)};
}

class GLFramework : public GLGameFixture {
 protected:
  // The scale the game gives a window of this height on its first run.
  void BeforeFonts() override { m_options.a_uiScale = kH / 1080.0f; }
  int StartFrames() const override { return 5; }
  UI& Ui() { return *Bundle().a_ui; }
};

TEST_F(GLFramework, APanelItsButtonATooltipAndAChartLandWhereTheLayerPutsThem) {
  const float u = m_options.a_uiScale;
  UI& ui = Ui();
  ui.m_summary->OpenSummary();
  engine::Node* root = ui.m_summary->GetRoot();
  // The tooltip at the mouse, left of the panel, over the map (a tip over a window stands beside that window).
  Bundle().a_myCam->m_mousePosition = engine::Vec2(160.0f, 250.0f);
  ui.m_tooltip->AttachTooltip("Reeds and rushes", 0.0f, 0.0f, 1, 37);
  ui.m_tooltip->Update();
  // The tooltip's opening ends.
  ASSERT_TRUE(m_runner->runFramesUntil(
      [&] { return ui.m_tooltip->IsUIParentVisible() && ui.m_tooltip->GetRoot()->getNumberOfRunningActions() == 0; },
      120));
  engine::RefPtr<engine::Image> shot = m_runner->capture();
  ASSERT_TRUE(shot);

  // The panel's paper, 100 pixels below its top; outside it the map.
  const engine::Vec2 top = root->getPosition();
  const Colour paper = Of(239, 230, 210);
  EXPECT_LT(Difference(MeanAround(*shot, top + engine::Vec2(-150.0f, -100.0f), 1), paper), 20.0);
  EXPECT_GT(Difference(MeanAround(*shot, top + engine::Vec2(0.0f, -800.0f * u - 30.0f), 1), paper), 40.0);

  // The close button's green, on its left part (the label is in its middle).
  const std::shared_ptr<UIButton> close = ui.m_summary->GetCloseButton();
  const engine::Vec2 button = close->a_back->convertToWorldSpace(engine::Vec2(10.0f, 18.0f));
  const Colour green = MeanAround(*shot, button, 1);
  EXPECT_GT(green.g, green.b + 25) << green.r << " " << green.g << " " << green.b;

  // The tooltip's frame hangs 32 x the UI scale below the mouse.
  ASSERT_TRUE(ui.m_tooltip->IsUIParentVisible());
  const engine::Vec2 tipTop = ui.m_tooltip->GetRoot()->getPosition();
  EXPECT_FLOAT_EQ(tipTop.y, 250.0f - 32.0f * u);
  const engine::Size frame = ui.m_tooltip->GetBackground()->getContentSize() * (u * u);
  const Colour tipPaper = MeanAround(*shot, tipTop + engine::Vec2(-frame.width / 2.0f + 4.0f, -frame.height / 2.0f), 1);
  EXPECT_LT(Difference(tipPaper, Of(247, 242, 232)), 20.0) << tipPaper.r << " " << tipPaper.g << " " << tipPaper.b;
  const Colour aboveTip = MeanAround(*shot, tipTop + engine::Vec2(0.0f, 6.0f), 1);
  EXPECT_GT(Difference(aboveTip, Of(247, 242, 232)), 30.0);

  // A chart with one flat, highlighted series: its line runs through the
  // middle of the drawing area, the axis along its bottom.
  ui.m_summary->CloseUIParent();
  ui.m_tooltip->HideTooltip();
  Bundle().a_counter->months = 4;
  Bundle().a_counter->year = 8;
  IncomeSt book;
  for (int month = 50; month <= 100; ++month) book.AddIncome(30001, month, 5000.0);
  UIChart& chart = *ui.GetAllSharesChart();
  chart.OpenChart(book, UI::kChartNumbers, "Wages");
  chart.DrawChart(30001);
  m_runner->runFrames(2);
  shot = m_runner->capture();
  const engine::Vec2 origin = chart.GetRoot()->getPosition() + engine::Vec2(-625.0f, -655.0f) * u;
  const engine::Color4F series = chart.GetSeriesColours().at(30001);
  const Colour line = Of(static_cast<int>(series.r * 255), static_cast<int>(series.g * 255),
                         static_cast<int>(series.b * 255));
  double best = std::numeric_limits<double>::max();
  for (int dy = -3; dy <= 3; ++dy) {
    best = std::min(best, Difference(MeanAround(*shot, origin + engine::Vec2(700.0f, 295.0f) * u +
                                                         engine::Vec2(0.0f, static_cast<float>(dy)), 0),
                                   line));
  }
  // The line is thinner than a pixel here: its pixels lie well on the way
  // from the plot area's colour to the series' colour.
  const Colour plot = MeanAround(*shot, origin + engine::Vec2(700.0f, 450.0f) * u, 1);
  EXPECT_GT(Difference(plot, line), 60.0);
  EXPECT_LT(best, 0.6 * Difference(plot, line));
  double axis = std::numeric_limits<double>::max();
  for (int dy = -3; dy <= 3; ++dy) {
    axis = std::min(axis, Difference(MeanAround(*shot, origin + engine::Vec2(400.0f * u, static_cast<float>(dy)), 0),
                                   Of(132, 164, 206)));
  }
  EXPECT_LT(axis, 60.0);
}

}  // namespace
