// The stock market window: its frame, tabs and company lists, the trade rows,
// the holdings view and the research block.
#include "ui/panels/UIStocks.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <list>
#include <utility>

#include "actions/ActionFact.h"
#include "actions/ActionProblem.h"
#include "actions/PlayerAction.h"
#include "actions/QuestIds.h"
#include "actions/QuestM.h"
#include "core/CheckedMath.h"
#include "core/MoneyText.h"
#include "core/OptionsData.h"
#include "core/TextConv.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "finance/MarketM.h"
#include "finance/Masset.h"
#include "finance/PFM.h"
#include "finance/ShareTrade.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "platform/engine/Event.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/Slider.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/framework/UIScroll.h"
#include "ui/framework/UISlider.h"
#include "ui/hud/UITopDash.h"
#include "ui/info/UIInfoBuilder.h"
#include "ui/panels/PanelPlacement.h"
#include "ui/panels/UIAssets.h"
#include "world/GameData.h"

namespace stockspanel {

// The research rows' place under the trade column: at least this far down,
// and this far below where the figures end.
constexpr float kResearchTop = -390.0f;
// Together with kResearchTop, this places the research block: BuildTradeRows sets the detail
// layout at the lower of kResearchTop·s and the figures' end minus kResearchDrop·s. At s = 1,
// figures ending at -420 give min(-390, -440) = -440, and figures ending at -300 give min(-390,
// -320) = -390.
constexpr float kResearchDrop = 20.0f;

// One tab of the strip. name is the key stored in m_tabRows and compared against m_currentTab,
// tipKey is translated into the tab's title, and icon names its sprite.
struct TabEntry {
  const char* name;
  const char* tipKey;
  const char* icon;
};
// RefreshStocks lays these titles down in this order on one shared cursor, so the array's order is
// the strip's order.
constexpr TabEntry kTabs[] = {
    {UIStocks::kTabBuy, "showBuyStocks", "UIIconTradeBuy"},
    {UIStocks::kTabSell, "showSellStocks", "UIIconTradeSell"},
    {UIStocks::kTabHistory, "showOwnedStocksSummary", "UIIconTradeHistory"},
};

// Twelve rows of the list fit above the pager.
constexpr float kListRowScale = 0.75f;
// A company's name ends this far before its history chart button.
constexpr float kTitleGap = 8.0f;
// The trade layout and the detail layout both stand at this x, so the trade rows, the figures and
// the research rows share one left edge.
constexpr float kTradeColumn = 260.0f;

// Column x of the holdings view: left, middle, right.
constexpr float kLotLeft = -227.5f;
// Holdings labels in the left column are anchored at their left edge. Middle labels are centred on
// x 0. Right labels are anchored at their right edge, so batch costs and totals end at this x.
constexpr float kLotRight = 260.0f;

// The figures' title keys, in the order they are shown.
constexpr const char* kFigureType = "stockFigureType";
constexpr const char* kFigureMarketValue = "stockFigureMarketValue";
constexpr const char* kFigurePrice = "stockFigurePrice";
constexpr const char* kFigureEquity = "stockFigureEquity";
constexpr const char* kFigureEarnings = "stockFigureEarnings";
constexpr const char* kFigurePriceEarnings = "stockFigurePriceEarnings";
constexpr const char* kFigureDividend = "stockFigureDividend";
constexpr const char* kFigureYield = "stockFigureYield";

// One step of a descending rating table. A value strictly greater than above earns key.
struct Threshold {
  float above;
  const char* key;
};
// Ordered from the highest bound down, as Rate needs. A factor at or below -0.3 matches no entry
// and falls through to the key the caller supplies.
constexpr Threshold kSolvency[] = {{0.99f, "stockSolvency1"}, {0.2f, "stockSolvency2"},  {0.1f, "stockSolvency3"},
                                   {0.05f, "stockSolvency4"}, {0.0f, "stockSolvency5"},  {-0.15f, "stockSolvency6"},
                                   {-0.3f, "stockSolvency7"}};
// Example: 0.015 is not above 0.04 or 0.02 but is above 0.01, so it gets stockLeadership3. Exactly
// 0.04 gets stockLeadership2, because each comparison is strict.
constexpr Threshold kLeadership[] = {{0.04f, "stockLeadership1"},  {0.02f, "stockLeadership2"},
                                     {0.01f, "stockLeadership3"},  {-0.01f, "stockLeadership4"},
                                     {-0.02f, "stockLeadership5"}, {-0.04f, "stockLeadership6"}};

// Scans the table in array order and returns the first key whose bound the value strictly exceeds.
// Each table must therefore be sorted from high to low, or a low bound would hide the higher ones
// after it. A NaN value fails every comparison and gets otherwise.
template <size_t N>
const char* Rate(const Threshold (&table)[N], float value, const char* otherwise) {
  for (const Threshold& entry : table) {
    if (value > entry.above) return entry.key;
  }
  return otherwise;
}

}  // namespace stockspanel

// ---- The frame ----

