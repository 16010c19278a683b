#include "ui/framework/UIChart.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/DebugLog.h"
#include "core/RandGen.h"
#include "core/TextConv.h"
#include "core/XMLSheets.h"
#include "finance/MarketM.h"
#include "platform/engine/Director.h"
#include "platform/engine/DrawNode.h"
#include "platform/engine/Event.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/CheckBox.h"
#include "platform/engine/ui/Layout.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/framework/UIScroll.h"
#include "ui/info/UIInfoBuilder.h"
#include "world/Counter.h"
#include "world/GameData.h"

namespace {

constexpr const char* kBackground = "UIBackChart";
// A legend row: the box, a short stroke in the colour of the series' line, then its name.
constexpr float kSwatchFrom = 36.5f;
constexpr float kSwatchTo = 45.5f;
constexpr float kSwatchRadius = 2.5f;  // a stroke thicker than the line, to show its colour at a glance
constexpr float kLegendNameOffset = 52.0f;
constexpr float kLegendNameWidth = 219.0f;  // from the stroke to just short of the column's edge
// The colours of a chart's lines, in the order its series take them. Each has
// a contrast of 3 to 1 or more against the chart's paper and against the
// legend's column, where its stroke stands; each is far (CIEDE2000) from the
// axes' blue and from every colour before it, so that a chart of few series
// gets the most distinct of them: blue and orange for two, and no two
// colours of one page of the legend alike. scripts/gen-chart-palette.py makes it.
const engine::Color3B kSeriesInks[] = {
    {0x00, 0x72, 0xb2}, {0xca, 0x59, 0x00}, {0x00, 0x8c, 0x66}, {0xaa, 0x33, 0x77}, {0x4b, 0x4b, 0x00},
    {0x2d, 0x00, 0xf0}, {0x69, 0x3c, 0x2d}, {0x4b, 0x4b, 0x69}, {0x87, 0x78, 0x69}, {0xf0, 0x00, 0x3c},
    {0x2d, 0x5a, 0x5a}, {0xc3, 0x1e, 0xff}, {0x5a, 0x87, 0x00}, {0x87, 0x5a, 0x00}, {0x00, 0x5a, 0x1e},
    {0x87, 0x69, 0xa5}, {0xa5, 0x69, 0x69}, {0x1e, 0x87, 0x96}, {0x5a, 0x5a, 0xff}, {0xb4, 0x0f, 0x00},
};
constexpr int kSeriesInkCount = static_cast<int>(sizeof(kSeriesInks) / sizeof(kSeriesInks[0]));
// Only the series of the legend's page are drawn, and a page's series are
// consecutive: with a colour a row of the page, no two lines drawn share one.
static_assert(kSeriesInkCount >= UIChart::kLegendRowsPerPage, "a page of the legend needs a colour a row");

// The colour of a chart's series by its place among them (0 the first).
engine::Color4F SeriesInk(int place) {
  const engine::Color3B& ink = kSeriesInks[std::max(0, place) % kSeriesInkCount];
  return engine::Color4F(ink.r / 255.0f, ink.g / 255.0f, ink.b / 255.0f, 1.0f);
}
// The frame's picture holds the plot's paper and the legend's column where the
// chart draws its lines and lists its series: it keeps its own size, and Close
// stands in its foot, this far above its bottom edge.
constexpr float kCloseAboveBottom = 42.0f;
constexpr float kLegendTextOffset = 32.5f;
// Wide enough that a line shows its colour at the smaller screen's scale too.
constexpr float kLineWidth = 3.0f;
// Hovering a legend name leaves its line whole and puts the others back.
constexpr float kStepBackAlpha = 0.35f;
const engine::Color4F kAxisColour(132.0f / 255.0f, 164.0f / 255.0f, 206.0f / 255.0f, 1.0f);
// Where the axes meet, from the window's top centre, and the canvas's room beyond the axes' ends for
// the lines' width.
const engine::Vec2 kAxesOrigin(-65.0f - 560.0f, 65.0f - 720.0f);
constexpr float kCanvasEdge = 2.0f;
constexpr float kValueGap = 6.5f;  // between the values' right edge and the upright axis
constexpr long long kNoValue = 10000000000000000LL;  // 10^16: lower than any low, higher than any high

}  // namespace

// ---- The plan of a drawing ----

