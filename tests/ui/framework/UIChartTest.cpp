// The history chart: the plan of a drawing (months, value range, points),
// its guards for a single month and a flat or empty series, and the window
// with its span button, legend, check boxes and highlight.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/DrawNode.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/CheckBox.h"
#include "platform/engine/ui/Layout.h"
#include "tests/ui/framework/LayerFixture.h"
#include "ui/framework/FrameFit.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIChart.h"
#include "ui/framework/UIFactory.h"
#include "ui/framework/UIScroll.h"
#include "finance/MarketM.h"
#include "finance/Masset.h"
#include "world/Counter.h"

namespace {

IncomeSt Book(const std::vector<std::tuple<int, int, double>>& entries) {
  IncomeSt book;
  for (const auto& [type, month, amount] : entries) book.AddIncome(type, month, amount);
  return book;
}

TEST(ChartPlan, MonthsAndValuesFitTheDrawingAreaWhateverTheBook) {
  // 240 months shown in total month 100: months 1 to 100, 99 steps of 10.
  ChartPlan plan = UIChart::PlanChart(Book({{2001, 1, 500.0}, {2001, 100, 1500.0}}), 100, 240, {2001});
  EXPECT_EQ(plan.from, 1);
  EXPECT_FLOAT_EQ(plan.step, 10.0f);
  EXPECT_EQ(plan.low, 500);
  EXPECT_EQ(plan.high, 1500);
  ASSERT_EQ(plan.points.at(2001).size(), 2u);
  EXPECT_EQ(plan.points.at(2001)[1], engine::Vec2(990.0f, 590.0f));

  const struct {
    const char* name;
    IncomeSt book;
    int now;
    long long low, high;
  } guards[] = {
      // The first month of a game: one month, a width all the same.
      {"one month", Book({{2001, 1, 300.0}, {2002, 1, 700.0}}), 1, 300, 700},
      // A flat series: its line runs through the middle.
      {"flat", Book({{2001, 5, 250.0}, {2001, 6, 250.0}}), 6, 150, 350},
      // Nothing to draw: the default range.
      {"empty", IncomeSt(), 6, -100, 100},
  };
  for (const auto& g : guards) {
    SCOPED_TRACE(g.name);
    plan = UIChart::PlanChart(g.book, g.now, 240, {2001, 2002});
    EXPECT_TRUE(std::isfinite(plan.step));
    EXPECT_EQ(plan.low, g.low);
    EXPECT_EQ(plan.high, g.high);
    for (const auto& [type, line] : plan.points) {
      for (const engine::Vec2& point : line) {
        EXPECT_TRUE(std::isfinite(point.x) && std::isfinite(point.y));
        EXPECT_GE(point.y, 0.0f);
        EXPECT_LE(point.y, 590.0f);
      }
    }
  }
  plan = UIChart::PlanChart(Book({{2001, 5, 250.0}, {2001, 6, 250.0}}), 6, 240, {2001});
  EXPECT_FLOAT_EQ(plan.points.at(2001)[0].y, 295.0f);
  // A type whose box is not ticked is left out.
  plan = UIChart::PlanChart(Book({{2001, 5, 250.0}, {2002, 5, 9000.0}}), 6, 240, {2001});
  EXPECT_EQ(plan.points.count(2002), 0u);
}

// Every colour a series may draw in names it in the legend in a darker ink
// of the same hue that reads on the legend's light column (a contrast of 7
// to 1 against its colour, the frame's paper under a plank's tint: the thin
// strokes of the light face read paler than their colour).
TEST(ChartLegend, EveryLineColourHasAReadableInkOfItsHue) {
  const float column = UIChart::RelativeLuminance(engine::Color3B(231, 217, 191));
  for (int r = 0; r < 192; r += 19) {
    for (int g = 0; g < 192; g += 19) {
      for (int b = 0; b < 63; b += 31) {
        const engine::Color4F line(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f);
        const engine::Color3B ink = UIChart::ReadableInk(line);
        SCOPED_TRACE(std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b));
        EXPECT_GE((column + 0.05f) / (UIChart::RelativeLuminance(ink) + 0.05f), 7.0f);
        // The same hue: the channels keep their order, and a dark colour keeps itself.
        if (r > g) {
          EXPECT_GE(ink.r, ink.g);
        } else if (g > r) {
          EXPECT_GE(ink.g, ink.r);
        }
        EXPECT_LE(ink.r, r);
        EXPECT_LE(ink.g, g);
      }
    }
  }
  EXPECT_EQ(UIChart::ReadableInk(engine::Color4F(30 / 255.0f, 20 / 255.0f, 10 / 255.0f, 1.0f)),
            engine::Color3B(30, 20, 10));
}

