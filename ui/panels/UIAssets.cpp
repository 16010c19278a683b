// The household assets panel's frame and its property, firm, debt,
// investment and share-holding tabs.
#include "ui/panels/UIAssets.h"

#include <utility>
#include <vector>

#include "business/CityCatalogue.h"
#include "business/FirmM.h"
#include "core/TextConv.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "finance/DebtInvM.h"
#include "finance/MarketM.h"
#include "finance/PFM.h"
#include "finance/RestateM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/framework/UIScroll.h"
#include "ui/hud/UITopDash.h"
#include "ui/info/UIInfoBuilder.h"
#include "ui/panels/PanelPlacement.h"
#include "ui/panels/UIStocks.h"
#include "ui/popups/UIPopup.h"
#include "world/GameData.h"

namespace assetspanel {

// Column width passed to WrapText for the locations text shown on empty tabs.
constexpr int kWrap = 30;

// One tab button per entry, laid out in the order of kTabs: the tab's name, the text key of its
// tooltip and its icon.
struct TabEntry {
  const char* name;
  const char* tipKey;
  const char* icon;
};
constexpr TabEntry kTabs[] = {
    {UIAssets::kTabItems, "householdAssetsTitle", "UIIconHouseholdAssets"},
    {UIAssets::kTabProperties, "propertiesTitle", "UIIconRealEstateOwnedTab"},
    {UIAssets::kTabFirms, "businessTitle", "UIIconBusiness"},
    {UIAssets::kTabDebts, "upcomingDebtsTitle", "UISymbolDebt"},
    {UIAssets::kTabInvestments, "upcomingInvestmentsTitle", "UISymbolInvest"},
    {UIAssets::kTabStocks, "stockHoldingsTitle", "UIIconStockHoldings"},
};

}  // namespace assetspanel

// ---- The frame ----

void UIAssets::CreateLayout() {
  // The base layout has to make m_root first; without it, or without a factory, nothing is added.
  UIParent::CreateLayout();
  if (!m_root || !m_infoGen.a_uiFactory) return;
  const float s = UIScale();
  panelplacement::PlaceInWindow(m_root, 0.85f, 0.85f);
  AddDragListeners(CreateBackground("UIBackAssets", m_root, engine::Vec2(0.5f, 1.0f)));
  // The list layout holds the tab strip, the pager and the explorer button; the content layout, 78
  // scaled units lower, holds the rows of the current tab.
  m_listLayout = panelplacement::AddLayout(m_root, engine::Vec2(-162.5f, -35.75f) * s);
  m_contentLayout = panelplacement::AddLayout(m_root, engine::Vec2(-162.5f, -113.75f) * s);
  CreateCloseButton(true);
}

void UIAssets::ClearContent() {
  // Hiding goes through SetVisible, so the top bar buttons update too. Every stored button
  // reference is dropped along with the nodes, and m_emptyText is nulled because its label is
  // removed with the content.
  SetVisible(false);
  if (m_listLayout) m_listLayout->removeAllChildren();
  if (m_contentLayout) m_contentLayout->removeAllChildren();
  m_itemButtons.clear();
  m_rowButtons.clear();
  m_tabButtons.clear();
  m_specialRow.reset();
  m_explorerButton.reset();
  m_emptyText = nullptr;
}

void UIAssets::SetVisible(bool visible) {
  UIParent::SetVisible(visible);
  UpdateTopBarButtons();
}

UIAssets::Builder UIAssets::BuilderOf(const std::string& tab) {
  // Built once. Names not in the map give nullptr, and the callers then do nothing.
  static const std::map<std::string, Builder> builders = {
      {kTabItems, &UIAssets::RefreshHouseholdAssets}, {kTabProperties, &UIAssets::RefreshProperties},
      {kTabFirms, &UIAssets::RefreshFirms},           {kTabDebts, &UIAssets::RefreshDebts},
      {kTabInvestments, &UIAssets::RefreshInvestments}, {kTabStocks, &UIAssets::RefreshStockHoldings}};
  const auto it = builders.find(tab);
  return it == builders.end() ? nullptr : it->second;
}