ChartPlan UIChart::PlanChart(const IncomeSt& book, int now, int monthsShown, const std::set<int>& shownTypes) {
  ChartPlan plan;
  plan.now = now;
  plan.from = std::max(1, now - monthsShown);
  // A chart opened in its first month has one month to show: it still gets a width.
  plan.step = kAxisWidth / static_cast<float>(std::max(1, plan.now - plan.from));
  long long low = kNoValue;
  long long high = -kNoValue;
  std::map<int, std::vector<std::pair<float, double>>> values;
  for (int month = plan.from; month <= plan.now; ++month) {
    const float x = static_cast<float>(month - plan.from) * plan.step;
    for (const auto& [type, amount] : book.GetMonthPeriod(month).m_incomes) {
      if (shownTypes.count(type) == 0) continue;
      values[type].emplace_back(x, static_cast<double>(amount));
      low = std::min(low, amount);
      high = std::max(high, amount);
    }
  }
  if (values.empty()) {
    low = -kDefaultHalfRange;
    high = kDefaultHalfRange;
  } else if (high == low) {
    // One flat value: the line runs through the middle of the area.
    low -= kDefaultHalfRange;
    high += kDefaultHalfRange;
  }
  plan.low = low;
  plan.high = high;
  const double yScale = kAxisHeight / static_cast<double>(high - low);
  for (const auto& [type, points] : values) {
    std::vector<engine::Vec2>& line = plan.points[type];
    for (const auto& [x, value] : points) {
      line.emplace_back(x, static_cast<float>((value - static_cast<double>(low)) * yScale));
    }
  }
  return plan;
}

// ---- The window ----

UIChart::UIChart() = default;

UIChart::~UIChart() = default;

void UIChart::CreateLayout() {
  UIParent::CreateLayout();
  UIFactory* factory = m_infoGen.a_uiFactory;
  const float u = UIScale();
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  if (window.width > 0.0f && window.height > 0.0f) {
    m_root->setPosition(window.width * 0.5f, window.height * 0.85f);
  }
  if (factory) {
    engine::Node* back = CreateBackground(kBackground, m_root, engine::Vec2(0.5f, 1.0f));
    AddDragListeners(back);
    // Moving over the background takes the highlight off the lines.
    engine::EventListenerMouse* listener = factory->CreateMouseListener(back, 0, 0, "");
    listener->onMouseMove = [this, factory, back](engine::EventMouse* event) {
      if (!m_isVisible || !factory->HitTest(back, true, event->getLocationInView())) return;
      if (m_highlightType != 0) {
        m_highlightType = 0;
        DrawChart(0);
      }
    };
  }
  m_titleLayout = engine::ui::Layout::create();
  m_titleLayout->setPosition(-682.5f * u, -26.0f * u);
  m_root->addChild(m_titleLayout);
  m_axisLayout = engine::ui::Layout::create();
  m_axisLayout->setPosition(-130.0f * u, 0.0f);
  m_root->addChild(m_axisLayout);
  // The picture holds the axes and the lines, no more: a canvas of the whole design area would reach
  // out of the frame, empty. Its lower left corner stays where the axes meet.
  const engine::Size canvas(kAxisWidth + 2.0f * kCanvasEdge, kAxisHeight + 2.0f * kCanvasEdge);
  m_renderTexture = engine::RenderTexture::create(static_cast<int>(canvas.width), static_cast<int>(canvas.height));
  m_renderTexture->setPosition((kAxesOrigin.x + canvas.width * 0.5f) * u, (kAxesOrigin.y + canvas.height * 0.5f) * u);
  m_renderTexture->setScale(u);
  m_root->addChild(m_renderTexture);
  m_legendLayout = engine::ui::Layout::create();
  m_legendLayout->setPosition(422.5f * u, -97.5f * u);
  m_root->addChild(m_legendLayout);
  m_drawNode = engine::DrawNode::create(kLineWidth);
  CreateCloseButton(true);
  SetFrameFitted(false);
  if (m_closeButton && m_closeButton->a_back && m_background) {
    const float bottom = m_background->getContentSize().height * m_background->getScaleY();
    m_closeButton->a_back->setPosition(0.0f, -bottom + kCloseAboveBottom * u);
  }
}

void UIChart::ClearContent() {
  SetVisible(false);
  if (m_titleLayout) m_titleLayout->removeAllChildren();
  if (m_axisLayout) m_axisLayout->removeAllChildren();
  if (m_legendLayout) m_legendLayout->removeAllChildren();
  m_seriesColours.clear();
  m_seriesBoxes.clear();
  m_allBox = nullptr;
  if (m_renderTexture) m_renderTexture->clear(0.0f, 0.0f, 0.0f, 0.0f);
  m_spanButton.reset();
  m_legendPager.reset();
}

