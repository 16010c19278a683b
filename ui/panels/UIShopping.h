#pragma once
// The shopping panel: what a person can buy at a shop site, and what a firm
// can buy for its premises (assets) and its work (inventory). A column of tag
// filters, a paged list of wares with their details, totals and quantity
// buttons; a click queues the purchase, Ctrl makes it a shortcut of the
// person's action panel, Shift hands it to automatic play. Every purchase is
// built by the rules' one builder (business/Shopping.h), as automatic play's
// are.
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actions/ActionProblem.h"
#include "actions/PlayerAction.h"
#include "core/ObjInfo.h"
#include "ui/framework/UIParent.h"

namespace engine {
namespace ui {
class CheckBox;
}
}  // namespace engine

class UIScroll;
struct UIButton;

class UIShopping : public UIParent {
 public:
  static constexpr const char* kStatePersonShop = "StatePersonShop";
  static constexpr const char* kStateFirmAsset = "StateFirmAsset";
  static constexpr const char* kStateFirmInventory = "StateFirmInventory";
  static constexpr const char* kTabBuy = "TabBuy";
  static constexpr int kAllWaresTag = 87006;
  static constexpr int kRowsPerPage = 12;
  static constexpr float kRowScale = 0.8f;
  static constexpr int kNameWidthUnits = 18;  // the name ends before the total
  static constexpr float kNameGap = 5.0f;
  static constexpr float kColumnGap = 20.0f;  // between a ware's name and its total
  static constexpr float kTagNameWidth = 240.0f;  // a tag's name, at the base scale
  // A total ends this far before its quantity button, and shrinks to do so.
  static constexpr float kTotalGap = 8.0f;
  // Where the rows' totals and quantity buttons stand, from the rows' left.
  static constexpr float kTotalColumn = 325.0f;
  static constexpr float kQuantityColumn = 455.0f;
  static constexpr float kHeadingScale = 0.45f;
  static constexpr float kHintScale = 0.5f;  // the size of the filters' names above it
  static constexpr float kHintGap = 26.0f;
  static constexpr int kHintWrap = 24;
  static constexpr int kOpeningsForQuest = 5;
  static constexpr int kMostPersonQuantity = 5;
  static constexpr int kShoppingCandidateKind = 7;

  void CreateLayout() override;
  // The pager's arrows: the list for the selected person.
  void RefreshTab() override;

  // ---- Opening ----
  void OpenShopping(int personID, int siteID);
  void OpenFirmAssetShopping(int personID, int firmID);
  void OpenFirmInventoryShopping(int personID, int firmID);
  // When visible and for the selected person: the list of the state shown
  // (-1: the shown site or firm).
  void RefreshShopping(int personID, int siteID, int firmID);
  void ClearShopping();
  void ShowPersonShop(int personID, int siteID);
  void ShowFirmAssetRows(int personID, int siteID, int firmID);
  void ShowFirmInventoryRows(int personID, int siteID, int firmID);

  // ---- The rules' builder, for the panel's callers ----
  std::vector<ObjInfo> GetShopWares(int siteID) const;
  int GetPlaceRecordID(int siteID, int firmID) const;
  PlayerAction CreateBuyAction(int personID, int siteID, int wareID, int amount, std::list<ActionProblem>* problems,
                               int firmID, const std::string& actionType) const;

  // ---- Filters and rows ----
  void CreateTagFilters(const std::vector<ObjInfo>& wares, int personID, int siteID, int firmID);
  void AddTagCheckBox(int tagID, int personID, int siteID, int firmID, engine::Vec2& cursor);
  void CreateItemRows(int personID, int siteID, int firmID, const std::vector<ObjInfo>& wares,
                      const std::string& actionType);
  // Greys the row when the household cannot pay for the quantity now.
  void UpdateRowAffordability(long long unitMoney, int quantity, const std::shared_ptr<UIButton>& rowButton);

  // The next quantity of a row: a person's runs 1..5, a firm's through
  // d, 5d and 25d (d the default amount), forward on a left click.
  static int NextQuantity(int quantity, int defaultAmount, bool forFirm, bool leftClick);
  // What a click on a row does: 1 a shortcut (Ctrl), 2 automatic play
  // (Shift), 0 a purchase queued.
  enum class ClickKind { Queue, Shortcut, AutoPlay };
  static ClickKind ClickKindOf(bool ctrlHeld, bool shiftHeld);
  // A firm's default amount of a ware: its "defaultAmt" under "shop", 1 when 0 or less.
  static int DefaultFirmAmount(float defaultAmt);

  // One built row: what its handlers act on.
  struct Row {
    int personID = 0;
    int siteID = 0;
    int firmID = 0;
    std::string actionType;
    int wareID = 0;
    std::string icon;
    long long unitMoney = 0;  // the money of one: the sheet's sign, negative when paid
    int defaultAmount = 1;
    int quantity = 1;
    PlayerAction action;
    std::list<ActionProblem> problems;
    std::shared_ptr<UIButton> rowButton;
    std::shared_ptr<UIButton> totalRow;
    std::shared_ptr<UIButton> quantityButton;
  };
  void OnItemClick(int wareID);
  void OnQuantityClick(int wareID, bool leftClick);
  std::string RowTooltip(const Row& row) const;

  engine::ui::Layout* m_itemLayout = nullptr;
  std::map<int, std::shared_ptr<UIButton>> m_itemButtons;
  std::map<int, engine::ui::CheckBox*> m_tagCheckBoxes;
  engine::ui::Layout* m_filterLayout = nullptr;
  engine::ui::Layout* m_headerLayout = nullptr;
  std::string m_tab;
  std::string m_state;
  int m_siteID = 0;
  int m_firmID = 0;
  int m_personID = 0;  // whom the list is shown for: the member the shop opened for, then the selected one
  std::shared_ptr<UIScroll> m_scroll;
  std::map<int, Row> m_rows;  // the rows on the page shown, by ware id

 private:
  static constexpr engine::Vec2 kItemLayoutAt{-113.75f, -97.5f};
  static constexpr engine::Vec2 kHeaderLayoutAt{-130.0f, -32.5f};
  void StartHeader(const std::string& text, bool backdrop);
  // "Cost" and "How many" over the rows' last two columns of a person's shop.
  void AddColumnHeadings();
  // The three clicks of a row, under the filters.
  void AddBuyingHint(engine::Vec2 cursor);
  // The name, fitted to its width, shrinks further on its line to end a column's gap before the total.
  void FitNameBeforeTotal(const std::shared_ptr<UIButton>& row, const std::shared_ptr<UIButton>& total) const;
  void PlaceNameBesideBack(const std::shared_ptr<UIButton>& row, const engine::Vec2& at) const;
  void StartFirmState(int personID, int firmID, const std::string& state, const std::string& titleKey);
  std::vector<ObjInfo> FirmWares(int firmID, bool assets) const;
  void MakeShortcut(const Row& row);
  void MakeAutoCandidate(const Row& row);
  void QueuePurchase(const Row& row);
  void SetTotalCostLabel(const std::shared_ptr<UIButton>& totalRow, long long cents);
  void OnLeftRelease(engine::Node* node, std::function<void()> action);
  std::string Text(const std::string& key) const;
};