void UIStocks::CreateLayout() {
  // The base class builds m_root. Every layout below hangs from it.
  UIParent::CreateLayout();
  // Without a root or a factory, no layouts are made. The other methods test their layout pointers
  // for null, so they then build nothing.
  if (!m_root || !m_infoGen.a_uiFactory) return;
  const float s = UIScale();
  panelplacement::PlaceInWindow(m_root, 0.5f, 0.85f);
  AddDragListeners(CreateBackground("UIBackStocks", m_root, engine::Vec2(0.5f, 1.0f)));
  // Wide enough for the list on the left and the figures on the right, deep enough for the pager.
  if (m_background) m_background->setContentSize(engine::Size(980.0f, 760.0f));
  // Each offset is multiplied by the UI scale, so the layouts keep their places at any scale. The
  // tab strip stands above the company list.
  m_tabLayout = panelplacement::AddLayout(m_root, engine::Vec2(-448.5f, -35.75f) * s);
  m_listLayout = panelplacement::AddLayout(m_root, engine::Vec2(-448.5f, -100.75f) * s);
  // The company's trade and figures stand right of the list, clear of its held counts.
  m_tradeLayout = panelplacement::AddLayout(m_root, engine::Vec2(stockspanel::kTradeColumn, -42.25f) * s);
  // This y is only a starting place. BuildTradeRows moves the detail layout below wherever the
  // figures end.
  m_detailLayout = panelplacement::AddLayout(m_root, engine::Vec2(stockspanel::kTradeColumn, -432.25f) * s);
  CreateCloseButton(true);
}

// The top bar's buttons are updated each time the window is shown or hidden.
void UIStocks::SetVisible(bool visible) {
  UIParent::SetVisible(visible);
  UpdateTopBarButtons();
}

// The row maps and m_trade hold buttons that lived in the cleared layouts, so they are reset with
// them. Resetting m_trade leaves slider null, which makes UpdateAmount and Trade return at once.
void UIStocks::ClearContent() {
  for (engine::ui::Layout* layout : {m_tabLayout, m_listLayout, m_tradeLayout, m_detailLayout}) {
    if (layout) layout->removeAllChildren();
  }
  m_tabRows.clear();
  m_companyRows.clear();
  m_trade = TradeRows{};
  m_researchRow.reset();
}

// Unlike ClearContent, this keeps the tab layout, m_tabRows and the scroll created in the tab
// layout. Switching tabs therefore rebuilds only the list, the trade column and the research
// block.
void UIStocks::ClearTabContent() {
  for (engine::ui::Layout* layout : {m_listLayout, m_tradeLayout, m_detailLayout}) {
    if (layout) layout->removeAllChildren();
  }
  m_companyRows.clear();
  m_trade = TradeRows{};
  m_researchRow.reset();
}

// Passing the shown id makes RefreshStocksTab's equality test pass, so the current tab is rebuilt
// as it stands.
void UIStocks::RefreshTab() { RefreshStocksTab(m_shownMassetID); }

void UIStocks::OpenStocks(const std::string& tab, int massetID) {
  // Every way in is refused alike in a city without a market.
  if (m_infoGen.a_marketM && m_infoGen.a_marketM->IsDisabled()) return;
  // Closing first clears any content left from an earlier opening before the window is shown
  // again.
  CloseStocks();
  Open();
  if (m_infoGen.a_questM) m_infoGen.a_questM->CreateQuest(kQuestStockMarket, 0);
  // RefreshStocks builds nothing while m_isVisible is false, so it has to follow Open.
  RefreshStocks(tab, massetID);
}

void UIStocks::CloseStocks() {
  SetVisible(false);
  ClearContent();
}