void UIChart::DeleteUIParent() {
  DebugLog("UIChart DeleteUIParent");
  m_titleLayout = nullptr;
  m_axisLayout = nullptr;
  m_legendLayout = nullptr;
  m_renderTexture = nullptr;
  m_allBox = nullptr;
  m_seriesBoxes.clear();
  UIParent::DeleteUIParent();
}

// ---- Opening ----

std::string UIChart::SpanText() const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const std::string years = IntToString(m_monthsShown / 12);
  return sheets ? sheets->Translate("chartYearsTranslate", "YEARS", years) : years;
}

void UIChart::OpenChart(const IncomeSt& book, int chartKind, const std::string& title) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory || !m_root || !UI::IsChartKind(chartKind)) return;
  ClearContent();
  Open();
  m_book = book;
  m_chartKind = chartKind;
  m_title = title;
  const float u = UIScale();
  engine::Label* titleLabel = factory->CreateLabel(m_titleLayout, false, 0, title, engine::Vec2());
  titleLabel->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  m_legendPager = CreateScroll(m_titleLayout, engine::Vec2(1235.0f * u, -698.75f * u));
  m_legendPager->SetVisible(false);

  m_spanButton = factory->CreateButton(m_titleLayout, 0, false, false, true, false, 0.075f, "UIButtonTitle128x36",
                                       "", SpanText(), engine::Vec2(1235.0f * u, -6.5f * u));
  engine::Sprite* spanBack = m_spanButton->a_back;
  engine::EventListenerMouse* spanListener = factory->CreateButtonListener(0, m_spanButton);
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  factory->SetHoverTooltip(spanListener, spanBack, m_infoGen.a_ui, sheets ? sheets->Translate("clickChange") : "");
  spanListener->onMouseUp = [this, factory, spanBack](engine::EventMouse* event) {
    if (factory->IsLeftClick(event, spanBack, true)) StepSpan();
  };

  const int now = m_infoGen.a_counter ? m_infoGen.a_counter->GetTotalMonth() : 1;
  const int from = std::max(1, now - m_monthsShown);
  RandUnit* stream = m_infoGen.a_randGen ? &m_infoGen.a_randGen->FrameStream() : nullptr;
  int series = 0;
  for (int type : m_book.GetTypesInMonths(from, now)) {
    // Three numbers a series, as a chart has always taken from the frame's
    // stream: what the stream picks next (the music, the map's dressing) stays
    // as it was. The colour comes from the series' place, not from them: drawn
    // colours met by chance look alike, or pale on the paper.
    if (stream) {
      for (int draw = 0; draw < 3; ++draw) stream->RandInt();
    }
    m_seriesColours[type] = SeriesInk(series++);
  }
  BuildLegend();
  DrawChart(0);
}

void UIChart::StepSpan() {
  m_monthsShown = m_monthsShown == 24 ? 60 : (m_monthsShown == 60 ? 240 : 24);
  if (m_spanButton && m_spanButton->a_label) m_spanButton->a_label->setString(SpanText());
  DrawChart(0);
}

// ---- The legend ----

engine::Color4F UIChart::SeriesColourOf(int type) const {
  const auto found = m_seriesColours.find(type);
  return found != m_seriesColours.end() ? found->second : engine::Color4F();
}

std::string UIChart::SeriesName(int type) const {
  if (m_chartKind == 4) {
    const MarketM* market = m_infoGen.a_marketM;
    if (!market) return "";
    const auto delisted = market->m_delistedMassets.find(type);
    if (delisted != market->m_delistedMassets.end()) return delisted->second.a_massetRealName;
    return market->GetMasset(type).a_massetRealName;
  }
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  return sheets ? sheets->GetAvailableData(ObjInfo(type)).GetName() : "";
}