void UIAssets::RefreshTab() {
  // A hidden panel is not rebuilt; RefreshTabIfShown narrows this further to one named tab.
  if (!m_isVisible) return;
  if (m_infoGen.a_uiFactory) m_infoGen.a_uiFactory->ShowTabGlow(m_tabButtons, m_currentTab, "UIGlowTab");
  if (const Builder builder = BuilderOf(m_currentTab)) (this->*builder)();
}

void UIAssets::OpenAssets(const std::string& tab) {
  // RefreshAssets returns at once unless m_isVisible is set, so it has to come after Open.
  ClearContent();
  Open();
  RefreshAssets(tab);
}

void UIAssets::RefreshTabIfShown(const std::string& tab) {
  if (m_isVisible && m_currentTab == tab) RefreshTab();
}

bool UIAssets::HasStockMarket() const {
  // True when there is no game data at all.
  return !(m_infoGen.a_gameData && m_infoGen.a_gameData->a_customData.a_disableStockMarket);
}

void UIAssets::RefreshAssets(const std::string& tab) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  UIInfoBuilder* builder = m_infoGen.a_uiInfoBuilder;
  if (!m_isVisible || !factory || !builder || !m_listLayout) return;
  const float s = UIScale();
  // The tab strip is rebuilt from scratch each time, so m_tabButtons is cleared with it.
  m_listLayout->removeAllChildren();
  m_tabButtons.clear();
  // The pager lives in the list layout and starts hidden.
  m_pager = CreateScroll(m_listLayout, engine::Vec2(162.5f, -715.0f) * s);
  if (m_pager) m_pager->SetVisible(false);
  engine::Vec2 cursor;
  const bool market = HasStockMarket();
  for (const assetspanel::TabEntry& entry : assetspanel::kTabs) {
    const std::string name = entry.name;
    const bool stocks = name == kTabStocks;
    // With the stock market disabled, the stocks tab gets a different tip and its button is
    // disabled, but it is still created and kept in m_tabButtons.
    const std::string tip = Text(stocks && !market ? "stockDisabledCityTip" : entry.tipKey);
    auto [listener, button] = builder->CreateSectionTitle(m_listLayout, engine::Vec2(), cursor, entry.icon, tip);
    m_tabButtons[name] = button;
    if (stocks && !market) factory->SetNodeEnabled(button->a_back, false);
    engine::Node* node = button->a_back;
    // name and node are captured by value, so each listener keeps its own tab.
    listener->onMouseUp = [this, name, node](engine::EventMouse* event) { OnTabClick(name, event, node); };
  }
  // StartTab shows this button only while the firms tab is current.
  m_explorerButton = m_infoGen.a_ui ? m_infoGen.a_ui->CreateCityExplorerButton(
                                          m_listLayout, engine::Vec2(292.5f * s, -65.0f * s), "TabBusiness")
                                    : nullptr;
  SelectTab(m_currentTab, m_tabButtons, tab, kTabItems);
}

void UIAssets::OnTabClick(const std::string& tab, engine::EventMouse* event, engine::Node* node) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!m_isVisible || !factory->IsLeftClick(event, node, true)) return;
  // Clicks on the disabled stocks tab are dropped here as well.
  if (tab == kTabStocks && !HasStockMarket()) return;
  // The builder's StartTab sets m_currentTab, so the glow is drawn afterwards to follow the tab
  // just opened.
  if (const Builder builder = BuilderOf(tab)) (this->*builder)();
  factory->ShowTabGlow(m_tabButtons, m_currentTab, "UIGlowTab");
}

// Each Refresh method calls this first: it clears the content, makes tab current and sets the
// pager up for count records at perPage per page.
void UIAssets::StartTab(const std::string& tab, int count, int perPage) {
  if (m_contentLayout) m_contentLayout->removeAllChildren();
  m_currentTab = tab;
  m_rowButtons.clear();
  m_itemButtons.clear();
  m_specialRow.reset();
  m_emptyText = nullptr;
  if (m_explorerButton) m_explorerButton->SetVisible(tab == kTabFirms);
  if (m_pager) {
    // The counters are reset so that ScrollNextItem counts from the first record again.
    m_pager->ResetCounters();
    m_pager->ScrollSetItems(count, perPage, m_infoGen.a_uiFactory);
  }
}