void UIStocks::RefreshStocks(const std::string& tab, int massetID) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  UIInfoBuilder* builder = m_infoGen.a_uiInfoBuilder;
  // Only the tab strip is rebuilt here. The tab's own content is built by RefreshStocksTab at the
  // end.
  if (!m_isVisible || !factory || !builder || !m_tabLayout) return;
  const float s = UIScale();
  m_tabLayout->removeAllChildren();
  m_tabRows.clear();
  m_scroll = CreateScroll(m_tabLayout, engine::Vec2(162.5f, -682.5f) * s);
  // The list methods reset the scroll's counters and set its item count each time they fill a
  // page.
  if (m_scroll) m_scroll->ScrollSetItems(0, 99, factory);
  engine::Sprite* backdrop = factory->CreateSprite(m_tabLayout, false, 0, "UIBackdropStocks",
                                                   engine::Vec2(682.5f, -455.0f) * s);
  backdrop->setScale(0.75f * s);
  backdrop->setOpacity(12);
  builder->CreateHelpButton(kHelpQuest, m_tabLayout, engine::Vec2(325.0f, 0.0f) * s);
  engine::Vec2 cursor;
  for (const stockspanel::TabEntry& entry : stockspanel::kTabs) {
    auto [listener, row] = builder->CreateSectionTitle(m_tabLayout, engine::Vec2(), cursor, entry.icon,
                                                       Text(entry.tipKey));
    if (!row) continue;
    const std::string name = entry.name;
    m_tabRows[name] = row;
    engine::Node* node = row->a_back;
    // The handler captures the tab's name by value. It acts only while the window is visible and
    // on a left click within the title's back.
    listener->onMouseUp = [this, factory, name, node](engine::EventMouse* event) {
      if (!m_isVisible || !factory->IsLeftClick(event, node, true)) return;
      if (name == kTabBuy) ShowBuyTab(m_shownMassetID);
      if (name == kTabSell) ShowSellTab(m_shownMassetID);
      if (name == kTabHistory) ShowHistoryTab(m_shownMassetID);
      // This runs after the Show call, which has already stored the new tab in m_currentTab, so
      // the glow lands on the tab just chosen.
      factory->ShowTabGlow(m_tabRows, m_currentTab, "UIGlowTab");
    };
  }
  std::shared_ptr<UIButton> prices =
      factory->CreateListItem(m_tabLayout, 0, false, "UIItemActivate", "UIIconLineChart", "", cursor);
  factory->AdvanceLayoutCursor(cursor, prices, true, true);
  factory->CreateButtonTooltipListener(prices, m_infoGen.a_ui, Text("viewAllStockPrices"));
  OnLeftRelease(prices->a_back, [this]() {
    if (m_infoGen.a_ui) m_infoGen.a_ui->OpenAllSharePricesChart();
  });
  // An empty tab argument keeps the tab last shown. A massetID of 0 or less keeps the company last
  // shown.
  const std::string shownTab = tab.empty() ? m_currentTab : tab;
  if (massetID > 0) m_shownMassetID = massetID;
  // A company that is no longer listed is dropped, so the tabs show only their lists.
  if (!IsListed(m_shownMassetID)) m_shownMassetID = 0;
  // When no tab has ever been chosen, only the strip is built.
  if (shownTab.empty()) return;
  m_currentTab = shownTab;
  RefreshStocksTab(m_shownMassetID);
}

void UIStocks::RefreshStocksTab(int massetID) {
  // Refreshes for any company other than the shown one are ignored. For example, an update for
  // company 7 while company 3 is shown does nothing. A call with 0 passes only while no company is
  // shown.
  if (!m_isVisible || massetID != m_shownMassetID) return;
  if (!IsListed(m_shownMassetID)) m_shownMassetID = 0;
  if (m_infoGen.a_uiFactory) m_infoGen.a_uiFactory->ShowTabGlow(m_tabRows, m_currentTab, "UIGlowTab");
  if (m_currentTab == kTabBuy) ShowBuyTab(m_shownMassetID);
  if (m_currentTab == kTabSell) ShowSellTab(m_shownMassetID);
  if (m_currentTab == kTabHistory) ShowHistoryTab(m_shownMassetID);
}

// ---- Tabs and company lists ----

void UIStocks::ShowBuyTab(int massetID) {
  if (!m_isVisible || !m_listLayout) return;
  ClearTabContent();
  m_currentTab = kTabBuy;
  engine::Vec2 cursor;
  ListAllCompanies(cursor);
  // The list is always built. Trade rows follow only for a listed company, so with 0 the right
  // side stays empty.
  if (massetID == 0 || !IsListed(massetID)) return;
  ShowBuyRows(massetID);
  GlowCompany(massetID);
}

void UIStocks::ShowSellTab(int massetID) {
  if (!m_isVisible || !m_listLayout) return;
  ClearTabContent();
  m_currentTab = kTabSell;
  engine::Vec2 cursor;
  ListOwnedCompanies(cursor);
  // The sell rows need at least one share held. A company whose shares have all been sold leaves
  // only the list.
  if (massetID == 0 || !HoldsShares(massetID)) return;
  ShowSellRows(massetID);
  GlowCompany(massetID);
}

void UIStocks::ShowHistoryTab(int massetID) {
  if (!m_isVisible || !m_listLayout) return;
  ClearTabContent();
  m_currentTab = kTabHistory;
  engine::Vec2 cursor;
  ListOwnedCompanies(cursor);
  if (massetID <= 0 || !HoldsShares(massetID)) return;
  ShowHoldings(massetID);
  GlowCompany(massetID);
}

// The listed companies are copied into a local map, and rows follow its ascending id order.
void UIStocks::ListAllCompanies(engine::Vec2& cursor) {
  const MarketM* market = m_infoGen.a_marketM;
  UIFactory* factory = m_infoGen.a_uiFactory;
  UIInfoBuilder* builder = m_infoGen.a_uiInfoBuilder;
  if (!market || !factory || !builder || !m_scroll) return;
  const std::map<int, Masset> companies = market->m_listedMassets;
  m_scroll->ResetCounters();
  m_scroll->ScrollSetItems(static_cast<int>(companies.size()), kCompaniesPerPage, factory);
  for (const auto& [id, company] : companies) {
    // Rows that the scroll does not place on the current page are skipped. The loop still runs
    // over every company.
    if (!m_scroll->ScrollNextItem()) continue;
    std::shared_ptr<UIButton> row =
        builder->CreateSharesRow(id, market->GetSharesHeld(id), "UIItemTitle", m_listLayout, cursor);
    if (!row) continue;
    ShrinkListRow(row);
    // Rows are keyed by the id as a string, which is the form GlowCompany looks them up by.
    m_companyRows[std::to_string(id)] = row;
    factory->CreateButtonTooltipListener(row, m_infoGen.a_ui, Text("clickView"));
    const int company_id = id;
    // This list appears only in the buy tab. A click shows that company's buy rows and then glows
    // its row.
    OnLeftRelease(row->a_back, [this, company_id]() {
      if (m_currentTab == kTabBuy) ShowBuyRows(company_id);
      GlowCompany(company_id);
    });
    // The cursor drops by the back's height at the shrunk scale, so the rows stack without gaps.
    cursor.y -= row->a_back->getContentSize().height * stockspanel::kListRowScale * UIScale();
  }
}