void UIChart::BuildLegend() {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory || !m_legendLayout) return;
  const float u = UIScale();
  m_legendLayout->removeAllChildren();
  m_seriesBoxes.clear();
  engine::Vec2 row;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  engine::Label* allLabel =
      factory->CreateLabel(m_legendLayout, false, 0, sheets ? sheets->Translate("chartCheckAllBoxTitle") : "",
                           row + engine::Vec2(kLegendTextOffset * u, 0.0f));
  allLabel->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  engine::ui::CheckBox* allBox = factory->CreateImageCheckBox(m_legendLayout, row, "UICheckEmpty", "UICheckFull");
  allBox->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  m_allBox = allBox;
  engine::EventListenerMouse* allListener = factory->CreateMouseListener(allBox, 0, 0, "");
  allListener->onMouseUp = [this, factory, allBox](engine::EventMouse* event) {
    // The box flipped itself; it shows the chart's state until the click is taken here.
    allBox->setSelected(m_allShown);
    if (!factory->IsLeftClick(event, allBox, true)) return;
    m_allShown = !m_allShown;
    SyncCheckBoxes(allBox, true);
    DrawChart(0);
  };
  row.y -= allBox->getContentSize().height * u;

  if (m_legendPager) {
    m_legendPager->ScrollSetItems(static_cast<int>(m_seriesColours.size()), kLegendRowsPerPage, factory);
    m_legendPager->ResetCounters();
  }
  for (const auto& [type, colour] : m_seriesColours) {
    if (m_legendPager && !m_legendPager->ScrollNextItem()) continue;
    AddLegendRow(type, row);
  }
  // The series keep what the player chose for them, across pages and openings.
  SyncCheckBoxes(allBox, false);
  DrawChart(0);
}

engine::Label* UIChart::MakeLegendName(int type) {
  engine::Label* label = m_infoGen.a_uiFactory->CreateTTFLabel(false, SeriesName(type));
  // A long name shrinks on its one line to the column's width: every row
  // keeps a box's height, so a page holds its eighteen rows.
  m_infoGen.a_uiFactory->FitLabelScale(label, static_cast<int>(std::ceil(kLegendNameWidth / UIFactory::kFitUnitPixels)),
                                       1.0f);
  m_infoGen.a_uiFactory->ShrinkLabelToWidth(label, kLegendNameWidth * UIScale());
  // One the width would shrink past reading keeps the readable size, whole,
  // and runs on toward the frame: companies are told apart by their names' ends.
  const float readable = std::min(label->getUnshrunkScale(), UIFactory::ReadableScale(*label));
  if (label->getScaleX() < readable) {
    label->setScale(readable);
    label->setUnshrunkScale(0.0f);
  }
  label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  return label;
}

void UIChart::AddLegendRow(int type, engine::Vec2& row) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  const float u = UIScale();
  AddLegendStroke(type, row);
  engine::Label* label = MakeLegendName(type);
  m_legendLayout->addChild(label, 0);
  label->setPosition(row + engine::Vec2(kLegendNameOffset * u, 0.0f));
  engine::EventListenerMouse* hover = factory->CreateMouseListener(label, 0, 0, "");
  hover->onMouseMove = [this, factory, label, type](engine::EventMouse* event) {
    if (!factory->HitTest(label, true, event->getLocationInView()) || m_highlightType == type) return;
    m_highlightType = type;
    DrawChart(type);
  };

  engine::ui::CheckBox* box = factory->CreateImageCheckBox(m_legendLayout, row, "UICheckEmpty", "UICheckFull");
  box->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  m_seriesBoxes[type] = box;
  engine::EventListenerMouse* listener = factory->CreateMouseListener(box, 0, 0, "");
  listener->onMouseUp = [this, factory, box, type](engine::EventMouse* event) {
    const auto shown = m_shownTypes.find(type);
    box->setSelected(shown != m_shownTypes.end() && shown->second);
    if (!factory->IsLeftClick(event, box, true)) return;
    m_shownTypes[type] = !(shown != m_shownTypes.end() && shown->second);
    SyncCheckBoxes(m_allBox, false);
    DrawChart(0);
  };
  row.y -= box->getContentSize().height * u;
}

void UIChart::AddLegendStroke(int type, const engine::Vec2& row) {
  const float u = UIScale();
  engine::DrawNode* stroke = engine::DrawNode::create();
  stroke->setPosition(row);
  stroke->drawSegment(engine::Vec2(kSwatchFrom * u, 0.0f), engine::Vec2(kSwatchTo * u, 0.0f), kSwatchRadius * u,
                      SeriesColourOf(type));
  m_legendLayout->addChild(stroke, 0);
}

void UIChart::SyncCheckBoxes(engine::ui::CheckBox* allBox, bool setAll) {
  if (allBox) allBox->setSelected(m_allShown);
  for (const auto& [type, box] : m_seriesBoxes) {
    // A series seen for the first time follows the "all" box.
    const auto [entry, added] = m_shownTypes.emplace(type, m_allShown);
    if (setAll) entry->second = m_allShown;
    box->setSelected(entry->second);
  }
}