class UIChartTest : public LayerTest {
 protected:
  void SetUp() override {
    LayerTest::SetUp();
    Bundle().a_counter->months = 4;
    Bundle().a_counter->year = 8;  // total month 100
    m_chart = Ui().GetAllSharesChart();
  }
  // A book of `series` types with rising values over the last months.
  static IncomeSt Series(int series) {
    IncomeSt book;
    for (int type = 1; type <= series; ++type) {
      for (int month = 90; month <= 100; ++month) book.AddIncome(2000 + type, month, type * 100.0 + month);
    }
    return book;
  }
  std::vector<std::string> AxisTexts() {
    std::vector<std::string> texts;
    for (engine::Node* child : m_chart->GetAxisLayout()->getChildren()) {
      texts.push_back(static_cast<engine::Label*>(child)->getString());
    }
    return texts;
  }
  int DrawnLines() {
    int lines = 0;
    for (const auto& primitive : m_chart->GetDrawNode()->getPrimitives()) {
      lines += primitive.kind == engine::DrawNode::Primitive::Kind::LINE;
    }
    return lines;
  }
  UIChart* m_chart = nullptr;
};

// The frame's picture holds the plot's paper and the legend's column: the
// window keeps the picture's size, the lines stay on the paper and the
// legend's names in their column, whatever the series.
TEST_F(UIChartTest, TheFrameKeepsItsPicturesSizeSoLinesAndNamesStayOnTheirPaper) {
  m_chart->OpenChart(Series(20), UI::kChartNumbers, "Prices");
  Step(3);
  const float u = m_options.a_uiScale;
  const engine::Rect frame = framefit::BoxIn(m_chart->GetBackground(), nullptr);
  EXPECT_NEAR(frame.size.width, 1440.0f * u, 1.0f);
  EXPECT_NEAR(frame.size.height, 800.0f * u, 1.0f);
  // The paper: 990 x 590 from (95, 65) below the picture's top left; the
  // canvas may reach past it by twice the lines' width.
  const engine::Rect paper(frame.getMinX() + 95.0f * u, frame.getMaxY() - 655.0f * u, 990.0f * u, 590.0f * u);
  const engine::Rect lines = framefit::BoxIn(m_chart->GetRenderTexture(), nullptr);
  const float edge = 4.0f * u + 0.5f;
  EXPECT_GE(lines.getMinX(), paper.getMinX() - edge);
  EXPECT_LE(lines.getMaxX(), paper.getMaxX() + edge);
  EXPECT_GE(lines.getMinY(), paper.getMinY() - edge);
  EXPECT_LE(lines.getMaxY(), paper.getMaxY() + edge);
  // The legend's column runs to 1416 across the picture: a name 240 wide beside its box ends in it.
  for (const engine::Node* child : m_chart->GetLegendLayout()->getChildren()) {
    if (dynamic_cast<const engine::Label*>(child)) {
      EXPECT_LE(framefit::BoxIn(child, nullptr).getMaxX(), frame.getMinX() + 1416.0f * u + 0.5f);
    }
  }
  const engine::Rect close = framefit::BoxIn(m_chart->GetCloseButton()->a_back, nullptr);
  EXPECT_GT(close.getMinY(), frame.getMinY());
  EXPECT_LT(close.getMaxY(), paper.getMinY());
}