void UIStocks::ListOwnedCompanies(engine::Vec2& cursor) {
  const MarketM* market = m_infoGen.a_marketM;
  UIFactory* factory = m_infoGen.a_uiFactory;
  UIInfoBuilder* builder = m_infoGen.a_uiInfoBuilder;
  if (!market || !factory || !builder || !m_scroll) return;
  // Entries with zero or negative shares are counted in the scroll's total below but get no row.
  const std::map<int, int> holdings = market->m_sharesHeld;
  m_scroll->ResetCounters();
  m_scroll->ScrollSetItems(static_cast<int>(holdings.size()), kCompaniesPerPage, factory);
  if (holdings.empty()) {
    // Its first line stands where the first row would; the others grow down into the list's room, under the tabs.
    UIFactory::HangFromFirstLine(
        AddLabel(m_listLayout, WrapText(Text("noStockOwned"), 24), cursor, engine::Vec2(0.0f, 0.5f)));
    return;
  }
  for (const auto& [id, shares] : holdings) {
    if (!m_scroll->ScrollNextItem() || shares <= 0) continue;
    std::shared_ptr<UIButton> row = builder->CreateSharesRow(id, shares, "UIItemTitle", m_listLayout, cursor);
    if (!row) continue;
    ShrinkListRow(row);
    m_companyRows[std::to_string(id)] = row;
    const int company_id = id;
    OnLeftRelease(row->a_back, [this, company_id]() { OnClickOwnedRow(company_id); });
    cursor.y -= row->a_back->getContentSize().height * stockspanel::kListRowScale * UIScale();
  }
}

// Example: a back 400 wide at scale 1 loses 400 × 0.25 = 100, so the label moves 100 to the left
// and keeps its own size.
void UIStocks::ShrinkListRow(const std::shared_ptr<UIButton>& row) const {
  // Twelve companies fit above the pager with smaller backs; their names keep
  // the size every label reads at, moved in to the smaller back's edge.
  row->SetBackScale(stockspanel::kListRowScale, UIScale());
  if (!row->a_back || !row->a_label) return;
  const float shrunk = row->a_back->getContentSize().width * (1.0f - stockspanel::kListRowScale) * UIScale();
  row->a_label->setPositionX(row->a_label->getPositionX() - shrunk);
}

void UIStocks::OnClickOwnedRow(int massetID) {
  // In the buy tab, a click on an owned row only glows it.
  if (m_currentTab == kTabSell) ShowSellRows(massetID);
  if (m_currentTab == kTabHistory) ShowHoldings(massetID);
  GlowCompany(massetID);
}

std::shared_ptr<UIButton> UIStocks::AddHistoryChartButton(engine::Vec2& cursor, const Masset& company) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory || !m_tradeLayout) return nullptr;
  // The chart button stands at a fixed 211.25 (scaled) right of the cursor, wherever the name
  // ends.
  std::shared_ptr<UIButton> chart = factory->CreateListItem(m_tradeLayout, 0, false, "UIItemActivate", "UIIconLineChart",
                                                            "", cursor + engine::Vec2(211.25f, 0.0f) * UIScale());
  factory->CreateButtonTooltipListener(chart, m_infoGen.a_ui, Text("clickOpen"));
  const int id = company.massetID;
  OnLeftRelease(chart->a_back, [this, id]() {
    if (m_infoGen.a_ui) m_infoGen.a_ui->OpenHistoryChart(id);
  });
  return chart;
}

void UIStocks::AddCompanyTitle(engine::Vec2& cursor, const Masset& company) {
  engine::Label* name = AddLabel(m_tradeLayout, company.a_massetRealName, cursor, engine::Vec2(0.0f, 0.5f));
  const std::shared_ptr<UIButton> chart = AddHistoryChartButton(cursor, company);
  if (!chart || !chart->a_back || !m_infoGen.a_uiFactory) return;
  // The button stands where the window's column puts it, not after the name:
  // the longest company names end a gap before it, as a name before its price.
  const float room = chart->a_back->getBoundingBox().getMinX() - stockspanel::kTitleGap * UIScale() - cursor.x;
  m_infoGen.a_uiFactory->ShrinkLabelToWidth(name, room);
}

