#pragma once
// The stock market window: the household buys and sells shares of the
// companies the market lists, looks at the purchase lots of what it holds and
// researches companies. Three tabs (buy, sell, holdings) over a paged company
// list on the left; the chosen company's trade rows or lots on the upper
// right and its research block below them. A top-bar window: its SetVisible
// moves the top bar's launchers.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/framework/UIParent.h"

namespace engine {
class Label;
}

class UIScroll;
struct Masset;
struct UIButton;
struct UISlider;

class UIStocks : public UIParent {
 public:
  static constexpr const char* kTabBuy = "TabStocksBuy";
  static constexpr const char* kTabSell = "TabStocksSell";
  static constexpr const char* kTabHistory = "TabStocksHistory";
  static constexpr int kCompaniesPerPage = 12;
  static constexpr int kLotRows = 10;
  static constexpr int kHelpQuest = 98801;
  static constexpr int kResearchCandidateKind = 11;

  void CreateLayout() override;
  void SetVisible(bool visible) override;
  void ClearContent() override;
  // The pager's arrows: the current tab for the company shown.
  void RefreshTab() override;

  // ---- Opening and closing ----
  // Closes, shows on top, offers the tutorial and shows the tab (empty: the
  // last one) for the company (0: the last one). Nothing in a city whose
  // market is switched off.
  void OpenStocks(const std::string& tab, int massetID);
  // The top bar's launcher and key: the last tab and company.
  void OpenStocks(int /*personID*/) { OpenStocks("", 0); }
  void CloseStocks();
  // The top row and the tab; nothing while hidden.
  void RefreshStocks(const std::string& tab, int massetID);
  // Rebuilds the current tab when the window shows that company.
  void RefreshStocksTab(int massetID);

  // ---- Tabs and company lists ----
  void ShowBuyTab(int massetID);
  void ShowSellTab(int massetID);
  void ShowHistoryTab(int massetID);
  void ListAllCompanies(engine::Vec2& cursor);
  void ListOwnedCompanies(engine::Vec2& cursor);
  void ShrinkListRow(const std::shared_ptr<UIButton>& row) const;
  void OnClickOwnedRow(int massetID);
  std::shared_ptr<UIButton> AddHistoryChartButton(engine::Vec2& cursor, const Masset& company);
  // The company's name at the cursor and its history chart button beside it;
  // a long name ends a gap before the button.
  void AddCompanyTitle(engine::Vec2& cursor, const Masset& company);
  void AddInfoRow(const std::string& title, const std::string& value, engine::Node* parent, engine::Vec2& cursor);

  // ---- Trade rows ----
  void ShowBuyRows(int massetID);
  void ShowSellRows(int massetID);
  void UpdateBuyAmount();
  void UpdateSellAmount();
  // Trades the units on the slider, checked again against today's cash,
  // holding and listing; a refusal is an error note.
  void OnClickBuy();
  void OnClickSell();
  void ShowCompanyFigures(const Masset& company, engine::Vec2& cursor);

  // ---- Holdings and research ----
  void ShowHoldings(int massetID);
  void ShowCompanyResearch(const Masset& company);
  // After a research and an automatic-play priority change: the research block.
  void RefreshTrade();

  // ---- Figures (shared with the tests) ----
  // The units a slider value stands for: truncated, never below 0.
  static long long SliderUnits(float value);
  // "N/A" (as the key "notAvailable") when the earnings are 0, else price / earnings.
  static std::string PriceEarningsText(long long priceCents, long long earningsCents, const std::string& notAvailable);
  static std::string DividendYieldText(long long dividendCents, long long priceCents, const std::string& notAvailable);
  // The solvency key of a company: "stockSolvencyUnknown" without a price,
  // the worst rating without equity, else by the price-to-equity factor.
  static std::string SolvencyKey(long long priceCents, long long equityCents);
  static std::string LeadershipKey(float leadership);

  std::string m_currentTab;
  int m_shownMassetID = 0;
  std::map<std::string, std::shared_ptr<UIButton>> m_tabRows;
  std::map<std::string, std::shared_ptr<UIButton>> m_companyRows;
  std::shared_ptr<UIScroll> m_scroll;
  engine::ui::Layout* m_tabLayout = nullptr;
  engine::ui::Layout* m_listLayout = nullptr;
  engine::ui::Layout* m_tradeLayout = nullptr;
  engine::ui::Layout* m_detailLayout = nullptr;

  // The trade rows as last built, for their handlers and the tests.
  struct TradeRows {
    int massetID = 0;
    bool buying = true;
    long long maximum = 0;
    bool blocked = false;  // held at or over the limit when built
    std::shared_ptr<UISlider> slider;
    std::shared_ptr<UIButton> button;
    engine::Label* amountLabel = nullptr;
    engine::Label* feeLabel = nullptr;
  };
  TradeRows m_trade;
  std::shared_ptr<UIButton> m_researchRow;
  // The value texts of the last research block, in order (for the tests).
  std::vector<std::string> m_researchValues;
  // The value texts of the last holdings view: the lot rows' quantities, then
  // the three totals.
  std::vector<std::string> m_lotTexts;
  bool m_lotsTruncated = false;

 private:
  // The list and the right side, for a tab shown again.
  void ClearTabContent();
  void BuildTradeRows(int massetID, bool buying);
  void UpdateAmount();
  void Trade(bool buying);
  void OnLeftRelease(engine::Node* node, std::function<void()> action);
  void GlowCompany(int massetID);
  bool HoldsShares(int massetID) const;
  bool IsListed(int massetID) const;
  std::string Text(const std::string& key, const std::string& placeholder = "", const std::string& value = "") const;
  std::string Money(long long cents) const;
  engine::Label* AddLabel(engine::Node* parent, const std::string& text, const engine::Vec2& at,
                          const engine::Vec2& anchor);
};