// The action runs only on a left click on the row's back and only while the panel is visible.
void UIAssets::OnRowClick(const std::shared_ptr<UIButton>& row, std::function<void()> action) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  engine::Sprite* back = row->a_back;
  factory->CreateButtonListener(0, row)->onMouseUp = [this, factory, back, action](engine::EventMouse* event) {
    if (m_isVisible && factory->IsLeftClick(event, back, true)) action();
  };
}

void UIAssets::AddLocationsText(const std::string& headingKey, const std::string& ending, bool noneLine,
                                const engine::Vec2& at) {
  // A heading and a blank line, then one "site: activity" line for each site the city catalogue
  // lists under ending.
  std::string text = Text(headingKey) + "\n\n";
  const XMLSheets* sheets = m_infoGen.a_xmlSheets;
  std::map<ObjInfo, int, ObjInfoByID> sites;
  if (m_infoGen.a_cityCatalogue) sites = m_infoGen.a_cityCatalogue->GetSiteActivities(ending);
  for (const auto& [site, activityID] : sites) {
    // Without sheets the heading is still shown but no site lines are added.
    if (!sheets) break;
    text += sheets->GetAvailableData(site).GetName() + ": " +
            sheets->GetAvailableData(ObjInfo(activityID)).GetName() + "\n";
  }
  // The "none" line is added only when the list is empty and the caller asks for it; the firms tab
  // asks, the debt and investment tabs do not.
  if (sites.empty() && noneLine) text += Text("none") + "\n";
  engine::Label* label = m_infoGen.a_uiFactory->CreateTTFLabel(false, WrapText(text, assetspanel::kWrap));
  label->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
  label->setPosition(at);
  label->setScale(0.5f * UIScale());
  m_contentLayout->addChild(label);
  // Kept in m_emptyText; StartTab and ClearContent set it back to null.
  m_emptyText = label;
}

// ---- Properties ----

void UIAssets::RefreshProperties() {
  const RestateM* restate = m_infoGen.a_restateM;
  UIInfoBuilder* builder = m_infoGen.a_uiInfoBuilder;
  if (!restate || !builder || !m_contentLayout) return;
  // Rented and owned properties are counted together; the loop below pages over the rented ones
  // first.
  StartTab(kTabProperties, static_cast<int>(restate->m_rentedRestates.size() + restate->m_ownedRestates.size()),
           kRowsPerPage);
  const std::shared_ptr<Person> person = m_infoGen.a_peopleM ? m_infoGen.a_peopleM->GetSelectedPerson() : nullptr;
  if (!person) return;
  engine::Vec2 cursor;
  for (const std::map<int, HouseStack>* list : {&restate->m_rentedRestates, &restate->m_ownedRestates}) {
    for (const auto& [id, property] : *list) {
      if (!m_pager || !m_pager->ScrollNextItem()) continue;
      // The position is saved before the builder moves the cursor, so the property info lines up
      // with its row.
      const engine::Vec2 rowAt = cursor;
      std::shared_ptr<UIButton> row = builder->CreateListItemRow(person->m_objectID, property.a_siteID, m_contentLayout,
                                                                 &cursor, "TabCurrentRestate", property.houseAddress, "");
      if (!row) continue;
      // Rows are keyed by property ID.
      m_rowButtons[id] = row;
      builder->AddRestateInfo(property, m_contentLayout, rowAt);
      // Each property on a line of its own.
      m_infoGen.a_uiFactory->AdvanceLayoutCursor(cursor, row, false, true);
    }
  }
}

// ---- Firms ----