void UIStocks::AddInfoRow(const std::string& title, const std::string& value, engine::Node* parent,
                          engine::Vec2& cursor) {
  if (!parent) return;
  const float s = UIScale();
  // The title ends 16.25 left of the cursor's x and the value starts 16.25 right of it, so the
  // pair meets at a shared centre line. The cursor then drops by half the title's height times the
  // scale.
  engine::Label* label = AddLabel(parent, title, cursor + engine::Vec2(-16.25f, 0.0f) * s, engine::Vec2(1.0f, 0.5f));
  AddLabel(parent, value, cursor + engine::Vec2(16.25f, 0.0f) * s, engine::Vec2(0.0f, 0.5f));
  cursor.y -= label->getContentSize().height * 0.5f * s;
}

// ---- Trade rows ----

void UIStocks::ShowBuyRows(int massetID) { BuildTradeRows(massetID, true); }

void UIStocks::ShowSellRows(int massetID) { BuildTradeRows(massetID, false); }

void UIStocks::BuildTradeRows(int massetID, bool buying) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  const MarketM* market = m_infoGen.a_marketM;
  if (!m_isVisible || !factory || !market || !m_tradeLayout) return;
  const float s = UIScale();
  m_tradeLayout->removeAllChildren();
  m_trade = TradeRows{};
  // Recording the id lets RefreshStocksTab and RefreshTrade accept later refreshes of this
  // company.
  m_shownMassetID = massetID;
  const Masset company = market->GetMasset(massetID);
  engine::Vec2 cursor;
  AddCompanyTitle(cursor, company);
  // The slider's title and figure stand clear of the chart button above them.
  cursor.y -= 84.5f * s;

  const long long held = market->GetSharesHeld(massetID);
  const long long limit = sharetrade::OwnershipLimit(company.totalShares);
  const long long cash = m_infoGen.a_pfm ? m_infoGen.a_pfm->m_cashAmtCents : 0;
  // When buying, the maximum comes from the cash, the price, the total shares and the shares held.
  // When selling, it is the number of shares held.
  const long long maximum = buying ? sharetrade::MaxUnitsToBuy(cash, company.massetCents, company.totalShares, held)
                                   : held;
  m_trade.massetID = massetID;
  m_trade.buying = buying;
  // Capped at INT_MAX because the slider takes its maximum as an int.
  m_trade.maximum = std::min<long long>(maximum, INT_MAX);
  // A buy is blocked once the holding reaches the ownership limit, or when the price is zero or
  // negative.
  m_trade.blocked = buying && (held >= limit || company.massetCents <= 0);

  m_trade.slider = factory->CreateSlider(m_tradeLayout, static_cast<int>(m_trade.maximum), 0.0f, 0.0f, 1.0f, 3, 1,
                                         Text(buying ? "buyUnitsTitle" : "sellUnitsTitle"),
                                         cursor + engine::Vec2(81.25f, 0.0f) * s, "", "UISliderBarLong", "UISliderBall");
  // With nothing to trade, the slider gets no shrink button and is disabled.
  if (m_trade.maximum > 0) {
    factory->AddSliderShrinkButton(m_infoGen, m_trade.slider, m_tradeLayout, 3, "", 1);
  } else if (m_trade.slider && m_trade.slider->a_slider) {
    m_trade.slider->a_slider->setEnabled(false);
  }
  m_trade.amountLabel =
      AddLabel(m_tradeLayout, Money(0), cursor + engine::Vec2(243.75f, -24.0f) * s, engine::Vec2(1.0f, 0.5f));
  m_trade.button = factory->CreateButton(m_tradeLayout, 0, true, false, true, false, UIFactory::kButtonHover,
                                         "UIButtonActivate128x36", "", Text(buying ? "stocksBuyButton" : "stocksSellButton"),
                                         cursor + engine::Vec2(-162.5f, 13.0f) * s);
  // Example: a fee of 0.015 gives 1.5, which lround makes 2, shown as "2".
  const std::string percent = IntToString(static_cast<int>(std::lround(
      (market ? market->GetTradingFee() : 0.0f) * 100.0)));
  m_trade.feeLabel = AddLabel(m_tradeLayout, Text("stockTradingFee", "PERCENT", percent),
                              cursor + engine::Vec2(-162.5f, -26.0f) * s, engine::Vec2(0.5f, 0.5f));
  // A buy is greyed only when it is blocked. A buy with a maximum of 0 is not greyed, but Trade
  // then does nothing, because its units clamp to 0.
  const bool greyed = buying ? m_trade.blocked : m_trade.maximum <= 0;
  if (greyed) factory->GreyOutNode(m_trade.button->a_back);
  if (buying && m_trade.blocked) {
    const std::string reason = company.massetCents <= 0 ? Text("notAvailable") : Text("stocksCannotBuyTooMuch");
    factory->CreateButtonTooltipListener(m_trade.button, m_infoGen.a_ui, reason);
  }
  if (m_trade.slider && m_trade.slider->a_slider) {
    // The amount and fee labels change only when the mouse is released on the slider.
    factory->CreateMouseListener(m_trade.slider->a_slider, 0, 0, "")->onMouseUp = [this](engine::EventMouse*) {
      if (m_isVisible) UpdateAmount();
    };
  }
  // The mode is captured here, and Trade refuses it if m_trade.buying has since changed.
  OnLeftRelease(m_trade.button->a_back, [this, buying]() { Trade(buying); });

  cursor.x = 0.0f;
  cursor.y -= 65.0f * s;
  ShowCompanyFigures(company, cursor);
  // The research rows stand below the figures, however far down these reach.
  if (m_detailLayout) {
    // The detail layout's y is set relative to the trade layout, as described at kResearchDrop.
    m_detailLayout->setPositionY(m_tradeLayout->getPositionY() +
                                 std::min(stockspanel::kResearchTop * s, cursor.y - stockspanel::kResearchDrop * s));
  }
  ShowCompanyResearch(company);
}