TEST_F(UIChartTest, TheSpanButtonStepsThroughTwentyTwoAndFiveYears) {
  m_chart->OpenChart(Series(2), UI::kChartNumbers, "Prices");
  ASSERT_TRUE(m_chart->IsUIParentVisible());
  EXPECT_EQ(m_chart->GetMonthsShown(), 240);
  engine::Sprite* span = m_chart->GetSpanButton()->a_back;
  EXPECT_EQ(m_chart->GetSpanButton()->a_label->getString(), "20 years");
  const int spans[] = {24, 60, 240};
  for (int months : spans) {
    Click(ScreenMiddle(span));
    EXPECT_EQ(m_chart->GetMonthsShown(), months);
  }
  EXPECT_EQ(m_chart->GetLastPlan().from, 1);
  Click(ScreenMiddle(span));
  EXPECT_EQ(m_chart->GetLastPlan().from, 100 - 24);
  EXPECT_EQ(m_chart->GetSpanButton()->a_label->getString(), "2 years");
}

TEST_F(UIChartTest, UntickingEverySeriesLeavesTheAxesWithTheDefaultRange) {
  m_chart->OpenChart(Series(3), UI::kChartNumbers, "Prices");
  EXPECT_EQ(m_chart->GetSeriesBoxes().size(), 3u);
  EXPECT_EQ(DrawnLines(), 3 * 10);
  // The "all" box is the first box of the legend.
  engine::ui::CheckBox* all = nullptr;
  for (engine::Node* child : m_chart->GetLegendLayout()->getChildren()) {
    if (!all) all = dynamic_cast<engine::ui::CheckBox*>(child);
  }
  ASSERT_NE(all, nullptr);
  Click(ScreenMiddle(all));
  EXPECT_FALSE(all->isSelected());
  for (const auto& [type, box] : m_chart->GetSeriesBoxes()) EXPECT_FALSE(box->isSelected());
  EXPECT_EQ(DrawnLines(), 0);
  EXPECT_EQ(m_chart->GetDrawNode()->getPrimitives().size(), 2u);  // the two axes
  const std::vector<std::string> texts = AxisTexts();
  for (const char* text : {"-1.00", "1.00", "0.00"}) {
    EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
  }

  // One series ticked again; the chart remembers it when it opens again.
  const auto [type, box] = *m_chart->GetSeriesBoxes().begin();
  Click(ScreenMiddle(box));
  EXPECT_TRUE(box->isSelected());
  EXPECT_EQ(DrawnLines(), 10);
  m_chart->ClearContent();
  m_chart->OpenChart(Series(3), UI::kChartNumbers, "Prices");
  EXPECT_TRUE(m_chart->GetSeriesBoxes().at(type)->isSelected());
  EXPECT_FALSE(m_chart->GetSeriesBoxes().rbegin()->second->isSelected());
}

TEST_F(UIChartTest, ALegendOfTwentySeriesShowsEighteenRowsAndItsPager) {
  m_chart->OpenChart(Series(20), UI::kChartNumbers, "Prices");
  EXPECT_EQ(m_chart->GetSeriesColours().size(), 20u);
  EXPECT_EQ(m_chart->GetSeriesBoxes().size(), 18u);
  EXPECT_TRUE(m_chart->GetLegendPager()->GetNextButton()->a_back->isVisible());
  for (const auto& [type, colour] : m_chart->GetSeriesColours()) {
    EXPECT_LE(colour.r, 191.0f / 255.0f);
    EXPECT_LE(colour.g, 191.0f / 255.0f);
    EXPECT_LE(colour.b, 62.0f / 255.0f);
  }
  // The pager's next page holds the last two.
  Click(ScreenMiddle(m_chart->GetLegendPager()->GetNextButton()->a_back));
  EXPECT_EQ(m_chart->GetSeriesBoxes().size(), 2u);
}

