// The history chart: the plan of a drawing (months, value range, points),
// its guards for a single month and a flat or empty series, and the window
// with its span button, legend, check boxes and highlight.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/DrawNode.h"
#include "platform/engine/Label.h"
#include "platform/engine/RenderTexture.h"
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
#include "ui/hud/UITopDash.h"
#include "ui/popups/UIPopup.h"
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
  const float width = 219.0f * u;  // after the box and the stroke of its line, at the interface scale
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
  const auto& primitives = m_chart->GetDrawNode()->getPrimitives();
  const auto alphas = [&primitives] {
    std::vector<float> drawn;
    for (const auto& primitive : primitives) {
      if (primitive.kind == engine::DrawNode::Primitive::Kind::LINE) drawn.push_back(primitive.color.a);
    }
    return drawn;
  };
  // At rest every line is drawn whole.
  ASSERT_EQ(alphas().size(), 20u);
  for (float alpha : alphas()) EXPECT_FLOAT_EQ(alpha, 1.0f);
  engine::Node* name = nullptr;
  for (engine::Node* child : m_chart->GetLegendLayout()->getChildren()) {
    if (!name) name = dynamic_cast<engine::Label*>(child) && child->getPositionY() < 0.0f ? child : nullptr;
  }
  ASSERT_NE(name, nullptr);  // the first series' name, under "all"
  Move(ScreenMiddle(name) + engine::Vec2(2.0f, 0.0f));
  EXPECT_EQ(m_chart->GetHighlightType(), 30001);
  // The hovered series is drawn last, over the other, which steps back.
  const std::vector<float> hovered = alphas();
  ASSERT_EQ(hovered.size(), 20u);
  for (std::size_t line = 0; line < 10; ++line) EXPECT_FLOAT_EQ(hovered[line], 0.35f);
  for (std::size_t line = 10; line < 20; ++line) EXPECT_FLOAT_EQ(hovered[line], 1.0f);
  const auto lastLine = std::find_if(primitives.rbegin(), primitives.rend(), [](const auto& primitive) {
    return primitive.kind == engine::DrawNode::Primitive::Kind::LINE;
  });
  EXPECT_EQ(lastLine->color.r, m_chart->GetSeriesColours().at(30001).r);
  // Over the chart's background, away from the legend: every line whole again.
  Move(m_chart->GetRoot()->getPosition() + engine::Vec2(-300.0f, -300.0f));
  EXPECT_EQ(m_chart->GetHighlightType(), 0);
  for (float alpha : alphas()) EXPECT_FLOAT_EQ(alpha, 1.0f);
}


// ---- Telling the lines apart ----

// A colour as the screen shows it, each channel 0..255.
struct Shown {
  double r, g, b;
};
// The chart's paper and the legend's column, as the frame's picture has them.
constexpr Shown kPaper{249.0, 245.0, 237.0};
constexpr Shown kColumn{230.0, 216.0, 190.0};

Shown Over(const engine::Color4F& colour, const Shown& under) {
  const auto mix = [&colour](double top, double below) { return top * 255.0 * colour.a + below * (1.0 - colour.a); };
  return {mix(colour.r, under.r), mix(colour.g, under.g), mix(colour.b, under.b)};
}

double Linear(double channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const Shown& c) { return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b); }