void UIAssets::RefreshFirms() {
  const FirmM* firms = m_infoGen.a_firmM;
  UIInfoBuilder* builder = m_infoGen.a_uiInfoBuilder;
  if (!firms || !builder || !m_contentLayout) return;
  StartTab(kTabFirms, static_cast<int>(firms->m_firms.size()), kRowsPerPage);
  // Firm rows, and the locations text when there are none, start 32.5 scaled units below the top.
  engine::Vec2 cursor(0.0f, -32.5f * UIScale());
  if (firms->m_firms.empty()) {
    // With no firms the tab shows where a business can be started, followed by a "none" line.
    AddLocationsText("startBusinessFromLocations", "NewFirm", true, cursor);
    return;
  }
  for (const auto& [id, firm] : firms->m_firms) {
    if (!m_pager || !m_pager->ScrollNextItem()) continue;
    std::shared_ptr<UIButton> row = builder->CreateBusinessRow(m_contentLayout, &cursor, true, true, firm, "", "");
    if (!row) continue;
    m_rowButtons[id] = row;
    // Each firm on a line of its own.
    m_infoGen.a_uiFactory->AdvanceLayoutCursor(cursor, row, false, true);
  }
}

// ---- Debts ----

void UIAssets::RefreshDebts() {
  const PFM* pfm = m_infoGen.a_pfm;
  UIInfoBuilder* builder = m_infoGen.a_uiInfoBuilder;
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!pfm || !builder || !factory || !m_contentLayout) return;
  const std::map<int, Instrument>& debts = pfm->m_debtInvM.m_debts;
  StartTab(kTabDebts, static_cast<int>(debts.size()), kRowsPerPage);
  engine::Vec2 cursor;
  if (debts.empty()) {
    AddLocationsText("applyLoanLocations", "Borrow", false, cursor);
    return;
  }
  for (const auto& [id, debt] : debts) {
    if (!m_pager || !m_pager->ScrollNextItem()) continue;
    const std::string name =
        m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->GetAvailableData(ObjInfo(debt.a_instrumentObjInfoID)).GetName()
                              : "";
    std::shared_ptr<UIButton> row =
        factory->CreateListItem(m_contentLayout, 0, true, "UIItemActivate", "UIIconDebt", name, cursor);
    // The ID is copied out of the loop's binding so the lambda keeps its own value.
    const int debtID = id;
    OnRowClick(row, [this, debtID]() {
      // The debt may have been repaid since the tab was built.
      if (!m_infoGen.a_pfm || m_infoGen.a_pfm->m_debtInvM.m_debts.count(debtID) == 0) return;
      if (UIPopup* popup = m_infoGen.a_ui ? m_infoGen.a_ui->GetFreePopup() : nullptr) {
        popup->CreateRepayDebtPopup(debtID);
      }
    });
    factory->CreateButtonTooltipListener(row, m_infoGen.a_ui, Text("clickToRepayEarly"));
    engine::Vec2 boxCursor;
    // The debt info is placed from the row's cursor, before the cursor moves down.
    builder->AddDebtInfo(debt, m_contentLayout, cursor, boxCursor);
    m_rowButtons[id] = row;
    // The cursor moves down by the row's scaled height rather than through AdvanceLayoutCursor.
    cursor.y -= row->a_back->getContentSize().height * UIScale();
  }
}

// ---- Investments ----