// Companies with names too long for the legend's width, among short ones:
// a long name shrinks on its one line to the width, a short one keeps its
// size, one the width would shrink past reading keeps the readable size,
// whole, and every row keeps a box's height, so a page shows eighteen.
TEST_F(UIChartTest, ALongLegendNameShrinksOnItsLineAndAPageShowsEighteenRows) {
  MarketM& market = *Bundle().a_marketM;
  market.m_listedMassets.clear();
  IncomeSt book;
  const std::string longest = "Eelwater and Saltpan Harbour Company of the Fenholt Dykes";
  for (int id = 1; id <= 20; ++id) {
    Masset company;
    company.massetID = id;
    company.a_massetRealName = id == 3 ? longest
                                       : (id % 2 == 0 ? "Saltpan Eel Co. " : "Eelwater Saltpan Harbour Co. ") +
                                             std::to_string(id);
    market.m_listedMassets[id] = company;
    for (int month = 90; month <= 100; ++month) book.AddIncome(id, month, 100.0 * id + month);
  }
  m_chart->OpenChart(book, UI::kChartSharePrices, "Shares");
  Step(2);
  const float u = m_options.a_uiScale;
  const float width = 240.0f * u;  // beside the box, at the interface scale
  const float column = framefit::BoxIn(m_chart->GetBackground(), nullptr).getMinX() + 1416.0f * u + 0.5f;
  ASSERT_EQ(m_chart->GetSeriesBoxes().size(), 18u);
  std::vector<float> rows;
  for (const engine::Node* child : m_chart->GetLegendLayout()->getChildren()) {
    const auto* name = dynamic_cast<const engine::Label*>(child);
    if (!name || name->getString().find(" Co") == std::string::npos) continue;
    SCOPED_TRACE(name->getString());
    EXPECT_EQ(name->getStringNumLines(), 1);
    EXPECT_EQ(name->getShownString(), name->getString());
    const float drawn = name->getContentSize().width * name->getScaleX();
    if (name->getString() == longest) {
      EXPECT_NEAR(name->getScaleY(), UIFactory::ReadableScale(*name), 1e-4f);
      EXPECT_GT(drawn, width);
    } else if (name->getString().rfind("Saltpan", 0) == 0) {
      EXPECT_FLOAT_EQ(name->getScaleX(), 0.5f * u);
    } else {
      EXPECT_NEAR(drawn, width, 0.5f);
      EXPECT_LE(framefit::BoxIn(name, nullptr).getMaxX(), column);  // in the legend's column of the picture
    }
    rows.push_back(name->getPositionY());
  }
  ASSERT_EQ(rows.size(), 18u);
  const float step = rows[0] - rows[1];
  for (std::size_t row = 1; row < rows.size(); ++row) EXPECT_NEAR(rows[row - 1] - rows[row], step, 0.01f);
  Click(ScreenMiddle(m_chart->GetLegendPager()->GetNextButton()->a_back));
  EXPECT_EQ(m_chart->GetSeriesBoxes().size(), 2u);  // every company on one of the pages
}

TEST_F(UIChartTest, HoveringALegendNameHighlightsItsSeriesAndTheBackgroundTakesItOff) {
  // Two series named after data records (two jobs).
  IncomeSt book;
  for (int month = 90; month <= 100; ++month) {
    book.AddIncome(30001, month, 100.0 + month);
    book.AddIncome(30002, month, 300.0 + month);
  }
  m_chart->OpenChart(book, UI::kChartNumbers, "Wages");
  engine::Node* name = nullptr;
  for (engine::Node* child : m_chart->GetLegendLayout()->getChildren()) {
    if (dynamic_cast<engine::Label*>(child)) name = child;  // the last series' name
  }
  ASSERT_NE(name, nullptr);
  Move(ScreenMiddle(name) + engine::Vec2(2.0f, 0.0f));
  EXPECT_EQ(m_chart->GetHighlightType(), 30002);
  const auto& primitives = m_chart->GetDrawNode()->getPrimitives();
  ASSERT_FALSE(primitives.empty());
  EXPECT_FLOAT_EQ(primitives.front().color.a, 0.35f);  // the first series stays faint
  EXPECT_FLOAT_EQ(primitives[10].color.a, 1.0f);
  // Over the chart's background, away from the legend.
  Move(m_chart->GetRoot()->getPosition() + engine::Vec2(-300.0f, -300.0f));
  EXPECT_EQ(m_chart->GetHighlightType(), 0);
}

}  // namespace