// Truncates toward zero, so 3.7 gives 3. Zero, negative values and NaN give 0.
long long UIStocks::SliderUnits(float value) { return value > 0.0f ? static_cast<long long>(value) : 0; }

void UIStocks::UpdateBuyAmount() { UpdateAmount(); }

void UIStocks::UpdateSellAmount() { UpdateAmount(); }

void UIStocks::UpdateAmount() {
  if (!m_trade.slider || !m_trade.amountLabel || !m_trade.feeLabel || !m_infoGen.a_marketM) return;
  const Masset company = m_infoGen.a_marketM->GetMasset(m_trade.massetID);
  const long long units = std::min(SliderUnits(m_trade.slider->GetValue()), m_trade.maximum);
  // A negative price counts as 0, so the amount is never negative. Example: 5 units at 1234 cents
  // give 6170.
  const long long amount = units * std::max<long long>(company.massetCents, 0);
  const std::string text = Money(amount);
  // The fee label is rewritten only when the amount's text changes.
  if (text == m_trade.amountLabel->getString()) return;
  m_trade.amountLabel->setString(text);
  const long long fee = sharetrade::FeeCents(m_infoGen.a_marketM->GetTradingFee(), amount);
  m_trade.feeLabel->setString(Text("feeIndicator", "FEEPRICE", Money(fee)));
}

void UIStocks::OnClickBuy() { Trade(true); }

void UIStocks::OnClickSell() { Trade(false); }

void UIStocks::Trade(bool buying) {
  // Needs built trade rows of the same mode. The holdings view leaves m_trade empty, so calls made
  // there stop here.
  if (!m_trade.slider || m_trade.buying != buying) return;
  if (buying && m_trade.blocked) return;
  const int id = m_trade.massetID;
  const long long units = std::min(SliderUnits(m_trade.slider->GetValue()), m_trade.maximum);
  if (units <= 0) return;
  // The trade functions return an empty string on success. Otherwise they return a text key, which
  // is translated into an error note.
  const std::string problem = buying ? sharetrade::Buy(m_infoGen, id, units) : sharetrade::Sell(m_infoGen, id, units);
  if (!problem.empty()) {
    if (m_infoGen.a_ui && m_infoGen.a_ui->m_topDash) m_infoGen.a_ui->m_topDash->PushErrorNotes({Text(problem)});
  }
  // The tab is rebuilt after every attempt, whether it succeeded or not, so the held counts, the
  // maximum and the slider reflect the new holdings.
  if (buying) {
    ShowBuyTab(id);
  } else {
    ShowSellTab(id);
  }
  // The assets panel's stocks tab is refreshed only if it is the tab shown there.
  if (m_infoGen.a_ui && m_infoGen.a_ui->m_assets) m_infoGen.a_ui->m_assets->RefreshTabIfShown(UIAssets::kTabStocks);
}

std::string UIStocks::PriceEarningsText(long long priceCents, long long earningsCents, const std::string& notAvailable) {
  // Zero earnings give the fallback text. Negative earnings give a negative ratio. Example: 2500 /
  // 125 = 20, shown with two decimals.
  if (earningsCents == 0) return notAvailable;
  return FloatToString(static_cast<double>(priceCents) / static_cast<double>(earningsCents), 2);
}

std::string UIStocks::DividendYieldText(long long dividendCents, long long priceCents, const std::string& notAvailable) {
  // A price of zero or less gives the fallback text. Example: 50 / 2000 × 100 = 2.5, shown with
  // two decimals and a percent sign.
  if (priceCents <= 0) return notAvailable;
  return FloatToString(static_cast<double>(dividendCents) * 100.0 / static_cast<double>(priceCents), 2) + "%";
}

void UIStocks::ShowCompanyFigures(const Masset& company, engine::Vec2& cursor) {
  using namespace stockspanel;
  const std::string na = Text("notAvailable");
  const XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const std::string type = sheets ? sheets->GetTagInfo(false, company.m_companyType).GetName() : "";
  const long long marketValue = SaturatingMul(company.massetCents, company.totalShares);
  const std::pair<const char*, std::string> rows[] = {
      {kFigureType, type},
      {kFigureMarketValue, Money(marketValue)},
      {kFigurePrice, Money(company.massetCents)},
      {kFigureEquity, Money(company.equityCents)},
      {kFigureEarnings, Money(company.earningsCents)},
      {kFigurePriceEarnings, PriceEarningsText(company.massetCents, company.earningsCents, na)},
      {kFigureDividend, Money(company.m_dividendCents)},
      {kFigureYield, DividendYieldText(company.m_dividendCents, company.massetCents, na)},
  };
  // The rows follow the array's order, each one stepping the cursor down.
  for (const auto& [key, value] : rows) AddInfoRow(Text(key), value, m_tradeLayout, cursor);
  // An extra gap after the last figure. BuildTradeRows places the research block from the cursor's
  // position here.
  cursor.y -= 32.5f * UIScale();
}