void UIAssets::RefreshInvestments() {
  const PFM* pfm = m_infoGen.a_pfm;
  UIInfoBuilder* builder = m_infoGen.a_uiInfoBuilder;
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!pfm || !builder || !factory || !m_contentLayout) return;
  const float s = UIScale();
  const std::map<int, Instrument>& investments = pfm->m_debtInvM.m_investments;
  StartTab(kTabInvestments, static_cast<int>(investments.size()), kInvestmentsPerPage);
  engine::Vec2 cursor;
  // The savings row stands first, on a back of its own like the rows under it:
  // without one it has no height and the first investment covers it.
  m_specialRow = factory->CreateListItem(m_contentLayout, 0, false, "UIItemActivate", "UIIconSavingsAccount",
                                         Money(pfm->m_debtInvM.GetTotalSavings()), cursor);
  // The savings row is not counted in the pager's total and is drawn on every page.
  factory->CreateButtonTooltipListener(m_specialRow, m_infoGen.a_ui, Text("savingsAccountBalance"));
  cursor.y -= m_specialRow->a_back->getContentSize().height * s;
  if (investments.empty()) {
    // With no investments, the places to invest appear below the savings row, without a "none"
    // line.
    AddLocationsText("applyInvestmentLocations", "Invest", false, cursor);
    return;
  }
  for (const auto& [id, investment] : investments) {
    if (!m_pager || !m_pager->ScrollNextItem()) continue;
    const std::string name =
        m_infoGen.a_xmlSheets
            ? m_infoGen.a_xmlSheets->GetActionInfo(false, ObjInfo(investment.a_instrumentObjInfoID)).GetName()
            : "";
    std::shared_ptr<UIButton> row =
        factory->CreateListItem(m_contentLayout, 0, true, "UIItemActivate", "UIIconInvestment", name, cursor);
    const int investmentID = id;
    OnRowClick(row, [this, investmentID]() {
      // As with debts, the investment may be gone by the time the row is clicked.
      if (!m_infoGen.a_pfm || m_infoGen.a_pfm->m_debtInvM.m_investments.count(investmentID) == 0) return;
      if (UIPopup* popup = m_infoGen.a_ui ? m_infoGen.a_ui->GetFreePopup() : nullptr) {
        popup->CreateRetrieveInvestmentPopup(investmentID);
      }
    });
    factory->CreateButtonTooltipListener(row, m_infoGen.a_ui, Text("clickToWithdrawEarly"));
    engine::Vec2 boxCursor;
    builder->AddDebtInfo(investment, m_contentLayout, cursor, boxCursor);
    m_rowButtons[id] = row;
    cursor.y -= row->a_back->getContentSize().height * s;
  }
}

// ---- Share holdings ----

void UIAssets::RefreshStockHoldings() {
  // Without a stock market this returns before StartTab, so the current tab and its content stay
  // as they were.
  if (!HasStockMarket()) return;
  const MarketM* market = m_infoGen.a_marketM;
  UIInfoBuilder* builder = m_infoGen.a_uiInfoBuilder;
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!market || !builder || !factory || !m_contentLayout) return;
  const float s = UIScale();
  StartTab(kTabStocks, static_cast<int>(market->m_sharesHeld.size()), kRowsPerPage);
  engine::Vec2 cursor;
  UI* ui = m_infoGen.a_ui;
  if (market->m_sharesHeld.empty()) {
    // With no holdings, one row leads to the stock panel's buy tab after every other window is
    // closed.
    m_specialRow = factory->CreateListItem(m_contentLayout, 0, false, "UIItemActivate", "UIIconStockMarket",
                                           Text("buyStocksTitle"), cursor);
    // The row's action captures the UI pointer and checks it and its members when clicked.
    OnRowClick(m_specialRow, [ui]() {
      if (!ui) return;
      if (ui->m_topDash) ui->m_topDash->CloseAllWindows();
      if (ui->m_stocks) ui->m_stocks->OpenStocks("TabStocksBuy", 0);
    });
    return;
  }
  for (const auto& [companyID, shares] : market->m_sharesHeld) {
    if (!m_pager || !m_pager->ScrollNextItem()) continue;
    std::shared_ptr<UIButton> row = builder->CreateSharesRow(companyID, shares, "UIItemActivate", m_contentLayout, cursor);
    if (!row) continue;
    const int company = companyID;
    // Each holding opens the stock panel's sell tab on its company.
    OnRowClick(row, [ui, company]() {
      if (ui && ui->m_stocks) ui->m_stocks->OpenStocks("TabStocksSell", company);
    });
    factory->CreateButtonTooltipListener(row, m_infoGen.a_ui, Text("clickOpen"));
    m_rowButtons[companyID] = row;
    cursor.y -= row->a_back->getContentSize().height * s;
  }
}

// ---- Texts ----

std::string UIAssets::Text(const std::string& key, const std::string& placeholder, const std::string& value) const {
  // Without sheets the key itself is shown.
  return m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->Translate(key, placeholder, value) : key;
}

std::string UIAssets::Money(long long cents) const {
  // Without game data the amount is shown as its raw number of cents.
  return m_infoGen.a_gameData ? m_infoGen.a_gameData->FormatMoney(cents, true, false) : std::to_string(cents);
}
