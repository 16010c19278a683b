// The top bar's economy indicators: growth, the share index, the central
// bank's rate and inflation, each with its tooltip and its history chart.
#include "core/OptionsData.h"
#include "core/TextConv.h"
#include "core/XMLSheets.h"
#include "finance/EconomyM.h"
#include "finance/EconomyTypes.h"
#include "finance/MarketM.h"
#include "finance/MoneyType.h"
#include "platform/engine/Event.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIChart.h"
#include "ui/framework/UIFactory.h"
#include "ui/hud/UITopDash.h"
#include "world/Counter.h"
#include "world/GameData.h"

namespace {

// The four indicators form a two-by-two grid from this corner, in unscaled units: growth here, the
// share index 130 to the right, the central bank's rate 32.5 lower and inflation beside it.
// CreateIndicator multiplies every position by the UI scale.
const engine::Vec2 kIndicatorsAt(-617.5f, -26.0f);
// Each value label starts this far right of its icon and is anchored at its left middle, so a
// longer figure grows away from the icon.
const engine::Vec2 kIndicatorLabelOffset(42.25f, 0.0f);
constexpr float kIndicatorScale = 0.75f;
constexpr int kStockIndexLevel = kHistoryMarketCapitalisation;  // 1541
constexpr int kStockIndexPerformance = kHistoryIndexYearOnYear;  // 1551

// Callers pass the figure already in percent, so a growth of 0.0234 becomes 2.34 and shows as
// "2.34%".
std::string PercentText(double value) { return FloatToString(value, 2) + "%"; }

}  // namespace

// Months counted as year * 12 + months, e.g. year 3 and month 4 give 40. With no counter this is
// 0, and the history lookups use month 0.
int UITopDash::CurrentMonthIndex() const {
  const Counter* clock = m_infoGen.a_counter;
  return clock ? clock->year * 12 + clock->months : 0;
}

// Builds the icon and its value label at the same scaled position. The icon is filed under its
// sprite name so GetIndicatorIcon can find it, and a second indicator with the same sprite would
// replace that entry.
engine::Label* UITopDash::CreateIndicator(const std::string& sprite, const engine::Vec2& at,
                                          std::function<void()> onClick, std::function<std::string()> tip) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  const float s = UIScale();
  std::shared_ptr<UIButton> icon = factory->CreateListItem(m_root, 0, false, sprite, "", "", at * s);
  icon->SetScale(kIndicatorScale, s);
  m_indicatorIcons[sprite] = icon;
  engine::Sprite* back = icon->a_back;
  engine::EventListenerMouse* listener = factory->CreateButtonListener(0, icon);
  // The click action is moved into the handler and runs only on a left click on the icon's back.
  listener->onMouseUp = [factory, back, onClick = std::move(onClick)](engine::EventMouse* event) {
    if (factory->IsLeftClick(event, back, true)) onClick();
  };
  // The tip function is called on every hover, so a tip built from live figures stays current.
  listener->onMouseMove = [this, back, tip = std::move(tip)](engine::EventMouse* event) {
    UIFactory* f = m_infoGen.a_uiFactory;
    if (f && event && f->HitTest(back, false, event->getLocationInView())) {
      HoverTooltip(event, back, tip(), UIFactory::kTooltipWrap);
    }
  };
  // The label starts empty. UpdateEconomyIndicators writes its figure.
  engine::Label* label = factory->CreateLabel(m_root, false, 0, "", (at + kIndicatorLabelOffset) * s);
  label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  return label;
}

void UITopDash::CreateEconomyIndicators() {
  // Without a factory or root no labels exist, and the null checks in UpdateEconomyIndicators then
  // skip them.
  if (!m_infoGen.a_uiFactory || !m_root) return;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  // Translates its text once, at set-up, and returns a function yielding that fixed text. Without
  // sheets the tip is empty. The share index and inflation tips are rebuilt on every hover
  // instead.
  auto plainTip = [sheets](const char* key) {
    const std::string text = sheets ? sheets->Translate(key) + "\n\n" + sheets->Translate("clickOpen") : "";
    return [text] { return text; };
  };
  const engine::Vec2 b = kIndicatorsAt;
  // Growth and the central bank's rate both open the economy chart.
  m_growthLabel = CreateIndicator("UISymbolGrowth", b, [this] { OpenEconomyChart(); }, plainTip("growthTitle"));
  m_stockIndexLabel = CreateIndicator("UISymbolStockMarket", b + engine::Vec2(130.0f, 0.0f),
                                      [this] { OpenStockMarketChart(); }, [this] { return StockMarketTipText(); });
  m_centralBankLabel = CreateIndicator("UISymbolCentralBank", b + engine::Vec2(0.0f, -32.5f),
                                       [this] { OpenEconomyChart(); }, plainTip("centralBankRate"));
  m_inflationLabel = CreateIndicator("UISymbolInflation", b + engine::Vec2(130.0f, -32.5f),
                                     [this] { OpenInflationChart(); }, [this] { return InflationTipText(); });
}

