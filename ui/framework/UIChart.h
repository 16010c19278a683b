#pragma once
// The line-chart window: one coloured line a series of a book of amounts,
// month by month, with a legend of check boxes that show or hide each series,
// a button that switches the span between 2, 5 and 20 years, value labels on
// the vertical axis and the first and last dates on the horizontal one. A
// chart shows a copy of the book taken when it opens; which series were
// hidden and the span survive a reopening.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "finance/IncomeSt.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Types.h"
#include "ui/framework/UIParent.h"

namespace engine {
class DrawNode;
class RenderTexture;
namespace ui {
class CheckBox;
class Layout;
}  // namespace ui
}  // namespace engine

class UIScroll;
struct UIButton;

// What one drawing of a chart shows: the months, the values and each drawn
// series' points in the drawing area (990 x 590, origin at its bottom left).
struct ChartPlan {
  int from = 1;
  int now = 1;
  float step = 0.0f;       // width of a month
  long long low = -100;    // the value at the bottom of the area
  long long high = 100;    // the value at its top
  std::map<int, std::vector<engine::Vec2>> points;  // series type -> points in month order
};

class UIChart : public UIParent {
 public:
  static constexpr int kTextureWidth = 1120;
  static constexpr int kTextureHeight = 720;
  static constexpr float kAxisWidth = 990.0f;   // 1120 - 130
  static constexpr float kAxisHeight = 590.0f;  // 720 - 130
  static constexpr int kLegendRowsPerPage = 18;
  // A range for a chart with nothing to scale by: no point, or one flat value.
  static constexpr long long kDefaultHalfRange = 100;

  // The months from max(1, now - monthsShown) to now and the values of the
  // shown types in them; a span of one month and a flat or empty series get
  // a width and a range that can be drawn.
  static ChartPlan PlanChart(const IncomeSt& book, int now, int monthsShown, const std::set<int>& shownTypes);

  UIChart();
  ~UIChart() override;
  void CreateLayout() override;
  void ClearContent() override;
  void DeleteUIParent() override;
  void RefreshTab() override { BuildLegend(); }

  // Opens the window on a copy of the book: 0 plain numbers, 1 money, 4 money
  // with series named after listed companies.
  void OpenChart(const IncomeSt& book, int chartKind, const std::string& title);
  void BuildLegend();
  // Redraws the lines (the highlighted series opaque), axes and labels.
  void DrawChart(int highlightType);
  // The "all" box and every series box show the chart's state; with setAll
  // every listed series takes the "all" state first, and a series shown for
  // the first time takes it in any case.
  void SyncCheckBoxes(engine::ui::CheckBox* allBox, bool setAll);

  int GetMonthsShown() const { return m_monthsShown; }
  int GetChartKind() const { return m_chartKind; }
  const std::string& GetTitle() const { return m_title; }
  int GetHighlightType() const { return m_highlightType; }
  const ChartPlan& GetLastPlan() const { return m_lastPlan; }
  engine::DrawNode* GetDrawNode() const { return m_drawNode.get(); }
  engine::ui::Layout* GetAxisLayout() const { return m_axisLayout; }
  engine::ui::Layout* GetLegendLayout() const { return m_legendLayout; }
  const std::map<int, engine::ui::CheckBox*>& GetSeriesBoxes() const { return m_seriesBoxes; }
  const std::map<int, engine::Color4F>& GetSeriesColours() const { return m_seriesColours; }
  const std::shared_ptr<UIButton>& GetSpanButton() const { return m_spanButton; }
  const std::shared_ptr<UIScroll>& GetLegendPager() const { return m_legendPager; }
  engine::RenderTexture* GetRenderTexture() const { return m_renderTexture; }
  // A series' name: a company's for the earnings of the listed companies, else its record's.
  std::string SeriesName(int type) const;

 private:
  std::string SpanText() const;
  void StepSpan();
  std::string ValueText(long long value) const;
  // A series' name as its legend row shows it, on one line fitted to the column.
  engine::Label* MakeLegendName(int type);
  void AddLegendRow(int type, engine::Vec2& row);
  void AddLegendStroke(int type, const engine::Vec2& row);
  engine::Color4F SeriesColourOf(int type) const;
  void AddAxisLabels(const ChartPlan& plan);

  engine::ui::Layout* m_titleLayout = nullptr;
  engine::ui::Layout* m_axisLayout = nullptr;
  int m_chartKind = 0;
  std::string m_title;
  IncomeSt m_book;
  int m_highlightType = 0;
  engine::RenderTexture* m_renderTexture = nullptr;
  engine::Size m_chartSize{static_cast<float>(kTextureWidth), static_cast<float>(kTextureHeight)};
  engine::ui::Layout* m_legendLayout = nullptr;
  std::map<int, bool> m_shownTypes;  // kept across openings
  bool m_allShown = true;
  std::map<int, engine::Color4F> m_seriesColours;
  std::map<int, engine::ui::CheckBox*> m_seriesBoxes;
  std::shared_ptr<UIButton> m_spanButton;
  int m_monthsShown = 240;
  std::shared_ptr<UIScroll> m_legendPager;
  engine::ui::CheckBox* m_allBox = nullptr;
  engine::RefPtr<engine::DrawNode> m_drawNode;  // reused by every drawing
  ChartPlan m_lastPlan;
};