// ---- Holdings ----

void UIStocks::ShowHoldings(int massetID) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  const MarketM* market = m_infoGen.a_marketM;
  if (!m_isVisible || !factory || !market || !m_tradeLayout) return;
  m_tradeLayout->removeAllChildren();
  // Clearing m_trade makes Trade and UpdateAmount return at once while this view is shown.
  m_trade = TradeRows{};
  // m_lotTexts collects each lot's quantity text and then the three totals' values, in the order
  // shown.
  m_lotTexts.clear();
  m_lotsTruncated = false;
  if (massetID <= 0) return;
  const float s = UIScale();
  m_shownMassetID = massetID;
  const Masset company = market->GetMasset(massetID);
  engine::Vec2 cursor;
  AddCompanyTitle(cursor, company);
  engine::Sprite* help = factory->CreateSprite(m_tradeLayout, false, 0, "UIIconQuestionMark",
                                               cursor + engine::Vec2(-195.0f, 0.0f) * s);
  help->setScale(0.7f * s);
  help->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
  factory->CreateTooltipListener(help, m_infoGen.a_ui, Text("stocksExplainerTip"));
  cursor.y -= 48.75f * s;

  const auto column = [&](float x, const std::string& text, float anchorX) {
    return AddLabel(m_tradeLayout, text, engine::Vec2(x * s, cursor.y), engine::Vec2(anchorX, 0.5f));
  };
  engine::Label* header = column(stockspanel::kLotLeft, Text("units"), 0.0f);
  column(0.0f, Text("unitCostTitle"), 0.5f);
  column(stockspanel::kLotRight, Text("batchCostTitle"), 1.0f);
  cursor.y -= header->getContentSize().height * 0.5f * s;

  long long totalCost = 0;
  int rowsLeft = kLotRows;
  bool showing = true;
  const auto lots = market->m_shareLots.find(massetID);
  if (lots != market->m_shareLots.end()) {
    for (const Transaction& lot : lots->second) {
      // The first lot after kLotRows lots shows one "and more" line and sets m_lotsTruncated. That
      // lot and all later ones show no row.
      if (showing && rowsLeft == 0) {
        engine::Label* more = column(stockspanel::kLotLeft, Text("tooManyAndMore"), 0.0f);
        cursor.y -= more->getContentSize().height * 0.5f * s;
        showing = false;
        m_lotsTruncated = true;
      }
      --rowsLeft;
      const long long cost = SaturatingMul(lot.amt, lot.quantity);
      // Hidden lots still add their cost, so the total cost covers every lot.
      totalCost = SaturatingAdd(totalCost, cost);
      if (!showing) continue;
      engine::Label* quantity = column(stockspanel::kLotLeft, LongLongToString(lot.quantity), 0.0f);
      column(0.0f, Money(lot.amt), 0.5f);
      column(stockspanel::kLotRight, Money(cost), 1.0f);
      m_lotTexts.push_back(LongLongToString(lot.quantity));
      cursor.y -= quantity->getContentSize().height * 0.5f * s;
    }
  }
  cursor.x = 0.0f;
  // The scaled gap is cut to a whole number before it is scaled again. Example: at s = 1.5, 48.75
  // becomes 48, and the cursor drops 72.
  cursor.y -= static_cast<float>(static_cast<int>(32.5f * s)) * s;
  // The total units come from the market's held count, not from the lots listed.
  const long long held = market->GetSharesHeld(massetID);
  const std::pair<const char*, std::string> totals[] = {
      {"totalUnitsTitle", LongLongToString(held)},
      {"totalCostTitle", Money(totalCost)},
      {"currentValueTitle", Money(SaturatingMul(company.massetCents, held))},
  };
  for (const auto& [key, value] : totals) {
    engine::Label* title = column(stockspanel::kLotLeft, Text(key), 0.0f);
    column(stockspanel::kLotRight, value, 1.0f);
    m_lotTexts.push_back(value);
    cursor.y -= title->getContentSize().height * 0.5f * s;
  }
}

// ---- Research ----

std::string UIStocks::SolvencyKey(long long priceCents, long long equityCents) {
  // Example: price 2000 against equity 4000 gives 0.8 − 0.5 = 0.3, above 0.2, so stockSolvency2.
  // Price 4000 against equity 4000 gives −0.2, above −0.3, so stockSolvency7.
  if (priceCents <= 0) return "stockSolvencyUnknown";
  // Zero or negative equity is rated before the division, which would otherwise divide by zero or
  // flip the ratio's sign.
  if (equityCents <= 0) return "stockSolvency8";
  const double factor = 0.8 - static_cast<double>(priceCents) / static_cast<double>(equityCents);
  return stockspanel::Rate(stockspanel::kSolvency, static_cast<float>(factor), "stockSolvency8");
}

std::string UIStocks::LeadershipKey(float leadership) {
  return stockspanel::Rate(stockspanel::kLeadership, leadership, "stockLeadership7");
}

