#pragma once
// The household assets panel: what the household owns and owes, on six tabs
// (items, properties, firms, debts, investments, share holdings). Its
// SetVisible is the one the top bar's windows share: the launchers follow it.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "ui/framework/UIParent.h"

namespace engine {
class EventMouse;
}

class UIScroll;
struct AssetStack;
struct UIButton;

class UIAssets : public UIParent {
 public:
  static constexpr const char* kTabItems = "TabHouseholdAssets";
  static constexpr const char* kTabProperties = "TabPlayerProperties";
  static constexpr const char* kTabFirms = "TabPlayerFirms";
  static constexpr const char* kTabDebts = "TabPlayerDebts";
  static constexpr const char* kTabInvestments = "TabPlayerInvests";
  static constexpr const char* kTabStocks = "TabPlayerStocks";
  static constexpr int kItemsPerPage = 40;
  static constexpr int kItemColumns = 5;
  static constexpr int kRowsPerPage = 12;
  // The savings row takes the first line of every investments page.
  static constexpr int kInvestmentsPerPage = 11;

  // ---- The panel ----
  void CreateLayout() override;
  // Hides the panel and empties it; the current tab stays.
  void ClearContent() override;
  // Every change of visibility moves the top bar's launchers.
  void SetVisible(bool visible) override;
  // When visible: the glow on the current tab and its builder.
  void RefreshTab() override;

  // ClearContent, Open, then the tab (an empty name keeps the current one).
  void OpenAssets(const std::string& tab);
  // The hot key and the top bar's launcher: opened on the tab last shown.
  void OpenAssets(int /*selectedPersonID*/) { OpenAssets(std::string()); }
  void CloseAssets() { ClearContent(); }
  // The tab row and the tab; nothing while hidden.
  void RefreshAssets(const std::string& tab);
  // The simulation's hook: rebuilds only when the named tab is the one shown.
  void RefreshTabIfShown(const std::string& tab);
  // The item's button shows its wear (blinking when asked) while it is on the page shown.
  void RefreshAssetRow(int assetID, bool blink);

  // ---- The tabs ----
  void RefreshHouseholdAssets();
  void RefreshProperties();
  void RefreshFirms();
  void RefreshDebts();
  void RefreshInvestments();
  void RefreshStockHoldings();

  // ---- Items ----
  // A right click on an item: fixed and unsellable items are refused with a
  // note; else sold at once when confirmations are off, else asked.
  void SellAssetOnRightClick(int assetID);
  // The stolen-items chance of the floorspace in use: over capacity times the
  // city's crime (1 x crime without a home).
  static double TheftChance(double used, double capacity, double crime);
  // The text of the floorspace figure: red when over capacity.
  static std::string FloorspaceText(double used, double capacity);
  bool HasStockMarket() const;
  // The floorspace the household's and its members' items take.
  double GetFloorspaceInUse() const;

  std::string m_currentTab;
  std::map<int, std::shared_ptr<UIButton>> m_itemButtons;  // the items on the page shown, by asset id
  std::map<std::string, std::shared_ptr<UIButton>> m_tabButtons;
  std::shared_ptr<UIButton> m_explorerButton;
  std::shared_ptr<UIScroll> m_pager;
  engine::ui::Layout* m_contentLayout = nullptr;
  engine::ui::Layout* m_listLayout = nullptr;
  // What the shown tab built, for its handlers and the tests.
  std::map<int, std::shared_ptr<UIButton>> m_rowButtons;  // debt, investment or company rows by id
  std::shared_ptr<UIButton> m_specialRow;                 // the savings or the buy-stocks row
  engine::Label* m_emptyText = nullptr;                   // where the city offers what the list lacks

 private:
  using Builder = void (UIAssets::*)();
  // The builder of the tab; null for any other name.
  static Builder BuilderOf(const std::string& tab);
  // The common start of a list tab: empty content, the tab current, the
  // explorer button on the firms tab only, the pager of the list.
  void StartTab(const std::string& tab, int count, int perPage);
  void OnTabClick(const std::string& tab, engine::EventMouse* event, engine::Node* node);
  // A left click on the row (the frame's first) runs the action.
  void OnRowClick(const std::shared_ptr<UIButton>& row, std::function<void()> action);
  // The heading and each site offering an activity of the ending, wrapped, at the cursor.
  void AddLocationsText(const std::string& headingKey, const std::string& ending, bool noneLine,
                        const engine::Vec2& at);
  // The household-items rows.
  void AddFloorspaceRow(engine::Vec2& cursor);
  void AddAbilityRow(engine::Vec2& cursor);
  void AddOvercrowdingRow(engine::Vec2& cursor);
  void AddItemGrid(engine::Vec2& cursor);
  std::string Text(const std::string& key, const std::string& placeholder = "", const std::string& value = "") const;
  std::string Money(long long cents) const;
};