void UITopDash::UpdateEconomyIndicators() {
  const EconomyM* economy = m_infoGen.a_economyM;
  if (economy) {
    // Growth and the rate are stored as fractions, hence the factor 100.
    if (m_growthLabel) m_growthLabel->setString(PercentText(economy->m_economicGrowth * 100.0));
    if (m_centralBankLabel) m_centralBankLabel->setString(PercentText(economy->m_reserveInterestRate * 100.0));
    // Inflation is the base industry's growth. It shows 0.00% when that industry has no entry.
    const auto base = economy->m_industryGrowth.find(kBaseIndustry);
    const double inflation = base == economy->m_industryGrowth.end() ? 0.0 : base->second * 100.0;
    if (m_inflationLabel) m_inflationLabel->setString(PercentText(inflation));
  }
  const MarketM* market = m_infoGen.a_marketM;
  if (market && m_stockIndexLabel) {
    // The performance figure is a whole number in hundredths of a percent, so a stored 1234 shows
    // as "12.34%".
    const long long performance =
        market->m_indexHistory.GetMonthPeriod(CurrentMonthIndex()).GetIncome(kStockIndexPerformance);
    m_stockIndexLabel->setString(PercentText(static_cast<double>(performance) / 100.0));
  }
}

void UITopDash::OpenEconomyChart() {
  UI* ui = m_infoGen.a_ui;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!ui || !ui->m_chart || !m_infoGen.a_economyM) return;
  ui->m_chart->OpenChart(m_infoGen.a_economyM->GetGrowthHistory(), UI::kChartNumbers,
                         sheets ? sheets->Translate("inflationChartTitle") : "");
}

void UITopDash::OpenStockMarketChart() {
  UI* ui = m_infoGen.a_ui;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!ui || !ui->m_chart || !m_infoGen.a_marketM) return;
  ui->m_chart->OpenChart(m_infoGen.a_marketM->m_indexHistory, UI::kChartNumbers, sheets ? sheets->Translate("stockMarketTitle") : "");
}

void UITopDash::OpenInflationChart() {
  UI* ui = m_infoGen.a_ui;
  const OptionsData* options = m_infoGen.a_optionsData;
  // The price-level chart needs developer mode and Shift together. Any other case, or a missing
  // chart or economy, falls through to the economy chart.
  if (options && options->a_isDevMode && IsShiftHeld() && ui && ui->m_chart && m_infoGen.a_economyM) {
    // A developer's view of the price levels; not a player's window, so not translated.
    ui->m_chart->OpenChart(m_infoGen.a_economyM->GetPriceHistory(), UI::kChartNumbers, "Inflation Index Chart");
    return;
  }
  OpenEconomyChart();
}

// Gives an empty tip without sheets, and a fixed notice when the stock market is disabled.
// Otherwise it shows the market's level for the current month, which is 0 without a market.
std::string UITopDash::StockMarketTipText() const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return "";
  if (!HasStockMarket()) return sheets->Translate("stockDisabledCityTip");
  const MarketM* market = m_infoGen.a_marketM;
  const long long level =
      market ? market->m_marketHistory.GetMonthPeriod(CurrentMonthIndex()).GetIncome(kStockIndexLevel) : 0;
  // The index is a number, the market's value in its own unit, not a sum of money.
  return sheets->Translate("stockMarketPerformance") + "\n\n" +
         PadTextToWidth(sheets->Translate("stockMarketIndex"), LongLongToString(level)) + "\n\n" +
         sheets->Translate("clickOpen");
}

std::string UITopDash::InflationTipText() const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const EconomyM* economy = m_infoGen.a_economyM;
  if (!sheets || !economy) return "";
  std::string text = sheets->Translate("annualInflationRateTitle") + "\n\n[" + sheets->Translate("inflationByIndustry") +
                     "]\n";
  auto industryName = [sheets](int id) { return sheets->GetTagInfo(false, ObjInfo(id)).GetName(); };
  for (const auto& [industry, growth] : economy->m_industryGrowth) {
    // Industry ids at or below 0 are left out of the per-industry list. In debug mode they are
    // shown under the overall index name, with three decimals.
    if (industry <= 0) continue;
    text += PadTextToWidth(" " + industryName(industry), PercentText(growth * 100.0)) + "\n";
  }
  text += "\n" + sheets->Translate("clickOpen");
  const OptionsData* options = m_infoGen.a_optionsData;
  if (options && options->a_isDebug) {
    text += "\n";
    for (const auto& [industry, level] : economy->m_industryPriceLevels) {
      const std::string name =
          industry <= 0 ? sheets->Translate("overallInflationIndex") : " " + industryName(industry);
      text += PadTextToWidth(name, FloatToString(level, 3)) + "\n";
    }
  }
  return text;
}