void UIStocks::ShowCompanyResearch(const Masset& company) {
  UIInfoBuilder* builder = m_infoGen.a_uiInfoBuilder;
  const XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!m_detailLayout || !builder || !sheets) return;
  const float s = UIScale();
  m_detailLayout->removeAllChildren();
  m_researchRow.reset();
  m_researchValues.clear();
  engine::Vec2 cursor;
  const std::shared_ptr<Person> person = m_infoGen.a_peopleM ? m_infoGen.a_peopleM->GetSelectedPerson() : nullptr;
  // The research action row is built only for a selected person. Its problems come from
  // CheckResearchAction and are passed to the row.
  if (person && m_infoGen.a_peopleM->m_actionFact) {
    std::list<ActionProblem> problems;
    m_infoGen.a_peopleM->m_actionFact->CheckResearchAction(company.massetID, problems);
    engine::Vec2 rowCursor = cursor + engine::Vec2(-195.0f, 0.0f) * s;
    const XMLInfo type = sheets->GetTagInfo(false, company.m_companyType);
    m_researchRow = builder->CreateActionRow(kResearchCandidateKind, person->m_objectID, 0, type, company.massetID, 0,
                                             &problems, m_detailLayout, &rowCursor, kActionGen, "research",
                                             "actionResearch", ActionCheckOptions{});
    // The info rows start below the action row only when that row was built.
    if (m_researchRow) cursor.y = rowCursor.y;
  }
  const auto row = [&](const std::string& title, const std::string& value) {
    m_researchValues.push_back(value);
    AddInfoRow(title, value, m_detailLayout, cursor);
  };
  row(Text("stockLastResearched"),
      company.a_researchMonth <= 0 ? Text("never") : builder->GetDateString(company.a_researchMonth, false));
  // An unresearched company shows only the "never" line.
  if (company.a_researchMonth <= 0) return;
  row(Text("stockFinancialsTitle"), Text(SolvencyKey(company.massetCents, company.equityCents)));
  row(Text("stockManagementTitle"), Text(LeadershipKey(company.a_lastLeadership)));
  if (m_infoGen.a_optionsData && m_infoGen.a_optionsData->a_isDebug) {
    row("Corp Size", SignSymbolsText(1, company.a_lastCorpSizeImpact * 200.0f));
    row("Divergence", SignSymbolsText(1, company.a_lastDivergence * 200.0f));
  }
  // Industries with zero impact are skipped. The others are scaled by 100 before being turned into
  // sign symbols.
  for (const auto& [industry, impact] : company.m_lastIndustryImpacts) {
    if (impact == 0.0f) continue;
    row(sheets->GetTagInfo(false, ObjInfo(industry)).GetName(), SignSymbolsText(1, impact * 100.0f));
  }
}

// Rebuilds only the research block, leaving the trade rows and figures as they are. The history
// tab has no research block, so it is skipped.
void UIStocks::RefreshTrade() {
  if (!m_isVisible || m_shownMassetID <= 0 || !m_infoGen.a_marketM) return;
  if (m_currentTab != kTabBuy && m_currentTab != kTabSell) return;
  ShowCompanyResearch(m_infoGen.a_marketM->GetMasset(m_shownMassetID));
}

// ---- Helpers ----

void UIStocks::OnLeftRelease(engine::Node* node, std::function<void()> action) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory || !node) return;
  // The action is copied into the handler. It runs only while the window is visible and on a left
  // click within the node.
  factory->CreateMouseListener(node, 0, 0, "")->onMouseUp = [this, factory, node, action](engine::EventMouse* event) {
    if (m_isVisible && factory->IsLeftClick(event, node, true)) action();
  };
}

void UIStocks::GlowCompany(int massetID) {
  if (m_infoGen.a_uiFactory) {
    m_infoGen.a_uiFactory->ShowRowGlow(m_companyRows, std::to_string(massetID), "UIGlowTab");
  }
}

bool UIStocks::HoldsShares(int massetID) const {
  return m_infoGen.a_marketM && m_infoGen.a_marketM->GetSharesHeld(massetID) > 0;
}

bool UIStocks::IsListed(int massetID) const {
  return m_infoGen.a_marketM && m_infoGen.a_marketM->m_listedMassets.count(massetID) != 0;
}

std::string UIStocks::Text(const std::string& key, const std::string& placeholder, const std::string& value) const {
  // Without sheets, the raw key is returned untranslated. The placeholder in the text is replaced
  // by value.
  return m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->Translate(key, placeholder, value) : key;
}

std::string UIStocks::Money(long long cents) const {
  // Without game data, the bare number of cents is shown.
  return m_infoGen.a_gameData ? m_infoGen.a_gameData->FormatMoney(cents, true, false) : std::to_string(cents);
}

engine::Label* UIStocks::AddLabel(engine::Node* parent, const std::string& text, const engine::Vec2& at,
                                  const engine::Vec2& anchor) {
  engine::Label* label = m_infoGen.a_uiFactory->CreateLabel(parent, false, 0, text, at);
  label->setAnchorPoint(anchor);
  return label;
}