// The contrast ratio of two colours, 1 (alike) to 21 (black on white).
double Contrast(const Shown& a, const Shown& b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Lab {
  double l, a, b;
};

Lab ToLab(const Shown& c) {
  const double r = Linear(c.r), g = Linear(c.g), b = Linear(c.b);
  const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
  const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
  const auto f = [](double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; };
  return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

// How different two colours look: the CIE's colour difference of 2000
// (CIEDE2000). About 1 is the least difference seen between large patches
// side by side; it weighs hue, chroma and lightness as the eye does, where
// plain distances in Lab overstate saturated colours and understate blues.
double Ciede2000(const Shown& first, const Shown& second) {
  constexpr double kPi = 3.14159265358979323846;
  const auto rad = [](double degrees) { return degrees * kPi / 180.0; };
  const auto deg = [](double radians) { return radians * 180.0 / kPi; };
  const Lab p = ToLab(first), q = ToLab(second);
  const double cBar = (std::hypot(p.a, p.b) + std::hypot(q.a, q.b)) / 2.0;
  const double g = 0.5 * (1.0 - std::sqrt(std::pow(cBar, 7) / (std::pow(cBar, 7) + std::pow(25.0, 7))));
  const double a1 = (1.0 + g) * p.a, a2 = (1.0 + g) * q.a;
  const double c1 = std::hypot(a1, p.b), c2 = std::hypot(a2, q.b);
  const auto hue = [&deg](double b, double a) { return a == 0.0 && b == 0.0 ? 0.0 : std::fmod(deg(std::atan2(b, a)) + 360.0, 360.0); };
  const double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
  double dh = 0.0;
  if (c1 * c2 != 0.0) {
    dh = h2 - h1;
    if (dh > 180.0) dh -= 360.0;
    if (dh < -180.0) dh += 360.0;
  }
  const double dL = q.l - p.l, dC = c2 - c1;
  const double dH = 2.0 * std::sqrt(c1 * c2) * std::sin(rad(dh / 2.0));
  const double lBar = (p.l + q.l) / 2.0, cBarP = (c1 + c2) / 2.0;
  double hBar = h1 + h2;
  if (c1 * c2 != 0.0) {
    hBar = std::fabs(h1 - h2) <= 180.0 ? (h1 + h2) / 2.0 : (h1 + h2 + (h1 + h2 < 360.0 ? 360.0 : -360.0)) / 2.0;
  }
  const double t = 1.0 - 0.17 * std::cos(rad(hBar - 30.0)) + 0.24 * std::cos(rad(2.0 * hBar)) +
                   0.32 * std::cos(rad(3.0 * hBar + 6.0)) - 0.20 * std::cos(rad(4.0 * hBar - 63.0));
  const double dTheta = 30.0 * std::exp(-std::pow((hBar - 275.0) / 25.0, 2));
  const double rC = 2.0 * std::sqrt(std::pow(cBarP, 7) / (std::pow(cBarP, 7) + std::pow(25.0, 7)));
  const double sL = 1.0 + 0.015 * std::pow(lBar - 50.0, 2) / std::sqrt(20.0 + std::pow(lBar - 50.0, 2));
  const double sC = 1.0 + 0.045 * cBarP, sH = 1.0 + 0.015 * cBarP * t;
  const double rT = -std::sin(rad(2.0 * dTheta)) * rC;
  return std::sqrt(std::pow(dL / sL, 2) + std::pow(dC / sC, 2) + std::pow(dH / sH, 2) + rT * (dC / sC) * (dH / sH));
}

TEST(ChartColours, TheDifferenceMeasureAgreesWithItsPublishedPairs) {
  // Two pairs of the measure's published test data, given in Lab, and colours alike.
  const auto fromLab = [](const Lab& lab) {
    // Back from Lab to the screen's channels, to feed the measure as the chart does.
    const auto fInv = [](double t) { return t > 6.0 / 29.0 ? t * t * t : 3.0 * std::pow(6.0 / 29.0, 2) * (t - 4.0 / 29.0); };
    const double fy = (lab.l + 16.0) / 116.0;
    const double x = 0.95047 * fInv(fy + lab.a / 500.0), y = fInv(fy), z = 1.08883 * fInv(fy - lab.b / 200.0);
    const auto gamma = [](double v) { return 255.0 * (v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1.0 / 2.4) - 0.055); };
    return Shown{gamma(3.2406 * x - 1.5372 * y - 0.4986 * z), gamma(-0.9689 * x + 1.8758 * y + 0.0415 * z),
                 gamma(0.0557 * x - 0.2040 * y + 1.0570 * z)};
  };
  EXPECT_NEAR(Ciede2000(fromLab({50.0, 2.6772, -79.7751}), fromLab({50.0, 0.0, -82.7485})), 2.0425, 0.01);
  EXPECT_NEAR(Ciede2000(fromLab({50.0, 2.5, 0.0}), fromLab({73.0, 25.0, -18.0})), 27.1492, 0.01);
  EXPECT_NEAR(Ciede2000(kPaper, kPaper), 0.0, 1e-9);
  EXPECT_NEAR(Contrast({0.0, 0.0, 0.0}, {255.0, 255.0, 255.0}), 21.0, 1e-6);
}

// The least difference between two lines of a chart of this many series. A
// line is 2 to 3 pixels wide, where a colour shows less of its hue than a
// patch does: a chart of few series keeps its lines far apart (blue and
// orange, 49), and the densest, a legend page of eighteen, no nearer than a
// clear step of hue (15; a signal red and a deep orange are 17 apart). The
// market's two pale olives of old were 3.5 apart, 1.3 as drawn, faint.
double LeastDifference(std::size_t series) {
  if (series <= 2) return 40.0;
  if (series <= 5) return 25.0;
  return 15.0;
}

// Up to this many series, a chart's lines are all apart, a page or two of the legend.
constexpr std::size_t kEveryPairApart = 20;

// A game a year old, its charts open one at a time, each legend page in turn.
class ChartLinesTest : public LayerTest {
 protected:
  // The first run's interface scale on this screen, as a player has it: the chart fits the screen.
  void BeforeStart() override { m_options.a_uiScale = 0.67f; }
  void SetUp() override {
    LayerTest::SetUp();
    CopySourceTree("tests/fixtures/saves/YearOld", "saves/YearOld");
    ASSERT_TRUE(LoadGame("YearOld"));
    m_runner->runScene(m_scene);
    Step(2);
    // The year's job reviews wait for an answer in front of the charts.
    for (const auto& [key, popup] : Ui().GetPopups()) {
      if (popup->IsUIParentVisible()) popup->ClosePopup();
    }
    Step();
  }
  // A book of `series` types over the last ten months, crossing one another.
  IncomeSt Series(int series) {
    IncomeSt book;
    const int now = Bundle().a_counter->GetTotalMonth();
    for (int type = 1; type <= series; ++type) {
      for (int month = now - 10; month <= now; ++month) book.AddIncome(2000 + type, month, (type * 37 + month * 11) % 90);
    }
    return book;
  }
  // Each drawn series' line colour, from the drawing's lines: a series' lines
  // come one after the other, in the order of the series.
  static std::map<int, engine::Color4F> DrawnLines(const UIChart& chart) {
    std::map<int, engine::Color4F> drawn;
    std::vector<const engine::DrawNode::Primitive*> lines;
    for (const auto& primitive : chart.GetDrawNode()->getPrimitives()) {
      if (primitive.kind == engine::DrawNode::Primitive::Kind::LINE) lines.push_back(&primitive);
    }
    std::size_t next = 0;
    for (const auto& [type, points] : chart.GetLastPlan().points) {
      for (std::size_t i = 1; i < points.size() && next < lines.size(); ++i, ++next) {
        const engine::Color4F& colour = lines[next]->color;
        const auto [kept, first] = drawn.emplace(type, colour);
        EXPECT_TRUE(first || kept->second == colour) << "series " << type << " drawn in more than one colour";
      }
    }
    EXPECT_EQ(next, lines.size());
    return drawn;
  }
  // The colours the legend row of the series shows beside its box: its strokes' colours.
  static std::vector<engine::Color4F> RowMarks(const UIChart& chart, int type) {
    std::vector<engine::Color4F> marks;
    const engine::Node* box = chart.GetSeriesBoxes().at(type);
    for (const engine::Node* child : chart.GetLegendLayout()->getChildren()) {
      const auto* stroke = dynamic_cast<const engine::DrawNode*>(child);
      if (!stroke || std::fabs(child->getPositionY() - box->getPositionY()) > 0.5f) continue;
      for (const auto& primitive : stroke->getPrimitives()) marks.push_back(primitive.color);
    }
    return marks;
  }
  // What each page of the legend draws: series -> (page, colour as drawn).
  std::map<int, std::pair<int, engine::Color4F>> EveryPage(UIChart& chart) {
    std::map<int, std::pair<int, engine::Color4F>> seen;
    UIScroll& pager = *chart.GetLegendPager();
    for (int turns = 0; turns < 10; ++turns) {
      const int page = pager.GetCurrentPage();
      EXPECT_EQ(chart.GetHighlightType(), 0);
      for (const auto& [type, colour] : DrawnLines(chart)) {
        seen.emplace(type, std::make_pair(page, colour));
        const std::vector<engine::Color4F> marks = RowMarks(chart, type);
        EXPECT_FALSE(marks.empty()) << "series " << type << ": no mark of its line's colour beside its name";
        for (const engine::Color4F& mark : marks) {
          const Shown line = Over(colour, kPaper), shown = Over(mark, kPaper);
          EXPECT_LT(Ciede2000(line, shown), 0.5) << "series " << type << ": its legend's mark is not its line's colour";
        }
      }
      if (page >= pager.GetLastPage()) break;
      // The next page, as its arrow turns it.
      pager.SetPageRange(page + 1, pager.GetLastPage());
      chart.BuildLegend();
      if (pager.GetCurrentPage() != page + 1) {
        ADD_FAILURE() << "the legend's page " << page + 1 << " does not show";
        break;
      }
    }
    return seen;
  }
};

// A player tells every line of a chart from the others and from the paper,
// at rest, and finds it in the legend by its colour: for numbers of series
// around a legend page and for the charts of a real game.
TEST_F(ChartLinesTest, EveryLineStandsOutInItsOwnColourAndItsLegendShowsThatColour) {
  UI& ui = Ui();
  const int company = Bundle().a_marketM->m_listedMassets.begin()->first;
  const struct {
    const char* name;
    std::function<UIChart*()> open;
  } charts[] = {
      {"2 series", [&] { ui.GetAllSharesChart()->OpenChart(Series(2), UI::kChartNumbers, "Two"); return ui.GetAllSharesChart(); }},
      {"5 series", [&] { ui.GetAllSharesChart()->OpenChart(Series(5), UI::kChartNumbers, "Five"); return ui.GetAllSharesChart(); }},
      {"20 series", [&] { ui.GetAllSharesChart()->OpenChart(Series(20), UI::kChartNumbers, "Twenty"); return ui.GetAllSharesChart(); }},
      {"the economy", [&] { ui.m_topDash->OpenEconomyChart(); return ui.m_chart; }},
      {"the stock market", [&] { ui.m_topDash->OpenStockMarketChart(); return ui.m_chart; }},
      {"a company's share price", [&] { ui.OpenHistoryChart(company); return ui.GetHistoryChart(company); }},
      {"every company", [&] { ui.OpenAllSharePricesChart(); return ui.GetAllSharesChart(); }},
  };
  for (const auto& chartCase : charts) {
    SCOPED_TRACE(chartCase.name);
    UIChart* chart = chartCase.open();
    ASSERT_TRUE(chart && chart->IsUIParentVisible());
    Step();
    const std::size_t series = chart->GetSeriesColours().size();
    const std::map<int, std::pair<int, engine::Color4F>> seen = EveryPage(*chart);
    EXPECT_EQ(seen.size(), series) << "a series not drawn on any page";
    EXPECT_GE(series, 2u);
    for (auto first = seen.begin(); first != seen.end(); ++first) {
      const Shown line = Over(first->second.second, kPaper);
      EXPECT_GE(Contrast(line, kPaper), 3.0) << "series " << first->first << " is pale on the paper";
      for (auto second = std::next(first); second != seen.end(); ++second) {
        // A chart of more series draws one page of the legend at a time.
        if (series > kEveryPairApart && first->second.first != second->second.first) continue;
        EXPECT_GE(Ciede2000(line, Over(second->second.second, kPaper)), LeastDifference(series))
            << "series " << first->first << " and " << second->first << " look alike";
      }
    }
    chart->CloseUIParent();
  }
}

}  // namespace