// ---- Drawing ----

std::string UIChart::ValueText(long long value) const {
  if ((m_chartKind == 1 || m_chartKind == 4) && m_infoGen.a_gameData) {
    return m_infoGen.a_gameData->FormatMoney(value, false, false);
  }
  return FloatToString(static_cast<double>(value) / 100.0, 2);
}

void UIChart::DrawChart(int highlightType) {
  if (!m_isVisible || !m_renderTexture || !m_axisLayout) return;
  m_axisLayout->removeAllChildren();
  std::set<int> shown;
  for (const auto& [type, box] : m_seriesBoxes) {
    if (box->isSelected()) shown.insert(type);
  }
  const int now = m_infoGen.a_counter ? m_infoGen.a_counter->GetTotalMonth() : 1;
  m_lastPlan = PlanChart(m_book, now, m_monthsShown, shown);

  m_drawNode->clear();
  // At rest every line shows its legend's colour whole. A hovered name's line
  // is drawn last, over the others, which step back.
  const bool highlighted = highlightType > 0 && m_lastPlan.points.count(highlightType) != 0;
  const auto drawLine = [this](const std::vector<engine::Vec2>& line, engine::Color4F colour, float alpha) {
    colour.a = alpha;
    for (std::size_t i = 1; i < line.size(); ++i) m_drawNode->drawLine(line[i - 1], line[i], colour);
  };
  for (const auto& [type, line] : m_lastPlan.points) {
    if (highlighted && type == highlightType) continue;
    drawLine(line, SeriesColourOf(type), highlighted ? kStepBackAlpha : 1.0f);
  }
  if (highlighted) drawLine(m_lastPlan.points.at(highlightType), SeriesColourOf(highlightType), 1.0f);
  m_drawNode->drawSegment(engine::Vec2(), engine::Vec2(kAxisWidth, 0.0f), 2.0f, kAxisColour);
  m_drawNode->drawSegment(engine::Vec2(), engine::Vec2(0.0f, kAxisHeight), 2.0f, kAxisColour);
  m_renderTexture->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
  m_drawNode->visit();
  m_renderTexture->end();
  AddAxisLabels(m_lastPlan);
}

void UIChart::AddAxisLabels(const ChartPlan& plan) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory) return;
  const float u = UIScale();
  const auto axisLabel = [this, factory, u](const std::string& text, const engine::Vec2& at, float rotation) {
    engine::Label* label = factory->CreateTTFLabel(false, text);
    m_axisLayout->addChild(label);
    label->setPosition(at * u);
    label->setScale(u * 0.5f);
    label->setRotation(rotation);
    return label;
  };
  UIInfoBuilder* info = m_infoGen.a_uiInfoBuilder;
  // The dates slant down from the axis, clear of the lowest value beside its start.
  const engine::Vec2 firstDate(65.0f - 560.0f, 3.25f - 720.0f);
  axisLabel(info ? info->GetDateString(plan.from, true) : IntToString(plan.from), firstDate, 300.0f);
  axisLabel(info ? info->GetDateString(plan.now, true) : IntToString(plan.now),
            firstDate + engine::Vec2(kAxisWidth, 0.0f), 300.0f);
  // The values end a little short of the upright axis, however long they are: centred, a long one ran
  // under the chart's paper.
  const float valuesEnd = kAxesOrigin.x - m_axisLayout->getPositionX() / u - kValueGap;
  const engine::Vec2 lowAt(valuesEnd, 65.0f - 720.0f);
  const engine::Vec2 highAt(valuesEnd, -65.0f);
  const auto valueLabel = [&axisLabel](const std::string& text, const engine::Vec2& at) {
    engine::Label* label = axisLabel(text, at, 0.0f);
    label->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
    return label;
  };
  engine::Label* low = valueLabel(ValueText(plan.low), lowAt);
  valueLabel(ValueText(plan.high), highAt);
  const double range = static_cast<double>(plan.high - plan.low);
  if (plan.low < 0 && plan.high > 0 && range > 0.0) {
    // The zero line's value, in the look of the other two, and only where it keeps clear of both.
    const float zeroY = static_cast<float>(lowAt.y + kAxisHeight * (std::fabs(static_cast<double>(plan.low)) / range));
    const float room = low->getContentSize().height * 0.5f;
    if (zeroY - lowAt.y > room && highAt.y - zeroY > room) {
      valueLabel(ValueText(0), engine::Vec2(lowAt.x, zeroY));
    }
  }
}
